// The five input queries: key codes out of range, the online answers for player 2's keys, and
// the pad queries on a generic joystick and on an XInput pad.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>

#include "data/globals.h"
#include "frontend/game_over.h"
#include "shell/flow_test_support.h"
#include "shell/input_layer.h"
#include "shell/pads.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv {
namespace test_input_layer {

class InputLayerTest : public test::InputAtRestTest {};

TEST_F(InputLayerTest, CodesOutsideTheKeyRangeAreNeverDownOrPressed) {
    fw_input_inject_key(GLFW_KEY_A, true);  // 65
    fw_input_inject_key(GLFW_KEY_ESCAPE, true);
    struct Case {
        int code;
        int down;
        int hit;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{512, 0, 0}, Case{600, 0, 0}, Case{-1, 0, 0}, Case{65, 1, 1},
                          Case{27, 1, 1}, Case{66, 0, 0}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(key_down(c.code), c.down);
        EXPECT_EQ(key_hit(c.code), c.hit);
    }
}

// Player 2's keys online, from the defaults: right 102 (keypad 6), left 100 (keypad 4), jump 74
// (J), lock 96 (keypad 0), pause 103 (keypad 7). The local keyboard holds keypad 4, J and keypad 7
// and has just pressed them; the partner's packet says left is not held, jump and pause pressed.
TEST_F(InputLayerTest, OnlinePlayerTwoKeysAnswerFromThePartnerOrGoQuiet) {
    enum Query { down, hit };
    struct Case {
        const char* what;
        int steam;
        int role;
        int paused_value;
        bool game_over_screen;
        int state;
        int lock_frames;
        Query query;
        int code;
        int expected;
    };
    const Case cases[] = {
        {"host playing: left is the partner's byte, not the local key", 1, 1, 0, false, 11, 0, down, 100, 0},
        {"host playing: right is the partner's byte", 1, 1, 0, false, 11, 0, down, 102, 1},
        {"host paused: left is quiet", 1, 1, 1, false, 11, 0, down, 100, 0},
        {"host paused: right is quiet though the partner holds it", 1, 1, 1, false, 11, 0, down, 102, 0},
        {"host with a game-over screen: right is quiet", 1, 1, 0, true, 17, 0, down, 102, 0},
        {"host on the title: right is quiet", 1, 1, 0, false, 1, 0, down, 102, 0},
        {"host: jump is not held from the packet, the local key answers", 1, 1, 0, false, 11, 0, down, 74, 1},
        {"host: a jump press is the partner's byte 26", 1, 1, 0, false, 11, 0, hit, 74, 1},
        {"host: lock counts as pressed on the first packet of the press", 1, 1, 0, false, 11, 1, hit, 96, 1},
        {"host: a lock press held longer is no new press", 1, 1, 0, false, 11, 2, hit, 96, 0},
        {"host: pause presses come from byte 28, never set", 1, 1, 0, false, 11, 0, hit, 103, 0},
        {"host paused: a jump press is still the partner's", 1, 1, 1, false, 11, 0, hit, 74, 1},
        {"host with a game-over screen: jump presses are local", 1, 1, 0, true, 17, 0, hit, 74, 1},
        {"client playing: a pause press is quiet", 1, 2, 0, false, 8, 0, hit, 103, 0},
        {"client playing: pause held is the local key", 1, 2, 0, false, 8, 0, down, 103, 1},
        {"client paused: pause held is quiet", 1, 2, 1, false, 8, 0, down, 103, 0},
        {"client playing: left held is the local key", 1, 2, 0, false, 8, 0, down, 100, 1},
        {"Steam down: no online rule, whatever netplay_active says", 0, 1, 0, false, 11, 0, down, 100, 1},
        {"Steam down: jump press is local", 0, 1, 0, false, 11, 0, hit, 74, 1},
    };
    fw_input_inject_key(GLFW_KEY_KP_4, true);
    fw_input_inject_key(GLFW_KEY_J, true);
    fw_input_inject_key(GLFW_KEY_KP_7, true);
    netplay_in_packet.poke_u8(k_packet_held_right, 1);
    netplay_in_packet.poke_u8(k_packet_held_left, 0);
    netplay_in_packet.poke_u8(k_packet_jump_press, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steam_running = c.steam;
        netplay_active = 1;
        netplay_role = c.role;
        paused = c.paused_value;
        game_state = c.state;
        partner_lock_frames = c.lock_frames;
        gameover_list = std::make_shared<c_List10>();
        if (c.game_over_screen) gameover_list->add_last(std::make_shared<c_gamo>());
        EXPECT_EQ(c.query == down ? key_down(c.code) : key_hit(c.code), c.expected);
    }
}

TEST_F(InputLayerTest, OnTheHostAPlayerOneKeySharingAPlayerTwoCodeAnswersForThePartner) {
    steam_running = 1;
    netplay_active = 1;
    netplay_role = 1;
    p1_key_fire = p2_key_left;  // both on keypad 4
    p1_key_jump = p2_key_jump;
    fw_input_inject_key(GLFW_KEY_KP_4, true);
    netplay_in_packet.poke_u8(k_packet_held_left, 0);
    netplay_in_packet.poke_u8(k_packet_jump_press, 0);
    fw_input_inject_key(GLFW_KEY_J, true);
    EXPECT_EQ(key_down(p1_key_fire), 0);
    EXPECT_EQ(key_hit(p1_key_jump), 0);
    paused = 1;  // a menu: the shared code is quiet on key_down, still the partner's on key_hit
    EXPECT_EQ(key_down(p1_key_fire), 0);
    EXPECT_EQ(key_hit(p1_key_jump), 0);
    netplay_active = 0;
    EXPECT_EQ(key_down(p1_key_fire), 1);
    EXPECT_EQ(key_hit(p1_key_jump), 1);
}

// A pad read as a generic joystick: button b of pad 0 is framework code 256 OR b, of pad 1 code
// 288 OR b. Joystick 0 holds its button 3, joystick 1 its buttons 3 and 18 (code 306), which is
// also what button 50 reads on either pad (256 OR 50 and 288 OR 50 are both 306).
TEST_F(InputLayerTest, GenericJoystickButtonsAreFrameworkCodes) {
    fw_input_set_joystick_source([](int joystick, c_JoystickReading& r) {
        if (joystick > 1) return;
        r.present = true;
        r.axes = {0.0f, 0.0f};
        r.buttons.assign(16, 0);
        r.buttons[3] = 1;
        if (joystick == 1) r.buttons[14] = 1;  // raw buttons from 8 on step over the direction buttons 8..11
    });
    fw_input_poll();
    struct Case {
        int button, pad;
        int down;
    };
    for (const Case& c : {Case{3, 0, 1}, Case{2, 0, 0}, Case{3, 1, 1}, Case{18, 1, 1}, Case{50, 0, 1}, Case{50, 1, 1},
                          Case{3, 2, 0}, Case{3, -1, 0}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.button) + " of pad " + std::to_string(c.pad));
        EXPECT_EQ(joy_down(c.button, c.pad), c.down);
        EXPECT_EQ(joy_hit(c.button, c.pad), c.down) << "pressed in this pass";
    }
    EXPECT_EQ(fw_key_down(306), 1);
    fw_input_clear_hits();
    EXPECT_EQ(joy_hit(3, 0), 0) << "held, not pressed again";
    EXPECT_EQ(joy_down(3, 0), 1);
}

TEST_F(InputLayerTest, AnXInputPadAnswersFromItsTables) {
    pad0_xinput = 1;
    test::ScriptedPads pads;
    pads.pads[0] = test::PadReport{XINPUT_GAMEPAD_A, 31, 30};
    pads.pads[1] = test::PadReport{0, 0, 255};
    poll_xinput_pads();
    EXPECT_EQ(joy_hit(0, 0), 1);
    EXPECT_EQ(joy_down(0, 0), 1);
    EXPECT_EQ(joy_down(8, 0), 0) << "no game button 8 on an XInput pad";
    EXPECT_EQ(joy_down(-1, 0), 0) << "an unbound action";
    EXPECT_FLOAT_EQ(joy_trigger(0, 0), 31.0f / 255.0f);
    EXPECT_EQ(joy_trigger(1, 0), 0.0f);
    poll_xinput_pads();
    EXPECT_EQ(joy_hit(0, 0), 0) << "A held: no new press";
    EXPECT_EQ(joy_down(0, 0), 1);

    // Pad 1 is still a generic joystick: its triggers are the framework's third axis pair.
    EXPECT_EQ(joy_trigger(1, 1), 0.0f) << "the framework has not read the joystick yet";
    fw_input_poll();
    EXPECT_FLOAT_EQ(joy_trigger(1, 1), 1.0f);
    EXPECT_EQ(joy_trigger(0, 2), 0.0f);
}

}  // namespace test_input_layer
}  // namespace zv

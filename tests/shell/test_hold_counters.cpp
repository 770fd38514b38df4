// The input pass: hold counters of keys and pad bindings, the pad directions from d-pad, joystick
// buttons and stick, the switch to XInput, and the online copies of player 2's counters.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "data/globals.h"
#include "shell/flow_test_support.h"
#include "shell/hold_counters.h"
#include "shell/input_layer.h"
#include "shell/pads.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv {
namespace test_hold_counters {

class HoldCountersTest : public test::InputAtRestTest {};

// A counter holds the number of consecutive updates its key has been down. It reads 1, 2 and 3
// while the key is held, then 0 on the first update after release.
TEST_F(HoldCountersTest, AKeyCountsItsUpdatesAndDropsToZeroOnRelease) {
    struct Case {
        const char* what;
        int glfw_key;
        int* counter;
    };
    const Case cases[] = {
        {"player 1 up", GLFW_KEY_UP, &held_p1_key_up},
        {"player 1 fire", GLFW_KEY_D, &held_p1_key_fire},
        {"player 2 pause", GLFW_KEY_KP_7, &held_p2_key_pause},
        {"player 2 charge", GLFW_KEY_L, &held_p2_key_charge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Injected keys reach the counters only through update_input_hold_counters, so each update
        // below takes exactly one sample.
        fw_input_inject_key(c.glfw_key, true);
        std::vector<int> counts;
        for (int update = 0; update < 3; ++update) {
            update_input_hold_counters();
            counts.push_back(*c.counter);
        }
        fw_input_inject_key(c.glfw_key, false);
        update_input_hold_counters();
        counts.push_back(*c.counter);
        EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0}));
    }
}

// Netplay is active only when both steam_running and netplay_active are set. Role 2 is the client
// and role 1 is the host.
TEST_F(HoldCountersTest, OnlinePlayerTwoKeyCountersFollowPlayerOneOnTheClientAndStayOnTheHost) {
    steam_running = 1;
    netplay_active = 1;
    // Player 2's down counter is seeded at 7, so a reset to 0 proves that the client overwrote it.
    held_p2_key_down = 7;  // as the online game began
    held_p2_key_fire = 0;

    netplay_role = 2;  // client
    fw_input_inject_key(GLFW_KEY_UP, true);
    fw_input_inject_key(GLFW_KEY_D, true);
    update_input_hold_counters();
    update_input_hold_counters();
    EXPECT_EQ(held_p1_key_up, 2);
    EXPECT_EQ(held_p2_key_up, 2) << "follows player 1's up key";
    // On the client, player 2's movement counters are copied from player 1's keys, not from player
    // 2's own keys.
    EXPECT_EQ(held_p2_key_down, 0) << "follows player 1's down key, which is up";
    EXPECT_EQ(held_p1_key_fire, 2);
    // Player 1's fire key D is held, but player 2's fire counter stays 0 because it counts only
    // player 2's own key, L, which is up.
    EXPECT_EQ(held_p2_key_fire, 0) << "fire counts player 2's own key";

    netplay_role = 1;  // host: player 2's movement counters wait for the partner's packet
    held_p2_key_down = 7;
    fw_input_inject_key(GLFW_KEY_KP_5, true);  // player 2's down on this keyboard
    for (int update = 0; update < 3; ++update) update_input_hold_counters();
    // Keypad 5 was held for three updates, yet down keeps its 7 and up keeps the 2 left by the
    // client phase: the host leaves both untouched.
    EXPECT_EQ(held_p2_key_down, 7);
    EXPECT_EQ(held_p2_key_up, 2);
}

// The fixture's device choice for player 1 is not a pad. Pad 0 therefore reports d-pad right, full
// triggers and a full stick, and none of it reaches the directions, the stick or the trigger
// counter.
TEST_F(HoldCountersTest, AKeyboardPlayerHasNoPadDirection) {
    test::ScriptedPads pads;
    pads.pads[0] = test::PadReport{XINPUT_GAMEPAD_DPAD_RIGHT, 255, 255, 32767, 32767};
    held_p1_pad_fire = 5;
    update_input_hold_counters();
    EXPECT_EQ(p1_pad_dir_x, 0);
    EXPECT_EQ(p1_pad_dir_y, 0);
    EXPECT_EQ(p1_stick_x, 0.0f);
    EXPECT_EQ(held_p1_pad_right + held_p1_pad_left + held_p1_pad_up + held_p1_pad_down, 0);
    // Unlike a player whose device number names no pad at all, a keyboard player's pad counters
    // are neither counted nor cleared.
    EXPECT_EQ(held_p1_pad_fire, 5) << "a keyboard player's pad counters keep their values";
    EXPECT_EQ(held_p1_trigger_50, 0);
}

// Player 1 on pad 0 read through XInput (the pad answered on an earlier update).
TEST_F(HoldCountersTest, XInputPadDirectionsAndBindings) {
    // PadReport fields run buttons, left trigger, right trigger, stick x, stick y. The bindings
    // used are 2 for the X button, 50 and 51 for the left and right triggers, and 8 for a button
    // an XInput pad does not report.
    struct Case {
        const char* what;
        test::PadReport report;
        int invert_y;
        int dir_x, dir_y;
        int fire_binding;
        int fire_held;
    };
    // The stick turns at a magnitude above 0.6 of 32767. At 19661 it reads 0.600006 and turns; at
    // 19660 it reads 0.59998 and does not. A turned stick overrides the d-pad. XInput's stick-up
    // is positive and maps to dir_y -1 unless y is inverted. A trigger counts as held from 31
    // upward.
    const Case cases[] = {
        {"d-pad left, stick right past 0.6: the stick wins", {XINPUT_GAMEPAD_DPAD_LEFT, 0, 0, 19661}, 0, 1, 0, 2, 0},
        {"stick at 19660 (0.59998) does not turn", {0, 0, 0, 19660}, 0, 0, 0, 2, 0},
        {"stick at 19661 (0.600006) turns right", {0, 0, 0, 19661}, 0, 1, 0, 2, 0},
        {"stick at -19661 turns left", {0, 0, 0, -19661}, 0, -1, 0, 2, 0},
        {"stick up means up", {0, 0, 0, 0, 32767}, 0, 0, -1, 2, 0},
        {"inverted y: stick up means down", {0, 0, 0, 0, 32767}, 1, 0, 1, 2, 0},
        {"d-pad down and right", {XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_DPAD_RIGHT}, 0, 1, 1, 2, 0},
        {"fire on X held", {XINPUT_GAMEPAD_X}, 0, 0, 0, 2, 1},
        {"fire on the left trigger at 31 is held", {0, 31}, 0, 0, 0, 50, 1},
        {"fire on the left trigger at 30 is not", {0, 30}, 0, 0, 0, 50, 0},
        {"fire on the right trigger", {0, 0, 200}, 0, 0, 0, 51, 1},
        {"fire on button 8, which an XInput pad has not", {XINPUT_GAMEPAD_LEFT_THUMB}, 0, 0, 0, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::reset_input();
        // Device 2 is player 1 on pad 0. pad0_xinput is set so that the first update already reads
        // pad 0 through XInput.
        pad0_xinput = 1;
        p1_input_device = 2;
        p1_invert_y = c.invert_y;
        p1_pad_fire = c.fire_binding;
        // All counters start at 0, so after one update each is 1 if its input is held and 0 if
        // not.
        held_p1_pad_fire = held_p1_pad_right = held_p1_pad_left = held_p1_pad_down = held_p1_pad_up = 0;
        test::ScriptedPads pads;
        pads.pads[0] = c.report;
        update_input_hold_counters();
        EXPECT_EQ(p1_pad_dir_x, c.dir_x);
        EXPECT_EQ(p1_pad_dir_y, c.dir_y);
        EXPECT_EQ(held_p1_pad_fire, c.fire_held);
        // Each direction counter tracks the resolved direction, not the raw d-pad, so a stick that
        // overrides the d-pad also decides which counter is 1.
        EXPECT_EQ(held_p1_pad_right, c.dir_x > 0 ? 1 : 0);
        EXPECT_EQ(held_p1_pad_left, c.dir_x < 0 ? 1 : 0);
        EXPECT_EQ(held_p1_pad_down, c.dir_y > 0 ? 1 : 0);
        EXPECT_EQ(held_p1_pad_up, c.dir_y < 0 ? 1 : 0);
    }
}

TEST_F(HoldCountersTest, TriggerCountersCountPastRestAndADirectionChangeRestartsItsCounter) {
    pad0_xinput = 1;
    p1_input_device = 2;
    test::ScriptedPads pads;
    struct Step {
        test::PadReport report;
        int left, right, trigger_50, trigger_51;
    };
    // Each row is one update. The left trigger counts 1, 2, then drops to 0 when it reads 30. The
    // right trigger counts 0, 1, 2. Switching the d-pad from left to right clears left and starts
    // right at 1.
    const Step steps[] = {
        {{XINPUT_GAMEPAD_DPAD_LEFT, 31}, 1, 0, 1, 0},
        {{XINPUT_GAMEPAD_DPAD_LEFT, 255, 255}, 2, 0, 2, 1},
        {{XINPUT_GAMEPAD_DPAD_RIGHT, 30, 255}, 0, 1, 0, 2},
    };
    int step_number = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++step_number);
        pads.pads[0] = s.report;
        update_input_hold_counters();
        EXPECT_EQ(held_p1_pad_left, s.left);
        EXPECT_EQ(held_p1_pad_right, s.right);
        EXPECT_EQ(held_p1_trigger_50, s.trigger_50);
        EXPECT_EQ(held_p1_trigger_51, s.trigger_51);
    }
}

// Pad 1 read as a generic joystick for player 2: the stick from the framework's first two axis
// pairs, the direction from joystick 1's direction buttons (left and down win).
TEST_F(HoldCountersTest, GenericJoystickDirectionsForPlayerTwo) {
    struct Case {
        const char* what;
        std::vector<float> axes;
        unsigned char hat;
        int invert_x;
        int dir_x, dir_y;
    };
    // Left wins over right and down wins over up when both hat bits are set. A stick past the
    // threshold overrides the hat. invert_x 1 flips the stick, while any other nonzero value
    // zeroes the axis. Because GLFW's y grows downward, a positive y means down.
    const Case cases[] = {
        {"hat left and right: left wins", {0.0f, 0.0f}, GLFW_HAT_LEFT | GLFW_HAT_RIGHT, 0, -1, 0},
        {"hat up and down: down wins", {0.0f, 0.0f}, GLFW_HAT_UP | GLFW_HAT_DOWN, 0, 0, 1},
        {"hat up", {0.0f, 0.0f}, GLFW_HAT_UP, 0, 0, -1},
        {"stick right overrides hat left", {0.7f, 0.0f}, GLFW_HAT_LEFT, 0, 1, 0},
        {"inverted x: stick right means left", {0.7f, 0.0f}, 0, 1, -1, 0},
        {"an inversion option other than 0 or 1 drops the axis", {0.7f, 0.0f}, 0, 2, 0, 0},
        {"stick pushed down (GLFW y down) means down", {0.0f, 0.9f}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::reset_input();
        // Device 3 reads pad 1, which the framework knows as joystick 1.
        p2_input_device = 3;
        p2_invert_x = c.invert_x;
        // Only joystick 1 reports as present, with the case's axes, eight released buttons and one
        // hat.
        fw_input_set_joystick_source([&c](int joystick, c_JoystickReading& r) {
            if (joystick != 1) return;
            r.present = true;
            r.axes = c.axes;
            r.buttons.assign(8, 0);
            r.hats = {c.hat};
        });
        // The poll must come first: the counters read the framework's joystick tables as the last
        // poll left them.
        fw_input_poll();
        update_input_hold_counters();
        EXPECT_EQ(p2_pad_dir_x, c.dir_x);
        EXPECT_EQ(p2_pad_dir_y, c.dir_y);
        EXPECT_EQ(pad1_xinput, 0) << "a joystick without a gamepad mapping never answers through XInput";
    }
}

// Both pads answer, but device 4 names neither of them.
TEST_F(HoldCountersTest, ADeviceAboveThreeNamesNoPad) {
    test::ScriptedPads pads;
    pads.pads[0] = test::PadReport{XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_A, 255, 255, -32768};
    pads.pads[1] = pads.pads[0];
    update_input_hold_counters();  // both pads answer and switch to XInput
    p1_input_device = 4;
    // Jump is bound to button 0 while pad 0 holds its buttons down, yet the seeded counters of 3
    // are cleared to 0 rather than counted or kept.
    p1_pad_jump = 0;
    held_p1_pad_jump = 3;
    held_p1_trigger_50 = 3;
    update_input_hold_counters();
    EXPECT_EQ(p1_pad_dir_x, 0);
    EXPECT_EQ(p1_stick_x, 0.0f);
    EXPECT_EQ(held_p1_pad_jump, 0);
    EXPECT_EQ(held_p1_trigger_50, 0);
}

// A ScriptedPads with no report leaves pad 0 silent, so the flag stays 0 until the pad first
// answers.
TEST_F(HoldCountersTest, APadSwitchesToXInputOnItsFirstAnswerAndNeverBack) {
    test::ScriptedPads pads;
    update_input_hold_counters();
    EXPECT_EQ(pad0_xinput, 0);
    pads.pads[0] = test::PadReport{};
    update_input_hold_counters();
    EXPECT_EQ(pad0_xinput, 1);
    EXPECT_EQ(pad1_xinput, 0);
    // After pad 0 stops answering, its flag keeps 1. Pad 1 never answered, so its flag stays 0.
    pads.pads[0].reset();
    update_input_hold_counters();
    EXPECT_EQ(pad0_xinput, 1);
}

// The controls page listens to pad 0's triggers. The framework read the joysticks before the
// trigger was pressed; XInput reads at the moment of the poll. In the update in which pad 0 first
// answers, the capture counter still reads the joystick's trigger; from the next on, the XInput
// tables.
TEST_F(HoldCountersTest, CaptureTriggersReadThePreviousPollsTables) {
    // capture_pad 0 points the capture trigger counters at pad 0.
    capture_pad = 0;
    test::ScriptedPads pads;
    pads.pads[0] = test::PadReport{};
    // This poll stores pad 0 at rest in the framework's tables before the left trigger is pressed.
    fw_input_poll();
    pads.pads[0] = test::PadReport{0, 255};
    update_input_hold_counters();
    EXPECT_EQ(held_capture_trigger_50, 0);
    EXPECT_EQ(pad0_xinput, 1);
    update_input_hold_counters();
    EXPECT_EQ(held_capture_trigger_50, 1);
    EXPECT_EQ(held_capture_trigger_51, 0);
}

TEST_F(HoldCountersTest, OnlinePlayerTwosPadIsAtRestAndTheClientCopiesPlayerOnesPad) {
    test::ScriptedPads pads;
    pads.pads[0] = test::PadReport{XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_X};
    pads.pads[1] = test::PadReport{XINPUT_GAMEPAD_DPAD_LEFT, 0, 0, -32768};
    update_input_hold_counters();  // both pads switch to XInput
    p1_input_device = 2;
    p2_input_device = 3;
    p1_pad_pause = 7;
    p1_pad_jump = 0;
    p1_pad_fire = 2;
    struct Case {
        const char* what;
        int role;
        int p2_up, p2_left, p2_pause, p2_jump, p2_fire;
    };
    // Player 2's counters start at 9 in each case.
    const Case cases[] = {
        {"client: directions, pause and jump count on with player 1, fire is player 2's own", 2, 10, 0, 10, 10, 9},
        {"host: player 2's pad counters are left alone", 1, 9, 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        netplay_active = 1;
        netplay_role = c.role;
        // Every counter is seeded at 9, so the result shows whether it counted on (10), was copied
        // as released (0) or was left alone (9).
        held_p2_pad_up = held_p2_pad_left = held_p2_pad_pause = held_p2_pad_jump = held_p2_pad_fire = 9;
        update_input_hold_counters();
        EXPECT_EQ(p2_pad_dir_x, 0);
        EXPECT_EQ(p2_pad_dir_y, 0);
        // On both roles, player 2's own pad 1, held left with the stick pushed, contributes no
        // direction or stick.
        EXPECT_EQ(p2_stick_x, 0.0f);
        EXPECT_EQ(held_p2_pad_up, c.p2_up);
        EXPECT_EQ(held_p2_pad_left, c.p2_left) << "player 2's own d-pad is not read";
        EXPECT_EQ(held_p2_pad_pause, c.p2_pause);
        EXPECT_EQ(held_p2_pad_jump, c.p2_jump);
        EXPECT_EQ(held_p2_pad_fire, c.p2_fire);
    }
}

}  // namespace test_hold_counters
}  // namespace zv

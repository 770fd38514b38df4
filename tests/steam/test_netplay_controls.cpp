// Player 1's controls as the exchange sends them every update (offsets 18 to 25): from the
// keyboard, or from a pad's directions, buttons and triggers; the host's lock byte while player 1
// plays on a pad; and the pause press that goes to the partner.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <array>
#include <string>
#include <vector>

#include "data/globals.h"
#include "data/settings.h"
#include "data/world.h"
#include "platform/steam/steam_api.h"
#include "shell/flow_test_support.h"
#include "shell/pads.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv {
namespace test_netplay_controls {

constexpr int k_host = 1;
constexpr int k_client = 2;
constexpr std::array<int, 8> k_held = {k_packet_held_right, k_packet_held_left, k_packet_held_up, k_packet_held_down,
                                       k_packet_held_fire,  k_packet_held_charge, k_packet_held_lock, k_packet_held_pause};

class NetplayControls : public test::InputAtRestTest {
protected:
    void SetUp() override {
        test::InputAtRestTest::SetUp();
        netplay_out_packet = {};
        pause_request = 0;
        overlay_active_frames = 0;
        held_p1_trigger_50 = held_p1_trigger_51 = 0;
        steam_running = 1;
        netplay_selected = 1;
        netplay_partner_id = CSteamID{0x5eed0001};
        // The keyboard: right arrow, left arrow, up arrow, down arrow, A fire, S charge, D lock, P pause.
        p1_key_right = 39;
        p1_key_left = 37;
        p1_key_up = 38;
        p1_key_down = 40;
        p1_key_fire = 65;
        p1_key_charge = 83;
        p1_key_lock = 68;
        p1_key_pause = 80;
    }
    void TearDown() override {
        netplay_selected = 0;
        netplay_partner_id = {};
        pause_request = 0;
        test::InputAtRestTest::TearDown();
        init_globals();
    }
    static std::array<int, 8> held() {
        std::array<int, 8> bytes{};
        for (std::size_t k = 0; k < k_held.size(); ++k) bytes[k] = netplay_out_packet.peek_u8(k_held[k]);
        return bytes;
    }
};

// Keys held on either side are sent as they are; a pause press (the pause key or Esc) also asks the
// partner to pause, on either side.
TEST_F(NetplayControls, TheKeyboardsHeldKeysAreSentAndAPausePressGoesToThePartner) {
    struct Case {
        int role;
        std::vector<int> glfw_keys;
        std::array<int, 8> bytes;  // right, left, up, down, fire, charge, lock, pause
        int pause_request;
    };
    const Case cases[] = {
        {k_host, {GLFW_KEY_RIGHT, GLFW_KEY_A}, {1, 0, 0, 0, 1, 0, 0, 0}, 0},
        {k_client, {GLFW_KEY_LEFT, GLFW_KEY_UP, GLFW_KEY_S, GLFW_KEY_D}, {0, 1, 1, 0, 0, 1, 1, 0}, 0},
        {k_client, {GLFW_KEY_DOWN, GLFW_KEY_P}, {0, 0, 0, 1, 0, 0, 0, 1}, 1},
        {k_host, {GLFW_KEY_P}, {0, 0, 0, 0, 0, 0, 0, 1}, 1},
        {k_host, {GLFW_KEY_ESCAPE}, {0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {k_client, {GLFW_KEY_ESCAPE}, {0, 0, 0, 0, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("role " + std::to_string(c.role) + ", first key " + std::to_string(c.glfw_keys.front()));
        test::reset_input();
        p1_input_device = 1;
        netplay_role = c.role;
        pause_request = 0;
        netplay_out_packet.poke_u8(k_packet_held_lock, 1);  // a stale byte: the keyboard refreshes it on both sides
        for (int key : c.glfw_keys) fw_input_inject_key(key, true);
        sync_netplay_frame();
        EXPECT_EQ(held(), c.bytes);
        EXPECT_EQ(pause_request, c.pause_request);
    }
}

// Player 1 on an XInput pad: the directions come from the pad's direction, the buttons from the
// bindings (a button code below 50, or 50 and 51 for the left and right trigger). On the host the
// lock byte keeps what it held; a pause binding on a trigger asks for the pause on the trigger's
// first held update only.
TEST_F(NetplayControls, APadsDirectionsButtonsAndTriggersAreSentAndTheHostKeepsItsLockByte) {
    test::ScriptedPads pads;
    struct Case {
        int role;
        int dir_x, dir_y;
        test::PadReport report;
        int trigger_50_held_for;  // updates the left trigger has been held, as the hold counters count
        std::array<int, 8> bytes;  // right, left, up, down, fire, charge, lock, pause
        int pause_request;
    };
    // Fire on A (button 0), charge on the right trigger (51), lock on B (button 1), pause on the
    // left trigger (50).
    const Case cases[] = {
        {k_client, 1, -1, {XINPUT_GAMEPAD_A, 0, 200}, 0, {1, 0, 1, 0, 1, 1, 0, 0}, 0},
        {k_client, -1, 1, {XINPUT_GAMEPAD_B, 0, 0}, 0, {0, 1, 0, 1, 0, 0, 1, 0}, 0},
        {k_host, 0, 0, {XINPUT_GAMEPAD_B, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 1, 0}, 0},  // lock byte kept at 1
        {k_host, 0, 0, {0, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 1, 0}, 0},                  // still kept, though B is up
        {k_host, 0, 0, {0, 255, 0}, 1, {0, 0, 0, 0, 0, 0, 1, 1}, 1},
        {k_host, 0, 0, {0, 255, 0}, 2, {0, 0, 0, 0, 0, 0, 1, 1}, 0},
        {k_client, 0, 0, {0, 255, 0}, 1, {0, 0, 0, 0, 0, 0, 0, 1}, 1},
        {k_client, 0, 0, {0, 255, 0}, 5, {0, 0, 0, 0, 0, 0, 0, 1}, 0},
    };
    netplay_out_packet.poke_u8(k_packet_held_lock, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE("role " + std::to_string(c.role) + ", buttons " + std::to_string(c.report.buttons) +
                     ", triggers " + std::to_string(c.report.left_trigger) + " " + std::to_string(c.report.right_trigger));
        p1_input_device = 2;
        pad0_xinput = 1;
        p1_pad_fire = 0;
        p1_pad_lock = 1;
        p1_pad_charge = 51;
        p1_pad_pause = 50;
        p1_pad_dir_x = c.dir_x;
        p1_pad_dir_y = c.dir_y;
        held_p1_trigger_50 = c.trigger_50_held_for;
        netplay_role = c.role;
        pause_request = 0;
        pads.pads[0] = c.report;
        poll_xinput_pads();
        sync_netplay_frame();
        EXPECT_EQ(held(), c.bytes);
        EXPECT_EQ(pause_request, c.pause_request);
    }
}

}  // namespace test_netplay_controls
}  // namespace zv

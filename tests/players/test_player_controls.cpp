// The players' control reader: the keyboard, pads 0 and 1 as devices 2 and 3, the two triggers
// held by their value and pressed by the held-trigger counter, and every unknown binding, device
// or absent pad reading as not held.
#include <gtest/gtest.h>

#include <string>

#include "players/player_controls.h"
#include "players/player_world.h"

namespace zv {
namespace test_player_controls {

using test::PadReport;

// Windows key codes of the letters used as bindings below.
constexpr int k_key_a = 65, k_key_d = 68, k_key_f = 70, k_key_g = 71, k_key_h = 72, k_key_j = 74, k_key_k = 75,
              k_key_s = 83, k_key_w = 87;

// Game pad button numbers: 0 A, 1 B, 2 X, 3 Y.
constexpr int k_button_a = 0, k_button_b = 1, k_button_x = 2;

class PlayerControlsTest : public test::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // Both players on letter keys of their own and on the same pad buttons.
        bind_keys(0, k_key_d, k_key_a, k_key_w, k_key_s, k_key_j, k_key_f, k_key_g, k_key_h);
        bind_keys(1, 39, 37, 38, 40, 96, 97, 98, 99);  // arrows and keypad 0..3
        bind_pad(0, k_button_a, k_button_x, k_button_b, 3);
        bind_pad(1, k_button_a, k_button_x, k_button_b, 3);
        p1_input_device = 1;
        p2_input_device = 1;
        p1_lock_mode = 1;
        p2_lock_mode = 2;
    }

    static void bind_keys(int player, int right, int left, int up, int down, int jump, int fire, int charge,
                          int lock) {
        (player == 0 ? p1_key_right : p2_key_right) = right;
        (player == 0 ? p1_key_left : p2_key_left) = left;
        (player == 0 ? p1_key_up : p2_key_up) = up;
        (player == 0 ? p1_key_down : p2_key_down) = down;
        (player == 0 ? p1_key_jump : p2_key_jump) = jump;
        (player == 0 ? p1_key_fire : p2_key_fire) = fire;
        (player == 0 ? p1_key_charge : p2_key_charge) = charge;
        (player == 0 ? p1_key_lock : p2_key_lock) = lock;
    }
    static void bind_pad(int player, int jump, int fire, int charge, int lock) {
        (player == 0 ? p1_pad_jump : p2_pad_jump) = jump;
        (player == 0 ? p1_pad_fire : p2_pad_fire) = fire;
        (player == 0 ? p1_pad_charge : p2_pad_charge) = charge;
        (player == 0 ? p1_pad_lock : p2_pad_lock) = lock;
    }

    // The start of an update as the host runs it: the pads read with the window events, the
    // inputs counted. The controls are then read as the player update reads them.
    static void begin_update() {
        fw_input_poll();
        update_input_hold_counters();
    }
    // The end of the update: the key presses are cleared.
    static void end_update() { fw_input_clear_hits(); }
};

TEST_F(PlayerControlsTest, KeyboardHeldAndPressed) {
    press_key(k_key_f);  // player 1 fire
    press_key(k_key_d);  // player 1 right
    press_key(98);       // player 2 charge
    press_key(38);       // player 2 up
    begin_update();
    struct Case {
        int player;
        int control;
        bool held;
        bool pressed;
    };
    const Case first_update[] = {
        {0, k_control_fire, true, true},    {0, k_control_jump, false, false},
        {0, k_control_charge, false, false}, {0, k_control_lock, false, false},
        {1, k_control_charge, true, true},  {1, k_control_fire, false, false},
    };
    for (const Case& c : first_update) {
        SCOPED_TRACE(std::to_string(c.player) + "/" + std::to_string(c.control));
        EXPECT_EQ(control_held(c.player, c.control), c.held);
        EXPECT_EQ(control_pressed(c.player, c.control), c.pressed);
    }
    EXPECT_TRUE(direction_held(0, k_direction_right));
    EXPECT_FALSE(direction_held(0, k_direction_left));
    EXPECT_FALSE(direction_held(0, k_direction_up));
    EXPECT_TRUE(direction_held(1, k_direction_up));
    EXPECT_FALSE(direction_held(1, k_direction_right));
    end_update();

    // Still down on the next update: held, no longer pressed.
    begin_update();
    EXPECT_TRUE(control_held(0, k_control_fire));
    EXPECT_FALSE(control_pressed(0, k_control_fire));
    EXPECT_TRUE(control_held(1, k_control_charge));
    EXPECT_FALSE(control_pressed(1, k_control_charge));
    end_update();

    // A press and release between two updates is pressed, not held.
    press_key(k_key_j);
    release_key(k_key_j);
    begin_update();
    EXPECT_FALSE(control_held(0, k_control_jump));
    EXPECT_TRUE(control_pressed(0, k_control_jump));
    end_update();
}

// Device 2 reads pad 0 and device 3 pad 1; each player reads only its own device.
TEST_F(PlayerControlsTest, EachDeviceReadsItsOwnPad) {
    struct Case {
        const char* what;
        int device;
        int pad_pressing;  // the pad whose X (fire) and d-pad right are down
        bool reads_it;
    };
    const Case cases[] = {
        {"device 2 reads pad 0", 2, 0, true},
        {"device 2 does not read pad 1", 2, 1, false},
        {"device 3 reads pad 1", 3, 1, true},
        {"device 3 does not read pad 0", 3, 0, false},
        {"the keyboard reads no pad", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_keys_and_pads();
        set_pad(0, PadReport{});
        set_pad(1, PadReport{});
        set_pad(c.pad_pressing, PadReport{.buttons = XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_DPAD_RIGHT});
        p1_input_device = c.device;
        begin_update();
        EXPECT_EQ(control_held(0, k_control_fire), c.reads_it);
        EXPECT_EQ(control_pressed(0, k_control_fire), c.reads_it);
        EXPECT_EQ(direction_held(0, k_direction_right), c.reads_it);
        const PlayerControls all = read_player_controls(0);
        EXPECT_EQ(all.fire_held, c.reads_it);
        EXPECT_EQ(all.right, c.reads_it);
        EXPECT_EQ(all.on_pad, c.device != 1);
        EXPECT_EQ(all.pad_dir_x, c.reads_it ? 1 : 0);
        end_update();
        // Held on, the button is no longer a press.
        begin_update();
        EXPECT_EQ(control_held(0, k_control_fire), c.reads_it);
        EXPECT_FALSE(control_pressed(0, k_control_fire));
        end_update();
    }
}

// On a pad the keyboard keys of the same player are not read.
TEST_F(PlayerControlsTest, APadPlayerIgnoresItsKeys) {
    set_pad(0, PadReport{});
    p1_input_device = 2;
    press_key(k_key_f);
    press_key(k_key_d);
    begin_update();
    EXPECT_FALSE(control_held(0, k_control_fire));
    EXPECT_FALSE(control_pressed(0, k_control_fire));
    EXPECT_FALSE(direction_held(0, k_direction_right));
    end_update();
}

// The four directions from the pad's direction values: the d-pad, or the stick past 0.6.
TEST_F(PlayerControlsTest, PadDirections) {
    struct Case {
        const char* what;
        PadReport report;
        bool right, left, up, down;
    };
    const Case cases[] = {
        {"at rest", PadReport{}, false, false, false, false},
        {"d-pad left and up", PadReport{.buttons = XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_DPAD_UP}, false, true, true,
         false},
        {"d-pad down", PadReport{.buttons = XINPUT_GAMEPAD_DPAD_DOWN}, false, false, false, true},
        {"stick right and up", PadReport{.thumb_lx = 30000, .thumb_ly = 30000}, true, false, true, false},
        {"stick inside 0.6 is no direction", PadReport{.thumb_lx = 15000, .thumb_ly = -15000}, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_keys_and_pads();
        p2_input_device = 3;
        set_pad(1, c.report);
        begin_update();
        EXPECT_EQ(direction_held(1, k_direction_right), c.right);
        EXPECT_EQ(direction_held(1, k_direction_left), c.left);
        EXPECT_EQ(direction_held(1, k_direction_up), c.up);
        EXPECT_EQ(direction_held(1, k_direction_down), c.down);
        end_update();
    }
}

// Codes 50 and 51 are the triggers: held while the value is past its rest, pressed only in the
// first update of the player's held-trigger counter, whatever joy_hit would say.
TEST_F(PlayerControlsTest, TriggersHeldByValuePressedByTheCounter) {
    struct Case {
        const char* what;
        int player;
        int binding;
        uint8_t left, right;  // trigger positions over three updates stay the same
        bool held;
    };
    const Case cases[] = {
        {"player 1, left trigger bound, left down", 0, 50, 200, 0, true},
        {"player 1, left trigger bound, right down", 0, 50, 0, 200, false},
        {"player 2, right trigger bound, right down", 1, 51, 0, 255, true},
        {"player 2, right trigger bound, inside the dead zone", 1, 51, 0, 30, false},
        {"player 1, right trigger bound, just past the dead zone", 0, 51, 0, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_keys_and_pads();
        p1_input_device = 2;
        p2_input_device = 3;
        (c.player == 0 ? p1_pad_charge : p2_pad_charge) = c.binding;
        set_pad(c.player, PadReport{.left_trigger = c.left, .right_trigger = c.right});
        for (int update = 1; update <= 3; ++update) {
            SCOPED_TRACE(update);
            begin_update();
            EXPECT_EQ(control_held(c.player, k_control_charge), c.held);
            EXPECT_EQ(control_pressed(c.player, k_control_charge), c.held && update == 1);
            end_update();
        }
        // Let go and pressed again: a fresh press.
        set_pad(c.player, PadReport{});
        begin_update();
        EXPECT_FALSE(control_held(c.player, k_control_charge));
        EXPECT_FALSE(control_pressed(c.player, k_control_charge));
        end_update();
        set_pad(c.player, PadReport{.left_trigger = c.left, .right_trigger = c.right});
        begin_update();
        EXPECT_EQ(control_pressed(c.player, k_control_charge), c.held);
        end_update();
    }
}

// The held-trigger counter alone makes the press: a counter of 1 is a press, any other is not.
TEST_F(PlayerControlsTest, TriggerPressReadsThePlayersOwnCounter) {
    p1_input_device = 2;
    p2_input_device = 3;
    p1_pad_fire = 51;
    p2_pad_fire = 50;
    struct Case {
        int p1_trigger_51, p2_trigger_50;
        bool p1_pressed, p2_pressed;
    };
    const Case cases[] = {{1, 0, true, false}, {2, 1, false, true}, {0, 2, false, false}, {1, 1, true, true}};
    for (const Case& c : cases) {
        held_p1_trigger_51 = c.p1_trigger_51;
        held_p2_trigger_50 = c.p2_trigger_50;
        // The other trigger's counter of each player is never asked.
        held_p1_trigger_50 = 1;
        held_p2_trigger_51 = 1;
        EXPECT_EQ(control_pressed(0, k_control_fire), c.p1_pressed);
        EXPECT_EQ(control_pressed(1, k_control_fire), c.p2_pressed);
    }
}

// What "options.dat" may hand over reads as not held: unknown pad codes, unknown key codes,
// devices that name no pad, a pad that is not plugged in, and a player index that names nobody.
TEST_F(PlayerControlsTest, UnknownBindingsDevicesAndAbsentPadsReadAsNotHeld) {
    struct Case {
        const char* what;
        int device;
        int pad_fire;
        int key_fire;
        bool pad0_plugged;
    };
    const Case cases[] = {
        {"pad code 52", 2, 52, k_key_f, true},
        {"pad code 99", 2, 99, k_key_f, true},
        {"pad code -1", 2, -1, k_key_f, true},
        {"pad button 8 (no game button)", 2, 8, k_key_f, true},
        {"device 4 names pad 2, which is not there", 4, k_button_x, k_key_f, true},
        {"device 0", 0, k_button_x, k_key_f, true},
        {"device -3", -3, k_button_x, k_key_f, true},
        {"device 2 with no pad plugged", 2, k_button_x, k_key_f, false},
        {"key code 0", 1, k_button_x, 0, true},
        {"key code 600", 1, k_button_x, 600, true},
        {"key code -5", 1, k_button_x, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_keys_and_pads();
        if (c.pad0_plugged) {
            // Every button, both triggers and the d-pad down, so whatever is read would be held.
            set_pad(0, PadReport{.buttons = 0xFFFF, .left_trigger = 255, .right_trigger = 255});
        } else {
            unplug_pad(0);
            unplug_pad(1);
        }
        p1_input_device = c.device;
        p1_pad_fire = c.pad_fire;
        p1_key_fire = c.key_fire;
        press_key(k_key_d);
        for (int update = 0; update < 2; ++update) {
            begin_update();
            EXPECT_FALSE(control_held(0, k_control_fire));
            EXPECT_FALSE(control_pressed(0, k_control_fire));
            end_update();
        }
    }
    // A player index that names nobody, and controls that do not exist.
    press_key(k_key_f);
    p1_input_device = 1;
    p1_key_fire = k_key_f;
    begin_update();
    ASSERT_TRUE(control_held(0, k_control_fire));
    for (int index : {-1, 2}) {
        EXPECT_FALSE(control_held(index, k_control_fire));
        EXPECT_FALSE(control_pressed(index, k_control_fire));
        EXPECT_FALSE(direction_held(index, k_direction_right));
        const PlayerControls none = read_player_controls(index);
        EXPECT_FALSE(none.fire_held);
        EXPECT_FALSE(none.on_pad);
    }
    for (int control : {0, 5, -1}) EXPECT_FALSE(control_held(0, control));
    EXPECT_FALSE(direction_held(0, 0));
    end_update();
}

// The snapshot agrees with the single queries and carries the lock mode of each player.
TEST_F(PlayerControlsTest, SnapshotMatchesTheQueries) {
    press_key(k_key_j);
    press_key(k_key_h);
    press_key(k_key_s);
    press_key(40);  // player 2 down
    press_key(97);  // player 2 fire
    begin_update();
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const PlayerControls c = read_player_controls(index);
        EXPECT_EQ(c.right, direction_held(index, k_direction_right));
        EXPECT_EQ(c.left, direction_held(index, k_direction_left));
        EXPECT_EQ(c.up, direction_held(index, k_direction_up));
        EXPECT_EQ(c.down, direction_held(index, k_direction_down));
        EXPECT_EQ(c.jump_held, control_held(index, k_control_jump));
        EXPECT_EQ(c.jump_pressed, control_pressed(index, k_control_jump));
        EXPECT_EQ(c.fire_held, control_held(index, k_control_fire));
        EXPECT_EQ(c.fire_pressed, control_pressed(index, k_control_fire));
        EXPECT_EQ(c.charge_held, control_held(index, k_control_charge));
        EXPECT_EQ(c.lock_held, control_held(index, k_control_lock));
        EXPECT_EQ(c.lock_pressed, control_pressed(index, k_control_lock));
        EXPECT_EQ(c.lock_mode, index == 0 ? 1 : 2);
        EXPECT_FALSE(c.on_pad);
    }
    const PlayerControls one = read_player_controls(0);
    EXPECT_TRUE(one.jump_held && one.jump_pressed && one.lock_held && one.down);
    EXPECT_FALSE(one.fire_held);
    const PlayerControls two = read_player_controls(1);
    EXPECT_TRUE(two.down && two.fire_held && two.fire_pressed);
    EXPECT_FALSE(two.jump_held);
    end_update();
}

}  // namespace test_player_controls
}  // namespace zv

// The players' control reader: which of its controls a player holds, and which it pressed anew,
// in this update. Each player reads its own bindings through its own input device: device 1 is the
// keyboard, device n from 2 up is pad n - 2. On the keyboard the four direction keys and the four
// button keys are read through the input layer (key_down, key_hit); on a pad the directions come
// from the input layer's pad direction values and the buttons from joy_down and joy_hit, except
// the codes 50 (left trigger) and 51 (right trigger), which are held while the trigger is past its
// rest and pressed in the first update the player's held-trigger counter counts.
//
// Everything here only reads; an unknown player, an unknown binding or a pad that is not there
// reads as not held.
#pragma once

namespace zv {

// The four buttons a player binds, by number.
inline constexpr int k_control_jump = 1;
inline constexpr int k_control_fire = 2;
inline constexpr int k_control_charge = 3;
inline constexpr int k_control_lock = 4;

// The four directions, by number.
inline constexpr int k_direction_right = 1;
inline constexpr int k_direction_left = 2;
inline constexpr int k_direction_up = 3;
inline constexpr int k_direction_down = 4;

// The input device a binding set reads: the keyboard, or a pad numbered from 0.
inline constexpr int k_input_keyboard = 1;

// Pad bindings 50 and 51 stand for the pad's left and right trigger.
inline constexpr int k_pad_left_trigger = 50;
inline constexpr int k_pad_right_trigger = 51;

// True while player `player_index` (0 player 1, 1 player 2) holds the button (k_control_...).
bool control_held(int player_index, int control);
// True in the update the player pressed the button anew.
bool control_pressed(int player_index, int control);
// True while the player holds the direction (k_direction_...).
bool direction_held(int player_index, int direction);

// Everything one player's update asks of its controls, read at one moment.
struct PlayerControls {
    bool right = false;
    bool left = false;
    bool up = false;
    bool down = false;
    bool jump_held = false;
    bool jump_pressed = false;
    bool fire_held = false;
    bool fire_pressed = false;
    bool charge_held = false;
    bool charge_pressed = false;
    bool lock_held = false;
    bool lock_pressed = false;
    int pad_dir_x = 0;  // the pad's direction values (-1, 0, +1); 0 on the keyboard
    int pad_dir_y = 0;
    int lock_mode = 0;  // 1 the lock is held, 2 it toggles
    bool on_pad = false;  // the player's device is a pad
};

// The player's whole set of controls for this update.
PlayerControls read_player_controls(int player_index);

}  // namespace zv

// The display settings, the options and the options pages' working copies.
//
// Values given here are the ones init_globals stores. The create operation then replaces the
// display settings from "graphics.ini" and the options with their start-up defaults and
// "options.dat" before anything reads them, and every title screen refills the working copies, so
// several declared values below are never in effect (the pad buttons of both players, most of the
// player-1 working copies).
//
// The framework's own objects of this group (fw_game, fw_graphics_context, fw_display_modes,
// fw_stream_scratch, the devices, fw_default_image_flags, fw_device_width and fw_device_height) are
// declared by the platform layer (platform/host.h, graphics.h, image.h, files.h).
#pragma once

#include "platform/runtime.h"

namespace zv {

// ---- Display (filled from the display and "graphics.ini" at start-up) --------------------------
extern float window_height;           // 480.0: window height 480, 720, 960 or 1050; 0 or below automatic
extern bool ini_layout;               // true: "graphics.ini" has the two resolution sections; never changes
extern int graphics_mode;             // 2: 1 full screen, 2 window
extern int contrast;                  // 10: 0..10, the overlay alpha is 0.5 - 0.05 * contrast
extern int video_option_rows;         // 3: video rows at the head of the options list; keeps this value
extern int edit_graphics_mode;        // graphics_mode (2): the options page's working copy
extern float fullscreen_width;        // 0.0 (0 means the desktop's size)
extern float fullscreen_height;       // 0.0
extern float desktop_width;
extern float auto_window_height;      // desktop height - 50
extern float window_scale;            // window height / 240
extern float fullscreen_scale;        // horizontal scale of the full-screen picture (4.0 at 1280 x 1024)
extern float fullscreen_height_scale; // vertical scale of the full-screen picture
extern float edit_window_height;      // 0.0: working copy of window_height
extern int gamepad_count;             // pads found at start-up, at most 2
extern int screen_filter;             // 0 nearest, 1 linear
extern int window_auto_height;        // 1 while the window is sized from the desktop
extern int fullscreen_x_offset;       // left edge of the 4:3 picture
extern int applied_display_mode_index;
extern int display_mode_index;
extern int window_size_index;         // 0..3 for 480, 720, 960, 1050; 4 automatic
extern int edit_window_size_index;
extern String fullscreen_width_text;  // decimal text of the full-screen size, for the options page
extern String fullscreen_height_text;

// ---- Options ("options.dat", fields 1 to 39) -----------------------------------------------------
extern int update_rate;     // 60: updates a second, 50 or 60
extern float music_volume;  // 100.0: 0..100
extern float sfx_volume;    // 100.0: 0..100

// Key bindings hold the framework's key codes (Windows virtual-key numbers); pad bindings a
// button number, 50 the left and 51 the right trigger.
extern int p1_key_right, p1_key_left, p1_key_down, p1_key_up, p1_key_jump, p1_key_fire,
    p1_key_charge, p1_key_pause, p1_key_lock;
extern int p1_pad_fire, p1_pad_charge, p1_pad_jump, p1_pad_pause, p1_pad_lock;
extern int p1_input_device;  // 1 keyboard, n >= 2 pad n - 2
extern int p1_lock_mode;     // 1 the lock key is held, 2 it toggles
extern int p1_invert_x, p1_invert_y;

extern int p2_key_right, p2_key_left, p2_key_down, p2_key_up, p2_key_jump, p2_key_fire,
    p2_key_charge, p2_key_pause, p2_key_lock;
extern int p2_pad_fire, p2_pad_charge, p2_pad_jump, p2_pad_pause, p2_pad_lock;
extern int p2_input_device;
extern int p2_lock_mode;
extern int p2_invert_x, p2_invert_y;

// ---- Working copies the settings pages edit ------------------------------------------------------
// One per binding of both players, named edit_ and the live name, plus the update rate (the three
// display copies stand with the display settings above).
extern int edit_p1_key_right, edit_p1_key_left, edit_p1_key_down, edit_p1_key_up, edit_p1_key_jump,
    edit_p1_key_fire, edit_p1_key_charge, edit_p1_key_pause, edit_p1_key_lock;
extern int edit_p1_pad_fire, edit_p1_pad_charge, edit_p1_pad_jump, edit_p1_pad_pause, edit_p1_pad_lock;
extern int edit_p1_input_device, edit_p1_lock_mode, edit_p1_invert_x, edit_p1_invert_y;

extern int edit_p2_key_right, edit_p2_key_left, edit_p2_key_down, edit_p2_key_up, edit_p2_key_jump,
    edit_p2_key_fire, edit_p2_key_charge, edit_p2_key_pause, edit_p2_key_lock;
extern int edit_p2_pad_fire, edit_p2_pad_charge, edit_p2_pad_jump, edit_p2_pad_pause, edit_p2_pad_lock;
extern int edit_p2_input_device, edit_p2_lock_mode, edit_p2_invert_x, edit_p2_invert_y;

extern int edit_update_rate;

}  // namespace zv

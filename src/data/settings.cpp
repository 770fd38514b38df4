// Definitions of the settings globals; their initial values are stored by init_globals.
#include "data/settings.h"

namespace zv {

// Defines the display, video, audio and control settings as namespace-scope globals, alongside the
// edit_ working copies the settings pages change. All of them start at zero or default-constructed
// and take their real initial values only once init_globals has run.
float window_height;
bool ini_layout;
int graphics_mode;
int contrast;
int video_option_rows;
// edit_graphics_mode, edit_window_height and edit_window_size_index are the working copies of
// graphics_mode, window_height and window_size_index.
int edit_graphics_mode;
float fullscreen_width;
float fullscreen_height;
float desktop_width;
float auto_window_height;
float window_scale;
float fullscreen_scale;
float fullscreen_height_scale;
float edit_window_height;
int gamepad_count;
int screen_filter;
int window_auto_height;
int fullscreen_x_offset;
int applied_display_mode_index;
int display_mode_index;
int window_size_index;
int edit_window_size_index;
String fullscreen_width_text;
String fullscreen_height_text;

// update_rate has its working copy in edit_update_rate at the end of the file.
int update_rate;
float music_volume;
float sfx_volume;

int p1_key_right, p1_key_left, p1_key_down, p1_key_up, p1_key_jump, p1_key_fire, p1_key_charge,
    p1_key_pause, p1_key_lock;
int p1_pad_fire, p1_pad_charge, p1_pad_jump, p1_pad_pause, p1_pad_lock;
int p1_input_device;
int p1_lock_mode;
int p1_invert_x, p1_invert_y;

int p2_key_right, p2_key_left, p2_key_down, p2_key_up, p2_key_jump, p2_key_fire, p2_key_charge,
    p2_key_pause, p2_key_lock;
int p2_pad_fire, p2_pad_charge, p2_pad_jump, p2_pad_pause, p2_pad_lock;
int p2_input_device;
int p2_lock_mode;
int p2_invert_x, p2_invert_y;

// Each edit_ field of players 1 and 2 mirrors the live p1_ or p2_ field of the same name one for
// one, so a new binding needs a field in both sets.
int edit_p1_key_right, edit_p1_key_left, edit_p1_key_down, edit_p1_key_up, edit_p1_key_jump,
    edit_p1_key_fire, edit_p1_key_charge, edit_p1_key_pause, edit_p1_key_lock;
int edit_p1_pad_fire, edit_p1_pad_charge, edit_p1_pad_jump, edit_p1_pad_pause, edit_p1_pad_lock;
int edit_p1_input_device, edit_p1_lock_mode, edit_p1_invert_x, edit_p1_invert_y;

int edit_p2_key_right, edit_p2_key_left, edit_p2_key_down, edit_p2_key_up, edit_p2_key_jump,
    edit_p2_key_fire, edit_p2_key_charge, edit_p2_key_pause, edit_p2_key_lock;
int edit_p2_pad_fire, edit_p2_pad_charge, edit_p2_pad_jump, edit_p2_pad_pause, edit_p2_pad_lock;
int edit_p2_input_device, edit_p2_lock_mode, edit_p2_invert_x, edit_p2_invert_y;

int edit_update_rate;

}  // namespace zv

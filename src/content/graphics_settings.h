// The display settings file "graphics.ini" (in the working folder, no data-folder prefix) and the
// video mode: reading the file at start-up (clamped, snapped to the supported window sizes, matched
// against the display modes, then put in force), writing it back byte for byte, and applying what
// the options page chose.
//
// The picture is 4:3: a height h is drawn 4:3 wide as floor(h x 1.3333334), the product taken in
// single precision, and centred in a wider screen at (screen width - that width) x 0.5, truncated.
#pragma once

#include "platform/runtime.h"

namespace zv {

class c_base;

inline constexpr const char16_t* k_graphics_ini_path = u"graphics.ini";

// What the last applied display change was, for the title menu's notice, which reads and clears
// it: 0 none, 1 a switch between window and full screen, 2 a new size within the mode.
extern int display_change_notice;

// The single-precision factor of the 4:3 picture.
inline constexpr float k_four_thirds = 1.3333334f;

// floor(height x 1.3333334), the product rounded to a float first.
int four_thirds_width(float height);
// Where a 4:3 picture of this height starts in a screen this wide; negative on a screen narrower
// than 4:3, which crops the picture at both sides.
int centring_offset(float screen_width, float height);

// Writes "graphics.ini" from the live display settings: the five settings and the help text, CR LF
// line ends, no line end after the last line. Replaces the old file only once it is whole, and
// never one that is there but cannot be read (one line on stderr instead).
void write_graphics_ini();

// Start-up: reads "graphics.ini", clamps mode, filter and contrast, takes the desktop size, opens
// the automatic window when asked, snaps the window height, picks the full-screen display mode,
// puts the mode in force and fills the options page's working copies. A file that is not there
// (every first start) reads as the declared settings (a 640 x 480 window, no smoothing, contrast
// 10, full screen at the desktop size) and is written at once; so does a file that holds none of
// the five settings sections (empty, or not a settings file), with one line on stderr. A file that
// is there but cannot be read runs the game on the declared settings too, with one line on stderr,
// and is left as it is. Only the first 1 MiB of the file is read, and a stored size beyond 16384
// either way is held to it.
void read_graphics_settings();

// Takes the full-screen size from entry display_mode_index of the display modes (which the
// options page keeps inside the list) and refreshes the size texts.
void select_display_mode();

// Puts the options page's choice in force: a new full-screen mode, a new window height, or a
// switch between window and full screen. Every change remakes the render target.
void apply_video_mode(c_base& app);

}  // namespace zv

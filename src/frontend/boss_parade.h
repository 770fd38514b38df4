// The boss parade, the ending's scene "bosses" (shown only when the game was finished on hard): the
// twelve bosses one after another over a spinning star field, each drawn once into the frame buffer
// and captured as the waving overlay, with its name spelled in letters.
#pragma once

#include "platform/runtime.h"

namespace zv {

struct c_Ending;

// One update of the scene "bosses" of the ending `e`; it ends by setting the scene to "exit".
void run_boss_parade_scene(c_Ending& e);

// Draws the boss of `current_ending` into the window's frame buffer and captures it as the overlay,
// when the parade asks for a capture; otherwise nothing.
void draw_boss_parade_frame();

// The "bosses" part of the ending's backdrop: the captured overlay, waving row by row, and the
// standing boss.
void draw_boss_parade_backdrop(const c_Ending& e);

// Reads the top-left 320 by 215 pixels of the frame buffer into `screen_capture_pixels`, clears the
// frame buffer to black, makes the parade's grey ground transparent and writes the pixels into
// `img_screen_capture`.
void capture_overlay_backdrop();

// The capture's keying: every pixel of exactly opaque grey (60, 60, 60) becomes transparent, any
// other value is kept.
void key_capture_grey(Array<int>& pixels);

// Draws row `row` (0 to 214) of `img_screen_capture`, one pixel high and 320 wide, at (x, y) less
// the image's handle.
void draw_backdrop_scanline(float x, float y, int row);

}  // namespace zv

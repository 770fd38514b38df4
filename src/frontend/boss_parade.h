// The boss parade, the ending's scene "bosses" (shown only when the game was finished on hard): the
// twelve bosses one after another over a spinning star field, each drawn once into the frame buffer
// and captured as the waving overlay, with its name spelled in letters.
#pragma once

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

}  // namespace zv

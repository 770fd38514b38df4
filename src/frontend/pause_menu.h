// The pause menu, run by the update while `paused` is 1, and its render pass.
#pragma once

namespace zv {

class c_base;

// One update of the pause menu: resume, sound volume, music volume, contrast, quit.
void update_pause_menu(c_base& app);

// Render pass: the pause menu while paused, every screen shutter, and a black clear of the render
// target during an area's first frames.
void draw_pause_menu(c_base& app);

}  // namespace zv

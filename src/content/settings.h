// The game's two settings files taken together: read at start-up, written when the player leaves
// the settings pages, quits from the title, or finishes the game.
#pragma once

namespace zv {

class c_base;

// The create operation's settings step: "graphics.ini" read and its display mode put in force,
// then the option defaults and "options.dat" over them (both players on the keyboard when no
// game pad was found).
void read_startup_settings(c_base& app);

// Writes "graphics.ini", then "options.dat", from the live settings, options and progress.
void save_settings(c_base& app);

}  // namespace zv

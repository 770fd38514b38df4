// The game's module-level variables and the one operation that gives them their initial values.
//
// Almost all of the game's state lives in these globals; each topic has its header:
//   data/settings.h  display settings, options, the settings pages' working copies
//   data/progress.h  achievement progress, run progress and statistics, run state
//   data/entities.h  the 14 entity lists, their list classes and current-object variables
//   data/slots.h     the image and sound slots (named by the asset catalogue)
//   data/buffers.h   pixel buffers, bindable keys, the area-6 grid and path-search tables, unit_grid
//   data/world.h     frame state, sound channels, input hold counters, menu state, animation
//                    clocks, behaviour and area-script state, camera idleness
// The level tables of the seven areas come with their areas.
//
// The globals of the Steam, XInput and online code, the top-level game state and the shell's own
// counters are not here: their owners declare them, and they start at zero.
#pragma once

#include "data/buffers.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"

namespace zv {

// Gives every global of the headers above its initial value, in declaration order, and makes the
// objects and arrays they start with: the graphics context, the stream scratch buffer, the unit
// matrix, the pixel buffers, the path-search tables and the bindable key codes. Runs once at
// program start, after the host object exists and before the application object is made; calling
// it again gives a clean world (tests do). It reads no file and leaves the framework's host state
// (window, devices, display modes) alone.
void init_globals();

}  // namespace zv

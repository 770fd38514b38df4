// Kinds 91 and 92: the bomb thrower that rides down the lift shaft at the end of area 7 holding a
// bomb, and the bomb it lets go when it is shot down. Reaching the bottom unharmed, it bursts
// without its bomb; either way an empty husk stays until the area's actors are cleared.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 91.
void behave_bomb_thrower(c_med& actor);
// Kind 92.
void behave_thrown_bomb(c_med& actor);

}  // namespace zv

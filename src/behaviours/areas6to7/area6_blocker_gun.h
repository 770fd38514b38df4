// Kinds 58 and 59: the gun that blocks its cells of the walk grid and fires aimed shots, and the eight pods that circle it.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 58, the gun.
void behave_grid_blocker_gun(c_med& actor);
// Kind 59, a pod circling its gun.
void behave_kind_59(c_med& actor);

}  // namespace zv

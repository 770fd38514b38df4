// Kinds 64, 68 and 70: the orb shooter, the circle shooter that patrols its loop, and the burst gun.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 64.
void behave_orb_shooter(c_med& actor);
// Kind 68.
void behave_circle_shooter(c_med& actor);
// Kind 70.
void behave_burst_gun(c_med& actor);

}  // namespace zv

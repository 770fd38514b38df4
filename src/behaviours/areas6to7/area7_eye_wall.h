// Kind 80: area 7's eye wall, a living barrier that slides between its limits, fires from its eye
// and puffs gas from the vents the floor and ceiling leave free.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 80.
void behave_eye_wall(c_med& actor);

}  // namespace zv

// Area 5's foot soldier, the runner (46): it waits for the view, runs, follows the terrain's
// waypoint routes, leaps at the jump markers and tumbles when shot.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area5_runner(c_med& actor);

}  // namespace zv

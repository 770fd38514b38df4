// What lives in area 5's walls and floors: the worm (kind 50) that rears up and blows bubbles,
// the bubble (kind 113) with its creature that fires when shot, and the egg (kind 45) that pops
// open and closes again.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_wormey(c_med& actor);
void behave_wormey_bubble(c_med& actor);
void behave_egg(c_med& actor);

}  // namespace zv

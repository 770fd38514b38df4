// Area 5's miniboss (kind 51), the parasite that walks the upper route pushing the players ahead
// of it and stands twice to fight, and the larvae (kind 52) it drops while it walks.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area5_miniboss(c_med& actor);
void behave_parasite_spawn(c_med& actor);

}  // namespace zv

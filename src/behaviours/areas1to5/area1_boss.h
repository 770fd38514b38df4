// Area 1's own actors: the boss (12), the fly-by over the start (121) and the hidden block (127).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area1_boss(c_med& actor);
void behave_area1_flyby(c_med& actor);
void behave_hidden_weapon_area1(c_med& actor);

}  // namespace zv

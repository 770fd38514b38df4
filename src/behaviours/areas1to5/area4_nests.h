// Area 4's shaft dwellers: the hopper nest (31), the hopper (32), the walker (33) and the ceiling
// dropper (38).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_hopper_nest(c_med& actor);
void behave_hopper(c_med& actor);
void behave_walker(c_med& actor);
void behave_ceiling_dropper(c_med& actor);

}  // namespace zv

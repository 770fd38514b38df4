// Area 2's boss: the core (19) and its four armour parts (20).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area2_boss_core(c_med& actor);
void behave_area2_boss_body(c_med& actor);

}  // namespace zv

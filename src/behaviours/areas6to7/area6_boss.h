// Kind 71, the area-6 boss: a crab-like machine whose body walks a short strip of the arena and
// whose two claws (boss_part_a_* on the left, boss_part_b_* on the right) swing, fire, open into
// electric volleys, strike at the players, hang beams and throw, over five phases and its death.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area6_boss(c_med& boss);

}  // namespace zv

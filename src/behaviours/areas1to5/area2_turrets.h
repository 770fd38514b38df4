// The shaft enemies of area 2 (some also in area 3): the aiming turret (15), the drifter nest (16),
// the drifter (17) and the swinging shooter (18).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_aiming_turret(c_med& actor);
void behave_drifter_nest(c_med& actor);
void behave_drifter(c_med& actor);
void behave_aimed_shooter(c_med& actor);

}  // namespace zv

// Area 3's ordinary enemies: the power pod (21), the aiming cannon (22), the jumper (23), the arc
// thrower (24), the lobber (25) and the fading shooter (27).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_power_pod(c_med& actor);
void behave_aiming_cannon(c_med& actor);
void behave_jumper(c_med& actor);
void behave_arc_thrower(c_med& actor);
void behave_lobber(c_med& actor);
void behave_fading_shooter(c_med& actor);

}  // namespace zv

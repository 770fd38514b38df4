// The foot soldiers of areas 1 to 3: running soldiers (6) and gunners (9), the invisible spawners (7) and the doors (8) that send soldiers in, and the slopes the runners follow.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_running_soldier(c_med& actor);
void behave_soldier_spawner(c_med& actor);
void behave_soldier_door(c_med& actor);
void behave_running_gunner(c_med& actor);
void follow_runner_slope(c_med& actor);

}  // namespace zv

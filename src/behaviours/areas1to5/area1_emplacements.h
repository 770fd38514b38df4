// Area 1's fixed enemies: the rising stalk (5), the fruit turret (10) and the gun post (11).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_rising_turret(c_med& actor);
void behave_fruit_turret(c_med& actor);
void behave_gun_post(c_med& actor);

}  // namespace zv

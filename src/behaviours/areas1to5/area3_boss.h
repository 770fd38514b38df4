// Area 3's boss (30), its three stages and its defeat, and the spawnlings it drops (123).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area3_boss(c_med& actor);
void behave_area3_boss_spawnling(c_med& actor);

}  // namespace zv

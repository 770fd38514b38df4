// Area 5's boss (kind 53), the creature of the pit that sprouts waves of growths (kind 550) on its
// five mounting points, opens to be wounded once a wave is gone, and dies into a smoking wreck.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area5_boss(c_med& actor);
void behave_area5_boss_growth(c_med& actor);

}  // namespace zv

// Area 4's boss (40) and the acid blob it drops (111).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area4_boss(c_med& actor);
void behave_area4_boss_acid_blob(c_med& actor);

}  // namespace zv

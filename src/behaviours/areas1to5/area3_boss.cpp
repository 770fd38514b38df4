#include "behaviours/areas1to5/area3_boss.h"

namespace zv {

void behave_area3_boss(c_med&) {}
void behave_area3_boss_spawnling(c_med&) {}

}  // namespace zv

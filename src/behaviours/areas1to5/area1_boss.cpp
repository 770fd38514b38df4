#include "behaviours/areas1to5/area1_boss.h"

namespace zv {

void behave_area1_boss(c_med&) {}
void behave_area1_flyby(c_med&) {}
void behave_hidden_weapon_area1(c_med&) {}

}  // namespace zv

#include "behaviours/areas1to5/area1_emplacements.h"

namespace zv {

void behave_rising_turret(c_med&) {}
void behave_fruit_turret(c_med&) {}
void behave_gun_post(c_med&) {}

}  // namespace zv

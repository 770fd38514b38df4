#include "behaviours/areas1to5/area2_turrets.h"

namespace zv {

void behave_aiming_turret(c_med&) {}
void behave_drifter_nest(c_med&) {}
void behave_drifter(c_med&) {}
void behave_aimed_shooter(c_med&) {}

}  // namespace zv

#include "behaviours/areas1to5/area3_enemies.h"

namespace zv {

void behave_power_pod(c_med&) {}
void behave_aiming_cannon(c_med&) {}
void behave_jumper(c_med&) {}
void behave_arc_thrower(c_med&) {}
void behave_lobber(c_med&) {}
void behave_fading_shooter(c_med&) {}

}  // namespace zv

#include "behaviours/areas1to5/area1_soldiers.h"

namespace zv {

void behave_running_soldier(c_med&) {}
void behave_soldier_spawner(c_med&) {}
void behave_soldier_door(c_med&) {}
void behave_running_gunner(c_med&) {}
void follow_runner_slope(c_med&) {}

}  // namespace zv

#include "behaviours/areas1to5/area2_boss.h"

namespace zv {

void behave_area2_boss_core(c_med&) {}
void behave_area2_boss_body(c_med&) {}

}  // namespace zv

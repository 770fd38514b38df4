#include "behaviours/areas1to5/area4_boss.h"

namespace zv {

void behave_area4_boss(c_med&) {}
void behave_area4_boss_acid_blob(c_med&) {}

}  // namespace zv

#include "behaviours/areas1to5/area5_boss.h"

namespace zv {

void behave_area5_boss(c_med& actor) {}
void behave_area5_boss_growth(c_med& actor) {}

}  // namespace zv

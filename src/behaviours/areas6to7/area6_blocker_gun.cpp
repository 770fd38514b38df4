#include "behaviours/areas6to7/area6_blocker_gun.h"

namespace zv {

void behave_grid_blocker_gun(c_med& /*actor*/) {}
void behave_kind_59(c_med& /*actor*/) {}

}  // namespace zv

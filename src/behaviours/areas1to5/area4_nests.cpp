#include "behaviours/areas1to5/area4_nests.h"

namespace zv {

void behave_hopper_nest(c_med&) {}
void behave_hopper(c_med&) {}
void behave_walker(c_med&) {}
void behave_ceiling_dropper(c_med&) {}

}  // namespace zv

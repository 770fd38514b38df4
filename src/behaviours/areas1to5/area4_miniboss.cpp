#include "behaviours/areas1to5/area4_miniboss.h"

namespace zv {

void behave_area4_miniboss(c_med&) {}

}  // namespace zv

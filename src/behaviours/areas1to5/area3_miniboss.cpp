#include "behaviours/areas1to5/area3_miniboss.h"

namespace zv {

void behave_area3_miniboss(c_med&) {}

}  // namespace zv

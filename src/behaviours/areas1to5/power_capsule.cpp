#include "behaviours/areas1to5/power_capsule.h"

namespace zv {

void behave_power_capsule(c_med&) {}

}  // namespace zv

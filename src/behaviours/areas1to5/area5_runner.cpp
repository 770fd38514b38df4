#include "behaviours/areas1to5/area5_runner.h"

namespace zv {

void behave_area5_runner(c_med&) {}

}  // namespace zv

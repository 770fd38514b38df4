// Area 4's script: the climb up the shaft, the miniboss at the top and the boss's entrance.
#include "levels/area_scripts.h"

namespace zv {

void run_area4_script(c_base&) {}

}  // namespace zv

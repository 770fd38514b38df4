// Area 3's script: a long run to the right over platforms, a miniboss stop and the boss arena.
#include "levels/area_scripts.h"

namespace zv {

void run_area3_script() {}

}  // namespace zv

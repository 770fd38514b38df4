#include "behaviours/areas1to5/area5_miniboss.h"

namespace zv {

void behave_area5_miniboss(c_med& actor) {}
void behave_parasite_spawn(c_med& actor) {}

}  // namespace zv

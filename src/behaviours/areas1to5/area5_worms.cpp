#include "behaviours/areas1to5/area5_worms.h"

namespace zv {

void behave_wormey(c_med& actor) {}
void behave_wormey_bubble(c_med& actor) {}
void behave_egg(c_med& actor) {}

}  // namespace zv

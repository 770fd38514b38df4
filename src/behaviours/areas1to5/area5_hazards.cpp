#include "behaviours/areas1to5/area5_hazards.h"

namespace zv {

void behave_snake(c_med&) {}
void behave_acid_vent(c_med&) {}
void behave_leech(c_med&) {}

}  // namespace zv

#include "behaviours/areas1to5/area4_flyers.h"

namespace zv {

void behave_bat(c_med&) {}
void behave_small_bat(c_med&) {}
void behave_bobbing_flyer(c_med&) {}
void behave_mouth(c_med&) {}
void behave_hidden_weapon_area4(c_med&) {}

}  // namespace zv

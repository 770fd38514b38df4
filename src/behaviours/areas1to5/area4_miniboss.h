// Area 4's miniboss (39): the gun at the top of the shaft that fires volleys and sweeps.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area4_miniboss(c_med& actor);

}  // namespace zv

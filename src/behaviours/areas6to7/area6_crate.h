// Kind 66, the supply crate: blocks its cells until it bursts; two hide a power-up.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 66.
void behave_supply_crate(c_med& actor);

}  // namespace zv

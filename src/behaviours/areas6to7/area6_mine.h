// Kind 67, the mine: arms, creeps toward a player, blinks faster as its fuse runs and blows up.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 67.
void behave_mine(c_med& actor);

}  // namespace zv

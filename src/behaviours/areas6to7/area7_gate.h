// Kind 97: the gate at the entrance of the final arena. When the lift ride begins it shuts the
// passage behind the players with a solid box and a stomp.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 97.
void behave_arena_gate(c_med& actor);

}  // namespace zv

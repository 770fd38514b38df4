// Kinds 77 and 78: area 7's drop machine, fed by the soldiers of the posts, and the blob it rolls
// out once its front has been shot off.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 77.
void behave_drop_machine(c_med& actor);
// Kind 78.
void behave_machine_drop(c_med& actor);

}  // namespace zv

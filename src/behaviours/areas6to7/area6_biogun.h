// Kind 57, the biogun: a gun on a turning base that sweeps toward the nearer player and fires its laser.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 57.
void behave_biogun(c_med& actor);

}  // namespace zv

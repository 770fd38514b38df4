// Kind 61, the horm: a chain of segments that crawls, sways and fires from its head.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 61.
void behave_horm(c_med& actor);

}  // namespace zv

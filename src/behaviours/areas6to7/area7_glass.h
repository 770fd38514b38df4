// Kind 84: the panes of glass that hang in area 7 and glint. They stop player shots and kill on
// touch (the common passes do that); the one over the hidden extra life falls and shatters once the
// life has been uncovered.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_falling_glass(c_med& actor);

}  // namespace zv

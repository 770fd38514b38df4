// Kinds 93 and 94: the growers set into the walls of the lift shaft at the end of area 7, and the
// spores they throw. During the lift ride a grower that has come into the lower part of the view
// grows out of its wall, throwing off fragments, and then releases a spore every 28 updates until
// the lift reaches the bottom, where it stops for good with a cloud of spores. A spore bobs
// across the shaft and bursts at its far side or at the bottom.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 93.
void behave_grower(c_med& actor);
// Kind 94.
void behave_grower_spore(c_med& actor);

}  // namespace zv

// Kinds 60, 62 and 63: the column trigger that lays horms, the burst trigger that releases its circling points, and the acid emitter.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 60.
void behave_column_trigger(c_med& actor);
// Kind 62.
void behave_burst_trigger(c_med& actor);
// Kind 63.
void behave_acid_emitter(c_med& actor);

}  // namespace zv

// The mutants of area 7: the small mutant that runs, jumps, hangs under ceilings and wades through
// the liquid at the bottom (kind 72), the fat mutant that stands and throws bombs (kind 74), the
// vomiter that sprays while it is in view (kind 75) and the acid spitter that opens its mouth and
// drops acid (kind 76).
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 72.
void behave_small_mutant(c_med& actor);
// Kind 74.
void behave_fat_mutant(c_med& actor);
// Kind 75.
void behave_vomiter(c_med& actor);
// Kind 76.
void behave_acid_spitter(c_med& actor);

}  // namespace zv

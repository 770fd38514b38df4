// Area 5's hazards: the snake (42), whose spit grows into a rising shooter, the acid vent (44) and
// the leech (54) that the boss drops.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_snake(c_med& actor);
void behave_acid_vent(c_med& actor);
void behave_leech(c_med& actor);

}  // namespace zv

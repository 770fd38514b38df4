// Kinds 73, 82 and 85: area 7's invisible sources of enemies. The two burst emitters release small
// mutants in bursts of shots that carry them; the soldier post sends running soldiers that feed the
// drop machines. Kind 96, the patrol shooter, fires from its post on the lift ride.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 73: releases mutants only from outside the view.
void behave_timed_emitter_a(c_med& actor);
// Kind 82: the soldier post.
void behave_wall_gun(c_med& actor);
// Kind 85: releases mutants while the view is near.
void behave_timed_emitter_b(c_med& actor);
// Kind 96: patrols one axis and fires aimed shots during the lift ride.
void behave_patrol_shooter(c_med& actor);

}  // namespace zv

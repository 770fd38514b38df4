// The final arena's small hazards once the last boss's final form is down there: the tremor vents at
// the arena's walls (kind 109) that puff and sway the view while the floor rises, the swarmers the
// final form's parts launch (kind 119), and the burst of smoke and chunks where the escape ship
// lands (kind 126).
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 109: a pair of vents, the right one at the actor, the left one 216 pixels to its left. Each
// update both puff (falling puffs below arena step 24, rising ones at 24, none above), and from the
// pair's 31st update on, below step 24, the view sways by the speeds f3 (across) and f2 (up and
// down), which swing between their limits on the direction flags frame and i1.
void behave_arena_tremor(c_med& actor);

// Kind 119: a swarmer drifts half a pixel an update along its heading f1 (degrees, 0 straight down),
// turning by f9 a new amount every 40 to 59 updates. One hit kills it (20 points); it sits down on
// the arena's floor band and is gone once it leaves the view; every end lowers swarmer_count once.
void behave_last_boss_swarmer(c_med& actor);

// Kind 126: in its only update, a row of eleven smokes and six thrown chunks of the floor.
void behave_debris_burst(c_med& actor);

}  // namespace zv

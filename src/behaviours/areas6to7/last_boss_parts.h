// The last boss's small kinds. Kind 99: the two ceiling glands beside the boss, which idle, charge
// and now and then spray drops. Kind 100: its two side pods, which drop to the arena floor, must be
// shot there and then rise back into the body. Kind 101: a piece the boss lowers or sheds: loose
// debris, a piece of one of its parts 6 to 16 in a column, or the column's core, which can be shot
// once its column stands and then knocks the whole column off.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 99.
void behave_last_boss_dripper(c_med& actor);
// Kind 100.
void behave_last_boss_side_pod(c_med& actor);
// Kind 101.
void behave_last_boss_fragment(c_med& actor);

// The state global of the boss's part `part` (6 to 16); null for any other number.
int* last_boss_part_state(int part);

}  // namespace zv

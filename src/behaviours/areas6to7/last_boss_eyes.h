// The last boss's eyes (kind 103): two eyes on stalks that drop into the final arena, settle,
// and fight through hovers and volleys, the left eye's sweeps with hanging orbs and the right
// eye's column hops, the shake and dive, the spin with its supershot, creeping flames and rising
// flames, and, for the survivor, the drift with fireballs and rings. They keep in step with each
// other and with the area-7 script through boss_phase and last_boss_step. A destroyed eye burns
// down its stalk and stays in the actor list.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 103. i6 is the side: 0 the left eye, 1 the right eye.
void behave_last_boss_eye(c_med& eye);

// The hit limit of the running game (difficulty and player_count); null for an unknown difficulty
// or a player count with no column.
const int* last_boss_eye_hit_limit();

}  // namespace zv

// The free sprites of the ending and the game-end screen: the letters that swirl into words, and
// the sparks, rings, clouds, streaks and short timers around them. None of them touches a player.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> ending_sprite_behaviour_rows();

// Type 441, a letter: it swirls round its home point (swirl_letter_sprite); a letter spinning in
// and held (phase 4) flies off after 250 updates at 50 a second, 300 at 60. (Type 455, a banner
// letter, is swirled by the area script; its row here only ends its hold, after 200 or 250.)
void behave_letter(c_pats& shot);

}  // namespace zv

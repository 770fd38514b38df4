// Motion of the shots whose visible point circles their own position.
#pragma once

#include "actors/projectile.h"

namespace zv {

// Moves a letter of the game-over screen, the ending or the area-7 banner through its swirl phases.
void swirl_letter_sprite(c_pats& letter);

// Turns `current_player_shot` around its carrier when it is a spark of a charged burst (type 431).
void update_charge_spark();

}  // namespace zv

// The steps of the enemy-shot pass that come with later families of shots, each on the shot the
// pass walks.
#pragma once

#include "actors/projectile.h"

namespace zv {

// The shot against the top-down players of area 6 (the pass calls it only in area 6).
void hit_topdown_players_with_enemy_shot(c_pats& shot);
// The behaviour of the shot's type.
void update_enemy_shot(c_pats& shot);
// The shot's contact with the boxes, triggers and scripted events.
void collide_enemy_shot(c_pats& shot);

}  // namespace zv

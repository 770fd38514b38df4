// Placing objects into the world as a scripted test scene needs them: each call makes one record
// with the given fields (every other field at its constructor value) and links it where the game
// would have it. Actors and enemy shots are placed with `spawn_actor` and `spawn_enemy_shot`.
#pragma once

#include <memory>

#include "actors/particle.h"
#include "actors/projectile.h"
#include "levels/colbox.h"
#include "players/player.h"

namespace zv {

// A player shot already in flight: its current point (fb, fa) and its firing point (x, y) both at
// (x, y). Appended to `player_shot_list`.
std::shared_ptr<c_pats> place_player_shot(int type, float x, float y, int state, int ia, int owner);

// A particle, appended to `particle_list`.
std::shared_ptr<c_pars> place_particle(int kind, float x, float y, int sub, float fa, int frame);

// A side-view player with that hit box (offsets from x and y, width, height). As when a player
// spawns, player 1 (index 0) goes to the end of `player_list` and player 2 to its front.
std::shared_ptr<c_player> place_player(int index, float x, float y, int state, int lives, int box_dx, int box_dy,
                                       int box_w, int box_h);

// A collision box, appended to `colbox_list`.
std::shared_ptr<c_colbox> place_box(int x, int y, int w, int h, int kind, int active);

}  // namespace zv

// Drawing of the enemy shots and effects: the per-type drawing of one shot, and the painters of the
// few shots that several layers draw piece by piece.
#pragma once

#include "actors/projectile.h"

namespace zv {

// Draws `current_enemy_shot` by its type.
void draw_enemy_shot();

// Draws the shot by its type, as draw_enemy_shot does for the current shot: for the layers that
// borrow the list rather than move the current shot through it.
void draw_shot_by_type(const c_pats& shot);

// Type 91, the acid drop: layer 1 from the shot's own drawing, layers 0 and 3 from the actor layer.
void draw_acid_drop(const c_pats& shot, int layer);
// Type 92: layer 1 from the shot's own drawing, layer 0 from the actor layer.
void draw_shot_type_92(const c_pats& shot, int layer);
// Type 446, the escape ship: sailing with ib 0 (drawn with the shots), moored with ib 1 (drawn by
// the area-7 scenery).
void draw_ship(const c_pats& shot);
// Type 53, drawn row by row with the area-6 depth-sorted layer (`current_enemy_shot`).
void draw_bulava_shot();

}  // namespace zv

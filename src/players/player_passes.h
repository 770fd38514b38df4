// The players' per-frame passes and draw layers that the shell calls, in update and render order.
#pragma once

namespace zv {

class c_base;

// One update of every c_player (in area 6 every c_player2): controls, weapons, terrain, flashing,
// removal of finished players, rejoining; raises the exit and stage-clear counters and sets
// `flow_request` to "over" when nobody is left.
void update_players(c_base& app);

// Moves every shot of `player_shot_list` one update and tests it against the terrain.
void move_player_shots();

// Resolves the hits of every player shot and removes the spent ones.
void resolve_player_shots();

// With the pause menu's weapon choice enabled, gives `app.pause_weapon` to every living player that
// lacks it and clears that player's weapon counters.
void apply_pause_menu_weapon(c_base& app);

// Brings a waiting player back when it presses fire beside a partner with lives to share.
void rejoin_waiting_player(c_base& app);

// The invincibility flash of `current_player` for this update.
void flash_invincible_player();

// Render layer: every c_player (and in area 6 the effects of every c_player2).
void draw_players();

// Area-6 render layer: the c_player2 bodies, the grid units and some actors, row by row.
void draw_area6_depth_sorted();

// Draws `current_player_shot` by its type.
void draw_player_shot();

}  // namespace zv

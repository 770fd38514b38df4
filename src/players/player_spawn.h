// Placing the side-view players and the values they carry from one area to the next: spawning a
// player into `player_list`, writing the carry-over values from the live players, and each
// player's own copy of its colour slots (the invincibility flash recolours the sheets and puts
// the copy back when it ends).
#pragma once

#include <memory>

namespace zv {

struct c_player;
struct c_player2;

// Creates a c_player at (x, y) in state 1 with the given vertical speed, lives, weapon, rapid flag,
// player index and no-hit flag, every other field 0, and makes it `current_player`. Player 1
// (index 0) joins `player_list` at the end and player 2 (index 1) at the front, so every walk meets
// player 2 first. The new player then remembers the colour slots it started with.
std::shared_ptr<c_player> spawn_player(int x, int y, float vy, int lives, int weapon, int rapid, int player_index,
                                       int no_hit);

// Creates an area-6 player at (x, y), facing up (state 2, aim 2), with the given lives, weapon,
// rapid flag, player index and no-hit flag, every counter 0, makes it `current_area6_player` and
// appends it to `area6_player_list` (the area-6 script places player 2 first).
std::shared_ptr<c_player2> spawn_player2(int x, int y, int lives, int weapon, int rapid, int player_index,
                                         int no_hit);

// The area-6 form of store_player_carry_over: the weapon, rapid flag and lives of every c_player2
// that is not waiting to rejoin; a waiting player carries 0 lives.
void store_player2_carry_over();
// The copy of one area-6 player's values alone, without clearing a waiting player's lives (the
// online host keeps them live every update).
void copy_player2_carry_over(const c_player2& player);

// Writes the carry-over values (weapon, rapid flag, lives) of every player that is not waiting to
// rejoin; a waiting player carries 0 lives. Leaves `current_player` on the last player walked.
void store_player_carry_over();

// Copies the four colour slots of `current_player`'s index into its saved colours.
void save_player_colours();

// Puts the player's saved colours back into the colour slots of its index.
void restore_player_colours(const std::shared_ptr<c_player>& player);

}  // namespace zv

// Taking a player's life: the one place every hazard ends in. The hazard decides whether it
// touches the player (its rectangle against the player's), whether the player may be killed and,
// in the side view, which way the body is knocked; the kill itself tests nothing. What follows a
// kill (the fall, lying dead, the respawn, the game over) is the player update's.
#pragma once

#include "actors/whole_pixels.h"
#include "players/player.h"

namespace zv {

// The side-view player's pose-dependent hit box.
PixelRect player_hit_rect(const c_player& player);
// The top-down player's body: 11 by 21 at (x + 13, y + 11).
PixelRect topdown_player_hit_rect(const c_player2& player);

// Alive, with a life to lose, and neither protected after a respawn nor invincible.
bool is_player_killable(const c_player& player);
// Alive and not protected (the top-down form has no lives condition).
bool is_topdown_player_killable(const c_player2& player);

// 13 (knocked to the left) when the hazard's reference x lies right of the player's centre line,
// else 14 (knocked to the right); on the line itself, 14.
int death_state_by_side(const c_player& player, float ref_x);

// Starts the death: the death state (13 or 14), the upward throw, one life less, the death sound.
void kill_player(c_player& player, int death_state);
void kill_topdown_player(c_player2& player);

}  // namespace zv

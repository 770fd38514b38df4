// A player's colour slots as the invincibility flash works on them: one of the three flash presets
// written into a player's four slots, and that player's side-view sheet recoloured. Shared by the
// flash on the players' own machine and by the online client's copy of the host's flash.
#pragma once

namespace zv {

// Player `player_index` (0 or 1) takes the flash preset of `phase` (0..2) in its four colour
// slots; an unknown player or phase changes nothing.
void apply_flash_preset(int player_index, int phase);

// Recolours the player's side-view sheet from its current colour slots (nothing for an unknown
// player).
void recolour_side_view_of(int player_index);

}  // namespace zv

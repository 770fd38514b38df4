#include "players/player_passes.h"

// The shot passes (move_player_shots, resolve_player_shots) are in player_shots.cpp, the shots'
// drawing (draw_player_shot) in player_shot_drawing.cpp.

namespace zv {

void update_players(c_base& app) {
    // Filled by the player per-frame driver.
}

void apply_pause_menu_weapon(c_base& app) {
    // Filled by the rejoin and pause-menu weapon pass.
}

void draw_area6_depth_sorted() {
    // Filled by the area-6 player drawing pass.
}

}  // namespace zv

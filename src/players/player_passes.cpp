#include "players/player_passes.h"

namespace zv {

void update_players(c_base& app) {
    // Filled by the player per-frame driver.
}

void move_player_shots() {
    // Filled by the player shots pass.
}

void resolve_player_shots() {
    // Filled by the player shots pass.
}

void apply_pause_menu_weapon(c_base& app) {
    // Filled by the rejoin and pause-menu weapon pass.
}

void draw_players() {
    // Filled by the side-view player drawing pass.
}

void draw_area6_depth_sorted() {
    // Filled by the area-6 player drawing pass.
}

void draw_player_shot() {
    // Filled by the player shots pass.
}

}  // namespace zv

// The area-6 (top-down) player form. Filled by the area-6 player pass; until then an area-6
// player does nothing.
#include "players/player.h"
#include "players/player_spawn.h"

namespace zv {

std::shared_ptr<c_player2> spawn_player2(int x, int y, int lives, int weapon, int rapid, int player_index,
                                         int no_hit) {
    // Filled by the area-6 player pass.
    return nullptr;
}

void c_player2::update(const std::shared_ptr<c_player2>& player) {
    // Filled by the area-6 player pass.
}

void c_player2::draw_effects(const std::shared_ptr<c_player2>& player) {
    // Filled by the area-6 player drawing.
}

void collide_player2_with_terrain(const std::shared_ptr<c_player2>& player) {
    // Filled by the area-6 player pass.
}

}  // namespace zv

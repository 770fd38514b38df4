// The side-view player against the terrain boxes, and its hit box.
#include "players/player.h"

namespace zv {

void collide_player_with_terrain(const std::shared_ptr<c_player>& player) {
    // Filled by the terrain pass.
}

void c_player::set_hit_box(const std::shared_ptr<c_player>& player) {
    // Filled by the terrain pass.
}

}  // namespace zv

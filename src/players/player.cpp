#include "players/player.h"

namespace zv {

void c_player::draw_body(const std::shared_ptr<c_player>& player, const String& pose, float x, float y) {
    // Filled by the side-view player drawing pass.
}

void c_player::award_extra_life(const std::shared_ptr<c_player>& player) {
    // Filled by the player model pass.
}

void c_player2::award_extra_life(const std::shared_ptr<c_player2>& player) {
    // Filled by the area-6 player pass.
}

}  // namespace zv

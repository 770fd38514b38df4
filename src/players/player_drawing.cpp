// Drawing of the side-view players: the body by state and pose in the player's colours, the blink
// and the gun effects.
#include "players/player.h"
#include "players/player_passes.h"

namespace zv {

void draw_players() {
    // Filled by the side-view player drawing pass.
}

void c_player::draw(const std::shared_ptr<c_player>& player) {
    // Filled by the side-view player drawing pass.
}

void c_player::draw_body(const std::shared_ptr<c_player>& player, const String& pose, float x, float y) {
    // Filled by the side-view player drawing pass.
}

void c_player::draw_gun_effects(const std::shared_ptr<c_player>& player) {
    // Filled by the gun effects.
}

}  // namespace zv

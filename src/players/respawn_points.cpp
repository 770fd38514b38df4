// Corrections that keep a player's respawn point on safe ground.
#include "players/player.h"

namespace zv {

void c_player::fix_respawn_point(const std::shared_ptr<c_player>& player) {
    // Filled by the respawn corrections.
}

}  // namespace zv

// A waiting player's rejoin, the invincibility flash and the pause menu's weapon choice.
#include "players/player.h"
#include "players/player_passes.h"

namespace zv {

void rejoin_waiting_player(c_base& app) {
    // Filled by the rejoin pass.
}

void flash_invincible_player() {
    // Filled by the invincibility flash.
}

}  // namespace zv

// The stage-exit walks of the side-view players (states 17 to 36).
#include "players/player.h"

namespace zv {

void c_player::run_exit_walk(const std::shared_ptr<c_player>& player) {
    // Filled by the exit walks.
}

}  // namespace zv

// One update of a side-view player, one function per step group of its frame order.
#include "players/player.h"

namespace zv {

void c_player::update(const std::shared_ptr<c_player>& player) {
    // Filled by the side-view player update.
}

}  // namespace zv

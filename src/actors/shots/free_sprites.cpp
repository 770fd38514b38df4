#include "actors/shots/free_sprites.h"

namespace zv {

std::span<const ShotBehaviourRow> free_sprite_behaviour_rows() {
    // Filled by the ship's arrival; the ending's sprites come with the ending.
    return {};
}

}  // namespace zv

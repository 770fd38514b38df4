#include "actors/shots/effects.h"

namespace zv {

std::span<const ShotBehaviourRow> explosion_effect_behaviour_rows() {
    // Filled by this family's behaviours.
    return {};
}

}  // namespace zv

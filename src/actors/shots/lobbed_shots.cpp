#include "actors/shots/lobbed_shots.h"

namespace zv {

std::span<const ShotBehaviourRow> lobbed_shot_behaviour_rows() {
    // Filled by this family's behaviours.
    return {};
}

}  // namespace zv

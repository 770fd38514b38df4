#include "actors/shots/shaped_hazards.h"

namespace zv {

std::span<const ShotBehaviourRow> shaped_hazard_behaviour_rows() {
    // Filled by this family's behaviours.
    return {};
}

}  // namespace zv

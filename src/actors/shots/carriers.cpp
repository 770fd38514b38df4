#include "actors/shots/carriers.h"

namespace zv {

std::span<const ShotBehaviourRow> carrier_behaviour_rows() {
    // Filled by this family's behaviours.
    return {};
}

}  // namespace zv

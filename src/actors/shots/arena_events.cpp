#include "actors/shots/arena_events.h"

namespace zv {

std::span<const ShotBehaviourRow> arena_event_behaviour_rows() {
    // Filled by this family's behaviours.
    return {};
}

}  // namespace zv

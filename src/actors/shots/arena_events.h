// The boss-arena events: music fades, shakes and camera holds, the boss brought in and its music started.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> arena_event_behaviour_rows();

}  // namespace zv

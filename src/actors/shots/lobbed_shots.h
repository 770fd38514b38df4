// The lobbed, falling, bouncing and splitting shots: bombs and drops arc, land, hop and burst.
// Each type keeps its own gravity; there is no shared physics step.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> lobbed_shot_behaviour_rows();

}  // namespace zv

// Beams, chains, blades, splashes and rail sparks: hazards whose hit boxes change with their frames.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> shaped_hazard_behaviour_rows();

}  // namespace zv

// Explosions, debris, pattern shards, smoke and the camera shake.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> explosion_effect_behaviour_rows();

}  // namespace zv

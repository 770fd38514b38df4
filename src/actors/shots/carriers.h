// Shots that carry actors or release them: carriers become actors, emitters release actors.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> carrier_behaviour_rows();

}  // namespace zv

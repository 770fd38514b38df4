// Shots that are free sprites rather than hazards: the ship that flies the players in and out,
// the letters, stars and pieces of the ending and game-over screens, the banner and the popup.
// The hit tests and the contact step pass them by.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> free_sprite_behaviour_rows();

}  // namespace zv

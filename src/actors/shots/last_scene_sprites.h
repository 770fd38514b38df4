// The free sprites of the last scene and the achievement popup: the flyer that leaves with the
// players after the last boss (448) and the popup that slides down from the top of the view (460).
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> last_scene_sprite_behaviour_rows();

}  // namespace zv

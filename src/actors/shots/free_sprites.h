// Shots that are free sprites rather than hazards: the ship that flies the players in and out,
// the letters, stars and pieces of the ending and game-over screens, the banner and the popup.
// The hit tests and the contact step pass them by.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> free_sprite_behaviour_rows();

// Type 446, the ship. Every update its moving parts swing (fa + 6, fe + 10) and its frame steps
// round 0..3 on anim_clock_5. With ib 0 it brings the players in: it sinks while it slows, hovers,
// and after 250 updates climbs away to the right until it is 150 pixels above the level, where it
// takes ib 2; with ib 2 it clears `ship_present` and leaves. Its flight out with ib 1 comes with the
// ending.
void behave_ship(c_pats& shot);

}  // namespace zv

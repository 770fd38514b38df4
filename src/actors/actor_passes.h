// The common passes every actor goes through after its behaviour, each on the actor the actor
// pass walks. Each pass decides by the actor's kind whether it has anything to do.
#pragma once

#include "actors/actor.h"

namespace zv {

// Walls, floors and the probes of the walking, falling and bouncing kinds against the boxes.
void collide_actor_with_terrain(c_med& actor);
// The jump and turn markers of the area scripts, and the kinds that cancel enemy shots.
void collide_actor_with_enemy_shots(c_med& actor);
// Contact with the side-view players.
void collide_actor_with_players(c_med& actor);
// Contact with the top-down players of area 6.
void collide_actor_with_topdown_players(c_med& actor);
// The players' shots against the kind's hit rectangles: declared with the hit tables
// (actors/hit_rectangles.h).

}  // namespace zv

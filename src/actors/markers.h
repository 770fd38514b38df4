// The actors' pass over the enemy shots. The area scripts of areas 1, 2, 3, 5 and 7 lay invisible
// markers (shots of type 400, sub-kind in `ib`) along the runners' paths; a running soldier,
// gunner, area-5 runner or small mutant that meets one jumps, bounces or turns as the marker's
// sub-kind says, so the level scripts decide where the runners jump. Three other kinds take shots
// back: the rising turret its own rounds, the area-6 boss its claws' shots, the bullet gunner the
// marker in front of it.
//
// The markers are data: one table per runner family, rows {sub-kind, kind, probe, state, falling,
// new state, upward speed, flag i21}. A marker acts through every row of its sub-kind whose probe
// meets it while the actor is in the row's state; the rows of one sub-kind run in table order.
#pragma once

#include <array>
#include <span>

#include "actors/actor.h"
#include "actors/projectile.h"

namespace zv {

inline constexpr int k_marker_shot_type = 400;
inline constexpr int k_marker_keep = -1000;  // a row's new state or i21 that leaves the field as it is

// An upward speed a marker gives: none, a fixed value, a draw in [low, high), or the whole part of
// such a draw. A draw is made only when the row acts.
struct MarkerSpeed {
    enum Mode { keep, fixed, random, whole_random };
    Mode mode = keep;
    float low = 0.0f;
    float high = 0.0f;
};

struct MarkerRow {
    int ib;             // the marker's sub-kind
    int only_kind;      // 0: every kind of the family
    int probe;          // which of the family's probes must meet the marker
    int in_state;       // the state the actor must be in
    bool falling;       // and only while its upward speed is below 0
    bool area2_clear;   // and only while no area-2 player is low in the level
    int new_state;      // k_marker_keep: unchanged
    MarkerSpeed speed;
    int i21;            // k_marker_keep: unchanged
};

// A rectangle placed at a point: offsets from its x and y, width, height.
struct MarkerRect {
    int dx;
    int dy;
    int w;
    int h;
};

inline constexpr int k_max_marker_probes = 4;

struct MarkerFamily {
    MarkerRect marker;  // the marker's rectangle around the marker's point
    std::array<MarkerRect, k_max_marker_probes> probes;  // the actor's probes around the actor
    float c_med::*speed;  // the family's upward speed field
    bool resets_frame;    // a marker that acts restarts the animation
    std::span<const MarkerRow> rows;
};

// The family whose markers move this kind (null for kinds that ignore markers, whatever number).
const MarkerFamily* marker_family_for(int kind);

// collide_actor_with_enemy_shots itself is declared with the other common passes
// (actors/actor_passes.h).

}  // namespace zv

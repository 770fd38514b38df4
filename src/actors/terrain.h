// The terrain pass of the few kinds that walk, fall, bounce or burst on the level's boxes. Actors
// have no physics of their own: each behaviour moves its actor freely, and this pass puts small
// probe rectangles around the actor against every collision box and, on a touch, turns a walker
// back, lands a faller on the box top, pushes a mine out of a wall, sets an on-ground flag the
// behaviour reads next update, or ends the actor.
//
// The rules are data: one row per kind with the flags it clears before the walk and its probes in
// order. For every box in list order each probe of the kind is placed at the actor's position as it
// stands then (an earlier snap moves the later probes) and, when the box is one the probe looks at
// and the two touch, runs its step. A kind without a row is left alone.
#pragma once

#include <array>
#include <span>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
#include "levels/colbox.h"

namespace zv {

// The boxes a probe looks at.
struct TerrainBoxes {
    bool flag_zero = false;    // only boxes whose flag is 0 (nothing sets it, so every box today)
    bool active_only = false;  // only boxes inside the camera window
    int kinds = 0;             // bit n set: boxes of kind n; 0: boxes of every kind
};

// One edge of a probe: an actor field plus a whole offset. A float field is summed with the offset
// in floating point and truncated toward zero once; an int field (the third height of the area-5
// miniboss lives in `timer`) is summed as the game's wrapping int.
struct ProbeCoord {
    float c_med::*fbase = nullptr;
    int c_med::*ibase = nullptr;
    int offset = 0;
};

struct TerrainProbe {
    TerrainBoxes boxes;
    ProbeCoord left;
    ProbeCoord top;
    int w = 0;
    int h = 0;
    void (*on_touch)(c_med& actor, const c_colbox& box) = nullptr;
};

inline constexpr int k_max_terrain_flags = 4;
inline constexpr size_t k_max_terrain_probes = 8;

struct TerrainKindRow {
    int kind;
    // The contact flags this kind keeps, cleared before the walk so that they tell only of this
    // update's touches; unused entries are null.
    std::array<int c_med::*, k_max_terrain_flags> flags;
    std::span<const TerrainProbe> probes;
};

// Every row, and the row of one kind (null for a kind without one, whatever number it is).
std::span<const TerrainKindRow> terrain_kind_rows();
const TerrainKindRow* terrain_rules_for(int kind);

// The probe's rectangle for the actor where it stands now.
PixelRect place_probe(const TerrainProbe& probe, const c_med& actor);
// Whether the probe looks at this box at all.
bool probe_looks_at(const TerrainBoxes& boxes, const c_colbox& box);

// collide_actor_with_terrain itself is declared with the other common passes (actors/actor_passes.h).

}  // namespace zv

// The side-view player against the terrain: the box rules as rows, walked in order for every box
// by `collide_player_with_terrain` (player.h), and the point test they share.
#pragma once

#include <span>

#include "levels/colbox.h"
#include "players/player.h"

namespace zv {

// A falling player lands on a kind-1 platform only while its y is above camera y + this line,
// except in area 3 (`low_landing`).
inline constexpr int k_platform_landing_line = 207;

// One box rule: the player's point (x + dx, y + dy), truncated toward zero, is inside the box
// widened by left_margin to the left and top_margin upward; the rule applies to the box kinds
// in the `kinds` mask (bit k for kind k) when `applies` holds, and then does `effect`.
struct TerrainRule {
    const char* name;
    int dx;
    int dy;
    int left_margin;
    int top_margin;
    unsigned kinds;
    bool (*applies)(const c_player& player, const c_colbox& box);
    void (*effect)(c_player& player, const c_colbox& box);
};
std::span<const TerrainRule> terrain_rules();

// The point test of a rule for a player at (x, y): box.x - L <= px <= box.x + box.w and
// box.y - T <= py <= box.y + box.h.
bool terrain_point_in_box(float x, float y, const TerrainRule& rule, const c_colbox& box);

// The states the terrain pulls down and holds on the ground: standing, running, crouching,
// aiming up, lying dead, and the exit walks that stand or walk.
bool is_ground_state(int state);

}  // namespace zv

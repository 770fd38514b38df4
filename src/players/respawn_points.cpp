// Corrections that keep a player's respawn point on safe ground. The update keeps the last place the
// player stood as its respawn point; a few places in areas 2, 3 and 7 lie on the very lip of a
// ledge or inside a climb where a respawned player would drop straight back into the pit, so a
// point inside one of those small windows is pulled to a fixed spot next to it.
#include "players/respawn_points.h"

#include <cmath>

#include "data/progress.h"
#include "data/world.h"
#include "players/player.h"

namespace zv {

namespace {

constexpr float k_open = std::numeric_limits<float>::infinity();
constexpr float k_keep = std::numeric_limits<float>::quiet_NaN();

// A window on one exact height: x strictly between left and right, y equal to height.
constexpr RespawnCorrection at_height(int area, float height, float left, float right, float new_x,
                                      float new_y = k_keep) {
    return {area, 0, left, right, height, height, new_x, new_y};
}
// A window on a band of heights: x strictly between left and right, y from low to high inclusive.
constexpr RespawnCorrection in_band(int area, float left, float right, float low, float high, float new_x,
                                    float new_y) {
    return {area, 0, left, right, low, high, new_x, new_y};
}

// Tested in this order; a later row sees the point as the earlier ones left it.
constexpr RespawnCorrection k_corrections[] = {
    at_height(2, 720, 2897, 2915, 2897),

    at_height(3, 886, 1148, 1165, 1148),
    at_height(3, 712, 2618, 2634, 2618),
    at_height(3, 666, 2729, 2747, 2729),
    at_height(3, 617, 2970, 2987, 2970),
    at_height(3, 717, 3540, 3560, 3540),
    at_height(3, 630, 4588, 4605, 4588),
    at_height(3, 607, 4739, 4758, 4739),

    at_height(7, 163, 835, 852, 835),
    at_height(7, 117, 917, 936, 917),
    at_height(7, 99, 1604, 1622, 1604),
    at_height(7, 177, 3512, 3530, 3512),
    at_height(7, 179, 3662, 3680, 3662),
    at_height(7, 172, 4659, 4674, 4659),
    at_height(7, 172, 4764, 4780, 4764),
    at_height(7, 177, 2155, 2171, 2155),
    at_height(7, 104, 2263, 2278, 2263),
    in_band(7, 2325, 2339, -k_open, k_open, 2339, 183),
    in_band(7, 2494, 2507, 183, k_open, 2507, 183),
    in_band(7, 2738, 2754, -k_open, 67, 2738, 67),
    in_band(7, 2803, 2817, 158, k_open, 2817, 158),
    in_band(7, 2928, 2943, -k_open, 103, 2928, 103),
    at_height(7, 177, 2986, 3006, 3006),
    at_height(7, 1488, 6452, 6470, 6452),
    at_height(7, 1470, 6515, 6535, 6535),
    at_height(7, 1541, 6502, 6520, 6502),
    at_height(7, 1515, 6653, 6672, 6672),
    at_height(7, 1515, 7343, 7360, 7343),
    at_height(7, 1436, 7829, 7846, 7846),
    at_height(7, 1436, 7903, 7923, 7903),
    // The lift shaft: one landing on each floor.
    in_band(7, 5696, 5710, 290, 298, 5696, 290),
    in_band(7, 5520, 5536, 475, 483, 5536, 475),
    in_band(7, 5704, 5720, 661, 669, 5704, 661),
    in_band(7, 5520, 5536, 847, 856, 5536, 847),
    in_band(7, 5704, 5720, 1033, 1042, 5704, 1033),
    in_band(7, 5520, 5536, 1219, 1228, 5536, 1219),
    in_band(7, 5600, 5615, 1353, 1362, 5600, 1353),
    // The final arena keeps its players between its walls.
    {7, 20, 8570, k_open, -k_open, k_open, 8570, 1587},
    {7, 20, -k_open, 8385, -k_open, k_open, 8385, 1587},
};

bool matches(const RespawnCorrection& row, float x, float y) {
    return row.area == current_area && area_progress >= row.min_progress && x > row.left && x < row.right &&
           y >= row.low && y <= row.high;
}

}  // namespace

std::span<const RespawnCorrection> respawn_corrections() { return k_corrections; }

void c_player::fix_respawn_point(const std::shared_ptr<c_player>& player) {
    for (const RespawnCorrection& row : k_corrections) {
        if (!matches(row, player->respawn_x, player->respawn_y)) continue;
        if (!std::isnan(row.new_x)) player->respawn_x = row.new_x;
        if (!std::isnan(row.new_y)) player->respawn_y = row.new_y;
    }
}

}  // namespace zv

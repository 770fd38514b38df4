// The respawn-point corrections as data: windows of areas 2, 3 and 7 where the last safe ground
// position is no safe place to come back to, each with the spot a point inside it moves to.
// `c_player::fix_respawn_point` walks the rows.
#pragma once

#include <limits>
#include <span>

namespace zv {

// A point (x, y) of the row's area, from area progress `min_progress` on, matches when
// left < x < right and low <= y <= high (an exact height has low = high). It then takes new_x and
// new_y; a NaN keeps that coordinate.
struct RespawnCorrection {
    int area;
    int min_progress;
    float left;
    float right;
    float low;
    float high;
    float new_x;
    float new_y;
};

// The rows in the order they are tested.
std::span<const RespawnCorrection> respawn_corrections();

}  // namespace zv

#include "shell/geometry.h"

#include <cmath>
#include <cstdint>

namespace zv {

namespace {

// The game's 32-bit sum: wraps around instead of overflowing.
int wrap_add(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

bool rects_overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    // Signed comparisons against the far edges; touching counts as overlapping.
    return x2 <= wrap_add(x1, w1) && x1 <= wrap_add(x2, w2) && y2 <= wrap_add(y1, h1) && y1 <= wrap_add(y2, h2);
}

float point_distance(float x1, float y1, float x2, float y2) {
    const float dx = std::fabs(x1 - x2);
    const float dy = std::fabs(y1 - y2);
    const float dx2 = dx * dx;
    const float dy2 = dy * dy;
    const float sum = dx2 + dy2;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

float point_angle(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    // The x difference goes first: the game measures headings from "down the screen", so the
    // usual (y, x) order of atan2 is swapped and 180 turns "away from" into "toward".
    const double theta = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
    const float degrees = static_cast<float>(theta * 57.29578);
    return degrees + 180.0f;
}

Array<Array<int>> new_int_array_2d(int rows, int cols) {
    Array<Array<int>> table(static_cast<size_t>(rows > 0 ? rows : 0));
    if (cols > 0) {
        for (Array<int>& row : table) row.assign(static_cast<size_t>(cols), 0);
    }
    return table;
}

}  // namespace zv

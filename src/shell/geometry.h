// Geometry and array helpers shared by the whole game: the box test of every hit and contact
// test, the distance and heading between two points, and the builder of the two-dimensional int
// tables of the area-6 path grid. Pure functions, no state.
#pragma once

#include <cmath>

#include "platform/runtime.h"

namespace zv {

// Whether the box at (x1, y1) of w1 x h1 and the box at (x2, y2) of w2 x h2 overlap. A box covers
// x .. x + w and y .. y + h with both ends, so boxes that only touch along an edge or at a corner
// overlap, and a box of size 0 is a point that still hits a box it touches. Callers truncate
// their float positions toward zero first.
bool rects_overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);

// The distance between the two points, computed in single precision throughout.
float point_distance(float x1, float y1, float x2, float y2);

// The heading from the first point toward the second, in degrees 0..360, such that a step of v
// along heading a is (x + v sin a, y + v cos a) with y downward: right 90, up 180, left 270, down
// 360 (never 0). Coinciding points give 180.
float point_angle(float x1, float y1, float x2, float y2);

// Degrees to radians as the game converts them (pi / 180 in single precision).
inline constexpr float k_degrees_to_radians = 0.01745329238474369f;

// The single-precision sine and cosine of an angle in degrees. Headings are degrees: 0 down the
// screen, 90 right, 180 up, 270 left.
inline float sin_deg(float degrees) { return std::sin(degrees * k_degrees_to_radians); }
inline float cos_deg(float degrees) { return std::cos(degrees * k_degrees_to_radians); }

// rows int arrays of cols zeros each, every row its own array (writing one never changes another).
// With cols 0 every row is empty; with rows 0 the table itself is empty.
Array<Array<int>> new_int_array_2d(int rows, int cols);

}  // namespace zv

// The whole-pixel arithmetic of every hit and contact test: float positions truncated toward zero
// once, and the game's 32-bit integer sums, which wrap around instead of overflowing. Any field
// of an actor or shot may hold any value (a placed actor, a counter run up for a long time), so
// none of these can go wrong on the way.
#pragma once

#include <climits>
#include <cstdint>

#include "shell/geometry.h"

namespace zv {

// float to int toward zero. A value out of the int range (or not a number) gives INT_MIN, the
// "integer indefinite" the game's own builds got from the processor for such a value.
inline int trunc_to_int(float value) {
    if (!(value > -2147483904.0f && value < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(value);
}

inline int add_wrapped(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int sub_wrapped(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int mul_wrapped(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// A rectangle in level pixels: left, top, width, height. It covers x .. x + w and y .. y + h with
// both ends, so two rectangles that only touch along an edge overlap.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

inline bool rects_touch(const PixelRect& a, const PixelRect& b) { return rects_overlap(a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h); }

}  // namespace zv

/*
 * Advances a seed of its own with a linear congruential step and scales the result into the
 * requested range.
 */
#include "actors/drawing/draw_random.h"

#include <cstdint>

namespace zv {

int draw_random_seed;

float draw_rnd(float range) {
    // The step is done in unsigned arithmetic, so it wraps modulo 2^32 instead of overflowing a
    // signed int.
    draw_random_seed = static_cast<int>(static_cast<uint32_t>(draw_random_seed) * 1664525u + 1013904223u);
    const float r = static_cast<float>(static_cast<uint32_t>(draw_random_seed) >> 8) / 16777216.0f;
    return r * range;
}

float draw_rnd_range(float low, float high) { return low + draw_rnd(high - low); }

}  // namespace zv

// The drawing's own random generator. A picture that jitters (an impact flash's spark) takes its
// numbers from here, never from the world's generator: how many frames get drawn depends on the
// machine (vsync, catch-up updates, runs without rendering), and the world must play the same
// game whatever that number is. Same formula as the world's generator, its own seed.
#pragma once

namespace zv {

extern int draw_random_seed;  // 1234: the seed of the drawing's draws only

// One draw (seed * 1664525 + 1013904223, r = bits 8 to 31 of the new seed / 16777216, 0 <= r < 1),
// scaled: r * range, and low + r * (high - low) (high may lie below low). Never two in one expression.
float draw_rnd(float range);
float draw_rnd_range(float low, float high);

}  // namespace zv

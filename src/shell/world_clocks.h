// The world clocks: the shared animation counters and random timers, the boss wind-down after a
// boss falls, the kill-score factor that stops idle players from farming respawning enemies, and
// the game's one random generator.
#pragma once

namespace zv {

// First of the world passes: every animation clock and step counter moves on, the two random
// timers count, and a requested area-clear banner is spelled out.
void tick_global_clocks();
// In the update after a boss was defeated, stops or removes what is left of its area; starts a
// requested ending in every update.
void wind_down_after_boss();
// After the area scripts: 1.0 while the camera moves right or vertically, 0.5 after 1,000
// updates without such a move and 0.0 after 2,000.
void update_kill_score_factor();

// The total play time in whole seconds: the time since start-up (clock readings in milliseconds,
// the difference taken round the 32-bit clock so that its wrap after 24 days costs nothing) plus
// the time saved by earlier runs. Held at the int limits rather than running over them, so a
// saved time near the limit from a long-played (or damaged) options file stays there.
int play_time_seconds(int now_ms, int start_ms, int saved_seconds);

// One draw of the game's one generator (seed * 1664525 + 1013904223, r = bits 8 to 31 of the new
// seed / 16777216, 0 <= r < 1), scaled: r * range, and low + r * (high - low). Every draw moves
// random_seed on, so never call them twice in one expression.
float math_rnd(float range);
float math_rnd_range(float low, float high);

}  // namespace zv

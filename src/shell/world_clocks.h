// The world clocks: the shared animation counters, the boss wind-down after a boss falls, and the
// kill-score factor that stops idle players from farming respawning enemies.
#pragma once

namespace zv {

void tick_global_clocks();
void wind_down_after_boss();
void update_kill_score_factor();

}  // namespace zv

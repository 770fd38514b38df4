#include "shell/world_clocks.h"

namespace zv {

void tick_global_clocks() {
    // Filled by the world-clocks pass.
}

void wind_down_after_boss() {
    // Filled by the world-clocks pass.
}

void update_kill_score_factor() {
    // Filled by the world-clocks pass.
}

}  // namespace zv

#include "frontend/boss_parade.h"

#include "frontend/ending.h"

namespace zv {

void run_boss_parade_scene(c_Ending& e) {
    // Filled by the boss parade pass.
}

void draw_boss_parade_frame() {
    // Filled by the boss parade pass.
}

void draw_boss_parade_backdrop(const c_Ending& e) {
    // Filled by the boss parade pass.
}

}  // namespace zv

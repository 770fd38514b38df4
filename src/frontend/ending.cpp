#include "frontend/ending.h"

namespace zv {

void start_ending(const String& scene) {
    // Filled by the ending sequence pass.
}

void update_ending() {
    // Filled by the ending sequence pass.
}

void draw_ending() {
    // Filled by the ending drawing pass.
}

void draw_boss_parade() {
    // Filled by the boss parade pass.
}

}  // namespace zv

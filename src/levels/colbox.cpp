#include "levels/colbox.h"

#include "levels/level_builders.h"

namespace zv {

void build_collision_boxes(std::span<const int> table, int last_start) {
    // Filled by the collision boxes pass.
}

void build_rising_slope(std::span<const int> table, int last_start) {
    // Filled by the collision boxes pass.
}

void build_falling_slope(std::span<const int> table, int last_start) {
    // Filled by the collision boxes pass.
}

void update_collision_box_window() {
    // Filled by the collision boxes pass.
}

void update_collision_boxes() {
    // Filled by the collision boxes pass.
}

}  // namespace zv

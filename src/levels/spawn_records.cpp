#include "levels/level_builders.h"

namespace zv {

void spawn_level_actors(int last_start, std::span<const int> table) {
    // Filled by the spawn records pass.
}

}  // namespace zv

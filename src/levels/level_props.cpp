#include "levels/level_builders.h"

namespace zv {

void build_level_props(std::span<const int> table, int last_start) {
    // Filled by the level props pass.
}

}  // namespace zv

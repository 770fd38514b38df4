#include "levels/colbox.h"

namespace zv {

void update_collision_boxes() {
    // Filled by the collision boxes pass.
}

}  // namespace zv

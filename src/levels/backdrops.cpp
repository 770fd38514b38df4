#include "levels/backdrops.h"

namespace zv {

void draw_area7_backdrop() {
    // Filled by the background layers pass of areas 6 and 7.
}

}  // namespace zv

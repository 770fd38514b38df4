#include "levels/backdrops.h"
#include "shell/base.h"

namespace zv {

void draw_area1_backdrop(c_base& app) {
    // Filled by the area-1 background layer.
}

}  // namespace zv

#include "levels/backdrops.h"

namespace zv {

void draw_foreground_props() {
    // Filled by the foreground props; the rows of areas 2 to 7 come with their areas.
}

}  // namespace zv

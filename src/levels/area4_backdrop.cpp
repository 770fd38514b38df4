// Area 4's background layer: the three tiled walls of the shaft and its props.
#include "levels/backdrops.h"

namespace zv {

void draw_area4_backdrop(c_base&) {}

}  // namespace zv

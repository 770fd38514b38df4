// Area 5's scenery layer: the painters of its props, the rising shooters' stalks, and the smoke
// that this layer draws in every area.
#include "levels/backdrops.h"

namespace zv {

void draw_area5_backdrop() {}

}  // namespace zv

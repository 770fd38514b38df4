// Area 3's scenery: no backdrop strips, only the props, painted in list order.
#include "levels/backdrops.h"

namespace zv {

void draw_area3_props() {}

}  // namespace zv

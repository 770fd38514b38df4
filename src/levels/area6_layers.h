// The area-6 scenery painters the floor layer runs over the prop list: the back painter for the
// floor itself, under the ground pieces of the units, enemies, shots and players, the front painter
// for the props over them. The props drawn over the players are the foreground layer's.
#pragma once

namespace zv {

// Paints `current_prop` as its area-6 back kind's image and frame at the prop's (x, y) (kinds 1 to
// 24, 33, 34, 47 to 51, 53, 54, 65 and 67); any other kind paints nothing.
void draw_area6_back_prop();

// Paints `current_prop` as its area-6 front kind's image and frame at the prop's (x, y) (kinds 25
// to 29, 31 to 35, 37 to 46, 55 to 60, 62, 63 and 66); any other kind paints nothing.
void draw_area6_prop();

}  // namespace zv

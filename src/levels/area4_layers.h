// The area-4 scenery painters the background layer runs over the prop list: the back painter for
// the props of the first two prop passes (behind the glows), the front painter for the last two.
#pragma once

namespace zv {

// Paints `current_prop` as its area-4 back kind's image at the prop's (x, y) (kinds 10 to 17, 19,
// 20); any other kind paints nothing.
void draw_area4_back_prop();

// Paints `current_prop` as its area-4 front kind's image and frame at the prop's (x, y) (kinds 1 to
// 9, 18, 21 to 24); any other kind paints nothing.
void draw_area4_prop();

}  // namespace zv

// The area-5 scenery painters the background layer runs over the prop list: the back painter for
// the props of the first prop pass (and the script's own kind-99 props), behind the rising
// shooters' stalks, the front painter for the second pass.
#pragma once

namespace zv {

// Paints `current_prop` as its area-5 back kind's image and frame at the prop's (x, y) (kinds 37,
// 38, 41 to 45 and 99); any other kind paints nothing.
void draw_area5_back_prop();

// Paints `current_prop` as its area-5 front kind's image at the prop's (x, y) (kinds 1 to 36, 39
// and 40); any other kind paints nothing.
void draw_area5_prop();

}  // namespace zv

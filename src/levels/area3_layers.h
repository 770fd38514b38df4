// The area-3 scenery painter the background layer runs over the prop list.
#pragma once

namespace zv {

// Paints `current_prop` as its area-3 kind's image and frame at the prop's (x, y); a kind without
// a picture (anything outside 5..40 and 99) paints nothing.
void draw_area3_prop();

}  // namespace zv

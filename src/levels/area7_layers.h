// The area-7 scenery painters the background layer runs over the prop list, one walk each, in the
// order back, middle, front: each paints a prop by its kind's image and frame, and a kind it has
// no row for is left to the other two. The props drawn again over the players are the foreground
// layer's.
#pragma once

namespace zv {

// Paints `current_prop` as its area-7 front kind (kinds 4 to 7, 28, 29, 38, 63 and 100), over
// every scenery actor; any other kind paints nothing.
void draw_area7_prop_a();

// Paints `current_prop` as its area-7 middle kind (kinds 1 to 3, 8 to 15, 17 to 20, 22 to 31, 33,
// 34, 36, 37, 39 to 41, 60 and 69 to 71); any other kind paints nothing.
void draw_area7_prop_b();

// Paints `current_prop` as its area-7 back kind (kinds 42 to 59, 61, 62, 64 to 68, 72 to 99, 102 to
// 104 and 106), and the extra piece of `img_level_7_atlas_59` that some middle-group pieces of the
// upper part carry behind them (kinds 1 to 3, 9, 10 and 12, each within its stretch of x); any
// other kind paints nothing.
void draw_area7_prop_c();

}  // namespace zv

// The area-1 scenery painters: the prop painter the background layer runs over the prop list, and
// the rows of the foreground props that stand in front of the players.
#pragma once

namespace zv {

// Paints `current_prop` as its area-1 kind's image and frame at the prop's (x, y); a kind without
// a picture (15, 19, anything outside 1..24) paints nothing.
void draw_area1_prop();

}  // namespace zv

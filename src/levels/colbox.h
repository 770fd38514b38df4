// The terrain: axis-aligned collision boxes `c_colbox` in level pixels, built by the area scripts
// from their level tables and kept active or inactive by their distance from the camera.
#pragma once

namespace zv {

// Every field is 0 when a box is made; the builders then set x, y, w, h and the kind.
struct c_colbox {
    int active = 0;    // 1 while inside the camera window (rewritten every box pass)
    int box_kind = 0;  // 0 solid, 1 platform, 2 floor
    int x = 0;         // left edge
    int y = 0;         // top edge
    int w = 0;         // width: the right edge is x + w
    int h = 0;         // height: the bottom edge is y + h
    int flag = 0;      // never set by any pass; stays 0
    int remove = 0;    // 1: taken out of colbox_list at the next box pass
    int expire = 0;    // set when an area rule no longer needs the box; implies remove
};

// The per-frame box pass: the window and expiry test of every box of `colbox_list`, unlinking the
// boxes flagged for removal.
void update_collision_boxes();

}  // namespace zv

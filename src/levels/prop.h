// Level props `c_dun`: the static scenery pieces of an area, painted by kind in list order.
#pragma once

namespace zv {

// Every field is 0 when a prop is made.
struct c_dun {
    int kind = 0;        // prop kind: selects image and frame in the area's painter
    float x = 0.0f;      // left position
    float y = 0.0f;      // top position
    float base_y = 0.0f; // the record's y, kept while the area-7 script moves the prop vertically
};

}  // namespace zv

// The props' painters: the row that gives a prop kind one frame of one picture, the painter that
// looks the current prop up in a table of such rows, and the walk that hands every prop of the
// list, in list order, to an area's painter.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "data/entities.h"
#include "levels/prop.h"
#include "shell/sprite_draw.h"

namespace zv {

class c_Image;

// A painter's row: `kind` shows frame `frame` of `image` at the prop's (x, y).
struct PropLook {
    int kind;
    const std::shared_ptr<c_Image>* image;
    int frame;
};

// Paints `current_prop` by the first row of its kind; a kind without a row is not drawn.
template <size_t N>
void paint_current_prop(const std::array<PropLook, N>& looks) {
    const c_dun& prop = *current_prop;
    for (const PropLook& look : looks)
        if (look.kind == prop.kind) {
            draw_image_frame(*look.image, prop.x, prop.y, look.frame);
            return;
        }
}

// Makes each prop of the list the current one in turn and calls `painter`.
inline void draw_props(void (*painter)()) {
    if (prop_list == nullptr) return;
    for (const std::shared_ptr<c_dun>& prop : *prop_list) {
        current_prop = prop;
        painter();
    }
}

}  // namespace zv

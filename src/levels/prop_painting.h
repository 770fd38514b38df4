// The props' painters: the row that gives a prop kind one frame of one picture, the painter that
// looks the current prop up in a table of such rows, and the walk that hands every prop of the
// list, in list order, to an area's painter.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "data/entities.h"
#include "data/world.h"
#include "levels/prop.h"
#include "platform/image.h"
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

// The view the render shows: 320 x 240 level pixels from the camera's corner.
inline constexpr float k_view_width = 320.0f;
inline constexpr float k_view_height = 240.0f;

// Whether a prop's piece may be left undrawn without changing anything: its point lies outside
// the online host's recording window (so no draw word would be written for the client) and the
// frame it would show lies wholly outside the view, with a pixel to spare for the camera's
// truncation (so no pixel would change). A missing image draws nothing anyway.
inline bool prop_piece_unseen(const std::shared_ptr<c_Image>& image, float x, float y) {
    if (inside_recording_window(x, y, camera_x, camera_y)) return false;
    if (!image) return true;
    const bool whole = (image->flags & IMAGE_WHOLE_SURFACE) != 0 && image->surface;
    const float w = static_cast<float>(whole ? image->surface->width : image->width);
    const float h = static_cast<float>(whole ? image->surface->height : image->height);
    const float left = x - image->handle_x;
    const float top = y - image->handle_y;
    return left + w < camera_x - 1.0f || left > camera_x + k_view_width + 1.0f || top + h < camera_y - 1.0f ||
           top > camera_y + k_view_height + 1.0f;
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

/*
 * Paints rectangles into a Picture. Fills are clipped to the picture's bounds, and an outline is
 * built from four one-pixel fills.
 */
#include "picture.h"

#include <algorithm>

namespace zv::pack {

void Picture::fill_rect(int x, int y, int w, int h, uint32_t argb) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int yy = y0; yy < y1; ++yy) {
        std::fill(pixels.begin() + static_cast<long>(yy) * width + x0, pixels.begin() + static_cast<long>(yy) * width + x1, argb);
    }
}

void Picture::frame_rect(int x, int y, int w, int h, uint32_t argb) {
    // A width of 1 paints a single column. A 1-by-1 rectangle paints the same pixel four times.
    if (w <= 0 || h <= 0) return;
    fill_rect(x, y, w, 1, argb);
    fill_rect(x, y + h - 1, w, 1, argb);
    fill_rect(x, y, 1, h, argb);
    fill_rect(x + w - 1, y, 1, h, argb);
}

}  // namespace zv::pack

// A picture being painted: ARGB pixels (alpha in the top byte), row after row from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::pack {

struct Picture {
    Picture() = default;
    Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, uint32_t argb) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = argb;
    }
    void fill_rect(int x, int y, int w, int h, uint32_t argb);
    void frame_rect(int x, int y, int w, int h, uint32_t argb);  // the 1-pixel outline
};

}  // namespace zv::pack

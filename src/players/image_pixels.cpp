#include "players/image_pixels.h"

#include <cstdint>
#include <string>

#include "platform/data_buffer.h"
#include "platform/error.h"

namespace zv {

namespace {

// The decoder gives R, G, B, A bytes; read as one little-endian word that is 0xAABBGGRR, and
// swapping its lowest and third bytes makes the game's 0xAARRGGBB.
int rgba_word_to_argb(uint32_t p) {
    return static_cast<int>(((p << 16) & 0x00FF0000u) | ((p >> 16) & 0x000000FFu) | (p & 0xFF00FF00u));
}

// The w x h rectangle at (x, y) of RGBA bytes `width` pixels a row, as ARGB values.
Array<int> argb_rectangle(const uint8_t* bytes, int width, int x, int y, int w, int h) {
    Array<int> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const uint8_t* p = bytes + (static_cast<size_t>(y + i) * static_cast<size_t>(width) + static_cast<size_t>(x + j)) * 4;
            const uint32_t word = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                  static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
            pixels[static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(j)] = rgba_word_to_argb(word);
        }
    }
    return pixels;
}

}  // namespace

bool rectangle_fits(int width, int height, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= width && y + h <= height;
}

void fatal_picture_too_small(const String& file, int width, int height, int x, int y, int w, int h) {
    fw_fatal("Image " + string_to_utf8(file) + " is " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels, too small for its " + std::to_string(w) + " x " + std::to_string(h) + " rectangle at (" +
             std::to_string(x) + ", " + std::to_string(y) + ")");
}

Array<int> rectangle_pixels(const c_DecodedPicture& picture, int x, int y, int w, int h) {
    if (!picture.rgba || !rectangle_fits(picture.width, picture.height, x, y, w, h)) return {};
    return argb_rectangle(picture.rgba.get(), picture.width, x, y, w, h);
}

Array<int> load_image_pixels(const String& file, int x, int y, int w, int h) {
    Array<int> info;
    const std::shared_ptr<c_DataBuffer> picture = fw_load_data_buffer(u"pellox://data/" + file, info);
    if (!picture || info.size() < 2) return {};
    const int width = info[0];
    const int height = info[1];
    if (!rectangle_fits(width, height, x, y, w, h)) fatal_picture_too_small(file, width, height, x, y, w, h);
    return argb_rectangle(picture->data(), width, x, y, w, h);
}

}  // namespace zv

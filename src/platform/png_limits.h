// What a PNG must show before it is handed to the decoder. stb_image trusts the sizes a file
// states (the picture's width and height, each chunk's length) and allocates by them before it
// has read the data, so a damaged file of a few hundred bytes could ask for gigabytes. A file
// passes when:
//   - it opens with the PNG signature and its first chunk is a 13-byte IHDR;
//   - every chunk up to IEND lies whole inside the file (and IEND is there);
//   - the picture is at most k_png_max_side pixels each way and k_png_max_pixels in all;
//   - its IDAT data could hold the picture: deflate expands at most 1032 times, and a picture
//     needs at least one bit a pixel.
// The largest picture of the game is 7952 pixels wide and about one million pixels in all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zv {

inline constexpr int k_png_max_side = 16384;
inline constexpr int64_t k_png_max_pixels = int64_t{4096} * 4096;

// False for a file that fails any of the checks above; nothing is allocated or printed.
bool png_within_limits(const uint8_t* bytes, size_t size);

}  // namespace zv

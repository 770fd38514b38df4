/*
 * Walks a PNG's chunk headers without inflating anything, takes the width and height from the
 * leading IHDR and sums every IDAT length until IEND, then checks the size limits and that the
 * compressed data could cover the picture.
 */
#include "platform/png_limits.h"

#include <array>

namespace zv {

namespace {

constexpr std::array<uint8_t, 8> k_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t k_chunk_overhead = 12;  // length, type, and the CRC after the data
constexpr uint32_t k_max_chunk_length = 0x7FFFFFFF;
// The most one byte of deflate data can stand for: a 258-byte match coded in two bits.
constexpr uint64_t k_max_deflate_expansion = 1032;

uint32_t big_endian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}

bool is_type(const uint8_t* p, const char* type) {
    return p[0] == type[0] && p[1] == type[1] && p[2] == type[2] && p[3] == type[3];
}

}  // namespace

bool png_within_limits(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < k_signature.size()) return false;
    for (size_t i = 0; i < k_signature.size(); ++i)
        if (bytes[i] != k_signature[i]) return false;

    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t idat_bytes = 0;
    bool ended = false;
    size_t at = k_signature.size();
    // The first chunk read must be IHDR. Chunks after IEND are never looked at.
    for (bool first = true; !ended; first = false) {
        // at never passes size, because each chunk's length was checked to fit before at moved
        // past it, so this subtraction cannot wrap.
        if (size - at < k_chunk_overhead) return false;
        const uint32_t length = big_endian(bytes + at);
        const uint8_t* type = bytes + at + 4;
        // The data plus its four-byte CRC must end inside the file; the first bound is the largest
        // length a PNG chunk may state.
        if (length > k_max_chunk_length || length > size - at - k_chunk_overhead) return false;
        const uint8_t* data = type + 4;
        if (first) {
            if (!is_type(type, "IHDR") || length != 13) return false;
            width = big_endian(data);
            height = big_endian(data + 4);
        } else if (is_type(type, "IDAT")) {
            idat_bytes += length;
        } else if (is_type(type, "IEND")) {
            ended = true;
        }
        at += k_chunk_overhead + length;
    }

    if (width == 0 || height == 0 || width > k_png_max_side || height > k_png_max_side) return false;
    // Example: 16384 by 1024 is exactly 4096 times 4096 pixels and passes; one row more fails.
    if (width * height > static_cast<uint64_t>(k_png_max_pixels)) return false;
    // Example: 4096 by 4096 needs 2,097,152 bytes at one bit a pixel, so IDAT must hold at least
    // 2032 bytes, since 2033 times 1032 is the first product to reach that.
    const uint64_t least_packed_bytes = (width * height + 7) / 8;
    return least_packed_bytes <= (idat_bytes + 1) * k_max_deflate_expansion;
}

}  // namespace zv

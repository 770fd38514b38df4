/*
 * Encodes a Picture as a PNG file whose length can be set exactly. The picture becomes an indexed
 * image when it has at most 256 distinct colours, and 32-bit RGBA otherwise. Its rows are
 * filtered, deflated with stb's zlib compressor and framed as CRC-checked chunks. encode_png then
 * inserts one private filler chunk so that the file, closed by IEND, reaches the requested size.
 * natural_png_size reports the size with no filler.
 */
#include "png_file.h"

#include <array>
#include <cstdlib>
#include <map>
#include <string>

extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace zv::pack {

namespace {

// This is the reflected CRC-32 that PNG chunks carry. The table is built once on first use, and
// crc lets a running value continue across calls.
uint32_t crc32(const uint8_t* data, size_t length, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32_be(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length field counts the data only, while the CRC covers type and data, hence the offset
// taken after the length. Each chunk adds 12 bytes to its data.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32_be(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32_be(out, crc32(out.data() + start, out.size() - start));
}

int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties prefer the left byte, then the one above, in the order PNG's Paeth predictor requires.
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Rows of samples (bpp bytes a pixel) with a filter byte each; the filter of a row is the one whose
// output has the smallest sum of magnitudes, the usual choice.
std::vector<uint8_t> filter_rows(const std::vector<uint8_t>& raw, int row_bytes, int rows, int bpp) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(rows) * (row_bytes + 1));
    // zero stands for the row above the first row, which PNG treats as all zero bytes.
    std::vector<uint8_t> zero(static_cast<size_t>(row_bytes), 0), best, trial(static_cast<size_t>(row_bytes));
    for (int y = 0; y < rows; ++y) {
        const uint8_t* cur = raw.data() + static_cast<size_t>(y) * row_bytes;
        const uint8_t* up = y > 0 ? cur - row_bytes : zero.data();
        long best_cost = -1;
        int best_filter = 0;
        for (int f = 0; f < 5; ++f) {
            long cost = 0;
            for (int i = 0; i < row_bytes; ++i) {
                int a = i >= bpp ? cur[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
                // Filters 0 to 4 are None, Sub, Up, Average and Paeth. a is the byte one pixel to
                // the left, b the byte above and c the byte above-left, each 0 past the edges.
                int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
                uint8_t v = static_cast<uint8_t>(cur[i] - pred);
                trial[static_cast<size_t>(i)] = v;
                // Residues are costed as signed bytes: 3 costs 3, and 250 (that is, -6) costs 6.
                cost += v < 128 ? v : 256 - v;
            }
            // Only a strictly smaller cost replaces the best, so a tie keeps the lower filter
            // number.
            if (best_cost < 0 || cost < best_cost) {
                best_cost = cost;
                best_filter = f;
                best = trial;
            }
        }
        out.push_back(static_cast<uint8_t>(best_filter));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

// The file without padding: signature, IHDR, PLTE and tRNS when the picture has at most 256
// colours, one IDAT; IEND is left for the caller.
std::vector<uint8_t> png_body(const Picture& canvas) {
    std::map<uint32_t, int> palette;
    for (uint32_t p : canvas.pixels) {
        // Collection stops once more than 256 colours are seen, which already rules out a palette.
        if (palette.size() > 256) break;
        palette.emplace(p, 0);
    }
    const bool indexed = palette.size() <= 256;
    int index = 0;
    // std::map is ordered, so indices follow ascending ARGB value and a given picture yields the
    // same palette every time.
    for (auto& [colour, i] : palette) i = index++;

    std::vector<uint8_t> raw;
    int bpp = indexed ? 1 : 4;
    int row_bytes = canvas.width * bpp;
    raw.reserve(static_cast<size_t>(row_bytes) * canvas.height);
    for (uint32_t p : canvas.pixels) {
        if (indexed) {
            raw.push_back(static_cast<uint8_t>(palette[p]));
        } else {
            // The bytes are reordered from ARGB to PNG's R, G, B, A order.
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
            raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    // Indexed rows are not filtered: differences of palette indices do not help deflate.
    std::vector<uint8_t> filtered = indexed ? std::vector<uint8_t>() : filter_rows(raw, row_bytes, canvas.height, bpp);
    if (indexed) {
        for (int y = 0; y < canvas.height; ++y) {
            filtered.push_back(0);
            filtered.insert(filtered.end(), raw.begin() + static_cast<long>(y) * row_bytes,
                            raw.begin() + static_cast<long>(y + 1) * row_bytes);
        }
    }
    int deflated_size = 0;
    unsigned char* deflated = stbi_zlib_compress(filtered.data(), static_cast<int>(filtered.size()), &deflated_size, 9);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32_be(ihdr, static_cast<uint32_t>(canvas.width));
    put32_be(ihdr, static_cast<uint32_t>(canvas.height));
    ihdr.push_back(8);                     // bit depth
    ihdr.push_back(indexed ? 3 : 6);       // palette or RGBA
    ihdr.push_back(0);                     // deflate
    ihdr.push_back(0);                     // adaptive filtering
    ihdr.push_back(0);                     // not interlaced
    chunk(out, "IHDR", ihdr);
    if (indexed) {
        std::vector<uint8_t> plte, trns;
        bool any_alpha = false;
        for (const auto& [colour, i] : palette) {
            plte.push_back(static_cast<uint8_t>(colour >> 16));
            plte.push_back(static_cast<uint8_t>(colour >> 8));
            plte.push_back(static_cast<uint8_t>(colour));
            trns.push_back(static_cast<uint8_t>(colour >> 24));
            // tRNS is written only when some colour is not fully opaque, and it holds one alpha
            // value per palette entry.
            any_alpha = any_alpha || (colour >> 24) != 0xFF;
        }
        chunk(out, "PLTE", plte);
        if (any_alpha) chunk(out, "tRNS", trns);
    }
    chunk(out, "IDAT", std::vector<uint8_t>(deflated, deflated + deflated_size));
    std::free(deflated);
    return out;
}

constexpr int k_chunk_overhead = 12;

}  // namespace

int natural_png_size(const Picture& canvas) { return static_cast<int>(png_body(canvas).size()) + k_chunk_overhead; }

std::vector<uint8_t> encode_png(const Picture& canvas, int target_size) {
    std::vector<uint8_t> out = png_body(canvas);
    const int bare = static_cast<int>(out.size()) + k_chunk_overhead;  // with IEND
    if (bare != target_size) {
        // The filler chunk costs 12 bytes besides its data, so targets 1 to 11 bytes above the
        // bare size are unreachable. For example, a bare size of 1000 and a target of 1100 give 88
        // bytes of filler: 1000 + 12 + 88.
        int pad = target_size - bare - k_chunk_overhead;
        if (pad < 0) return {};
        // Lower-case first letter: ancillary; lower-case second: private; safe to copy.
        std::vector<uint8_t> data(static_cast<size_t>(pad));
        const std::string text = "Zentrovar placeholder art ";
        // The text repeats to fill the data and is cut off wherever pad ends.
        for (int i = 0; i < pad; ++i) data[static_cast<size_t>(i)] = static_cast<uint8_t>(text[static_cast<size_t>(i) % text.size()]);
        chunk(out, "zvPd", data);
    }
    chunk(out, "IEND", {});
    return out;
}

}  // namespace zv::pack

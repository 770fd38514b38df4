// The checks a PNG passes before the decoder sees it: whole chunks up to IEND, a picture of a size
// the game can hold, and enough compressed data to make it. Damaged headers that once made the
// decoder allocate a gigabyte for a file of a hundred bytes are refused here, while every well-made
// picture, the widest the game has included, still passes and decodes.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data_buffer.h"
#include "platform/image.h"
#include "platform/png_limits.h"
#include "support/test_host.h"

namespace zv {
namespace test_png_limits {

using Bytes = std::vector<uint8_t>;

// Offsets in a file that opens with the signature and IHDR, as every PNG does.
constexpr size_t k_ihdr_width = 16;
constexpr size_t k_ihdr_height = 20;
constexpr size_t k_after_ihdr = 33;  // signature 8 + IHDR chunk 12 + 13

Bytes png_of(int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
    Bytes bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<Bytes*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &bytes, w, h, 4, pixels.data(), w * 4);
    return bytes;
}

void put_be32(Bytes& bytes, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(value >> (24 - 8 * k));
}

// A chunk of the given type and data with a zero CRC (neither the check nor the decoder reads it).
Bytes chunk(const char* type, const Bytes& data) {
    Bytes out;
    const auto length = static_cast<uint32_t>(data.size());
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(length >> (24 - 8 * k)));
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(type[k]));
    out.insert(out.end(), data.begin(), data.end());
    for (int k = 0; k < 4; ++k) out.push_back(0);
    return out;
}

Bytes inserted(Bytes bytes, size_t at, const Bytes& more) {
    bytes.insert(bytes.begin() + static_cast<long>(at), more.begin(), more.end());
    return bytes;
}

// Offset of the first IDAT chunk's length field.
size_t first_idat(const Bytes& png) {
    for (size_t at = 8; at + 8 <= png.size();) {
        const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
        if (std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8) == "IDAT") return at;
        at += 12 + length;
    }
    return 0;
}

struct LimitCase {
    const char* name;
    Bytes file;
    bool passes;   // the check lets it through
    bool decodes;  // and it is a picture
};

std::vector<LimitCase> limit_cases() {
    const Bytes small = png_of(3, 2);
    std::vector<LimitCase> cases;
    cases.push_back({"a small picture", small, true, true});
    cases.push_back({"the game's widest picture", png_of(7952, 1), true, true});
    cases.push_back({"bytes after IEND", inserted(small, small.size(), Bytes(40, 0xAB)), true, true});
    cases.push_back({"an ancillary chunk before the data", inserted(small, k_after_ihdr, chunk("tEXt", Bytes(20, 'x'))), true, true});

    // A well-made picture one pixel wider than the largest side: the decoder would take it.
    cases.push_back({"a real picture wider than the largest side", png_of(k_png_max_side + 1, 1), false, false});

    Bytes bad_signature = small;
    bad_signature[1] = 'Q';
    cases.push_back({"no PNG signature", bad_signature, false, false});
    cases.push_back({"the signature alone", Bytes(small.begin(), small.begin() + 8), false, false});
    cases.push_back({"cut inside IDAT", Bytes(small.begin(), small.end() - 20), false, false});
    cases.push_back({"no IEND", Bytes(small.begin(), small.end() - 12), false, false});
    cases.push_back({"a chunk before IHDR", inserted(small, 8, chunk("tEXt", Bytes(4, 'x'))), false, false});

    // The damaged header that made the decoder ask for 1.1 GB: an IDAT length far past the file.
    Bytes idat_past_end = small;
    put_be32(idat_past_end, first_idat(small), 0x46000000);
    cases.push_back({"an IDAT length past the end of the file", idat_past_end, false, false});
    Bytes huge_length = small;
    put_be32(huge_length, first_idat(small), 0xFFFFFFF0);
    cases.push_back({"a chunk length past 2^31", huge_length, false, false});

    struct Size {
        const char* name;
        uint32_t w, h;
    };
    for (const Size& size : {Size{"a width past the largest side", k_png_max_side + 1, 2},
                             Size{"a height past the largest side", 3, k_png_max_side + 1},
                             Size{"no width", 0, 2},
                             Size{"no height", 3, 0},
                             Size{"millions of pixels from a few bytes of data", 4000, 4000}}) {
        Bytes stated = small;
        put_be32(stated, k_ihdr_width, size.w);
        put_be32(stated, k_ihdr_height, size.h);
        cases.push_back({size.name, stated, false, false});
    }
    // With data enough to make them, the largest picture passes (and then fails to decode) and
    // one pixel row more does not.
    const Bytes padded = inserted(small, k_after_ihdr, chunk("IDAT", Bytes(4096, 0)));
    Bytes largest = padded;
    put_be32(largest, k_ihdr_width, 4096);
    put_be32(largest, k_ihdr_height, 4096);
    cases.push_back({"the largest picture, with data enough", largest, true, false});
    Bytes too_many = padded;
    put_be32(too_many, k_ihdr_width, 4096);
    put_be32(too_many, k_ihdr_height, 4097);
    cases.push_back({"more pixels than the largest picture", too_many, false, false});
    return cases;
}

TEST(PngLimits, OnlyWholeFilesOfSizesTheGameCanHoldPass) {
    for (const LimitCase& c : limit_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(png_within_limits(c.file.data(), c.file.size()), c.passes);
    }
    EXPECT_FALSE(png_within_limits(nullptr, 0));
    // An empty IDAT is allowed by the format. (It stays out of the loader test: the decoder does
    // null-pointer arithmetic on it, which only the fuzz runs' UBSan suppression allows.)
    const Bytes empty_idat_first = inserted(png_of(3, 2), k_after_ihdr, chunk("IDAT", {}));
    EXPECT_TRUE(png_within_limits(empty_idat_first.data(), empty_idat_first.size()));
}

// The loaders see the check: a refused file gives no image, a passing one decodes as before.
TEST(PngLimits, TheImageLoadersRefuseWhatTheCheckRefuses) {
    ZV_REQUIRE_TEST_HOST();
    test::TempWorkdir workdir;
    std::filesystem::create_directory("data");
    for (const LimitCase& c : limit_cases()) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out("data/picture.png", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
        }
        const std::shared_ptr<c_Image> image = fw_load_image(u"pellox://data/picture.png", 1, 0);
        EXPECT_EQ(image != nullptr, c.decodes);
        Array<int> info;
        EXPECT_EQ(fw_load_data_buffer(u"pellox://data/picture.png", info) != nullptr, c.decodes);
    }
}

}  // namespace test_png_limits
}  // namespace zv

// Reading an image file as ARGB pixels: the byte order of each pixel, the order of the pixels in
// the array, the rectangle's corner, and what a missing file or a picture too small gives.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "players/image_pixels.h"
#include "support/test_host.h"

namespace zv {
namespace test_image_pixels {

struct Rgba {
    uint8_t r, g, b, a;
};

void write_png(const std::string& name, int w, int h, const std::vector<Rgba>& pixels) {
    std::filesystem::create_directories("data");
    stbi_write_png(("data/" + name).c_str(), w, h, 4, pixels.data(), w * 4);
}

// A 5 x 4 picture whose every pixel differs in every channel: pixel (x, y) has
// R = 16 y + x, G = 100 + x, B = 200 + y, A = 255 - x - 4 y.
constexpr int k_w = 5, k_h = 4;
Rgba pixel_at(int x, int y) {
    return {static_cast<uint8_t>(16 * y + x), static_cast<uint8_t>(100 + x), static_cast<uint8_t>(200 + y),
            static_cast<uint8_t>(255 - x - 4 * y)};
}
uint32_t argb_at(int x, int y) {
    const Rgba p = pixel_at(x, y);
    return static_cast<uint32_t>(p.a) << 24 | static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b;
}

class ImagePixels : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<Rgba> pixels;
        for (int y = 0; y < k_h; ++y) {
            for (int x = 0; x < k_w; ++x) pixels.push_back(pixel_at(x, y));
        }
        write_png("sheet.png", k_w, k_h, pixels);
    }
    test::TempWorkdir workdir_;
};

TEST_F(ImagePixels, RectanglesComeRowAfterRowFromTheirCorner) {
    struct Rect {
        int x, y, w, h;
    };
    const Rect rects[] = {
        {0, 0, k_w, k_h},  // the whole picture, in file order
        {2, 1, 2, 2},      // skips two pixels of every row and the first row
        {4, 3, 1, 1},      // the last pixel alone
        {0, 2, k_w, 2},    // the lower rows, full width
        {1, 0, 3, 0},      // no rows
    };
    for (const Rect& r : rects) {
        SCOPED_TRACE(::testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
        const Array<int> got = load_image_pixels(u"sheet.png", r.x, r.y, r.w, r.h);
        ASSERT_EQ(got.size(), static_cast<size_t>(r.w * r.h));
        for (int i = 0; i < r.h; ++i) {
            for (int j = 0; j < r.w; ++j) {
                EXPECT_EQ(static_cast<uint32_t>(got[static_cast<size_t>(i * r.w + j)]), argb_at(r.x + j, r.y + i))
                    << "element " << i * r.w + j;
            }
        }
    }
}

TEST_F(ImagePixels, BytesRedGreenBlueAlphaBecomeOneArgbValue) {
    struct Case {
        Rgba stored;
        uint32_t argb;
    };
    const Case cases[] = {
        {{0xFC, 0xE4, 0xA0, 0xFF}, 0xFFFCE4A0},  // the tint colour
        {{0x3C, 0x3C, 0x3C, 0xFF}, 0xFF3C3C3C},  // the sheets' background grey
        {{0x12, 0x34, 0x56, 0x80}, 0x80123456},  // alpha kept, colour not premultiplied
        {{0x01, 0x02, 0x03, 0x00}, 0x00010203},  // a clear pixel keeps its colour
        {{0xFF, 0x00, 0x00, 0xFF}, 0xFFFF0000},  // red stays in the red byte
        {{0x00, 0x00, 0xFF, 0xFF}, 0xFF0000FF},
    };
    std::vector<Rgba> row;
    for (const Case& c : cases) row.push_back(c.stored);
    write_png("row.png", static_cast<int>(row.size()), 1, row);
    const Array<int> got = load_image_pixels(u"row.png", 0, 0, static_cast<int>(row.size()), 1);
    ASSERT_EQ(got.size(), row.size());
    for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(static_cast<uint32_t>(got[i]), cases[i].argb) << i;
}

TEST_F(ImagePixels, AMissingOrUndecodableFileGivesNothing) {
    std::filesystem::create_directories("data");
    FILE* f = std::fopen("data/broken.png", "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_TRUE(load_image_pixels(u"missing.png", 0, 0, 1, 1).empty());
    EXPECT_TRUE(load_image_pixels(u"broken.png", 0, 0, 1, 1).empty());
}

TEST_F(ImagePixels, ARectangleOutsideThePictureIsFatalAndNamesTheFile) {
    test::FatalErrorsThrow fatal_errors_throw;
    struct Rect {
        int x, y, w, h;
    };
    const Rect outside[] = {
        {0, 0, k_w + 1, k_h},  // one column too wide
        {0, 0, k_w, k_h + 1},  // one row too high
        {1, 0, k_w, k_h},      // the full width from a corner right of the edge
        {0, 3, 1, 2},          // runs past the last row
        {-1, 0, 1, 1},         // before the first column
    };
    for (const Rect& r : outside) {
        SCOPED_TRACE(::testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
        try {
            load_image_pixels(u"sheet.png", r.x, r.y, r.w, r.h);
            ADD_FAILURE() << "read outside the picture";
        } catch (const c_FatalError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("sheet.png"), std::string::npos) << message;
            EXPECT_NE(message.find("5 x 4"), std::string::npos) << message;
        }
    }
}

}  // namespace test_image_pixels
}  // namespace zv

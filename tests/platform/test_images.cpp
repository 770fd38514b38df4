// Images: the frame-run layout of grids and atlas strips, the flag bits, PNG decoding into exact
// ARGB values, and the null image for anything that does not decode.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data_buffer.h"
#include "platform/error.h"
#include "platform/graphics.h"
#include "support/test_host.h"

namespace zv {
namespace test_images {

// A surface record with a size and no texture: the layout needs no GL.
std::shared_ptr<c_Surface> bare_surface(int w, int h) {
    // The record starts with only its size; images built from it, and strips grabbed from those
    // images, all point at this same shared surface.
    auto surface = std::make_shared<c_Surface>();
    surface->width = w;
    surface->height = h;
    return surface;
}

// One frame and no flags gives a single frame at (0, 0) covering the whole surface, so grab
// coordinates count from the surface's own origin.
std::shared_ptr<c_Image> atlas(int w, int h) { return fw_image_from_surface(1, 0, bare_surface(w, h)); }

// Collects each frame's top-left corner in frame order, so a whole layout compares as one vector
// and a mismatch prints every corner.
std::vector<std::pair<int, int>> corners(const c_Image& image) {
    std::vector<std::pair<int, int>> out;
    for (const c_Frame& f : image.frames) out.emplace_back(f.x, f.y);
    return out;
}

// ---- Frame-run rule ------------------------------------------------------------------------------

struct GrabCase {
    const char* name;
    int atlas_w, atlas_h;
    // x and y are the grab origin inside the source's one frame; w and h are each frame's size;
    // count is the number of frames asked for.
    int x, y, w, h, count;
    // The top-left corner expected for each grabbed frame, in frame order.
    std::vector<std::pair<int, int>> expected;
};

// Corners along one row, each step pixels right of the last; with step equal to the frame width
// the frames sit edge to edge. For example, row_of(3, 360, 115, 10) gives (360,115), (370,115),
// (380,115).
std::vector<std::pair<int, int>> row_of(int count, int x, int y, int step) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(x + i * step, y);
    return out;
}

// a is taken by value, so the result is built in that copy and the caller's vectors are left as
// they were.
std::vector<std::pair<int, int>> joined(std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameRun, StripsGrabbedFromAnAtlasWrapToTheLeftEdge) {
    test::FatalErrorsThrow fatal_errors_throw;  // a wrong layout fails here instead of ending the run
    const std::vector<GrabCase> cases = {
        // 22 frames of 21 fit in 480 (462); the 23rd would end at 483.
        {"24 frames of 21 from the corner", 480, 200, 0, 0, 21, 21, 24, joined(row_of(22, 0, 0, 21), row_of(2, 0, 21, 21))},
        // Wraps to x = 0, not back to the strip's start at 360.
        {"strip from x 360 runs past the edge", 480, 200, 360, 115, 10, 10, 14,
         joined(row_of(12, 360, 115, 10), row_of(2, 0, 125, 10))},
        // The wrap test comes before the first frame too.
        {"first frame already crosses the edge", 480, 200, 470, 40, 21, 21, 2, row_of(2, 0, 61, 21)},
        {"exact fit leaves no wrap", 100, 10, 0, 0, 25, 10, 4, row_of(4, 0, 0, 25)},
        {"single frame at the far corner", 480, 200, 459, 179, 21, 21, 1, {{459, 179}}},
    };
    // In the edge-crossing case the first frame would span 470 to 491, past 480, so it starts at x
    // 0, one frame height down at y 40 + 21 = 61, and the second follows at x 21.
    for (const GrabCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = atlas(c.atlas_w, c.atlas_h);
        auto strip = fw_grab_image(source, c.x, c.y, c.w, c.h, c.count);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(corners(*strip), c.expected);
        // The strip's width and height are one frame's size, not the span of the whole run.
        EXPECT_EQ(strip->width, c.w);
        EXPECT_EQ(strip->height, c.h);
    }
}

TEST(FrameRun, GridOfThirtyPixelFramesSkipsTheLeftoverColumns) {
    test::FatalErrorsThrow fatal_errors_throw;
    auto image = std::make_shared<c_Image>();
    image->surface = bare_surface(100, 60);
    fw_image_init(*image, 0, 0, 30, 30, 5, 0, 0, 0, 100, 60);
    // The 100-wide surface holds three 30-pixel frames ending at 90; the leftover 10 columns are
    // skipped and the fourth frame starts the next row at y 30.
    EXPECT_EQ(corners(*image), (std::vector<std::pair<int, int>>{{0, 0}, {30, 0}, {60, 0}, {0, 30}, {30, 30}}));
}

TEST(FrameRun, GrabInsideABorderedSourceFrameCountsFromThatFrame) {
    test::FatalErrorsThrow fatal_errors_throw;
    // The source's one frame starts at (1, 1) and is 98 x 48: the strip's corners are offset by
    // it, and a wrap goes to the frame's left edge, x = 1 in the surface.
    auto source = fw_image_from_surface(1, IMAGE_X_BORDER | IMAGE_Y_BORDER, bare_surface(100, 50));
    ASSERT_EQ(corners(*source), (std::vector<std::pair<int, int>>{{1, 1}}));
    auto strip = fw_grab_image(source, 60, 0, 20, 20, 3);
    ASSERT_NE(strip, nullptr);
    // Trace: the first frame is at 1 + 60 = 61 and ends at 81; a second would end at 101, past the
    // frame's right edge at 1 + 98 = 99, so it wraps to x 1 and 20 down to y 21, and the third
    // follows at x 21.
    EXPECT_EQ(corners(*strip), (std::vector<std::pair<int, int>>{{61, 1}, {1, 21}, {21, 21}}));
}

struct OutsideCase {
    const char* name;
    int x, y, w, h, count;
};

TEST(FrameRun, FrameOutsideTheBoundsIsFatal) {
    test::FatalErrorsThrow fatal_errors_throw;
    // A start at y 50 with height 20 would end at 70, past the 60-pixel bottom; the 30 x 30 frames
    // fit three to a row and two rows, so a seventh needs a third row ending at 90.
    const std::vector<OutsideCase> cases = {
        {"too many rows", 0, 0, 30, 30, 7},         // 100 x 60 holds 6
        {"frame taller than the bounds", 0, 0, 10, 61, 1},
        {"frame wider than the bounds", 0, 0, 101, 10, 1},
        {"start below the bottom", 0, 50, 10, 20, 1},
    };
    for (const OutsideCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = atlas(100, 60);
        // Each case must raise the fatal error as an exception; a normal return is a failure, and
        // so is any other message.
        try {
            fw_grab_image(source, c.x, c.y, c.w, c.h, c.count);
            ADD_FAILURE() << "no fatal error";
        } catch (const c_FatalError& e) {
            EXPECT_STREQ(e.what(), "Image frame outside surface");
        }
    }
}

// ---- Flags ---------------------------------------------------------------------------------------

struct FlagCase {
    const char* name;
    int surface_w, surface_h, count, flags;
    // The frame size expected after borders, then the first frame's corner and the expected
    // handle.
    int width, height;
    std::pair<int, int> first_corner;
    float handle_x, handle_y;
    // The flags the image is left with, which can differ from those passed in.
    int result_flags;
};

TEST(ImageFlags, LayoutAppliesBordersHandleAndWholeSurfaceBit) {
    // Worked case: 40 x 30 split into two frames is 20 wide each; a border takes one pixel from
    // each side, giving 18 x 28 at (1, 1) and a centred handle of (9, 14). An odd size such as 21
    // x 13 gives the half-pixel handle (10.5, 6.5).
    const std::vector<FlagCase> cases = {
        {"one frame over the whole surface", 40, 30, 1, 0, 40, 30, {0, 0}, 0, 0, IMAGE_WHOLE_SURFACE},
        {"two frames are never whole", 40, 30, 2, 0, 20, 30, {0, 0}, 0, 0, 0},
        {"centred handle is applied, then cleared", 21, 13, 1, IMAGE_MID_HANDLE, 21, 13, {0, 0}, 10.5f, 6.5f,
         IMAGE_WHOLE_SURFACE},
        {"horizontal border", 40, 30, 1, IMAGE_X_BORDER, 38, 30, {1, 0}, 0, 0, IMAGE_X_BORDER},
        {"vertical border", 40, 30, 1, IMAGE_Y_BORDER, 40, 28, {0, 1}, 0, 0, IMAGE_Y_BORDER},
        {"centre of the bordered frame", 40, 30, 2, IMAGE_MID_HANDLE | IMAGE_X_BORDER | IMAGE_Y_BORDER, 18, 28, {1, 1},
         9, 14, IMAGE_X_BORDER | IMAGE_Y_BORDER},
        {"whole-surface bit passed in is not kept", 40, 30, 2, IMAGE_WHOLE_SURFACE, 20, 30, {0, 0}, 0, 0, 0},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = fw_image_from_surface(c.count, c.flags, bare_surface(c.surface_w, c.surface_h));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(corners(*image).front(), c.first_corner);
        EXPECT_EQ(image->handle_x, c.handle_x);
        EXPECT_EQ(image->handle_y, c.handle_y);
        EXPECT_EQ(image->flags, c.result_flags);
        EXPECT_EQ(static_cast<int>(image->frames.size()), c.count);
    }
}

TEST(ImageFlags, GrabOfTheWholeAtlasIsWholeAndAPartIsNot) {
    auto source = atlas(64, 32);
    EXPECT_EQ(fw_grab_image(source, 0, 0, 64, 32, 1)->flags, IMAGE_WHOLE_SURFACE);
    EXPECT_EQ(fw_grab_image(source, 0, 0, 32, 32, 1)->flags, 0);
    // Two 32-wide frames together span the whole 64 x 32 atlas, yet the flag stays clear: it needs
    // a single frame covering the surface.
    EXPECT_EQ(fw_grab_image(source, 0, 0, 32, 32, 2)->flags, 0);
}

TEST(ImageGrab, SharesTheSourceSurfaceAndNamesTheSource) {
    auto source = atlas(64, 32);
    auto strip = fw_grab_image(source, 8, 8, 8, 8, 3);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->surface, source->surface);
    EXPECT_EQ(strip->source, source);
    // Only a grabbed image records a source; the atlas made straight from a surface has none.
    EXPECT_EQ(source->source, nullptr);
}

TEST(ImageGrab, UsesTheDefaultImageFlags) {
    auto source = atlas(64, 32);
    // The global is restored right after the grab, before any assertion could leave the test
    // early, so later tests see the old default.
    const int saved = fw_default_image_flags;
    fw_default_image_flags = IMAGE_MID_HANDLE | IMAGE_X_BORDER;
    auto strip = fw_grab_image(source, 0, 0, 16, 16, 2);
    fw_default_image_flags = saved;
    ASSERT_NE(strip, nullptr);
    // Trace: 16-wide frames with a horizontal border start one pixel in and lose two columns,
    // giving width 14 and corners (1, 0) and (17, 0); the centred handle is 14 / 2 = 7, and the
    // mid-handle bit is cleared once applied.
    EXPECT_EQ(corners(*strip), (std::vector<std::pair<int, int>>{{1, 0}, {17, 0}}));
    EXPECT_EQ(strip->width, 14);
    EXPECT_EQ(strip->handle_x, 7.0f);
    EXPECT_EQ(strip->flags, IMAGE_X_BORDER);
}

TEST(ImageGrab, NullFromAManyFrameSourceOrNoSource) {
    auto grid = fw_image_from_surface(2, 0, bare_surface(64, 32));
    // A two-frame source cannot be grabbed from and gives null rather than a fatal error; a null
    // source does the same.
    EXPECT_EQ(fw_grab_image(grid, 0, 0, 8, 8, 1), nullptr);
    EXPECT_EQ(fw_grab_image(nullptr, 0, 0, 8, 8, 1), nullptr);
}

TEST(ImageHandle, SetHandleReplacesACentredHandle) {
    auto image = fw_image_from_surface(1, 0, bare_surface(15, 21));
    // The bit is set by hand to mark the handle as centred; the explicit handle then replaces it
    // and the bit must come back cleared.
    image->flags |= IMAGE_MID_HANDLE;
    fw_set_image_handle(image, 7, 10);
    EXPECT_EQ(image->handle_x, 7.0f);
    EXPECT_EQ(image->handle_y, 10.0f);
    EXPECT_EQ(image->flags & IMAGE_MID_HANDLE, 0);
    fw_set_image_handle(std::shared_ptr<c_Image>(), 1, 1);  // a failed load's slot: nothing happens
}

TEST(ImageFromSurface, NullForNoSurface) {
    EXPECT_EQ(fw_image_from_surface(1, 0, nullptr), nullptr);
}

// ---- Files: decoding -----------------------------------------------------------------------------

struct Rgba {
    // The fields are in the byte order a four-component stbi_write_png expects, so a vector of
    // these is passed straight in as pixel rows.
    uint8_t r, g, b, a;
};

// Writes data/<name> as a PNG of the given pixels, rows from the top.
void write_png(const std::string& name, int w, int h, const std::vector<Rgba>& pixels) {
    std::filesystem::create_directories("data");
    const std::string path = "data/" + name;
    // The stride of w * 4 packs the rows with no padding. A failing ASSERT leaves only this
    // helper; the calling test carries on.
    ASSERT_NE(stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4), 0);
}

void write_bytes(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories("data");
    // Binary mode keeps the bytes exact, and the temporary stream closes the file at the end of
    // the statement, before any loader reads it.
    std::ofstream("data/" + name, std::ios::binary) << bytes;
}

// The game's conversion of one data-buffer pixel into ARGB: the low and third bytes exchanged.
int argb_from_buffer(const c_DataBuffer& buffer, int index) {
    const uint32_t p = static_cast<uint32_t>(buffer.peek_int(index * 4));
    // For the first sample pixel, the bytes FC E4 A0 FF read low byte first give p = 0xFFA0E4FC;
    // FC moves up to bits 16-23, A0 moves down to bits 0-7, and E4 and FF stay, giving 0xFFFCE4A0.
    return static_cast<int>(((p << 16) & 0x00FF0000u) | ((p >> 16) & 0x000000FFu) | (p & 0xFF00FF00u));
}

// Six pixels for a 3 x 2 picture, including fully transparent and translucent ones, so any
// premultiplication would show up as changed colour bytes.
const std::vector<Rgba> sample_pixels = {
    {0xFC, 0xE4, 0xA0, 0xFF}, {0x00, 0x00, 0x00, 0x00}, {0x12, 0x34, 0x56, 0x80},
    {0xFF, 0xFF, 0xFF, 0xFF}, {200, 100, 50, 1},        {0x01, 0x02, 0x03, 0xFE},
};

TEST(ImageData, DataBufferHoldsTheFileBytesInRgbaOrder) {
    test::TempWorkdir workdir;
    write_png("sheet.png", 3, 2, sample_pixels);
    Array<int> info;
    auto buffer = fw_load_data_buffer(u"pellox://data/sheet.png", info);
    ASSERT_NE(buffer, nullptr);
    // info starts empty, and the loader sizes it to two entries: width, then height.
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0], 3);
    EXPECT_EQ(info[1], 2);
    // 3 x 2 pixels at four bytes each is 24 bytes.
    ASSERT_EQ(buffer->length(), 3 * 2 * 4);
    // No premultiplication, no gamma: translucent pixels keep their colour bytes.
    for (size_t i = 0; i < sample_pixels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buffer->bytes[i * 4 + 0], sample_pixels[i].r);
        EXPECT_EQ(buffer->bytes[i * 4 + 1], sample_pixels[i].g);
        EXPECT_EQ(buffer->bytes[i * 4 + 2], sample_pixels[i].b);
        EXPECT_EQ(buffer->bytes[i * 4 + 3], sample_pixels[i].a);
    }
    EXPECT_EQ(static_cast<uint32_t>(argb_from_buffer(*buffer, 0)), 0xFFFCE4A0u);
    // Pixel 2 is 12 34 56 with alpha 80, so it becomes 0x80123456 with alpha on top.
    EXPECT_EQ(static_cast<uint32_t>(argb_from_buffer(*buffer, 2)), 0x80123456u);
}

TEST(ImageData, InfoArrayOfTheGameSizeIsFilledInPlace) {
    test::TempWorkdir workdir;
    write_png("life.png", 3, 2, sample_pixels);
    // Both entries are preset to -1, so an array the loader did not write into would fail the
    // comparison.
    Array<int> info(2, -1);
    ASSERT_NE(fw_load_data_buffer(u"pellox://data/life.png", info), nullptr);
    EXPECT_EQ(info, (Array<int>{3, 2}));
}

std::string valid_png_bytes() {
    std::string bytes;
    // This encodes the same 3 x 2 pixels to memory rather than to a file; the callback appends
    // each chunk it is given to the string passed as context.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &bytes, 3, 2, 4, sample_pixels.data(), 3 * 4);
    return bytes;
}

struct BadFileCase {
    const char* name;
    const char16_t* path;
    const char* file;      // written under data/ when not null
    std::string contents;
};

TEST(ImageData, AnythingThatDoesNotDecodeGivesNull) {
    ZV_REQUIRE_TEST_HOST();
    test::TempWorkdir workdir;
    const std::string png = valid_png_bytes();
    const std::vector<BadFileCase> cases = {
        {"missing file", u"pellox://data/missing.png", nullptr, ""},
        {"not a PNG", u"pellox://data/text.png", "text.png", "this is not a picture"},
        {"empty file", u"pellox://data/empty.png", "empty.png", ""},
        {"PNG cut short", u"pellox://data/short.png", "short.png", png.substr(0, png.size() / 2)},
        {"PNG signature only", u"pellox://data/sig.png", "sig.png", png.substr(0, 8)},
        {"path leaving the working folder", u"pellox://data/../../outside.png", nullptr, ""},
    };
    // Every path goes through all three loaders, and each must give null for the same input. Files
    // written by earlier cases stay in the folder, but each case uses its own name.
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file != nullptr) write_bytes(c.file, c.contents);
        Array<int> info;
        EXPECT_EQ(fw_load_image(c.path, 1, 0), nullptr);
        EXPECT_EQ(fw_load_image_cells(c.path, 1, 1, 1, 0), nullptr);
        EXPECT_EQ(fw_load_data_buffer(c.path, info), nullptr);
    }
    // The same bytes whole do decode: the cases above fail for their content, not the set-up.
    write_bytes("whole.png", png);
    EXPECT_NE(fw_load_image(u"pellox://data/whole.png", 1, 0), nullptr);
}

TEST(ImageLoad, FramesRunAlongTheFileAndTheSurfaceHasItsSize) {
    ZV_REQUIRE_TEST_HOST();
    test::TempWorkdir workdir;
    write_png("strip.png", 7, 3, std::vector<Rgba>(21, Rgba{1, 2, 3, 255}));
    auto strip = fw_load_image(u"pellox://data/strip.png", 3, 0);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->surface, nullptr);
    // A nonzero texture name shows that the decoded picture was uploaded, unlike the bare surfaces
    // used for layout.
    EXPECT_NE(strip->surface->texture, 0u);
    EXPECT_EQ(strip->surface->width, 7);
    EXPECT_EQ(strip->surface->height, 3);
    EXPECT_EQ(strip->width, 2);  // 7 / 3, whole number division
    // Three 2-wide frames sit at x 0, 2 and 4; column 6 is left over.
    EXPECT_EQ(corners(*strip), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_EQ(strip->source, nullptr);

    auto whole = fw_load_image(u"pellox://data/strip.png", 1, 0);
    // A single frame of the file gets the whole-surface flag, as in the layout cases.
    EXPECT_EQ(whole->flags, IMAGE_WHOLE_SURFACE);
}

TEST(ImageLoad, CellsFollowTheFrameRunRuleAndStopOutsideTheFile) {
    ZV_REQUIRE_TEST_HOST();
    test::TempWorkdir workdir;
    write_png("grid.png", 100, 60, std::vector<Rgba>(6000, Rgba{9, 9, 9, 255}));
    // Three 30 x 30 cells fit in the first row of the 100-pixel width, so the fourth starts row
    // two at y 30.
    auto grid = fw_load_image_cells(u"pellox://data/grid.png", 30, 30, 4, 0);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(corners(*grid), (std::vector<std::pair<int, int>>{{0, 0}, {30, 0}, {60, 0}, {0, 30}}));

    test::FatalErrorsThrow fatal_errors_throw;
    // Seven cells would need a third row ending at y 90, past the 60-pixel file, so the loader
    // raises a fatal error, which the guard above turns into an exception.
    EXPECT_THROW(fw_load_image_cells(u"pellox://data/grid.png", 30, 30, 7, 0), c_FatalError);
}

// Draws the image's whole surface at 1:1 into the cleared window and reads it back.
Array<int> drawn_and_read_back(const c_Image& image) {
    // Drawing needs a current render device, so it is set to the window's device for this draw and
    // cleared afterwards.
    fw_render_device = fw_graphics_device;
    fw_begin_render();
    // The identity matrix places the surface at (10, 20) at 1:1, with no scaling that could blend
    // neighbouring pixels.
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    fw_flush_matrix();
    fw_clear_screen(0, 0, 0);
    fw_draw_surface(*image.surface, 10, 20);
    // One int per pixel; the size_t cast makes width times height multiply in that type.
    Array<int> out(static_cast<size_t>(image.surface->width) * image.surface->height);
    fw_read_pixels(out, 10, 20, image.surface->width, image.surface->height, 0, image.surface->width);
    fw_render_device = nullptr;
    return out;
}

TEST(ImageLoad, DecodedPictureDrawsBackWithExactColours) {
    ZV_REQUIRE_TEST_HOST();
    test::TempWorkdir workdir;
    std::vector<Rgba> pixels;
    Array<int> expected;
    for (int i = 0; i < 5 * 4; ++i) {
        // The uint8_t casts wrap the products modulo 256. Because 53 is odd, the twenty reds are
        // all different, and alpha 255 keeps blending from changing the colours.
        const Rgba p{static_cast<uint8_t>(i * 53), static_cast<uint8_t>(i * 101 + 7), static_cast<uint8_t>(i * 29 + 3), 255};
        pixels.push_back(p);
        // The expected value packs alpha, red, green and blue from the top byte down.
        expected.push_back(static_cast<int>(0xFF000000u | (p.r << 16) | (p.g << 8) | p.b));
    }
    // Pixel 0 is set to the colour checked in the data-buffer test; the formula alone would give
    // (0, 7, 3) there.
    pixels[0] = {0xFC, 0xE4, 0xA0, 0xFF};
    expected[0] = static_cast<int>(0xFFFCE4A0u);
    write_png("picture.png", 5, 4, pixels);
    auto image = fw_load_image(u"pellox://data/picture.png", 1, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(drawn_and_read_back(*image), expected);
}

}  // namespace test_images
}  // namespace zv

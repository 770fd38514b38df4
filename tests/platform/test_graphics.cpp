// The render device on a real GL context (hidden window, Mesa): drawing state, the matrix rules,
// what reaches the draw record, batching into few GL draw calls, and pictures read back exactly
// from the window and from a framebuffer object set up the way the render target sets it up.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cstdint>
#include <vector>

#include "platform/gl.h"
#include "platform/graphics.h"
#include "support/test_host.h"

namespace zv {
namespace test_graphics {

// Packs 0..255 channels as ARGB with the alpha byte full, the layout the read-backs return;
// opaque(252, 228, 160) is 0xFFFCE4A0. A channel above 255 would spill into its neighbour's byte.
constexpr uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// A picture whose every pixel differs from its neighbours, so that any shift, flip or swap of
// channels shows.
Array<int> distinct_picture(int w, int h) {
    Array<int> pixels;
    for (int i = 0; i < w * h; ++i) {
        // Each multiplier is odd, so over any 256 consecutive indices each channel takes 256
        // different values. Index 0 gives (11, 7, 3) and index 1 gives (64, 108, 32).
        pixels.push_back(static_cast<int>(opaque((i * 53 + 11) & 255, (i * 101 + 7) & 255, (i * 29 + 3) & 255)));
    }
    return pixels;
}

// Writes the whole picture with offset 0 and pitch w, so pixels needs at least w * h entries. When
// creation fails it writes nothing and returns null, which callers that dereference must assert
// against.
std::shared_ptr<c_Surface> surface_of(int w, int h, const Array<int>& pixels) {
    auto surface = fw_create_surface(w, h);
    if (surface) fw_write_pixels(*surface, pixels, 0, 0, w, h, 0, w);
    return surface;
}

// Rows come back tightly packed (offset 0, pitch w) into a zero-filled array of exactly w * h
// entries, in the top-down order that ReadBackRowsRunTopDownAndHonourOffsetAndPitch checks.
Array<int> read_back(int x, int y, int w, int h) {
    Array<int> out(static_cast<size_t>(w) * h, 0);
    fw_read_pixels(out, x, y, w, h, 0, w);
    return out;
}

uint32_t pixel_at(int x, int y) { return static_cast<uint32_t>(read_back(x, y, 1, 1)[0]); }

// A shift of 24 picks alpha, 16 red, 8 green and 0 blue from an ARGB read-back.
int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Each test draws into the test host's window as the host's render pass would, from a known state.
class GraphicsTest : public ::testing::Test {
protected:
    // Several tests compare untouched pixels with opaque(0, 0, 0), so the black clear must come
    // last, after white, full alpha and blend 0 are set. The identity matrix is flushed because
    // surface draws use only the flushed matrix.
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        fw_render_device = fw_graphics_device;
        fw_begin_render();
        fw_set_matrix(1, 0, 0, 1, 0, 0);
        fw_flush_matrix();
        fw_set_color(255, 255, 255);
        fw_set_alpha(1.0f);
        fw_set_blend(0);
        fw_clear_screen(0, 0, 0);
    }
    // Queued draws are flushed while the device is still attached. The record is then switched off
    // and emptied so the next test starts with none.
    void TearDown() override {
        fw_flush_graphics();
        fw_render_device = nullptr;
        fw_draw_record_enable(false);
        fw_draw_record_clear();
    }
};

// ---- Drawing state -------------------------------------------------------------------------------

struct PackCase {
    // Inputs as given to fw_set_color and fw_set_alpha, with the expected packed word.
    float r, g, b, alpha;
    // The packed word holds alpha in the top byte, then blue, green and red. Each is the channel
    // times alpha, truncated. For 100, 200, 50 at 0.7 that is red 70 (0x46), green 140 (0x8C),
    // blue 35 (0x23) and alpha 178 (0xB2).
    uint32_t packed;
};

TEST_F(GraphicsTest, PackedColourIsPremultipliedRgbaWithTruncation) {
    const std::vector<PackCase> cases = {
        {255, 255, 255, 1.0f, 0xFFFFFFFFu},
        {255, 128, 0, 0.5f, 0x7F00407Fu},     // 127.5 and 64 and 127.5: truncated
        {252, 228, 160, 1.0f, 0xFFA0E4FCu},   // red in the lowest byte
        {60, 60, 60, 0.5f, 0x7F1E1E1Eu},
        {255, 255, 255, 0.0f, 0x00000000u},
        {100, 200, 50, 0.7f, 0xB2238C46u},    // 70, 140, 35, alpha 178.5 -> 178
    };
    // Each case is checked through the pure packing function and through the device, in both
    // orders of setting colour and alpha.
    for (const PackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b << " a " << c.alpha);
        EXPECT_EQ(fw_pack_color(c.r, c.g, c.b, c.alpha), c.packed);
        // The device keeps it up to date whichever of colour and alpha changes last.
        fw_set_alpha(c.alpha);
        fw_set_color(c.r, c.g, c.b);
        EXPECT_EQ(fw_graphics_device->packed_color, c.packed);
        // The device is reset to black at full alpha between the two orders. Otherwise the second
        // check could pass on the value left by the first.
        fw_set_color(0, 0, 0);
        fw_set_alpha(1.0f);
        fw_set_color(c.r, c.g, c.b);
        fw_set_alpha(c.alpha);
        EXPECT_EQ(fw_graphics_device->packed_color, c.packed);
    }
}

// File-level so that the captureless lambda given as the listener can reach it. The test clears it
// before use.
std::vector<float> heard_alphas;
void listen_alpha(float alpha) { heard_alphas.push_back(alpha); }

TEST_F(GraphicsTest, EveryAlphaChangeReachesTheListenerAfterTheDevice) {
    heard_alphas.clear();
    // The listener checks the device's alpha at call time, so a listener called before the device
    // is updated fails here.
    fw_set_alpha_listener([](float alpha) {
        EXPECT_EQ(fw_graphics_device->alpha, alpha) << "the device takes the alpha first";
        listen_alpha(alpha);
    });
    // The repeated 0.7 must be heard twice, so equal values are not filtered out.
    for (float a : {0.7f, 0.7f, 0.1f, 1.0f}) fw_set_alpha(a);
    // After the listener is removed, the 0.5 must not be heard, but the context must still take
    // it.
    fw_set_alpha_listener(nullptr);
    fw_set_alpha(0.5f);
    EXPECT_EQ(heard_alphas, (std::vector<float>{0.7f, 0.7f, 0.1f, 1.0f}));
    EXPECT_EQ(fw_graphics_context->alpha, 0.5f);
}

// Each matrix is six floats in the order ix, iy, jx, jy, tx, ty, as read back below.
struct TransformCase {
    const char* name;
    float start[6];
    float given[6];
    float expected[6];
};

// The new matrix applies the current one to the given one. In the turn-then-shear case the current
// i = (0, 1) and j = (-1, 0). The given j = (1, 1) maps to (0, 1) + (-1, 0) = (-1, 1). The reverse
// order would give i = (1, 1) instead. In the first case, tx = 2 * 5 + 10 = 20.
TEST_F(GraphicsTest, TransformMultipliesTheCurrentMatrixByTheGivenOne) {
    const std::vector<TransformCase> cases = {
        // The blit scale, then a camera translation: the translation is scaled.
        {"translate under a scale", {2, 0, 0, 2, 10, 0}, {1, 0, 0, 1, 5, 3}, {2, 0, 0, 2, 20, 6}},
        // A scale under a translation keeps the translation.
        {"scale under a translate", {1, 0, 0, 1, 5, 3}, {2, 0, 0, 3, 0, 0}, {2, 0, 0, 3, 5, 3}},
        // A quarter turn applied to a shear shows the order of the product.
        {"turn then shear", {0, 1, -1, 0, 0, 0}, {1, 0, 1, 1, 0, 0}, {0, 1, -1, 1, 0, 0}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        fw_set_matrix(c.start[0], c.start[1], c.start[2], c.start[3], c.start[4], c.start[5]);
        fw_transform(c.given[0], c.given[1], c.given[2], c.given[3], c.given[4], c.given[5]);
        const c_GraphicsContext& m = *fw_graphics_context;
        EXPECT_EQ((std::vector<float>{m.ix, m.iy, m.jx, m.jy, m.tx, m.ty}),
                  std::vector<float>(c.expected, c.expected + 6));
    }
    // Translations add up from the identity: -3 + 1 = -2 and 7 + 1 = 8.
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    fw_translate(-3, 7);
    fw_translate(1, 1);
    EXPECT_EQ(fw_graphics_context->tx, -2.0f);
    EXPECT_EQ(fw_graphics_context->ty, 8.0f);
}

TEST_F(GraphicsTest, SurfaceDrawsUseTheFlushedMatrixAndOtherDrawsFlushItThemselves) {
    auto surface = fw_create_surface(4, 4);
    auto image = fw_image_from_surface(1, 0, surface);
    fw_draw_record_enable(true);

    // Setting the matrix only marks it dirty. A surface draw neither flushes nor clears the flag,
    // so record 0 carries the identity's translation (0, 0).
    fw_set_matrix(1, 0, 0, 1, 50, 60);
    EXPECT_TRUE(fw_graphics_context->matrix_dirty);
    fw_draw_surface(*surface, 0, 0);  // the device still has the identity
    EXPECT_TRUE(fw_graphics_context->matrix_dirty);
    fw_flush_matrix();
    EXPECT_FALSE(fw_graphics_context->matrix_dirty);
    fw_draw_surface(*surface, 0, 0);

    fw_set_matrix(1, 0, 0, 1, 7, 8);
    fw_draw_rect(0, 0, 1, 1);
    // The rectangle flushed the matrix itself and cleared the flag. Likewise the line, text,
    // rotated image and the image form of fw_draw_surface_rect each record their own fresh
    // translation.
    EXPECT_FALSE(fw_graphics_context->matrix_dirty);
    fw_set_matrix(1, 0, 0, 1, 9, 10);
    fw_draw_line(0, 0, 1, 1);
    fw_set_matrix(1, 0, 0, 1, 11, 12);
    fw_draw_text(u"a", 0, 0);
    fw_set_matrix(1, 0, 0, 1, 13, 14);
    fw_draw_image_rotated(*image, 0, 0, 0, 1, 1, 0);
    fw_set_matrix(1, 0, 0, 1, 15, 16);
    fw_draw_surface_rect(*image, 0, 0, 0, 0, 2, 2);

    // Seven records: two whole-surface draws and five draws of other kinds. fw_set_matrix alone
    // records nothing.
    const Array<c_DrawRecord>& r = fw_draw_record();
    ASSERT_EQ(r.size(), 7u);
    const std::vector<std::pair<float, float>> translations = {{0, 0},   {50, 60}, {7, 8},  {9, 10},
                                                               {11, 12}, {13, 14}, {15, 16}};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].tx, translations[i].first);
        EXPECT_EQ(r[i].ty, translations[i].second);
    }
}

TEST_F(GraphicsTest, RecordHoldsWhatTheDeviceReceived) {
    auto surface = fw_create_surface(32, 16);
    auto atlas = fw_image_from_surface(1, 0, surface);
    // Four 8-wide frames taken from the atlas's top-left, so frame 3 starts at x 24, as r[0].src_x
    // checks. The strip shares the atlas's surface, which is why r[0].surface is the one created
    // here.
    auto strip = fw_grab_image(atlas, 0, 0, 8, 8, 4);
    fw_draw_record_enable(true);

    fw_set_matrix(2, 0, 0, 2, 3, 4);
    fw_flush_matrix();
    fw_set_color(10, 20, 30);
    fw_set_alpha(0.5f);
    fw_set_blend(1);
    // Attaches the image and frame number to the next draw's record.
    fw_draw_record_tag(strip.get(), 3);
    fw_draw_surface_rect(*strip->surface, 5.5f, 6.5f, strip->frames[3].x, strip->frames[3].y, 8, 8);
    fw_draw_surface(*surface, 1, 2);  // the tag was for one draw only
    fw_set_blend(0);
    fw_clear_screen(1, 2, 3);
    // The last two arguments are the x and y alignment. The record must show blend 0, set just
    // before the clear.
    fw_draw_text(u"Hi", 40, 50, 0.5f, 1.0f);

    const Array<c_DrawRecord>& r = fw_draw_record();
    ASSERT_EQ(r.size(), 4u);
    // The first record keeps the flushed matrix (scale 2, ty 4), the colour, alpha and blend in
    // force, and the tag.
    EXPECT_EQ(r[0].kind, c_DrawRecord::Kind::surface_rect);
    EXPECT_EQ(r[0].image, strip.get());
    EXPECT_EQ(r[0].frame, 3);
    EXPECT_EQ(r[0].surface, surface.get());
    EXPECT_EQ(r[0].src_x, 24);
    EXPECT_EQ(r[0].src_w, 8);
    EXPECT_EQ(r[0].x, 5.5f);
    EXPECT_EQ(r[0].y, 6.5f);
    EXPECT_EQ(r[0].ix, 2.0f);
    EXPECT_EQ(r[0].ty, 4.0f);
    EXPECT_EQ(r[0].color_g, 20.0f);
    EXPECT_EQ(r[0].alpha, 0.5f);
    EXPECT_EQ(r[0].blend, 1);

    // Untagged draws record a null image and frame -1. A whole-surface draw records the full width
    // as its source width.
    EXPECT_EQ(r[1].kind, c_DrawRecord::Kind::surface);
    EXPECT_EQ(r[1].image, nullptr);
    EXPECT_EQ(r[1].frame, -1);
    EXPECT_EQ(r[1].src_w, 32);

    EXPECT_EQ(r[2].kind, c_DrawRecord::Kind::clear);
    EXPECT_EQ(r[2].color_b, 3.0f);

    EXPECT_EQ(r[3].kind, c_DrawRecord::Kind::text);
    EXPECT_EQ(r[3].text, u"Hi");
    EXPECT_EQ(r[3].x_align, 0.5f);
    EXPECT_EQ(r[3].blend, 0);

    fw_draw_record_clear();
    EXPECT_TRUE(fw_draw_record().empty());
}

TEST_F(GraphicsTest, NothingIsDrawnOrRecordedWithoutARenderDevice) {
    fw_draw_record_enable(true);
    // With no device attached, both calls are dropped rather than queued. Neither a record nor a
    // red pixel appears after the device is restored.
    fw_render_device = nullptr;
    fw_clear_screen(255, 0, 0);
    fw_draw_rect(0, 0, 10, 10);
    fw_render_device = fw_graphics_device;
    EXPECT_TRUE(fw_draw_record().empty());
    EXPECT_EQ(pixel_at(0, 0), opaque(0, 0, 0));
}

// ---- Pictures read back --------------------------------------------------------------------------

TEST_F(GraphicsTest, SurfaceDrawnAtOneToOneReadsBackExactly) {
    const Array<int> picture = distinct_picture(13, 7);
    auto surface = surface_of(13, 7, picture);
    ASSERT_NE(surface, nullptr);
    fw_draw_surface(*surface, 100, 200);
    EXPECT_EQ(read_back(100, 200, 13, 7), picture);
    // The pixels around it are untouched.
    EXPECT_EQ(pixel_at(99, 200), opaque(0, 0, 0));
    EXPECT_EQ(pixel_at(113, 206), opaque(0, 0, 0));
    EXPECT_EQ(pixel_at(100, 207), opaque(0, 0, 0));
}

TEST_F(GraphicsTest, SourceRectangleDrawsThatPartOnly) {
    const Array<int> picture = distinct_picture(10, 6);
    auto surface = surface_of(10, 6, picture);
    // Arguments are the destination x and y, then the source rectangle x, y, width and height.
    // This draws columns 3..6 of rows 2..4.
    fw_draw_surface_rect(*surface, 20, 30, 3, 2, 4, 3);
    Array<int> expected;
    for (int row = 2; row < 5; ++row) {
        for (int column = 3; column < 7; ++column) expected.push_back(picture[row * 10 + column]);
    }
    EXPECT_EQ(read_back(20, 30, 4, 3), expected);
    // One pixel right of the four drawn columns.
    EXPECT_EQ(pixel_at(24, 30), opaque(0, 0, 0));
}

TEST_F(GraphicsTest, MatrixPlacesAndScalesSurfaceDraws) {
    const Array<int> picture = distinct_picture(3, 2);
    auto surface = surface_of(3, 2, picture);
    // (5, 5) maps to 2 * 5 + 40 = 50 and 2 * 5 + 50 = 60. Exact equality means every doubled pixel
    // is copied as it is, not interpolated between neighbours.
    fw_set_matrix(2, 0, 0, 2, 40, 50);
    fw_flush_matrix();
    fw_draw_surface(*surface, 5, 5);  // lands at (50, 60), every pixel doubled
    const Array<int> out = read_back(50, 60, 6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(out[y * 6 + x], picture[(y / 2) * 3 + x / 2]) << x << "," << y;
    }
}

TEST_F(GraphicsTest, ColourRectangleReadsBackInItsColour) {
    fw_set_color(252, 228, 160);
    fw_draw_rect(10, 5, 3, 2);
    // The read area has a one-pixel border, so inside means x 1..3 and y 1..2 in out. The
    // read-back is ARGB, unlike the red-lowest packed colour.
    const Array<int> out = read_back(9, 4, 5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            EXPECT_EQ(static_cast<uint32_t>(out[y * 5 + x]), inside ? 0xFFFCE4A0u : opaque(0, 0, 0)) << x << "," << y;
        }
    }
}

TEST_F(GraphicsTest, ClearFillsTheFrameBufferWithAnOpaqueColour) {
    fw_clear_screen(60, 60, 60);
    // 60 is 0x3C. The far probe requires the window to reach at least (639, 479).
    EXPECT_EQ(pixel_at(0, 0), 0xFF3C3C3Cu);
    EXPECT_EQ(pixel_at(639, 479), 0xFF3C3C3Cu);
}

TEST_F(GraphicsTest, ClearAndReadBackDrawWhatIsQueuedFirst) {
    fw_set_color(255, 0, 0);
    fw_draw_rect(0, 0, 4, 4);
    fw_clear_screen(0, 0, 255);  // the rectangle must not come out on top of the clear
    // The clear must draw the queued red rectangle before clearing, or the rectangle would be
    // painted over the blue.
    EXPECT_EQ(pixel_at(1, 1), opaque(0, 0, 255));
    fw_draw_rect(0, 0, 4, 4);  // queued only: the read-back must draw it first
    EXPECT_EQ(pixel_at(1, 1), opaque(255, 0, 0));
}

TEST_F(GraphicsTest, ReadBackRowsRunTopDownAndHonourOffsetAndPitch) {
    const Array<int> picture = distinct_picture(3, 2);
    auto surface = surface_of(3, 2, picture);
    fw_draw_surface(*surface, 0, 0);  // the window's top-left corner
    const int sentinel = 0x12345678;
    Array<int> out(20, sentinel);
    // Offset 5 and pitch 7: picture row r, column c lands at entry 5 + 7r + c. Entry 13 gets row
    // 1, column 1, which is picture[4]. Entries 0..4, 8..11 and 15..19 keep the sentinel.
    fw_read_pixels(out, 0, 0, 3, 2, 5, 7);
    for (int i = 0; i < 20; ++i) {
        const int row = (i - 5) / 7;
        const int column = (i - 5) % 7;
        const bool written = i >= 5 && row < 2 && column < 3;
        EXPECT_EQ(out[i], written ? picture[row * 3 + column] : sentinel) << i;
    }
}

TEST_F(GraphicsTest, TranslucentPixelsBlendPremultipliedOverTheFrameBuffer) {
    fw_clear_screen(0, 0, 200);
    // Half-transparent red from a surface, and half-alpha red from the colour.
    auto surface = surface_of(1, 1, {static_cast<int>(0x80FF0000u)});
    // The surface pixel has alpha 0x80 with full red, so both pixels expect the same mix.
    // Tolerance 1 allows for 127.5 rounding either way.
    fw_draw_surface(*surface, 0, 0);
    fw_set_color(255, 0, 0);
    fw_set_alpha(0.5f);
    fw_draw_rect(1, 0, 1, 1);
    for (int x : {0, 1}) {
        SCOPED_TRACE(x);
        const uint32_t p = pixel_at(x, 0);
        EXPECT_NEAR(channel(p, 16), 128, 1);  // 255 * 0.5
        EXPECT_EQ(channel(p, 8), 0);
        EXPECT_NEAR(channel(p, 0), 100, 1);  // 200 * (1 - 0.5)
        // The window pixel keeps full alpha after the blend.
        EXPECT_EQ(channel(p, 24), 255);
    }
}

TEST_F(GraphicsTest, AdditiveBlendAddsSourceAndDestination) {
    fw_clear_screen(100, 0, 30);
    fw_set_blend(1);
    fw_set_color(100, 50, 250);
    fw_draw_rect(0, 0, 1, 1);
    fw_set_alpha(0.5f);
    fw_draw_rect(1, 0, 1, 1);
    // First pixel: red 100 + 100, green 0 + 50, and blue 30 + 250 = 280, clamped. Second pixel at
    // alpha 0.5: red 50 + 100, green 25 and blue 125 + 30.
    EXPECT_EQ(pixel_at(0, 0), opaque(200, 50, 255));  // saturates at 255
    EXPECT_EQ(pixel_at(1, 0), opaque(150, 25, 155));  // the source weighted by its alpha
}

TEST_F(GraphicsTest, SurfaceColourIsTintedByTheDrawingColour) {
    auto surface = surface_of(1, 1, {static_cast<int>(opaque(200, 100, 255))});
    fw_set_color(255, 128, 0);
    fw_draw_surface(*surface, 0, 0);
    // The tint multiplies each channel by colour / 255: 200 * 255 / 255 = 200, 100 * 128 / 255 ≈
    // 50.2, and 255 * 0 / 255 = 0.
    const uint32_t p = pixel_at(0, 0);
    EXPECT_NEAR(channel(p, 16), 200, 1);
    EXPECT_NEAR(channel(p, 8), 50, 1);
    EXPECT_EQ(channel(p, 0), 0);
}

TEST_F(GraphicsTest, NewSurfaceIsTransparent) {
    fw_clear_screen(7, 8, 9);
    auto surface = fw_create_surface(5, 5);
    ASSERT_NE(surface, nullptr);
    fw_draw_surface(*surface, 0, 0);
    // Every pixel of a new surface has zero alpha, so drawing it leaves the clear colour.
    EXPECT_EQ(read_back(0, 0, 5, 5), Array<int>(25, static_cast<int>(opaque(7, 8, 9))));
}

TEST_F(GraphicsTest, SurfaceThatCannotBeMadeIsNull) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    // Zero width, negative height and one texel past the context's maximum texture size each yield
    // null rather than a surface.
    EXPECT_EQ(fw_create_surface(0, 10), nullptr);
    EXPECT_EQ(fw_create_surface(10, -1), nullptr);
    EXPECT_EQ(fw_create_surface(max_size + 1, 1), nullptr);
}

TEST_F(GraphicsTest, WrittenPixelsChangeOnlyTheirRectangle) {
    const Array<int> picture = distinct_picture(6, 4);
    auto surface = surface_of(6, 4, picture);
    // Two rows of three taken from a wider array, at an offset with a pitch of 5.
    Array<int> patch(20, 0);
    for (int row = 0; row < 2; ++row) {
        // Each patch pixel encodes its own row and column, so a misplaced or transposed write
        // shows. Row 0 sits at entries 2..4 and row 1 at 7..9.
        for (int column = 0; column < 3; ++column) patch[2 + row * 5 + column] = static_cast<int>(opaque(row, column, 99));
    }
    fw_write_pixels(*surface, patch, 2, 1, 3, 2, 2, 5);
    fw_draw_surface(*surface, 0, 0);
    const Array<int> out = read_back(0, 0, 6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool patched = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(static_cast<uint32_t>(out[y * 6 + x]),
                      patched ? opaque(y - 1, x - 2, 99) : static_cast<uint32_t>(picture[y * 6 + x]))
                << x << "," << y;
        }
    }
}

TEST_F(GraphicsTest, WriteOutsideTheSurfaceOrPastTheArrayWritesNothing) {
    const Array<int> picture = distinct_picture(4, 4);
    auto surface = surface_of(4, 4, picture);
    const Array<int> red(16, static_cast<int>(opaque(255, 0, 0)));
    // Each write is rejected whole, not clipped. This one needs x up to 5 in a 4-wide surface. The
    // third needs entry 4 + 3 * 4 + 3 = 19, so 20 entries, from an array of 16.
    fw_write_pixels(*surface, red, 2, 2, 3, 1, 0, 3);   // one column past the right edge
    fw_write_pixels(*surface, red, 0, -1, 2, 2, 0, 2);  // above the top
    fw_write_pixels(*surface, red, 0, 0, 4, 4, 4, 4);   // the array ends four entries early
    fw_draw_surface(*surface, 0, 0);
    EXPECT_EQ(read_back(0, 0, 4, 4), picture);
}

TEST_F(GraphicsTest, DrawsQueuedBeforeAWriteShowTheOldPixels) {
    auto surface = surface_of(1, 1, {static_cast<int>(opaque(0, 255, 0))});
    // Queued before the write, this draw must show the old green. The second draw, queued after,
    // shows the new magenta.
    fw_draw_surface(*surface, 0, 0);
    fw_write_pixels(*surface, {static_cast<int>(opaque(255, 0, 255))}, 0, 0, 1, 1, 0, 1);
    fw_draw_surface(*surface, 1, 0);
    EXPECT_EQ(pixel_at(0, 0), opaque(0, 255, 0));
    EXPECT_EQ(pixel_at(1, 0), opaque(255, 0, 255));
}

TEST_F(GraphicsTest, ImageFormOfWritePixelsStartsAtItsFirstFrame) {
    auto surface = surface_of(4, 4, Array<int>(16, static_cast<int>(opaque(0, 0, 0))));
    auto atlas = fw_image_from_surface(1, 0, surface);
    // One 2 x 2 frame at (2, 1). The write's (1, 1) is relative to that frame, so it lands at
    // surface (3, 2), while the frame's origin (2, 1) stays black.
    auto strip = fw_grab_image(atlas, 2, 1, 2, 2, 1);
    fw_write_pixels(*strip, {static_cast<int>(opaque(9, 9, 9))}, 1, 1, 1, 1, 0, 1);
    fw_draw_surface(*surface, 0, 0);
    EXPECT_EQ(pixel_at(3, 2), opaque(9, 9, 9));
    EXPECT_EQ(pixel_at(2, 1), opaque(0, 0, 0));
}

TEST_F(GraphicsTest, CaptureOfTheWindowDrawsBackAsTheSamePicture) {
    // What the backdrop cache does: paint, read the window back, store it in a surface, draw that.
    fw_set_color(10, 200, 30);
    fw_draw_rect(3, 2, 5, 4);
    fw_set_color(255, 255, 255);  // surfaces are drawn tinted by the colour
    auto sprite = surface_of(4, 3, distinct_picture(4, 3));
    fw_draw_surface(*sprite, 6, 5);
    // Captured before the clear. Exact equality of the copy shows that read-back and write use the
    // same channel layout and row order.
    const Array<int> painted = read_back(0, 0, 16, 12);

    auto capture = fw_create_surface(16, 12);
    fw_write_pixels(*capture, painted, 0, 0, 16, 12, 0, 16);
    fw_clear_screen(0, 0, 0);
    fw_draw_surface(*capture, 300, 200);
    EXPECT_EQ(read_back(300, 200, 16, 12), painted);
}

TEST_F(GraphicsTest, DestroyingASurfaceDrawsItsQueuedDrawsFirst) {
    auto surface = surface_of(2, 2, Array<int>(4, static_cast<int>(opaque(0, 0, 255))));
    // The texture name is kept so that its deletion can be checked after the surface is gone.
    const GLuint texture = surface->texture;
    ASSERT_TRUE(glIsTexture(texture));
    fw_draw_surface(*surface, 0, 0);
    // This releases the test's handle. Right after it the texture is gone, yet the already-queued
    // blue draw still appears.
    surface.reset();
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(pixel_at(1, 1), opaque(0, 0, 255));
}

// ---- Rotated images, lines and text --------------------------------------------------------------

TEST_F(GraphicsTest, RotatedImageTurnsAboutItsHandle) {
    // A strip red, green, blue from left to right, handle on the red pixel's corner.
    const Array<int> strip = {static_cast<int>(opaque(255, 0, 0)), static_cast<int>(opaque(0, 255, 0)),
                              static_cast<int>(opaque(0, 0, 255))};
    auto image = fw_image_from_surface(1, 0, surface_of(3, 1, strip));
    // Arguments after the image are x, y, angle in degrees, x scale, y scale and frame. At angle 0
    // and scale 1 the strip reads back unchanged with its corner at (100, 100).
    fw_draw_image_rotated(*image, 100, 100, 0, 1, 1, 0);
    EXPECT_EQ(read_back(100, 100, 3, 1), strip);

    // A quarter turn sends the strip's right-hand direction up the screen: heading 90 (right)
    // turned by 90 is heading 180 (up).
    fw_clear_screen(0, 0, 0);
    fw_draw_image_rotated(*image, 100, 100, 90, 1, 1, 0);
    // The turned strip occupies column 100, rows 97..99, blue on top. The handle corner (100, 100)
    // is left black.
    EXPECT_EQ(read_back(100, 97, 1, 3), (Array<int>{strip[2], strip[1], strip[0]}));
    EXPECT_EQ(pixel_at(100, 100), opaque(0, 0, 0));

    // Half a turn about a centred handle, scaled by two.
    fw_clear_screen(0, 0, 0);
    fw_set_image_handle(*image, 1.5f, 0.5f);
    // The centred handle and a scale of 2 make a 6 x 2 box centred on (200, 200), covering x
    // 197..202 and y 199..200. Half a turn reverses it, so x / 2 indexes the strip from blue.
    fw_draw_image_rotated(*image, 200.0f, 200.0f, 180, 2, 2, 0);
    const Array<int> out = read_back(197, 199, 6, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(out[y * 6 + x], strip[2 - x / 2]) << x << "," << y;
    }
}

TEST_F(GraphicsTest, RotatedImageComposesWithTheCurrentMatrixAndDrawsTheFrame) {
    const Array<int> picture = distinct_picture(4, 2);
    auto image = fw_image_from_surface(2, 0, surface_of(4, 2, picture));  // two 2 x 2 frames
    fw_set_matrix(1, 0, 0, 1, 30, 40);
    // Frame 1 is the picture's right half: columns 2..3, entries 2, 3, 6 and 7. The matrix was
    // never flushed, so (5, 6) plus the translation (30, 40) gives (35, 46) only because rotated
    // draws flush it themselves.
    fw_draw_image_rotated(*image, 5, 6, 0, 1, 1, 1);
    EXPECT_EQ(read_back(35, 46, 2, 2), (Array<int>{picture[2], picture[3], picture[6], picture[7]}));
    EXPECT_EQ(pixel_at(37, 46), opaque(0, 0, 0));
}

TEST_F(GraphicsTest, LineLightsTheRowItRunsAlong) {
    fw_set_color(255, 255, 0);
    fw_draw_line(10, 20, 30, 20);
    // Only x 11..28 is checked, leaving the endpoints aside. The black rows above and below make
    // the line exactly one pixel thick.
    const Array<int> row = read_back(11, 20, 18, 1);
    EXPECT_EQ(row, Array<int>(18, static_cast<int>(opaque(255, 255, 0))));
    EXPECT_EQ(read_back(11, 19, 18, 1), Array<int>(18, static_cast<int>(opaque(0, 0, 0))));
    EXPECT_EQ(read_back(11, 21, 18, 1), Array<int>(18, static_cast<int>(opaque(0, 0, 0))));
}

// The sheet's cells for a text, as the colour on black would show them.
Array<int> expected_text(const String& text, uint32_t colour) {
    const Array<int> sheet = fw_font_sheet_pixels();
    // The sheet holds every glyph cell side by side in one row of cells, so a cell's pixel (x, y)
    // sits at y * sheet_w + glyph * FONT_CELL_WIDTH + x.
    const int sheet_w = FONT_GLYPH_COUNT * FONT_CELL_WIDTH;
    const int w = static_cast<int>(text.size()) * FONT_CELL_WIDTH;
    Array<int> out(static_cast<size_t>(w) * FONT_CELL_HEIGHT, static_cast<int>(opaque(0, 0, 0)));
    for (size_t i = 0; i < text.size(); ++i) {
        const int glyph = fw_font_glyph_index(text[i]);
        // A character without a glyph (index -1) leaves its whole cell black. Any nonzero sheet
        // pixel counts as ink.
        for (int y = 0; glyph >= 0 && y < FONT_CELL_HEIGHT; ++y) {
            for (int x = 0; x < FONT_CELL_WIDTH; ++x) {
                if (sheet[y * sheet_w + glyph * FONT_CELL_WIDTH + x] != 0) {
                    out[y * w + static_cast<int>(i) * FONT_CELL_WIDTH + x] = static_cast<int>(colour);
                }
            }
        }
    }
    return out;
}

TEST_F(GraphicsTest, TextDrawsTheFontCellsInTheCurrentColour) {
    const String text = u"Hi! Zg~";
    fw_set_color(200, 100, 49);
    // With default alignment the text box's top-left lands on (10, 12). The text covers a space,
    // punctuation and the last glyph '~'.
    fw_draw_text(text, 10, 12);
    const int w = static_cast<int>(text.size()) * FONT_CELL_WIDTH;
    EXPECT_EQ(read_back(10, 12, w, FONT_CELL_HEIGHT), expected_text(text, opaque(200, 100, 49)));
}

struct AlignCase {
    float x_align, y_align;
};

TEST_F(GraphicsTest, TextAlignmentPlacesThatFractionOfTheBoxOnThePoint) {
    const String text = u"Award";
    const float w = static_cast<float>(text.size() * FONT_CELL_WIDTH);
    const float h = static_cast<float>(FONT_CELL_HEIGHT);
    const Array<int> expected = expected_text(text, opaque(255, 255, 255));
    for (const AlignCase& c : std::vector<AlignCase>{{0.5f, 0.5f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.x_align << "," << c.y_align);
        fw_clear_screen(0, 0, 0);
        // Shifting the point by the alignment fraction of the box puts its top-left back at (100,
        // 50), so every case must read back the same pixels.
        fw_draw_text(text, 100 + c.x_align * w, 50 + c.y_align * h, c.x_align, c.y_align);
        EXPECT_EQ(read_back(100, 50, static_cast<int>(w), FONT_CELL_HEIGHT), expected);
    }
}

// A plain test with no fixture: it reads only the font sheet and glyph indices, with no drawing.
TEST(Font, EveryGlyphIsInkedDistinctAndKeepsItsSpacingColumn) {
    const Array<int> sheet = fw_font_sheet_pixels();
    const int sheet_w = FONT_GLYPH_COUNT * FONT_CELL_WIDTH;
    ASSERT_EQ(sheet.size(), static_cast<size_t>(sheet_w * FONT_CELL_HEIGHT));
    std::vector<Array<int>> cells;
    for (int glyph = 0; glyph < FONT_GLYPH_COUNT; ++glyph) {
        Array<int> cell;
        for (int y = 0; y < FONT_CELL_HEIGHT; ++y) {
            for (int x = 0; x < FONT_CELL_WIDTH; ++x) cell.push_back(sheet[y * sheet_w + glyph * FONT_CELL_WIDTH + x]);
        }
        int ink = 0;
        for (int y = 0; y < FONT_CELL_HEIGHT; ++y) {
            // The right-most column of every cell must stay blank, so adjacent glyphs never touch.
            // Messages add 32 to the index to print the character code, matching ' ' at index 0
            // and '~' at 94.
            EXPECT_EQ(cell[y * FONT_CELL_WIDTH + FONT_CELL_WIDTH - 1], 0) << "glyph " << glyph + 32 << " row " << y;
        }
        for (int p : cell) ink += p != 0;
        if (glyph == 0) {
            EXPECT_EQ(ink, 0) << "space";
        } else {
            EXPECT_GT(ink, 0) << "glyph " << glyph + 32;
        }
        // Each cell is compared with all earlier ones, so any two identical glyphs fail.
        for (size_t other = 0; other < cells.size(); ++other) {
            EXPECT_NE(cells[other], cell) << "glyphs " << other + 32 << " and " << glyph + 32;
        }
        cells.push_back(cell);
    }
    // Characters outside the sheet, such as a Cyrillic letter or a newline, map to -1, which text
    // drawing leaves blank.
    EXPECT_EQ(fw_font_glyph_index(u' '), 0);
    EXPECT_EQ(fw_font_glyph_index(u'~'), 94);
    EXPECT_EQ(fw_font_glyph_index(u'\u0416'), -1);
    EXPECT_EQ(fw_font_glyph_index(u'\n'), -1);
}

// ---- Batching ------------------------------------------------------------------------------------

TEST_F(GraphicsTest, TwoThousandSpritesFromOneAtlasAreOneDrawCall) {
    auto atlas = fw_image_from_surface(1, 0, surface_of(64, 64, distinct_picture(64, 64)));
    auto strip = fw_grab_image(atlas, 0, 0, 16, 16, 16);
    // Flushing first and then resetting the counter keeps earlier queued work out of the count.
    fw_flush_graphics();
    fw_gl_draw_calls_reset();
    for (int i = 0; i < 2000; ++i) {
        // Colour, alpha and matrix ride on the vertices: they must not break the batch.
        fw_set_color(static_cast<float>(i % 256), 255, 255);
        fw_set_alpha((i % 10) / 10.0f);
        fw_set_matrix(1, 0, 0, 1, static_cast<float>(i % 7), 0);
        fw_flush_matrix();
        const c_Frame& f = strip->frames[i % 16];
        // Positions taken modulo 600 and 440 keep every sprite within the window area the other
        // tests use.
        fw_draw_surface_rect(*strip->surface, static_cast<float>(i % 600), static_cast<float>(i % 440), f.x, f.y, 16, 16);
    }
    fw_flush_graphics();
    // All 2000 quads share one texture and one blend mode, so they must reach GL as a single draw
    // call.
    EXPECT_EQ(fw_gl_draw_calls(), 1);
}

TEST_F(GraphicsTest, TextureOrBlendChangesStartNewRunsAndKeepTheDrawingOrder) {
    auto red = surface_of(4, 4, Array<int>(16, static_cast<int>(opaque(255, 0, 0))));
    auto blue = surface_of(4, 4, Array<int>(16, static_cast<int>(opaque(0, 0, 255))));
    fw_flush_graphics();
    fw_gl_draw_calls_reset();
    fw_draw_surface(*red, 0, 0);
    fw_draw_surface(*red, 10, 0);
    // The runs are: the two reds at 0 and 10, the blue, the red at 12, the untextured rectangle
    // and the additive rectangle. That makes five, even though the fourth draw reuses the first
    // texture.
    fw_draw_surface(*blue, 2, 0);      // over the first red square
    fw_draw_surface(*red, 12, 0);      // over nothing new: same texture as before, but a new run
    fw_set_color(0, 255, 0);
    fw_draw_rect(3, 0, 1, 1);          // untextured, over the blue
    fw_set_blend(1);
    fw_draw_rect(3, 0, 1, 1);          // additive on top of the green
    fw_flush_graphics();
    EXPECT_EQ(fw_gl_draw_calls(), 5);
    EXPECT_EQ(pixel_at(1, 0), opaque(255, 0, 0));
    EXPECT_EQ(pixel_at(2, 0), opaque(0, 0, 255));
    // Pixel 1 is only under red. Pixel 2 shows blue over red, so run order was kept. At pixel 3,
    // green on green adds to 255 in green and 0 elsewhere.
    EXPECT_EQ(pixel_at(3, 0), opaque(0, 255, 0));  // green plus green saturates; blue was covered
}

// ---- Render target -------------------------------------------------------------------------------

// The framebuffer entry points, as the render target resolves them.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC status = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC destroy = nullptr;
    // Resolves each entry point by name through GLFW, which yields null for any the context lacks.
    // It succeeds only if all five resolve.
    bool load() {
        gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(glfwGetProcAddress("glGenFramebuffers"));
        bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(glfwGetProcAddress("glBindFramebuffer"));
        attach = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(glfwGetProcAddress("glFramebufferTexture2D"));
        status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(glfwGetProcAddress("glCheckFramebufferStatus"));
        destroy = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(glfwGetProcAddress("glDeleteFramebuffers"));
        return gen && bind && attach && status && destroy;
    }
};

TEST_F(GraphicsTest, RenderTargetReadsBackInPictureOrderAndDrawsBackUpright) {
    FramebufferCalls fb;
    ASSERT_TRUE(fb.load());
    auto screen = fw_create_surface(32, 24);
    ASSERT_NE(screen, nullptr);
    GLuint framebuffer = 0;
    // Queued draws are flushed while the window is still bound, so they do not land in the
    // texture.
    fw_flush_graphics();
    fb.gen(1, &framebuffer);
    fb.bind(GL_FRAMEBUFFER, framebuffer);
    fb.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screen->texture, 0);
    ASSERT_EQ(fb.status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // The render target's set-up: flipped projection, so that picture row 0 is texture row 0.
    glViewport(0, 0, 32, 24);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(1, -1, 1);
    // glOrtho with top 0 and bottom 24 maps picture rows downward, and the earlier y flip inverts
    // that again.
    glOrtho(0, 32, 24, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    fw_clear_screen(0, 0, 0);
    const Array<int> picture = distinct_picture(5, 3);
    auto sprite = surface_of(5, 3, picture);
    fw_draw_surface(*sprite, 2, 1);
    fw_set_color(255, 255, 255);
    fw_draw_rect(0, 0, 1, 1);  // the picture's top-left pixel
    // Read from the framebuffer object, the sprite comes back in picture order at (2, 1). The
    // white pixel sits at (0, 0), with (0, 23) still black.
    EXPECT_EQ(read_back(2, 1, 5, 3), picture);
    EXPECT_EQ(pixel_at(0, 0), opaque(255, 255, 255));
    EXPECT_EQ(pixel_at(0, 23), opaque(0, 0, 0));

    // Back to the window: the target's texture drawn like any surface shows the picture upright.
    fw_flush_graphics();
    fb.bind(GL_FRAMEBUFFER, 0);
    fw_begin_render();
    fw_clear_screen(0, 0, 0);
    fw_draw_surface(*screen, 0, 0);
    EXPECT_EQ(read_back(2, 1, 5, 3), picture);
    EXPECT_EQ(pixel_at(0, 0), opaque(255, 255, 255));
    fb.destroy(1, &framebuffer);
}

TEST_F(GraphicsTest, ReadBackOfATranslucentTargetIsNotPremultiplied) {
    FramebufferCalls fb;
    ASSERT_TRUE(fb.load());
    // Its pixels start at zero alpha, which the last check reads back as 0.
    auto target = fw_create_surface(4, 4);  // transparent, never cleared
    GLuint framebuffer = 0;
    // Flushed before binding so that nothing queued for the window is drawn into the target.
    fw_flush_graphics();
    fb.gen(1, &framebuffer);
    fb.bind(GL_FRAMEBUFFER, framebuffer);
    fb.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture, 0);
    glViewport(0, 0, 4, 4);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(1, -1, 1);
    glOrtho(0, 4, 4, 0, -1, 1);

    auto sprite = surface_of(1, 1, {static_cast<int>(0x80C86432u)});  // 200, 100, 50 at alpha 128
    fw_draw_surface(*sprite, 1, 1);
    // Over a transparent target, the stored colour is weighted by alpha 128. Reading back 200,
    // 100, 50 means the read-back divides it out again; tolerance 2 allows for the rounding.
    const uint32_t p = pixel_at(1, 1);
    EXPECT_EQ(channel(p, 24), 0x80);
    EXPECT_NEAR(channel(p, 16), 200, 2);
    EXPECT_NEAR(channel(p, 8), 100, 2);
    EXPECT_NEAR(channel(p, 0), 50, 2);
    EXPECT_EQ(pixel_at(0, 0), 0u);

    // Unbinds and deletes the framebuffer, then restores the window's render setup for TearDown
    // and later tests.
    fb.bind(GL_FRAMEBUFFER, 0);
    fb.destroy(1, &framebuffer);
    fw_begin_render();
}

}  // namespace test_graphics
}  // namespace zv

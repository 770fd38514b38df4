// Pictures of few colours are kept as colour numbers and a table of their colours: they must draw
// exactly as the same picture kept at four bytes a pixel, whatever the colour, alpha, blend,
// matrix, source rectangle or turn, take pixel writes like any surface, and give back their GL
// names when they go.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/gl.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "support/test_host.h"

namespace zv {
namespace test_indexed_pictures {

// A picture of `colours` different ARGB colours (at most 255 of them: the numbers are bytes)
// scattered so that neighbours differ, some see-through, one fully transparent.
Array<int> scattered_picture(int w, int h, int colours) {
    Array<int> table;
    for (int c = 0; c < colours; ++c) {
        const uint32_t alpha = c == 0 ? 0u : (c % 5 == 0 ? static_cast<uint32_t>((c * 37) & 255) : 255u);
        table.push_back(static_cast<int>((alpha << 24) | (static_cast<uint32_t>((c * 53 + 11) & 255) << 16) |
                                         (static_cast<uint32_t>((c * 101 + 7) & 255) << 8) |
                                         static_cast<uint32_t>((c * 29 + 3) & 255)));
    }
    Array<int> pixels;
    for (long long i = 0; i < static_cast<long long>(w) * h; ++i) pixels.push_back(table[static_cast<size_t>((i * 7919 + i / w) % colours)]);
    return pixels;
}

// The picture as the decoder hands it over: R, G, B, A bytes, not premultiplied.
std::vector<uint8_t> rgba_bytes(const Array<int>& argb) {
    std::vector<uint8_t> bytes;
    for (int pixel : argb) {
        const uint32_t p = static_cast<uint32_t>(pixel);
        bytes.insert(bytes.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                   static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
    }
    return bytes;
}

std::shared_ptr<c_Surface> picture_surface(int w, int h, const Array<int>& argb) {
    std::vector<uint8_t> bytes = rgba_bytes(argb);
    return fw_create_surface_from_rgba(w, h, bytes.data());
}

// The same picture written into a surface of four bytes a pixel.
std::shared_ptr<c_Surface> direct_surface(int w, int h, const Array<int>& argb) {
    auto surface = fw_create_surface(w, h);
    if (surface) fw_write_pixels(*surface, argb, 0, 0, w, h, 0, w);
    return surface;
}

Array<int> read_back(int x, int y, int w, int h) {
    Array<int> out(static_cast<size_t>(w) * h, 0);
    fw_read_pixels(out, x, y, w, h, 0, w);
    return out;
}

class IndexedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        fw_render_device = fw_graphics_device;
        fw_begin_render();
        reset_state();
    }
    void TearDown() override {
        reset_state();
        fw_flush_graphics();
        fw_render_device = nullptr;
    }
    static void reset_state() {
        fw_set_matrix(1, 0, 0, 1, 0, 0);
        fw_flush_matrix();
        fw_set_color(255, 255, 255);
        fw_set_alpha(1.0f);
        fw_set_blend(0);
    }
};

TEST_F(IndexedPictures, AFewColourPictureIsKeptAsNumbersAndAManyColourOneIsNot) {
    const Array<int> few = scattered_picture(19, 7, 200);
    auto indexed = picture_surface(19, 7, few);
    ASSERT_NE(indexed, nullptr);
    EXPECT_NE(indexed->palette, 0u);
    EXPECT_EQ(indexed->width, 19);
    EXPECT_EQ(indexed->height, 7);

    Array<int> many;  // 257 opaque colours, then the first again
    for (uint32_t i = 0; i < 19 * 20; ++i) {
        many.push_back(static_cast<int>(0xFF000000u | ((i % 257) * 40503u & 0xFFFFFFu)));
    }
    auto direct = picture_surface(19, 20, many);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->palette, 0u);
    EXPECT_EQ(test::drawn_and_read_back(*direct), many);
}

// Colour numbering: numbers in the order the colours first appear, a run of one colour numbered
// once, a picture starting with colour 0 numbered like any other, and no more than 256 colours.
TEST(ColourNumbering, NumbersColoursInTheOrderTheyFirstAppear) {
    const auto distinct = [](uint32_t count) {
        std::vector<uint32_t> colours;
        for (uint32_t i = 0; i < count; ++i) colours.push_back(0xFF000000u | (i * 40503u & 0xFFFFFFu));
        return colours;
    };
    struct Case {
        const char* what;
        std::vector<uint32_t> colours;
        int count;                     // -1: too many colours
        std::vector<uint8_t> numbers;  // checked when not empty
    };
    const Case cases[] = {
        {"nothing", {}, 0, {}},
        {"runs and returns", {0xFF0000FFu, 0xFF0000FFu, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu}, 3, {0, 0, 1, 0, 2}},
        {"colour 0 first", {0u, 0u, 0xFF123456u, 0u}, 2, {0, 0, 1, 0}},
        {"256 colours", distinct(256), 256, {}},
        {"257 colours", distinct(257), -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> numbers(c.colours.size(), 99);
        std::array<uint32_t, 256> table{};
        const int count = fw_number_colours(reinterpret_cast<const uint8_t*>(c.colours.data()), c.colours.size(),
                                            numbers.data(), table);
        ASSERT_EQ(count, c.count);
        if (count < 0) continue;
        if (!c.numbers.empty()) {
            EXPECT_EQ(numbers, c.numbers);
        }
        for (size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(table[numbers[i]], c.colours[i]) << "pixel " << i;
        for (int n = 1; n < count; ++n) {
            // Number n first appears after number n - 1 does.
            const auto first = [&](int k) { return std::find(numbers.begin(), numbers.end(), k) - numbers.begin(); };
            EXPECT_LT(first(n - 1), first(n));
        }
    }
}

// The drawn picture is the same to the bit, through every way the render device can draw it.
TEST_F(IndexedPictures, DrawsExactlyLikeTheSamePictureAtFourBytesAPixel) {
    constexpr int w = 23;  // odd: rows of colour numbers are not a multiple of four bytes
    constexpr int h = 13;
    const Array<int> picture = scattered_picture(w, h, 97);
    auto indexed = picture_surface(w, h, picture);
    auto direct = direct_surface(w, h, picture);
    ASSERT_TRUE(indexed && direct);
    ASSERT_NE(indexed->palette, 0u);
    c_Image indexed_image;
    indexed_image.surface = indexed;
    fw_image_init(indexed_image, 0, 0, 5, 4, 4, IMAGE_MID_HANDLE, 0, 0, w, h);
    c_Image direct_image;
    direct_image.surface = direct;
    fw_image_init(direct_image, 0, 0, 5, 4, 4, IMAGE_MID_HANDLE, 0, 0, w, h);

    struct Look {
        const char* name;
        float r, g, b, alpha;
        int blend;
        float scale, tx, ty;
    };
    const Look looks[] = {
        {"as it is", 255, 255, 255, 1.0f, 0, 1, 0, 0},
        {"tinted", 200, 100, 50, 1.0f, 0, 1, 0, 0},
        {"half see-through", 255, 255, 255, 0.5f, 0, 1, 0, 0},
        {"tinted and faint", 17, 250, 3, 0.3f, 0, 1, 0, 0},
        {"additive", 255, 255, 255, 0.7f, 1, 1, 0, 0},
        {"scaled up, off the pixel grid", 255, 255, 255, 1.0f, 0, 2.5f, 0.25f, 0.75f},
    };
    const struct {
        const char* name;
        void (*draw)(const c_Surface&, const c_Image&);
    } ways[] = {
        {"whole", [](const c_Surface& s, const c_Image&) { fw_draw_surface(s, 40, 30); }},
        {"source rectangle", [](const c_Surface& s, const c_Image&) { fw_draw_surface_rect(s, 40, 30, 3, 2, 11, 9); }},
        {"turned frame", [](const c_Surface&, const c_Image& i) { fw_draw_image_rotated(i, 60, 50, 30, 1.5f, 2, 2); }},
    };
    for (const Look& look : looks) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(look.name) + ", " + way.name);
            Array<int> seen[2];
            for (int k = 0; k < 2; ++k) {
                fw_set_matrix(1, 0, 0, 1, 0, 0);
                fw_flush_matrix();
                fw_set_alpha(1.0f);
                fw_set_blend(0);
                fw_clear_screen(30, 60, 90);
                fw_set_matrix(look.scale, 0, 0, look.scale, look.tx, look.ty);
                fw_flush_matrix();
                fw_set_color(look.r, look.g, look.b);
                fw_set_alpha(look.alpha);
                fw_set_blend(look.blend);
                way.draw(k == 0 ? *direct : *indexed, k == 0 ? direct_image : indexed_image);
                seen[k] = read_back(0, 0, 200, 140);
            }
            EXPECT_TRUE(seen[0] == seen[1]);
        }
    }
}

// Draws of both kinds of surface in one batch, each in its own state, come out right.
TEST_F(IndexedPictures, MixesWithOtherDrawsInOneBatch) {
    const Array<int> picture = scattered_picture(8, 6, 40);
    auto indexed = picture_surface(8, 6, picture);
    auto direct = direct_surface(8, 6, picture);
    ASSERT_NE(indexed->palette, 0u);
    fw_clear_screen(0, 0, 0);
    fw_draw_surface(*indexed, 10, 10);
    fw_set_color(255, 0, 0);
    fw_draw_rect(30, 10, 8, 6);
    fw_set_color(255, 255, 255);
    fw_draw_surface(*direct, 50, 10);
    fw_draw_surface(*indexed, 70, 10);
    fw_draw_text(u"A", 90, 10);
    const Array<int> first = read_back(10, 10, 8, 6);
    EXPECT_EQ(read_back(50, 10, 8, 6), first);
    EXPECT_EQ(read_back(70, 10, 8, 6), first);
    EXPECT_EQ(static_cast<uint32_t>(read_back(30, 10, 1, 1)[0]), 0xFFFF0000u);
}

// Pixels written into a picture kept as numbers land as in any surface, colours old and new.
TEST_F(IndexedPictures, TakesPixelWritesLikeAnySurface) {
    constexpr int w = 13;
    constexpr int h = 9;
    const Array<int> picture = scattered_picture(w, h, 30);
    auto indexed = picture_surface(w, h, picture);
    auto direct = direct_surface(w, h, picture);
    ASSERT_NE(indexed->palette, 0u);
    const GLuint name = indexed->texture;

    const Array<int> patch = scattered_picture(4, 3, 12);
    for (auto& surface : {indexed, direct}) {
        fw_write_pixels(*surface, patch, 5, 4, 4, 3, 0, 4);
        fw_write_pixels(*surface, Array<int>(1, static_cast<int>(0x80FF00FFu)), 0, 0, 1, 1, 0, 1);
    }
    EXPECT_EQ(indexed->palette, 0u);
    EXPECT_EQ(indexed->texture, name);  // the surface keeps its GL name
    EXPECT_EQ(test::drawn_and_read_back(*indexed), test::drawn_and_read_back(*direct));
}

TEST_F(IndexedPictures, GivesBackBothGlNamesWhenItGoes) {
    auto indexed = picture_surface(4, 4, scattered_picture(4, 4, 5));
    ASSERT_NE(indexed->palette, 0u);
    const GLuint numbers = indexed->texture;
    const GLuint table = indexed->palette;
    ASSERT_TRUE(glIsTexture(numbers));
    ASSERT_TRUE(glIsTexture(table));
    indexed.reset();
    EXPECT_FALSE(glIsTexture(numbers));
    EXPECT_FALSE(glIsTexture(table));
}

// A few-colour PNG loads as numbers and draws its own pixels.
TEST_F(IndexedPictures, ALoadedFewColourFileDrawsItsPixels) {
    test::TempWorkdir workdir;
    std::filesystem::create_directory("data");
    const Array<int> picture = scattered_picture(21, 11, 60);
    const std::vector<uint8_t> bytes = rgba_bytes(picture);
    ASSERT_NE(stbi_write_png("data/few.png", 21, 11, 4, bytes.data(), 21 * 4), 0);
    auto image = fw_load_image(u"pellox://data/few.png", 1, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->surface->palette, 0u);

    // Colours come back as drawn over black: see-through ones are blended, the rest exact.
    const Array<int> seen = test::drawn_and_read_back(*image->surface);
    EXPECT_EQ(seen, test::drawn_and_read_back(*direct_surface(21, 11, picture)));
    int opaque = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        if ((static_cast<uint32_t>(picture[i]) >> 24) != 255u) continue;
        ++opaque;
        EXPECT_EQ(seen[i], picture[i]) << "pixel " << i;
    }
    EXPECT_GT(opaque, 100);
}

// The picture as the boot's decoding threads hand it over.
std::shared_ptr<const c_PreparedPicture> prepared_picture(int w, int h, const Array<int>& argb) {
    const std::vector<uint8_t> bytes = rgba_bytes(argb);
    c_DecodedPicture decoded;
    decoded.width = w;
    decoded.height = h;
    decoded.rgba = fw_allocate_picture_bytes(bytes.size());
    std::copy(bytes.begin(), bytes.end(), decoded.rgba.get());
    return std::make_shared<const c_PreparedPicture>(fw_prepare_picture(std::move(decoded)));
}

// A picture of a different opaque colour at nearly every pixel: more than 256 of them.
Array<int> many_colour_picture(int w, int h) {
    Array<int> pixels;
    for (uint32_t i = 0; i < static_cast<uint32_t>(w * h); ++i) pixels.push_back(static_cast<int>(0xFF000000u | (i * 40503u & 0xFFFFFFu)));
    return pixels;
}

// A surface whose texture is made later has its size at once and no texture; whatever comes first
// of its turn in the uploads, a draw or a pixel write makes it, and it then holds the same texture
// as a surface made at once.
TEST_F(IndexedPictures, ADeferredSurfaceIsMadeByItsTurnItsDrawOrAWrite) {
    constexpr int w = 17;
    constexpr int h = 17;  // room for more than 256 colours
    fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max());  // none left from others
    const Array<int> few = scattered_picture(w, h, 90);
    const Array<int> many = many_colour_picture(w, h);

    const struct {
        const char* name;
        const Array<int>* picture;
        bool indexed;
        void (*make)(const c_Surface&);
    } cases[] = {
        {"few colours, its turn", &few, true,
         [](const c_Surface&) { EXPECT_TRUE(fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max())); }},
        {"few colours, drawn", &few, true, [](const c_Surface& s) { fw_draw_surface(s, 0, 0); }},
        {"many colours, drawn", &many, false, [](const c_Surface& s) { fw_draw_surface_rect(s, 0, 0, 1, 1, 5, 5); }},
        {"few colours, written", &few, true,
         [](const c_Surface& s) {
             fw_write_pixels(const_cast<c_Surface&>(s), Array<int>(1, static_cast<int>(0xFF00FF00u)), 0, 0, 1, 1, 0, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fw_render_device = fw_graphics_device;  // each read-back below leaves it unset
        auto at_once = picture_surface(w, h, *c.picture);
        auto later = fw_create_surface_deferred(prepared_picture(w, h, *c.picture));
        ASSERT_TRUE(at_once && later);
        EXPECT_EQ(later->width, w);
        EXPECT_EQ(later->height, h);
        EXPECT_EQ(later->texture, 0u);
        // A turn that has already run out makes nothing.
        EXPECT_FALSE(fw_upload_deferred_surfaces(std::chrono::steady_clock::now()));
        EXPECT_EQ(later->texture, 0u);

        c.make(*later);
        EXPECT_NE(later->texture, 0u);
        EXPECT_EQ(later->deferred, nullptr);
        const bool written = std::string(c.name).find("written") != std::string::npos;
        EXPECT_EQ(later->palette != 0, c.indexed && !written);  // a write turns numbers into pixels
        if (written) {
            fw_write_pixels(*at_once, Array<int>(1, static_cast<int>(0xFF00FF00u)), 0, 0, 1, 1, 0, 1);
        }
        EXPECT_EQ(test::drawn_and_read_back(*later), test::drawn_and_read_back(*at_once));
        EXPECT_TRUE(fw_upload_deferred_surfaces(std::chrono::steady_clock::now()));  // the queue forgets it
    }
}

// A picture given as colour numbers and their colours (ARGB, some see-through), and its pixels.
struct NumberedPicture {
    std::vector<uint8_t> numbers;
    std::vector<uint32_t> colours;
    Array<int> pixels() const {
        Array<int> out;
        for (uint8_t n : numbers) out.push_back(static_cast<int>(colours[n]));
        return out;
    }
};

NumberedPicture numbered_picture(int w, int h, int count, uint32_t seed) {
    NumberedPicture picture;
    const Array<int> colours = scattered_picture(count, 1, count);  // one of each colour
    for (int c = 0; c < count; ++c) picture.colours.push_back(static_cast<uint32_t>(colours[static_cast<size_t>(c)]));
    for (long long i = 0; i < static_cast<long long>(w) * h; ++i) {
        picture.numbers.push_back(static_cast<uint8_t>((i * 31 + i / w + seed) % static_cast<uint32_t>(count)));
    }
    return picture;
}

// Colour numbers written into a surface wait for their texture as a deferred picture does: the
// surface lets go of its texture at once, and whatever comes first (the uploads' turn, a draw, a
// read of the texture, a pixel write, a colour-table write, other numbers written over them) leaves
// it drawing what the same pixels written at four bytes a pixel draw.
TEST_F(IndexedPictures, ColourNumbersWrittenIntoASurfaceAreMadeLater) {
    constexpr int w = 37;
    constexpr int h = 21;
    const NumberedPicture picture = numbered_picture(w, h, 60, 0);
    const NumberedPicture recoloured = [&] {  // the same numbers, other colours
        NumberedPicture other_colours = picture;
        for (uint32_t& colour : other_colours.colours) colour ^= 0x5A3C1Eu;
        return other_colours;
    }();
    const NumberedPicture other = numbered_picture(w, h, 200, 7);
    const int green = static_cast<int>(0xFF00FF00u);
    const struct {
        const char* name;
        void (*first)(const std::shared_ptr<c_Surface>&, const NumberedPicture& recoloured, const NumberedPicture& other);
        bool indexed;  // colour numbers in the end, not pixels
        Array<int> expected;
    } cases[] = {
        {"its turn",
         [](const std::shared_ptr<c_Surface>&, const NumberedPicture&, const NumberedPicture&) {
             EXPECT_TRUE(fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max()));
         },
         true, picture.pixels()},
        {"a draw", [](const std::shared_ptr<c_Surface>& s, const NumberedPicture&, const NumberedPicture&) { fw_draw_surface(*s, 0, 0); },
         true, picture.pixels()},
        {"a read of its texture",
         [](const std::shared_ptr<c_Surface>& s, const NumberedPicture&, const NumberedPicture&) { EXPECT_TRUE(test::texture_bytes(*s).indexed); },
         true, picture.pixels()},
        {"a pixel write",
         [](const std::shared_ptr<c_Surface>& s, const NumberedPicture&, const NumberedPicture&) {
             fw_write_pixels(*s, Array<int>(1, static_cast<int>(0xFF00FF00u)), 0, 0, 1, 1, 0, 1);
         },
         false, [&] { Array<int> p = picture.pixels(); p[0] = green; return p; }()},
        {"a colour-table write",
         [](const std::shared_ptr<c_Surface>& s, const NumberedPicture& r, const NumberedPicture&) { EXPECT_TRUE(fw_write_colour_table(*s, r.colours)); },
         true, recoloured.pixels()},
        {"other numbers written over them",
         [](const std::shared_ptr<c_Surface>& s, const NumberedPicture&, const NumberedPicture& o) {
             fw_write_colour_numbers(s, o.numbers, o.colours);
             EXPECT_NE(s->deferred, nullptr);
             fw_upload_surface(*s);
         },
         true, other.pixels()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fw_render_device = fw_graphics_device;  // each read-back below leaves it unset
        fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max());  // none left from others
        auto surface = direct_surface(w, h, many_colour_picture(w, h));
        ASSERT_NE(surface, nullptr);
        const GLuint old_name = surface->texture;
        fw_write_colour_numbers(surface, picture.numbers, picture.colours);
        EXPECT_EQ(surface->texture, 0u);
        EXPECT_FALSE(glIsTexture(old_name)) << "the texture it had is let go";
        ASSERT_NE(surface->deferred, nullptr);
        EXPECT_EQ(surface->width, w);
        EXPECT_EQ(surface->height, h);

        c.first(surface, recoloured, other);
        EXPECT_EQ(surface->deferred, nullptr);
        EXPECT_EQ(surface->palette != 0, c.indexed);
        EXPECT_EQ(test::drawn_and_read_back(*surface), test::drawn_and_read_back(*direct_surface(w, h, c.expected)));
        EXPECT_TRUE(fw_upload_deferred_surfaces(std::chrono::steady_clock::now()));  // the queue forgets it
    }
}

// A draw queued before the numbers are written shows the picture as it was; numbers that do not
// fit the surface, or a colour past the table, write nothing and keep the texture it has.
TEST_F(IndexedPictures, ColourNumbersKeepWhatWasDrawnAndRefuseWhatDoesNotFit) {
    constexpr int w = 9;
    constexpr int h = 5;
    const Array<int> before = scattered_picture(w, h, 20);
    auto surface = direct_surface(w, h, before);
    const NumberedPicture picture = numbered_picture(w, h, 12, 3);
    fw_clear_screen(0, 0, 0);
    fw_draw_surface(*surface, 10, 10);  // queued, not yet drawn
    fw_write_colour_numbers(surface, picture.numbers, picture.colours);
    fw_draw_surface(*surface, 30, 10);
    const Array<int> drawn_before = read_back(10, 10, w, h);
    const Array<int> drawn_after = read_back(30, 10, w, h);
    EXPECT_EQ(drawn_before, test::drawn_and_read_back(*direct_surface(w, h, before)));
    fw_render_device = fw_graphics_device;
    EXPECT_EQ(drawn_after, test::drawn_and_read_back(*direct_surface(w, h, picture.pixels())));

    fw_render_device = fw_graphics_device;
    std::vector<uint8_t> past_the_table = picture.numbers;
    past_the_table[17] = static_cast<uint8_t>(picture.colours.size());
    const std::vector<uint32_t> too_many(257, 0xFF00FF00u);
    const struct {
        const char* name;
        std::span<const uint8_t> numbers;
        std::span<const uint32_t> colours;
    } refused[] = {
        {"a number short", std::span(picture.numbers).first(picture.numbers.size() - 1), picture.colours},
        {"a number past the colours", past_the_table, picture.colours},
        {"no colours", picture.numbers, {}},
        {"257 colours", picture.numbers, too_many},
    };
    auto kept = direct_surface(w, h, before);
    const GLuint name = kept->texture;
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        fw_write_colour_numbers(kept, r.numbers, r.colours);
        EXPECT_EQ(kept->texture, name);
        EXPECT_EQ(kept->deferred, nullptr);
    }
    fw_write_colour_numbers(nullptr, picture.numbers, picture.colours);  // nothing to write into
    EXPECT_EQ(test::drawn_and_read_back(*kept), test::drawn_and_read_back(*direct_surface(w, h, before)));
}

// A large picture goes into its texture a step at a time (its storage, then bands of rows): a short
// turn ends inside it, the next turns go on from there, and a draw (or write) in between makes the
// rest at once. Either way the texture ends as the one made at once.
TEST_F(IndexedPictures, ALargeDeferredPictureIsMadeBandByBand) {
    fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max());
    constexpr int w = 1024;
    constexpr int h = 512;
    const Array<int> few = scattered_picture(w, h, 200);
    const Array<int> many = many_colour_picture(w, h);
    const struct {
        const char* name;
        const Array<int>* picture;
        bool indexed;
        bool drawn_midway;
    } cases[] = {
        {"few colours, by turns", &few, true, false},
        {"few colours, drawn midway", &few, true, true},
        {"many colours, by turns", &many, false, false},
        {"many colours, drawn midway", &many, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at_once = picture_surface(w, h, *c.picture);
        const auto later = fw_create_surface_deferred(prepared_picture(w, h, *c.picture));
        ASSERT_TRUE(at_once && later);
        ASSERT_EQ(at_once->palette != 0, c.indexed);
        // A turn of 20 microseconds: the first that gets to run begins the texture.
        auto short_turn = [] { return fw_upload_deferred_surfaces(std::chrono::steady_clock::now() + std::chrono::microseconds(20)); };
        int turns = 0;
        while (later->texture == 0 && turns < 1000) {
            EXPECT_FALSE(short_turn());
            ++turns;
        }
        ASSERT_NE(later->deferred, nullptr) << "the picture is not made in one short turn";
        EXPECT_LT(later->deferred_rows, h);
        if (c.drawn_midway) {
            fw_draw_surface(*later, 0, 0);
        } else {
            // A turn that only gets to run after its deadline (a loaded machine) makes nothing, so
            // progress is read over the turns: rows never go back and the picture gets finished.
            int turns_left = 100000;
            for (int rows = later->deferred_rows; !short_turn(); rows = later->deferred_rows) {
                if (later->deferred) {
                    EXPECT_GE(later->deferred_rows, rows) << "rows never go back";
                }
                ASSERT_GT(--turns_left, 0) << "the turns make no progress";
            }
        }
        EXPECT_EQ(later->deferred, nullptr);
        EXPECT_EQ(later->deferred_rows, 0);
        EXPECT_TRUE(test::texture_bytes(*later) == test::texture_bytes(*at_once));
        EXPECT_TRUE(fw_upload_deferred_surfaces(std::chrono::steady_clock::now()));  // the queue forgets it
    }
}

// Past its first step, a turn begins no texture whose storage (by what storages have cost so far a
// pixel) would likely run past the turn's end: a large picture behind a small one waits for the next
// turn, which begins it as its first step; a small one fits and is made in the same turn.
TEST_F(IndexedPictures, ATurnBeginsNoStorageLikelyToRunPastItsEnd) {
    fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max());
    const Array<int> small = scattered_picture(8, 8, 5);
    constexpr int large_side = 2048;  // four million pixels: tens of milliseconds of storage in llvmpipe
    const Array<int> large = scattered_picture(large_side, large_side, 12);
    // A storage made first, so that there is a cost to go by.
    const auto learned = fw_create_surface_deferred(prepared_picture(512, 512, scattered_picture(512, 512, 7)));
    ASSERT_NE(learned, nullptr);
    fw_upload_surface(*learned);
    const struct {
        const char* name;
        const Array<int>* second;
        int side;
        std::chrono::milliseconds turn;
        bool begun_in_the_turn;
    } cases[] = {
        {"a small picture behind a small one, in a long turn", &small, 8, std::chrono::milliseconds(200), true},
        {"a large picture behind a small one, in a short turn", &large, large_side, std::chrono::milliseconds(2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On a loaded machine the process may lose the processor for the whole of a short turn, which
        // then makes nothing, not even its first step: such a turn tells nothing and is tried again
        // with a fresh pair.
        std::shared_ptr<c_Surface> first, second;
        for (int tries = 0; tries < 50; ++tries) {
            fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max());
            first = fw_create_surface_deferred(prepared_picture(8, 8, small));
            second = fw_create_surface_deferred(prepared_picture(c.side, c.side, *c.second));
            ASSERT_TRUE(first && second);
            fw_upload_deferred_surfaces(std::chrono::steady_clock::now() + c.turn);
            if (first->deferred == nullptr) break;
        }
        ASSERT_EQ(first->deferred, nullptr) << "no turn of fifty made its first step";
        EXPECT_EQ(second->texture != 0, c.begun_in_the_turn);
        if (!c.begun_in_the_turn) {
            // A later turn begins it as its first step, however short the turn (one that only gets
            // to run after its end makes nothing: a loaded machine).
            for (int turns = 0; turns < 1000 && second->texture == 0; ++turns) {
                fw_upload_deferred_surfaces(std::chrono::steady_clock::now() + std::chrono::microseconds(20));
            }
            EXPECT_NE(second->texture, 0u);
        }
        EXPECT_TRUE(fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max()));
        EXPECT_TRUE(test::texture_bytes(*second) == test::texture_bytes(*picture_surface(c.side, c.side, *c.second)));
    }
}

// Surfaces that go before their turn cost nothing and are skipped; one picture may back several.
TEST_F(IndexedPictures, DeferredSurfacesShareTheirPictureAndMayGoFirst) {
    fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max());
    const Array<int> few = scattered_picture(6, 5, 12);
    const auto picture = prepared_picture(6, 5, few);
    auto first = fw_create_surface_deferred(picture);
    auto gone = fw_create_surface_deferred(picture);
    auto second = fw_create_surface_deferred(picture);
    ASSERT_TRUE(first && gone && second);
    gone.reset();
    EXPECT_TRUE(fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max()));
    EXPECT_NE(first->texture, second->texture);
    EXPECT_EQ(test::drawn_and_read_back(*first), test::drawn_and_read_back(*picture_surface(6, 5, few)));
    EXPECT_EQ(test::drawn_and_read_back(*second), test::drawn_and_read_back(*first));
    EXPECT_EQ(picture.use_count(), 1);  // made, they let the picture go

    c_PreparedPicture empty;
    EXPECT_EQ(fw_create_surface_deferred(std::make_shared<const c_PreparedPicture>(std::move(empty))), nullptr);
    EXPECT_EQ(fw_create_surface_deferred(nullptr), nullptr);
}

}  // namespace test_indexed_pictures
}  // namespace zv

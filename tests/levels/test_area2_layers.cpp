// The area-2 scenery: the backdrop cache (when it is made, one picture a render, its six pictures,
// their pixels against painting all six at once, what happens without an off-screen surface) and
// the background layer (the painters' kind rows, the gap between the props' arrival and the cache,
// the tiles it paints while the pictures are made, the waiting and waking boss).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area2_layers.h"
#include "levels/backdrops.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/render_target.h"
#include "steam/netplay.h"

namespace zv {
namespace test_area2_layers {

using test::Lines;

// Pairs one backdrop picture slot with the level rectangle it covers, in level pixels. The layer
// draws the picture with its corner at (left, top), and the made picture must be exactly width by
// height.
struct RectSize {
    std::shared_ptr<c_Image>* slot;
    int left, top, width, height;
};

// The order here is the order in which the pictures are made, one per render. Several rectangles
// share an edge: 1 and 2 meet at x 1745 (1105 + 640), and 6 starts at y 1630, just below 1. The
// pixel tests put tiles across these edges.
const std::array<RectSize, 6> k_rects = {{
    {&img_area2_cache_1, 1105, 1430, 640, 200},
    {&img_area2_cache_2, 1745, 1430, 525, 200},
    {&img_area2_cache_3, 1997, 1183, 332, 247},
    {&img_area2_cache_4, 2698, 726, 267, 450},
    {&img_area2_cache_5, 2658, 1176, 307, 145},
    {&img_area2_cache_6, 1085, 1630, 300, 310},
}};

// This copy of the hooks is taken when the program starts, before any test swaps in
// refusing_surface. TearDown and the refusal test copy it back so that later tests get real
// surfaces again.
const c_RenderTargetHooks driver_hooks = render_target_hooks;

class Area2Layers : public test::ActorDrawWorld {
protected:
    // Frame 400 is well past the third frame, so a cache call may start making pictures at once.
    // The slots and the failure flag are emptied so that no picture or failure carries over from
    // the test before.
    void SetUp() override {
        ActorDrawWorld::SetUp();
        // When the base fixture skipped or failed, the world is not ready, so nothing here is set.
        if (IsSkipped() || HasFatalFailure()) return;
        current_area = 2;
        level_frame = 400;
        area2_cache_failed = 0;
        for (const RectSize& r : k_rects) r.slot->reset();
    }
    // Puts back every global the tests change: the surface hook, the failure flag, and the netplay
    // role and packet set by the waiting-boss cases. The pictures are released so that their
    // images do not outlive the test.
    void TearDown() override {
        render_target_hooks = driver_hooks;
        area2_cache_failed = 0;
        netplay_active = 0;
        netplay_role = 0;
        netplay_in_packet = NetplayFramePacket{};
        for (const RectSize& r : k_rects) r.slot->reset();
        ActorDrawWorld::TearDown();
    }

    // Clears the draw record, runs the background layer once and returns what it drew. Each line
    // names the image, then the frame, then the position, with an alpha suffix such as "a0.5" when
    // one is used.
    static Lines layer_lines() {
        fw_draw_record_clear();
        draw_area2_backdrop();
        return drawn();
    }
    // Takes the raw pointers of the six slots. Two equal arrays mean that no picture was remade or
    // dropped between them, which a size check alone could not show.
    static std::array<c_Image*, 6> cache_pictures() {
        std::array<c_Image*, 6> pictures{};
        for (size_t i = 0; i < k_rects.size(); ++i) pictures[i] = k_rects[i].slot->get();
        return pictures;
    }
    // Renders as the game does them, one cache call each, until the cache is ready; the number of
    // calls it took (0 when ten did not make it).
    static int make_cache() {
        // One call stands for one render. Ten calls leave room beyond the six pictures, so a count
        // above 6 or a 0 shows the cache is made at the wrong pace.
        for (int call = 1; call <= 10; ++call) {
            cache_area2_backdrops();
            if (area2_cache_ready == 1) return call;
        }
        return 0;
    }
};

// ---- The painters' rows --------------------------------------------------------------------------

struct PaintCase {
    // Gives the lines each painter draws for one kind. In every row at least one of the two lists
    // is empty, so a kind is painted either live or into the pictures, never both.
    int kind;
    Lines live;    // draw_area2_prop, with anim_step_5_6 at 4
    Lines cached;  // draw_area2_cached_prop
};

// With the animation step at 4, a live kind that shows frame 4 follows the step, and one that
// shows another frame is fixed. The cached rows follow the kind: 25..47 are img_b_ob21 frames kind
// - 25 (47 gives 22), 50..88 are frames kind - 27 (88 gives 61), and 90..98 are img_b_ob24 frames
// kind - 90. Kind 9 draws a second piece 14 right and 47 up; kinds 0, 49 and 99 draw nothing.
TEST_F(Area2Layers, EachKindHasItsPainterAndPicture) {
    anim_step_5_6 = 4;
    const std::vector<PaintCase> cases = {
        {1, {"img_level_2_atlas_1 4 (100,50)"}, {}},
        {5, {"img_level_2_atlas_5 4 (100,50)"}, {}},
        {6, {"img_level_2_atlas_6 0 (100,50)"}, {}},
        {8, {"img_level_2_atlas_8 4 (100,50)"}, {}},
        {9, {"img_level_2_atlas_9 0 (100,50)", "img_level_2_atlas_17 4 (114,3)"}, {}},
        {10, {"img_level_2_atlas_10 0 (100,50)"}, {}},
        {15, {"img_level_2_atlas_10 5 (100,50)"}, {}},
        {16, {"img_level_2_atlas_11 4 (100,50)"}, {}},
        {18, {"img_level_2_atlas_13 4 (100,50)"}, {}},
        {19, {"img_level_2_atlas_14 0 (100,50)"}, {}},
        {21, {"img_level_2_atlas_16 0 (100,50)"}, {}},
        {22, {"img_level_2_atlas_18 4 (100,50)"}, {}},
        {24, {"img_level_2_atlas_20 4 (100,50)"}, {}},
        {25, {}, {"img_b_ob21 0 (100,50)"}},
        {47, {}, {"img_b_ob21 22 (100,50)"}},
        {48, {"img_level_2_atlas_21 0 (100,50)"}, {}},
        {49, {}, {}},
        {50, {}, {"img_b_ob21 23 (100,50)"}},
        {88, {}, {"img_b_ob21 61 (100,50)"}},
        {89, {"img_level_2_atlas_22 4 (100,50)"}, {}},
        {90, {}, {"img_b_ob24 0 (100,50)"}},
        {98, {}, {"img_b_ob24 8 (100,50)"}},
        {0, {}, {}},
        {99, {}, {}},
    };
    for (const PaintCase& c : cases) {
        EXPECT_EQ(painted(draw_area2_prop, c.kind), c.live) << "live painter, kind " << c.kind;
        EXPECT_EQ(painted(draw_area2_cached_prop, c.kind), c.cached) << "cache painter, kind " << c.kind;
    }
}

// ---- The layer -------------------------------------------------------------------------------------

TEST_F(Area2Layers, BeforeItsFirstFrameTheLayerDrawsNothing) {
    // Progress 0 would also draw the waiting boss, so frame 1 gives lines from both the boss and
    // the prop. The empty result at frame 0 shows that the layer draws nothing at all before its
    // first frame.
    area_progress = 0;
    place_prop(6, 10, 20);
    level_frame = 0;
    EXPECT_TRUE(layer_lines().empty());
    level_frame = 1;
    EXPECT_FALSE(layer_lines().empty());
}

// Frame 3 is the last frame before the cache may start, so no picture exists and none has failed.
// Kinds 30 and 92 are cached kinds and are skipped, and kind 49 draws nothing in either painter,
// so only the live kind 6 is left.
TEST_F(Area2Layers, BetweenThePropsAndTheCacheTheMosaicIsNotDrawn) {
    area_progress = 10;  // no waiting boss in the picture
    level_frame = 3;
    place_prop(30, 1200, 1500);
    place_prop(6, 10, 20);
    place_prop(92, 2700, 800);
    place_prop(49, 40, 50);
    EXPECT_EQ(layer_lines(), (Lines{"img_level_2_atlas_6 0 (10,20)"}));
}

// Once the cache is ready, the six pictures are drawn in k_rects order at each rectangle's corner,
// and the props follow them. Placing only a live kind shows that the pictures come before it.
TEST_F(Area2Layers, WithTheCacheTheSixPicturesComeFirstAtTheirCorners) {
    area_progress = 10;
    area2_cache_ready = 1;
    for (const RectSize& r : k_rects) *r.slot = fw_image_from_surface(test::k_strip_frames, 0, strip_);
    place_prop(6, 10, 20);
    Lines expected;
    for (size_t i = 0; i < k_rects.size(); ++i)
        expected.push_back("img_area2_cache_" + std::to_string(i + 1) + " 0 (" + std::to_string(k_rects[i].left) + "," +
                           std::to_string(k_rects[i].top) + ")");
    expected.push_back("img_level_2_atlas_6 0 (10,20)");
    EXPECT_EQ(layer_lines(), expected);
}

// The five pieces of the waiting boss, all at frame 0 and at fixed level positions. They are drawn
// whenever the progress that counts is below ten.
const Lines k_sleeping_boss = {
    "img_en_boss2_atlas_7 0 (3671,617)",  "img_en_boss2_atlas_8 0 (3645,561)",
    "img_en_boss2_atlas_9 0 (3715,562)",  "img_en_boss2_atlas_10 0 (3577,596)",
    "img_en_boss2_atlas_11 0 (3720,599)",
};

struct WaitingCase {
    const char* name;
    // Gives the role as netplay_role takes it; netplay_active is set for roles 1 and 2 only.
    int role;            // 0 offline, 1 host, 2 client
    int own_progress;
    // Written into the incoming frame packet. Only the client reads it, which is why the host rows
    // put 12 there and still expect the boss by their own progress.
    int host_progress;   // in the last frame packet
    bool waiting;
};

// Offline and host players use their own area_progress, and a client uses only the host's progress
// from the packet. The client rows give the client's own progress the opposite answer to show that
// it is ignored. The last row writes -1 into an unsigned byte (255), and the boss still waits, so
// the byte is read as signed.
TEST_F(Area2Layers, TheBossWaitsBelowProgressTenByTheHostsProgress) {
    const std::vector<WaitingCase> cases = {
        {"offline, 9", 0, 9, 12, true},
        {"offline, 10", 0, 10, 0, false},
        {"host, 9", 1, 9, 12, true},
        {"host, 10", 1, 10, 0, false},
        {"client follows the host: 9", 2, 12, 9, true},
        {"client follows the host: 10", 2, 3, 10, false},
        {"client, the host's progress byte is signed: -1", 2, 12, -1, true},
    };
    for (const WaitingCase& c : cases) {
        netplay_active = c.role == 0 ? 0 : 1;
        netplay_role = c.role;
        area_progress = c.own_progress;
        // Each case writes the packet's progress byte again, so no value is left over from the row
        // before.
        netplay_in_packet.poke_u8(k_packet_area_progress, c.host_progress);
        EXPECT_EQ(layer_lines(), c.waiting ? k_sleeping_boss : Lines{}) << c.name;
    }
}

// A type-20 shot in state 3 with scale 0.5 drives the wake-up, and progress 10 keeps the waiting
// boss out. With effects off, the five pieces step to frame 3. With effects on, piece 7 is left
// out of the frame-3 set, atlas_1 is drawn in its place, and all five frame-0 pieces are laid over
// them at alpha 0.5, the same value as the shot's scale.
TEST_F(Area2Layers, TheWakeUpStepsOrCrossFadesByTheEffectsOption) {
    area_progress = 10;
    auto director = place_shot(20);
    director->state = 3;
    director->scale = 0.5f;
    // This shot is a different type, so it must add no lines to either list below.
    place_shot(21);  // another kind of shot draws nothing here

    additive_effects = 0;
    EXPECT_EQ(layer_lines(), (Lines{
                                 "img_en_boss2_atlas_7 3 (3671,617)",
                                 "img_en_boss2_atlas_8 3 (3645,561)",
                                 "img_en_boss2_atlas_9 3 (3715,562)",
                                 "img_en_boss2_atlas_10 3 (3577,596)",
                                 "img_en_boss2_atlas_11 3 (3720,599)",
                             }));

    additive_effects = 1;
    EXPECT_EQ(layer_lines(), (Lines{
                                 "img_en_boss2_atlas_8 3 (3645,561)",
                                 "img_en_boss2_atlas_9 3 (3715,562)",
                                 "img_en_boss2_atlas_10 3 (3577,596)",
                                 "img_en_boss2_atlas_11 3 (3720,599)",
                                 "img_en_boss2_atlas_1 0 (3671,617)",
                                 "img_en_boss2_atlas_7 0 (3671,617) a0.5",
                                 "img_en_boss2_atlas_8 0 (3645,561) a0.5",
                                 "img_en_boss2_atlas_9 0 (3715,562) a0.5",
                                 "img_en_boss2_atlas_10 0 (3577,596) a0.5",
                                 "img_en_boss2_atlas_11 0 (3720,599) a0.5",
                             }));
    expect_plain_state();
}

// ---- When the cache is made --------------------------------------------------------------------------

struct CacheWhenCase {
    // One row: the area and level frame before a single cache call, and whether that call makes
    // the first picture.
    int area;
    int frame;
    bool made;
};

// The cache starts only in area 2 and only from frame 4 on; frame 900 shows there is no upper
// limit. A single call makes exactly one picture and never sets the ready flag, and no row counts
// as a failure.
TEST_F(Area2Layers, TheCacheIsStartedInAreaTwoAfterItsThirdFrame) {
    const std::vector<CacheWhenCase> cases = {
        {2, 1, false}, {2, 3, false}, {2, 4, true}, {2, 900, true}, {1, 10, false}, {3, 10, false},
    };
    for (const CacheWhenCase& c : cases) {
        // Each row begins from an empty cache. Otherwise a row after a made row would go on to
        // picture 2, and its count would read 2.
        area2_cache_ready = 0;
        area2_cache_pictures = 0;
        for (const RectSize& r : k_rects) r.slot->reset();
        current_area = c.area;
        level_frame = c.frame;
        cache_area2_backdrops();
        EXPECT_EQ(area2_cache_pictures, c.made ? 1 : 0) << "area " << c.area << " frame " << c.frame;
        EXPECT_EQ(img_area2_cache_1 != nullptr, c.made) << "area " << c.area << " frame " << c.frame;
        EXPECT_EQ(area2_cache_ready, 0) << "area " << c.area << " frame " << c.frame;
    }
    EXPECT_EQ(area2_cache_failed, 0);
}

// Each call adds the next picture in k_rects order and keeps the ones already made. The ready flag
// turns on at the sixth call, not before.
TEST_F(Area2Layers, OnePictureIsMadeARenderInTheRectanglesOrder) {
    level_frame = 4;
    for (size_t render = 0; render < k_rects.size(); ++render) {
        cache_area2_backdrops();
        EXPECT_EQ(area2_cache_pictures, static_cast<int>(render + 1)) << "render " << render + 1;
        for (size_t i = 0; i < k_rects.size(); ++i)
            EXPECT_EQ(*k_rects[i].slot != nullptr, i <= render) << "render " << render + 1 << ", picture " << i + 1;
        EXPECT_EQ(area2_cache_ready, render + 1 == k_rects.size() ? 1 : 0) << "render " << render + 1;
    }
    // A render leaving the area halts the making; the next one back in the area goes on with it.
    area2_cache_ready = 0;
    // Builds a cache halfway through: two pictures counted and picture 3 missing. The resumed call
    // must make picture 3 and must not redo pictures 1 and 2.
    area2_cache_pictures = 2;
    img_area2_cache_3.reset();
    const std::array<c_Image*, 6> before = cache_pictures();
    // A call made outside area 2 must leave every slot as it was, and it must not drop the
    // pictures already made.
    current_area = 3;
    cache_area2_backdrops();
    EXPECT_EQ(cache_pictures(), before);
    current_area = 2;
    cache_area2_backdrops();
    EXPECT_EQ(area2_cache_pictures, 3);
    EXPECT_NE(img_area2_cache_3, nullptr);
    // Picture 1 is still the same object, so the resumed call did not remake it.
    EXPECT_EQ(img_area2_cache_1.get(), before[0]);
    EXPECT_EQ(area2_cache_failed, 0);
}

TEST_F(Area2Layers, TheSixPicturesHaveTheRectanglesSizesAndAreNotRemade) {
    level_frame = 4;
    // The frame's matrix scales by 2 and moves by 7. The pictures must still come out at the
    // rectangles' own sizes, not twice as large, and the matrix must be back to this value after
    // each call.
    fw_set_matrix(2, 0, 0, 2, 7, 0);
    ASSERT_EQ(make_cache(), 6);
    for (size_t i = 0; i < k_rects.size(); ++i) {
        const c_Image* picture = k_rects[i].slot->get();
        ASSERT_NE(picture, nullptr) << "picture " << i + 1;
        EXPECT_EQ(picture->width, k_rects[i].width) << "picture " << i + 1;
        EXPECT_EQ(picture->height, k_rects[i].height) << "picture " << i + 1;
        EXPECT_EQ(picture->frames.size(), 1u) << "picture " << i + 1;
        // A handle at (0, 0) means that drawing the picture at (left, top) puts its corner there,
        // as the layer test expects.
        EXPECT_EQ(picture->handle_x, 0.0f);
        EXPECT_EQ(picture->handle_y, 0.0f);
    }
    // The frame's own drawing goes on with the matrix it had.
    EXPECT_FLOAT_EQ(fw_graphics_context->ix, 2.0f);
    EXPECT_FLOAT_EQ(fw_graphics_context->tx, 7.0f);
    EXPECT_FLOAT_EQ(fw_graphics_context->ty, 0.0f);

    // Later frames, and a new entry into the area (its frames count up again), keep the pictures.
    const std::array<c_Image*, 6> first = cache_pictures();
    // Frames 1 and 4 stand for a new entry into the area. Because the ready flag stays at 1, no
    // call remakes or drops a picture, and the pointers stay equal.
    for (const int frame : {5, 1, 4, 60}) {
        level_frame = frame;
        cache_area2_backdrops();
        EXPECT_EQ(cache_pictures(), first) << "frame " << frame;
    }
}

// ---- The pictures' pixels ----------------------------------------------------------------------------

constexpr unsigned int k_tile_colour = 0xFF40C080u;
constexpr unsigned int k_black = 0xFF000000u;

// Reads a picture's pixels back through a framebuffer bound to its surface.
std::vector<unsigned int> read_picture(const c_Image& picture) {
    FBONative target;
    Array<int> pixels(static_cast<size_t>(picture.width) * picture.height, 0);
    if (!target.Generate() || !target.AttachImage(*picture.surface) || !target.Start()) {
        ADD_FAILURE() << "no framebuffer for the read-back";
        target.Free();
        return {};
    }
    // The last argument is the row stride in pixels: one picture row per buffer row, with no
    // padding.
    fw_read_pixels(pixels, 0, 0, picture.width, picture.height, 0, picture.width);
    target.Finish();
    target.Free();
    return std::vector<unsigned int>(pixels.begin(), pixels.end());
}

TEST_F(Area2Layers, APictureHoldsTheTilesInsideItsRectangleOnOpaqueBlack) {
    // A tile sheet whose 66 frames of 25 x 23 are all one colour.
    auto sheet = fw_create_surface(66 * 25, 23);
    ASSERT_NE(sheet, nullptr);
    fw_write_pixels(*sheet, Array<int>(66 * 25 * 23, static_cast<int>(k_tile_colour)), 0, 0, 66 * 25, 23, 0, 66 * 25);
    // Handle argument 0 makes the prop's position the tile's top-left corner. The first cases
    // depend on this: the prop at (1115, 1450) starts at pixel (10, 20) of picture 1.
    img_b_ob21 = fw_image_from_surface(66, 0, sheet);

    // Kind 26 uses frame 1. The tile is 25 x 23, so it covers x 10..34 and y 20..42 of picture 1,
    // which makes (35, 30) and (20, 43) black.
    place_prop(26, 1105 + 10, 1430 + 20);    // inside picture 1, 10 px from its left, 20 from its top
    // The tile starts at x 1740 and ends at 1764. Picture 1 keeps x 635..639, the last 5 columns,
    // and picture 2 keeps x 0..19 from its edge at 1745.
    place_prop(60, 1745 - 5, 1430 + 100);    // across the border of pictures 1 and 2
    place_prop(7, 1105 + 100, 1430 + 100);   // a live kind: not in any picture
    level_frame = 4;
    ASSERT_EQ(make_cache(), 6);

    const std::vector<unsigned int> first = read_picture(*img_area2_cache_1);
    const std::vector<unsigned int> second = read_picture(*img_area2_cache_2);
    ASSERT_EQ(first.size(), 640u * 200u);
    ASSERT_EQ(second.size(), 525u * 200u);
    auto at = [](const std::vector<unsigned int>& p, int width, int x, int y) { return p[static_cast<size_t>(y * width + x)]; };

    struct PixelCase {
        const char* where;
        const std::vector<unsigned int>* picture;
        int width, x, y;
        unsigned int colour;
    };
    const std::vector<PixelCase> cases = {
        {"tile's top-left", &first, 640, 10, 20, k_tile_colour},
        {"tile's bottom-right", &first, 640, 34, 42, k_tile_colour},
        {"right of the tile", &first, 640, 35, 30, k_black},
        {"below the tile", &first, 640, 20, 43, k_black},
        {"corner of the picture", &first, 640, 0, 0, k_black},
        {"live prop's place", &first, 640, 105, 105, k_black},
        {"border tile, left part", &first, 640, 639, 110, k_tile_colour},
        {"border tile, left part's start", &first, 640, 635, 110, k_tile_colour},
        {"left of the border tile", &first, 640, 634, 110, k_black},
        {"border tile, right part", &second, 525, 19, 110, k_tile_colour},
        {"right of the border tile", &second, 525, 20, 110, k_black},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(at(*c.picture, c.width, c.x, c.y), c.colour) << c.where;

    // Every pixel of every picture must be opaque, whether a tile was painted there or not. The
    // pictures are cleared to opaque black before any tile is drawn on them.
    for (const RectSize& r : k_rects) {
        const std::vector<unsigned int> pixels = read_picture(**r.slot);
        size_t see_through = 0;
        for (unsigned int p : pixels) see_through += (p >> 24) != 0xFFu;
        EXPECT_EQ(see_through, 0u) << "picture at (" << r.left << "," << r.top << ")";
    }
}

// ---- Without a surface -------------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    // The request count starts at 1. Rows 5 and 8 therefore hit render 3's target and render 4's
    // picture, and row 12 refuses the sixth picture after five were made.
    int refused_from;  // the first surface request refused: render N asks for the target (2N - 1)
                       // and then for its picture (2N)
};

// These are globals because the hook is a plain function pointer. The test resets them before each
// row.
int surface_requests = 0;
int refuse_from = 0;
// Counts every surface request, and refuses from the refuse_from-th request on. Earlier requests
// get real surfaces, so the cache gets as far as it would have before the refusal.
std::shared_ptr<c_Surface> refusing_surface(int width, int height) {
    ++surface_requests;
    if (surface_requests >= refuse_from) return nullptr;
    return fw_create_surface(width, height);
}

// Whichever request is refused, the cache gives up for good. The failure flag is 1, the picture
// count and ready flag are 0, and the pictures made so far are released. The request count equals
// the refused number, so the later calls ask for nothing more. Exactly one stderr line is written,
// and the layer paints the cached kinds tile by tile.
TEST_F(Area2Layers, WithoutASurfaceTheMosaicStaysAndIsPaintedTileByTile) {
    const std::vector<RefusalCase> cases = {
        {"no off-screen target", 1},
        {"no first picture", 2},
        {"no off-screen target on the third render", 5},
        {"no fourth picture", 8},
        {"no sixth picture", 12},
    };
    for (const RefusalCase& c : cases) {
        // Props from the row before would stay in the list and show up in the layer check.
        prop_list->clear();
        area2_cache_ready = 0;
        area2_cache_pictures = 0;
        area2_cache_failed = 0;
        surface_requests = 0;
        refuse_from = c.refused_from;
        render_target_hooks.create_surface = refusing_surface;
        level_frame = 4;
        area_progress = 10;

        testing::internal::CaptureStderr();
        for (int render = 0; render < 8; ++render) cache_area2_backdrops();  // not tried again, not reported again
        const std::string report = testing::internal::GetCapturedStderr();
        // The real hook goes back before any check, so a failing row cannot leave later rows, or
        // the layer drawing below, without surfaces.
        render_target_hooks = driver_hooks;

        EXPECT_EQ(area2_cache_ready, 0) << c.name;
        EXPECT_EQ(area2_cache_failed, 1) << c.name;
        EXPECT_EQ(area2_cache_pictures, 0) << c.name;
        EXPECT_EQ(surface_requests, c.refused_from) << c.name;
        EXPECT_EQ(cache_pictures(), (std::array<c_Image*, 6>{})) << c.name << ": the pictures made are dropped";
        size_t lines = 0;
        for (char ch : report) lines += ch == '\n';
        // Counting newlines checks for a single report across all eight calls: the failure is
        // reported once, not once per call.
        EXPECT_EQ(lines, 1u) << c.name << ": " << report;

        place_prop(30, 1200, 1500);
        place_prop(6, 10, 20);
        place_prop(92, 2700, 800);
        // Kind 30 is img_b_ob21 frame 5 and kind 92 is img_b_ob24 frame 2, the cached painter's
        // frames, now painted live.
        EXPECT_EQ(layer_lines(), (Lines{"img_b_ob21 5 (1200,1500)", "img_level_2_atlas_6 0 (10,20)",
                                        "img_b_ob24 2 (2700,800)"}))
            << c.name;
    }
}

// ---- While the pictures are made -----------------------------------------------------------------------

TEST_F(Area2Layers, UntilTheSixthPictureTheLayerPaintsTheMosaicItself) {
    area_progress = 10;
    level_frame = 4;
    place_prop(30, 1200, 1500);
    place_prop(6, 10, 20);
    place_prop(92, 2700, 800);
    const Lines tile_by_tile = {"img_b_ob21 5 (1200,1500)", "img_level_2_atlas_6 0 (10,20)", "img_b_ob24 2 (2700,800)"};
    for (int render = 1; render <= 5; ++render) {
        cache_area2_backdrops();
        EXPECT_EQ(layer_lines(), tile_by_tile) << "render " << render;
    }
    cache_area2_backdrops();
    ASSERT_EQ(area2_cache_ready, 1);
    // The script drops the mosaic props on its next frame; until then the pictures show them.
    // (Strips stand in for the pictures so that the record names them.)
    for (const RectSize& r : k_rects) *r.slot = fw_image_from_surface(test::k_strip_frames, 0, strip_);
    Lines with_pictures;
    for (size_t i = 0; i < k_rects.size(); ++i)
        with_pictures.push_back("img_area2_cache_" + std::to_string(i + 1) + " 0 (" + std::to_string(k_rects[i].left) +
                                "," + std::to_string(k_rects[i].top) + ")");
    with_pictures.push_back("img_level_2_atlas_6 0 (10,20)");
    EXPECT_EQ(layer_lines(), with_pictures);
}

// ---- Made one a render, the pictures are those of one render -------------------------------------------

// Tile sheets shaped as the area's: 66 tiles of 25 x 23 and 9 of 38 x 38, both handled at their
// centre. Every pixel of the first differs (it keeps four bytes a pixel), with see-through and
// half-see-through pixels among them; the second has few colours (kept as colour numbers).
std::shared_ptr<c_Image> tile_sheet(int frame_w, int frame_h, int frames, bool every_pixel_its_own) {
    // The sheet holds the frames side by side in a single row of frames, so a frame's column is x
    // / frame_w.
    const int width = frame_w * frames;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * frame_h * 4);
    for (int y = 0; y < frame_h; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const int frame = x / frame_w;
            if (every_pixel_its_own) {
                p[0] = static_cast<uint8_t>(x * 7 + y * 3);
                p[1] = static_cast<uint8_t>(y * 11 + frame * 5);
                p[2] = static_cast<uint8_t>(x ^ (y * 29));
                // Alpha is 0 where (x + y) % 9 == 0, 128 where (x + 2y) % 5 == 0, and 255
                // elsewhere. For example, (0, 0) is clear, and (1, 2) gives 3 % 9 and 5 % 5 == 0,
                // so alpha 128. Blending over black and over other tiles then shows in the bytes.
                p[3] = (x + y) % 9 == 0 ? 0 : (x + 2 * y) % 5 == 0 ? 128 : 255;
            } else {
                // Red changes by frame, green every 4 columns within a frame, and blue every 4
                // rows. Only a few values occur, and diagonal lines where (x % frame_w + y) % 7 ==
                // 0 are half clear at alpha 96.
                p[0] = static_cast<uint8_t>(frame * 25);
                p[1] = static_cast<uint8_t>(((x % frame_w) / 4) * 30);
                p[2] = static_cast<uint8_t>((y / 4) * 40);
                p[3] = (x % frame_w + y) % 7 == 0 ? 96 : 255;
            }
        }
    return fw_image_from_surface(frames, 1, fw_create_surface_from_rgba(width, frame_h, rgba.data()));
}

// Today's reference: all six rectangles painted in one go with every mosaic tile of the list,
// through one off-screen target, as the area's first render used to make them.
std::vector<std::vector<unsigned int>> paint_all_six_at_once() {
    // The surface is 640 x 450, the largest width and height among the rectangles. This leaves
    // room for any one rectangle at the surface's corner.
    int width = 0, height = 0;
    for (const RectSize& r : k_rects) width = std::max(width, r.width), height = std::max(height, r.height);
    std::shared_ptr<c_Surface> surface = fw_create_surface(width, height);
    FBONative target;
    if (!surface || !target.Generate() || !target.AttachImage(*surface) || !target.Start()) {
        ADD_FAILURE() << "no off-screen target for the reference";
        target.Free();
        return {};
    }
    std::vector<std::shared_ptr<c_Image>> pictures;
    for (const RectSize& r : k_rects) {
        // The matrix moves each rectangle's corner to the surface's origin, so the captured block
        // from (0, 0) holds just that rectangle. It is cleared to black first, as the cache
        // pictures are.
        fw_set_matrix(1, 0, 0, 1, static_cast<float>(-r.left), static_cast<float>(-r.top));
        fw_clear_screen(0, 0, 0);
        draw_area2_cached_props();
        pictures.push_back(capture_screen_to_image(r.height, r.width));
    }
    target.Finish();
    target.Free();
    // The identity matrix goes back so that the renders that follow start from a known matrix.
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    std::vector<std::vector<unsigned int>> pixels;
    for (const std::shared_ptr<c_Image>& picture : pictures) {
        if (!picture) {
            ADD_FAILURE() << "no reference picture";
            return {};
        }
        pixels.push_back(read_picture(*picture));
    }
    return pixels;
}

TEST_F(Area2Layers, PicturesMadeOneARenderEqualThoseOfOneRenderByteForByte) {
    // The sheets are shaped as the area's: 66 tiles of 25 x 23 and 9 of 38 x 38, handled at their
    // centre, so the edge offsets below fall around half a tile.
    img_b_ob21 = tile_sheet(25, 23, 66, true);
    img_b_ob24 = tile_sheet(38, 38, 9, false);
    ASSERT_NE(img_b_ob21, nullptr);
    ASSERT_NE(img_b_ob24, nullptr);
    // The area's whole prop table is built first, so the comparison also covers its real tiles and
    // not only those placed below.
    build_level_props(area2_prop_table, last_record_start(area2_prop_table, k_prop_record_size));
    // Tiles on, just inside and just outside every edge and corner of every rectangle, some of
    // them overlapping: what a rectangle keeps of a tile and which tile lies on top must not move.
    int kind = 25;
    for (const RectSize& r : k_rects) {
        const float right = static_cast<float>(r.left + r.width);
        const float bottom = static_cast<float>(r.top + r.height);
        // A tile centred on x spans x - 12.5 to x + 12.5. These offsets put its far edge just
        // short of, on, or just past a rectangle's edge, on both sides.
        for (const float dx : {-14.0f, -13.0f, -12.5f, -12.0f, 0.0f, 11.5f, 12.0f, 13.0f}) {
            for (const float x : {static_cast<float>(r.left) + dx, right + dx}) {
                for (const float y : {static_cast<float>(r.top) + dx, bottom + dx, static_cast<float>(r.top) + 40.0f}) {
                    place_prop(kind, x, y);
                    place_prop(90 + kind % 9, x + 3.0f, y + 2.0f);
                    place_prop(kind + 40, x - 2.0f, y + 5.0f);
                    kind = kind == 47 ? 25 : kind + 1;
                }
            }
        }
    }
    // The draw record would only collect thousands of lines that this test never reads.
    fw_draw_record_enable(false);
    level_frame = 4;

    const std::vector<std::vector<unsigned int>> reference = paint_all_six_at_once();
    ASSERT_EQ(reference.size(), k_rects.size());
    // Painting the reference must not start or count any picture of the cache.
    ASSERT_EQ(area2_cache_ready, 0);

    // The renders around each call leave the window drawn, the matrix scaled and moved.
    for (int render = 1; render <= 10 && area2_cache_ready == 0; ++render) {
        fw_set_matrix(2, 0, 0, 2, 5, 3);
        fw_clear_screen(30, 60, 90);
        draw_area2_backdrop();
        cache_area2_backdrops();
        fw_flush_graphics();
        EXPECT_LE(area2_cache_pictures, render) << "more than one picture in one render";
    }
    ASSERT_EQ(area2_cache_ready, 1);

    for (size_t i = 0; i < k_rects.size(); ++i) {
        const std::vector<unsigned int> made = read_picture(**k_rects[i].slot);
        ASSERT_EQ(made.size(), reference[i].size()) << "picture " << i + 1;
        size_t differing = 0, tiled = 0;
        for (size_t p = 0; p < made.size(); ++p) {
            differing += made[p] != reference[i][p];
            // Counts the reference's non-black pixels, so a picture that came out all black does
            // not pass the equality check by matching an empty reference.
            tiled += reference[i][p] != k_black;
        }
        EXPECT_EQ(differing, 0u) << "picture " << i + 1 << ": pixels that differ from painting all six at once";
        EXPECT_EQ(std::memcmp(made.data(), reference[i].data(), made.size() * sizeof(unsigned int)), 0)
            << "picture " << i + 1;
        // The comparison means something only where tiles were painted.
        EXPECT_GT(tiled, made.size() / 4) << "picture " << i + 1 << " is mostly empty";
    }
}

// ---- The area's own props ----------------------------------------------------------------------------

TEST_F(Area2Layers, TheAreasPropTableMakesTheCacheOverSixRenders) {
    // The area's table builds 5562 props. Six renders must make the cache ready. The times are
    // printed to show the cost per render and are not checked.
    build_level_props(area2_prop_table, last_record_start(area2_prop_table, k_prop_record_size));
    ASSERT_EQ(prop_list->count(), 5562);
    fw_draw_record_enable(false);
    level_frame = 4;
    double slowest = 0.0, all = 0.0;
    for (size_t render = 0; render < k_rects.size(); ++render) {
        const auto start = std::chrono::steady_clock::now();
        cache_area2_backdrops();
        // Flushing inside the timed span includes the drawing the driver holds back in each
        // render's time.
        fw_flush_graphics();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
        all += ms;
    }
    EXPECT_EQ(area2_cache_ready, 1);
    std::printf("area-2 cache: %.2f ms in all, %.2f ms the slowest render, for %d props\n", all, slowest,
                prop_list->count());
}

}  // namespace test_area2_layers
}  // namespace zv

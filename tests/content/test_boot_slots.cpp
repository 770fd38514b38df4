// What the art steps make on the placeholder pack: frames, sizes and handles of the slots the
// loaders treat specially (handles off the centre, one file loaded twice, strips of one region
// grabbed twice, strips that share their atlas), the run-time images and the player pixel arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/boot.h"
#include "content/boot_test_support.h"
#include "data/buffers.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "players/palettes.h"
#include "shell/base.h"
#include "support/test_host.h"

namespace zv {
namespace test_boot_slots {

std::shared_ptr<c_Image> slot(const std::string& name) {
    for (const ImageSlot& s : image_slots) {
        if (name == s.name) return *s.slot;
    }
    ADD_FAILURE() << "no slot " << name;
    return nullptr;
}

class BootedArt : public test::BootFixture {};

struct SlotCase {
    const char* name;
    int frames;
    int w, h;                 // frame size
    int x, y;                 // first frame's corner in its surface
    float handle_x, handle_y;
};

TEST_F(BootedArt, FramesAndHandlesOfTheSpecialSlots) {
    boot_through_step(11);
    const SlotCase cases[] = {
        // Handles that are not the frame's centre, and centres with halves dropped.
        {"img_a_shot2", 8, 13, 1, 0, 0, 6, 0},
        {"img_a_shot2b", 8, 1, 13, 0, 0, 0, 6},
        {"img_player_effects_24", 20, 1, 1, 72, 34, 0, 0},
        {"img_splash", 14, 52, 41, 0, 0, 26, 20},
        {"img_gun_spark", 48, 15, 21, 0, 0, 7, 10},
        {"img_quillfen", 1, 210, 62, 0, 0, 105, 31},
        {"img_level_1_atlas_13", 1, 17, 21, -1, -1, 8, 15},
        {"img_ed_clouds3", 4, 172, 51, 0, 0, 86, 25},
        {"img_ed_atlas_10", 1, 320, 240, 0, 374, 0, 0},
        {"img_ed_atlas_20", 8, 13, 13, 521, 97, 6, 6},
        {"img_level_comp", 10, 23, 22, 0, 0, 11, 11},
        // One file, two slots: a grid and its first frame alone, with two handles.
        {"img_en_boss5b", 8, 69, 54, 0, 0, 34, 27},
        {"img_en_boss5b_alt", 1, 69, 54, 0, 0, 34, 20},
        {"img_en_boss5d", 35, 69, 54, 0, 0, 34, 27},
        {"img_en_boss5d_alt", 35, 69, 54, 0, 0, 34, 20},
        {"img_ed_water", 7, 49, 4, 0, 0, 0, 0},
        // Strips of the shared atlases, the smallest ones included.
        {"img_enemy_atlas1_1", 6, 1, 1, 591, 295, 0, 0},
        {"img_enemy_atlas1_38", 1, 1, 1, -1, -1, 0, 0},
        {"img_slot_atlas2_8", 3, 14, 3, 435, 261, 0, 0},
        {"img_slot_atlas2_9", 3, 14, 7, 435, 252, 0, 0},
        {"img_inter_atlas_34", 1, 111, 147, 735, 274, 0, 0},
        // Fonts and HUD art.
        {"img_symbols", 96, 11, 14, 0, 0, 0, 0},
        {"img_rus_symbols", 72, 11, 14, 0, 0, 0, 0},
        {"img_lock", 3, 62, 14, 0, 0, 0, 0},
        {"img_b_ob21", 66, 25, 23, 0, 0, 12, 11},
        // The players' frame sets, cut from their run-time images.
        {"img_player_atlas_p1_8", 8, 21, 21, 217, 380, 10, 10},
        {"img_player_atlas_p2_20", 8, 27, 27, 0, 369, 13, 13},
        {"img_player_atlas_p1_23", 16, 26, 40, 0, 0, 0, 0},
        {"img_player_up_atlas_p2_10", 8, 36, 39, 0, 351, 0, 0},
        {"img_life_p1_1", 8, 14, 19, 0, 0, 7, 9},
        {"img_life_p2_2", 1, 33, 20, 0, 19, 16, 10},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<c_Image> image = slot(c.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(static_cast<int>(image->frames.size()), c.frames);
        EXPECT_EQ(image->width, c.w);
        EXPECT_EQ(image->height, c.h);
        if (c.x >= 0) {
            EXPECT_EQ(image->frames[0].x, c.x);
            EXPECT_EQ(image->frames[0].y, c.y);
        }
        EXPECT_EQ(image->handle_x, c.handle_x);
        EXPECT_EQ(image->handle_y, c.handle_y);
    }
}

TEST_F(BootedArt, WholeLoadsAreOneFrameOfTheWholeFile) {
    boot_through_step(4);
    for (const char* name : {"img_life", "img_ed_water_whole", "img_ed_water2_whole", "img_en_boss7glow", "img_ed_tower2"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<c_Image> image = slot(name);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->frames.size(), 1u);
        EXPECT_EQ(image->width, image->surface->width);
        EXPECT_EQ(image->height, image->surface->height);
    }
    EXPECT_EQ(slot("img_life")->width, 112);
    EXPECT_EQ(slot("img_life")->height, 39);
    // The grid and the whole picture of one file are two loads of the same picture.
    EXPECT_EQ(slot("img_ed_water")->surface->width, slot("img_ed_water_whole")->surface->width);
    EXPECT_NE(slot("img_ed_water")->surface, slot("img_ed_water_whole")->surface);
}

// Some strips grab the same region of an atlas: each is an image of its own, with its handle.
TEST_F(BootedArt, StripsOfOneRegionAreSeparateImages) {
    boot_through_step(4);
    struct Pair {
        const char* full;
        const char* other;
        int other_frames;
        float other_handle_x, other_handle_y;
    };
    const Pair pairs[] = {
        {"img_enemy_atlas1_28", "img_enemy_atlas1_30", 1, 21, 18},
        {"img_enemy_atlas1_29", "img_enemy_atlas1_31", 1, 22, 18},
        {"img_enemy_atlas2_34", "img_enemy_atlas2_35", 4, 14, 13},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.other);
        const std::shared_ptr<c_Image> full = slot(p.full);
        const std::shared_ptr<c_Image> other = slot(p.other);
        ASSERT_NE(full, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(full, other);
        EXPECT_EQ(full->surface, other->surface);
        EXPECT_EQ(full->frames[0].x, other->frames[0].x);
        EXPECT_EQ(full->frames[0].y, other->frames[0].y);
        EXPECT_EQ(full->width, other->width);
        EXPECT_EQ(full->height, other->height);
        EXPECT_EQ(static_cast<int>(other->frames.size()), p.other_frames);
        EXPECT_EQ(full->handle_x, 0);
        EXPECT_EQ(full->handle_y, 0);
        EXPECT_EQ(other->handle_x, p.other_handle_x);
        EXPECT_EQ(other->handle_y, p.other_handle_y);
    }
}

// The top rows of two area-7 strips: same origins, width and count as the full strips, 10 pixels
// high, with the full frames' handle below them.
TEST_F(BootedArt, AreaSevenTopRowStripsMatchTheirFullStrips) {
    boot_through_step(11);
    for (auto [full_name, top_name] : {std::pair{"img_level_7_atlas_27", "img_level_7_atlas_61"},
                                       std::pair{"img_level_7_atlas_28", "img_level_7_atlas_62"}}) {
        SCOPED_TRACE(top_name);
        const std::shared_ptr<c_Image> full = slot(full_name);
        const std::shared_ptr<c_Image> top = slot(top_name);
        ASSERT_NE(full, nullptr);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(full->height, 59);
        EXPECT_EQ(top->height, 10);
        EXPECT_EQ(top->width, full->width);
        ASSERT_EQ(top->frames.size(), full->frames.size());
        for (size_t i = 0; i < top->frames.size(); ++i) {
            EXPECT_EQ(top->frames[i].x, full->frames[i].x);
            EXPECT_EQ(top->frames[i].y, full->frames[i].y);
        }
        EXPECT_EQ(top->handle_x, 27);
        EXPECT_EQ(top->handle_y, 29);
        EXPECT_EQ(full->handle_x, 27);
        EXPECT_EQ(full->handle_y, 29);
    }
}

// A strip lives on its atlas's surface and names the atlas; the players' frame sets live on the
// run-time images the recolouring rewrites; the online art goes into the application object.
TEST_F(BootedArt, StripsShareTheSurfaceTheyWereCutFrom) {
    boot_through_step(11);
    struct Strip {
        const char* strip;
        const char* atlas;
    };
    const Strip strips[] = {
        {"img_player_effects_1", "img_player_effects"}, {"img_inter_atlas_1", "img_inter_atlas"},
        {"img_inter_atlas_35", "img_inter_atlas"},      {"img_enemy_atlas1_39", "img_enemy_atlas1"},
        {"img_ed_atlas_1", "img_ed_atlas"},             {"img_level_4_atlas_22", "img_level_4_atlas"},
        {"img_player_atlas_p1_1", "img_player_atlas_p1"}, {"img_player_atlas_p2_23", "img_player_atlas_p2"},
        {"img_player_up_atlas_p1_1", "img_player_up_atlas_p1"}, {"img_life_p2_1", "img_life_p2"},
    };
    for (const Strip& s : strips) {
        SCOPED_TRACE(s.strip);
        const std::shared_ptr<c_Image> strip = slot(s.strip);
        const std::shared_ptr<c_Image> atlas = slot(s.atlas);
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(strip->surface, atlas->surface);
        EXPECT_EQ(strip->source, atlas);
    }
    ASSERT_NE(app_->img_netplay_atlas, nullptr);
    ASSERT_NE(app_->img_netplay_atlas_13, nullptr);
    EXPECT_EQ(app_->img_netplay_atlas_13->source, app_->img_netplay_atlas);
    EXPECT_EQ(app_->img_netplay_atlas_13->frames[0].x, 22);
    EXPECT_EQ(app_->img_netplay_atlas_13->frames[0].y, 2);
    EXPECT_EQ(app_->img_netplay_atlas_13->width, 16);
    EXPECT_EQ(app_->img_netplay_atlas_13->height, 28);
    ASSERT_NE(app_->img_netplay_mess, nullptr);
    EXPECT_EQ(app_->img_netplay_mess->frames.size(), 1u);
}

TEST_F(BootedArt, FullViewImagesAreFilledAndTheFillBufferIsLeftWhite) {
    boot_through_step(1);
    struct Fill {
        const char* name;
        uint32_t argb;
    };
    for (const Fill& f : {Fill{"img_fullscreen_tint", 0xFFFCE4A0}, Fill{"img_fullscreen_white", 0xFFFFFFFF}}) {
        SCOPED_TRACE(f.name);
        const std::shared_ptr<c_Image> image = slot(f.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->surface->width, 320);
        EXPECT_EQ(image->surface->height, 240);
        const Array<int> drawn = test::drawn_and_read_back(*image->surface);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), static_cast<int>(f.argb)), 320 * 240);
    }
    EXPECT_EQ(std::count(app_->screen_pixels.begin(), app_->screen_pixels.end(), static_cast<int>(0xFFFFFFFF)), 320 * 240);
    for (const char* name : {"img_player_atlas_p1", "img_player_atlas_p2", "img_player_up_atlas_p1", "img_player_up_atlas_p2"}) {
        EXPECT_NE(slot(name), nullptr) << name;
    }
}

// Step 1 reads every sheet into its array and copies it into both working copies, which stay
// the same arrays; step 2 makes the background grey clear and shows the first variant's copies.
TEST_F(BootedArt, PlayerSheetsAsPixelsAndTheirWorkingCopies) {
    const int* const p1_copy_before = player_atlas_v2_pixels_p1.data();
    boot_through_step(1);
    EXPECT_EQ(player_atlas_v2_pixels_p1.data(), p1_copy_before);
    struct Sheet {
        const Array<int>* loaded;
        const Array<int>* p1;
        const Array<int>* p2;
        size_t size;
    };
    const Sheet sheets[] = {
        {&player_atlas_v1_pixels, &player_atlas_v1_pixels_p1, &player_atlas_v1_pixels_p2, 431u * 414u},
        {&player_atlas_v3_pixels, &player_atlas_v3_pixels_p1, &player_atlas_v3_pixels_p2, 431u * 414u},
        {&player_up_atlas_v2_pixels, &player_up_atlas_v2_pixels_p1, &player_up_atlas_v2_pixels_p2, 288u * 390u},
        {&life_pixels, &life_pixels_p1, &life_pixels_p2, 112u * 39u},
    };
    const int grey = static_cast<int>(k_sheet_background);
    std::vector<long> grey_pixels;
    for (const Sheet& s : sheets) {
        ASSERT_EQ(s.loaded->size(), s.size);
        EXPECT_EQ(*s.p1, *s.loaded);
        EXPECT_EQ(*s.p2, *s.loaded);
        grey_pixels.push_back(std::count(s.loaded->begin(), s.loaded->end(), grey));
        EXPECT_GT(grey_pixels.back(), 0) << "the placeholder sheets stand on the background grey";
    }

    boot_through_step(2);
    const int clear = static_cast<int>(k_sheet_background_clear);
    for (size_t i = 0; i < std::size(sheets); ++i) {
        for (const Array<int>* a : {sheets[i].loaded, sheets[i].p1, sheets[i].p2}) {
            const Array<int> pixels = working_copy_pixels(*a);  // a copy may be kept as colour numbers
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), grey), 0);
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), clear), grey_pixels[i]);
        }
    }
    EXPECT_TRUE(player_atlas_v1_pixels_p1.empty()) << "the placeholder sheets are few-coloured: kept as colour numbers";

    // The first variant's working copies show as they are: opaque pixels exactly, clear ones not
    // at all (the window behind is black).
    const Array<int> drawn = test::drawn_and_read_back(*img_player_atlas_p2->surface);
    const Array<int> p2_copy = working_copy_pixels(player_atlas_v1_pixels_p2);
    ASSERT_EQ(drawn.size(), p2_copy.size());
    int opaque = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const uint32_t want = static_cast<uint32_t>(p2_copy[i]);
        if ((want >> 24) == 0xFF) {
            ++opaque;
            ASSERT_EQ(static_cast<uint32_t>(drawn[i]), want) << "pixel " << i;
        } else if ((want >> 24) == 0) {
            ASSERT_EQ(static_cast<uint32_t>(drawn[i]), 0xFF000000u) << "pixel " << i;
        }
    }
    EXPECT_GT(opaque, 0);
}

// The placeholder sheets are painted in the palettes' key colours: a recolouring with any colour
// sets leaves none of the keys it swaps behind (the black outline is swapped by the flash only).
TEST_F(BootedArt, RecolouringThePlaceholderSheetsLeavesNoKeyColour) {
    boot_through_step(2);
    auto keys_left = [](const Array<int>& pixels, std::vector<uint32_t> keys) {
        long left = 0;
        for (int p : pixels) left += std::count(keys.begin(), keys.end(), static_cast<uint32_t>(p));
        return left;
    };
    const std::vector<uint32_t> greys(slot1_key_colours.begin(), slot1_key_colours.begin() + 5);
    struct Case {
        int variant;
        const Array<int>* side;
        const Array<int>* top_down;
        std::vector<uint32_t> leg_keys;
    };
    const Case cases[] = {
        {0, &player_atlas_v1_pixels_p1, &player_up_atlas_v1_pixels_p1, {slot3_key_colours.begin(), slot3_key_colours.end()}},
        {2, &player_atlas_v3_pixels_p1, &player_up_atlas_v3_pixels_p1, {slot3_key_colours_v3.begin(), slot3_key_colours_v3.end()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        p1_sheet_variant = c.variant;
        p1_colour_1 = 4;
        p1_colour_2 = 5;
        p1_colour_3 = 6;
        p1_colour_4 = 1;
        recolour_p1_sheets();
        recolour_p1_life_icons();
        for (const Array<int>* copy : {c.side, c.top_down}) {
            const Array<int> sheet = working_copy_pixels(*copy);
            ASSERT_FALSE(sheet.empty());
            EXPECT_EQ(keys_left(sheet, greys), 0);
            EXPECT_EQ(keys_left(sheet, {slot2_key_colours.begin(), slot2_key_colours.end()}), 0);
            EXPECT_EQ(keys_left(sheet, c.leg_keys), 0);
            EXPECT_EQ(keys_left(sheet, {slot4_key_colours.begin(), slot4_key_colours.end()}), 0);
            EXPECT_GT(keys_left(sheet, {0xFF000000}), 0) << "the outline stays black";
        }
        const Array<int> life = working_copy_pixels(life_pixels_p1);
        ASSERT_FALSE(life.empty());
        EXPECT_EQ(keys_left(life, greys), 0);
        EXPECT_EQ(keys_left(life, {life_icon_key_colours.begin(), life_icon_key_colours.end()}), 0);
    }
}

}  // namespace test_boot_slots
}  // namespace zv

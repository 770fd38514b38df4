// Player palettes: the swap tables turning key colours into a colour set's colours, the order the
// swaps of one recolouring work in, which arrays and images each player's recolouring reads and
// writes, and the preparation of the sheets at the end of boot step 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/buffers.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/slots.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "players/palettes.h"
#include "players/player_colours.h"
#include "support/test_host.h"

namespace zv {
namespace test_palettes {

using SwapFn = void (*)(int, Array<int>&, const Array<int>&);

int px(uint32_t argb) { return static_cast<int>(argb); }

// ---- One key colour through one swap --------------------------------------------------------------

struct SwapCase {
    const char* name;
    SwapFn swap;
    int set;
    uint32_t in;
    uint32_t out;
};

TEST(ColourSwap, KeyColoursBecomeTheSetsColours) {
    const SwapCase cases[] = {
        {"slot 1 set 9, darkest grey", swap_slot1_colours, 9, 0xFF707070, 0xFF7C0800},
        {"slot 1 set 0, lightest grey", swap_slot1_colours, 0, 0xFFEBEBEB, 0xFFFFFFFF},
        {"slot 1 set 2 keeps the outline", swap_slot1_colours, 2, 0xFF000000, 0xFF000000},
        {"slot 1 set 10 turns the outline light", swap_slot1_colours, 10, 0xFF000000, 0xFFFCE4A0},
        {"slot 1 set 10 keeps the lightest grey", swap_slot1_colours, 10, 0xFFEBEBEB, 0xFFEBEBEB},
        {"slot 1 set 10 is set 2 otherwise", swap_slot1_colours, 10, 0xFF707070, 0xFF2038EC},
        {"slot 1 set 1, first variants", swap_slot1_colours, 1, 0xFFB7B7B7, 0xFF58F898},
        {"slot 1 set 1, third variant", swap_slot1_colours_v3, 1, 0xFFB7B7B7, 0xFF3CBCFC},
        {"slot 1 set 1, third variant, light grey", swap_slot1_colours_v3, 1, 0xFFEBEBEB, 0xFFFFFFFF},
        {"slot 1 set 5, third variant as the others", swap_slot1_colours_v3, 5, 0xFF959595, 0xFF887000},
        {"slot 2 set 8", swap_slot2_colours, 8, 0xFF9D0039, 0xFF8D008D},
        {"slot 2 set 8, middle key", swap_slot2_colours, 8, 0xFFED145A, 0xFFBC00BC},
        {"slot 3 set 3", swap_slot3_colours, 3, 0xFF39B44A, 0xFFFC9838},
        {"slot 3 set 6, light key", swap_slot3_colours, 6, 0xFF82CA9C, 0xFFD82800},
        {"slot 3 ignores the third variant's keys", swap_slot3_colours, 6, 0xFF005E20, 0xFF005E20},
        {"slot 3 set 6, third variant", swap_slot3_colours_v3, 6, 0xFF005E20, 0xFF006F00},
        {"slot 3 set 2, third variant, shared key", swap_slot3_colours_v3, 2, 0xFF39B44A, 0xFFFCD8A8},
        {"slot 4 set 0", swap_slot4_colours, 0, 0xFF005B7F, 0xFF787878},
        {"slot 4 set 5, light key", swap_slot4_colours, 5, 0xFF00BFF3, 0xFFFCC4FC},
        {"life icons set 3", swap_life_icon_colours, 3, 0xFF00ADEF, 0xFFC84C0C},
        {"life icons set 0, third variant", swap_life_icon_colours_v3, 0, 0xFF0076A3, 0xFFFC9838},
        {"life icons set 0, third variant, light key", swap_life_icon_colours_v3, 0, 0xFFBAF4FF, 0xFFFFFFFF},
        {"another colour", swap_slot2_colours, 0, 0xFF123456, 0xFF123456},
        {"a key colour with another alpha", swap_slot1_colours, 9, 0x80707070, 0x80707070},
        {"the clear background", swap_slot4_colours, 0, k_sheet_background_clear, k_sheet_background_clear},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The slot-1 swaps start from the source; the others from the destination.
        const Array<int> source = {px(c.in)};
        Array<int> destination = {px(c.in)};
        c.swap(c.set, destination, source);
        EXPECT_EQ(static_cast<uint32_t>(destination[0]), c.out);
    }
}

TEST(ColourSwap, ASetOutsideTheTableChangesNothing) {
    struct Case {
        SwapFn swap;
        int set;
    };
    const Case cases[] = {{swap_slot1_colours, 11},   {swap_slot1_colours, -1}, {swap_slot2_colours, 10},
                          {swap_slot3_colours, 7},    {swap_slot3_colours_v3, 7}, {swap_slot4_colours, 7},
                          {swap_life_icon_colours, 7}, {swap_slot1_colours_v3, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const Array<int> source = {px(0xFF707070), px(0xFF9D0039), px(0xFF39B44A), px(0xFF005B7F), px(0xFF0076A3)};
        Array<int> destination = {px(0xFF005B7F), px(0xFF0076A3), px(0xFF9D0039), px(0xFF707070), px(0xFF39B44A)};
        const Array<int> before = destination;
        c.swap(c.set, destination, source);
        EXPECT_EQ(destination, before);
    }
}

// Pair after pair on the same pixel: a pair whose key is an earlier pair's replacement swaps again.
TEST(ColourSwap, LaterPairsSeeWhatEarlierPairsMade) {
    const uint32_t keys[] = {0xFF000001, 0xFF000002};
    const uint32_t sets[] = {0xFF000002, 0xFF000003};
    const ColourSwapTable chain{keys, sets, false};
    Array<int> pixels = {px(0xFF000001), px(0xFF000002), px(0xFF000003)};
    apply_colour_swap(chain, 0, pixels, {});
    EXPECT_EQ(pixels, (Array<int>{px(0xFF000003), px(0xFF000003), px(0xFF000003)}));
}

// Slot 1 copies the source into the destination as it swaps; slots 2 to 4 ignore the source.
TEST(ColourSwap, OnlyTheSlotOneSwapReadsTheSource) {
    const Array<int> source = {px(0xFF707070), px(0xFF9D0039), px(0xFF424242)};
    Array<int> destination = {px(0xFF111111), px(0xFF222222), px(0xFF333333)};
    swap_slot2_colours(0, destination, source);
    EXPECT_EQ(destination, (Array<int>{px(0xFF111111), px(0xFF222222), px(0xFF333333)}));
    swap_slot1_colours(0, destination, source);
    EXPECT_EQ(destination, (Array<int>{px(0xFF183C5C), px(0xFF9D0039), px(0xFF424242)}));
    swap_slot2_colours(0, destination, source);
    EXPECT_EQ(destination, (Array<int>{px(0xFF183C5C), px(0xFF787878), px(0xFF424242)}));
}

// ---- Recolouring the players' arrays -------------------------------------------------------------

// One of each slot's first key colours, a third-variant leg colour, a life-icon colour, another
// colour and the clear background.
const Array<int> sample_keys = {px(0xFF707070), px(0xFF9D0039), px(0xFF39B44A), px(0xFF005B7F),
                                px(0xFF005E20), px(0xFF0076A3), px(0xFF123456), px(k_sheet_background_clear)};

void paint_samples(Array<int>& sheet) {
    for (size_t i = 0; i < sheet.size(); ++i) sheet[i] = sample_keys[i % sample_keys.size()];
}

Array<int> first_samples(const Array<int>& sheet) { return Array<int>(sheet.begin(), sheet.begin() + 8); }

class Recolouring : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        for (Array<int>* sheet : {&player_atlas_v1_pixels, &player_atlas_v2_pixels, &player_atlas_v3_pixels,
                                  &player_up_atlas_v1_pixels, &player_up_atlas_v2_pixels, &player_up_atlas_v3_pixels,
                                  &life_pixels}) {
            paint_samples(*sheet);
        }
    }
};

TEST_F(Recolouring, DefaultColoursOfPlayerOneOnTheFirstVariant) {
    reset_player_colours();
    recolour_p1_sheet();
    EXPECT_EQ(first_samples(player_atlas_v1_pixels_p1),
              (Array<int>{px(0xFF7C0800), px(0xFF8D008D), px(0xFFFC9838), px(0xFF787878), px(0xFF005E20),
                          px(0xFF0076A3), px(0xFF123456), px(k_sheet_background_clear)}));
    EXPECT_EQ(first_samples(player_atlas_v1_pixels), first_samples(sample_keys)) << "the loaded sheet is only read";
}

TEST_F(Recolouring, TheDefaultColourSlots) {
    reset_player_colours();
    EXPECT_EQ((std::vector<int>{p1_colour_1, p1_colour_2, p1_colour_3, p1_colour_4}), (std::vector<int>{9, 8, 3, 0}));
    EXPECT_EQ((std::vector<int>{p2_colour_1, p2_colour_2, p2_colour_3, p2_colour_4}), (std::vector<int>{2, 7, 3, 3}));
}

// Each variant reads its own sheets and writes the player's copies of them, through the tables of
// its variant: set 1 of slot 1 and the leg colours differ on the third.
TEST_F(Recolouring, TheVariantPicksTheSheetsAndTheTables) {
    struct Case {
        int variant;
        Array<int>* side_copy;
        Array<int>* top_down_copy;
        uint32_t grey_out;    // 0xFFB7B7B7 through slot 1 set 1
        uint32_t leg_out;     // 0xFF39B44A through slot 3 set 2
        uint32_t v3_leg_out;  // 0xFF005E20 through slot 3 set 2
    };
    const Case cases[] = {
        {0, &player_atlas_v1_pixels_p2, &player_up_atlas_v1_pixels_p2, 0xFF58F898, 0xFF009038, 0xFF005E20},
        {1, &player_atlas_v2_pixels_p2, &player_up_atlas_v2_pixels_p2, 0xFF58F898, 0xFF009038, 0xFF005E20},
        {2, &player_atlas_v3_pixels_p2, &player_up_atlas_v3_pixels_p2, 0xFF3CBCFC, 0xFFFCD8A8, 0xFFC84C0C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        SetUp();  // every case from clean copies
        p2_sheet_variant = c.variant;
        p2_colour_1 = 1;
        p2_colour_2 = 0;
        p2_colour_3 = 2;
        p2_colour_4 = 0;
        for (Array<int>* loaded : {&player_atlas_v1_pixels, &player_atlas_v2_pixels, &player_atlas_v3_pixels}) {
            (*loaded)[0] = px(0xFFB7B7B7);
            (*loaded)[1] = px(0xFF39B44A);
            (*loaded)[2] = px(0xFF005E20);
        }
        recolour_p2_sheets();
        EXPECT_EQ(static_cast<uint32_t>((*c.side_copy)[0]), c.grey_out);
        EXPECT_EQ(static_cast<uint32_t>((*c.side_copy)[1]), c.leg_out);
        EXPECT_EQ(static_cast<uint32_t>((*c.side_copy)[2]), c.v3_leg_out);
        EXPECT_NE(first_samples(*c.top_down_copy), Array<int>(8, 0)) << "the top-down copy is recoloured too";
        // Only the chosen variant's copies of player 2 were written.
        for (Array<int>* copy : {&player_atlas_v1_pixels_p2, &player_atlas_v2_pixels_p2, &player_atlas_v3_pixels_p2,
                                 &player_up_atlas_v1_pixels_p2, &player_up_atlas_v2_pixels_p2,
                                 &player_up_atlas_v3_pixels_p2}) {
            if (copy == c.side_copy || copy == c.top_down_copy) continue;
            EXPECT_EQ(std::count(copy->begin(), copy->end(), 0), static_cast<long>(copy->size()));
        }
    }
}

TEST_F(Recolouring, OneSheetRecoloursOnlyTheSideView) {
    p1_sheet_variant = 0;
    reset_player_colours();
    recolour_p1_sheet();
    EXPECT_NE(first_samples(player_atlas_v1_pixels_p1), Array<int>(8, 0));
    EXPECT_EQ(std::count(player_up_atlas_v1_pixels_p1.begin(), player_up_atlas_v1_pixels_p1.end(), 0),
              static_cast<long>(player_up_atlas_v1_pixels_p1.size()));
}

TEST_F(Recolouring, AVariantOutsideTheThreeRecoloursNothing) {
    reset_player_colours();
    for (int variant : {3, -1}) {
        p1_sheet_variant = variant;
        recolour_p1_sheets();
        recolour_p1_life_icons();
    }
    for (Array<int>* copy : {&player_atlas_v1_pixels_p1, &player_atlas_v2_pixels_p1, &player_atlas_v3_pixels_p1,
                             &player_up_atlas_v1_pixels_p1, &life_pixels_p1}) {
        EXPECT_EQ(std::count(copy->begin(), copy->end(), 0), static_cast<long>(copy->size()));
    }
}

// The life icons swap slot 1 and their own slot-3 colours, and nothing of slots 2 and 4.
TEST_F(Recolouring, LifeIconsSwapSlotOneAndTheirOwnLegColours) {
    struct Case {
        int variant;
        uint32_t grey_out;  // 0xFF707070, slot 1 set 0
        uint32_t icon_out;  // 0xFF0076A3, slot 3 set 0
    };
    for (const Case& c : {Case{1, 0xFF183C5C, 0xFF183C5C}, Case{2, 0xFF183C5C, 0xFFFC9838}}) {
        SCOPED_TRACE(c.variant);
        p1_sheet_variant = c.variant;
        p1_colour_1 = 0;
        p1_colour_2 = 0;
        p1_colour_3 = 0;
        p1_colour_4 = 0;
        recolour_p1_life_icons();
        EXPECT_EQ(first_samples(life_pixels_p1),
                  (Array<int>{px(c.grey_out), px(0xFF9D0039), px(0xFF39B44A), px(0xFF005B7F), px(0xFF005E20),
                              px(c.icon_out), px(0xFF123456), px(k_sheet_background_clear)}));
    }
}

// ---- With the run-time images ----------------------------------------------------------------------

// What the picture shows of an array: opaque pixels as they are, clear ones as the black behind.
Array<int> as_shown(const Array<int>& pixels) {
    Array<int> shown(pixels);
    for (int& p : shown) {
        if ((static_cast<uint32_t>(p) >> 24) == 0) p = px(0xFF000000);
    }
    return shown;
}

std::shared_ptr<c_Image> run_time_image(int w, int h) { return fw_image_from_surface(1, 0, fw_create_surface(w, h)); }

class RecolouredImages : public Recolouring {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        Recolouring::SetUp();
        img_player_atlas_p1 = run_time_image(431, 414);
        img_player_atlas_p2 = run_time_image(431, 414);
        img_player_up_atlas_p1 = run_time_image(288, 390);
        img_player_up_atlas_p2 = run_time_image(288, 390);
        img_life_p1 = run_time_image(112, 39);
        img_life_p2 = run_time_image(112, 39);
    }
};

TEST_F(RecolouredImages, PlayerTwoNeverTouchesPlayerOnesArraysOrImages) {
    reset_player_colours();
    p1_sheet_variant = 0;
    p2_sheet_variant = 0;
    recolour_p1_sheets();
    recolour_p1_life_icons();
    const Array<int> p1_side = player_atlas_v1_pixels_p1;
    const Array<int> p1_top_down = player_up_atlas_v1_pixels_p1;
    const Array<int> p1_life = life_pixels_p1;
    const Array<int> p1_side_shown = test::drawn_and_read_back(*img_player_atlas_p1->surface);
    EXPECT_EQ(p1_side_shown, as_shown(p1_side));

    recolour_p2_sheets();
    recolour_p2_life_icons();
    EXPECT_EQ(player_atlas_v1_pixels_p1, p1_side);
    EXPECT_EQ(player_up_atlas_v1_pixels_p1, p1_top_down);
    EXPECT_EQ(life_pixels_p1, p1_life);
    EXPECT_EQ(test::drawn_and_read_back(*img_player_atlas_p1->surface), p1_side_shown);
    EXPECT_EQ(test::drawn_and_read_back(*img_life_p1->surface), as_shown(p1_life));
    // Player 2's own colours differ from player 1's and are what its images show.
    EXPECT_NE(player_atlas_v1_pixels_p2, p1_side);
    EXPECT_EQ(test::drawn_and_read_back(*img_player_atlas_p2->surface), as_shown(player_atlas_v1_pixels_p2));
    EXPECT_EQ(test::drawn_and_read_back(*img_player_up_atlas_p2->surface), as_shown(player_up_atlas_v1_pixels_p2));
    EXPECT_EQ(test::drawn_and_read_back(*img_life_p2->surface), as_shown(life_pixels_p2));
}

// The flash recolours the side view with set 10 of slot 1 every other frame: the image follows.
TEST_F(RecolouredImages, TheSideViewImageFollowsEachRecolouring) {
    reset_player_colours();
    for (int set : {10, 9, 10}) {
        SCOPED_TRACE(set);
        p1_colour_1 = set;
        recolour_p1_sheet();
        EXPECT_EQ(test::drawn_and_read_back(*img_player_atlas_p1->surface), as_shown(player_atlas_v1_pixels_p1));
    }
}

TEST_F(RecolouredImages, RecolouringTheLifeIconsGrabsBothPlayersIconsAgain) {
    prepare_player_sheets();
    const std::shared_ptr<c_Image> p1_small = img_life_p1_1;
    const std::shared_ptr<c_Image> p2_large = img_life_p2_2;
    recolour_p2_life_icons();
    ASSERT_NE(img_life_p1_1, nullptr);
    ASSERT_NE(img_life_p2_2, nullptr);
    EXPECT_NE(img_life_p1_1, p1_small);
    EXPECT_NE(img_life_p2_2, p2_large);
    EXPECT_EQ(img_life_p2_2->surface, img_life_p2->surface);
    EXPECT_EQ(img_life_p2_2->frames[0].y, 19);
}

TEST_F(RecolouredImages, PreparationClearsTheGreyShowsTheFirstVariantAndGrabsEveryFrameSet) {
    // Every array gets the background grey beside its samples.
    std::vector<Array<int>*> arrays;
    for (Array<int>* a : {&player_atlas_v1_pixels, &player_atlas_v1_pixels_p1, &player_atlas_v1_pixels_p2,
                          &player_atlas_v2_pixels, &player_atlas_v2_pixels_p1, &player_atlas_v2_pixels_p2,
                          &player_atlas_v3_pixels, &player_atlas_v3_pixels_p1, &player_atlas_v3_pixels_p2,
                          &player_up_atlas_v1_pixels, &player_up_atlas_v1_pixels_p1, &player_up_atlas_v1_pixels_p2,
                          &player_up_atlas_v2_pixels, &player_up_atlas_v2_pixels_p1, &player_up_atlas_v2_pixels_p2,
                          &player_up_atlas_v3_pixels, &player_up_atlas_v3_pixels_p1, &player_up_atlas_v3_pixels_p2,
                          &life_pixels, &life_pixels_p1, &life_pixels_p2}) {
        paint_samples(*a);
        for (size_t i = 3; i < a->size(); i += 5) (*a)[i] = px(k_sheet_background);
        arrays.push_back(a);
    }
    Array<int> expected_v1 = player_atlas_v1_pixels;
    std::replace(expected_v1.begin(), expected_v1.end(), px(k_sheet_background), px(k_sheet_background_clear));

    prepare_player_sheets();
    for (Array<int>* a : arrays) {
        const Array<int> pixels = working_copy_pixels(*a);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), px(k_sheet_background)), 0);
        EXPECT_EQ(first_samples(pixels), (Array<int>{sample_keys[0], sample_keys[1], sample_keys[2],
                                                     px(k_sheet_background_clear), sample_keys[4], sample_keys[5],
                                                     sample_keys[6], sample_keys[7]}));
    }
    EXPECT_EQ(working_copy_pixels(player_atlas_v1_pixels_p1), expected_v1);
    EXPECT_EQ(test::drawn_and_read_back(*img_player_atlas_p1->surface), as_shown(expected_v1));
    EXPECT_EQ(test::drawn_and_read_back(*img_player_up_atlas_p2->surface),
              as_shown(working_copy_pixels(player_up_atlas_v1_pixels_p2)));
    EXPECT_EQ(test::drawn_and_read_back(*img_life_p1->surface), as_shown(working_copy_pixels(life_pixels_p1)));

    struct Sets {
        const char* prefix;
        int count;
        const std::shared_ptr<c_Image>* image;
    };
    const Sets sets[] = {
        {"img_player_atlas_p1_", 23, &img_player_atlas_p1}, {"img_player_atlas_p2_", 23, &img_player_atlas_p2},
        {"img_player_up_atlas_p1_", 10, &img_player_up_atlas_p1}, {"img_player_up_atlas_p2_", 10, &img_player_up_atlas_p2},
        {"img_life_p1_", 2, &img_life_p1}, {"img_life_p2_", 2, &img_life_p2},
    };
    for (const Sets& s : sets) {
        for (int n = 1; n <= s.count; ++n) {
            const std::string name = s.prefix + std::to_string(n);
            const auto found = std::find_if(image_slots.begin(), image_slots.end(),
                                            [&](const ImageSlot& slot) { return name == slot.name; });
            ASSERT_NE(found, image_slots.end()) << name;
            ASSERT_NE(*found->slot, nullptr) << name;
            EXPECT_EQ((*found->slot)->surface, (*s.image)->surface) << name;
        }
    }
}


// ---- Sheets kept as colour numbers -------------------------------------------------------------------

// Every colour a swap looks for, colours that are some set's replacement (so a later swap may see
// them), the clear background, a key colour with another alpha, and a few others.
const Array<int> table_fixture_colours = [] {
    Array<int> colours;
    for (const ColourSwapTable* table : {&slot1_swap, &slot1_swap_v3, &slot2_swap, &slot3_swap, &slot3_swap_v3,
                                         &slot4_swap, &life_icon_swap, &life_icon_swap_v3}) {
        for (uint32_t key : table->keys) colours.push_back(px(key));
    }
    for (uint32_t other : {0xFF787878u, 0xFFBCBCBCu, 0xFFFCE4A0u, 0xFF2038ECu, 0x80707070u, 0xFF123456u,
                           0x7F39B44Au, k_sheet_background_clear, 0x00000000u}) {
        colours.push_back(px(other));
    }
    return colours;
}();

// A sheet in bands of the fixture's colours, in a pattern no two arrays share.
void paint_table_fixture(Array<int>& sheet, size_t seed) {
    const size_t n = table_fixture_colours.size();
    for (size_t i = 0; i < sheet.size(); ++i) sheet[i] = table_fixture_colours[(i / 3 + i * seed / 97 + seed) % n];
}

// Where two pictures first differ, or "" when they are the same.
std::string first_difference(const Array<int>& got, const Array<int>& expected) {
    if (got.size() != expected.size()) return "sizes " + std::to_string(got.size()) + " and " + std::to_string(expected.size());
    if (got == expected) return "";  // one comparison of the whole pictures; the walk below names the pixel
    const auto [a, b] = std::mismatch(got.begin(), got.end(), expected.begin());
    if (a == got.end()) return "";
    return "pixel " + std::to_string(a - got.begin()) + ": " + std::to_string(static_cast<uint32_t>(*a)) + " against " +
           std::to_string(static_cast<uint32_t>(*b));
}

// Each prepared sheet's recolourings against the pixel path: the same swaps over a plain copy of the
// loaded sheet, written into an image of its own as pixels. Both players, every variant, every set of
// every slot (and one past either end), the life icons, the flash presets and the colours put back
// after the flash: the images draw the same pictures, byte for byte, as the pixel path's.
TEST_F(RecolouredImages, TheColourTableDrawsWhatThePixelPathDraws) {
    std::vector<Array<int>*> loaded = {&player_atlas_v1_pixels,    &player_atlas_v2_pixels,    &player_atlas_v3_pixels,
                                       &player_up_atlas_v1_pixels, &player_up_atlas_v2_pixels, &player_up_atlas_v3_pixels,
                                       &life_pixels};
    std::vector<std::pair<Array<int>*, Array<int>*>> copies = {
        {&player_atlas_v1_pixels_p1, &player_atlas_v1_pixels_p2},       {&player_atlas_v2_pixels_p1, &player_atlas_v2_pixels_p2},
        {&player_atlas_v3_pixels_p1, &player_atlas_v3_pixels_p2},       {&player_up_atlas_v1_pixels_p1, &player_up_atlas_v1_pixels_p2},
        {&player_up_atlas_v2_pixels_p1, &player_up_atlas_v2_pixels_p2}, {&player_up_atlas_v3_pixels_p1, &player_up_atlas_v3_pixels_p2},
        {&life_pixels_p1, &life_pixels_p2}};
    for (size_t i = 0; i < loaded.size(); ++i) {
        paint_table_fixture(*loaded[i], i + 1);
        *copies[i].first = *copies[i].second = *loaded[i];  // as the loader leaves them
    }
    prepare_player_sheets();
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_TRUE(copies[i].first->empty() && copies[i].second->empty()) << "sheet " << i << " is kept as colour numbers";
    }
    fw_upload_surface(*img_player_atlas_p1->surface);  // its texture is made later
    ASSERT_NE(img_player_atlas_p1->surface->palette, 0u) << "the image holds colour numbers";

    // The pixel path's arrays: every player's copy of every sheet, as the preparation left them.
    Array<int> side[2][3], top_down[2][3], life[2];
    for (int p : {0, 1}) {
        for (int v = 0; v < 3; ++v) {
            side[p][v] = *loaded[static_cast<size_t>(v)];
            top_down[p][v] = *loaded[static_cast<size_t>(3 + v)];
        }
        life[p] = life_pixels;
    }
    const std::shared_ptr<c_Image> reference[] = {run_time_image(431, 414), run_time_image(288, 390), run_time_image(112, 39)};
    int* const slots[2][4] = {{&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4},
                              {&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4}};
    const std::shared_ptr<c_Image>* const images[2][3] = {{&img_player_atlas_p1, &img_player_up_atlas_p1, &img_life_p1},
                                                          {&img_player_atlas_p2, &img_player_up_atlas_p2, &img_life_p2}};

    // The same picture both ways: the player's image against the pixels written into the reference.
    auto compare = [&](int p, int which, const Array<int>& pixels, const std::string& step) {
        const c_Image& shown = **images[p][which];
        fw_write_pixels(*reference[which], pixels, 0, 0, shown.surface->width, shown.surface->height, 0, shown.surface->width);
        const Array<int> by_table = test::drawn_and_read_back(*shown.surface);
        EXPECT_EQ(first_difference(by_table, test::drawn_and_read_back(*reference[which]->surface)), "") << step;
    };
    // The pixel path of one recolouring of player p's sheets (which: 0 side view, 1 top-down, 2 life icons).
    auto pixel_path = [&](int p, int which) -> const Array<int>& {
        const int v = *(p == 0 ? &p1_sheet_variant : &p2_sheet_variant);
        const bool third = v == 2;
        const int s[4] = {*slots[p][0], *slots[p][1], *slots[p][2], *slots[p][3]};
        if (which == 2) {
            (third ? swap_slot1_colours_v3 : swap_slot1_colours)(s[0], life[p], life_pixels);
            (third ? swap_life_icon_colours_v3 : swap_life_icon_colours)(s[2], life[p], life_pixels);
            return life[p];
        }
        Array<int>& out = which == 0 ? side[p][v] : top_down[p][v];
        const Array<int>& in = *loaded[static_cast<size_t>(which * 3 + v)];
        (third ? swap_slot1_colours_v3 : swap_slot1_colours)(s[0], out, in);
        swap_slot2_colours(s[1], out, in);
        (third ? swap_slot3_colours_v3 : swap_slot3_colours)(s[2], out, in);
        swap_slot4_colours(s[3], out, in);
        return out;
    };

    const int last_set[4] = {10, 9, 6, 6};
    for (int p : {0, 1}) {
        for (int v = 0; v < 3; ++v) {
            (p == 0 ? p1_sheet_variant : p2_sheet_variant) = v;
            reset_player_colours();
            for (int k = 0; k < 4; ++k) {
                for (int set = -1; set <= last_set[k] + 1; ++set) {
                    const std::string step = "player " + std::to_string(p + 1) + ", variant " + std::to_string(v) +
                                             ", slot " + std::to_string(k + 1) + " set " + std::to_string(set);
                    *slots[p][k] = set;
                    if (p == 0) {
                        recolour_p1_sheets();
                        recolour_p1_life_icons();
                    } else {
                        recolour_p2_sheets();
                        recolour_p2_life_icons();
                    }
                    for (int which = 0; which < 3; ++which) compare(p, which, pixel_path(p, which), step);
                }
                *slots[p][k] = std::min(k, last_set[k]);
            }
            // The flash: the presets in turn on the side view, then the player's own colours again.
            int own[4];
            for (int k = 0; k < 4; ++k) own[k] = *slots[p][k];
            for (int phase : {0, 1, 2, 0, 1, 2}) {
                apply_flash_preset(p, phase);
                recolour_side_view_of(p);
                compare(p, 0, pixel_path(p, 0), "flash of player " + std::to_string(p + 1) + ", variant " +
                                                    std::to_string(v) + ", phase " + std::to_string(phase));
            }
            for (int k = 0; k < 4; ++k) *slots[p][k] = own[k];
            recolour_side_view_of(p);
            compare(p, 0, pixel_path(p, 0), "after the flash, player " + std::to_string(p + 1) + ", variant " + std::to_string(v));
        }
    }
    // The copies still stand for what the pixel path made.
    EXPECT_EQ(working_copy_pixels(player_atlas_v3_pixels_p2), side[1][2]);
    EXPECT_EQ(working_copy_pixels(player_up_atlas_v2_pixels_p1), top_down[0][1]);
    EXPECT_EQ(working_copy_pixels(life_pixels_p1), life[0]);
}

// Step 2 leaves the six sheets' textures to be made later. Whatever comes first (the uploads' turn
// whole or in short turns, a draw, a read of the texture, a pixel write, a recolouring, the flash),
// every image then holds its whole sheet, as colour numbers unless pixels were written into it, and
// draws what the pixel path draws.
TEST_F(RecolouredImages, ASheetMadeLaterIsWholeWhateverComesFirst) {
    enum class First { turn, short_turns, draw, texture_read, pixel_write, recolouring, flash };
    const struct {
        const char* name;
        First first;
    } cases[] = {
        {"the uploads' turn", First::turn},         {"short turns of the uploads", First::short_turns},
        {"a draw", First::draw},                    {"a read of the texture", First::texture_read},
        {"a pixel write", First::pixel_write},      {"a recolouring of player 1", First::recolouring},
        {"the flash on player 1", First::flash},
    };
    Array<int>* const loaded[] = {&player_atlas_v1_pixels, &player_up_atlas_v1_pixels, &life_pixels};
    const std::pair<Array<int>*, Array<int>*> copies[] = {{&player_atlas_v1_pixels_p1, &player_atlas_v1_pixels_p2},
                                                           {&player_up_atlas_v1_pixels_p1, &player_up_atlas_v1_pixels_p2},
                                                           {&life_pixels_p1, &life_pixels_p2}};
    const std::shared_ptr<c_Image>* const images[2][3] = {{&img_player_atlas_p1, &img_player_up_atlas_p1, &img_life_p1},
                                                          {&img_player_atlas_p2, &img_player_up_atlas_p2, &img_life_p2}};
    const std::shared_ptr<c_Image> reference[] = {run_time_image(431, 414), run_time_image(288, 390), run_time_image(112, 39)};
    const Array<int> patch(6 * 4, px(0x80FF00FF));
    size_t seed = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max());  // none left from before
        for (size_t i = 0; i < 3; ++i) {
            paint_table_fixture(*loaded[i], seed++);
            *copies[i].first = *copies[i].second = *loaded[i];
        }
        p1_sheet_variant = p2_sheet_variant = 0;
        reset_player_colours();
        prepare_player_sheets();
        for (const auto& player : images) {
            for (const std::shared_ptr<c_Image>* image : player) {
                const c_Surface& surface = *(*image)->surface;
                EXPECT_TRUE(surface.deferred != nullptr && surface.texture == 0) << "its texture is left for later";
            }
        }
        // What each image must show, by the pixel path: the sheets as prepared, then what the case did.
        Array<int> expected[2][3];
        for (int p : {0, 1}) {
            for (size_t i = 0; i < 3; ++i) expected[p][i] = *loaded[i];
        }
        switch (c.first) {
            case First::turn: EXPECT_TRUE(fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point::max())); break;
            case First::short_turns: {
                int turns = 0;
                while (!fw_upload_deferred_surfaces(std::chrono::steady_clock::now() + std::chrono::microseconds(20))) ++turns;
                EXPECT_GT(turns, 0) << "the six sheets take more than one short turn";
                break;
            }
            case First::draw: break;  // the comparison below draws each image first
            case First::texture_read:
                for (const auto& player : images) {
                    for (const std::shared_ptr<c_Image>* image : player) {
                        const c_Surface& surface = *(*image)->surface;
                        const test::TextureBytes bytes = test::texture_bytes(surface);
                        EXPECT_TRUE(bytes.indexed);
                        EXPECT_EQ(bytes.pixels.size(), static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height));
                    }
                }
                break;
            case First::pixel_write:
                for (int p : {0, 1}) {
                    for (size_t i = 0; i < 3; ++i) {
                        fw_write_pixels(**images[p][i], patch, 30, 5, 6, 4, 0, 6);
                        const int w = (*images[p][i])->surface->width;
                        for (int row = 0; row < 4; ++row) {
                            std::fill_n(expected[p][i].begin() + (5 + row) * w + 30, 6, patch[0]);
                        }
                    }
                }
                break;
            case First::recolouring:
            case First::flash: {
                if (c.first == First::flash) {
                    apply_flash_preset(0, 1);
                    recolour_side_view_of(0);
                } else {
                    p1_colour_1 = 4;
                    p1_colour_2 = 2;
                    recolour_p1_sheets();
                    recolour_p1_life_icons();
                }
                for (size_t i = 0; i < (c.first == First::flash ? 1u : 3u); ++i) {
                    if (i == 2) {
                        swap_slot1_colours(p1_colour_1, expected[0][2], *loaded[2]);
                        swap_life_icon_colours(p1_colour_3, expected[0][2], *loaded[2]);
                        continue;
                    }
                    swap_slot1_colours(p1_colour_1, expected[0][i], *loaded[i]);
                    swap_slot2_colours(p1_colour_2, expected[0][i], *loaded[i]);
                    swap_slot3_colours(p1_colour_3, expected[0][i], *loaded[i]);
                    swap_slot4_colours(p1_colour_4, expected[0][i], *loaded[i]);
                }
                break;
            }
        }
        for (int p : {0, 1}) {
            for (size_t i = 0; i < 3; ++i) {
                const c_Image& image = **images[p][i];
                const int w = image.surface->width, h = image.surface->height;
                fw_write_pixels(*reference[i], expected[p][i], 0, 0, w, h, 0, w);
                const Array<int> drawn = test::drawn_and_read_back(*image.surface);
                EXPECT_TRUE(drawn == test::drawn_and_read_back(*reference[i]->surface)) << "player " << p + 1 << ", image " << i;
                EXPECT_EQ(image.surface->deferred, nullptr);
                EXPECT_EQ(image.surface->palette != 0, c.first != First::pixel_write) << "player " << p + 1 << ", image " << i;
            }
        }
    }
}

// A sheet of more than 256 colours stays a pixel array and recolours as one.
TEST_F(RecolouredImages, ASheetOfMoreThan256ColoursKeepsItsPixels) {
    for (size_t i = 0; i < player_atlas_v1_pixels.size(); ++i) player_atlas_v1_pixels[i] = px(0xFF000000u + (i % 300));
    player_atlas_v1_pixels[0] = px(0xFF707070);
    player_atlas_v1_pixels_p1 = player_atlas_v1_pixels;
    player_atlas_v1_pixels_p2 = player_atlas_v1_pixels;
    prepare_player_sheets();
    EXPECT_EQ(player_atlas_v1_pixels_p1.size(), player_atlas_v1_pixels.size());
    p1_sheet_variant = 0;
    reset_player_colours();
    recolour_p1_sheet();
    EXPECT_EQ(static_cast<uint32_t>(player_atlas_v1_pixels_p1[0]), 0xFF7C0800u);
    EXPECT_EQ(test::drawn_and_read_back(*img_player_atlas_p1->surface), as_shown(player_atlas_v1_pixels_p1));
}

// ---- Numberings made where the sheets were decoded ----------------------------------------------------

struct NumberingCase {
    const char* name;
    Array<int> pixels;
    bool numbered;
    std::vector<uint8_t> numbers;
    std::vector<int> first_pixel;
};

// n different colours, one a pixel, and their numbers and first pixels (0 to n - 1 each).
NumberingCase colours_in_a_row(const char* name, int n) {
    NumberingCase c{name, Array<int>(static_cast<size_t>(n)), n <= 256, {}, {}};
    for (int i = 0; i < n; ++i) c.pixels[static_cast<size_t>(i)] = px(0xFF000000u + static_cast<uint32_t>(i) * 7u);
    if (!c.numbered) return c;
    for (int i = 0; i < n; ++i) {
        c.numbers.push_back(static_cast<uint8_t>(i));
        c.first_pixel.push_back(i);
    }
    return c;
}

TEST(SheetNumbering, NumbersColoursInTheOrderTheyFirstAppear) {
    const int body = px(0xFF707070), grey = px(k_sheet_background), clear = px(k_sheet_background_clear);
    const NumberingCase cases[] = {
        {"three colours, both greys among them", {grey, body, grey, clear, body, clear}, true, {0, 1, 0, 2, 1, 2}, {0, 1, 3}},
        {"one colour", {body, body, body}, true, {0, 0, 0}, {0}},
        {"no pixels", {}, true, {}, {}},
        colours_in_a_row("256 colours", 256),
        colours_in_a_row("257 colours", 257),
    };
    for (const NumberingCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetNumbering numbering;
        numbering.first_pixel = {42};  // what a numbering held before is not kept
        EXPECT_EQ(number_sheet_colours(c.pixels, numbering), c.numbered);
        EXPECT_EQ(numbering.numbers, c.numbers);
        EXPECT_EQ(numbering.first_pixel, c.first_pixel);
    }
}

// The preparation keeps a numbering handed with a sheet only where it fits the pixels it finds then:
// whatever changed after the numbering, the sheet shows its own pixels with the grey cleared, kept as
// colour numbers while its working copies are its pixels.
TEST_F(RecolouredImages, AHandedNumberingIsCheckedAgainstThePixels) {
    struct Case {
        const char* name;
        void (*before_numbering)(Array<int>& sheet);
        void (*after_numbering)(Array<int>& sheet, SheetNumbering& numbering);
        bool copy_changed;  // player 2's working copy differs from the sheet in one pixel
    };
    const Case cases[] = {
        {"as decoded", [](Array<int>&) {}, [](Array<int>&, SheetNumbering&) {}, false},
        {"the sheet stands on both greys", [](Array<int>& sheet) { for (size_t i = 5; i < sheet.size(); i += 11) sheet[i] = px(k_sheet_background); },
         [](Array<int>&, SheetNumbering&) {}, false},
        {"a pixel of a new colour", [](Array<int>&) {}, [](Array<int>& sheet, SheetNumbering&) { sheet[1000] = px(0xFF00FF00); }, false},
        {"two pixels trade colours", [](Array<int>&) {},
         [](Array<int>& sheet, SheetNumbering&) {
             const auto other = std::find_if(sheet.begin(), sheet.end(), [&](int p) { return p != sheet[0]; });
             std::swap(sheet[0], *other);
         },
         false},
        {"a first pixel changed", [](Array<int>&) {},
         [](Array<int>& sheet, SheetNumbering& numbering) { sheet[static_cast<size_t>(numbering.first_pixel.back())] = px(0xFF123456); }, false},
        {"a numbering of another size", [](Array<int>&) {}, [](Array<int>&, SheetNumbering& numbering) { numbering.numbers.pop_back(); }, false},
        {"a number past the colours, on a pixel of colour 0", [](Array<int>&) {},
         [](Array<int>& sheet, SheetNumbering& numbering) {
             sheet[7] = 0;
             numbering.numbers[7] = static_cast<uint8_t>(numbering.first_pixel.size());
         },
         false},
        {"a working copy that is not the sheet", [](Array<int>&) {}, [](Array<int>&, SheetNumbering&) {}, true},
    };
    // The fixture's colours include partly clear ones: the pictures are compared with the pixels
    // written into an image of their own.
    const std::shared_ptr<c_Image> reference = run_time_image(431, 414);
    auto drawn_as_pixels = [&](const Array<int>& pixels) {
        fw_write_pixels(*reference, pixels, 0, 0, 431, 414, 0, 431);
        return test::drawn_and_read_back(*reference->surface);
    };
    size_t seed = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint_table_fixture(player_atlas_v1_pixels, seed++);
        c.before_numbering(player_atlas_v1_pixels);
        SheetNumbering numbering;
        ASSERT_TRUE(number_sheet_colours(player_atlas_v1_pixels, numbering));
        c.after_numbering(player_atlas_v1_pixels, numbering);
        keep_sheet_numbering(player_atlas_v1_pixels, std::move(numbering));
        player_atlas_v1_pixels_p1 = player_atlas_v1_pixels_p2 = player_atlas_v1_pixels;
        if (c.copy_changed) player_atlas_v1_pixels_p2[77] = px(0xFF654321);
        Array<int> expected = player_atlas_v1_pixels;
        std::replace(expected.begin(), expected.end(), px(k_sheet_background), px(k_sheet_background_clear));

        prepare_player_sheets();
        EXPECT_EQ(player_atlas_v1_pixels, expected);
        EXPECT_EQ(player_atlas_v1_pixels_p1.empty(), !c.copy_changed) << "kept as colour numbers unless a copy differs";
        EXPECT_EQ(working_copy_pixels(player_atlas_v1_pixels_p1), expected);
        EXPECT_TRUE(test::drawn_and_read_back(*img_player_atlas_p1->surface) == drawn_as_pixels(expected));
        if (c.copy_changed) {
            expected[77] = px(0xFF654321);
            EXPECT_EQ(player_atlas_v1_pixels_p2, expected);
        }
        EXPECT_TRUE(test::drawn_and_read_back(*img_player_atlas_p2->surface) == drawn_as_pixels(expected));
    }
}

// A sheet checked where it was decoded is handed with the array step 1 puts it in. The preparation
// takes that check while the sheet is still that array and both working copies are still its pixels;
// whatever changed after the hand-over, and for a sheet the decoding thread could not number, it
// comes to what a numbering checked in the preparation comes to: the same arrays, the same kept
// colour numbers and the same pictures, byte for byte.
TEST_F(RecolouredImages, ACheckedSheetComesToWhatANumberingCheckedInThePreparationComesTo) {
    struct Case {
        const char* name;
        void (*paint)(Array<int>& sheet);
        void (*after_hand_over)(Array<int>& sheet, Array<int>& copy_p1, Array<int>& copy_p2);
        bool checked;  // where it was decoded
        bool kept_as_numbers;
    };
    const Case cases[] = {
        {"as decoded", [](Array<int>& sheet) { paint_table_fixture(sheet, 5); }, [](Array<int>&, Array<int>&, Array<int>&) {}, true, true},
        {"on both greys", [](Array<int>& sheet) {
             paint_table_fixture(sheet, 6);
             for (size_t i = 3; i < sheet.size(); i += 7) sheet[i] = px(k_sheet_background);
         },
         [](Array<int>&, Array<int>&, Array<int>&) {}, true, true},
        {"player 2's copy recoloured, one colour for another",
         [](Array<int>& sheet) { paint_table_fixture(sheet, 7); },
         [](Array<int>& sheet, Array<int>&, Array<int>& copy_p2) { std::replace(copy_p2.begin(), copy_p2.end(), sheet[0], px(0xFF0A0B0C)); },
         true, true},
        {"one pixel of player 1's copy changed", [](Array<int>& sheet) { paint_table_fixture(sheet, 8); },
         [](Array<int>&, Array<int>& copy_p1, Array<int>&) { copy_p1[4321] = px(0xFF654321); }, true, false},
        {"the sheet and its copies put back one pixel changed",
         [](Array<int>& sheet) { paint_table_fixture(sheet, 9); },
         [](Array<int>& sheet, Array<int>& copy_p1, Array<int>& copy_p2) {
             Array<int> changed = sheet;
             changed[99] = px(0xFF00FF00);
             sheet = std::move(changed);  // another array
             copy_p1 = copy_p2 = sheet;
         },
         true, true},
        {"more than 256 colours: nothing numbered where it was decoded",
         [](Array<int>& sheet) {
             for (size_t i = 0; i < sheet.size(); ++i) sheet[i] = px(0xFF000000u + static_cast<uint32_t>(i % 300));
         },
         [](Array<int>&, Array<int>&, Array<int>&) {}, false, false},
    };
    const std::shared_ptr<c_Image> reference = run_time_image(431, 414);
    auto drawn_as_pixels = [&](const Array<int>& pixels) {
        fw_write_pixels(*reference, pixels, 0, 0, 431, 414, 0, 431);
        return test::drawn_and_read_back(*reference->surface);
    };
    // What the preparation leaves: the three arrays, the copies' pictures and both images drawn.
    struct Outcome {
        Array<int> sheet, copy_p1, copy_p2, picture_p1, picture_p2, drawn_p1, drawn_p2;
    };
    auto prepare = [&](const Case& c, bool checked) {
        c.paint(player_atlas_v1_pixels);
        if (checked) {
            CheckedSheet sheet;
            EXPECT_EQ(check_sheet_numbering(player_atlas_v1_pixels, 431, 414, sheet), c.checked);
            keep_checked_sheet(player_atlas_v1_pixels, std::move(sheet));
        } else {
            SheetNumbering numbering;
            number_sheet_colours(player_atlas_v1_pixels, numbering);
            keep_sheet_numbering(player_atlas_v1_pixels, std::move(numbering));
        }
        player_atlas_v1_pixels_p1 = player_atlas_v1_pixels_p2 = player_atlas_v1_pixels;  // as step 1 copies them
        c.after_hand_over(player_atlas_v1_pixels, player_atlas_v1_pixels_p1, player_atlas_v1_pixels_p2);
        prepare_player_sheets();
        return Outcome{player_atlas_v1_pixels,
                       player_atlas_v1_pixels_p1,
                       player_atlas_v1_pixels_p2,
                       working_copy_pixels(player_atlas_v1_pixels_p1),
                       working_copy_pixels(player_atlas_v1_pixels_p2),
                       test::drawn_and_read_back(*img_player_atlas_p1->surface),
                       test::drawn_and_read_back(*img_player_atlas_p2->surface)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome checked_here = prepare(c, false);
        const Outcome checked_there = prepare(c, true);

        EXPECT_EQ(checked_there.copy_p1.empty(), c.kept_as_numbers) << "the copies are let go when kept as colour numbers";
        EXPECT_EQ(checked_there.copy_p2.empty(), c.kept_as_numbers);
        EXPECT_EQ(first_difference(checked_there.sheet, checked_here.sheet), "");
        EXPECT_EQ(first_difference(checked_there.copy_p1, checked_here.copy_p1), "");
        EXPECT_EQ(first_difference(checked_there.copy_p2, checked_here.copy_p2), "");
        EXPECT_EQ(first_difference(checked_there.picture_p1, checked_here.picture_p1), "");
        EXPECT_EQ(first_difference(checked_there.picture_p2, checked_here.picture_p2), "");
        EXPECT_TRUE(checked_there.drawn_p1 == checked_here.drawn_p1);
        EXPECT_TRUE(checked_there.drawn_p2 == checked_here.drawn_p2);
        // And what the pictures should be: the sheet, grey cleared, with player 2's own changes.
        EXPECT_TRUE(checked_there.drawn_p1 == drawn_as_pixels(checked_there.picture_p1));
        EXPECT_TRUE(checked_there.drawn_p2 == drawn_as_pixels(checked_there.picture_p2));
        EXPECT_EQ(std::count(checked_there.picture_p1.begin(), checked_there.picture_p1.end(), px(k_sheet_background)), 0);
    }
}

// The check where a sheet is decoded numbers and checks sheets of at most 256 colours of their row's
// size, and hands nothing for any other.
TEST(SheetNumbering, TheCheckWhereASheetIsDecoded) {
    const int grey = px(k_sheet_background), clear = px(k_sheet_background_clear), body = px(0xFF707070);
    struct Case {
        const char* name;
        Array<int> pixels;
        int width, height;
        bool checked;
        Array<int> colours;
    };
    Array<int> many(300);
    for (size_t i = 0; i < many.size(); ++i) many[i] = px(0xFF000000u + static_cast<uint32_t>(i));
    const Case cases[] = {
        {"both greys and a colour, 3 x 2", {grey, body, grey, clear, body, clear}, 3, 2, true, {clear, body, clear}},
        {"one colour, 1 x 3", {body, body, body}, 1, 3, true, {body}},
        {"pixels of another count than the size", {body, body, body}, 2, 2, false, {}},
        {"no size", {}, 0, 0, false, {}},
        {"300 colours", many, 30, 10, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckedSheet sheet;
        sheet.first_pixel = {7};  // what a result held before is not kept
        EXPECT_EQ(check_sheet_numbering(c.pixels, c.width, c.height, sheet), c.checked);
        EXPECT_EQ(sheet.picture != nullptr, c.checked);
        EXPECT_EQ(sheet.colours, c.colours);
        if (!c.checked) {
            EXPECT_TRUE(sheet.first_pixel.empty());
            continue;
        }
        SheetNumbering numbering;
        ASSERT_TRUE(number_sheet_colours(c.pixels, numbering));
        EXPECT_EQ(sheet.first_pixel, numbering.first_pixel);
        ASSERT_EQ(sheet.picture->width, c.width);
        ASSERT_EQ(sheet.picture->height, c.height);
        EXPECT_TRUE(std::equal(numbering.numbers.begin(), numbering.numbers.end(), sheet.picture->numbers.get()));
    }
}

}  // namespace test_palettes
}  // namespace zv

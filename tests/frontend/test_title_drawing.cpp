// The title render pass by its draw record: the intro cards and title art by update rate and
// title clock, the logo on the met plates, the menu backdrop's rows and blending, the hard
// notice, and the layering of sparks, items, panels, widgets and dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/projectile.h"
#include "data/progress.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "title_draw_test_support.h"

namespace zv {
namespace test_title_drawing {

using test::Lines;

// Draw tests for the title screen, each reading back the recorded draw lines through the support
// world's picture(), with only the fields a case needs set on the shared intro object.
class TitleDrawTest : public test::TitleDrawWorld {
protected:
    // The art that is always there, for a title whose fields are all 0 but the plates.
    static Lines plates_and_backdrop(float plate_x) {
        // The two plates mirror each other about x 91, the second at 182 minus the first: at 120
        // they sit at 120 and 62, and at 91 both lie at 91, which is where they meet.
        return {"img_inter_atlas_10 0 (160,25)", "img_inter_atlas_2 0 (" + number(plate_x) + ",30)",
                "img_inter_atlas_2 0 (" + number(182.0f - plate_x) + ",30)"};
    }
};

TEST_F(TitleDrawTest, IntroCardsAndTitleCharacterFollowTheClockOfTheUpdateRate) {
    struct Case {
        int rate;
        int clock;
        const char* card;  // nullptr: no card
        bool character;
    };
    // The 60 Hz bounds are the 50 Hz ones times 1.2 (160 to 192, 360 to 432, 430 to 516), so the
    // cards last the same time at either rate. Clock 0 and the frame at each bound show no card,
    // and the character appears only once the clock is past 430 or 516.
    const Case cases[] = {
        {50, 0, nullptr, false},
        {50, 1, "img_quillfen 0 (160,120)", false},
        {50, 159, "img_quillfen 0 (160,120)", false},
        {50, 160, nullptr, false},
        {50, 161, "img_inter_atlas_9 0 (160,120)", false},
        {50, 359, "img_inter_atlas_9 0 (160,120)", false},
        {50, 360, nullptr, false},
        {50, 430, nullptr, false},
        {50, 431, nullptr, true},
        {60, 191, "img_quillfen 0 (160,120)", false},
        {60, 192, nullptr, false},
        {60, 193, "img_inter_atlas_9 0 (160,120)", false},
        {60, 431, "img_inter_atlas_9 0 (160,120)", false},
        {60, 432, nullptr, false},
        {60, 516, nullptr, false},
        {60, 517, nullptr, true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty record, so the expected list covers only this draw.
        fw_draw_record_clear();
        update_rate = c.rate;
        intro->intro_frame = c.clock;
        intro->plate_x = 120.0f;
        intro->backdrop_y = 25.0f;
        intro->mekanox_frame = 2;
        camera_y = 7.0f;
        c_Intro::draw_title_art(intro);
        Lines expected;
        if (c.card != nullptr) expected.push_back(c.card);
        for (const std::string& line : plates_and_backdrop(120.0f)) expected.push_back(line);
        // The character's y is 136 plus camera_y, so 143 here with a camera of 7, while the
        // backdrop and plates ignore the camera.
        if (c.character) expected.push_back("img_mekanox 2 (170,143)");
        EXPECT_EQ(picture(), expected) << c.rate << " Hz, clock " << c.clock;
    }
}

TEST_F(TitleDrawTest, LogoStandsOnThePlatesOnlyWhenTheyMetExactly) {
    struct Case {
        float plate_x;
        bool logo;
    };
    // Only exactly 91 counts as met, so the plate position is compared exactly, with no tolerance:
    // a value just above 91, a half step away, 90 and the off-screen start all leave the logo out.
    const Case cases[] = {{91.0f, true}, {91.5f, false}, {91.00001f, false}, {320.0f, false}, {90.0f, false}};
    for (const Case& c : cases) {
        fw_draw_record_clear();
        intro->plate_x = c.plate_x;
        intro->backdrop_y = 25.0f;
        intro->logo2_frame = 7;
        c_Intro::draw_title_art(intro);
        Lines expected = plates_and_backdrop(c.plate_x);
        if (c.logo) expected.push_back("img_logo2b 7 (95,35)");
        EXPECT_EQ(picture(), expected) << "plate x " << c.plate_x;
    }
}

TEST_F(TitleDrawTest, LandedTitleShowsGlowCharacterAndSparklesUnderTheCamera) {
    intro->intro_frame = 600;
    intro->plate_x = 91.0f;
    intro->backdrop_y = 25.0f;
    intro->logo2_frame = 12;
    intro->mekanox_frame = 3;
    intro->sparkle_frame_1 = 4;
    intro->sparkle_frame_2 = 11;
    camera_y = 30.0f;
    c_Intro::draw_title_art(intro);
    // Once landed, the glow uses the logo frame plus one (13) and comes before the plates. The
    // logo follows them, and the character drops to 166 with camera 30. Both sparkles come last.
    const Lines expected = {"img_inter_atlas_10 0 (160,25)", "img_logo2b 13 (97,33)",  "img_inter_atlas_2 0 (91,30)",
                            "img_inter_atlas_2 0 (91,30)",   "img_logo2b 12 (95,35)",  "img_mekanox 3 (170,166)",
                            "img_inter_atlas_1 4 (236,185)", "img_spark2 11 (187,223)"};
    EXPECT_EQ(picture(), expected);
}

TEST_F(TitleDrawTest, MenuBackdropRowsInOrderWithTheDateAtTwiceTheCamera) {
    intro->panel_x = 10.0f;
    intro->panel_frame_1 = 1;
    intro->panel_frame_2 = 2;
    intro->panel_frame_3 = 20;
    intro->panel_frame_4 = 8;
    intro->flash_state = 1;
    intro->logo_frame = 4;
    intro->glint_slot = 2;
    intro->glint_frame = 5;
    intro->flash_frame = 3;
    intro->intro_frame = 501;
    stage_select_active = 1;
    start_area = 6;
    camera_y = 5.0f;
    additive_effects = 1;
    c_Intro::draw_menu_backdrop(intro);
    // The right panel sits 135 right of panel_x (10 to 145), and the start area 6 becomes the
    // frame of img_inter_atlas_27. Only the glint and flash lines carry add; the black rect is
    // drawn before the symbol glyphs that sit over it.
    const Lines expected = {
        "img_inter_atlas_3 0 (10,70)",   "img_inter_atlas_4 0 (145,70)",  "img_logo5 1 (265,83)",
        "img_inter_atlas_5 2 (243,94)",  "img_logo7 20 (11,89)",          "img_inter_atlas_6 8 (61,97)",
        "img_logo 4 (59,83)",            "img_inter_atlas_7 5 (169,118) add", "img_inter_atlas_8 3 (153,97) add",
        "img_cheats2 0 (170,24)",        "img_inter_atlas_27 6 (193,18)", "img_inter_atlas_25 0 (36,239)",
        "rect (227,239) 64 x 10 rgb 0,0,0",
        "img_symbols 51 (226,238)",      "img_symbols 69 (233,238)",      "img_symbols 80 (240,238)",
        "img_symbols 84 (245,238)",      "img_symbols 14 (249,238)",      "img_symbols 18 (260,238)",
        "img_symbols 16 (266,238)",      "img_symbols 17 (271,238)",      "img_symbols 23 (277,238)",
    };
    EXPECT_EQ(picture(), expected);
    expect_plain_state();
}

TEST_F(TitleDrawTest, GlintAndFlashBlendAdditivelyOnlyWithTheOptionAndWhileTheTitleLanded) {
    struct Case {
        int additive;
        int flash_state;
        int flash_frame;
        int glint_slot;
        Lines expected;  // the glint and flash lines
    };
    // The glint's x is 137 plus 16 per slot (153, 169, 201 for slots 1, 2, 4). The glint shows in
    // flash states 1 and 2 and the flash only in state 1; nothing of either shows in state 0.
    const Case cases[] = {
        {1, 1, 0, 1, {"img_inter_atlas_7 2 (153,118) add", "img_inter_atlas_8 0 (153,97) add"}},
        {0, 1, 0, 1, {"img_inter_atlas_7 2 (153,118)", "img_inter_atlas_8 0 (153,97)"}},
        {1, 2, 0, 4, {"img_inter_atlas_7 2 (201,118) add"}},  // after the landing: no flash
        {1, 1, 4, 0, {}},                                     // slot 0 and flash frame 4 are not drawn
        {1, 1, 3, 5, {"img_inter_atlas_8 3 (153,97) add"}},   // slot 5 lies beyond the four lamps
        {1, 0, 0, 2, {}},                                     // before the landing nothing
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        additive_effects = c.additive;
        intro->flash_state = c.flash_state;
        intro->flash_frame = c.flash_frame;
        intro->glint_slot = c.glint_slot;
        intro->glint_frame = 2;
        c_Intro::draw_menu_backdrop(intro);
        Lines effects;
        for (const std::string& line : picture()) {
            // rfind at position 0 is a prefix test, and the trailing space keeps other atlas
            // images whose names merely start with these from matching.
            if (line.rfind("img_inter_atlas_7 ", 0) == 0 || line.rfind("img_inter_atlas_8 ", 0) == 0) effects.push_back(line);
        }
        EXPECT_EQ(effects, c.expected) << "additive " << c.additive << ", flash state " << c.flash_state;
        expect_plain_state();
    }
}

TEST_F(TitleDrawTest, HardDifficultyNoticeOnlyOnTheDifficultyPageWhileRaised) {
    struct Case {
        int page;
        uint8_t notice;
        bool shown;
    };
    // Only the difficulty page 28 with a nonzero notice flag shows it; neighbouring pages 27 and
    // 29 and page 0 do not.
    const Case cases[] = {{28, 1, true}, {28, 0, false}, {27, 1, false}, {29, 1, false}, {0, 1, false}};
    for (const Case& c : cases) {
        fw_draw_record_clear();
        intro->page = c.page;
        partner_hard_notice = c.notice;
        c_Intro::draw(app);
        const Lines lines = picture();
        // The black rect is the first line of the notice, and its glyphs follow right after it in
        // the record.
        const int rect = first_index(lines, "rect (30,214) 262 x 12 rgb 0,0,0");
        if (c.shown) {
            ASSERT_GE(rect, 0) << "page " << c.page;
            // "Player 2 hasn't ...": 'P' one advance right of x 21, then 'l'.
            ASSERT_LT(rect + 2, static_cast<int>(lines.size()));
            // Glyph advances are 5 here: 'P' at 26, then 'l' at 31.
            EXPECT_EQ(lines[static_cast<size_t>(rect + 1)], "img_symbols 48 (26,213)");
            EXPECT_EQ(lines[static_cast<size_t>(rect + 2)], "img_symbols 76 (31,213)");
            // The sentence's last glyph lies 44 lines after the rect, and no symbol is drawn after
            // the notice.
            EXPECT_EQ(last_index(lines, "img_symbols") - rect, 44) << "the whole sentence";
        } else {
            EXPECT_EQ(rect, -1) << "page " << c.page << " notice " << int(c.notice);
        }
        expect_plain_state();
    }
}

TEST_F(TitleDrawTest, SparksLieOnTheArtItemsAtRestBehindThePanelsMovedItemsAndDotsInFront) {
    // The required order runs: clear, title art, sparks, resting items with the connector, panels,
    // moved items, curtain, notice, dots.
    intro->page = 28;  // the difficulty choice: the curtain and the notice are drawn
    intro->intro_frame = 600;
    intro->plate_x = 91.0f;
    intro->backdrop_offset = 40;
    intro->panel_x = 0.0f;
    camera_y = 20.0f;
    additive_effects = 1;
    partner_hard_notice = 1;
    // The shot kind picks the picture: 84 is drawn as img_enemy_atlas1_1 and 68 as img_spark.
    auto dot = place_shot(84, 50.0f, 60.0f);
    dot->frame = 2;
    auto spark = place_shot(68, 100.0f, 40.0f);
    spark->frame = 5;
    auto resting = widget(k_widget_main_item, 2, 63.0f, 130.0f);
    // i2 decides the layer: 0 keeps the item with the title's resting items, while 3 draws it with
    // the widgets in front of the panels.
    resting->i2 = 0;
    auto moved = widget(k_widget_main_item, 1, 80.0f, 106.0f);
    moved->i2 = 3;

    c_Intro::draw(app);
    const Lines lines = picture();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "clear");
    const int art_end = last_index(lines, "img_mekanox");
    // The spark placed at y 40 shows at 60, offset by camera_y 20, while the dot stays at its own
    // 60.
    const int spark_at = first_index(lines, "img_spark 5 (100,60) add");
    const int resting_button = first_index(lines, "img_buttons 0 (63,130)");
    const int connector = first_index(lines, "img_inter_atlas_13 1 (56,101)");
    const int left_panel = first_index(lines, "img_inter_atlas_3 0 (0,70)");
    const int moved_button = first_index(lines, "img_buttons 0 (80,106)");
    // The curtain's y is the backdrop offset of 40.
    const int curtain = first_index(lines, "img_inter_atlas_11 0 (0,40)");
    const int notice = first_index(lines, "rect (30,214)");
    ASSERT_GE(art_end, 0);
    ASSERT_GE(spark_at, 0);
    ASSERT_GE(connector, 0);
    EXPECT_LT(art_end, spark_at);
    EXPECT_LT(spark_at, connector) << "the new-game connector is drawn with the resting items even when moved";
    EXPECT_LT(spark_at, resting_button);
    EXPECT_LT(resting_button, left_panel);
    EXPECT_LT(left_panel, moved_button);
    EXPECT_LT(moved_button, curtain);
    EXPECT_LT(curtain, notice);
    EXPECT_EQ(lines.back(), "img_enemy_atlas1_1 2 (50,60)") << "dots last, without the camera";
    // The dot image appears once and as the very last line, so no later layer covers the dots.
    EXPECT_EQ(first_index(lines, "img_enemy_atlas1_1"), static_cast<int>(lines.size()) - 1);
    // Each main item is drawn once: at rest by the title, moved by the widgets.
    EXPECT_EQ(first_index(lines, "img_buttons 0 (63,130)"), last_index(lines, "img_buttons 0 (63,130)"));
    EXPECT_EQ(first_index(lines, "img_buttons 0 (80,106)"), last_index(lines, "img_buttons 0 (80,106)"));
    expect_plain_state();
}

TEST_F(TitleDrawTest, SparksBlendAdditivelyOnlyWithTheOption) {
    for (int additive : {0, 1}) {
        fw_draw_record_clear();
        // A fresh shot list keeps the shots of the first pass out of the second.
        enemy_shot_list = std::make_shared<c_List4>();
        additive_effects = additive;
        auto spark = place_shot(68, 10.0f, 12.0f);
        spark->frame = 9;
        place_shot(84, 1.0f, 2.0f);
        c_Intro::draw(app);
        // The add suffix is expected only when additive_effects is 1.
        const std::string spark_line = std::string("img_spark 9 (10,12)") + (additive == 1 ? " add" : "");
        EXPECT_TRUE(has(picture(), spark_line)) << "additive " << additive;
        EXPECT_TRUE(has(picture(), "img_enemy_atlas1_1 0 (1,2)")) << "dots are never added";
        expect_plain_state();
    }
}

}  // namespace test_title_drawing
}  // namespace zv

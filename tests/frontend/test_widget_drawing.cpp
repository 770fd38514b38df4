// The menu widgets' drawing by its draw record: the options, controls, online and test rows, the
// moved main items and their connectors, the curtain, and the two number displays.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/progress.h"
#include "data/settings.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_widgets.h"
#include "title_draw_test_support.h"

namespace zv {
namespace test_widget_drawing {

using test::Lines;

// Each test draws through the widget pass or a draw helper and compares the draw record as lines
// of the form image, frame and position.
class WidgetDrawTest : public test::TitleDrawWorld {
protected:
    // A list row as the list shows it: at (x, y) with a bar of width bar, cursor mark frame 3.
    static std::shared_ptr<c_med> shown_row(int kind, int row, float x, float y, float bar) {
        // Row number, kind and position come from the shared widget helper; the rest below is set
        // here.
        auto w = widget(kind, row, x, y);
        w->i2 = k_motion_shown;
        w->f2 = bar;
        // i3 selects the cursor mark, which shows as the img_buttons4 or img_buttons7 line at the
        // row's own x and y.
        w->i3 = 3;
        return w;
    }
    static Lines buttons9_left_of(float x_limit) {
        Lines lines;
        for (const c_DrawRecord& r : fw_draw_record()) {
            // Images are matched by pointer, and only draws left of the limit are kept, so digits
            // further right are left out.
            if (r.image == img_buttons9.get() && r.x < x_limit) {
                lines.push_back("img_buttons9 " + std::to_string(r.frame) + " (" + number(r.x) + "," + number(r.y) + ")");
            }
        }
        return lines;
    }
};

TEST_F(WidgetDrawTest, VolumeBarHasOneSegmentForEveryStartedStepOfSixAndAQuarter) {
    struct Case {
        float volume;
        int segments;
    };
    // Out of its range a volume still ends at the strip's 17 frames.
    const Case cases[] = {{0.0f, 0},     {6.25f, 1},     {6.26f, 2}, {12.5f, 2}, {50.0f, 8},
                          {93.76f, 16},  {100.0f, 16},   {-3.0f, 0}, {1000.0f, 17}};
    // Row 2 shows the sound volume and row 3 the music volume; the other volume is held at 100 so
    // it does not matter.
    for (bool music : {false, true}) {
        for (const Case& c : cases) {
            fw_draw_record_clear();
            // A new actor list for each case, so only the one row under test is drawn.
            actor_list = std::make_shared<c_List6>();
            sfx_volume = music ? 100.0f : c.volume;
            music_volume = music ? c.volume : 100.0f;
            shown_row(k_widget_options_row, music ? 3 : 2, 40.0f, 100.0f, 10.0f);
            draw_menu_widgets(app);
            Lines expected;
            // Segment i uses frame i at x 78 + 3i: a volume of 50 gives 8 segments, from 78 to 99,
            // and 6.26 already starts the second step.
            for (int i = 0; i < c.segments; ++i) expected.push_back("img_inter_atlas_14 " + std::to_string(i) + " (" + std::to_string(78 + 3 * i) + ",108)");
            EXPECT_EQ(of_image("img_inter_atlas_14"), expected) << (music ? "music " : "sound ") << c.volume;
            // The bar's base is drawn once, at frame 0, whatever the volume.
            EXPECT_EQ(of_image("img_buttons11"), Lines{"img_buttons11 0 (78,108)"});
        }
    }
}

TEST_F(WidgetDrawTest, ContrastBarUsesFramesSevenOnwardAndNothingButTheBaseAtZero) {
    struct Case {
        int contrast;
        Lines bar;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"img_inter_atlas_14 7 (89,108)"}},
        {3, {"img_inter_atlas_14 7 (89,108)", "img_inter_atlas_14 8 (92,108)", "img_inter_atlas_14 9 (95,108)"}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        actor_list = std::make_shared<c_List6>();
        // The contrast row is drawn here with graphics_mode 2.
        graphics_mode = 2;
        contrast = c.contrast;
        shown_row(k_widget_options_row, 7, 40.0f, 100.0f, 10.0f);
        draw_menu_widgets(app);
        // Segment i uses frame 7 + i at x 89 + 3i; contrast 0 draws only the base, at frame 1.
        EXPECT_EQ(of_image("img_inter_atlas_14"), c.bar) << "contrast " << c.contrast;
        EXPECT_EQ(of_image("img_buttons11"), Lines{"img_buttons11 1 (68,108)"});
    }
    // Ten steps end on the strip's last frame, 16.
    fw_draw_record_clear();
    // The row from the last case is still in the actor list, so only the contrast changes.
    contrast = 10;
    draw_menu_widgets(app);
    const Lines bar = of_image("img_inter_atlas_14");
    ASSERT_EQ(bar.size(), 10u);
    // Ten segments run from frame 7 at x 89 to frame 16 at x 116.
    EXPECT_EQ(bar.back(), "img_inter_atlas_14 16 (116,108)");
}

TEST_F(WidgetDrawTest, OptionsRowsDrawTheirPartsAtTheBarWidth) {
    struct Case {
        const char* what;
        int row;
        int graphics;
        bool layout;
        int edit_mode;
        float value_offset;
        // Passed in i4; the update-rate row shows it on img_buttons12, the graphics-mode rows on
        // img_buttons13.
        int value_frame;
        int window_index;
        Lines expected;
    };
    // Each row at (40, 100) with bar width 10, caption base 2 and timer 1, cursor mark 3.
    const Case cases[] = {
        {"controls", 1, 2, true, 2, 0.0f, 0, 0,
         {"img_buttons 1 (60,99)", "img_inter_atlas_12 3 (61,105)", "img_buttons8 30 (102,112)", "img_buttons4 3 (40,100)"}},
        {"update rate 60", 4, 2, true, 2, 0.0f, 1, 0,
         {"img_buttons 1 (60,99)", "img_inter_atlas_12 3 (61,105)", "img_buttons12 1 (86,106)", "img_buttons4 3 (40,100)"}},
        {"graphics mode easing", 5, 2, true, 2, 20.0f, 5, 0,
         {"img_inter_atlas_12 3 (61,105)", "img_buttons 1 (80,99)", "img_buttons 3 (60,99)", "img_buttons13 5 (81,105)",
          "img_buttons4 3 (40,100)"}},
        {"third graphics mode", 5, 2, true, 3, 26.0f, 6, 0,
         {"img_inter_atlas_12 3 (61,105)", "img_buttons 1 (86,99)", "img_buttons13 7 (106,105)", "img_buttons 3 (60,99)",
          "img_buttons13 6 (69,105)", "img_buttons4 3 (40,100)"}},
        {"filter in the third mode: caption only", 6, 3, true, 3, 0.0f, 0, 0, {"img_buttons4 3 (40,100)"}},
        {"window size index 4 shows frame 10", 8, 2, false, 2, 0.0f, 0, 4,
         {"img_buttons 1 (60,99)", "img_inter_atlas_12 3 (61,105)", "img_buttons13 10 (72,105)", "img_buttons4 3 (40,100)"}},
        {"window size index 2", 8, 2, true, 2, 0.0f, 0, 2,
         {"img_buttons 1 (60,99)", "img_inter_atlas_12 3 (61,105)", "img_buttons13 2 (72,105)", "img_buttons4 3 (40,100)"}},
        {"full screen without the layout: caption only", 8, 1, false, 1, 0.0f, 0, 0, {"img_buttons4 3 (40,100)"}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        actor_list = std::make_shared<c_List6>();
        graphics_mode = c.graphics;
        // The full-screen row without the layout draws only its caption.
        ini_layout = c.layout;
        edit_graphics_mode = c.edit_mode;
        edit_window_size_index = c.window_index;
        // The owner is player 1 for every case here.
        intro->control_owner = 1;
        auto row = shown_row(k_widget_options_row, c.row, 40.0f, 100.0f, 10.0f);
        row->frame = 2;
        row->timer = 1;
        // f3 is the value offset and i4 the value frame.
        row->f3 = c.value_offset;
        row->i4 = c.value_frame;
        draw_menu_widgets(app);
        EXPECT_EQ(picture(), c.expected) << c.what;
    }
}

TEST_F(WidgetDrawTest, FullScreenResolutionAlignsTheWidthRightAndTheHeightLeft) {
    struct Case {
        const char16_t* width;
        const char16_t* height;
        std::array<int, 4> width_digits;
        std::array<int, 4> height_digits;
        Lines expected;
    };
    const Case cases[] = {
        {u"800", u"600", {8, 10, 10, 0}, {6, 10, 10, 0},
         {"img_buttons9 8 (106,50)", "img_buttons9 10 (112,50)", "img_buttons9 10 (118,50)", "img_buttons9 37 (125,49)",
          "img_buttons9 6 (131,50)", "img_buttons9 10 (137,50)", "img_buttons9 10 (143,50)"}},
        {u"1920", u"1080", {1, 9, 2, 10}, {1, 10, 8, 10},
         {"img_buttons9 1 (100,50)", "img_buttons9 9 (106,50)", "img_buttons9 2 (112,50)", "img_buttons9 10 (118,50)",
          "img_buttons9 37 (125,49)", "img_buttons9 1 (131,50)", "img_buttons9 10 (137,50)", "img_buttons9 8 (143,50)",
          "img_buttons9 10 (149,50)"}},
    };
    // Width digits are right-aligned to end at x + 18 and height digits left-aligned from x + 31,
    // 6 pixels apart, with the separator, frame 37, at (x + 25, y - 1). 800 puts its first width
    // digit at 106, while 1920 starts at 100.
    for (const Case& c : cases) {
        fw_draw_record_clear();
        fullscreen_width_text = c.width;
        fullscreen_height_text = c.height;
        // The fourth entries are 0 for the three-character texts, yet no fourth digit is drawn, so
        // the count follows the text's length.
        intro->width_digits = c.width_digits;
        intro->height_digits = c.height_digits;
        draw_fullscreen_resolution(100, 50);
        EXPECT_EQ(picture(), c.expected);
    }
    // The options row puts it at the bar, cut to whole pixels.
    fw_draw_record_clear();
    graphics_mode = 1;
    ini_layout = true;
    // A fractional position and bar width are cut to whole pixels, so the separator falls at (103,
    // 111).
    shown_row(k_widget_options_row, 8, 40.0f, 100.7f, 10.9f);
    draw_menu_widgets(app);
    EXPECT_TRUE(has(picture(), "img_buttons9 37 (103,111)"));
}

// Nine digits always, 6 pixels apart from x, with frame 10 for zero and for the leading places.
TEST_F(WidgetDrawTest, PaddedNumberDrawsNineDigitsWithZeroAsFrameTenClampedToNineDigits) {
    struct Case {
        int value;
        std::array<int, 9> frames;
    };
    // Values above nine digits show as nine 9s; negative values, including the lowest int, show
    // all frame 10.
    const Case cases[] = {
        {0, {10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {7, {10, 10, 10, 10, 10, 10, 10, 10, 7}},
        {348249112, {3, 4, 8, 2, 4, 9, 1, 1, 2}},
        {999999999, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {1000000000, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {2147483647, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {-5, {10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {-2147483647 - 1, {10, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        draw_padded_number(20, 30, c.value);
        Lines expected;
        for (int k = 0; k < 9; ++k) expected.push_back("img_buttons9 " + std::to_string(c.frames[static_cast<size_t>(k)]) + " (" + std::to_string(20 + 6 * k) + ",30)");
        EXPECT_EQ(picture(), expected) << c.value;
    }
}

TEST_F(WidgetDrawTest, RankDigitsShowAsTheRankBoxWidens) {
    struct Case {
        float extension;
        Lines digits;
    };
    const Case cases[] = {
        {0.0f, {"img_buttons9 10 (50,113)"}},
        {-0.5f, {"img_buttons9 10 (50,113)"}},
        {-1.0f, {"img_buttons9 4 (50,113)"}},
        {-3.0f, {"img_buttons9 3 (44,113)", "img_buttons9 4 (50,113)"}},
        {-8.9f, {"img_buttons9 3 (44,113)", "img_buttons9 4 (50,113)"}},
        {-9.0f, {"img_buttons9 2 (38,113)", "img_buttons9 3 (44,113)", "img_buttons9 4 (50,113)"}},
        {-15.0f, {"img_buttons9 1 (32,113)", "img_buttons9 2 (38,113)", "img_buttons9 3 (44,113)", "img_buttons9 4 (50,113)"}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        actor_list = std::make_shared<c_List6>();
        // i12, i13, i16 and i17 hold the rank's digits as drawn left to right, 1 to 4.
        auto row = shown_row(k_widget_online_row, 3, 40.0f, 100.0f, 10.0f);
        // f9 is negative as the rank box widens: at 0 and -0.5 one frame-10 digit stands at x 50,
        // from -1 the last digit, 4, shows there, from -3 digit 3 at 44, from -9 digit 2 at 38,
        // and from -15 digit 1 at 32.
        row->f9 = c.extension;
        row->i12 = 1;
        row->i13 = 2;
        row->i16 = 3;
        row->i17 = 4;
        draw_menu_widgets(app);
        // The score's digits start at X + 70 = 80; the rank's lie left of it.
        EXPECT_EQ(buttons9_left_of(80.0f), c.digits) << "extension " << c.extension;
        const Lines boxes = of_image("img_inter_atlas_30");
        // The two rank boxes move left by half and by all of the widening, from x 41.
        const Lines expected_boxes = {"img_inter_atlas_30 0 (" + number(41.0f + c.extension * 0.5f) + ",104)",
                                      "img_inter_atlas_30 0 (" + number(41.0f + c.extension) + ",104)"};
        EXPECT_EQ(boxes, expected_boxes);
    }
}

TEST_F(WidgetDrawTest, LeaderboardEntryDrawsItsScoreAndClippedNameAndKeepsTheNameWidth) {
    struct Case {
        std::u16string name;
        int glyphs_drawn;
        float width;
    };
    const Case cases[] = {
        {u"Ann", 3, 15.0f},
        {u"", 0, 0.0f},
        // Right limit x + S + 122 = 166 with the pen from x + 29 = 69: glyphs at pen 5 to 95.
        {std::u16string(40, u'W'), 19, 140.0f},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        actor_list = std::make_shared<c_List6>();
        // The score entry draws this number as nine digits from x 84, the first digit 3 at 84 and
        // the ninth, 2, at 84 + 8 × 6 = 132.
        app.menu_row_number[1] = 348249112;
        auto row = shown_row(k_widget_online_row, 3, 40.0f, 100.0f, 10.0f);
        // f7 is the overflow S, which moves the score, the entry back (x 44) and the name box (x
        // 64) right by 4.
        row->f7 = 4.0f;
        row->label = c.name;
        // -1 is overwritten with the name's width, so an empty name must leave 0.
        row->f5 = -1.0f;
        draw_menu_widgets(app);
        // A 40-letter name draws only 19 glyphs before the right limit, yet f5 keeps the name's
        // full width of 140.
        EXPECT_EQ(static_cast<int>(of_image("img_symbols").size()), c.glyphs_drawn) << c.glyphs_drawn;
        EXPECT_FLOAT_EQ(row->f5, c.width);
        const Lines lines = picture();
        EXPECT_TRUE(has(lines, "img_buttons9 3 (84,113)")) << "score from X + 70 + S";
        EXPECT_TRUE(has(lines, "img_buttons9 2 (132,113)"));
        EXPECT_TRUE(has(lines, "img_credits 6 (44,100)")) << "entry back moved by the overflow";
        EXPECT_TRUE(has(lines, "img_credits 3 (40,100)"));
        EXPECT_TRUE(has(lines, "img_buttons 1 (64,99)"));
    }
}

TEST_F(WidgetDrawTest, ParkedRowsDrawOnlyOptionsArrowsAndTheTestRows) {
    struct Case {
        const char* what;
        int kind;
        int row;
        int page;
        Lines expected;
    };
    const Case cases[] = {
        {"options row 1 under the cursor", k_widget_options_row, 1, 6, {"img_buttons6 3 (84,106)", "img_buttons6 11 (156,106)"}},
        {"options row 4 under the cursor: no arrows", k_widget_options_row, 4, 6, {}},
        {"controls row", k_widget_controls_row, 3, 6, {}},
        {"online row", k_widget_online_row, 3, 6, {}},
        {"sound test on its page", k_widget_test_panel, 1, 31,
         {"img_buttons 9 (19,98)", "img_buttons 8 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_sound_names 17 (41,104)",
          "img_buttons7 26 (40,100)", "img_buttons7 27 (40,100)"}},
        {"music test on its page", k_widget_test_panel, 2, 35,
         {"img_buttons 9 (19,98)", "img_buttons 8 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_sound_names 98 (41,104)",
          "img_buttons7 24 (40,100)"}},
        {"sound test on the leaderboard page: name and caption", k_widget_test_panel, 1, 40,
         {"img_sound_names 17 (41,104)", "img_buttons7 26 (40,100)"}},
        {"music test away from its pages", k_widget_test_panel, 2, 31, {}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        actor_list = std::make_shared<c_List6>();
        intro->page = c.page;
        intro->sound_test_index = 17;
        intro->music_test_index = 5;
        // Set so that the arrows' dependence on a finished game does not hide the parked options
        // row.
        best_difficulty = u"easy";
        auto row = shown_row(c.kind, c.row, 40.0f, 100.0f, 10.0f);
        // With the row hidden, only options row 1 (its two arrows) and the test panels on their
        // pages draw anything.
        row->i2 = k_motion_hidden;
        // With highlight 2, options row 1 shows the arrows at x 84 and 156.
        row->i1 = 2;
        row->f3 = 0.0f;
        draw_menu_widgets(app);
        EXPECT_EQ(picture(), c.expected) << c.what;
    }
}

TEST_F(WidgetDrawTest, VolumeArrowsOnlyOnceAGameWasFinished) {
    struct Case {
        int row;
        int page;
        int highlight;
        const char16_t* best;
        bool arrows;
    };
    const Case cases[] = {
        {2, 6, 2, u"none", false},  {2, 6, 2, u"easy", true},    {2, 31, 0, u"none", false}, {2, 31, 0, u"hard", true},
        {2, 35, 0, u"hard", false}, {3, 40, 0, u"normal", true}, {3, 34, 0, u"normal", false}, {1, 6, 2, u"none", true},
        {1, 6, 1, u"hard", false},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        actor_list = std::make_shared<c_List6>();
        intro->page = c.page;
        // none stands for no game finished. On page 6, sound row 2 with highlight 2 gets arrows
        // only with a finished game, while row 1 with highlight 2 gets them even without one, and
        // with highlight 1 not even with one.
        best_difficulty = c.best;
        auto row = shown_row(k_widget_options_row, c.row, 40.0f, 100.0f, 10.0f);
        row->i1 = c.highlight;
        draw_menu_widgets(app);
        // Arrows are drawn as a pair, so only 0 or 2 lines are possible.
        const Lines arrows = of_image("img_buttons6");
        EXPECT_EQ(arrows.size(), c.arrows ? 2u : 0u) << "row " << c.row << " page " << c.page << " highlight " << c.highlight;
    }
}

TEST_F(WidgetDrawTest, ControlsRowsShowDeviceBindingLockAndInversionByDevice) {
    struct Case {
        const char* what;
        int row;
        int device;  // c_med.i11
        int pads;
        int capture;
        Lines expected;
    };
    // Rows at (40, 100) with bar 10: parts at X + 94 = 104 and X + 61 = 71; binding frame 7 of the
    // key labels; caption base 2, timer 1; the owner (player 2) holds lock mode 2, invert-x 1.
    const Case cases[] = {
        {"device: keyboard", 1, 1, 0, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons8 33 (104,110)", "img_buttons7 3 (40,100)"}},
        {"device: first pad, no pad found", 1, 2, 0, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons7 3 (40,100)"}},
        {"device: the only pad", 1, 2, 1, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons8 32 (104,110)", "img_buttons7 3 (40,100)"}},
        {"device: first of two pads", 1, 2, 2, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons8 47 (104,110)", "img_buttons7 3 (40,100)"}},
        {"device: second pad", 1, 3, 2, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons8 48 (104,110)", "img_buttons7 3 (40,100)"}},
        {"binding, capture count 4", 3, 1, 0, 4, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons8 7 (104,110)", "img_buttons7 3 (40,100)"}},
        {"binding hidden at capture count 5", 3, 1, 0, 5, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons7 3 (40,100)"}},
        {"lock mode 2", 7, 2, 1, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons13 14 (73,103)", "img_buttons7 3 (40,100)"}},
        {"direction row with keys", 9, 1, 0, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons8 7 (104,110)", "img_buttons7 3 (40,100)"}},
        {"pad: invert across on", 8, 2, 1, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons13 17 (73,103)", "img_buttons7 29 (40,100)"}},
        {"pad: invert up-down off", 9, 2, 1, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons13 16 (71,103)", "img_buttons7 31 (40,100)"}},
        {"pad: unused row", 10, 2, 1, 0, {"img_buttons 2 (60,98)", "img_inter_atlas_12 3 (61,104)", "img_buttons7 22 (40,100)"}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        actor_list = std::make_shared<c_List6>();
        // Owner 2, so player 2's working values are read; player 1's are set differently so a
        // wrong owner shows.
        intro->control_owner = 2;
        edit_p1_lock_mode = 1;
        edit_p2_lock_mode = 2;
        edit_p1_invert_x = 0;
        edit_p2_invert_x = 1;
        edit_p1_invert_y = 1;
        edit_p2_invert_y = 0;
        gamepad_count = c.pads;
        auto row = shown_row(k_widget_controls_row, c.row, 40.0f, 100.0f, 10.0f);
        row->i11 = c.device;
        row->i5 = 1;
        row->i14 = 7;
        // The binding, frame 7 from i14, shows at capture count 4 and is hidden at 5.
        row->i13 = c.capture;
        row->frame = 2;
        row->timer = 1;
        draw_menu_widgets(app);
        EXPECT_EQ(picture(), c.expected) << c.what;
    }
}

TEST_F(WidgetDrawTest, CurtainHangsOnTheSetUpAndOnlinePages) {
    struct Case {
        int page;
        bool curtain;
    };
    // The curtain hangs on pages 10, 20, 22, 29, 41 and 52 and not on pages 0, 9, 21, 30 and 40.
    const Case cases[] = {{0, false}, {9, false}, {10, true}, {20, true}, {21, false}, {22, true},
                          {29, true}, {30, false}, {40, false}, {41, true}, {52, true}};
    for (const Case& c : cases) {
        fw_draw_record_clear();
        intro->page = c.page;
        intro->backdrop_offset = 37;
        draw_menu_widgets(app);
        // Two pieces, at the backdrop offset and 100 pixels below it.
        const Lines expected = c.curtain ? Lines{"img_inter_atlas_11 0 (0,37)", "img_inter_atlas_11 0 (0,137)"} : Lines{};
        EXPECT_EQ(picture(), expected) << "page " << c.page;
    }
}

TEST_F(WidgetDrawTest, MovedMainItemsWithHighlightsAfterTheSideRailConnectors) {
    intro->page = 5;
    intro->options_row = 0;
    auto options = widget(k_widget_main_item, 2, 63.0f, 120.0f);
    options->i2 = 2;
    options->frame = 4;
    options->timer = 6;
    options->i14 = 5;
    auto online = widget(k_widget_main_item, 3, 80.0f, 163.0f);
    // Its connector rungs, every 6 pixels from y 151 to 163 at x 73, are drawn before any item.
    online->i2 = 5;  // aside for the controls list: hangs on the side rail
    auto quit = widget(k_widget_main_item, 4, 80.0f, 170.0f);
    quit->i2 = 5;
    quit->i10 = 0;  // its connector is not shown
    // Item 0 with motion 0 adds nothing to this picture.
    auto resting = widget(k_widget_main_item, 0, 63.0f, 88.0f);
    resting->i2 = 0;
    draw_menu_widgets(app);
    // Each moved item draws its box, its caption, a connector head at (56, y - 6), the frame given
    // by i14 on img_inter_atlas_15 at (57, y + 2), then its letters. The options item gets mark
    // frame 8 after frame 6 because options row 0 is the current row.
    const Lines expected = {
        "img_inter_atlas_13 1 (73,151)", "img_inter_atlas_13 1 (73,157)", "img_inter_atlas_13 1 (73,163)",
        "img_buttons 0 (63,120)", "img_inter_atlas_12 4 (64,126)", "img_inter_atlas_13 0 (56,114)",
        "img_inter_atlas_15 5 (57,122)", "img_letters1 6 (131,133)", "img_letters1 8 (131,133)",
        "img_buttons 0 (80,163)", "img_inter_atlas_12 0 (81,169)", "img_inter_atlas_13 0 (56,157)",
        "img_inter_atlas_15 0 (57,165)", "img_letters7 0 (148,177)",
        "img_buttons 0 (80,170)", "img_inter_atlas_12 0 (81,176)", "img_inter_atlas_13 0 (56,164)",
        "img_inter_atlas_15 0 (57,172)", "img_letters6 0 (148,183)",
    };
    EXPECT_EQ(picture(), expected);

    // The online item's mark on its own caption, off the leaderboard page; the options mark only
    // on the options list's first row; item 4 hangs on the rail only with its connector shown.
    struct Case {
        int page;
        int options_row;
        int online_motion;
        int quit_motion;
        int quit_connector;
        int options_marks;
        int online_marks;
        int rungs;
    };
    // The online mark shows on pages other than the leaderboard page 40, and the options mark only
    // on options row 0. Online motions 8 and 9 with quit motions 6 and 7 give 7 rungs and none.
    const Case cases[] = {
        {5, 1, 2, 5, 1, 0, 1, 4}, {40, 0, 2, 5, 1, 1, 0, 4}, {5, 0, 8, 6, 1, 1, 0, 7}, {5, 0, 9, 7, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        intro->page = c.page;
        intro->options_row = c.options_row;
        online->i2 = c.online_motion;
        quit->i2 = c.quit_motion;
        quit->i10 = c.quit_connector;
        draw_menu_widgets(app);
        int options_marks = 0;
        int online_marks = 0;
        for (const std::string& line : picture()) {
            if (line.rfind("img_letters1 8 ", 0) == 0) ++options_marks;
            if (line.rfind("img_letters7 8 ", 0) == 0) ++online_marks;
        }
        EXPECT_EQ(options_marks, c.options_marks) << "page " << c.page;
        EXPECT_EQ(online_marks, c.online_marks) << "page " << c.page;
        int rungs = 0;
        for (const std::string& line : of_image("img_inter_atlas_13")) {
            if (line.rfind("img_inter_atlas_13 1 ", 0) == 0) ++rungs;
        }
        EXPECT_EQ(rungs, c.rungs) << "online motion " << c.online_motion << ", quit motion " << c.quit_motion;
    }
}

TEST_F(WidgetDrawTest, ConnectorLadderEndsForARunawayItemPosition) {
    struct Case {
        float y;
        int rungs;
    };
    // The new-game item's ladder from y 101, every 6 pixels down to the item.
    const Case cases[] = {{100.9f, 0}, {101.0f, 1}, {106.9f, 1}, {107.0f, 2}, {129.0f, 5},
                          {std::numeric_limits<float>::infinity(), 1000}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        fw_draw_record_clear();
        actor_list = std::make_shared<c_List6>();
        auto item = widget(k_widget_main_item, 1, 63.0f, c.y);
        item->i2 = 0;
        // The title's own draw is used here, as the ladder of a resting item comes from it and not
        // from the widget pass.
        c_Intro::draw(app);
        int rungs = 0;
        for (const std::string& line : of_image("img_inter_atlas_13")) {
            if (line.rfind("img_inter_atlas_13 1 (56,", 0) == 0) ++rungs;
        }
        EXPECT_EQ(rungs, c.rungs) << "item y " << c.y;
    }
}

}  // namespace test_widget_drawing
}  // namespace zv

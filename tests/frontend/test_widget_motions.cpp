// The menu list motions: where each motion stops, what it hands on to, the page changes at the
// ends, the options list putting the frame rate in force as it closes, the leaderboard ranks as
// digit frames, the command writers and the main items' layout without a save.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "actors/actor.h"
#include "content/graphics_settings.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "platform/host.h"
#include "shell/base.h"
#include "support/test_host.h"

namespace zv {
namespace test_widget_motions {

class WidgetWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Globals are reset before the entity lists are built, so each test starts from the same
        // state. The intro is then placed in intro_list and made current_intro on page 1, and the
        // tests read its page and list_state back to see what the motions changed.
        init_globals();
        create_entity_lists();
        intro = std::make_shared<c_Intro>();
        intro->page = 1;
        intro_list->add_last(intro);
        current_intro = intro;
    }
    // Resetting the globals again keeps values a test sets, such as video_option_rows, update_rate
    // or any_save_exists, from carrying into the next test.
    void TearDown() override { init_globals(); }

    // Spawns a widget actor with its kind, item number, starting y, motion and width, leaving the
    // other spawn arguments zero. The width defaults to 0, which is what main items are spawned
    // with.
    static std::shared_ptr<c_med> widget(int kind, int item, float y, int motion, float width = 0.0f) {
        return spawn_actor(63, static_cast<int>(y), kind, 0, item, 0, 0, motion, 0, 0, 0, 0.0f, width, 0.0f);
    }
    // Frames of the motion until the widget's motion and y stand still (at most `limit`).
    void settle(c_med& w, int limit = 400) {
        // Runs all `limit` frames, with no early exit once the widget has stopped, so a widget
        // that stops early just sits at its row for the remaining frames.
        for (int k = 0; k < limit; ++k) {
            // Each frame goes to the mover matching the widget's kind, and widgets of any other
            // kind are not moved at all.
            if (w.kind == k_widget_main_item) move_main_item(w);
            else if (w.kind == k_widget_options_row) move_options_row(app, w);
            else if (w.kind == k_widget_online_row) move_online_row(app, w);
            else if (w.kind == k_widget_test_panel) move_test_panel(w);
        }
    }

    // Passed to the options and online row movers; its menu_row_value and menu_row_label hold the
    // leaderboard entries the online rows read.
    c_base app;
    // The shared intro is kept here so tests can set page, list_state, options_row or main_choice
    // before moving widgets.
    std::shared_ptr<c_Intro> intro;
};

// ---- Stop rows -----------------------------------------------------------------------------------

struct StopCase {
    const char* name;
    int kind;
    int item;
    float start_y;
    int motion;
    // Copied into video_option_rows before the widget moves.
    int span;           // video_option_rows
    int save;           // any_save_exists
    // Written into the widget's i10 field rather than into a global.
    int quit_below;     // main item i10
    // Written into intro->list_state, which is what the slide-home motion waits on.
    int list_state;
    int controls_closed;
    // The y expected after 400 frames. It equals start_y where the motion must wait, as in the
    // controls_back_waits case.
    float stop_y;
    // The motion (i2) the widget must be left in. It differs from the starting motion only when
    // the end of a motion hands on to another.
    int end_motion;
};

class StopRows : public WidgetWorld, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopRows, MotionStopsAtItsRow) {
    const StopCase& c = GetParam();
    video_option_rows = c.span;
    any_save_exists = c.save;
    intro->list_state = c.list_state;
    intro->controls_closed = c.controls_closed;
    intro->page = 20;  // a page no motion end changes
    // Main items are spawned with no width, and every other kind at 59, the narrow width that rows
    // shrink back to.
    auto w = widget(c.kind, c.item, c.start_y, c.motion, c.kind == k_widget_main_item ? 0.0f : 59.0f);
    w->i10 = c.quit_below;
    settle(*w);
    EXPECT_EQ(w->y, c.stop_y);
    EXPECT_EQ(w->i2, c.end_motion);
}

// Examples: options_item3 moves from 169 down to 335 and keeps its motion, while slide_home_item3
// with list_state 1 goes back to 169 and ends in motion 1. The same item with list_state 0 stays
// at 335 in motion 4. Each case takes its name from the first field.
INSTANTIATE_TEST_SUITE_P(
    Widgets, StopRows,
    ::testing::Values(
        // Main items making room below the options item, and coming back.
        StopCase{"options_item3", 500, 3, 169, 3, 3, 0, 0, 0, 0, 335, 3},
        StopCase{"options_item4_span2_save", 500, 4, 209, 3, 2, 1, 0, 0, 0, 355, 3},
        StopCase{"quit_below_online_panel", 500, 4, 189, 3, 3, 0, 1, 0, 0, 415, 3},
        StopCase{"quit_below_online_panel_save", 500, 4, 209, 3, 3, 1, 1, 0, 0, 435, 3},
        StopCase{"controls_item3", 500, 3, 335, 5, 3, 0, 0, 0, 0, 539, 5},
        StopCase{"controls_item4", 500, 4, 355, 5, 3, 0, 0, 0, 0, 559, 5},
        StopCase{"tests_item4", 500, 4, 355, 7, 3, 0, 0, 0, 0, 375, 7},
        StopCase{"tests_back_item3", 500, 3, 355, 8, 3, 0, 0, 0, 0, 335, 3},
        StopCase{"controls_back_waits", 500, 3, 539, 6, 3, 0, 0, 0, 0, 539, 6},
        StopCase{"controls_back_item4", 500, 4, 559, 6, 3, 0, 0, 0, 1, 355, 3},
        StopCase{"slide_home_waits_for_list", 500, 3, 335, 4, 3, 0, 0, 0, 0, 335, 4},
        StopCase{"slide_home_item3", 500, 3, 335, 4, 3, 0, 0, 1, 0, 169, 1},
        StopCase{"slide_home_item4_save", 500, 4, 355, 4, 3, 1, 0, 1, 0, 209, 1},
        // Options rows sliding in, then widening to shown.
        StopCase{"options_row1", 501, 1, 150, 0, 3, 0, 0, 0, 0, 170, 2},
        StopCase{"options_row8_save", 501, 8, 170, 0, 3, 1, 0, 0, 0, 330, 2},
        StopCase{"options_row2_for_controls", 501, 2, 190, 5, 3, 0, 0, 0, 0, 399, 5},
        StopCase{"options_row8_for_controls", 501, 8, 310, 5, 3, 0, 0, 0, 0, 519, 5},
        StopCase{"options_row_back_from_controls", 501, 5, 459, 6, 3, 0, 0, 0, 1, 250, 2},
        StopCase{"options_row3_for_sound", 501, 3, 210, 7, 3, 0, 0, 0, 0, 230, 7},
        StopCase{"options_row3_back_from_sound", 501, 3, 230, 8, 3, 0, 0, 0, 0, 210, 2},
        StopCase{"options_row6_for_music_save", 501, 6, 290, 9, 3, 1, 0, 0, 0, 310, 9},
        StopCase{"options_row6_back_from_music", 501, 6, 290, 10, 3, 0, 0, 0, 0, 270, 2},
        // Online rows.
        StopCase{"online_row1", 504, 1, 170, 0, 3, 0, 0, 0, 0, 190, 2},
        StopCase{"online_row5", 504, 5, 170, 0, 3, 0, 0, 0, 0, 270, 2},
        StopCase{"online_row11_save", 504, 11, 190, 0, 3, 1, 0, 0, 0, 410, 2},
        // Test panels opening.
        StopCase{"sound_panel", 505, 1, 190, 7, 3, 0, 0, 0, 0, 210, 2},
        StopCase{"music_panel_save", 505, 2, 230, 7, 3, 1, 0, 0, 0, 250, 2}),
    [](const ::testing::TestParamInfo<StopCase>& case_info) { return case_info.param.name; });

// Page 6 is set only after spawning. Once settled, the cursor row 3 stands at width 143 with i1 2,
// while row 5 stands at 129 with i1 1 and sets list_state to 2. Online row 1 settles at 129, and
// row 2 at 143 with f3 22.
TEST_F(WidgetWorld, ShownRowsTakeTheirWidthsAndRowFiveReportsTheListOpen) {
    intro->options_row = 3;
    auto row5 = widget(501, 5, 150, k_motion_slide_in, 59);
    auto row3 = widget(501, 3, 150, k_motion_slide_in, 59);
    auto online1 = widget(504, 1, 170, k_motion_slide_in, 59);
    auto online2 = widget(504, 2, 170, k_motion_slide_in, 59);
    intro->page = 6;
    settle(*row5);
    settle(*row3);
    settle(*online1);
    settle(*online2);
    EXPECT_EQ(intro->list_state, 2);
    EXPECT_EQ(row5->f2, 129.0f);
    EXPECT_EQ(row5->i1, 1);
    EXPECT_EQ(row3->f2, 143.0f);  // under the cursor it stands wider
    EXPECT_EQ(row3->i1, 2);
    EXPECT_EQ(online1->f2, 129.0f);
    EXPECT_EQ(online2->f2, 143.0f);
    EXPECT_EQ(online2->f3, 22.0f);
}

// With no save, item 0 moves 400 in 100 frames, an average of 4 per frame, and is still sliding
// in, so it has no stop row.
TEST_F(WidgetWorld, LoadItemWithoutASaveHasNoStop) {
    any_save_exists = 0;
    auto load = widget(500, 0, 88, k_motion_slide_in);
    settle(*load, 100);
    EXPECT_EQ(load->y, 88.0f + 400.0f);
    EXPECT_EQ(load->i2, k_motion_slide_in);
}

// The options item settling for 30 frames leaves the page at -1. The quit item covers the 101
// units from 88 to 189 in 26 frames and switches the page to 0 only on the 26th frame.
TEST_F(WidgetWorld, OnlyTheQuitItemArrivingOpensTheMainMenu) {
    intro->page = -1;
    auto options = widget(500, 2, 88, k_motion_slide_in);
    settle(*options, 30);
    EXPECT_EQ(intro->page, -1);
    auto quit = widget(500, 4, 88, k_motion_slide_in);
    for (int k = 0; k < 25; ++k) move_main_item(*quit);
    EXPECT_EQ(intro->page, -1);
    move_main_item(*quit);
    EXPECT_EQ(intro->page, 0);
    EXPECT_EQ(quit->y, 189.0f);
}

// anim_clock_3 cycles 0, 1, 2 across the frames. The chosen item ends 14 to the right of the other
// (77 against 63), with i1 2 and i14 5, while the other stays at i1 1 and i14 0.
TEST_F(WidgetWorld, MainItemUnderTheCursorStepsRightAndGlows) {
    intro->main_choice = 2;
    auto chosen = widget(500, 2, 149, k_motion_widen);
    auto other = widget(500, 3, 169, k_motion_widen);
    for (int k = 0; k < 30; ++k) {
        anim_clock_3 = k % 3;
        move_main_item(*chosen);
        move_main_item(*other);
    }
    EXPECT_EQ(chosen->i1, 2);
    EXPECT_EQ(chosen->x, 77.0f);
    EXPECT_EQ(chosen->i14, 5);
    EXPECT_EQ(other->i1, 1);
    EXPECT_EQ(other->x, 63.0f);
    EXPECT_EQ(other->i14, 0);
}

// ---- Page changes at the ends of motions ----------------------------------------------------------------

TEST_F(WidgetWorld, TestPanelClosingMovesTheTestPagesOnAndHome) {
    // item picks the sound (1) or music (2) panel. page is the test page it closes from, next_page
    // is the one it moves on to, and home is the y it slides back to.
    struct Case {
        int item;
        int page;
        int next_page;
        float home;
    };
    // Each panel starts 20 below its home row at width 125. After 18 frames it is sliding out and
    // the page has gone up by one. Twenty more frames bring it home, sliding in, with the page
    // back at 1.
    for (const Case& c : {Case{1, 32, 33, 190}, Case{2, 37, 38, 210}}) {
        intro->page = c.page;
        auto panel = widget(505, c.item, c.home + 20, k_motion_shown, 125);
        command_test_panel_out(c.item);
        for (int k = 0; k < 18; ++k) move_test_panel(*panel);
        EXPECT_EQ(panel->i2, k_motion_slide_out);
        EXPECT_EQ(intro->page, c.next_page);
        settle(*panel, 20);
        EXPECT_EQ(panel->y, c.home);
        EXPECT_EQ(panel->i2, k_motion_slide_in);
        EXPECT_EQ(intro->page, 1);
    }
}

// Row 1 starts at 190 with width 129 and row 11 at 390 with width 143; the last row is what closes
// the list and returns to the main menu.
TEST_F(WidgetWorld, OnlinePanelClosesIntoTheMainMenuThroughItsLastRow) {
    intro->page = 5;
    auto header = widget(504, 1, 190, k_motion_shown, 129);
    auto last = widget(504, 11, 390, k_motion_shown, 143);
    command_online_panel_closing();
    // The last row moves before the header in each frame, so on frame 22 the header sees
    // list_state 1 set by the last row in that same frame and starts sliding out at once.
    for (int k = 0; k < 21; ++k) {
        move_online_row(app, *last);
        move_online_row(app, *header);
    }
    // The header row has narrowed and waits for the last row to close the list.
    EXPECT_EQ(header->f2, 59.0f);
    EXPECT_EQ(header->i2, k_motion_narrow);
    EXPECT_EQ(intro->list_state, 0);
    move_online_row(app, *last);
    move_online_row(app, *header);
    EXPECT_EQ(intro->list_state, 1);
    EXPECT_EQ(header->i2, k_motion_slide_out);
    // After 80 more frames both rows rest at 170, the last one hidden, the page at 0, and the last
    // row's label is "no name".
    for (int k = 0; k < 80; ++k) {
        move_online_row(app, *last);
        move_online_row(app, *header);
    }
    EXPECT_EQ(last->y, 170.0f);
    EXPECT_EQ(header->y, 170.0f);
    EXPECT_EQ(last->i2, k_motion_hidden);
    EXPECT_EQ(intro->page, 0);
    EXPECT_EQ(last->label, u"no name");
}

// ---- The options list putting the frame rate in force -------------------------------------------------------

struct RateCase {
    const char* name;
    // Written to both graphics_mode and edit_graphics_mode, so the mode itself never differs from
    // its edited copy.
    int mode;
    // Copied into ini_layout; with mode 1 it decides whether row 7 or row 8 is the last options
    // row.
    bool resolution_sections;
    int row;
    int rate;
    int edit_rate;
    // Whether this row is the last one, shown by intro->main_locked being cleared.
    bool applies;
    int new_rate;
    // Expected rate_change_notice, which is 1 only when the last row applies an edit_rate
    // different from rate.
    int notice;
};

class OptionsListClosing : public WidgetWorld, public ::testing::WithParamInterface<RateCase> {};

TEST_P(OptionsListClosing, LastRowAppliesTheRateAndRaisesTheNoticeOnlyWhenChanged) {
    ZV_REQUIRE_TEST_HOST();
    const RateCase& c = GetParam();
    graphics_mode = c.mode;
    edit_graphics_mode = c.mode;
    ini_layout = c.resolution_sections;
    // The window height, size index and display mode are all set equal to their edited copies, so
    // the frame rate is the only setting that can differ and display_change_notice must stay 0.
    window_height = 480.0f;
    window_size_index = edit_window_size_index = 0;
    edit_window_height = 480.0f;
    applied_display_mode_index = display_mode_index;
    update_rate = c.rate;
    edit_update_rate = c.edit_rate;
    display_change_notice = 0;
    intro->main_locked = 1;
    // Starting 2 above the resting y of 150, one frame of sliding out is enough to bring the row
    // to rest and hide it.
    auto row = widget(501, c.row, 152, k_motion_slide_out, 59);
    move_options_row(app, *row);
    EXPECT_EQ(row->y, 150.0f);
    EXPECT_EQ(row->i2, k_motion_hidden);
    EXPECT_EQ(intro->main_locked, c.applies ? 0 : 1);
    EXPECT_EQ(update_rate, c.new_rate);
    EXPECT_EQ(rate_change_notice, c.notice);
    if (c.notice == 1) { EXPECT_EQ(fw_update_rate_copy, c.new_rate); }
    EXPECT_EQ(display_change_notice, 0);
    // Puts the framework rate back to 60 so a rate applied here does not carry over.
    fw_set_update_rate(60);
}

// The last row is 8 with mode 2, or with mode 1 when resolution sections exist, and 7 with mode 1
// when they do not. For example, fullscreen_no_sizes_row7 moves the rate from 50 to 60 and raises
// the notice.
INSTANTIATE_TEST_SUITE_P(
    Widgets, OptionsListClosing,
    ::testing::Values(RateCase{"window_row8_changed", 2, true, 8, 60, 50, true, 50, 1},
                      RateCase{"window_row8_unchanged", 2, true, 8, 60, 60, true, 60, 0},
                      RateCase{"window_row7_is_not_last", 2, true, 7, 60, 50, false, 60, 0},
                      RateCase{"fullscreen_no_sizes_row7", 1, false, 7, 50, 60, true, 60, 1},
                      RateCase{"fullscreen_no_sizes_row8_not_last", 1, false, 8, 50, 60, false, 50, 0},
                      RateCase{"fullscreen_sizes_row8", 1, true, 8, 50, 60, true, 60, 1}),
    [](const ::testing::TestParamInfo<RateCase>& case_info) { return case_info.param.name; });

// Both rows narrow from width 129 for 18 frames. Row 8, the last row in mode 2, then sets
// list_state to 1 as the rows start sliding out.
TEST_F(WidgetWorld, LastRowNarrowedReportsTheListClosed) {
    graphics_mode = 2;
    auto row8 = widget(501, 8, 310, k_motion_narrow, 129);
    auto row5 = widget(501, 5, 250, k_motion_narrow, 129);
    for (int k = 0; k < 18; ++k) {
        move_options_row(app, *row8);
        move_options_row(app, *row5);
    }
    EXPECT_EQ(row8->i2, k_motion_slide_out);
    EXPECT_EQ(row5->i2, k_motion_slide_out);
    EXPECT_EQ(intro->list_state, 1);
}

struct ValueCase {
    int row;
    int edit_rate;
    int edit_mode;
    int mode;
    int size_index;
    // Expected i4, checked only for rows 4 and 5.
    int frame;          // i4 for rows 4 and 5
    // The x after one frame from 59. A value of 659 means the row was moved 600 aside because it
    // does not apply in that mode.
    float x;
    // The expected edit_window_height after one frame, starting from -1. It stays -1 when the row
    // leaves it alone.
    float window_choice;
};

class OptionsRowValues : public WidgetWorld, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(OptionsRowValues, RowsShowTheWorkingSettings) {
    const ValueCase& c = GetParam();
    edit_update_rate = c.edit_rate;
    edit_graphics_mode = c.edit_mode;
    graphics_mode = c.mode;
    ini_layout = false;
    edit_window_size_index = c.size_index;
    edit_window_height = -1.0f;
    // Spawned already shown at width 129, so a single frame shows the working settings without any
    // motion.
    auto row = widget(501, c.row, 250, k_motion_shown, 129);
    row->x = 59.0f;
    move_options_row(app, *row);
    if (c.row == 4 || c.row == 5) { EXPECT_EQ(row->i4, c.frame); }
    EXPECT_EQ(row->x, c.x);
    EXPECT_EQ(edit_window_height, c.window_choice);
}

// Row 4 shows frame 0 for rate 50 and 1 for 60, and row 5 shows 4 or 6 for edit modes 1 and 3. Row
// 6 steps aside in mode 3 and row 8 in mode 1. In mode 2, size index 1 gives a height of 720,
// index 4 gives 0 and index 7 leaves it at -1.
INSTANTIATE_TEST_SUITE_P(Widgets, OptionsRowValues,
                         ::testing::Values(ValueCase{4, 50, 2, 2, 9, 0, 59, -1}, ValueCase{4, 60, 2, 2, 9, 1, 59, -1},
                                           ValueCase{5, 60, 1, 2, 9, 4, 59, -1}, ValueCase{5, 60, 3, 2, 9, 6, 59, -1},
                                           ValueCase{6, 60, 3, 3, 9, 0, 659, -1}, ValueCase{7, 60, 2, 2, 9, 0, 59, -1},
                                           ValueCase{8, 60, 1, 1, 0, 0, 659, -1}, ValueCase{8, 60, 2, 2, 1, 0, 59, 720},
                                           ValueCase{8, 60, 2, 2, 4, 0, 59, 0}, ValueCase{8, 60, 2, 2, 7, 0, 59, -1}));

// ---- Leaderboard ranks ------------------------------------------------------------------------------------

struct RankCase {
    int rank;
    std::array<int, 4> digits;
};

class RankDigits : public WidgetWorld, public ::testing::WithParamInterface<RankCase> {};

// The rank is split into thousands, hundreds, tens and units in i12, i13, i16 and i17. Leading
// zeros show as frame 10, so 42 becomes 10, 10, 4, 2. Ranks above 9999 show as 9999, and 0 or
// negative ranks show all four frames as 10.
TEST_P(RankDigits, RankShowsAsFourDigitFramesZeroIsTen) {
    const RankCase& c = GetParam();
    // A default-built c_med with no spawn is enough here, since only i15 is set and read.
    c_med row;
    row.i15 = c.rank;
    format_widget_value(row);
    EXPECT_EQ((std::array<int, 4>{row.i12, row.i13, row.i16, row.i17}), c.digits);
}

INSTANTIATE_TEST_SUITE_P(Widgets, RankDigits,
                         ::testing::Values(RankCase{0, {10, 10, 10, 10}}, RankCase{7, {10, 10, 10, 7}},
                                           RankCase{42, {10, 10, 4, 2}}, RankCase{931, {10, 9, 3, 1}},
                                           RankCase{2788, {2, 7, 8, 8}}, RankCase{9999, {9, 9, 9, 9}},
                                           RankCase{12345, {9, 9, 9, 9}}, RankCase{348249112, {9, 9, 9, 9}},
                                           RankCase{-5, {10, 10, 10, 10}}));

// Online row 5 reads entry 3 of the leaderboard. The rank 12345 is stored clamped to 9999 with f9
// at -15, and one frame after the rank changes to 42, f9 is -3, 12 less to the left for two fewer
// digits.
TEST_F(WidgetWorld, OnlineRowsTakeRanksAndNamesFromTheLeaderboard) {
    app.menu_row_value[3] = 12345;
    app.menu_row_label[3] = u"Ada";
    auto row = widget(504, 5, 270, k_motion_shown, 143);
    for (int k = 0; k < 20; ++k) move_online_row(app, *row);
    EXPECT_EQ(row->i15, 9999);
    EXPECT_EQ(row->i12, 9);
    EXPECT_EQ(row->label, u"Ada");
    EXPECT_EQ(row->f9, -15.0f);
    app.menu_row_value[3] = 42;
    move_online_row(app, *row);
    EXPECT_EQ(row->f9, -3.0f);
}

// ---- Commands and layout ----------------------------------------------------------------------------------

TEST_F(WidgetWorld, CommandsReachOnlyTheirRows) {
    // Five main items stand shown 20 apart from 129, and all eight options rows are hidden at 150,
    // so each command can be checked against rows it should and should not reach.
    for (int item = 0; item <= 4; ++item) widget(500, item, 129 + 20 * item, k_motion_shown);
    for (int row = 1; row <= 8; ++row) widget(501, row, 150, k_motion_hidden, 59);
    command_options_list_opening();
    EXPECT_EQ(find_widget(500, 1)->i2, k_motion_shown);
    EXPECT_EQ(find_widget(500, 2)->i2, k_motion_shown);
    EXPECT_EQ(find_widget(500, 3)->i2, k_motion_narrow);
    EXPECT_EQ(find_widget(501, 8)->i2, k_motion_slide_in);
    command_sound_test_opening();
    EXPECT_EQ(find_widget(501, 2)->i2, k_motion_slide_in);
    EXPECT_EQ(find_widget(501, 3)->i2, k_motion_sound_aside);
    EXPECT_EQ(find_widget(500, 4)->i2, k_motion_sound_aside);
    // Item 4 keeps its sound-aside motion, which shows this command leaves it alone.
    command_controls_list_closing();  // nothing stands aside for the controls list
    EXPECT_EQ(find_widget(500, 4)->i2, k_motion_sound_aside);
    // Item 4 is given i9 7 and the narrow motion, and row 5 i1 2, so that clearing them can be
    // seen after the options list closes.
    find_widget(500, 4)->i9 = 7;
    find_widget(500, 4)->i2 = k_motion_narrow;
    find_widget(501, 5)->i1 = 2;
    command_options_list_closing();
    EXPECT_EQ(find_widget(500, 2)->i2, k_motion_widen);
    EXPECT_EQ(find_widget(500, 3)->i2, k_motion_sound_aside);  // only items resting below the list go home
    EXPECT_EQ(find_widget(500, 4)->i2, k_motion_slide_out);
    EXPECT_EQ(find_widget(500, 4)->i9, 0);
    EXPECT_EQ(find_widget(501, 5)->i2, k_motion_narrow);
    EXPECT_EQ(find_widget(501, 5)->i1, 0);
}

TEST_F(WidgetWorld, SlotCardsTakeASlideOnlyWhenNotSliding) {
    // Both cards start at -133. Card b is already sliding (i3 1), so command_slot_cards(2) only
    // gives the new slide to card a, whose i3 is 0.
    auto a = widget(506, 0, -133, 0);
    auto b = widget(506, 0, -133, 0);
    b->i3 = 1;
    command_slot_cards(2);
    EXPECT_EQ(a->i3, 2);
    EXPECT_EQ(b->i3, 1);
}

// The layout follows slot_used_5, not any_save_exists. Without a used slot, item 0 is moved off to
// -3000 and items 1 to 4 move up one place to 129, 149, 169 and 189.
TEST_F(WidgetWorld, LayoutWithoutASaveHidesTheLoadItemAndLiftsTheRest) {
    for (int item = 0; item <= 4; ++item) widget(500, item, 129 + 20 * item, k_motion_shown);
    slot_used_5 = true;
    layout_main_menu_items();
    EXPECT_EQ(find_widget(500, 0)->y, 129.0f);
    EXPECT_EQ(find_widget(500, 4)->y, 209.0f);
    slot_used_5 = false;
    layout_main_menu_items();
    EXPECT_EQ(find_widget(500, 0)->y, -3000.0f);
    for (int item = 1; item <= 4; ++item) EXPECT_EQ(find_widget(500, item)->y, 129.0f + 20.0f * (item - 1));
}

}  // namespace test_widget_motions
}  // namespace zv

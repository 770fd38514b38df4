// The options, controls and online pages of the title menu: the options rows at their ends, the
// held repeat of the volume and contrast rows, the controls list's rows, devices and capture rows,
// the doors to the tests, the online panel and the notices of the options page.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "content/graphics_settings.h"
#include "data/progress.h"
#include "data/settings.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_input.h"
#include "menu_test_support.h"
#include "platform/host.h"
#include "platform/image.h"
#include "shell/render_target.h"

namespace zv {
namespace test_options_pages {

// Fixture for the title menu's options side: each test starts on page 1 with the main menu's
// choice at 2, and the tests drive the menu through `update` or the support's `press` before
// reading the globals and widgets back.
class OptionsPages : public test::MenuWorld {
protected:
    void SetUp() override {
        // A real host is needed because the screen image, the surface and the frame buffer below
        // all go through the platform layer.
        ASSERT_TRUE(test::open_test_host()) << "no display: run the tests under xvfb-run";
        test::MenuWorld::SetUp();
        // The screen image the filter row sets the smoothing of.
        app.screen_image = fw_image_from_surface(1, fw_default_image_flags, fw_create_surface(320, 240));
        // Tests replace `fw_display_modes` freely, so a copy is kept here and put back in
        // TearDown.
        saved_modes = fw_display_modes;
        intro->main_choice = 2;
        intro->page = 1;
    }
    void TearDown() override {
        fw_display_modes = saved_modes;
        // Injected key states outlive a test, so right and left are released here; a key left down
        // would count as held in the next case's first update.
        fw_input_inject_key(GLFW_KEY_RIGHT, false);
        fw_input_inject_key(GLFW_KEY_LEFT, false);
        test::MenuWorld::TearDown();
    }

    // One title update's input: the held count, then the presses.
    void update(int three_step_clock) {
        anim_clock_3 = three_step_clock;
        count_menu_key_hold();
        handle_menu_input(app);
        fw_input_clear_hits();
    }

    // Spawns a menu actor of the given kind and item at a fixed place; tests then set and read its
    // `i2` motion.
    static std::shared_ptr<c_med> widget(int kind, int item) {
        return spawn_actor(0, 150, kind, 0, item, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }

    // Copy of the display mode list taken in SetUp.
    Array<c_DisplayMode> saved_modes;
};

// ---- The options rows ------------------------------------------------------------------------------

struct RowEndCase {
    // Label printed with each failed expectation.
    const char* name;
    int row;
    int mode;        // graphics_mode
    int modes;       // display modes listed (row 8 in full screen)
    // Value written to the row before the press, through `set_row_value`.
    float start;
    // Points at the held counter the `press` helper drives, right or left.
    int* hold;       // the press
    // Value the row must hold after the one press, compared exactly.
    float want;
};

// Reads the global that options row `row` edits, as a float so the volumes and the whole-number
// rows compare alike; row 8 reads the display mode index in full screen (mode 1) and the window
// size index otherwise, and rows without a value give -1.
float row_value(int row, int mode) {
    switch (row) {
        case 2: return sfx_volume;
        case 3: return music_volume;
        case 4: return static_cast<float>(edit_update_rate);
        case 5: return static_cast<float>(edit_graphics_mode);
        case 6: return static_cast<float>(screen_filter);
        case 7: return static_cast<float>(contrast);
        case 8: return static_cast<float>(mode == 1 ? display_mode_index : edit_window_size_index);
        default: return -1.0f;
    }
}

// Writes a start value into the global that `row_value` reads for the same row and mode; the
// whole-number rows take the value truncated toward zero, so 2.0f becomes 2.
void set_row_value(int row, int mode, float v) {
    const int whole = static_cast<int>(v);
    switch (row) {
        case 2: sfx_volume = v; break;
        case 3: music_volume = v; break;
        case 4: edit_update_rate = whole; break;
        case 5: edit_graphics_mode = whole; break;
        case 6: screen_filter = whole; break;
        case 7: contrast = whole; break;
        case 8: (mode == 1 ? display_mode_index : edit_window_size_index) = whole; break;
        default: break;
    }
}

// Steps: volumes move 6.25 and stop at 0 and 100; the rate and graphics mode toggle between two
// values; the filter toggles 0 and 1; contrast stops at 0 and 10; the window size wraps over 0 to
// 4; the full screen index stops at the ends of the listed modes.
TEST_F(OptionsPages, EachRowStopsOrComesRoundAtItsEnds) {
    int* const right = &held_p1_key_right;
    int* const left = &held_p1_key_left;
    const RowEndCase cases[] = {
        {"sound 100 right", 2, 2, 0, 100.0f, right, 100.0f},
        {"sound 0 left", 2, 2, 0, 0.0f, left, 0.0f},
        {"sound 50 right", 2, 2, 0, 50.0f, right, 56.25f},
        {"music 100 right", 3, 2, 0, 100.0f, right, 100.0f},
        {"music 0 left", 3, 2, 0, 0.0f, left, 0.0f},
        {"music 50 left", 3, 2, 0, 50.0f, left, 43.75f},
        {"rate 60 right", 4, 2, 0, 60.0f, right, 50.0f},
        {"rate 50 left", 4, 2, 0, 50.0f, left, 60.0f},
        {"rate 50 right", 4, 2, 0, 50.0f, right, 60.0f},
        {"mode 2 right", 5, 2, 0, 2.0f, right, 1.0f},
        {"mode 1 left", 5, 2, 0, 1.0f, left, 2.0f},
        {"mode 1 right", 5, 2, 0, 1.0f, right, 2.0f},
        {"filter 0 right", 6, 2, 0, 0.0f, right, 1.0f},
        {"filter 1 right", 6, 2, 0, 1.0f, right, 0.0f},
        {"filter 0 left", 6, 2, 0, 0.0f, left, 1.0f},
        {"contrast 10 right", 7, 2, 0, 10.0f, right, 10.0f},
        {"contrast 0 left", 7, 2, 0, 0.0f, left, 0.0f},
        {"contrast 10 left", 7, 2, 0, 10.0f, left, 9.0f},
        {"window size 4 right", 8, 2, 0, 4.0f, right, 0.0f},
        {"window size 0 left", 8, 2, 0, 0.0f, left, 4.0f},
        {"window size 2 right", 8, 2, 0, 2.0f, right, 3.0f},
        {"full screen, 3 modes: 0 right", 8, 1, 3, 0.0f, right, 1.0f},
        {"full screen, 3 modes: 2 right", 8, 1, 3, 2.0f, right, 2.0f},
        {"full screen, 3 modes: 0 left", 8, 1, 3, 0.0f, left, 0.0f},
        {"full screen, 3 modes: 1 left", 8, 1, 3, 1.0f, left, 0.0f},
        {"full screen, 3 modes: index 5 past the list, right", 8, 1, 3, 5.0f, right, 2.0f},
        {"full screen, no modes: right", 8, 1, 0, 0.0f, right, 0.0f},
        {"full screen, no modes: left", 8, 1, 0, 0.0f, left, 0.0f},
    };
    // Each case calls SetUp and TearDown itself so every case starts from the fixture's fresh
    // state instead of the last case's leftovers.
    for (const RowEndCase& c : cases) {
        SetUp();
        graphics_mode = c.mode;
        fw_display_modes.clear();
        // Lists `c.modes` modes: 640x480, 800x600, then 960x720 for a third.
        for (int m = 0; m < c.modes; ++m) fw_display_modes.push_back({640 + 160 * m, 480 + 120 * m});
        intro->options_row = c.row;
        set_row_value(c.row, c.mode, c.start);
        // One press drives one update; the case's field picks the right or the left counter.
        press(*c.hold);
        EXPECT_EQ(row_value(c.row, c.mode), c.want) << c.name;
        // A sideways step never leaves the options page.
        EXPECT_EQ(intro->page, 1) << c.name;
        TearDown();
    }
}

// A sideways press on page 1 in full screen reselects the listed mode at the current index, so its
// width lands in `fullscreen_width`: index 1 of the list gives 800.
TEST_F(OptionsPages, InFullScreenAnySidewaysPressOnTheListReselectsTheDisplayMode) {
    struct Case {
        const char* name;
        int mode;
        int page;
        int row;
        float want_width;
    };
    // The window case and the sound test page (30) leave the width at the 0 written before the
    // press.
    const Case cases[] = {
        {"full screen, rate row", 1, 1, 4, 800.0f},
        {"full screen, options item", 1, 1, 0, 800.0f},
        {"window", 2, 1, 4, 0.0f},
        {"full screen, on the sound test", 1, 30, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        fw_display_modes = {{640, 480}, {800, 600}, {1024, 768}};
        graphics_mode = c.mode;
        // Kept at 1 so a left press on rows other than 8 can be seen not to move it.
        display_mode_index = 1;
        fullscreen_width = 0.0f;
        intro->page = c.page;
        intro->options_row = c.row;
        press(held_p1_key_left);
        EXPECT_EQ(fullscreen_width, c.want_width) << c.name;
        EXPECT_EQ(display_mode_index, 1) << c.name << ": only row 8 changes the index";
        TearDown();
    }
}

// Rows run from 0, the options item, to 8 when `video_option_rows` is 3, or to 7 when it is 2, and
// the cursor stops at both ends instead of wrapping.
TEST_F(OptionsPages, TheCursorRunsFromTheOptionsItemToTheLastRow) {
    struct Case {
        const char* name;
        int rows;  // video_option_rows
        int start;
        int* hold;
        int want;
    };
    const Case cases[] = {
        {"down", 3, 0, &held_p1_key_down, 1},
        {"down stops at 8", 3, 8, &held_p1_key_down, 8},
        {"down stops at 7 without the size row", 2, 7, &held_p1_key_down, 7},
        {"up", 3, 5, &held_p1_key_up, 4},
        {"up stops at 0", 3, 0, &held_p1_key_up, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        video_option_rows = c.rows;
        intro->options_row = c.start;
        press(*c.hold);
        EXPECT_EQ(intro->options_row, c.want) << c.name;
        TearDown();
    }
    // A fresh fixture is set up again after the loop for the page-0 check.
    SetUp();
    // On the main menu (page 0) a down press is not handled as a move of `options_row`.
    intro->page = 0;
    press(held_p1_key_down);
    EXPECT_EQ(intro->options_row, 0) << "the main menu's cursor is not the list's";
}

// Pages 30 and 35 take right and left on rows 2 and 3 as volume steps of 6.25: sound 50 goes to
// 56.25, music 50 to 43.75.
TEST_F(OptionsPages, OnTheTestPagesRightAndLeftChangeTheVolumeShownBesideTheTest) {
    sfx_volume = 50.0f;
    music_volume = 50.0f;
    intro->page = 30;
    intro->options_row = 2;
    press(held_p1_key_right);
    EXPECT_EQ(sfx_volume, 56.25f);
    intro->page = 35;
    intro->options_row = 3;
    press(held_p1_key_left);
    EXPECT_EQ(music_volume, 43.75f);
    // Page 31 with row 9 changes neither volume, so both keep the values set above.
    intro->page = 31;
    intro->options_row = 9;
    press(held_p1_key_right);
    EXPECT_EQ(sfx_volume, 56.25f);
    EXPECT_EQ(music_volume, 43.75f);
}

// ---- The held repeat ---------------------------------------------------------------------------------

TEST_F(OptionsPages, AHeldSideStepsAtThePressThenEveryThirdUpdateOnceHeldMoreThanFifty) {
    // `want` holds only the updates on which the value moved, so a case lists its press followed
    // by each repeat step.
    struct Case {
        const char* name;
        int row;
        bool key;
        bool stick;
        std::map<int, float> want;  // update -> the row's value after it, on the updates it moved
    };
    // Pressed on update 20; the three-step clock is 0 on the multiples of three. With the key the
    // count passes 50 on update 70; with key and stick it grows by two and passes 50 on update 45.
    const Case cases[] = {
        {"music, key", 3, true, false,
         {{20, 6.25f}, {72, 12.5f}, {75, 18.75f}, {78, 25.0f}, {81, 31.25f}, {84, 37.5f}, {87, 43.75f}, {90, 50.0f}}},
        {"sound, key", 2, true, false,
         {{20, 6.25f}, {72, 12.5f}, {75, 18.75f}, {78, 25.0f}, {81, 31.25f}, {84, 37.5f}, {87, 43.75f}, {90, 50.0f}}},
        {"contrast, key, held to its top", 7, true, false, {{20, 7.0f}, {72, 8.0f}, {75, 9.0f}, {78, 10.0f}}},
        {"music, key and stick step twice, held to the top", 3, true, true,
         {{20, 6.25f}, {45, 18.75f}, {48, 31.25f}, {51, 43.75f}, {54, 56.25f}, {57, 68.75f}, {60, 81.25f},
          {63, 93.75f}, {66, 100.0f}}},
        {"music, stick alone", 3, false, true,
         {{20, 6.25f}, {72, 12.5f}, {75, 18.75f}, {78, 25.0f}, {81, 31.25f}, {84, 37.5f}, {87, 43.75f}, {90, 50.0f}}},
        {"rate: no repeat", 4, true, false, {{20, 60.0f}}},
    };
    // Every case starts from the same values: volumes at 0, contrast at 6, rate at 50.
    for (const Case& c : cases) {
        SetUp();
        sfx_volume = 0.0f;
        music_volume = 0.0f;
        contrast = 6;
        edit_update_rate = 50;
        // Device 2 is the pad; the stick only adds to the held count for a pad player, as the next
        // test shows.
        if (c.stick) p1_input_device = 2;
        intro->options_row = c.row;
        // Nineteen updates with nothing held keep the held count at 0, so the press on update 20
        // is the first held update.
        for (int u = 1; u < 20; ++u) update(u % 3);
        std::map<int, float> moved;
        for (int u = 20; u <= 90; ++u) {
            const float before = row_value(c.row, 2);
            if (c.key) {
                // The held counter is set by hand to the number of updates held, 1 on update 20,
                // rising by one per update.
                held_p1_key_right = u - 19;
                fw_input_inject_key(GLFW_KEY_RIGHT, true);
            }
            if (c.stick) {
                // Same count for the pad; in the key and stick case both run, which is why that
                // count grows by two each update.
                held_p1_pad_right = u - 19;
                p1_pad_dir_x = 1;
            }
            // `u % 3` is the three-step clock, so repeats can only fire on updates 72, 75 and so
            // on for the key alone.
            update(u % 3);
            // Only changes are recorded, so steps that a range clamp swallows do not show;
            // contrast stops after 10 on update 78.
            if (row_value(c.row, 2) != before) moved[u] = row_value(c.row, 2);
        }
        EXPECT_EQ(moved, c.want) << c.name;
        TearDown();
        // TearDown releases only the injected keys, so the hand-set counters and the stick
        // direction are cleared here for the next case.
        held_p1_key_right = held_p1_pad_right = 0;
        p1_pad_dir_x = 0;
    }
}

// `menu_hold_frames` counts one per update while a side key is down and drops to 0 on the update
// after the key is let go.
TEST_F(OptionsPages, LettingGoStartsTheCountAgainButAPadStickStillHeldKeepsIt) {
    intro->options_row = 3;
    fw_input_inject_key(GLFW_KEY_LEFT, true);
    for (int u = 0; u < 10; ++u) update(1);
    EXPECT_EQ(menu_hold_frames, 10);
    fw_input_inject_key(GLFW_KEY_LEFT, false);
    update(1);
    EXPECT_EQ(menu_hold_frames, 0);

    // The stick alone keeps the count going for a pad player: ten updates with `p1_pad_dir_x` at
    // -1 give 10.
    p1_input_device = 2;
    p1_pad_dir_x = -1;
    for (int u = 0; u < 10; ++u) update(1);
    EXPECT_EQ(menu_hold_frames, 10) << "the stick counts on a pad";
    // Switching the player to device 1 makes the same held stick count for nothing, so the next
    // update resets the count.
    p1_input_device = 1;
    update(1);
    EXPECT_EQ(menu_hold_frames, 0) << "a keyboard player's stick does not count";
    p1_pad_dir_x = 0;
}

// One update on row 0, with no row of these values selected, is enough to clamp them: sound 130 to
// 100, music -5 to 0, contrast 12 to 10.
TEST_F(OptionsPages, TheHeldCountKeepsTheVolumesAndContrastWithinTheirRangesOnAnyRow) {
    intro->options_row = 0;
    sfx_volume = 130.0f;
    music_volume = -5.0f;
    contrast = 12;
    update(1);
    EXPECT_EQ(sfx_volume, 100.0f);
    EXPECT_EQ(music_volume, 0.0f);
    EXPECT_EQ(contrast, 10);
}

// ---- Confirms on the options list --------------------------------------------------------------------

TEST_F(OptionsPages, TheOptionsItemOpensAndClosesTheListAndWritesNoFile) {
    // Options row widget for item 4; its `i2` motion shows whether the list slides in or narrows
    // away.
    auto row = widget(k_widget_options_row, 4);
    row->i2 = k_motion_hidden;
    // From the main menu the confirm opens the list on page 1, hands the controls back to player
    // 1, locks the main menu and restarts `list_state` at 0.
    intro->page = 0;
    intro->control_owner = 2;
    intro->list_state = 2;
    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 1);
    EXPECT_EQ(intro->control_owner, 1);
    EXPECT_EQ(intro->main_locked, 1);
    EXPECT_EQ(intro->list_state, 0);
    EXPECT_EQ(row->i2, k_motion_slide_in);

    // The edited rate is 50 before the closing confirm, yet `update_rate` is checked at 60 just
    // after it.
    edit_update_rate = 50;
    intro->options_row = 0;
    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 0);
    EXPECT_EQ(row->i2, k_motion_narrow);
    EXPECT_EQ(update_rate, 60) << "the rate is put in force by the list's closing motion";
    // Closing the list must not write either settings file to the working directory.
    EXPECT_FALSE(std::filesystem::exists("data/options.dat"));
    EXPECT_FALSE(std::filesystem::exists("graphics.ini"));
}

// Rows 2 and 3 open the sound test (page 30) and the music test (page 35) only when
// `best_difficulty` is not "none"; otherwise the page stays 1 and the settings notice is given
// timer 1.
TEST_F(OptionsPages, TheTestsOpenOnlyOnceADifficultyHasBeenFinished) {
    struct Case {
        const char* name;
        const char16_t* best;
        int row;
        int want_page;
        int panel;  // the test panel told to open, 0 none
    };
    const Case cases[] = {
        {"none, sound", u"none", 2, 1, 0},
        {"none, music", u"none", 3, 1, 0},
        {"easy, sound", u"easy", 2, 30, 1},
        {"hard, music", u"hard", 3, 35, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        best_difficulty = c.best;
        // Notice for item 3; its timer is 1 when shown and 0 otherwise in these checks.
        auto settings_notice = dialog(3, 20);
        auto sound_panel = widget(k_widget_test_panel, 1);
        auto music_panel = widget(k_widget_test_panel, 2);
        intro->options_row = c.row;
        press(held_p1_key_pause);
        EXPECT_EQ(intro->page, c.want_page) << c.name;
        // When a test opens, the notice's timer is 0 and only the matching panel takes the aside
        // motion; the other panel keeps 0.
        EXPECT_EQ(settings_notice->timer, c.panel == 0 ? 1 : 0) << c.name;
        EXPECT_EQ(sound_panel->i2, c.panel == 1 ? k_motion_sound_aside : 0) << c.name;
        EXPECT_EQ(music_panel->i2, c.panel == 2 ? k_motion_sound_aside : 0) << c.name;
        TearDown();
    }
}

// A confirm on row 7 leaves notice 3 with timer 1 and the notices for items 4 to 8 at 0.
TEST_F(OptionsPages, EveryConfirmOnTheListClosesTheNoticesFourToEight) {
    std::vector<std::shared_ptr<c_med>> notices;
    for (int item = 3; item <= 8; ++item) notices.push_back(dialog(item, 20));
    intro->options_row = 7;
    press(held_p1_key_pause);
    // Each notice's `state` is used to name it, so a failure message prints the item number.
    for (const auto& n : notices) EXPECT_EQ(n->timer, n->state == 3 ? 1 : 0) << "notice " << n->state;
}

// Putting the video choice in force remakes the window: a window 480 high with 720 chosen shows
// whether it ran.
class OptionsVideo : public OptionsPages {
protected:
    // A frame buffer is made on the screen image so that putting the video choice in force has a
    // target to remake.
    void SetUp() override {
        OptionsPages::SetUp();
        app.fbo = std::make_shared<c_FBO>();
        app.fbo->create();
        app.fbo->set_image(app.screen_image);
        graphics_mode = 2;
        edit_graphics_mode = 2;
        // With the automatic height off, the window stays at `window_height` until the choice is
        // put in force, so 480 against 720 shows whether it ran.
        window_auto_height = 0;
        window_height = 480.0f;
        edit_window_height = 720.0f;
        fw_display_modes = {{640, 480}, {800, 600}, {1024, 768}};
    }
};

// Confirm on each of rows 0 to 8, each from a fresh setup; only rows 5 and 8 bring the height to
// the chosen 720.
TEST_F(OptionsVideo, OnlyConfirmingRowsFiveAndEightPutsTheVideoChoiceInForce) {
    for (int row = 0; row <= 8; ++row) {
        SetUp();
        intro->options_row = row;
        press(held_p1_key_pause);
        const bool applied = row == 5 || row == 8;
        EXPECT_EQ(window_height, applied ? 720.0f : 480.0f) << "row " << row;
        TearDown();
    }
}

// ---- The controls list -------------------------------------------------------------------------------

class ControlsListInput : public OptionsPages {
protected:
    // Starts every controls test on the options list's controls item (row 1) with the list fully
    // open (`list_state` 2) and player 1 shown.
    void SetUp() override {
        OptionsPages::SetUp();
        intro->options_row = 1;
        intro->list_state = 2;
        intro->control_owner = 1;
    }
};

// From row 1 of the options list, confirm opens the controls list on page 2 and clears
// `controls_closed`; confirm on its first row moves to page 3 and narrows the row away; a further
// confirm returns to page 2.
TEST_F(ControlsListInput, ConfirmOnTheControlsItemOpensTheListAndOnItsFirstRowClosesIt) {
    auto settings_notice = dialog(3, 20);
    auto row = widget(k_widget_controls_row, 5);
    row->i2 = k_motion_hidden;
    intro->controls_closed = 1;
    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 2);
    EXPECT_EQ(intro->controls_closed, 0);
    // Opening the controls list gives the settings notice timer 0.
    EXPECT_EQ(settings_notice->timer, 0);
    EXPECT_EQ(row->i2, k_motion_slide_in);

    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 3);
    EXPECT_EQ(row->i2, k_motion_narrow);

    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 2) << "a list still closing opens again";
    EXPECT_EQ(row->i2, k_motion_slide_in);
}

// With `list_state` 0 or 1 the confirm on the controls item leaves the page at 1; only state 2
// opens the controls list.
TEST_F(ControlsListInput, TheListOpensOnlyFromTheFullyOpenOptionsListOnItsControlsRow) {
    struct Case {
        const char* name;
        int list_state;
        int options_row;
    };
    const Case cases[] = {{"list still opening", 0, 1}, {"list closed again", 1, 1}};
    for (const Case& c : cases) {
        SetUp();
        intro->list_state = c.list_state;
        intro->options_row = c.options_row;
        press(held_p1_key_pause);
        EXPECT_EQ(intro->page, 1) << c.name;
        TearDown();
    }
}

// With `unbound_player` set, a confirm on row 0 keeps page 2 and shows the message for that player
// only: player 1 shows dialog 1, player 2 dialog 2.
TEST_F(ControlsListInput, AnUnboundControlKeepsTheListOpenAndShowsItsMessage) {
    struct Case {
        int player;
        int message;
        int other;
    };
    for (const Case c : {Case{1, 1, 2}, Case{2, 2, 1}}) {
        SetUp();
        // Messages are made with timer 0 so that a 1 afterwards can only come from the confirm.
        auto message = dialog(c.message, 0, false);
        auto other = dialog(c.other, 0, false);
        intro->page = 2;
        intro->unbound_player = c.player;
        press(held_p1_key_pause);
        EXPECT_EQ(intro->page, 2) << "player " << c.player;
        EXPECT_EQ(message->timer, 1) << "player " << c.player;
        EXPECT_EQ(other->timer, 0) << "player " << c.player;
        // On a binding row the capture opens and the message goes.
        intro->control_row = 3;
        // A confirm on row 3 opens the capture page 4 and gives the message timer 0.
        press(held_p1_key_pause);
        EXPECT_EQ(intro->page, 4) << "player " << c.player;
        EXPECT_EQ(message->timer, 0) << "player " << c.player;
        TearDown();
    }
}

// Confirm on each controls row 1 to 11 for the keyboard (device 1) and the pad (device 2) and
// gather the rows that reach the capture page 4.
TEST_F(ControlsListInput, BindingRowsOpenTheCapturePagePerDevice) {
    // Row 7 is missing from the keyboard list, and the pad list stops at row 6.
    const std::vector<int> keyboard_rows = {2, 3, 4, 5, 6, 8, 9, 10, 11};
    const std::vector<int> pad_rows = {2, 3, 4, 5, 6};
    for (int device : {1, 2}) {
        std::vector<int> capturing;
        for (int row = 1; row <= 11; ++row) {
            SetUp();
            // One pad is present so device 2 can be chosen as the edited device.
            gamepad_count = 1;
            edit_p1_input_device = device;
            intro->page = 2;
            intro->control_row = row;
            // Set to 7 so that reaching capture can be seen to restart the frame count at 0.
            intro->capture_frames = 7;
            press(held_p1_key_pause);
            if (intro->page == 4) {
                capturing.push_back(row);
                EXPECT_EQ(intro->capture_frames, 0);
            } else {
                EXPECT_EQ(intro->page, 2) << "device " << device << " row " << row;
            }
            TearDown();
        }
        EXPECT_EQ(capturing, device == 1 ? keyboard_rows : pad_rows) << "device " << device;
    }
}

// The last controls row is 11 for the keyboard and 9 for the pad; down stops there, up stops at 0,
// and `options_row` stays 1 throughout.
TEST_F(ControlsListInput, DownStopsAtTheOwnersLastRowAndUpAtTheFirst) {
    struct Case {
        const char* name;
        int device;
        int start;
        int* hold;
        int want;
    };
    const Case cases[] = {
        {"keyboard: 10 down", 1, 10, &held_p1_key_down, 11},
        {"keyboard: 11 down", 1, 11, &held_p1_key_down, 11},
        {"pad: 8 down", 2, 8, &held_p1_key_down, 9},
        {"pad: 9 down", 2, 9, &held_p1_key_down, 9},
        {"up", 1, 4, &held_p1_key_up, 3},
        {"up at 0", 1, 0, &held_p1_key_up, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        gamepad_count = 1;
        edit_p1_input_device = c.device;
        intro->page = 2;
        intro->control_row = c.start;
        press(*c.hold);
        EXPECT_EQ(intro->control_row, c.want) << c.name;
        EXPECT_EQ(intro->options_row, 1) << c.name;
        TearDown();
    }
    // On page 1 a down press moves the options list from row 1 to 2 and leaves `control_row` at 0.
    SetUp();
    intro->options_row = 1;
    intro->page = 1;
    press(held_p1_key_down);
    EXPECT_EQ(intro->control_row, 0) << "the options list's cursor is not the controls list's";
    EXPECT_EQ(intro->options_row, 2);
}

// Right or left changes `control_owner` between 1 and 2 only on the options list's controls item
// or on the controls list's row 0; each step swaps 1 and 2, so right from 2 gives 1 and left from
// 1 gives 2.
TEST_F(ControlsListInput, ThePlayerShownChangesOnlyOnTheControlsItemRoundOneAndTwo) {
    struct Case {
        const char* name;
        int page;
        int options_row;
        int control_row;
        int start;
        int* hold;
        int want;
    };
    const Case cases[] = {
        {"options list, controls item, right", 1, 1, 0, 1, &held_p1_key_right, 2},
        {"controls list, first row, right from 2", 2, 1, 0, 2, &held_p1_key_right, 1},
        {"controls list, first row, left from 1", 2, 1, 0, 1, &held_p1_key_left, 2},
        {"options list, sound row", 1, 2, 0, 1, &held_p1_key_right, 1},
        {"controls list, device row", 2, 1, 1, 1, &held_p1_key_right, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        intro->page = c.page;
        intro->options_row = c.options_row;
        intro->control_row = c.control_row;
        intro->control_owner = c.start;
        press(*c.hold);
        EXPECT_EQ(intro->control_owner, c.want) << c.name;
        TearDown();
    }
}

// Devices are numbered 1 for the keyboard and 2 up to pads + 1 for the pads; a step past the last
// pad goes to the keyboard, left from the keyboard goes to the last pad, and a player whose pad is
// taken moves off it.
TEST_F(ControlsListInput, DevicesStepRoundThePadsPresentAndTwoPlayersNeverShareOne) {
    struct Case {
        const char* name;
        int pads;
        int owner;
        int p1;
        int p2;
        int* hold;
        int want_p1;
        int want_p2;
        int capture_before;
        int want_capture_pad;
    };
    // Cases read: name, pads, shown player, player 1 and player 2 devices, press, both devices
    // after, `capture_pad` before and after.
    int* const right = &held_p1_key_right;
    int* const left = &held_p1_key_left;
    // Two pads, both on the first: player 1 steps 1 to 2, player 2 moves on from 2 to 3, and
    // `capture_pad` becomes 0 for pad device 2, while device 3 gives 1.
    const Case cases[] = {
        {"no pad: the device stays", 0, 1, 1, 1, right, 1, 1, 0, 0},
        {"one pad: player 1 takes it from player 2", 1, 1, 1, 2, right, 2, 1, 1, 0},
        {"one pad: past the pad back to the keyboard", 1, 1, 2, 1, right, 1, 1, 1, 0},
        {"one pad: left from the keyboard to the pad", 1, 1, 1, 1, left, 2, 1, 0, 0},
        {"one pad: player 2 shown takes it from player 1", 1, 2, 2, 1, right, 1, 2, 0, 0},
        {"two pads: both on the first, the other moves on", 2, 1, 1, 2, right, 2, 3, 1, 0},
        {"two pads: both on the second, the other moves back", 2, 1, 2, 3, right, 3, 2, 0, 1},
        {"two pads: past the second to the keyboard", 2, 1, 3, 1, right, 1, 1, 1, 1},
        {"two pads: left from the keyboard to the second", 2, 1, 1, 1, left, 3, 1, 0, 1},
        {"two pads: player 2 shown on the second", 2, 2, 1, 2, right, 1, 3, 0, 1},
        {"one pad: a device past the pads goes to the keyboard", 1, 1, 3, 1, right, 1, 1, 0, 0},
    };
    // A device past the listed pads, such as 3 with one pad, goes to the keyboard on a right
    // press.
    for (const Case& c : cases) {
        SetUp();
        gamepad_count = c.pads;
        capture_pad = c.capture_before;
        edit_p1_input_device = c.p1;
        edit_p2_input_device = c.p2;
        intro->page = 2;
        intro->control_owner = c.owner;
        // Row 1 of the controls list is the device row these sideways presses edit.
        intro->control_row = 1;
        press(*c.hold);
        EXPECT_EQ(edit_p1_input_device, c.want_p1) << c.name;
        EXPECT_EQ(edit_p2_input_device, c.want_p2) << c.name;
        EXPECT_EQ(capture_pad, c.want_capture_pad) << c.name;
        TearDown();
    }
}

// Row 7 toggles the lock mode between 1 and 2 on either device; rows 8 and 9 toggle invert x and y
// between 0 and 1 only for a pad, and leave them as they are for the keyboard.
TEST_F(ControlsListInput, LockModesAndInversionsComeRoundAtTheirEnds) {
    struct Case {
        const char* name;
        int device;
        int row;
        int start;
        int* hold;
        int* value;
        int want;
    };
    int* const right = &held_p1_key_right;
    int* const left = &held_p1_key_left;
    const Case cases[] = {
        {"lock 2 right", 1, 7, 2, right, &edit_p1_lock_mode, 1},
        {"lock 1 left", 1, 7, 1, left, &edit_p1_lock_mode, 2},
        {"lock 1 right", 2, 7, 1, right, &edit_p1_lock_mode, 2},
        {"pad: invert x 1 right", 2, 8, 1, right, &edit_p1_invert_x, 0},
        {"pad: invert x 0 left", 2, 8, 0, left, &edit_p1_invert_x, 1},
        {"pad: invert y 0 right", 2, 9, 0, right, &edit_p1_invert_y, 1},
        {"keyboard: invert x stays", 1, 8, 0, right, &edit_p1_invert_x, 0},
        {"keyboard: invert y stays", 1, 9, 1, left, &edit_p1_invert_y, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        gamepad_count = 1;
        edit_p1_input_device = c.device;
        *c.value = c.start;
        intro->page = 2;
        intro->control_row = c.row;
        press(*c.hold);
        EXPECT_EQ(*c.value, c.want) << c.name;
        TearDown();
    }
}

// ---- The online panel --------------------------------------------------------------------------------

TEST_F(OptionsPages, TheOnlineItemOpensThePanelAskingForTheLeaderboardAndClosesIt) {
    auto row = widget(k_widget_online_row, 2);
    row->i2 = k_motion_hidden;
    intro->main_choice = 3;
    intro->page = 0;
    intro->list_state = 2;
    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 6);
    EXPECT_EQ(intro->online_toggle, 1);
    EXPECT_EQ(leaderboard_download_request, 1);
    EXPECT_EQ(intro->list_state, 0);
    EXPECT_EQ(row->i2, k_motion_slide_in);

    // Cleared so the closing confirm can be seen to ask for nothing.
    leaderboard_download_request = 0;
    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 5);
    EXPECT_EQ(intro->online_toggle, 0);
    EXPECT_EQ(leaderboard_download_request, 0);
    EXPECT_EQ(row->i2, k_motion_narrow);

    // Page 40 is the view switch; a confirm there leaves both the page and the toggle as they are.
    intro->page = 40;
    intro->online_toggle = 1;
    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 40) << "the view switch takes no confirm";
    EXPECT_EQ(intro->online_toggle, 1);
}

// Down on the panel (page 6) moves to the switch (page 40) and up moves back; up on the panel
// stays; on the switch right and left wrap `leaderboard_view` over 0 and 1; right on the panel
// changes nothing.
TEST_F(OptionsPages, DownAndUpMoveBetweenThePanelAndItsViewSwitchWhichWraps) {
    struct Case {
        const char* name;
        int page;
        int view;
        int* hold;
        int want_page;
        int want_view;
    };
    const Case cases[] = {
        {"down on the panel", 6, 0, &held_p1_key_down, 40, 0},
        {"up on the switch", 40, 0, &held_p1_key_up, 6, 0},
        {"up on the panel", 6, 0, &held_p1_key_up, 6, 0},
        {"right 0", 40, 0, &held_p1_key_right, 40, 1},
        {"right 1 wraps", 40, 1, &held_p1_key_right, 40, 0},
        {"left 0 wraps", 40, 0, &held_p1_key_left, 40, 1},
        {"left 1", 40, 1, &held_p1_key_left, 40, 0},
        {"right on the panel", 6, 0, &held_p1_key_right, 6, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        intro->main_choice = 3;
        intro->options_row = 0;
        intro->page = c.page;
        leaderboard_view = c.view;
        press(*c.hold);
        EXPECT_EQ(intro->page, c.want_page) << c.name;
        EXPECT_EQ(leaderboard_view, c.want_view) << c.name;
        TearDown();
    }
}

// ---- Notices -------------------------------------------------------------------------------------------

TEST_F(OptionsPages, TheRequestsOpenTheirNoticesOnceAndAreCleared) {
    // Each case sets the three request flags, runs one update on page 0 with no press, and checks
    // which of the notices for items 3 to 8 opened, where notices 4 and the low one stand, and
    // that the requests were cleared.
    struct Case {
        const char* name;
        int settings;
        int rate;
        int video;
        std::vector<int> open;
        // Notice 5's `i6` is set to 7 beforehand, so a case expecting 0 or 1 sees it written.
        int i6_of_5;        // -1: not checked
        float y_of_4;       // where notice 4 stands after
        float y_low_notice; // where the notice opened at the low place stands (item below)
        int low_notice;
    };
    // A settings value of 2 opens notice 3 and is cleared to 0; a value of 1 opens nothing and
    // stays 1.
    const Case cases[] = {
        {"settings changed", 2, 0, 0, {3}, -1, 185.0f, 0.0f, 0},
        {"settings only marked", 1, 0, 0, {}, -1, 185.0f, 0.0f, 0},
        {"rate changed", 0, 1, 0, {4}, -1, 185.0f, 186.0f, 5},
        {"switch between window and screen", 0, 0, 1, {5}, 0, 185.0f, 0.0f, 0},
        {"new size", 0, 0, 2, {5}, 1, 185.0f, 0.0f, 0},
        {"request 3", 0, 0, 3, {7}, -1, 300.0f, 186.0f, 7},
        {"request 4", 0, 0, 4, {8}, -1, 300.0f, 186.0f, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        std::map<int, std::shared_ptr<c_med>> notices;
        // All six notices start with timer 0, so any timer of 1 afterwards was opened by this
        // update.
        for (int item = 3; item <= 8; ++item) notices[item] = dialog(item, 0, false);
        notices[5]->i6 = 7;
        settings_changed = c.settings;
        rate_change_notice = c.rate;
        display_change_notice = c.video;
        intro->page = 0;
        // No key is pressed, so only the request flags can open a notice.
        update_without_press();
        std::vector<int> open;
        for (const auto& [item, notice] : notices)
            if (notice->timer == 1) open.push_back(item);
        EXPECT_EQ(open, c.open) << c.name;
        if (c.i6_of_5 >= 0) {
            EXPECT_EQ(notices[5]->i6, c.i6_of_5) << c.name;
        }
        EXPECT_EQ(notices[4]->y, c.y_of_4) << c.name;
        if (c.low_notice != 0) {
            EXPECT_EQ(notices[c.low_notice]->y, c.y_low_notice) << c.name;
        }
        // The rate and display requests are always cleared, while settings only clears from 2 to
        // 0.
        EXPECT_EQ(settings_changed, c.settings == 2 ? 0 : c.settings) << c.name;
        EXPECT_EQ(rate_change_notice, 0) << c.name;
        EXPECT_EQ(display_change_notice, 0) << c.name;
        TearDown();
    }
}

}  // namespace test_options_pages
}  // namespace zv

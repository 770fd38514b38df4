// The options list in the running game, through the built zentrovar_headless, on a folder whose
// options file is written here. With a music volume of 25 in it: the list opens from the main menu, the
// music volume held right steps at the press and then every third update once held more than 50
// up to 100, the update rate row changes only the list's rate, and closing the list puts the new
// rate in force when its last row is home, with its notice on the next update. The options file
// is not written by any of it. With the defaults: the controls list opens from the options list,
// shows player 2 and player 1, turns player 1's lock mode round and commits it as it closes; the
// online panel opens asking for the leaderboard and its view switch turns. The picture tests/frontend/screenshots/options_list.png was taken
// on such a folder with
//   zentrovar_headless --updates 888 --input tests/frontend/scripts/options_held_music_rate.txt
//     --shot 887:options_list.png
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/boot_test_support.h"
#include "content/options_file.h"
#include "data/globals.h"
#include "data/settings.h"
#include "headless/script_files.h"
#include "shell/base.h"
#include "support/json_reader.h"

namespace zv::headless {
namespace test_options_list_run {

using test::JsonValue;
using test::read_text;

// The options file as the game writes it, with the music at this volume.
std::string write_options(float music) {
    init_globals();
    set_option_defaults();
    music_volume = music;
    c_base app;
    write_options_file(app);
    init_globals();
    return read_text("data/options.dat");
}

class OptionsListRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        written = write_options(25.0f);
        ASSERT_EQ(written.size(), 4u * k_options_word_count);
    }

    test::PackWorkdir workdir;
    std::string written;
};

TEST_F(OptionsListRun, HeldMusicRowTheRateAppliedOnClosingAndNoFileWritten) {
    const std::map<int, JsonValue> at =
        test::run_headless("--no-render --updates 1000 --state-every 1",
                           std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/options_held_music_rate.txt")
            .states;
    ASSERT_EQ(at.size(), 1000u);
    const auto integer = [&](int u, const char* key) { return at.at(u).at(key).as_int(); };
    const auto num = [&](int u, const char* key) { return at.at(u).at(key).as_number(); };

    // The volume from the file; Enter on the options item opens the list with its cursor on the item.
    EXPECT_EQ(num(699, "music_volume"), 25.0);
    EXPECT_EQ(integer(700, "title_cursor"), 2);
    EXPECT_EQ(integer(704, "title_page"), 0);
    EXPECT_EQ(integer(705, "title_page"), 1);
    EXPECT_EQ(integer(705, "options_row"), 0);
    EXPECT_EQ(integer(770, "options_row"), 3);

    // Right held on the music row: a step at the press, then one every third update once the hold
    // count is past 50, up to 100 and no further; letting go starts the count again.
    std::map<int, double> steps;
    for (int u = 771; u <= 879; ++u) {
        ASSERT_EQ(integer(u, "options_row"), 3) << u;
        if (num(u, "music_volume") != num(u - 1, "music_volume")) steps[u] = num(u, "music_volume");
    }
    const std::map<int, double> want_steps = {{780, 31.25}, {832, 37.5}, {835, 43.75}, {838, 50.0},
                                              {841, 56.25}, {844, 62.5}, {847, 68.75}, {850, 75.0},
                                              {853, 81.25}, {856, 87.5}, {859, 93.75}, {862, 100.0}};
    EXPECT_EQ(steps, want_steps);
    EXPECT_EQ(integer(780, "menu_hold_frames"), 1);
    EXPECT_EQ(integer(830, "menu_hold_frames"), 51);
    EXPECT_EQ(integer(869, "menu_hold_frames"), 90);
    EXPECT_EQ(integer(870, "menu_hold_frames"), 0);
    EXPECT_EQ(num(999, "sfx_volume"), 100.0) << "the other volume stays";

    // Right on the rate row changes the list's rate only.
    EXPECT_EQ(integer(880, "options_row"), 4);
    EXPECT_EQ(integer(884, "edit_update_rate"), 60);
    EXPECT_EQ(integer(885, "edit_update_rate"), 50);
    EXPECT_EQ(integer(885, "update_rate"), 60);

    // Up to the options item; Enter closes the list. The rate stays 60 until the last row is home.
    EXPECT_EQ(integer(905, "options_row"), 0);
    EXPECT_EQ(integer(910, "title_page"), 0);
    int applied_on = 0;
    for (int u = 910; u < 1000 && applied_on == 0; ++u)
        if (integer(u, "update_rate") == 50) applied_on = u;
    ASSERT_GT(applied_on, 910) << "the rate is put in force by the closing, not by the confirm";
    EXPECT_EQ(integer(applied_on - 1, "update_rate"), 60);
    const auto rate_notice_open = [&](int u) {
        for (const JsonValue& d : at.at(u).at("dialogs").items)
            if (d.at("item").as_int() == 4) return true;
        return false;
    };
    EXPECT_FALSE(rate_notice_open(applied_on));
    EXPECT_TRUE(rate_notice_open(applied_on + 1));
    EXPECT_EQ(integer(999, "update_rate"), 50);
    EXPECT_EQ(num(999, "music_volume"), 100.0);

    // Nothing of it went to a file: the options file is the one written before the run.
    EXPECT_EQ(read_text("data/options.dat"), written);
}

class ControlsAndOnlinePanelRun : public OptionsListRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        written = write_options(100.0f);
    }
};

TEST_F(ControlsAndOnlinePanelRun, TheControlsListCommitsItsChangeAndTheOnlinePanelTurnsItsView) {
    const std::map<int, JsonValue> at =
        test::run_headless("--no-render --updates 1150 --state-every 1",
                           std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/controls_and_online_panel.txt")
            .states;
    ASSERT_EQ(at.size(), 1150u);
    const auto integer = [&](int u, const char* key) { return at.at(u).at(key).as_int(); };
    const auto p1 = [&](int u, const char* key) { return at.at(u).at("controls_edit").at("p1").at(key).as_int(); };
    const auto dialog_open = [&](int u, int item) {
        for (const JsonValue& d : at.at(u).at("dialogs").items)
            if (d.at("item").as_int() == item) return true;
        return false;
    };

    // The controls item of the fully open options list opens the controls list.
    EXPECT_EQ(integer(769, "title_page"), 1);
    EXPECT_EQ(integer(769, "options_row"), 1);
    EXPECT_EQ(integer(770, "title_page"), 2);
    EXPECT_EQ(integer(770, "control_row"), 0);
    // Right and left on its first row: player 2 shown, then player 1 again.
    EXPECT_EQ(integer(779, "control_owner"), 1);
    EXPECT_EQ(integer(780, "control_owner"), 2);
    EXPECT_EQ(integer(785, "control_owner"), 1);
    // Down to the lock mode; right turns 2 round to 1 on the working copy only.
    EXPECT_EQ(integer(820, "control_row"), 7);
    EXPECT_EQ(p1(824, "lock_mode"), 2);
    EXPECT_EQ(p1(825, "lock_mode"), 1);
    EXPECT_EQ(p1(825, "device"), 1);
    EXPECT_EQ(integer(860, "control_row"), 0);
    // Enter on the first row closes the list; when its last row is home the change is committed,
    // the options list is back and the settings notice opens on the next update.
    EXPECT_EQ(integer(870, "title_page"), 3);
    int back_on = 0;
    for (int u = 871; u < 950 && back_on == 0; ++u)
        if (integer(u, "title_page") == 1) back_on = u;
    ASSERT_GT(back_on, 871);
    EXPECT_FALSE(dialog_open(back_on, 3));
    EXPECT_TRUE(dialog_open(back_on + 1, 3));
    // The options list closes; the main cursor goes on to the online item.
    EXPECT_EQ(integer(950, "options_row"), 0);
    EXPECT_EQ(integer(955, "title_page"), 0);
    EXPECT_EQ(integer(1020, "title_cursor"), 3);

    // Enter opens the online panel and asks for the leaderboard's rows.
    EXPECT_EQ(integer(1024, "leaderboard_download_request"), 0);
    EXPECT_EQ(integer(1025, "title_page"), 6);
    EXPECT_EQ(integer(1025, "online_toggle"), 1);
    EXPECT_EQ(integer(1025, "leaderboard_download_request"), 1);
    // Down to the view switch, right shows the top ten, up goes back to the panel.
    EXPECT_EQ(integer(1060, "title_page"), 40);
    EXPECT_EQ(integer(1064, "leaderboard_view"), 0);
    EXPECT_EQ(integer(1065, "leaderboard_view"), 1);
    EXPECT_EQ(integer(1070, "title_page"), 6);
    // Enter closes it; once its rows are home the main menu is back.
    EXPECT_EQ(integer(1075, "title_page"), 5);
    EXPECT_EQ(integer(1075, "online_toggle"), 0);
    EXPECT_EQ(integer(1149, "title_page"), 0);

    // The options file is left as it was.
    EXPECT_EQ(read_text("data/options.dat"), written);
}

// The video mode row switched to full screen and back in the running game: each Enter puts the
// list's mode in force, and with it the swap interval the host is asked for (1 full screen,
// 0 window), what it was at start-up in the window of a first start.
TEST_F(OptionsListRun, TheVideoModeSwitchAsksForTheSwapIntervalOfEachMode) {
    const std::map<int, JsonValue> at =
        test::run_headless("--no-render --updates 900 --state-every 1",
                           std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/video_mode_switch.txt")
            .states;
    ASSERT_EQ(at.size(), 900u);
    const auto video = [&](int u, const char* key) { return at.at(u).at("video_edit").at(key).as_int(); };
    struct Step {
        int update;
        int options_row;
        int graphics_mode;
        int edit_graphics_mode;
        int swap_interval;
    };
    const Step steps[] = {
        {799, 5, 2, 2, 0},  // the first start's window, the cursor on the video mode
        {800, 5, 2, 1, 0},  // right: full screen chosen, not yet in force
        {809, 5, 2, 1, 0},
        {810, 5, 1, 1, 1},  // Enter: full screen in force
        {850, 5, 1, 2, 1},  // right: a window chosen
        {860, 5, 2, 2, 0},  // Enter: the window in force
        {899, 5, 2, 2, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.update);
        EXPECT_EQ(at.at(s.update).at("options_row").as_int(), s.options_row);
        EXPECT_EQ(video(s.update, "graphics_mode"), s.graphics_mode);
        EXPECT_EQ(video(s.update, "edit_graphics_mode"), s.edit_graphics_mode);
        EXPECT_EQ(video(s.update, "swap_interval"), s.swap_interval);
    }
}

}  // namespace test_options_list_run
}  // namespace zv::headless

// The options list in the running game, through the built zentrovar_headless, on a folder whose
// options file (written here) holds a music volume of 25: the list opens from the main menu, the
// music volume held right steps at the press and then every third update once held more than 50
// up to 100, the update rate row changes only the list's rate, and closing the list puts the new
// rate in force when its last row is home, with its notice on the next update. The options file
// is not written by any of it. The picture tests/frontend/screenshots/options_list.png was taken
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

class OptionsListRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        // The options file as the game writes it, with the music at 25.
        init_globals();
        set_option_defaults();
        music_volume = 25.0f;
        c_base app;
        write_options_file(app);
        init_globals();
        written = read_text("data/options.dat");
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

}  // namespace test_options_list_run
}  // namespace zv::headless

// The pause menu in the running game, through the built zentrovar_headless: a one-player new game
// reaches area 1, Escape pauses it past the level's 30th frame, the sound volume, the music volume
// (held) and the contrast change, Enter resumes play with them; Enter pauses again and quit
// returns to the title with the intro skipped. The picture tests/frontend/screenshots/pause_menu.png
// was taken on a clean folder with
//   zentrovar_headless --updates 2206 --input tests/frontend/scripts/pause_menu.txt
//     --shot 2205:pause_menu.png
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_pause_menu_run {

using test::JsonValue;
using test::read_text;
using test::states_by_update;

class PauseMenuRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    static std::map<int, JsonValue> run(const std::string& options, const std::string& script) {
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' " + options + " --input '" + script +
                                    "' > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        return states_by_update(read_text("out.txt"));
    }

    test::PackWorkdir workdir;
};

TEST_F(PauseMenuRun, PauseChangeTheSettingsResumePauseAgainAndQuitToTheTitle) {
    std::map<int, JsonValue> at = run("--no-render --updates 2400 --state-every 1",
                                      std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/pause_menu.txt");
    ASSERT_EQ(at.size(), 2400u);
    const auto num = [&](int u, const char* key) { return at.at(u).at(key).as_number(); };
    const auto integer = [&](int u, const char* key) { return at.at(u).at(key).as_int(); };

    // Playing area 1 past its 30th frame, the settings as a clean folder has them.
    ASSERT_EQ(integer(2099, "area"), 1);
    ASSERT_EQ(integer(2099, "game_state"), 11);
    ASSERT_GT(integer(2099, "level_frame"), 30);
    EXPECT_EQ(integer(2099, "paused"), 0);
    EXPECT_EQ(integer(2099, "pause_menu_frames"), 0);
    EXPECT_EQ(num(2099, "sfx_volume"), 100.0);
    EXPECT_EQ(num(2099, "music_volume"), 100.0);
    EXPECT_EQ(integer(2099, "contrast"), 10);

    // Escape pauses: the world stands still while the menu counts its updates.
    const long long frozen_frame = integer(2099, "level_frame");
    EXPECT_EQ(integer(2100, "paused"), 1);
    EXPECT_EQ(integer(2100, "pause_menu_frames"), 1);
    EXPECT_EQ(integer(2100, "pause_menu_item"), 0);
    for (int u = 2100; u < 2250; ++u) {
        ASSERT_EQ(integer(u, "paused"), 1) << u;
        ASSERT_EQ(integer(u, "level_frame"), frozen_frame) << u;
        ASSERT_EQ(integer(u, "pause_menu_frames"), u - 2099) << u;
    }

    // The sound volume one step down.
    EXPECT_EQ(integer(2115, "pause_menu_item"), 1);
    EXPECT_EQ(num(2119, "sfx_volume"), 100.0);
    EXPECT_EQ(num(2120, "sfx_volume"), 93.75);
    // The music volume held left: a step at the press, then every third update after 50.
    EXPECT_EQ(integer(2125, "pause_menu_item"), 2);
    std::map<int, double> music_steps;
    for (int u = 2125; u <= 2210; ++u)
        if (num(u, "music_volume") != num(u - 1, "music_volume")) music_steps[u] = num(u, "music_volume");
    const std::map<int, double> want_steps = {{2130, 93.75}, {2180, 87.5}, {2183, 81.25}, {2186, 75.0},
                                              {2189, 68.75}, {2192, 62.5}, {2195, 56.25}, {2198, 50.0}};
    EXPECT_EQ(music_steps, want_steps);
    // The contrast two steps down.
    EXPECT_EQ(integer(2210, "pause_menu_item"), 3);
    EXPECT_EQ(integer(2215, "contrast"), 9);
    EXPECT_EQ(integer(2220, "contrast"), 8);
    EXPECT_EQ(integer(2240, "pause_menu_item"), 0);

    // Enter on resume: play goes on in the same update, with the new settings.
    EXPECT_EQ(integer(2250, "paused"), 0);
    EXPECT_EQ(integer(2250, "pause_menu_frames"), 0);
    EXPECT_EQ(integer(2250, "level_frame"), frozen_frame + 1);
    EXPECT_EQ(num(2299, "sfx_volume"), 93.75);
    EXPECT_EQ(num(2299, "music_volume"), 50.0);
    EXPECT_EQ(integer(2299, "contrast"), 8);
    EXPECT_EQ(integer(2299, "game_state"), 11);

    // Enter pauses again; down to quit.
    EXPECT_EQ(integer(2300, "paused"), 1);
    EXPECT_EQ(integer(2300, "pause_menu_frames"), 1);
    EXPECT_EQ(integer(2330, "pause_menu_item"), 4);
    EXPECT_EQ(integer(2339, "paused"), 1);

    // Quit: the title, its clock started at 612 (60 updates a second), the menu back on resume.
    EXPECT_EQ(integer(2340, "paused"), 0);
    EXPECT_EQ(integer(2340, "pause_menu_item"), 0);
    EXPECT_EQ(integer(2340, "game_state"), 1);
    EXPECT_EQ(at.at(2340).at("screens").at("title").as_int(), 1);
    EXPECT_EQ(integer(2340, "title_clock"), 612);
    EXPECT_EQ(integer(2341, "title_clock"), 613);
    EXPECT_EQ(integer(2400, "music_state"), 1) << "the title's music plays";
    EXPECT_EQ(integer(2400, "paused"), 0);
    EXPECT_EQ(num(2400, "music_volume"), 50.0) << "the settings stay";
    EXPECT_EQ(integer(2400, "contrast"), 8);
}

}  // namespace test_pause_menu_run
}  // namespace zv::headless

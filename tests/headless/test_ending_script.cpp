// The ending in the running game, through the built zentrovar_headless: asked for from the title
// as the last boss's defeat asks for it, it runs "begin", "tower", "sunset" and "planet" at 60
// updates a second and hands over to the game-end screen in the same update; its confirm brings
// back the title.
//
// The pictures tests/frontend/screenshots/ending_tower.png, ending_sunset.png and ending_planet.png
// were taken from a clean folder with
//   zentrovar_headless --updates 8874 --input tests/frontend/scripts/ending.txt
//     --shot 1050:ending_tower.png --shot 2900:ending_sunset.png --shot 8874:ending_planet.png
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_ending_script {

using test::JsonValue;
using test::read_text;

class EndingScript : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(EndingScript, TheScenesRunForTheirLengthsIntoTheGameEndAndItsConfirmReturnsToTheTitle) {
    constexpr int k_updates = 9500;
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates " +
                                std::to_string(k_updates) + " --state-every 1 --input '" + ZV_FRONTEND_SCRIPTS_DIR +
                                "/ending.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    const std::map<int, JsonValue> at = test::states_by_update(read_text("out.txt"));
    ASSERT_EQ(at.size(), static_cast<size_t>(k_updates));
    const auto scene = [&](int u) {
        const JsonValue& s = at.at(u).at("ending_scene");
        return s.is_null() ? std::string() : s.as_string();
    };
    const auto screens = [&](int u, const char* which) { return at.at(u).at("screens").at(which).as_int(); };

    // The title is up until the request; the ending replaces it on that update.
    EXPECT_EQ(at.at(699).at("game_state").as_int(), 1);
    EXPECT_EQ(screens(699, "title"), 1);
    EXPECT_EQ(scene(699), "");

    // Each scene's first update and the update on which the ending is gone.
    struct Span {
        std::string scene;
        int first;
    };
    std::vector<Span> spans;
    int gone = 0;
    for (int u = 700; u <= k_updates && gone == 0; ++u) {
        const std::string s = scene(u);
        if (s.empty()) {
            gone = u;
        } else if (spans.empty() || spans.back().scene != s) {
            spans.push_back({s, u});
        }
        if (!s.empty()) {
            EXPECT_EQ(at.at(u).at("game_state").as_int(), 16) << u;
            EXPECT_TRUE(at.at(u).at("parade_boss").is_null()) << u;
        }
    }
    ASSERT_EQ(spans.size(), 4u);
    const std::vector<std::string> order = {"begin", "tower", "sunset", "planet"};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(spans[i].scene, order[i]);
    EXPECT_EQ(spans[0].first, 700);
    EXPECT_EQ(spans[1].first, 701);
    EXPECT_EQ(at.at(701).at("ending_timer").as_int(), -50);
    EXPECT_EQ(at.at(spans[2].first).at("ending_timer").as_int(), -200);
    EXPECT_EQ(spans[3].first - spans[2].first, 6770);   // timer -200 to 6570
    EXPECT_EQ(gone - spans[3].first, 1133);              // the panel passes -40 on its 73rd rise after 1060
    // Within a scene the timer counts every update.
    for (int u = spans[1].first + 1; u < gone; ++u) {
        if (scene(u) != scene(u - 1)) continue;
        EXPECT_EQ(at.at(u).at("ending_timer").as_int(), at.at(u - 1).at("ending_timer").as_int() + 1) << u;
    }
    // The ending music starts on the sunset's timer 680.
    EXPECT_NE(at.at(spans[2].first + 879).at("music").as_string(), "music_ending");
    EXPECT_EQ(at.at(spans[2].first + 880).at("music").as_string(), "music_ending");

    // The hand-over: on the same update the ending is gone and the game-end screen (mode 1) is up,
    // in game state 16.
    EXPECT_EQ(screens(gone, "ending"), 0);
    EXPECT_EQ(screens(gone, "game_over"), 1);
    EXPECT_EQ(at.at(gone).at("game_over_screen").at("mode").as_int(), 1);
    EXPECT_EQ(at.at(gone).at("game_state").as_int(), 16);
    for (int u = gone; u < 9400; ++u) EXPECT_EQ(screens(u, "ending"), 0) << u;

    // The confirm on 9400 closes the banner; the title comes back and the screen is gone.
    EXPECT_EQ(at.at(9399).at("game_over_screen").at("phase").as_int(), 1);
    int title = 0;
    for (int u = 9400; u <= k_updates && title == 0; ++u)
        if (screens(u, "title") == 1) title = u;
    ASSERT_GT(title, 9400);
    EXPECT_EQ(at.at(title).at("game_state").as_int(), 1);
    EXPECT_EQ(screens(title, "game_over"), 0);
    EXPECT_EQ(at.at(title).at("best_difficulty").as_string(), "easy");
}

}  // namespace test_ending_script
}  // namespace zv::headless

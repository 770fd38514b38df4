// The game over in the running game, through the built zentrovar_headless: a one-player new game
// with one life loses it in area 1, the game-over screen shows, continue opens the status panel
// without its questions and restarts area 1 with fresh lives and no score; the second game over is
// answered with quit, back to the title with its intro skipped.
//
// The picture tests/frontend/screenshots/game_over.png was taken from a clean folder with
//   zentrovar_headless --updates 2960 --input tests/frontend/scripts/game_over.txt
//     --shot 2960:game_over.png
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_game_over_script {

using test::JsonValue;
using test::read_text;

class GameOverScript : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(GameOverScript, AContinueRestartsTheAreaAndTheSecondGameOverQuitsToTheTitle) {
    constexpr int k_updates = 4560;
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates " +
                                std::to_string(k_updates) + " --state-every 1 --input '" + ZV_FRONTEND_SCRIPTS_DIR +
                                "/game_over.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    const std::map<int, JsonValue> at = test::states_by_update(read_text("out.txt"));
    ASSERT_EQ(at.size(), static_cast<size_t>(k_updates));
    const auto screen = [&](int u) -> const JsonValue& { return at.at(u).at("game_over_screen"); };
    const auto screens = [&](int u, const char* which) { return at.at(u).at("screens").at(which).as_int(); };
    // The first update from `from` on at which the test holds, 0 when none does.
    const auto first = [&](int from, auto&& holds) {
        for (int u = from; u <= k_updates; ++u)
            if (holds(u)) return u;
        return 0;
    };

    // Player 1 loses his one life in area 1 by play: he is knocked down with no lives left.
    const int died = first(2030, [&](int u) {
        const auto& players = at.at(u).at("players").items;
        return !players.empty() && players[0].at("lives").as_int() == 0;
    });
    ASSERT_GT(died, 2030);
    EXPECT_EQ(at.at(died).at("area").as_int(), 1);
    EXPECT_EQ(at.at(died - 1).at("players").items.at(0).at("lives").as_int(), 1);

    // The game-over screen opens after the screens' own pass of that update: from the next one the
    // banner slides in over 21 updates and lands, and the game-over music starts 9 updates later.
    const int over = first(died, [&](int u) { return screens(u, "game_over") == 1; });
    ASSERT_GT(over, died);
    EXPECT_LT(over, 2990);
    EXPECT_EQ(at.at(over).at("game_state").as_int(), 17);
    EXPECT_EQ(screen(over).at("mode").as_int(), 0);
    EXPECT_EQ(screen(over).at("choice").as_string(), "continue");
    EXPECT_EQ(screen(over).at("phase").as_int(), 0);
    EXPECT_EQ(screen(over + 20).at("phase").as_int(), 0);
    EXPECT_EQ(screen(over + 21).at("phase").as_int(), 1);
    EXPECT_EQ(screen(over + 21).at("phase_frames").as_int(), 1);
    EXPECT_NE(at.at(over + 29).at("music").as_string(), "music_gameover");
    EXPECT_EQ(at.at(over + 30).at("music").as_string(), "music_gameover");

    // Enter on "continue": the banner closes and slides out, and the status panel opens without
    // its questions, with fresh lives and no score.
    EXPECT_EQ(screen(2989).at("phase").as_int(), 1);
    EXPECT_EQ(screen(2990).at("phase").as_int(), 2);
    const int panel = first(2990, [&](int u) { return screens(u, "status_panel") == 1; });
    ASSERT_GT(panel, 2990);
    EXPECT_EQ(screens(panel, "game_over"), 0);
    EXPECT_EQ(screens(panel - 1, "game_over"), 1);
    EXPECT_EQ(at.at(panel).at("game_state").as_int(), 11);
    EXPECT_EQ(at.at(panel).at("status_panel").at("visible").as_int(), 0);
    EXPECT_EQ(at.at(panel).at("carried").at("p1_lives").as_int(), 4);
    EXPECT_EQ(at.at(panel - 1).at("carried").at("p1_score").as_int(), 23000);
    EXPECT_EQ(at.at(panel).at("carried").at("p1_score").as_int(), 0);

    // Area 1 starts over from its beginning, and he is in it again.
    const int again = first(panel, [&](int u) { return !at.at(u).at("players").items.empty(); });
    ASSERT_GT(again, panel);
    EXPECT_EQ(at.at(again).at("area").as_int(), 1);
    EXPECT_EQ(at.at(again).at("players").items.at(0).at("score").as_int(), 0);

    // The second game over: Down to "quit", Enter, and the title with its intro skipped (the
    // title clock starts at 612 at 60 updates a second and has run once in the same update).
    const int over2 = first(again, [&](int u) { return screens(u, "game_over") == 1; });
    ASSERT_GT(over2, again);
    EXPECT_EQ(screen(4460).at("choice").as_string(), "quit");
    EXPECT_EQ(screen(4470).at("phase").as_int(), 2);
    const int title = first(4470, [&](int u) { return screens(u, "title") == 1; });
    ASSERT_GT(title, 4470);
    EXPECT_EQ(screens(title, "game_over"), 0);
    EXPECT_EQ(at.at(title).at("game_state").as_int(), 1);
    EXPECT_EQ(at.at(title).at("title_clock").as_int(), 613);
    EXPECT_EQ(at.at(title).at("best_difficulty").as_string(), "none");
}

}  // namespace test_game_over_script
}  // namespace zv::headless

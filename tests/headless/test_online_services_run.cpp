// The achievements and the leaderboard in the running game, through the built zentrovar_headless,
// with the online back end on and its store in the folder's data/online_store.dat:
// - an achievement read as earned (1) from options.dat is stored on update 60: Steam starts on
//   update 30, where the stats are asked for, and they arrive with the next pump;
// - the status panel of a new game asks for an upload: the board is found with the next pump and
//   the score goes up with it, into the store;
// - the online panel shows the rows of a store written here: around the player, then the top ten
//   when its view switch turns. The picture tests/steam/screenshots/online_panel_top_ten.png was
//   taken on such a folder with
//     zentrovar_headless --updates 900 --input tests/steam/scripts/online_panel_rows.txt
//       --shot 880:online_panel_top_ten.png
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/boot_test_support.h"
#include "content/options_file.h"
#include "data/globals.h"
#include "data/progress.h"
#include "headless/script_files.h"
#include "platform/steam/online_store.h"
#include "shell/base.h"
#include "support/json_reader.h"

namespace zv::headless {
namespace test_online_services_run {

using test::JsonValue;

const char16_t* const k_store = u"pellox://data/online_store.dat";

class OnlineServicesRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        std::ofstream("online.ini") << "persona = Tester\n";
    }
    test::PackWorkdir workdir;
};

TEST_F(OnlineServicesRun, AnAchievementReadAsEarnedIsStoredOnUpdate60) {
    init_globals();
    set_option_defaults();
    ach_boss_3_killed = 1;
    {
        c_base app;
        write_options_file(app);
    }
    init_globals();

    const std::map<int, JsonValue> at =
        test::run_headless("--no-render --updates 61 --state-every 1",
                           std::string(ZV_STEAM_SCRIPTS_DIR) + "/achievement_stored_at_second_pump.txt")
            .states;
    ASSERT_EQ(at.size(), 61u);
    EXPECT_EQ(at.at(29).at("steam_running").as_int(), 0);
    EXPECT_EQ(at.at(30).at("steam_running").as_int(), 1);
    for (int u = 1; u < 60; ++u) {
        ASSERT_EQ(at.at(u).at("ach_boss_3_killed").as_int(), 1) << u;
        ASSERT_EQ(at.at(u).at("stats_initialized").as_int(), 0) << u;
    }
    EXPECT_EQ(at.at(60).at("stats_initialized").as_int(), 1);
    EXPECT_EQ(at.at(60).at("ach_boss_3_killed").as_int(), 2);
    EXPECT_EQ(at.at(61).at("ach_boss_3_killed").as_int(), 2);
    // Nothing else was earned on the way.
    EXPECT_EQ(at.at(61).at("ach_boss_4_killed").as_int(), 0);
    EXPECT_EQ(at.at(61).at("ach_music_lover").as_int(), 0);

    std::vector<std::string> achieved;
    for (const StoredAchievement& a : load_store(k_store).achievements)
        if (a.achieved) achieved.push_back(a.name);
    EXPECT_EQ(achieved, std::vector<std::string>{"Boss_3_killed"});
}

TEST_F(OnlineServicesRun, TheStatusPanelOfANewGameUploadsTheScoreIntoTheStore) {
    const std::map<int, JsonValue> at =
        test::run_headless("--no-render --updates 1360 --state-every 1",
                           std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/new_game_to_area_1.txt")
            .states;
    ASSERT_EQ(at.size(), 1360u);
    int panel = -1;
    for (int u = 1; u <= 1360 && panel < 0; ++u)
        if (at.at(u).at("game_state").as_int() == 11) panel = u;
    ASSERT_GT(panel, 0) << "no status panel";
    const auto lb = [&](int u) -> const JsonValue& { return at.at(u).at("leaderboard"); };
    EXPECT_EQ(lb(panel - 1).at("upload_request").as_int(), 0);
    EXPECT_EQ(lb(panel).at("upload_request").as_int(), 1);
    EXPECT_EQ(lb(panel).at("find_started").as_int(), 1);
    // The request stands until the board is known (the pump of every 30th update), then goes up.
    int sent = -1;
    for (int u = panel; u <= 1360 && sent < 0; ++u)
        if (lb(u).at("upload_request").as_int() == 0) sent = u;
    ASSERT_GT(sent, panel);
    EXPECT_EQ(sent % 30, 0) << "with a pump";
    EXPECT_LE(sent - panel, 30);
    EXPECT_NE(lb(sent).at("board").as_int(), 0);
    EXPECT_EQ(lb(sent + 1).at("find_started").as_int(), 0);

    std::vector<std::pair<std::string, int>> rows;
    for (const StoredBoard& b : load_store(k_store).boards)
        for (const StoredRow& r : b.rows) rows.emplace_back(b.name + "/" + r.persona, r.score);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{"Highscores/Tester", 0}}));
}

struct Row {
    const char* persona;
    int score;
};
const Row k_rows[12] = {{"Ada", 900000}, {"Bob", 800000},    {"Cyd", 700000}, {"Dee", 600000},
                        {"Eve", 500000}, {"Fay", 400000},    {"Gus", 300000}, {"Tester", 250000},
                        {"Hal", 200000}, {"Ivy", 100000},    {"Jo", 50000},   {"K", 1000}};

TEST_F(OnlineServicesRun, TheOnlinePanelShowsTheStoredRowsAroundThePlayerThenTheTopTen) {
    OnlineStore store;
    StoredBoard board;
    board.name = "Highscores";
    for (const Row& r : k_rows) board.rows.push_back({r.persona, r.score, board.next_order++});
    store.boards.push_back(board);
    ASSERT_TRUE(save_store(k_store, store));

    const std::map<int, JsonValue> at =
        test::run_headless("--no-render --updates 830 --state-every 1",
                           std::string(ZV_STEAM_SCRIPTS_DIR) + "/online_panel_rows.txt")
            .states;
    ASSERT_EQ(at.size(), 830u);
    const auto lb = [&](int u) -> const JsonValue& { return at.at(u).at("leaderboard"); };
    const auto row = [&](int u, int i) -> const JsonValue& { return lb(u).at("rows").items.at(static_cast<size_t>(i)); };

    // The page asks; the placeholder rows stay until both downloads are out.
    EXPECT_EQ(lb(719).at("download_request").as_int(), 0);
    EXPECT_EQ(lb(720).at("download_request").as_int(), 1);
    EXPECT_EQ(lb(720).at("list_find_started").as_int(), 1);
    EXPECT_EQ(row(749, 0).at("label").as_string(), "no name");
    EXPECT_EQ(lb(749).at("board").as_int(), 0);
    EXPECT_NE(lb(750).at("board").as_int(), 0);
    EXPECT_EQ(lb(750).at("around_started").as_int(), 1);
    EXPECT_EQ(lb(750).at("top_started").as_int(), 1);

    // Around the player (rank 8): ranks 4 to 12, and the one-letter name of rank 12 leaves its row empty.
    EXPECT_EQ(at.at(799).at("leaderboard_view").as_int(), 0);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int rank = i + 4;
        const bool shown = rank <= 11;
        EXPECT_EQ(row(799, i).at("value").as_int(), shown ? rank : 0);
        EXPECT_EQ(row(799, i).at("label").as_string(), shown ? k_rows[rank - 1].persona : "");
        EXPECT_EQ(row(799, i).at("number").as_int(), shown ? k_rows[rank - 1].score : 0);
    }
    // The view switch turns to the top ten on the update it turns, with no new download.
    EXPECT_EQ(at.at(810).at("leaderboard_view").as_int(), 1);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row(810, i).at("value").as_int(), i + 1);
        EXPECT_EQ(row(810, i).at("label").as_string(), k_rows[i].persona);
        EXPECT_EQ(row(810, i).at("number").as_int(), k_rows[i].score);
    }
    for (int u = 751; u < 830; ++u) {
        ASSERT_EQ(lb(u).at("around_started").as_int(), 1) << u;
        ASSERT_EQ(lb(u).at("top_started").as_int(), 1) << u;
    }
}

}  // namespace test_online_services_run
}  // namespace zv::headless

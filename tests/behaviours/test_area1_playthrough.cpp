// Area 1 played through on easy with its enemies acting, by the built zentrovar_headless from
// tests/behaviours/area1_playthrough.input: the new-game keys of the front end, then player 1 runs,
// jumps and fires through the level, kills the boss in the arena, walks out, and the stage-clear
// countdown hands over to area 2. Lives may be lost on the way; the game must not end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "content/boot_test_support.h"
#include "data/level_tables.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_area1_playthrough {

using test::JsonReader;
using test::JsonValue;
using test::read_text;

constexpr int k_updates = 10000;
constexpr int k_game_over_state = 17;
constexpr int k_first_exit_state = 17;
constexpr int k_last_exit_state = 36;
constexpr int k_transition_frames = 200;

// Kinds the area-1 script places itself besides its spawn records: the fly-by, the hidden block,
// the boss of the arena event and the running soldiers the spawners and doors send.
constexpr int k_script_kinds[] = {121, 127, 12, 6};

std::set<int> area1_kinds() {
    std::set<int> kinds(std::begin(k_script_kinds), std::end(k_script_kinds));
    for (size_t at = 0; at + k_spawn_record_size <= area1_spawn_table.size(); at += k_spawn_record_size)
        kinds.insert(area1_spawn_table[at + 2]);
    return kinds;
}

// What the run showed, gathered over its state lines.
struct RunLog {
    int lines = 0;
    int first_defeat_1 = -1, first_defeat_2 = -1, achievement_update = -1;
    int first_exit_walk = -1, area2_update = -1, game_over_update = -1;
    int entry_lives = -1, lives_at_area2 = -1;
    int most_transition_frames = 0;  // the countdown's highest value while area 1 was still on
    double exit_walk_start_x = 0.0, exit_walk_furthest_x = 0.0;
    std::set<int> kinds_seen;
};

RunLog play(const std::string& input) {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates " +
                                std::to_string(k_updates) + " --state-every 1 --input '" + input +
                                "' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    RunLog log;
    std::istringstream out(read_text("out.txt"));
    for (std::string line; std::getline(out, line);) {
        ++log.lines;
        const JsonValue state = JsonReader::parse(line);
        const int update = static_cast<int>(state.at("update").as_int());
        const long long area = state.at("area").as_int();
        const long long defeat = state.at("boss_defeat_step").as_int();
        if (state.at("game_state").as_int() == k_game_over_state && log.game_over_update < 0)
            log.game_over_update = update;
        if (defeat == 1 && log.first_defeat_1 < 0) log.first_defeat_1 = update;
        if (defeat == 2 && log.first_defeat_2 < 0 && area == 1) log.first_defeat_2 = update;
        if (state.at("ach_boss_1_killed").as_int() == 1 && log.achievement_update < 0) log.achievement_update = update;
        if (area == 1) {
            log.most_transition_frames = std::max(log.most_transition_frames,
                                                  static_cast<int>(state.at("area_transition_frames").as_int()));
            for (const std::string& kind : state.at("kinds_in_view").keys()) log.kinds_seen.insert(std::stoi(kind));
        }
        const std::vector<JsonValue>& players = state.at("players").items;
        if (area == 2 && log.area2_update < 0) {
            log.area2_update = update;
            log.lives_at_area2 = static_cast<int>(state.at("carried").at("p1_lives").as_int());
        }
        if (players.empty() || area != 1) continue;
        const JsonValue& p = players[0];
        if (log.entry_lives < 0) log.entry_lives = static_cast<int>(p.at("lives").as_int());
        const long long player_state = p.at("state").as_int();
        const double x = p.at("x").as_number();
        if (log.first_defeat_2 > 0 && player_state >= k_first_exit_state && player_state <= k_last_exit_state) {
            if (log.first_exit_walk < 0) {
                log.first_exit_walk = update;
                log.exit_walk_start_x = x;
            }
            log.exit_walk_furthest_x = std::max(log.exit_walk_furthest_x, x);
        }
    }
    return log;
}

class Area1Playthrough : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(Area1Playthrough, EasyRunKillsTheBossAndReachesArea2) {
    const RunLog log = play(ZV_BEHAVIOUR_SCRIPTS_DIR "/../area1_playthrough.input");
    ASSERT_EQ(log.lines, k_updates);
    EXPECT_EQ(log.game_over_update, -1) << "the game ends at update " << log.game_over_update;
    ASSERT_GT(log.entry_lives, 0) << "player 1 never entered area 1";

    // The boss's death starts the wind-down: step 1, then 2 in a later update, and the achievement.
    ASSERT_GT(log.first_defeat_1, 0) << "the boss never died";
    ASSERT_GT(log.first_defeat_2, log.first_defeat_1);
    EXPECT_GT(log.achievement_update, log.first_defeat_1);

    // The exit walk: player 1 takes an exit state after the wind-down and walks off to the right.
    ASSERT_GE(log.first_exit_walk, log.first_defeat_2) << "player 1 never walked out";
    EXPECT_GT(log.exit_walk_furthest_x, log.exit_walk_start_x + 100.0);

    // The stage-clear countdown runs to its end, then area 2 begins with player 1 still in the game.
    ASSERT_GT(log.area2_update, log.first_exit_walk) << "area 2 never began";
    EXPECT_GE(log.most_transition_frames, k_transition_frames);
    EXPECT_GT(log.lives_at_area2, 0);
    EXPECT_LE(log.lives_at_area2, log.entry_lives);

    // Every kind the area places came into view at some time during the run.
    for (int kind : area1_kinds()) EXPECT_TRUE(log.kinds_seen.count(kind)) << "kind " << kind << " was never in view";
}

}  // namespace test_area1_playthrough
}  // namespace zv

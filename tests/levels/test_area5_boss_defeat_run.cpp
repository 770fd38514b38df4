// The area-5 boss fought to its end in the running game, through the built zentrovar_headless: a
// one-player easy game sent to area 5, player 1 placed on the pit's floor so that the area brings
// the boss in, its growths and the boss itself driven past their limits by pokes
// (tests/levels/scripts/area5_boss_defeat.txt). One run, read every update: the waves and wounds
// stage by stage, the five last growths shot one at a time, the death with its 13,000 points, the
// shaking view pinned again, the music stopped with the achievement, the wreck, and the walk out
// into area 6. The pictures tests/levels/screenshots/area5_boss_open.png (--shot 3246) and
// area5_boss_wreck.png (--shot 3601) come from the same script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_area5_boss_defeat_run {

using test::count_in;
using test::JsonValue;
using test::read_text;

constexpr int k_boss_kind = 53;
constexpr int k_growth_kind = 550;

constexpr int k_boss_enters = 2031;      // progress 8 -> 9 with player 1 on the pit's floor
constexpr int k_last_growth_gone = 3291;  // stage 19
constexpr int k_death = 3292;            // the first dying update
constexpr int k_paid_until = k_death + 199;
constexpr int k_pinned = k_death + 200;
constexpr int k_silence = k_death + 243;
constexpr int k_wreck = k_death + 273;
constexpr int k_exit_step = 3893;        // progress 21
constexpr int k_past_7000 = 4235;
constexpr int k_area6 = 4436;
constexpr int k_last_update = k_area6 + 4;

class AreaFiveBossDefeat : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --state-every 1 --updates " +
                              std::to_string(k_last_update);
        for (int u : {k_boss_enters, k_death - 1, k_death, k_wreck - 1, k_wreck})
            command += " --actors " + std::to_string(u);
        command += std::string(" --input '") + ZV_SCRIPTS_DIR + "/../levels/scripts/area5_boss_defeat.txt' > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        std::istringstream lines(read_text("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            JsonValue value = test::JsonReader::parse(line);
            bool actor_list = false;
            for (const std::string& key : value.keys()) actor_list = actor_list || key == "actors_after_update";
            if (actor_list) {
                actors_at[static_cast<int>(value.at("actors_after_update").as_int())] = value.at("actors").items;
            } else {
                states_at[static_cast<int>(value.at("update").as_int())] = value;
            }
        }
    }
    static void TearDownTestSuite() {
        states_at.clear();
        actors_at.clear();
    }
    void SetUp() override {
        ASSERT_EQ(states_at.size(), static_cast<size_t>(k_last_update));
        ASSERT_EQ(actors_at.size(), 5u);
    }

    static const JsonValue& state(int u) { return states_at.at(u); }
    static long long value(int u, const char* key) { return state(u).at(key).as_int(); }
    static long long score(int u) { return state(u).at("carried").at("p1_score").as_int(); }
    static const JsonValue& player1(int u) { return state(u).at("players").items.at(0); }
    // The boss in the actor list after update u.
    static const JsonValue& boss(int u) {
        const JsonValue* found = nullptr;
        for (const JsonValue& a : actors_at.at(u))
            if (a.at("kind").as_int() == k_boss_kind) found = &a;
        EXPECT_NE(found, nullptr) << "no boss after update " << u;
        return found != nullptr ? *found : actors_at.at(u).at(0);
    }
    // The updates from first to last in which `key` changed, with its new value.
    static std::vector<std::pair<int, long long>> changes(const char* key, int first, int last) {
        std::vector<std::pair<int, long long>> found;
        for (int u = first; u <= last; ++u)
            if (value(u, key) != value(u - 1, key)) found.emplace_back(u, value(u, key));
        return found;
    }

    static inline std::map<int, JsonValue> states_at;
    static inline std::map<int, std::vector<JsonValue>> actors_at;
};

// Player 1 on the pit's floor at progress 8 brings the boss in at (6294, 811), progress 9; the
// boss music replaces the area's at the boss's 140th update, and player 1 stands there unhurt
// through the whole fight.
TEST_F(AreaFiveBossDefeat, ThePitFloorBringsTheBossIn) {
    EXPECT_EQ(value(k_boss_enters - 1, "area_progress"), 8);
    EXPECT_EQ(count_in(state(k_boss_enters - 1).at("actors_by_kind"), "53"), 0);
    EXPECT_EQ(value(k_boss_enters, "area_progress"), 9);
    const JsonValue& arrived = boss(k_boss_enters);
    EXPECT_EQ(arrived.at("x").as_number(), 6294.0);
    EXPECT_EQ(arrived.at("y").as_number(), 811.0);
    EXPECT_EQ(arrived.at("state").as_int(), 0);
    EXPECT_EQ(state(k_boss_enters + 139).at("music").as_string(), "music_area_5");
    EXPECT_EQ(state(k_boss_enters + 140).at("music").as_string(), "music_boss_1");
    for (int u = k_boss_enters + 4; u < k_death; ++u) {
        ASSERT_EQ(player1(u).at("state").as_int(), 1) << u;
        ASSERT_EQ(player1(u).at("y").as_number(), 980.0) << u;
    }
}

// The fight stage by stage: every wave withers at once (stages 1, 4, 8, 13), the boss opens fully
// before each wound, each wound sows the next wave at its 91st closing update (2, 3 and 4 growths),
// the fourth tears it open with five growths and stage 14, and the five are shot one at a time.
TEST_F(AreaFiveBossDefeat, StagesWoundsAndGrowthsInOrder) {
    const std::vector<std::pair<int, long long>> stages = {
        {2350, 1},  {2539, 2},  {2570, 4},  {2759, 5},  {2790, 8},  {2979, 9},  {3010, 13},
        {3229, 14}, {3251, 15}, {3261, 16}, {3271, 17}, {3281, 18}, {3291, 19}, {k_wreck, 20},
    };
    EXPECT_EQ(changes("area5_boss_stage", k_boss_enters, k_last_update - 5), stages);
    const std::vector<std::pair<int, long long>> wounds = {{2450, 1}, {2670, 2}, {2890, 3}, {3110, 4}};
    EXPECT_EQ(changes("area5_boss_wounds", k_boss_enters, k_last_update - 5), wounds);
    for (const auto& [u, w] : wounds) {
        EXPECT_EQ(value(u - 1, "area5_boss_open"), 7) << "fully open before wound " << w;
        if (w < 4) {
            EXPECT_LT(value(u + 6, "area5_boss_open"), 7) << "closing after wound " << w;
        }
    }
    EXPECT_EQ(value(3178, "area5_boss_open"), 7) << "torn, it stays open 69 updates";
    EXPECT_EQ(value(3179, "area5_boss_open"), 3);
    const std::vector<std::pair<int, long long>> alive = {
        {2316, 1}, {2350, 0}, {2540, 2}, {2570, 0}, {2760, 3}, {2790, 0}, {2980, 4}, {3010, 0},
        {3229, 5}, {3251, 4}, {3261, 3}, {3271, 2}, {3281, 1}, {3291, 0},
    };
    EXPECT_EQ(changes("area5_growths_alive", k_boss_enters, k_last_update - 5), alive);
    // The withered waves are gone; the last five stay as stumps.
    EXPECT_EQ(count_in(state(3009).at("actors_by_kind"), "550"), 4);
    EXPECT_EQ(count_in(state(3010).at("actors_by_kind"), "550"), 0);
    EXPECT_EQ(count_in(state(k_last_growth_gone).at("actors_by_kind"), "550"), 5);
    EXPECT_EQ(count_in(state(k_wreck).at("actors_by_kind"), "550"), 5);
}

// The death: boss_defeat_step 1 in its first update (2 in the next, with progress 20 and player 1
// walking out), 65 points an update for 200 updates to player 1, the view shaken around and then
// pinned at (6290, 805), the music stopped with ach_boss_5_killed at its 244th update, and the
// wreck (state 5) with stage 20 at its 274th; the boss is never removed.
TEST_F(AreaFiveBossDefeat, TheDeathPays13000AndEndsInTheWreck) {
    EXPECT_EQ(boss(k_death - 1).at("state").as_int(), 3);
    EXPECT_EQ(boss(k_death).at("state").as_int(), 4);
    EXPECT_EQ(boss(k_death).at("frame").as_int(), 1);
    EXPECT_EQ(value(k_death - 1, "boss_defeat_step"), 0);
    EXPECT_EQ(value(k_death, "boss_defeat_step"), 1);
    EXPECT_EQ(value(k_death + 1, "boss_defeat_step"), 2);
    EXPECT_EQ(value(k_death, "area_progress"), 9);
    EXPECT_EQ(value(k_death + 1, "area_progress"), 20);
    EXPECT_EQ(player1(k_death + 1).at("state").as_int(), 28);
    EXPECT_EQ(score(k_death - 1), 0);
    for (int u = k_death; u <= k_paid_until; ++u) {
        ASSERT_EQ(score(u), 65 * (u - k_death + 1)) << u;
        const double x = state(u).at("camera_x").as_number();
        const double y = state(u).at("camera_y").as_number();
        ASSERT_GE(x, 6287.0) << u;
        ASSERT_LE(x, 6293.0) << u;
        ASSERT_GE(y, 805.0) << u;
        ASSERT_LE(y, 808.0) << u;
    }
    EXPECT_EQ(score(k_paid_until), 13000);
    EXPECT_EQ(score(k_last_update), 13000);
    EXPECT_NE(state(k_pinned - 1).at("camera_y").as_number(), 805.0) << "still shaken in its 200th update";
    EXPECT_EQ(state(k_pinned).at("camera_x").as_number(), 6290.0);
    EXPECT_EQ(state(k_pinned).at("camera_y").as_number(), 805.0);
    EXPECT_EQ(value(k_silence - 1, "music_state"), 1);
    EXPECT_EQ(state(k_silence - 1).at("music").as_string(), "music_boss_1");
    EXPECT_EQ(value(k_silence - 1, "ach_boss_5_killed"), 0);
    EXPECT_EQ(value(k_silence, "music_state"), 0);
    EXPECT_EQ(value(k_silence, "ach_boss_5_killed"), 1);
    EXPECT_EQ(boss(k_wreck - 1).at("state").as_int(), 4);
    EXPECT_EQ(boss(k_wreck - 1).at("frame").as_int(), 273);
    EXPECT_EQ(value(k_wreck - 1, "area5_boss_stage"), 19);
    EXPECT_EQ(boss(k_wreck).at("state").as_int(), 5);
    EXPECT_EQ(boss(k_wreck).at("frame").as_int(), 274);
    EXPECT_EQ(value(k_wreck, "area5_boss_stage"), 20);
    EXPECT_EQ(count_in(state(k_area6 - 1).at("actors_by_kind"), "53"), 1);
}

// The walk out: progress 21 once player 1 has walked 450 updates, past x 7000 he arrives (state
// 29), and area 6's status panel opens.
TEST_F(AreaFiveBossDefeat, TheWalkOutLeadsToArea6) {
    EXPECT_EQ(value(k_exit_step - 1, "area_progress"), 20);
    EXPECT_EQ(value(k_exit_step, "area_progress"), 21);
    EXPECT_GT(player1(k_exit_step).at("x").as_number(), 6440.0);
    EXPECT_EQ(player1(k_exit_step).at("state").as_int(), 28);
    EXPECT_EQ(player1(k_past_7000 - 1).at("state").as_int(), 28);
    EXPECT_LE(player1(k_past_7000 - 1).at("x").as_number(), 7000.0);
    EXPECT_EQ(player1(k_past_7000).at("state").as_int(), 29);
    EXPECT_GT(player1(k_past_7000).at("x").as_number(), 7000.0);
    EXPECT_EQ(value(k_area6 - 1, "area"), 5);
    EXPECT_EQ(value(k_area6, "area"), 6);
    EXPECT_EQ(state(k_area6).at("screens").at("status_panel").as_int(), 1);
    EXPECT_EQ(value(k_area6, "ach_boss_5_killed"), 2) << "earned, then stored with the local back end";
}

}  // namespace test_area5_boss_defeat_run
}  // namespace zv::headless

// Area 5 played on easy from a saved slot towards the lower route, by the built zentrovar_headless
// from tests/levels/area5_lower.input: the slot tests/levels/data/area5_easy_1p_save_1.dat (written
// by the game itself when the one-player easy game of the area-4 climb moved on to area 5) is loaded
// from the title, and player 1 runs the corridor under the spikes, past the snakes' stalk walls, over
// the vents' gaps and through the tunnel a blob bars, and takes the low way at the fork. The input
// stops there: the lower route's build, the slopes, the chamber and the boss pit are not played yet,
// and the run stops at update 8270, just before player 1 is caught on his last life (at 8281; the
// game would end at 8411). Lives may be lost on the way, but never by a fall, and the game must not
// end within the run. One run with a state line after every update serves every test.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "content/slot_fixture.h"
#include "data/level_table_records.h"
#include "data/level_tables.h"
#include "headless/json_reader.h"
#include "levels/playthrough_run.h"

namespace zv {
namespace {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_slot_fixture = k_levels_dir + "/data/area5_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/area5_lower.input";

constexpr int k_updates = 8270;  // the last keys end at 8169; player 1 is caught at 8281 on his last life
constexpr int k_area = 5;
constexpr int k_corridor = 1, k_lower_route = 5;
constexpr float k_fork_x = 3660.0f, k_fork_low = 436.0f;
constexpr int k_lower_route_flag = 2;
constexpr float k_fall_line = 220.0f;  // a living player this far below the view's top dies of the fall
constexpr int k_first_dying_state = 13, k_last_dying_state = 16;

bool dying(int state) { return state >= k_first_dying_state && state <= k_last_dying_state; }

// What the run showed, gathered over its state lines (one per update).
struct RunLog : test::RunFrame {
    std::vector<int> fall_deaths;  // updates in which player 1 began to die below the fall line
    std::vector<int> steps;        // area_progress in the order its values came
    std::map<int, JsonValue> step_player;  // player 1 in the update a step began
    int route_update = -1;         // area5_route turned 2
    std::set<int> kinds_seen;
};

RunLog play() {
    RunLog log;
    int last_state = 0;
    test::for_each_play_state(k_input, k_updates, k_area, log, [&](const JsonValue& state, int update, const JsonValue* p1) {
        const float camera_y = static_cast<float>(state.at("camera_y").as_number());
        const int progress = static_cast<int>(state.at("area_progress").as_int());
        if (log.steps.empty() || log.steps.back() != progress) {
            log.steps.push_back(progress);
            if (p1 != nullptr && !log.step_player.count(progress)) log.step_player[progress] = *p1;
        }
        if (log.route_update < 0 && state.at("area5_route").as_int() == k_lower_route_flag) log.route_update = update;
        for (const std::string& kind : state.at("kinds_in_view").keys()) log.kinds_seen.insert(std::stoi(kind));
        if (p1 == nullptr) return;
        const int p_state = static_cast<int>(p1->at("state").as_int());
        if (dying(p_state) && !dying(last_state) && p1->at("y").as_number() > camera_y + k_fall_line)
            log.fall_deaths.push_back(update);
        last_state = p_state;
    });
    return log;
}

TEST(Area5LowerSlot, FixtureHoldsArea5EasyOnePlayer) { test::expect_easy_one_player_slot(k_slot_fixture, k_area); }

// The run is played with keys alone: nothing in it places, moves or sets anything.
TEST(Area5LowerInput, HoldsKeysOnly) { test::expect_keys_only(k_input); }

class Area5Lower : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        workdir = std::make_unique<test::PackWorkdir>();
        if (!workdir->has_pack()) return;
        std::filesystem::copy_file(k_slot_fixture, "data/save_1.dat");
        run = play();
    }
    static void TearDownTestSuite() { workdir.reset(); }
    void SetUp() override { ASSERT_TRUE(workdir->has_pack()) << "build the content pack first"; }

    static std::unique_ptr<test::PackWorkdir> workdir;
    static RunLog run;
};

std::unique_ptr<test::PackWorkdir> Area5Lower::workdir;
RunLog Area5Lower::run;

// The slot was loaded, area 5 played with player 1 alone to the end of the run, the game never
// ended, and no life went to a fall.
TEST_F(Area5Lower, PlaysArea5WithoutGameOverOrFallDeath) {
    ASSERT_EQ(run.lines, k_updates);
    EXPECT_EQ(run.first_area, k_area);
    EXPECT_EQ(run.first_players_in_play, 1);
    EXPECT_EQ(run.first_player_count, 1);
    EXPECT_EQ(run.game_over_update, -1) << "the game ends at update " << run.game_over_update;
    EXPECT_EQ(run.left_area_update, -1) << "another area plays at update " << run.left_area_update;
    ASSERT_GT(run.entry_lives, 0) << "player 1 never entered area 5";
    EXPECT_GT(run.lives_left, 0);
    EXPECT_TRUE(run.fall_deaths.empty()) << "player 1 falls to his death at update " << run.fall_deaths.front();
}

// The corridor's step, then the lower route's: the run never goes high. The camera does not get far
// enough past the fork in this run to build the lower route.
TEST_F(Area5Lower, CorridorThenLowerRouteStep) {
    EXPECT_EQ(run.steps, (std::vector<int>{k_corridor, k_lower_route}));
    EXPECT_EQ(run.route_update, -1);
}

// Player 1 past x 3660 and below y 436 moves the run on to the lower route's step.
TEST_F(Area5Lower, LowForkTakesTheLowerRoute) {
    ASSERT_TRUE(run.step_player.count(k_lower_route)) << "step 5 never came";
    const JsonValue& p1 = run.step_player.at(k_lower_route);
    EXPECT_GT(p1.at("x").as_number(), k_fork_x);
    EXPECT_GT(p1.at("y").as_number(), k_fork_low);
}

// Every kind the spawn table places came into view at some time during the run (all of them stand
// in the stretch the run covers).
TEST_F(Area5Lower, EveryKindOfTheSpawnTableComesIntoView) {
    for (const test::Spawn& spawn : test::read_spawns(area5_spawn_table)) {
        if (spawn.kind == 0) continue;  // a blank record
        EXPECT_TRUE(run.kinds_seen.count(spawn.kind)) << "kind " << spawn.kind << " was never in view";
    }
}

}  // namespace
}  // namespace zv

// Area 5 played on easy from a saved slot down the lower route to the boss pit, by the built
// zentrovar_headless from tests/levels/area5_lower.input: the slot
// tests/levels/data/area5_easy_1p_save_1.dat (written by the game itself when the one-player easy
// game of the area-4 climb moved on to area 5) is loaded from the title, and player 1 runs the
// corridor under the spikes, past the snakes' stalk walls, over the vents' gaps and through the
// tunnel a blob bars, under the worms' bubbles and past the eggs, takes the low way at the fork,
// shoots down the blobs of the dip and the hump, walks the long floor and the ledges under the
// vents' pours and drops into the pit, where the boss is placed and begins to wake. Lives may be
// lost on the way, but never by a fall, and the game must not end within the run. One run with a state line after every update serves every test; a
// second run of the same input lists the actors in the update the boss is placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/slot_fixture.h"
#include "data/level_table_records.h"
#include "data/level_tables.h"
#include "support/json_reader.h"
#include "levels/playthrough_run.h"

namespace zv {
namespace test_area5_lower {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_slot_fixture = k_levels_dir + "/data/area5_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/area5_lower.input";

constexpr int k_updates = 9600;  // the last keys end at 9480, with player 1 on the pit floor
constexpr int k_area = 5;
constexpr int k_corridor = 1, k_lower_route = 5, k_descent = 6, k_to_pit = 7, k_pit_edge = 8, k_boss_pit = 9;
constexpr float k_fork_x = 3660.0f, k_fork_low = 436.0f;
constexpr int k_lower_route_flag = 2;
constexpr float k_route_camera_x = 3730.0f, k_route_camera_y = 340.0f;  // the lower route is built past both
constexpr int k_boss_kind = 53;
constexpr float k_boss_x = 6294.0f, k_boss_y = 811.0f, k_pit_camera_y = 805.0f;
constexpr float k_fall_line = 220.0f;  // a living player this far below the view's top dies of the fall
constexpr int k_first_dying_state = 13, k_last_dying_state = 16;

bool dying(int state) { return state >= k_first_dying_state && state <= k_last_dying_state; }

// What the run showed, gathered over its state lines (one per update).
struct RunLog : test::RunFrame {
    std::vector<int> fall_deaths;  // updates in which player 1 began to die below the fall line
    std::vector<int> steps;        // area_progress in the order its values came
    std::map<int, int> step_update;          // the update each step began
    std::map<int, JsonValue> step_player;    // player 1 in the update a step began
    int route_update = -1;                   // area5_route turned 2
    float route_camera_x = 0.0f, route_camera_y = 0.0f;
    int route_before = -1;                   // area5_route in the update before
    float deepest_camera_y = 0.0f;           // the deepest the view's top came
    int pit_camera_update = -1;              // camera_y first at the pit's
    std::set<int> kinds_seen;
};

RunLog play_lower_route() {
    RunLog log;
    int last_state = 0, last_route = 0;
    test::for_each_play_state(k_input, k_updates, k_area, log, [&](const JsonValue& state, int update, const JsonValue* p1) {
        const float camera_y = static_cast<float>(state.at("camera_y").as_number());
        const int progress = static_cast<int>(state.at("area_progress").as_int());
        if (log.steps.empty() || log.steps.back() != progress) {
            log.steps.push_back(progress);
            if (!log.step_update.count(progress)) log.step_update[progress] = update;
            if (p1 != nullptr && !log.step_player.count(progress)) log.step_player[progress] = *p1;
        }
        const int route = static_cast<int>(state.at("area5_route").as_int());
        if (log.route_update < 0 && route == k_lower_route_flag) {
            log.route_update = update;
            log.route_before = last_route;
            log.route_camera_x = static_cast<float>(state.at("camera_x").as_number());
            log.route_camera_y = camera_y;
        }
        last_route = route;
        log.deepest_camera_y = std::max(log.deepest_camera_y, camera_y);
        if (log.pit_camera_update < 0 && camera_y == k_pit_camera_y) log.pit_camera_update = update;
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

class Area5Lower : public test::SlotPlaythrough<Area5Lower, RunLog> {
public:
    static const std::string& slot() { return k_slot_fixture; }
    static const std::string& input() { return k_input; }
    static RunLog play() { return play_lower_route(); }
    // The actors in the update the boss pit's step began.
    static std::vector<int> looked_at(const RunLog& log) {
        return {log.step_update.count(k_boss_pit) ? log.step_update.at(k_boss_pit) : -1};
    }
};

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

// The corridor's step, the lower route's, then the descent, the way to the pit, the pit's edge and
// the boss pit: the run never goes high.
TEST_F(Area5Lower, StepsOfTheLowerRouteInOrder) {
    EXPECT_EQ(run.steps, (std::vector<int>{k_corridor, k_lower_route, k_descent, k_to_pit, k_pit_edge, k_boss_pit}));
}

// Player 1 past x 3660 and below y 436 moves the run on to the lower route's step.
TEST_F(Area5Lower, LowForkTakesTheLowerRoute) {
    ASSERT_TRUE(run.step_player.count(k_lower_route)) << "step 5 never came";
    const JsonValue& p1 = run.step_player.at(k_lower_route);
    EXPECT_GT(p1.at("x").as_number(), k_fork_x);
    EXPECT_GT(p1.at("y").as_number(), k_fork_low);
}

// The lower route is built (area5_route 2) in the update the camera first stands past x 3730 and
// below y 340 on the lower route's step, and not before.
TEST_F(Area5Lower, TheLowerRouteIsBuiltOnceTheCameraPassesTheFork) {
    ASSERT_GT(run.route_update, 0) << "the lower route was never built";
    EXPECT_EQ(run.route_before, 0);
    EXPECT_GT(run.route_camera_x, k_route_camera_x);
    EXPECT_GT(run.route_camera_y, k_route_camera_y);
    EXPECT_GT(run.route_update, run.step_update.at(k_lower_route));
    EXPECT_LT(run.route_update, run.step_update.at(k_descent));
}

// In the update the pit's step begins the boss stands at (6294, 811), and the view then comes down
// to the pit (its top at 805) and no further.
TEST_F(Area5Lower, TheBossWaitsInThePitAndTheViewComesDownToIt) {
    ASSERT_TRUE(run.step_update.count(k_boss_pit)) << "the boss pit's step never came";
    const std::vector<const JsonValue*> bosses = of_kind(run.step_update.at(k_boss_pit), k_boss_kind);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->at("x").as_number(), k_boss_x);
    EXPECT_EQ(bosses[0]->at("y").as_number(), k_boss_y);
    ASSERT_GT(run.pit_camera_update, run.step_update.at(k_boss_pit)) << "camera_y never reached 805";
    EXPECT_EQ(run.deepest_camera_y, k_pit_camera_y);
}

// Every kind the spawn table places came into view at some time during the run.
TEST_F(Area5Lower, EveryKindOfTheSpawnTableComesIntoView) {
    for (const test::Spawn& spawn : test::read_spawns(area5_spawn_table)) {
        if (spawn.kind == 0) continue;  // a blank record
        EXPECT_TRUE(run.kinds_seen.count(spawn.kind)) << "kind " << spawn.kind << " was never in view";
    }
}

}  // namespace test_area5_lower
}  // namespace zv

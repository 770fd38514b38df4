// Area 4 climbed on easy from a saved slot, by the built zentrovar_headless from
// tests/levels/area4_climb.input: the slot tests/levels/data/area4_easy_1p_save_1.dat (written by
// the game itself when a one-player easy game moved on to area 4; see the README in
// tests/levels/data/) is loaded from the title, player 1 climbs the shaft from the floor to the top
// floor, the miniboss is called at the top and beaten by play, and its entrance shot brings the
// boss in. The game must not end. One run of the whole climb, with a state line after every update,
// serves every test; a second run of the same input lists the actors at the miniboss's call and at
// the boss's first update.
#include <gtest/gtest.h>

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
namespace test_area4_climb {

using test::count_in;
using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_slot_fixture = k_levels_dir + "/data/area4_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/area4_climb.input";

constexpr int k_updates = 5360;  // the boss has come in at about update 5305
constexpr int k_area = 4;
constexpr int k_miniboss_kind = 39, k_boss_kind = 40;
constexpr float k_miniboss_line = 200.0f;  // player 1 above it calls the miniboss
constexpr float k_removal_line = 500.0f;   // the call drops every actor below it
constexpr int k_climb = 1, k_miniboss_fight = 2, k_boss_entrance = 3;
constexpr int k_miniboss_points = 6000;

bool airborne(int state) { return state == 7 || state == 8; }

// What the run showed, gathered over its state lines (one per update).
struct RunLog : test::RunFrame {
    int camera_rises = 0;
    std::vector<int> camera_falls;            // updates of the climb in which camera_y grew
    std::vector<int> rises_on_the_ground;     // updates in which it shrank with player 1 not airborne
    int call_update = -1, call_progress = 0, progress_before_call = 0, miniboss_at_call = 0;
    int kill_update = -1;  // ach_miniboss_4_killed turned 1
    long long score_before_kill = 0, score_at_kill = 0;
    int entrance_update = -1;  // area_progress turned 3
    int boss_update = -1;      // the first line with kind 40 in the world
    std::set<int> kinds_seen;
};

RunLog play_climb() {
    RunLog log;
    float last_camera = 0.0f;
    int last_progress = 0;
    int ach = 0;
    long long last_score = 0;
    test::for_each_play_state(k_input, k_updates, k_area, log, [&](const JsonValue& state, int update, const JsonValue* p1) {
        const float camera = static_cast<float>(state.at("camera_y").as_number());
        const int progress = static_cast<int>(state.at("area_progress").as_int());
        if (last_progress == k_climb && progress == k_climb) {
            if (camera > last_camera) log.camera_falls.push_back(update);
            if (camera < last_camera) {
                ++log.camera_rises;
                if (p1 == nullptr || !airborne(static_cast<int>(p1->at("state").as_int())))
                    log.rises_on_the_ground.push_back(update);
            }
        }
        if (log.call_update < 0 && p1 != nullptr && p1->at("y").as_number() < k_miniboss_line) {
            log.call_update = update;
            log.call_progress = progress;
            log.progress_before_call = last_progress;
            log.miniboss_at_call = static_cast<int>(count_in(state.at("actors_by_kind"), std::to_string(k_miniboss_kind)));
        }
        const long long score = state.at("carried").at("p1_score").as_int();
        if (ach == 0 && state.at("ach_miniboss_4_killed").as_int() == 1) {
            log.kill_update = update;
            log.score_before_kill = last_score;
            log.score_at_kill = score;
        }
        ach = static_cast<int>(state.at("ach_miniboss_4_killed").as_int());
        last_score = score;
        if (log.entrance_update < 0 && progress == k_boss_entrance) log.entrance_update = update;
        if (log.boss_update < 0 && count_in(state.at("actors_by_kind"), std::to_string(k_boss_kind)) > 0)
            log.boss_update = update;
        for (const std::string& kind : state.at("kinds_in_view").keys()) log.kinds_seen.insert(std::stoi(kind));
        last_camera = camera;
        last_progress = progress;
    });
    return log;
}

// The fixture is a slot the game wrote: a full record of 48 words holding area 4 of a one-player
// game on easy.
TEST(Area4ClimbSlot, FixtureHoldsArea4EasyOnePlayer) { test::expect_easy_one_player_slot(k_slot_fixture, k_area); }

// The climb is played with keys alone: nothing in it places, moves or sets anything, so the
// miniboss falls to player 1's shots.
TEST(Area4ClimbInput, HoldsKeysOnly) { test::expect_keys_only(k_input); }

class Area4Climb : public test::SlotPlaythrough<Area4Climb, RunLog> {
public:
    static const std::string& slot() { return k_slot_fixture; }
    static const std::string& input() { return k_input; }
    static RunLog play() { return play_climb(); }
    // The actors at the miniboss's call and at the boss's first update.
    static std::vector<int> looked_at(const RunLog& log) { return {log.call_update, log.boss_update}; }
};

// The slot was loaded, area 4 played with player 1 alone to the end of the run, and the game never
// ended.
TEST_F(Area4Climb, PlaysArea4ToTheEndWithoutGameOver) {
    ASSERT_EQ(run.lines, k_updates);
    EXPECT_EQ(run.first_area, k_area);
    EXPECT_EQ(run.first_players_in_play, 1);
    EXPECT_EQ(run.first_player_count, 1);
    EXPECT_EQ(run.game_over_update, -1) << "the game ends at update " << run.game_over_update;
    EXPECT_EQ(run.left_area_update, -1) << "another area plays at update " << run.left_area_update;
    ASSERT_GT(run.entry_lives, 0) << "player 1 never entered area 4";
    EXPECT_GT(run.lives_left, 0);
}

// Through the climb the camera never goes down, and it goes up only while player 1 is in the air.
TEST_F(Area4Climb, CameraRisesOnlyWithPlayer1InTheAir) {
    EXPECT_GT(run.camera_rises, 0);
    EXPECT_TRUE(run.camera_falls.empty()) << "camera_y grew at update " << run.camera_falls.front();
    EXPECT_TRUE(run.rises_on_the_ground.empty()) << "the camera rose at update " << run.rises_on_the_ground.front();
}

// The first update with player 1 above y 200 calls the miniboss: the fight begins, the miniboss
// stands at (153, 70) and nothing is left below y 500.
TEST_F(Area4Climb, MinibossComesWhenPlayer1ReachesTheTop) {
    ASSERT_GT(run.call_update, 0) << "player 1 never came above y 200";
    EXPECT_EQ(run.progress_before_call, k_climb);
    EXPECT_EQ(run.call_progress, k_miniboss_fight);
    EXPECT_EQ(run.miniboss_at_call, 1);
    const std::vector<const JsonValue*> minibosses = of_kind(run.call_update, k_miniboss_kind);
    ASSERT_EQ(minibosses.size(), 1u);
    EXPECT_EQ(minibosses[0]->at("x").as_number(), 153.0);
    EXPECT_EQ(minibosses[0]->at("y").as_number(), 70.0);
    for (const JsonValue& a : actors.at(run.call_update))
        EXPECT_LE(a.at("y").as_number(), k_removal_line) << "kind " << a.at("kind").as_int() << " is left below";
}

// Player 1 beats the miniboss (its 6,000 points go to player 1's score in the update it is marked
// killed); its entrance shot then starts the boss's entrance and the boss comes in at y -40.
TEST_F(Area4Climb, MinibossBeatenByPlayBringsTheBoss) {
    ASSERT_GT(run.kill_update, run.call_update) << "the miniboss was never beaten";
    EXPECT_EQ(run.score_at_kill - run.score_before_kill, k_miniboss_points);
    ASSERT_GE(run.entrance_update, run.kill_update) << "the boss's entrance never began";
    ASSERT_GT(run.boss_update, run.entrance_update) << "the boss never came";
    const std::vector<const JsonValue*> bosses = of_kind(run.boss_update, k_boss_kind);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->at("y").as_number(), -40.0);
}

// Every kind the spawn table places came into view at some time during the climb.
TEST_F(Area4Climb, EveryKindOfTheSpawnTableComesIntoView) {
    for (const test::Spawn& spawn : test::read_spawns(area4_spawn_table)) {
        if (spawn.kind == 0) continue;  // a blank record
        EXPECT_TRUE(run.kinds_seen.count(spawn.kind)) << "kind " << spawn.kind << " was never in view";
    }
}

}  // namespace test_area4_climb
}  // namespace zv

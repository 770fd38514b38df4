// Area 3 walked on easy from a saved slot, by the built zentrovar_headless from
// tests/levels/area3_walk.input: the slot tests/levels/data/area3_easy_1p_save_1.dat (written by the
// game itself when a one-player easy game moved on to area 3; see the README in tests/levels/data/)
// is loaded from the title, player 1 runs right over the platforms and up the two slopes, the
// walker comes at the stop on the second slope's top and is beaten by play, the camera runs on to
// the arena, the arena event comes and the boss flies in. Lives may be lost; the game must not end.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "content/slot_fixture.h"
#include "data/level_table_records.h"
#include "data/level_tables.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "levels/playthrough_run.h"

namespace zv {
namespace test_area3_walk {

using test::count_in;
using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_slot_fixture = k_levels_dir + "/data/area3_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/area3_walk.input";

constexpr int k_updates = 10480;  // the boss has flown in at about update 10081
constexpr int k_level_state = 11;
constexpr int k_game_over_state = 17;
constexpr int k_miniboss_kind = 28, k_boss_kind = 30;
const std::string k_arena_event_type = "24";
constexpr float k_boss_camera_x = 5650.0f;

// One change of area_progress: the first state line with the new value, and player 1's x on it
// and on the line before.
struct Step {
    int progress = 0, update = 0;
    float x = 0.0f, x_before = 0.0f;
};

// What the run showed, gathered over its state lines (one per update).
struct RunLog {
    int lines = 0;
    int first_area = 0, first_players_in_play = 0, first_player_count = 0;
    int game_over_update = -1;
    int entry_lives = -1, lives_left = -1;
    std::vector<Step> steps;  // each new area_progress of area 3, in order
    int most_arena_events = 0;
    int boss_update = -1;      // the first line with kind 30 in the world
    float camera_x_after_boss = 0.0f;
    int ach_miniboss = 0;
    std::set<int> kinds_seen;
};

RunLog play() {
    RunLog log;
    float last_x = 0.0f;
    int progress = -1;
    log.lines = test::for_each_state(k_input, k_updates, [&](const JsonValue& state) {
        const int update = static_cast<int>(state.at("update").as_int());
        if (state.at("game_state").as_int() == k_game_over_state && log.game_over_update < 0)
            log.game_over_update = update;
        if (state.at("game_state").as_int() != k_level_state) return;
        const int area = static_cast<int>(state.at("area").as_int());
        if (log.first_area == 0) {
            log.first_area = area;
            log.first_players_in_play = static_cast<int>(state.at("players_in_play").as_int());
        }
        if (area != 3) return;
        const std::vector<JsonValue>& players = state.at("players").items;
        const float x = players.empty() ? last_x : static_cast<float>(players[0].at("x").as_number());
        const int p = static_cast<int>(state.at("area_progress").as_int());
        if (p != progress) log.steps.push_back({p, update, x, last_x});
        progress = p;
        last_x = x;
        log.most_arena_events = std::max(log.most_arena_events,
                                         static_cast<int>(count_in(state.at("shots_by_type"), k_arena_event_type)));
        if (log.boss_update < 0 && count_in(state.at("actors_by_kind"), std::to_string(k_boss_kind)) > 0)
            log.boss_update = update;
        if (log.boss_update >= 0) log.camera_x_after_boss = static_cast<float>(state.at("camera_x").as_number());
        log.ach_miniboss = static_cast<int>(state.at("ach_miniboss_3_killed").as_int());
        for (const std::string& kind : state.at("kinds_in_view").keys()) log.kinds_seen.insert(std::stoi(kind));
        if (players.empty()) return;
        if (log.first_player_count == 0) log.first_player_count = static_cast<int>(players.size());
        const int lives = static_cast<int>(players[0].at("lives").as_int());
        if (log.entry_lives < 0) log.entry_lives = lives;
        log.lives_left = lives;
    });
    return log;
}

const Step* step_to(const RunLog& log, int progress) {
    for (const Step& s : log.steps)
        if (s.progress == progress) return &s;
    return nullptr;
}

// The fixture is a slot the game wrote: a full record of 48 words holding area 3 of a one-player
// game on easy.
TEST(Area3WalkSlot, FixtureHoldsArea3EasyOnePlayer) { test::expect_easy_one_player_slot(k_slot_fixture, 3); }

// The walk is played with keys alone: nothing in it places, moves or sets anything.
TEST(Area3WalkInput, HoldsKeysOnly) { test::expect_keys_only(k_input); }

class Area3Walk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        std::filesystem::copy_file(k_slot_fixture, "data/save_1.dat");
    }
    test::PackWorkdir workdir;
};

TEST_F(Area3Walk, EasyRunFromTheSlotBeatsTheWalkerAndMeetsTheBoss) {
    const RunLog log = play();
    ASSERT_EQ(log.lines, k_updates);
    EXPECT_EQ(log.game_over_update, -1) << "the game ends at update " << log.game_over_update;

    // The slot was loaded: the first level played is area 3, with player 1 alone.
    EXPECT_EQ(log.first_area, 3);
    EXPECT_EQ(log.first_players_in_play, 1);
    EXPECT_EQ(log.first_player_count, 1);
    ASSERT_GT(log.entry_lives, 0) << "player 1 never entered area 3";

    // The script's steps in order. 4 lasts inside one script frame (the walker is called and the
    // step moves on to 5); 6, set by the dying walker, gives way to 7 within its update when player
    // 1 is already less than 150 right of the view's left edge, so state lines need not show it.
    std::vector<int> order;
    for (const Step& s : log.steps)
        if (s.progress != 6) order.push_back(s.progress);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 5, 7, 8}));

    // One player: steps 1, 2, 3 and the walker's call follow player 1's x.
    struct Crossing {
        int progress;
        float x;
    };
    for (const Crossing& c : {Crossing{1, 1660.0f}, Crossing{2, 2500.0f}, Crossing{3, 3730.0f}, Crossing{5, 4140.0f}}) {
        const Step* s = step_to(log, c.progress);
        ASSERT_NE(s, nullptr) << "progress " << c.progress << " never came";
        EXPECT_GT(s->x, c.x) << "progress " << c.progress << " at update " << s->update;
        EXPECT_LE(s->x_before, c.x) << "progress " << c.progress << " at update " << s->update;
    }

    // The walker stands at (4460, 548) on the update it is called.
    const Step* called = step_to(log, 5);
    ASSERT_NE(called, nullptr);
    int walkers = 0;
    const std::map<int, std::vector<JsonValue>> actors = test::actors_after(k_input, {called->update});
    for (const JsonValue& actor : actors.at(called->update)) {
        if (actor.at("kind").as_int() != k_miniboss_kind) continue;
        ++walkers;
        EXPECT_EQ(actor.at("x").as_number(), 4460.0);
        EXPECT_EQ(actor.at("y").as_number(), 548.0);
    }
    EXPECT_EQ(walkers, 1);

    // Beaten by player 1's shots (the input holds keys only): the achievement flag, and the run
    // went on past the walker's stop (earned, then stored with the local back end: 2).
    EXPECT_EQ(log.ach_miniboss, 2);

    // The arena: one boss-arena event, then the boss flies in and the view's left edge is 5650.
    const Step* arena = step_to(log, 8);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(log.most_arena_events, 1);
    ASSERT_GT(log.boss_update, arena->update) << "the boss never came";
    EXPECT_EQ(log.camera_x_after_boss, k_boss_camera_x);
    EXPECT_GT(log.lives_left, 0);

    // Every kind the spawn table places came into view at some time during the run.
    for (const test::Spawn& spawn : test::read_spawns(area3_spawn_table)) {
        if (spawn.kind == 0) continue;  // a blank record
        EXPECT_TRUE(log.kinds_seen.count(spawn.kind)) << "kind " << spawn.kind << " was never in view";
    }
}

}  // namespace test_area3_walk
}  // namespace zv

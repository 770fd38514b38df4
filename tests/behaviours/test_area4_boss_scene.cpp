// Area 4's boss in the running game, through the built zentrovar_headless: a one-player new game
// led into area 4, and the scene of tests/behaviours/scripts/area4_boss.txt holds the view on the
// arena at the top of the shaft, places player 1 on the top floor and lays the boss at y -40. It
// comes in, patrols, sinks dropping webs, releases flyers, climbs to hover, centres and lets its
// heads out; its counter driven one above its limit, it dies paying 11,000 points and is removed.
// The picture tests/behaviours/screenshots/area4_boss_heads_out.png is the frame of scene update
// 1600 (--shot 3701) of the same run: the boss centred at the top, its two heads swung out on their
// chains to either side.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area4_boss_scene {

constexpr int k_death = scene_update(1800);  // the damage above the limit: the death starts
constexpr int k_boss_gone = k_death + 139;  // its 140th dying update removes it
constexpr int k_scene_end = k_boss_gone + 5;
constexpr int k_boss = 40;
constexpr int k_dying = 12;

class Area4BossScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        // A full state with every shot every fifth update of the scene, and the updates around the
        // death; the actor list in every update.
        SceneRunOptions options = scene_options(4, "area4_boss.txt", k_scene_end);
        for (int u = scene_update(1); u <= k_scene_end; u += 5) options.states.push_back(u);
        for (int u : {k_death - 1, k_death, k_death + 124, k_death + 125, k_boss_gone - 1, k_boss_gone})
            options.states.push_back(u);
        options.actor_lists = update_span(scene_update(1), k_scene_end);
        SceneRun run;
        ASSERT_TRUE(play_area_scene(options, run));
        states_at = std::move(run.states_at);
        actors_at = std::move(run.actors_at);
    }
    static void TearDownTestSuite() {
        states_at.clear();
        actors_at.clear();
    }

    static std::vector<const JsonValue*> actors(int update, int kind) { return of_kind(actors_at.at(update), kind); }
    // The boss's state after an update; -1 once it is gone.
    static int boss_state(int update) {
        const std::vector<const JsonValue*> bosses = actors(update, k_boss);
        return bosses.empty() ? -1 : static_cast<int>(bosses[0]->at("state").as_int());
    }
    static size_t shot_count(int update, int type) { return detail_shots(states_at.at(update), type).size(); }
    static long long p1_score(int update) { return states_at.at(update).at("carried").at("p1_score").as_int(); }

    static std::map<int, JsonValue> states_at;
    static std::map<int, std::vector<JsonValue>> actors_at;
};

std::map<int, JsonValue> Area4BossScene::states_at;
std::map<int, std::vector<JsonValue>> Area4BossScene::actors_at;

// The boss runs its cycle in order up to the heads, then dies: every state it passes through.
TEST_F(Area4BossScene, RunsItsCycleToTheHeadsAndDies) {
    std::vector<int> states;
    for (int u = scene_update(1); u <= k_scene_end; ++u) {
        const int state = boss_state(u);
        if (states.empty() || states.back() != state) states.push_back(state);
        EXPECT_EQ(states_at.count(u) ? states_at.at(u).at("area").as_int() : 4, 4) << u;
    }
    ASSERT_GE(states.size(), 5u);
    const bool glided_left = states[3] == 3;
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, glided_left ? 3 : 4, 5, 6, 7, 8, 9, 10, k_dying, -1}));
}

// Patrolling (400 updates, the last of which hands over to the sinking) it moves both ways between x 70 and 250 and stays at its height.
TEST_F(Area4BossScene, Patrols) {
    double lowest = 1000.0, highest = -1000.0;
    int patrol_updates = 0;
    for (int u = scene_update(1); u <= k_death; ++u) {
        if (boss_state(u) != 1) continue;
        ++patrol_updates;
        const double x = actors(u, k_boss)[0]->at("x").as_number();
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_EQ(patrol_updates, 399) << "the 400th update of the patrol ends sinking";
    EXPECT_GE(lowest, 69.0);
    EXPECT_LE(highest, 251.0);
    EXPECT_GT(highest - lowest, 150.0) << "it crosses the arena";
}

// Sinking and releasing, it drops webs (type 33); releasing, it sends flyers (kind 32).
TEST_F(Area4BossScene, WebsAndFlyers) {
    int webs_seen = 0;
    int flyers_added = 0;
    for (int u = scene_update(2); u <= k_death; ++u) {
        const int state = boss_state(u);
        if (state >= 2 && state <= 5 && states_at.count(u)) webs_seen += shot_count(u, 33) > 0 ? 1 : 0;
        if (state == 5 && actors(u, 32).size() > actors(u - 1, 32).size()) ++flyers_added;
    }
    EXPECT_GT(webs_seen, 0);
    EXPECT_GE(flyers_added, 10) << "a pair on every pass of the flyer clock";
}

// With its heads out (state 10) the two swinging heads (type 112) are in the world.
TEST_F(Area4BossScene, HeadsSwingOut) {
    size_t most_heads = 0;
    for (int u = scene_update(1); u < k_death; ++u)
        if (boss_state(u) == 10 && states_at.count(u)) most_heads = std::max(most_heads, shot_count(u, 112));
    EXPECT_EQ(most_heads, 2u);
}

// The death: boss_defeat_step 1 in its first update, 88 points an update for 125 updates (11,000),
// and the boss gone after its 140th dying update.
TEST_F(Area4BossScene, DiesWith11000PointsAndIsRemoved) {
    EXPECT_EQ(states_at.at(k_death - 1).at("boss_defeat_step").as_int(), 0);
    EXPECT_EQ(states_at.at(k_death).at("boss_defeat_step").as_int(), 1);
    EXPECT_EQ(boss_state(k_death), k_dying);
    EXPECT_EQ(p1_score(k_death) - p1_score(k_death - 1), 88);
    EXPECT_EQ(p1_score(k_death + 124) - p1_score(k_death - 1), 11000);
    EXPECT_EQ(p1_score(k_death + 125), p1_score(k_death + 124));
    EXPECT_EQ(boss_state(k_boss_gone - 1), k_dying);
    EXPECT_EQ(boss_state(k_boss_gone), -1);
    EXPECT_EQ(states_at.at(k_death + 125).at("camera_y").as_number(), 15.0);
}

}  // namespace test_area4_boss_scene
}  // namespace zv::test

// Area 4's end in the running game, through the built zentrovar_headless: a one-player easy game
// led into area 4, and the scene of tests/behaviours/scripts/area4_boss_defeat.txt. Player 1, on
// the ledge that faces the hidden item, holds fire until it bursts on its 23rd hit into thirteen
// acid drops and power-up 4; then, in the arena at the top of the shaft, the boss's counter is
// driven above its limit: it dies paying 11,000 points and is removed, the shell winds the area
// down, player 1 waits, walks to x 150, the closing effect comes down onto him and area 5's status
// panel opens. The picture tests/behaviours/screenshots/area4_hidden_item_burst.png is the frame of
// scene update 170 (--shot 2271) of the same run: player 1 on the ledge, the explosion where the item stood.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area4_boss_defeat_scene {

constexpr int k_item = 124;
constexpr int k_boss = 40;
constexpr int k_acid_drop = 91;
constexpr int k_closing_effect = 34;
constexpr double k_item_x = 274.0;
constexpr double k_item_y = 2681.0;

constexpr int k_item_last_hit = scene_update(169);  // the 23rd shot lands
constexpr int k_burst = k_item_last_hit + 1;
constexpr int k_arena = scene_update(200);
constexpr int k_ledge_player_gone = k_arena + 98;   // the fallen player leaves the game
constexpr int k_death = scene_update(500);          // the damage above the limit: the death starts
constexpr int k_boss_gone = k_death + 139;          // its 140th dying update removes it
constexpr int k_decision = 3110;                    // state 23's timer reaches 450
constexpr int k_at_150 = 3202;                      // the walk ends just past x 150
constexpr int k_effect_live = 3414;                 // the closing effect's state 1
constexpr int k_area5 = 3616;                       // the status panel of area 5

class Area4BossDefeatScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(4, "area4_boss_defeat.txt", k_area5);
        for (int u : {k_item_last_hit, k_burst, k_arena - 1, k_arena, k_ledge_player_gone - 1,
                      k_ledge_player_gone, k_death - 1, k_death, k_death + 1, k_death + 123, k_death + 124,
                      k_death + 125, k_boss_gone - 1, k_boss_gone, k_area5 - 1, k_area5})
            options.states.push_back(u);
        for (int u : update_span(k_decision - 1, k_effect_live + 1)) options.states.push_back(u);
        options.actor_lists = update_span(scene_update(1), k_burst);
        states_asked = options.states.size();
        ASSERT_TRUE(play_area_scene(options, run));
    }
    static void TearDownTestSuite() { run = {}; }

    void SetUp() override {
        ASSERT_EQ(run.states_at.size(), states_asked);
        ASSERT_EQ(run.actors_at.size(), static_cast<size_t>(k_burst - scene_update(1) + 1));
    }

    static const JsonValue& state(int update) { return run.states_at.at(update); }
    static const JsonValue& player1(int update) { return state(update).at("players").items.at(0); }
    static size_t players(int update) { return state(update).at("players").items.size(); }
    static long long p1_score(int update) { return state(update).at("carried").at("p1_score").as_int(); }
    static long long value(int update, const char* key) { return state(update).at(key).as_int(); }

    static inline SceneRun run;
    static inline size_t states_asked = 0;
};

// Standing on the ledge and holding fire, player 1 raises the item's counter one hit at a time; 22
// hits leave it whole, the 23rd breaks it in the next update.
TEST_F(Area4BossDefeatScene, TheItemTakes23HitsFromTheLedge) {
    long long last_damage = 0;
    int rises = 0;
    for (int u = scene_update(1); u <= k_item_last_hit; ++u) {
        const std::vector<const JsonValue*> items = of_kind(run.actors_at.at(u), k_item);
        ASSERT_EQ(items.size(), 1u) << u;
        EXPECT_EQ(items[0]->at("x").as_number(), k_item_x);
        EXPECT_EQ(items[0]->at("y").as_number(), k_item_y);
        EXPECT_EQ(items[0]->at("state").as_int(), 0) << u;
        const long long damage = items[0]->at("damage").as_int();
        EXPECT_LE(damage - last_damage, 1) << "one shot at a time, update " << u;
        rises += damage > last_damage ? 1 : 0;
        last_damage = damage;
    }
    EXPECT_EQ(rises, 23);
    EXPECT_EQ(last_damage, 23);
    const std::vector<const JsonValue*> item = detail_actors(state(k_item_last_hit), k_item);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0]->at("last_hitter").as_int(), 0) << "player 1's shots";
    const JsonValue& p1 = player1(k_item_last_hit);
    EXPECT_EQ(p1.at("x").as_number(), 205.0);
    EXPECT_EQ(p1.at("y").as_number(), 2673.0);
    EXPECT_EQ(p1.at("state").as_int(), 1) << "standing, facing right";
    EXPECT_EQ(state(k_item_last_hit).at("camera_y").as_number(), 2560.0);
}

// The burst: the item gone, hidden_weapon_found_2 raised, thirteen acid drops laid around its
// place (moved once since), power-up 4 where it stood, and no points.
TEST_F(Area4BossDefeatScene, TheItemBurstsIntoAcidAndPowerUp4) {
    EXPECT_EQ(value(k_item_last_hit, "hidden_weapon_found_2"), 0);
    EXPECT_TRUE(detail_shots(state(k_item_last_hit), k_acid_drop).empty());
    EXPECT_TRUE(detail_actors(state(k_burst), k_item).empty());
    EXPECT_TRUE(of_kind(run.actors_at.at(k_burst), k_item).empty());
    EXPECT_EQ(value(k_burst, "hidden_weapon_found_2"), 1);
    const std::vector<const JsonValue*> drops = detail_shots(state(k_burst), k_acid_drop);
    ASSERT_EQ(drops.size(), 13u);
    for (const JsonValue* drop : drops) {
        EXPECT_LE(std::abs(drop->at("x").as_number() - k_item_x), 11.0);
        EXPECT_LE(std::abs(drop->at("y").as_number() - k_item_y), 7.0);
    }
    const auto& powerups = state(k_burst).at("detail").at("powerups").items;
    ASSERT_EQ(powerups.size(), 1u);
    EXPECT_EQ(powerups[0].at("kind").as_int(), 4);
    EXPECT_EQ(powerups[0].at("x").as_number(), k_item_x);
    EXPECT_EQ(powerups[0].at("y").as_number(), k_item_y);
    EXPECT_EQ(p1_score(k_burst), 0);
    EXPECT_EQ(value(k_arena - 1, "hidden_weapon_found_2"), 1) << "the flag stays";
}

// The arena: progress 3, the view at y 15, player 1 on the top floor; the one left on the ledge
// falls out of the view and leaves the game, so one player 1 remains and the game goes on.
TEST_F(Area4BossDefeatScene, TheArenaHoldsOnePlayerOnTheTopFloor) {
    EXPECT_EQ(value(k_arena - 1, "area_progress"), 1);
    EXPECT_EQ(value(k_arena, "area_progress"), 3);
    EXPECT_EQ(state(k_arena).at("camera_y").as_number(), 15.0);
    EXPECT_EQ(players(k_ledge_player_gone - 1), 2u);
    EXPECT_EQ(players(k_ledge_player_gone), 1u);
    const JsonValue& p1 = player1(k_ledge_player_gone);
    EXPECT_EQ(p1.at("x").as_number(), 40.0);
    EXPECT_EQ(p1.at("y").as_number(), 194.0);
    EXPECT_EQ(p1.at("state").as_int(), 1);
    EXPECT_EQ(value(k_ledge_player_gone, "players_in_play"), 1);
    EXPECT_EQ(value(k_death - 1, "game_state"), 11);
    EXPECT_EQ(players(k_death - 1), 1u);
}

// The death: boss_defeat_step 1 in its first update and 2 in the next (the wind-down), where
// player 1 stops in state 23; 88 points an update for 125 updates (11,000); the boss gone after
// its 140th dying update, with the music stopped and the achievement raised.
TEST_F(Area4BossDefeatScene, TheBossDiesWith11000PointsAndIsRemoved) {
    const std::vector<const JsonValue*> patrolling = detail_actors(state(k_death - 1), k_boss);
    ASSERT_EQ(patrolling.size(), 1u);
    EXPECT_EQ(patrolling[0]->at("state").as_int(), 1);
    EXPECT_EQ(value(k_death - 1, "boss_defeat_step"), 0);
    const std::vector<const JsonValue*> dying = detail_actors(state(k_death), k_boss);
    ASSERT_EQ(dying.size(), 1u);
    EXPECT_EQ(dying[0]->at("state").as_int(), 12);
    EXPECT_EQ(value(k_death, "boss_defeat_step"), 1);
    EXPECT_EQ(player1(k_death).at("state").as_int(), 1);
    EXPECT_EQ(value(k_death + 1, "boss_defeat_step"), 2);
    EXPECT_EQ(value(k_death + 1, "area_progress"), 3);
    EXPECT_EQ(player1(k_death + 1).at("state").as_int(), 23);

    EXPECT_EQ(p1_score(k_death - 1), 0);
    EXPECT_EQ(p1_score(k_death), 88);
    EXPECT_EQ(p1_score(k_death + 123), 124 * 88);
    EXPECT_EQ(p1_score(k_death + 124), 11000);
    EXPECT_EQ(p1_score(k_death + 125), 11000);

    EXPECT_EQ(detail_actors(state(k_boss_gone - 1), k_boss).size(), 1u);
    EXPECT_EQ(value(k_boss_gone - 1, "ach_boss_4_killed"), 0);
    EXPECT_EQ(value(k_boss_gone - 1, "music_state"), 1);
    EXPECT_TRUE(detail_actors(state(k_boss_gone), k_boss).empty());
    EXPECT_EQ(value(k_boss_gone, "ach_boss_4_killed"), 1);
    EXPECT_EQ(value(k_boss_gone, "music_state"), 0);
}

// At the decision frame (state 23's timer at 450) the progress becomes 4 and the closing effect
// (type 34) is laid at (62, -280) with fb 8; player 1, left of 150, walks right 1.2 px an update
// and stops just past 150.
TEST_F(Area4BossDefeatScene, PlayerOneWalksToX150AndTheClosingEffectIsLaid) {
    EXPECT_EQ(player1(k_decision - 1).at("state").as_int(), 23);
    EXPECT_EQ(value(k_decision - 1, "area_progress"), 3);
    EXPECT_TRUE(detail_shots(state(k_decision - 1), k_closing_effect).empty());

    EXPECT_EQ(value(k_decision, "area_progress"), 4);
    const std::vector<const JsonValue*> effect = detail_shots(state(k_decision), k_closing_effect);
    ASSERT_EQ(effect.size(), 1u);
    EXPECT_EQ(effect[0]->at("x").as_number(), 62.0);
    EXPECT_EQ(effect[0]->at("y").as_number(), -280.0);
    EXPECT_EQ(effect[0]->at("state").as_int(), 0);
    EXPECT_EQ(effect[0]->at("fb").as_number(), 8.0);

    EXPECT_EQ(player1(k_decision).at("state").as_int(), 25);
    for (int u = k_decision + 1; u < k_at_150; ++u) {
        EXPECT_EQ(player1(u).at("state").as_int(), 25) << u;
        EXPECT_NEAR(player1(u).at("x").as_number() - player1(u - 1).at("x").as_number(), 1.2, 1e-3) << u;
        EXPECT_LE(player1(u).at("x").as_number(), 150.0) << u;
    }
    const double stop = player1(k_at_150).at("x").as_number();
    EXPECT_GT(stop, 150.0);
    EXPECT_LT(stop, 151.2);
    EXPECT_EQ(player1(k_at_150).at("state").as_int(), 26);
    EXPECT_EQ(player1(k_effect_live).at("x").as_number(), stop) << "he stands";
    EXPECT_EQ(player1(k_effect_live).at("y").as_number(), 194.0);
}

// The effect comes down (shaking the view between y 15 and 18) and turns to state 1 below y -10;
// then player 1 goes into state 27, counts the transition, and area 5's status panel opens with
// his 11,000 points carried.
TEST_F(Area4BossDefeatScene, TheClosingEffectTakesPlayerOneIntoArea5) {
    double last_y = -280.0;
    for (int u = k_decision; u < k_effect_live; ++u) {
        const std::vector<const JsonValue*> effect = detail_shots(state(u), k_closing_effect);
        ASSERT_EQ(effect.size(), 1u) << u;
        EXPECT_EQ(effect[0]->at("state").as_int(), 0) << u;
        EXPECT_GE(effect[0]->at("y").as_number(), last_y) << u;
        last_y = effect[0]->at("y").as_number();
        const double camera_y = state(u).at("camera_y").as_number();
        EXPECT_TRUE(camera_y == 15.0 || camera_y == 18.0) << u << ' ' << camera_y;
        EXPECT_NE(player1(u).at("state").as_int(), 27) << u;
    }
    EXPECT_LE(last_y, -10.0);
    const std::vector<const JsonValue*> live = detail_shots(state(k_effect_live), k_closing_effect);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->at("state").as_int(), 1);
    EXPECT_GT(live[0]->at("y").as_number(), -10.0);
    EXPECT_EQ(player1(k_effect_live).at("state").as_int(), 26);
    EXPECT_EQ(player1(k_effect_live + 1).at("state").as_int(), 27);

    EXPECT_EQ(value(k_area5 - 1, "area"), 4);
    EXPECT_EQ(player1(k_area5 - 1).at("state").as_int(), 27);
    EXPECT_EQ(value(k_area5, "area"), 5);
    EXPECT_EQ(value(k_area5, "game_state"), 11);
    EXPECT_EQ(state(k_area5).at("screens").at("status_panel").as_int(), 1);
    EXPECT_EQ(p1_score(k_area5), 11000);
}

}  // namespace test_area4_boss_defeat_scene
}  // namespace zv::test

// The area-6 boss's wreck and area 7's hidden extra life in the running game, through the built
// zentrovar_headless: a one-player new game led into area 6, and the scene of
// tests/behaviours/scripts/area6_boss_wreck.txt puts the view at the boss arena's top, takes the
// level's enemies away and places player 1 below the hidden extra life. He shoots it: the 21st
// hit reveals it, the 16th after that opens it, and in the next update it pays out an extra life
// and sets hidden_weapon_found_5. Then the wreck is thrown from (860, 1600) as the boss's death
// leaves it: it smokes while rising, stomps and raises dust at its first landing (its 74th update),
// bounces to rest, lets off its ring of 39 sparks in its 124th update and goes in its 143rd,
// setting ach_boss_6_killed.
// The picture tests/behaviours/screenshots/area6_boss_wreck_ring.png is the frame of update 2579
// of that run (--shot 2580, scene update 479): the wreck at rest, its three rings of sparks
// spreading, the opened item above the player.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area6_boss_wreck_scene {

constexpr int k_wreck = 115, k_hidden_life = 128;
constexpr int k_dust = 408, k_smoke = 401, k_spark = 416, k_explosion = 7;
constexpr int k_thrown = scene_update(340);  // the wreck's first update
constexpr int k_last = scene_update(490);
constexpr double k_item_x = 1000.0, k_item_y = 1610.0;

// The wreck's update n (its first is 1).
constexpr int wreck_update(int n) { return k_thrown + n - 1; }

class Area6BossWreckScene : public EveryUpdateScene {
protected:
    Area6BossWreckScene() : EveryUpdateScene(6, "area6_boss_wreck.txt", k_last) {}

    const JsonValue* item(int update) const {
        const auto found = actors(update, k_hidden_life);
        return found.size() == 1 ? found[0] : nullptr;
    }
    const JsonValue* wreck(int update) const {
        const auto found = actors(update, k_wreck);
        return found.size() == 1 ? found[0] : nullptr;
    }
    int value(int update, const char* key) const { return static_cast<int>(at.at(update).at(key).as_int()); }

    // The first update from `from` in which the item is in `state`; 0 when none.
    int first_in_state(int from, int state) const {
        for (int u = from; u <= k_last; ++u)
            if (item(u) != nullptr && item(u)->at("state").as_int() == state) return u;
        return 0;
    }
};

TEST_F(Area6BossWreckScene, TheSceneStaysInArea6WithTheItemInPlace) {
    play_scene();
    for (int u = scene_update(2); u <= k_last; ++u) {
        ASSERT_EQ(value(u, "area"), 6) << u;
        ASSERT_NE(item(u), nullptr) << "the item stays in the list, update " << u;
        ASSERT_EQ(item(u)->at("x").as_number(), k_item_x) << u;
        ASSERT_EQ(item(u)->at("y").as_number(), k_item_y) << u;
    }
}

// Hidden, it holds hidden_life_opened at 0 until the update of the hit that takes its count above
// 20; revealed, its count starts again and the 16th hit opens it (frame 4). The payout comes in the
// next update and once: the flag, an explosion at (x, y + 14) and the extra life at (x, y + 13).
TEST_F(Area6BossWreckScene, ShotRevealedOpenedAndPaidOutOnce) {
    play_scene();
    const int revealed = first_in_state(scene_update(2), 1);
    ASSERT_NE(revealed, 0) << "never revealed";
    const int opened = first_in_state(revealed, 2);
    ASSERT_NE(opened, 0) << "never opened";
    EXPECT_LT(revealed, k_thrown);

    for (int u = scene_update(2); u < revealed; ++u) {
        if (item(u)->at("state").as_int() != 0) { EXPECT_EQ(item(u)->at("state").as_int(), 0) << u; }
        if (value(u, "hidden_life_opened") != 0) { EXPECT_EQ(value(u, "hidden_life_opened"), 0) << u; }
    }
    EXPECT_EQ(item(revealed - 1)->at("damage").as_int(), 20);
    EXPECT_EQ(item(revealed)->at("damage").as_int(), 0);
    EXPECT_EQ(item(revealed)->at("frame").as_int(), 1);
    EXPECT_EQ(value(revealed, "hidden_life_opened"), 1);

    EXPECT_EQ(item(opened - 1)->at("state").as_int(), 1);
    EXPECT_EQ(item(opened - 1)->at("damage").as_int(), 15);
    EXPECT_EQ(item(opened)->at("frame").as_int(), 4);
    EXPECT_EQ(value(opened, "hidden_weapon_found_5"), 0);
    EXPECT_TRUE(at.at(opened).at("detail").at("powerups").items.empty());

    const int paid = opened + 1;
    EXPECT_EQ(item(paid)->at("state").as_int(), 3);
    EXPECT_EQ(value(paid, "hidden_weapon_found_5"), 1);
    const auto& powerups = at.at(paid).at("detail").at("powerups").items;
    ASSERT_EQ(powerups.size(), 1u);
    EXPECT_EQ(powerups[0].at("kind").as_int(), 8);
    EXPECT_EQ(powerups[0].at("x").as_number(), k_item_x);
    EXPECT_EQ(powerups[0].at("y").as_number(), k_item_y + 13.0);
    const auto blasts = shots(paid, k_explosion);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->at("x").as_number(), k_item_x);
    EXPECT_EQ(blasts[0]->at("y").as_number(), k_item_y + 14.0);

    for (int u = paid; u <= k_last; ++u) {
        if (item(u)->at("state").as_int() != 3) { EXPECT_EQ(item(u)->at("state").as_int(), 3) << u; }
        if (at.at(u).at("detail").at("powerups").items.size() > 1) {
            EXPECT_LE(at.at(u).at("detail").at("powerups").items.size(), 1u) << "one payout, update " << u;
        }
    }
    EXPECT_GT(item(scene_update(330))->at("damage").as_int(), 0) << "spent, it still takes his shots";
}

// The wreck's course in the game: smoke while it rises, the first landing with its dust in its
// 74th update, its landings, the ring of 39 sparks from (x + 92, y + 64) in its 124th, and its
// removal with the flag in its 143rd.
TEST_F(Area6BossWreckScene, TheWreckBouncesToRestRingsAndGoesWithTheFlag) {
    play_scene();
    ASSERT_EQ(wreck(k_thrown - 1), nullptr);
    ASSERT_NE(wreck(k_thrown), nullptr);
    EXPECT_FALSE(shots(wreck_update(1), k_smoke).empty()) << "smoking as it rises";

    std::vector<int> landings;
    for (int n = 2; n <= 142; ++n) {
        const JsonValue* now = wreck(wreck_update(n));
        ASSERT_NE(now, nullptr) << "wreck update " << n;
        const JsonValue* before = wreck(wreck_update(n - 1));
        if (now->at("f3").as_number() > before->at("f3").as_number()) landings.push_back(n);
        if (now->at("x").as_number() != 860.0) { EXPECT_EQ(now->at("x").as_number(), 860.0) << n; }
        if (value(wreck_update(n), "ach_boss_6_killed") != 0) {
            EXPECT_EQ(value(wreck_update(n), "ach_boss_6_killed"), 0) << "wreck update " << n;
        }
    }
    ASSERT_GE(landings.size(), 5u);
    EXPECT_EQ(std::vector<int>(landings.begin(), landings.begin() + 5), (std::vector<int>{74, 104, 116, 121, 124}));

    EXPECT_TRUE(shots(wreck_update(73), k_dust).empty());
    const auto dust = shots(wreck_update(74), k_dust);
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->at("x").as_number(), 860.0);
    // Made with a shake of 3, which the shot pass has already begun to spend in the same update.
    EXPECT_LE(dust[0]->at("fa").as_number(), 3.0);
    EXPECT_GT(dust[0]->at("fa").as_number(), 2.5);
    EXPECT_EQ(wreck(wreck_update(73))->at("frame").as_int(), 0);
    EXPECT_EQ(wreck(wreck_update(74))->at("frame").as_int(), 1);

    EXPECT_TRUE(shots(wreck_update(123), k_spark).empty());
    const auto ring = shots(wreck_update(124), k_spark);
    ASSERT_EQ(ring.size(), 39u);
    const double ring_x = std::trunc(860.0 + 92.0);
    const double ring_y = std::trunc(wreck(wreck_update(124))->at("y").as_number() + 64.0);
    int fast = 0;
    for (const JsonValue* s : ring) {
        // Made in the actor pass after the shots have moved, the ring stands at its point.
        EXPECT_EQ(s->at("x").as_number(), ring_x);
        EXPECT_EQ(s->at("y").as_number(), ring_y);
        if (s->at("fb").as_number() == 4.5) ++fast;
    }
    EXPECT_EQ(fast, 13);
    EXPECT_EQ(wreck(wreck_update(124))->at("i1").as_int(), 1);

    EXPECT_EQ(wreck(wreck_update(143)), nullptr);
    EXPECT_EQ(value(wreck_update(142), "ach_boss_6_killed"), 0);
    EXPECT_EQ(value(wreck_update(143), "ach_boss_6_killed"), 1);
    EXPECT_EQ(value(k_last, "ach_boss_6_killed"), 1);
}

}  // namespace test_area6_boss_wreck_scene
}  // namespace zv::test

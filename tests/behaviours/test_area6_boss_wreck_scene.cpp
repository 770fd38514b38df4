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

#include <algorithm>
#include <cmath>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area6_boss_wreck_scene {

constexpr int k_wreck = 115, k_hidden_life = 128;
constexpr int k_dust = 408, k_smoke = 401, k_spark = 416, k_explosion = 7;
constexpr int k_first = scene_update(2);     // the item is placed
constexpr int k_revealed = scene_update(166);  // the update of its 21st hit
constexpr int k_opened = scene_update(279);    // the 16th after
constexpr int k_paid = k_opened + 1;
constexpr int k_thrown = scene_update(340);  // the wreck's first update
constexpr int k_last = scene_update(490);
constexpr double k_item_x = 1000.0, k_item_y = 1610.0;

// The wreck's update n (its first is 1).
constexpr int wreck_update(int n) { return k_thrown + n - 1; }

// Every actor is listed after every update (kind, place, state, frame, timer, damage: the item's
// course and the wreck's flight); full states only after the updates the checks read, and every
// 25th update to show the flags and the payout holding between them.
class Area6BossWreckScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(6, "area6_boss_wreck.txt", k_last);
        options.actor_lists = update_span(k_first, k_last);
        std::vector<int>& s = options.states;
        s = {k_revealed - 1, k_revealed, k_opened - 1, k_opened, k_paid, wreck_update(1), wreck_update(73),
             wreck_update(74), wreck_update(123), wreck_update(124), wreck_update(142), wreck_update(143)};
        for (int u = k_first; u <= k_last; u += 25) s.push_back(u);
        s.push_back(k_last);
        std::sort(s.begin(), s.end());
        s.erase(std::unique(s.begin(), s.end()), s.end());
        states_asked = s.size();
        ASSERT_TRUE(play_area_scene(options, run));
    }
    static void TearDownTestSuite() { run = {}; }

    void SetUp() override {
        ASSERT_EQ(run.states_at.size(), states_asked);
        ASSERT_EQ(run.actors_at.size(), static_cast<size_t>(k_last - k_first + 1));
    }

    static const JsonValue& state(int update) { return run.states_at.at(update); }
    static int value(int update, const char* key) { return static_cast<int>(state(update).at(key).as_int()); }
    // The states printed before or after an update, in order.
    static std::vector<int> states_between(int first, int last) {
        std::vector<int> found;
        for (const auto& [u, line] : run.states_at)
            if (u >= first && u <= last) found.push_back(u);
        return found;
    }

    // The one actor of `kind` in the list after `update`; null when there is none or more.
    static const JsonValue* listed(int update, int kind) {
        const auto found = of_kind(run.actors_at.at(update), kind);
        return found.size() == 1 ? found[0] : nullptr;
    }
    static const JsonValue* item(int update) { return listed(update, k_hidden_life); }
    static const JsonValue* wreck(int update) { return listed(update, k_wreck); }
    static std::vector<const JsonValue*> shots(int update, int type) { return detail_shots(state(update), type); }

    // The first update from `from` in which the item is in `item_state`; 0 when none.
    static int first_in_state(int from, int item_state) {
        for (int u = from; u <= k_last; ++u)
            if (item(u) != nullptr && item(u)->at("state").as_int() == item_state) return u;
        return 0;
    }

    static inline SceneRun run;
    static inline size_t states_asked = 0;
};

TEST_F(Area6BossWreckScene, TheSceneStaysInArea6WithTheItemInPlace) {
    for (int u = k_first; u <= k_last; ++u) {
        ASSERT_NE(item(u), nullptr) << "the item stays in the list, update " << u;
        ASSERT_EQ(item(u)->at("x").as_number(), k_item_x) << u;
        ASSERT_EQ(item(u)->at("y").as_number(), k_item_y) << u;
    }
    for (int u : states_between(k_first, k_last)) EXPECT_EQ(value(u, "area"), 6) << u;
}

// Hidden, it holds hidden_life_opened at 0 until the update of the hit that takes its count above
// 20; revealed, its count starts again and the 16th hit opens it (frame 4). The payout comes in the
// next update and once: the flag, an explosion at (x, y + 14) and the extra life at (x, y + 13).
TEST_F(Area6BossWreckScene, ShotRevealedOpenedAndPaidOutOnce) {
    const int revealed = first_in_state(k_first, 1);
    ASSERT_EQ(revealed, k_revealed) << "the run's reveal has moved; the states printed are the old run's";
    const int opened = first_in_state(revealed, 2);
    ASSERT_EQ(opened, k_opened) << "the run's opening has moved";
    EXPECT_LT(revealed, k_thrown);

    for (int u = k_first; u < revealed; ++u) {
        if (item(u)->at("state").as_int() != 0) { EXPECT_EQ(item(u)->at("state").as_int(), 0) << u; }
    }
    for (int u : states_between(k_first, revealed - 1)) EXPECT_EQ(value(u, "hidden_life_opened"), 0) << u;
    EXPECT_EQ(item(revealed - 1)->at("damage").as_int(), 20);
    EXPECT_EQ(item(revealed)->at("damage").as_int(), 0);
    EXPECT_EQ(item(revealed)->at("frame").as_int(), 1);
    EXPECT_EQ(value(revealed, "hidden_life_opened"), 1);

    EXPECT_EQ(item(opened - 1)->at("state").as_int(), 1);
    EXPECT_EQ(item(opened - 1)->at("damage").as_int(), 15);
    EXPECT_EQ(item(opened)->at("frame").as_int(), 4);
    EXPECT_EQ(value(opened, "hidden_weapon_found_5"), 0);
    EXPECT_TRUE(state(opened).at("detail").at("powerups").items.empty());

    const int paid = opened + 1;
    EXPECT_EQ(item(paid)->at("state").as_int(), 3);
    EXPECT_EQ(value(paid, "hidden_weapon_found_5"), 1);
    const auto& powerups = state(paid).at("detail").at("powerups").items;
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
    }
    for (int u : states_between(paid, k_last)) {
        EXPECT_LE(state(u).at("detail").at("powerups").items.size(), 1u) << "one payout, update " << u;
        EXPECT_EQ(value(u, "hidden_weapon_found_5"), 1) << u;
    }
    EXPECT_GT(item(scene_update(330))->at("damage").as_int(), 0) << "spent, it still takes his shots";
}

// The wreck's course in the game: smoke while it rises, the first landing with its dust in its
// 74th update, its landings, the ring of 39 sparks from (x + 92, y + 64) in its 124th, and its
// removal with the flag in its 143rd. A landing is where the wreck turns from falling to rising: it
// is put on its ground line and thrown up again, and nothing else turns it upward.
TEST_F(Area6BossWreckScene, TheWreckBouncesToRestRingsAndGoesWithTheFlag) {
    ASSERT_EQ(wreck(k_thrown - 1), nullptr);
    ASSERT_NE(wreck(k_thrown), nullptr);
    EXPECT_FALSE(shots(wreck_update(1), k_smoke).empty()) << "smoking as it rises";

    std::vector<int> landings;
    for (int n = 2; n <= 142; ++n) {
        const JsonValue* now = wreck(wreck_update(n));
        ASSERT_NE(now, nullptr) << "wreck update " << n;
        const double y = now->at("y").as_number();
        const double before = wreck(wreck_update(n - 1))->at("y").as_number();
        const JsonValue* next = wreck(wreck_update(n + 1));
        if (next != nullptr && y >= before && next->at("y").as_number() < y) landings.push_back(n);
        if (now->at("x").as_number() != 860.0) { EXPECT_EQ(now->at("x").as_number(), 860.0) << n; }
    }
    ASSERT_GE(landings.size(), 5u);
    EXPECT_EQ(std::vector<int>(landings.begin(), landings.begin() + 5), (std::vector<int>{74, 104, 116, 121, 124}));
    for (int u : states_between(k_thrown, wreck_update(142)))
        EXPECT_EQ(value(u, "ach_boss_6_killed"), 0) << "wreck update " << u - k_thrown + 1;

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
    const auto settled = detail_actors(state(wreck_update(124)), k_wreck);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0]->at("i1").as_int(), 1);

    EXPECT_EQ(wreck(wreck_update(143)), nullptr);
    EXPECT_EQ(value(wreck_update(142), "ach_boss_6_killed"), 0);
    EXPECT_EQ(value(wreck_update(143), "ach_boss_6_killed"), 1);
    EXPECT_EQ(value(k_last, "ach_boss_6_killed"), 2) << "stored with the local back end since";
}

}  // namespace test_area6_boss_wreck_scene
}  // namespace zv::test

// Area 5's worm, bubbles and egg in the running game, through the built zentrovar_headless: a
// one-player new game (on "easy") led into area 5, and the scene of
// tests/behaviours/scripts/area5_worms.txt puts the view over the area's first corridor, takes the
// level's own creatures away, and hangs a worm (its clock at 95) and an egg of type 1 from the
// ceiling. The worm rears up at clock 100, blows a bubble every 34 updates once fully up, and sinks
// back at clock 367; its bubbles hatch under it and float down. A player shot bursts the first
// bubble into one aimed shot and 10 points; another pops the egg, which sheds three drops, stays
// open 260 updates and closes again.
// The picture: tests/behaviours/screenshots/area5_bubble.png is the frame of update 2170 (--shot
// 2171, scene update 70), a bubble floating under the reared-up worm.
#include <gtest/gtest.h>

#include <vector>

#include "behaviours/area_scene_run.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area5_worm_scene {

constexpr int k_scene_end = scene_update(300);
constexpr int k_placed = scene_update(2);       // the worm, the egg and player 1
constexpr int k_rears_up = scene_update(6);     // the worm's clock reaches 100
constexpr int k_egg_shot = scene_update(10);    // a player shot lands in the egg
constexpr int k_bubble_shot = scene_update(100);  // a player shot lands in the first bubble
constexpr int k_sinks = scene_update(273);      // the worm's clock reaches 367 ("easy")
constexpr int k_open_time = 260;                // "easy"

constexpr double k_bubble_x = 138.0;  // int(x + 38) of the worm at (100, 285)
constexpr double k_bubble_y = 316.0;  // int(y + 31)

class Area5WormScene : public EveryUpdateScene {
protected:
    Area5WormScene() : EveryUpdateScene(5, "area5_worms.txt", k_scene_end) {}

    const JsonValue* worm(int update) const {
        const auto worms = actors(update, 50);
        return worms.size() == 1 ? worms[0] : nullptr;
    }
    const JsonValue* egg(int update) const {
        const auto eggs = actors(update, 45);
        return eggs.size() == 1 ? eggs[0] : nullptr;
    }
    int score(int update) const { return static_cast<int>(at.at(update).at("players").items.at(0).at("score").as_int()); }
};

// Flat until its clock reaches 100, then up one level a beat to 8; bubbles appear under it every 34
// updates once it is fully up, each hatching in place and then floating down; from its sink time it
// sinks back and blows no more.
TEST_F(Area5WormScene, WormRearsUpAndBlowsBubblesThatFloatDown) {
    play_scene();
    EXPECT_TRUE(actors(k_scene_update, 50).empty()) << "the level's worms taken away";
    int fully_up = 0;
    std::vector<int> blown;  // the updates in which a hatching bubble appears
    size_t hatching_before = 0;
    for (int u = k_placed; u <= k_scene_end; ++u) {
        const JsonValue* w = worm(u);
        ASSERT_NE(w, nullptr) << u;
        const int state = static_cast<int>(w->at("state").as_int());
        const int frame = static_cast<int>(w->at("frame").as_int());
        if (u < k_rears_up) {
            EXPECT_EQ(state, 0) << u;
        } else if (u < k_sinks) {
            EXPECT_EQ(state, 1) << u;
        } else {
            EXPECT_NE(state, 1) << u;
        }
        if (fully_up == 0 && state == 1 && frame == 8) fully_up = u;
        const auto bubbles = actors(u, 113);
        size_t hatching_here = 0;
        for (const JsonValue* b : bubbles) {
            if (b->at("state").as_int() != 0) continue;
            ++hatching_here;
            EXPECT_EQ(b->at("x").as_number(), k_bubble_x) << u;
            EXPECT_EQ(b->at("y").as_number(), k_bubble_y) << u;
        }
        EXPECT_LE(hatching_here, 1u) << u;
        if (hatching_here > hatching_before) blown.push_back(u);
        hatching_before = hatching_here;
    }
    EXPECT_GT(fully_up, k_rears_up + 28);
    EXPECT_LE(fully_up, k_rears_up + 32);
    ASSERT_GE(blown.size(), 6u);
    EXPECT_GT(blown.front(), fully_up);
    EXPECT_LE(blown.front(), fully_up + 10);
    for (size_t i = 1; i < blown.size(); ++i) EXPECT_EQ(blown[i] - blown[i - 1], 34) << i;
    EXPECT_LT(blown.back(), k_sinks);

    // The first bubble floats from its hatching on, down and away from the worm.
    const auto first_at = [&](int u) -> const JsonValue* {
        const auto bubbles = actors(u, 113);
        return bubbles.empty() ? nullptr : bubbles.front();
    };
    int floats_from = 0;
    for (int u = blown.front(); u < k_bubble_shot; ++u) {
        ASSERT_NE(first_at(u), nullptr) << u;
        if (floats_from == 0 && first_at(u)->at("state").as_int() == 1) floats_from = u;
    }
    EXPECT_GE(floats_from - blown.front(), 12);
    EXPECT_LE(floats_from - blown.front(), 19);
    EXPECT_GT(first_at(k_bubble_shot - 1)->at("y").as_number(), k_bubble_y + 15.0);
}

// The shot of scene update 100 hits the first bubble (state 2); in the next update it is gone with
// an explosion, one aimed shot at player 1 from its creature, and 10 points to player 1.
TEST_F(Area5WormScene, AShotBubbleBurstsIntoAnAimedShot) {
    play_scene();
    EXPECT_TRUE(shots(k_bubble_shot, 19).empty());
    const auto hit = actors(k_bubble_shot, 113);
    ASSERT_FALSE(hit.empty());
    EXPECT_EQ(hit.front()->at("state").as_int(), 2);
    EXPECT_EQ(hit.front()->at("damage").as_int(), 1);
    const double creature_x = hit.front()->at("f2").as_number();
    const int score_before = score(k_bubble_shot);

    const int burst = k_bubble_shot + 1;
    EXPECT_EQ(actors(burst, 113).size(), hit.size() - 1);
    const auto aimed = shots(burst, 19);
    ASSERT_EQ(aimed.size(), 1u);
    EXPECT_EQ(aimed[0]->at("ib").as_int(), 3) << "one player in play";
    EXPECT_NEAR(aimed[0]->at("x").as_number(), static_cast<int>(creature_x), 2.0) << "from the creature, then one step";
    EXPECT_EQ(shots(burst, 7).size(), 1u);
    EXPECT_EQ(score(burst), score_before + 10);
}

// The egg, shot in scene update 10, is open from then on; in its first open update it sheds three
// drops just under it; after 260 updates open it closes in four beats of anim_clock_5 and is an egg
// of type 1 again.
TEST_F(Area5WormScene, AShotEggShedsThreeDropsAndClosesLater) {
    play_scene();
    ASSERT_NE(egg(k_egg_shot - 1), nullptr);
    EXPECT_EQ(egg(k_egg_shot - 1)->at("state").as_int(), 1);
    EXPECT_EQ(egg(k_egg_shot)->at("state").as_int(), 3);
    EXPECT_EQ(egg(k_egg_shot)->at("damage").as_int(), 0);
    EXPECT_TRUE(shots(k_egg_shot, 66).empty());
    const auto drops = shots(k_egg_shot + 1, 66);
    ASSERT_EQ(drops.size(), 3u);
    for (const JsonValue* d : drops) {
        EXPECT_GE(d->at("x").as_number(), 240.0 - 6.0);
        EXPECT_LT(d->at("x").as_number(), 240.0 + 9.0);
        EXPECT_GE(d->at("y").as_number(), 299.0) << "from y + 3, falling";
        EXPECT_EQ(d->at("state").as_int(), 1);
    }
    int closing = 0;
    int closed = 0;
    for (int u = k_egg_shot; u <= k_scene_end; ++u) {
        ASSERT_NE(egg(u), nullptr) << u;
        EXPECT_LE(shots(u, 66).size(), 3u) << u;
        const int state = static_cast<int>(egg(u)->at("state").as_int());
        if (closing == 0 && state == 4) closing = u;
        if (closing != 0 && closed == 0 && state == 1) closed = u;
        if (closing == 0) {
            EXPECT_EQ(state, 3) << u;
        }
    }
    EXPECT_EQ(closing, k_egg_shot + k_open_time);
    EXPECT_GT(closed, closing + 15);
    EXPECT_LE(closed, closing + 20);
    EXPECT_EQ(egg(k_scene_end)->at("state").as_int(), 1);
}

}  // namespace test_area5_worm_scene
}  // namespace zv::test

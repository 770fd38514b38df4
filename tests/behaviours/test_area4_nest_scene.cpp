// Area 4's nest, walker and dropper in the running game, through the built zentrovar_headless: the
// one-player new game led into area 4 (as the area-3 scenes are led into area 3), and the scene of
// tests/behaviours/scripts/area4_nests.txt moves the view up the shaft, takes the level's own
// dwellers away and places a nest, a walker and a dropper. The nest throws hoppers that land and
// run; the walker wakes, walks and hops at 80; the dropper's burst lets two walkers fall.
// The picture tests/behaviours/screenshots/area4_nests.png is the frame of update 2170 (--shot
// 2171, scene update 70).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area4_nest_scene {

constexpr int k_scene_start = k_scene_update;
constexpr int k_scene_end = k_scene_start + 109;  // 110 updates

constexpr double k_camera_y = 2500.0;
constexpr double k_nest_x = 280.0;
constexpr double k_walker_x = 290.0;
constexpr double k_walker_y = 2631.0;
constexpr double k_platform_left = 170.0;  // the walker's platform: x 170 to 298, top 2655
constexpr double k_dropper_x = 150.0;

class Area4NestScene : public EveryUpdateScene {
protected:
    Area4NestScene() : EveryUpdateScene(4, "area4_nests.txt", k_scene_end) {}

    // The actor of `kind` standing at x.
    const JsonValue* placed(int update, int kind, double x) const {
        for (const JsonValue* a : actors(update, kind))
            if (a->at("x").as_number() == x) return a;
        return nullptr;
    }
};

TEST_F(Area4NestScene, TheViewStaysInArea4WithPlayer1Alive) {
    play_scene();
    for (int u = k_scene_start + 1; u <= k_scene_end; ++u) {
        const JsonValue& state = at.at(u);
        ASSERT_EQ(state.at("area").as_int(), 4) << u;
        ASSERT_EQ(state.at("camera_y").as_number(), k_camera_y) << u;
        const JsonValue& p1 = state.at("players").items.at(0);
        ASSERT_LT(p1.at("state").as_int(), 13) << "player 1 lives through the scene, update " << u;
        ASSERT_EQ(p1.at("lives").as_int(), 3) << u;
    }
    for (int kind : {31, 32, 33, 38}) EXPECT_TRUE(actors(k_scene_start, kind).empty()) << "taken away, kind " << kind;
    for (int kind : {31, 33, 38}) EXPECT_EQ(actors(k_scene_start + 1, kind).size(), 1u) << "the scene's own, kind " << kind;
}

// Its first throw leaves in scene update 7; the hopper lands on a platform and runs.
TEST_F(Area4NestScene, NestThrowsHoppersThatLandAndRun) {
    play_scene();
    int first_hopper = 0;
    bool ran = false;
    for (int u = k_scene_start + 1; u <= k_scene_end; ++u) {
        ASSERT_NE(placed(u, 31, k_nest_x), nullptr) << "the nest stays, update " << u;
        for (const JsonValue* hopper : actors(u, 32)) {
            if (first_hopper == 0) first_hopper = u;
            if (hopper->at("state").as_int() == 1) {
                ran = true;
                EXPECT_EQ(hopper->at("timer").as_int(), 0) << "thrown to the left";
            }
        }
    }
    EXPECT_EQ(first_hopper, k_scene_start + 6) << "the shot of scene update 7 turns into a hopper at once";
    EXPECT_TRUE(ran) << "a hopper landed and ran";
}

// Held in its first update, let go in scene update 3: it walks left along its platform and hops
// in the update its count reaches 80, scene update 82, still over its platform.
TEST_F(Area4NestScene, WalkerWakesWalksAndHopsAt80) {
    play_scene();
    const JsonValue* held = placed(k_scene_start + 1, 33, k_walker_x);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->at("state").as_int(), 0) << "held";
    std::vector<long long> states;
    int hop = 0;
    for (int u = k_scene_start + 2; u <= k_scene_end && hop == 0; ++u) {
        for (const JsonValue* a : actors(u, 33)) {
            const double y = a->at("y").as_number();
            if (a->at("x").as_number() <= k_platform_left || y > k_walker_y || y < k_walker_y - 31.0) continue;
            const long long state = a->at("state").as_int();
            if (states.empty() || states.back() != state) states.push_back(state);
            if (state == 3) hop = u;
        }
    }
    EXPECT_EQ(states, (std::vector<long long>{1, 3}));
    EXPECT_EQ(hop, k_scene_start + 81);
}

// Each drop is a new walker under the dropper, hopping to the right at once; easy with one player
// the burst lets two go, 31 to 60 updates apart.
TEST_F(Area4NestScene, DropperLetsTwoWalkersFall) {
    play_scene();
    std::vector<int> drops;
    for (int u = k_scene_start + 2; u <= k_scene_end; ++u) {
        if (actors(u, 33).size() <= actors(u - 1, 33).size()) continue;
        drops.push_back(u);
        int fresh = 0;
        for (const JsonValue* a : actors(u, 33))
            if (a->at("x").as_number() >= k_dropper_x && a->at("x").as_number() < k_dropper_x + 1.0) {
                ++fresh;
                EXPECT_LT(a->at("y").as_number(), k_camera_y) << "above the view";
            }
        EXPECT_EQ(fresh, 1) << u;
    }
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], k_scene_start + 2) << "one update after its burst starts";
    EXPECT_GE(drops[1] - drops[0], 31);
    EXPECT_LE(drops[1] - drops[0], 60);
    int hopping = 0;
    for (const JsonValue* a : actors(drops[0] + 1, 33))
        if (a->at("state").as_int() == 4 && a->at("x").as_number() > k_dropper_x) ++hopping;
    EXPECT_EQ(hopping, 1) << "the dropped walker hops at once, to the right";
}

}  // namespace test_area4_nest_scene
}  // namespace zv::test

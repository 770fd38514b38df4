// Area 4's bat, mouth and hidden item in the running game, through the built zentrovar_headless: a
// one-player new game led into area 4, and the scene of tests/behaviours/scripts/area4_flyers.txt
// raises the view to the foot of the shaft, takes the level's own enemies away and places a bat, a
// mouth and the hidden item in front of player 1. The bat spits small bats, the mouth opens after
// its wait and spits, and the item, shot 23 times, bursts into acid drops and power-up 4.
// The picture tests/behaviours/screenshots/area4_flyers.png is the frame of scene update 45
// (--shot 2146), the item's burst.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area4_flyer_scene {

constexpr int k_scene_start = k_scene_update;
constexpr int k_scene_end = k_scene_start + 299;

constexpr double k_mouth_x = 230.0;
constexpr double k_item_x = 274.0;
constexpr double k_item_y = 2681.0;

class Area4FlyerScene : public EveryUpdateScene {
protected:
    Area4FlyerScene() : EveryUpdateScene(4, "area4_flyers.txt", k_scene_end) {}

    long long p1_score(int update) const { return at.at(update).at("carried").at("p1_score").as_int(); }
};

TEST_F(Area4FlyerScene, SceneRunsInArea4WithPlayer1Alive) {
    play_scene();
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        const JsonValue& state = at.at(u);
        ASSERT_EQ(state.at("area").as_int(), 4) << u;
        ASSERT_EQ(state.at("camera_y").as_number(), 2660.0) << u;
        const JsonValue& p1 = state.at("players").items.at(0);
        ASSERT_LT(p1.at("state").as_int(), 13) << "player 1 lives through the scene, update " << u;
    }
    EXPECT_EQ(actors(k_scene_start + 1, 34).size(), 1u) << "only the scene's bat";
    EXPECT_EQ(actors(k_scene_start + 1, 37).size(), 1u) << "only the scene's mouth";
}

// Easy with one player the bat spits on every 0 of anim_clock_55: each spit is a small bat below
// it that drops, then sinks in state 1.
TEST_F(Area4FlyerScene, BatSpitsSmallBats) {
    play_scene();
    std::vector<int> spits;
    for (int u = k_scene_start + 1; u <= k_scene_end; ++u) {
        if (actors(u, 35).size() <= actors(u - 1, 35).size()) continue;
        spits.push_back(u);
        const std::vector<const JsonValue*> bats = actors(u, 34);
        ASSERT_EQ(bats.size(), 1u) << u;
        const JsonValue& small = *actors(u, 35).back();
        EXPECT_EQ(small.at("state").as_int(), 0) << u;
        EXPECT_GT(small.at("y").as_number(), bats[0]->at("y").as_number()) << "spat downwards, update " << u;
        EXPECT_NEAR(small.at("x").as_number(), bats[0]->at("x").as_number(), 4.0) << u;
    }
    ASSERT_GE(spits.size(), 4u);
    for (size_t i = 1; i < spits.size(); ++i) EXPECT_EQ(spits[i] - spits[i - 1], 55);
    bool sinking = false;
    for (int u = k_scene_start; u <= k_scene_end; ++u)
        for (const JsonValue* small : actors(u, 35)) sinking = sinking || small->at("state").as_int() == 1;
    EXPECT_TRUE(sinking);
}

// The mouth waits 120 updates of the view, opens its jaw to frame 2 and spits at counter 30.
TEST_F(Area4FlyerScene, MouthOpensAndSpits) {
    play_scene();
    int opened = 0;
    int spat = 0;
    for (int u = k_scene_start + 1; u <= k_scene_end; ++u) {
        const std::vector<const JsonValue*> mouths = actors(u, 37);
        ASSERT_EQ(mouths.size(), 1u) << u;
        const JsonValue& mouth = *mouths[0];
        ASSERT_EQ(mouth.at("x").as_number(), k_mouth_x);
        if (mouth.at("i12").as_int() <= 120) {
            EXPECT_EQ(mouth.at("frame").as_int(), 0) << u;
            EXPECT_TRUE(shots(u, 110).empty()) << u;
        }
        if (opened == 0 && mouth.at("frame").as_int() == 2) opened = u;
        if (spat == 0 && shots(u, 110).size() > shots(u - 1, 110).size()) {
            spat = u;
            EXPECT_EQ(mouth.at("timer").as_int(), 30);
        }
    }
    ASSERT_NE(opened, 0);
    ASSERT_NE(spat, 0);
    EXPECT_LT(opened, spat) << "the jaw is open by the spit";
}

TEST_F(Area4FlyerScene, HiddenItemBurstsIntoAcidAndAPowerUp) {
    play_scene();
    int hit_23 = 0;
    int gone = 0;
    for (int u = k_scene_start + 1; u <= k_scene_end && gone == 0; ++u) {
        const std::vector<const JsonValue*> items = actors(u, 124);
        if (items.empty()) {
            gone = u;
        } else {
            EXPECT_EQ(items[0]->at("state").as_int(), 0) << u;
            if (hit_23 == 0 && items[0]->at("damage").as_int() == 23) hit_23 = u;
        }
    }
    ASSERT_NE(hit_23, 0) << "all 23 shots land";
    EXPECT_EQ(gone, hit_23 + 1) << "it bursts in the update after its 23rd hit";
    EXPECT_EQ(actors(hit_23 - 1, 124)[0]->at("damage").as_int(), 22) << "22 hits leave it whole";
    EXPECT_EQ(shots(gone, 91).size(), 13u) << "thirteen acid drops";
    EXPECT_EQ(p1_score(gone), p1_score(gone - 1)) << "no points";
    const auto& powerups = at.at(gone).at("detail").at("powerups").items;
    bool weapon = false;
    for (const JsonValue& p : powerups)
        weapon = weapon || (p.at("kind").as_int() == 4 && p.at("x").as_number() == k_item_x &&
                            p.at("y").as_number() <= k_item_y);
    EXPECT_TRUE(weapon) << "power-up 4 where the item stood";
}

}  // namespace test_area4_flyer_scene
}  // namespace zv::test

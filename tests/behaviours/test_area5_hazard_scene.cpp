// Area 5's snake and acid vent in the running game, through the built zentrovar_headless: a
// one-player new game led into area 5, and the scene of tests/behaviours/scripts/area5_hazards.txt
// puts the view over the area's first corridor, takes the level's own creatures away, and places
// player 1 in a snake's trigger strip and an acid vent to his left. The snake opens and spits 15 to
// 19 updates after its trigger; one update later the spit is a rising shooter that climbs 5 pixels
// an update until its head stops under the corridor's ceiling and stands there; the vent sprays
// droplets and pours acid falls from the update its timer passes 160.
// The pictures: tests/behaviours/screenshots/area5_pour.png is the frame of update 2139 (--shot
// 2140, scene update 39), tests/behaviours/screenshots/area5_stalk_wall.png the frame of update
// 2180 (--shot 2181, scene update 80).
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area5_hazard_scene {

constexpr int k_scene_start = k_scene_update;
constexpr int k_scene_end = k_scene_start + 99;  // 100 updates

constexpr double k_snake_x = 260.0;
constexpr double k_spit_x = 257.0;           // int(x - 3)
constexpr double k_spit_y = 405.0;           // int(y - 4)
constexpr double k_ceiling_bottom = 286.0;   // the corridor's ceiling
constexpr double k_vent_x = 60.0;
constexpr int k_placed = k_scene_start + 1;  // scene update 2: the player, the snake and the vent

class Area5HazardScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    void play_scene() {
        SceneRunOptions options;
        options.area = 5;
        options.scene_file = "area5_hazards.txt";
        options.states = update_span(k_scene_start, k_scene_end);
        SceneRun run;
        ASSERT_TRUE(play_area_scene(options, run));
        at = std::move(run.states_at);
        ASSERT_EQ(at.size(), static_cast<size_t>(k_scene_end - k_scene_start + 1));
    }

    const JsonValue* snake(int update) const {
        for (const JsonValue* a : detail_actors(at.at(update), 42))
            if (a->at("x").as_number() == k_snake_x) return a;
        return nullptr;
    }

    PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

TEST_F(Area5HazardScene, TheSceneStaysInArea5WithPlayer1Alive) {
    play_scene();
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        const JsonValue& state = at.at(u);
        ASSERT_EQ(state.at("area").as_int(), 5) << u;
        ASSERT_EQ(state.at("camera_x").as_number(), 0.0) << u;
        ASSERT_EQ(state.at("camera_y").as_number(), 230.0) << u;
        if (u < k_placed) continue;
        const JsonValue& p1 = state.at("players").items.at(0);
        ASSERT_LT(p1.at("state").as_int(), 13) << "player 1 lives through the scene, update " << u;
    }
}

// The trigger of scene update 2, the one spit 15 to 19 updates later, the shooter one update after
// it at the spit's point with its foot there, rising 5 a update, then standing for good with its
// head 16 above the ceiling's underside; the snake stays, open.
TEST_F(Area5HazardScene, SnakesSpitGrowsIntoAStalkWallUnderTheCeiling) {
    play_scene();
    EXPECT_TRUE(detail_actors(at.at(k_scene_start), 42).empty()) << "the level's snakes taken away";
    ASSERT_NE(snake(k_placed), nullptr);
    EXPECT_EQ(snake(k_placed)->at("i6").as_int(), 2) << "triggered in the update it is placed";
    int spat = 0;
    int grown = 0;
    int stood = 0;
    double last_y = 0.0;
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        const auto spits = detail_shots(at.at(u), 35);
        const auto shooters = detail_actors(at.at(u), 43);
        ASSERT_LE(spits.size() + shooters.size(), 1u) << "one spit, one shooter, update " << u;
        if (spat == 0 && !spits.empty()) {
            spat = u;
            EXPECT_EQ(spits[0]->at("x").as_number(), k_spit_x);
            EXPECT_EQ(spits[0]->at("y").as_number(), k_spit_y);
        }
        if (shooters.empty()) continue;
        const JsonValue& shooter = *shooters[0];
        if (grown == 0) {
            grown = u;
            EXPECT_EQ(shooter.at("x").as_number(), k_spit_x);
            EXPECT_EQ(shooter.at("f3").as_number(), k_spit_y) << "its foot";
            EXPECT_EQ(shooter.at("y").as_number(), k_spit_y) << "created in the shot pass, after the actors";
        } else if (shooter.at("state").as_int() == 0) {
            EXPECT_EQ(shooter.at("y").as_number(), last_y - 5.0) << u;
        }
        if (stood == 0 && shooter.at("state").as_int() == 1) stood = u;
        if (stood != 0) {
            EXPECT_EQ(shooter.at("state").as_int(), 1) << u;
            EXPECT_EQ(shooter.at("y").as_number(), k_ceiling_bottom - 16.0) << u;
        }
        last_y = shooter.at("y").as_number();
    }
    EXPECT_GE(spat - k_placed, 15);
    EXPECT_LE(spat - k_placed, 19);
    EXPECT_EQ(grown, spat + 1);
    // From 405 it rises to 275 in 26 updates and stops at its 27th (y 270), under the ceiling.
    EXPECT_EQ(stood, grown + 27);
    ASSERT_NE(snake(k_scene_end), nullptr);
    EXPECT_EQ(snake(k_scene_end)->at("frame").as_int(), 4);
}

// Droplets from its first even update, acid falls once its timer passes 160 (scene update 12) on
// the beats of anim_clock_7, each 80 above the vent; the vent stays.
TEST_F(Area5HazardScene, VentSpraysThenPours) {
    play_scene();
    int first_droplet = 0;
    int first_fall = 0;
    EXPECT_TRUE(detail_actors(at.at(k_scene_start), 44).empty()) << "the level's vents taken away";
    for (int u = k_placed; u <= k_scene_end; ++u) {
        const auto vents = detail_actors(at.at(u), 44);
        ASSERT_EQ(vents.size(), 1u) << u;
        EXPECT_EQ(vents[0]->at("x").as_number(), k_vent_x);
        if (first_droplet == 0 && !detail_shots(at.at(u), 37).empty()) first_droplet = u;
        const auto falls = detail_shots(at.at(u), 36);
        if (first_fall == 0 && !falls.empty()) {
            first_fall = u;
            EXPECT_EQ(falls[0]->at("x").as_number(), k_vent_x);
            EXPECT_EQ(falls[0]->at("y").as_number(), 258.0) << "80 above the vent, then one fall of 8";
        }
    }
    EXPECT_LE(first_droplet - k_placed, 1) << "on its first even update";
    EXPECT_GE(first_fall - k_placed, 10) << "its timer passes 160 ten updates after it is placed";
    EXPECT_LE(first_fall - k_placed, 16) << "on the first beat of anim_clock_7 after that";
    // Mid-pour, several falls are on their way down at once.
    EXPECT_GE(detail_shots(at.at(scene_update(39)), 36).size(), 3u);
}

}  // namespace test_area5_hazard_scene
}  // namespace zv::test

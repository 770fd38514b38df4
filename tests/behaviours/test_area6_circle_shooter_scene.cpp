// Area 6's circle shooters in the running game, through the built zentrovar_headless: a one-player
// new game led into area 6, and the scene of tests/behaviours/scripts/area6_circle_shooter.txt puts
// the view over the middle part's two upper guns and takes the area's other enemies away. The gun
// placed at (829, 2024) drives right, the one placed at (1049, 1980) drives left, each at the
// speed of the game's difficulty; both halt together on anim_clock_110, fire their pair of shots
// down 15 updates later and drive on 32 updates after the halt, once every 110 updates.
// The picture tests/behaviours/screenshots/area6_circle_shooter.png is the frame of update 2215 of
// that run (--shot 2215, scene update 115): both guns driving on after their first volley in view
// (update 2183), each pair of shots falling below its gun.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area6_circle_shooter_scene {

constexpr int k_scene_start = k_scene_update;
constexpr int k_scene_end = k_scene_start + 239;  // 240 updates: two cycles of anim_clock_110
constexpr int k_circle_shooter = 68;
constexpr int k_volley_shot = 58;
constexpr int k_cycle = 110;
constexpr int k_halt_to_volley = 93 - 78;
constexpr int k_halt_to_drive = 110 - 78;

// The two guns in view, by the y of their placement, and the drive mode each keeps over the scene
// (neither reaches the end of its stretch in it).
struct Gun {
    double y;
    int driving;
    int halted;
    double direction;
};
constexpr Gun k_guns[] = {{2024.0, 1, 3, 1.0}, {1980.0, 2, 4, -1.0}};

class Area6CircleShooterScene : public EveryUpdateScene {
protected:
    Area6CircleShooterScene() : EveryUpdateScene(6, "area6_circle_shooter.txt", k_scene_end) {}

    const JsonValue* gun(int update, const Gun& g) const {
        for (const JsonValue* a : actors(update, k_circle_shooter))
            if (a->at("y").as_number() == g.y) return a;
        return nullptr;
    }

    // The updates in which the gun's mode turns from driving to halted.
    std::vector<int> halts(const Gun& g) const {
        std::vector<int> found;
        for (int u = k_scene_start + 1; u <= k_scene_end; ++u)
            if (gun(u - 1, g)->at("timer").as_int() == g.driving && gun(u, g)->at("timer").as_int() == g.halted)
                found.push_back(u);
        return found;
    }
};

TEST_F(Area6CircleShooterScene, TheSceneStaysInArea6WithTheViewOverBothGuns) {
    play_scene();
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        const JsonValue& state = at.at(u);
        ASSERT_EQ(state.at("area").as_int(), 6) << u;
        ASSERT_EQ(state.at("camera_x").as_number(), 780.0) << u;
        ASSERT_EQ(state.at("camera_y").as_number(), 1930.0) << u;
        for (const Gun& g : k_guns) ASSERT_NE(gun(u, g), nullptr) << "gun at y " << g.y << ", update " << u;
    }
}

// Driving, each gun moves by its speed every update; halted it stands. Both halt in the same
// updates, 110 apart, and drive on 32 updates after each halt.
TEST_F(Area6CircleShooterScene, GunsDriveTheirWayAndHaltTogether) {
    play_scene();
    for (const Gun& g : k_guns) {
        SCOPED_TRACE(g.y);
        const double speed = gun(k_scene_start, g)->at("f9").as_number();
        EXPECT_EQ(speed, 0.5) << "easy";
        for (int u = k_scene_start + 1; u <= k_scene_end; ++u) {
            const JsonValue& now = *gun(u, g);
            const JsonValue& before = *gun(u - 1, g);
            const int mode = static_cast<int>(now.at("timer").as_int());
            ASSERT_TRUE(mode == g.driving || mode == g.halted) << u;
            const double moved = now.at("x").as_number() - before.at("x").as_number();
            if (before.at("timer").as_int() == g.driving) {
                EXPECT_NEAR(moved, g.direction * speed, 1e-4) << u;
            } else {
                EXPECT_EQ(moved, 0.0) << "halted, update " << u;
            }
            if (mode == g.driving && before.at("timer").as_int() == g.halted && u - k_halt_to_drive > k_scene_start) {
                EXPECT_EQ(gun(u - k_halt_to_drive, g)->at("timer").as_int(), g.halted) << u;
                EXPECT_EQ(gun(u - k_halt_to_drive - 1, g)->at("timer").as_int(), g.driving)
                    << "halted 32 updates, " << u;
            }
        }
    }
    const std::vector<int> first = halts(k_guns[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1] - first[0], k_cycle);
    EXPECT_EQ(halts(k_guns[1]), first);
}

// 15 updates after each halt each gun fires its pair: two shots of type 58 falling from
// (x - 24, y + 3) and (x + 24, y + 3), created in the actor pass and not yet moved in that update;
// they fall from then on. No pair comes at any other time.
TEST_F(Area6CircleShooterScene, EachGunFiresItsPairDownFifteenUpdatesAfterItsHalt) {
    play_scene();
    for (const Gun& g : k_guns) {
        SCOPED_TRACE(g.y);
        std::vector<int> volleys;
        for (int u = k_scene_start + 1; u <= k_scene_end; ++u) {
            const JsonValue& shooter = *gun(u, g);
            const double x = shooter.at("x").as_number();
            const double left = std::trunc(x - 24.0);
            const double right = std::trunc(x + 24.0);
            const double y = g.y + 3.0;
            int pair = 0;
            for (const JsonValue* s : shots(u, k_volley_shot)) {
                const double sx = s->at("x").as_number();
                if ((sx == left || sx == right) && s->at("y").as_number() == y && s->at("state").as_int() == 1)
                    ++pair;
            }
            if (pair == 0) continue;
            EXPECT_EQ(pair, 2) << u;
            volleys.push_back(u);
            if (u + 20 > k_scene_end) continue;
            for (const JsonValue* s : shots(u + 20, k_volley_shot)) {
                const double sx = s->at("x").as_number();
                if (sx != left && sx != right) continue;
                EXPECT_GT(s->at("y").as_number(), y + 5.0) << "falling, 20 updates after " << u;
            }
        }
        std::vector<int> expected;
        for (int halt : halts(g))
            if (halt + k_halt_to_volley <= k_scene_end) expected.push_back(halt + k_halt_to_volley);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(volleys, expected);
    }
}

}  // namespace test_area6_circle_shooter_scene
}  // namespace zv::test

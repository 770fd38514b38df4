// Area 3's six ordinary enemies in the running game, through the built zentrovar_headless: a
// one-player new game led into area 3, and the scene of tests/behaviours/scripts/area3_enemies.txt
// moves the view to the area's first pit, takes the level's own enemies away and places a pod, a
// fading shooter, a lobber, a cannon, a thrower and a jumper on the area's floors in front of
// player 1. The pod opens and, shot while open, bursts into its power-up; the shooter shows itself
// and lets its soldier out; the cannon opens and fires its easy volleys from the muzzle its barrel
// points through; the jumper leaps and lands on its platform; the thrower throws and, shot ten
// times, dies in seven blasts; the lobber hops out of the pit and throws at the top.
// The picture tests/behaviours/screenshots/area3_enemies.png is the frame of update 2206 (--shot
// 2207, scene update 106): the six kinds among area 3's props, the jumper in the air and the
// lobber rising out of the pit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area3_enemy_scene {

// The scene lasts 300 updates from its update 1.
constexpr int k_scene_start = k_scene_update;
constexpr int k_scene_end = k_scene_start + 299;

// The view the scene moves to.
constexpr double k_camera_x = 1060.0;
constexpr double k_camera_y = 760.0;

// Where the scene puts each kind.
constexpr double k_pod_x = 1110.0;
constexpr double k_shooter_x = 1150.0;
constexpr double k_lobber_x = 1187.0;
constexpr double k_cannon_x = 1230.0;
constexpr double k_thrower_x = 1265.0;
constexpr double k_jumper_x = 1360.0;
constexpr double k_floor_y = 900.0;     // pod, cannon and thrower: 19 above the floors' top at 919
constexpr double k_shooter_y = 897.0;   // 22 above it
constexpr double k_pit_y = 1020.0;      // the lobber, down in the pit between the two floors
constexpr double k_platform_y = 843.0;  // the jumper: 24 above the raised platform's top at 867

constexpr int k_six_kinds[] = {21, 22, 23, 24, 25, 27};

class Area3EnemyScene : public EveryUpdateScene {
protected:
    Area3EnemyScene() : EveryUpdateScene(3, "area3_enemies.txt", k_scene_end) {}

    // The actor of `kind` placed at x (the jumper moves: the first of its kind), or null.
    const JsonValue* actor(int update, int kind, double x) const {
        for (const JsonValue& a : at.at(update).at("detail").at("actors").items) {
            if (a.at("kind").as_int() != kind) continue;
            if (kind == 23 || a.at("x").as_number() == x) return &a;
        }
        return nullptr;
    }
    const JsonValue& placed(int update, int kind, double x) const {
        const JsonValue* a = actor(update, kind, x);
        if (a == nullptr) throw std::runtime_error("no kind " + std::to_string(kind) + " at " + std::to_string(update));
        return *a;
    }
    int count_of_kind(int update, int kind) const {
        int n = 0;
        for (const JsonValue& a : at.at(update).at("detail").at("actors").items) n += a.at("kind").as_int() == kind;
        return n;
    }
    long long field(int update, int kind, double x, const char* name) const {
        return placed(update, kind, x).at(name).as_int();
    }

    // The scene updates in which the number of shots of `type` rose.
    std::vector<int> shots_rise(int type) const {
        std::vector<int> rises;
        for (int u = k_scene_start; u <= k_scene_end; ++u)
            if (shots(u, type).size() > shots(u - 1, type).size()) rises.push_back(u);
        return rises;
    }

    long long p1_score(int update) const { return at.at(update).at("carried").at("p1_score").as_int(); }
};

// The level's own enemies of the six kinds are gone after the scene's first update and the
// scene's own act in their place, all six in view once the lobber is up out of its pit.
TEST_F(Area3EnemyScene, SixKindsActInArea3InFrontOfPlayer1) {
    play_scene();
    for (int kind : k_six_kinds) {
        EXPECT_GT(count_of_kind(k_scene_start - 1, kind), 0) << "the level's own, kind " << kind;
        EXPECT_EQ(count_of_kind(k_scene_start, kind), 0) << "taken away, kind " << kind;
        EXPECT_EQ(count_of_kind(k_scene_start + 1, kind), 1) << "the scene's own, kind " << kind;
    }
    const std::vector<int> lobs = shots_rise(22);
    ASSERT_GE(lobs.size(), 1u);
    const JsonValue& in_view = at.at(lobs[0]).at("kinds_in_view");
    for (int kind : k_six_kinds) EXPECT_EQ(in_view.at(std::to_string(kind)).as_int(), 1) << kind;
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        const JsonValue& state = at.at(u);
        ASSERT_EQ(state.at("area").as_int(), 3) << u;
        ASSERT_EQ(state.at("camera_x").as_number(), k_camera_x) << u;
        ASSERT_EQ(state.at("camera_y").as_number(), k_camera_y) << u;
        const JsonValue& p1 = state.at("players").items.at(0);
        ASSERT_LT(p1.at("state").as_int(), 13) << "player 1 lives through the scene, update " << u;
        ASSERT_EQ(p1.at("lives").as_int(), 3) << u;
    }
}

TEST_F(Area3EnemyScene, PodOpensAndShotOpenBurstsIntoItsPowerUp) {
    play_scene();
    EXPECT_EQ(field(k_scene_start + 1, 21, k_pod_x, "state"), 1) << "it wakes at once";
    int burst_on = 0;
    bool was_open = false;
    for (int u = k_scene_start + 1; u <= k_scene_end && burst_on == 0; ++u) {
        const long long state = field(u, 21, k_pod_x, "state");
        if (state == 2) {
            was_open = true;
            EXPECT_GE(field(u, 21, k_pod_x, "frame"), 4) << u;
            EXPECT_LE(field(u, 21, k_pod_x, "frame"), 10) << u;
        }
        if (state == 4) burst_on = u;
    }
    ASSERT_TRUE(was_open);
    ASSERT_EQ(burst_on, k_scene_start + 60) << "the update after the shot of scene update 60";
    EXPECT_EQ(field(burst_on - 1, 21, k_pod_x, "state"), 3) << "the hit pass opened it up";
    EXPECT_EQ(field(burst_on, 21, k_pod_x, "frame"), 12);
    EXPECT_EQ(p1_score(burst_on) - p1_score(burst_on - 1), 1000);
    const auto& powerups = at.at(burst_on).at("detail").at("powerups").items;
    ASSERT_EQ(powerups.size(), 1u);
    EXPECT_EQ(powerups[0].at("kind").as_int(), 1) << "the kind it held";
    EXPECT_EQ(powerups[0].at("x").as_number(), k_pod_x);
    EXPECT_EQ(shots(burst_on, 7).size(), 1u) << "its explosion";
    EXPECT_EQ(field(k_scene_end, 21, k_pod_x, "state"), 4) << "the broken pod stays";
}

TEST_F(Area3EnemyScene, CannonFiresItsEasyVolleysThroughTheMuzzleOfItsBarrel) {
    play_scene();
    struct Muzzle {
        double dx, dy, heading;
    };
    const Muzzle left = {-15, 0, 270};  // player 1 is level with it, to its left: direction 4
    std::vector<long long> steps;
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        int fresh = 0;
        for (const JsonValue* shot : shots(u, 19)) {
            const double dx = shot->at("x").as_number() - (k_cannon_x + left.dx);
            const double dy = shot->at("y").as_number() - (k_floor_y + left.dy);
            if (std::fabs(std::hypot(dx, dy) - 2.0) > 1e-3) continue;  // its first 2 pixels flown
            ++fresh;
            EXPECT_EQ(shot->at("fb").as_number(), left.heading);
            EXPECT_EQ(shot->at("ib").as_int(), 4);
        }
        if (fresh == 0) continue;
        EXPECT_EQ(fresh, 1) << u;
        const JsonValue& cannon = placed(u, 22, k_cannon_x);
        EXPECT_EQ(cannon.at("state").as_int(), 2) << u;
        EXPECT_EQ(cannon.at("timer").as_int(), 4) << u;
        EXPECT_EQ(cannon.at("i7").as_int(), 1) << u;
        steps.push_back(cannon.at("i1").as_int());
    }
    EXPECT_EQ(steps, (std::vector<long long>{50, 80, 50, 80})) << "steps 50 and 80 of its 130-update cycle";
}

TEST_F(Area3EnemyScene, JumperLeapsLeftAndLandsOnItsPlatform) {
    play_scene();
    EXPECT_EQ(field(k_scene_start + 1, 23, 0.0, "i6"), 2) << "it wakes at once";
    int leapt = 0;
    int landed = 0;
    for (int u = k_scene_start + 1; u <= k_scene_end && landed == 0; ++u) {
        const long long state = field(u, 23, 0.0, "state");
        if (state == 1 && leapt == 0) leapt = u;
        if (state == 2) landed = u;
    }
    ASSERT_NE(leapt, 0);
    ASSERT_NE(landed, 0);
    EXPECT_EQ(placed(landed, 23, 0.0).at("y").as_number(), k_platform_y) << "24 above the raised platform's top";
    EXPECT_LT(placed(landed, 23, 0.0).at("x").as_number(), k_jumper_x - 40.0) << "up and to the left";
    EXPECT_EQ(field(landed + 11, 23, 0.0, "state"), 0) << "it rests again 11 updates after landing";
}

TEST_F(Area3EnemyScene, ThrowerThrowsUntilShotThenDiesInSevenBlasts) {
    play_scene();
    const std::vector<int> throws = shots_rise(21);
    ASSERT_GE(throws.size(), 1u);
    int died = 0;
    for (int u = k_scene_start + 1; u <= k_scene_end && died == 0; ++u)
        if (field(u, 24, k_thrower_x, "state") == 3) died = u;
    ASSERT_NE(died, 0);
    EXPECT_EQ(field(died, 24, k_thrower_x, "damage"), 10) << "easy with one player: it stands 9";
    for (int u : throws) EXPECT_LT(u, died) << "no throws once dying";

    // Its blasts: updates of the dying thrower that pay 20 points, each with an explosion over it.
    std::vector<int> blasts;
    int gone = 0;
    for (int u = died; u <= k_scene_end && gone == 0; ++u) {
        if (actor(u, 24, k_thrower_x) == nullptr) {
            gone = u;
            break;
        }
        if (p1_score(u) - p1_score(u - 1) != 20) continue;
        blasts.push_back(u);
        bool over_it = false;
        for (const JsonValue* e : shots(u, 7))
            over_it = over_it || (std::fabs(e->at("x").as_number() - k_thrower_x) <= 15.0 &&
                                  std::fabs(e->at("y").as_number() - k_floor_y) <= 20.0);
        EXPECT_TRUE(over_it) << u;
    }
    ASSERT_EQ(blasts.size(), 7u) << "seven blasts of 20: 140 points";
    for (size_t i = 1; i < blasts.size(); ++i) EXPECT_EQ(blasts[i] - blasts[i - 1], 7) << "on anim_clock_7";
    // It counts its first dying update at once, is flagged at 60 and leaves after that update.
    EXPECT_EQ(gone, died + 59) << "the first update it is missing";
    EXPECT_EQ(shots_rise(403).size(), 1u) << "its five shards leave together";
}

TEST_F(Area3EnemyScene, LobberHopsAndThrowsFortyUpdatesIn) {
    play_scene();
    const std::vector<int> throws = shots_rise(22);
    ASSERT_GE(throws.size(), 1u);
    for (int u : throws) {
        const JsonValue& lobber = placed(u, 25, k_lobber_x);
        EXPECT_EQ(lobber.at("state").as_int(), 1) << u;
        EXPECT_EQ(lobber.at("i1").as_int(), 41) << "thrown at step 40, before this update's step";
    }
    int hop_start = 0;
    for (int u = k_scene_start + 1; u <= k_scene_end && hop_start == 0; ++u)
        if (field(u, 25, k_lobber_x, "state") == 1) hop_start = u;
    ASSERT_NE(hop_start, 0);
    EXPECT_EQ(placed(hop_start, 25, k_lobber_x).at("f2").as_number(), k_pit_y) << "the ground it rose from";
    int landed = 0;
    for (int u = hop_start; u <= k_scene_end && landed == 0; ++u)
        if (field(u, 25, k_lobber_x, "state") == 0) landed = u;
    ASSERT_NE(landed, 0);
    EXPECT_EQ(placed(landed, 25, k_lobber_x).at("y").as_number(), k_pit_y);
}

TEST_F(Area3EnemyScene, FadingShooterShowsItselfAndLetsItsSoldierOutOncePerCycle) {
    play_scene();
    std::vector<int> released;
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        for (const JsonValue& a : at.at(u).at("detail").at("actors").items) {
            if (a.at("kind").as_int() != 6 || a.at("x").as_number() != k_shooter_x) continue;
            released.push_back(u);
            EXPECT_EQ(a.at("y").as_number(), k_shooter_y);
            EXPECT_EQ(a.at("state").as_int(), 3) << "its player is to its left";
            EXPECT_EQ(field(u, 27, k_shooter_x, "timer"), 9);
        }
    }
    ASSERT_EQ(released.size(), 3u);
    EXPECT_EQ(released[1] - released[0], 100) << "easy with one player: one appearance a 100-update cycle";
    EXPECT_EQ(released[2] - released[1], 100);
}

}  // namespace test_area3_enemy_scene
}  // namespace zv::test

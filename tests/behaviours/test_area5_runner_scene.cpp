// Area 5's runners in the running game, through the built zentrovar_headless: a one-player new game
// led into area 5, and the scene of tests/behaviours/scripts/area5_runners.txt puts the view over
// the first steps of the corridor, takes the level's own runners away and places two waiting
// runners and player 1. When the view moves on (scene update 20) both start: one runs left from
// ahead of the view down the steps' route, one runs right from behind it up their other route and
// on along the landing; player 1's shot knocks the leftward one into a tumble away from him, and it
// explodes twenty updates later, paying its 70 points.
// The picture: tests/behaviours/screenshots/area5_runners.png is the frame of update 2315 (--shot
// 2316, scene update 215).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area5_runner_scene {

constexpr int k_last = scene_update(235);
constexpr int k_placed = scene_update(2);
constexpr int k_view_moves = scene_update(20);

class Area5RunnerScene : public EveryUpdateScene {
protected:
    Area5RunnerScene() : EveryUpdateScene(5, "area5_runners.txt", k_last) {}

    // The runner that starts on the landing (waiting with state 0, then running left) and the one
    // that starts on the floor (state -1, then running right); null once it has gone.
    const JsonValue* leftward(int update) const { return runner(update, {0, 2, 4, 7, 8}); }
    const JsonValue* rightward(int update) const { return runner(update, {-1, 1, 3}); }

    static double num(const JsonValue* a, const char* field) { return a->at(field).as_number(); }
    static int whole(const JsonValue* a, const char* field) { return static_cast<int>(a->at(field).as_int()); }

private:
    const JsonValue* runner(int update, std::initializer_list<int> states) const {
        const JsonValue* found = nullptr;
        for (const JsonValue* a : actors(update, 46)) {
            for (int s : states)
                if (whole(a, "state") == s) found = a;
        }
        return found;
    }
};

TEST_F(Area5RunnerScene, RunnersWaitUntilTheViewMovesOn) {
    play_scene();
    EXPECT_TRUE(actors(scene_update(1), 46).empty()) << "the level's runners taken away";
    for (int u = k_placed; u < k_view_moves; ++u) {
        ASSERT_EQ(actors(u, 46).size(), 2u) << u;
        ASSERT_NE(leftward(u), nullptr) << u;
        ASSERT_NE(rightward(u), nullptr) << u;
        EXPECT_EQ(whole(leftward(u), "state"), 0) << u;
        EXPECT_EQ(num(leftward(u), "x"), 3250.0) << u;
        EXPECT_EQ(whole(rightward(u), "state"), -1) << u;
        EXPECT_EQ(num(rightward(u), "x"), 2870.0) << u;
    }
    // 3250 < 2910 + 350 and 2870 < 2910 - 30: both run in the update the view moves, 1.5 a step.
    EXPECT_EQ(whole(leftward(k_view_moves), "state"), 2);
    EXPECT_EQ(num(leftward(k_view_moves), "x"), 3248.5);
    EXPECT_EQ(whole(rightward(k_view_moves), "state"), 1);
    EXPECT_EQ(num(rightward(k_view_moves), "x"), 2871.5);
    for (int u = k_placed; u <= k_last; ++u) {
        const JsonValue& p1 = at.at(u).at("players").items.at(0);
        ASSERT_LT(p1.at("state").as_int(), 13) << "player 1 lives through the scene, update " << u;
    }
}

// The rightward runner climbs its route from the floor (y 397) up to the landing (y 356) through
// steps 1, 2 and 3 and then runs on along the landing; the leftward one comes down through 4, 5
// and 6. On a route each moves 1.5 a update.
TEST_F(Area5RunnerScene, EachRunnerFollowsItsRouteOverTheSteps) {
    play_scene();
    std::vector<int> seen[2];  // the steps in order: the rightward runner's, the leftward one's
    for (int left = 0; left <= 1; ++left) {
        std::vector<int>& steps = seen[left];
        const auto runner = [&](int u) { return left == 1 ? leftward(u) : rightward(u); };
        for (int u = k_view_moves; u <= k_last; ++u) {
            const JsonValue* r = runner(u);
            if (r == nullptr || whole(r, "state") > 2) break;
            const int step = whole(r, "i7");
            if (steps.empty() || steps.back() != step) steps.push_back(step);
            const JsonValue* before = runner(u - 1);
            // Off a route it runs 1.5 a update; entering one it also moves towards the waypoint.
            if (u > k_view_moves && step != 0 && whole(before, "i7") != 0) {
                EXPECT_NEAR(std::hypot(num(r, "x") - num(before, "x"), num(r, "y") - num(before, "y")), 1.5, 1e-3)
                    << u;
            }
        }
    }
    EXPECT_EQ(seen[0], (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(seen[1], (std::vector<int>{0, 4, 5, 6})) << "shot on its last step";
    // On the landing: the route's last step held it at 356, and it runs on at 1.5 a update.
    const JsonValue* landed = rightward(scene_update(200));
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(num(landed, "y"), 356.0);
    EXPECT_GT(num(landed, "x"), 3118.0);
    EXPECT_EQ(whole(landed, "i7"), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(num(rightward(scene_update(201)), "x") - num(landed, "x")), 1.5f);
}

// Player 1 stands left of the leftward runner: his shot knocks it right (state 7) with f3 3.0; it
// drifts 1 pixel right an update, explodes (type 7, state 1, at its x + 18, y + 21) in its
// twentieth tumbling update with 70 points to player 1 and is gone in the next.
TEST_F(Area5RunnerScene, AShotRunnerTumblesAwayAndExplodes) {
    play_scene();
    int hit = 0;
    for (int u = k_view_moves; u <= k_last && hit == 0; ++u) {
        const JsonValue* r = leftward(u);
        if (r != nullptr && whole(r, "state") == 7) hit = u;
    }
    ASSERT_NE(hit, 0) << "the runner is never knocked";
    EXPECT_GE(hit, scene_update(201));
    EXPECT_LE(hit, scene_update(215));
    EXPECT_EQ(num(leftward(hit), "f3"), 3.0);
    const double score = at.at(hit).at("players").items.at(0).at("score").as_number();
    for (int n = 1; n <= 20; ++n) {
        const JsonValue* r = leftward(hit + n);
        ASSERT_NE(r, nullptr) << n;
        EXPECT_EQ(whole(r, "state"), 7) << n;
        EXPECT_EQ(whole(r, "i1"), n);
        EXPECT_NEAR(num(r, "x") - num(leftward(hit + n - 1), "x"), 1.0, 1e-3) << n;
        const auto blasts = shots(hit + n, 7);
        if (n < 20) {
            EXPECT_TRUE(blasts.empty()) << n;
            continue;
        }
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(num(blasts[0], "x"), std::trunc(num(r, "x") + 18.0));
        EXPECT_EQ(num(blasts[0], "y"), std::trunc(num(r, "y") + 21.0));
        EXPECT_EQ(whole(blasts[0], "state"), 1);
    }
    EXPECT_EQ(at.at(hit + 20).at("players").items.at(0).at("score").as_number(), score + 70.0);
    EXPECT_EQ(leftward(hit + 21), nullptr) << "gone in the update after its explosion";
    ASSERT_NE(rightward(hit + 21), nullptr) << "the other runs on";
    EXPECT_EQ(whole(rightward(hit + 21), "state"), 1);
}

}  // namespace test_area5_runner_scene
}  // namespace zv::test

// Area 5's runner alone and through the actor pass: waking, its speed by difficulty, the jumps the
// markers start and the airborne updates after them, the route entries (ranges, states, the area's
// route, the rows only for runners off a route), the double move on entry, the last-step clamp,
// two routes followed waypoint by waypoint, leaving the view, and the tumble away from the shooter
// with its explosion and scaled points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "actors/markers.h"
#include "actors/placement.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area5_runner {

constexpr int k_runner = 46;

class Area5Runner : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_explo_c});
        camera_x = 0.0f;
        camera_y = 0.0f;
        kill_score_factor = 1.0f;
        area5_route = 0;
        anim_clock_3 = 1;
        anim_clock_5 = 1;
    }

    // A runner at a float position, placed as a gate or a level record would make it.
    static c_med& runner_at(float x, float y, int state, int step = 0) {
        c_med& r = place(0, 0, k_runner, state);
        r.x = x;
        r.y = y;
        r.i7 = step;
        return r;
    }
    // The view placed so that the point lies well inside it.
    static void view_around(float x, float y) {
        camera_x = x - 160.0f;
        camera_y = y - 120.0f;
    }
};

// ---- Waking and speed ---------------------------------------------------------------------------------

TEST_F(Area5Runner, WakesAsTheViewComesAndRunsInTheSameUpdate) {
    struct Case {
        const char* name;
        int state;
        float x;  // camera_x is 1000
        int hold;
        int state_after;
        float x_after;
    };
    const Case cases[] = {
        {"left waiter just inside 350", 0, 1349.5f, 0, 2, 1348.0f},
        {"left waiter at 350", 0, 1350.0f, 0, 0, 1350.0f},
        {"left waiter held", 0, 1000.0f, 1, 0, 1000.0f},
        {"right waiter just behind the view", -1, 969.5f, 0, 1, 971.0f},
        {"right waiter at -30", -1, 970.0f, 0, -1, 970.0f},
        {"right waiter held", -1, 900.0f, 1, -1, 900.0f},
        {"right waiter ahead of the view", -1, 1349.0f, 0, -1, 1349.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        camera_x = 1000.0f;
        camera_y = 0.0f;
        c_med& r = runner_at(c.x, 100.0f, c.state);
        r.i6 = c.hold;
        behave(r);
        EXPECT_EQ(r.state, c.state_after);
        EXPECT_FLOAT_EQ(r.x, c.x_after);
        EXPECT_EQ(r.remove, 0);
        EXPECT_TRUE(r.shot_through);
    }
}

TEST_F(Area5Runner, RunSpeedByDifficultyOnly) {
    const float speeds[] = {1.5f, 1.5f, 1.5f, 1.5f, 1.6f, 1.6f};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        c_med& r = runner_at(200.0f, 100.0f, 1);
        behave(r);
        EXPECT_EQ(r.f9, speeds[i]);
        EXPECT_FLOAT_EQ(r.x, 200.0f + speeds[i]);
    }
    // An unknown difficulty sets no speed: the runner keeps the one it had.
    fresh({u"nightmare", 1});
    c_med& r = runner_at(200.0f, 100.0f, 2);
    r.f9 = 0.75f;
    behave(r);
    EXPECT_EQ(r.f9, 0.75f);
    EXPECT_FLOAT_EQ(r.x, 199.25f);
}

// Posture, body height, spin and frames follow the state; the first airborne update of a life
// restarts the frames, a later one does not.
TEST_F(Area5Runner, PostureAndAnimationByState) {
    c_med& r = runner_at(200.0f, 100.0f, 1);
    r.frame = 5;
    r.f13 = 40.0f;
    anim_clock_5 = 0;
    behave(r);
    EXPECT_EQ(r.timer, 6);
    EXPECT_EQ(r.i14, 32);
    EXPECT_EQ(r.frame, 0) << "the run cycles through six frames";
    EXPECT_EQ(r.f13, 0.0f);
    r.state = 3;
    r.frame = 4;
    r.f3 = 4.0f;
    anim_clock_5 = 1;
    behave(r);
    EXPECT_EQ(r.timer, 7);
    EXPECT_EQ(r.i14, 20);
    EXPECT_EQ(r.i4, 1);
    EXPECT_EQ(r.frame, 0) << "the first airborne update of its life starts at frame 0";
    EXPECT_EQ(r.f13, 20.0f);
    EXPECT_FLOAT_EQ(r.x, 202.7f);
    anim_clock_3 = 0;
    behave(r);
    behave(r);
    behave(r);
    EXPECT_EQ(r.frame, 3);
    behave(r);
    EXPECT_EQ(r.frame, 0) << "the air cycles through four frames";
    EXPECT_EQ(r.i4, 5);
    EXPECT_EQ(r.f13, 100.0f);
    // A second jump in the same life does not restart the frames.
    r.state = 1;
    behave(r);
    r.state = 4;
    r.frame = 2;
    anim_clock_3 = 1;
    behave(r);
    EXPECT_EQ(r.frame, 2);
    EXPECT_EQ(r.i4, 6);
    // A tumble keeps the last posture.
    r.state = 8;
    behave(r);
    EXPECT_EQ(r.timer, 7);
    EXPECT_EQ(r.i14, 20);
}

// A jump rises by f3, which falls by 0.18 an update and ends between -3.0 and -3.18.
TEST_F(Area5Runner, JumpArcEndsAtItsFallSpeed) {
    c_med& r = runner_at(200.0f, 100.0f, 3);
    r.f3 = 5.0f;
    float highest = r.y;
    for (int u = 0; u < 80; ++u) {
        behave(r);
        highest = std::min(highest, r.y);
    }
    EXPECT_LE(r.f3, -3.0f);
    EXPECT_GT(r.f3, -3.18f);
    EXPECT_LT(highest, 100.0f - 60.0f);
    EXPECT_NEAR(r.x, 200.0f + 80 * 1.2f, 1e-3f);
    EXPECT_EQ(r.state, 3) << "only the terrain pass lands it";
}

// ---- Markers, through the actor pass ------------------------------------------------------------------

// A runner meets a marker under its body: the sub-kinds that ask for its state throw it into the
// jump with their speed; 2 and those above 11 do nothing; the others wait for the other direction.
TEST_F(Area5Runner, MarkersThrowItIntoItsJumps) {
    struct Jump {
        int ib;
        int state;  // the run it needs
        float low;
        float high;  // above low: a draw between them
    };
    const Jump jumps[] = {{0, 1, 5.0f, 5.0f},  {1, 1, 4.3f, 4.3f}, {3, 1, 3.0f, 4.5f},  {4, 1, 2.0f, 4.0f},
                          {5, 2, 4.0f, 4.0f},  {6, 1, 4.7f, 4.7f}, {7, 1, 3.7f, 3.7f},  {8, 1, 3.9f, 3.9f},
                          {9, 2, 4.4f, 4.4f},  {10, 1, 2.7f, 2.7f}, {11, 2, 4.0f, 4.5f}};
    for (int ib = 0; ib <= 14; ++ib) {
        for (int state : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "marker " << ib << " state " << state);
            fresh({u"easy", 1});
            camera_x = 0.0f;
            camera_y = 0.0f;
            c_med& r = runner_at(200.0f, 100.0f, state);
            r.frame = 3;
            spawn_enemy_shot(k_marker_shot_type, 218, 124, 0, 0.0f, 0, 0, 0.0f, 0, 0, ib);
            const Jump* jump = nullptr;
            for (const Jump& j : jumps)
                if (j.ib == ib && j.state == state) jump = &j;
            float speed = 0.0f;
            if (jump != nullptr)
                speed = jump->low == jump->high ? jump->low
                                                : predicted([&] { return math_rnd_range(jump->low, jump->high); });
            update_actor_list();
            if (jump == nullptr) {
                EXPECT_EQ(r.state, state);
                EXPECT_EQ(r.f3, 0.0f);
                EXPECT_NE(r.frame, 0);
                continue;
            }
            EXPECT_EQ(r.state, state + 2);
            EXPECT_EQ(r.f3, speed);
            EXPECT_EQ(r.frame, 0);
            // The next update it is in the air: lower, shorter, 1.2 pixels a step sideways.
            const float x = r.x;
            behave(r);
            EXPECT_EQ(r.timer, 7);
            EXPECT_EQ(r.i14, 20);
            EXPECT_FLOAT_EQ(r.y, 100.0f - (speed - 0.18f));
            EXPECT_FLOAT_EQ(r.x, x + (state == 1 ? 1.2f : -1.2f));
        }
    }
}

// ---- Route entries ------------------------------------------------------------------------------------

// Each case runs one update: the run step comes first (i7 0: 1.5 pixels), then the entry rows test
// the moved x strictly inside their range.
TEST_F(Area5Runner, RouteEntriesByRangeStateAndRoute) {
    struct Case {
        const char* name;
        float x;
        int state;
        int step;
        int route;
        int step_after;
    };
    const Case cases[] = {
        {"row 1", 3000.0f, 1, 0, 0, 1},
        {"row 1 moved onto its low end", 2974.5f, 1, 0, 0, 0},
        {"row 1 moved just past its low end", 2975.0f, 1, 0, 0, 1},
        {"row 1 in the wrong state", 3000.0f, 2, 0, 0, 0},
        {"row 1 takes a runner off another route", 3000.0f, 1, 27, 0, 1},
        {"row 2 only off a route", 3050.0f, 1, 0, 0, 2},
        {"row 2 keeps a runner on another route", 3050.0f, 1, 27, 0, 27},
        {"row 3 only off a route", 3100.0f, 1, 0, 0, 3},
        {"row 3 keeps a runner on another route", 3100.0f, 1, 27, 0, 27},
        {"row 4 leftward, any step", 3100.0f, 2, 42, 1, 4},
        {"row 7 only off a route", 3700.0f, 1, 0, 0, 14},
        {"row 7 keeps another route", 3700.0f, 1, 47, 0, 47},
        {"row 9 only off a route", 3700.0f, 2, 0, 0, 19},
        {"row 9 keeps another route", 3700.0f, 2, 22, 0, 22},
        {"row 10", 3520.0f, 2, 0, 2, 22},
        {"row 11 on the lower route", 4130.0f, 1, 0, 2, 27},
        {"row 11 on the upper route", 4130.0f, 1, 0, 1, 0},
        {"row 11 before the split", 4130.0f, 1, 0, 0, 0},
        {"row 16 on the upper route", 4700.0f, 2, 0, 1, 52},
        {"row 16 on the lower route", 4700.0f, 2, 0, 2, 0},
        {"row 19 on the upper route", 5470.0f, 1, 0, 1, 68},
        {"row 19 before the split", 5470.0f, 1, 0, 0, 0},
        {"between the ranges", 3300.0f, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        area5_route = c.route;
        view_around(c.x, 300.0f);
        c_med& r = runner_at(c.x, 300.0f, c.state, c.step);
        behave(r);
        EXPECT_EQ(r.i7, c.step_after);
    }
}

// Entering a route, a runner moves twice in that update: its run step, then 1.5 pixels straight
// towards the route's first waypoint (3022, 385).
TEST_F(Area5Runner, MovesTwiceInTheUpdateItEntersARoute) {
    view_around(2975.0f, 300.0f);
    c_med& r = runner_at(2975.0f, 300.0f, 1);
    behave(r);
    ASSERT_EQ(r.i7, 1);
    const float dx = r.x - 2976.5f;
    const float dy = r.y - 300.0f;
    EXPECT_NEAR(std::hypot(dx, dy), 1.5f, 1e-4f) << "the second move is one run step long";
    EXPECT_GT(dx, 0.0f);
    EXPECT_GT(dy, 0.0f);
    EXPECT_NEAR(dx * (385.0f - 300.0f) - dy * (3022.0f - 2976.5f), 0.0f, 1e-2f) << "towards the waypoint";
    // On a route the run step is not taken: only the move towards the waypoint.
    const float x = r.x;
    const float y = r.y;
    behave(r);
    EXPECT_NEAR(std::hypot(r.x - x, r.y - y), 1.5f, 1e-4f);
}

// The clamp holds y in the last step of a route only, after the move; the last step may carry x
// past its waypoint by up to one step and then ends the route.
TEST_F(Area5Runner, LastStepClampsY) {
    struct Case {
        const char* name;
        float x;
        float y;
        int state;
        int step;
        int route;
        float y_after;  // NAN: not clamped, between the start and the waypoint
        int step_after;
    };
    const Case cases[] = {
        {"A: not above 356", 3110.0f, 340.0f, 1, 3, 0, 356.0f, 3},
        {"B: not below 397", 2980.0f, 420.0f, 2, 6, 0, 397.0f, 6},
        {"E: not above 403", 3600.0f, 380.0f, 2, 21, 0, 403.0f, 21},
        {"K: not below 600", 4700.0f, 640.0f, 1, 51, 2, 600.0f, 51},
        {"M, a route of one step: not below 139", 4930.0f, 160.0f, 1, 57, 1, 139.0f, 57},
        {"O: not above 123", 5700.0f, 100.0f, 1, 70, 1, 123.0f, 70},
        {"L has no clamp", 4520.0f, 190.0f, 2, 56, 1, NAN, 56},
        {"A's first step is not clamped", 2990.0f, 300.0f, 1, 1, 0, NAN, 1},
        {"A's last step passes its waypoint and ends", 3117.0f, 356.0f, 1, 3, 0, 356.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        area5_route = c.route;
        view_around(c.x, c.y);
        c_med& r = runner_at(c.x, c.y, c.state, c.step);
        behave(r);
        EXPECT_EQ(r.i7, c.step_after);
        if (std::isnan(c.y_after)) {
            EXPECT_NE(r.y, c.y);
            EXPECT_LT(std::fabs(r.y - c.y), 1.5f);
        } else {
            EXPECT_EQ(r.y, c.y_after);
        }
        if (c.step_after == 0) {
            EXPECT_GE(r.x, 3118.0f);
            EXPECT_LE(r.x, 3118.0f + 1.5f);
        }
    }
}

// A runner follows a whole route: each step hands over once x reaches its waypoint's x, about at
// the waypoint itself; after the last it runs on free at the clamped height.
TEST_F(Area5Runner, FollowsARouteThroughItsWaypoints) {
    struct Waypoint {
        float x;
        float y;
    };
    struct Case {
        const char* name;
        float start_x;
        float start_y;
        int state;
        int route;
        int first_step;
        std::vector<Waypoint> points;
    };
    const Case cases[] = {
        {"C, rightward down the steps", 3393.0f, 356.0f, 1, 0, 7,
         {{3420, 363}, {3460, 376}, {3490, 390}, {3510, 397}, {3533, 403}}},
        {"J, leftward up the lower route", 4270.0f, 552.0f, 2, 2, 42,
         {{4247, 546}, {4225, 538}, {4177, 514}, {4152, 506}, {4109, 495}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        area5_route = c.route;
        camera_x = c.start_x - 160.0f;
        camera_y = c.start_y - 150.0f;
        c_med& r = runner_at(c.start_x, c.start_y, c.state);
        const float direction = c.state == 1 ? 1.0f : -1.0f;
        std::vector<int> steps;
        int updates = 0;
        while (updates < 400 && !(r.i7 == 0 && !steps.empty())) {
            const int before = r.i7;
            behave(r);
            ++updates;
            if (r.i7 == before) continue;
            steps.push_back(r.i7);
            if (before == 0) continue;
            const Waypoint& reached = c.points[static_cast<size_t>(before - c.first_step)];
            EXPECT_GE(direction * (r.x - reached.x), 0.0f) << "step " << before;
            EXPECT_LT(std::hypot(r.x - reached.x, r.y - reached.y), 1.6f) << "step " << before;
        }
        std::vector<int> expected;
        for (size_t i = 0; i < c.points.size(); ++i) expected.push_back(c.first_step + static_cast<int>(i));
        expected.push_back(0);
        EXPECT_EQ(steps, expected);
        const float end_y = c.points.back().y;
        EXPECT_EQ(r.y, end_y);
        const float x = r.x;
        behave(r);
        EXPECT_FLOAT_EQ(r.x, x + direction * 1.5f) << "free running again";
        EXPECT_EQ(r.y, end_y);
        EXPECT_EQ(r.i7, 0);
    }
}

// A runner that jumps in the middle of a route keeps its step and resumes after it lands.
TEST_F(Area5Runner, ARouteSurvivesAJump) {
    view_around(3450.0f, 370.0f);
    c_med& r = runner_at(3450.0f, 370.0f, 3, 8);
    r.f3 = 3.0f;
    behave(r);
    EXPECT_EQ(r.i7, 8);
    EXPECT_FLOAT_EQ(r.x, 3451.2f);
    r.state = 1;  // as the terrain pass lands it
    behave(r);
    EXPECT_EQ(r.i7, 8);
    EXPECT_NEAR(std::hypot(r.x - 3451.2f, r.y - (370.0f - 2.82f)), 1.5f, 1e-3f);
}

// ---- Leaving the view ---------------------------------------------------------------------------------

TEST_F(Area5Runner, LeavesTheViewWithoutExplodingOrScoring) {
    struct Case {
        const char* name;
        int state;
        float x;  // the view's corner is (1000, 100)
        float y;
        bool gone;
    };
    const Case cases[] = {
        {"running left past -60", 2, 941.0f, 200.0f, true},
        {"running left just short of -60", 2, 942.0f, 200.0f, false},
        {"jumping left past -60", 4, 939.0f, 200.0f, true},
        {"running right past 380", 1, 1379.0f, 200.0f, true},
        {"running right short of 380", 1, 1378.0f, 200.0f, false},
        {"jumping right past 380", 3, 1379.0f, 200.0f, true},
        {"running right far behind stays", 1, 900.0f, 200.0f, false},
        {"jumping right far behind stays", 3, 900.0f, 200.0f, false},
        {"waiting far below the view", 0, 2000.0f, 361.0f, true},
        {"waiting just above the line", -1, 2000.0f, 360.0f, false},
        {"tumbling below the view", 7, 1100.0f, 365.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        camera_x = 1000.0f;
        camera_y = 100.0f;
        c_med& r = runner_at(c.x, c.y, c.state);
        if (c.state == 7) r.f3 = -3.0f;
        behave(r);
        EXPECT_EQ(r.remove, c.gone ? 1 : 0);
        EXPECT_EQ(r.i1, c.gone ? 21 : (c.state == 7 ? 1 : 0));
        EXPECT_TRUE(shots_of_type(7).empty());
        EXPECT_TRUE(started.empty());
        EXPECT_EQ(p1_score, 0);
    }
}

// ---- Tumble and death, through the actor pass ---------------------------------------------------------

// One shot under the runner's body knocks it away from the shooter (whose x + 12 is compared with
// the runner's x + 22 after this update's run step): it rises on f3 = 3, falls through floors, and
// its twentieth tumbling update explodes it with its points; it leaves the list in the next.
TEST_F(Area5Runner, TumblesAwayFromTheShooterAndExplodes) {
    struct Case {
        const char* name;
        int shooter;
        float shooter_x;
        float factor;
        int state_after;
        float dx;
        int p1_gain;
        int p2_gain;
    };
    // The runner runs right from 1000: after the update's run step its line is 1001.5 + 22.
    const Case cases[] = {
        {"player 1 on its left", 0, 1011.0f, 1.0f, 7, 1.0f, 70, 0},
        {"player 1 on its line", 0, 1011.5f, 1.0f, 8, -1.0f, 70, 0},
        {"player 2 on its right, half points", 1, 1100.0f, 0.5f, 8, -1.0f, 0, 35},
        {"player 2 on its left, no points", 1, 900.0f, 0.0f, 7, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 2});
        snd_explo_c = std::make_shared<c_Sound>();
        started.clear();
        camera_x = 900.0f;
        camera_y = 400.0f;
        kill_score_factor = c.factor;
        p1_score = 100;
        p2_score = 200;
        place_player(c.shooter, c.shooter_x, 300.0f, 1, 3, 0, 0, 24, 36);
        place_player(1 - c.shooter, 2000.0f, 300.0f, 1, 3, 0, 0, 24, 36);
        c_med& r = runner_at(1000.0f, 500.0f, 1);
        place_box(990, 515, 60, 40, 1, 1);  // a floor its feet are in all the time
        place_player_shot(1, 1018.0f, 520.0f, 0, 0, c.shooter);
        update_actor_list();
        ASSERT_EQ(r.state, c.state_after);
        EXPECT_EQ(r.f3, 3.0f);
        EXPECT_EQ(r.last_hitter, c.shooter);
        const float x = r.x;
        std::shared_ptr<c_med> held;
        for (const auto& a : *actor_list)
            if (a.get() == &r) held = a;
        ASSERT_NE(held, nullptr);
        for (int u = 1; u <= 19; ++u) update_actor_list();
        EXPECT_EQ(held->i1, 19);
        EXPECT_TRUE(shots_of_type(7).empty());
        EXPECT_EQ(held->state, c.state_after) << "floors do not land a tumble";
        EXPECT_NEAR(held->y, 500.0f - 22.8f, 0.01f) << "19 updates of its arc from 3.0: the floor never lands it";
        update_actor_list();
        EXPECT_FLOAT_EQ(held->x, x + 20.0f * c.dx);
        const auto blasts = shots_of_type(7);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->x, static_cast<float>(static_cast<int>(held->x + 18.0f)));
        EXPECT_EQ(blasts[0]->y, static_cast<float>(static_cast<int>(held->y + 21.0f)));
        EXPECT_EQ(blasts[0]->state, 1);
        EXPECT_EQ(started, (std::vector<std::pair<const c_Sound*, int>>{sound(snd_explo_c, sfx_channel_10)}));
        EXPECT_EQ(p1_score, 100 + c.p1_gain);
        EXPECT_EQ(p2_score, 200 + c.p2_gain);
        EXPECT_EQ(actor_list->count(), 1);
        update_actor_list();
        EXPECT_EQ(actor_list->count(), 0) << "gone in the update after its explosion";
        EXPECT_EQ(shots_of_type(7).size(), 1u);
        EXPECT_EQ(p1_score, 100 + c.p1_gain);
    }
}

// A waiting runner can be neither hit nor knocked: a shot through it leaves it waiting.
TEST_F(Area5Runner, AWaitingRunnerIsNotHit) {
    camera_x = 0.0f;
    c_med& r = runner_at(1000.0f, 100.0f, 0);
    r.i14 = 32;  // a body as tall as a running one
    place_player(0, 900.0f, 0.0f, 1, 3, 0, 0, 24, 36);
    place_player_shot(1, 1018.0f, 120.0f, 0, 0, 0);
    update_actor_list();
    EXPECT_EQ(r.state, 0);
    EXPECT_EQ(r.damage, 0);
}

}  // namespace test_area5_runner
}  // namespace zv::test

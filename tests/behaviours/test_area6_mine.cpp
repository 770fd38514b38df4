// Area 6's mine, alone and through the actor pass: when it arms (inside the view's width, the
// descent's rule, the camera's two stops), the fuse from its random start through the five
// blinking states to the blast, the blink periods, the creep to the difficulty's limit and the
// knock-back of a hit, the target switching to the nearer of two players, and the hold.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/actor_passes.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player.h"
#include "players/player_spawn.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area6_mine {

constexpr int k_mine = 67;
constexpr int k_blast = 57;

void set_clocks(int u) { set_clock_periods(u, {{&anim_clock_3, 3}}); }

class Area6Mine : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_explo2});
        current_area = 6;
        camera_x = 0.0f;
        camera_y = 1200.0f;
        area_progress = 0;
        set_clocks(1);
    }

    // A mine the view has armed, its fuse not yet started.
    static c_med& armed_mine(int x, int y) {
        c_med& mine = place(x, y, k_mine);
        mine.i3 = 1;
        return mine;
    }

    // An area-6 player as the area places one, at (x, y) (his middle is x + 19, y + 21).
    static c_player2& topdown_player(int index, int x, int y) { return *spawn_player2(x, y, 3, 1, 0, index, 0); }
};

// Arming needs the mine strictly inside the view's width; away from the descent (progress 7) it
// also needs y below camera_y - 26 and the camera at exactly x 0 or 780, on the descent y above
// camera_y + 266 at any camera x. A held mine never arms.
TEST_F(Area6Mine, ArmsByTheViewTheStageAndTheCameraStops) {
    struct Case {
        const char* what;
        int progress;
        float camera_x, camera_y;
        float x, y;
        int hold;
        bool arms;
    };
    const Case cases[] = {
        {"at the left stop, in view", 0, 0.0f, 1200.0f, 100.0f, 1300.0f, 0, true},
        {"at the right stop, in view", 3, 780.0f, 1543.0f, 900.0f, 1600.0f, 0, true},
        {"camera between its stops", 0, 1.0f, 1200.0f, 100.0f, 1300.0f, 0, false},
        {"camera just short of the right stop", 5, 779.5f, 1200.0f, 900.0f, 1300.0f, 0, false},
        {"on the view's left edge", 0, 0.0f, 1200.0f, 0.0f, 1300.0f, 0, false},
        {"just inside the left edge", 0, 0.0f, 1200.0f, 0.5f, 1300.0f, 0, true},
        {"on the view's right edge", 0, 780.0f, 1200.0f, 1100.0f, 1300.0f, 0, false},
        {"just inside the right edge", 0, 780.0f, 1200.0f, 1099.5f, 1300.0f, 0, true},
        {"on the line 26 above the view", 0, 0.0f, 1200.0f, 100.0f, 1174.0f, 0, false},
        {"just below that line", 0, 0.0f, 1200.0f, 100.0f, 1174.5f, 0, true},
        {"far below the view still arms", 0, 0.0f, 1200.0f, 100.0f, 2800.0f, 0, true},
        {"descent, camera between stops", 7, 350.0f, 1200.0f, 400.0f, 1465.5f, 0, true},
        {"descent, on the line 266 below", 7, 350.0f, 1200.0f, 400.0f, 1466.0f, 0, false},
        {"descent, far above the view", 7, 350.0f, 1200.0f, 400.0f, 100.0f, 0, true},
        {"descent, out of the view's width", 7, 350.0f, 1200.0f, 700.0f, 1300.0f, 0, false},
        {"held", 0, 0.0f, 1200.0f, 100.0f, 1300.0f, 1, false},
        {"held on the descent", 7, 350.0f, 1200.0f, 400.0f, 1300.0f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh({u"normal", 1});
        area_progress = c.progress;
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        c_med& mine = place(0, 0, k_mine);
        mine.x = c.x;
        mine.y = c.y;
        mine.i6 = c.hold;
        behave(mine);
        EXPECT_EQ(mine.i3, c.arms ? 1 : 0);
        EXPECT_EQ(mine.timer, c.arms ? 1 : 0) << "the fuse runs from the arming update";
        // Once armed it stays armed out of view.
        camera_x = 5000.0f;
        behave(mine);
        EXPECT_EQ(mine.i3, c.arms ? 1 : 0);
    }
}

// The fuse starts at trunc(rnd(-50, 100)) in the first armed update and counts one an update; at
// 300, 350, 400, 450 and 500 the mine blinks in states 1 to 5 and at 550 it blows up in the same
// update: snd_explo2 on channel 1, a blast of type 57 in state 1 at its whole-pixel point, gone.
TEST_F(Area6Mine, FuseRunsFromARandomStartThroughFiveBlinkingStatesToTheBlast) {
    const int seeds[] = {1234, 99, 777777, -5};
    std::vector<int> starts;
    for (int seed : seeds) {
        SCOPED_TRACE(seed);
        fresh({u"easy", 1});
        random_seed = seed;
        const int start = predicted([] { return static_cast<int>(std::trunc(math_rnd_range(-50.0f, 100.0f))); });
        starts.push_back(start);
        c_med& mine = place(150, 1300, k_mine);
        std::vector<int> state_at(7, 0);  // the update each state was first seen
        int blew_at = 0;
        for (int u = 1; u <= 700 && blew_at == 0; ++u) {
            set_clocks(u);
            behave(mine);
            if (u == 1) {
                EXPECT_EQ(mine.i1, start + 1);
                EXPECT_NE(random_seed, seed) << "the start is drawn";
            }
            if (state_at[static_cast<size_t>(mine.state)] == 0) state_at[static_cast<size_t>(mine.state)] = u;
            if (mine.remove == 1) blew_at = u;
        }
        for (int state = 1; state <= 5; ++state) {
            const int count = 250 + 50 * state;
            EXPECT_EQ(state_at[static_cast<size_t>(state)], count - start) << "state " << state;
        }
        EXPECT_EQ(blew_at, 550 - start);
        EXPECT_GE(blew_at, 451);
        EXPECT_LE(blew_at, 600);
        EXPECT_EQ(state_at[6], blew_at);
        const auto blasts = shots_of_type(k_blast);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->x, std::trunc(mine.x));
        EXPECT_EQ(blasts[0]->y, std::trunc(mine.y));
        EXPECT_EQ(blasts[0]->state, 1);
        EXPECT_EQ(started, (std::vector{sound(snd_explo2, sfx_channel_1)}));
    }
    EXPECT_NE(starts.front(), starts.back()) << "different seeds, different fuses";
}

// Set off by a touch before it ever armed (the contact pass sets state 6): it blows up in its next
// update all the same, without drawing a fuse.
TEST_F(Area6Mine, ASetOffMineBlowsUpArmedOrNot) {
    for (int armed : {0, 1}) {
        SCOPED_TRACE(armed);
        fresh({u"hard", 2});
        camera_x = 5000.0f;  // nowhere near: it cannot arm in this update
        c_med& mine = place(150, 1300, k_mine, 6);
        mine.i3 = armed;
        mine.timer = 40;  // past its first armed update
        const int seed = random_seed;
        behave(mine);
        EXPECT_EQ(random_seed, seed);
        EXPECT_EQ(mine.remove, 1);
        ASSERT_EQ(shots_of_type(k_blast).size(), 1u);
        EXPECT_EQ(started, (std::vector{sound(snd_explo2, sfx_channel_1)}));
    }
}

// In states 1 to 5 the blink counter wraps at 30, 23, 18, 14 and 9; calm (0) it stands. Each fuse
// step starts its blink from 0 (counted once in the same update).
TEST_F(Area6Mine, BlinkPeriodsByState) {
    struct Case {
        int state;
        int period;  // 0: the counter stands
    };
    const Case cases[] = {{0, 0}, {1, 30}, {2, 23}, {3, 18}, {4, 14}, {5, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh({u"normal", 1});
        c_med& mine = armed_mine(150, 1300);
        mine.state = c.state;
        mine.timer = 10;
        mine.i1 = 1000;  // past every fuse step
        mine.i2 = 4;
        std::vector<int> seen;
        for (int u = 1; u <= 70; ++u) {
            behave(mine);
            seen.push_back(mine.i2);
        }
        for (size_t u = 0; u < seen.size(); ++u) {
            const int expected = c.period == 0 ? 4 : static_cast<int>(4 + u + 1) % c.period;
            EXPECT_EQ(seen[u], expected) << "update " << u + 1;
        }
    }
    fresh({u"normal", 1});
    c_med& stepping = armed_mine(150, 1300);
    stepping.timer = 10;
    stepping.state = 1;
    stepping.i1 = 349;
    stepping.i2 = 17;
    behave(stepping);
    EXPECT_EQ(stepping.state, 2);
    EXPECT_EQ(stepping.i2, 1);
}

// The speed along the heading from the target to the mine falls by 0.1 an update down to the
// difficulty's limit (easy -0.6, normal -0.7, hard -0.9), so the mine closes in; an unknown
// difficulty leaves the speed as it is. A hit's 2.0 drives it away, slowing by 0.1 an update, and
// from the 22nd update it creeps back.
TEST_F(Area6Mine, CreepsToTheLimitAndAHitKnocksItBack) {
    struct Case {
        GameSetup setup;
        float limit;  // NAN: no limit, the speed stands
    };
    const Case cases[] = {{{u"easy", 1}, -0.6f},  {{u"easy", 2}, -0.6f},  {{u"normal", 1}, -0.7f},
                          {{u"normal", 2}, -0.7f}, {{u"hard", 1}, -0.9f}, {{u"hard", 2}, -0.9f},
                          {{u"extreme", 1}, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        c_med& mine = armed_mine(150, 1300);
        mine.timer = 10;
        mine.f3 = 90.0f;  // the target lies to the left: closing in is moving left
        if (std::isnan(c.limit)) mine.f2 = -0.3f;
        float speed_seen = mine.f2;
        for (int u = 1; u <= 40; ++u) {
            const float x = mine.x;
            const float y = mine.y;
            behave(mine);
            EXPECT_NEAR(mine.x - x, speed_seen, 1e-4f) << "moved by the speed it started the update with, " << u;
            EXPECT_NEAR(mine.y - y, 0.0f, 1e-3f);
            speed_seen = mine.f2;
        }
        if (std::isnan(c.limit)) {
            EXPECT_EQ(mine.f2, -0.3f);
            continue;
        }
        EXPECT_LE(mine.f2, c.limit + 1e-6f);
        EXPECT_GT(mine.f2, c.limit - 0.1f + 1e-6f) << "one step at most past the limit";
        EXPECT_LT(mine.x, 150.0f - 20.0f);

        // The hit pass sets 2.0: away for 20 updates, then back.
        mine.f2 = 2.0f;
        std::vector<float> moves;
        for (int u = 1; u <= 30; ++u) {
            const float x = mine.x;
            behave(mine);
            moves.push_back(mine.x - x);
        }
        EXPECT_NEAR(moves[0], 2.0f, 1e-4f);
        for (size_t i = 0; i < 20; ++i) EXPECT_GT(moves[i], 0.0f) << "away, update " << i + 1;
        EXPECT_NEAR(moves[20], 0.0f, 1e-4f);
        for (size_t i = 21; i < moves.size(); ++i) EXPECT_LT(moves[i], 0.0f) << "back, update " << i + 1;
        for (size_t i = 1; i < 20; ++i) EXPECT_NEAR(moves[i - 1] - moves[i], 0.1f, 1e-4f);
    }
}

// The heading the contact pass keeps runs from the target's point to the mine; a negative speed
// steps back along it, straight at the target, whichever side the target is on.
TEST_F(Area6Mine, CreepsStraightAtTheTarget) {
    struct Case {
        const char* what;
        float tx, ty;  // the target's point
    };
    const Case cases[] = {{"above", 150.0f, 1200.0f}, {"below", 150.0f, 1400.0f}, {"left", 50.0f, 1300.0f},
                          {"right", 250.0f, 1300.0f}, {"up and left", 80.0f, 1230.0f}, {"down and right", 230.0f, 1390.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh({u"hard", 1});
        c_med& mine = armed_mine(150, 1300);
        mine.timer = 10;
        mine.f3 = point_angle(c.tx, c.ty, mine.x, mine.y);
        mine.f2 = -0.5f;
        const float before = point_distance(c.tx, c.ty, mine.x, mine.y);
        behave(mine);
        EXPECT_NEAR(point_distance(c.tx, c.ty, mine.x, mine.y), before - 0.5f, 1e-3f);
    }
}

// With two players the target is the nearer by the distances the contact pass keeps (player 1 on a
// tie), chosen anew in every update; through the passes the mine turns to the other player as soon
// as he is the nearer, one update after the measure (it steers by the heading of the pass before).
TEST_F(Area6Mine, TargetsTheNearerOfTwoPlayers) {
    struct Case {
        float f9, f10;
        int target;
    };
    const Case cases[] = {{10.0f, 20.0f, 0}, {20.0f, 10.0f, 1}, {15.0f, 15.0f, 0}, {0.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        fresh({u"normal", 2});
        c_med& mine = armed_mine(150, 1300);
        mine.timer = 10;
        mine.i7 = 1 - c.target;
        mine.f9 = c.f9;
        mine.f10 = c.f10;
        behave(mine);
        EXPECT_EQ(mine.i7, c.target) << c.f9 << " " << c.f10;
    }

    fresh({u"normal", 2});
    // Player 1's middle (119, 1221) is 100 pixels above the mine, player 2's (219, 1301) 60 right.
    c_player2& p1 = topdown_player(0, 100, 1200);
    topdown_player(1, 200, 1280);
    c_med& mine = place(160, 1301, k_mine);
    std::vector<int> targets;
    std::vector<float> xs;
    for (int u = 1; u <= 30; ++u) {
        set_clocks(u);
        update_actor_list();
        targets.push_back(mine.i7);
        xs.push_back(mine.x);
    }
    EXPECT_EQ(targets[0], 0) << "no distances measured before the first pass";
    for (size_t i = 1; i < targets.size(); ++i) EXPECT_EQ(targets[i], 1) << i + 1;
    for (size_t i = 2; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]) << "toward player 2, update " << i + 1;
    EXPECT_NEAR(mine.y, 1301.0f, 0.5f);

    // Player 1 steps close on the left (his middle 31 from the mine, player 2's about 41): the pass of
    // the next update measures it, the update after turns the target, the one after that moves to him.
    p1.x = 130.0f;
    p1.y = 1280.0f;
    p1.base_y = p1.y;
    update_actor_list();
    EXPECT_EQ(mine.i7, 1);
    EXPECT_LT(mine.f9, mine.f10);
    update_actor_list();
    EXPECT_EQ(mine.i7, 0);
    const float x_before = mine.x;
    update_actor_list();
    EXPECT_LT(mine.x, x_before);
    EXPECT_EQ(mine.remove, 0);
}

// A held mine (i6 not 0) in view at a camera stop neither arms, burns its fuse nor moves, even if
// it was armed and moving before the hold; its frame still turns on anim_clock_3.
TEST_F(Area6Mine, AHeldMineNeitherArmsNorMoves) {
    for (int armed : {0, 1}) {
        SCOPED_TRACE(armed);
        fresh({u"hard", 1});
        c_med& mine = place(150, 1300, k_mine);
        mine.i3 = armed;
        mine.i6 = 1;
        mine.f2 = 2.0f;
        mine.f3 = 90.0f;
        mine.i1 = 299;
        const int seed = random_seed;
        for (int u = 1; u <= 12; ++u) {
            set_clocks(u);
            behave(mine);
        }
        EXPECT_EQ(mine.i3, armed);
        EXPECT_EQ(mine.timer, 0);
        EXPECT_EQ(mine.i1, 299);
        EXPECT_EQ(mine.state, 0);
        EXPECT_EQ(mine.x, 150.0f);
        EXPECT_EQ(mine.y, 1300.0f);
        EXPECT_EQ(mine.f2, 2.0f);
        EXPECT_EQ(random_seed, seed);
        EXPECT_EQ(mine.frame, 0) << "clock 3 was 0 in updates 3, 6, 9 and 12: four steps of four frames";
    }
    // Its frames on their own: one step on each zero of anim_clock_3.
    fresh({u"hard", 1});
    c_med& turning = place(150, 1300, k_mine);
    turning.i6 = 1;
    for (int u = 1; u <= 7; ++u) {
        set_clocks(u);
        behave(turning);
    }
    EXPECT_EQ(turning.frame, 2);
}

}  // namespace test_area6_mine
}  // namespace zv::test

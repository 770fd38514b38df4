// The last boss's body (kind 98): its first update (pupils from the spawn position, pod sockets 4
// and 10, web counters idle at -1, the fight's globals cleared), final_boss_y from the boss's y,
// the arena sent on from 8 to 9 when the timer becomes 391, the pupils put back on their box with
// a drift pointing inwards, the web balls at counter 8 on each side and the counters' reset at 14,
// the followed side 0 while fewer than two players play, and the shot-stopping band 73 / 61.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/placement.h"
#include "actors/player_shot_hits.h"
#include "actors/projectile.h"
#include "behaviours/areas6to7/last_boss.h"
#include "behaviours/areas6to7/last_boss_parts.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_last_boss_body {

constexpr int k_boss = 98;
constexpr int k_puff = 87, k_web = 94;
constexpr float k_x = 8326.0f, k_y = 249.0f;

// Every animation clock the body reads, away from 0: no counter moves, no puff leaves.
void quiet_clocks() {
    anim_clock_2 = 1;
    anim_clock_3 = 1;
    anim_clock_4 = 1;
    anim_clock_5 = 1;
    anim_clock_6 = 1;
    anim_clock_7 = 1;
    anim_clock_8 = 1;
    anim_clock_28 = 1;
    anim_clock_360 = anim_clock_420 = anim_clock_480 = 359;
}

// The clocks as they stand `u` updates into a game.
void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5},
                          {&anim_clock_6, 6}, {&anim_clock_7, 7}, {&anim_clock_8, 8}, {&anim_clock_28, 28}});
}

class LastBossBody : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        start_game({u"easy", 1});
        current_area = 7;
        area_progress = 8;
        quiet_clocks();
    }

    // The boss as the arena's event makes it: only its position given.
    static c_med& boss(float x = k_x, float y = k_y) {
        c_med& b = place(0, 0, k_boss);
        b.x = x;
        b.y = y;
        return b;
    }
    // A boss past its first update, with its counters where no timed change falls in the next one.
    static c_med& settled_boss() {
        c_med& b = boss();
        b.timer = 10;
        b.i14 = b.i18 = 10;
        b.i19 = b.i20 = 10;
        b.p1_hits = b.p2_hits = -1;
        b.f6 = k_x + 107.0f;
        b.f8 = k_y + 87.0f;
        b.f7 = k_x + 216.0f;
        b.f19 = k_y + 87.0f;
        return b;
    }
};

// The first update sets the boss up from where it was made and clears the fight; final_boss_y,
// last_boss_defeated and the arena column are not its set-up's to clear.
TEST_F(LastBossBody, TheFirstUpdateSetsUpPupilsSocketsWebsAndTheFight) {
    struct Case {
        float x, y;
    };
    const Case cases[] = {{8326.0f, 249.0f}, {8326.0f, 1470.5f}, {100.25f, -20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        fresh_world();
        start_game({u"easy", 1});
        current_area = 7;
        area_progress = 8;
        quiet_clocks();
        boss_phase = 5;
        last_boss_part_counter = 17;
        boss_stage_frames = 44;
        last_boss_event_timer = 300;
        last_boss_step = 3;
        for (int part = 6; part <= 16; ++part) *last_boss_part_state(part) = part % 2 == 0 ? -1 : 1;
        last_boss_defeated = true;
        arena_column_state = 2;
        c_med& b = boss(c.x, c.y);
        behave_last_boss(b);
        EXPECT_EQ(b.timer, 1);
        EXPECT_FLOAT_EQ(b.f6, c.x + 107.0f);
        EXPECT_FLOAT_EQ(b.f8, c.y + 87.0f);
        EXPECT_FLOAT_EQ(b.f7, c.x + 216.0f);
        EXPECT_FLOAT_EQ(b.f19, c.y + 87.0f);
        EXPECT_EQ(b.i33, 4);
        EXPECT_EQ(b.i32, 10);
        EXPECT_EQ(b.p1_hits, -1);
        EXPECT_EQ(b.p2_hits, -1);
        EXPECT_EQ(boss_phase, 0);
        EXPECT_EQ(last_boss_part_counter, 0);
        EXPECT_EQ(boss_stage_frames, 0);
        EXPECT_EQ(last_boss_event_timer, 0);
        EXPECT_EQ(last_boss_step, 0);
        for (int part = 6; part <= 16; ++part) {
            EXPECT_EQ(*last_boss_part_state(part), 0) << "part " << part;
        }
        EXPECT_TRUE(last_boss_defeated);
        EXPECT_EQ(arena_column_state, 2);
        EXPECT_EQ(final_boss_y, static_cast<int>(c.y + 108.0f));
        EXPECT_EQ(b.i4, 1);
        EXPECT_EQ(b.i48, 73);
    }
}

// The set-up runs once: a later update leaves the fight's globals to the parts that raise them.
TEST_F(LastBossBody, TheSetUpRunsOnlyInTheFirstUpdate) {
    c_med& b = boss();
    behave_last_boss(b);
    last_boss_part_counter = 1;
    boss_phase = 1;
    last_boss_part_state_9 = 1;
    b.p1_hits = 7;
    behave_last_boss(b);
    EXPECT_EQ(b.timer, 2);
    EXPECT_EQ(last_boss_part_counter, 1);
    EXPECT_EQ(boss_phase, 1);
    EXPECT_EQ(last_boss_part_state_9, 1);
    EXPECT_EQ(b.p1_hits, 7);
}

// final_boss_y is int(y + 108) of the y the boss stands at when it acts, whatever moves it after.
TEST_F(LastBossBody, FinalBossYFollowsTheBossesY) {
    const float ys[] = {249.0f, 1470.9f, 1471.0f, -0.5f, -108.5f};
    c_med& b = settled_boss();
    for (float y : ys) {
        b.y = y;
        behave_last_boss(b);
        EXPECT_EQ(final_boss_y, static_cast<int>(y + 108.0f)) << "y " << y;
        b.y = y + 300.0f;  // the script's move after the boss has acted
        EXPECT_EQ(final_boss_y, static_cast<int>(y + 108.0f)) << "y " << y;
    }
}

// Waiting at progress 8 the arena goes on to 9 in the update in which the timer becomes 391; any
// other progress is left alone.
TEST_F(LastBossBody, TheOpeningSendsTheArenaOnAtTimer391) {
    c_med& b = boss();
    for (int u = 1; u <= 390; ++u) {
        set_clocks(u);
        behave_last_boss(b);
        if (area_progress != 8) {
            ADD_FAILURE() << "progress moved at timer " << b.timer;
            break;
        }
    }
    set_clocks(391);
    behave_last_boss(b);
    EXPECT_EQ(b.timer, 391);
    EXPECT_EQ(area_progress, 9);
    for (int progress : {7, 9, 12}) {
        fresh_world();
        start_game({u"easy", 1});
        quiet_clocks();
        area_progress = progress;
        c_med& other = boss();
        other.timer = 500;
        behave_last_boss(other);
        EXPECT_EQ(area_progress, progress);
    }
}

// A pupil pushed past an edge of its box is put on that edge and, in the same update, gets a new
// drift that points back inwards: the next draw of the generator, 0 to 0.7 towards the inside.
TEST_F(LastBossBody, APupilOvershootingItsBoxTurnsInwards) {
    struct Case {
        const char* what;
        bool right_pupil;
        float dx, dy;  // the pupil's position before the update, from the boss
        float drift_x, drift_y;
        float edge_dx, edge_dy;  // where it must stand
        bool x_turns;           // which drift is drawn
        float sign;             // the sign of the new drift
    };
    const Case cases[] = {
        {"left past its left edge", false, 98.2f, 87.0f, -0.5f, 0.0f, 98.0f, 87.0f, true, 1.0f},
        {"left past its right edge", false, 114.8f, 87.0f, 0.5f, 0.0f, 115.0f, 87.0f, true, -1.0f},
        {"left past its bottom", false, 107.0f, 91.9f, 0.0f, 0.3f, 107.0f, 92.0f, false, -1.0f},
        {"left past its top", false, 107.0f, 83.1f, 0.0f, -0.3f, 107.0f, 83.0f, false, 1.0f},
        {"right past its left edge", true, 208.2f, 87.0f, -0.5f, 0.0f, 208.0f, 87.0f, true, 1.0f},
        {"right past its right edge", true, 224.8f, 87.0f, 0.5f, 0.0f, 225.0f, 87.0f, true, -1.0f},
        {"right past its bottom", true, 216.0f, 91.9f, 0.0f, 0.3f, 216.0f, 92.0f, false, -1.0f},
        {"right past its top", true, 216.0f, 83.1f, 0.0f, -0.3f, 216.0f, 83.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        start_game({u"easy", 1});
        quiet_clocks();
        c_med& b = settled_boss();
        float& px = c.right_pupil ? b.f7 : b.f6;
        float& py = c.right_pupil ? b.f19 : b.f8;
        float& drift_x = c.right_pupil ? b.f11 : b.f9;
        float& drift_y = c.right_pupil ? b.f12 : b.f10;
        px = k_x + c.dx;
        py = k_y + c.dy;
        drift_x = c.drift_x;
        drift_y = c.drift_y;
        random_seed = 1234;
        Generator g{1234};
        const float expected = g.next(0.0f, 0.7f * c.sign);
        behave_last_boss(b);
        EXPECT_FLOAT_EQ(px, k_x + c.edge_dx);
        EXPECT_FLOAT_EQ(py, k_y + c.edge_dy);
        const float turned = c.x_turns ? drift_x : drift_y;
        const float kept = c.x_turns ? drift_y : drift_x;
        EXPECT_FLOAT_EQ(turned, expected);
        EXPECT_GE(turned * c.sign, 0.0f);
        EXPECT_FLOAT_EQ(kept, c.x_turns ? c.drift_y : c.drift_x);
        EXPECT_EQ(random_seed, g.seed) << "one draw only";
    }
}

// Each pupil's counter restarts at a random 0 to 20 after 49; at 49 the pupil draws a new drift,
// x then y, each in [-0.7, 0.7). The pupils rest from state 16 on.
TEST_F(LastBossBody, PupilsTakeANewDriftAt49AndRestFromState16) {
    c_med& b = settled_boss();
    b.i19 = 48;
    b.i20 = 49;
    random_seed = 1234;
    Generator g{1234};
    const float fx = g.next(-0.7f, 0.7f);
    const float fy = g.next(-0.7f, 0.7f);
    const int restart = static_cast<int>(g.next(0.0f, 21.0f));
    behave_last_boss(b);
    EXPECT_EQ(b.i19, 49);
    EXPECT_FLOAT_EQ(b.f9, fx);
    EXPECT_FLOAT_EQ(b.f10, fy);
    EXPECT_FLOAT_EQ(b.f6, k_x + 107.0f + fx);
    EXPECT_EQ(b.i20, restart);
    for (int state : {16, 17, 19}) {
        fresh_world();
        start_game({u"easy", 1});
        quiet_clocks();
        c_med& resting = settled_boss();
        resting.state = state;
        resting.i19 = 48;
        resting.f9 = 0.5f;
        behave_last_boss(resting);
        EXPECT_EQ(resting.i19, 48) << "state " << state;
        EXPECT_FLOAT_EQ(resting.f6, k_x + 107.0f) << "state " << state;
    }
}

// A side's web counter, once above 5, climbs on clock 6 and drops a ball at 8: the left one from
// (x + 93, y + 92), the right one from (x + 204, y + 92) with ib 1, both frame 10. Between the clock's
// zeros it stands still.
TEST_F(LastBossBody, AWebBallFallsAtCounter8OnEachSide) {
    struct Case {
        bool right;
        int counter;
        int clock6;
        int after;
        int balls;
    };
    const Case cases[] = {
        {false, 5, 0, 5, 0}, {false, 6, 0, 7, 0}, {false, 7, 0, 8, 1}, {false, 7, 3, 7, 0}, {false, 8, 0, 9, 0},
        {false, -1, 0, -1, 0}, {true, 7, 0, 8, 1}, {true, 7, 1, 7, 0}, {true, 6, 0, 7, 0}, {true, 12, 0, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.right ? "right " : "left ") << c.counter << " clock " << c.clock6);
        fresh_world();
        start_game({u"easy", 1});
        quiet_clocks();
        anim_clock_6 = c.clock6;
        c_med& b = settled_boss();
        b.i7 = b.i22 = 2;  // a socket half shut: no reset
        int& counter = c.right ? b.p2_hits : b.p1_hits;
        counter = c.counter;
        behave_last_boss(b);
        EXPECT_EQ(counter, c.after);
        const auto balls = shots_of_type(k_web);
        ASSERT_EQ(static_cast<int>(balls.size()), c.balls);
        if (c.balls == 1) {
            EXPECT_EQ(static_cast<int>(balls[0]->x), c.right ? 8326 + 204 : 8326 + 93);
            EXPECT_EQ(static_cast<int>(balls[0]->y), 249 + 92);
            EXPECT_EQ(balls[0]->frame, 10);
            EXPECT_EQ(balls[0]->ib, c.right ? 1 : 0);
        }
    }
}

// At 14 or more a side's counter goes idle (-1) once its socket is fully open or shut (0 or 5),
// and the side to follow is drawn again; with the socket in between the counter waits.
TEST_F(LastBossBody, AWebCounterResetsAt14WithItsSocketOpenOrShut) {
    struct Case {
        bool right;
        int counter;
        int socket;
        bool resets;
    };
    const Case cases[] = {{false, 14, 0, true},  {false, 14, 5, true},  {false, 20, 5, true},  {false, 13, 0, false},
                          {false, 14, 3, false}, {true, 14, 0, true},   {true, 16, 5, true},   {true, 13, 5, false},
                          {true, 14, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.right ? "right " : "left ") << c.counter << " socket " << c.socket);
        fresh_world();
        start_game({u"easy", 2});
        quiet_clocks();
        c_med& b = settled_boss();
        int& counter = c.right ? b.p2_hits : b.p1_hits;
        int& socket = c.right ? b.i22 : b.i7;
        counter = c.counter;
        socket = c.socket;
        b.i45 = 7;
        random_seed = 1234;
        Generator g{1234};
        const int side = static_cast<int>(g.next(0.0f, 2.0f));
        behave_last_boss(b);
        if (c.resets) {
            EXPECT_EQ(counter, -1);
            EXPECT_EQ(b.i45, side);
        } else {
            EXPECT_EQ(counter, c.counter);
            EXPECT_EQ(b.i45, 7);
        }
    }
}

// With fewer than two players started or in play the webs always follow player 1's index 0.
TEST_F(LastBossBody, TheFollowedSideIs0WithOnePlayer) {
    struct Case {
        int count, in_play;
        bool kept;
    };
    const Case cases[] = {{1, 1, false}, {2, 1, false}, {1, 2, false}, {2, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " started, " << c.in_play << " in play");
        fresh_world();
        quiet_clocks();
        player_count = c.count;
        players_in_play = c.in_play;
        difficulty = u"easy";
        c_med& b = settled_boss();
        b.i45 = 1;
        behave_last_boss(b);
        EXPECT_EQ(b.i45, c.kept ? 1 : 0);
    }
}

// The shot-stopping band is 73 high until the heart is out (state 15 or 16), 61 from then on, even
// when the boss has moved on to its later states.
TEST_F(LastBossBody, TheBandIs73UntilTheHeartIsOutThen61) {
    c_med& b = settled_boss();
    const int states[] = {0, 1, 7, 14, 15, 16, 17, 19};
    const int bands[] = {73, 73, 73, 73, 61, 61, 61, 61};
    for (size_t i = 0; i < std::size(states); ++i) {
        b.state = states[i];
        behave_last_boss(b);
        EXPECT_EQ(b.i48, bands[i]) << "state " << states[i];
    }
    fresh_world();
    start_game({u"easy", 1});
    quiet_clocks();
    c_med& late = settled_boss();
    late.state = 17;
    behave_last_boss(late);
    EXPECT_EQ(late.i48, 73) << "state 17 without the heart ever out";
}

// The heart's flash runs down to 0 and stops there; the pulse steps on clock 2, 0 to 4.
TEST_F(LastBossBody, TheFlashRunsDownAndThePulseStepsOnClock2) {
    c_med& b = settled_boss();
    b.i34 = 2;
    last_boss_pulse_frame = 4;
    anim_clock_2 = 0;
    behave_last_boss(b);
    EXPECT_EQ(b.i34, 1);
    EXPECT_EQ(last_boss_pulse_frame, 0);
    anim_clock_2 = 1;
    behave_last_boss(b);
    behave_last_boss(b);
    EXPECT_EQ(b.i34, 0);
    EXPECT_EQ(last_boss_pulse_frame, 0);
}

// Puffs leave on clock 6 while the state is below 17, from (x + 160 +- 57, y + 52 +- 8), x drawn
// first.
TEST_F(LastBossBody, PuffsLeaveOnClock6BelowState17) {
    const int states[] = {0, 14, 16, 17, 18};
    for (int state : states) {
        SCOPED_TRACE(state);
        fresh_world();
        start_game({u"easy", 1});
        quiet_clocks();
        anim_clock_6 = 0;
        c_med& b = settled_boss();
        b.state = state;
        random_seed = 1234;
        Generator g{1234};
        const float px = k_x + 160.0f + g.next(-57.0f, 57.0f);
        const float py = k_y + 52.0f + g.next(-8.0f, 8.0f);
        behave_last_boss(b);
        const auto puffs = shots_of_type(k_puff);
        ASSERT_EQ(puffs.size(), state < 17 ? 1u : 0u);
        if (!puffs.empty()) {
            EXPECT_EQ(static_cast<int>(puffs[0]->x), static_cast<int>(px));
            EXPECT_EQ(static_cast<int>(puffs[0]->y), static_cast<int>(py));
        }
    }
}

// The pod sockets close one step on clock 4: the left one while the boss phase is 1, the right one
// (down to 6) while it is 2; after the heart they close on their own pod's return, both at once.
TEST_F(LastBossBody, PodSocketsCloseByPhaseAndAfterTheHeartByReturn) {
    struct Case {
        int state, phase, left_back, right_back;
        int left_before, right_before;
        int left_after, right_after;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 4, 10, 3, 10},  {0, 1, 0, 0, 0, 10, 0, 10},  {0, 2, 0, 0, 4, 10, 4, 9},
        {0, 2, 0, 0, 4, 6, 4, 6},    {15, 0, 1, 2, 4, 10, 4, 10}, {16, 0, 1, 2, 4, 10, 3, 9},
        {16, 1, 0, 2, 4, 10, 4, 9},  {16, 0, 1, 0, 1, 10, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " phase " << c.phase << " returned " << c.left_back
                                        << "/" << c.right_back << " from " << c.left_before << "/" << c.right_before);
        fresh_world();
        start_game({u"easy", 1});
        quiet_clocks();
        anim_clock_4 = 0;
        c_med& b = settled_boss();
        b.state = c.state;
        b.i4 = 10;
        b.i33 = c.left_before;
        b.i32 = c.right_before;
        boss_phase = c.phase;
        left_pod_returned = c.left_back;
        right_pod_returned = c.right_back;
        behave_last_boss(b);
        EXPECT_EQ(b.i33, c.left_after);
        EXPECT_EQ(b.i32, c.right_after);
    }
}

// Through the actor pass, with the heart out (state 15, past its 50th update): a shot in the heart's
// lowest rectangle counts and lights the flash only while y + 102 is below the jaw's y f2; a shot
// in the jaw pushes the jaw's speed f1 up (negative), where it otherwise only gains its fall of
// 0.07. Outside state 15 the heart takes nothing.
TEST_F(LastBossBody, TheHeartCountsHitsOnlyUnderTheRaisedJawAndShotsPushTheJaw) {
    struct Case {
        const char* what;
        int state;
        float jaw_dy;  // f2 from y
        bool at_jaw;   // the shot goes into the jaw instead of the heart
        int hits;
        bool flash;
        bool pushed;
    };
    const Case cases[] = {
        {"heart, jaw at y + 101", 15, 101.0f, false, 1, true, false},
        {"heart, jaw at y + 102", 15, 102.0f, false, 0, false, false},
        {"heart, jaw at y + 110", 15, 110.0f, false, 0, false, false},
        {"jaw", 15, 80.0f, true, 0, false, true},
        {"heart before the heart is out", 14, 101.0f, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        start_game({u"easy", 1});
        quiet_clocks();
        anim_clock_2 = 0;  // the jaw's rectangle is tested on clock 2, the heart's on clock 3
        anim_clock_3 = 0;
        c_med& b = settled_boss();
        b.state = c.state;
        b.i4 = 300;
        b.i10 = 1;
        b.f2 = k_y + c.jaw_dy;
        b.f3 = k_y + 111.0f;
        b.target_player = 1;
        b.i7 = b.i22 = 2;
        const float px = c.at_jaw ? k_x + 150.0f : k_x + 155.0f;
        const float py = c.at_jaw ? b.f2 - 60.0f : b.f3 + 22.0f;
        ShotProbe probe{0, 0};
        ASSERT_TRUE(player_shot_probe(1, probe));
        place_player_shot(1, px + static_cast<float>(probe.offset), py + static_cast<float>(probe.offset), 0, 0, 0);
        update_actor_list();
        EXPECT_EQ(b.hit_count, c.hits);
        EXPECT_EQ(b.i34, c.flash ? 7 : 0);
        if (c.pushed) {
            EXPECT_LT(b.f1, -0.5f);
        } else {
            EXPECT_FLOAT_EQ(b.f1, 0.07f);  // only the jaw's own fall, gained in the boss's update
        }
    }
}

}  // namespace test_last_boss_body
}  // namespace zv::test

// Area 5's worms, bubbles and eggs, alone and through the actor pass: the worm's cycle counted from
// the area's start (rearing up at 100, sinking at its time by difficulty), its segment spacing, its
// hits on every segment in every state and its touch only while flat, its bubbles inside the view's
// window and its death burst; the bubble's hatching, float, wobble, burst by a shot (explosion,
// points, one aimed shot) or on a player (explosion only) and its leaving the view; the egg's pop by
// one hit or the bomb, its drops (type 1 only), its open time by difficulty and its closing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area5_worms {

// Every clock these kinds read, as it stands in update `u` of a game.
void set_clocks(int u) { set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_4, 4}, {&anim_clock_5, 5}}); }

// A state in which none of the three clocks beats.
void quiet_clocks() {
    anim_clock_2 = 1;
    anim_clock_4 = 1;
    anim_clock_5 = 1;
}

constexpr int k_sink_times[] = {367, 367, 400, 400, 440, 440};
constexpr int k_worm_limits[] = {6, 10, 8, 13, 12, 17};

// The segment spacing (i14, i18) by rear-up level.
constexpr std::pair<int, int> k_spacing[] = {{11, 0}, {11, 1}, {10, 2}, {9, 3}, {8, 4}, {5, 5}, {2, 6}, {1, 6}, {2, 6}};

class Area5Creatures : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_bubble, &snd_explo2, &snd_explo5});
        camera_x = 0.0f;
        camera_y = 0.0f;
        quiet_clocks();
    }

    static c_player& standing_player(int index, float x, float y) {
        return *place_player(index, x, y, 1, 3, 0, 0, 24, 36);
    }


    // A player shot whose 5 by 5 probe lies inside the 11 by 11 square at (x, y), touching no
    // neighbour 11 to either side.
    static void shoot_square(int x, int y, int owner) {
        place_player_shot(1, static_cast<float>(x) + 5.5f, static_cast<float>(y) + 5.5f, 0, 0, owner);
    }

    // A worm reared fully up (level 8), blowing, with its counter at `counter`.
    static c_med& blowing_worm(int x, int y, int counter) {
        c_med& worm = place(x, y, 50);
        worm.state = 1;
        worm.frame = 8;
        worm.i4 = 8;
        worm.timer = 200;
        worm.i7 = counter;
        return worm;
    }

    // A bubble that has hatched and floats.
    static c_med& floating_bubble(float x, float y) {
        c_med& bubble = place(0, 0, 113);
        bubble.x = x;
        bubble.y = y;
        bubble.state = 1;
        bubble.i1 = 1;
        bubble.i2 = 20;
        bubble.i14 = 1;
        bubble.frame = 5;
        bubble.f2 = x;
        bubble.f3 = y;
        return bubble;
    }
};

using Area5Worm = Area5Creatures;
using Area5Bubble = Area5Creatures;
using Area5Egg = Area5Creatures;

// ---- Worm (kind 50) -----------------------------------------------------------------------------------

// Over two cycles from the area's start: flat to update 100, rearing up one level on each beat of
// anim_clock_4 to level 8, sinking at the sink time of the column one level a beat, flat again from
// level 0; its clock wraps at 580. A worm in view and one far outside go in step.
TEST_F(Area5Worm, CyclesInStepByDifficulty) {
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        camera_x = 0.0f;
        c_med& near = place(100, 100, 50);
        c_med& far = place(9000, 100, 50);
        const int sink = k_sink_times[column];
        std::vector<std::pair<int, int>> states;  // (update, new state)
        int top_at = 0;
        int prev_state = 0;
        for (int u = 1; u <= 1160; ++u) {
            set_clocks(u);
            behave(near);
            behave(far);
            ASSERT_EQ(near.timer, u % 580);
            ASSERT_EQ((std::vector<int>{near.state, near.frame, near.i4, near.i14, near.i18}),
                      (std::vector<int>{far.state, far.frame, far.i4, far.i14, far.i18}))
                << "update " << u;
            if (near.state != prev_state) states.emplace_back(u, near.state);
            prev_state = near.state;
            if (near.state != 0) {
                ASSERT_EQ(near.i4, near.frame);
                ASSERT_EQ(near.i14, k_spacing[near.i4].first);
                ASSERT_EQ(near.i18, k_spacing[near.i4].second);
            }
            if (u < 580 && near.state == 1 && near.frame == 8 && top_at == 0) top_at = u;
        }
        // Up at 100 with level 0 (the beat of update 100 came first), level 8 on the eighth beat after.
        EXPECT_EQ(top_at, 132);
        // Sinking from the sink time, one level on each beat after it; flat at level 0.
        const int last_beat = (sink / 4 + 8) * 4;
        const std::vector<std::pair<int, int>> expected = {{100, 1}, {sink, 2}, {last_beat, 0},
                                                           {680, 1}, {580 + sink, 2}, {580 + last_beat, 0}};
        EXPECT_EQ(states, expected);
        EXPECT_EQ(near.remove, 0);
    }
}

// Lying flat it steps its idle frame 0..8 on anim_clock_4 and its idle counter 0..3 on anim_clock_5;
// a worm with a hold (i6) keeps its clock.
TEST_F(Area5Worm, IdlesWhileFlatAndHoldsItsClock) {
    c_med& worm = place(100, 100, 50);
    worm.frame = 8;
    worm.i7 = 3;
    set_clocks(20);  // both clocks beat
    behave(worm);
    EXPECT_EQ(worm.frame, 0);
    EXPECT_EQ(worm.i7, 0);
    EXPECT_EQ(worm.timer, 1);

    c_med& held = place(100, 100, 50);
    held.i6 = 1;
    held.timer = 99;
    run_updates(held, 1, 10, set_clocks);
    EXPECT_EQ(held.timer, 99);
    EXPECT_EQ(held.state, 0);
}

// The spacing follows the level; the pass hits the four squares it sets.
TEST_F(Area5Worm, SegmentSpacingByLevel) {
    for (int level = 0; level <= 8; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        fresh({u"easy", 1});
        c_med& worm = place(100, 100, 50);
        worm.state = 1;
        worm.frame = level;
        worm.i4 = level;
        worm.timer = 200;
        quiet_clocks();
        behave(worm);
        EXPECT_EQ(worm.i14, k_spacing[level].first);
        EXPECT_EQ(worm.i18, k_spacing[level].second);
    }
}

// Every segment takes hits in every state (and the hits sum up); touching it kills only while flat.
TEST_F(Area5Worm, HitsInEveryStateTouchKillsOnlyFlat) {
    struct Case {
        int state, level;
        int player_state;
    };
    const Case cases[] = {{0, 0, 13}, {1, 4, 1}, {1, 8, 1}, {2, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " level " << c.level);
        fresh({u"hard", 2});
        camera_x = 0.0f;
        const std::shared_ptr<c_med> worm = spawn_actor(100, 100, 50, 0, c.state, 200, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        worm->frame = c.level;
        worm->i4 = c.level;
        quiet_clocks();
        for (int k = 0; k < 4; ++k)
            shoot_square(100 + 39 - k * k_spacing[c.level].first, 100 + k * k_spacing[c.level].second, k % 2);
        update_actor_list();
        EXPECT_EQ(worm->damage, 4);
        EXPECT_EQ(worm->last_hitter, 1) << "the last shot of the list";

        // The tail square: a player whose box only reaches it.
        const int tail_x = 100 + 39 - 3 * k_spacing[c.level].first;
        const int tail_y = 100 + 3 * k_spacing[c.level].second;
        c_player& player = standing_player(0, static_cast<float>(tail_x - 23), static_cast<float>(tail_y - 20));
        update_actor_list();
        EXPECT_EQ(player.state, c.player_state);
    }
}

// Its hits on all four segments add up: at the limit of the column it lives; one more and its next
// update ends it with the sound, seven burst pieces and 170 points to the last hitter.
TEST_F(Area5Worm, DiesWhenTheSumOfHitsPassesTheLimit) {
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        started.clear();
        camera_x = 0.0f;
        const std::shared_ptr<c_med> worm = spawn_actor(100, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        quiet_clocks();
        for (int hit = 0; hit < k_worm_limits[column]; ++hit) {
            shoot_square(139 - (hit % 4) * 11, 100, 0);
            update_actor_list();
        }
        EXPECT_EQ(worm->damage, k_worm_limits[column]);
        update_actor_list();
        EXPECT_EQ(worm->remove, 0) << "at the limit it lives";
        shoot_square(106, 100, 1);
        update_actor_list();
        EXPECT_EQ(worm->remove, 0) << "the pass raises the damage after the behaviour";
        update_actor_list();
        EXPECT_EQ(worm->remove, 1);
        EXPECT_TRUE(actors_of_kind(50).empty());
        EXPECT_EQ(p2_score, 170);
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(shots_of_type(405).size(), 7u);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
    }
}

// The burst's seven pieces: headings in order at their offsets, moved by (15, 3) from level 5 on.
TEST_F(Area5Worm, DeathBurstByLevel) {
    struct Piece {
        float heading;
        int dx, dy;
    };
    const Piece pieces[] = {{45.0f, 21, 7}, {83.0f, 26, 5}, {25.0f, 18, 8}, {330.0f, 21, 9},
                            {300.0f, 23, 4}, {355.0f, 27, 6}, {260.0f, 20, 7}};
    struct Case {
        int level;
        int shift_x, shift_y;
    };
    const Case cases[] = {{0, 0, 0}, {4, 0, 0}, {5, 15, 3}, {8, 15, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        fresh({u"normal", 1});
        c_med& worm = place(0, 0, 50);
        worm.x = 100.5f;
        worm.y = 200.5f;
        worm.state = 3;
        worm.frame = c.level;
        worm.i4 = c.level;
        worm.timer = 200;
        worm.last_hitter = 0;
        quiet_clocks();
        behave(worm);
        const auto shots = shots_of_type(405);
        ASSERT_EQ(shots.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(shots[i]->x, static_cast<float>(100 + pieces[i].dx + c.shift_x)) << i;
            EXPECT_EQ(shots[i]->y, static_cast<float>(200 + pieces[i].dy + c.shift_y)) << i;
            EXPECT_EQ(shots[i]->fa, pieces[i].heading) << i;
            EXPECT_EQ(shots[i]->state, 0);
        }
        EXPECT_EQ(p1_score, 170);
        EXPECT_EQ(worm.remove, 1);
    }
}

// Bubbles only while camera_x - 50 < x < camera_x + 360; the sound needs camera_x - 30 < x <
// camera_x + 325 and y < camera_y + 260. A bubble leaves from (int(x + 38), int(y + 31)) with a
// heading rnd(-45, 45).
TEST_F(Area5Worm, BubblesAndTheirSoundInsideTheirWindows) {
    struct Case {
        float dx, dy;  // x - camera_x, y - camera_y
        bool blows, heard;
    };
    const Case cases[] = {{-50.0f, 100.0f, false, false}, {-49.0f, 100.0f, true, false}, {-30.0f, 100.0f, true, false},
                          {-29.0f, 100.0f, true, true},    {324.0f, 100.0f, true, true},  {325.0f, 100.0f, true, false},
                          {359.0f, 100.0f, true, false},   {360.0f, 100.0f, false, false}, {100.0f, 259.0f, true, true},
                          {100.0f, 260.0f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        fresh({u"easy", 1});
        started.clear();
        camera_x = 1000.0f;
        camera_y = 50.0f;
        c_med& worm = blowing_worm(0, 0, 9);
        worm.x = 1000.0f + c.dx;
        worm.y = 50.0f + c.dy;
        quiet_clocks();
        const float heading = predicted([] { return math_rnd_range(-45.0f, 45.0f); });
        behave(worm);
        const auto bubbles = actors_of_kind(113);
        ASSERT_EQ(bubbles.size(), c.blows ? 1u : 0u);
        EXPECT_EQ(worm.i7, c.blows ? 10 : 9);
        if (c.blows) {
            EXPECT_EQ(bubbles[0]->x, static_cast<float>(trunc_to_int(worm.x + 38.0f)));
            EXPECT_EQ(bubbles[0]->y, static_cast<float>(trunc_to_int(worm.y + 31.0f)));
            EXPECT_EQ(bubbles[0]->f1, heading);
            EXPECT_EQ((std::vector<int>{bubbles[0]->state, bubbles[0]->frame, bubbles[0]->timer, bubbles[0]->i1}),
                      (std::vector<int>{0, 0, 0, 0}));
        }
        EXPECT_EQ(heard(snd_bubble, sfx_channel_8), c.heard ? 1 : 0);
    }
}

// Fully up it blows one bubble every 34 updates, the first when its counter (starting from the idle
// counter's value) reaches 10; rising, sinking or lying it blows none.
TEST_F(Area5Worm, BlowsEvery34UpdatesOnlyFullyUp) {
    c_med& worm = blowing_worm(100, 100, 3);
    std::vector<int> blown;
    for (int u = 1; u <= 80; ++u) {
        const size_t before = actors_of_kind(113).size();
        set_clocks(u);
        behave(worm);
        if (actors_of_kind(113).size() > before) blown.push_back(u);
    }
    EXPECT_EQ(blown, (std::vector<int>{7, 41, 75}));

    for (int state : {0, 2}) {
        fresh({u"easy", 1});
        c_med& other = blowing_worm(100, 100, 9);
        other.state = state;
        quiet_clocks();
        behave(other);
        EXPECT_TRUE(actors_of_kind(113).empty()) << "state " << state;
    }
    fresh({u"easy", 1});
    c_med& rising = blowing_worm(100, 100, 9);
    rising.frame = 7;
    rising.i4 = 7;
    quiet_clocks();
    behave(rising);
    EXPECT_TRUE(actors_of_kind(113).empty()) << "level 7";
}

// In the update in which it blows a bubble, the passes after the behaviour work on the bubble (a
// hatching bubble takes no hit): the worm takes no hit in that update, and the shot is still there
// to hit it in the next. (A blowing worm stands reared up, so its touch is harmless anyway.)
// Disabled while the actor pass goes on working on the worm after the spawn (the worm takes the hit).
TEST_F(Area5Worm, TheBlowingUpdateLeavesTheWormOutOfThePasses) {
    camera_x = 0.0f;
    const std::shared_ptr<c_med> worm = spawn_actor(100, 100, 50, 8, 1, 200, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    worm->i4 = 8;
    worm->i7 = 9;
    quiet_clocks();
    shoot_square(139, 100, 0);
    update_actor_list();
    ASSERT_EQ(actors_of_kind(113).size(), 1u);
    EXPECT_EQ(worm->damage, 0);
    update_actor_list();
    EXPECT_EQ(worm->damage, 1);
}

// Gone once x < camera_x - 150.
TEST_F(Area5Worm, LeavesBehindTheView) {
    for (const auto& [dx, gone] : {std::pair{-151.0f, true}, std::pair{-150.0f, false}}) {
        fresh({u"easy", 1});
        camera_x = 500.0f;
        c_med& worm = place(0, 100, 50);
        worm.x = 500.0f + dx;
        quiet_clocks();
        behave(worm);
        EXPECT_EQ(worm.remove, gone ? 1 : 0) << dx;
        EXPECT_TRUE(shots_of_type(405).empty());
    }
}

// ---- Bubble (kind 113) --------------------------------------------------------------------------------

// Its first update draws its two wobble rates in order; it hatches through frames 0, 1, 2, 4 .. 8,
// then loops 3 .. 8, each for 4 updates, and floats 8 updates after hatching.
TEST_F(Area5Bubble, HatchesAndStartsToFloat) {
    c_med& bubble = place(100, 100, 113);
    bubble.f1 = 0.0f;
    struct Rates {
        float across, down;
    };
    const Rates r = predicted([] {
        const float a = math_rnd(1.0f);
        const float d = math_rnd(1.0f);
        return Rates{0.5f + 0.5f * a, 0.5f + 0.5f * d};
    });
    std::vector<int> frames;
    int floats_at = 0;
    for (int u = 1; u <= 48; ++u) {
        set_clocks(u);
        behave(bubble);
        if (u == 1) {
            EXPECT_EQ(bubble.f9, r.across);
            EXPECT_EQ(bubble.f10, r.down);
        }
        if (u % 4 == 0) frames.push_back(bubble.frame);
        if (bubble.state == 1 && floats_at == 0) floats_at = u;
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7}));
    EXPECT_EQ(floats_at, 19) << "hatched in update 12, eight updates of i2 from there";
    EXPECT_TRUE(bubble.shot_through);
}

// Hatching, the creature sits at the bubble's point; floating it sits at the offsets, which move by
// their rates; the bubble moves 0.5 along its heading (0 down, positive right).
TEST_F(Area5Bubble, FloatsAlongItsHeadingWithItsCreature) {
    c_med& hatching = place(100, 100, 113);
    hatching.i14 = 1;
    hatching.f6 = 2.0f;
    hatching.f9 = 0.5f;
    quiet_clocks();
    behave(hatching);
    EXPECT_EQ(hatching.f2, 100.0f);
    EXPECT_EQ(hatching.f3, 100.0f);
    EXPECT_EQ(hatching.f6, 2.0f);
    EXPECT_EQ(hatching.x, 100.0f);

    c_med& bubble = floating_bubble(200.0f, 100.0f);
    bubble.f1 = 30.0f;
    bubble.f6 = 1.0f;
    bubble.f8 = -1.0f;
    bubble.f9 = 0.75f;
    bubble.f10 = 0.5f;
    behave(bubble);
    EXPECT_EQ(bubble.f2, 201.0f);
    EXPECT_EQ(bubble.f3, 99.0f);
    EXPECT_EQ(bubble.f6, 1.75f);
    EXPECT_EQ(bubble.f8, -0.5f);
    EXPECT_FLOAT_EQ(bubble.x, 200.0f + 0.5f * sin_deg(30.0f));
    EXPECT_FLOAT_EQ(bubble.y, 100.0f + 0.5f * cos_deg(30.0f));
    EXPECT_EQ(bubble.f1, 30.0f) << "no turn before its first choice";
    EXPECT_EQ(bubble.i4, 1);
}

// After 40 floating updates it draws a turn rnd(-1, 1), then a delay int(-20 r); the turn is added
// to the heading in every floating update from then on.
TEST_F(Area5Bubble, TurnsEvery40To59Updates) {
    c_med& bubble = floating_bubble(200.0f, 100.0f);
    bubble.f1 = 10.0f;
    bubble.i4 = 39;
    bubble.f9 = 0.0f;
    bubble.f10 = 0.0f;
    quiet_clocks();
    struct Turn {
        float rate;
        int delay;
    };
    const Turn t = predicted([] {
        const float rate = math_rnd_range(-1.0f, 1.0f);
        const float delay = math_rnd(1.0f);
        return Turn{rate, trunc_to_int(-20.0f * delay)};
    });
    behave(bubble);
    EXPECT_EQ(bubble.f11, t.rate);
    EXPECT_EQ(bubble.i4, t.delay);
    EXPECT_LE(bubble.i4, 0);
    EXPECT_GE(bubble.i4, -19);
    EXPECT_EQ(bubble.f1, 10.0f + t.rate);
    behave(bubble);
    EXPECT_EQ(bubble.f1, 10.0f + t.rate + t.rate);
}

// The creature's offsets turn back at 4 and -3, the rate redrawn the other way: x first, then y.
TEST_F(Area5Bubble, CreatureWobblesBetweenItsBounds) {
    c_med& bubble = floating_bubble(200.0f, 100.0f);
    bubble.f6 = 3.5f;
    bubble.f9 = 1.0f;
    bubble.f8 = -2.5f;
    bubble.f10 = -1.0f;
    bubble.i22 = 1;
    quiet_clocks();
    const std::pair<float, float> rates = predicted([] {
        const float back = math_rnd_range(-1.0f, -0.4f);
        const float on = math_rnd_range(0.4f, 1.0f);
        return std::pair{back, on};
    });
    behave(bubble);
    EXPECT_EQ(bubble.f6, 4.0f);
    EXPECT_EQ(bubble.i7, 1);
    EXPECT_EQ(bubble.f9, rates.first);
    EXPECT_EQ(bubble.f8, -3.0f);
    EXPECT_EQ(bubble.i22, 0);
    EXPECT_EQ(bubble.f10, rates.second);
}

// A hatching bubble is not hit by a shot but kills a player who touches it and bursts: the
// explosion only, no sound, no points, no shot.
TEST_F(Area5Bubble, HatchingCannotBeShotButKillsOnTouch) {
    camera_x = 0.0f;
    const std::shared_ptr<c_med> bubble = spawn_actor(150, 100, 113, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    quiet_clocks();
    place_player_shot(1, 150.0f, 100.0f, 0, 0, 0);
    update_actor_list();
    EXPECT_EQ(bubble->damage, 0);
    EXPECT_EQ(bubble->state, 0);

    struct Case {
        float player_x;
        int player_state;
    };
    const Case cases[] = {{125.0f, 13}, {140.0f, 14}};  // bubble x 150 > player x + 12 only for 125
    for (const Case& c : cases) {
        fresh({u"easy", 2});
        started.clear();
        camera_x = 0.0f;
        const std::shared_ptr<c_med> b = spawn_actor(150, 100, 113, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        b->last_hitter = 0;
        c_player& player = standing_player(0, c.player_x, 80.0f);
        quiet_clocks();
        update_actor_list();
        EXPECT_EQ(player.state, c.player_state);
        EXPECT_EQ(b->state, 3);
        EXPECT_EQ(b->remove, 0) << "it bursts in its next update";
        update_actor_list();
        EXPECT_TRUE(actors_of_kind(113).empty());
        const auto blasts = shots_of_type(7);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->state, 2);
        EXPECT_TRUE(shots_of_type(19).empty());
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 0);
    }
}

// Shot while floating: the next update bursts it with the explosion, the sound, 10 points to the
// shooter and one aimed shot from the creature: target 3 with one player in play, int(rnd(2)) with two.
TEST_F(Area5Bubble, ShotBurstsIntoOneAimedShot) {
    for (int players : {1, 2}) {
        SCOPED_TRACE(testing::Message() << players << " in play");
        fresh({u"normal", players});
        started.clear();
        camera_x = 0.0f;
        const std::shared_ptr<c_med> bubble =
            spawn_actor(150, 100, 113, 0, 1, 0, 1, 20, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        bubble->i14 = 1;
        bubble->f6 = 1.5f;
        bubble->f8 = 2.5f;
        quiet_clocks();
        place_player_shot(1, 150.0f, 100.0f, 0, 0, players - 1);
        update_actor_list();
        EXPECT_EQ(bubble->damage, 1);
        EXPECT_EQ(bubble->state, 2);
        const int target = predicted([&] { return players == 2 ? trunc_to_int(math_rnd(2.0f)) : 3; });
        update_actor_list();
        EXPECT_TRUE(actors_of_kind(113).empty());
        const auto aimed = shots_of_type(19);
        ASSERT_EQ(aimed.size(), 1u);
        EXPECT_EQ(aimed[0]->ib, target);
        EXPECT_EQ(aimed[0]->state, 1);
        EXPECT_EQ(aimed[0]->x, static_cast<float>(trunc_to_int(bubble->f2)));
        EXPECT_EQ(aimed[0]->y, static_cast<float>(trunc_to_int(bubble->f3)));
        EXPECT_EQ(bubble->i12, target);
        EXPECT_EQ(shots_of_type(7).size(), 1u);
        EXPECT_EQ(players == 1 ? p1_score : p2_score, 10);
        EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
    }
}

// Past the view's margins (360 right, 40 left, 260 below, 20 above) it leaves without a shot,
// points or an explosion.
TEST_F(Area5Bubble, VanishesOffTheView) {
    struct Case {
        float dx, dy;
        bool gone;
    };
    const Case cases[] = {{360.5f, 100.0f, true}, {360.0f, 100.0f, false}, {-40.5f, 100.0f, true}, {-40.0f, 100.0f, false},
                          {100.0f, 260.5f, true},  {100.0f, 260.0f, false}, {100.0f, -20.5f, true}, {100.0f, -20.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        fresh({u"easy", 1});
        camera_x = 1000.0f;
        camera_y = 300.0f;
        c_med& bubble = place(0, 0, 113);
        bubble.x = 1000.0f + c.dx;
        bubble.y = 300.0f + c.dy;
        bubble.i14 = 1;
        quiet_clocks();
        behave(bubble);
        EXPECT_EQ(bubble.state, c.gone ? 4 : 0);
        EXPECT_EQ(bubble.remove, c.gone ? 1 : 0);
        EXPECT_TRUE(shots_of_type(7).empty());
        EXPECT_TRUE(shots_of_type(19).empty());
        EXPECT_EQ(p1_score, 0);
    }
}

// ---- Egg (kind 45) ------------------------------------------------------------------------------------

// Its type is copied from its state while closed; its first update draws its frame int(rnd(5)).
TEST_F(Area5Egg, FirstUpdateDrawsItsFrame) {
    for (int type : {0, 1}) {
        fresh({u"easy", 1});
        c_med& egg = place(100, 100, 45, type);
        quiet_clocks();
        const int frame = predicted([] { return trunc_to_int(math_rnd(5.0f)); });
        behave(egg);
        EXPECT_EQ(egg.frame, frame);
        EXPECT_EQ(egg.i3, type);
        EXPECT_EQ(egg.i7, 1);
        EXPECT_TRUE(egg.shot_through);
        behave(egg);
        EXPECT_EQ(egg.frame, frame) << "no draw after the first update";
    }
}

// One hit pops a closed egg (state 3, damage back to 0, the burst sound); the open egg cannot be hit
// and lets the shot through; touching the closed egg kills, the open one not.
TEST_F(Area5Egg, OneHitPopsAndTheOpenEggIsHarmless) {
    camera_x = 0.0f;
    const std::shared_ptr<c_med> egg = spawn_actor(150, 100, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    quiet_clocks();
    place_player_shot(1, 150.0f, 100.0f, 0, 0, 0);
    update_actor_list();
    EXPECT_EQ(egg->state, 3);
    EXPECT_EQ(egg->damage, 0);
    EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
    EXPECT_EQ(p1_score, 0);

    const std::shared_ptr<c_pats> shot = place_player_shot(1, 150.0f, 100.0f, 0, 0, 0);
    c_player& player = standing_player(0, 140.0f, 80.0f);
    update_actor_list();
    EXPECT_EQ(egg->state, 3);
    EXPECT_EQ(egg->damage, 0);
    EXPECT_EQ(shot->state, 0) << "the shot flies on";
    EXPECT_EQ(player.state, 1);

    fresh({u"easy", 1});
    camera_x = 0.0f;
    spawn_actor(150, 100, 45, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    c_player& touching = standing_player(0, 120.0f, 80.0f);
    quiet_clocks();
    update_actor_list();
    EXPECT_EQ(touching.state, 13);
}

// Type 1 sheds three drops in its first open update, each drawing its speed, its frame and its x
// offset in that order; type 0 sheds none. A second popping sheds three more.
TEST_F(Area5Egg, DropsOnlyFromTypeOneThreeEachPopping) {
    c_med& egg = place(0, 0, 45, 1);
    egg.x = 200.5f;
    egg.y = 100.5f;
    quiet_clocks();
    behave(egg);  // closed, first update
    egg.state = 3;
    struct Drop {
        float speed;
        int frame;
        int x;
    };
    const std::vector<Drop> expected = predicted([&] {
        std::vector<Drop> drops;
        for (int n = 0; n < 3; ++n) {
            const float speed = math_rnd(3.0f);
            const float frame = math_rnd(3.0f);
            const float spread = math_rnd(15.0f);
            drops.push_back({speed, trunc_to_int(frame), trunc_to_int(200.5f + spread - 6.0f)});
        }
        return drops;
    });
    behave(egg);
    auto drops = shots_of_type(66);
    ASSERT_EQ(drops.size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(drops[n]->fb, expected[n].speed) << n;
        EXPECT_EQ(drops[n]->frame, expected[n].frame) << n;
        EXPECT_EQ(drops[n]->x, static_cast<float>(expected[n].x)) << n;
        EXPECT_EQ(drops[n]->y, 103.0f);
        EXPECT_EQ(drops[n]->state, 1);
    }
    for (int u = 0; u < 10; ++u) behave(egg);
    EXPECT_EQ(shots_of_type(66).size(), 3u) << "only in the first open update";

    // Closed again (type 1 from i3), popped again: three more.
    egg.state = 4;
    egg.frame = 4;
    behave(egg);
    EXPECT_EQ(egg.state, 1);
    egg.state = 3;
    behave(egg);
    EXPECT_EQ(shots_of_type(66).size(), 6u);

    fresh({u"easy", 1});
    c_med& plain = place(200, 100, 45, 0);
    quiet_clocks();
    behave(plain);
    plain.state = 3;
    for (int u = 0; u < 5; ++u) behave(plain);
    EXPECT_TRUE(shots_of_type(66).empty());
}

// Open for 260, 250 or 220 updates by difficulty (counted from the first open update), then closing
// one frame on each beat of anim_clock_5 until past frame 3, then closed as its type, deadly again.
TEST_F(Area5Egg, OpenTimeByDifficultyThenClosesToItsType) {
    struct Case {
        GameSetup setup;
        int open_time;
    };
    const Case cases[] = {{{u"easy", 1}, 260}, {{u"easy", 2}, 260},   {{u"normal", 1}, 250},
                          {{u"normal", 2}, 250}, {{u"hard", 1}, 220}, {{u"hard", 2}, 220}};
    for (const Case& c : cases) {
        for (int type : {0, 1}) {
            SCOPED_TRACE(testing::Message() << describe(c.setup) << " type " << type);
            fresh(c.setup);
            c_med& egg = place(200, 100, 45, type);
            set_clocks(1);
            behave(egg);
            egg.state = 3;  // popped by the pass of update 1
            int closing_at = 0;
            int closed_at = 0;
            for (int u = 2; u <= 400 && closed_at == 0; ++u) {
                set_clocks(u);
                behave(egg);
                if (egg.state == 4 && closing_at == 0) closing_at = u;
                if (egg.state < 3) closed_at = u;
            }
            EXPECT_EQ(closing_at, 1 + c.open_time);
            // Frame 0 at closing; it passes 3 on the fourth beat of anim_clock_5 after.
            const int fourth_beat = (closing_at / 5 + 4) * 5;
            EXPECT_EQ(closed_at, fourth_beat);
            EXPECT_EQ(egg.state, type);
            EXPECT_EQ(egg.frame, 0);
            EXPECT_EQ(egg.i1, 0);
        }
    }
}

// The bomb leaves it in state 2: its next update opens it with the burst sound.
TEST_F(Area5Egg, BombPopOpensInTheNextUpdate) {
    c_med& egg = place(200, 100, 45, 1);
    quiet_clocks();
    behave(egg);
    egg.state = 2;
    behave(egg);
    EXPECT_EQ(egg.state, 3);
    EXPECT_EQ(egg.i3, 1);
    EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
    EXPECT_TRUE(shots_of_type(66).empty()) << "the drops come in the first open update";
    behave(egg);
    EXPECT_EQ(shots_of_type(66).size(), 3u);
}

// Gone once x < camera_x - 60; never destroyed otherwise.
TEST_F(Area5Egg, LeavesBehindTheView) {
    for (const auto& [dx, gone] : {std::pair{-60.5f, true}, std::pair{-60.0f, false}}) {
        fresh({u"easy", 1});
        camera_x = 500.0f;
        c_med& egg = place(0, 100, 45, 1);
        egg.x = 500.0f + dx;
        quiet_clocks();
        behave(egg);
        EXPECT_EQ(egg.remove, gone ? 1 : 0) << dx;
    }
}

}  // namespace test_area5_worms
}  // namespace zv::test

// Area 5's runner sources and barriers, alone and through the actor pass: the emitter's bursts of
// limit + 1 runners by difficulty and player count, the runner it loses near the view and its
// silence at x 6672 during the descent; the dropper's period, its side, its band and its long
// death; the rising shooter's stop under a box (or its endless rise), its fans on "hard", its
// death column and its wall; the pulsing blob's glow, its wall above the view's bottom and its
// death.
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
namespace test_area5_sources {

// Every clock these kinds read, as it stands in update `u` of a game.
void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5},
                          {&anim_clock_6, 6}, {&anim_clock_7, 7}, {&anim_clock_10, 10}});
}

constexpr int k_emitter_periods[] = {300, 290, 290, 340, 360, 360};
constexpr int k_dropper_periods[] = {80, 80, 80, 70, 70, 60};
constexpr int k_dropper_limits[] = {18, 26, 24, 33, 31, 43};
constexpr int k_shooter_limits[] = {14, 22, 19, 26, 25, 35};
constexpr int k_blob_limits[] = {16, 23, 19, 28, 27, 40};

class Area5Sources : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_explo2, &snd_head, &snd_worp});
        camera_x = 0.0f;
        camera_y = 0.0f;
        set_clocks(1);
    }

    // Runs the actor's behaviour alone in updates `first` to `last` (clocks by update) and gives
    // the update of every shot of `type` it left, one entry per shot.
    static std::vector<int> shot_updates(c_med& actor, int type, int first, int last) {
        std::vector<int> at;
        for (int u = first; u <= last; ++u) {
            set_clocks(u);
            const size_t before = shots_of_type(type).size();
            behave(actor);
            for (size_t n = before; n < shots_of_type(type).size(); ++n) at.push_back(u);
        }
        return at;
    }

    // A rising shooter as the snake's spit makes it: foot at its y.
    static c_med& spat_shooter(int x, int y) {
        return *spawn_actor(x, y, 43, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, static_cast<float>(y));
    }

    static c_player& standing_player(int index, float x, float y) {
        return *place_player(index, x, y, 1, 3, 0, 0, 24, 36);
    }
};

// ---- Runner emitter (kind 47) -------------------------------------------------------------------------

// Far from the view the first burst starts in update 1 and its first runner leaves in update 2;
// every burst releases its limit + 1 runners, the alternating limits one more every other burst.
TEST_F(Area5Sources, EmitterBurstsReleaseLimitPlusOneRunners) {
    const int first_burst[] = {2, 2, 2, 3, 3, 4};
    const int second_burst[] = {2, 3, 3, 4, 4, 4};
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        camera_x = 0.0f;
        c_med& emitter = place(2000, 100, 47, 2);
        const int period = k_emitter_periods[column];
        const std::vector<int> gates = shot_updates(emitter, 38, 1, 2 * period);
        int first = 0;
        int second = 0;
        for (int u : gates) (u <= period ? first : second) += 1;
        EXPECT_EQ(first, first_burst[column]);
        EXPECT_EQ(second, second_burst[column]);
        ASSERT_FALSE(gates.empty());
        EXPECT_EQ(gates.front(), 2);
        EXPECT_EQ(emitter.i3, 0) << "the second burst is over";
        for (const auto& gate : shots_of_type(38)) {
            EXPECT_EQ(gate->x, 2000.0f);
            EXPECT_EQ(gate->y, 100.0f);
            EXPECT_EQ(gate->variant, 2) << "runs left, as the emitter's state says";
            EXPECT_EQ(gate->dir, 0);
            EXPECT_EQ(gate->ib, 0);
        }
    }
}

// The runner due while the emitter lies near the view is lost; the burst counts it and ends as it
// would have, so only the second runner of an easy burst leaves.
TEST_F(Area5Sources, EmitterNearTheViewLosesTheRunnerDue) {
    const int seed = random_seed;
    c_med& far = place(2000, 100, 47, 1);
    const std::vector<int> far_gates = shot_updates(far, 38, 1, 200);
    ASSERT_EQ(far_gates.size(), 2u);
    const int far_ends = far.i3;

    fresh({u"easy", 1});
    random_seed = seed;
    // Its box (x + 11, y + 8, 14 by 32) touches the view with its 15-pixel margin at x 324, not at 325.
    c_med& near = place(324, 100, 47, 1);
    camera_x = 0.0f;
    EXPECT_TRUE(shot_updates(near, 38, 1, 2).empty());
    EXPECT_EQ(near.i7, 1);
    near.x = 325.0f;
    const std::vector<int> near_gates = shot_updates(near, 38, 3, 200);
    EXPECT_EQ(near.i7, 0);
    ASSERT_EQ(near_gates.size(), 1u);
    EXPECT_EQ(near_gates.front(), far_gates.back());
    EXPECT_EQ(near.i3, far_ends);
}

// The emitter at x 6672 holds its runners while area_progress is 12; every other emitter, and
// this one at any other step, releases them. An emitter is at 6672 by its whole part.
TEST_F(Area5Sources, EmitterAt6672IsSilentDuringTheDescent) {
    struct Case {
        float x;
        int progress;
        size_t gates;
        float gate_x;
    };
    const Case cases[] = {{6672.0f, 12, 0, 0.0f},   {6672.0f, 11, 2, 6672.0f}, {6672.0f, 13, 2, 6672.0f},
                          {6672.7f, 0, 2, 6672.0f}, {6671.5f, 12, 2, 6671.0f}, {3000.0f, 12, 2, 3000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " progress " << c.progress);
        fresh({u"easy", 1});
        camera_x = 0.0f;
        area_progress = c.progress;
        c_med& emitter = place(0, 100, 47, 2);
        emitter.x = c.x;
        shot_updates(emitter, 38, 1, 200);
        ASSERT_EQ(shots_of_type(38).size(), c.gates);
        for (const auto& gate : shots_of_type(38)) EXPECT_EQ(gate->x, c.gate_x);
    }
}

TEST_F(Area5Sources, EmitterHeldOrOfAnUnknownDifficultyStartsNoBurst) {
    c_med& held = place(2000, 100, 47, 1);
    held.i6 = 1;
    EXPECT_TRUE(shot_updates(held, 38, 1, 100).empty());
    EXPECT_EQ(held.frame, 0);
    difficulty = u"silly";
    c_med& unknown = place(2000, 100, 47, 1);
    EXPECT_TRUE(shot_updates(unknown, 38, 1, 100).empty());
    EXPECT_EQ(unknown.frame, 0);
}

// ---- Runner dropper (kind 48) -------------------------------------------------------------------------

// In view, one runner per period, in the update its counter is 2, from the gate of its side.
TEST_F(Area5Sources, DropperDropsOncePerPeriodOnItsSide) {
    struct Side {
        int timer;
        float gate_x;
    };
    const Side sides[] = {{-2, 145.0f}, {-3, 148.0f}};
    for (size_t column = 0; column < 6; ++column) {
        for (const Side& side : sides) {
            SCOPED_TRACE(testing::Message() << describe(k_six_columns[column]) << " side " << side.timer);
            fresh(k_six_columns[column]);
            camera_x = 0.0f;
            c_med& dropper = place(160, 100, 48, 0, side.timer);
            const int period = k_dropper_periods[column];
            const std::vector<int> drops = shot_updates(dropper, 38, 1, 3 * period);
            EXPECT_EQ(drops, (std::vector<int>{2, period + 2, 2 * period + 2}));
            for (const auto& gate : shots_of_type(38)) {
                EXPECT_EQ(gate->x, side.gate_x);
                EXPECT_EQ(gate->y, 84.0f);
                EXPECT_EQ(gate->dir, 1);
                EXPECT_EQ(gate->ib, side.timer);
                EXPECT_EQ(gate->variant, 0);
            }
        }
    }
}

// Outside the view with its margin it drops nothing, but its counter runs on; a held dropper's
// counter stands.
TEST_F(Area5Sources, DropperOutsideTheViewDropsNothingButCounts) {
    struct Case {
        int x;
        int hold;
        size_t drops;
        int state_after_100;
    };
    // Its box (x - 20, y - 22, 44 by 36) touches the view with its margin (x -15 to 335) for x -39 to 355.
    const Case cases[] = {{355, 0, 2, 20}, {356, 0, 0, 20}, {-39, 0, 2, 20}, {-40, 0, 0, 20}, {160, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " hold " << c.hold);
        fresh({u"easy", 1});
        camera_x = 0.0f;
        c_med& dropper = place(c.x, 100, 48, 0, -2);
        dropper.i6 = c.hold;
        EXPECT_EQ(shot_updates(dropper, 38, 1, 100).size(), c.drops);
        EXPECT_EQ(dropper.state, c.state_after_100);
    }
}

// The contact pass keeps the side up to date from the target player: the one whose index is i14
// with two players in play, the player with one.
TEST_F(Area5Sources, DropperTakesItsSideFromItsTargetPlayer) {
    struct Case {
        int in_play;
        int target;
        float p1_x;
        float p2_x;
        int side;
    };
    const Case cases[] = {
        {1, 1, 100.0f, 300.0f, -3},  // one player in play: the dropper (x 160) is right of his middle (112)
        {1, 0, 148.0f, 0.0f, -2},    // his middle at 160 exactly: not right of it
        {1, 0, 147.0f, 0.0f, -3},
        {2, 0, 100.0f, 300.0f, -3},
        {2, 1, 100.0f, 300.0f, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in play " << c.in_play << " target " << c.target << " p1 " << c.p1_x);
        fresh({u"normal", c.in_play});
        camera_x = 0.0f;
        standing_player(0, c.p1_x, 400.0f);
        if (c.in_play == 2) standing_player(1, c.p2_x, 400.0f);
        c_med& dropper = place(160, 100, 48, 10, 0);
        dropper.i14 = c.target;
        update_actor_list();
        EXPECT_EQ(dropper.timer, c.side);
    }
}

TEST_F(Area5Sources, DropperDrawsItsTargetWhenItsCounterIs1) {
    start_game({u"hard", 2});
    c_med& dropper = place(160, 100, 48, 0, -2);
    const int target = predicted([] { return trunc_to_int(math_rnd(2.0f)); });
    const int seed = random_seed;
    behave(dropper);
    EXPECT_EQ(dropper.state, 1);
    EXPECT_EQ(dropper.i14, target);
    EXPECT_NE(random_seed, seed);
    const int after = random_seed;
    behave(dropper);
    EXPECT_EQ(random_seed, after) << "one draw per period";
}

// The limit itself is survived; one hit more starts the dying in that same update.
TEST_F(Area5Sources, DropperDiesAboveItsLimit) {
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& dropper = place(1000, 100, 48, 5, -2);
        dropper.damage = k_dropper_limits[column];
        behave(dropper);
        EXPECT_EQ(dropper.i1, 0);
        dropper.damage += 1;
        behave(dropper);
        EXPECT_EQ(dropper.i1, 1);
        EXPECT_EQ(dropper.i3, 1);
    }
}

// 80 updates of dying: a sound and 25 points on every beat of anim_clock_7, smoke on the beats of
// anim_clock_5 before its 50th update, the ring of ten pieces, twelve pieces of debris in its 73rd,
// and gone in its 80th. A dying dropper drops nothing.
TEST_F(Area5Sources, DropperBurstsOverEightyUpdates) {
    c_med& dropper = place(160, 100, 48, 1, -2);
    dropper.i1 = 1;
    dropper.last_hitter = 1;
    int removed_at = 0;
    int beats_7 = 0;
    int smoke_beats = 0;
    std::vector<int> ring_updates;
    for (int u = 1; u <= 90 && removed_at == 0; ++u) {
        set_clocks(u);
        if (u % 7 == 0) ++beats_7;
        if (u % 5 == 0 && u < 50) ++smoke_beats;
        const size_t ring_before = shots_of_type(406).size();
        behave(dropper);
        if (shots_of_type(406).size() != ring_before) ring_updates.push_back(u);
        if (u == 72) {
            EXPECT_TRUE(shots_of_type(402).empty());
        }
        if (dropper.remove == 1) removed_at = u;
    }
    EXPECT_EQ(removed_at, 80);
    EXPECT_TRUE(shots_of_type(38).empty());
    EXPECT_EQ(beats_7, 11);
    EXPECT_EQ(p2_score, 25 * 11);
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 11);
    EXPECT_EQ(shots_of_type(401).size(), static_cast<size_t>(smoke_beats));
    for (const auto& smoke : shots_of_type(401)) {
        EXPECT_EQ(smoke->state, 2);
        EXPECT_GE(smoke->fa, 1.0f);
        EXPECT_LT(smoke->fa, 3.0f);
        EXPECT_GE(smoke->x, 141.0f);
        EXPECT_LE(smoke->x, 179.0f);
        EXPECT_GE(smoke->y, 80.0f);
        EXPECT_LE(smoke->y, 107.0f);
    }
    EXPECT_EQ(ring_updates, (std::vector<int>{60, 62, 64, 66, 68}));
    const float angles[] = {140.0f, -40.0f, 115.0f, -65.0f, 90.0f, -90.0f, 65.0f, -115.0f, 40.0f, -140.0f};
    const auto ring = shots_of_type(406);
    ASSERT_EQ(ring.size(), 10u);
    for (size_t n = 0; n < ring.size(); ++n) {
        EXPECT_EQ(ring[n]->fa, angles[n]);
        EXPECT_EQ(ring[n]->x, static_cast<float>(trunc_to_int(160.0f + 15.0f * sin_deg(angles[n]))));
        EXPECT_EQ(ring[n]->y, static_cast<float>(trunc_to_int(100.0f + 15.0f * cos_deg(angles[n]))));
        EXPECT_EQ(ring[n]->variant, 2);
        EXPECT_EQ(ring[n]->fb, 2.0f);
        EXPECT_EQ(ring[n]->ib, 10);
    }
    const auto debris = shots_of_type(402);
    ASSERT_EQ(debris.size(), 12u);
    for (size_t n = 0; n < debris.size(); ++n) {
        const bool right = n % 2 == 0;
        EXPECT_LE(debris[n]->x, right ? 179.0f : 160.0f) << n;
        EXPECT_GE(debris[n]->x, right ? 160.0f : 141.0f) << n;
        EXPECT_GE(debris[n]->fb, right ? 0.0f : -3.0f) << n;
        EXPECT_LT(debris[n]->fb, right ? 3.0f : 0.0f) << n;
        EXPECT_EQ(debris[n]->ia, 1);
        EXPECT_EQ(debris[n]->dir, 1);
    }
}

// Each debris piece draws ib, fb, fa, then its y and x offsets; the right piece first.
TEST_F(Area5Sources, DropperDebrisDrawsInOrder) {
    c_med& dropper = place(160, 100, 48, 1, -2);
    dropper.i1 = 1;
    dropper.i3 = 72;
    set_clocks(1);
    const std::vector<float> r = predicted([] {
        std::vector<float> values;
        for (int n = 0; n < 10; ++n) values.push_back(math_rnd(1.0f));
        return values;
    });
    behave(dropper);
    const auto debris = shots_of_type(402);
    ASSERT_EQ(debris.size(), 12u);
    EXPECT_EQ(debris[0]->ib, trunc_to_int(6.0f + 6.0f * r[0]));
    EXPECT_EQ(debris[0]->fb, 3.0f * r[1]);
    EXPECT_EQ(debris[0]->fa, 2.0f + 3.0f * r[2]);
    EXPECT_EQ(debris[0]->y, static_cast<float>(trunc_to_int(100.0f - 20.0f + 30.0f * r[3])));
    EXPECT_EQ(debris[0]->x, static_cast<float>(trunc_to_int(160.0f + 19.0f - 19.0f * r[4])));
    EXPECT_EQ(debris[1]->ib, trunc_to_int(6.0f + 6.0f * r[5]));
    EXPECT_EQ(debris[1]->fb, 3.0f * r[6] - 3.0f);
    EXPECT_EQ(debris[1]->fa, 2.0f + 3.0f * r[7]);
    EXPECT_EQ(debris[1]->y, static_cast<float>(trunc_to_int(100.0f - 20.0f + 30.0f * r[8])));
    EXPECT_EQ(debris[1]->x, static_cast<float>(trunc_to_int(160.0f - 19.0f + 19.0f * r[9])));
}

TEST_F(Area5Sources, DropperLeavesSeventyPixelsBehindTheView) {
    camera_x = 500.0f;
    c_med& stays = place(430, 100, 48, 5, -2);
    c_med& goes = place(429, 100, 48, 5, -2);
    behave(stays);
    behave(goes);
    EXPECT_EQ(stays.remove, 0);
    EXPECT_EQ(goes.remove, 1);
}

// ---- Rising shooter (kind 43) -------------------------------------------------------------------------

// Through the actor pass: it rises 5 a update and stops under the first active solid box its head
// meets after its 20th update; a box met earlier, an inactive box or a box of another kind does not
// stop it, and without one it rises forever.
TEST_F(Area5Sources, ShooterStopsUnderASolidBoxOrRisesForever) {
    struct Case {
        const char* name;
        int start_y;
        int box_kind;
        int active;
        int state;
        float y;
    };
    // The box spans y 300 to 320; the head's probe (x + 15, y + 16, 14 by 10) reaches it at y 304.
    const Case cases[] = {
        {"stops under the box", 500, 0, 1, 1, 304.0f},
        {"meets it too young and passes", 310, 0, 1, 0, 310.0f - 5.0f * 120.0f},
        {"an inactive box", 500, 0, 0, 0, 500.0f - 5.0f * 120.0f},
        {"a box of another kind", 500, 1, 1, 0, 500.0f - 5.0f * 120.0f},
        {"no box at all", 500, -1, 0, 0, 500.0f - 5.0f * 120.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        if (c.box_kind >= 0) place_box(90, 300, 60, 20, c.box_kind, c.active);
        c_med& shooter = spat_shooter(100, c.start_y);
        for (int u = 1; u <= 120; ++u) {
            set_clocks(u);
            update_actor_list();
        }
        EXPECT_EQ(shooter.state, c.state);
        EXPECT_EQ(shooter.y, c.y);
        EXPECT_EQ(shooter.f3, static_cast<float>(c.start_y)) << "its foot stays";
        EXPECT_EQ(shooter.timer, 120);
        EXPECT_EQ(shooter.remove, 0);
    }
}

// Its first update starts the stalk's five phases one apart and plays its sound; from then on the
// phases step on the beats of anim_clock_5, and the head opens to frame 2 after its 14th update.
TEST_F(Area5Sources, ShooterStartsItsStalkAndOpensItsHead) {
    c_med& shooter = spat_shooter(100, 500);
    set_clocks(5);
    behave(shooter);
    EXPECT_EQ(shooter.timer, 1);
    EXPECT_EQ((std::vector<int>{shooter.i7, shooter.i22, shooter.i23, shooter.i24, shooter.i8}),
              (std::vector<int>{0, 1, 2, 3, 4}))
        << "not stepped in its first update, even on the beat";
    EXPECT_EQ(heard(snd_head, sfx_channel_6), 1);
    EXPECT_EQ(shooter.y, 495.0f);
    std::vector<int> opened;
    int first_open = 0;
    for (int u = 6; u <= 30; ++u) {
        set_clocks(u);
        behave(shooter);
        if (u == 10) {
            EXPECT_EQ((std::vector<int>{shooter.i7, shooter.i22, shooter.i23, shooter.i24, shooter.i8}),
                      (std::vector<int>{1, 2, 3, 4, 0}));
        }
        if (opened.empty() || opened.back() != shooter.frame) opened.push_back(shooter.frame);
        if (shooter.frame == 1 && first_open == 0) first_open = u;
    }
    EXPECT_EQ(opened, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(first_open, 20) << "the first beat after its 14th update";
    EXPECT_EQ(heard(snd_head, sfx_channel_6), 1);
}

// Standing, its fire clock runs everywhere; only on "hard" does it fire: four fan shots in its
// 20th standing update and every 100 after.
TEST_F(Area5Sources, ShooterFiresFansOnlyOnHard) {
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& shooter = spat_shooter(100, 500);
        shooter.state = 1;
        const std::vector<int> fans = shot_updates(shooter, 436, 1, 230);
        const bool hard = column >= 4;
        EXPECT_EQ(shooter.i14, 30);
        if (!hard) {
            EXPECT_TRUE(fans.empty());
            continue;
        }
        EXPECT_EQ(fans, (std::vector<int>{20, 20, 20, 20, 120, 120, 120, 120, 220, 220, 220, 220}));
        const auto shots = shots_of_type(436);
        const float points[4][2] = {{123.0f, 523.0f}, {123.0f, 523.0f}, {132.0f, 524.0f}, {115.0f, 524.0f}};
        const int headings[] = {20, -20, 50, -50};
        for (size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(shots[n]->x, points[n][0]);
            EXPECT_EQ(shots[n]->y, points[n][1]);
            EXPECT_EQ(shots[n]->ib, headings[n]);
        }
    }
}

// The limit is survived; one hit more turns it to dying, and a fan due in that update stays home.
TEST_F(Area5Sources, ShooterDiesAboveItsLimit) {
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& shooter = spat_shooter(100, 500);
        shooter.state = 1;
        shooter.timer = 5;
        shooter.i14 = 18;
        shooter.damage = k_shooter_limits[column];
        behave(shooter);
        EXPECT_EQ(shooter.state, 1);
        shooter.damage += 1;
        behave(shooter);
        EXPECT_EQ(shooter.state, 2);
        EXPECT_TRUE(shots_of_type(436).empty());
    }
}

// In its first dying update a column of explosions runs every 30 pixels from the head down to the
// foot (about h / 30 + 1 of them for a head h above the foot) and it pays 300 points; two pieces
// leave in each of its updates 2 to 6, and it is gone in its 10th.
TEST_F(Area5Sources, ShooterFallsInAColumnOfExplosions) {
    struct Case {
        int head_y;
        int foot_y;
        size_t explosions;
    };
    const Case cases[] = {{500, 500, 1}, {100, 159, 2}, {100, 160, 3}, {100, 189, 3}, {100, 190, 4}, {100, 400, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "head " << c.head_y << " foot " << c.foot_y);
        fresh({u"normal", 1});
        c_med& shooter = spat_shooter(100, c.foot_y);
        shooter.y = static_cast<float>(c.head_y);
        shooter.state = 2;
        shooter.timer = 50;
        shooter.last_hitter = 0;
        int removed_at = 0;
        std::vector<int> piece_updates;
        for (int u = 1; u <= 12 && removed_at == 0; ++u) {
            set_clocks(u);
            const size_t before = shots_of_type(406).size();
            behave(shooter);
            if (shots_of_type(406).size() == before + 2) piece_updates.push_back(u);
            if (shooter.remove == 1) removed_at = u;
        }
        const auto column = shots_of_type(7);
        ASSERT_EQ(column.size(), c.explosions);
        for (size_t n = 0; n < column.size(); ++n) {
            EXPECT_EQ(column[n]->x, 124.0f);
            EXPECT_EQ(column[n]->y, static_cast<float>(c.head_y + 24 + 30 * static_cast<int>(n)));
            EXPECT_EQ(column[n]->state, 2);
        }
        EXPECT_EQ(p1_score, 300);
        EXPECT_EQ(heard(snd_worp, sfx_channel_6), 1);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
        EXPECT_EQ(piece_updates, (std::vector<int>{2, 3, 4, 5, 6}));
        const auto pieces = shots_of_type(406);
        ASSERT_EQ(pieces.size(), 10u);
        for (size_t n = 0; n < pieces.size(); ++n) {
            const bool right = n % 2 == 0;
            EXPECT_EQ(pieces[n]->x, right ? 130.0f : 118.0f);
            EXPECT_EQ(pieces[n]->y, static_cast<float>(c.head_y + 24 + 30 * static_cast<int>(n / 2)));
            EXPECT_EQ(pieces[n]->fa, right ? 90.0f : -90.0f);
            EXPECT_EQ(pieces[n]->variant, 2);
            EXPECT_EQ(pieces[n]->fb, 2.0f);
            EXPECT_EQ(pieces[n]->ia, 1);
            EXPECT_EQ(pieces[n]->ib, 10);
        }
        EXPECT_EQ(removed_at, 10);
    }
}

// Its stalk (x + 18, y + 16, 12 by 200) kills in every state, dying too, and every player right of
// x + 4 is held back at any height, until the shooter is gone.
TEST_F(Area5Sources, ShooterStalkKillsAndWallsOffTheRight) {
    struct Case {
        int state;
        float player_x;
        float player_y;
        bool blocked;
        int player_state;
    };
    const Case cases[] = {
        {1, 104.0f, 2000.0f, false, 1},  // exactly at x + 4: not right of it
        {1, 105.0f, 2000.0f, true, 1},   // far below the stalk, still held
        {0, 400.0f, -500.0f, true, 1},   // far above, rising
        {1, 95.0f, 300.0f, false, 13},   // his body (95..119) touches the stalk from x 118: killed
        {2, 95.0f, 300.0f, false, 13},   // dying: still kills
        {2, 110.0f, 300.0f, true, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " player " << c.player_x << "," << c.player_y);
        fresh({u"easy", 1});
        c_player& player = standing_player(0, c.player_x, c.player_y);
        c_med& shooter = spat_shooter(100, 1000);
        shooter.y = 300.0f;
        shooter.state = c.state;
        shooter.timer = 50;
        update_actor_list();
        EXPECT_EQ(player.blocked_right, c.blocked ? 1 : 0);
        EXPECT_EQ(player.state, c.player_state);
    }
}

// ---- Pulsing blob (kind 49) ---------------------------------------------------------------------------

// The glow swells by 0.1 on frames 0 to 3 up to 1.0 and fades by 0.1 on frames 4 and 5 down to 0.3.
TEST_F(Area5Sources, BlobGlowSwellsAndFades) {
    struct Case {
        int frame;
        float alpha;
        float after;
    };
    const Case cases[] = {{0, 0.5f, 0.6f}, {3, 0.95f, 1.0f}, {4, 1.0f, 0.9f}, {5, 0.35f, 0.3f}, {5, 0.3f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " alpha " << c.alpha);
        c_med& blob = place(100, 100, 49);
        blob.frame = c.frame;
        blob.alpha = c.alpha;
        set_clocks(1);
        behave(blob);
        EXPECT_NEAR(blob.alpha, c.after, 1e-6f);
    }
    c_med& blob = place(100, 100, 49);
    set_clocks(5);
    behave(blob);
    EXPECT_EQ(blob.frame, 1);
    blob.frame = 5;
    behave(blob);
    EXPECT_EQ(blob.frame, 0);
}

// It walls off every player right of x - 22 while its y lies above camera_y + 220, dying too.
TEST_F(Area5Sources, BlobWallsOffTheRightAboveTheViewsBottom) {
    struct Case {
        float blob_y;
        float player_x;
        int state;
        bool blocked;
    };
    const Case cases[] = {{219.0f, 79.0f, 0, true}, {220.0f, 79.0f, 0, false}, {-300.0f, 79.0f, 0, true},
                          {100.0f, 78.0f, 0, false}, {100.0f, 300.0f, 1, true}, {219.5f, 300.0f, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blob y " << c.blob_y << " player x " << c.player_x << " state " << c.state);
        fresh({u"easy", 1});
        camera_y = 0.0f;
        c_player& player = standing_player(0, c.player_x, 600.0f);
        c_med& blob = place(100, 0, 49, c.state);
        blob.y = c.blob_y;
        update_actor_list();
        EXPECT_EQ(player.blocked_right, c.blocked ? 1 : 0);
        EXPECT_EQ(player.state, 1);
    }
}

// The limit is survived; one more hit starts 40 updates of dying: an explosion, a sound and 15
// points on every beat of anim_clock_7.
TEST_F(Area5Sources, BlobDiesAboveItsLimit) {
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& blob = place(100, 100, 49);
        blob.damage = k_blob_limits[column];
        blob.last_hitter = 1;
        set_clocks(1);
        behave(blob);
        EXPECT_EQ(blob.state, 0);
        blob.damage += 1;
        int removed_at = 0;
        for (int u = 1; u <= 50 && removed_at == 0; ++u) {
            set_clocks(u);
            behave(blob);
            if (blob.remove == 1) removed_at = u;
        }
        EXPECT_EQ(removed_at, 40);
        const auto blasts = shots_of_type(7);
        EXPECT_EQ(blasts.size(), 5u) << "updates 7 to 35";
        EXPECT_EQ(p2_score, 15 * 5);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 5);
        for (const auto& blast : blasts) {
            EXPECT_EQ(blast->state, 2);
            EXPECT_GE(blast->x, 96.0f);
            EXPECT_LE(blast->x, 104.0f);
            EXPECT_GE(blast->y, 78.0f);
            EXPECT_LE(blast->y, 122.0f);
        }
    }
}

TEST_F(Area5Sources, BlobExplosionDrawsItsYOffsetFirst) {
    c_med& blob = place(100, 100, 49, 1);
    set_clocks(7);
    const std::pair<float, float> offsets = predicted([] {
        const float dy = math_rnd_range(-22.0f, 22.0f);
        const float dx = math_rnd_range(-4.0f, 4.0f);
        return std::pair<float, float>{dx, dy};
    });
    behave(blob);
    const auto blasts = shots_of_type(7);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->x, static_cast<float>(trunc_to_int(100.0f + offsets.first)));
    EXPECT_EQ(blasts[0]->y, static_cast<float>(trunc_to_int(100.0f + offsets.second)));
}

}  // namespace test_area5_sources
}  // namespace zv::test

// The last boss's heart (kind 98, states 14 to 16): the 130-update burst with its eleven pairs of
// debris, the vents on the random timers, the open wounds' ring, hits erased before i4 250, the
// heart and column limits of all six columns at N and N + 1 (the column state written again in
// every later update), the jaw's limits and its latch at progress 15 and 19, the mouths' cycle and
// its restarts by difficulty, the pods called at i4 100 and spawned again after timer 90 at
// progress 18, the stretch of 700 at progress 17, and state 16's 160 updates with the crown from 134
// into state 17.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actors/projectile.h"
#include "behaviours/areas6to7/last_boss.h"
#include "behaviours/areas6to7/last_boss_heart.h"
#include "behaviours/areas6to7/last_boss_parts.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_last_boss_heart {

constexpr int k_boss = 98;
constexpr int k_explosion = 7, k_juice = 91, k_blob = 92, k_glob = 95, k_vent = 114, k_gib = 402, k_ring = 406;
constexpr int k_x = 8326, k_y = 249;
constexpr float k_fx = 8326.0f, k_fy = 249.0f;

// Every clock the boss reads, away from 0; the random timers in no vent's value.
void quiet_clocks() {
    anim_clock_2 = anim_clock_3 = anim_clock_4 = anim_clock_5 = anim_clock_6 = anim_clock_7 = anim_clock_8 = 1;
    anim_clock_28 = 1;
    anim_clock_360 = anim_clock_420 = anim_clock_480 = 359;
    random_timer_a = random_timer_b = 1;
}

// The clocks as they stand `u` updates into a game.
void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5},
                          {&anim_clock_6, 6}, {&anim_clock_7, 7}, {&anim_clock_8, 8}, {&anim_clock_28, 28}});
    random_timer_a = random_timer_b = 1;
}

class LastBossHeart : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        start_world({u"easy", 1});
    }
    void start_world(const GameSetup& setup) {
        listen({&snd_explo2, &snd_blow, &snd_shriek3, &snd_juice, &snd_head, &snd_explo7, &snd_juice2});
        start_game(setup);
        current_area = 7;
        area_progress = 13;
        quiet_clocks();
        for (int part = 6; part <= 16; ++part) *last_boss_part_state(part) = -1;
        last_boss_part_counter = 24;
        boss_phase = 3;
    }
    void fresh_heart(const GameSetup& setup = {u"easy", 1}) {
        fresh(setup);
        start_world(setup);
    }

    // A boss past its set-up in `state` with `i4` counted so far: every part lost, the jaw at its
    // top and the heart in its low place, its counters where no timed change of its body falls.
    static c_med& boss(int state, int i4) {
        c_med& b = place(0, 0, k_boss);
        b.x = k_fx;
        b.y = k_fy;
        b.timer = 10;
        b.state = state;
        b.i4 = i4;
        b.i14 = b.i18 = 10;
        b.i19 = b.i20 = 10;
        b.p1_hits = b.p2_hits = -1;
        b.f6 = b.x + 107.0f;
        b.f8 = b.y + 87.0f;
        b.f7 = b.x + 216.0f;
        b.f19 = b.y + 87.0f;
        b.f2 = b.y + 80.0f;
        b.f3 = b.y + 111.0f;
        b.i12 = b.i13 = b.i16 = b.i17 = b.i25 = b.i26 = b.i27 = b.i28 = b.i29 = b.i30 = b.i31 = 200;
        return b;
    }
};

// State 14 lasts 130 updates: explosions in pairs on clock 7 past 50, at 120 the blow, the jaw and
// heart at y + 80 and eleven pairs of debris 406; at 130 state 15 from i4 0.
TEST_F(LastBossHeart, TheBurstLasts130UpdatesAndThrowsElevenPairsAt120) {
    c_med& b = boss(14, 0);
    b.f3 = 0.0f;
    int clock7_zeros = 0;
    for (int u = 1; u <= 129; ++u) {
        set_clocks(u);
        if (u > 50 && anim_clock_7 == 0) ++clock7_zeros;
        behave_last_boss(b);
        if (b.state != 14) {
            ADD_FAILURE() << "left state 14 at i4 " << b.i4 << " (update " << u << ")";
            return;
        }
        if (u == 119) {
            EXPECT_EQ(count_shots(k_ring), 0);
            EXPECT_FLOAT_EQ(b.f3, 0.0f);
        }
    }
    EXPECT_EQ(count_shots(k_explosion), 2 * clock7_zeros);
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), clock7_zeros);
    EXPECT_EQ(heard(snd_blow, sfx_channel_6), 1);
    EXPECT_FLOAT_EQ(b.f2, k_fy + 80.0f);
    EXPECT_FLOAT_EQ(b.f3, k_fy + 80.0f);
    for (const auto& e : shots_of_type(k_explosion)) {
        EXPECT_GE(e->x, k_fx + 161.0f - 98.0f);
        EXPECT_LT(e->x, k_fx + 161.0f + 98.0f);
        EXPECT_GE(e->y, k_fy + 120.0f - 12.0f);
        EXPECT_LT(e->y, k_fy + 120.0f + 20.0f);
        EXPECT_EQ(e->state, 2);
    }
    // The pairs: the upper one carries fa p and ib (p - x) / 20 + 5, the lower one fa p + 180 and
    // ib 20 - (p - x) / 20.
    const auto debris = shots_of_type(k_ring);
    ASSERT_EQ(debris.size(), 22u);
    for (int k = 0; k < 11; ++k) {
        const c_pats& upper = *debris[static_cast<size_t>(2 * k)];
        const c_pats& lower = *debris[static_cast<size_t>(2 * k + 1)];
        const int p = k_x + 60 + 20 * k;
        SCOPED_TRACE(testing::Message() << "pair " << k);
        EXPECT_EQ(static_cast<int>(upper.x), p);
        EXPECT_EQ(static_cast<int>(upper.y), k_y + 113);
        EXPECT_FLOAT_EQ(upper.fa, static_cast<float>(p));
        EXPECT_EQ(upper.ib, 3 + k + 5);
        EXPECT_EQ(static_cast<int>(lower.y), k_y + 130);
        EXPECT_FLOAT_EQ(lower.fa, static_cast<float>(p + 180));
        EXPECT_EQ(lower.ib, 20 - 3 - k);
        for (const c_pats* s : {&upper, &lower}) {
            EXPECT_EQ(s->variant, 2);
            EXPECT_FLOAT_EQ(s->fb, 2.0f);
            EXPECT_EQ(s->ia, 13);
        }
    }
    set_clocks(130);
    behave_last_boss(b);
    EXPECT_EQ(b.state, 15);
    EXPECT_EQ(b.i4, 0);
}

// A boss between whole pixels: p starts at int(x + 60) and the eleventh pair still fits under
// x + 260; the looks come from p - x.
TEST_F(LastBossHeart, TheDebrisPairsFromAFractionalX) {
    c_med& b = boss(14, 119);
    b.x = 8326.5f;
    behave_last_boss(b);
    const auto debris = shots_of_type(k_ring);
    ASSERT_EQ(debris.size(), 22u);
    EXPECT_EQ(static_cast<int>(debris[0]->x), 8386);
    EXPECT_EQ(debris[0]->ib, 7);    // int(59.5 / 20 + 5)
    EXPECT_EQ(debris[1]->ib, 17);   // int(20 - 59.5 / 20)
    EXPECT_EQ(static_cast<int>(debris[20]->x), 8586);
    EXPECT_EQ(debris[21]->ib, 7);   // int(20 - 259.5 / 20)
}

// The vents puff when their timer stands at 30, 40 or 50: b on the left (dir 0), a on the right
// (dir 1), only in state 15, each with its x drawn first and then ib.
TEST_F(LastBossHeart, TheVentsPuffOnTheRandomTimers) {
    struct Vent {
        float dx, sign, from, to, dy;
        int dir;
    };
    struct Case {
        int state, timer_b, timer_a;
        std::vector<Vent> vents;
    };
    const Vent b30{120.0f, -1.0f, 0.0f, 7.0f, 130.0f, 0}, b40{97.0f, 1.0f, -6.0f, 7.0f, 127.0f, 0},
        b50{69.0f, 1.0f, 0.0f, 7.0f, 124.0f, 0}, a30{203.0f, 1.0f, 0.0f, 7.0f, 130.0f, 1},
        a40{226.0f, 1.0f, -6.0f, 7.0f, 127.0f, 1}, a50{254.0f, -1.0f, 0.0f, 7.0f, 124.0f, 1};
    const Case cases[] = {
        {15, 30, 1, {b30}},      {15, 40, 1, {b40}},      {15, 50, 1, {b50}}, {15, 1, 30, {a30}},
        {15, 1, 40, {a40}},      {15, 1, 50, {a50}},      {15, 30, 50, {b30, a50}},
        {15, 29, 51, {}},        {14, 30, 30, {}},        {16, 40, 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " b " << c.timer_b << " a " << c.timer_a);
        fresh_heart();
        c_med& b = boss(c.state, 300);
        random_timer_b = c.timer_b;
        random_timer_a = c.timer_a;
        random_seed = 1234;  // its first draws far apart: a swapped order shows
        Generator g{1234};
        behave_last_boss(b);
        const auto puffs = shots_of_type(k_vent);
        ASSERT_EQ(puffs.size(), c.vents.size());
        for (size_t k = 0; k < puffs.size(); ++k) {
            const Vent& v = c.vents[k];
            const float px = k_fx + v.dx + v.sign * g.next(v.from, v.to);
            const int ib = static_cast<int>(g.next(0.0f, 4.0f));
            EXPECT_EQ(static_cast<int>(puffs[k]->x), static_cast<int>(px));
            EXPECT_EQ(static_cast<int>(puffs[k]->y), static_cast<int>(k_fy + v.dy));
            EXPECT_EQ(puffs[k]->dir, v.dir);
            EXPECT_EQ(puffs[k]->ib, ib);
        }
    }
}

// The wounds: four gibs on clock 5 while i4 is below 90; at i4 5 a ring of eight around
// (x + 160, y + 120), 20 out, each flung its own way.
TEST_F(LastBossHeart, TheOpenWoundsSpitGibsAndOneRing) {
    struct Case {
        int i4_after;
        int clock5;
        int gibs;
    };
    const Case cases[] = {{4, 0, 4}, {89, 0, 4}, {90, 0, 0}, {40, 1, 0}, {5, 1, 8}, {5, 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "i4 " << c.i4_after << " clock 5 " << c.clock5);
        fresh_heart();
        anim_clock_5 = c.clock5;
        c_med& b = boss(15, c.i4_after - 1);
        behave_last_boss(b);
        EXPECT_EQ(count_shots(k_gib), c.gibs);
    }
    struct RingGib {
        int x, y;
        float fa, fb;
    };
    const RingGib ring[] = {{8486, 389, -0.3f, 0.0f},  {8500, 383, 0.1f, 1.4f},  {8506, 369, 1.2f, 2.0f},
                            {8500, 354, 2.2f, 1.4f},   {8486, 349, 2.5f, 0.0f},  {8471, 354, 2.2f, -1.4f},
                            {8466, 369, 1.2f, -2.0f},  {8471, 383, 0.1f, -1.4f}};
    fresh_heart();
    c_med& b = boss(15, 4);
    behave_last_boss(b);
    const auto gibs = shots_of_type(k_gib);
    ASSERT_EQ(gibs.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(testing::Message() << "gib " << k);
        EXPECT_EQ(static_cast<int>(gibs[k]->x), ring[k].x);
        EXPECT_EQ(static_cast<int>(gibs[k]->y), ring[k].y);
        EXPECT_FLOAT_EQ(gibs[k]->fa, ring[k].fa);
        EXPECT_FLOAT_EQ(gibs[k]->fb, ring[k].fb);
        EXPECT_EQ(gibs[k]->ia, 3);
        EXPECT_EQ(gibs[k]->dir, 1);
        EXPECT_EQ(gibs[k]->variant, 0);
        EXPECT_GE(gibs[k]->ib, 6);
        EXPECT_LE(gibs[k]->ib, 11);
    }
}

// Hits taken while i4 is below 250 are erased in the boss's update; from 250 on they stay.
TEST_F(LastBossHeart, HitsBeforeI4250AreErased) {
    struct Case {
        int i4_after;
        int kept;
    };
    const Case cases[] = {{1, 0}, {200, 0}, {249, 0}, {250, 40}, {251, 40}, {600, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "i4 " << c.i4_after);
        fresh_heart();
        c_med& b = boss(15, c.i4_after - 1);
        b.hit_count = 40;
        behave_last_boss(b);
        EXPECT_EQ(b.hit_count, c.kept);
        EXPECT_EQ(b.state, 15);
    }
}

// The limits by difficulty and player_count (a second player out of play changes nothing): at the
// column limit N nothing, at N + 1 the arena's columns give way; at the heart limit H state 15
// stays, at H + 1 state 16 starts with i4, i46, the pods' flags and the mouth cleared and step 1.
TEST_F(LastBossHeart, HeartAndColumnLimitsOverTheSixColumns) {
    struct Limits {
        int column, heart;
    };
    const Limits limits[] = {{65, 80}, {100, 116}, {76, 95}, {110, 138}, {90, 106}, {125, 150}};
    for (size_t col = 0; col < 6; ++col) {
        const GameSetup& setup = k_six_columns[col];
        const Limits& l = limits[col];
        for (int out_of_play = 0; out_of_play < 2; ++out_of_play) {
            SCOPED_TRACE(describe(setup) + (out_of_play != 0 ? ", one player out" : ""));
            struct Row {
                int hits;
                int column_state;
                int state;
            };
            const Row rows[] = {{l.column, 0, 15}, {l.column + 1, 3, 15}, {l.heart, 3, 15}, {l.heart + 1, 3, 16}};
            for (const Row& r : rows) {
                SCOPED_TRACE(testing::Message() << r.hits << " hits");
                fresh_heart(setup);
                if (out_of_play != 0) players_in_play = 1;
                c_med& b = boss(15, 300);
                b.hit_count = r.hits;
                b.i46 = 20;
                b.i9 = 2;
                left_pod_returned = 1;
                right_pod_returned = 2;
                arena_column_state = 0;
                behave_last_boss(b);
                EXPECT_EQ(arena_column_state, r.column_state);
                EXPECT_EQ(b.state, r.state);
                if (r.state == 16) {
                    EXPECT_EQ(b.i4, 0);
                    EXPECT_EQ(b.i46, 0);
                    EXPECT_EQ(b.i9, 0);
                    EXPECT_EQ(last_boss_step, 1);
                    EXPECT_EQ(left_pod_returned, 0);
                    EXPECT_EQ(right_pod_returned, 0);
                } else {
                    EXPECT_EQ(b.i46, 21);
                    EXPECT_EQ(left_pod_returned, 1);
                }
            }
        }
    }
}

// Past the column limit the column state is written as 3 in every update, whatever the state.
TEST_F(LastBossHeart, TheColumnStateIsWrittenAgainInEveryLaterUpdate) {
    c_med& b = boss(15, 300);
    b.hit_count = 70;
    for (int u = 0; u < 3; ++u) {
        arena_column_state = 1;
        behave_last_boss(b);
        EXPECT_EQ(arena_column_state, 3) << "update " << u;
    }
    b.state = 17;
    arena_column_state = 2;
    behave_last_boss(b);
    EXPECT_EQ(arena_column_state, 3);
}

// The jaw: never above y + 80 (its speed then 0); at progress 15 or 19 a jaw at y + 101 or lower
// latches, and a latched jaw is held at y + 101; any other progress unlatches. Its speed gains 0.07
// below 1 and is held at -2.
TEST_F(LastBossHeart, JawLimitsAndTheLatch) {
    struct Case {
        int progress;
        int state, i4;
        float jaw_dy, speed;
        int latch;
        float jaw_dy_after, speed_after;
        int latch_after;
    };
    const Case cases[] = {
        {15, 15, 10, 101.0f, 0.0f, 0, 101.0f, 0.07f, 1},    {15, 15, 10, 100.5f, 0.0f, 0, 100.5f, 0.07f, 0},
        {15, 15, 10, 90.0f, 0.0f, 1, 101.0f, 0.07f, 1},     {19, 15, 10, 120.0f, 0.5f, 0, 120.0f, 0.57f, 1},
        {19, 15, 10, 85.0f, 0.0f, 1, 101.0f, 0.07f, 1},     {16, 15, 10, 90.0f, 0.0f, 1, 90.0f, 0.07f, 0},
        {13, 15, 10, 110.0f, 0.0f, 1, 110.0f, 0.07f, 0},    {13, 15, 10, 70.0f, 0.6f, 0, 80.0f, 0.07f, 0},
        {13, 15, 10, 90.0f, 1.0f, 0, 90.0f, 1.0f, 0},       {13, 15, 10, 90.0f, -2.5f, 0, 90.0f, -2.0f, 0},
        {13, 15, 10, 90.0f, -1.96f, 0, 90.0f, -1.89f, 0},
        // Moving late in state 15 and in state 16: the move comes before the limits.
        {13, 15, 300, 90.0f, 0.5f, 0, 90.5f, 0.57f, 0},     {13, 15, 249, 90.0f, 0.5f, 0, 90.0f, 0.57f, 0},
        {15, 15, 300, 100.5f, 0.5f, 0, 101.0f, 0.57f, 1},   {15, 15, 300, 101.5f, -1.0f, 1, 101.0f, -0.93f, 1},
        {13, 15, 300, 81.0f, -2.0f, 0, 80.0f, 0.07f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << " i4 " << c.i4 << " jaw y + " << c.jaw_dy
                                        << " speed " << c.speed << " latch " << c.latch);
        fresh_heart();
        area_progress = c.progress;
        c_med& b = boss(c.state, c.i4);
        b.f2 = k_fy + c.jaw_dy;
        b.f1 = c.speed;
        last_boss_jaw_latch = c.latch;
        behave_last_boss(b);
        EXPECT_NEAR(b.f2, k_fy + c.jaw_dy_after, 0.001f);
        EXPECT_NEAR(b.f1, c.speed_after, 0.0001f);
        EXPECT_EQ(last_boss_jaw_latch, c.latch_after);
    }
}

// State 15's timing: the shriek at 10, the pods called (boss phase 4) at 100, progress 13 at 160;
// past 50 the heart sinks by 0.5 to y + 111 and the sockets reopen on clock 4 above phase 2.
TEST_F(LastBossHeart, StateFifteensTiming) {
    c_med& b = boss(15, 0);
    b.f3 = k_fy + 80.0f;
    b.i33 = 0;
    b.i32 = 6;
    area_progress = 11;
    float heart = k_fy + 80.0f;
    for (int u = 1; u <= 170; ++u) {
        set_clocks(u);
        const int phase_before = boss_phase;
        const int left_before = b.i33, right_before = b.i32;
        behave_last_boss(b);
        if (u > 50 && heart < k_fy + 111.0f) heart += 0.5f;
        if (b.f3 != heart) {
            ADD_FAILURE() << "heart at i4 " << u << ": " << b.f3;
            return;
        }
        const bool opens = u > 50 && anim_clock_4 == 0 && phase_before > 2;
        if (b.i33 != (opens ? std::min(left_before + 1, 4) : left_before) ||
            b.i32 != (opens ? std::min(right_before + 1, 10) : right_before)) {
            ADD_FAILURE() << "sockets at i4 " << u << ": " << b.i33 << " / " << b.i32;
            return;
        }
        if (u == 9) {
            EXPECT_EQ(heard(snd_shriek3, sfx_channel_10), 0);
        }
        if (u == 10) {
            EXPECT_EQ(heard(snd_shriek3, sfx_channel_10), 1);
        }
        if (u == 99) {
            EXPECT_EQ(boss_phase, 3);
        }
        if (u == 100) {
            EXPECT_EQ(boss_phase, 4);
        }
        if (u == 159) {
            EXPECT_EQ(area_progress, 11);
        }
        if (u == 160) {
            EXPECT_EQ(area_progress, 13);
        }
    }
    EXPECT_FLOAT_EQ(b.f3, k_fy + 111.0f);
    EXPECT_EQ(b.i33, 4);
    EXPECT_EQ(b.i32, 10);
    EXPECT_EQ(heard(snd_shriek3, sfx_channel_10), 1);
}

// The mouths over one cycle by difficulty: the mouth chosen at 500, juice on clock 2 from 501 to
// 539, the frames 1, 2, 3 at 560, 563, 566 and 0 at 574, blobs from 569 to 579, and the restart:
// easy at 680 (nothing from 600 to 680), normal at 600, hard at 600 to 150..210.
TEST_F(LastBossHeart, TheMouthCycleAndItsRestartsByDifficulty) {
    struct Case {
        GameSetup setup;
        int restart_at;
        float from, to;
    };
    const Case cases[] = {{{u"easy", 1}, 680, 0.0f, 101.0f},
                          {{u"normal", 2}, 600, 0.0f, 101.0f},
                          {{u"hard", 1}, 600, 150.0f, 211.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh_heart(c.setup);
        c_med& b = boss(15, 300);
        b.i46 = 400;
        std::vector<int> juice_at, blob_at, frame_changes;
        int restarted_from = -1;
        int mouth = -1;
        for (int u = 0; u < 300 && restarted_from < 0; ++u) {
            set_clocks(u);
            const int juice_before = count_shots(k_juice), blobs_before = count_shots(k_blob);
            const int i46_before = b.i46, frame_before = b.i47;
            behave_last_boss(b);
            if (b.i46 != i46_before + 1) {
                restarted_from = i46_before + 1;
                EXPECT_GE(b.i46, static_cast<int>(c.from));
                EXPECT_LT(b.i46, static_cast<int>(c.to));
                break;
            }
            if (b.i46 == 500) mouth = b.i9;
            if (count_shots(k_juice) > juice_before) juice_at.push_back(b.i46);
            if (count_shots(k_blob) > blobs_before) blob_at.push_back(b.i46);
            if (b.i47 != frame_before) frame_changes.push_back(b.i46 * 10 + b.i47);
        }
        EXPECT_EQ(restarted_from, c.restart_at);
        EXPECT_GE(mouth, 0);
        EXPECT_LE(mouth, 2);
        ASSERT_FALSE(juice_at.empty());
        EXPECT_GE(juice_at.front(), 501);
        EXPECT_LE(juice_at.front(), 502);
        EXPECT_GE(juice_at.back(), 538);
        EXPECT_LE(juice_at.back(), 539);
        EXPECT_EQ(juice_at.size(), 20u);  // every second update of 501..539
        ASSERT_FALSE(blob_at.empty());
        EXPECT_GE(blob_at.front(), 569);
        EXPECT_LE(blob_at.back(), 579);
        EXPECT_EQ(blob_at.size(), (blob_at.front() == 569 ? 6u : 5u));
        EXPECT_EQ(frame_changes, (std::vector<int>{5601, 5632, 5663, 5740}));
        EXPECT_EQ(heard(snd_juice, sfx_channel_7), 1);
    }
}

// Each mouth spits from its own place: juice with its draws fa, frame, fb, ib; blobs with frame, fb
// and then the x spread. A mouth number outside 0 to 2 spits nothing.
TEST_F(LastBossHeart, EachMouthSpitsFromItsPlace) {
    struct Case {
        int mouth;
        int juice_dx, juice_dy;
        float spread;
        int blob_dx, blob_dy;
    };
    const Case cases[] = {{0, 162, 96, 3.0f, 162, 94}, {1, 150, 94, 2.0f, 150, 93}, {2, 173, 94, 2.0f, 173, 93},
                          {3, 0, 0, 0.0f, 0, 0},       {-1, 0, 0, 0.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouth " << c.mouth);
        const bool spits = c.mouth >= 0 && c.mouth <= 2;
        fresh_heart();
        anim_clock_2 = 0;
        c_med& b = boss(15, 300);
        b.i9 = c.mouth;
        b.i46 = 519;
        random_seed = 4321;
        Generator g{4321};
        behave_last_boss(b);
        const auto juice = shots_of_type(k_juice);
        ASSERT_EQ(juice.size(), spits ? 1u : 0u);
        if (spits) {
            const float fa = g.next(-0.5f, 0.5f);
            const int frame = static_cast<int>(g.next(0.0f, 3.0f));
            const float fb = g.next(-0.4f, 0.0f);
            const int ib = static_cast<int>(g.next(12.0f, 26.0f));
            EXPECT_EQ(static_cast<int>(juice[0]->x), k_x + c.juice_dx);
            EXPECT_EQ(static_cast<int>(juice[0]->y), k_y + c.juice_dy);
            EXPECT_FLOAT_EQ(juice[0]->fa, fa);
            EXPECT_EQ(juice[0]->frame, frame);
            EXPECT_FLOAT_EQ(juice[0]->fb, fb);
            EXPECT_EQ(juice[0]->ib, ib);
            EXPECT_EQ(juice[0]->ia, 1);
            EXPECT_EQ(juice[0]->dir, 1);
        }
        b.i46 = 569;
        random_seed = 99;
        Generator h{99};
        behave_last_boss(b);
        const auto blobs = shots_of_type(k_blob);
        ASSERT_EQ(blobs.size(), spits ? 1u : 0u);
        if (spits) {
            const int frame = static_cast<int>(h.next(0.0f, 3.0f));
            const float fb = h.next(0.0f, 2.0f);
            const float dx = h.next(-c.spread, c.spread);
            EXPECT_EQ(static_cast<int>(blobs[0]->x), static_cast<int>(k_fx + static_cast<float>(c.blob_dx) + dx));
            EXPECT_EQ(static_cast<int>(blobs[0]->y), k_y + c.blob_dy);
            EXPECT_EQ(blobs[0]->state, 1);
            EXPECT_EQ(blobs[0]->frame, frame);
            EXPECT_FLOAT_EQ(blobs[0]->fb, fb);
            EXPECT_EQ(blobs[0]->ia, 1);
        }
    }
}

// The restart is tested in any state: a counter standing at 600 on "hard" restarts in state 14 too.
TEST_F(LastBossHeart, TheMouthRestartHoldsInAnyState) {
    fresh_heart({u"hard", 1});
    c_med& b = boss(14, 10);
    b.i46 = 600;
    behave_last_boss(b);
    EXPECT_GE(b.i46, 150);
    EXPECT_LE(b.i46, 210);
}

// The pods' return: at progress 17 the stretch counts to 700, which sends the arena to 18 with
// phase 5 and counter 24; at 18 the boss's stage count rises (a shriek at its first rise) and above
// 90 with phase 5 the two pods are made again at final_boss_y - 10, phase 6, with a sound.
TEST_F(LastBossHeart, ThePodsComeBackAfterTheStretchAndTimer90) {
    struct Case {
        const char* what;
        int state, progress, event_timer, stage_frames, phase;
        int progress_after, event_after, stage_after, phase_after, counter_after;
        int pods;
        int shrieks, heads;
    };
    const Case cases[] = {
        {"stretch counts", 15, 17, 10, 0, 4, 17, 11, 0, 4, 24, 0, 0, 0},
        {"stretch at 699", 15, 17, 698, 0, 4, 17, 699, 0, 4, 24, 0, 0, 0},
        {"stretch at 700", 15, 17, 699, 33, 4, 18, 0, 0, 5, 24, 0, 0, 0},
        {"first rise", 15, 18, 0, 0, 5, 18, 0, 1, 5, 24, 0, 1, 0},
        {"at 90", 15, 18, 0, 89, 5, 18, 0, 90, 5, 24, 0, 0, 0},
        {"above 90", 15, 18, 0, 90, 5, 18, 0, 91, 6, 24, 2, 0, 1},
        {"above 90, back already", 15, 18, 0, 95, 6, 18, 0, 96, 6, 24, 0, 0, 0},
        {"above 90, phase 4", 15, 18, 0, 95, 4, 18, 0, 96, 4, 24, 0, 0, 0},
        {"state 16", 16, 18, 0, 95, 5, 18, 0, 95, 5, 24, 0, 0, 0},
        {"state 16 stretch", 16, 17, 699, 0, 4, 17, 699, 0, 4, 24, 0, 0, 0},
        {"state 14 stretch", 14, 17, 5, 0, 3, 17, 6, 0, 3, 24, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_heart();
        area_progress = c.progress;
        last_boss_event_timer = c.event_timer;
        boss_stage_frames = c.stage_frames;
        boss_phase = c.phase;
        c_med& b = boss(c.state, 300);
        b.y = 1470.0f;
        b.f2 = b.y + 80.0f;
        b.f3 = b.y + 111.0f;
        behave_last_boss(b);
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_EQ(last_boss_event_timer, c.event_after);
        EXPECT_EQ(boss_stage_frames, c.stage_after);
        EXPECT_EQ(boss_phase, c.phase_after);
        EXPECT_EQ(last_boss_part_counter, c.counter_after);
        EXPECT_EQ(heard(snd_shriek3, sfx_channel_10), c.shrieks);
        EXPECT_EQ(heard(snd_head, sfx_channel_8), c.heads);
        const auto pods = actors_of_kind(100);
        ASSERT_EQ(static_cast<int>(pods.size()), c.pods);
        if (c.pods == 2) {
            EXPECT_FLOAT_EQ(pods[0]->x, 8368.0f);
            EXPECT_FLOAT_EQ(pods[0]->y, 1470.0f + 108.0f - 10.0f);
            EXPECT_EQ(pods[0]->i6, 1);
            EXPECT_FLOAT_EQ(pods[1]->x, 8570.0f);
            EXPECT_FLOAT_EQ(pods[1]->y, 1568.0f);
            EXPECT_EQ(pods[1]->i6, 2);
            EXPECT_EQ(pods[0]->i3, 0);
        }
    }
}

// State 16 lasts 160 updates: the jaw rises, the heart explodes on clock 6 below 50, rings on clock
// 8 between 50 and 132, the head breaks at 145, 146 and 150, globs from 135 on clock 5, and the crown
// falls from y - 58 from 134; at 160 state 17 with step 4 and the eye phase's fields cleared.
TEST_F(LastBossHeart, StateSixteenLasts160UpdatesWithTheCrownFrom134) {
    c_med& b = boss(15, 300);
    b.hit_count = 81;
    b.i1 = 9;
    b.i23 = 5;
    last_boss_event_timer = 40;
    behave_last_boss(b);
    ASSERT_EQ(b.state, 16);
    ASSERT_EQ(b.i4, 0);
    int explosions = 0, rings = 0, globs = 0, clock6_zeros = 0;
    float crown = 0.0f, crown_speed = 0.0f;
    for (int u = 1; u <= 159; ++u) {
        set_clocks(u);
        const int gibs_before = count_shots(k_gib);
        behave_last_boss(b);
        if (b.state != 16) {
            ADD_FAILURE() << "left state 16 at update " << u;
            return;
        }
        if (anim_clock_6 == 0) ++clock6_zeros;
        if (u < 50 && anim_clock_6 == 0) ++explosions;
        if (u > 50 && u < 132 && anim_clock_8 == 0) rings += 27;
        if (u >= 135 && anim_clock_5 == 0) ++globs;
        if (u == 145) rings += 10;
        if (u == 150) {
            explosions += 8;
            rings += 19;
        }
        EXPECT_EQ(count_shots(k_gib) - gibs_before, u == 146 ? 16 : 0) << "update " << u;
        // The jaw rises against its top: stopped there, it gains 0.07 and loses 0.2 in every update.
        if (std::fabs(b.f1 + 0.13f) > 0.0001f || b.f2 != k_fy + 80.0f) {
            ADD_FAILURE() << "jaw at " << u << ": y " << b.f2 << " speed " << b.f1;
            return;
        }
        if (u == 134) {
            crown = k_fy - 58.0f;
            EXPECT_FLOAT_EQ(b.f10, crown);
            EXPECT_FLOAT_EQ(b.f9, 0.0f);
            EXPECT_EQ(b.i19, 0);
        }
        if (u > 134) {
            crown += crown_speed;
            if (crown_speed < 4.0f) crown_speed += 0.12f;
            if (b.f10 != crown || b.f9 != crown_speed) {
                ADD_FAILURE() << "crown at " << u << ": " << b.f10 << " speed " << b.f9;
                return;
            }
        }
    }
    EXPECT_EQ(count_shots(k_explosion), explosions);
    EXPECT_EQ(count_shots(k_ring), rings);
    EXPECT_EQ(count_shots(k_glob), globs);
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), clock6_zeros);
    EXPECT_EQ(heard(snd_explo7, sfx_channel_2), 1);
    EXPECT_EQ(heard(snd_juice2, sfx_channel_9), 1);
    // The head's gibs at 146: two rings, variant 0, 1, 0, 1, ... in the order of the angle.
    const auto gibs = shots_of_type(k_gib);
    ASSERT_EQ(gibs.size(), 16u);
    for (size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(gibs[k]->variant, static_cast<int>(k % 2)) << "gib " << k;
        EXPECT_EQ(gibs[k]->ia, 3) << "gib " << k;
    }
    EXPECT_EQ(static_cast<int>(gibs[0]->x), k_x + 88);
    EXPECT_EQ(static_cast<int>(gibs[0]->y), k_y + 103);
    EXPECT_EQ(static_cast<int>(gibs[2]->x), k_x + 108);
    EXPECT_EQ(static_cast<int>(gibs[8]->x), k_x + 235);
    EXPECT_EQ(static_cast<int>(gibs[12]->y), k_y + 63);
    EXPECT_FLOAT_EQ(gibs[9]->fa, 0.1f);
    EXPECT_FLOAT_EQ(gibs[9]->fb, 1.4f);
    // Globs from the mouth, at y + 49 + the jaw's speed.
    for (const auto& glob : shots_of_type(k_glob)) {
        EXPECT_EQ(static_cast<int>(glob->x), k_x + 133);
        EXPECT_EQ(static_cast<int>(glob->y), k_y + 48);
    }
    set_clocks(160);
    behave_last_boss(b);
    EXPECT_EQ(b.state, 17);
    EXPECT_EQ(b.i4, 0);
    // The drool starts from 0 and state 17's steps, later in the same update, grow it once.
    EXPECT_FLOAT_EQ(b.f1, 0.1f);
    EXPECT_EQ(b.i23, 0);
    EXPECT_EQ(b.i1, 0);
    EXPECT_EQ(last_boss_step, 4);
    EXPECT_EQ(last_boss_event_timer, 0);
}

// The rings of state 16 and the head's burst: pieces 406 with their angles, speeds and looks.
TEST_F(LastBossHeart, TheHeartAndHeadRingsCarryTheirAngles) {
    struct Case {
        int i4_after;
        int clock8;
        std::vector<std::pair<int, int>> places;  // offsets from the boss, in order, each angle's group
        int per_angle;
        int angle_step;
        int ia;
    };
    const Case cases[] = {
        {60, 0, {{160, 100}, {160, 80}, {160, 60}}, 3, 45, 14},
        {145, 1, {{88, 83}, {235, 83}}, 2, 90, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "i4 " << c.i4_after);
        fresh_heart();
        anim_clock_8 = c.clock8;
        c_med& b = boss(16, c.i4_after - 1);
        behave_last_boss(b);
        const auto pieces = shots_of_type(k_ring);
        const size_t angles = static_cast<size_t>(360 / c.angle_step + 1);
        ASSERT_EQ(pieces.size(), angles * static_cast<size_t>(c.per_angle));
        for (size_t k = 0; k < pieces.size(); ++k) {
            const auto& place = c.places[k % static_cast<size_t>(c.per_angle)];
            EXPECT_EQ(static_cast<int>(pieces[k]->x), k_x + place.first) << k;
            EXPECT_EQ(static_cast<int>(pieces[k]->y), k_y + place.second) << k;
            EXPECT_FLOAT_EQ(pieces[k]->fa, static_cast<float>(c.angle_step * static_cast<int>(k / c.per_angle))) << k;
            EXPECT_EQ(pieces[k]->variant, 2);
            EXPECT_EQ(pieces[k]->ia, c.ia);
            EXPECT_EQ(pieces[k]->ib, 10);
        }
        if (c.i4_after == 60) {
            EXPECT_FLOAT_EQ(pieces[0]->fb, 10.0f);
            EXPECT_FLOAT_EQ(pieces[1]->fb, 8.0f);
            EXPECT_FLOAT_EQ(pieces[2]->fb, 6.0f);
        }
    }
    // At 150: for each right angle (fa a, fb 2, ib 8) and (fa a + 45, fb 4, ib 9), then nine with fb 6.5.
    fresh_heart();
    c_med& b = boss(16, 149);
    behave_last_boss(b);
    const auto pieces = shots_of_type(k_ring);
    ASSERT_EQ(pieces.size(), 19u);
    for (size_t k = 0; k < 10; ++k) {
        const bool turned = k % 2 == 1;
        EXPECT_FLOAT_EQ(pieces[k]->fa, static_cast<float>(90 * static_cast<int>(k / 2) + (turned ? 45 : 0))) << k;
        EXPECT_FLOAT_EQ(pieces[k]->fb, turned ? 4.0f : 2.0f) << k;
        EXPECT_EQ(pieces[k]->ib, turned ? 9 : 8) << k;
    }
    for (size_t k = 10; k < 19; ++k) {
        EXPECT_FLOAT_EQ(pieces[k]->fa, static_cast<float>(45 * static_cast<int>(k - 10))) << k;
        EXPECT_FLOAT_EQ(pieces[k]->fb, 6.5f) << k;
        EXPECT_EQ(pieces[k]->ib, 10) << k;
        EXPECT_EQ(static_cast<int>(pieces[k]->x), k_x + 160);
        EXPECT_EQ(static_cast<int>(pieces[k]->y), k_y + 97);
    }
    EXPECT_EQ(count_shots(k_explosion), 8);
}

}  // namespace test_last_boss_heart
}  // namespace zv::test

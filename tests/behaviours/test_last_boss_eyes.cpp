// The last boss's eyes (kind 103): the drop and settle, hits lost before the hover, the volleys by
// difficulty and players, the left eye's sweeps and the phases they set, the right eye's column
// hops, the shake and dive, the spin with its supershot sound, rising flames and wave cycles, the
// hit limits of the six columns at N and N + 1 with the fight steps and points they give, the
// survivor's fireballs and ring, and the burning stalk of a destroyed eye that stays listed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/projectile.h"
#include "behaviours/areas6to7/last_boss_eyes.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_last_boss_eyes {

constexpr int k_eye = 103;
constexpr int k_left = 0, k_right = 1;
constexpr int k_explosion = 7, k_aimed = 12, k_orb = 97, k_fireball = 99, k_homing = 100, k_flame = 101,
              k_creeping = 102, k_ring_orb = 104;

// Every clock the eye reads, away from 0.
void quiet_clocks() {
    anim_clock_2 = anim_clock_7 = 1;
    anim_clock_45 = anim_clock_50 = anim_clock_60 = 1;
}

// The clocks as they stand `u` updates into a game.
void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_7, 7}, {&anim_clock_45, 45}, {&anim_clock_50, 50},
                          {&anim_clock_60, 60}});
}

class LastBossEyes : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        start_world({u"easy", 1});
    }
    void start_world(const GameSetup& setup) {
        listen({&snd_orbs2, &snd_orbs3, &snd_orbs4, &snd_circle, &snd_eyes2, &snd_eyes3, &snd_eyes4, &snd_supershot,
                &snd_explo2, &snd_explo3});
        start_game(setup);
        current_area = 7;
        update_rate = 60;
        quiet_clocks();
        boss_part_b_x = 8400.0f, boss_part_b_y = 1300.0f;
        boss_part_a_x = 8540.0f, boss_part_a_y = 1300.0f;
    }
    void fresh_eyes(const GameSetup& setup) {
        fresh(setup);
        start_world(setup);
    }

    // An eye of `side` at (x, y) in `state` and step, its pupil in the middle of it.
    static c_med& eye(int side, float x, float y, int state, int step) {
        c_med& e = place(0, 0, k_eye);
        e.i6 = side;
        e.x = x;
        e.y = y;
        e.state = state;
        e.frame = step;
        e.f6 = x + 14.0f;
        e.f8 = y + 14.0f;
        return e;
    }
    static void run(c_med& e, int updates) {
        for (int u = 0; u < updates; ++u) behave(e);
    }
};

const char* side_name(int side) { return side == k_left ? "left" : "right"; }

// ---- The pupil and the drop ---------------------------------------------------------------------------

// The pupil stays in x + 8 .. x + 20 by y + 8 .. y + 20 with the four corners cut, each corner
// test on the result of the one before.
TEST_F(LastBossEyes, ThePupilIsKeptInsideTheWhiteWithItsCornersCut) {
    struct Case {
        float px, py;
        float want_x, want_y;
    };
    const Case cases[] = {
        {14.0f, 14.0f, 14.0f, 14.0f}, {0.0f, 14.0f, 8.0f, 14.0f},  {30.0f, 14.0f, 20.0f, 14.0f},
        {14.0f, 0.0f, 14.0f, 8.0f},   {14.0f, 30.0f, 14.0f, 20.0f}, {0.0f, 0.0f, 9.0f, 9.0f},
        {8.5f, 8.5f, 9.0f, 9.0f},     {30.0f, 0.0f, 19.0f, 9.0f},  {0.0f, 30.0f, 9.0f, 19.0f},
        {30.0f, 30.0f, 19.0f, 19.0f}, {9.0f, 8.0f, 9.0f, 8.0f},    {19.5f, 19.0f, 19.5f, 19.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pupil at +(" << c.px << ", " << c.py << ")");
        fresh_world();
        start_world({u"easy", 1});
        // A waiting left eye in step 5 steers its own pupil: no look is added, nothing else moves it.
        c_med& e = eye(k_left, 8400.0f, 1400.0f, 0, 5);
        e.timer = 5;
        e.f6 = e.x + c.px;
        e.f8 = e.y + c.py;
        behave(e);
        EXPECT_FLOAT_EQ(e.f6, e.x + c.want_x);
        EXPECT_FLOAT_EQ(e.f8, e.y + c.want_y);
    }
}

// The look (sin f1, cos f1) moves the pupil except in the steps each eye steers itself; the test
// reads the step whatever the state.
TEST_F(LastBossEyes, TheLookMovesThePupilOutsideTheSteeredSteps) {
    // Waiting eyes, in the steps whose own work leaves the eye in place; the steered steps 11 and
    // 15 ease the pupil, so it starts at their ease points.
    struct Start {
        int step;
        float px, py;
    };
    const Start starts[] = {{0, 14, 14}, {1, 14, 14}, {2, 14, 14},  {3, 14, 14},  {4, 14, 14},
                            {5, 14, 14}, {6, 14, 14}, {7, 14, 14},  {9, 14, 14},  {10, 14, 14},
                            {11, 14, 18}, {15, 16, 16}, {16, 14, 14}};
    for (int side : {k_left, k_right}) {
        for (const Start& s : starts) {
            SCOPED_TRACE(testing::Message() << side_name(side) << " step " << s.step);
            fresh_world();
            start_world({u"easy", 1});
            c_med& e = eye(side, 8400.0f, 1400.0f, 0, s.step);
            e.timer = 5;
            e.f6 = e.x + s.px;
            e.f8 = e.y + s.py;
            e.f1 = 90.0f;
            behave(e);
            const bool steered =
                s.step == 11 || s.step == 15 || (side == k_left && (s.step == 5 || s.step == 6 || s.step == 7));
            EXPECT_NEAR(e.f6, e.x + s.px + (steered ? 0.0f : 1.0f), 1e-3f);
            EXPECT_NEAR(e.f8, e.y + s.py, 1e-3f);
        }
    }
}

// In its first update a waiting eye puts its pupil at (x + 14, y + 18); in its 30th it drops in
// and clears both destroyed flags; then it falls, bounces on the line 1530 three times and rests
// in step 6, where only the right eye answers fight step 9 with 10.
TEST_F(LastBossEyes, AnEyeDropsInBouncesAndSettles) {
    for (int side : {k_left, k_right}) {
        SCOPED_TRACE(side_name(side));
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(side, 8400.0f, 1350.0f, 0, 0);
        e.f6 = e.f8 = 0.0f;
        behave(e);
        // Placed at (x + 14, y + 18), then one look straight down (f1 0).
        EXPECT_FLOAT_EQ(e.f6, 8414.0f);
        EXPECT_FLOAT_EQ(e.f8, 1369.0f);
        left_eye_destroyed = right_eye_destroyed = 1;
        run(e, 28);
        EXPECT_EQ(e.state, 0);
        EXPECT_EQ(left_eye_destroyed, 1);
        behave(e);
        EXPECT_EQ(e.state, 1);
        EXPECT_EQ(left_eye_destroyed, 0);
        EXPECT_EQ(right_eye_destroyed, 0);
        // Each step's end, as the eye leaves it: where it is and how fast.
        std::vector<int> steps = {e.frame};
        int u = 0;
        for (; u < 2000 && e.frame != 6; ++u) {
            const int before = e.frame;
            behave(e);
            if (e.frame == before) continue;
            steps.push_back(e.frame);
            SCOPED_TRACE(testing::Message() << "left step " << before);
            if (before == 0 || before == 2 || before == 4) {
                EXPECT_GT(e.y, 1530.0f);
            }
            if (before == 2) {
                EXPECT_GT(e.f2, 3.0f);
            }
            if (before == 4) {
                EXPECT_GT(e.f2, 2.0f);
            }
            if (before == 1) {
                EXPECT_LT(e.f2, -3.0f);
            }
            if (before == 3) {
                EXPECT_LT(e.f2, -2.0f);
            }
            if (before == 5) {
                EXPECT_EQ(e.f2, 0.0f);
            }
        }
        EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
        const float rest_y = e.y;
        last_boss_step = 9;
        run(e, 50);
        EXPECT_EQ(e.state, 1);
        EXPECT_EQ(e.frame, 6);
        EXPECT_FLOAT_EQ(e.y, rest_y);
        EXPECT_EQ(last_boss_step, side == k_right ? 10 : 9);
    }
}

// The fall speeds up by 0.1 only while below 5.
TEST_F(LastBossEyes, TheFirstFallIsCappedAtFive) {
    c_med& e = eye(k_left, 8400.0f, 0.0f, 1, 0);
    e.timer = 100;
    run(e, 60);
    EXPECT_EQ(e.frame, 0);
    EXPECT_NEAR(e.f2, 5.0f, 0.11f);
    EXPECT_GE(e.f2, 5.0f);
}

// ---- State 2: rise, hits lost, hover, volleys --------------------------------------------------------

// Steps 0 and 1 zero the hit counter; from the hover on, hits count.
TEST_F(LastBossEyes, HitsBeforeTheHoverAreLost) {
    struct Case {
        int step;
        int kept;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 40}, {3, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(k_left, 8400.0f, 1530.0f, 2, c.step);
        e.timer = 5;
        e.i3 = 40;
        behave(e);
        EXPECT_EQ(e.i3, c.kept);
    }
}

// The left eye rises at timer 30, the right one at 60; both stop at y 1470 and start their hover
// sideways, outwards from each other.
TEST_F(LastBossEyes, TheEyesRiseInTurnToTheHover) {
    struct Case {
        int side;
        int rises_at;
        float sway;
    };
    for (const Case& c : {Case{k_left, 30, 4.0f}, Case{k_right, 60, -4.0f}}) {
        SCOPED_TRACE(side_name(c.side));
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(c.side, 8400.0f, 1530.0f, 2, 0);
        run(e, c.rises_at - 1);
        EXPECT_EQ(e.frame, 0);
        behave(e);
        EXPECT_EQ(e.frame, 1);
        EXPECT_EQ(e.i1, 1);
        int u = 0;
        for (; u < 100 && e.frame == 1; ++u) behave(e);
        // Stopped at 1470 and, in the same update, the hover's first move up and sideways.
        EXPECT_EQ(e.frame, 2);
        EXPECT_LT(e.y, 1470.0f);
        EXPECT_GT(e.y, 1460.0f);
        EXPECT_GT(e.f3 * c.sway, 0.0f);
        EXPECT_LE(std::fabs(e.f3), 4.0f);
    }
}

// The hover swings both ways within 5 and 4 pixels an update and lasts until timer 150.
TEST_F(LastBossEyes, TheHoverSwingsWithinItsLimitsFor150Updates) {
    c_med& e = eye(k_left, 8450.0f, 1470.0f, 2, 2);
    e.f2 = -5.0f;
    e.i1 = 1;
    e.f3 = 4.0f;
    float low_y = e.y, high_y = e.y, low_x = e.x, high_x = e.x;
    for (int u = 1; u < 150; ++u) {
        behave(e);
        EXPECT_LE(std::fabs(e.f2), 5.0f);
        EXPECT_LE(std::fabs(e.f3), 4.0f);
        low_y = std::min(low_y, e.y), high_y = std::max(high_y, e.y);
        low_x = std::min(low_x, e.x), high_x = std::max(high_x, e.x);
    }
    EXPECT_EQ(e.frame, 2);
    EXPECT_GT(high_y - low_y, 20.0f);
    EXPECT_GT(high_x - low_x, 20.0f);
    behave(e);
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.timer, 0);
}

// A volley is 6, 7 or 8 aimed shots (speed 3, state 1) from the pupil at timer 40, 45, ...: ib 2
// with one player in play, else the side's own player; each with snd_orbs4 on channel 6.
TEST_F(LastBossEyes, VolleysBySizeAndTarget) {
    const int sizes[] = {6, 6, 7, 7, 8, 8};
    for (int column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        for (int side : {k_left, k_right}) {
            for (int in_play = 1; in_play <= setup.players; ++in_play) {
                SCOPED_TRACE(testing::Message() << describe(setup) << " " << side_name(side) << " in play " << in_play);
                fresh_eyes(setup);
                players_in_play = in_play;
                c_med& e = eye(side, 8450.0f, 1470.0f, 2, 3);
                std::vector<int> times;
                for (int t = 1; t <= 89; ++t) {
                    const size_t before = shots_of_type(k_aimed).size();
                    behave(e);
                    if (shots_of_type(k_aimed).size() != before) times.push_back(t);
                }
                std::vector<int> want;
                for (int k = 0; k < sizes[column]; ++k) want.push_back(40 + 5 * k);
                EXPECT_EQ(times, want);
                EXPECT_EQ(heard(snd_orbs4, sfx_channel_6), sizes[column]);
                for (const auto& s : shots_of_type(k_aimed)) {
                    EXPECT_EQ(s->ib, in_play < 2 ? 2 : side);
                    EXPECT_EQ(s->state, 1);
                    EXPECT_FLOAT_EQ(s->fa, 3.0f);
                    EXPECT_EQ(static_cast<int>(s->x), static_cast<int>(e.f6));
                    EXPECT_EQ(static_cast<int>(s->y), static_cast<int>(e.f8));
                }
            }
        }
    }
}

// At timer 90 the first two volleys return to the hover with the timer at int(rnd(-5, 5) + 10);
// the third sends the left eye towards its sweep and the right one to its first column.
TEST_F(LastBossEyes, AfterThreeVolleysEachEyeGoesItsWay) {
    for (int side : {k_left, k_right}) {
        for (int volleys = 0; volleys <= 2; ++volleys) {
            SCOPED_TRACE(testing::Message() << side_name(side) << " volleys " << volleys);
            fresh_world();
            start_world({u"easy", 1});
            c_med& e = eye(side, 8450.0f, 1470.0f, 2, 3);
            e.timer = 89;
            e.i5 = volleys;
            e.i2 = 0;
            random_seed = 77;
            Generator g{77};
            const int restart = static_cast<int>(g.next(-5.0f, 5.0f) + 10.0f);
            behave(e);
            if (volleys < 2) {
                EXPECT_EQ(e.frame, 2);
                EXPECT_EQ(e.i5, volleys + 1);
                EXPECT_EQ(e.timer, restart);
                EXPECT_GE(e.timer, 5);
                EXPECT_LE(e.timer, 15);
                continue;
            }
            EXPECT_EQ(e.timer, 0);
            EXPECT_EQ(e.i5, 0);
            EXPECT_EQ(e.frame, side == k_left ? 4 : 5);
            EXPECT_FLOAT_EQ(e.f5, side == k_left ? 8375.0f : 8488.0f);
            EXPECT_FLOAT_EQ(e.f4, side == k_left ? 1435.0f : 1415.0f);
            EXPECT_EQ(e.i2, side == k_left ? 0 : 7);
        }
    }
}

// ---- The left eye's sweeps ------------------------------------------------------------------------------

// The left eye glides to (8375, 1435) at speed 2, then sets boss_phase 4 and sweeps right by 4 while
// the phase is 4, an orb (dir 5) from its pupil every 11 updates, until past 8576.
TEST_F(LastBossEyes, TheLeftEyeGlidesToItsSweepAndSweeps) {
    c_med& e = eye(k_left, 8450.0f, 1470.0f, 2, 4);
    e.f5 = 8375.0f;
    e.f4 = 1435.0f;
    boss_phase = 2;
    int u = 0;
    for (; u < 200; ++u) {
        const float x = e.x, y = e.y;
        behave(e);
        if (e.frame != 4) break;
        EXPECT_NEAR(std::hypot(e.x - x, e.y - y), 2.0f, 5e-3f);
    }
    // On arrival the sweep starts in the same update, with its first orb.
    EXPECT_EQ(e.frame, 5);
    EXPECT_EQ(boss_phase, 4);
    EXPECT_LT(std::hypot(e.x - 4.0f - 8375.0f, e.y - 1435.0f), 2.0f);
    ASSERT_EQ(shots_of_type(k_orb).size(), 1u);
    EXPECT_EQ(shots_of_type(k_orb)[0]->dir, 5);
    EXPECT_EQ(static_cast<int>(shots_of_type(k_orb)[0]->x), static_cast<int>(e.f6));
    run(e, 10);
    EXPECT_EQ(shots_of_type(k_orb).size(), 1u);
    behave(e);
    EXPECT_EQ(shots_of_type(k_orb).size(), 2u);
    EXPECT_EQ(heard(snd_orbs2, sfx_channel_7), 2);
    // Held while the phase is not 4.
    boss_phase = 5;
    const float held_x = e.x;
    run(e, 20);
    EXPECT_FLOAT_EQ(e.x, held_x);
    boss_phase = 4;
    for (u = 0; u < 100 && e.frame == 5; ++u) behave(e);
    EXPECT_EQ(e.frame, 6);
    EXPECT_GT(e.x, 8576.0f);
    EXPECT_LE(e.x, 8580.0f);
    EXPECT_EQ(e.timer, 0);
    EXPECT_EQ(e.i14, 0);
}

// Each reversal sets boss_phase 5 at timer 20 and, once the eye has spent more than 600 updates in
// steps 5 to 15, 7 at 21; it moves from timer 61 on, its orbs at pupil x + 3 going left.
TEST_F(LastBossEyes, ReversalsLoosenTheOrbsAndAfter600SendTheEyesOut) {
    struct Case {
        int i1_before;  // counted to i1_before + 21 at timer 21
        int phase_at_21;
    };
    for (const Case& c : {Case{579, 5}, Case{580, 7}, Case{0, 5}}) {
        SCOPED_TRACE(testing::Message() << "i1 " << c.i1_before);
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(k_left, 8577.0f, 1435.0f, 2, 6);
        e.i1 = c.i1_before;
        boss_phase = 4;
        run(e, 19);
        EXPECT_EQ(boss_phase, 4);
        behave(e);
        EXPECT_EQ(boss_phase, 5);
        behave(e);
        EXPECT_EQ(e.i1, c.i1_before + 21);
        EXPECT_EQ(boss_phase, c.phase_at_21);
        run(e, 39);
        EXPECT_FLOAT_EQ(e.x, 8577.0f);
        behave(e);
        EXPECT_FLOAT_EQ(e.x, 8573.0f);
        behave(e);
        const auto orbs = shots_of_type(k_orb);
        ASSERT_EQ(orbs.size(), 1u);
        EXPECT_EQ(static_cast<int>(orbs[0]->x), static_cast<int>(e.f6 + 3.0f));
    }
}

// Back at the left end (x < 8375) it turns in step 7 and sweeps right again to step 6.
TEST_F(LastBossEyes, TheSweepTurnsAtBothEnds) {
    c_med& e = eye(k_left, 8378.0f, 1435.0f, 2, 6);
    e.timer = 70;
    behave(e);
    EXPECT_EQ(e.frame, 7);
    EXPECT_EQ(e.timer, 0);
    run(e, 60);
    EXPECT_FLOAT_EQ(e.x, 8374.0f);
    int u = 0;
    for (; u < 100 && e.frame == 7; ++u) behave(e);
    EXPECT_EQ(e.frame, 6);
    EXPECT_GT(e.x, 8576.0f);
}

// ---- The right eye's column hops ---------------------------------------------------------------------

// Every 100, 90 or 80 updates the right eye picks the next column by i2, x drawn before y.
TEST_F(LastBossEyes, HopTargetsByColumnAndDifficulty) {
    const int every[] = {100, 100, 90, 90, 80, 80};
    struct Column {
        float base, from, to;
    };
    const Column columns[8] = {{8439, -8, 8}, {8390, 0, 8}, {8439, -8, 8}, {8488, -8, 8},
                               {8537, -8, 8}, {8586, 0, -8}, {8537, -8, 8}, {8488, -8, 8}};
    for (int column = 0; column < 6; ++column) {
        for (int i2 = 0; i2 < 8; ++i2) {
            SCOPED_TRACE(testing::Message() << describe(k_six_columns[column]) << " i2 " << i2);
            fresh_eyes(k_six_columns[column]);
            c_med& e = eye(k_right, 8300.0f, 1300.0f, 2, 5);
            e.f5 = 8700.0f;
            e.f4 = 1415.0f;
            e.i2 = i2;
            e.i5 = 1;  // this hop's shot has left
            e.i14 = every[column] - 2;
            behave(e);
            EXPECT_FLOAT_EQ(e.f5, 8700.0f);
            random_seed = 4321;
            Generator g{4321};
            const float dx = g.next(columns[i2].from, columns[i2].to);
            const float dy = g.next(-12.0f, 12.0f);
            behave(e);
            EXPECT_FLOAT_EQ(e.f5, columns[i2].base + static_cast<float>(static_cast<int>(dx)));
            EXPECT_FLOAT_EQ(e.f4, 1415.0f + static_cast<float>(static_cast<int>(dy)));
            EXPECT_EQ(e.i14, 0);
            EXPECT_EQ(e.i5, 0);
            EXPECT_EQ(e.timer, 0);
        }
    }
}

// The right eye eases to 17 pixels above and left of its target and fires once per hop, as it
// comes over the column: a type-99 fireball, eye_target_player flipped, snd_circle on channel 8.
TEST_F(LastBossEyes, EachHopFiresOnceOverItsColumn) {
    c_med& e = eye(k_right, 8400.0f, 1460.0f, 2, 5);
    e.f5 = 8505.0f;
    e.f4 = 1415.0f;
    e.i2 = 7;
    eye_target_player = 0;
    int fired_at = -1;
    for (int u = 1; u <= 80; ++u) {
        behave(e);
        if (fired_at < 0 && !shots_of_type(k_fireball).empty()) {
            fired_at = u;
            const int over = static_cast<int>(8505.0f - 17.0f);
            EXPECT_TRUE(static_cast<int>(e.x) == over || static_cast<int>(e.x + 1.0f) == over) << e.x;
        }
    }
    EXPECT_GT(fired_at, 1);
    EXPECT_EQ(shots_of_type(k_fireball).size(), 1u);
    EXPECT_EQ(e.i2, 0);
    EXPECT_EQ(e.i5, 1);
    EXPECT_EQ(eye_target_player, 1);
    EXPECT_EQ(heard(snd_circle, sfx_channel_8), 1);
    EXPECT_NEAR(e.x, 8488.0f, 0.5f);
    EXPECT_NEAR(e.y, 1398.0f, 0.5f);
}

// ---- Steps 8 to 12: to the posts, the dive, the spin --------------------------------------------------

// Arriving at its post raises boss_phase once; the shake and dive count only at phase 10.
TEST_F(LastBossEyes, ThePostsAreReachedInTurn) {
    c_med& left = eye(k_left, 8450.0f, 1470.0f, 2, 8);
    left.f5 = 8375.0f, left.f4 = 1420.0f;
    c_med& right = eye(k_right, 8500.0f, 1470.0f, 2, 8);
    right.f5 = 8569.0f, right.f4 = 1420.0f;
    boss_phase = 8;
    for (int u = 0; u < 100; ++u) {
        behave(left);
        behave(right);
    }
    EXPECT_EQ(left.frame, 9);
    EXPECT_EQ(right.frame, 9);
    EXPECT_EQ(boss_phase, 10);
    EXPECT_GT(left.i14, 0);
    EXPECT_GT(right.i14, 0);
}

TEST_F(LastBossEyes, NoDiveCountBeforeBothEyesArrive) {
    c_med& e = eye(k_left, 8375.0f, 1420.0f, 2, 9);
    boss_phase = 9;
    run(e, 50);
    EXPECT_EQ(e.i14, 0);
    EXPECT_FLOAT_EQ(e.x, 8375.0f);
}

// The shake and dive: snd_eyes2 at 20, 30, .. 80; the shake about the post from 21; at 80 the dive
// starts at y 1420 with snd_eyes3; its sub-steps end on their lines, mirrored for the right eye;
// the fifth hands over to step 10 with i14 and timer 0.
TEST_F(LastBossEyes, TheShakeAndTheDiveBySubSteps) {
    for (int side : {k_left, k_right}) {
        SCOPED_TRACE(side_name(side));
        fresh_world();
        start_world({u"easy", 1});
        const float post_x = side == k_left ? 8375.0f : 8569.0f;
        c_med& e = eye(side, post_x, 1420.0f, 2, 9);
        boss_phase = 10;
        for (int u = 1; u < 80; ++u) {
            behave(e);
            if (u > 20) {
                EXPECT_LE(std::fabs(e.x - post_x), 3.0f);
                EXPECT_LE(std::fabs(e.y - 1420.0f), 3.0f);
            } else {
                EXPECT_FLOAT_EQ(e.x, post_x);
            }
        }
        EXPECT_EQ(heard(snd_eyes2, sfx_channel_9), 6);
        behave(e);
        EXPECT_EQ(heard(snd_eyes2, sfx_channel_9), 7);
        EXPECT_EQ(heard(snd_eyes3, sfx_channel_6), 1);
        EXPECT_EQ(e.i5, 1);
        EXPECT_FLOAT_EQ(e.y, 1420.0f);
        EXPECT_FLOAT_EQ(e.f3, 2.0f);
        std::vector<int> subs = {1};
        for (int u = 0; u < 1000 && e.frame == 9; ++u) {
            const int before = e.i5;
            const float x = e.x;
            behave(e);
            if (before == 1) {
                EXPECT_FLOAT_EQ(e.x, x);
            }
            if (e.frame != 9) break;
            if (e.i5 == before) continue;
            subs.push_back(e.i5);
            SCOPED_TRACE(testing::Message() << "sub-step " << before);
            if (before == 1) {
                EXPECT_GT(e.y, 1540.0f);
            }
            if (before == 2) {
                EXPECT_TRUE(side == k_left ? e.x > 8425.0f : e.x < 8519.0f) << e.x;
            }
            if (before == 3) {
                EXPECT_LT(e.y, 1500.0f);
            }
            if (before == 4) {
                EXPECT_TRUE(side == k_left ? e.x < 8420.0f : e.x > 8524.0f) << e.x;
            }
        }
        EXPECT_EQ(subs, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(e.frame, 10);
        EXPECT_EQ(e.i5, 5);
        EXPECT_EQ(e.i14, 0);
        EXPECT_EQ(e.timer, 0);
    }
}

// The dive's end at its boundaries: the fourth sub-step's first update and its last (it crosses its
// x line and the step stays 9), then the fifth, one update that falls by f12 like the others and
// hands over to step 10 without moving x or changing the speeds; the update after it is step 10's.
TEST_F(LastBossEyes, TheDivesLastSubStepsFallByTheirSpeed) {
    struct Row {
        const char* what;
        bool to_last_update;  // run the fourth sub-step up to the update whose x move crosses its line
        int i5_before, i5_after, step_after;
        bool falls;
        float f12_change;  // after the fall by the speed it had
        bool moves_x;
        int timer_after;  // -1: not read
    };
    const Row rows[] = {
        {"fourth sub-step, first update", false, 4, 4, 9, true, 0.6f, true, -1},
        {"fourth sub-step, last update", true, 4, 5, 9, true, 0.6f, true, -1},
        {"fifth sub-step", false, 5, 5, 10, true, 0.0f, false, 0},
        {"step 10", false, 5, 5, 10, false, 0.0f, false, 1},
    };
    for (int side : {k_left, k_right}) {
        SCOPED_TRACE(side_name(side));
        fresh_world();
        start_world({u"easy", 1});
        const float post_x = side == k_left ? 8375.0f : 8569.0f;
        const float line = side == k_left ? 8420.0f : 8524.0f;
        const auto past_line = [&](float x) { return side == k_left ? x < line : x > line; };
        c_med& e = eye(side, post_x, 1420.0f, 2, 9);
        boss_phase = 10;
        for (int u = 0; u < 1000 && e.i5 < 4; ++u) behave(e);
        ASSERT_EQ(e.i5, 4) << "the third sub-step's last update";
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            for (int u = 0; u < 1000 && row.to_last_update; ++u) {
                if (past_line(e.x + (side == k_left ? e.f3 : -e.f3))) break;
                behave(e);
            }
            ASSERT_EQ(e.i5, row.i5_before);
            ASSERT_EQ(e.frame, 9 + (row.i5_before == 5 && !row.falls ? 1 : 0));
            const float x = e.x, y = e.y, f12 = e.f12, f3 = e.f3;
            behave(e);
            EXPECT_EQ(e.i5, row.i5_after);
            EXPECT_EQ(e.frame, row.step_after);
            EXPECT_FLOAT_EQ(e.y, row.falls ? y + f12 : y);
            EXPECT_FLOAT_EQ(e.f12, f12 + row.f12_change);
            EXPECT_FLOAT_EQ(e.x, row.moves_x ? x + (side == k_left ? f3 : -f3) : x);
            EXPECT_FLOAT_EQ(e.f3, row.moves_x ? f3 - 0.2f : f3);
            EXPECT_EQ(past_line(e.x), row.i5_after == 5);
            if (row.timer_after >= 0) {
                EXPECT_EQ(e.i14, 0);
                EXPECT_EQ(e.timer, row.timer_after);
            }
        }
    }
}

// Step 10 sets its target at timer 1 and moves from 31 at speed 3; arrival raises the phase and
// zeroes the spin angle.
TEST_F(LastBossEyes, ToTheSpinAfterThirtyUpdates) {
    for (int side : {k_left, k_right}) {
        SCOPED_TRACE(side_name(side));
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(side, 8430.0f, 1500.0f, 2, 10);
        e.f11 = 55.0f;
        boss_phase = 11;
        run(e, 30);
        EXPECT_FLOAT_EQ(e.x, 8430.0f);
        EXPECT_FLOAT_EQ(e.f5, 8472.0f);
        EXPECT_FLOAT_EQ(e.f4, side == k_left ? 1420.0f : 1490.0f);
        behave(e);
        EXPECT_NE(e.x, 8430.0f);
        for (int u = 0; u < 100 && e.frame == 10; ++u) behave(e);
        EXPECT_EQ(e.frame, 11);
        EXPECT_EQ(boss_phase, 12);
        EXPECT_FLOAT_EQ(e.f11, 0.0f);
    }
}

// The whole spin of both eyes: opposite each other 35 pixels out from (8472, 1455), the angle in
// the eye's unit (f11 x pi / 360 degrees); type-100 fireballs from 201 to 1099 on clock 2; the
// supershot's sound at i14 180 (50 Hz) or 170 (60 Hz); the rising flames at 250 from the left eye
// on "hard" only; then the slow-down to step 12 and its targets.
TEST_F(LastBossEyes, TheSpinBothEyesByDifficultyAndRate) {
    for (int column = 0; column < 6; ++column) {
        for (int rate : {50, 60}) {
            const GameSetup& setup = k_six_columns[column];
            SCOPED_TRACE(testing::Message() << describe(setup) << " rate " << rate);
            fresh_eyes(setup);
            update_rate = rate;
            c_med& left = eye(k_left, 8472.0f, 1420.0f, 2, 11);
            c_med& right = eye(k_right, 8472.0f, 1490.0f, 2, 11);
            boss_phase = 12;
            int supershot_at = -1;
            int fireballs_expected = 0;
            bool on_circle = true;
            for (int u = 1; u <= 2000 && (left.frame == 11 || right.frame == 11); ++u) {
                set_clocks(u);
                const size_t heard_before = started.size();
                behave(left);
                behave(right);
                for (size_t k = heard_before; k < started.size(); ++k)
                    if (started[k] == sound(snd_supershot, sfx_channel_7) && supershot_at < 0) supershot_at = left.i14;
                if (left.i14 > 200 && left.i14 < 1100 && anim_clock_2 == 0) fireballs_expected += 2;
                if (left.i14 > 10 && left.frame == 11 && right.frame == 11) {
                    on_circle = on_circle && std::fabs(std::hypot(left.x - 8472.0f, left.y - 1455.0f) - 35.0f) < 0.01f &&
                                std::fabs((left.x + right.x) / 2.0f - 8472.0f) < 0.01f &&
                                std::fabs((left.y + right.y) / 2.0f - 1455.0f) < 0.01f;
                }
            }
            EXPECT_TRUE(on_circle);
            EXPECT_EQ(supershot_at, rate == 50 ? 180 : 170);
            EXPECT_EQ(heard(snd_supershot, sfx_channel_7), 2);
            EXPECT_EQ(static_cast<int>(shots_of_type(k_homing).size()), fireballs_expected);
            EXPECT_GT(fireballs_expected, 800);
            const bool hard = column >= 4;
            const auto flames = shots_of_type(k_flame);
            ASSERT_EQ(flames.size(), hard ? 6u : 0u);
            for (size_t k = 0; k < flames.size(); ++k) {
                EXPECT_EQ(flames[k]->ib, static_cast<int>(k));
                EXPECT_EQ(static_cast<int>(flames[k]->x), 8489);
                EXPECT_EQ(static_cast<int>(flames[k]->y), 1618);
            }
            EXPECT_EQ(heard(snd_orbs3, sfx_channel_6), hard ? 1 : 0);
            EXPECT_EQ(left.frame, 12);
            EXPECT_EQ(right.frame, 12);
            EXPECT_FLOAT_EQ(left.f5, 8414.0f);
            EXPECT_FLOAT_EQ(right.f5, 8529.0f);
            EXPECT_FLOAT_EQ(left.f4, 1465.0f);
            EXPECT_EQ(left.i14, 0);
            EXPECT_EQ(left.i5, 0);
            EXPECT_FLOAT_EQ(left.f12, 0.0f);
            EXPECT_EQ(left.i23 + left.i19 + left.i24 + left.i13, 0);
        }
    }
}

// The spin's angle is in the eye's own unit: f11 x pi / 360, taken as degrees.
TEST_F(LastBossEyes, TheSpinAngleUnit) {
    struct Case {
        float f11;
        int side;
    };
    for (const Case& c : {Case{36000.0f, k_left}, Case{10300.0f, k_right}, Case{0.0f, k_left}}) {
        SCOPED_TRACE(testing::Message() << "f11 " << c.f11);
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(c.side, 8472.0f, 1420.0f, 2, 11);
        boss_phase = 12;
        e.i14 = 50;
        e.i5 = c.side == k_left ? -35 : 35;
        e.f11 = c.f11;
        e.f12 = 100.0f;
        behave(e);
        const double degrees = static_cast<double>(c.f11) * 3.1415927 / 360.0;
        const double radians = degrees * 3.14159265358979 / 180.0;
        EXPECT_NEAR(e.x, e.i5 * std::sin(radians) + 8472.0, 0.01);
        EXPECT_NEAR(e.y, e.i5 * std::cos(radians) + 1455.0, 0.01);
        EXPECT_FLOAT_EQ(e.f11, c.f11 + 100.0f);
        EXPECT_FLOAT_EQ(e.f12, 104.0f);
        EXPECT_FLOAT_EQ(e.f6, e.x + 14.0f);
        EXPECT_FLOAT_EQ(e.f8, e.y + 18.0f);
    }
}

// The wave cycles: the left eye's creeping flames by i14 and pattern, worked out by hand from the
// rules of each difficulty (start 260 or 400; easy flips at 100; normal marks a half at 55 in
// pattern 0 and flips at 90; hard marks a half at 75 in pattern 1 and flips at 80).
TEST_F(LastBossEyes, WaveCyclesByDifficulty) {
    struct Volley {
        int i14;
        int pattern;
    };
    const std::vector<Volley> easy = {{261, 0}, {361, 1}, {461, 0}, {561, 1}, {661, 0},
                                      {761, 1}, {861, 0}, {961, 1}, {1061, 0}};
    const std::vector<Volley> normal = {{261, 0}, {316, 0}, {406, 1}, {496, 0}, {551, 0}, {641, 1},
                                        {731, 0}, {786, 0}, {876, 1}, {966, 0}, {1021, 0}};
    const std::vector<Volley> hard = {{401, 0}, {481, 1}, {556, 1}, {636, 0}, {716, 1},
                                      {791, 1}, {871, 0}, {951, 1}, {1026, 1}};
    const std::vector<Volley>* by_column[] = {&easy, &easy, &normal, &normal, &hard, &hard};
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh_eyes(k_six_columns[column]);
        c_med& left = eye(k_left, 8472.0f, 1420.0f, 2, 11);
        c_med& right = eye(k_right, 8472.0f, 1490.0f, 2, 11);
        boss_phase = 12;
        std::vector<std::string> seen, want;
        for (const Volley& v : *by_column[column])
            want.push_back(std::to_string(v.i14) + ":" + std::to_string(v.pattern));
        for (int u = 1; u <= 1200; ++u) {
            const size_t before = shots_of_type(k_creeping).size();
            behave(left);
            const size_t after_left = shots_of_type(k_creeping).size();
            behave(right);
            EXPECT_EQ(shots_of_type(k_creeping).size(), after_left) << "the right eye fired at " << right.i14;
            if (after_left == before) continue;
            EXPECT_EQ(after_left - before, 10u);
            seen.push_back(std::to_string(left.i14) + ":" + std::to_string(left.i13));
        }
        EXPECT_EQ(seen, want);
        EXPECT_EQ(heard(snd_eyes4, sfx_channel_8), static_cast<int>(want.size()));
    }
}

// One wave volley: five flames going right (ia 0), then the same five going left, from x 8489 with
// dir 3 at the pattern's heights and hop kinds.
TEST_F(LastBossEyes, AWaveVolleyHasTenFlamesInOrder) {
    struct Flame {
        int y, ib;
    };
    const std::vector<Flame> patterns[2] = {{{1576, 0}, {1576, 1}, {1576, 2}, {1556, 0}, {1536, 0}},
                                            {{1576, 0}, {1576, 3}, {1576, 4}, {1596, 0}, {1616, 0}}};
    for (int pattern : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "pattern " << pattern);
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(k_left, 8472.0f, 1420.0f, 2, 11);
        boss_phase = 12;
        e.i14 = 500;
        e.f12 = 100.0f;
        e.i23 = 1;
        e.i19 = 1;
        e.i13 = pattern;
        behave(e);
        const auto flames = shots_of_type(k_creeping);
        ASSERT_EQ(flames.size(), 10u);
        for (size_t k = 0; k < 10; ++k) {
            const Flame& f = patterns[pattern][k % 5];
            EXPECT_EQ(static_cast<int>(flames[k]->x), 8489);
            EXPECT_EQ(static_cast<int>(flames[k]->y), f.y);
            EXPECT_EQ(flames[k]->ib, f.ib);
            EXPECT_EQ(flames[k]->ia, k < 5 ? 0 : 1);
            EXPECT_EQ(flames[k]->dir, 3);
        }
    }
}

// Step 12 back to the hover: phase 2, a fresh hover sideways, the volleys again.
TEST_F(LastBossEyes, BackToTheHoverAfterTheSpin) {
    for (int side : {k_left, k_right}) {
        SCOPED_TRACE(side_name(side));
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(side, 8472.0f, 1455.0f, 2, 12);
        e.f5 = side == k_left ? 8414.0f : 8529.0f;
        e.f4 = 1465.0f;
        e.i2 = 1;
        boss_phase = 12;
        for (int u = 0; u < 100 && e.frame == 12; ++u) behave(e);
        EXPECT_EQ(e.frame, 2);
        EXPECT_EQ(boss_phase, 2);
        EXPECT_FLOAT_EQ(e.f2, -5.0f);
        EXPECT_FLOAT_EQ(e.f3, side == k_left ? -4.0f : 4.0f);
        EXPECT_EQ(e.i1, 1);
        EXPECT_EQ(e.i2, 0);
        EXPECT_EQ(e.timer, 0);
    }
}

// ---- Hit limits and the end -----------------------------------------------------------------------------

// The limit by difficulty and player_count (not players_in_play): at N the eye fights on, at
// N + 1 it is destroyed; the first to fall sets fight step 12 and pays nothing, the survivor (step
// 13 or more) sets 14 and pays 25,000 to its last hitter.
TEST_F(LastBossEyes, HitLimitsAtNAndNPlusOne) {
    const int limits[] = {66, 111, 100, 135, 121, 155};
    struct Case {
        int step;
        int hitter;
        int event;
        int p1, p2;
    };
    const Case cases[] = {{3, 0, 12, 0, 0}, {12, 1, 12, 0, 0}, {13, 1, 14, 0, 25000}, {14, 0, 14, 25000, 0},
                          {15, 1, 14, 0, 25000}, {14, 2, 14, 0, 0}};
    for (int column = 0; column < 6; ++column) {
        for (const Case& c : cases) {
            for (int extra : {0, 1}) {
                SCOPED_TRACE(testing::Message() << describe(k_six_columns[column]) << " step " << c.step << " hits "
                                                << limits[column] + extra << " hitter " << c.hitter);
                fresh_eyes(k_six_columns[column]);
                players_in_play = 1;
                p1_score = p2_score = 0;
                last_boss_step = 11;
                c_med& e = eye(k_left, 8450.0f, 1470.0f, 2, c.step);
                e.timer = 1;
                e.f5 = e.x, e.f4 = e.y;
                e.i3 = limits[column] + extra;
                e.last_hitter = c.hitter;
                behave(e);
                if (extra == 0) {
                    EXPECT_EQ(e.state, 2);
                    EXPECT_NE(e.frame, 16);
                    EXPECT_EQ(last_boss_step, 11);
                    continue;
                }
                EXPECT_EQ(e.state, 3);
                EXPECT_EQ(e.frame, 16);
                EXPECT_EQ(e.i14, 1);  // step 16 runs in the same update
                EXPECT_EQ(last_boss_step, c.event);
                EXPECT_EQ(p1_score, c.p1);
                EXPECT_EQ(p2_score, c.p2);
                EXPECT_EQ(left_eye_destroyed, 1);
            }
        }
    }
}

// Through the whole actor pass: the update an eye is destroyed in, its hanging orbs and tears pop.
TEST_F(LastBossEyes, TheOrbsPopInTheUpdateAnEyeIsDestroyed) {
    c_med& e = eye(k_left, 8450.0f, 1470.0f, 2, 6);
    e.timer = 30;
    e.i3 = 66;
    auto hanging = spawn_enemy_shot(k_orb, 8460, 1500, 0, 0.0f, 1, 0, 0.0f, 0, 5, 0);
    auto tear = spawn_enemy_shot(98, 8470, 1500, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    update_actor_list();
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(hanging->frame, 1);
    e.i3 = 67;
    update_actor_list();
    EXPECT_EQ(e.frame, 16);
    EXPECT_EQ(hanging->frame, 4);
    EXPECT_EQ(tear->frame, 4);
    hanging->frame = 1;
    update_actor_list();
    EXPECT_EQ(hanging->frame, 1) << "only in the update the eye enters its last step";
}

// Only an eye in state 2 is tested.
TEST_F(LastBossEyes, OnlyAFightingEyeIsTested) {
    for (int state : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        fresh_world();
        start_world({u"easy", 1});
        last_boss_step = 11;
        c_med& e = eye(k_right, 8450.0f, 1470.0f, state, 14);
        e.i3 = 500;
        behave(e);
        EXPECT_EQ(e.state, state);
        EXPECT_EQ(last_boss_step, 11);
    }
}

// Both eyes over their limits in one update before step 13: each sets 12, neither pays.
TEST_F(LastBossEyes, BothEyesInOneUpdatePayNothingThemselves) {
    p1_score = p2_score = 0;
    c_med& left = eye(k_left, 8450.0f, 1470.0f, 2, 3);
    c_med& right = eye(k_right, 8500.0f, 1470.0f, 2, 5);
    left.i3 = right.i3 = 67;
    behave(left);
    behave(right);
    EXPECT_EQ(left.state, 3);
    EXPECT_EQ(right.state, 3);
    EXPECT_EQ(last_boss_step, 12);
    EXPECT_EQ(p1_score + p2_score, 0);
    EXPECT_EQ(left_eye_destroyed, 1);
    EXPECT_EQ(right_eye_destroyed, 1);
}

// A difficulty none of the three: no volley shots, no new column, no wave, no survivor's shots, no
// hit limit.
TEST_F(LastBossEyes, AnUnknownDifficultyFiresNothingAndNeverDies) {
    start_game({u"extreme", 1});
    c_med& volley = eye(k_left, 8450.0f, 1470.0f, 2, 3);
    run(volley, 89);
    EXPECT_TRUE(shots_of_type(k_aimed).empty());
    c_med& hop = eye(k_right, 8300.0f, 1300.0f, 2, 5);
    hop.f5 = 8700.0f, hop.i5 = 1;
    run(hop, 200);
    EXPECT_FLOAT_EQ(hop.f5, 8700.0f);
    c_med& spin = eye(k_left, 8472.0f, 1420.0f, 2, 11);
    boss_phase = 12;
    run(spin, 600);
    EXPECT_TRUE(shots_of_type(k_creeping).empty());
    EXPECT_EQ(spin.i23, 0);
    c_med& drift = eye(k_left, 8470.0f, 1460.0f, 2, 14);
    drift.timer = 200;
    anim_clock_45 = anim_clock_50 = anim_clock_60 = 0;
    const size_t fireballs = shots_of_type(k_fireball).size();
    run(drift, 5);
    EXPECT_EQ(shots_of_type(k_fireball).size(), fireballs);
    c_med& hit = eye(k_left, 8450.0f, 1470.0f, 2, 3);
    hit.i3 = 10000;
    behave(hit);
    EXPECT_EQ(hit.state, 2);
}

// The survivor: to (8470, 1460) at speed 3 (arrival below 3), then the drift.
TEST_F(LastBossEyes, TheSurvivorGoesToTheMiddle) {
    c_med& e = eye(k_right, 8530.0f, 1420.0f, 2, 13);
    e.f5 = 8470.0f, e.f4 = 1460.0f;
    e.i5 = 3;
    e.f3 = 5.0f;
    float x = e.x, y = e.y;
    for (int u = 0; u < 100 && e.frame == 13; ++u) {
        x = e.x, y = e.y;
        behave(e);
    }
    // Arrived below 3 pixels out; the drift's first update runs in the same one, from f2 -3 and
    // f3 0.
    EXPECT_EQ(e.frame, 14);
    EXPECT_LT(std::hypot(e.x - 8470.0f, e.y - 1460.0f), 6.0f);
    EXPECT_FLOAT_EQ(e.f2, -2.85f);
    EXPECT_GE(e.f3, 0.008f);
    EXPECT_LT(e.f3, 0.018f);
    EXPECT_NE(y, e.y);
    (void)x;
    EXPECT_EQ(e.i5, 0);
    EXPECT_EQ(e.timer, 0);
}

// The drift's fireballs come from timer 101 on, on the difficulty's clock (60, 50, 45).
TEST_F(LastBossEyes, TheDriftFiresOnTheDifficultysClock) {
    int* clocks[] = {&anim_clock_60, &anim_clock_60, &anim_clock_50, &anim_clock_50, &anim_clock_45, &anim_clock_45};
    for (int column = 0; column < 6; ++column) {
        for (int timer : {99, 100}) {
            for (int* zero : {&anim_clock_45, &anim_clock_50, &anim_clock_60}) {
                SCOPED_TRACE(testing::Message() << describe(k_six_columns[column]) << " timer " << timer + 1);
                fresh_eyes(k_six_columns[column]);
                c_med& e = eye(k_left, 8470.0f, 1460.0f, 2, 14);
                e.timer = timer;
                eye_target_player = 1;
                *zero = 0;
                behave(e);
                const bool fires = timer == 100 && zero == clocks[column];
                EXPECT_EQ(shots_of_type(k_fireball).size(), fires ? 1u : 0u);
                EXPECT_EQ(eye_target_player, fires ? 0 : 1);
                EXPECT_EQ(heard(snd_circle, sfx_channel_6), fires ? 1 : 0);
            }
        }
    }
}

// The drift slides between 8430 and 8520 and bobs within 3; after timer 450 the ring step.
TEST_F(LastBossEyes, TheDriftSlidesBetweenItsEdges) {
    c_med& e = eye(k_left, 8470.0f, 1460.0f, 2, 14);
    e.f2 = -3.0f;
    float low = e.x, high = e.x;
    for (int u = 1; u <= 450; ++u) {
        behave(e);
        EXPECT_LE(std::fabs(e.f2), 3.0f);
        EXPECT_LE(std::fabs(e.f3), 0.82f);
        low = std::min(low, e.x), high = std::max(high, e.x);
    }
    EXPECT_EQ(e.frame, 14);
    EXPECT_GT(high, 8520.0f);
    EXPECT_LT(high, 8560.0f);
    EXPECT_LT(low, 8430.0f);
    EXPECT_GT(low, 8395.0f);
    behave(e);
    EXPECT_EQ(e.frame, 15);
    EXPECT_EQ(e.timer, 0);
}

// The ring at timer 20: eight orbs from the pupil at the listed angles, snd_orbs3 on channel 7; at
// 160 back to the drift.
TEST_F(LastBossEyes, TheRingOfEight) {
    c_med& e = eye(k_right, 8470.0f, 1460.0f, 2, 15);
    run(e, 19);
    EXPECT_TRUE(shots_of_type(k_ring_orb).empty());
    EXPECT_FLOAT_EQ(e.f6, e.x + 16.0f);
    EXPECT_FLOAT_EQ(e.f8, e.y + 16.0f);
    behave(e);
    const auto orbs = shots_of_type(k_ring_orb);
    ASSERT_EQ(orbs.size(), 8u);
    const int angles[] = {0, 10300, 15350, 20620, 25790, 30950, 36100, 5150};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(orbs[k]->ia, angles[k]);
        EXPECT_EQ(static_cast<int>(orbs[k]->x), static_cast<int>(e.f6));
        EXPECT_EQ(static_cast<int>(orbs[k]->y), static_cast<int>(e.f8));
    }
    EXPECT_EQ(heard(snd_orbs3, sfx_channel_7), 1);
    run(e, 139);
    EXPECT_EQ(e.frame, 15);
    behave(e);
    EXPECT_EQ(e.frame, 14);
    EXPECT_EQ(e.timer, 0);
}

// A destroyed eye burns: explosions about its middle on clock 7 below i14 50, then one stalk
// explosion every 10 updates from 60 down to its anchor at 140, each raising i11 (10 in all with the
// one at 50); its flag set in every update; it stays listed and keeps counting.
TEST_F(LastBossEyes, TheStalkBurnsDownToItsAnchor) {
    for (int side : {k_left, k_right}) {
        SCOPED_TRACE(side_name(side));
        fresh_world();
        start_world({u"easy", 1});
        const float ax = side == k_left ? boss_part_b_x : boss_part_a_x;
        const float ay = side == k_left ? boss_part_b_y : boss_part_a_y;
        c_med& e = eye(side, ax + 40.0f, ay + 120.0f, 3, 16);
        int clock7 = 0;
        for (int u = 1; u <= 59; ++u) {
            set_clocks(u);
            if (u < 50 && anim_clock_7 == 0) ++clock7;
            left_eye_destroyed = right_eye_destroyed = 0;
            behave(e);
            EXPECT_EQ(side == k_left ? left_eye_destroyed : right_eye_destroyed, 1);
            EXPECT_EQ(side == k_left ? right_eye_destroyed : left_eye_destroyed, 0);
        }
        EXPECT_EQ(e.i11, 1);
        const auto blasts = shots_of_type(k_explosion);
        EXPECT_EQ(static_cast<int>(blasts.size()), clock7);
        for (const auto& b : blasts) {
            EXPECT_EQ(b->state, 2);
            EXPECT_GE(b->x, std::trunc(e.x + 15.0f - 9.0f));
            EXPECT_LE(b->x, e.x + 15.0f + 9.0f);
        }
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), clock7);
        const float shares[] = {1.15f, 1.35f, 1.6f, 2.0f, 2.6f, 3.6f, 5.6f, 10.6f};
        quiet_clocks();
        for (int k = 0; k <= 8; ++k) {
            const size_t before = shots_of_type(k_explosion).size();
            run(e, 10);
            const auto now = shots_of_type(k_explosion);
            ASSERT_EQ(now.size(), before + 1) << "at i14 " << e.i14;
            const float share_x = k < 8 ? e.f9 / shares[k] : 0.0f;
            const float share_y = k < 8 ? e.f10 / shares[k] : 0.0f;
            EXPECT_EQ(static_cast<int>(now.back()->x), static_cast<int>(ax + 15.0f + share_x));
            EXPECT_EQ(static_cast<int>(now.back()->y), static_cast<int>(ay + 15.0f + share_y));
            EXPECT_EQ(e.i11, k + 2);
        }
        EXPECT_EQ(e.i14, 149);
        EXPECT_EQ(heard(snd_explo3, sfx_channel_2), 9);
        run(e, 300);
        EXPECT_EQ(e.i14, 449);
        EXPECT_EQ(e.i11, 10);
        EXPECT_EQ(e.remove, 0);
        EXPECT_EQ(actors_of_kind(k_eye).size(), 1u);
    }
}

// Every update ends with the stalk vector from the side's anchor, the flash counted down and the
// drawing's counter stepped on clock 2.
TEST_F(LastBossEyes, EveryUpdateEndsWithTheStalkVector) {
    for (int side : {k_left, k_right}) {
        SCOPED_TRACE(side_name(side));
        fresh_world();
        start_world({u"easy", 1});
        c_med& e = eye(side, 8450.0f, 1500.0f, 1, 6);
        e.i4 = 7;
        e.i7 = 4;
        anim_clock_2 = 0;
        behave(e);
        EXPECT_FLOAT_EQ(e.f9, 8450.0f - (side == k_left ? boss_part_b_x : boss_part_a_x));
        EXPECT_FLOAT_EQ(e.f10, 1500.0f - 1300.0f);
        EXPECT_EQ(e.i4, 6);
        EXPECT_EQ(e.i7, 0);
        anim_clock_2 = 1;
        behave(e);
        EXPECT_EQ(e.i7, 0);
    }
}

}  // namespace test_last_boss_eyes
}  // namespace zv::test

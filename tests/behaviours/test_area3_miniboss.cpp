// Area 3's armoured walker (kind 28) run alone and through the actor pass: its walk and stomps,
// its attack cycle, the throws, the spit, the crawler bursts by difficulty, the turns at the ends
// of its beat, the head box that only the lowered head exposes, the hit limits and the long death
// that pays 4,500 points once and moves the area on.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area3_miniboss {

constexpr int k_kind = 28;
constexpr int k_home_x = 4460;  // where the area script calls it in
constexpr int k_home_y = 548;

// The limits by column (easy 1P, easy 2P, normal 1P, normal 2P, hard 1P, hard 2P).
constexpr int k_hit_limit[] = {140, 200, 190, 245, 220, 290};
constexpr int k_emissions[] = {3, 3, 4, 4, 5, 5};

// Every animation clock the walker reads, as the world clocks stand after `update` updates.
void set_clocks(int update) {
    anim_clock_2 = update % 2;
    anim_clock_3 = update % 3;
    anim_clock_5 = update % 5;
    anim_clock_7 = update % 7;
    anim_clock_8 = update % 8;
}

class Area3Miniboss : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_stomp, &snd_head, &snd_crawl, &snd_explo2, &snd_explo7});
        set_clocks(1);
    }

    // The walker as the area script calls it in: kind 28 with every other spawn value 0.
    static c_med& miniboss(int x = k_home_x, int y = k_home_y) {
        return *spawn_actor(x, y, k_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }

    // Runs the behaviour alone for updates first .. last, each with its clocks.
    static void run(c_med& boss, int first, int last) { run_updates(boss, first, last, set_clocks); }
};

// ---- Walking ------------------------------------------------------------------------------------------

// One step cycle is 120 updates: six 12-pixel steps (72 pixels) and two stomps, each a sound and
// an invisible type-408 shot at its feet that carries the view's top.
TEST_F(Area3Miniboss, OneStepCycleMovesSeventyTwoPixelsWithTwoStomps) {
    const struct Case {
        int state, x;
        float moved;
    } cases[] = {{0, 4300, -72.0f}, {3, 4000, 72.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        fresh_world();
        camera_y = 430.7f;
        c_med& boss = miniboss(c.x, 600);
        boss.state = c.state;
        run(boss, 1, 120);
        EXPECT_EQ(boss.x, static_cast<float>(c.x) + c.moved);
        EXPECT_EQ(boss.state, c.state);
        EXPECT_EQ(boss.timer, 0);
        EXPECT_EQ(boss.i1, 120);
        const auto stomps = shots_of_type(408);
        ASSERT_EQ(stomps.size(), 2u);
        for (const auto& s : stomps) {
            EXPECT_EQ(s->ib, 430);
            EXPECT_EQ(s->fa, 3.0f);
        }
        EXPECT_EQ(heard(snd_stomp, sfx_channel_6), 2);
    }
}

// Walking poses: the head up hides the head box 500 pixels below the body; the head down puts it
// 83 pixels below y, on the side the walker faces. The armour follows the body pose.
TEST_F(Area3Miniboss, WalkingPosesSetTheBoxes) {
    const struct Case {
        int state, i6;
        int body, head;
        int head_x, head_y, head_h;
        int plate1_x, plate4_x, plate4_y, thrown_into;
    } cases[] = {
        {0, 0, 0, 0, 56, 500, 16, 17, 61, 30, 13},
        {0, 1, 3, 4, 56, 83, 21, 17, 45, 32, 13},
        {3, 0, 4, 5, 56, 500, 16, 43, 5, 30, 14},
        {3, 1, 7, 9, 13, 83, 21, 43, 21, 32, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i6 " + std::to_string(c.i6));
        fresh_world();
        c_med& boss = miniboss(4100, k_home_y);
        boss.state = c.state;
        boss.i6 = c.i6;
        behave(boss);
        EXPECT_EQ(boss.i2, c.body);
        EXPECT_EQ(boss.i7, c.head);
        EXPECT_EQ(boss.i28, c.head_x);
        EXPECT_EQ(boss.i29, c.head_y);
        EXPECT_EQ(boss.i25, 18);
        EXPECT_EQ(boss.i30, c.head_h);
        EXPECT_EQ(boss.i12, c.plate1_x);
        EXPECT_EQ(boss.i13, c.plate4_x);
        EXPECT_EQ(boss.i26, c.plate4_y);
        EXPECT_EQ(boss.i31, c.thrown_into);
    }
}

// ---- Hits ---------------------------------------------------------------------------------------------

// A grid of player shots over the whole body, through the actor pass: with the head up the armour
// spends some of them and nothing counts; with the head down the exposed head takes hits.
TEST_F(Area3Miniboss, OnlyTheLoweredHeadTakesDamage) {
    const struct Case {
        int state, i6;
        bool damaged;
    } cases[] = {{0, 0, false}, {3, 0, false}, {1, 0, false}, {4, 0, false}, {0, 1, true}, {3, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i6 " + std::to_string(c.i6));
        fresh_world();
        c_med& boss = miniboss(4100, k_home_y);
        boss.state = c.state;
        boss.i6 = c.i6;
        set_clocks(1);
        update_actor_list();  // the poses set the boxes
        for (int dy = -10; dy <= 130; dy += 3)
            for (int dx = -10; dx <= 110; dx += 3) place_player_shot(1, boss.x + dx, boss.y + dy, 0, 0, 1);
        set_clocks(2);
        update_actor_list();
        int spent = 0;
        for (const auto& shot : *player_shot_list) spent += shot->state == 1 ? 1 : 0;
        EXPECT_GT(spent, 0) << "the armour stops shots";
        if (c.damaged) {
            EXPECT_GT(boss.damage, 0);
            EXPECT_EQ(boss.last_hitter, 1);
            EXPECT_EQ(boss.i5, 8) << "the hit flash";
        } else {
            EXPECT_EQ(boss.damage, 0);
            EXPECT_EQ(boss.i5, 0);
        }
    }
}

// One shot in the middle of the lowered head's box (x + 56 or x + 13, y + 82, 18 by 21) counts;
// the same shot 500 pixels lower, where the raised head's box lies, reaches nothing a player can.
TEST_F(Area3Miniboss, TheLoweredHeadBoxLiesEightyThreeBelow) {
    const struct Case {
        int state, head_dx;
    } cases[] = {{0, 56}, {3, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        fresh_world();
        c_med& boss = miniboss(4100, k_home_y);
        boss.state = c.state;
        boss.i6 = 1;
        set_clocks(1);
        update_actor_list();
        place_player_shot(1, boss.x + static_cast<float>(c.head_dx) + 9.0f, boss.y + 92.0f, 0, 0, 0);
        set_clocks(2);
        update_actor_list();
        EXPECT_EQ(boss.damage, 1);
        EXPECT_EQ(boss.last_hitter, 0);
    }
}

// At its limit it stands; one hit more starts the death in the facing it had, frame 0. Only one or
// two players and a known difficulty have a limit.
TEST_F(Area3Miniboss, HitLimitByColumnAndDyingStateByFacing) {
    const int dying_of[] = {8, 8, 8, 9, 9, 9, 8, 9};
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        for (int state = 0; state < 8; ++state) {
            for (int over : {0, 1}) {
                SCOPED_TRACE(describe(k_six_columns[col]) + " state " + std::to_string(state) + " over " +
                             std::to_string(over));
                fresh_world();
                start_game(k_six_columns[col]);
                c_med& boss = miniboss(4100, k_home_y);
                boss.state = state;
                boss.frame = 3;
                boss.i1 = 5;
                boss.damage = k_hit_limit[col] + over;
                behave(boss);
                if (over == 0) {
                    EXPECT_LT(boss.state, 8);
                    EXPECT_EQ(boss.i4, 0);
                } else {
                    EXPECT_EQ(boss.state, dying_of[state]);
                    EXPECT_EQ(boss.i4, 1) << "the death counts from its first update";
                }
            }
        }
    }
    for (const GameSetup setup : {GameSetup{u"insane", 1}, GameSetup{u"hard", 3}, GameSetup{u"easy", 0}}) {
        SCOPED_TRACE(describe(setup));
        fresh_world();
        start_game(setup);
        c_med& boss = miniboss(4100, k_home_y);
        boss.damage = 10000;
        behave(boss);
        EXPECT_EQ(boss.state, 0) << "no limit applies";
    }
}

// ---- The attack cycle ----------------------------------------------------------------------------

// Left alone it walks with the head up, throws, lowers its head and walks on with it down from
// i1 200, throws again, raises its head and lets out its crawlers, then walks on with the head up.
// Each throw lasts 190 updates, the lowering 150 and the raising 230; each throw starts in the
// first update past i1 400 with the stride's frame 0.
TEST_F(Area3Miniboss, TheAttackCycleWithoutPlayers) {
    c_med& boss = miniboss();
    struct Change {
        int update, state, i6;
    };
    std::vector<Change> changes;
    int state = boss.state;
    int i1_before = 0;
    int u = 0;
    while (changes.size() < 7 && u < 3000) {
        set_clocks(++u);
        i1_before = boss.i1;
        behave(boss);
        if (boss.state == state) continue;
        changes.push_back({u, boss.state, boss.i6});
        if (boss.state == 1) {
            EXPECT_GE(i1_before, 400) << "update " << u;
            EXPECT_EQ(boss.frame, 0) << "update " << u;
            EXPECT_EQ(boss.f2, 0.2f) << "update " << u;
        }
        state = boss.state;
    }
    const struct {
        int state, i6;
    } expected[] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {6, 0}, {0, 0}};
    ASSERT_EQ(changes.size(), std::size(expected));
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].state, expected[i].state) << i;
        EXPECT_EQ(changes[i].i6, expected[i].i6) << i;
    }
    EXPECT_EQ(changes[1].update - changes[0].update, 189) << "first throw";
    EXPECT_EQ(changes[2].update - changes[1].update, 149) << "lowering the head";
    EXPECT_EQ(changes[4].update - changes[3].update, 189) << "second throw";
    EXPECT_EQ(changes[5].update - changes[4].update, 229) << "raising the head";
    EXPECT_EQ(boss.i1, 200);
    EXPECT_EQ(boss.i2, 0);
    EXPECT_EQ(boss.i7, 0);
    EXPECT_EQ(boss.i11, 0);
    // Two throws of seven, two spits, one burst of three on easy; the stomps of the walks and one
    // at each throw's start.
    EXPECT_EQ(shots_of_type(21).size(), 14u);
    EXPECT_EQ(shots_of_type(23).size(), 2u);
    EXPECT_EQ(shots_of_type(93).size(), 3u);
    EXPECT_EQ(heard(snd_head, sfx_channel_7), 1) << "the head sounds as it goes down";
    EXPECT_EQ(heard(snd_crawl, sfx_channel_8), 3);
    EXPECT_GT(boss.x, 3968.0f) << "no turn in the first cycle";
}

// A throw: seven objects (type 21, state 1) one every 20 updates from the hand, each faster
// (sideways 0.4 up to 3.7) away from the walker's front; a throw begun at speed step 4.0 throws
// nothing. The head attack follows with frame 0 (head up) or 9 (head down) and takes its first
// update at once: i1 1, and with the head up on a step of the five-update clock, frame 1.
TEST_F(Area3Miniboss, ThrowsSevenObjectsEachFaster) {
    const struct Case {
        int state, i6, hand_dx;
        float sign;
        int next_state, next_frame;
    } cases[] = {{1, 0, 17, -1.0f, 2, 1}, {4, 1, 75, 1.0f, 5, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        fresh_world();
        c_med& boss = miniboss(4100, k_home_y);
        boss.state = c.state;
        boss.i6 = c.i6;
        boss.f2 = 0.2f;
        run(boss, 1, 189);
        const auto thrown = shots_of_type(21);
        ASSERT_EQ(thrown.size(), 7u);
        const float speeds[] = {0.4f, 0.95f, 1.5f, 2.05f, 2.6f, 3.15f, 3.7f};
        for (size_t i = 0; i < thrown.size(); ++i) {
            EXPECT_EQ(thrown[i]->x, 4100.0f + static_cast<float>(c.hand_dx)) << i;
            EXPECT_EQ(thrown[i]->y, 548.0f + 26.0f) << i;
            EXPECT_EQ(thrown[i]->state, 1) << i;
            EXPECT_EQ(thrown[i]->fa, 1.0f) << i;
            EXPECT_NEAR(thrown[i]->fb, c.sign * speeds[i], 1e-4f) << i;
        }
        EXPECT_EQ(boss.state, c.state);
        run(boss, 190, 190);
        EXPECT_EQ(boss.state, c.next_state);
        EXPECT_EQ(boss.frame, c.next_frame);
        EXPECT_EQ(boss.i1, 1);

        fresh_world();
        c_med& spent = miniboss(4100, k_home_y);
        spent.state = c.state;
        spent.f2 = 4.0f;
        run(spent, 1, 189);
        EXPECT_TRUE(shots_of_type(21).empty());
    }
}

// The spit at i1 60 of either head attack: type 23, state 1, from the mouth, drifting 2 pixels an
// update towards the front (ib 2 left, -2 right); its sideways speed is drawn before its rise.
TEST_F(Area3Miniboss, HeadAttackSpitsOnceAtSixty) {
    const struct Case {
        int state, i6, mouth_dx, ib;
    } cases[] = {{2, 0, 60, 2}, {2, 1, 60, 2}, {5, 0, 31, -2}, {5, 1, 31, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i6 " + std::to_string(c.i6));
        fresh_world();
        c_med& boss = miniboss(4100, k_home_y);
        boss.state = c.state;
        boss.i6 = c.i6;
        boss.i1 = 58;
        run(boss, 1, 1);
        EXPECT_TRUE(shots_of_type(23).empty());
        random_seed = 777;
        const float fb = math_rnd_range(-0.2f, -2.0f);
        const float fa = math_rnd_range(2.0f, 3.0f);
        random_seed = 777;
        run(boss, 2, 2);
        const auto spit = shots_of_type(23);
        ASSERT_EQ(spit.size(), 1u);
        EXPECT_EQ(spit[0]->x, 4100.0f + static_cast<float>(c.mouth_dx));
        EXPECT_EQ(spit[0]->y, 548.0f + 97.0f);
        EXPECT_EQ(spit[0]->state, 1);
        EXPECT_EQ(spit[0]->ib, c.ib);
        EXPECT_EQ(spit[0]->fa, fa);
        EXPECT_EQ(spit[0]->fb, fb);
        run(boss, 3, 40);
        EXPECT_EQ(shots_of_type(23).size(), 1u);
    }
}

// Lowering the head walks the body and head poses to their lowered ends and ends at i1 150 in the
// walk of the same facing with the head down and i1 200; raising walks them back and ends at i1
// 230 in the crawler burst with the head up, whose first update runs at once (update 230 is a
// step of its five-update clock).
TEST_F(Area3Miniboss, HeadAttackPosesAndEnds) {
    const struct Case {
        int state, i6, body_from, head_from, body_to, head_to, lasts, next_state, next_i1, next_i6, next_frame;
    } cases[] = {
        {2, 0, 0, 0, 3, 4, 150, 0, 200, 1, 0},
        {5, 0, 4, 5, 7, 9, 150, 3, 200, 1, 0},
        {2, 1, 3, 4, 0, 0, 230, 6, 1, 0, 1},
        {5, 1, 7, 9, 4, 5, 230, 7, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i6 " + std::to_string(c.i6));
        fresh_world();
        c_med& boss = miniboss(4100, k_home_y);
        boss.state = c.state;
        boss.i6 = c.i6;
        boss.frame = c.i6 == 0 ? 0 : 9;
        boss.i2 = c.body_from;
        boss.i7 = c.head_from;
        run(boss, 1, c.lasts - 1);
        EXPECT_EQ(boss.state, c.state);
        EXPECT_EQ(boss.i2, c.body_to);
        EXPECT_EQ(boss.i7, c.head_to);
        run(boss, c.lasts, c.lasts);
        EXPECT_EQ(boss.state, c.next_state);
        EXPECT_EQ(boss.i1, c.next_i1);
        EXPECT_EQ(boss.i6, c.next_i6);
        EXPECT_EQ(boss.frame, c.next_frame);
        EXPECT_EQ(boss.timer, 0);
    }
}

// ---- Crawler bursts ------------------------------------------------------------------------------

// A burst lets out one object more than i18 allows: three on easy, four on normal, five on hard,
// from x + 55 facing left or x + 11 facing right, and then walks on from i1 200.
TEST_F(Area3Miniboss, BurstsByDifficulty) {
    const struct Facing {
        int state, mouth_dx, walk;
    } facings[] = {{6, 55, 0}, {7, 11, 3}};
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        for (const Facing& f : facings) {
            SCOPED_TRACE(describe(k_six_columns[col]) + " state " + std::to_string(f.state));
            fresh_world();
            start_game(k_six_columns[col]);
            c_med& boss = miniboss(4100, k_home_y);
            boss.state = f.state;
            for (int u = 1; boss.state == f.state && u < 2000; ++u) run(boss, u, u);
            const auto crawlers = shots_of_type(93);
            ASSERT_EQ(static_cast<int>(crawlers.size()), k_emissions[col]);
            for (const auto& s : crawlers) {
                EXPECT_EQ(s->x, 4100.0f + static_cast<float>(f.mouth_dx));
                EXPECT_EQ(s->y, 548.0f + 64.0f);
                EXPECT_EQ(s->fb, 1.0f);
            }
            EXPECT_EQ(heard(snd_crawl, sfx_channel_8), k_emissions[col]);
            EXPECT_EQ(boss.state, f.walk);
            EXPECT_EQ(boss.i1, 200);
            EXPECT_EQ(boss.i11, 0);
        }
    }
}

// What ends a burst depends on what cut its facing's throw short: a player behind it (1) makes it
// lower its head at once and marks the flag done (2); done or nothing, it walks on.
TEST_F(Area3Miniboss, BurstAfterAPlayerBehindEndsInAHeadAttack) {
    const struct Case {
        int state, flag, next_state, flag_after, next_i1;
    } cases[] = {{6, 1, 2, 2, 0},   {6, 2, 0, 2, 200}, {6, 0, 0, 0, 200},
                 {7, 1, 5, 2, 0},   {7, 2, 3, 2, 200}, {7, 0, 3, 0, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " flag " + std::to_string(c.flag));
        fresh_world();
        c_med& boss = miniboss(4100, k_home_y);
        boss.state = c.state;
        int& flag = c.state == 6 ? boss.i23 : boss.i24;
        flag = c.flag;
        boss.i11 = 3;  // past easy's allowance
        behave(boss);
        EXPECT_EQ(boss.state, c.next_state);
        EXPECT_EQ(flag, c.flag_after);
        EXPECT_EQ(boss.i11, 0);
        EXPECT_EQ(boss.frame, 0);
        EXPECT_EQ(boss.i1, c.next_i1);
    }
}

// Through the actor pass: a player behind the walker as it throws (facing left, his centre past
// x + 65) starts the burst at once; once the burst is out the walker lowers its head, and after
// that attack it walks on with the head down.
TEST_F(Area3Miniboss, APlayerBehindDuringAThrowBringsTheBurstThenTheHeadAttack) {
    c_med& boss = miniboss(4100, k_home_y);
    boss.state = 1;
    boss.i1 = 5;
    place_player(0, 4100.0f + 70.0f, 630.0f, 1, 3, 4, 1, 11, 30);
    set_clocks(1);
    update_actor_list();
    EXPECT_EQ(boss.state, 6);
    EXPECT_EQ(boss.i23, 1);
    EXPECT_EQ(boss.i1, 0);
    int u = 1;
    while (boss.state == 6 && u < 1000) {
        set_clocks(++u);
        update_actor_list();
    }
    EXPECT_EQ(boss.state, 2);
    EXPECT_EQ(boss.i23, 2);
    EXPECT_EQ(boss.i6, 0);
    EXPECT_EQ(shots_of_type(93).size(), 3u);
    while (boss.state == 2 && u < 2000) {
        set_clocks(++u);
        update_actor_list();
    }
    EXPECT_EQ(boss.state, 0);
    EXPECT_EQ(boss.i6, 1);
}

// ---- Turning ----------------------------------------------------------------------------------------

// Past x 3968 walking left it turns right where it stands; past 4244 walking right it turns left
// and steps back 24 pixels in the same update. Each turn clears the interrupt flag of the facing it
// leaves and keeps the head and the counters.
TEST_F(Area3Miniboss, TurnsAtTheEndsOfItsBeat) {
    const struct Case {
        int state, x, next_state;
        float x_after;
        bool clears_left;
    } cases[] = {
        {0, 3967, 3, 3967.0f, true}, {0, 3968, 0, 3968.0f, false},
        {3, 4245, 0, 4221.0f, false}, {3, 4244, 3, 4244.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " x " + std::to_string(c.x));
        fresh_world();
        c_med& boss = miniboss(c.x, k_home_y);
        boss.state = c.state;
        boss.i6 = 1;
        boss.i1 = 250;
        boss.timer = 30;
        boss.i23 = 2;
        boss.i24 = 2;
        set_clocks(1);  // anim_clock_8 is 1: no step this update
        behave(boss);
        EXPECT_EQ(boss.state, c.next_state);
        EXPECT_EQ(boss.x, c.x_after);
        EXPECT_EQ(boss.i6, 1);
        EXPECT_EQ(boss.i1, 251);
        EXPECT_EQ(boss.timer, 31);
        const bool turned = c.next_state != c.state;
        EXPECT_EQ(boss.i23, turned && c.clears_left ? 0 : 2);
        EXPECT_EQ(boss.i24, turned && !c.clears_left ? 0 : 2);
    }
}

// Walking right from 4232, the step that carries it to 4256 turns it and puts it back at 4232.
TEST_F(Area3Miniboss, TheStepPast4244EndsTwentyFourBack) {
    c_med& boss = miniboss(4232, k_home_y);
    boss.state = 3;
    run(boss, 1, 8);  // the first step: to 4244, not past it
    EXPECT_EQ(boss.x, 4244.0f);
    EXPECT_EQ(boss.state, 3);
    run(boss, 9, 16);
    EXPECT_EQ(boss.x, 4232.0f);
    EXPECT_EQ(boss.state, 0);
}

// ---- Death -------------------------------------------------------------------------------------

// 150 updates from the death test to removal: explosions while i4 < 130, the big blast at 125,
// rings of nine pieces between 134 and 144, then 4,500 points once to the last hitter, area
// progress 6 and both flags; the achievement flag only if it was still 0.
TEST_F(Area3Miniboss, DeathPaysOnceAtOneHundredFifty) {
    const struct Case {
        int last_hitter, ach_before, ach_after, p1, p2;
    } cases[] = {{0, 0, 1, 4500, 0}, {1, 0, 1, 0, 4500}, {0, 2, 2, 4500, 0}, {7, 1, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hitter " + std::to_string(c.last_hitter) + " ach " + std::to_string(c.ach_before));
        fresh_world();
        area_progress = 5;
        ach_miniboss_3_killed = c.ach_before;
        c_med& boss = miniboss(4100, k_home_y);
        boss.last_hitter = c.last_hitter;
        boss.damage = k_hit_limit[0] + 1;
        run(boss, 1, 149);
        EXPECT_EQ(boss.state, 8);
        EXPECT_EQ(boss.i4, 149);
        EXPECT_EQ(boss.remove, 0);
        EXPECT_EQ(p1_score + p2_score, 0);
        EXPECT_EQ(area_progress, 5);
        EXPECT_EQ(net_miniboss_3_killed, 0);
        EXPECT_EQ(heard(snd_explo7, sfx_channel_9), 1);
        EXPECT_GT(heard(snd_explo2, sfx_channel_1), 15);
        const auto rings = shots_of_type(403);
        ASSERT_FALSE(rings.empty());
        EXPECT_EQ(rings.size() % 9, 0u);
        for (size_t i = 0; i < rings.size(); ++i) {
            EXPECT_EQ(rings[i]->fa, static_cast<float>(45 * (i % 9))) << i;
            EXPECT_EQ(rings[i]->x, 4100.0f + 47.0f) << i;
            EXPECT_EQ(rings[i]->variant, 2) << i;
            EXPECT_EQ(rings[i]->ia, -9) << i;
        }
        run(boss, 150, 150);
        EXPECT_EQ(boss.remove, 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(area_progress, 6);
        EXPECT_EQ(ach_miniboss_3_killed, c.ach_after);
        EXPECT_EQ(net_miniboss_3_killed, 1);
        EXPECT_EQ(boss_defeat_step, 0) << "the walker is no boss of the area";
        run(boss, 151, 160);
        EXPECT_EQ(p1_score, c.p1) << "paid once";
        EXPECT_EQ(p2_score, c.p2) << "paid once";
    }
}

// Each burn on the seventh-update clock: an explosion (strip 2) on the body, y offset drawn
// before x, then a piece (type 402, dir 2) whose look, sideways speed, rise, y and x are drawn in
// that order. Facing right the x range runs the other way from x + 32.
TEST_F(Area3Miniboss, BurnDrawsInTheGivenOrder) {
    const struct Case {
        int state;
        float dx, from, to;
    } cases[] = {{8, 57.0f, -30.0f, 6.0f}, {9, 32.0f, 30.0f, -6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        fresh_world();
        c_med& boss = miniboss(4100, k_home_y);
        boss.state = c.state;
        boss.i4 = 10;
        random_seed = 4321;
        const float blast_dy = math_rnd_range(-20.0f, 45.0f);
        const float blast_dx = math_rnd_range(c.from, c.to);
        const float look = math_rnd_range(6.0f, 12.0f);
        const float sideways = math_rnd_range(-3.0f, 3.0f);
        const float rise = math_rnd_range(2.0f, 3.5f);
        const float piece_dy = math_rnd_range(-20.0f, 45.0f);
        const float piece_dx = math_rnd_range(c.from, c.to);
        random_seed = 4321;
        run(boss, 7, 7);
        const auto blasts = shots_of_type(7);
        const auto pieces = shots_of_type(402);
        ASSERT_EQ(blasts.size(), 1u);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(blasts[0]->state, 2);
        EXPECT_EQ(blasts[0]->x, static_cast<float>(static_cast<int>(4100.0f + c.dx + blast_dx)));
        EXPECT_EQ(blasts[0]->y, static_cast<float>(static_cast<int>(548.0f + 50.0f + blast_dy)));
        EXPECT_EQ(pieces[0]->x, static_cast<float>(static_cast<int>(4100.0f + c.dx + piece_dx)));
        EXPECT_EQ(pieces[0]->y, static_cast<float>(static_cast<int>(548.0f + 50.0f + piece_dy)));
        EXPECT_EQ(pieces[0]->fa, rise);
        EXPECT_EQ(pieces[0]->fb, sideways);
        EXPECT_EQ(pieces[0]->dir, 2);
        EXPECT_EQ(pieces[0]->ib, static_cast<int>(look));
    }
}

// The hit flash counts down and the flicker row steps on the two-update clock, dying or not.
TEST_F(Area3Miniboss, FlashCountsDownAndFlickerCycles) {
    c_med& boss = miniboss(4100, k_home_y);
    boss.i5 = 8;
    boss.i22 = 4;
    run(boss, 1, 2);  // anim_clock_2 is 0 in update 2
    EXPECT_EQ(boss.i5, 6);
    EXPECT_EQ(boss.i22, 0);
    run(boss, 3, 20);
    EXPECT_EQ(boss.i5, 0);
}

}  // namespace test_area3_miniboss
}  // namespace zv::test

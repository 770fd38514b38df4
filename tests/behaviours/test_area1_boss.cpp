// Area 1's own actors: the boss's approach, circle, phase cycle, aimed shots, bombs, hit limit and
// long death; the fly-by over the start; the hidden block that gives weapon 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/hit_rectangles.h"
#include "actors/placement.h"
#include "actors/powerups/powerup.h"
#include "behaviours/areas1to5/area1_boss.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area1_boss {

constexpr int k_sound_explo2 = 10;
constexpr int k_sound_explo3 = 11;

// The boss's numbers by column (easy 1P, easy 2P, normal 1P, normal 2P, hard 1P, hard 2P).
constexpr int k_hit_limit[] = {100, 140, 130, 170, 150, 200};
constexpr int k_aim_period[] = {100, 125, 90, 110, 80, 100};
constexpr int k_circle_step[] = {120, 120, 130, 130, 150, 150};
constexpr int k_bomb_clock_period[] = {70, 70, 60, 60, 50, 50};

// Every animation clock these kinds read, set as the world clocks would stand after `update`
// updates.
void set_clocks(int update) {
    set_clock_periods(update, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_5, 5}, {&anim_clock_6, 6},
                               {&anim_clock_7, 7}, {&anim_clock_8, 8}, {&anim_clock_50, 50}, {&anim_clock_60, 60},
                               {&anim_clock_70, 70}});
}

class Area1Boss : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        for (std::shared_ptr<c_Sound>* slot : {&snd_explo2, &snd_explo3, &snd_explo4b})
            *slot = std::make_shared<c_Sound>();
        set_clocks(1);
    }

    // The boss as the arena event makes it, after its first update.
    c_med& arena_boss() {
        c_med& boss = *spawn_actor(4560, 59, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        behave(boss);
        return boss;
    }

    // A boss circling round (4370, 50) with its start delay over.
    c_med& circling_boss() {
        c_med& boss = arena_boss();
        boss.state = 1;
        boss.i14 = 0;
        boss.x = boss.f3 = 4370.0f;
        boss.y = boss.f2 = 50.0f;
        return boss;
    }

    // A clean world again, for the next row of a table.
    void fresh_world() { SetUp(); }
};

// ---- Approach and circle --------------------------------------------------------------------------------

// Full speed 8 (4 pixels left an update) for 20 updates, then braking by 0.17 an update down to
// about 1; the boss climbs by a fifth of its speed once left of 4450, and takes its circle's centre
// where it first stands left of 4380.
TEST_F(Area1Boss, ApproachBrakesClimbsLeftOf4450AndCirclesLeftOf4380) {
    start_game({u"easy", 1});
    c_med& boss = *spawn_actor(4560, 59, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    int updates = 0;
    bool climbed = false;
    while (boss.state == 0 && updates < 400) {
        ++updates;
        set_clocks(updates);
        const float x_before = boss.x;
        const float y_before = boss.y;
        const float speed = updates == 1 ? 8.0f : boss.f9;
        behave(boss);
        ASSERT_FLOAT_EQ(boss.x, boss.state == 0 ? x_before - speed * 0.5f : boss.f3) << "update " << updates;
        if (boss.x < 4450.0f) {
            EXPECT_FLOAT_EQ(boss.state == 0 ? boss.y : boss.f2, y_before - speed * 0.2f) << "update " << updates;
            climbed = true;
        } else {
            EXPECT_EQ(boss.y, y_before) << "update " << updates;
        }
        if (updates <= 20) {
            EXPECT_EQ(boss.f9, 8.0f) << "update " << updates;
        } else {
            EXPECT_FLOAT_EQ(boss.f9, speed > 1.0f ? speed - 0.17f : speed) << "update " << updates;
        }
        if (boss.state == 0) { EXPECT_GE(boss.x, 4380.0f); }
    }
    EXPECT_TRUE(climbed);
    ASSERT_EQ(boss.state, 1);
    EXPECT_LT(boss.f3, 4380.0f);
    EXPECT_EQ(boss.i14, 3);
}

TEST_F(Area1Boss, FirstUpdateSetsStartDelayAndSpeedAndMovesAtOnce) {
    start_game({u"normal", 1});
    c_med& boss = arena_boss();
    EXPECT_EQ(boss.i7, 1);
    EXPECT_EQ(boss.i14, 3);
    EXPECT_EQ(boss.f9, 8.0f);
    EXPECT_EQ(boss.x, 4556.0f);
    EXPECT_EQ(boss.y, 59.0f);
    for (int u = 2; u <= 20; ++u) behave(boss);
    EXPECT_EQ(boss.x, 4480.0f);
    EXPECT_EQ(boss.f9, 8.0f);
    behave(boss);  // update 21: first braking
    EXPECT_FLOAT_EQ(boss.f9, 7.83f);
}

// The circle: radius grows on anim_clock_8 up to 20; the angle counter goes through both
// conversions to radians (timer x pi / 360 x 0.017453292), and drops by the difficulty's step.
TEST_F(Area1Boss, CirclePositionUsesBothConversionsAndTheDifficultyStep) {
    for (size_t c = 0; c < std::size(k_six_columns); ++c) {
        SCOPED_TRACE(describe(k_six_columns[c]));
        fresh_world();
        set_clocks(1);  // anim_clock_8 is 1: the radius holds
        start_game(k_six_columns[c]);
        c_med& boss = circling_boss();
        boss.i1 = 20;
        boss.timer = 10313;  // 10313 x pi / 360 x 0.017453292 is about pi / 2
        behave(boss);
        EXPECT_NEAR(boss.x, 4370.0f + 20.0f, 0.01f);
        EXPECT_NEAR(boss.y, 50.0f, 0.01f);
        EXPECT_EQ(boss.timer, 10313 - k_circle_step[c]);
        EXPECT_EQ(boss.i1, 20);
    }
}

TEST_F(Area1Boss, RadiusGrowsOnClock8UpToTwenty) {
    start_game({u"easy", 1});
    c_med& boss = circling_boss();
    boss.i1 = 19;
    set_clocks(8);
    behave(boss);
    EXPECT_EQ(boss.i1, 20);
    set_clocks(16);
    behave(boss);
    EXPECT_EQ(boss.i1, 20);
    boss.i1 = 5;
    set_clocks(9);
    behave(boss);
    EXPECT_EQ(boss.i1, 5);
}

// ---- Phase cycle -------------------------------------------------------------------------------------------

// From step 349 of the cycle: the hatch opens at 350, grows to 7 on anim_clock_3, starts closing
// at 700 and the boss circles again once it has shut; the next opening waits for step 350.
TEST_F(Area1Boss, PhaseCycleOpensAt350ClosesAt700AndCirclesWhenShut) {
    start_game({u"hard", 2});
    c_med& boss = circling_boss();
    boss.i5 = 349;
    struct Change {
        int update;
        int cycle;
        int from, to;
        int hatch_before, hatch;
    };
    std::vector<Change> changes;
    int widest_hatch = 0;
    for (int update = 1; update <= 800; ++update) {
        set_clocks(update);
        const int state_before = boss.state;
        const int hatch_before = boss.i4;
        behave(boss);
        widest_hatch = std::max(widest_hatch, boss.i4);
        if (boss.state != state_before) changes.push_back({update, boss.i5, state_before, boss.state, hatch_before, boss.i4});
    }
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].cycle, 350);
    EXPECT_EQ(changes[0].to, 2);
    EXPECT_LE(changes[0].hatch, 1) << "the hatch starts shut";
    EXPECT_EQ(changes[1].cycle, 700);
    EXPECT_EQ(changes[1].to, 3);
    EXPECT_EQ(changes[1].hatch_before, 7) << "fully open by then";
    EXPECT_EQ(changes[2].to, 1);
    EXPECT_EQ(changes[2].hatch, 0);
    // Seven shrinking steps, one on every third update.
    EXPECT_GE(changes[2].update - changes[1].update, 18);
    EXPECT_LE(changes[2].update - changes[1].update, 21);
    EXPECT_EQ(changes[3].cycle, 350) << "the next opening waits for step 350";
    EXPECT_EQ(changes[3].to, 2);
    EXPECT_EQ(widest_hatch, 7);
}

TEST_F(Area1Boss, CycleStepsOutsideCirclingChangeNoState) {
    struct Case {
        const char* what;
        int state;
        float x;
        int cycle_before;
        int expected_state;
    };
    const Case cases[] = {
        {"approach at 350", 0, 4500.0f, 349, 0},
        {"closing at 350", 3, 4370.0f, 349, 3},
        {"circling at 700", 1, 4370.0f, 699, 1},
    };
    start_game({u"easy", 1});
    for (const Case& c : cases) {
        c_med& boss = circling_boss();
        boss.state = c.state;
        boss.x = c.x;
        boss.i4 = 5;
        boss.i5 = c.cycle_before;
        set_clocks(1);
        behave(boss);
        EXPECT_EQ(boss.state, c.expected_state) << c.what;
    }
}

// ---- Aimed shots ------------------------------------------------------------------------------------------

struct FiredShot {
    int counter;
    int target;
};

// One full period of aimed shots from a circling boss whose counter is about to wrap.
std::vector<FiredShot> one_period_of_shots(c_med& boss, int period) {
    const ActorBehaviour behave = actor_behaviour_for(12);
    std::vector<FiredShot> fired;
    boss.i22 = period - 1;
    for (int u = 0; u < period; ++u) {
        enemy_shot_list->clear();
        set_clocks(1);
        behave(boss);
        for (const auto& shot : *enemy_shot_list) {
            if (shot->kind != 12) continue;
            fired.push_back({boss.i22, shot->ib});
            EXPECT_EQ(shot->x, static_cast<float>(static_cast<int>(boss.x + 21.0f)));
            EXPECT_EQ(shot->y, static_cast<float>(static_cast<int>(boss.y + 64.0f)));
            EXPECT_EQ(shot->state, 1);
            EXPECT_EQ(shot->fa, 1.0f);
            EXPECT_EQ(shot->frame, 5);
        }
    }
    return fired;
}

TEST_F(Area1Boss, AimedShotsByPeriodAndPlayersInPlay) {
    for (size_t c = 0; c < std::size(k_six_columns); ++c) {
        const GameSetup& setup = k_six_columns[c];
        for (int in_play = setup.players; in_play >= 1; --in_play) {
            SCOPED_TRACE(describe(setup) + ", in play " + std::to_string(in_play));
            fresh_world();
            start_game(setup);
            players_in_play = in_play;
            c_med& boss = circling_boss();
            const std::vector<FiredShot> fired = one_period_of_shots(boss, k_aim_period[c]);
            std::vector<FiredShot> expected;
            if (setup.players == 1) {
                expected = {{0, 2}};
            } else if (in_play == 2) {
                expected = {{0, 0}, {30, 1}};
            } else {
                expected = {{0, 2}, {30, 2}};
            }
            ASSERT_EQ(fired.size(), expected.size());
            for (size_t i = 0; i < fired.size(); ++i) {
                EXPECT_EQ(fired[i].counter, expected[i].counter);
                EXPECT_EQ(fired[i].target, expected[i].target);
            }
            EXPECT_EQ(boss.i22, k_aim_period[c] - 1) << "round to the counter it started from";
        }
    }
}

TEST_F(Area1Boss, NoAimedShotsWhileDelayedOpenDefeatedOrUnknownDifficulty) {
    struct Case {
        const char* what;
        int state;
        int delay;
        int defeat_step;
        const char16_t* difficulty;
    };
    const Case cases[] = {
        {"start delay 1", 1, 1, 0, u"easy"},      {"hatch opening", 2, 0, 0, u"easy"},
        {"hatch closing", 3, 0, 0, u"easy"},      {"defeat step 1", 1, 0, 1, u"easy"},
        {"unknown difficulty", 1, 0, 0, u"insane"},
    };
    for (const Case& c : cases) {
        fresh_world();
        start_game({u"easy", 1});
        c_med& boss = circling_boss();
        difficulty = c.difficulty;
        boss.state = c.state;
        boss.i14 = c.delay;
        boss.i4 = 4;
        boss.i5 = 10;
        boss_defeat_step = c.defeat_step;
        boss.i22 = 99;
        set_clocks(1);  // anim_clock_3 is 1: the delay holds
        behave(boss);
        EXPECT_TRUE(shots_of_type(12).empty()) << c.what;
    }
    // The control: the same boss fires at counter 0.
    fresh_world();
    start_game({u"easy", 1});
    c_med& boss = circling_boss();
    boss.i22 = 99;
    behave(boss);
    EXPECT_EQ(shots_of_type(12).size(), 1u);
}

// ---- Bombs --------------------------------------------------------------------------------------------------

TEST_F(Area1Boss, BombsFallOnTheDifficultysClockOnlyWithTheHatchFullyOpen) {
    for (size_t c = 0; c < std::size(k_six_columns); ++c) {
        SCOPED_TRACE(describe(k_six_columns[c]));
        struct Case {
            const char* what;
            int state;
            int hatch;
            int defeat_step;
            int update;  // the clocks as after this many updates
            bool bomb;
        };
        const int own = k_bomb_clock_period[c];
        const int other = own == 70 ? 60 : 70;
        const Case cases[] = {
            {"open, own clock 0", 2, 7, 0, own * 3, true},
            {"open, only another clock 0", 2, 7, 0, other, false},
            {"open, own clock 1", 2, 7, 0, own + 1, false},
            {"hatch at 6", 2, 6, 0, own * 3, false},
            {"closing, hatch 7", 3, 7, 0, own * 3 + 1, false},
            {"circling", 1, 7, 0, own, false},
            {"defeated", 2, 7, 1, own, false},
        };
        for (const Case& k : cases) {
            fresh_world();
            start_game(k_six_columns[c]);
            c_med& boss = circling_boss();
            boss.state = k.state;
            boss.i4 = k.hatch;
            boss.i5 = 400;
            boss.i22 = 50;
            boss_defeat_step = k.defeat_step;
            set_clocks(k.update);
            anim_clock_3 = 1;  // the hatch holds where the row puts it
            random_seed = 1234;
            const float fb = math_rnd_range(1.0f, -1.3f);
            const float fa = math_rnd_range(1.5f, 3.0f);
            random_seed = 1234;
            behave(boss);
            const auto bombs = shots_of_type(13);
            ASSERT_EQ(bombs.size(), k.bomb ? 1u : 0u) << k.what;
            if (!k.bomb) continue;
            EXPECT_EQ(bombs[0]->fb, fb);
            EXPECT_EQ(bombs[0]->fa, fa);
            EXPECT_EQ(bombs[0]->state, 1);
            EXPECT_EQ(bombs[0]->x, static_cast<float>(static_cast<int>(boss.x + 30.0f)));
            EXPECT_EQ(bombs[0]->y, static_cast<float>(static_cast<int>(boss.y + 60.0f)));
        }
    }
}

// ---- Hits and the hit limit ----------------------------------------------------------------------------

// A player shot centred in the boss's hit rectangle (x + 15, y + 50, 24 by 20), below its armour.
void shoot_the_hatch(const c_med& boss, int owner) {
    place_player_shot(1, boss.x + 27.5f, boss.y + 60.5f, 0, 0, owner);
}

// Through the actor pass: the behaviour, then the hit pass. The boss takes hits only circling
// with its start delay run down.
TEST_F(Area1Boss, HitsCountOnlyWhileCirclingAfterTheStartDelay) {
    struct Case {
        const char* what;
        int state;
        int delay;
        int hatch;
        bool counts;
    };
    const Case cases[] = {
        {"circling, delay over", 1, 0, 0, true}, {"circling, delay 2", 1, 2, 0, false},
        {"hatch opening", 2, 0, 3, false},       {"hatch closing", 3, 0, 3, false},
        {"dying", 4, 0, 0, false},
    };
    start_game({u"normal", 1});
    for (const Case& c : cases) {
        actor_list->clear();
        player_shot_list->clear();
        c_med& boss = circling_boss();
        boss.state = c.state;
        boss.i14 = c.delay;
        boss.i4 = c.hatch;
        boss.i5 = 400;
        set_clocks(1);
        update_actor_list();  // the behaviour moves it first; shoot where it stands now
        shoot_the_hatch(boss, 1);
        set_clocks(2);
        update_actor_list();
        EXPECT_EQ(boss.damage, c.counts ? 1 : 0) << c.what;
        if (c.counts) {
            EXPECT_EQ(boss.last_hitter, 1) << c.what;
            EXPECT_GT(boss.i3, 0) << c.what << ": the hit flash";
        }
    }
}

// The boss from the arena event cannot be hit until its approach and start delay are over.
TEST_F(Area1Boss, TheArrivingBossTakesNoHitsUntilItsDelayRunsOut) {
    start_game({u"easy", 1});
    c_med& boss = *spawn_actor(4560, 59, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    int update = 0;
    bool counted = false;
    while (!counted && update < 300) {
        set_clocks(++update);
        player_shot_list->clear();
        shoot_the_hatch(boss, 0);
        const int damage_before = boss.damage;
        update_actor_list();
        // The hit pass sees the state and delay the behaviour has just left.
        const bool open = boss.state == 1 && boss.i14 == 0;
        counted = boss.damage > damage_before;
        EXPECT_EQ(counted, open) << "update " << update << " state " << boss.state << " delay " << boss.i14;
    }
    EXPECT_TRUE(counted);
    EXPECT_EQ(boss.state, 1);
    EXPECT_EQ(boss.damage, 1);
}

TEST_F(Area1Boss, HitLimitSurvivesAndOneMoreKillsInTheNextUpdate) {
    for (size_t c = 0; c < std::size(k_six_columns); ++c) {
        SCOPED_TRACE(describe(k_six_columns[c]));
        fresh_world();
        start_game(k_six_columns[c]);
        c_med& boss = circling_boss();
        boss.damage = k_hit_limit[c] - 1;
        set_clocks(1);
        update_actor_list();
        shoot_the_hatch(boss, 0);
        set_clocks(2);
        update_actor_list();  // the hit lands after the behaviour: at the limit, alive
        ASSERT_EQ(boss.damage, k_hit_limit[c]);
        EXPECT_EQ(boss.state, 1);
        set_clocks(3);
        update_actor_list();
        EXPECT_EQ(boss.state, 1) << "the limit itself survives";
        shoot_the_hatch(boss, 0);
        set_clocks(4);
        update_actor_list();
        ASSERT_EQ(boss.damage, k_hit_limit[c] + 1);
        EXPECT_EQ(boss.state, 1) << "the killing hit is seen in the next update";
        set_clocks(5);
        update_actor_list();
        EXPECT_EQ(boss.state, 4);
        EXPECT_EQ(boss.i4, 0);
        EXPECT_EQ(boss.i6, 1);
        EXPECT_EQ(boss_defeat_step, 1);
    }
}

TEST_F(Area1Boss, DamageAboveTheLimitEndsTheHatchPhaseToo) {
    start_game({u"hard", 1});
    c_med& boss = circling_boss();
    boss.state = 2;
    boss.i4 = 7;
    boss.i5 = 500;
    boss.damage = 151;
    behave(boss);
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(boss.i4, 0);
    EXPECT_EQ(boss.i5, 0);
}

TEST_F(Area1Boss, UnknownDifficultyTestsNoLimit) {
    start_game({u"easy", 1});
    c_med& boss = circling_boss();
    difficulty = u"";
    boss.damage = 10000;
    behave(boss);
    EXPECT_EQ(boss.state, 1);
}

// ---- Death -----------------------------------------------------------------------------------------------

// 150 updates of dying from a kill by each player: 300 points with every update in which
// anim_clock_7 is 0 (explosions only before step 143), smoke on phase 3, the defeat step at once,
// nineteen pieces at 143, and at 150 the boss goes and the view is pinned at (4276, 0).
TEST_F(Area1Boss, DeathPaysTheLastHitterPerExplosionUpdateAndPinsTheView) {
    for (int hitter : {0, 1}) {
        SCOPED_TRACE("last hitter " + std::to_string(hitter));
        fresh_world();
        start_game({u"easy", 2});
        c_med& boss = circling_boss();
        boss.damage = 141;
        boss.last_hitter = hitter;
        camera_x = 4276.0f;
        camera_y = 0.0f;
        music_fade = 100.0f;
        music_fade_full = 100.0f;
        // The dying steps run with i6 1 .. 150; start the clocks so that step 150 falls on the
        // phase of anim_clock_7 that pushes the view right (2).
        const int first_update = 7 * 30;
        int blast_updates = 0;
        int explosions = 0;
        int smoke = 0;
        for (int step = 1; step <= 150; ++step) {
            set_clocks(first_update + step - 1);
            const size_t explosions_before = shots_of_type(7).size();
            const size_t smoke_before = shots_of_type(401).size();
            clear_sounds();
            behave(boss);
            ASSERT_EQ(boss.i6, step);
            ASSERT_EQ(boss.state, 4);
            const int new_explosions = static_cast<int>(shots_of_type(7).size() - explosions_before);
            const int new_smoke = static_cast<int>(shots_of_type(401).size() - smoke_before);
            const std::vector<int> played = sounds();
            const bool explo2 = std::find(played.begin(), played.end(), k_sound_explo2) != played.end();
            if (anim_clock_7 == 0) {
                ++blast_updates;
                EXPECT_TRUE(explo2) << "step " << step;
                EXPECT_EQ(new_explosions, step < 143 ? 1 : 0) << "step " << step;
            } else {
                EXPECT_FALSE(explo2) << "step " << step;
                EXPECT_EQ(new_explosions, 0) << "step " << step;
            }
            EXPECT_EQ(new_smoke, anim_clock_7 == 3 && step < 143 ? 1 : 0) << "step " << step;
            explosions += new_explosions;
            smoke += new_smoke;
            if (step == 1) { EXPECT_EQ(boss_defeat_step, 1); }
            if (step == 142) { EXPECT_TRUE(shots_of_type(402).empty()); }
            if (step == 143) { EXPECT_EQ(shots_of_type(402).size(), 19u); }
            if (step < 150) { EXPECT_EQ(boss.remove, 0) << "step " << step; }
            if (step == 149) { EXPECT_EQ(ach_boss_1_killed, 0); }
            if (step == 150) { EXPECT_EQ(anim_clock_7, 2); }
        }
        EXPECT_GE(blast_updates, 21);
        EXPECT_EQ(hitter == 0 ? p1_score : p2_score, 300 * blast_updates);
        EXPECT_EQ(hitter == 0 ? p2_score : p1_score, 0);
        EXPECT_GT(explosions, 0);
        EXPECT_GT(smoke, 0);
        EXPECT_EQ(boss.remove, 1);
        EXPECT_EQ(camera_x, 4276.0f);
        EXPECT_EQ(camera_y, 0.0f);
        EXPECT_EQ(ach_boss_1_killed, 1);
        EXPECT_EQ(music_fade, 0.0f);
        for (const auto& e : shots_of_type(7)) {
            EXPECT_EQ(e->state, 2);
            EXPECT_GE(e->x, boss.x + 64.0f - 51.0f);
            EXPECT_LE(e->x, boss.x + 64.0f + 50.0f);
            EXPECT_GE(e->y, boss.y + 50.0f - 26.0f);
            EXPECT_LE(e->y, boss.y + 50.0f + 25.0f);
        }
    }
}

// The view shakes on anim_clock_7 (x) and anim_clock_3 (y), with one draw of rnd(2, 3) per move.
TEST_F(Area1Boss, DeathShakeMovesOrPinsTheViewByClockPhase) {
    struct Case {
        int clock7, clock3;
        int x_move;  // +1 or -1 moved, 0 pinned, 2 untouched
        int y_move;  // -1 moved up, 0 pinned, 2 untouched
    };
    const Case cases[] = {
        {2, 1, 1, 2}, {4, 1, 0, 2}, {6, 1, -1, 2}, {0, 1, 0, 2}, {1, 0, 2, 0}, {3, 2, 2, -1}, {6, 2, -1, -1},
    };
    start_game({u"easy", 1});
    for (const Case& c : cases) {
        c_med& boss = circling_boss();
        boss.state = 4;
        boss.i6 = 10;
        set_clocks(5);  // neither explosion nor smoke clock phase below is drawn for them
        anim_clock_7 = c.clock7;
        anim_clock_3 = c.clock3;
        camera_x = 4280.0f;
        camera_y = 5.0f;
        random_seed = 1234;
        // Explosion (phase 0) and smoke (phase 3) draws come after the shake's.
        const float first = math_rnd_range(2.0f, 3.0f);
        const float second = math_rnd_range(2.0f, 3.0f);
        random_seed = 1234;
        behave(boss);
        const std::string what = "clock7 " + std::to_string(c.clock7) + " clock3 " + std::to_string(c.clock3);
        float used = first;
        if (c.x_move == 0) {
            EXPECT_EQ(camera_x, 4276.0f) << what;
        } else if (c.x_move == 2) {
            EXPECT_EQ(camera_x, 4280.0f) << what;
        } else {
            EXPECT_EQ(camera_x, 4280.0f + static_cast<float>(c.x_move) * first) << what;
            used = second;
        }
        if (c.y_move == 0) {
            EXPECT_EQ(camera_y, 0.0f) << what;
        } else if (c.y_move == 2) {
            EXPECT_EQ(camera_y, 5.0f) << what;
        } else {
            EXPECT_EQ(camera_y, 5.0f - used) << what;
        }
        actor_list->clear();
    }
}

TEST_F(Area1Boss, PiecesLeaveFromTheirOffsetsWithDrawnLooks) {
    start_game({u"easy", 1});
    c_med& boss = circling_boss();
    boss.state = 4;
    boss.i6 = 142;
    set_clocks(1);  // anim_clock_7 1: no blast, no smoke, no shake draw of x; anim_clock_3 1
    random_seed = 1234;
    std::vector<int> looks;
    for (int i = 0; i < 19; ++i) {
        const float r = math_rnd(6.0f);
        looks.push_back(static_cast<int>(r + 6.0f));
    }
    random_seed = 1234;
    behave(boss);
    const auto pieces = shots_of_type(402);
    ASSERT_EQ(pieces.size(), 19u);
    EXPECT_EQ(pieces[0]->x, 4370.0f + 20.0f);
    EXPECT_EQ(pieces[0]->y, 50.0f + 36.0f);
    EXPECT_EQ(pieces[0]->fa, 2.6f);
    EXPECT_EQ(pieces[0]->fb, -3.3f);
    EXPECT_EQ(pieces[18]->x, 4370.0f + 59.0f);
    EXPECT_EQ(pieces[18]->y, 50.0f + 78.0f);
    EXPECT_EQ(pieces[18]->fa, 0.5f);
    EXPECT_EQ(pieces[18]->fb, -0.7f);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->ib, looks[i]) << "piece " << i;
}

// ---- Fly-by ---------------------------------------------------------------------------------------------

TEST_F(Area1Boss, FlybyWakesPastCamera20FliesRightAndLeaves350PastTheView) {
    c_med& flyby = place(0, 26, 121);
    camera_x = 20.0f;
    set_clocks(1);
    behave(flyby);
    EXPECT_EQ(flyby.state, 0);
    EXPECT_EQ(flyby.x, 0.0f);
    camera_x = 20.5f;
    behave(flyby);
    EXPECT_EQ(flyby.state, 1);
    EXPECT_EQ(flyby.x, 2.0f);
    EXPECT_FLOAT_EQ(flyby.y, 26.0f + 1.0f / 3.0f);  // cos(0) / 3
    EXPECT_EQ(flyby.f2, 6.0f);
    behave(flyby);
    EXPECT_EQ(flyby.x, 4.0f);
    EXPECT_NEAR(flyby.y, 26.0f + 1.0f / 3.0f + std::cos(6.0f * 0.017453292f) / 3.0f, 1e-4f);

    struct Case {
        float x_after;  // x after this update's move of 2
        int removed;
    };
    const Case cases[] = {{370.5f, 0}, {371.0f, 1}};  // the view's left edge is at 20.5
    for (const Case& c : cases) {
        flyby.x = c.x_after - 2.0f;
        flyby.remove = 0;
        behave(flyby);
        EXPECT_EQ(flyby.remove, c.removed) << "x " << c.x_after;
    }
}

TEST_F(Area1Boss, FlybySmokeOnClock2WithItsDrawOrder) {
    c_med& flyby = place(100, 30, 121);
    flyby.state = 1;
    set_clocks(2);
    random_seed = 1234;
    const float fb = math_rnd_range(0.5f, 1.2f);
    const float fa = math_rnd_range(0.5f, -0.5f);
    const float dy = math_rnd_range(-5.0f, 6.0f);
    const float dx = math_rnd_range(-6.0f, 7.0f);
    random_seed = 1234;
    behave(flyby);
    const auto smoke = shots_of_type(424);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->fb, fb);
    EXPECT_EQ(smoke[0]->fa, fa);
    EXPECT_EQ(smoke[0]->x, static_cast<float>(static_cast<int>(100.0f + dx)));
    EXPECT_EQ(smoke[0]->y, static_cast<float>(static_cast<int>(30.0f + dy)));
    set_clocks(3);
    behave(flyby);
    EXPECT_EQ(shots_of_type(424).size(), 1u) << "no smoke off clock 2";
}

// ---- Hidden block ----------------------------------------------------------------------------------------

TEST_F(Area1Boss, HiddenBlockBreaksOnItsSixteenthHitOnEveryDifficulty) {
    for (const GameSetup& setup : k_six_columns) {
        for (int damage : {15, 16}) {
            SCOPED_TRACE(describe(setup) + ", damage " + std::to_string(damage));
            fresh_world();
            start_game(setup);
            c_med& block = place(2790, 124, 127);
            block.damage = damage;
            behave(block);
            const bool breaks = damage == 16;
            EXPECT_EQ(block.state, breaks ? 2 : 0);
            EXPECT_EQ(hidden_weapon_found_1, breaks ? 1 : 0);
            EXPECT_EQ(shots_of_type(451).size(), breaks ? 20u : 0u);
            int powerups = 0;
            for (const auto& p : *powerup_list) powerups += p != nullptr ? 1 : 0;
            EXPECT_EQ(powerups, breaks ? 1 : 0);
            EXPECT_EQ(block.remove, 0);
            if (!breaks) continue;
            const std::shared_ptr<c_powe> weapon = powerup_list->last();
            EXPECT_EQ(weapon->kind, 3);
            EXPECT_EQ(weapon->state, -1);
            EXPECT_EQ(weapon->vy, 1.0f);
            EXPECT_EQ(weapon->x, 2790.0f);
            EXPECT_EQ(weapon->y, 124.0f);
            EXPECT_EQ(sounds(), std::vector<int>{k_sound_explo3});
            const auto blast = shots_of_type(7);
            ASSERT_EQ(blast.size(), 1u);
            EXPECT_EQ(blast[0]->state, 2);
            // Broken, it stays and breaks no more.
            behave(block);
            EXPECT_EQ(shots_of_type(451).size(), 20u);
            EXPECT_EQ(block.state, 2);
        }
    }
}

// The pieces' values against the sequence drawn from seed 1234 in the block's order: per round,
// the first piece (look, sideways, rise, y, x) and then the second.
TEST_F(Area1Boss, HiddenBlockPiecesFollowTheSeed1234Sequence) {
    struct Expected {
        int ib;
        float fb, fa;
        int x, y;
    };
    const float bx = 2790.0f;
    const float by = 124.0f;
    random_seed = 1234;
    std::vector<Expected> expected;
    for (int round = 0; round < 10; ++round) {
        Expected a{};
        const float a_look = math_rnd(4.0f);
        a.ib = static_cast<int>(a_look);
        const float a_side = math_rnd(4.0f);
        a.fb = a_side - 2.0f;
        const float a_rise = math_rnd(2.0f);
        a.fa = a_rise + 1.0f;
        const float a_y = math_rnd(28.0f);
        a.y = static_cast<int>(by + 14.0f - a_y);
        const float a_x = math_rnd(9.0f);
        a.x = static_cast<int>(bx + a_x - 4.0f);
        expected.push_back(a);
        Expected b{};
        const float b_look = math_rnd(4.0f);
        b.ib = static_cast<int>(b_look + 4.0f);
        const float b_side = math_rnd(6.0f);
        b.fb = b_side - 3.0f;
        const float b_rise = math_rnd(3.0f);
        b.fa = b_rise + 1.0f;
        const float b_y = math_rnd(28.0f);
        b.y = static_cast<int>(by + 14.0f - b_y);
        const float b_x = math_rnd(13.0f);
        b.x = static_cast<int>(bx + b_x - 6.0f);
        expected.push_back(b);
    }
    const int seed_after = random_seed;

    random_seed = 1234;
    c_med& block = place(2790, 124, 127);
    block.damage = 16;
    behave(block);
    const auto pieces = shots_of_type(451);
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_EQ(pieces[i]->ib, expected[i].ib);
        EXPECT_EQ(pieces[i]->fb, expected[i].fb);
        EXPECT_EQ(pieces[i]->fa, expected[i].fa);
        EXPECT_EQ(pieces[i]->x, static_cast<float>(expected[i].x));
        EXPECT_EQ(pieces[i]->y, static_cast<float>(expected[i].y));
    }
    EXPECT_EQ(random_seed, seed_after) << "a hundred draws, no more";
    // The looks cover both halves: 0..3 for the first piece of a round, 4..7 for the second.
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->ib / 4, static_cast<int>(i % 2));
}

// Through the hit pass: shots at the block count only while it is intact.
TEST_F(Area1Boss, HiddenBlockTakesHitsOnlyIntact) {
    for (int state : {0, 2}) {
        actor_list->clear();
        player_shot_list->clear();
        c_med& block = place(2790, 124, 127, state);
        place_player_shot(1, 2790.5f, 124.5f, 0, 0, 1);
        set_clocks(1);
        update_actor_list();
        EXPECT_EQ(block.damage, state == 0 ? 1 : 0) << "state " << state;
    }
}

}  // namespace test_area1_boss
}  // namespace zv::test

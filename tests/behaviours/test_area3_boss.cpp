// Area 3's boss run alone and through the hit pass: the stage-1 cycle with its floor run, volleys
// and aimed volleys, the stage limits, the hopping wreck of stage 2, the open dome of stage 3 and
// the defeat with its points; and the spawnlings it drops.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "behaviours/areas1to5/area3_boss.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area3_boss {

constexpr int k_sound_explo2 = 10;
constexpr int k_sound_explo4b = 13;
constexpr int k_sound_explo5 = 14;
constexpr int k_sound_glass = 17;
constexpr int k_sound_flyjump = 21;
constexpr int k_sound_explo7 = 63;
constexpr int k_sound_attack = 65;
constexpr int k_sound_attack2 = 66;
constexpr int k_sound_attack3 = 67;
constexpr int k_sound_blow = 89;

// The stage limits by column (easy 1P, easy 2P, normal 1P, normal 2P, hard 1P, hard 2P).
constexpr int k_stage1_limit[] = {50, 80, 70, 100, 90, 120};
constexpr int k_stage2_limit[] = {30, 50, 40, 55, 50, 70};
constexpr int k_stage3_limit[] = {75, 110, 90, 130, 115, 155};

// Every animation clock these kinds read, as the world clocks would stand after `update` updates.
void set_clocks(int update) {
    set_clock_periods(update, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5},
                               {&anim_clock_6, 6}, {&anim_clock_7, 7}, {&anim_clock_85, 85}, {&anim_clock_100, 100},
                               {&anim_clock_110, 110}});
}

bool contains(const std::vector<int>& ids, int id) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

class Area3Boss : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        for (std::shared_ptr<c_Sound>* slot : {&snd_explo2, &snd_explo4b, &snd_glass, &snd_flyjump, &snd_explo7,
                                               &snd_attack, &snd_attack2, &snd_attack3, &snd_blow})
            *slot = std::make_shared<c_Sound>();
        set_clocks(1);
        start_game({u"normal", 1});
    }
    void fresh_world() { SetUp(); }

    // The boss as the arena event lays it: (6050, 600), f3 8.0, every other field 0.
    static c_med& arriving_boss() {
        return *spawn_actor(6050, 600, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 8.0f);
    }
    static c_med& boss_in(int state, float x, float y) {
        c_med& boss = arriving_boss();
        boss.state = state;
        boss.x = x;
        boss.y = y;
        boss.f3 = 0.0f;
        return boss;
    }
    static size_t count(int type) { return shots_of_type(type).size(); }
};

// ---- Stage 1 ---------------------------------------------------------------------------------------

// From its arrival the boss runs the whole first-stage cycle (the charge started as the contact
// pass starts it, towards a player on its left) and comes back to bobbing at y 477.
TEST_F(Area3Boss, StageOneCycleComesBackToBobbing) {
    c_med& boss = arriving_boss();
    std::vector<int> states{0};
    bool entered_floor_run = false, entered_sink = false;
    for (int u = 1; u <= 4000 && states.size() < 13; ++u) {
        set_clocks(u);
        behave(boss);
        if (boss.state == 2 && boss.i2 > 140 && boss.timer == 1) {
            boss.state = 3;
            boss.i2 = 0;
        }
        if (boss.state == states.back()) continue;
        states.push_back(boss.state);
        if (boss.state == 6) {
            entered_floor_run = true;
            EXPECT_EQ(boss.x, 5402.0f) << "the floor run steps in the update it begins";
            EXPECT_EQ(boss.y, 465.0f);
        }
        if (boss.state == 8) {
            entered_sink = true;
            EXPECT_EQ(boss.x, 5700.0f);
            EXPECT_EQ(boss.y, 334.0f);
            EXPECT_FLOAT_EQ(boss.f3, 3.95f);
        }
        if (boss.state == 1 && states.size() > 3) {
            EXPECT_EQ(boss.x, 5794.0f);
            EXPECT_EQ(boss.y, 477.0f);
            EXPECT_EQ(boss.f3, -3.0f);
            EXPECT_EQ(boss.timer, 0);
            EXPECT_EQ(boss.i2, 0);
            EXPECT_EQ(boss.i4, 0);
            EXPECT_EQ(boss.f9, 0.0f);
        }
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 1}));
    EXPECT_TRUE(entered_floor_run);
    EXPECT_TRUE(entered_sink);
}

// Bobbing hands over to the volley at i2 above 80 on the way down (timer 1). State 2 drops a
// volley shot (type 25) every sixth update, only after 60 updates; the charge drops one every
// sixth update from its start.
TEST_F(Area3Boss, VolleysEverySixthUpdate) {
    struct Case {
        const char* what;
        int state;
        float x;
        std::vector<int> shots_at;
    };
    const Case cases[] = {
        {"volley", 2, 5800.0f, {66, 72, 78, 84, 90, 96}},
        {"charge left", 3, 5950.0f, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96}},
        {"charge right", 4, 5750.0f, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        c_med& boss = boss_in(c.state, c.x, 477.0f);
        std::vector<int> shots_at;
        for (int u = 1; u <= 100; ++u) {
            set_clocks(u);
            clear_sounds();
            const size_t before = count(25);
            behave(boss);
            ASSERT_EQ(boss.state, c.state);
            if (count(25) == before) continue;
            ASSERT_EQ(count(25), before + 1);
            shots_at.push_back(u);
            const auto shot = shots_of_type(25).back();
            EXPECT_EQ(shot->x, std::trunc(boss.x + 10.0f));
            EXPECT_EQ(shot->y, std::trunc(boss.y + 125.0f));
            EXPECT_EQ(sounds(), (std::vector<int>{k_sound_attack3}));
        }
        EXPECT_EQ(shots_at, c.shots_at);
    }

    fresh_world();
    c_med& boss = boss_in(1, 5800.0f, 477.0f);
    boss.i2 = 80;
    boss.timer = 0;
    behave(boss);
    EXPECT_EQ(boss.state, 1) << "rising: no volley yet";
    boss.i2 = 80;
    boss.timer = 1;
    behave(boss);
    EXPECT_EQ(boss.state, 2);
    EXPECT_EQ(boss.i2, 1) << "the volley's step runs in the same update";
}

// Past 140 updates of the volley, on the way down, a charge target is drawn for the contact pass.
TEST_F(Area3Boss, VolleyDrawsTheChargeTarget) {
    start_game({u"easy", 2});
    for (int timer : {0, 1}) {
        SCOPED_TRACE("timer " + std::to_string(timer));
        c_med& boss = boss_in(2, 5800.0f, 477.0f);
        boss.i2 = 140;
        boss.f3 = 0.0f;
        boss.timer = timer;
        boss.i20 = 7;
        const int seed = random_seed;
        const float draw = math_rnd(2.0f);
        const int after_draw = random_seed;
        random_seed = seed;
        behave(boss);
        EXPECT_EQ(boss.i20, timer == 1 ? static_cast<int>(draw) : 7);
        EXPECT_EQ(random_seed, timer == 1 ? after_draw : seed);
        boss.remove = 1;
    }
}

// The floor run goes on to x 6310 at 50 updates a second and to 6340 at 60 (15 updates more),
// then the boss leaps back from (6000, 400).
TEST_F(Area3Boss, FloorRunEndsByRate) {
    struct Case {
        int rate;
        int updates;
        float last_x;
    };
    const Case cases[] = {{50, 456, 6310.0f}, {60, 471, 6340.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("update_rate " + std::to_string(c.rate));
        fresh_world();
        update_rate = c.rate;
        c_med& boss = boss_in(6, 5400.0f, 465.0f);
        boss.i2 = 61;
        int u = 0;
        float before = boss.x;
        while (boss.state == 6 && u < 1000) {
            before = boss.x;
            set_clocks(++u);
            clear_sounds();
            behave(boss);
        }
        EXPECT_EQ(u, c.updates);
        EXPECT_EQ(before, c.last_x) << "the last x of the run is not past its end";
        EXPECT_EQ(boss.state, 7);
        EXPECT_EQ(boss.x, 5995.0f) << "the leap steps in the update it begins";
        EXPECT_FLOAT_EQ(boss.f3, 7.8f);
        EXPECT_FLOAT_EQ(boss.y, 407.8f);
        EXPECT_EQ(boss.i2, 0);
        EXPECT_TRUE(contains(sounds(), k_sound_attack2));
    }
}

// Running, the boss drops a spawnling carrier (type 444) at (x + 106, y + 107) every 20 updates,
// only between x 5500 and 5840, and roars once at 450 updates since it flew off.
TEST_F(Area3Boss, FloorRunDropsSpawnlingsOverTheMiddle) {
    c_med& boss = boss_in(6, 5400.0f, 465.0f);
    boss.i2 = 61;
    std::vector<int> dropped_at;
    int roars = 0;
    for (int u = 1; boss.state == 6 && u < 1000; ++u) {
        set_clocks(u);
        clear_sounds();
        const size_t before = count(444);
        behave(boss);
        if (contains(sounds(), k_sound_attack)) {
            ++roars;
            EXPECT_EQ(boss.i2, 450);
        }
        if (count(444) == before) continue;
        dropped_at.push_back(u);
        const auto shot = shots_of_type(444).back();
        EXPECT_GT(boss.x, 5500.0f);
        EXPECT_LT(boss.x, 5840.0f);
        EXPECT_EQ(shot->x, boss.x + 106.0f);
        EXPECT_EQ(shot->y, 465.0f + 107.0f);
    }
    EXPECT_EQ(roars, 1);
    ASSERT_GE(dropped_at.size(), 8u);
    for (size_t i = 1; i < dropped_at.size(); ++i) EXPECT_EQ(dropped_at[i] - dropped_at[i - 1], 20);
}

// Circling, the boss sends two aimed shots (type 12) per volley on two values of a clock chosen by
// difficulty: with two players in play one at each, with one both at the player in play (2).
TEST_F(Area3Boss, AimedVolleysByPlayersInPlay) {
    struct Case {
        GameSetup setup;
        int in_play;
        int period;
        int first, second;
        int first_target, second_target;
    };
    const Case cases[] = {
        {{u"easy", 1}, 1, 110, 10, 45, 2, 2},   {{u"easy", 2}, 2, 110, 10, 45, 0, 1},
        {{u"normal", 1}, 1, 100, 10, 45, 2, 2}, {{u"normal", 2}, 2, 100, 10, 45, 0, 1},
        {{u"hard", 1}, 1, 85, 10, 30, 2, 2},    {{u"hard", 2}, 2, 85, 10, 30, 0, 1},
        {{u"hard", 2}, 1, 85, 10, 30, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup) + ", in play " + std::to_string(c.in_play));
        fresh_world();
        start_game(c.setup);
        players_in_play = c.in_play;
        c_med& boss = boss_in(10, 5800.0f, 450.0f);
        boss.f3 = 5800.0f;
        boss.f2 = 420.0f;
        boss.f9 = 60.0f;
        std::vector<std::pair<int, int>> fired;  // update, target
        for (int u = 1; u <= c.period; ++u) {
            set_clocks(u);
            const size_t before = count(12);
            behave(boss);
            for (size_t i = before; i < count(12); ++i) {
                const auto shot = shots_of_type(12)[i];
                fired.emplace_back(u, shot->ib);
                EXPECT_EQ(shot->x, std::trunc(boss.x + 87.0f));
                EXPECT_EQ(shot->y, std::trunc(boss.y + 42.0f));
                EXPECT_EQ(shot->state, 1);
                EXPECT_EQ(shot->fa, 1.0f);
                EXPECT_EQ(shot->frame, 5);
            }
            EXPECT_NEAR(boss.x, 5800.0f, 60.001f);
            EXPECT_NEAR(boss.y, 420.0f, 30.001f);
        }
        EXPECT_EQ(fired, (std::vector<std::pair<int, int>>{{c.first, c.first_target}, {c.second, c.second_target}}));
    }
}

// The weak point slides out in state 9, and after 60 updates the circle is centred where the
// boss stands; it circles 570 updates, then flies off.
TEST_F(Area3Boss, WeakPointOutThenCircle) {
    c_med& boss = boss_in(8, 5700.0f, 330.0f);
    boss.f3 = 4.0f;
    int u = 0;
    auto run_while_in = [&](int state) {
        int updates = 0;
        while (boss.state == state && updates < 2000) {
            set_clocks(++u);
            behave(boss);
            ++updates;
        }
        return updates;
    };
    run_while_in(8);
    EXPECT_EQ(boss.state, 9);
    const float x = boss.x;
    const float y = boss.y;
    EXPECT_EQ(boss.i2, 1) << "the first step of state 9 runs in the update it begins";
    EXPECT_EQ(1 + run_while_in(9), 60);
    EXPECT_EQ(boss.state, 10);
    EXPECT_EQ(boss.f3, x) << "circle centre x";
    EXPECT_EQ(boss.f2, y) << "circle centre y";
    EXPECT_EQ(1 + run_while_in(10), 570) << "the first circling step runs in the update state 10 begins";
    EXPECT_EQ(boss.state, 11);
}

// Ending stage 1 (through the hit pass: a hit on the circling weak point above the limit) cancels
// every aimed shot in flight, whichever player it chases; other shots fly on.
TEST_F(Area3Boss, EndOfStageOneCancelsAimedShots) {
    c_med& boss = boss_in(10, 5800.0f, 450.0f);
    boss.f3 = 5800.0f;
    boss.f2 = 420.0f;
    boss.f9 = 60.0f;
    boss.i5 = k_stage1_limit[2];
    boss.i1 = 3;
    boss.i2 = 200;
    for (int target : {0, 1, 2}) spawn_enemy_shot(12, 5700, 500, 1, 1.0f, 5, 0, 0.0f, 0, 0, target);
    spawn_enemy_shot(25, 5700, 500, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    // The boss stands at (5800, 450) after its step: its weak point is (5899, 555, 17 by 17).
    place_player_shot(1, 5907.5f, 563.5f, 0, 0, 1);
    update_actor_list();
    EXPECT_EQ(boss.i5, k_stage1_limit[2] + 1);
    EXPECT_EQ(boss.state, 13);
    EXPECT_EQ(boss.i1, 0);
    EXPECT_EQ(boss.i2, 0);
    EXPECT_EQ(boss.i4, 0);
    for (const auto& shot : shots_of_type(12)) EXPECT_EQ(shot->state, 3) << "target " << shot->ib;
    EXPECT_EQ(shots_of_type(25)[0]->state, 0);

    // At the limit the stage holds.
    fresh_world();
    c_med& holding = boss_in(10, 5800.0f, 450.0f);
    holding.f3 = 5800.0f;
    holding.f2 = 420.0f;
    holding.f9 = 60.0f;
    holding.i5 = k_stage1_limit[2] - 1;
    spawn_enemy_shot(12, 5700, 500, 1, 1.0f, 5, 0, 0.0f, 0, 0, 0);
    place_player_shot(1, 5907.5f, 563.5f, 0, 0, 1);
    update_actor_list();
    EXPECT_EQ(holding.i5, k_stage1_limit[2]);
    EXPECT_EQ(holding.state, 10);
    EXPECT_EQ(shots_of_type(12)[0]->state, 1);
}

// ---- Stage limits ------------------------------------------------------------------------------------

// Each update sets the three limits; stage 2 ends one hit above its limit with the boss's body
// bursting into 29 pieces, stage 3 one hit above its own. An unknown difficulty sets nothing.
TEST_F(Area3Boss, StageLimitsByColumn) {
    for (size_t c = 0; c < std::size(k_six_columns); ++c) {
        for (int over : {0, 1}) {
            SCOPED_TRACE(describe(k_six_columns[c]) + ", over " + std::to_string(over));
            fresh_world();
            start_game(k_six_columns[c]);
            c_med& wreck = boss_in(15, 5800.0f, 548.0f);
            wreck.i11 = k_stage2_limit[c] + over;
            clear_sounds();
            behave(wreck);
            EXPECT_EQ(wreck.i35, k_stage1_limit[c]);
            EXPECT_EQ(wreck.i21, k_stage2_limit[c]);
            EXPECT_EQ(wreck.i36, k_stage3_limit[c]);
            EXPECT_EQ(wreck.state, over ? 18 : 15);
            EXPECT_EQ(count(402), over ? 29u : 0u);
            if (over) {
                EXPECT_EQ(wreck.f3, 4.5f);
                EXPECT_EQ(wreck.f2, 1.0f);
                EXPECT_EQ(sounds(), (std::vector<int>{k_sound_explo2, k_sound_blow}));
            }

            c_med& dome = boss_in(19, 5882.0f, 578.0f);
            dome.i4 = 30;
            dome.hit_count = k_stage3_limit[c] + over;
            behave(dome);
            EXPECT_EQ(dome.state, over ? 20 : 19);
        }
    }
    fresh_world();
    start_game({u"insane", 1});
    c_med& boss = boss_in(15, 5800.0f, 548.0f);
    boss.i35 = 1;
    boss.i21 = 2;
    boss.i36 = 3;
    boss.i11 = 2;
    behave(boss);
    EXPECT_EQ(boss.i35, 1);
    EXPECT_EQ(boss.i21, 2);
    EXPECT_EQ(boss.i36, 3);
    EXPECT_EQ(boss.state, 15);
}

// The burst of stage 2's end: twenty pieces round x + 80 (left ones flying left, right ones
// right, upwards), three from the skirt and six from the flank at fixed points.
TEST_F(Area3Boss, StageTwoBurstPieces) {
    c_med& boss = boss_in(16, 5860.0f, 500.0f);
    boss.f3 = 1.0f;
    boss.i11 = 41;
    behave(boss);
    // The hop moved the boss before the burst.
    const float x = boss.x;
    const float y = 500.0f - 1.0f;
    const auto pieces = shots_of_type(402);
    ASSERT_EQ(pieces.size(), 29u);
    for (size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const bool left = i % 2 == 0;
        EXPECT_EQ(pieces[i]->y, y + ((i % 4) < 2 ? 60.0f : 75.0f));
        EXPECT_LE(std::fabs(pieces[i]->x - std::trunc(x + 80.0f)), 15.0f);
        EXPECT_TRUE(left ? pieces[i]->fb <= 0.0f : pieces[i]->fb >= 0.0f);
        EXPECT_GE(pieces[i]->fa, 1.0f);
        EXPECT_LT(pieces[i]->fa, 5.0f);
        EXPECT_EQ(pieces[i]->dir, 1);
        EXPECT_GE(pieces[i]->ib, 6);
        EXPECT_LT(pieces[i]->ib, 12);
    }
    const struct {
        int dx, dy;
        float fb_low, fb_high;
    } fixed[] = {{55, 98, -3.0f, -2.0f}, {53, 116, 2.0f, 3.0f}, {48, 133, -2.0f, -1.0f}, {12, 77, 0.5f, 0.5f},
                 {22, 70, 1.0f, 1.0f},   {32, 62, 1.5f, 1.5f},  {5, 77, -0.5f, -0.5f},  {-1, 72, -1.0f, -1.0f},
                 {-7, 67, -1.5f, -1.5f}};
    for (size_t i = 0; i < std::size(fixed); ++i) {
        SCOPED_TRACE("fixed piece " + std::to_string(i));
        const auto& p = pieces[20 + i];
        EXPECT_EQ(p->x, std::trunc(x + static_cast<float>(fixed[i].dx)));
        EXPECT_EQ(p->y, y + static_cast<float>(fixed[i].dy));
        EXPECT_GE(p->fb, fixed[i].fb_low);
        EXPECT_LE(p->fb, fixed[i].fb_high);
        EXPECT_EQ(p->dir, i < 3 ? 1 : 0);
    }
}

// ---- Stage 2 ---------------------------------------------------------------------------------------

// The blown machine: eight pieces at once, sparks for 49 updates, then it falls to the floor and
// hops right (every landing through the 12-update crouch) until a landing past x 5850 starts a
// steered jump at a drawn player.
TEST_F(Area3Boss, StageTwoFallsAndHopsRight) {
    start_game({u"normal", 2});
    c_med& boss = boss_in(13, 5700.0f, 400.0f);
    std::vector<int> states{13};
    int explo7 = 0;
    for (int u = 1; u <= 2000 && boss.state != 17; ++u) {
        set_clocks(u);
        clear_sounds();
        const int previous = boss.state;
        behave(boss);
        if (u == 1) {
            EXPECT_EQ(count(402), 8u);
            for (const auto& piece : shots_of_type(402)) {
                EXPECT_EQ(piece->ia, 1);
                EXPECT_EQ(piece->dir, 1);
            }
        }
        if (contains(sounds(), k_sound_explo7)) {
            ++explo7;
            EXPECT_EQ(boss.i4, 40);
        }
        if (boss.state == previous) continue;
        states.push_back(boss.state);
        if (boss.state == 14) { EXPECT_EQ(u, 50); }
        if (boss.state == 15) { EXPECT_EQ(boss.y, 548.0f); }
        if (boss.state == 16) { EXPECT_TRUE(contains(sounds(), k_sound_flyjump)); }
    }
    EXPECT_EQ(explo7, 1);
    ASSERT_GE(states.size(), 6u);
    EXPECT_EQ((std::vector<int>(states.begin(), states.begin() + 3)), (std::vector<int>{13, 14, 15}));
    for (size_t i = 3; i + 1 < states.size(); ++i) EXPECT_EQ(states[i], i % 2 == 1 ? 16 : 15) << i;
    EXPECT_EQ(states.back(), 17);
    EXPECT_GT(boss.x, 5848.0f);
    EXPECT_EQ(boss.y, 548.0f);
    EXPECT_EQ(boss.f3, 5.5f);
    EXPECT_EQ(boss.frame, 1);
    EXPECT_TRUE(boss.i8 == 0 || boss.i8 == 1);
}

// In the air the steered jump drifts by what the contact pass measured (easy, normal) or, on hard,
// speeds up towards the target by 0.16 an update to at most 3.
TEST_F(Area3Boss, SteeredJumpByDifficulty) {
    struct Case {
        const char16_t* difficulty;
        int right;  // i2: the target stands right of the boss
        float end_f2;
        float dx;
    };
    const Case cases[] = {
        {u"easy", 0, 0.0f, 30.0f},
        {u"normal", 1, 0.0f, 30.0f},
        {u"hard", 0, 3.0f, -(0.16f * 18 * 19 / 2 + 3.0f * 6)},
        {u"hard", 1, -3.0f, 0.16f * 18 * 19 / 2 + 3.0f * 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe({c.difficulty, 1}) + ", right " + std::to_string(c.right));
        fresh_world();
        start_game({c.difficulty, 1});
        c_med& boss = boss_in(17, 5860.0f, 548.0f);
        boss.i4 = 20;
        boss.frame = 0;
        boss.f3 = 5.5f;
        boss.i2 = c.right;
        boss.f9 = 1.2f;
        for (int u = 1; u <= 25; ++u) behave(boss);
        EXPECT_EQ(boss.state, 17);
        EXPECT_EQ(boss.i12, 38);
        EXPECT_FLOAT_EQ(boss.f2, c.end_f2);
        EXPECT_NEAR(boss.x - 5860.0f, c.dx, 0.01f);
    }
}

// ---- Stage 3 and the defeat ----------------------------------------------------------------------------

// The leap lands at y 578 and the dome bursts at once: thirteen shards (type 409, numbered in
// `ib`) and the glass sound.
TEST_F(Area3Boss, LeapToRestThenDomeBursts) {
    c_med& boss = boss_in(18, 5860.0f, 548.0f);
    boss.f3 = 4.5f;
    boss.f2 = 1.0f;
    int u = 0;
    while (boss.state == 18 && u < 500) {
        set_clocks(++u);
        clear_sounds();
        behave(boss);
        if (u == 5) { EXPECT_EQ(boss.frame, 4); }
    }
    EXPECT_EQ(boss.state, 19);
    EXPECT_EQ(boss.y, 578.0f);
    EXPECT_EQ(boss.frame, 5);
    EXPECT_EQ(boss.i12, 66);
    EXPECT_EQ(boss.i4, 1) << "state 19 steps in the update it begins";
    EXPECT_TRUE(contains(sounds(), k_sound_glass));
    const auto shards = shots_of_type(409);
    ASSERT_EQ(shards.size(), 13u);
    for (size_t k = 0; k < shards.size(); ++k) EXPECT_EQ(shards[k]->ib, static_cast<int>(k));
    EXPECT_EQ(shards[0]->x, std::trunc(boss.x + 4.0f));
    EXPECT_EQ(shards[0]->y, 578.0f + 98.0f);
    EXPECT_EQ(shards[0]->fa, 1.5f);
    EXPECT_EQ(shards[0]->fb, 0.7f);
    EXPECT_EQ(shards[12]->x, std::trunc(boss.x + 11.0f));
    EXPECT_EQ(shards[12]->y, 578.0f + 109.0f);
    EXPECT_EQ(shards[12]->fa, 0.3f);
    EXPECT_EQ(shards[12]->fb, 0.7f);
}

// The first updates of state 19 hold the stage 3 counter at 0: hits counted in them are lost, so
// even a counter far above the limit ends nothing.
TEST_F(Area3Boss, HitsHeldForTheFirstTwentyUpdatesOfStateNineteen) {
    struct Case {
        int i4_before;
        int hit_count_after;
        int state_after;
    };
    const Case cases[] = {{0, 0, 19}, {10, 0, 19}, {18, 0, 19}, {19, 200, 20}, {40, 200, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE("i4 " + std::to_string(c.i4_before));
        fresh_world();
        c_med& boss = boss_in(19, 5882.0f, 578.0f);
        boss.i4 = c.i4_before;
        boss.hit_count = 200;
        behave(boss);
        EXPECT_EQ(boss.hit_count, c.hit_count_after);
        EXPECT_EQ(boss.state, c.state_after);
    }
}

// From update 41 of state 19 a stream (type 410) leaves on every seventh update, turning 10.5,
// 11.2 or 12.6 degrees between two shots.
TEST_F(Area3Boss, StreamTurnsByDifficulty) {
    struct Case {
        const char16_t* difficulty;
        float between_shots;
    };
    const Case cases[] = {{u"easy", 10.5f}, {u"normal", 11.2f}, {u"hard", 12.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe({c.difficulty, 1}));
        fresh_world();
        start_game({c.difficulty, 1});
        c_med& boss = boss_in(19, 5882.0f, 578.0f);
        boss.i4 = 30;
        for (int u = 31; u <= 60; ++u) {
            set_clocks(u);
            const size_t before = count(410);
            behave(boss);
            if (u <= 40) {
                EXPECT_EQ(count(410), 0u) << u;
                EXPECT_EQ(boss.f6, 0.0f);
            }
            if (count(410) > before) { EXPECT_EQ(u % 7, 0); }
        }
        const auto stream = shots_of_type(410);
        ASSERT_EQ(stream.size(), 3u);  // updates 42, 49 and 56
        EXPECT_EQ(stream[0]->x, 5887.0f);
        EXPECT_EQ(stream[0]->y, 685.0f);
        EXPECT_NEAR(stream[0]->fb, 2 * c.between_shots / 7, 1e-4f);
        for (size_t i = 1; i < stream.size(); ++i)
            EXPECT_NEAR(stream[i]->fb - stream[i - 1]->fb, c.between_shots, 1e-3f) << "shot " << i;
    }
}

// The defeat: 100 points in each of its 97 updates to the player of the last counted hit,
// boss_defeat_step 1 one update after state 20 begins, the music faded, the boss gone at 96 with
// the achievement raised.
TEST_F(Area3Boss, DefeatPays9700PointsAndReportsOneUpdateLate) {
    for (int hitter : {0, 1}) {
        SCOPED_TRACE("last hitter " + std::to_string(hitter));
        fresh_world();
        music_fade_full = 100.0f;
        music_fade = 100.0f;
        c_med& boss = boss_in(19, 5882.0f, 578.0f);
        boss.i4 = 30;
        boss.hit_count = k_stage3_limit[2] + 1;
        boss.last_hitter = hitter;
        int updates = 0;
        int big_blasts = 0;
        while (boss.remove == 0 && updates < 200) {
            set_clocks(++updates);
            clear_sounds();
            behave(boss);
            if (contains(sounds(), k_sound_explo4b)) {
                ++big_blasts;
                EXPECT_EQ(boss.i4, 75);
            }
            if (updates == 1) {
                EXPECT_EQ(boss.state, 20);
                EXPECT_EQ(boss.i4, 0);
                EXPECT_EQ(boss_defeat_step, 0) << "not in the update the defeat begins";
            }
            if (updates == 2) { EXPECT_EQ(boss_defeat_step, 1); }
            if (boss.i4 == 90) { EXPECT_EQ(count(401), 17u) << "the smoke puffs"; }
            if (updates == 1 + 96 - 1) { EXPECT_EQ(ach_boss_3_killed, 0); }
        }
        EXPECT_EQ(updates, 97);
        EXPECT_EQ(boss.i4, 96);
        EXPECT_EQ(hitter == 0 ? p1_score : p2_score, 9700);
        EXPECT_EQ(hitter == 0 ? p2_score : p1_score, 0);
        EXPECT_EQ(big_blasts, 1);
        EXPECT_EQ(ach_boss_3_killed, 1);
        EXPECT_NEAR(music_fade, 3.0f, 1e-3f);
    }
    fresh_world();
    ach_boss_3_killed = 2;
    c_med& boss = boss_in(20, 5882.0f, 578.0f);
    boss.i4 = 95;
    behave(boss);
    EXPECT_EQ(boss.remove, 1);
    EXPECT_EQ(ach_boss_3_killed, 2) << "an achievement already sent stays sent";
}

// ---- Spawnling ---------------------------------------------------------------------------------------

// A spawnling moves along the heading the contact pass gives it, 1 / 1.5 pixels an update (1 / 1.4
// on hard), draws its player once and lets player shots through.
TEST_F(Area3Boss, SpawnlingFollowsItsHeading) {
    struct Case {
        const char16_t* difficulty;
        float heading;
        float dx, dy;
    };
    const Case cases[] = {{u"easy", 90.0f, 0.6667f, 0.0f},
                          {u"normal", 180.0f, 0.0f, -0.6667f},
                          {u"hard", 270.0f, -0.7143f, 0.0f},
                          {u"hard", 0.0f, 0.0f, 0.7143f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe({c.difficulty, 1}) + ", heading " + std::to_string(c.heading));
        fresh_world();
        start_game({c.difficulty, 2});
        c_med& s = place(5700, 500, 123);
        s.f2 = c.heading;
        const int seed = random_seed;
        const float draw = math_rnd(2.0f);
        const int after_draw = random_seed;
        random_seed = seed;
        behave(s);
        EXPECT_EQ(s.i7, 1);
        EXPECT_EQ(s.i14, static_cast<int>(draw));
        EXPECT_EQ(random_seed, after_draw);
        EXPECT_TRUE(s.shot_through);
        EXPECT_NEAR(s.x - 5700.0f, c.dx, 1e-3f);
        EXPECT_NEAR(s.y - 500.0f, c.dy, 1e-3f);
        behave(s);
        EXPECT_EQ(random_seed, after_draw) << "one draw in its life";
        EXPECT_EQ(s.remove, 0);
    }
}

// Shot down it explodes with a sound and 20 points to its shooter (and on hard leaves an aimed
// shot); having killed a player it only explodes. Either way it is gone.
TEST_F(Area3Boss, SpawnlingDeath) {
    struct Case {
        const char16_t* difficulty;
        int state;
        int hitter;
        int p1, p2;
        bool sound, aimed_shot;
    };
    const Case cases[] = {
        {u"normal", 1, 0, 20, 0, true, false}, {u"hard", 1, 1, 0, 20, true, true},
        {u"hard", 2, 0, 0, 0, false, false},   {u"easy", 2, 1, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe({c.difficulty, 1}) + ", state " + std::to_string(c.state));
        fresh_world();
        start_game({c.difficulty, 1});
        c_med& s = place(5700, 500, 123, c.state);
        s.i7 = 1;
        s.last_hitter = c.hitter;
        behave(s);
        EXPECT_EQ(s.remove, 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(sounds() == std::vector<int>{k_sound_explo5}, c.sound);
        const auto blasts = shots_of_type(7);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->x, 5700.0f);
        EXPECT_EQ(blasts[0]->y, 500.0f);
        EXPECT_EQ(blasts[0]->state, 2);
        EXPECT_EQ(count(435), c.aimed_shot ? 1u : 0u);
    }
}

// Through the passes: a player shot marks it (state 1) and its next update ends it.
TEST_F(Area3Boss, SpawnlingShotDownThroughTheHitPass) {
    auto spawnling = spawn_actor(5700, 500, 123, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    place_player_shot(1, 5700.5f, 500.5f, 0, 0, 1);
    update_actor_list();
    EXPECT_EQ(spawnling->state, 1);
    EXPECT_EQ(p2_score, 0);
    update_actor_list();
    EXPECT_EQ(spawnling->remove, 1);
    EXPECT_EQ(p2_score, 20);
    for (const auto& actor : *actor_list) EXPECT_NE(actor.get(), spawnling.get());
}

// The boss's end takes nothing with it: spawnlings still in flight keep flying after the boss has
// gone and the area has been wound down.
TEST_F(Area3Boss, SpawnlingsOutliveTheBoss) {
    current_area = 3;
    c_med& boss = boss_in(19, 5882.0f, 578.0f);
    boss.i4 = 30;
    boss.hit_count = k_stage3_limit[2] + 1;
    auto spawnling = spawn_actor(5700, 500, 123, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    const auto boss_in_list = [] {
        for (const auto& actor : *actor_list)
            if (actor->kind == 30) return true;
        return false;
    };
    int updates = 0;
    for (; boss_in_list() && updates < 200; ++updates) {
        update_actor_list();
        wind_down_after_boss();
    }
    ASSERT_FALSE(boss_in_list()) << "the boss is gone after its defeat";
    EXPECT_EQ(boss_defeat_step, 2);
    const float y_at_boss_gone = spawnling->y;
    for (int i = 0; i < 20; ++i) {
        update_actor_list();
        wind_down_after_boss();
    }
    bool listed = false;
    for (const auto& actor : *actor_list) listed = listed || actor.get() == spawnling.get();
    EXPECT_TRUE(listed);
    EXPECT_EQ(spawnling->remove, 0);
    EXPECT_EQ(spawnling->state, 0);
    EXPECT_NE(spawnling->y, y_at_boss_gone) << "it still flies";
}

}  // namespace test_area3_boss
}  // namespace zv::test

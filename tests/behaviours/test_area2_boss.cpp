// Area 2's boss run alone and through the hit pass: the armour parts' fire cycle, hit limit,
// burning wreck, break-up and drifter releases; the core's damage stages, bursts, frame clocks and
// long death that shakes and then pins the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/placement.h"
#include "behaviours/areas1to5/area2_boss.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area2_boss {

constexpr int k_sound_explo2 = 10;
constexpr int k_sound_explo4 = 12;

// The boss's numbers by column (easy 1P, easy 2P, normal 1P, normal 2P, hard 1P, hard 2P).
constexpr int k_part_hit_limit[] = {32, 50, 46, 64, 59, 80};
constexpr int k_fire_period[4][6] = {
    {140, 140, 130, 130, 115, 115},
    {120, 120, 110, 110, 95, 95},
    {90, 90, 80, 80, 65, 65},
    {60, 60, 50, 50, 40, 40},
};
constexpr int k_thresholds[6][5] = {
    {14, 28, 42, 56, 70},    {22, 44, 66, 88, 110},  {20, 40, 60, 80, 100},
    {28, 56, 84, 112, 140},  {30, 50, 70, 100, 130}, {40, 70, 100, 130, 170},
};

// Where the arena event lays the five actors; part n is row n.
struct Placed {
    int x, y;
};
constexpr Placed k_core_at{3671, 617};
constexpr Placed k_part_at[5] = {{0, 0}, {3645, 561}, {3715, 562}, {3577, 596}, {3720, 599}};
constexpr Placed k_gun[5] = {{0, 0}, {38, 28}, {20, 28}, {49, 31}, {64, 31}};

// Every animation clock these kinds read, as the world clocks would stand after `update` updates.
void set_clocks(int update) {
    set_clock_periods(update, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5},
                               {&anim_clock_6, 6}, {&anim_clock_7, 7}, {&anim_clock_10, 10}, {&anim_clock_90, 90},
                               {&anim_clock_100, 100}});
}

class Area2Boss : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        for (std::shared_ptr<c_Sound>* slot : {&snd_explo2, &snd_explo4}) *slot = std::make_shared<c_Sound>();
        set_clocks(1);
    }

    void fresh_world() { SetUp(); }

    static c_med& part(int number, int state) {
        return *spawn_actor(k_part_at[number].x, k_part_at[number].y, 20, 0, state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f,
                            0.0f);
    }
    static c_med& core() { return place(k_core_at.x, k_core_at.y, 19); }

    // How many enemy shots of one type the list holds.
    static size_t count(int type) { return shots_of_type(type).size(); }
};

// ---- Armour parts ------------------------------------------------------------------------------------------

// At the limit a part holds; one hit more wrecks it (state + 4) and counts a lost part.
TEST_F(Area2Boss, PartHitLimitByColumnAndPart) {
    for (size_t c = 0; c < std::size(k_six_columns); ++c) {
        for (int number = 1; number <= 4; ++number) {
            for (int over : {0, 1}) {
                SCOPED_TRACE(describe(k_six_columns[c]) + ", part " + std::to_string(number) + ", over " +
                             std::to_string(over));
                fresh_world();
                start_game(k_six_columns[c]);
                boss_phase = 2;
                c_med& p = part(number, number);
                p.damage = k_part_hit_limit[c] + over;
                behave(p);
                EXPECT_EQ(p.state, number + 4 * over);
                EXPECT_EQ(boss_phase, 2 + over);
                EXPECT_EQ(p.i1, over) << "the wreck's count starts in the update it breaks";
                behave(p);
                EXPECT_EQ(boss_phase, 2 + over) << "a wreck is counted once";
            }
        }
    }
    fresh_world();
    start_game({u"insane", 1});
    c_med& p = part(1, 1);
    p.damage = 1000;
    behave(p);
    EXPECT_EQ(p.state, 1) << "an unknown difficulty tests no limit";
    EXPECT_EQ(boss_phase, 0);
}

// One aimed shot (type 19, state 1) per period by parts lost and difficulty, at cycle step 30,
// from each part's gun; 3 as target while one player takes part, else the drawn player.
TEST_F(Area2Boss, PartsFireOncePerPeriodFromTheirGuns) {
    for (int phase = 0; phase < 4; ++phase) {
        for (size_t c = 0; c < std::size(k_six_columns); ++c) {
            const int period = k_fire_period[phase][c];
            for (int number = 1; number <= 4; ++number) {
                SCOPED_TRACE(describe(k_six_columns[c]) + ", boss_phase " + std::to_string(phase) + ", part " +
                             std::to_string(number));
                fresh_world();
                start_game(k_six_columns[c]);
                boss_phase = phase;
                c_med& p = part(number, number);
                std::vector<int> fired_at;
                int expected_target = 3;
                for (int u = 0; u < 2 * period; ++u) {
                    if (p.i7 == 29 && players_in_play == 2) {
                        const int seed = random_seed;
                        const float draw = math_rnd(2.0f);
                        expected_target = static_cast<int>(draw);
                        random_seed = seed;
                    }
                    const size_t before = count(19);
                    behave(p);
                    if (count(19) == before) continue;
                    ASSERT_EQ(count(19), before + 1);
                    fired_at.push_back(u + 1);
                    const auto shot = shots_of_type(19).back();
                    EXPECT_EQ(p.i7, 30);
                    EXPECT_EQ(shot->x, static_cast<float>(k_part_at[number].x + k_gun[number].x));
                    EXPECT_EQ(shot->y, static_cast<float>(k_part_at[number].y + k_gun[number].y));
                    EXPECT_EQ(shot->state, 1);
                    EXPECT_EQ(shot->ib, expected_target);
                    EXPECT_EQ(p.i14, expected_target);
                }
                EXPECT_EQ(fired_at, (std::vector<int>{30, 30 + period}));
            }
        }
    }
}

TEST_F(Area2Boss, AimedShotsGoToPlayer3WhileOnePlayerTakesPart) {
    start_game({u"normal", 2});
    players_in_play = 1;
    c_med& p = part(2, 2);
    p.i7 = 29;
    const int seed = random_seed;
    behave(p);
    const auto shots = shots_of_type(19);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->ib, 3);
    EXPECT_EQ(random_seed, seed) << "no draw for the target";
}

TEST_F(Area2Boss, WrecksFireNothingAndBossPhase4HasNoFireCycle) {
    start_game({u"hard", 2});
    for (int number = 1; number <= 4; ++number) {
        c_med& p = part(number, number + 4);
        p.i7 = 29;
        behave(p);
        EXPECT_EQ(p.i7, 30) << "part " << number;
    }
    EXPECT_EQ(count(19), 0u);
    boss_phase = 4;
    c_med& p = part(1, 5);
    p.i7 = 12;
    behave(p);
    EXPECT_EQ(p.i7, 12);
}

// Flash countdown, the second animation on anim_clock_2, the frame toggling on anim_clock_10.
TEST_F(Area2Boss, PartAnimatesOnItsClocks) {
    start_game({u"easy", 1});
    c_med& p = part(3, 3);
    p.i3 = 2;
    int second_steps = 0;
    int toggles = 0;
    for (int u = 1; u <= 40; ++u) {
        set_clocks(u);
        const int i6 = p.i6;
        const int frame = p.frame;
        behave(p);
        if (p.i6 != i6) ++second_steps;
        if (p.frame != frame) ++toggles;
        EXPECT_EQ(p.i6 != i6, anim_clock_2 == 0) << u;
        EXPECT_EQ(p.frame != frame, anim_clock_10 == 0) << u;
        EXPECT_LT(p.i6, 5);
        EXPECT_LT(p.frame, 2);
        if (u <= 2) { EXPECT_EQ(p.i3, 2 - u); }
    }
    EXPECT_EQ(second_steps, 20);
    EXPECT_EQ(toggles, 4);
    EXPECT_EQ(p.i3, 0);
}

// A wreck burns for 53 updates (one explosion and one explo2 with every anim_clock_7 0, at a
// random point of its part, the y offset drawn first) and falls apart at 54 into its pieces.
TEST_F(Area2Boss, WreckBurnsThenFallsApartIntoItsPieces) {
    struct Burn {
        int number;
        float dx, x_from, x_to, dy, y_from, y_to;
        size_t pieces;
        int first_dx, first_dy;
        float first_fa, first_fb;
        int last_dx, last_dy;
        float last_fa, last_fb;
    };
    const Burn burns[] = {
        {1, 32, 12, -15, 22, 16, -16, 7, 15, 11, -0.1f, -0.6f, 54, 58, 0.0f, 0.3f},
        {2, 26, 15, -12, 22, 16, -16, 7, 43, 11, -0.1f, 0.6f, 4, 55, 0.0f, -0.3f},
        {3, 37, 24, -27, 26, 18, -18, 9, 11, 17, -0.1f, -0.7f, 93, 32, -0.3f, 0.5f},
        {4, 76, 27, -24, 26, 18, -18, 9, 102, 17, -0.1f, 0.7f, 22, 36, -0.3f, -0.5f},
    };
    for (const Burn& b : burns) {
        SCOPED_TRACE("part " + std::to_string(b.number));
        fresh_world();
        start_game({u"normal", 1});
        boss_phase = 1;
        c_med& p = part(b.number, b.number);
        p.damage = 47;
        const float x = p.x;
        const float y = p.y;
        int blasts = 0;
        for (int u = 1; u <= 60; ++u) {
            set_clocks(u);
            clear_sounds();
            const int seed = random_seed;
            const size_t before = count(7);
            std::vector<int> looks;
            if (u < 54 && anim_clock_7 == 0) {
                const float dy = math_rnd_range(b.y_from, b.y_to);
                const float dx = math_rnd_range(b.x_from, b.x_to);
                looks = {static_cast<int>(x + b.dx + dx), static_cast<int>(y + b.dy + dy)};
            }
            if (u == 54)
                for (size_t i = 0; i < b.pieces; ++i) {
                    const float look = math_rnd_range(6.0f, 12.0f);
                    looks.push_back(static_cast<int>(look));
                }
            random_seed = seed;
            behave(p);
            ASSERT_EQ(p.i1, u);
            const bool blast = u < 54 && anim_clock_7 == 0;
            ASSERT_EQ(count(7), before + (blast ? 1 : 0)) << "update " << u;
            EXPECT_EQ(sounds(), blast ? std::vector<int>{k_sound_explo2} : std::vector<int>{}) << "update " << u;
            if (blast) {
                ++blasts;
                const auto e = shots_of_type(7).back();
                EXPECT_EQ(e->x, static_cast<float>(looks[0])) << "update " << u;
                EXPECT_EQ(e->y, static_cast<float>(looks[1])) << "update " << u;
                EXPECT_EQ(e->state, 2);
            }
            EXPECT_EQ(count(402), u < 54 ? 0u : b.pieces) << "update " << u;
            if (u != 54) continue;
            const auto pieces = shots_of_type(402);
            for (size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_EQ(pieces[i]->ib, looks[i]) << "piece " << i;
                EXPECT_GE(pieces[i]->ib, 6);
                EXPECT_LT(pieces[i]->ib, 12);
            }
            EXPECT_EQ(pieces.front()->x, x + static_cast<float>(b.first_dx));
            EXPECT_EQ(pieces.front()->y, y + static_cast<float>(b.first_dy));
            EXPECT_EQ(pieces.front()->fa, b.first_fa);
            EXPECT_EQ(pieces.front()->fb, b.first_fb);
            EXPECT_EQ(pieces.back()->x, x + static_cast<float>(b.last_dx));
            EXPECT_EQ(pieces.back()->y, y + static_cast<float>(b.last_dy));
            EXPECT_EQ(pieces.back()->fa, b.last_fa);
            EXPECT_EQ(pieces.back()->fb, b.last_fb);
        }
        EXPECT_EQ(blasts, 7) << "53 updates, one blast in seven";
        EXPECT_EQ(p.state, b.number + 4);
    }
}

// Past 60 updates since its destruction a wreck lets out a drifter carrier (shot type 18) when
// the release clock (90 on normal, 100 on easy and hard) stands at its phase, from its own point
// and with its own direction; never before, and no more once the boss is beaten.
TEST_F(Area2Boss, WrecksReleaseDriftersOnTheirClockAfter60Updates) {
    struct Release {
        int number;
        int phase;
        int dx, dy;
        int ib;
    };
    const Release releases[] = {{1, 0, 12, -9, 4}, {2, 10, 48, -9, 1}, {3, 20, -2, -1, 2}, {4, 30, 114, -1, 3}};
    struct Column {
        GameSetup setup;
        int clock;
    };
    const Column columns[] = {{{u"easy", 1}, 100}, {{u"normal", 2}, 90}, {{u"hard", 1}, 100}};
    for (const Column& col : columns) {
        for (const Release& r : releases) {
            // Runs in which the wreck's phase comes round at its 60th update, at its 61st, and
            // early in its quiet time.
            for (int start : {r.phase + col.clock - 59, r.phase + col.clock - 60, r.phase + 1}) {
                SCOPED_TRACE(describe(col.setup) + ", wreck " + std::to_string(r.number) + ", start " +
                             std::to_string(start));
                fresh_world();
                start_game(col.setup);
                c_med& w = part(r.number, r.number + 4);
                std::vector<int> released_at;  // wreck's i1 at each release
                for (int u = start; u < start + 400; ++u) {
                    set_clocks(u);
                    const size_t before = count(18);
                    behave(w);
                    if (count(18) == before) continue;
                    ASSERT_EQ(count(18), before + 1);
                    const int clock = col.clock == 90 ? anim_clock_90 : anim_clock_100;
                    EXPECT_EQ(clock, r.phase);
                    released_at.push_back(w.i1);
                    const auto carrier = shots_of_type(18).back();
                    EXPECT_EQ(carrier->x, static_cast<float>(k_part_at[r.number].x + r.dx));
                    EXPECT_EQ(carrier->y, static_cast<float>(k_part_at[r.number].y + r.dy));
                    EXPECT_EQ(carrier->ib, r.ib);
                    EXPECT_EQ(carrier->state, 0);
                }
                // The first update past 60 whose clock stands at the wreck's phase (update u has
                // the wreck's count u - start + 1).
                int first = 61;
                while ((start + first - 1) % col.clock != r.phase) ++first;
                ASSERT_FALSE(released_at.empty());
                EXPECT_EQ(released_at.front(), first);
                for (size_t i = 1; i < released_at.size(); ++i)
                    EXPECT_EQ(released_at[i] - released_at[i - 1], col.clock);
                boss_defeat_step = 1;
                const size_t at_defeat = count(18);
                for (int u = start + 400; u < start + 400 + 2 * col.clock; ++u) {
                    set_clocks(u);
                    behave(w);
                }
                EXPECT_EQ(count(18), at_defeat) << "no releases once the boss is beaten";
            }
        }
    }
}

// ---- Core ------------------------------------------------------------------------------------------------

// Each damage stage holds at its threshold and advances one stage per update above it; above the
// last threshold in stage 4 the death starts and the defeat is reported.
TEST_F(Area2Boss, CoreThresholdsByColumn) {
    for (size_t c = 0; c < std::size(k_six_columns); ++c) {
        for (int stage = 0; stage <= 4; ++stage) {
            for (int over : {0, 1}) {
                SCOPED_TRACE(describe(k_six_columns[c]) + ", stage " + std::to_string(stage) + ", over " +
                             std::to_string(over));
                fresh_world();
                start_game(k_six_columns[c]);
                boss_phase = 4;
                c_med& k = core();
                k.state = stage;
                k.damage = k_thresholds[c][stage] + over;
                behave(k);
                const int expected = over == 0 ? stage : stage == 4 ? 8 : stage + 1;
                EXPECT_EQ(k.state, expected);
                EXPECT_EQ(boss_defeat_step, expected == 8 ? 1 : 0);
                EXPECT_EQ(k.i1, expected == 8 ? 1 : 0) << "the death's first update runs at once";
            }
        }
    }
}

TEST_F(Area2Boss, CoreAdvancesOneStagePerUpdate) {
    start_game({u"hard", 2});
    boss_phase = 4;
    c_med& k = core();
    k.damage = 500;
    for (int expected : {1, 2, 3, 4, 8}) {
        behave(k);
        EXPECT_EQ(k.state, expected);
    }
    fresh_world();
    start_game({u"insane", 2});
    boss_phase = 4;
    c_med& unknown = core();
    unknown.damage = 500;
    behave(unknown);
    EXPECT_EQ(unknown.state, 0) << "an unknown difficulty has no thresholds";
}

// Through the actor pass: a player shot in the core's middle rectangle counts only once all four
// parts are lost and the core is not dying; the hit starts its flash.
TEST_F(Area2Boss, CoreTakesHitsOnlyWhenEveryPartIsLost) {
    struct Case {
        int lost;  // boss_phase, and parts 1..lost are wrecks
        int core_state;
        bool counts;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, false}, {4, 0, true},
                          {4, 3, true},  {4, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("boss_phase " + std::to_string(c.lost) + ", core state " + std::to_string(c.core_state));
        fresh_world();
        start_game({u"normal", 2});
        boss_phase = c.lost;
        c_med& k = core();
        k.state = c.core_state;
        k.i1 = 5;
        for (int number = 1; number <= 4; ++number) part(number, number <= c.lost ? number + 4 : number);
        place_player_shot(1, k.x + 39.5f, k.y + 50.5f, 0, 0, 1);
        set_clocks(1);
        update_actor_list();
        EXPECT_EQ(k.damage, c.counts ? 1 : 0);
        if (!c.counts) continue;
        EXPECT_EQ(k.last_hitter, 1);
        EXPECT_GT(k.i3, 0) << "the hit flash";
    }
}

// The burst cycle runs only while every part is lost: a nozzle drawn at 1, the burst over at 40,
// 50 or 60 by difficulty, a restart at 180 to a drawn value between -39 and 0.
TEST_F(Area2Boss, BurstCycleByDifficulty) {
    struct Column {
        GameSetup setup;
        int ends_at;
    };
    const Column columns[] = {{{u"easy", 2}, 40}, {{u"normal", 1}, 50}, {{u"hard", 1}, 60}};
    for (const Column& col : columns) {
        SCOPED_TRACE(describe(col.setup));
        fresh_world();
        start_game(col.setup);
        boss_phase = 4;
        c_med& k = core();
        set_clocks(1);  // anim_clock_5 is 1: no burst draws before the cycle's
        const int seed = random_seed;
        const float mode_draw = math_rnd(2.0f);
        random_seed = seed;
        behave(k);
        EXPECT_EQ(k.i14, 1);
        EXPECT_EQ(k.i7, static_cast<int>(mode_draw + 1.0f));
        const int mode = k.i7;
        for (int step = 2; step < 180; ++step) {
            set_clocks(step);
            behave(k);
            ASSERT_EQ(k.i14, step);
            EXPECT_EQ(k.i7, step < col.ends_at ? mode : 0) << "step " << step;
        }
        set_clocks(1);
        const int restart_seed = random_seed;
        const float restart_draw = math_rnd(-40.0f);
        random_seed = restart_seed;
        behave(k);
        EXPECT_EQ(k.i14, static_cast<int>(restart_draw));
        EXPECT_LE(k.i14, 0);
        EXPECT_GE(k.i14, -39);
        EXPECT_EQ(k.i7, 0);
    }
    fresh_world();
    start_game({u"easy", 1});
    boss_phase = 3;
    c_med& k = core();
    behave(k);
    EXPECT_EQ(k.i14, 0) << "no cycle while a part stands";
    EXPECT_EQ(k.i7, 0);
}

// A burst shot (type 85) leaves on each anim_clock_5 0 from the chosen nozzle, sideways speed
// drawn before rise speed; none without a mode or while dying.
TEST_F(Area2Boss, BurstShotsFromTheChosenNozzle) {
    struct Case {
        int mode;
        int state;
        int update;  // anim_clock_5 0 on multiples of 5
        bool shot;
        float dx, dy, fb_from, fb_to, fa_from, fa_to;
    };
    const Case cases[] = {
        {1, 2, 10, true, 50, 9, 1.3f, 2.5f, 1.1f, -0.2f}, {2, 4, 10, true, 20, 14, 1.3f, 2.5f, -1.1f, 0.2f},
        {1, 0, 11, false, 0, 0, 0, 0, 0, 0},              {0, 0, 10, false, 0, 0, 0, 0, 0, 0},
        {2, 8, 10, false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " state " + std::to_string(c.state) + " update " +
                     std::to_string(c.update));
        fresh_world();
        start_game({u"normal", 1});
        c_med& k = core();
        k.x = 3671.6f;
        k.i7 = c.mode;
        k.state = c.state;
        set_clocks(c.update);
        const int seed = random_seed;
        const float fb = math_rnd_range(c.fb_from, c.fb_to);
        const float fa = math_rnd_range(c.fa_from, c.fa_to);
        random_seed = seed;
        behave(k);
        const auto shots = shots_of_type(85);
        ASSERT_EQ(shots.size(), c.shot ? 1u : 0u);
        if (!c.shot) continue;
        EXPECT_EQ(shots[0]->x, static_cast<float>(static_cast<int>(3671.6f + c.dx)));
        EXPECT_EQ(shots[0]->y, static_cast<float>(617 + static_cast<int>(c.dy)));
        EXPECT_EQ(shots[0]->fb, fb);
        EXPECT_EQ(shots[0]->fa, fa);
    }
}

// The core's frame (0 to 4) steps on anim_clock 5, 4, 3 in stages 0, 1, 2 and on anim_clock_2 from
// stage 3 on; its second animation on anim_clock_2.
TEST_F(Area2Boss, CoreFrameQuickensWithEachStage) {
    struct Case {
        int stage;
        int period;
    };
    const Case cases[] = {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 2}, {8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        fresh_world();
        start_game({u"easy", 1});
        c_med& k = core();
        k.state = c.stage;
        int steps = 0;
        for (int u = 1; u <= 60; ++u) {
            set_clocks(u);
            const int frame = k.frame;
            behave(k);
            EXPECT_LT(k.frame, 5);
            if (k.frame != frame) ++steps;
        }
        EXPECT_EQ(steps, 60 / c.period);
        EXPECT_EQ(k.i6, 30 % 5);
    }
}

// 130 updates of dying: 60 points to the last hitter in each, explosions while below 120, explo4
// at 110, the ring of 17 at 116, and at 130 the core goes with the view pinned at (3550, 540),
// boss_phase 0, the achievement set and the music faded out.
TEST_F(Area2Boss, DeathPaysEveryUpdateRingsAndPinsTheView) {
    for (int hitter : {0, 1}) {
        SCOPED_TRACE("last hitter " + std::to_string(hitter));
        fresh_world();
        start_game({u"easy", 2});
        boss_phase = 4;
        c_med& k = core();
        k.state = 4;
        k.i7 = 1;  // a burst under way stops with the death
        k.damage = 111;
        k.last_hitter = hitter;
        camera_x = 3550.0f;
        camera_y = 540.0f;
        music_fade = 100.0f;
        music_fade_full = 100.0f;
        int updates = 0;
        int explosions = 0;
        while (k.remove == 0 && updates < 200) {
            ++updates;
            set_clocks(updates);
            clear_sounds();
            const size_t blasts_before = count(7);
            behave(k);
            ASSERT_EQ(k.state, 8);
            ASSERT_EQ(k.i1, updates);
            const std::vector<int> played = sounds();
            const bool explo2 = std::find(played.begin(), played.end(), k_sound_explo2) != played.end();
            const bool explo4 = std::find(played.begin(), played.end(), k_sound_explo4) != played.end();
            EXPECT_EQ(explo2, anim_clock_7 == 0 && updates <= 120) << updates;
            EXPECT_EQ(explo4, updates == 110) << updates;
            const size_t blasts = count(7) - blasts_before;
            EXPECT_EQ(blasts, anim_clock_6 == 0 && updates <= 120 ? 1u : 0u) << updates;
            explosions += static_cast<int>(blasts);
            EXPECT_EQ(count(403), updates <= 116 ? 0u : 17u) << updates;
            EXPECT_EQ(hitter == 0 ? p1_score : p2_score, 60 * updates);
            EXPECT_EQ(boss_defeat_step, 1);
            if (updates < 130) {
                EXPECT_EQ(ach_boss_2_killed, 0);
                EXPECT_EQ(boss_phase, 4);
            }
        }
        EXPECT_EQ(updates, 130);
        EXPECT_EQ(explosions, 20) << "anim_clock_6 0 in 120 updates";
        EXPECT_EQ(hitter == 0 ? p1_score : p2_score, 7800);
        EXPECT_EQ(hitter == 0 ? p2_score : p1_score, 0);
        EXPECT_EQ(count(85), 0u);
        EXPECT_EQ(camera_x, 3550.0f);
        EXPECT_EQ(camera_y, 540.0f);
        EXPECT_EQ(boss_phase, 0);
        EXPECT_EQ(ach_boss_2_killed, 1);
        EXPECT_EQ(music_fade, 0.0f);
        for (const auto& e : shots_of_type(7)) {
            EXPECT_EQ(e->state, 2);
            EXPECT_GE(e->x, k.x + 58.0f - 37.0f);
            EXPECT_LE(e->x, k.x + 58.0f);
            EXPECT_GE(e->y, k.y + 73.0f - 54.0f);
            EXPECT_LE(e->y, k.y + 73.0f);
        }
    }
}

// The ring: 17 pieces (type 403) from (int(x + 38), int(y + 46)), headings 0 to 360 in steps of
// 22.5, speed 2, look int(heading / 22 + 5).
TEST_F(Area2Boss, DeathRingHeadingsAndLooks) {
    start_game({u"hard", 1});
    c_med& k = core();
    k.x = 3671.7f;
    k.state = 8;
    k.i1 = 116;
    set_clocks(1);
    behave(k);
    const auto ring = shots_of_type(403);
    ASSERT_EQ(ring.size(), 17u);
    for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_EQ(ring[i]->x, 3709.0f);
        EXPECT_EQ(ring[i]->y, 663.0f);
        EXPECT_EQ(ring[i]->fa, 22.5f * static_cast<float>(i));
        EXPECT_EQ(ring[i]->fb, 2.0f);
        EXPECT_EQ(ring[i]->ib, 5 + static_cast<int>(i));
    }
}

// The view shakes on anim_clock_7 (x) and anim_clock_3 (y), one rnd(2, 3) per move.
TEST_F(Area2Boss, DeathShakeMovesOrPinsTheViewByClockPhase) {
    struct Case {
        int clock7, clock3;
        int x_move;  // +1 or -1 moved, 0 pinned, 2 untouched
        int y_move;  // +1 moved down, 0 pinned, 2 untouched
    };
    const Case cases[] = {
        {2, 1, 1, 2}, {4, 1, 0, 2}, {6, 1, -1, 2}, {0, 1, 0, 2}, {1, 0, 2, 0}, {3, 2, 2, 1}, {6, 2, -1, 1},
    };
    start_game({u"easy", 1});
    for (const Case& c : cases) {
        const std::string what = "clock7 " + std::to_string(c.clock7) + " clock3 " + std::to_string(c.clock3);
        actor_list->clear();
        c_med& k = core();
        k.state = 8;
        k.i1 = 10;
        set_clocks(1);  // anim_clock_6 1: no blast draw
        anim_clock_7 = c.clock7;
        anim_clock_3 = c.clock3;
        camera_x = 3555.0f;
        camera_y = 545.0f;
        const int seed = random_seed;
        const float first = math_rnd_range(2.0f, 3.0f);
        const float second = math_rnd_range(2.0f, 3.0f);
        random_seed = seed;
        behave(k);
        float y_jolt = first;
        if (c.x_move == 0) {
            EXPECT_EQ(camera_x, 3550.0f) << what;
        } else if (c.x_move == 2) {
            EXPECT_EQ(camera_x, 3555.0f) << what;
        } else {
            EXPECT_EQ(camera_x, 3555.0f + static_cast<float>(c.x_move) * first) << what;
            y_jolt = second;
        }
        if (c.y_move == 0) {
            EXPECT_EQ(camera_y, 540.0f) << what;
        } else if (c.y_move == 2) {
            EXPECT_EQ(camera_y, 545.0f) << what;
        } else {
            EXPECT_EQ(camera_y, 545.0f + y_jolt) << what;
        }
    }
}

}  // namespace test_area2_boss
}  // namespace zv::test

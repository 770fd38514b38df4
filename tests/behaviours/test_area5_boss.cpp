// Area 5's boss and its growths: the entrance with the music, the first seed, the openings at the
// fight's stages, the wounds that close it and sow the next wave on the mounting points, the tear at
// the fourth wound with the five last seeds, the growths that wither or explode by the stage, their
// volleys by wounds and growths alive, the leech and orb clocks (the orb clock restarted in the
// shared clock), and the long death that pays 13,000 points and leaves a smoking wreck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "behaviours/areas1to5/area5_boss.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area5_boss {

constexpr int k_boss_x = 6294;
constexpr int k_boss_y = 811;

// The mounting points: the growth's place on the boss, its shot offset, and the further points of
// a wave that starts there.
struct Mount {
    int dx, dy;
    int shot_dx, shot_dy;
    int further[3];
};
constexpr Mount k_mounts[] = {
    {166, 74, 18, 16, {4, 2, 1}}, {117, 78, 16, 18, {3, 0, 2}}, {71, 83, 15, 20, {0, 4, 3}},
    {27, 91, 15, 18, {1, 2, 4}},  {17, 132, 19, 16, {2, 3, 0}},
};

// Hit limits by column (easy 1P, easy 2P, normal 1P, normal 2P, hard 1P, hard 2P).
constexpr int k_boss_limit[] = {26, 45, 40, 58, 53, 75};
constexpr int k_growth_limit[] = {14, 24, 20, 33, 30, 40};

// Every animation clock these kinds read, as the world clocks would stand after `update` updates.
void set_clocks(int update) {
    set_clock_periods(update, {{&anim_clock_2, 2},   {&anim_clock_3, 3},   {&anim_clock_4, 4},   {&anim_clock_5, 5},
                               {&anim_clock_6, 6},   {&anim_clock_7, 7},   {&anim_clock_10, 10}, {&anim_clock_13, 13},
                               {&anim_clock_17, 17}, {&anim_clock_21, 21}, {&anim_clock_23, 23}, {&anim_clock_28, 28},
                               {&anim_clock_80, 80}, {&anim_clock_90, 90}, {&anim_clock_100, 100}});
}

class Area5Fight : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        for (std::shared_ptr<c_Sound>* slot : {&snd_head, &snd_orbs, &snd_circle, &snd_explo2, &snd_explo4, &snd_explo5,
                                               &music_boss_1})
            *slot = std::make_shared<c_Sound>();
        started.clear();
        sound_start_watcher = note_sound;
        start_game({u"easy", 1});
        set_clocks(1);
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        BehaviourWorld::TearDown();
    }
    void fresh_fight(const GameSetup& setup) {
        TearDown();
        SetUp();
        start_game(setup);
    }

    // The boss as the area script places it.
    static c_med& arriving_boss() {
        return *spawn_actor(k_boss_x, k_boss_y, 53, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }
    // The boss well into the fight: its first seed sown, at `stage`.
    static c_med& fighting_boss(int stage) {
        c_med& boss = arriving_boss();
        boss.state = 3;
        boss.timer = 300;
        boss.i1 = 100;
        area5_boss_stage = stage;
        return boss;
    }
    // The boss open (phase 1, opening 7) at `stage`, its hit limit already read once.
    static c_med& open_boss(int stage) {
        c_med& boss = fighting_boss(stage);
        boss.i4 = 1;
        boss.i5 = 100;
        area5_boss_opening_frame = 7;
        behave(boss);
        return boss;
    }
    static c_med& growth_at(int point, float x = 6400.0f, float y = 900.0f) {
        c_med& growth =
            *spawn_actor(static_cast<int>(x), static_cast<int>(y), 550, 0, point, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        return growth;
    }
    static std::vector<int> seed_points() {
        std::vector<int> points;
        for (const auto& seed : shots_of_type(46)) points.push_back(seed->ib);
        return points;
    }
    // The seeds sit on their mounting points of the boss.
    static void expect_seeds_on_their_points(const c_med& boss) {
        for (const auto& seed : shots_of_type(46)) {
            ASSERT_GE(seed->ib, 0);
            ASSERT_LT(seed->ib, 5);
            const Mount& m = k_mounts[seed->ib];
            EXPECT_EQ(seed->x, std::trunc(boss.x) + static_cast<float>(m.dx)) << "point " << seed->ib;
            EXPECT_EQ(seed->y, std::trunc(boss.y) + static_cast<float>(m.dy)) << "point " << seed->ib;
        }
    }
};

using Area5Boss = Area5Fight;
using Area5Growth = Area5Fight;

// ---- Entrance ------------------------------------------------------------------------------------------

// The music fades by full/100 an update while the timer is below 139 (not below 0), the boss music
// starts at 140 with the fade full again, state 2 comes at 190 and the fight at 206.
TEST_F(Area5Boss, EntranceFadesTheMusicThenStartsItsOwnAndFightsFrom206) {
    struct Case {
        float fade_from;
        float fade_at_139;
    };
    for (const Case& c : {Case{150.0f, 12.0f}, Case{50.0f, 0.0f}}) {
        SCOPED_TRACE(c.fade_from);
        fresh_fight({u"easy", 1});
        music_fade_full = 100.0f;
        music_fade = c.fade_from;
        c_med& boss = arriving_boss();
        const std::pair<int, int> states[] = {{1, 0}, {139, 0}, {140, 1}, {189, 1}, {190, 2}, {205, 2}, {206, 3}};
        size_t next = 0;
        for (int u = 1; u <= 206; ++u) {
            set_clocks(u);
            behave(boss);
            if (u == 138) { EXPECT_FLOAT_EQ(music_fade, std::max(c.fade_from - 138.0f, 0.0f)); }
            if (u == 139) {
                EXPECT_FLOAT_EQ(music_fade, c.fade_at_139);
                EXPECT_EQ(heard(music_boss_1, music_channel), 0);
            }
            if (u == 140) {
                EXPECT_FLOAT_EQ(music_fade, 100.0f);
                EXPECT_EQ(heard(music_boss_1, music_channel), 1);
            }
            if (next < std::size(states) && states[next].first == u) {
                EXPECT_EQ(boss.state, states[next].second) << "update " << u;
                ++next;
            }
        }
        EXPECT_EQ(heard(music_boss_1, music_channel), 1);
        EXPECT_EQ(boss.timer, 206);
        EXPECT_TRUE(shots_of_type(46).empty());
    }
}

// From its first update the boss draws the first growth's point anew each update; the 80th update
// of the fight (update 285) sows it there, and the point is kept from then on.
TEST_F(Area5Boss, FirstSeedOnTheLastDrawnPointAtTheEightiethFightingUpdate) {
    c_med& boss = arriving_boss();
    for (int u = 1; u <= 300; ++u) {
        set_clocks(u);
        const int expected =
            predicted([] { return static_cast<int>(math_rnd(5.0f)); });
        const int before = area5_growth_point;
        behave(boss);
        if (u < 285) {
            ASSERT_EQ(area5_growth_point, expected) << "update " << u;
            ASSERT_TRUE(shots_of_type(46).empty()) << "update " << u;
        } else {
            ASSERT_EQ(area5_growth_point, before) << "update " << u;
        }
        if (u == 285) {
            EXPECT_EQ(boss.i1, 80);
            EXPECT_EQ(seed_points(), std::vector<int>{area5_growth_point});
            expect_seeds_on_their_points(boss);
        }
    }
    EXPECT_EQ(shots_of_type(46).size(), 1u);
    const Mount& m = k_mounts[area5_growth_point];
    EXPECT_EQ(area5_growth_point_2, m.further[0]);
    EXPECT_EQ(area5_growth_point_3, m.further[1]);
    EXPECT_EQ(area5_growth_point_4, m.further[2]);
}

// With additive effects on, the drawing counters start at 2.
TEST_F(Area5Boss, AdditiveEffectsStartTheDrawingCountersAt2) {
    for (const int additive : {0, 1}) {
        fresh_fight({u"easy", 1});
        additive_effects = additive;
        set_clocks(1);
        c_med& boss = arriving_boss();
        behave(boss);
        EXPECT_EQ(area5_boss_anim_a, 2 * additive);
        EXPECT_EQ(area5_boss_anim_b, 2 * additive);
    }
}

// ---- Openings and wounds ---------------------------------------------------------------------------------

// Closed, it opens (its hits cleared) only at stages 1, 4, 8 and 13.
TEST_F(Area5Boss, OpensOnlyAtStages1_4_8And13) {
    for (int stage = 0; stage <= 20; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        fresh_fight({u"easy", 1});
        c_med& boss = fighting_boss(stage);
        boss.damage = 5;
        behave(boss);
        const bool opens = stage == 1 || stage == 4 || stage == 8 || stage == 13;
        EXPECT_EQ(boss.i4, opens ? 1 : 0);
        EXPECT_EQ(boss.damage, opens ? 0 : 5);
    }
}

// Open, it rises one step on each anim_clock_6 = 0 after its first 30 updates, up to 7, with
// snd_head on channel 7 once it reaches 3.
TEST_F(Area5Boss, TheOpeningRisesOnClock6After30Updates) {
    c_med& boss = fighting_boss(1);
    std::vector<std::pair<int, int>> rises;
    for (int u = 1; u <= 100; ++u) {
        set_clocks(u);
        const int before = area5_boss_opening_frame;
        behave(boss);
        if (area5_boss_opening_frame != before) rises.emplace_back(u, area5_boss_opening_frame);
        if (area5_boss_opening_frame == 3 && before == 2) { EXPECT_EQ(heard(snd_head, sfx_channel_7), 1); }
    }
    const std::vector<std::pair<int, int>> expected = {{36, 1}, {42, 2}, {48, 3}, {54, 4}, {60, 5}, {66, 6}, {72, 7}};
    EXPECT_EQ(rises, expected);
    EXPECT_EQ(heard(snd_head, sfx_channel_7), 1);
    EXPECT_EQ(boss.i5, 100);
}

// The hit limit of each column: a damage at the limit leaves it open, one more wounds it. An
// unknown difficulty tests no limit.
TEST_F(Area5Boss, HitLimitByColumn) {
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_fight(k_six_columns[col]);
        c_med& boss = open_boss(1);
        EXPECT_EQ(boss.i2, k_boss_limit[col]);
        boss.damage = k_boss_limit[col];
        behave(boss);
        EXPECT_EQ(area5_boss_wounds, 0);
        EXPECT_EQ(boss.i4, 1);
        boss.damage = k_boss_limit[col] + 1;
        behave(boss);
        EXPECT_EQ(area5_boss_wounds, 1);
        EXPECT_EQ(boss.i4, 2);
        EXPECT_EQ(boss.damage, 0);
        EXPECT_EQ(boss.i5, 1) << "the closing counts in the update of the wound";
    }
    fresh_fight({u"expert", 1});
    c_med& boss = open_boss(1);
    boss.damage = 1000;
    behave(boss);
    EXPECT_EQ(area5_boss_wounds, 0);
    EXPECT_EQ(boss.i4, 1);
}

// A wound closes it: the point and the fire phase are drawn anew (in that order) for 89 updates,
// the stage moves on at 90, and at 91 the wave's seeds leave from the table's points, starting at
// the last drawn point.
TEST_F(Area5Boss, WoundClosesItAndSowsTheNextWaveAt91) {
    struct Case {
        int stage;
        int next_stage;
        size_t seeds;
    };
    for (const Case& c : {Case{1, 2, 2}, Case{4, 5, 3}, Case{8, 9, 4}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        fresh_fight({u"normal", 1});
        c_med& boss = open_boss(c.stage);
        area5_boss_wounds = static_cast<int>(c.seeds) - 2;
        boss.damage = k_boss_limit[2] + 1;
        for (int u = 1; u <= 91; ++u) {
            set_clocks(u);
            const auto draws = predicted([] {
                const int point = static_cast<int>(math_rnd(5.0f));
                const int phase = static_cast<int>(math_rnd(50.0f));
                return std::pair{point, phase};
            });
            const int point_before = area5_growth_point;
            behave(boss);
            if (u < 90) {
                ASSERT_EQ(area5_growth_point, draws.first) << "update " << u;
                ASSERT_EQ(area5_growth_phase, draws.second) << "update " << u;
                ASSERT_EQ(area5_boss_stage, c.stage) << "update " << u;
            }
            if (u == 90) {
                EXPECT_EQ(area5_growth_point, point_before);
                EXPECT_EQ(area5_boss_stage, c.next_stage);
                EXPECT_TRUE(shots_of_type(46).empty());
                EXPECT_EQ(boss.i4, 2);
            }
        }
        EXPECT_EQ(area5_boss_wounds, static_cast<int>(c.seeds) - 1);
        EXPECT_EQ(area5_boss_opening_frame, 0) << "closed again on anim_clock_6";
        EXPECT_EQ(boss.i4, 0);
        EXPECT_EQ(boss.i5, 0);
        const Mount& m = k_mounts[area5_growth_point];
        const std::vector<int> wave = {area5_growth_point, m.further[0], m.further[1], m.further[2]};
        EXPECT_EQ(seed_points(), std::vector<int>(wave.begin(), wave.begin() + static_cast<long>(c.seeds)));
        expect_seeds_on_their_points(boss);
        behave(boss);
        EXPECT_EQ(boss.i4, 0) << "it stays closed until the wave is gone";
    }
}

// The fourth wound (stage 13) tears it open: blasts at the mouth while below 60 (on anim_clock_7,
// with snd_explo2 until 70), seven pieces at 60 and at 65, the opening at 3 from 70, and five seeds,
// one on each point, with stage 14 at 120. Hits count no more.
TEST_F(Area5Boss, TheFourthWoundTearsItOpenAndSowsTheLastFive) {
    c_med& boss = open_boss(13);
    area5_boss_wounds = 3;
    boss.damage = k_boss_limit[0] + 1;
    int blasts = 0;
    int sounds = 0;
    for (int u = 1; u <= 130; ++u) {
        set_clocks(u);
        behave(boss);
        ASSERT_EQ(boss.i5, u);
        if (u < 60 && u % 7 == 0) ++blasts;
        if (u < 70 && u % 7 == 0) ++sounds;
        ASSERT_EQ(static_cast<int>(shots_of_type(7).size()), blasts) << "update " << u;
        ASSERT_EQ(heard(snd_explo2, sfx_channel_1), sounds) << "update " << u;
        const size_t pieces = shots_of_type(402).size();
        EXPECT_EQ(pieces, u < 60 ? 0u : (u < 65 ? 7u : 14u)) << "update " << u;
        if (u == 69) { EXPECT_EQ(area5_boss_opening_frame, 7); }
        if (u == 70) { EXPECT_EQ(area5_boss_opening_frame, 3); }
        if (u == 119) { EXPECT_EQ(area5_boss_stage, 13); }
        boss.damage = 1000;
    }
    EXPECT_EQ(boss.i4, 3);
    EXPECT_EQ(area5_boss_wounds, 4);
    EXPECT_EQ(area5_boss_stage, 14);
    EXPECT_EQ(seed_points(), (std::vector<int>{0, 1, 2, 3, 4}));
    expect_seeds_on_their_points(boss);
    for (const auto& blast : shots_of_type(7)) {
        EXPECT_EQ(blast->state, 2);
        EXPECT_GE(blast->x, boss.x + 212.0f);
        EXPECT_LE(blast->x, boss.x + 253.0f);
        EXPECT_GE(blast->y, boss.y + 89.0f);
        EXPECT_LE(blast->y, boss.y + 130.0f);
    }
    const auto pieces = shots_of_type(402);
    EXPECT_EQ(pieces[0]->x, std::trunc(boss.x + 230.0f));
    EXPECT_EQ(pieces[0]->y, std::trunc(boss.y + 95.0f));
    EXPECT_FLOAT_EQ(pieces[0]->fa, 2.0f);
    EXPECT_FLOAT_EQ(pieces[0]->fb, -2.0f);
    EXPECT_EQ(pieces[6]->x, std::trunc(boss.x + 243.0f));
    EXPECT_EQ(pieces[6]->y, std::trunc(boss.y + 136.0f));
    for (const auto& piece : pieces) {
        EXPECT_EQ(piece->ia, 1);
        EXPECT_EQ(piece->dir, 1);
        EXPECT_GE(piece->ib, 6);
        EXPECT_LE(piece->ib, 11);
    }
}

// ---- Leeches and orbs ------------------------------------------------------------------------------------

// Fully open (and not torn), the first update restarts its orb clock in the shared clock of the
// difficulty (shifting every other user of it) and counts the orb updates from there; only the
// opening at 6 lets a later opening restart it again.
TEST_F(Area5Boss, TheOrbClockRestartWritesTheSharedClock) {
    struct Case {
        GameSetup game;
        int* clock;
    };
    const Case cases[] = {{{u"easy", 1}, &anim_clock_100}, {{u"normal", 2}, &anim_clock_90}, {{u"hard", 1}, &anim_clock_80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.game));
        fresh_fight(c.game);
        c_med& boss = fighting_boss(1);
        boss.i4 = 1;
        area5_boss_opening_frame = 7;
        for (int* clock : {&anim_clock_80, &anim_clock_90, &anim_clock_100}) *clock = 37;
        boss.i12 = 9;
        behave(boss);
        for (int* clock : {&anim_clock_80, &anim_clock_90, &anim_clock_100}) EXPECT_EQ(*clock, clock == c.clock ? 0 : 37);
        EXPECT_EQ(boss.i13, 1);
        EXPECT_EQ(boss.i12, 0);
        *c.clock = 5;
        behave(boss);
        EXPECT_EQ(boss.i12, 1);
        EXPECT_EQ(*c.clock, 5) << "restarted once per opening";
        area5_boss_opening_frame = 6;
        behave(boss);
        EXPECT_EQ(boss.i13, 0);
        EXPECT_EQ(boss.i12, 1);
    }
}

// Through the actor pass with the world clocks ticking (normal game: clock L anim_clock_23 with one
// player, anim_clock_17 with two; clock O anim_clock_90): the contact pass throws a leech (type 45) whenever L reads 2, at the target
// the boss turned to at L = 1, and an orb (type 44) when O reads 12, at the target it turned to at
// O = 4, flying left (ib 0) for a player left of x + 225 and right for one beyond. Two players in
// play take turns; one alone gets every throw.
TEST_F(Area5Boss, LeechAndOrbTargetsWithOneAndTwoPlayers) {
    struct Case {
        int players;
        int* leech_clock;
        std::vector<int> leeches;  // ib of the leeches, in order
        std::vector<int> orbs;     // ib of the orbs (their side), in order
    };
    const Case cases[] = {
        {2, &anim_clock_17, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, {1, 0}},
        {1, &anim_clock_23, {1, 0, 1, 0, 1, 0, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        fresh_fight({u"normal", c.players});
        for (int* clock : {c.leech_clock, &anim_clock_90}) *clock = 3;
        c_med& boss = fighting_boss(1);
        boss.i4 = 1;
        boss.i5 = 100;
        area5_boss_opening_frame = 7;
        // Player 1 left of the mouth, player 2 right of it, both well away from the body.
        place_player(0, boss.x + 100.0f, boss.y + 160.0f, 1, 3, 0, 0, 10, 10);
        if (c.players == 2) place_player(1, boss.x + 300.0f, boss.y + 160.0f, 1, 3, 0, 0, 10, 10);
        std::vector<int> leeches;
        std::vector<int> orbs;
        for (int u = 1; u <= 170; ++u) {
            tick_global_clocks();
            const int leech_clock = *c.leech_clock;
            const size_t leeches_before = shots_of_type(45).size();
            const size_t orbs_before = shots_of_type(44).size();
            update_actor_list();
            if (u == 1) { EXPECT_EQ(anim_clock_90, 0) << "restarted by the boss"; }
            const auto thrown = shots_of_type(45);
            ASSERT_LE(thrown.size(), leeches_before + 1);
            if (thrown.size() > leeches_before) {
                EXPECT_EQ(leech_clock, 2);
                leeches.push_back(thrown.back()->ib);
                EXPECT_GE(thrown.back()->x, std::trunc(boss.x) + 215.0f);
                EXPECT_LE(thrown.back()->x, std::trunc(boss.x) + 225.0f);
            }
            const auto dropped = shots_of_type(44);
            ASSERT_LE(dropped.size(), orbs_before + 1);
            if (dropped.size() > orbs_before) {
                EXPECT_EQ(anim_clock_90, 12);
                orbs.push_back(dropped.back()->ib);
            }
        }
        EXPECT_EQ(leeches, c.leeches);
        EXPECT_EQ(orbs, c.orbs);
        EXPECT_EQ(heard(snd_orbs, sfx_channel_8), 2);
    }
}

// ---- Death -------------------------------------------------------------------------------------------------

// Death starts only in the fight (state 3) at stage 19; its first update reports the defeat.
TEST_F(Area5Boss, DeathOnlyInTheFightAtStage19) {
    struct Case {
        int state;
        int stage;
        bool dies;
    };
    const Case cases[] = {{3, 19, true}, {3, 18, false}, {3, 14, false}, {3, 20, false}, {2, 19, false}, {1, 19, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " stage " + std::to_string(c.stage));
        fresh_fight({u"easy", 1});
        c_med& boss = fighting_boss(c.stage);
        boss.state = c.state;
        behave(boss);
        EXPECT_EQ(boss.state, c.dies ? 4 : c.state);
        EXPECT_EQ(boss.frame, c.dies ? 1 : 0);
        EXPECT_EQ(boss_defeat_step, c.dies ? 1 : 0);
    }
}

// 65 points in each of the first 200 dying updates, 13,000 in all, to the player who hit it last
// (nobody for another hitter).
TEST_F(Area5Boss, DeathPays13000ToTheLastHitter) {
    struct Case {
        int hitter;
        int p1;
        int p2;
    };
    for (const Case& c : {Case{0, 13000, 0}, Case{1, 0, 13000}, Case{7, 0, 0}}) {
        SCOPED_TRACE("hitter " + std::to_string(c.hitter));
        fresh_fight({u"easy", 2});
        c_med& boss = fighting_boss(19);
        boss.last_hitter = c.hitter;
        for (int u = 1; u <= 210; ++u) {
            set_clocks(u);
            behave(boss);
            if (u <= 200) { ASSERT_EQ(p1_score + p2_score, c.hitter < 2 ? 65 * u : 0) << "update " << u; }
        }
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
    }
}

// The dying timeline by the death counter: the shaking view pinned at (6290, 805) at 201, the
// rings, the spray and the columns, the music faded below 140 and stopped with the achievement at
// 244, snd_explo4 at 245, eleven bits at the 60th column update, and the wreck (state 5, stage 20)
// at the 274th update, smoking on anim_clock_2 for 119 updates.
TEST_F(Area5Boss, DyingTimelineToTheWreck) {
    music_fade_full = 100.0f;
    music_fade = 100.0f;
    camera_x = 6290.0f;
    camera_y = 805.0f;
    c_med& boss = fighting_boss(19);
    float lowest_x = camera_x, highest_x = camera_x, lowest_y = camera_y, highest_y = camera_y;
    for (int u = 1; u <= 400; ++u) {
        set_clocks(u);
        behave(boss);
        ASSERT_EQ(boss.frame, std::min(u, 274)) << "the counter stops with the wreck";
        if (u <= 200) {
            lowest_x = std::min(lowest_x, camera_x);
            highest_x = std::max(highest_x, camera_x);
            lowest_y = std::min(lowest_y, camera_y);
            highest_y = std::max(highest_y, camera_y);
        }
        if (u == 201) {
            EXPECT_EQ(camera_x, 6290.0f);
            EXPECT_EQ(camera_y, 805.0f);
        }
        if (u == 243) { EXPECT_EQ(ach_boss_5_killed, 0); }
        if (u == 244) { EXPECT_EQ(ach_boss_5_killed, 1); }
        if (u == 244) { EXPECT_EQ(heard(snd_explo4, sfx_channel_2), 0); }
        if (u == 245) { EXPECT_EQ(heard(snd_explo4, sfx_channel_2), 1); }
        if (u == 259) { EXPECT_TRUE(shots_of_type(403).empty()); }
        if (u == 260) { EXPECT_EQ(shots_of_type(403).size(), 11u); }
        if (u == 273) {
            EXPECT_EQ(boss.state, 4);
            EXPECT_EQ(area5_boss_stage, 19);
        }
        if (u == 274) {
            EXPECT_EQ(boss.i21, 74);
            EXPECT_EQ(boss.state, 5);
            EXPECT_EQ(area5_boss_stage, 20);
        }
    }
    EXPECT_GT(highest_x, 6290.0f);
    EXPECT_LT(lowest_x, 6290.0f);
    EXPECT_GE(lowest_x, 6287.0f);
    EXPECT_LE(highest_x, 6293.0f);
    EXPECT_EQ(lowest_y, 805.0f);
    EXPECT_GT(highest_y, 805.0f);
    EXPECT_LE(highest_y, 808.0f);
    EXPECT_LE(music_fade, 0.0f);
    EXPECT_EQ(boss.remove, 0) << "the wreck stays";
    // Rings of ten when the ring counter (dying updates 51 to 199, modulo 51) is 10 .. 50: fourteen.
    const auto rings = shots_of_type(405);
    ASSERT_EQ(rings.size(), 140u);
    EXPECT_EQ(rings[0]->x, std::trunc(boss.x) + 70.0f);
    EXPECT_EQ(rings[0]->y, std::trunc(boss.y) + 63.0f);
    EXPECT_FLOAT_EQ(rings[9]->fa, 360.0f);
    EXPECT_EQ(rings[10]->y, std::trunc(boss.y) + 133.0f);
    EXPECT_EQ(rings[40]->x, std::trunc(boss.x) + 177.0f);
    // The spray: three on each anim_clock_4 = 0 from 101 to 199 (104 to 196: 24 times); the
    // columns: four in each of the 69 updates from 201.
    EXPECT_EQ(shots_of_type(406).size(), 3u * 24u + 4u * 69u);
    // The wreck's smoke: wreck updates 1 to 119 (dying updates 274 to 392) on anim_clock_2 = 0.
    const auto smoke = shots_of_type(401);
    EXPECT_EQ(smoke.size(), 60u);
    for (const auto& puff : smoke) {
        EXPECT_EQ(puff->state, 2);
        EXPECT_EQ(puff->ib, 1);
        EXPECT_EQ(puff->y, std::trunc(boss.y) + 176.0f);
        EXPECT_GE(puff->fb, -0.6f);
        EXPECT_LT(puff->fb, 0.6f);
    }
}

// ---- Growths -----------------------------------------------------------------------------------------------

// A growth grows in (frame 1 after 5 updates, 2 after 10), shot past its limit before stage 14 it
// withers back to frame 0 on anim_clock_5 and goes, still advancing the stage, without a blast;
// from stage 14 it explodes at once from its shot offset and stays as a stump (frame 3).
TEST_F(Area5Growth, WithersBeforeStage14AndExplodesFrom14) {
    for (const int stage : {0, 3, 13, 14, 18}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        fresh_fight({u"easy", 1});
        area5_boss_stage = stage;
        area5_growths_alive = 3;
        c_med& growth = growth_at(3, 6321.0f, 902.0f);
        for (int u = 1; u <= 10; ++u) {
            set_clocks(u);
            behave(growth);
            if (u == 4) { EXPECT_EQ(growth.frame, 0); }
            if (u == 5) { EXPECT_EQ(growth.frame, 1); }
        }
        EXPECT_EQ(growth.frame, 2);
        growth.damage = k_growth_limit[0];
        set_clocks(11);
        behave(growth);
        EXPECT_EQ(growth.i1, 0) << "at its limit it holds";
        growth.damage = k_growth_limit[0] + 1;
        int u = 12;
        for (; u <= 40 && growth.remove == 0; ++u) {
            set_clocks(u);
            behave(growth);
            if (stage >= 14) break;
        }
        if (stage < 14) {
            EXPECT_EQ(growth.remove, 1);
            EXPECT_EQ(growth.frame, 0);
            EXPECT_EQ(u - 1, 20) << "frame 1 on update 15, frame 0 on 20";
            EXPECT_TRUE(shots_of_type(7).empty());
            EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 0);
        } else {
            EXPECT_EQ(growth.remove, 0);
            EXPECT_EQ(growth.frame, 3);
            EXPECT_EQ(growth.i1, 2);
            const auto blasts = shots_of_type(7);
            ASSERT_EQ(blasts.size(), 1u);
            EXPECT_EQ(blasts[0]->state, 1);
            EXPECT_EQ(blasts[0]->x, 6336.0f) << "x + 15";
            EXPECT_EQ(blasts[0]->y, 920.0f) << "y + 18";
            EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
            for (int more = 1; more <= 30; ++more) {
                set_clocks(u + more);
                behave(growth);
            }
            EXPECT_EQ(growth.frame, 3);
            EXPECT_EQ(growth.remove, 0);
            EXPECT_EQ(shots_of_type(7).size(), 1u);
        }
        EXPECT_EQ(area5_boss_stage, stage + 1);
        EXPECT_EQ(area5_growths_alive, 2);
    }
}

// The growth hit limits by column; an unknown difficulty tests none.
TEST_F(Area5Growth, HitLimitByColumn) {
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_fight(k_six_columns[col]);
        c_med& growth = growth_at(0);
        growth.frame = 2;
        growth.damage = k_growth_limit[col];
        behave(growth);
        EXPECT_EQ(growth.i2, k_growth_limit[col]);
        EXPECT_EQ(growth.i1, 0);
        growth.damage += 1;
        behave(growth);
        EXPECT_EQ(growth.i1, 1);
    }
    fresh_fight({u"expert", 2});
    c_med& growth = growth_at(0);
    growth.damage = 1000;
    behave(growth);
    EXPECT_EQ(growth.i1, 0);
}

// A volley: the first shot at fire clock 60 and one more at 70, 80, 90 and 100 while the extra
// count is above 1, 2, 3 and 4; the extra count comes from (wounds, growths alive), any other pair
// leaves it. Each shot is type 43 from the growth's shot offset, carrying the flipped i14, with
// snd_circle on channel 8.
TEST_F(Area5Growth, VolleySizeByWoundsAndGrowthsAlive) {
    struct Case {
        int wounds;
        int alive;
        int extra_before;
        int shots;
    };
    const Case cases[] = {
        {1, 1, 0, 2}, {2, 1, 0, 3}, {2, 2, 0, 2}, {3, 1, 0, 4}, {3, 2, 0, 3}, {3, 3, 0, 2}, {4, 1, 0, 5},
        {4, 2, 0, 4}, {4, 3, 0, 3}, {4, 4, 0, 2}, {0, 1, 0, 1}, {1, 2, 0, 1}, {2, 3, 3, 3}, {4, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wounds " + std::to_string(c.wounds) + " alive " + std::to_string(c.alive));
        fresh_fight({u"easy", 1});
        area5_boss_wounds = c.wounds;
        area5_growths_alive = c.alive;
        area5_growth_phase = 0;
        c_med& growth = growth_at(1, 6410.0f, 880.0f);
        growth.i17 = c.extra_before;
        std::vector<int> fired_at;
        for (int u = 1; u <= 150; ++u) {
            set_clocks(u);
            const size_t before = shots_of_type(43).size();
            behave(growth);
            if (shots_of_type(43).size() > before) fired_at.push_back(u);
        }
        const std::vector<int> all = {60, 70, 80, 90, 100};
        EXPECT_EQ(fired_at, std::vector<int>(all.begin(), all.begin() + c.shots));
        EXPECT_EQ(heard(snd_circle, sfx_channel_8), c.shots);
        for (const auto& shot : shots_of_type(43)) {
            EXPECT_EQ(shot->x, 6426.0f);
            EXPECT_EQ(shot->y, 898.0f);
            EXPECT_EQ(shot->ib, 1);
        }
    }
}

// The fire clock starts from the wave's phase and runs modulo 150, 140 or 120 by difficulty; each
// volley flips the i14 its shots carry. A withering growth fires no more.
TEST_F(Area5Growth, FireClockFromThePhaseByDifficulty) {
    struct Case {
        GameSetup game;
        int period;
    };
    for (const Case& c : {Case{{u"easy", 2}, 150}, Case{{u"normal", 1}, 140}, Case{{u"hard", 2}, 120}}) {
        SCOPED_TRACE(describe(c.game));
        fresh_fight(c.game);
        area5_growth_phase = 45;
        c_med& growth = growth_at(4);
        std::vector<std::pair<int, int>> volleys;
        for (int u = 1; u <= 15 + 2 * c.period; ++u) {
            set_clocks(u);
            const size_t before = shots_of_type(43).size();
            behave(growth);
            if (shots_of_type(43).size() > before) volleys.emplace_back(u, shots_of_type(43).back()->ib);
        }
        const std::vector<std::pair<int, int>> expected = {{15, 1}, {15 + c.period, 0}, {15 + 2 * c.period, 1}};
        EXPECT_EQ(volleys, expected);
        growth.frame = 2;
        growth.damage = 1000;
        for (int u = 1; u <= c.period; ++u) behave(growth);
        EXPECT_EQ(shots_of_type(43).size(), 3u);
    }
}

// The seed (type 46) plants the growth on the point it carries and counts it among those alive.
TEST_F(Area5Growth, TheSeedPlantsAGrowthAndCountsIt) {
    area5_growths_alive = 2;
    spawn_enemy_shot(46, 6400, 905, 0, 0.0f, 0, 0, 0.0f, 0, 0, 3);
    update_enemy_shot_list();
    EXPECT_EQ(area5_growths_alive, 3);
    std::vector<std::shared_ptr<c_med>> planted;
    for (const auto& actor : *actor_list) planted.push_back(actor);
    ASSERT_EQ(planted.size(), 1u);
    const c_med& growth = *planted[0];
    EXPECT_EQ(growth.kind, 550);
    EXPECT_EQ(growth.state, 3);
    EXPECT_EQ(growth.x, 6400.0f);
    EXPECT_EQ(growth.y, 905.0f);
    EXPECT_TRUE(shots_of_type(46).empty());
}

}  // namespace test_area5_boss
}  // namespace zv::test

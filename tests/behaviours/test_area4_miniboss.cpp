// Area 4's gun at the top of the shaft (kind 39) run alone and through the actor pass: its cycle of
// rest, wind-up, volleys and sweep, the sweep's aim frames and shots, the aim easing and the online
// copy of the aim, the hit limits and the death that pays 6,000 points once and calls in the boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "actors/whole_pixels.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv::test {
namespace test_area4_miniboss {

constexpr int k_kind = 39;
constexpr int k_home_x = 153;  // where the area script calls it in
constexpr int k_home_y = 70;

// The limits by column (easy 1P, easy 2P, normal 1P, normal 2P, hard 1P, hard 2P).
constexpr int k_hit_limit[] = {60, 90, 80, 115, 110, 150};

// Every animation clock the gun reads, as the world clocks stand after `update` updates.
void set_clocks(int update) {
    anim_clock_2 = update % 2;
    anim_clock_4 = update % 4;
    anim_clock_7 = update % 7;
}

class Area4Miniboss : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_scream, &snd_ready, &snd_shot2, &snd_blip, &snd_explo2, &snd_explo7});
        set_clocks(1);
    }

    // The gun as the area script calls it in: kind 39 with every other spawn value 0.
    static c_med& miniboss() {
        return *spawn_actor(k_home_x, k_home_y, k_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }

    // Runs the behaviour alone for updates first .. last, each with its clocks.
    static void run(c_med& boss, int first, int last) { run_updates(boss, first, last, set_clocks); }
};

// ---- The cycle --------------------------------------------------------------------------------------------

// Left alone it rests 100 updates, winds up 60, fires volleys for 400 and screams into the sweep,
// which ends at the first centred aim after 715 of its updates: two cycles of twelve shots on easy
// and normal, three on hard. The volleys of three and of four follow the period of the difficulty.
TEST_F(Area4Miniboss, OneCycleByDifficulty) {
    const struct Case {
        GameSetup setup;
        int threes, fours, sweep_shots, sweep_lasts, first_sweep_shot;
    } cases[] = {
        {{u"easy", 1}, 3, 2, 24, 791, 79},
        {{u"normal", 2}, 3, 2, 24, 791, 79},
        {{u"hard", 1}, 4, 4, 36, 792, 74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh_world();
        start_game(c.setup);
        c_med& boss = miniboss();
        std::vector<std::pair<int, int>> changes;  // update, new state
        int first_sweep_shot = 0;
        int state = boss.state;
        for (int u = 1; u <= 2000 && changes.size() < 4; ++u) {
            run(boss, u, u);
            if (first_sweep_shot == 0 && !shots_of_type(30).empty()) first_sweep_shot = u;
            if (boss.state != state) changes.emplace_back(u, boss.state);
            state = boss.state;
        }
        ASSERT_EQ(changes.size(), 4u);
        EXPECT_EQ(changes[0], std::make_pair(100, 1));
        EXPECT_EQ(changes[1], std::make_pair(160, 2));
        EXPECT_EQ(changes[2], std::make_pair(560, 3));
        EXPECT_EQ(changes[3], std::make_pair(560 + c.sweep_lasts, 0));
        EXPECT_EQ(first_sweep_shot - changes[2].first, c.first_sweep_shot) << "after the scream";
        EXPECT_EQ(heard(snd_scream, sfx_channel_7), 1);
        EXPECT_EQ(heard(snd_ready, sfx_channel_7), 1);
        EXPECT_EQ(shots_of_type(29).size(), static_cast<size_t>(3 * c.threes + 4 * c.fours));
        EXPECT_EQ(heard(snd_shot2, sfx_channel_8), c.threes + c.fours);
        EXPECT_EQ(static_cast<int>(shots_of_type(30).size()), c.sweep_shots);
        EXPECT_EQ(heard(snd_blip, sfx_channel_8), c.sweep_shots);
        EXPECT_EQ(boss.frame, 0);
        EXPECT_EQ(boss.i1, 0);
        EXPECT_EQ(boss.timer, 0);
        EXPECT_EQ(boss.i4, 0);
        // And it starts over: the next wind-up comes 100 updates later.
        run(boss, changes[3].first + 1, changes[3].first + 99);
        EXPECT_EQ(boss.state, 0);
        run(boss, changes[3].first + 100, changes[3].first + 100);
        EXPECT_EQ(boss.state, 1);
    }
}

// The wind-up steps its six frames on the four-update clock and sounds "ready" 20 updates in.
TEST_F(Area4Miniboss, WindUpAnimatesAndSoundsReady) {
    c_med& boss = miniboss();
    boss.state = 1;
    boss.timer = 100;
    std::vector<int> frames;
    for (int u = 1; u <= 24; ++u) {
        run(boss, u, u);
        frames.push_back(boss.frame);
        EXPECT_EQ(heard(snd_ready, sfx_channel_7), u >= 20 ? 1 : 0) << "update " << u;
    }
    // Steps at updates 4, 8, ..., 24: the sixth wraps to 0.
    EXPECT_EQ(frames[3], 1);
    EXPECT_EQ(frames[19], 5);
    EXPECT_EQ(frames[22], 5);
    EXPECT_EQ(frames[23], 0);
    EXPECT_EQ(boss.state, 1);
}

// A volley of three (variants 1 to 3) and then one of four (4 to 7), all from (x + 1, y + 75):
// 80 updates apart on easy, 85 on normal, 50 on hard; the period starts over after 160, 170, 100.
TEST_F(Area4Miniboss, VolleysByDifficulty) {
    const struct Case {
        GameSetup setup;
        int four_at, period;
    } cases[] = {{{u"easy", 2}, 100, 160}, {{u"normal", 1}, 105, 170}, {{u"hard", 2}, 70, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh_world();
        start_game(c.setup);
        c_med& boss = miniboss();
        boss.state = 2;
        run(boss, 1, 19);
        EXPECT_TRUE(shots_of_type(29).empty());
        run(boss, 20, 20);
        auto shots = shots_of_type(29);
        ASSERT_EQ(shots.size(), 3u);
        run(boss, 21, c.four_at - 1);
        EXPECT_EQ(shots_of_type(29).size(), 3u);
        run(boss, c.four_at, c.four_at);
        shots = shots_of_type(29);
        ASSERT_EQ(shots.size(), 7u);
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i]->variant, static_cast<int>(i) + 1) << i;
            EXPECT_EQ(shots[i]->x, 154.0f) << i;
            EXPECT_EQ(shots[i]->y, 145.0f) << i;
        }
        EXPECT_EQ(heard(snd_shot2, sfx_channel_8), 2);
        run(boss, c.four_at + 1, c.period + 19);
        EXPECT_EQ(shots_of_type(29).size(), 7u);
        run(boss, c.period + 20, c.period + 20);
        EXPECT_EQ(shots_of_type(29).size(), 10u) << "the next period's three";
    }
}

// ---- The sweep ----------------------------------------------------------------------------------------------

// One sweep cycle, update by update: the aim frames and target angles go centre, left to -45,
// back, right to 45 and back; each shot (type 30, frame 5, heading fb the aim's angle) leaves from
// its aim frame's offset in the order of the table.
TEST_F(Area4Miniboss, SweepCycleAimsAndShots) {
    struct Shot {
        int dx, dy;
        float angle;
    };
    const Shot order[] = {{1, 75, 0.0f},     {-5, 74, -15.0f}, {-10, 73, -30.0f}, {-16, 70, -45.0f},
                          {-10, 73, -30.0f}, {-5, 74, -15.0f}, {1, 75, 0.0f},     {7, 74, 15.0f},
                          {12, 73, 30.0f},   {18, 70, 45.0f},  {12, 73, 30.0f},   {7, 74, 15.0f}};
    const struct Case {
        GameSetup setup;
        int step, first_shot, cycle;
    } cases[] = {{{u"normal", 1}, 30, 10, 361}, {{u"hard", 1}, 20, 5, 241}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh_world();
        start_game(c.setup);
        c_med& boss = miniboss();
        boss.state = 3;
        boss.i1 = 0;  // the cycle's start
        const int frames[] = {1, 2, 3, 2, 1, 0, 4, 5, 6, 5, 4, 0};
        const float angles[] = {-15, -30, -45, -30, -15, 0, 15, 30, 45, 30, 15, 0};
        for (int k = 0; k < 12; ++k) {
            run(boss, 1, c.step - 1);
            EXPECT_EQ(boss.i1, c.step * (k + 1) - 1);
            run(boss, 0, 0);
            EXPECT_EQ(boss.frame, frames[k]) << k;
            EXPECT_EQ(boss.f3, angles[k]) << k;
            EXPECT_EQ(boss.i4, k == 0 ? 0 : frames[k - 1]) << "the drawing's copy lags one update";
        }
        run(boss, 0, 0);
        EXPECT_EQ(boss.i1, 0) << "the cycle wraps at " << c.cycle;
        const auto shots = shots_of_type(30);
        ASSERT_EQ(shots.size(), std::size(order));
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i]->x, static_cast<float>(k_home_x + order[i].dx)) << i;
            EXPECT_EQ(shots[i]->y, static_cast<float>(k_home_y + order[i].dy)) << i;
            EXPECT_EQ(shots[i]->frame, 5) << i;
            EXPECT_EQ(shots[i]->fb, order[i].angle) << i;
        }
        EXPECT_EQ(heard(snd_blip, sfx_channel_8), 12);
    }
}

// Over one whole cycle the shots leave at their slots: every 30 updates from 10 (easy, normal),
// every 20 from 5 (hard).
TEST_F(Area4Miniboss, SweepShotsLeaveAtTheirSlots) {
    const struct Case {
        GameSetup setup;
        int first, step, cycle;
    } cases[] = {{{u"easy", 2}, 10, 30, 361}, {{u"hard", 2}, 5, 20, 241}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh_world();
        start_game(c.setup);
        c_med& boss = miniboss();
        boss.state = 3;
        std::vector<int> fired_at;
        for (int u = 1; u <= c.cycle; ++u) {
            const size_t before = shots_of_type(30).size();
            run(boss, u, u);
            if (shots_of_type(30).size() > before) fired_at.push_back(boss.i1);
        }
        std::vector<int> expected;
        for (int k = 0; k < 12; ++k) expected.push_back(c.first + k * c.step);
        EXPECT_EQ(fired_at, expected);
    }
}

// A shot leaves only while the aim frame is the one its slot expects.
TEST_F(Area4Miniboss, SweepShotNeedsItsAimFrame) {
    const struct Case {
        int i1, frame;
        size_t shots;
    } cases[] = {{39, 1, 1}, {39, 0, 0}, {39, 2, 0}, {279, 6, 1}, {279, 5, 0}, {9, 0, 1}, {9, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("i1 " + std::to_string(c.i1) + " frame " + std::to_string(c.frame));
        fresh_world();
        c_med& boss = miniboss();
        boss.state = 3;
        boss.i1 = c.i1;
        boss.frame = c.frame;
        behave(boss);
        EXPECT_EQ(shots_of_type(30).size(), c.shots);
    }
}

// ---- Aim easing and the online copy ----------------------------------------------------------------------

// The aim turns 0.4 of the way to its target each update (0.5 on hard), in every state, the dying
// one included; an unknown difficulty leaves it where it is.
TEST_F(Area4Miniboss, AimEasesTowardsTheTarget) {
    const struct Case {
        GameSetup setup;
        int state;
        float f13_after_1, f13_after_2;
    } cases[] = {
        {{u"easy", 1}, 3, -18.0f, -28.8f},  {{u"normal", 2}, 0, -18.0f, -28.8f},
        {{u"hard", 1}, 4, -22.5f, -33.75f}, {{u"nightmare", 1}, 3, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup) + " state " + std::to_string(c.state));
        fresh_world();
        start_game(c.setup);
        c_med& boss = miniboss();
        boss.state = c.state;
        boss.i1 = 500;  // no aim change this update
        boss.f3 = -45.0f;
        boss.i5 = 200;  // dying: past every event
        run(boss, 1, 1);
        EXPECT_FLOAT_EQ(boss.f13, c.f13_after_1);
        run(boss, 2, 2);
        EXPECT_FLOAT_EQ(boss.f13, c.f13_after_2);
        if (c.f13_after_1 != 0.0f) {
            EXPECT_FLOAT_EQ(boss.f2, c.f13_after_2 - c.f13_after_1);
        }
    }
}

// Byte 69 of the outgoing packet carries the whole part of the aim angle as a signed byte, written
// only while online on a running platform.
TEST_F(Area4Miniboss, OnlineCopyOfTheAim) {
    const struct Case {
        int steam, active;
        float f13;
        int byte69;
    } cases[] = {{1, 1, -45.0f, -45}, {1, 1, -33.75f, -33}, {1, 1, 29.9f, 29},
                 {1, 0, -45.0f, 99},  {0, 1, -45.0f, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE("steam " + std::to_string(c.steam) + " active " + std::to_string(c.active));
        fresh_world();
        steam_running = c.steam;
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_out_packet.poke_u8(k_packet_area4_miniboss_angle, 99);
        c_med& boss = miniboss();
        boss.f13 = c.f13;
        boss.f3 = c.f13;  // the easing leaves it there
        behave(boss);
        EXPECT_EQ(netplay_out_packet.peek_s8(k_packet_area4_miniboss_angle), c.byte69);
        netplay_active = 0;
    }
}

// ---- Hits and the limits ----------------------------------------------------------------------------------

// At its limit it fights on; one hit more starts the death: state 4 with the frame and the
// counts at 0, held there while it dies. An unknown difficulty has no limit.
TEST_F(Area4Miniboss, HitLimitByColumn) {
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        for (int state = 0; state < 4; ++state) {
            for (int over : {0, 1}) {
                SCOPED_TRACE(describe(k_six_columns[col]) + " state " + std::to_string(state) + " over " +
                             std::to_string(over));
                fresh_world();
                start_game(k_six_columns[col]);
                c_med& boss = miniboss();
                boss.state = state;
                boss.timer = 50;
                boss.i1 = 70;
                boss.frame = 3;
                boss.i4 = 3;
                boss.damage = k_hit_limit[col] + over;
                behave(boss);
                if (over == 0) {
                    EXPECT_EQ(boss.state, state);
                    EXPECT_EQ(boss.timer, 51);
                } else {
                    EXPECT_EQ(boss.state, 4);
                    EXPECT_EQ(boss.timer, 0);
                    EXPECT_EQ(boss.i1, 0);
                    EXPECT_EQ(boss.frame, 0);
                    EXPECT_EQ(boss.i4, 0);
                    EXPECT_EQ(boss.i5, 1) << "the death counts from its first update";
                    run(boss, 2, 10);
                    EXPECT_EQ(boss.timer, 0) << "held while it dies";
                }
            }
        }
    }
    fresh_world();
    start_game({u"insane", 1});
    c_med& boss = miniboss();
    boss.damage = 10000;
    behave(boss);
    EXPECT_EQ(boss.state, 0) << "no limit applies";
}

// Through the actor pass: a player shot on the gun's body counts, sets the flash to 7 (which the
// behaviour counts down) and, past the limit during the sweep, stops it in the next update: the
// aim frame falls to 0 while the aim keeps easing towards its last target. No hit counts while it
// dies.
TEST_F(Area4Miniboss, HitsThroughTheActorPass) {
    c_med& boss = miniboss();
    boss.state = 3;
    boss.i1 = 89;  // -45 comes next update
    boss.damage = 60;
    set_clocks(1);
    update_actor_list();
    ASSERT_EQ(boss.frame, 3);
    place_player_shot(1, boss.x, boss.y + 50.0f, 0, 0, 1);
    set_clocks(2);
    update_actor_list();
    EXPECT_EQ(boss.damage, 61);
    EXPECT_EQ(boss.last_hitter, 1);
    EXPECT_EQ(boss.i3, 7);
    EXPECT_EQ(boss.state, 3) << "the death starts in the next update";
    const float aim = boss.f13;
    set_clocks(3);
    update_actor_list();
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(boss.frame, 0);
    EXPECT_EQ(boss.i3, 6);
    EXPECT_EQ(boss.f3, -45.0f);
    EXPECT_LT(boss.f13, aim) << "still easing to -45";
    place_player_shot(1, boss.x, boss.y + 50.0f, 0, 0, 0);
    set_clocks(4);
    update_actor_list();
    EXPECT_EQ(boss.damage, 61);
    EXPECT_EQ(boss.last_hitter, 1);
}

// ---- Death ---------------------------------------------------------------------------------------------------

// The explosions come on the seven-update clock: round the mouth (strip 1) up to death update 29,
// over the body (strip 2) from 31 to 102, each with its sound and its y offset drawn first.
TEST_F(Area4Miniboss, DeathExplosions) {
    c_med& boss = miniboss();
    boss.state = 4;
    boss.damage = 1000;
    random_seed = 4321;
    std::vector<std::pair<int, int>> expected;  // explosion positions, drawn as the death draws them
    std::vector<int> strips;
    {
        const int saved = random_seed;
        for (int u = 1; u <= 102; ++u) {
            if (u % 7 != 0) continue;
            const bool mouth = u <= 29;
            const float dy = mouth ? math_rnd_range(-15.0f, 2.0f) : math_rnd_range(-27.0f, 27.0f);
            const float dx = mouth ? math_rnd_range(-13.0f, 13.0f) : math_rnd_range(-15.0f, 15.0f);
            expected.emplace_back(trunc_to_int(boss.x + (mouth ? 1.0f : 0.0f) + dx),
                                  trunc_to_int(boss.y + (mouth ? 58.0f : 0.0f) + dy));
            strips.push_back(mouth ? 1 : 2);
        }
        random_seed = saved;
    }
    run(boss, 1, 107);
    const auto blasts = shots_of_type(7);
    ASSERT_EQ(blasts.size(), expected.size());
    ASSERT_EQ(blasts.size(), 4u + 10u);
    for (size_t i = 0; i < blasts.size(); ++i) {
        EXPECT_EQ(blasts[i]->x, static_cast<float>(expected[i].first)) << i;
        EXPECT_EQ(blasts[i]->y, static_cast<float>(expected[i].second)) << i;
        EXPECT_EQ(blasts[i]->state, strips[i]) << i;
    }
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 14);
    EXPECT_EQ(heard(snd_explo7, sfx_channel_2), 1);
    EXPECT_TRUE(shots_of_type(402).empty());
    EXPECT_EQ(p1_score, 0) << "no points with the explosions";
}

// At 108 twelve pieces fly out, at 116 six more, in table order, each with its look drawn just
// before it (6 to 11).
TEST_F(Area4Miniboss, DeathPieces) {
    struct PieceRow {
        int dx, dy;
        float fa, fb;
        int ia;
    };
    const PieceRow rows[] = {
        {9, -7, 2.0f, 1.6f, 0},  {-9, -7, 2.0f, -1.6f, 0},  {10, -22, 2.5f, 2.4f, 0}, {-10, -22, 2.5f, -2.4f, 0},
        {9, -36, 3.0f, 3.3f, 0}, {-9, -36, 3.0f, -3.3f, 0}, {9, 7, 2.0f, 1.6f, 1},    {-9, 7, 2.0f, -1.6f, 1},
        {10, 22, 2.5f, 2.4f, 1}, {-10, 22, 2.5f, -2.4f, 1}, {9, 36, 3.0f, 3.3f, 1},   {-9, 36, 3.0f, -3.3f, 1},
        {0, -7, 2.5f, 0.0f, 0},  {0, -22, 3.5f, 0.0f, 0},   {0, -36, 5.0f, 0.0f, 0},  {0, 7, 2.5f, 0.0f, 2},
        {0, 22, 3.5f, 0.0f, 2},  {0, 36, 5.0f, 0.0f, 2},
    };
    c_med& boss = miniboss();
    boss.state = 4;
    boss.damage = 1000;
    boss.i5 = 106;
    set_clocks(1);  // no explosion in these updates
    behave(boss);
    EXPECT_TRUE(shots_of_type(402).empty());
    random_seed = 99;
    std::vector<int> looks;
    for (int i = 0; i < 18; ++i) {
        const float look = math_rnd(6.0f);
        looks.push_back(trunc_to_int(6.0f + look));
    }
    random_seed = 99;
    behave(boss);  // 108
    EXPECT_EQ(shots_of_type(402).size(), 12u);
    for (int u = 109; u <= 116; ++u) behave(boss);
    const auto pieces = shots_of_type(402);
    ASSERT_EQ(pieces.size(), std::size(rows));
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->x, static_cast<float>(k_home_x + rows[i].dx)) << i;
        EXPECT_EQ(pieces[i]->y, static_cast<float>(k_home_y + rows[i].dy)) << i;
        EXPECT_EQ(pieces[i]->fa, rows[i].fa) << i;
        EXPECT_EQ(pieces[i]->fb, rows[i].fb) << i;
        EXPECT_EQ(pieces[i]->ia, rows[i].ia) << i;
        EXPECT_EQ(pieces[i]->dir, 1) << i;
        EXPECT_EQ(pieces[i]->ib, looks[i]) << i;
        EXPECT_GE(pieces[i]->ib, 6) << i;
        EXPECT_LE(pieces[i]->ib, 11) << i;
    }
}

// At 120: 6,000 points to whoever hit last, once; the boss-entrance shot (type 31 at 0, 0); the
// actor's removal; the achievement raised only from 0; the notice for the online partner.
TEST_F(Area4Miniboss, DeathPaysOnceAndCallsTheBoss) {
    const struct Case {
        int hitter, ach_before, ach_after, p1, p2;
    } cases[] = {{0, 0, 1, 6000, 0}, {1, 0, 1, 0, 6000}, {1, 2, 2, 0, 6000}, {5, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hitter " + std::to_string(c.hitter) + " ach " + std::to_string(c.ach_before));
        fresh_world();
        ach_miniboss_4_killed = c.ach_before;
        c_med& boss = miniboss();
        boss.state = 4;
        boss.damage = 1000;
        boss.last_hitter = c.hitter;
        boss.i5 = 118;
        set_clocks(1);
        behave(boss);
        EXPECT_EQ(boss.remove, 0);
        EXPECT_TRUE(shots_of_type(31).empty());
        EXPECT_EQ(p1_score + p2_score, 0);
        behave(boss);
        EXPECT_EQ(boss.remove, 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        const auto entrance = shots_of_type(31);
        ASSERT_EQ(entrance.size(), 1u);
        EXPECT_EQ(entrance[0]->x, 0.0f);
        EXPECT_EQ(entrance[0]->y, 0.0f);
        EXPECT_EQ(ach_miniboss_4_killed, c.ach_after);
        EXPECT_EQ(net_miniboss_4_killed, 1);
        EXPECT_EQ(area_progress, 0) << "the entrance shot moves the area on, not the gun";
        EXPECT_EQ(boss_defeat_step, 0);
    }
}

// The whole death through the actor pass: the actor is gone after update 120 and a single
// entrance shot is left.
TEST_F(Area4Miniboss, DiesAndLeavesTheEntranceShot) {
    c_med& boss = miniboss();
    boss.damage = 61;
    int u = 0;
    while (!actor_list->empty() && u < 200) {
        set_clocks(++u);
        update_actor_list();
    }
    EXPECT_EQ(u, 120) << "the death starts in the first update and lasts 120";
    EXPECT_EQ(p1_score, 6000);
    EXPECT_EQ(net_miniboss_4_killed, 1);
    EXPECT_EQ(ach_miniboss_4_killed, 1);
    EXPECT_EQ(shots_of_type(31).size(), 1u);
}

}  // namespace test_area4_miniboss
}  // namespace zv::test

// Area 7's breathers (kind 89) and their spores (kind 90). The breath by difficulty and players,
// its target flipped once a breath, and the spore the contact pass lets out for a player within
// 120 pixels above (115 and only the breath's target with two in play); the hit limit at N and
// N + 1; the death from seed 1234 for each placement, paying 35 points on every clock-7 beat, and
// drawn update by update; the spore puffing out of the mouth, homing on its player, bursting at the
// view's edges with or without its sound; and the same world with and without drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_draw_test_support.h"
#include "actors/placement.h"
#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area7_breather {

constexpr int k_breather = 89, k_spore = 90;
constexpr int k_smoke = 401, k_gib = 402, k_flash = 406, k_explosion = 7;

using test::Generator;

void set_clocks(int update) {
    set_clock_periods(update, {{&anim_clock_4, 4}, {&anim_clock_5, 5}, {&anim_clock_7, 7}, {&anim_clock_10, 10}});
}

constexpr int k_breath_lengths[6] = {100, 80, 90, 70, 85, 65};
constexpr int k_hit_limits[6] = {9, 14, 12, 18, 14, 21};

class Breather : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        listen({&snd_explo2, &snd_explo5});
        current_area = 7;
        camera_x = 900.0f;
        camera_y = 300.0f;
    }
    void fresh_area7(const GameSetup& setup) {
        fresh_world();
        start_game(setup);
        camera_x = 900.0f;
        camera_y = 300.0f;
    }
};

// ---- The breath ------------------------------------------------------------------------------------------

// The breath counter climbs to one short of the column's length and wraps to 0; the target flips
// as it becomes 2, once a breath. An unknown difficulty or player count holds both.
TEST_F(Breather, BreathLengthAndTargetFlipByDifficultyAndPlayers) {
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_area7(k_six_columns[col]);
        c_med& b = place(1000, 450, k_breather);
        const int n = k_breath_lengths[col];
        std::vector<int> wraps, flips;
        int last_i14 = b.i14;
        for (int u = 1; u <= 3 * n; ++u) {
            set_clocks(u);
            behave(b);
            if (b.i7 == 0) wraps.push_back(u);
            if (b.i14 != last_i14) flips.push_back(u);
            last_i14 = b.i14;
            ASSERT_LT(b.i7, n);
        }
        EXPECT_EQ(wraps, (std::vector<int>{n, 2 * n, 3 * n}));
        EXPECT_EQ(flips, (std::vector<int>{2, n + 2, 2 * n + 2}));
    }
    for (const GameSetup& odd : {GameSetup{u"expert", 1}, GameSetup{u"normal", 3}}) {
        SCOPED_TRACE(describe(odd));
        fresh_area7(odd);
        c_med& b = place(1000, 450, k_breather);
        run_updates(b, 1, 115, set_clocks);
        EXPECT_EQ(b.i7, 0);
        EXPECT_EQ(b.i14, 0);
        EXPECT_EQ(b.frame, 1) << "it still moves: 11 beats of clock 10";
    }
}

// The hit limit: at N it breathes on; past it the dying starts in the same update.
TEST_F(Breather, HitLimitAtNAndNPlusOne) {
    for (int col = 0; col < 6; ++col) {
        for (int extra : {0, 1}) {
            SCOPED_TRACE(describe(k_six_columns[col]) + (extra ? " N + 1" : " N"));
            fresh_area7(k_six_columns[col]);
            c_med& b = place(1000, 450, k_breather);
            b.damage = k_hit_limits[col] + extra;
            set_clocks(1);
            behave(b);
            EXPECT_EQ(b.i1, extra);
            EXPECT_EQ(b.i4, extra);
        }
    }
}

// Through the actor pass: the spore leaves the breather in the update its breath counter becomes 1,
// for one player in play anywhere lower than 120 above it; with two in play only for the breath's
// target and within 115, so with one of them too high every other breath is silent.
TEST_F(Breather, ExhalesForPlayersLowEnoughAndAlternatesItsTargets) {
    struct Case {
        const char* what;
        GameSetup setup;
        int in_play;
        float p1_y, p2_y;  // the breather stands at y 450; 0 places no second player
        std::vector<int> targets;  // the i6 of each spore over four breaths
    };
    const Case cases[] = {
        {"one player 119 above", {u"normal", 1}, 1, 331.0f, 0.0f, {0, 1, 0, 1}},
        {"one player 120 above", {u"normal", 1}, 1, 330.0f, 0.0f, {}},
        {"one player far below", {u"normal", 1}, 1, 900.0f, 0.0f, {0, 1, 0, 1}},
        {"two: both 114 above", {u"hard", 2}, 2, 336.0f, 336.0f, {0, 1, 0, 1}},
        {"two: both 115 above", {u"hard", 2}, 2, 335.0f, 335.0f, {}},
        {"two: player 2 too high", {u"easy", 2}, 2, 400.0f, 300.0f, {0, 0}},
        {"two: player 1 too high", {u"easy", 2}, 2, 300.0f, 400.0f, {1, 1}},
        {"two started, one left in play", {u"easy", 2}, 1, 331.0f, 0.0f, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area7(c.setup);
        players_in_play = c.in_play;
        const int col = (c.setup.difficulty[0] == u'e' ? 0 : c.setup.difficulty[0] == u'n' ? 2 : 4) +
                        (c.setup.players - 1);
        const int n = k_breath_lengths[col];
        auto b = spawn_actor(1000, 450, k_breather, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        place_player(0, 3000.0f, c.p1_y, 1, 3, 0, 0, 1, 1);
        if (c.p2_y != 0.0f) place_player(1, 3100.0f, c.p2_y, 1, 3, 0, 0, 1, 1);
        std::vector<int> targets, at;
        for (int u = 1; u <= 4 * n; ++u) {
            set_clocks(u);
            const size_t before = actors_of_kind(k_spore).size();
            update_actor_list();
            const auto spores = actors_of_kind(k_spore);
            for (size_t i = before; i < spores.size(); ++i) {
                targets.push_back(spores[i]->i6);
                at.push_back(u);
            }
        }
        EXPECT_EQ(targets, c.targets);
        for (int u : at) EXPECT_EQ((u - 1) % n, 0) << "spore at update " << u;
    }
}

// ---- The death -------------------------------------------------------------------------------------------

// From seed 1234 for each placement: 35 points and snd_explo2 on channel 1 on every beat of clock 7
// while it dies; a smoke puff (type 401, look 2) on every beat of clock 5 while i4 is below 32, its
// drift a, then b and c drawn in that order; at i4 33 the two rings of flashes and four gibs, each
// from a, b, c; gone at i4 40.
TEST_F(Breather, DiesFromSeed1234ForEachPlacement) {
    struct Case {
        int state;
        float a_low, a_high;
        float gib_dx, gib_dy, b_low, b_high;
    };
    const Case cases[] = {{0, -3, -2, -13, -16, -4, -2},
                          {1, -3, -2, 14, -16, 2, 4},
                          {2, 2, 3, -13, 16, -4, -2},
                          {3, 2, 3, 14, 16, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        fresh_area7({u"normal", 1});
        c_med& b = place(1000, 450, k_breather, c.state);
        b.damage = 13;
        b.last_hitter = 0;
        random_seed = 1234;
        Generator gen{1234};
        int puffs = 0, beats = 0;
        for (int u = 1; u <= 40; ++u) {
            SCOPED_TRACE(u);
            set_clocks(u);
            const size_t smoke_before = shots_of_type(k_smoke).size();
            const size_t gibs_before = shots_of_type(k_gib).size();
            behave(b);
            ASSERT_EQ(b.i4, u);
            if (anim_clock_7 == 0) ++beats;
            EXPECT_EQ(p1_score, 35 * beats);
            const auto smoke = shots_of_type(k_smoke);
            if (anim_clock_5 == 0 && u < 32) {
                const float a = gen.next(c.a_low, c.a_high);
                const float bb = gen.next(-20.0f, 20.0f);
                const float cc = gen.next(-16.0f, 16.0f);
                ASSERT_EQ(smoke.size(), smoke_before + 1);
                const c_pats& s = *smoke.back();
                EXPECT_EQ(s.x, std::trunc(1000.0f + cc));
                EXPECT_EQ(s.y, std::trunc(450.0f + bb));
                EXPECT_EQ(s.fa, a);
                EXPECT_EQ(s.state, 2);
                ++puffs;
            } else {
                EXPECT_EQ(smoke.size(), smoke_before);
            }
            const auto gibs = shots_of_type(k_gib);
            if (u == 33) {
                ASSERT_EQ(gibs.size(), 4u);
                for (const auto& g : gibs) {
                    const float a = gen.next(6.0f, 12.0f);
                    const float bb = gen.next(c.b_low, c.b_high);
                    const float cc = gen.next(1.0f, 3.0f);
                    EXPECT_EQ(g->x, 1000.0f + c.gib_dx);
                    EXPECT_EQ(g->y, 450.0f + c.gib_dy);
                    EXPECT_EQ(g->ib, static_cast<int>(a));
                    EXPECT_EQ(g->fb, bb);
                    EXPECT_EQ(g->fa, cc);
                    EXPECT_EQ(g->dir, 1);
                }
                const auto flashes = shots_of_type(k_flash);
                ASSERT_EQ(flashes.size(), 8u);
                const float angles[] = {0, 120, 240, 360, 50, 100, 150, 200};
                const int lives[] = {10, 10, 10, 10, 5, 7, 9, 11};
                for (size_t i = 0; i < 8; ++i) {
                    const c_pats& f = *flashes[i];
                    EXPECT_EQ(f.x, i < 4 ? 1004.0f : 1002.0f);
                    EXPECT_EQ(f.y, i < 4 ? 464.0f : 448.0f);
                    EXPECT_EQ(f.fa, angles[i]);
                    EXPECT_EQ(f.variant, 2);
                    EXPECT_EQ(f.fb, 2.0f);
                    EXPECT_EQ(f.ia, i < 4 ? 4 : 8);
                    EXPECT_EQ(f.ib, lives[i]);
                }
            } else {
                EXPECT_EQ(gibs.size(), gibs_before);
            }
            EXPECT_EQ(b.remove, u == 40 ? 1 : 0);
        }
        EXPECT_EQ(random_seed, gen.seed);
        EXPECT_EQ(puffs, 6);  // clock 5 at 5, 10 .. 30
        EXPECT_EQ(beats, 5);  // clock 7 at 7, 14 .. 35
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 5);
        started.clear();
    }
}

// Each beat pays its last hitter; a breather killed by no player's shot pays nobody.
TEST_F(Breather, PaysItsLastHitterOnEveryBeat) {
    struct Case {
        int hitter, p1, p2;
    };
    for (const Case& c : {Case{0, 210, 0}, Case{1, 0, 210}, Case{-1, 0, 0}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.hitter);
        fresh_area7({u"easy", 2});
        c_med& b = place(1000, 450, k_breather, 2);
        b.damage = 15;
        b.last_hitter = c.hitter;
        // Clock 7 wraps on 7, 14, .. 42: six beats fall inside a death from update 3 to 42.
        run_updates(b, 3, 42, set_clocks);
        EXPECT_EQ(b.remove, 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
    }
}

// ---- The spore -------------------------------------------------------------------------------------------

// It puffs one pixel an update out of the mouth (frame 2) for 29 updates; from its 30th it homes one
// pixel along its heading while its frame steps on clock 4. The timer steps on clock 5 modulo 3.
TEST_F(Breather, SporePuffsOutThenHomes) {
    for (int drift : {1, 2}) {
        SCOPED_TRACE(drift);
        fresh_area7({u"easy", 1});
        auto s = spawn_actor(1000, 400, k_spore, 0, 0, 0, drift, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        s->f1 = 90.0f;  // the contact pass would aim it; no player here
        const float side = drift == 1 ? -1.0f : 1.0f;
        for (int u = 1; u <= 29; ++u) {
            set_clocks(u);
            behave(*s);
            ASSERT_EQ(s->x, 1000.0f + side * static_cast<float>(u)) << u;
            ASSERT_EQ(s->y, 400.0f);
            ASSERT_EQ(s->frame, 2);
            EXPECT_EQ(s->timer, (u / 5) % 3);
            EXPECT_TRUE(s->shot_through);
        }
        set_clocks(30);
        behave(*s);
        EXPECT_EQ(s->i1, 0);
        EXPECT_FLOAT_EQ(s->x, 1000.0f + side * 29.0f + 1.0f);
        EXPECT_EQ(s->frame, 2) << "clock 4 is at 2";
        set_clocks(32);
        behave(*s);
        EXPECT_EQ(s->frame, 3);
        EXPECT_EQ(s->i14, 31);
        EXPECT_EQ(s->state, 0);
    }
}

// Through the actor pass it turns toward its player every update and closes in on him.
TEST_F(Breather, SporeHomesOnItsPlayer) {
    fresh_area7({u"normal", 2});
    auto s = spawn_actor(1000, 400, k_spore, 0, 0, 0, 1, 0, 0, 0, 1, 0.0f, 0.0f, 0.0f);
    place_player(0, 950.0f, 300.0f, 1, 3, 0, 0, 1, 1);
    place_player(1, 1100.0f, 450.0f, 1, 3, 0, 0, 1, 1);
    for (int u = 1; u <= 90; ++u) {
        set_clocks(u);
        update_actor_list();
        if (u >= 31) {
            // The heading it moves along next update is the one to player 2 (i6 1).
            ASSERT_FLOAT_EQ(s->f1, point_angle(s->x, s->y, 1112.0f, 467.0f)) << u;
        }
    }
    const float dist = std::hypot(s->x - 1112.0f, s->y - 467.0f);
    const float start = std::hypot(971.0f - 1112.0f, 400.0f - 467.0f);
    EXPECT_NEAR(dist, start - 61.0f, 0.5f);  // 61 homing steps, 30 to 90
}

// Leaving the view by more than its margins it bursts: an explosion (strip 1) where it is, heard
// only strictly inside the band from the view's top to 280 below it and while the view's top is
// above y 1395.
TEST_F(Breather, SporeBurstsLeavingTheViewHeardAboveTheArena) {
    struct Case {
        const char* what;
        float camera_y;
        int drift;             // 1 left, 2 right: a pixel before the test
        float x, y;            // where it stands after its step
        bool bursts, heard;
    };
    const Case cases[] = {
        {"10 left of the view", 300, 1, 890, 400, false, false},
        {"past 10 left", 300, 1, 889.5f, 400, true, true},
        {"330 right of it", 300, 2, 1230, 400, false, false},
        {"past 330 right", 300, 2, 1230.5f, 400, true, true},
        {"10 above it", 300, 1, 1000, 290, false, false},
        {"past 10 above", 300, 1, 1000, 289.5f, true, false},  // above the view's top: silent
        {"250 below it", 300, 1, 1000, 550, false, false},
        {"past 250 below", 300, 1, 1000, 550.5f, true, true},
        {"view's top at 1394", 1394, 1, 889, 1500, true, true},
        {"view's top at 1395", 1395, 1, 889, 1500, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area7({u"easy", 1});
        camera_y = c.camera_y;
        auto s = spawn_actor(0, 0, k_spore, 0, 0, 0, c.drift, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        s->x = c.x + (c.drift == 1 ? 1.0f : -1.0f);
        s->y = c.y;
        set_clocks(1);
        behave(*s);
        EXPECT_EQ(s->state, c.bursts ? 1 : 0);
        EXPECT_EQ(s->remove, c.bursts ? 1 : 0);
        const auto blasts = shots_of_type(k_explosion);
        ASSERT_EQ(blasts.size(), c.bursts ? 1u : 0u);
        if (c.bursts) {
            EXPECT_EQ(blasts[0]->x, std::trunc(c.x));
            EXPECT_EQ(blasts[0]->y, std::trunc(c.y));
            EXPECT_EQ(blasts[0]->state, 1);
        }
        EXPECT_EQ(heard(snd_explo5, sfx_channel_2), c.heard ? 1 : 0);
        started.clear();
    }
}

}  // namespace test_area7_breather
}  // namespace zv::test

namespace zv::test {
namespace test_area7_breather {

// ---- Drawn -----------------------------------------------------------------------------------------------

size_t shots_of_type_in_list(int type) {
    size_t n = 0;
    for (const auto& s : *enemy_shot_list)
        if (s->kind == type) ++n;
    return n;
}

std::vector<std::shared_ptr<c_med>> actors_of_kind_in_list(int kind) {
    std::vector<std::shared_ptr<c_med>> found;
    for (const auto& a : *actor_list)
        if (a->kind == kind) found.push_back(a);
    return found;
}

class BreatherDrawing : public ActorDrawWorld {
protected:
    static void start_area7(const char16_t* diff, int players) {
        current_area = 7;
        difficulty = diff;
        player_count = players;
        players_in_play = players;
        camera_x = 900.0f;
        camera_y = 300.0f;
    }
};

// From seed 1234 through the actor pass, the actor layer drawn after every update: the dying
// breather keeps showing its two pieces (back, then front with the mouth's spray in state 1) while
// its smoke comes out where the seed's draws put it, and from its 40th update it is drawn no more.
TEST_F(BreatherDrawing, ADeathDrawnUpdateByUpdateFromSeed1234) {
    start_area7(u"hard", 1);
    auto b = spawn_actor(1000, 450, k_breather, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    b->damage = 15;  // hard, one player: past 14
    random_seed = 1234;
    Generator gen{1234};
    int frame = 0;
    std::vector<int> smoke_at;
    for (int u = 1; u <= 42; ++u) {
        SCOPED_TRACE(u);
        set_clocks(u);
        const size_t smoke_before = shots_of_type_in_list(k_smoke);
        update_actor_list();
        if (u < 40 && anim_clock_10 == 0) frame = 1 - frame;
        if (shots_of_type_in_list(k_smoke) != smoke_before) {
            smoke_at.push_back(u);
            gen.next(-3.0f, -2.0f);
            const float y_off = gen.next(-20.0f, 20.0f);
            const float x_off = gen.next(-16.0f, 16.0f);
            const c_pats& s = *enemy_shot_list->last();
            EXPECT_EQ(s.x, std::trunc(1000.0f + x_off));
            EXPECT_EQ(s.y, std::trunc(450.0f + y_off));
        }
        if (u == 33)
            for (int gib = 0; gib < 4; ++gib) {
                gen.next(6.0f, 12.0f);
                gen.next(2.0f, 4.0f);
                gen.next(1.0f, 3.0f);
            }
        fw_draw_record_clear();
        draw_actor_layer();
        std::vector<std::string> pieces;
        for (const std::string& line : drawn())
            if (line.rfind("img_en_breather ", 0) == 0 || line.rfind("img_enemy_atlas2_71", 0) == 0)
                pieces.push_back(line);
        const std::vector<std::string> want =
            u < 40 ? std::vector<std::string>{"img_en_breather " + std::to_string(frame + 7) + " (1000,450)",
                                              "img_en_breather " + std::to_string(frame + 5) + " (1000,450)",
                                              "img_enemy_atlas2_71 " + std::to_string(frame + 2) + " (985,473)"}
                   : std::vector<std::string>{};
        EXPECT_EQ(pieces, want);
    }
    EXPECT_EQ(smoke_at, (std::vector<int>{5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(random_seed, gen.seed);
    EXPECT_EQ(p1_score, 35 * 5);
    EXPECT_TRUE(actors_of_kind_in_list(k_breather).empty());
}

// The same world played twice from seed 1234, once drawn after every update and once never drawn:
// two breathers breathing spores at two players, one shot down half-way. Drawing writes the
// breather's timer (4 + 5 x its placement) and nothing else; every other field of every actor and
// shot, the seed and the scores agree update by update.
TEST_F(BreatherDrawing, RunsWithAndWithoutDrawingAgree) {
    auto play = [this](bool drawing) {
        fresh_world();
        start_area7(u"hard", 2);
        random_seed = 1234;
        auto floor = spawn_actor(1000, 450, k_breather, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        auto ceiling = spawn_actor(1120, 330, k_breather, 0, 3, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        place_player(0, 960.0f, 420.0f, 1, 3, 0, 0, 1, 1);
        place_player(1, 1180.0f, 470.0f, 1, 3, 0, 0, 1, 1);
        std::vector<std::string> states;
        std::vector<int> ceiling_timers;
        for (int u = 1; u <= 200; ++u) {
            set_clock_periods(u, {{&anim_clock_4, 4}, {&anim_clock_5, 5}, {&anim_clock_7, 7}, {&anim_clock_10, 10},
                                  {&anim_clock_3, 3}, {&anim_clock_2, 2}});
            if (u == 100) {
                floor->damage = 30;
                floor->last_hitter = 1;
            }
            update_actor_list();
            if (drawing) {
                fw_draw_record_clear();
                draw_actor_layer();
            }
            std::ostringstream out;
            out << "seed " << random_seed << " scores " << p1_score << " " << p2_score << ";";
            for (const auto& a : *actor_list) {
                out << " kind " << a->kind << " (" << a->x << "," << a->y << ") s" << a->state << " f" << a->frame;
                if (a->kind != k_breather) out << " t" << a->timer;
                out << " i " << a->i1 << " " << a->i2 << " " << a->i4 << " " << a->i6 << " " << a->i7 << " " << a->i14
                    << " f1 " << a->f1 << " d" << a->damage << " r" << a->remove << ";";
            }
            for (const auto& s : *enemy_shot_list)
                out << " shot " << s->kind << " (" << s->x << "," << s->y << ") s" << s->state << " " << s->fa << " "
                    << s->fb << ";";
            states.push_back(out.str());
            ceiling_timers.push_back(ceiling->timer);
        }
        return std::make_pair(states, ceiling_timers);
    };
    const auto drawn_run = play(true);
    const auto plain_run = play(false);
    ASSERT_EQ(drawn_run.first.size(), plain_run.first.size());
    for (size_t u = 0; u < drawn_run.first.size(); ++u) ASSERT_EQ(drawn_run.first[u], plain_run.first[u]) << u + 1;
    EXPECT_EQ(drawn_run.second, std::vector<int>(200, 19));
    EXPECT_EQ(plain_run.second, std::vector<int>(200, 0));
    // The run saw spores and a death.
    int with_spores = 0;
    for (const std::string& state : plain_run.first) with_spores += state.find("kind 90") != std::string::npos ? 1 : 0;
    EXPECT_GT(with_spores, 0);
    EXPECT_EQ(p2_score, 35 * 5) << "the floor breather died from update 100 to 139, paying on five beats";
}

}  // namespace test_area7_breather
}  // namespace zv::test

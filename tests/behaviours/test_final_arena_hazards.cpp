// The final arena's hazards: the tremor vents (kind 109) with their puffs by the arena's step and
// their sway of the view, the swarmers (kind 119) with their size classes, turns, floor band and
// ends, and the burst of smoke and chunks where the escape ship lands (kind 126). Random values are
// checked against the game's generator run apart from the same seed, so a draw taken out of order
// shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "actors/hit_rectangles.h"
#include "actors/placement.h"
#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"

namespace zv::test {
namespace test_final_arena_hazards {

constexpr int k_vents = 109, k_swarmer = 119, k_burst = 126;
constexpr int k_puff = 106, k_swarmer_blast = 423, k_smoke = 401, k_chunk = 447;

// The vents as the arena's script makes them: the right vent at (8597, 1629), f3 0.7.
c_med& place_vents() { return *spawn_actor(8597, 1629, k_vents, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.7f); }

// A swarmer as the enemy-shot pass makes it: size class i6, heading f1.
c_med& place_swarmer(float x, float y, int size_class, float heading) {
    c_med& s = *spawn_actor(0, 0, k_swarmer, 0, 0, 0, 0, 0, 0, 0, size_class, heading, 0.0f, 0.0f);
    s.x = x;
    s.y = y;
    return s;
}

int whole(float v) { return static_cast<int>(v); }

class FinalArenaHazards : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        listen({&snd_explo5});
    }
};

// ---- Tremor vents ------------------------------------------------------------------------------------------

// Below step 24 both vents spit falling puffs, at 24 rising ones (ib 1), above it nothing. Each puff
// takes its draws in the order fb, fa, y offset, the right vent's first.
TEST_F(FinalArenaHazards, VentsPuffByTheArenasStepWithTheirDrawsInOrder) {
    struct Case {
        int progress;
        bool puffs;
        int ib;
    };
    const Case cases[] = {{0, true, 0}, {22, true, 0}, {23, true, 0}, {24, true, 1}, {25, false, 0}, {40, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.progress);
        fresh_world();
        area_progress = c.progress;
        c_med& vents = place_vents();
        random_seed = 1234;
        behave(vents);
        const auto puffs = shots_of_type(k_puff);
        if (!c.puffs) {
            EXPECT_TRUE(puffs.empty());
            EXPECT_EQ(random_seed, 1234) << "no draw";
            continue;
        }
        ASSERT_EQ(puffs.size(), 2u);
        Generator g{1234};
        struct Expected {
            float x, fa_from;
        };
        const Expected vents_expected[] = {{8597.0f, 0.5f}, {8381.0f, -2.5f}};
        for (size_t i = 0; i < 2; ++i) {
            const float fb = g.next(0.0f, 0.8f) - 0.3f;
            const float fa = g.next(0.0f, 2.0f) + vents_expected[i].fa_from;
            const float dy = g.next(0.0f, 34.0f);
            const c_pats& p = *puffs[i];
            EXPECT_EQ(p.x, vents_expected[i].x) << "puff " << i;
            EXPECT_EQ(p.y, static_cast<float>(whole(1629.0f + dy - 20.0f))) << "puff " << i;
            EXPECT_EQ(p.fa, fa) << "puff " << i;
            EXPECT_EQ(p.fb, fb) << "puff " << i;
            EXPECT_EQ(p.ib, c.ib) << "puff " << i;
            EXPECT_EQ(p.state, 0);
            EXPECT_EQ(p.variant, 0);
        }
        EXPECT_EQ(random_seed, g.seed) << "six draws";
    }
}

// The right vent's puffs drift right, the left one's left, 0.5 to 2.5 pixels an update; their
// heights stay within the 34 pixels from y - 20.
TEST_F(FinalArenaHazards, VentsPuffsSpreadAwayFromTheirWalls) {
    c_med& vents = place_vents();
    random_seed = 99;
    for (int u = 0; u < 300; ++u) behave(vents);
    const auto puffs = shots_of_type(k_puff);
    ASSERT_EQ(puffs.size(), 600u);
    for (const auto& p : puffs) {
        const bool right = p->x == 8597.0f;
        ASSERT_TRUE(right || p->x == 8381.0f) << p->x;
        EXPECT_GE(p->fa, right ? 0.5f : -2.5f);
        EXPECT_LT(p->fa, right ? 2.5f : -0.5f);
        EXPECT_GE(p->fb, -0.3f);
        EXPECT_LT(p->fb, 0.5f);
        EXPECT_GE(p->y, 1609.0f);
        EXPECT_LE(p->y, 1642.0f);
    }
}

// The view holds still for the pair's first 30 updates and moves from the 31st, only while the
// floor climbs (below step 24); the pair never removes itself.
TEST_F(FinalArenaHazards, TheSwayStartsOnThe31stUpdateBelowStep24) {
    struct Case {
        int progress;
        bool sways;
    };
    for (const Case& c : {Case{0, true}, Case{23, true}, Case{24, false}, Case{25, false}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.progress);
        fresh_world();
        area_progress = c.progress;
        camera_x = 8328.0f;
        camera_y = 1395.0f;
        c_med& vents = place_vents();
        for (int u = 1; u <= 30; ++u) behave(vents);
        EXPECT_EQ(vents.i2, 30);
        EXPECT_EQ(camera_x, 8328.0f);
        EXPECT_EQ(camera_y, 1395.0f);
        EXPECT_EQ(vents.f3, 0.7f);
        behave(vents);
        EXPECT_EQ(vents.i2, 31);
        if (c.sways) {
            EXPECT_EQ(camera_x, 8328.0f + 0.7f) << "right at 0.7";
            EXPECT_EQ(camera_y, 1395.0f) << "f2 starts at 0";
            EXPECT_EQ(vents.f3, 0.7f) << "held at its limit";
            EXPECT_EQ(vents.frame, 1) << "and turning back";
            EXPECT_EQ(vents.f2, 0.01f);
            EXPECT_EQ(vents.i1, 0);
        } else {
            EXPECT_EQ(camera_x, 8328.0f);
            EXPECT_EQ(camera_y, 1395.0f);
            EXPECT_EQ(vents.f3, 0.7f);
            EXPECT_EQ(vents.frame, 0);
        }
        for (int u = 32; u <= 1000; ++u) behave(vents);
        EXPECT_EQ(vents.remove, 0);
    }
}

// Each speed moves its axis first and then swings by 0.01; reaching a limit it is held there and
// its flag flips; a flag neither 0 nor 1 leaves the speed as it is.
TEST_F(FinalArenaHazards, SwayClampsEachSpeedAtItsLimitAndFlipsItsFlag) {
    struct Case {
        const char* name;
        float f3;
        int frame;
        float f2;
        int i1;
        float f3_after;
        int frame_after;
        float f2_after;
        int i1_after;
    };
    const Case cases[] = {
        {"both growing", 0.2f, 0, -0.1f, 0, 0.2f + 0.01f, 0, -0.1f + 0.01f, 0},
        {"both shrinking", 0.2f, 1, -0.1f, 1, 0.2f - 0.01f, 1, -0.1f - 0.01f, 1},
        {"growing past the limits", 0.695f, 0, 0.495f, 0, 0.7f, 1, 0.5f, 1},
        {"shrinking past the limits", -0.695f, 1, -0.495f, 1, -0.7f, 0, -0.5f, 0},
        {"held at the limits", 0.7f, 0, -0.5f, 1, 0.7f, 1, -0.5f, 0},
        {"leaving the limits", 0.7f, 1, -0.5f, 0, 0.7f - 0.01f, 1, -0.5f + 0.01f, 0},
        {"short of the limits", 0.685f, 0, -0.485f, 1, 0.685f + 0.01f, 0, -0.485f - 0.01f, 1},
        {"an unknown flag", 0.3f, 2, 0.1f, -1, 0.3f, 2, 0.1f, -1},
        {"an unknown flag past a limit", 0.9f, 2, -0.6f, 5, 0.7f, 1, -0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        camera_x = 8000.0f;
        camera_y = 1400.0f;
        c_med& vents = place_vents();
        vents.i2 = 40;
        vents.f3 = c.f3, vents.frame = c.frame, vents.f2 = c.f2, vents.i1 = c.i1;
        behave(vents);
        EXPECT_EQ(camera_x, 8000.0f + c.f3) << "moved by the speed it had";
        EXPECT_EQ(camera_y, 1400.0f + c.f2);
        EXPECT_FLOAT_EQ(vents.f3, c.f3_after);
        EXPECT_EQ(vents.frame, c.frame_after);
        EXPECT_FLOAT_EQ(vents.f2, c.f2_after);
        EXPECT_EQ(vents.i1, c.i1_after);
    }
}

// With the spawn values the view swings back and forth across where it stood: the speed across
// runs from +0.7 down to -0.7 and back (held at each end for an update), the view 25.55 pixels
// right and 24.15 left at most; the speed up and down runs from 0 to 0.5 (reached on the 81st
// update: fifty steps of 0.01 fall just short in single precision) and back to -0.5, so the view
// goes down 25.5 pixels at most and never above where it stood.
TEST_F(FinalArenaHazards, TheViewSwingsBackAndForth) {
    camera_x = 8328.0f;
    camera_y = 1395.0f;
    c_med& vents = place_vents();
    float min_x = camera_x, max_x = camera_x, min_y = camera_y, max_y = camera_y;
    int x_turns = 0, y_turns = 0;
    int frame = vents.frame, i1 = vents.i1;
    for (int u = 1; u <= 1100; ++u) {
        behave(vents);
        min_x = std::min(min_x, camera_x), max_x = std::max(max_x, camera_x);
        min_y = std::min(min_y, camera_y), max_y = std::max(max_y, camera_y);
        ASSERT_LE(std::fabs(vents.f3), 0.7f) << u;
        ASSERT_LE(std::fabs(vents.f2), 0.5f) << u;
        x_turns += vents.frame != frame ? 1 : 0;
        y_turns += vents.i1 != i1 ? 1 : 0;
        frame = vents.frame, i1 = vents.i1;
    }
    EXPECT_NEAR(max_x - 8328.0f, 25.55f, 0.05f);
    EXPECT_NEAR(8328.0f - min_x, 24.15f, 0.05f);
    EXPECT_NEAR(max_y - 1395.0f, 25.5f, 0.05f);
    EXPECT_NEAR(min_y, 1395.0f, 0.01f);
    EXPECT_EQ(x_turns, 8) << "a turn about every 141 updates from the 31st";
    EXPECT_EQ(y_turns, 11) << "a turn about every 101 updates from the 81st";
}

// ---- Swarmers ------------------------------------------------------------------------------------------------

// The size class sets the hit square and the frame offset each update; an unknown class sets
// nothing.
TEST_F(FinalArenaHazards, SwarmerSizeClasses) {
    struct Case {
        int i6;
        int side, half, offset;
    };
    const Case cases[] = {{0, 16, 8, 0}, {1, 12, 6, 2}, {2, 10, 5, 4}, {3, 77, 78, 79}, {-1, 77, 78, 79}};
    camera_x = 8300.0f;
    camera_y = 1400.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.i6);
        c_med& s = place_swarmer(8400.0f, 1500.0f, c.i6, 0.0f);
        s.i14 = 77, s.i18 = 78, s.timer = 79;
        behave(s);
        EXPECT_EQ(s.i14, c.side);
        EXPECT_EQ(s.i18, c.half);
        EXPECT_EQ(s.timer, c.offset);
        EXPECT_EQ(s.state, 0);
        EXPECT_TRUE(s.shot_through);
    }
}

// Half a pixel an update along the heading: 0 is straight down, 90 right; the wings beat on
// anim_clock_4.
TEST_F(FinalArenaHazards, SwarmerFliesHalfAPixelAlongItsHeading) {
    struct Case {
        float heading;
        float dx, dy;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.5f}, {90.0f, 0.5f, 0.0f}, {180.0f, 0.0f, -0.5f},
                          {270.0f, -0.5f, 0.0f}, {45.0f, 0.35355f, 0.35355f}, {-30.0f, -0.25f, 0.43301f}};
    camera_x = 8300.0f;
    camera_y = 1400.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading);
        c_med& s = place_swarmer(8400.0f, 1500.0f, 1, c.heading);
        for (int u = 1; u <= 8; ++u) {
            anim_clock_4 = u % 4;
            behave(s);
            EXPECT_EQ(s.frame, (u / 4) % 2) << u;
        }
        EXPECT_NEAR(s.x, 8400.0f + 8.0f * c.dx, 1e-3f);
        EXPECT_NEAR(s.y, 1500.0f + 8.0f * c.dy, 1e-3f);
        EXPECT_EQ(s.f1, c.heading) << "no turn yet";
    }
}

// The turn changes when the timer reaches 40: rnd(3) - 1.5, then the timer restarts at int(rnd(-20)),
// and the new turn already turns that update.
TEST_F(FinalArenaHazards, SwarmerTakesANewTurnAt40) {
    struct Case {
        int timer;
        bool turns;
    };
    camera_x = 8300.0f;
    camera_y = 1400.0f;
    for (const Case& c : {Case{37, false}, Case{38, false}, Case{39, true}, Case{-5, false}, Case{40, false}}) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timer);
        c_med& s = place_swarmer(8400.0f, 1500.0f, 0, 10.0f);
        s.i4 = c.timer;
        s.f9 = 0.25f;
        random_seed = 1234;
        behave(s);
        if (!c.turns) {
            EXPECT_EQ(s.i4, c.timer + 1);
            EXPECT_EQ(s.f9, 0.25f);
            EXPECT_EQ(s.f1, 10.25f);
            EXPECT_EQ(random_seed, 1234);
            continue;
        }
        Generator g{1234};
        const float turn = g.next(0.0f, 3.0f) - 1.5f;
        const int restart = whole(g.next(0.0f, -20.0f));
        EXPECT_EQ(s.f9, turn);
        EXPECT_EQ(s.i4, restart);
        EXPECT_EQ(s.f1, 10.0f + turn);
        EXPECT_EQ(random_seed, g.seed);
    }
}

// Over many seeds: the first turn comes on update 40, each next one 40 to 59 updates after the one
// before, by the timer's restart, and the turns lie in [-1.5, 1.5).
TEST_F(FinalArenaHazards, SwarmerTurnsChangeEvery40To59Updates) {
    for (int seed : {1, 1234, -7, 555555, 2024}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        fresh_world();
        camera_x = 8000.0f;
        camera_y = 1000.0f;
        c_med& s = place_swarmer(8150.0f, 1100.0f, 2, 0.0f);
        random_seed = seed;
        Generator g{seed};
        int last_turn = 0, expected_next = 40;
        for (int u = 1; u <= 400; ++u) {
            const int seed_before = random_seed;
            behave(s);
            s.y = 1100.0f, s.x = 8150.0f;  // held in place
            if (random_seed == seed_before) {
                ASSERT_NE(u, expected_next);
                continue;
            }
            ASSERT_EQ(u, expected_next);
            const float turn = g.next(0.0f, 3.0f) - 1.5f;
            const int restart = whole(g.next(0.0f, -20.0f));
            EXPECT_EQ(s.f9, turn);
            EXPECT_GE(turn, -1.5f);
            EXPECT_LT(turn, 1.5f);
            EXPECT_GE(restart, -19);
            EXPECT_LE(restart, 0);
            if (last_turn > 0) {
                EXPECT_GE(u - last_turn, 40);
                EXPECT_LE(u - last_turn, 59);
            }
            last_turn = u;
            expected_next = u + 40 - restart;
        }
    }
}

// One hit: 20 points to the last hitter (none for a hitter other than 0 or 1), the blast at its
// whole-pixel position, the sound, and gone, lowering swarmer_count once.
TEST_F(FinalArenaHazards, AHitSwarmerPaysTwentyAndGoes) {
    struct Case {
        int hitter;
        int p1, p2;
    };
    for (const Case& c : {Case{0, 20, 0}, Case{1, 0, 20}, Case{2, 0, 0}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "hitter " << c.hitter);
        fresh_world();
        listen({&snd_explo5});
        camera_x = 8300.0f;
        camera_y = 1400.0f;
        swarmer_count = 3;
        c_med& s = place_swarmer(8400.7f, 1500.2f, 1, 0.0f);
        s.state = 1;
        s.last_hitter = c.hitter;
        behave(s);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        const auto blast = shots_of_type(k_swarmer_blast);
        ASSERT_EQ(blast.size(), 1u);
        EXPECT_EQ(blast[0]->x, 8400.0f);
        EXPECT_EQ(blast[0]->y, 1500.0f) << "after its half-pixel move";
        EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
        EXPECT_EQ(s.state, 2);
        EXPECT_EQ(s.remove, 1);
        EXPECT_EQ(swarmer_count, 2);
    }
}

// Gone past 340 to the right of the view's left edge, 20 to its left, 260 below its top and 20
// above it (after the update's move; the edges themselves still count as in view): no points, no
// blast, one count off.
TEST_F(FinalArenaHazards, ASwarmerLeavingTheViewIsGone) {
    struct Case {
        const char* name;
        float x, y, heading;  // y before the half-pixel move down (heading 0)
        bool gone;
    };
    const Case cases[] = {
        {"right edge", 8640.0f, 1500.0f, 0.0f, false},  {"past the right edge", 8640.5f, 1500.0f, 0.0f, true},
        {"left edge", 8280.0f, 1500.0f, 0.0f, false},   {"past the left edge", 8279.5f, 1500.0f, 0.0f, true},
        {"bottom edge", 8350.0f, 1659.5f, 0.0f, false}, {"past the bottom edge", 8350.0f, 1660.0f, 0.0f, true},
        {"top edge", 8350.0f, 1379.5f, 0.0f, false},    {"past the top edge", 8350.0f, 1379.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        listen({&snd_explo5});
        camera_x = 8300.0f;
        camera_y = 1400.0f;
        swarmer_count = 5;
        c_med& s = place_swarmer(c.x, c.y, 0, c.heading);
        s.last_hitter = 0;
        behave(s);
        EXPECT_EQ(s.state, c.gone ? 2 : 0);
        EXPECT_EQ(s.remove, c.gone ? 1 : 0);
        EXPECT_EQ(swarmer_count, c.gone ? 4 : 5);
        EXPECT_EQ(p1_score, 0);
        EXPECT_TRUE(shots_of_type(k_swarmer_blast).empty());
        EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 0);
    }
}

// Hit in the update it leaves the view: it still pays, and the count drops once.
TEST_F(FinalArenaHazards, HitWhileLeavingTheViewPaysAndCountsOnce) {
    camera_x = 8300.0f;
    camera_y = 1400.0f;
    swarmer_count = 2;
    c_med& s = place_swarmer(8700.0f, 1500.0f, 2, 0.0f);
    s.state = 1;
    s.last_hitter = 1;
    behave(s);
    EXPECT_EQ(p2_score, 20);
    EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
    EXPECT_EQ(swarmer_count, 1);
    EXPECT_EQ(s.remove, 1);
}

// Through the hit pass: a player shot on a swarmer strikes it down (state 1, its owner the last
// hitter), and the swarmer pays its owner in its next update. A plain shot is spent on it; the
// charged blast, which spares the actors that let shots through, flies on.
TEST_F(FinalArenaHazards, OneShotStrikesASwarmerDown) {
    struct Case {
        int size_class;
        int shot_type;
        int shot_state;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 1, 1}, Case{1, 429, 0}}) {
        SCOPED_TRACE(testing::Message() << "class " << c.size_class << ", shot " << c.shot_type);
        fresh_world();
        listen({&snd_explo5});
        camera_x = 8300.0f;
        camera_y = 1400.0f;
        swarmer_count = 1;
        c_med& s = place_swarmer(8400.0f, 1500.0f, c.size_class, 0.0f);
        behave(s);
        auto shot = place_player_shot(c.shot_type, s.x + 0.5f, s.y + 0.5f, 0, 0, 1);
        check_player_shots_on_actor(s);
        EXPECT_EQ(s.state, 1);
        EXPECT_EQ(s.last_hitter, 1);
        EXPECT_EQ(shot->state, c.shot_state);
        EXPECT_EQ(p2_score, 0) << "paid in the swarmer's own update";
        behave(s);
        EXPECT_EQ(p2_score, 20);
        EXPECT_EQ(swarmer_count, 0);
        EXPECT_EQ(s.remove, 1);
    }
}

// Through the actor pass: a swarmer shot by a player's shot is gone in the next update, once, and
// the list forgets it; the one beside it flies on.
TEST_F(FinalArenaHazards, ThroughTheActorPassEachEndCountsOnce) {
    camera_x = 8300.0f;
    camera_y = 1400.0f;
    swarmer_count = 2;
    place_swarmer(8400.0f, 1500.0f, 0, 0.0f);
    place_swarmer(8500.0f, 1500.0f, 1, 0.0f);
    update_actor_list();
    ASSERT_EQ(actors_of_kind(k_swarmer).size(), 2u);
    auto hit = actors_of_kind(k_swarmer)[0];
    hit->state = 1;  // as the hit pass leaves it
    hit->last_hitter = 0;
    update_actor_list();
    EXPECT_EQ(swarmer_count, 1);
    EXPECT_EQ(p1_score, 20);
    const auto left = actors_of_kind(k_swarmer);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->x, 8500.0f);
    for (int u = 0; u < 5; ++u) update_actor_list();
    EXPECT_EQ(swarmer_count, 1);
    EXPECT_EQ(p1_score, 20);
}

// The floor band: at y 1633 or lower, with 8383 < x < 8593, i7 is 1 and the swarmer is set down to
// 1635 (one lower stays where it is); outside those x it flies on.
TEST_F(FinalArenaHazards, SwarmerFloorBand) {
    struct Case {
        float x, y;  // after the half-pixel move down
        int i7;
        float y_after;
    };
    const Case cases[] = {
        {8400.0f, 1632.5f, 0, 1632.5f}, {8400.0f, 1633.0f, 1, 1635.0f}, {8400.0f, 1634.5f, 1, 1635.0f},
        {8400.0f, 1635.0f, 1, 1635.0f}, {8400.0f, 1640.0f, 1, 1640.0f}, {8383.0f, 1634.0f, 0, 1634.0f},
        {8383.5f, 1634.0f, 1, 1635.0f}, {8593.0f, 1634.0f, 0, 1634.0f}, {8592.5f, 1634.0f, 1, 1635.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        fresh_world();
        camera_x = 8300.0f;
        camera_y = 1420.0f;
        c_med& s = place_swarmer(c.x, c.y - 0.5f, 0, 0.0f);
        s.i7 = 1 - c.i7;
        behave(s);
        EXPECT_EQ(s.i7, c.i7);
        EXPECT_EQ(s.y, c.y_after);
        EXPECT_EQ(s.state, 0);
    }
    // Heading up on the band it cannot rise above 1635; off the band's x it rises.
    fresh_world();
    camera_x = 8300.0f;
    camera_y = 1420.0f;
    c_med& on = place_swarmer(8450.0f, 1636.0f, 1, 180.0f);
    c_med& off = place_swarmer(8350.0f, 1636.0f, 1, 180.0f);
    for (int u = 1; u <= 10; ++u) {
        behave(on);
        behave(off);
    }
    EXPECT_EQ(on.y, 1635.0f);
    EXPECT_EQ(on.i7, 1);
    EXPECT_NEAR(off.y, 1631.0f, 1e-3f);
    EXPECT_EQ(off.i7, 0);
}

// ---- The debris burst ----------------------------------------------------------------------------------------

// In its one update: eleven smokes 20 pixels apart from x - 97 at y + rnd(16) - 8 (draws fb, fa, y
// offset), the six chunks of the floor, and gone.
TEST_F(FinalArenaHazards, TheBurstThrowsElevenSmokesAndSixChunks) {
    c_med& burst = *spawn_actor(8488, 1629, k_burst, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    random_seed = 1234;
    behave(burst);
    EXPECT_EQ(burst.remove, 1);
    const auto smokes = shots_of_type(k_smoke);
    ASSERT_EQ(smokes.size(), 11u);
    Generator g{1234};
    for (size_t i = 0; i < smokes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "smoke " << i);
        const float fb = g.next(0.0f, 2.0f) - 1.0f;
        const float fa = g.next(0.0f, 2.0f) + 5.0f;
        const float dy = g.next(0.0f, 16.0f);
        EXPECT_EQ(smokes[i]->x, 8488.0f - 97.0f + 20.0f * static_cast<float>(i));
        EXPECT_EQ(smokes[i]->y, static_cast<float>(whole(1629.0f + dy - 8.0f)));
        EXPECT_EQ(smokes[i]->fa, fa);
        EXPECT_EQ(smokes[i]->fb, fb);
        EXPECT_EQ(smokes[i]->ib, 0);
    }
    EXPECT_EQ(random_seed, g.seed) << "33 draws, none for the chunks";
    struct Chunk {
        float x, y, fa, fb;
        int ib;
    };
    const Chunk chunks[] = {{8408, 1627, -2.5f, 2.4f, 0}, {8449, 1629, -1.5f, 3.0f, 1}, {8492, 1625, -0.4f, 3.5f, 2},
                            {8531, 1628, 1.0f, 3.2f, 3},  {8556, 1627, 1.8f, 2.7f, 4},  {8581, 1628, 2.4f, 2.0f, 5}};
    const auto thrown = shots_of_type(k_chunk);
    ASSERT_EQ(thrown.size(), std::size(chunks));
    for (size_t i = 0; i < thrown.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "chunk " << i);
        EXPECT_EQ(thrown[i]->x, chunks[i].x);
        EXPECT_EQ(thrown[i]->y, chunks[i].y);
        EXPECT_EQ(thrown[i]->fa, chunks[i].fa);
        EXPECT_EQ(thrown[i]->fb, chunks[i].fb);
        EXPECT_EQ(thrown[i]->ib, chunks[i].ib);
    }
    // All of it in the one update, through the actor pass too.
    fresh_world();
    spawn_actor(8488, 1629, k_burst, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    update_actor_list();
    EXPECT_TRUE(actors_of_kind(k_burst).empty());
    EXPECT_EQ(shots_of_type(k_smoke).size(), 11u);
    EXPECT_EQ(shots_of_type(k_chunk).size(), 6u);
}

// ---- A swarmer's flight as drawn ---------------------------------------------------------------------------

// From seed 1234, a swarmer of class 1 heading 30 degrees is drawn every update at its position,
// frame 2 or 3 by its wings: straight for its first 39 updates, turning from its 40th by the first
// draw, and taking its second turn when the restarted timer reaches 40 again. (It flies near the
// level's origin, where a float holds its position to a few millionths.)
class SwarmerFlightDrawn : public ActorDrawWorld {};

TEST_F(SwarmerFlightDrawn, ASwarmersTurnAgainstTheDrawsFromSeed1234) {
    auto s = spawn_actor(100, 60, k_swarmer, 0, 0, 0, 0, 0, 0, 0, 1, 30.0f, 0.0f, 0.0f);
    random_seed = 1234;
    // The draws the swarmer must make, from the game's generator: turns and restarts.
    Generator g{1234};
    const float first_turn = g.next(0.0f, 3.0f) - 1.5f;
    const int first_restart = whole(g.next(0.0f, -20.0f));
    const float second_turn = g.next(0.0f, 3.0f) - 1.5f;
    const int second_restart = whole(g.next(0.0f, -20.0f));
    const int second_turn_at = 40 + 40 - first_restart;
    // As recorded: a turn of 0.643 degrees an update, the timer back at -4, so the second turn on
    // update 84.
    EXPECT_NEAR(first_turn, 0.642923f, 1e-5f);
    EXPECT_EQ(first_restart, -4);
    EXPECT_EQ(second_turn_at, 84);
    struct Drawn {
        int frame;
        float x, y;
    };
    std::vector<Drawn> seen;
    const int last = second_turn_at + 5;
    for (int u = 1; u <= last; ++u) {
        anim_clock_4 = u % 4;
        actor_behaviour_for(k_swarmer)(*s);
        current_actor = s;
        fw_draw_record_clear();
        draw_actor();
        const auto& record = fw_draw_record();
        ASSERT_EQ(record.size(), 1u) << u;
        ASSERT_EQ(slot_name(record[0].image), "img_en_boss9_atlas_36");
        seen.push_back({record[0].frame, record[0].x, record[0].y});
    }
    // An independent flight: heading in degrees, half a pixel an update, turns as drawn above.
    double x = 100.0, y = 60.0, heading = 30.0, turn = 0.0;
    for (int u = 1; u <= last; ++u) {
        SCOPED_TRACE(testing::Message() << "update " << u);
        const double radians = heading * 3.14159265358979 / 180.0;
        x += 0.5 * std::sin(radians);
        y += 0.5 * std::cos(radians);
        if (u == 40) turn = first_turn;
        if (u == second_turn_at) turn = second_turn;
        heading += turn;
        const Drawn& d = seen[static_cast<size_t>(u - 1)];
        EXPECT_EQ(d.frame, 2 + (u / 4) % 2);
        EXPECT_NEAR(d.x, x, 1e-3);
        EXPECT_NEAR(d.y, y, 1e-3);
    }
    // Straight along 30 degrees through its 40th update, off that line after it.
    const Drawn& a = seen[0];
    const Drawn& b = seen[39];
    const Drawn& c = seen[79];
    EXPECT_NEAR((b.x - a.x) / (b.y - a.y), std::tan(30.0 * 3.14159265358979 / 180.0), 1e-4);
    EXPECT_GT(std::fabs((c.x - a.x) / (c.y - a.y) - std::tan(30.0 * 3.14159265358979 / 180.0)), 1e-2);
    EXPECT_EQ(s->f9, second_turn);
    EXPECT_EQ(s->i4, second_restart + 5);
    EXPECT_EQ(random_seed, g.seed) << "four draws in all";
}

}  // namespace test_final_arena_hazards
}  // namespace zv::test

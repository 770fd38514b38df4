// Area 7's sources of enemies. The burst emitters (kinds 73 and 85): their cycle and burst sizes by
// difficulty and players (fixed, alternating, drawn), the shots of a burst spaced by their drawn
// gaps, the emitter at x 4964 held until the view reaches x 3770, kind 73 silent while its box
// touches the grown view (and below y 1350 before the checkpoint step), right-runners only from
// behind the view, and kind 85's window. The soldier post (kind 82): its period by difficulty, its
// reach, a post far behind the view that keeps sending, and the soldier its shot carries. The patrol
// shooter (kind 96): its cycle and residues by difficulty, the target flipping at 60 (also before the
// ride), its conditions (the ride, i6, the view's top - 10), its patrol by state, its hit limit at N
// and N + 1 and its burst of sparks against the draws from seed 1234.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/actor_passes.h"
#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area7_emitters {

constexpr int k_emitter_a = 73, k_post = 82, k_emitter_b = 85;
constexpr int k_mutant_carrier = 64, k_soldier_carrier = 8;

using test::Generator;

class Area7Emitters : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        start_game({u"easy", 1});
        current_area = 7;
        camera_x = 0.0f;
        camera_y = 0.0f;
    }

    void fresh_area7(const GameSetup& setup) {
        fresh(setup);
        current_area = 7;
        camera_x = 0.0f;
        camera_y = 0.0f;
    }

    // The updates (1 = the first) in which the actor's behaviour fired a shot of `type`.
    static std::vector<int> firing_updates(c_med& actor, int type, int updates) {
        std::vector<int> at;
        for (int u = 1; u <= updates; ++u) {
            const size_t before = shots_of_type(type).size();
            behave(actor);
            const size_t after = shots_of_type(type).size();
            for (size_t i = before; i < after; ++i) at.push_back(u);
        }
        return at;
    }
};

// How a column picks a burst's extra shots.
struct Burst {
    int period;
    int fixed;        // >= 0: this many every burst
    int alternating;  // 1: 1, 2, 1, 2 ...
    int low, high;    // else the whole part of a draw in [low, high)
};

// The shots three bursts must fire from seed 1234: armed as the cycle counter becomes 1 (updates 1,
// 1 + period, 1 + 2 x period), each first shot one update later, and each later one 26 - int(-20 r)
// updates after the one before, r the gap drawn as the burst clock passed 25. The last gap draw of a
// burst ends it.
std::vector<int> expected_shots(const Burst& b, int bursts, std::vector<int>& sizes) {
    Generator gen{1234};
    std::vector<int> at;
    int alternation = 0;
    for (int k = 0; k < bursts; ++k) {
        const int armed = 1 + k * b.period;
        int extra = 0;
        if (b.fixed >= 0) {
            extra = b.fixed;
        } else if (b.alternating == 1) {
            extra = alternation + 1;
            alternation = 1 - alternation;
        } else {
            extra = static_cast<int>(gen.next(static_cast<float>(b.low), static_cast<float>(b.high)));
        }
        sizes.push_back(extra + 1);
        int shot = armed + 1;
        for (int s = 0; s <= extra; ++s) {
            at.push_back(shot);
            const int restart = static_cast<int>(gen.next(0.0f, 1.0f) * -20.0f);
            shot += 24 + (2 - restart);
        }
    }
    return at;
}

TEST_F(Area7Emitters, BurstsFollowTheCycleAndTheirSizesByDifficultyAndPlayers) {
    struct Case {
        int kind;
        Burst bursts[6];
    };
    const Case cases[] = {
        {k_emitter_a,
         {{260, 1, 0, 0, 0}, {250, -1, 1, 0, 0}, {280, -1, 1, 0, 0}, {230, -1, 1, 0, 0}, {315, 2, 0, 0, 0},
          {265, 2, 0, 0, 0}}},
        {k_emitter_b,
         {{215, 1, 0, 0, 0}, {240, -1, 0, 1, 3}, {220, -1, 0, 1, 3}, {220, 2, 0, 0, 0}, {270, 2, 0, 0, 0},
          {270, -1, 0, 2, 4}}},
    };
    for (const Case& c : cases) {
        for (int col = 0; col < 6; ++col) {
            const GameSetup& setup = k_six_columns[col];
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << describe(setup));
            fresh_area7(setup);
            // Kind 73 far right of the view, sending mutants left; kind 85 inside its window.
            c_med& emitter = c.kind == k_emitter_a ? place(2000, 100, k_emitter_a, 2) : place(300, 100, k_emitter_b, 1);
            random_seed = 1234;
            const Burst& b = c.bursts[col];
            std::vector<int> sizes;
            const std::vector<int> want = expected_shots(b, 3, sizes);
            const std::vector<int> got = firing_updates(emitter, k_mutant_carrier, 3 * b.period);
            EXPECT_EQ(got, want);
            if (b.fixed < 0 && b.alternating == 0) {
                // Both sizes of a drawn burst can come; the sizes stay inside the draw.
                for (int size : sizes) {
                    if (size < b.low + 1 || size > b.high) { ADD_FAILURE() << "burst of " << size; }
                }
            }
            for (const auto& shot : shots_of_type(k_mutant_carrier)) {
                if (shot->x != emitter.x) { EXPECT_EQ(shot->x, emitter.x); }
                if (shot->y != emitter.y) { EXPECT_EQ(shot->y, emitter.y); }
                if (shot->variant != emitter.state) { EXPECT_EQ(shot->variant, emitter.state); }
            }
        }
    }
}

// The alternation of kind 73: bursts of 2 and 3 shots in turn on easy with two players, starting
// with 2.
TEST_F(Area7Emitters, AlternatingBurstsGrowAndShrinkInTurn) {
    fresh_area7({u"easy", 2});
    c_med& emitter = place(2000, 100, k_emitter_a, 2);
    std::vector<int> sizes;
    for (int burst = 0; burst < 4; ++burst) {
        const size_t before = shots_of_type(k_mutant_carrier).size();
        for (int u = 0; u < 250; ++u) behave(emitter);
        sizes.push_back(static_cast<int>(shots_of_type(k_mutant_carrier).size() - before));
    }
    EXPECT_EQ(sizes, (std::vector<int>{2, 3, 2, 3}));
}

// Held (i6) or with a difficulty no row knows, the cycle stands still and no burst is armed.
TEST_F(Area7Emitters, HeldOrUnknownDifficultyArmsNothing) {
    for (int kind : {k_emitter_a, k_emitter_b}) {
        SCOPED_TRACE(kind);
        fresh_area7({u"normal", 1});
        c_med& held = place(300, 100, kind, 2);
        held.i6 = 1;
        EXPECT_TRUE(firing_updates(held, k_mutant_carrier, 600).empty());
        EXPECT_EQ(held.frame, 0);
        fresh_area7({u"insane", 1});
        c_med& unknown = place(300, 100, kind, 2);
        if (kind == k_emitter_a) unknown.x = 2000.0f;
        EXPECT_TRUE(firing_updates(unknown, k_mutant_carrier, 600).empty());
        EXPECT_EQ(unknown.frame, 0);
        fresh_area7({u"normal", 3});
        c_med& three = place(300, 100, kind, 2);
        if (kind == k_emitter_a) three.x = 2000.0f;
        EXPECT_TRUE(firing_updates(three, k_mutant_carrier, 600).empty());
    }
}

// The emitter standing at exactly x 4964 keeps its shot clock at 0 while the view's left edge is
// left of 3770; one a pixel away is not held.
TEST_F(Area7Emitters, EmitterAt4964WaitsForTheView) {
    struct Case {
        float x;
        float camera;
        bool fires;
    };
    const Case cases[] = {{4964.0f, 3769.0f, false}, {4964.0f, 3769.9f, false}, {4964.0f, 3770.0f, true},
                          {4965.0f, 3769.0f, true},  {4963.0f, 3000.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", view at " << c.camera);
        fresh_area7({u"easy", 1});
        camera_x = c.camera;
        c_med& emitter = place(0, 100, k_emitter_a, 2);
        emitter.x = c.x;
        const std::vector<int> at = firing_updates(emitter, k_mutant_carrier, 100);
        EXPECT_EQ(!at.empty(), c.fires);
        if (c.fires) {
            if (!at.empty()) { EXPECT_EQ(at[0], 2); }
        }
    }
}

// Kind 73's box (x - 7, y - 14, 15 by 35) against the view grown by 15: silent while it touches
// (edges count), also below y 1350 until the checkpoint step 4. One that sends its mutants right
// (state 1) fires only from behind the view's left edge; state 2 from either side.
TEST_F(Area7Emitters, Kind73IsSilentInViewAndBelowTheCheckpoint) {
    struct Case {
        const char* what;
        int state;
        float cam_x, cam_y;  // relative to the emitter at (1000, 500)
        int progress;
        float y;
        bool fires;
        int held;  // i7 as the emitter leaves it
    };
    const Case cases[] = {
        {"right edge touches", 2, -342.0f, -100.0f, 0, 500.0f, false, 1},
        {"a pixel right of the view", 2, -343.0f, -100.0f, 0, 500.0f, true, 0},
        {"left edge touches", 2, 23.0f, -100.0f, 0, 500.0f, false, 1},
        {"a pixel left of the view", 2, 24.0f, -100.0f, 0, 500.0f, true, 0},
        {"bottom edge touches", 2, -100.0f, 36.0f, 0, 500.0f, false, 1},
        {"a pixel above the view", 2, -100.0f, 37.0f, 0, 500.0f, true, 0},
        {"top edge touches", 2, -100.0f, -269.0f, 0, 500.0f, false, 1},
        {"a pixel below the view", 2, -100.0f, -270.0f, 0, 500.0f, true, 0},
        {"runs right, behind the view", 1, 24.0f, -100.0f, 0, 500.0f, true, 0},
        {"runs right, ahead of the view", 1, -343.0f, -100.0f, 0, 500.0f, false, 0},
        {"runs right, in view", 1, -100.0f, -100.0f, 0, 500.0f, false, 1},
        {"no direction", 0, 24.0f, -100.0f, 0, 500.0f, false, 0},
        {"below 1350 before step 4", 2, -343.0f, 0.0f, 3, 1351.0f, false, 1},
        {"at 1350 before step 4", 2, -343.0f, 0.0f, 3, 1350.0f, true, 0},
        {"below 1350 at step 4", 2, -343.0f, 0.0f, 4, 1351.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area7({u"normal", 2});
        c_med& emitter = place(1000, 500, k_emitter_a, c.state);
        emitter.y = c.y;
        camera_x = 1000.0f + c.cam_x;
        camera_y = c.y + c.cam_y;
        area_progress = c.progress;
        const std::vector<int> at = firing_updates(emitter, k_mutant_carrier, 120);
        EXPECT_EQ(!at.empty(), c.fires);
        EXPECT_EQ(emitter.i7, c.held);
        for (const auto& shot : shots_of_type(k_mutant_carrier)) {
            if (shot->variant != c.state) { EXPECT_EQ(shot->variant, c.state); }
        }
    }
}

// Kind 85 fires while it lies strictly between the view's left edge - 133 and + 590, wherever it is
// in height.
TEST_F(Area7Emitters, Kind85FiresInsideItsWindow) {
    struct Case {
        float cam_x;  // relative to the emitter at x 1000
        bool fires;
    };
    const Case cases[] = {{133.0f, false}, {132.0f, true}, {-590.0f, false}, {-589.0f, true}, {0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view at emitter " << c.cam_x);
        fresh_area7({u"hard", 1});
        c_med& emitter = place(1000, 3000, k_emitter_b, 2);
        camera_x = 1000.0f + c.cam_x;
        const std::vector<int> at = firing_updates(emitter, k_mutant_carrier, 100);
        EXPECT_EQ(!at.empty(), c.fires);
        for (const auto& shot : shots_of_type(k_mutant_carrier)) {
            if (shot->variant != 2) { EXPECT_EQ(shot->variant, 2); }
        }
    }
}

// The soldier post fires as its counter becomes 2, every period of its difficulty (the same for one
// and two players), while it is less than 550 px right of the view's left edge; a post far behind
// the view keeps sending.
TEST_F(Area7Emitters, SoldierPostSendsSoldiersEveryPeriod) {
    const int periods[] = {75, 75, 70, 70, 55, 55};
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_area7(k_six_columns[col]);
        const int p = periods[col];
        c_med& post = place(600, 80, k_post, 2);
        camera_x = 51.0f;  // x 600 < 51 + 550
        EXPECT_EQ(firing_updates(post, k_soldier_carrier, 3 * p + 1), (std::vector<int>{2, 2 + p, 2 + 2 * p}));
        const auto sent = shots_of_type(k_soldier_carrier);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0]->x, 600);
        EXPECT_EQ(sent[0]->y, 80);
        EXPECT_EQ(sent[0]->variant, 2);
    }
    struct Reach {
        float camera;
        bool fires;
    };
    for (const Reach& r : {Reach{50.0f, false}, Reach{50.5f, true}, Reach{5600.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "view at " << r.camera);
        fresh_area7({u"easy", 1});
        c_med& post = place(600, 80, k_post, 1);
        camera_x = r.camera;
        EXPECT_EQ(firing_updates(post, k_soldier_carrier, 300).size(), r.fires ? 4u : 0u);
    }
}

// Through the passes: a post's shot becomes a running soldier (state 3 from a post in state 1, 4
// from one in state 2), and an emitter's becomes a small mutant (state 1 or 2 as the emitter's).
TEST_F(Area7Emitters, TheShotsCarryTheirEnemies) {
    struct Case {
        int kind, state;
        int carried_kind, carried_state;
    };
    for (const Case& c : {Case{k_post, 1, 6, 3}, Case{k_post, 2, 6, 4}, Case{k_emitter_b, 1, 72, 1},
                          Case{k_emitter_b, 2, 72, 2}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " state " << c.state);
        fresh_area7({u"normal", 1});
        place(200, 100, c.kind, c.state);
        // Seen as the shot pass leaves it, before the enemy's own behaviour has run.
        std::vector<std::shared_ptr<c_med>> carried;
        for (int u = 1; u <= 3 && carried.empty(); ++u) {
            update_actor_list();
            update_enemy_shot_list();
            carried = actors_of_kind(c.carried_kind);
        }
        ASSERT_EQ(carried.size(), 1u);
        EXPECT_EQ(carried[0]->state, c.carried_state);
        EXPECT_EQ(carried[0]->x, 200.0f);
    }
}

// ---- Patrol shooter (kind 96) ----------------------------------------------------------------------------

constexpr int k_patrol = 96, k_aimed_shot = 19, k_explosion = 7, k_spark = 407;

class Area7PatrolShooter : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear({u"easy", 1});
    }

    void hear(const GameSetup& setup) {
        listen({&snd_explo2});
        start_game(setup);
        current_area = 7;
        area_progress = 6;
        camera_x = 8328.0f;
        camera_y = 0.0f;
        anim_clock_2 = 1;
    }

    void fresh_patrol_world(const GameSetup& setup) {
        fresh(setup);
        hear(setup);
    }
};

// Through two cycles of each column: a type-19 shot with state 1 at (x + 1, y + 1) as the cycle
// counter becomes 0 or 20 (easy, period 120) or 0, 20 or 40 (normal 150, hard 140); aimed at the
// first player with one player, and with two at the target in i14, which flips in every update that
// finds the counter at 60.
TEST_F(Area7PatrolShooter, FiresAtItsResiduesAtTheTargetItFlipsAt60) {
    struct Cycle {
        int period;
        std::vector<int> residues;
    };
    const Cycle cycles[] = {{120, {0, 20}}, {150, {0, 20, 40}}, {140, {0, 20, 40}}};
    for (int col = 0; col < 6; ++col) {
        const GameSetup& setup = k_six_columns[col];
        SCOPED_TRACE(describe(setup));
        fresh_patrol_world(setup);
        const Cycle& cycle = cycles[col / 2];
        c_med& shooter = place(8400, 100, k_patrol, 2);  // patrols down: x stays
        std::vector<int> want_updates, want_targets;
        for (int u = 1; u <= 2 * cycle.period; ++u) {
            for (int r : cycle.residues) {
                if (u % cycle.period != r) continue;
                want_updates.push_back(u);
                const int flips = u > 60 ? (u - 61) / cycle.period + 1 : 0;
                want_targets.push_back(setup.players == 2 ? flips % 2 : 3);
            }
        }
        std::vector<int> got_updates;
        for (int u = 1; u <= 2 * cycle.period; ++u) {
            const size_t before = shots_of_type(k_aimed_shot).size();
            behave(shooter);
            if (shots_of_type(k_aimed_shot).size() > before) got_updates.push_back(u);
        }
        EXPECT_EQ(got_updates, want_updates);
        std::vector<int> got_targets;
        for (const auto& shot : shots_of_type(k_aimed_shot)) {
            got_targets.push_back(shot->ib);
            if (shot->x != 8401.0f || shot->state != 1) {
                EXPECT_EQ(shot->x, 8401.0f);
                EXPECT_EQ(shot->state, 1);
            }
        }
        EXPECT_EQ(got_targets, want_targets);
        EXPECT_EQ(shooter.timer, 0);
    }
}

// What it needs to fire and to patrol: the ride (step 6), no hold (i6), and for firing its y more
// than 10 above the view's top. Its cycle runs and its target flips whatever holds it.
TEST_F(Area7PatrolShooter, FiresAndPatrolsOnlyOnTheRideUnheld) {
    struct Case {
        const char* what;
        int progress, hold;
        float camera_y;  // the shooter stands at y 500
        bool fires, moves;
    };
    const Case cases[] = {
        {"the ride", 6, 0, 400.0f, true, true},
        {"10 above the view's top", 6, 0, 510.0f, false, true},
        {"9.5 above the view's top", 6, 0, 509.5f, true, true},
        {"before the ride", 5, 0, 400.0f, false, false},
        {"after the ride", 7, 0, 400.0f, false, false},
        {"held", 6, 1, 400.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_patrol_world({u"normal", 2});
        area_progress = c.progress;
        camera_y = c.camera_y;
        c_med& shooter = place(8400, 500, k_patrol, 0);
        shooter.i6 = c.hold;
        for (int u = 1; u <= 60; ++u) behave(shooter);
        // The flip looks at the counter before it moves on: it comes in the update after it became 60.
        EXPECT_EQ(shooter.i14, 0);
        behave(shooter);
        EXPECT_EQ(!shots_of_type(k_aimed_shot).empty(), c.fires);
        EXPECT_EQ(shooter.x != 8400.0f, c.moves);
        EXPECT_EQ(shooter.timer, 61);
        EXPECT_EQ(shooter.i14, 1);
    }
    // A difficulty no row knows stops its cycle and its patrol.
    fresh_patrol_world({u"insane", 1});
    c_med& shooter = place(8400, 500, k_patrol, 0);
    for (int u = 1; u <= 200; ++u) behave(shooter);
    EXPECT_EQ(shooter.timer, 0);
    EXPECT_EQ(shooter.x, 8400.0f);
    EXPECT_TRUE(shots_of_type(k_aimed_shot).empty());
}

// One update of patrol by state: 0 right, 1 left, 2 down, 3 up, 0.8 an update (1.0 on hard); no
// other state moves it. Its frame steps on clock 2 through 0 to 3.
TEST_F(Area7PatrolShooter, PatrolsAlongItsStateAxis) {
    struct Case {
        int state;
        float dx, dy;  // per unit of speed
    };
    const Case cases[] = {{0, 1, 0}, {1, -1, 0}, {2, 0, 1}, {3, 0, -1}, {4, 0, 0}};
    const float speeds[] = {0.8f, 0.8f, 1.0f};
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        for (const Case& c : cases) {
            fresh_patrol_world(k_six_columns[col]);
            c_med& shooter = place(8400, 500, k_patrol, c.state);
            behave(shooter);
            const float speed = speeds[col / 2];
            EXPECT_EQ(shooter.x, 8400.0f + c.dx * speed) << "state " << c.state;
            EXPECT_EQ(shooter.y, 500.0f + c.dy * speed) << "state " << c.state;
        }
    }
    fresh_patrol_world({u"easy", 1});
    c_med& shooter = place(8400, 500, k_patrol, 4);
    std::vector<int> frames;
    for (int u = 1; u <= 10; ++u) {
        anim_clock_2 = u % 2;
        behave(shooter);
        frames.push_back(shooter.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 1}));
}

// The hit limit of each column at N (it patrols on) and N + 1 (it bursts in that update): snd_explo2
// on channel 1, an explosion with strip 2 at its point, 250 points to its last hitter, and 31 sparks
// of type 407, each from five draws (rise, look, drift, dy, dx) at (x + dx, y + dy); then removed.
TEST_F(Area7PatrolShooter, HitLimitAndBurstOfSparks) {
    const int limits[] = {4, 6, 5, 7, 6, 8};
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        for (int extra : {0, 1}) {
            fresh_patrol_world(k_six_columns[col]);
            area_progress = 0;
            c_med& shooter = place(8400, 500, k_patrol, 1);
            shooter.x = 8400.5f;
            shooter.damage = limits[col] + extra;
            shooter.last_hitter = col % 2;
            random_seed = 1234;
            behave(shooter);
            EXPECT_EQ(shooter.remove, extra);
            EXPECT_EQ(shots_of_type(k_spark).size(), extra == 1 ? 31u : 0u);
            EXPECT_EQ(p1_score + p2_score, extra * 250);
            if (extra == 0) continue;
            EXPECT_EQ(shooter.state, 5);
            EXPECT_EQ(col % 2 == 0 ? p1_score : p2_score, 250);
            EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
            const auto blasts = shots_of_type(k_explosion);
            ASSERT_EQ(blasts.size(), 1u);
            EXPECT_EQ(blasts[0]->x, 8400.0f);
            EXPECT_EQ(blasts[0]->y, 500.0f);
            EXPECT_EQ(blasts[0]->state, 2);
            Generator gen{1234};
            const auto sparks = shots_of_type(k_spark);
            for (size_t k = 0; k < sparks.size(); ++k) {
                const float rise = gen.next(0.0f, 2.6f);
                const float look = gen.next(0.0f, 2.0f);
                const float drift = gen.next(-1.5f, 1.5f);
                const float dy = gen.next(-4.0f, 4.0f);
                const float dx = gen.next(-4.0f, 4.0f);
                const c_pats& spark = *sparks[k];
                const bool same = spark.x == static_cast<float>(static_cast<int>(8400.5f + dx)) &&
                                  spark.y == static_cast<float>(static_cast<int>(500.0f + dy)) && spark.state == 1 &&
                                  spark.fa == drift && spark.frame == static_cast<int>(look) && spark.fb == rise &&
                                  spark.ib == 1 && spark.variant == 0 && spark.ia == 0 && spark.dir == 0;
                if (!same) { ADD_FAILURE() << "spark " << k << " at (" << spark.x << ", " << spark.y << ")"; }
            }
            EXPECT_EQ(random_seed, gen.seed);
        }
    }
}

}  // namespace test_area7_emitters
}  // namespace zv::test

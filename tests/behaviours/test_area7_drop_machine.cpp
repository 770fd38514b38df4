// Area 7's drop machine (kind 77) and its drops (kind 78). The machine: its two stages of hit limits
// by difficulty and players, the damage of the first stage forgotten, its answer to a soldier's
// request only near the view (a request left set for the next machine), what each state releases,
// the hard-only lobbed seed with its draws, its rectangles by state, and its two courses, the front
// and the wreck, against the draws from seed 1234. The drop: its start speed, rolling, falling and
// its cap, leaving the view, points times the kill-score factor, and a drop on real boxes through
// the passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "actors/actor_passes.h"
#include "actors/placement.h"
#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area7_drop_machine {

constexpr int k_machine = 77, k_drop = 78;
constexpr int k_mutant_carrier = 64, k_seed = 437, k_explosion = 7, k_spark = 406, k_gib = 402;

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_4, 4},
                          {&anim_clock_5, 5},
                          {&anim_clock_6, 6},
                          {&anim_clock_7, 7},
                          {&anim_clock_10, 10},
                          {&anim_clock_26, 26}});
}

using test::Generator;

constexpr int k_machine_x = 5027, k_machine_y = 67;

std::vector<std::shared_ptr<c_pats>> shots_of_type(int type) {
    std::vector<std::shared_ptr<c_pats>> found;
    for (const auto& shot : *enemy_shot_list)
        if (shot->kind == type) found.push_back(shot);
    return found;
}

std::vector<std::shared_ptr<c_med>> actors_of_kind_in_list(int kind) {
    std::vector<std::shared_ptr<c_med>> found;
    for (const auto& a : *actor_list)
        if (a->kind == kind) found.push_back(a);
    return found;
}

class DropMachine : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear({u"easy", 1});
    }

    void hear(const GameSetup& setup) {
        listen({&snd_explo2, &snd_explo_d, &snd_blow});
        start_game(setup);
        current_area = 7;
        camera_x = 4900.0f;
        camera_y = 0.0f;
        set_clocks(1);
    }

    void fresh_machine_world(const GameSetup& setup) {
        fresh(setup);
        hear(setup);
    }

    static c_med& machine(int state = 1) { return place(k_machine_x, k_machine_y, k_machine, state); }

    // The shots of one type the last call added, given how many there were before it.
    static std::vector<std::shared_ptr<c_pats>> new_shots(int type, size_t before) {
        auto all = shots_of_type(type);
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
};

// ---- Hit limits -----------------------------------------------------------------------------------------

// Both stages need more hits than the limit of the difficulty and player count: at N the machine
// holds, at N + 1 it loses its front (state 2), which takes 60 updates and forgets every hit taken
// meanwhile; at N it then holds again and at N + 1 it goes to its wreck (state 4).
TEST_F(DropMachine, BothStagesHoldAtTheLimitAndGiveAboveIt) {
    const int limits[] = {19, 28, 25, 36, 34, 50};
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_machine_world(k_six_columns[col]);
        const int n = limits[col];
        c_med& m = machine();
        m.damage = n;
        set_clocks(1);
        behave(m);
        EXPECT_EQ(m.state, 1);
        m.damage = n + 1;
        behave(m);
        EXPECT_EQ(m.state, 2);
        EXPECT_EQ(m.i4, 1) << "the front starts to go in the same update";
        m.damage = 500;  // hits while the front goes count for nothing
        for (int u = 2; u <= 59; ++u) {
            set_clocks(u);
            behave(m);
        }
        EXPECT_EQ(m.state, 2);
        behave(m);
        EXPECT_EQ(m.state, 3);
        EXPECT_EQ(m.i4, 0);
        EXPECT_EQ(m.damage, 0);
        m.damage = n;
        behave(m);
        EXPECT_EQ(m.state, 3);
        m.damage = n + 1;
        behave(m);
        EXPECT_EQ(m.state, 4);
        EXPECT_EQ(m.i4, 1);
    }
    // No limit for a difficulty or player count no row knows.
    for (const GameSetup& setup : {GameSetup{u"insane", 1}, GameSetup{u"hard", 3}}) {
        fresh_machine_world(setup);
        c_med& m = machine();
        m.damage = 10000;
        behave(m);
        EXPECT_EQ(m.state, 1);
    }
}

// ---- Releases -------------------------------------------------------------------------------------------

// A request is answered only while the machine lies strictly between 33 px left of the view's left
// edge and 380 px right of it: the whole machine sends a mutant running left from (x + 40, y + 83),
// the one whose front is gone a drop in state 1 at (x + 90, y + 83); any machine there clears the
// request, whatever its state or hold.
TEST_F(DropMachine, AnswersARequestNearTheViewByItsState) {
    struct Case {
        const char* what;
        int state, hold;
        float cam;  // view's left edge relative to the machine
        int mutants, drops, request_after;
    };
    const Case cases[] = {
        {"whole, in view", 1, 0, -100.0f, 1, 0, 0},
        {"whole, at the left bound", 1, 0, 33.0f, 0, 0, 1},
        {"whole, inside the left bound", 1, 0, 32.0f, 1, 0, 0},
        {"whole, at the right bound", 1, 0, -380.0f, 0, 0, 1},
        {"whole, inside the right bound", 1, 0, -379.0f, 1, 0, 0},
        {"losing its front", 2, 0, -100.0f, 0, 0, 0},
        {"front gone", 3, 0, -100.0f, 0, 1, 0},
        {"front gone, out of reach", 3, 0, -400.0f, 0, 0, 1},
        {"wrecked", 4, 0, -100.0f, 0, 0, 0},
        {"whole, held", 1, 1, -100.0f, 0, 0, 0},
        {"front gone, held", 3, 1, -100.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine_world({u"normal", 1});
        c_med& m = machine(c.state);
        m.i6 = c.hold;
        camera_x = static_cast<float>(k_machine_x) + c.cam;
        drop_machine_release = 1;
        set_clocks(3);
        behave(m);
        EXPECT_EQ(drop_machine_release, c.request_after);
        const auto mutants = shots_of_type(k_mutant_carrier);
        const auto drops = actors_of_kind(k_drop);
        EXPECT_EQ(static_cast<int>(mutants.size()), c.mutants);
        EXPECT_EQ(static_cast<int>(drops.size()), c.drops);
        for (const auto& s : mutants) {
            EXPECT_EQ(s->x, k_machine_x + 40.0f);
            EXPECT_EQ(s->y, k_machine_y + 83.0f);
            EXPECT_EQ(s->variant, 2);
        }
        for (const auto& d : drops) {
            EXPECT_EQ(d->x, k_machine_x + 90.0f);
            EXPECT_EQ(d->y, k_machine_y + 83.0f);
            EXPECT_EQ(d->state, 1);
        }
    }
    // Without a request nothing comes.
    fresh_machine_world({u"normal", 1});
    c_med& m = machine(3);
    behave(m);
    EXPECT_TRUE(actors_of_kind(k_drop).empty());
}

// A request made while no machine was near stays set: the next machine to come near answers it,
// once. Through the actor pass, a machine far off first in the list leaves it for the one in view.
TEST_F(DropMachine, ARequestWaitsForTheNextMachineNearTheView) {
    c_med& far = place(7137, 1443, k_machine, 1);
    c_med& near = machine(1);
    drop_machine_release = 1;
    behave(far);
    EXPECT_EQ(drop_machine_release, 1);
    behave(near);
    EXPECT_EQ(drop_machine_release, 0);
    behave(near);
    EXPECT_EQ(shots_of_type(k_mutant_carrier).size(), 1u);
    camera_x = 7000.0f;
    camera_y = 1300.0f;
    drop_machine_release = 1;
    update_actor_list();
    EXPECT_EQ(drop_machine_release, 0);
    const auto mutants = shots_of_type(k_mutant_carrier);
    ASSERT_EQ(mutants.size(), 2u);
    EXPECT_EQ(mutants[1]->x, 7177.0f);
}

// Through the passes on a floor: the post at (4541, -27) drops a soldier that jumps off to the right
// and runs on; where it reaches the machine's intake (x 5081 to 5116) it asks for a release, and
// the whole machine near the view sends a mutant out of its outlet, clearing the request.
TEST_F(DropMachine, ASoldierFromThePostFeedsTheMachine) {
    fresh_machine_world({u"normal", 1});
    camera_x = 4700.0f;
    place_box(4400, 154, 900, 40, 0, 1);
    c_med& m = machine(1);
    place(4541, -27, 82, 2);
    int asked_at = 0, answered_at = 0;
    for (int u = 1; u <= 1500 && answered_at == 0; ++u) {
        set_clocks(u);
        update_actor_list();
        if (asked_at == 0 && drop_machine_release == 1) asked_at = u;
        update_enemy_shot_list();
        if (!actors_of_kind(72).empty()) answered_at = u;
    }
    ASSERT_FALSE(actors_of_kind(6).empty()) << "the post sent a soldier";
    EXPECT_GT(asked_at, 0) << "the soldier reached the intake";
    EXPECT_GT(answered_at, asked_at) << "the machine answers in a later actor pass";
    EXPECT_EQ(drop_machine_release, 0);
    EXPECT_EQ(m.state, 1);
    const auto mutants = actors_of_kind(72);
    ASSERT_EQ(mutants.size(), 1u);
    EXPECT_EQ(mutants[0]->x, k_machine_x + 40.0f);
    EXPECT_EQ(mutants[0]->y, k_machine_y + 83.0f);
    EXPECT_EQ(mutants[0]->state, 2) << "running left";
}

// ---- The lobbed seed ------------------------------------------------------------------------------------

// Only on hard, on every beat of anim_clock_26, while the front is on (states 1 and 2): type 437
// from (x + 26, y + 54) with fb drawn first in [1, 2), then fa in [0.4, 1.5).
TEST_F(DropMachine, LobsASeedOnHardWhileItsFrontIsOn) {
    for (int col = 0; col < 6; ++col) {
        for (int state : {1, 2, 3}) {
            const GameSetup& setup = k_six_columns[col];
            SCOPED_TRACE(testing::Message() << describe(setup) << ", state " << state);
            fresh_machine_world(setup);
            camera_x = 0.0f;  // far from the view: nothing else draws
            c_med& m = machine(state);
            m.i4 = -1000;  // a front that stays going for the whole run
            std::vector<int> fired_at;
            for (int u = 1; u <= 60; ++u) {
                set_clocks(u);
                const size_t before = shots_of_type(k_seed).size();
                behave(m);
                if (shots_of_type(k_seed).size() != before) fired_at.push_back(u);
            }
            const bool lobs = std::u16string_view(setup.difficulty) == u"hard" && state < 3;
            const std::vector<int> want = lobs ? std::vector<int>{26, 52} : std::vector<int>{};
            EXPECT_EQ(fired_at, want);
        }
    }
    // The draws, in their order, for a whole machine (nothing else draws).
    fresh_machine_world({u"hard", 2});
    c_med& m = machine(1);
    random_seed = 1234;
    Generator gen{1234};
    set_clocks(26);
    behave(m);
    const auto seeds = shots_of_type(k_seed);
    ASSERT_EQ(seeds.size(), 1u);
    const float b = gen.next(1.0f, 2.0f);
    const float a = gen.next(0.4f, 1.5f);
    EXPECT_EQ(seeds[0]->fb, b);
    EXPECT_EQ(seeds[0]->fa, a);
    EXPECT_EQ(seeds[0]->x, k_machine_x + 26.0f);
    EXPECT_EQ(seeds[0]->y, k_machine_y + 54.0f);
    EXPECT_EQ(seeds[0]->state, 0);
    EXPECT_EQ(random_seed, gen.seed);
}

// ---- Rectangles and animation ---------------------------------------------------------------------------

// The hit pass reads (x + i14, y + i18) i19 by i20 and (x + hit_count, y + 21) 88 by i34: the whole
// machine's in states 1 and 2, the open frame's in state 3; the wreck keeps what it had.
TEST_F(DropMachine, RectanglesFollowTheState) {
    struct Case {
        int state;
        int rect[6];
    };
    const Case cases[] = {
        {1, {25, 53, 17, 56, 42, 51}}, {2, {25, 53, 17, 56, 42, 51}}, {3, {42, 21, 18, 30, 60, 33}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh_machine_world({u"easy", 1});
        c_med& m = machine(c.state);
        behave(m);
        const int got[6] = {m.i14, m.i18, m.i19, m.i20, m.hit_count, m.i34};
        for (int i = 0; i < 6; ++i) {
            if (got[i] != c.rect[i]) { EXPECT_EQ(got[i], c.rect[i]) << "value " << i; }
        }
    }
    fresh_machine_world({u"easy", 1});
    c_med& wreck = machine(4);
    wreck.i14 = 42, wreck.i18 = 21, wreck.i19 = 18, wreck.i20 = 30, wreck.hit_count = 60, wreck.i34 = 33;
    behave(wreck);
    EXPECT_EQ(wreck.i14, 42);
    EXPECT_EQ(wreck.i34, 33);
}

// The frame toggles on anim_clock_10 in states 1 and 2, 7 in state 3, 6 in state 4; the other
// counters step on their own clocks.
TEST_F(DropMachine, FrameTogglesOnTheClockOfItsState) {
    struct Case {
        int state, period;
    };
    for (const Case& c : {Case{1, 10}, Case{2, 10}, Case{3, 7}, Case{4, 6}}) {
        SCOPED_TRACE(c.state);
        fresh_machine_world({u"easy", 1});
        camera_x = 0.0f;
        c_med& m = machine(c.state);
        m.i4 = -1000;  // no course ends during the run
        std::vector<int> toggles;
        for (int u = 1; u <= 70; ++u) {
            set_clocks(u);
            const int before = m.frame;
            behave(m);
            if (m.frame != before) toggles.push_back(u);
        }
        std::vector<int> want;
        for (int u = c.period; u <= 70; u += c.period) want.push_back(u);
        EXPECT_EQ(toggles, want);
        // The drawing's counters run in every state: 17 beats of anim_clock_4 modulo 12, 11 of
        // anim_clock_6 modulo 6, 14 of anim_clock_5 modulo 9.
        EXPECT_EQ(m.timer, 5);
        EXPECT_EQ(m.i1, 5);
        EXPECT_EQ(m.i2, 5);
    }
}

// ---- The courses of destruction --------------------------------------------------------------------------

// Losing the front from seed 1234: on each beat of anim_clock_7 snd_explo2 on channel 1 and an
// explosion (strip 2) at (x + 30 + b, y + 85 + a), a drawn in [-15, 15) before b in [-15, 40); at
// i4 50 and 55 a ring of nine sparks (type 406) from (x + 57, y + 80) at 0, 45 .. 360 degrees; at
// 60 the open frame.
TEST_F(DropMachine, TheFrontGoesWithItsBlastsAndTwoRings) {
    c_med& m = machine(2);
    random_seed = 1234;
    Generator gen{1234};
    int blasts = 0;
    std::vector<int> rings_at;
    for (int u = 1; u <= 60; ++u) {
        set_clocks(u);
        const size_t explosions_before = shots_of_type(k_explosion).size();
        const size_t sparks_before = shots_of_type(k_spark).size();
        behave(m);
        const auto explosions = new_shots(k_explosion, explosions_before);
        if (anim_clock_7 == 0) {
            const float a = gen.next(-15.0f, 15.0f);
            const float b = gen.next(-15.0f, 40.0f);
            ASSERT_EQ(explosions.size(), 1u) << u;
            EXPECT_EQ(explosions[0]->x, std::trunc(k_machine_x + 30.0f + b));
            EXPECT_EQ(explosions[0]->y, std::trunc(k_machine_y + 85.0f + a));
            EXPECT_EQ(explosions[0]->state, 2);
            ++blasts;
        } else if (!explosions.empty()) {
            ADD_FAILURE() << "explosion off the beat at " << u;
        }
        const auto sparks = new_shots(k_spark, sparks_before);
        if (!sparks.empty()) {
            rings_at.push_back(m.i4);
            ASSERT_EQ(sparks.size(), 9u);
            for (size_t i = 0; i < sparks.size(); ++i) {
                const c_pats& s = *sparks[i];
                const bool right = s.x == k_machine_x + 57.0f && s.y == k_machine_y + 80.0f &&
                                   s.fa == 45.0f * static_cast<float>(i) && s.variant == 2 && s.fb == 2.0f &&
                                   s.ia == 10 && s.ib == 10 && s.dir == 0;
                if (!right) { ADD_FAILURE() << "spark " << i << " at i4 " << m.i4; }
            }
        }
    }
    EXPECT_EQ(random_seed, gen.seed);
    EXPECT_EQ(blasts, 8);
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 8);
    EXPECT_EQ(rings_at, (std::vector<int>{50, 55}));
    EXPECT_EQ(m.state, 3);
}

// The wreck from seed 1234: blasts on the beats of anim_clock_7 while i4 is below 57 at (x + 70 + b,
// y + 60 + a), a in [-35, 35) before b in [-20, 20); at 52 six gibs (type 402, dir 1), each with its
// life drawn in [6, 12) just before it; at 57 three rings for each angle, snd_blow on channel 2; at
// 70 900 points to the last hitter, one more machine destroyed, and the machine gone.
TEST_F(DropMachine, TheWreckAgainstItsDrawsFromSeed1234) {
    struct Gib {
        float dx, dy, fa, fb;
    };
    const Gib gibs[] = {{69, 25, 6, 0.6f}, {61, 25, 6, -0.6f}, {74, 28, 5.5f, 1.6f},
                        {56, 28, 5.5f, -1.6f}, {80, 32, 4.5f, 3}, {50, 32, 4.5f, -3}};
    struct Case {
        int last_hitter;
        int p1, p2;
    };
    for (const Case& c : {Case{0, 900, 0}, Case{1, 0, 900}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "last hitter " << c.last_hitter);
        fresh_machine_world({u"hard", 2});
        camera_x = 0.0f;  // no seeds from the wreck either way; keep the view away
        drop_machines_destroyed = 1;
        c_med& m = machine(4);
        m.last_hitter = c.last_hitter;
        random_seed = 1234;
        Generator gen{1234};
        std::vector<int> blasts_at;
        int u = 0;
        while (m.remove == 0 && u < 100) {
            set_clocks(++u);
            const size_t explosions_before = shots_of_type(k_explosion).size();
            const size_t gibs_before = shots_of_type(k_gib).size();
            const size_t sparks_before = shots_of_type(k_spark).size();
            const int score_before = p1_score + p2_score;
            behave(m);
            const auto explosions = new_shots(k_explosion, explosions_before);
            if (!explosions.empty()) {
                blasts_at.push_back(m.i4);
                const float a = gen.next(-35.0f, 35.0f);
                const float b = gen.next(-20.0f, 20.0f);
                ASSERT_EQ(explosions.size(), 1u);
                EXPECT_EQ(explosions[0]->x, std::trunc(k_machine_x + 70.0f + b));
                EXPECT_EQ(explosions[0]->y, std::trunc(k_machine_y + 60.0f + a));
            }
            const auto new_gibs = new_shots(k_gib, gibs_before);
            if (!new_gibs.empty()) {
                EXPECT_EQ(m.i4, 52);
                ASSERT_EQ(new_gibs.size(), 6u);
                for (size_t i = 0; i < 6; ++i) {
                    SCOPED_TRACE(i);
                    const int life = static_cast<int>(gen.next(6.0f, 12.0f));
                    EXPECT_EQ(new_gibs[i]->x, k_machine_x + gibs[i].dx);
                    EXPECT_EQ(new_gibs[i]->y, k_machine_y + gibs[i].dy);
                    EXPECT_EQ(new_gibs[i]->fa, gibs[i].fa);
                    EXPECT_EQ(new_gibs[i]->fb, gibs[i].fb);
                    EXPECT_EQ(new_gibs[i]->dir, 1);
                    EXPECT_EQ(new_gibs[i]->ib, life);
                }
            }
            const auto sparks = new_shots(k_spark, sparks_before);
            if (!sparks.empty()) {
                EXPECT_EQ(m.i4, 57);
                ASSERT_EQ(sparks.size(), 27u);
                const float dys[] = {85.0f, 55.0f, 25.0f};
                const float turns[] = {0.0f, 20.0f, 40.0f};
                const float speeds[] = {2.0f, 2.9f, 2.0f};
                for (size_t i = 0; i < 27; ++i) {
                    const int angle = static_cast<int>(i / 3) * 45;
                    const size_t ring = i % 3;
                    const c_pats& s = *sparks[i];
                    const bool right = s.x == k_machine_x + 65.0f && s.y == k_machine_y + dys[ring] &&
                                       s.fa == static_cast<float>(angle) + turns[ring] && s.fb == speeds[ring] &&
                                       s.variant == 2 && s.ia == 11 && s.ib == angle / 30 + 4;
                    if (!right) { ADD_FAILURE() << "spark " << i; }
                }
                EXPECT_EQ(heard(snd_blow, sfx_channel_2), 1);
            }
            if (p1_score + p2_score != score_before) { EXPECT_EQ(m.i4, 70); }
        }
        EXPECT_EQ(u, 70);
        EXPECT_EQ(m.remove, 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(drop_machines_destroyed, 2);
        EXPECT_EQ(random_seed, gen.seed);
        EXPECT_EQ(blasts_at, (std::vector<int>{7, 14, 21, 28, 35, 42, 49, 56}));
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 8);
        EXPECT_EQ(heard(snd_blow, sfx_channel_2), 1);
    }
}

// ---- The machine drop (kind 78) ----------------------------------------------------------------------

class MachineDrop : public DropMachine {};

// Its first update sets its speed to 0.7 + a draw in [0, 0.3) and keeps it rolling whatever lies
// under it: the terrain pass has not looked yet. From then on a rolling drop with nothing under it
// (i7 0) falls; one on a box rolls left by its speed.
TEST_F(MachineDrop, StartsRollingAndFallsOffTheEdge) {
    camera_x = 4900.0f;
    c_med& d = place(5100, 150, k_drop, 1);
    random_seed = 1234;
    Generator gen{1234};
    set_clocks(1);
    behave(d);
    const float speed = 0.7f + gen.next(0.0f, 0.3f);
    EXPECT_EQ(d.f3, speed);
    EXPECT_EQ(d.state, 1);
    EXPECT_EQ(d.x, 5100.0f) << "no speed yet in its first move";
    const int rect[4] = {d.i14, d.i18, d.i19, d.i20};
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{19, 6, 33, 13}));
    EXPECT_TRUE(d.shot_through);
    d.i7 = 1;
    behave(d);
    EXPECT_EQ(d.state, 1);
    EXPECT_EQ(d.x, 5100.0f - speed);
    EXPECT_EQ(random_seed, gen.seed) << "one draw only, in the first update";
    d.i7 = 0;
    behave(d);
    EXPECT_EQ(d.state, 2);
}

// Falling: the counter waits four updates, at 5 the pose turns (rectangle 13, -4, 16, 33) and y
// starts to grow by the speed, which gains 0.12 an update while it is below 5.
TEST_F(MachineDrop, FallsAfterItsCounterAndSpeedsUpToItsCap) {
    camera_y = 0.0f;
    c_med& d = place(5100, 100, k_drop, 2);
    d.timer = 1;
    d.f3 = 0.8f;
    d.i3 = 4;
    for (int u = 1; u <= 4; ++u) behave(d);
    EXPECT_EQ(d.y, 100.0f);
    EXPECT_EQ(d.i3, 4);
    behave(d);
    EXPECT_EQ(d.i3, 12);
    EXPECT_EQ(d.i2, 1);
    EXPECT_EQ(d.y, 100.8f);
    EXPECT_EQ(std::vector<int>({d.i14, d.i18, d.i19, d.i20}), (std::vector<int>{13, -4, 16, 33}));
    float y = d.y, speed = 0.8f + 0.12f;
    for (int u = 6; u <= 60 && d.remove == 0; ++u) {
        behave(d);
        y += speed;
        if (speed < 5.0f) speed += 0.12f;
        if (u == 10) { EXPECT_EQ(d.i2, 2); }
    }
    EXPECT_FLOAT_EQ(d.f3, speed);
    EXPECT_GE(d.f3, 5.0f);
    EXPECT_LT(d.f3, 5.12f + 0.001f);
}

// Out of view (below camera_y + 270, or left of camera_x - 50) it goes without a sound or points.
TEST_F(MachineDrop, LeavesQuietlyOutOfView) {
    struct Case {
        float x, y;
        bool gone;
    };
    for (const Case& c : {Case{5000, 270, false}, Case{5000, 270.5f, true}, Case{4850, 100, false},
                          Case{4849.5f, 100, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        fresh_machine_world({u"easy", 1});
        camera_x = 4900.0f;
        c_med& d = place(0, 0, k_drop, 1);
        d.x = c.x, d.y = c.y, d.timer = 1, d.i7 = 1, d.last_hitter = 0;
        behave(d);
        EXPECT_EQ(d.remove, c.gone ? 1 : 0);
        EXPECT_EQ(d.state, c.gone ? 4 : 1);
        EXPECT_EQ(p1_score, 0);
        EXPECT_TRUE(started.empty());
        EXPECT_TRUE(shots_of_type(k_explosion).empty());
    }
}

// Shot (state 3, set by the hit pass): snd_explo_d on channel 10, an explosion of strip 1 at its
// place and 50 points times the kill-score factor (whole part) to the last hitter. Landed (state 5):
// the explosion alone.
TEST_F(MachineDrop, PaysItsShooterByTheKillScoreFactor) {
    struct Case {
        int state;
        float factor;
        int hitter;
        int p1, p2, sounds;
    };
    const Case cases[] = {
        {3, 1.0f, 0, 150, 100, 1}, {3, 0.5f, 1, 100, 125, 1}, {3, 0.0f, 0, 100, 100, 1},
        {3, 1.0f, 2, 100, 100, 1}, {5, 1.0f, 0, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", factor " << c.factor << ", hitter " << c.hitter);
        fresh_machine_world({u"normal", 2});
        camera_x = 4900.0f;
        p1_score = 100;
        p2_score = 100;
        kill_score_factor = c.factor;
        c_med& d = place(5000, 120, k_drop, c.state);
        d.timer = 3, d.i7 = 1, d.last_hitter = c.hitter;
        behave(d);
        EXPECT_EQ(d.remove, 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(heard(snd_explo_d, sfx_channel_10), c.sounds);
        const auto blasts = shots_of_type(k_explosion);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->x, 5000.0f);
        EXPECT_EQ(blasts[0]->y, 120.0f);
        EXPECT_EQ(blasts[0]->state, 1);
    }
}

// Through the passes on real boxes: released over a floor it rolls left along it, falls off its
// left end and bursts where it lands on the floor below, without points.
TEST_F(MachineDrop, RollsOffAFloorAndBurstsBelow) {
    camera_x = 4900.0f;
    camera_y = 0.0f;
    place_box(5050, 171, 100, 20, 0, 1);  // the drop's feet (y + 21) rest on it
    place_box(4900, 240, 300, 20, 0, 1);
    auto d = spawn_actor(5117, 150, k_drop, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    int fell_at = 0;
    int u = 0;
    while (d->remove == 0 && u < 400) {
        set_clocks(++u);
        update_actor_list();
        if (fell_at == 0 && d->state == 2) fell_at = u;
    }
    EXPECT_GT(fell_at, 2) << "it rolled first";
    EXPECT_LT(d->x, 5050.0f - 1.0f);
    EXPECT_GT(d->y, 200.0f);
    EXPECT_EQ(d->remove, 1);
    EXPECT_EQ(p1_score + p2_score, 0);
    EXPECT_EQ(shots_of_type(k_explosion).size(), 1u);
}

}  // namespace test_area7_drop_machine
}  // namespace zv::test

namespace zv::test {
namespace test_area7_drop_machine {

// ---- The machine's end as drawn ---------------------------------------------------------------------------

class DropMachineDrawing : public ActorDrawWorld {};

// From seed 1234 through the actor pass, the actor layer drawn after every update: the machine shot
// past its second limit shows its open frame (img_enemy_atlas2_57 at x + 24, the back piece two
// frames on) toggling on each beat of anim_clock_6, while the blasts come out where the seed's draws
// put them; the update its wreck ends it is drawn no more.
TEST_F(DropMachineDrawing, TheEndDrawnUpdateByUpdateFromSeed1234) {
    current_area = 7;
    difficulty = u"easy";
    player_count = 1;
    players_in_play = 1;
    camera_x = 0.0f;
    camera_y = 0.0f;
    auto machine = spawn_actor(100, 60, k_machine, 0, 3, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    machine->damage = 20;  // easy, one player: past 19
    random_seed = 1234;
    Generator gen{1234};
    int frame = 0;
    std::vector<int> blasts_at;
    for (int u = 1; u <= 72; ++u) {
        SCOPED_TRACE(u);
        set_clocks(u);
        const size_t blasts_before = shots_of_type(k_explosion).size();
        update_actor_list();
        if (u <= 69 && anim_clock_6 == 0) frame = 1 - frame;
        const auto blasts = shots_of_type(k_explosion);
        if (blasts.size() != blasts_before) {
            blasts_at.push_back(u);
            const float a = gen.next(-35.0f, 35.0f);
            const float b = gen.next(-20.0f, 20.0f);
            ASSERT_EQ(blasts.size(), blasts_before + 1);
            EXPECT_EQ(blasts.back()->x, std::trunc(100.0f + 70.0f + b));
            EXPECT_EQ(blasts.back()->y, std::trunc(60.0f + 60.0f + a));
        }
        if (u == 52) {
            for (int gib = 0; gib < 6; ++gib) gen.next(6.0f, 12.0f);
        }
        fw_draw_record_clear();
        draw_actor_layer();
        std::vector<std::string> pieces;
        for (const std::string& line : drawn())
            if (line.rfind("img_enemy_atlas2_5", 0) == 0) pieces.push_back(line);
        const std::vector<std::string> want =
            u < 70 ? std::vector<std::string>{"img_enemy_atlas2_57 " + std::to_string(frame + 2) + " (124,60)",
                                              "img_enemy_atlas2_57 " + std::to_string(frame) + " (124,60)"}
                   : std::vector<std::string>{};
        EXPECT_EQ(pieces, want);
    }
    EXPECT_EQ(blasts_at, (std::vector<int>{7, 14, 21, 28, 35, 42, 49, 56}));
    EXPECT_TRUE(actors_of_kind_in_list(k_machine).empty());
    EXPECT_EQ(drop_machines_destroyed, 1);
}

}  // namespace test_area7_drop_machine
}  // namespace zv::test

// Area 7's mutants, placed by hand. The small mutant: its two waiting sides, its speed by
// difficulty, each state's step, pose and hit rectangle, its flight, the timed moves at their
// exact timer values and the jump decision drawn at 60, the strip without jumps, the liquid floor
// and the leap out of it, the sloped stretches landed on and walked in table order, leaving the
// view at its margins, the burst at exactly 1200 idle updates, and a knock that ends in a blast
// 20 updates later paying 90 times the kill-score factor. The fat mutant: its stand, throw and
// close cycle with its bombs drawn in order, where it throws and is heard, its hit limit by
// difficulty and players, its burn and burst against the draws from seed 1234, and its leaving.
// The vomiter: its programme, its sprays against the draws, where it is heard and sprays, and the
// flag that raises the bubbling's channel. The acid spitter: its opening and closing with its drops
// and the restart drawn by difficulty, its acid's landing heights, its hit limit, its death's
// debris against the draws, and its leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "actors/placement.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area7_mutants {

constexpr int k_small = 72;
constexpr int k_fat = 74;
constexpr int k_vomiter = 75;
constexpr int k_spitter = 76;
constexpr int k_explosion = 7;
constexpr int k_gib = 402;

constexpr float k_view_x = 900.0f;
constexpr float k_view_y = 1500.0f;

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2},
                          {&anim_clock_4, 4},
                          {&anim_clock_5, 5},
                          {&anim_clock_6, 6},
                          {&anim_clock_7, 7},
                          {&anim_clock_8, 8},
                          {&anim_clock_9, 9},
                          {&anim_clock_10, 10}});
}

using test::Generator;

// A shot as the tests compare it: type, whole-pixel position and the start values.
struct Shot {
    int type;
    int x, y;
    int state;
    float fa;
    int frame, variant;
    float fb;
    int ia, dir, ib;
    bool operator==(const Shot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shot& s) {
    return out << "{" << s.type << " (" << s.x << "," << s.y << ") st " << s.state << " fa " << s.fa << " fr " << s.frame
               << " v " << s.variant << " fb " << s.fb << " ia " << s.ia << " dir " << s.dir << " ib " << s.ib << "}";
}

Shot as_shot(const c_pats& p) {
    return {p.kind, static_cast<int>(p.x), static_cast<int>(p.y), p.state, p.fa, p.frame, p.variant, p.fb, p.ia, p.dir,
            p.ib};
}

class Area7Mutants : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_explo_d, &snd_throw2, &snd_explo2, &snd_fatmut, &snd_bubble2, &snd_vomit, &snd_acid2});
        current_area = 7;
        camera_x = k_view_x;
        camera_y = k_view_y;
        kill_score_factor = 1.0f;
        set_clocks(1);
    }

    static c_med& actor_at(int kind, float x, float y, int state = 0, int timer = 0) {
        c_med& actor = place(0, 0, kind, state, timer);
        actor.x = x;
        actor.y = y;
        return actor;
    }

    // The shots in the list from index `from` on.
    static std::vector<Shot> shots_from(size_t from) {
        std::vector<Shot> found;
        size_t i = 0;
        for (const auto& p : *enemy_shot_list)
            if (i++ >= from) found.push_back(as_shot(*p));
        return found;
    }
    static size_t shot_count() { return static_cast<size_t>(enemy_shot_list->count()); }
};

// ==== Small mutant (kind 72) ============================================================================

class SmallMutant : public Area7Mutants {};

// The view at x 900: a mutant waiting right of it runs left once x < 1260; one waiting left of it
// follows from behind once x < 870. It runs in the update it wakes. A held one (i6) waits.
TEST_F(SmallMutant, WakesByItsSideOfTheViewAndRunsAtOnce) {
    struct Case {
        int state;
        float x;
        int hold;
        int woke;
        float moved;
    };
    const Case cases[] = {
        {-1, 1260.0f, 0, -1, 0.0f}, {-1, 1259.5f, 0, 2, -1.6f}, {0, 870.0f, 0, 0, 0.0f},
        {0, 869.5f, 0, 1, 1.6f},    {-1, 1000.0f, 1, -1, 0.0f}, {0, 600.0f, 1, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " at " << c.x << " hold " << c.hold);
        fresh({u"easy", 1});
        c_med& m = actor_at(k_small, c.x, 1600.0f, c.state);
        m.i6 = c.hold;
        behave(m);
        EXPECT_EQ(m.state, c.woke);
        EXPECT_EQ(m.x, c.x + c.moved);
        EXPECT_EQ(m.remove, 0);
    }
}

// 1.6 on easy, 1.7 on normal and hard, whatever the players; a game with no such difficulty or
// player count sets no speed, so a fresh mutant does not run.
TEST_F(SmallMutant, RunsAtTheSpeedOfItsDifficulty) {
    const float speeds[] = {1.6f, 1.6f, 1.7f, 1.7f, 1.7f, 1.7f};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        c_med& m = actor_at(k_small, 1000.0f, 1600.0f, 1);
        behave(m);
        EXPECT_EQ(m.f9, speeds[i]);
        EXPECT_EQ(m.x, 1000.0f + speeds[i]);
    }
    for (const GameSetup& setup : {GameSetup{u"insane", 1}, GameSetup{u"normal", 3}}) {
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& m = actor_at(k_small, 1000.0f, 1600.0f, 1);
        behave(m);
        EXPECT_EQ(m.f9, 0.0f);
        EXPECT_EQ(m.x, 1000.0f);
    }
}

// Each state's sideways step on easy, the pose it takes (11 and 12 keep theirs) and the hit
// rectangle of that pose; a jump's step stops while the terrain pass has found a wall on its own
// side, not on the other.
TEST_F(SmallMutant, StepsPoseAndHitRectangleByState) {
    struct Rect {
        int left, top, w, h;
        bool operator==(const Rect&) const = default;
    };
    constexpr Rect upright{7, 14, 15, 35};
    constexpr Rect low{19, 17, 39, 13};
    struct Case {
        int state;
        int c_med::*wall;
        int pose_before;
        float dx;
        int pose;
        Rect rect;
    };
    const Case cases[] = {
        {1, nullptr, 0, 1.6f, 33, upright},         {2, nullptr, 35, -1.6f, 33, upright},
        {5, nullptr, 0, 1.5f, 33, upright},         {5, &c_med::i22, 0, 0.0f, 33, upright},
        {5, &c_med::i23, 0, 1.5f, 33, upright},     {6, nullptr, 0, -1.5f, 33, upright},
        {6, &c_med::i23, 0, 0.0f, 33, upright},     {6, &c_med::i22, 0, -1.5f, 33, upright},
        {7, nullptr, 33, 1.2f, 35, low},            {8, nullptr, 0, -1.2f, 35, low},
        {9, nullptr, 35, 1.0f, 33, upright},        {10, nullptr, 0, -1.0f, 33, upright},
        {11, nullptr, 35, -0.7f, 35, low},          {12, nullptr, 33, 0.7f, 33, upright},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.wall == nullptr ? "" : " with a wall flag"));
        fresh({u"easy", 1});
        c_med& m = actor_at(k_small, 1000.0f, 1600.0f, c.state);
        m.i2 = c.pose_before;
        m.i14 = 1;  // the hanging ones still grip
        m.i18 = 1;
        if (c.wall != nullptr) m.*c.wall = 1;
        behave(m);
        EXPECT_EQ(m.x, 1000.0f + c.dx);
        EXPECT_EQ(m.i2, c.pose);
        EXPECT_EQ((Rect{m.i12, m.i13, m.i16, m.i17}), c.rect);
    }
}

// In the air (5, 6) and knocked (11, 12) the upward speed drops by 0.2 while it is above -3.6, then
// moves y; the other states neither fall nor change it.
TEST_F(SmallMutant, FliesUnderGravityWithACap) {
    struct Case {
        int state;
        float f1;
        float f1_after;
        float dy;
    };
    const Case cases[] = {
        {5, 1.0f, 0.8f, -0.8f},  {6, -3.5f, -3.7f, 3.7f}, {11, -3.6f, -3.6f, 3.6f}, {12, 3.0f, 2.8f, -2.8f},
        {1, 1.0f, 1.0f, 0.0f},   {9, 1.0f, 1.0f, 0.0f},   {7, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " f1 " << c.f1);
        fresh({u"easy", 1});
        c_med& m = actor_at(k_small, 1000.0f, 1600.0f, c.state);
        m.f1 = c.f1;
        m.i14 = 1;
        behave(m);
        EXPECT_FLOAT_EQ(m.f1, c.f1_after);
        EXPECT_FLOAT_EQ(m.y, 1600.0f + c.dy);
    }
}

// The hanging mutant lets go at timer 90 (f1 -1, one pixel down), the wading one leaps out at 70
// (f1 4): only in the update in which the timer has just become the value.
TEST_F(SmallMutant, TimedMovesAtTheirExactTimerValues) {
    struct Case {
        int state;
        int at;
        int to;
        float f1;
        float dy;
    };
    const Case cases[] = {{7, 90, 5, -1.0f, 1.0f}, {8, 90, 6, -1.0f, 1.0f}, {9, 70, 5, 4.0f, 0.0f}, {10, 70, 6, 4.0f, 0.0f}};
    for (const Case& c : cases) {
        for (int start : {c.at - 2, c.at - 1, c.at}) {
            SCOPED_TRACE(testing::Message() << "state " << c.state << " timer " << start);
            fresh({u"easy", 1});
            c_med& m = actor_at(k_small, 1000.0f, 1600.0f, c.state, start);
            m.i14 = 1;
            m.i18 = 1;
            m.f1 = 0.5f;
            behave(m);
            const bool moves = start + 1 == c.at;
            EXPECT_EQ(m.timer, start + 1);
            EXPECT_EQ(m.state, moves ? c.to : c.state);
            EXPECT_EQ(m.f1, moves ? c.f1 : 0.5f);
            EXPECT_EQ(m.y, 1600.0f + (moves ? c.dy : 0.0f));
        }
    }
}

// A hanging mutant whose hand on its side has lost the ceiling drops at once (f1 -1), whatever its
// timer; the other hand does not hold it.
TEST_F(SmallMutant, HangingMutantDropsWhenItsGripGoes) {
    struct Case {
        int state;
        int i14, i18;
        int after;
    };
    const Case cases[] = {{7, 0, 1, 5}, {7, 1, 0, 7}, {8, 1, 0, 6}, {8, 0, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " grips " << c.i14 << c.i18);
        fresh({u"easy", 1});
        c_med& m = actor_at(k_small, 1000.0f, 1600.0f, c.state, 10);
        m.i14 = c.i14;
        m.i18 = c.i18;
        behave(m);
        EXPECT_EQ(m.state, c.after);
        EXPECT_EQ(m.f1, c.after == c.state ? 0.0f : -1.0f);
    }
}

// A runner whose timer has just become 60 draws its decision, int(rnd(0, 2)), one draw: 0 jumps
// (f1 5) the way it runs, 1 runs on. No other update of the run draws.
TEST_F(SmallMutant, DecidesAtTimer60WhetherToJump) {
    int jumped = 0;
    int kept = 0;
    for (int state : {1, 2}) {
        for (int seed : {1234, 1, 2, 3, 4, 5, 6, 7, 8}) {
            SCOPED_TRACE(testing::Message() << "state " << state << " seed " << seed);
            fresh({u"easy", 1});
            random_seed = seed;
            Generator gen{seed};
            const float draw = gen.next(0.0f, 2.0f);
            c_med& m = actor_at(k_small, 1000.0f, 1600.0f, state, 59);
            m.i1 = 7;
            behave(m);
            EXPECT_EQ(random_seed, gen.seed);
            EXPECT_EQ(m.i1, static_cast<int>(draw));
            const bool jumps = draw < 1.0f;
            (jumps ? jumped : kept) += 1;
            EXPECT_EQ(m.state, jumps ? state + 4 : state);
            EXPECT_EQ(m.f1, jumps ? 5.0f : 0.0f);
            if (!jumps) {
                behave(m);  // timer 61
                EXPECT_EQ(random_seed, gen.seed);
                EXPECT_EQ(m.state, state);
            }
        }
    }
    EXPECT_GT(jumped, 0);
    EXPECT_GT(kept, 0);
    // Other states count to 60 without a draw.
    fresh({u"easy", 1});
    random_seed = 99;
    c_med& wading = actor_at(k_small, 1000.0f, 1600.0f, 9, 59);
    behave(wading);
    EXPECT_EQ(random_seed, 99);
}

// Strictly between x 4050 and 4220 the timer is held at 0 after it has counted, so a runner never
// reaches 60 there; the strip's ends count as usual. A wader steps exactly 1 px onto the ends.
TEST_F(SmallMutant, NoJumpsInsideTheStrip) {
    struct Case {
        float x0;
        int timer;
    };
    const Case cases[] = {{4049.0f, 6}, {4050.0f, 0}, {4218.0f, 0}, {4219.0f, 6}};
    camera_x = 3950.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0 + 1.0f);
        fresh({u"easy", 1});
        camera_x = 3950.0f;
        c_med& m = actor_at(k_small, c.x0, 1600.0f, 9, 5);
        behave(m);
        EXPECT_EQ(m.timer, c.timer);
    }
    fresh({u"easy", 1});
    camera_x = 3950.0f;
    random_seed = 1234;
    c_med& runner = actor_at(k_small, 4060.0f, 1600.0f, 1, 30);
    for (int u = 0; u < 90; ++u) {
        behave(runner);
        ASSERT_EQ(runner.state, 1) << u;
        ASSERT_EQ(runner.timer, 0) << u;
    }
    EXPECT_EQ(random_seed, 1234) << "no decision drawn";
}

// Falling past y 1626 in the air it starts to wade the way it flew: frame 0, y 1626, timer
// int(rnd(1) x -50), a splash (type 427 at (x, 1616), ib 7). Exactly at 1626 it is still in the air.
// Then it wades 1 px an update and leaps out (f1 4) 70 updates after its timer passes 0.
TEST_F(SmallMutant, WadesInTheLiquidFloorAndLeapsOut) {
    struct Case {
        int state;
        float y0;
        int after;
    };
    const Case cases[] = {{5, 1622.0f, 5}, {5, 1622.5f, 9}, {6, 1622.0f, 6}, {6, 1622.5f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " from y " << c.y0);
        for (int seed : {1234, 77}) {
            fresh({u"normal", 2});
            random_seed = seed;
            Generator gen{seed};
            c_med& m = actor_at(k_small, 1000.0f, c.y0, c.state);
            m.f1 = -4.0f;  // below the cap: y grows by exactly 4
            m.frame = 3;
            behave(m);
            EXPECT_EQ(m.state, c.after);
            const auto splashes = shots_of_type(427);
            if (c.after == c.state) {
                EXPECT_EQ(m.y, c.y0 + 4.0f);
                EXPECT_TRUE(splashes.empty());
                EXPECT_EQ(random_seed, seed);
                continue;
            }
            const float wait = gen.next(0.0f, 1.0f);
            const int timer = static_cast<int>(wait * -50.0f);
            EXPECT_EQ(random_seed, gen.seed);
            EXPECT_EQ(m.y, 1626.0f);
            EXPECT_EQ(m.frame, 0);
            EXPECT_EQ(m.timer, timer);
            ASSERT_EQ(splashes.size(), 1u);
            EXPECT_EQ(as_shot(*splashes[0]), (Shot{427, static_cast<int>(m.x), 1616, 0, 0.0f, 0, 0, 0.0f, 0, 0, 7}));
            const float x_in = m.x;
            const float step = c.after == 9 ? 1.0f : -1.0f;
            int updates = 0;
            while (m.state == c.after && updates < 200) {
                behave(m);
                ++updates;
                ASSERT_EQ(m.y, 1626.0f);
            }
            EXPECT_EQ(updates, 70 - timer);
            EXPECT_EQ(m.x, x_in + step * static_cast<float>(updates));
            EXPECT_EQ(m.state, c.state);
            EXPECT_EQ(m.f1, 4.0f);
        }
    }
}

// The sloped stretches, in table order. Each case gives where the update's own step puts the mutant
// (in the air it moves 1.5 sideways and falls exactly 4), and whether it lands: on the line, in the
// walking state, with the slope's number, and walking straight at the target in the same update.
TEST_F(SmallMutant, LandsOnSlopesAndTakesThemInTableOrder) {
    struct Case {
        const char* name;
        int state;
        float xa, ya;  // after the update's own step
        int i7_before;
        bool lands;
        float line;
        int after;
        int i7;
        float tx, ty;  // the slope walked (when i7 is not 0)
        int timer;
    };
    const Case cases[] = {
        {"slope 1", 5, 2400.0f, 170.0f, 0, true, 168.0f, 1, 1, 2586.0f, 75.0f, 1},
        {"above slope 1's line", 5, 2400.0f, 167.0f, 0, false, 0.0f, 5, 0, 0.0f, 0.0f, 1},
        {"slope 1's left end", 5, 2300.0f, 220.0f, 0, false, 0.0f, 5, 0, 0.0f, 0.0f, 1},
        {"slope 2", 6, 2560.0f, 90.0f, 0, true, 88.0f, 2, 2, 2344.0f, 197.0f, 1},
        {"slope 2's y limit", 6, 2560.0f, 100.0f, 0, false, 0.0f, 6, 0, 0.0f, 0.0f, 1},
        {"slope 1 before slope 3", 5, 2529.5f, 104.0f, 0, true, 103.25f, 1, 1, 2586.0f, 75.0f, 1},
        {"above both lines", 5, 2529.5f, 103.0f, 0, false, 0.0f, 5, 0, 0.0f, 0.0f, 1},
        {"slope 3", 5, 2700.0f, 110.0f, 0, true, 104.0f, 1, 3, 2754.0f, 77.0f, 1},
        {"slope 6, not 5", 6, 2900.0f, 140.0f, 0, true, 134.0f, 2, 6, 2822.0f, 172.0f, 1},
        {"slope 5", 5, 2900.0f, 140.0f, 0, true, 134.0f, 1, 5, 2944.0f, 112.0f, 1},
        {"slope 7 sets the timer", 6, 3450.0f, -30.0f, 0, true, -37.0f, 2, 7, 3393.0f, 24.0f, -60},
        {"slope 7's right end", 6, 3517.0f, -30.0f, 0, false, 0.0f, 6, 0, 0.0f, 0.0f, 1},
        {"slope 8 before slope 9", 5, 5600.0f, 300.0f, 0, true, 250.0f, 1, 8, 5717.0f, 308.0f, 1},
        {"slope 9", 5, 5800.0f, 370.0f, 0, true, 359.5f, 2, 9, 5535.0f, 492.0f, 1},
        {"slope 10", 6, 5600.0f, 620.0f, 0, true, 616.0f, 1, 10, 5728.0f, 680.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        camera_x = c.xa - 100.0f;
        camera_y = c.ya - 100.0f;
        const float dx = c.state == 5 ? 1.5f : -1.5f;
        c_med& m = actor_at(k_small, c.xa - dx, c.ya - 4.0f, c.state);
        m.f1 = -4.0f;
        m.i7 = c.i7_before;
        behave(m);
        EXPECT_EQ(m.state, c.after);
        EXPECT_EQ(m.i7, c.i7);
        EXPECT_EQ(m.timer, c.timer);
        if (!c.lands) {
            EXPECT_EQ(m.x, c.xa);
            EXPECT_EQ(m.y, c.ya);
            continue;
        }
        const float heading = point_angle(c.xa, c.line, c.tx, c.ty);
        EXPECT_EQ(m.f2, heading);
        EXPECT_EQ(m.x, c.xa + sin_deg(heading) * 1.6f);
        EXPECT_EQ(m.y, c.line + cos_deg(heading) * 1.6f);
    }
}

// Rising through slope 8's line (f1 above 0) does not land on it: that row takes only a falling
// mutant.
TEST_F(SmallMutant, FallingOnlySlopeIgnoresARisingMutant) {
    camera_x = 5400.0f;
    camera_y = 100.0f;
    c_med& m = actor_at(k_small, 5498.5f, 300.0f, 5);
    m.f1 = 4.0f;
    behave(m);
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.i7, 0);
    EXPECT_FLOAT_EQ(m.y, 300.0f - 3.8f);
}

// Slopes 4 and 11 are taken only by runners: a running mutant inside the stretch takes the number
// (slope 4 only while it walks no other; slope 11 only above y 1470) in the update it runs there,
// and from the next update it walks the slope instead of running.
TEST_F(SmallMutant, RunnersTakeTheSlopesWithoutLandings) {
    struct Case {
        const char* name;
        int state;
        float x0, y0;
        int i7_before;
        int i7;
        float tx, ty;
    };
    const Case cases[] = {
        {"slope 4", 2, 2700.0f, 150.0f, 0, 4, 2514.0f, 196.0f},
        {"slope 4 while walking slope 2", 2, 2700.0f, 150.0f, 2, 2, 2344.0f, 197.0f},
        {"slope 11", 1, 7400.0f, 1450.0f, 0, 11, 7470.0f, 1432.0f},
        {"below slope 11's limit", 1, 7400.0f, 1470.0f, 0, 0, 0.0f, 0.0f},
        {"a runner to the right takes slope 3 there", 1, 2700.0f, 150.0f, 0, 3, 2754.0f, 77.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        camera_x = c.x0 - 100.0f;
        camera_y = c.y0 - 100.0f;
        c_med& m = actor_at(k_small, c.x0, c.y0, c.state);
        m.i7 = c.i7_before;
        behave(m);
        EXPECT_EQ(m.i7, c.i7);
        if (c.i7 == 0) {
            EXPECT_EQ(m.x, c.x0 + 1.6f);
            continue;
        }
        const float x1 = m.x;
        const float y1 = m.y;
        behave(m);
        const float heading = point_angle(x1, y1, c.tx, c.ty);
        EXPECT_EQ(m.f2, heading);
        EXPECT_EQ(m.x, x1 + sin_deg(heading) * 1.6f) << "no run step on the slope";
        EXPECT_EQ(m.y, y1 + cos_deg(heading) * 1.6f);
    }
}

// Each slope walked from a point on it: straight toward its target at the running speed until x
// passes the target's x the way it walks, when the number is cleared within one step of the target.
TEST_F(SmallMutant, WalksEachSlopeToItsTarget) {
    struct Case {
        int slope;
        int state;
        float x0, y0;
        float tx, ty;
    };
    const Case cases[] = {
        {1, 1, 2400.0f, 168.0f, 2586.0f, 75.0f},    {2, 2, 2560.0f, 88.0f, 2344.0f, 197.0f},
        {3, 1, 2700.0f, 104.0f, 2754.0f, 77.0f},    {4, 2, 2700.0f, 150.0f, 2514.0f, 196.0f},
        {5, 1, 2850.0f, 159.0f, 2944.0f, 112.0f},   {6, 2, 2900.0f, 134.0f, 2822.0f, 172.0f},
        {7, 2, 3450.0f, -37.0f, 3393.0f, 24.0f},    {8, 1, 5500.0f, 200.0f, 5717.0f, 308.0f},
        {9, 2, 5800.0f, 359.5f, 5535.0f, 492.0f},   {10, 1, 5600.0f, 616.0f, 5728.0f, 680.0f},
        {11, 1, 7400.0f, 1450.0f, 7470.0f, 1432.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slope " << c.slope);
        fresh({u"hard", 2});
        camera_x = std::min(c.x0, c.tx) - 100.0f;
        camera_y = std::min(c.y0, c.ty) - 100.0f;
        c_med& m = actor_at(k_small, c.x0, c.y0, c.state, -1000);
        m.i7 = c.slope;
        const float distance = point_distance(c.x0, c.y0, c.tx, c.ty);
        int updates = 0;
        while (m.i7 != 0 && updates < 400) {
            const float x_before = m.x;
            behave(m);
            ++updates;
            if (m.i7 != 0) {
                ASSERT_EQ(m.i7, c.slope) << updates;
                ASSERT_TRUE(c.state == 1 ? m.x < c.tx : m.x > c.tx) << updates;
                ASSERT_NE(m.x, x_before);
            }
        }
        EXPECT_TRUE(c.state == 1 ? m.x >= c.tx : m.x <= c.tx);
        EXPECT_LE(point_distance(m.x, m.y, c.tx, c.ty), 1.7f + 0.01f);
        EXPECT_EQ(updates, static_cast<int>(std::ceil(distance / 1.7f)));
        EXPECT_EQ(m.state, c.state);
    }
}

// It leaves without a blast, points or sound once past 60 px left of the view moving left, past
// 390 right of it moving right, or 260 below its top; the margins themselves keep it. A held
// mutant (i6) never leaves.
TEST_F(SmallMutant, LeavesPastTheViewsMargins) {
    struct Case {
        const char* name;
        int state;
        float x0, y0;
        int hold;
        bool leaves;
    };
    const Case cases[] = {
        {"left margin", 10, 841.0f, 1600.0f, 0, false},       {"past the left margin", 10, 840.5f, 1600.0f, 0, true},
        {"right margin", 9, 1289.0f, 1600.0f, 0, false},      {"past the right margin", 9, 1289.5f, 1600.0f, 0, true},
        {"bottom margin", 9, 1000.0f, 1760.0f, 0, false},     {"below the bottom", 9, 1000.0f, 1760.5f, 0, true},
        {"below, moving left", 10, 1000.0f, 1760.5f, 0, true}, {"left, moving right", 9, 700.0f, 1600.0f, 0, false},
        {"right, moving left", 10, 1400.0f, 1600.0f, 0, false}, {"held", 10, 700.0f, 1800.0f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        kill_score_factor = 1.0f;
        c_med& m = actor_at(k_small, c.x0, c.y0, c.state);
        m.i6 = c.hold;
        behave(m);
        EXPECT_EQ(m.remove, c.leaves ? 1 : 0);
        EXPECT_EQ(m.i3, c.leaves ? 21 : 0);
        EXPECT_TRUE(shots_of_type(k_explosion).empty());
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(heard(snd_explo_d, sfx_channel_10), 0);
    }
}

// Left of x 1300 an active mutant counts one idle update, a knocked one another; at exactly 1200 it
// bursts (an explosion, state 1, at its point; no sound, no points) and is gone in the same update.
// A count that steps over 1200 does not burst.
TEST_F(SmallMutant, BurstsAtExactly1200IdleUpdates) {
    struct Case {
        const char* name;
        int state;
        float x0;
        int hold;
        int i4_before, i4_after;
        bool bursts;
    };
    const Case cases[] = {
        {"wading", 9, 1000.0f, 0, 1199, 1200, true},
        {"just left of 1300", 9, 1298.5f, 0, 1199, 1200, true},
        {"at 1300", 9, 1299.0f, 0, 1199, 1199, false},
        {"one short", 9, 1000.0f, 0, 1198, 1199, false},
        {"held", 9, 1000.0f, 1, 1199, 1199, false},
        {"waiting", 0, 1000.0f, 0, 1199, 1199, false},
        {"knocked, counting twice", 11, 1000.0f, 0, 1198, 1200, true},
        {"knocked, over 1200", 11, 1000.0f, 0, 1199, 1201, false},
        {"knocked right of 1300", 12, 1400.0f, 0, 1199, 1200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"easy", 1});
        camera_x = 1000.0f;  // x 1300 well inside the view
        c_med& m = actor_at(k_small, c.x0, 1600.0f, c.state);
        m.i6 = c.hold;
        m.i4 = c.i4_before;
        behave(m);
        EXPECT_EQ(m.i4, c.i4_after);
        const auto blasts = shots_of_type(k_explosion);
        EXPECT_EQ(m.remove, c.bursts ? 1 : 0);
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(heard(snd_explo_d, sfx_channel_10), 0);
        if (!c.bursts) {
            EXPECT_TRUE(blasts.empty());
            continue;
        }
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(as_shot(*blasts[0]),
                  (Shot{k_explosion, static_cast<int>(m.x), static_cast<int>(m.y), 1, 0.0f, 0, 0, 0.0f, 0, 0, 0}));
    }
}

// Knocked (11 or 12), it counts to 20: then snd_explo_d on channel 10, an explosion (state 1) at its
// point and 90 points times the kill-score factor to its last hitter; at 21 it is gone.
TEST_F(SmallMutant, KnockedMutantBlowsUpAfter20UpdatesForScaledPoints) {
    struct Case {
        int state;
        float factor;
        int hitter;
        int p1, p2;
    };
    const Case cases[] = {
        {11, 1.0f, 0, 97, 11}, {12, 0.5f, 1, 7, 56}, {11, 0.5f, 0, 52, 11}, {12, 0.0f, 0, 7, 11}, {11, 1.0f, 5, 7, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor << " hitter " << c.hitter);
        fresh({u"easy", 1});
        kill_score_factor = c.factor;
        p1_score = 7;
        p2_score = 11;
        c_med& m = actor_at(k_small, 1000.0f, 1600.0f, c.state);
        m.f1 = 3.0f;
        m.last_hitter = c.hitter;
        for (int u = 1; u <= 19; ++u) behave(m);
        EXPECT_EQ(m.i3, 19);
        EXPECT_TRUE(shots_of_type(k_explosion).empty());
        EXPECT_EQ(m.remove, 0);
        behave(m);
        const auto blasts = shots_of_type(k_explosion);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(as_shot(*blasts[0]),
                  (Shot{k_explosion, static_cast<int>(m.x), static_cast<int>(m.y), 1, 0.0f, 0, 0, 0.0f, 0, 0, 0}));
        EXPECT_EQ(heard(snd_explo_d, sfx_channel_10), 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(m.remove, 0);
        behave(m);
        EXPECT_EQ(m.remove, 1);
        EXPECT_EQ(shots_of_type(k_explosion).size(), 1u);
    }
}

// Through the actor pass: one player shot knocks a running mutant away from the shooter; from the
// next update on the hit pass leaves it alone (a second shot is not spent), and it blows up 20
// updates after the knock.
TEST_F(SmallMutant, OneShotKnocksItAndItExplodesLater) {
    place_player(0, 800.0f, 1600.0f, 1, 3, 0, 0, 24, 33);  // centre line x 812
    const std::shared_ptr<c_med> held = spawn_actor(1000, 1600, k_small, 0, 2, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    c_med& m = *held;
    auto first = place_player_shot(1, 998.5f, 1600.5f, 0, 0, 0);
    update_actor_list();
    EXPECT_EQ(m.state, 12) << "knocked to the right, away from the player";
    EXPECT_EQ(m.damage, 1);
    EXPECT_EQ(first->state, 1) << "the first shot is spent on it";
    auto second = place_player_shot(1, m.x + 0.5f, m.y + 0.5f, 0, 0, 0);
    int u = 1;
    while (m.remove == 0 && u < 40) {
        update_actor_list();
        ++u;
        if (u == 2) {
            EXPECT_EQ(second->state, 0) << "later shots fly on";
            EXPECT_EQ(m.damage, 1);
        }
    }
    EXPECT_EQ(u, 22);
    EXPECT_EQ(shots_of_type(k_explosion).size(), 1u);
    EXPECT_EQ(p1_score, 90);
    EXPECT_TRUE(actors_of_kind(k_small).empty());
}

// ==== Fat mutant (kind 74) ==============================================================================

class FatMutant : public Area7Mutants {};

// From placement: 400 updates standing, then the throw (state 2, frame 0, raised to 4 and 5 on
// clock 8), a bomb on each clock-10 update of frame 5 drawn as b in [-0.4, -0.1) then d in [1, 12):
// type 65 at (x - d, y - 24), fa 5.5, fb b, with snd_throw2 on channel 6 while in view; at 700 it
// ends the throw and on clock 8 lowers to frame 0 and state 1, counting again from 0. The head's
// rectangle follows the frame.
TEST_F(FatMutant, StandsThrowsAndClosesInItsCycle) {
    random_seed = 1234;
    Generator gen{1234};
    c_med& fat = actor_at(k_fat, 1000.0f, 1600.0f);
    std::vector<std::pair<int, int>> states;  // (update, state) at each change
    std::vector<int> throws_at;
    int last_state = fat.state;
    int breath = 0;
    for (int u = 1; u <= 1200; ++u) {
        set_clocks(u);
        const size_t before = shot_count();
        behave(fat);
        if (anim_clock_7 == 0) breath = (breath + 1) % 4;
        ASSERT_EQ(fat.timer, breath) << "breathes on clock 7, update " << u;
        if (fat.state != last_state) {
            states.emplace_back(u, fat.state);
            last_state = fat.state;
        }
        const auto made = shots_from(before);
        if (anim_clock_10 == 0 && fat.state == 2 && fat.frame == 5) {
            const float b = gen.next(-0.4f, -0.1f);
            const float d = gen.next(1.0f, 12.0f);
            ASSERT_EQ(made.size(), 1u) << u;
            EXPECT_EQ(made[0], (Shot{65, static_cast<int>(1000.0f - d), 1576, 0, 5.5f, 0, 0, b, 0, 0, 0})) << u;
            throws_at.push_back(u);
        } else {
            ASSERT_TRUE(made.empty()) << u;
        }
        ASSERT_EQ(random_seed, gen.seed) << u;
        if (u == 400) {
            EXPECT_EQ(fat.frame, 0);
            EXPECT_EQ(fat.i2, 1);
        }
        if (u == 408 || u == 416) {
            EXPECT_EQ(fat.frame, u == 408 ? 4 : 5);
            EXPECT_EQ(fat.i7, u == 408 ? 6 : 15);
            EXPECT_EQ(fat.i22, u == 408 ? 28 : 16);
        }
        if (u == 712) {
            EXPECT_EQ(fat.frame, 0);
            EXPECT_EQ(fat.i1, 1);
            EXPECT_EQ(fat.i2, 0);
            EXPECT_EQ(fat.i7, 0);
            EXPECT_EQ(fat.i22, 37);
        }
    }
    EXPECT_EQ(states, (std::vector<std::pair<int, int>>{{400, 2}, {700, 3}, {712, 1}, {1111, 2}}));
    ASSERT_FALSE(throws_at.empty());
    EXPECT_EQ(throws_at.front(), 420);
    EXPECT_EQ(throws_at[27], 690);
    EXPECT_EQ(throws_at[28], 1120);
    EXPECT_EQ(heard(snd_throw2, sfx_channel_6), static_cast<int>(throws_at.size()));
}

// It throws while x < camera_x + 800 and is heard only strictly between camera_x - 33 and
// camera_x + 340.
TEST_F(FatMutant, ThrowsWithinItsReachAndIsHeardInView) {
    struct Case {
        float x;
        bool throws;
        bool heard_it;
    };
    const Case cases[] = {{1699.0f, true, false}, {1700.0f, false, false}, {1239.0f, true, true},
                          {1240.0f, true, false}, {867.0f, true, false},   {868.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        fresh({u"easy", 1});
        set_clocks(10);
        c_med& fat = actor_at(k_fat, c.x, 1600.0f, 2);
        fat.frame = 5;
        fat.i1 = 500;
        behave(fat);
        EXPECT_EQ(shots_of_type(65).size(), c.throws ? 1u : 0u);
        EXPECT_EQ(heard(snd_throw2, sfx_channel_6), c.heard_it ? 1 : 0);
    }
}

// A limit of N: N hits keep it standing; one more and it burns from that update (state 4, cycle 0,
// frame 0, burn count 1). An unknown difficulty or player count tests no limit.
TEST_F(FatMutant, HitLimitByDifficultyAndPlayers) {
    const int limits[] = {25, 38, 33, 48, 39, 58};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        c_med& fat = actor_at(k_fat, 1000.0f, 1600.0f, 1);
        fat.frame = 2;
        fat.i1 = 100;
        fat.damage = limits[i];
        behave(fat);
        EXPECT_EQ(fat.state, 1);
        EXPECT_EQ(fat.i1, 101);
        fat.damage = limits[i] + 1;
        behave(fat);
        EXPECT_EQ(fat.state, 4);
        EXPECT_EQ(fat.i1, 0);
        EXPECT_EQ(fat.i4, 1);
        EXPECT_EQ(fat.frame, 0);
    }
    for (const GameSetup& setup : {GameSetup{u"insane", 1}, GameSetup{u"hard", 0}}) {
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& fat = actor_at(k_fat, 1000.0f, 1600.0f, 1);
        fat.damage = 1000;
        behave(fat);
        EXPECT_EQ(fat.state, 1);
    }
}

// Shot down in the update it throws: the bomb still comes first; from then on it throws nothing.
TEST_F(FatMutant, ShotDownWhileThrowingThrowsNoMore) {
    set_clocks(10);
    c_med& fat = actor_at(k_fat, 1000.0f, 1600.0f, 2);
    fat.frame = 5;
    fat.i1 = 500;
    fat.damage = 26;
    behave(fat);
    EXPECT_EQ(shots_of_type(65).size(), 1u);
    EXPECT_EQ(fat.state, 4);
    EXPECT_EQ(fat.frame, 0);
    for (int u = 11; u <= 60; ++u) {
        set_clocks(u);
        behave(fat);
    }
    EXPECT_EQ(shots_of_type(65).size(), 1u);
}

// The burn from seed 1234: frame 0 at once, then frame on clock 6 modulo 2 and timer on clock 4
// modulo 4; below 80, on clock 7 snd_explo2 on channel 1 and an explosion (state 2)
// at (x + b, y + a), a drawn before b; on clock 5 a gib (402, state 1) at (x + 2, y - 21) from n, v, u
// in that order. At 80: 1500 points (not scaled), snd_fatmut on channel 6, nine angles of two
// rings (406) and five gibs; at 90 it is gone.
TEST_F(FatMutant, BurnsAndBurstsAgainstTheRecordedDraws) {
    kill_score_factor = 0.5f;
    c_med& fat = actor_at(k_fat, 1000.0f, 1600.0f, 1);
    fat.damage = 26;
    fat.last_hitter = 1;
    random_seed = 1234;
    Generator gen{1234};
    int explosions = 0;
    int u = 0;
    int flicker = 0;
    int glow = 0;
    while (fat.remove == 0 && u < 120) {
        set_clocks(++u);
        const size_t before = shot_count();
        const int count = fat.i4 + 1;
        if (u > 1 && anim_clock_6 == 0) flicker = (flicker + 1) % 2;
        if (u > 1 && anim_clock_4 == 0) glow = (glow + 1) % 4;
        std::vector<Shot> want;
        if (count < 80 && anim_clock_7 == 0) {
            const float a = gen.next(-15.0f, 25.0f);
            const float b = gen.next(-28.0f, 28.0f);
            want.push_back({k_explosion, static_cast<int>(1000.0f + b), static_cast<int>(1600.0f + a), 2, 0.0f, 0, 0,
                            0.0f, 0, 0, 0});
            ++explosions;
        }
        if (count < 80 && anim_clock_5 == 0) {
            const float n = gen.next(6.0f, 12.0f);
            const float v = gen.next(-6.0f, -3.0f);
            const float w = gen.next(2.0f, 5.0f);
            want.push_back({k_gib, 1002, 1579, 1, w, 0, 0, v, 0, 1, static_cast<int>(n)});
        }
        if (count == 80) {
            for (int k = 0; k <= 8; ++k) {
                const float angle = 45.0f * static_cast<float>(k);
                want.push_back({406, 1000, 1625, 0, angle, 0, 2, 2.0f, 8, 0, 10});
                want.push_back({406, 1000, 1614, 0, angle, 0, 2, 2.0f, 6, 0, 10});
            }
            want.push_back({k_gib, 970, 1624, 2, 2.5f, 0, 0, -3.0f, 1, 2, 9});
            want.push_back({k_gib, 985, 1627, 2, 3.0f, 0, 0, -1.8f, 1, 2, 9});
            want.push_back({k_gib, 1000, 1629, 2, 3.5f, 0, 0, -0.5f, 1, 2, 9});
            want.push_back({k_gib, 1015, 1627, 2, 3.0f, 0, 0, 1.0f, 1, 2, 9});
            want.push_back({k_gib, 1030, 1624, 2, 2.5f, 0, 0, 2.5f, 1, 2, 9});
        }
        behave(fat);
        ASSERT_EQ(fat.i4, count);
        ASSERT_EQ(shots_from(before), want) << "update " << u;
        ASSERT_EQ(random_seed, gen.seed) << "update " << u;
        ASSERT_EQ(p2_score, count >= 80 ? 1500 : 0) << "update " << u;
        ASSERT_EQ(fat.frame, flicker) << "frame 0 at the first count, then clock 6, update " << u;
        if (u > 1) { ASSERT_EQ(fat.timer, glow) << "timer on clock 4 while burning, update " << u; }
    }
    EXPECT_EQ(u, 90);
    EXPECT_EQ(fat.i4, 90);
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), explosions);
    EXPECT_EQ(heard(snd_fatmut, sfx_channel_6), 1);
}

// Left more than 100 px behind the view it is gone at once, alive or burning, without points.
TEST_F(FatMutant, LeavesOnceFarBehindTheView) {
    struct Case {
        float x;
        int state;
        bool leaves;
    };
    const Case cases[] = {{800.0f, 1, false}, {799.5f, 1, true}, {799.5f, 4, true}, {800.0f, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " state " << c.state);
        fresh({u"easy", 1});
        kill_score_factor = 1.0f;
        c_med& fat = actor_at(k_fat, c.x, 1600.0f, c.state);
        fat.i4 = c.state == 4 ? 10 : 0;
        behave(fat);
        EXPECT_EQ(fat.remove, c.leaves ? 1 : 0);
        EXPECT_EQ(p1_score, 0);
    }
}

// ==== Vomiter (kind 75) =================================================================================

class Vomiter : public Area7Mutants {};

// The programme in view, from seed 1234 over two cycles of 650: stage 1 at counter 100, 2 at 150,
// 3 at 200, 0 at 500; snd_vomit (channel 7) and snd_acid2 (channel 8) at 100 and 150, snd_bubble2
// (channel 22) at 200. Sprays in order: in stage 3 on clock 6 a blob (71) from f, g, h, m; in stages
// 1 to 3 on clock 4 a drop (72) from f, g, h, l; in stages 2 and 3 on clock 4 a second drop from f,
// g, h. The vomiter raises the layer flag in every update.
TEST_F(Vomiter, SpraysItsProgrammeAgainstTheRecordedDraws) {
    random_seed = 1234;
    Generator gen{1234};
    c_med& v = actor_at(k_vomiter, 1000.0f, 1600.0f);
    std::vector<std::pair<int, int>> stages;
    for (int u = 1; u <= 1300; ++u) {
        set_clocks(u);
        area7_layer_flag = 0;
        const size_t before = shot_count();
        const int counter = u % 650;
        int stage = 0;
        if (counter >= 100) stage = 1;
        if (counter >= 150) stage = 2;
        if (counter >= 200) stage = 3;
        if (counter >= 500) stage = 0;
        std::vector<Shot> want;
        if (stage == 3 && anim_clock_6 == 0) {
            const float f = gen.next(1.2f, 2.0f);
            const float g = gen.next(0.0f, 3.0f);
            const float h = gen.next(-1.1f, 1.1f);
            const float m = gen.next(0.0f, 18.0f);
            want.push_back({71, static_cast<int>(1000.0f + m), 1586, 0, h, static_cast<int>(g), 0, f, 0, 0, 0});
        }
        if (stage >= 1 && anim_clock_4 == 0) {
            const float f = gen.next(0.7f, 1.2f);
            const float g = gen.next(0.0f, 3.0f);
            const float h = gen.next(0.3f, 0.7f);
            const float l = gen.next(0.0f, 4.0f);
            want.push_back({72, 1016, static_cast<int>(1620.0f + l), 0, h, static_cast<int>(g), 0, f, 0, 0, 0});
        }
        if (stage >= 2 && anim_clock_4 == 0) {
            const float f = gen.next(0.7f, 1.2f);
            const float g = gen.next(0.0f, 3.0f);
            const float h = gen.next(-1.3f, -0.5f);
            want.push_back({72, 993, 1617, 0, h, static_cast<int>(g), 0, f, 0, 0, 0});
        }
        const int state_before = v.state;
        behave(v);
        ASSERT_EQ(v.frame, counter) << u;
        ASSERT_EQ(v.state, stage) << u;
        if (v.state != state_before) stages.emplace_back(u, v.state);
        ASSERT_EQ(shots_from(before), want) << u;
        ASSERT_EQ(random_seed, gen.seed) << u;
        ASSERT_EQ(area7_layer_flag, 1) << u;
        ASSERT_EQ(v.i2, (u / 9) % 3) << u;
        const bool retches = counter == 100 || counter == 150;
        const int cycles_done = u / 650;
        const int retched = 2 * cycles_done + (counter >= 150 ? 2 : (counter >= 100 ? 1 : 0));
        ASSERT_EQ(heard(snd_vomit, sfx_channel_7), retched) << u << (retches ? " retches" : "");
        ASSERT_EQ(heard(snd_acid2, sfx_channel_8), retched) << u;
        ASSERT_EQ(heard(snd_bubble2, sfx_channel_22), cycles_done + (counter >= 200 ? 1 : 0)) << u;
    }
    EXPECT_EQ(stages, (std::vector<std::pair<int, int>>{
                          {100, 1}, {150, 2}, {200, 3}, {500, 0}, {750, 1}, {800, 2}, {850, 3}, {1150, 0}}));
}

// Heard and spraying only strictly between camera_x - 33 and camera_x + 340; out of that strip the
// cycle still runs and bubbles on channel 22, but it neither retches nor sprays, draws nothing and
// leaves the flag alone.
TEST_F(Vomiter, SpraysAndRaisesTheFlagOnlyInView) {
    struct Case {
        float x;
        bool in_view;
    };
    const Case cases[] = {{867.0f, false}, {868.0f, true}, {1239.0f, true}, {1240.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        fresh({u"easy", 1});
        random_seed = 1234;
        c_med& v = actor_at(k_vomiter, c.x, 1600.0f);
        bool flag_seen = false;
        for (int u = 1; u <= 320; ++u) {
            set_clocks(u);
            area7_layer_flag = 0;
            behave(v);
            flag_seen = flag_seen || area7_layer_flag == 1;
        }
        EXPECT_EQ(v.state, 3);
        EXPECT_EQ(v.frame, 320);
        EXPECT_EQ(flag_seen, c.in_view);
        EXPECT_EQ(heard(snd_vomit, sfx_channel_7), c.in_view ? 2 : 0);
        EXPECT_EQ(heard(snd_bubble2, sfx_channel_22), 1);
        EXPECT_EQ(enemy_shot_list->count() > 0, c.in_view);
        EXPECT_EQ(random_seed != 1234, c.in_view);
    }
}

// A held vomiter (i6) keeps its counter; its wobble still turns.
TEST_F(Vomiter, HoldStopsTheCycle) {
    c_med& v = actor_at(k_vomiter, 1000.0f, 1600.0f);
    v.i6 = 1;
    v.frame = 40;
    for (int u = 1; u <= 100; ++u) {
        set_clocks(u);
        behave(v);
    }
    EXPECT_EQ(v.frame, 40);
    EXPECT_EQ(v.state, 0);
    EXPECT_NE(v.i2, 0);
}

// Through the actor pass the flag says whether a vomiter is in view in this update: raised while it
// is, down again in the first pass after the view has moved on.
TEST_F(Vomiter, LayerFlagFollowsTheVomitersInView) {
    actor_at(k_vomiter, 1000.0f, 1600.0f);
    update_actor_list();
    EXPECT_EQ(area7_layer_flag, 1);
    update_actor_list();
    EXPECT_EQ(area7_layer_flag, 1);
    camera_x = 1240.0f;
    update_actor_list();
    EXPECT_EQ(area7_layer_flag, 0);
    camera_x = 1000.0f;
    update_actor_list();
    EXPECT_EQ(area7_layer_flag, 1);
}

// ==== Acid spitter (kind 76) ============================================================================

class AcidSpitter : public Area7Mutants {};

// From seed 1234, for each difficulty with one and two players: its acid lands 30 below it (x 1000
// is not listed); at 200 it opens (i2 1, i3 0), the mouth rises on clock 6 to 2, at 210 it hisses
// (snd_acid2, channel 8), and on clock 2 while fully open it drops acid (70 at (x + 21, y + 21),
// looks 2, 1, 0, ..., fb = landing height + rnd(-2, 1)); at 270 it closes (i2 0, i3 2; a mouth
// that is still fully open on clock 2 drops once more) and its counter restarts at the
// difficulty's draw, so it opens again 200 - restart updates later.
TEST_F(AcidSpitter, OpensSpitsAndClosesByItsCycle) {
    struct Range {
        float low, high;
    };
    const Range restarts[] = {{0, 30}, {0, 30}, {30, 80}, {30, 80}, {60, 100}, {60, 100}};
    for (size_t column = 0; column < std::size(k_six_columns); ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        random_seed = 1234;
        Generator gen{1234};
        c_med& s = actor_at(k_spitter, 1000.0f, 1600.0f);
        std::vector<int> looks;
        std::vector<int> opened_at;
        std::vector<int> closed_at;
        std::vector<int> restart_at;
        int hisses = 0;
        for (int u = 1; u <= 700; ++u) {
            set_clocks(u);
            const size_t before = shot_count();
            const int timer_before = s.timer;
            const int i2_before = s.i2;
            // The mouth's opening this update, as the clock-6 step leaves it.
            int mouth = timer_before;
            const int cycle = s.i1 + 1;
            const int opening = cycle == 200 ? 1 : (cycle == 270 ? 0 : i2_before);
            if (anim_clock_6 == 0 && opening == 1 && mouth < 2) ++mouth;
            if (anim_clock_6 == 0 && opening == 0 && mouth > 0) --mouth;
            float scatter = 0.0f;
            int restart = -1;
            if (cycle == 270) {
                const float r = gen.next(restarts[column].low, restarts[column].high);
                restart = static_cast<int>(r);
                closed_at.push_back(u);
                restart_at.push_back(restart);
            }
            if (cycle == 210) ++hisses;
            const bool spits = anim_clock_2 == 0 && mouth == 2;
            if (spits) scatter = gen.next(-2.0f, 1.0f);
            behave(s);
            ASSERT_EQ(s.timer, mouth) << u;
            if (cycle == 200) {
                opened_at.push_back(u);
                EXPECT_EQ(s.i2, 1);
            }
            if (cycle == 270) {
                EXPECT_EQ(s.i2, 0);
                EXPECT_EQ(s.i3, spits ? 1 : 2) << "a mouth still open drops once more, look 1";
                EXPECT_EQ(s.i1, restart);
                EXPECT_GE(restart, static_cast<int>(restarts[column].low));
                EXPECT_LT(restart, static_cast<int>(restarts[column].high));
            }
            const auto made = shots_from(before);
            if (spits) {
                ASSERT_EQ(made.size(), 1u) << u;
                looks.push_back(made[0].frame);
                EXPECT_EQ(made[0], (Shot{70, 1021, 1621, 0, 0.0f, made[0].frame, 0, 1630.0f + scatter, 0, 0, 0})) << u;
            } else {
                ASSERT_TRUE(made.empty()) << u;
            }
            ASSERT_EQ(random_seed, gen.seed) << u;
        }
        ASSERT_GE(opened_at.size(), 2u);
        ASSERT_GE(closed_at.size(), 1u);
        EXPECT_EQ(opened_at[0], 200);
        EXPECT_EQ(closed_at[0], 270);
        for (size_t k = 0; k + 1 < opened_at.size() && k < closed_at.size(); ++k) {
            EXPECT_EQ(opened_at[k + 1], closed_at[k] + 200 - restart_at[k]) << "open " << k + 1;
            EXPECT_EQ(closed_at[k], opened_at[k] + 70);
        }
        EXPECT_EQ(heard(snd_acid2, sfx_channel_8), hisses);
        EXPECT_GE(hisses, 2);
        ASSERT_GE(looks.size(), 30u);
        for (size_t k = 0; k < 30; ++k) {
            EXPECT_EQ(looks[k], 2 - static_cast<int>(k % 3)) << k;
        }
    }
}

// Heard and spitting only strictly between camera_x - 33 and camera_x + 340.
TEST_F(AcidSpitter, SpitsAndHissesOnlyInView) {
    struct Case {
        float x;
        bool in_view;
    };
    const Case cases[] = {{867.0f, false}, {868.0f, true}, {1239.0f, true}, {1240.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        fresh({u"easy", 1});
        c_med& s = actor_at(k_spitter, c.x, 1600.0f);
        for (int u = 1; u <= 240; ++u) {
            set_clocks(u);
            behave(s);
        }
        EXPECT_EQ(s.timer, 2);
        EXPECT_EQ(shots_of_type(70).empty(), !c.in_view);
        EXPECT_EQ(heard(snd_acid2, sfx_channel_8), c.in_view ? 1 : 0);
    }
}

// In its second update a spitter placed at a listed x takes that floor for its acid; any other x
// (also one a fraction off a listed one) keeps y + 30, set in the first update.
TEST_F(AcidSpitter, AcidLandsOnTheFloorOfItsPlacement) {
    struct Case {
        float x, y;
        float height;
    };
    const Case cases[] = {
        {893.0f, 100.0f, 150.0f},   {1413.0f, 90.0f, 130.0f},  {1512.0f, 90.0f, 130.0f},  {1583.0f, 90.0f, 130.0f},
        {1841.0f, 90.0f, 130.0f},   {2004.0f, 120.0f, 167.0f}, {2087.0f, -10.0f, 167.0f}, {2770.0f, 240.0f, 280.0f},
        {3229.0f, 19.0f, 208.0f},   {3578.0f, 170.0f, 211.0f}, {3649.0f, 170.0f, 211.0f}, {4251.0f, 160.0f, 204.0f},
        {4346.0f, 160.0f, 204.0f},  {6859.0f, 1500.0f, 1548.0f}, {6936.0f, 1500.0f, 1548.0f},
        {7011.0f, 1500.0f, 1548.0f}, {1000.0f, 1600.0f, 1630.0f}, {893.5f, 100.0f, 130.0f}, {2088.0f, -10.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        fresh({u"easy", 1});
        camera_x = c.x - 100.0f;
        c_med& s = actor_at(k_spitter, c.x, c.y);
        behave(s);
        EXPECT_EQ(s.f3, c.y + 30.0f);
        EXPECT_EQ(s.i4, 0);
        behave(s);
        EXPECT_EQ(s.f3, c.height);
        EXPECT_EQ(s.i4, 1);
        s.f3 = 5.0f;
        behave(s);
        EXPECT_EQ(s.f3, 5.0f) << "chosen once";
    }
}

// A limit of N: N hits keep it; one more and it dies in that update: snd_explo2 on channel 1,
// three pairs of gibs (402) from a, b (left, then right), c, d, e each, ten splashes (91) from a
// to f each, 100 points (not scaled), frame and timer 0, gone. No explosion. From seed 1234.
TEST_F(AcidSpitter, HitLimitAndItsDeathAgainstTheRecordedDraws) {
    const int limits[] = {5, 9, 7, 11, 10, 14};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        kill_score_factor = 0.5f;
        c_med& s = actor_at(k_spitter, 1000.0f, 1600.0f);
        s.frame = 4;
        s.timer = 2;
        s.damage = limits[i];
        behave(s);
        EXPECT_EQ(s.state, 0);
        EXPECT_EQ(s.remove, 0);
        s.damage = limits[i] + 1;
        random_seed = 1234;
        Generator gen{1234};
        std::vector<Shot> want;
        for (int pair = 0; pair < 3; ++pair) {
            for (int side = 0; side < 2; ++side) {
                const float a = gen.next(6.0f, 12.0f);
                const float b = side == 0 ? gen.next(-2.0f, 0.0f) : gen.next(0.0f, 2.0f);
                const float c = gen.next(-0.4f, 1.0f);
                const float d = gen.next(-6.0f, 6.0f);
                const float e = gen.next(-3.0f, 3.0f);
                want.push_back({k_gib, static_cast<int>(1023.0f + e), static_cast<int>(1624.0f + d), 0, c, 0, 0, b, 0, 1,
                                static_cast<int>(a)});
            }
        }
        for (int k = 0; k < 10; ++k) {
            const float a = gen.next(10.0f, 25.0f);
            const float b = gen.next(-0.3f, 0.5f);
            const float c = gen.next(0.0f, 3.0f);
            const float d = gen.next(-1.0f, 1.0f);
            const float e = gen.next(-4.0f, 4.0f);
            const float f = gen.next(-5.0f, 5.0f);
            want.push_back({91, static_cast<int>(1023.0f + f), static_cast<int>(1624.0f + e), 0, d, static_cast<int>(c), 0,
                            b, 0, 1, static_cast<int>(a)});
        }
        const size_t before = shot_count();
        behave(s);
        EXPECT_EQ(s.state, 3);
        EXPECT_EQ(s.remove, 1);
        EXPECT_EQ(shots_from(before), want);
        EXPECT_EQ(random_seed, gen.seed);
        EXPECT_EQ(p1_score, 100);
        EXPECT_EQ(s.frame, 0);
        EXPECT_EQ(s.timer, 0);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
    }
    for (const GameSetup& setup : {GameSetup{u"insane", 1}, GameSetup{u"easy", 0}}) {
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& s = actor_at(k_spitter, 1000.0f, 1600.0f);
        s.damage = 1000;
        behave(s);
        EXPECT_EQ(s.remove, 0);
    }
}

// More than 90 px behind the view it is gone, without points or debris.
TEST_F(AcidSpitter, LeavesOnceBehindTheView) {
    for (float x : {810.0f, 809.5f}) {
        SCOPED_TRACE(x);
        fresh({u"easy", 1});
        c_med& s = actor_at(k_spitter, x, 1600.0f);
        behave(s);
        EXPECT_EQ(s.remove, x < 810.0f ? 1 : 0);
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(enemy_shot_list->count(), 0);
    }
}

}  // namespace test_area7_mutants
}  // namespace zv::test

// The terrain pass: walkers turn at walls and stay on floors, fallers land on the first box they
// touch, the on-ground flags tell only of this update, the mines are pushed out, the bomb bursts
// with a sound near the view only, and a kind without probes is never touched. Each probe is tried
// at its edges: a box that only touches a probe counts, one a pixel further does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "actor_test_support.h"
#include "actors/actor_passes.h"
#include "actors/placement.h"
#include "actors/terrain.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv {
namespace test_terrain {

constexpr int k_sound_crawl = 76;

// The name of the first field in which the two actors differ, or "" when none does.
std::string first_difference(const c_med& a, const c_med& b) {
    for (const RecordField<c_med>& field : actor_fields()) {
        const bool same = std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
        if (!same) return field.name;
    }
    return "";
}

class Terrain : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        snd_crawl = std::make_shared<c_Sound>();
        random_seed = 1234;
    }

    static c_med& actor(int kind, float x, float y, int state = 0) {
        auto made = spawn_actor(0, 0, kind, 0, state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        made->x = x;
        made->y = y;
        return *made;
    }
    static c_colbox& box(int x, int y, int w, int h, int kind = 0, int active = 1) {
        return *place_box(x, y, w, h, kind, active);
    }
    static void clear_boxes() { colbox_list->clear(); }
};

// ---- Kinds without probes ---------------------------------------------------------------------------

TEST_F(Terrain, KindsWithoutProbesAreLeftAlone) {
    for (int kind : {0, 1, 2, 5, 8, 41, 55, 71, 121, 200, 201, 506, 550, 551, 9999, -6}) {
        SCOPED_TRACE(kind);
        actor_list->clear();
        clear_boxes();
        // Boxes of every kind all over the actor, the flag fields set to see that nothing clears them.
        for (int k = 0; k < 3; ++k) box(-200, -200, 400, 400, k, 1);
        c_med& a = actor(kind, 0.0f, 0.0f, 3);
        a.i14 = 1;
        a.i7 = 1;
        a.i18 = 1;
        a.f1 = -2.0f;
        a.f3 = -2.0f;
        a.timer = 50;
        const c_med before = a;
        const int seed = random_seed;
        collide_actor_with_terrain(a);
        EXPECT_EQ(first_difference(before, a), "");
        EXPECT_EQ(random_seed, seed);
        EXPECT_TRUE(sounds().empty());
    }
    EXPECT_EQ(terrain_rules_for(-1), nullptr);
    EXPECT_EQ(terrain_rules_for(100000), nullptr);
}

TEST_F(Terrain, EveryActorLeavesTheBoxVariableOnTheLastBox) {
    box(0, 0, 10, 10);
    auto last = place_box(500, 500, 10, 10, 1, 0);
    for (int kind : {1, 6, 67}) {
        current_colbox = nullptr;
        c_med& a = actor(kind, 1000.0f, 1000.0f);
        collide_actor_with_terrain(a);
        EXPECT_EQ(current_colbox, last) << kind;
    }
    // No boxes: the variable keeps what it held.
    clear_boxes();
    collide_actor_with_terrain(actor(6, 0.0f, 0.0f));
    EXPECT_EQ(current_colbox, last);
}

// ---- Running soldiers and gunners ---------------------------------------------------------------------

// A wall beside the runner: the side probes (x - 10 and x + 10, two pixels wide, y - 9 to y + 11)
// turn it, solid boxes only. The wall is 5 by 20 px, placed relative to the runner.
TEST_F(Terrain, RunnersTurnAtWallsOnEitherSide) {
    struct Case {
        int kind;
        int state;
        int box_left;  // relative to x
        int box_top;   // relative to y
        int box_kind;
        int expected_state;
    };
    // The side probes reach from y - 9 down to y + 11.
    const Case cases[] = {
        // Left probe covers x - 10 .. x - 8.
        {6, 1, -15, -9, 0, 2},   // right edge at x - 10: touches
        {6, 1, -16, -9, 0, 1},   // right edge at x - 11: clear
        {9, 5, -15, -9, 0, 6},
        {6, 2, -15, -9, 0, 2},   // running away from it already
        {6, 3, -15, -9, 0, 3},   // airborne: no turn
        {6, 1, -15, -9, 1, 1},   // a platform is no wall
        {6, 1, -15, -9, 2, 1},
        {6, 1, -15, 11, 0, 2},   // top at y + 11: touches the probe's bottom
        {6, 1, -15, 12, 0, 1},
        {6, 1, -15, -29, 0, 2},  // bottom at y - 9
        {6, 1, -15, -30, 0, 1},
        // Right probe covers x + 10 .. x + 12.
        {6, 2, 12, -9, 0, 1},    // left edge at x + 12: touches
        {9, 2, 13, -9, 0, 2},    // clear
        {9, 6, 12, -9, 0, 5},
        {9, 4, 12, -9, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " state " << c.state << " box " << c.box_left << ","
                                        << c.box_top << " kind " << c.box_kind);
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(c.kind, 100.0f, 100.0f, c.state);
        a.f1 = 1.0f;  // rising: the feet never land here
        box(100 + c.box_left, 100 + c.box_top, 5, 20, c.box_kind);
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.state, c.expected_state);
    }
}

// A post narrow enough to stand between the two side probes and touch both turns the runner twice:
// left probe first, right probe second.
TEST_F(Terrain, ARunnerStraddlingANarrowPostTurnsTwice) {
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {5, 5}, {6, 5}};
    for (auto [state, expected] : cases) {
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(6, 100.0f, 100.0f, state);
        box(92, 95, 18, 4);  // x - 8 .. x + 10
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.state, expected) << state;
    }
}

// The feet (x, y + 16, 3 by 3) land a falling jumper and keep a runner on the floor; the ground probe
// (y + 18) sets the on-ground flag two pixels further down.
TEST_F(Terrain, RunnersLandOnlyWhileFallingAndStayOnTheFloor) {
    struct Case {
        int state;
        float f1;
        int box_top;  // relative to y
        int expected_state;
        float expected_y;
        int expected_i14;
    };
    const Case cases[] = {
        {3, -0.5f, 19, 1, 100.0f, 1},   // lands: y = top - 19
        {4, -0.5f, 19, 2, 100.0f, 1},
        {3, -0.5f, 10, 1, 91.0f, 1},    // sunk into the floor: pulled up to its top
        {3, 0.0f, 19, 3, 100.5f, 1},    // not falling yet: no landing
        {4, 2.0f, 19, 4, 100.5f, 1},
        {1, 0.0f, 19, 1, 100.0f, 1},    // a runner is glued to the floor
        {2, 3.0f, 14, 2, 95.0f, 1},
        {5, 0.0f, 19, 5, 100.5f, 1},    // other states keep their height
        {1, 0.0f, 20, 1, 100.5f, 1},    // feet clear (top past y + 19), ground probe still on it
        {1, 0.0f, 21, 1, 100.5f, 1},
        {1, 0.0f, 22, 1, 100.5f, 0},    // ground probe clear too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " f1 " << c.f1 << " top " << c.box_top);
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(9, 100.0f, 100.5f, c.state);
        a.f1 = c.f1;
        box(90, 100 + c.box_top, 20, 10, 1);  // a platform: feet and ground probes take every box kind
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.state, c.expected_state);
        EXPECT_EQ(a.y, c.expected_y);
        EXPECT_EQ(a.i14, c.expected_i14);
    }
}

// The on-ground flag is cleared before the walk: a runner that has walked off its box says so in the
// same update.
TEST_F(Terrain, OnGroundFlagsTellOnlyOfThisUpdate) {
    struct Case {
        int kind;
        int c_med::*flag;
    };
    for (const Case& c : {Case{6, &c_med::i14}, Case{9, &c_med::i14}, Case{32, &c_med::i14}, Case{33, &c_med::i14},
                          Case{72, &c_med::i14}, Case{72, &c_med::i18}, Case{72, &c_med::i22}, Case{72, &c_med::i23},
                          Case{78, &c_med::i7}}) {
        actor_list->clear();
        clear_boxes();
        box(500, 500, 10, 10);
        c_med& a = actor(c.kind, 0.0f, 0.0f, 1);
        a.*c.flag = 1;
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.*c.flag, 0) << c.kind;
    }
    // With no box list at all the flags are still cleared.
    actor_list->clear();
    c_med& a = actor(33, 0.0f, 0.0f);
    a.i14 = 1;
    colbox_list = nullptr;
    collide_actor_with_terrain(a);
    EXPECT_EQ(a.i14, 0);
}

// A later box sees the position an earlier box snapped to: the mutant lands on box A (y 100 to 98)
// and box B, a wall beside it, is then out of reach of its right wall probe; in the other order B
// pushes it off the wall in mid-jump before A lands it.
TEST_F(Terrain, LaterBoxesSeeTheSnappedPosition) {
    for (bool landing_box_first : {true, false}) {
        SCOPED_TRACE(landing_box_first);
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(72, 100.0f, 100.0f, 5);
        a.f1 = -1.0f;
        if (landing_box_first) box(95, 119, 10, 5);
        box(112, 117, 5, 20);  // the wall probe reaches y 118 from y 100, only y 116 from y 98
        if (!landing_box_first) box(95, 119, 10, 5);
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.state, 1);
        EXPECT_EQ(a.y, 98.0f);
        EXPECT_EQ(a.x, landing_box_first ? 100.0f : 98.5f);
        EXPECT_EQ(a.i22, landing_box_first ? 0 : 1);
    }
}

// The jumper lands once, on the first box in list order whose top its probe touches.
TEST_F(Terrain, AJumperLandsOnTheFirstBoxItTouches) {
    for (bool higher_first : {true, false}) {
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(23, 100.0f, 100.0f, 1);
        a.f3 = -1.0f;
        if (higher_first) box(90, 121, 30, 5, 2);
        box(90, 123, 30, 5, 1);
        if (!higher_first) box(90, 121, 30, 5, 2);
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.state, 2);
        EXPECT_EQ(a.y, higher_first ? 97.0f : 99.0f);
    }
}

// ---- The single-probe kinds ----------------------------------------------------------------------------

// Each case sets the actor up, lays one box and checks the result; the box either touches the probe
// at its edge or lies one pixel beyond it, or is of a kind or activity the probe ignores.
TEST_F(Terrain, ProbesOfTheOtherKinds) {
    struct Case {
        const char* what;
        int kind;
        std::function<void(c_med&)> setup;
        int bx, by, bw, bh, bkind, bactive;  // box relative to the actor at (100, 100)
        std::function<void(const c_med&)> check;
    };
    const Case cases[] = {
        // Kind 17: probe (x - 7, y - 3, 12, 9), solid boxes.
        {"drifter stops", 17, [](c_med&) {}, 5, -3, 4, 4, 0, 0, [](const c_med& a) { EXPECT_EQ(a.state, 2); }},
        {"drifter on its way out", 17, [](c_med& a) { a.i6 = 1; }, 5, -3, 4, 4, 0, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); }},
        {"drifter clear", 17, [](c_med&) {}, 6, -3, 4, 4, 0, 1, [](const c_med& a) { EXPECT_EQ(a.state, 0); }},
        {"drifter and a platform", 17, [](c_med&) {}, 0, 0, 4, 4, 1, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); }},
        // Kind 23: probe (x, y + 20, 6, 4), active boxes, state 1, falling.
        {"jumper lands", 23, [](c_med& a) { a.state = 1; a.f3 = -0.1f; a.timer = 9; }, 0, 24, 10, 5, 2, 1,
         [](const c_med& a) {
             EXPECT_EQ(a.state, 2); EXPECT_EQ(a.frame, 4); EXPECT_EQ(a.timer, 0); EXPECT_EQ(a.i1, 5);
             EXPECT_EQ(a.y, 100.0f);
         }},
        {"jumper rising", 23, [](c_med& a) { a.state = 1; a.f3 = 0.0f; }, 0, 24, 10, 5, 0, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 1); EXPECT_EQ(a.y, 100.0f); }},
        {"jumper over an inactive box", 23, [](c_med& a) { a.state = 1; a.f3 = -1.0f; }, 0, 22, 10, 5, 0, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 1); }},
        {"jumper clear", 23, [](c_med& a) { a.state = 1; a.f3 = -1.0f; }, 0, 25, 10, 5, 0, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 1); }},
        // Kind 26: probe (x - 3, y - 3, 5, 5): gone on any box.
        {"spark burns out", 26, [](c_med&) {}, 2, 2, 1, 1, 1, 0, [](const c_med& a) { EXPECT_EQ(a.remove, 1); }},
        {"spark clear", 26, [](c_med&) {}, 3, 3, 1, 1, 0, 1, [](const c_med& a) { EXPECT_EQ(a.remove, 0); }},
        // Kind 32: probes (x - 1, y + 6) and (x - 1, y + 7), 3 by 3, platforms.
        {"flyer settles", 32, [](c_med& a) { a.f3 = -1.0f; }, -1, 9, 3, 3, 1, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 1); EXPECT_EQ(a.y, 100.0f); EXPECT_EQ(a.i14, 1); }},
        {"flyer only grounded", 32, [](c_med& a) { a.f3 = -1.0f; }, -1, 10, 3, 3, 1, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); EXPECT_EQ(a.y, 100.0f); EXPECT_EQ(a.i14, 1); }},
        {"flyer rising", 32, [](c_med& a) { a.f3 = 0.0f; }, -1, 9, 3, 3, 1, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); EXPECT_EQ(a.i14, 1); }},
        {"flyer over solid ground", 32, [](c_med& a) { a.f3 = -1.0f; }, -1, 9, 3, 3, 0, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); EXPECT_EQ(a.i14, 0); }},
        // Kind 43: probe (x + 15, y + 16, 14, 10), active solid boxes, state 0 after 20 updates.
        {"shooter surfaces", 43, [](c_med& a) { a.timer = 21; }, 29, 26, 5, 4, 0, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 1); EXPECT_EQ(a.y, 114.0f); }},
        {"shooter too early", 43, [](c_med& a) { a.timer = 20; }, 29, 26, 5, 4, 0, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); EXPECT_EQ(a.y, 100.0f); }},
        {"shooter clear", 43, [](c_med& a) { a.timer = 21; }, 30, 26, 5, 4, 0, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); }},
        // Kind 46: probe (x + 17, y + 40, 3, 3), falling in its jump states.
        {"runner lands left", 46, [](c_med& a) { a.state = -2; a.f3 = -1.0f; }, 17, 43, 3, 3, 2, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 1); EXPECT_EQ(a.y, 101.0f); }},
        {"runner lands right", 46, [](c_med& a) { a.state = 4; a.f3 = -1.0f; }, 20, 43, 3, 3, 0, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 2); EXPECT_EQ(a.y, 101.0f); }},
        {"runner rising", 46, [](c_med& a) { a.state = 3; a.f3 = 0.0f; }, 17, 43, 3, 3, 0, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 3); }},
        {"runner clear", 46, [](c_med& a) { a.state = -3; a.f3 = -1.0f; }, 21, 43, 3, 3, 0, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, -3); }},
        // Kind 78: probe (x - 1, y + 21, 3, 3).
        {"drop lands", 78, [](c_med& a) { a.state = 2; }, 1, 24, 3, 3, 2, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 5); EXPECT_EQ(a.i7, 1); }},
        {"drop grounded", 78, [](c_med& a) { a.state = 3; }, 1, 24, 3, 3, 2, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 3); EXPECT_EQ(a.i7, 1); }},
        {"drop clear", 78, [](c_med& a) { a.state = 2; }, 1, 25, 3, 3, 2, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 2); EXPECT_EQ(a.i7, 0); }},
        // Kind 90: probe (x - 7, y - 7, 15, 15), active boxes of kind 0 or 2.
        {"breather shot bursts", 90, [](c_med&) {}, 8, 8, 4, 4, 2, 1, [](const c_med& a) { EXPECT_EQ(a.state, 1); }},
        {"breather shot and a platform", 90, [](c_med&) {}, 0, 0, 4, 4, 1, 1,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); }},
        {"breather shot and an inactive wall", 90, [](c_med&) {}, 0, 0, 4, 4, 0, 0,
         [](const c_med& a) { EXPECT_EQ(a.state, 0); }},
        // Kind 98: probe (x + 135, f2 - 81, 56, 117), platforms.
        {"last boss rests", 98, [](c_med& a) { a.f2 = 300.0f; a.f1 = 2.5f; }, 191, 236 - 100, 5, 5, 1, 0,
         [](const c_med& a) { EXPECT_EQ(a.f1, 0.0f); EXPECT_EQ(a.f2, 200.0f); EXPECT_EQ(a.y, 100.0f); }},
        {"last boss clear", 98, [](c_med& a) { a.f2 = 300.0f; a.f1 = 2.5f; }, 192, 236 - 100, 5, 5, 1, 0,
         [](const c_med& a) { EXPECT_EQ(a.f1, 2.5f); EXPECT_EQ(a.f2, 300.0f); }},
        // Kind 113: probe (x - 5, y - 5, 10, 10), solid boxes.
        {"bubble pops", 113, [](c_med&) {}, -9, -9, 4, 4, 0, 0, [](const c_med& a) { EXPECT_EQ(a.state, 3); }},
        {"bubble clear", 113, [](c_med&) {}, -10, -10, 4, 4, 0, 0, [](const c_med& a) { EXPECT_EQ(a.state, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(c.kind, 100.0f, 100.0f);
        c.setup(a);
        box(100 + c.bx, 100 + c.by, c.bw, c.bh, c.bkind, c.bactive);
        const int seed = random_seed;
        collide_actor_with_terrain(a);
        c.check(a);
        EXPECT_EQ(random_seed, seed);
    }
}

// Probes start from sums truncated once: at x = 3.5 the drifter's probe starts at trunc(-3.5) = -3,
// not at 3 - 7.
TEST_F(Terrain, ProbeEdgesAreTruncatedSums) {
    c_med& a = actor(17, 3.5f, 0.0f);
    box(-6, 0, 2, 2);  // right edge -4: clear of a probe starting at -3
    collide_actor_with_terrain(a);
    EXPECT_EQ(a.state, 0);
    box(-5, 0, 2, 2);  // right edge -3: touches
    collide_actor_with_terrain(a);
    EXPECT_EQ(a.state, 2);
}

// ---- The walker, the parasite spawn and the small mutant draw random numbers only when they land -------

TEST_F(Terrain, TheWalkerLandsWithARandomWaitOnlyWhenItsRuleFires) {
    struct Case {
        int state;
        int i1;
        float f1;
        int box_kind;
        bool lands;
    };
    const Case cases[] = {
        {3, 61, -1.0f, 1, true},  {4, 100, -0.1f, 1, true}, {3, 60, -1.0f, 1, false},
        {2, 61, -1.0f, 1, false}, {3, 61, 0.0f, 1, false},  {3, 61, -1.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.i1 << " " << c.f1 << " " << c.box_kind);
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(33, 100.0f, 100.0f, c.state);
        a.i1 = c.i1;
        a.f1 = c.f1;
        a.i10 = 7;
        a.frame = 3;
        box(101, 124, 5, 5, c.box_kind);  // probe (x - 1, y + 21, 3, 3) reaches y + 24 and x + 1
        const int seed = random_seed;
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.i14, c.box_kind == 1 ? 1 : 0);  // the ground probe (x - 1, y + 22) reaches the platform
        if (!c.lands) {
            EXPECT_EQ(a.state, c.state);
            EXPECT_EQ(a.i1, c.i1);
            EXPECT_EQ(random_seed, seed);
            continue;
        }
        const int after = random_seed;
        random_seed = seed;
        const float wait = math_rnd_range(-30.0f, 50.0f);
        EXPECT_EQ(random_seed, after);  // exactly one draw
        EXPECT_EQ(a.state, 7);
        EXPECT_EQ(a.frame, 0);
        EXPECT_EQ(a.i1, static_cast<int>(wait));
        EXPECT_EQ(a.y, 100.0f);
    }
}

TEST_F(Terrain, TheWalkerWaitSpansMinus30To49) {
    int low = 100, high = -100;
    for (int i = 0; i < 400; ++i) {
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(33, 100.0f, 100.0f, 3);
        a.i1 = 61;
        a.f1 = -1.0f;
        box(100, 124, 2, 2, 1);
        collide_actor_with_terrain(a);
        low = std::min(low, a.i1);
        high = std::max(high, a.i1);
    }
    EXPECT_GE(low, -29);  // truncation toward zero: -29.x becomes -29
    EXPECT_LE(low, -25);
    EXPECT_EQ(high, 49);
}

// The parasite spawn creeps: under its body it steps up and takes a leftward speed, over its head it
// steps down and takes a rightward one; a box touching both does both, with two draws in that order.
TEST_F(Terrain, TheParasiteSpawnPicksANewSpeedAtEachTouch) {
    struct Case {
        int bx, by, bw, bh, active;
        int draws;
        float expected_y;
        bool last_rightward;
    };
    const Case cases[] = {
        {6, 25, 13, 2, 1, 1, 99.0f, false},   // only the lower probe (y + 9 .. y + 25)
        {6, 0, 13, 2, 1, 1, 101.0f, true},    // only the upper probe (y + 2 .. y + 18)
        {6, 10, 13, 2, 1, 2, 100.0f, true},   // both
        {6, 10, 13, 2, 0, 0, 100.0f, false},  // inactive
        {20, 10, 13, 2, 1, 0, 100.0f, false}, // right of both (they end at x + 19)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by << " " << c.active);
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(52, 100.0f, 100.0f);
        a.f2 = 9.0f;
        box(100 + c.bx, 100 + c.by, c.bw, c.bh, 0, c.active);
        const int seed = random_seed;
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.y, c.expected_y);
        int reference = seed;
        float r = 0.0f;
        for (int i = 0; i < c.draws; ++i) {
            random_seed = reference;
            r = math_rnd(1.0f);
            reference = random_seed;
        }
        random_seed = reference;
        if (c.draws == 0) {
            EXPECT_EQ(reference, seed);
            EXPECT_EQ(a.f2, 9.0f);
            continue;
        }
        EXPECT_EQ(a.f2, c.last_rightward ? 0.5f + 0.7f * r : -0.5f - 0.7f * r);
    }
}

TEST_F(Terrain, TheSmallMutantLandsBumpsItsHeadAndSensesWalls) {
    struct Case {
        const char* what;
        int state;
        float f1;
        int bx, by, bw, bh, bkind;  // box relative to (100, 100)
        int expected_state;
        float expected_x, expected_y;
        int draws;
        int i14, i18, i22, i23;
    };
    const Case cases[] = {
        // Feet (x - 1, y + 19, 3, 3), every box kind.
        {"lands left", 5, -1.0f, 1, 22, 4, 4, 1, 1, 100.0f, 101.0f, 1, 0, 0, 0, 0},
        {"lands right", 6, -1.0f, -5, 22, 4, 4, 2, 2, 100.0f, 101.0f, 1, 0, 0, 0, 0},
        {"still rising", 5, 0.0f, 1, 22, 4, 4, 1, 5, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        {"feet clear", 5, -1.0f, 3, 22, 4, 4, 1, 5, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        // Right wall (x + 12, y - 11, 2, 29) and sensor (x + 11, y - 21, 2, 29), solid only.
        {"turns at a right wall", 1, 0.0f, 14, 9, 4, 4, 0, 2, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        {"turns at a right wall in 9", 9, 0.0f, 14, 9, 4, 4, 0, 10, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        {"pushed off a right wall mid-jump", 5, 1.0f, 14, 9, 4, 4, 0, 5, 98.5f, 100.0f, 0, 0, 0, 1, 0},
        {"platform on the right", 1, 0.0f, 14, 9, 4, 4, 1, 1, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        {"right sensor only", 1, 0.0f, 11, -20, 2, 4, 0, 1, 100.0f, 100.0f, 0, 1, 0, 0, 0},
        {"right sensor clear", 1, 0.0f, 11, -26, 2, 4, 0, 1, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        // Left wall (x - 18, y - 11, 2, 29) and sensor (x - 17, y - 21, 2, 29).
        {"turns at a left wall", 2, 0.0f, -22, 9, 4, 4, 0, 1, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        {"turns at a left wall in 10", 10, 0.0f, -22, 9, 4, 4, 0, 9, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        {"pushed off a left wall mid-jump", 6, 1.0f, -22, 9, 4, 4, 0, 6, 101.5f, 100.0f, 0, 0, 0, 0, 1},
        {"left wall clear", 2, 0.0f, -23, 9, 4, 4, 0, 2, 100.0f, 100.0f, 0, 0, 0, 0, 0},
        {"left sensor only", 1, 0.0f, -17, -20, 2, 4, 0, 1, 100.0f, 100.0f, 0, 0, 1, 0, 0},
        // Head (x - 1, y - 18, 3, 3), solid only: falls back with a random wait.
        {"bumps its head", 5, 2.0f, -1, -24, 3, 6, 0, 7, 100.0f, 100.0f, 1, 0, 0, 0, 0},
        {"bumps its head in 6", 6, 2.0f, -1, -24, 3, 6, 0, 8, 100.0f, 100.0f, 1, 0, 0, 0, 0},
        {"head and a platform", 5, 2.0f, -1, -24, 3, 6, 1, 5, 100.0f, 100.0f, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(72, 100.0f, 100.0f, c.state);
        a.f1 = c.f1;
        a.frame = 4;
        a.timer = 77;
        box(100 + c.bx, 100 + c.by, c.bw, c.bh, c.bkind);
        const int seed = random_seed;
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.state, c.expected_state);
        EXPECT_EQ(a.x, c.expected_x);
        EXPECT_EQ(a.y, c.expected_y);
        EXPECT_EQ(a.i14, c.i14);
        EXPECT_EQ(a.i18, c.i18);
        EXPECT_EQ(a.i22, c.i22);
        EXPECT_EQ(a.i23, c.i23);
        const int after = random_seed;
        random_seed = seed;
        if (c.draws == 0) {
            EXPECT_EQ(after, seed);
            EXPECT_EQ(a.timer, 77);
            continue;
        }
        const float r = math_rnd(1.0f);
        EXPECT_EQ(random_seed, after);
        EXPECT_EQ(a.timer, static_cast<int>(r * -50.0f));
        EXPECT_LE(a.timer, 0);
        EXPECT_GE(a.timer, -49);
    }
}

// Touching a wall on its right in state 5 pushes the mutant 1.5 px left in every update it keeps
// touching; the bump flag is up for those updates only.
TEST_F(Terrain, AMutantMidJumpIsPushedOffAWallEveryUpdate) {
    c_med& a = actor(72, 100.0f, 100.0f, 5);
    a.f1 = 1.0f;
    box(112, 80, 10, 10);  // the wall probe starts at trunc(x + 12): 112, 110, then 109
    const float expected_x[] = {98.5f, 97.0f, 97.0f, 97.0f};
    const int expected_i22[] = {1, 1, 0, 0};
    for (int update = 0; update < 4; ++update) {
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.x, expected_x[update]) << update;
        EXPECT_EQ(a.i22, expected_i22[update]) << update;
    }
}

// ---- The area-5 miniboss and the mine -------------------------------------------------------------------

TEST_F(Terrain, TheAreaFiveMinibossStandsOnItsThreePoints) {
    struct Case {
        int state;
        int expected_state;
        bool crawl;
    };
    for (const Case& c : {Case{2, 1, true}, Case{3, 4, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.state);
        actor_list->clear();
        clear_boxes();
        clear_sounds();
        c_med& a = actor(51, 100.0f, 100.0f, c.state);
        a.f2 = 300.0f;  // second point far from the body
        a.f3 = 50.0f;
        a.timer = 500;  // third height
        box(300 + 29 + 4, 50 + 21 + 13, 3, 3);  // touches the point probe's far corner
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.f3, 50.0f);  // snapped to top - 34, which is where it was
        EXPECT_EQ(a.state, c.expected_state);
        EXPECT_EQ(sounds(), c.crawl ? std::vector<int>{k_sound_crawl} : std::vector<int>{});
    }
    actor_list->clear();
    clear_boxes();
    clear_sounds();
    c_med& a = actor(51, 100.0f, 100.0f, 2);
    a.timer = 500;
    box(130, 164, 14, 3);      // body probe (x + 30, y + 64, 14, 3)
    box(99, 563, 3, 3, 0, 0);  // third probe (x - 1, timer + 63, 3, 3), but inactive: never counted
    box(99, 565, 3, 3);        // would be out of reach had the inactive box lifted the third height
    collide_actor_with_terrain(a);
    EXPECT_EQ(a.y, 97.0f);
    EXPECT_EQ(a.timer, 499);
    EXPECT_EQ(a.state, 2);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Terrain, TheMineIsPushedOutOfWallsInTurn) {
    struct Case {
        const char* what;
        int bx, by, bw, bh, bkind;
        float expected_x, expected_y;
    };
    const Case cases[] = {
        {"wall on the right", 13, 0, 10, 2, 0, 99.0f, 100.0f},      // x = box.x - 14
        {"wall on the left", -25, 0, 10, 2, 0, 102.0f, 100.0f},     // x = right edge + 17
        {"ceiling", 0, -20, 2, 7, 0, 100.0f, 102.0f},               // y = bottom + 15
        {"floor", 0, 16, 2, 5, 0, 100.0f, 99.0f},                   // y = top - 17
        {"platform", 13, 0, 10, 2, 1, 100.0f, 100.0f},
        {"clear", 15, 14, 2, 2, 0, 100.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        clear_boxes();
        c_med& a = actor(67, 100.0f, 100.0f);
        box(100 + c.bx, 100 + c.by, c.bw, c.bh, c.bkind, 0);
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.x, c.expected_x);
        EXPECT_EQ(a.y, c.expected_y);
    }
}

// ---- The falling bomb ------------------------------------------------------------------------------------

// It goes off on any box; the burst is heard only when its 14 px square touches the view grown by
// 15 px on each side.
TEST_F(Terrain, TheFallingBombIsHeardOnlyNearTheView) {
    struct Case {
        float x, y;
        bool heard;
    };
    camera_x = 1000.0f;
    camera_y = 500.0f;
    const Case cases[] = {
        {1160.0f, 620.0f, true},   {1342.0f, 620.0f, true},  {1343.0f, 620.0f, false},
        {978.0f, 620.0f, true},    {977.0f, 620.0f, false},  {1160.0f, 478.0f, true},
        {1160.0f, 477.0f, false},  {1160.0f, 762.0f, true},  {1160.0f, 763.0f, false},
        {1342.9f, 620.0f, true},   // the square's corner is truncated: 1335 still touches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        actor_list->clear();
        clear_boxes();
        clear_sounds();
        c_med& a = actor(122, c.x, c.y);
        box(static_cast<int>(c.x) + 4, static_cast<int>(c.y) + 4, 5, 5, 2, 0);
        collide_actor_with_terrain(a);
        EXPECT_EQ(a.remove, 1);
        EXPECT_EQ(a.timer, 2);
        EXPECT_EQ(sounds(), c.heard ? std::vector<int>{test::k_sound_explo5} : std::vector<int>{});
    }
    actor_list->clear();
    clear_boxes();
    c_med& a = actor(122, 1100.0f, 600.0f);
    box(1105, 605, 5, 5);
    collide_actor_with_terrain(a);
    EXPECT_EQ(a.remove, 0);
    EXPECT_EQ(a.timer, 0);
}

}  // namespace test_terrain
}  // namespace zv

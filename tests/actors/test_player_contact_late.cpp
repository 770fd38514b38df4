// Actors of area 7, the final arena and a few stragglers against the side-view players: every
// contact rectangle of kinds 72 to 127 to the pixel, the split line that knocks a player to the
// left, the bursts that fire on anyone, the last boss and its final form finding their half of the
// arena, the walls and pushes, and the breather's breath.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actor_test_support.h"
#include "contact_test_support.h"
#include "actors/actor.h"
#include "actors/actor_passes.h"
#include "actors/placement.h"
#include "actors/player_contact.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/geometry.h"

namespace zv {
namespace test_player_contact_late {

using test::k_ax;
using test::k_ay;
using test::Rect;
using test::touch;

// Fixture over the shared contact world; it adds a lookup by kind so that tests can find actors
// that a contact call spawns, such as kind 90 breath.
class LateContact : public test::ContactWorld {
protected:
    // Walks the global actor_list in list order and returns the matching actors, or an empty
    // vector when none match.
    static std::vector<std::shared_ptr<c_med>> actors_of_kind(int kind) {
        std::vector<std::shared_ptr<c_med>> found;
        for (const auto& a : *actor_list)
            if (a->kind == kind) found.push_back(a);
        return found;
    }
};

// No-op setup for rows where the actor's state from actor() is already what the row checks.
void none(c_med&) {}

// A small mutant in that state whose rectangle is (x - 10, y - 10, 20, 20).
void small_mutant(c_med& a, int state) {
    a.state = state;
    // i12 and i13 reach left and up from the actor's x and y, and i16 and i17 give width and
    // height; the 72 row of kill_cases, with i13 = 8 and a top of 492, shows the anchor there is
    // at y 500.
    a.i12 = 10;
    a.i13 = 10;
    a.i16 = 20;
    a.i17 = 20;
}

// ---- Every rectangle, to the pixel ------------------------------------------------------------------------

enum DeathBy { k_fixed, k_side, k_side13 };

// One row of the pixel sweep: an actor kind, how to pose it, every rectangle it should kill with,
// and how the expected death state is picked.
struct KillCase {
    const char* what;
    int kind;
    // Applied to the freshly placed actor before its rectangles are swept.
    void (*setup)(c_med&);
    std::vector<Rect> rects;  // every rectangle of the kind in this setup, in level pixels
    // k_fixed always expects death; k_side and k_side13 compare the reference with the player's
    // centre line and differ only when the two are equal.
    DeathBy by;
    int death;           // the fixed death state
    float side_offset;   // the side's reference is x + side_offset
};

// Built once on first call as a function-local static, so the returned reference stays valid for
// every test.
const std::vector<KillCase>& kill_cases() {
    // In the 98 rows the arm's top is the float minus 76, truncated (f2 600.5 gives 524, f10 700.5
    // gives 700), and the second rectangle is the body, at x + 40, y + 55, 245 wide and i48 high.
    // In the 89 rows, facings 1 and 3 move the box 3 to the right and knock right (14), and
    // facings 2 and 3 move it 6 down.
    static const std::vector<KillCase> cases = {
        {"72", 72, [](c_med& a) { a.state = 5; a.i12 = 10; a.i13 = 8; a.i16 = 20; a.i17 = 16; },
         {{990, 492, 20, 16}}, k_side, 0, 0},
        {"74", 74, [](c_med& a) { a.i7 = 5; a.i22 = 30; },
         {{963, 506, 66, 31}, {978, 488, 51, 18}, {993, 464, 30, 24}}, k_side, 0, 0},
        {"77", 77, [](c_med& a) { a.i14 = -20; a.i18 = -30; a.i19 = 15; a.i20 = 25; a.hit_count = 40; a.i34 = 10; },
         {{980, 470, 15, 25}, {1040, 521, 10, 88}}, k_fixed, 13, 0},
        {"78", 78, [](c_med& a) { a.i14 = 10; a.i18 = -5; a.i19 = 12; a.i20 = 14; }, {{990, 495, 12, 14}}, k_fixed, 13,
         0},
        {"79", 79, none,
         {{990, 470, 22, 62}, {982, 474, 8, 54}, {1012, 474, 8, 54}, {975, 480, 7, 42}, {1020, 480, 7, 42},
          {970, 487, 5, 28}, {1027, 487, 5, 28}},
         k_side, 0, 0},
        {"81", 81, none,
         {{1027, 505, 22, 55}, {1018, 511, 9, 44}, {1049, 511, 9, 44}, {1011, 519, 7, 28}, {1058, 519, 7, 28}}, k_side,
         0, 45.0f},
        {"83", 83, none, {{995, 495, 11, 11}}, k_side, 0, 0},
        {"84", 84, none, {{997, 491, 10, 19}, {992, 495, 5, 11}, {1007, 495, 5, 11}}, k_side, 0, 0},
        {"89 facing 0", 89, none, {{982, 473, 34, 48}}, k_fixed, 13, 0},
        {"89 facing 1", 89, [](c_med& a) { a.state = 1; }, {{985, 473, 34, 48}}, k_fixed, 14, 0},
        {"89 facing 2", 89, [](c_med& a) { a.state = 2; }, {{982, 479, 34, 48}}, k_fixed, 13, 0},
        {"89 facing 3", 89, [](c_med& a) { a.state = 3; }, {{985, 479, 34, 48}}, k_fixed, 14, 0},
        {"90", 90, none, {{993, 493, 15, 15}}, k_side, 0, 0},
        {"91", 91, none, {{990, 497, 19, 20}}, k_side, 0, 0},
        {"92", 92, none, {{993, 493, 15, 15}}, k_side, 0, 0},
        {"94 state 1", 94, [](c_med& a) { a.state = 1; }, {{988, 494, 24, 12}}, k_fixed, 14, 0},
        {"94 state 2", 94, [](c_med& a) { a.state = 2; }, {{988, 494, 24, 12}}, k_fixed, 13, 0},
        {"98 arm from f2", 98, [](c_med& a) { a.state = 15; a.i4 = 51; a.f2 = 600.5f; a.i48 = 20; },
         {{1135, 524, 56, 117}, {1040, 555, 245, 20}}, k_fixed, 13, 0},
        {"98 arm from f10", 98, [](c_med& a) { a.state = 16; a.i4 = 135; a.f10 = 700.5f; a.i48 = 20; },
         {{1134, 700, 56, 117}, {1040, 555, 245, 20}}, k_fixed, 13, 0},
        {"98 arm alone", 98, [](c_med& a) { a.state = 17; a.f10 = 300.5f; a.i48 = 20; }, {{1134, 300, 56, 117}},
         k_fixed, 13, 0},
        {"100 right pod", 100, [](c_med& a) { a.i6 = 2; }, {{1016, 522, 16, 21}}, k_fixed, 13, 0},
        {"100 left pod", 100, [](c_med& a) { a.i6 = 1; }, {{1007, 522, 16, 21}}, k_fixed, 14, 0},
        {"101", 101, none, {{994, 495, 12, 17}}, k_side13, 0, 0},
        {"102", 102, [](c_med& a) { a.i14 = -10; a.i18 = -20; a.i19 = 30; a.i20 = 40; }, {{990, 480, 30, 40}},
         k_side13, 0, 13.0f},
        {"103", 103, none,
         {{1009, 501, 13, 29}, {1004, 504, 5, 23}, {1022, 504, 5, 23}, {1001, 508, 3, 15}, {1027, 508, 3, 15}},
         k_side13, 0, 16.0f},
        {"108", 108, none,
         {{988, 571, 24, 39}, {968, 563, 64, 8}, {974, 558, 52, 5}, {981, 553, 38, 5}, {988, 548, 24, 5},
          {994, 544, 12, 4}},
         k_side13, 0, 0},
        {"111", 111, [](c_med& a) { a.i7 = 8; a.i22 = 6; a.i23 = 16; }, {{992, 494, 16, 16}}, k_side, 0, 0},
        {"113", 113, none, {{994, 494, 12, 12}}, k_side, 0, 0},
        {"119", 119, [](c_med& a) { a.i18 = 9; a.i14 = 18; }, {{991, 491, 18, 18}}, k_side, 0, 0},
        {"123", 123, none, {{994, 494, 13, 13}}, k_side, 0, 0},
    };
    return cases;
}

// The lambda takes spot.x as the player's x, so his centre line is spot.x + 12, and returns the
// death state expected at that spot.
TEST_F(LateContact, EveryRectangleKillsToItsEdgeAndNotAPixelBeyond) {
    sweep_kill_rectangles(kill_cases(), [](const KillCase& c, const test::EdgeSpot& spot) {
        const float ref = k_ax + c.side_offset;
        const float line = static_cast<float>(spot.x) + 12.0f;
        // 13 knocks left and 14 knocks right. With a reference of 1000 and spot.x 988, the line is
        // 1000: k_side gives 14 and k_side13 gives 13.
        if (c.by == k_side) return ref > line ? 13 : 14;
        if (c.by == k_side13) return ref >= line ? 13 : 14;
        return c.death;
    });
}

// ---- When each kind is harmless ---------------------------------------------------------------------------

TEST_F(LateContact, KindsKillOnlyInTheirDangerousStates) {
    // kills is checked both through killed() and through the loss of exactly one life.
    struct Case {
        const char* what;
        int kind;
        void (*setup)(c_med&);
        bool kills;
    };
    // Kind 72 kills only in states 1 through 10, kind 103 only on frames 1 and 4, kind 102 up to
    // frame 5, and the never rows have no killing rectangle at all in these poses.
    const Case cases[] = {
        {"72 state 0", 72, [](c_med& a) { small_mutant(a, 0); }, false},
        {"72 state -1", 72, [](c_med& a) { small_mutant(a, -1); }, false},
        {"72 state 1", 72, [](c_med& a) { small_mutant(a, 1); }, true},
        {"72 state 10", 72, [](c_med& a) { small_mutant(a, 10); }, true},
        {"72 state 11", 72, [](c_med& a) { small_mutant(a, 11); }, false},
        {"74 state 3", 74, [](c_med& a) { a.state = 3; }, true},
        {"74 state 4", 74, [](c_med& a) { a.state = 4; }, false},
        {"76 never", 76, none, false},
        {"77 state 3", 77, [](c_med& a) { a.state = 3; a.i19 = 5; a.i20 = 5; }, true},
        {"77 state 4", 77, [](c_med& a) { a.state = 4; a.i19 = 5; a.i20 = 5; }, false},
        {"80 never", 80, [](c_med& a) { a.state = 1; }, false},
        {"88 never", 88, none, false},
        {"89 breathing out", 89, [](c_med& a) { a.i1 = 1; }, false},
        {"89 facing 4", 89, [](c_med& a) { a.state = 4; }, false},
        {"91 state 1", 91, [](c_med& a) { a.state = 1; }, false},
        {"94 state 0", 94, none, false},
        {"94 state 3", 94, [](c_med& a) { a.state = 3; }, false},
        {"98 state 18", 98, [](c_med& a) { a.state = 18; a.f10 = a.y; a.f2 = a.y + 76.0f; }, false},
        {"98 state 16", 98, [](c_med& a) { a.state = 16; }, true},
        {"100 state 9", 100, [](c_med& a) { a.state = 9; a.i6 = 2; }, true},
        {"100 state 10", 100, [](c_med& a) { a.state = 10; a.i6 = 2; }, false},
        {"100 neither pod", 100, [](c_med& a) { a.i6 = 0; }, false},
        {"102 frame 5", 102, [](c_med& a) { a.frame = 5; a.i19 = 5; a.i20 = 5; }, true},
        {"102 frame 6", 102, [](c_med& a) { a.frame = 6; a.i19 = 5; a.i20 = 5; }, false},
        {"103 frame 1", 103, [](c_med& a) { a.frame = 1; }, true},
        {"103 frame 2", 103, [](c_med& a) { a.frame = 2; }, false},
        {"103 frame 3", 103, [](c_med& a) { a.frame = 3; }, false},
        {"103 frame 4", 103, [](c_med& a) { a.frame = 4; }, true},
        {"103 state 3", 103, [](c_med& a) { a.state = 3; }, false},
        {"108 state 2", 108, [](c_med& a) { a.state = 2; }, true},
        {"108 state 3", 108, [](c_med& a) { a.state = 3; }, false},
        {"109 never", 109, none, false},
        {"122 never", 122, none, false},
        {"127 never", 127, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh world, so a kill or a state change from the previous case
        // cannot leak in.
        fresh_world();
        auto a = actor(c.kind);
        c.setup(*a);
        // A big player over everything near the actor: x 900 .. 1100, y 400 .. 600.
        auto p = place_player(0, 900.0f, 400.0f, 1, 3, 0, 0, 200, 200);
        contact(a);
        EXPECT_EQ(killed(*p), c.kills);
        // The player starts with 3 lives, so a kill shows as 2.
        EXPECT_EQ(p->lives, c.kills ? 2 : 3);
    }
}

// Kind 98's arm in state 15 needs i4 of at least 51, and in state 16 i4 of at least 135. In state
// 17 it strikes at any i4, and states 14 and 18 never strike.
TEST_F(LateContact, LastBossArmStrikesOnlyInItsSwingPhases) {
    struct Case {
        int state, i4;
        bool kills;
    };
    // Each threshold is tested one below and at its value: 50 against 51, and 134 against 135.
    const Case cases[] = {
        {15, 50, false}, {15, 51, true},  {16, 134, false}, {16, 135, true},
        {17, 0, true},   {14, 200, false}, {18, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i4 " + std::to_string(c.i4));
        fresh_world();
        // Both arm rectangles cover (x + 135 .. x + 190, 300 .. 417); the body lies far above.
        auto a = actor(98, 1000.0f, 0.0f);
        a->state = c.state;
        a->i4 = c.i4;
        // f2 376 minus 76 and f10 300 both put the arm's top at 300, and 117 high reaches 417. The
        // player at (1150, 350) lies inside x + 135 .. x + 190.
        a->f2 = 376.0f;
        a->f10 = 300.0f;
        auto p = dot_player(0, 1150.0f, 350.0f);
        contact(a);
        EXPECT_EQ(killed(*p), c.kills);
    }
}

// ---- The split line --------------------------------------------------------------------------------------

TEST_F(LateContact, OnTheSplitLineSide13KnocksLeftWhereSideKnocksRight) {
    // ref is where the kind compares the player's centre line. dx and dy are a point known to lie
    // inside one of its rectangles, so the player can touch it from any shift.
    struct Case {
        const char* what;
        int kind;
        void (*setup)(c_med&);
        float ref;  // the reference's offset from x
        float dx, dy;  // a point of the rectangles, from the actor
    };
    const Case cases[] = {
        {"101", 101, none, 0.0f, 0.0f, 0.0f},
        {"102", 102, [](c_med& a) { a.i14 = -20; a.i18 = -20; a.i19 = 60; a.i20 = 40; }, 13.0f, 0.0f, 0.0f},
        {"103", 103, none, 16.0f, 15.0f, 10.0f},
        {"108", 108, none, 0.0f, 0.0f, 80.0f},
        {"83, a side rule", 83, none, 0.0f, 0.0f, 0.0f},
        {"123, a side rule", 123, none, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Kinds 83 and 123 use the strict side rule and serve as the contrast.
        const bool side13 = c.kind != 83 && c.kind != 123;
        // The player's centre line is px + 12; the actor stands on whole pixels.
        for (float shift : {-1.0f, 0.0f, 1.0f}) {
            SCOPED_TRACE(std::string(c.what) + " centre line " + std::to_string(shift) + " right of the reference");
            fresh_world();
            auto a = actor(c.kind, 2000.0f, 500.0f);
            c.setup(*a);
            // Puts the centre line px + 12 at the reference plus shift. For 103 with shift -1, px
            // is 2003 and the line is 2015, one left of the reference 2016.
            const float px = 2000.0f + c.ref - 12.0f + shift;
            // A box tall and wide enough to reach the rectangle's point from px.
            auto p = place_player(0, px, 500.0f + c.dy - 2.0f, 1, 3, static_cast<int>(c.dx - c.ref + 12.0f - shift) - 2, 0,
                                  4, 4);
            contact(a);
            ASSERT_TRUE(killed(*p));
            // Off the line both rules agree: a line left of the reference knocks left (13) and a
            // line right of it knocks right (14). Only the exact tie separates them.
            int expected = shift < 0.0f ? 13 : 14;
            if (shift == 0.0f) expected = side13 ? 13 : 14;
            EXPECT_EQ(p->state, expected);
        }
    }
}

TEST_F(LateContact, EachKindsRowsStandTogetherInTheTable) {
    // The rules of a kind are looked up as one run of rows: a row of a kind placed after another
    // kind's rows would be lost or run for the wrong kind.
    std::vector<int> seen;
    for (const ContactRow& row : contact_rows()) {
        // Consecutive rows of the same kind form one run and are skipped.
        if (!seen.empty() && seen.back() == row.kind) continue;
        // A kind that appears again after another kind's run shows that its rows are split.
        for (int earlier : seen) EXPECT_NE(earlier, row.kind) << "rows of kind " << row.kind << " are split";
        seen.push_back(row.kind);
    }
    // These kinds must also have rows at all, so that an empty or truncated table cannot pass the
    // check above.
    for (int kind : {72, 74, 77, 79, 81, 83, 89, 98, 100, 103, 108, 122, 123})
        EXPECT_NE(std::find(seen.begin(), seen.end(), kind), seen.end()) << kind;
}

// ---- Bursts on anyone ----------------------------------------------------------------------------------------

TEST_F(LateContact, BurstsFireOnDeadDyingProtectedAndInvinciblePlayers) {
    // field is a pointer to a member, so one loop can check state for three kinds and timer for
    // kind 122.
    struct Kind {
        int kind;
        int c_med::*field;
        int value;
    };
    const Kind kinds[] = {
        {83, &c_med::state, 3}, {90, &c_med::state, 1}, {122, &c_med::timer, 2}, {123, &c_med::state, 2},
    };
    struct Who {
        const char* what;
        int state, no_hit, invincible;
        bool dies;
    };
    // Only the plain live player, with state 1, no no_hit and no invincibility, dies. Every other
    // row checks that the burst still fires and leaves him untouched.
    const Who players[] = {
        {"alive", 1, 0, 0, true},      {"dying left", 13, 0, 0, false}, {"dying right", 14, 0, 0, false},
        {"dead", 15, 0, 0, false},     {"dead, right", 16, 0, 0, false}, {"protected", 1, 1, 0, false},
        {"invincible", 1, 0, 1, false}, {"dead and invincible", 15, 0, 1, false},
    };
    for (const Kind& k : kinds) {
        for (const Who& w : players) {
            SCOPED_TRACE(std::to_string(k.kind) + " " + w.what);
            for (bool on_it : {true, false}) {
                fresh_world();
                auto a = actor(k.kind, 1000.0f, 500.0f);
                // A dot at 1003 touches each actor. A dot at 1009 misses, which shows that the
                // burst needs contact.
                auto p = dot_player(0, on_it ? 1003.0f : 1009.0f, 500.0f, w.state);
                p->no_hit = w.no_hit;
                p->invincible = w.invincible;
                contact(a);
                // The actor's field changes only on contact and to the same value whatever the
                // player's state, so dying, dead or shielded players still set off the burst.
                EXPECT_EQ((*a).*k.field, on_it ? k.value : 0);
                const bool dies = on_it && w.dies && k.kind != 122;  // the falling bomb kills nobody itself
                EXPECT_EQ(p->lives, dies ? 2 : 3);
                // A burst kill leaves the player in state 14. The others keep their state.
                EXPECT_EQ(p->state, dies ? 14 : w.state);
            }
        }
    }
}

TEST_F(LateContact, AKillAlsoSetsTheStateOfTheKiller) {
    struct Case {
        int kind;
        int state_after;
    };
    // Each killer changes its own state on a kill. 90 and 119 end in 1, 123 in 2, and 83 and 113
    // in 3.
    for (const Case c : {Case{113, 3}, Case{119, 1}, Case{90, 1}, Case{123, 2}, Case{83, 3}}) {
        SCOPED_TRACE(c.kind);
        fresh_world();
        auto a = actor(c.kind, 1000.0f, 500.0f);
        // Set for every kind, but only a kind that reads these offsets is affected.
        a->i14 = 8;  // the swarmer's size
        a->i18 = 4;
        auto p = dot_player(0, 1000.0f, 500.0f);
        contact(a);
        EXPECT_TRUE(killed(*p));
        EXPECT_EQ(a->state, c.state_after);
    }
}

// Kind 101 bursts only when no_hit is exactly 1 and i6 is at most 5. It kills only when no_hit is
// 0, and a no_hit of 2 or -1 does neither.
TEST_F(LateContact, FragmentBurstsOnlyOnAPlayerBlinkingAfterHisRespawn) {
    struct Case {
        int no_hit, i6;
        bool bursts;
    };
    const Case cases[] = {
        {1, 0, true}, {1, 5, true}, {1, 6, false}, {1, 9, false}, {0, 0, false}, {2, 0, false}, {-1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("no_hit " + std::to_string(c.no_hit) + " i6 " + std::to_string(c.i6));
        fresh_world();
        auto a = actor(101, 1000.5f, 500.5f);
        a->i6 = c.i6;
        auto p = dot_player(0, 1001.0f, 501.0f);
        p->no_hit = c.no_hit;
        contact(a);
        EXPECT_EQ(a->state, c.bursts ? 3 : 0);
        const auto thrown = shots();
        ASSERT_EQ(thrown.size(), c.bursts ? 1u : 0u);
        if (c.bursts) {
            EXPECT_EQ(thrown[0]->kind, 89);
            // The shot starts at the actor's position truncated to whole pixels: 1000.5 and 500.5
            // give 1000 and 500.
            EXPECT_EQ(thrown[0]->x, 1000.0f);
            EXPECT_EQ(thrown[0]->y, 500.0f);
            EXPECT_EQ(thrown[0]->state, 0);
            EXPECT_EQ(thrown[0]->fb, 0.0f);
            EXPECT_EQ(thrown[0]->ib, 0);
        }
        // Only a player with no_hit 0 dies. A burst never kills the blinking player.
        EXPECT_EQ(killed(*p), c.no_hit == 0);
    }
    // Each update on a blinking player throws one more shot; a player out of reach throws none.
    fresh_world();
    auto a = actor(101, 1000.0f, 500.0f);
    auto p = dot_player(0, 1000.0f, 500.0f);
    p->no_hit = 1;
    // The state of 3 set by the first burst does not stop the next one, so three updates give
    // three shots.
    for (int update = 1; update <= 3; ++update) {
        contact(a);
        EXPECT_EQ(shots().size(), static_cast<size_t>(update));
    }
    // At x 1020 the dot is out of reach, so the count stays at 3.
    p->x = 1020.0f;
    contact(a);
    EXPECT_EQ(shots().size(), 3u);
}

// ---- The final arena's halves ------------------------------------------------------------------------------

TEST_F(LateContact, LastBossKillsOnlyOnceItHasSeenItsPlayer) {
    struct Case {
        const char* what;
        int in_play;
        // With two in play, i45 names the tracked player by index. A player it does not track
        // leaves target_player at 0 and survives.
        int i45;          // the player it tracks, with two in play
        float px;
        int target_after;
        int death;        // 0: nobody dies
    };
    const Case cases[] = {
        {"left half", 1, 0, 8478.5f, 1, 13},
        {"at 8479", 1, 0, 8479.0f, 2, 14},
        {"right half", 1, 0, 8600.0f, 2, 14},
        {"tracking the other player", 2, 1, 8478.5f, 0, 0},
        {"tracking him", 2, 0, 8478.5f, 1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        players_in_play = c.in_play;
        auto a = actor(98, 8400.0f, 300.0f);
        a->state = 16;  // only the body, R(40, 55, 245, i48)
        // i48 100 makes the body span y 355 to 455 and x 8440 to 8685, so a dot at y 400 is inside
        // for every x in the cases.
        a->i48 = 100;
        a->i45 = c.i45;
        auto p = dot_player(0, c.px, 400.0f);
        contact(a);
        EXPECT_EQ(a->target_player, c.target_after);
        EXPECT_EQ(p->state, c.death == 0 ? 1 : c.death);
    }
    // A target it keeps from before decides the throw even for a player it does not track.
    fresh_world();
    players_in_play = 2;
    auto a = actor(98, 8400.0f, 300.0f);
    a->state = 16;
    a->i48 = 100;
    a->i45 = 1;
    // With target 2 already held, the player at 8450, in the left half, is still thrown right (14)
    // although the boss tracks the other player.
    a->target_player = 2;
    auto p = dot_player(0, 8450.0f, 400.0f);
    contact(a);
    EXPECT_EQ(p->state, 14);
    // Any other kept target kills nobody.
    fresh_world();
    auto b = actor(98, 8400.0f, 300.0f);
    b->state = 16;
    b->i48 = 100;
    b->i45 = 1;
    players_in_play = 2;
    // With target 3 held, the player survives with his state and all 3 lives.
    b->target_player = 3;
    auto q = dot_player(0, 8450.0f, 400.0f);
    contact(b);
    EXPECT_EQ(q->state, 1);
    EXPECT_EQ(q->lives, 3);
}

TEST_F(LateContact, FinalFormNotesTheHalfOfEveryPlayerTheLastOneWinning) {
    // With one player, i29 becomes 2 for x up to 8480 and 1 from 8480.5 on.
    for (const auto& [px, half] : std::vector<std::pair<float, int>>{{8480.0f, 2}, {8480.5f, 1}, {8479.0f, 2}, {9000.0f, 1}}) {
        SCOPED_TRACE(px);
        fresh_world();
        auto a = actor(108, 8000.0f, 300.0f);
        // State 5 keeps the rectangles from killing, so only the note in i29 is under test.
        a->state = 5;  // harmless: only the halves are noted
        dot_player(0, px, 100.0f);
        contact(a);
        EXPECT_EQ(a->i29, half);
    }
    // Player 2 is first in the list and player 1 last: player 1's half stays.
    fresh_world();
    players_in_play = 2;
    auto a = actor(108, 8000.0f, 300.0f);
    dot_player(0, 8400.0f, 100.0f);
    dot_player(1, 8600.0f, 100.0f);
    contact(a);
    // Players are handled in list order, each overwriting i29. The player at 8400 is handled last,
    // and his half, 2, is what stays.
    EXPECT_EQ(a->i29, 2);
}

// ---- Walls and pushes --------------------------------------------------------------------------------------

TEST_F(LateContact, DropMachineAndEyeWallHoldPlayersBackOnlyBeforeTheFinalArena) {
    struct Case {
        const char* what;
        int kind, state;
        float camera;
        float px;
        float px_after;
        int blocked;
    };
    const Case cases[] = {
        {"77 state 1 clamps", 77, 1, 7999.0f, 1030.0f, 1015.0f, 0},
        {"77 state 2 clamps", 77, 2, 7999.0f, 1016.0f, 1015.0f, 0},
        {"77 state 2 at the line", 77, 2, 7999.0f, 1015.0f, 1015.0f, 0},
        {"77 state 3 clamps further", 77, 3, 7999.0f, 1060.0f, 1046.0f, 0},
        {"77 state 3 within", 77, 3, 7999.0f, 1030.0f, 1030.0f, 0},
        {"77 state 0", 77, 0, 7999.0f, 1030.0f, 1030.0f, 0},
        {"77 camera at 8000", 77, 1, 8000.0f, 1030.0f, 1030.0f, 0},
        {"77 state 3, camera at 8000", 77, 3, 8000.0f, 1060.0f, 1060.0f, 0},
        {"80 wall", 80, 2, 7999.0f, 997.5f, 997.5f, 1},
        {"80 at x - 3", 80, 2, 7999.0f, 997.0f, 997.0f, 0},
        {"80 broken", 80, 3, 7999.0f, 1010.0f, 1010.0f, 0},
        {"80 camera at 8000", 80, 0, 8000.0f, 1010.0f, 1010.0f, 0},
    };
    // State 15 runs the same rows, showing that a dead player is held back too. Because the dot
    // lies far above every rectangle, nobody dies.
    for (int player_state : {1, 15}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " player state " + std::to_string(player_state));
            fresh_world();
            camera_x = c.camera;
            auto a = actor(c.kind, 1000.0f, 500.0f);
            a->state = c.state;
            auto p = dot_player(0, c.px, 100.0f, player_state);  // far above every rectangle
            contact(a);
            EXPECT_EQ(p->x, c.px_after);
            EXPECT_EQ(p->blocked_right, c.blocked);
            EXPECT_EQ(p->state, player_state);
        }
    }
}

// Kind 100 walls act on every player state, dying and dead included. Edges count as touching on
// all four sides.
TEST_F(LateContact, SidePodWallsStopTheLivingAndTheDead) {
    // The wall of a pod at (1000, 500) is (1013, 286, 12, 240); the left probe is (px, py + 9, 3, 18),
    // the right one (px + 16, py + 9, 3, 18).
    struct Case {
        const char* what;
        int i6;
        float px, py;
        int left, right;
    };
    const Case cases[] = {
        {"left pod, probe on the wall's right edge", 1, 1025.0f, 400.0f, 1, 0},
        {"left pod, probe past it", 1, 1026.0f, 400.0f, 0, 0},
        {"left pod, player on its left", 1, 1000.0f, 400.0f, 0, 0},
        {"left pod, probe under the wall", 1, 1020.0f, 517.0f, 1, 0},
        {"left pod, probe below it", 1, 1020.0f, 518.0f, 0, 0},
        {"right pod, probe on the wall's left edge", 2, 994.0f, 400.0f, 0, 1},
        {"right pod, probe short of it", 2, 993.0f, 400.0f, 0, 0},
        {"right pod, probe's foot on the wall's top", 2, 1000.0f, 259.0f, 0, 1},
        {"right pod, probe above it", 2, 1000.0f, 258.5f, 0, 0},
        {"no pod", 0, 1010.0f, 400.0f, 0, 0},
    };
    for (int player_state : {1, 13, 14, 15, 16}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " player state " + std::to_string(player_state));
            fresh_world();
            auto a = actor(100, 1000.0f, 500.0f);
            a->i6 = c.i6;
            a->state = 12;  // no kills
            auto p = place_player(0, c.px, c.py, player_state, 0, 0, 0, 30, 30);
            contact(a);
            EXPECT_EQ(p->blocked_left, c.left);
            EXPECT_EQ(p->blocked_right, c.right);
        }
    }
}

// Kind 127 pushes the player right by 1 on any touch and by 2 when anim_clock_5 is 0. Dying and
// dead players, in states 13 and 15, get only 1 on the beat. An opened block, in state 1, pushes
// nobody.
TEST_F(LateContact, HiddenBlockPushesOnePixelOrTwoOnTheBeat) {
    // The block at (1000, 500) is (1000, 490, 8, 30); the probe is (px, py + 9, 3, 17).
    struct Case {
        const char* what;
        int block_state;
        float px, py;
        int clock, player_state;
        float moved;
    };
    const Case cases[] = {
        {"overlapping", 0, 1000.0f, 480.0f, 1, 1, 1.0f},
        {"on the beat", 0, 1000.0f, 480.0f, 0, 1, 2.0f},
        {"on the beat, probe on its right edge", 0, 1008.0f, 480.0f, 0, 12, 2.0f},
        {"on the beat, dying", 0, 1000.0f, 480.0f, 0, 13, 1.0f},
        {"on the beat, dead", 0, 1000.0f, 480.0f, 0, 15, 1.0f},
        {"probe on its left edge", 0, 997.0f, 480.0f, 1, 1, 1.0f},
        {"probe left of it", 0, 996.5f, 480.0f, 0, 1, 0.0f},
        {"probe right of it", 0, 1009.0f, 480.0f, 0, 1, 0.0f},
        {"probe above it", 0, 1000.0f, 463.0f, 0, 1, 0.0f},
        {"probe on its top", 0, 1000.0f, 464.0f, 1, 1, 1.0f},
        {"opened", 1, 1000.0f, 480.0f, 0, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        anim_clock_5 = c.clock;
        auto a = actor(127, 1000.0f, 500.0f);
        a->state = c.block_state;
        auto p = dot_player(0, c.px, c.py, c.player_state);
        contact(a);
        EXPECT_EQ(p->x, c.px + c.moved);
        // The push never kills or changes the player's state.
        EXPECT_EQ(p->state, c.player_state);
    }
}

TEST_F(LateContact, TremorShakesOnlyAirbornePlayers) {
    for (int player_state : {1, 6, 7, 8, 9, 13, 15}) {
        SCOPED_TRACE(player_state);
        fresh_world();
        auto a = actor(109, 1000.0f, 500.0f);
        a->f3 = -2.5f;
        auto p = dot_player(0, 3000.0f, 100.0f, player_state);  // anywhere at all
        contact(a);
        const bool airborne = player_state == 7 || player_state == 8;
        EXPECT_EQ(p->x, airborne ? 2997.5f : 3000.0f);
    }
}

// ---- Invincible touches ------------------------------------------------------------------------------------

TEST_F(LateContact, AnInvinciblePlayerKnocksActorsOver) {
    struct Case {
        const char* what;
        int kind;
        void (*setup)(c_med&);
        float dx, dy;  // the player's dot, from the actor at (1000, 500)
        int invincible;
        int state_after;
        bool credited;
    };
    // The player's dot at dx -5 puts his centre line at x - 3.
    const Case cases[] = {
        {"72, player left of it", 72, [](c_med& a) { small_mutant(a, 5); }, -5.0f, 0.0f, 1, 12, true},
        {"72, player's centre on its x", 72, [](c_med& a) { small_mutant(a, 5); a.x -= 3.0f; a.i12 = 7; }, -5.0f, 0.0f, 1,
         11, true},
        {"72, player right of it", 72, [](c_med& a) { small_mutant(a, 5); a.x -= 4.0f; a.i12 = 6; }, -5.0f, 0.0f, 1, 11,
         true},
        {"72 held by i3", 72, [](c_med& a) { small_mutant(a, 5); a.i3 = 1; }, -5.0f, 0.0f, 1, 5, false},
        {"72 in any state", 72, [](c_med& a) { small_mutant(a, 20); }, -5.0f, 0.0f, 1, 12, true},
        {"72 not invincible", 72, [](c_med& a) { small_mutant(a, 20); }, -5.0f, 0.0f, 0, 20, false},
        {"76", 76, none, 20.0f, 20.0f, 1, 3, false},
        {"76 off it", 76, none, 10.0f, 20.0f, 1, 0, false},
        {"80 while 1", 80, [](c_med& a) { a.state = 1; }, 10.0f, 20.0f, 1, 2, false},
        {"80 in state 0", 80, none, 10.0f, 20.0f, 1, 0, false},
        {"81", 81, [](c_med& a) { a.state = 7; }, 35.0f, 30.0f, 1, 3, false},
        {"81 not invincible", 81, [](c_med& a) { a.state = 7; }, 35.0f, 30.0f, 0, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        auto a = actor(c.kind, 1000.0f, 500.0f);
        c.setup(*a);
        // Player 2, protected so that nothing kills him; his dot at (1000 + dx, 500 + dy).
        auto p = place_player(1, 1000.0f + c.dx - 10.0f, 500.0f + c.dy, 1, 3, 10, 0, 1, 1);
        p->invincible = c.invincible;
        // no_hit keeps him alive, so the check on lives shows the knock without a kill.
        p->no_hit = 1;
        // Cleared first, so the credit shows up as 1, the index of this player.
        a->last_hitter = 0;
        contact(a);
        EXPECT_EQ(p->lives, 3);
        EXPECT_EQ(a->state, c.state_after);
        EXPECT_EQ(a->last_hitter, c.credited ? 1 : 0);
        if (c.kind == 72) {
            EXPECT_EQ(a->f1, c.credited ? 3.0f : 0.0f);
        }
    }
}

// ---- Tracking and aim ---------------------------------------------------------------------------------------

TEST_F(LateContact, AimsFollowTheTrackedPlayer) {
    struct Case {
        const char* what;
        int kind;
        int c_med::*target;
        float c_med::*aim;
        bool from_f5_f4;  // kind 88 aims from its eye at (f5, f4) at the player's head (+10, +10)
    };
    const Case cases[] = {
        {"88", 88, &c_med::i6, &c_med::f2, true},
        {"90", 90, &c_med::i6, &c_med::f1, false},
        {"103", 103, &c_med::i6, &c_med::f1, false},
        {"123", 123, &c_med::i14, &c_med::f2, false},
    };
    for (const Case& c : cases) {
        for (int tracked : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + " tracking player " + std::to_string(tracked + 1));
            fresh_world();
            players_in_play = 2;
            auto a = actor(c.kind, 1000.0f, 500.0f);
            // State 9 and frame 9 keep every kind harmless, so only the aim changes.
            a->state = 9;  // nothing kills
            a->frame = 9;
            a->f5 = 1200.0f;
            a->f4 = 300.0f;
            (*a).*c.target = tracked;
            // The two players stand on opposite sides, so aiming at the wrong one gives a
            // different angle.
            auto p1 = dot_player(0, 700.0f, 800.0f);
            auto p2 = dot_player(1, 1300.0f, 100.0f);
            const c_player& followed = tracked == 0 ? *p1 : *p2;
            contact(a);
            const float expected = c.from_f5_f4 ? point_angle(1200.0f, 300.0f, followed.x + 10.0f, followed.y + 10.0f)
                                                : point_angle(1000.0f, 500.0f, followed.x + 12.0f, followed.y + 17.0f);
            // Exact float equality holds only if the same point_angle call, with the same points,
            // produced the aim.
            EXPECT_EQ((*a).*c.aim, expected);
        }
    }
}

// Kind 83 sets i2 to 1 when the player's x + 12 is right of its x and to 0 when left. It sets i3
// the same way from his y + 12 against its y, where below gives 1. An exact tie keeps the old
// value.
TEST_F(LateContact, WorbWatchesItsPlayerAndKeepsItsLookOnATie) {
    struct Case {
        float px, py;
        int i2_before, i3_before;
        int i2_after, i3_after;
    };
    const Case cases[] = {
        {1000.0f, 600.0f, 0, 0, 1, 1},  // right of it and below
        {800.0f, 300.0f, 1, 1, 0, 0},   // left and above
        {988.0f, 488.0f, 1, 0, 1, 0},   // exactly level on both: kept
        {988.0f, 488.0f, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        fresh_world();
        auto a = actor(83, 1000.0f, 500.0f);
        a->i2 = c.i2_before;
        a->i3 = c.i3_before;
        a->x = 1000.0f;
        dot_player(0, c.px, c.py);
        contact(a);
        EXPECT_EQ(a->i2, c.i2_after);
        EXPECT_EQ(a->i3, c.i3_after);
    }
}

// ---- The breather ---------------------------------------------------------------------------------------------

TEST_F(LateContact, BreatherBreathesOutOfTheMouthItFaces) {
    struct Case {
        int state;
        int x, y, drift;
    };
    const Case cases[] = {{0, 995, 483, 1}, {1, 991, 483, 2}, {2, 995, 516, 1}, {3, 991, 516, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh_world();
        // At 1000.5 and 500.5 the mouth positions come out whole, for example 1000.5 minus 5.5
        // gives 995.
        auto a = actor(89, 1000.5f, 500.5f);
        a->state = c.state;
        a->i7 = 1;
        a->i14 = 7;
        dot_player(0, 3000.0f, 400.0f);  // 100 above it, far off to the side
        contact(a);
        const auto breath = actors_of_kind(90);
        ASSERT_EQ(breath.size(), 1u);
        EXPECT_EQ(breath[0]->x, static_cast<float>(c.x));
        EXPECT_EQ(breath[0]->y, static_cast<float>(c.y));
        EXPECT_EQ(breath[0]->i1, c.drift);
        EXPECT_EQ(breath[0]->i6, 7);
        EXPECT_EQ(breath[0]->state, 0);
        EXPECT_EQ(breath[0]->frame, 0);
        // Spawning leaves current_actor pointing back at the breather.
        EXPECT_EQ(current_actor, a);
    }
    // A breather facing no known way breathes nothing.
    for (int state : {-1, 4}) {
        fresh_world();
        auto a = actor(89, 1000.0f, 500.0f);
        a->state = state;
        a->i7 = 1;
        dot_player(0, 3000.0f, 400.0f);
        contact(a);
        EXPECT_TRUE(actors_of_kind(90).empty()) << state;
    }
}

// The breather spawns only when i7 is 1 and both i6 and i1 are 0. With one player in play, each
// player less than 120 above it adds a breath. With two in play, only the player named by i14
// counts, and he must be less than 116 above.
TEST_F(LateContact, BreatherBreathesForOneOrTwoPlayers) {
    struct Case {
        const char* what;
        int in_play;
        int i14;
        float p1_y, p2_y;  // the breather stands at y 500
        int i7, i6, i1;
        size_t breaths;
    };
    const Case cases[] = {
        {"one in play, both below 120", 1, 0, 381.0f, 390.0f, 1, 0, 0, 2},
        {"one in play, one at 120", 1, 0, 380.0f, 390.0f, 1, 0, 0, 1},
        {"one in play, 115 to 120 counts", 1, 0, 382.0f, 383.0f, 1, 0, 0, 2},
        {"two in play, tracked player 1", 2, 0, 390.0f, 390.0f, 1, 0, 0, 1},
        {"two in play, tracked player 2", 2, 1, 390.0f, 390.0f, 1, 0, 0, 1},
        {"two in play, tracked at 116", 2, 0, 384.0f, 390.0f, 1, 0, 0, 0},
        {"two in play, tracked at 114", 2, 0, 386.0f, 390.0f, 1, 0, 0, 1},
        {"two in play, nobody tracked", 2, 5, 390.0f, 390.0f, 1, 0, 0, 0},
        {"not ready: i7", 1, 0, 390.0f, 390.0f, 0, 0, 0, 0},
        {"not ready: i6", 1, 0, 390.0f, 390.0f, 1, 1, 0, 0},
        {"not ready: i1", 1, 0, 390.0f, 390.0f, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        players_in_play = c.in_play;
        auto a = actor(89, 1000.0f, 500.0f);
        a->i7 = c.i7;
        a->i6 = c.i6;
        a->i1 = c.i1;
        a->i14 = c.i14;
        dot_player(0, 3000.0f, c.p1_y);
        dot_player(1, 3100.0f, c.p2_y);
        contact(a);
        const auto breath = actors_of_kind(90);
        EXPECT_EQ(breath.size(), c.breaths);
        // Every breath carries the breather's i14 in its i6.
        for (const auto& b : breath) EXPECT_EQ(b->i6, c.i14);
    }
}

}  // namespace test_player_contact_late
}  // namespace zv

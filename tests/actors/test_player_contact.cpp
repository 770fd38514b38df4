// Actors against the side-view players: every contact rectangle of kinds 5 to 54 to the pixel,
// the death states, who may be killed and who only sets off an invincible touch, the triggers,
// tracking and walls that test nothing about the player, and the area-5 boss's timed shots with
// their cadence per difficulty and player count.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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
#include "shell/world_clocks.h"

namespace zv {
namespace test_player_contact {

using test::k_ax;
using test::k_ay;
using test::Rect;
using test::touch;

// Fixture for every test below: it builds on test::ContactWorld, whose helpers (fresh_world,
// actor, place_player, dot_player, contact, killed, sounds) set up one actor and its players per
// case. It adds a standing-player shortcut and a way to count random draws.
class PlayerContact : public test::ContactWorld {
protected:
    // A standing player: hit box (x + 5, y, 14, 33), centre line x + 12.
    static std::shared_ptr<c_player> body_player(int index, float x, float y, int state = 1) {
        // Arguments after the state are 3, the lives the later checks compare against, then the
        // hit box offset (5, 0) and size (14, 33). A player placed at x therefore has his centre
        // line at x + 12, which the death-side rules compare with the actor's x.
        return place_player(index, x, y, state, 3, 5, 0, 14, 33);
    }
    // The draws of the game's generator taken by `work`.
    static int draws_in(const std::function<void()>& work) {
        // Snapshot of the shared generator seed before the work runs. The count is then made by
        // replaying steps from this value, so nothing else may reseed in between.
        const int before = random_seed;
        work();
        int seed = before;
        int draws = 0;
        // Steps a copy of the old seed with seed * 1664525 + 1013904223 (wrapping in 32 bits)
        // until it equals the new one. Zero means the work drew nothing. The 1000 cap stops the
        // loop when the seed moved by some other rule; the result is then 1000 and no real count.
        while (seed != random_seed && draws < 1000) {
            // The multiply is done on uint32_t so the wrap is defined, then cast back to int to
            // compare with random_seed.
            seed = static_cast<int>(static_cast<uint32_t>(seed) * 1664525u + 1013904223u);
            ++draws;
        }
        return draws;
    }
};

// ---- Every rectangle, to the pixel ------------------------------------------------------------------------

constexpr int k_side = 0;  // death state by the side of x + side_offset

// One row of the pixel sweep: the actor kind, a setup applied before contact, and every rectangle
// that must kill. It also gives the death state expected inside them, either fixed or chosen by
// which side of the actor the player is on.
struct KillCase {
    const char* what;
    int kind;
    // A plain function pointer, so only captureless lambdas or `none` fit here.
    void (*setup)(c_med&);
    std::vector<Rect> rects;  // every rectangle of the kind in this setup, in level pixels
    int death;                // 13, 14 or k_side
    // Moves the reference x that side deaths are judged against. Only kind 46 uses it, with 22, so
    // its split line sits at k_ax + 22.
    float side_offset;
};

// Setup for cases that keep the actor as `actor(kind)` made it.
void none(c_med&) {}

// Built once as a function-local static and handed out by reference, so every test sees the same
// table without copying it.
const std::vector<KillCase>& kill_cases() {
    static const std::vector<KillCase> cases = {
        {"5 risen, top from f2", 5, [](c_med& a) { a.state = 1; a.f2 = 600.5f; }, {{995, 545, 10, 110}}, 13, 0},
        {"6", 6, none, {{993, 484, 15, 33}}, k_side, 0},
        {"8", 8, none, {{1000, 480, 31, 46}}, 13, 0},
        {"9 running", 9, [](c_med& a) { a.state = 3; }, {{993, 484, 15, 33}}, k_side, 0},
        {"11", 11, [](c_med& a) { a.i6 = 1; }, {{988, 492, 26, 16}}, 13, 0},
        {"13", 13, none, {{975, 485, 37, 29}, {989, 514, 41, 10}}, 13, 0},
        {"15", 15, none, {{987, 487, 27, 27}}, k_side, 0},
        {"16", 16, none, {{994, 491, 15, 20}}, 13, 0},
        {"17", 17, none, {{993, 497, 12, 9}}, 13, 0},
        {"18", 18, none, {{991, 493, 19, 15}}, k_side, 0},
        {"22", 22, [](c_med& a) { a.state = 2; }, {{991, 491, 18, 18}}, k_side, 0},
        {"23 body", 23, [](c_med& a) { a.state = 5; a.i18 = 20; a.i22 = 30; }, {{989, 480, 24, 30}}, 13, 0},
        {"23 body and feet", 23, [](c_med& a) { a.state = 5; a.i18 = 20; a.i22 = 30; a.i5 = 1; a.i14 = 4; a.i7 = 9; },
         {{989, 480, 24, 30}, {996, 502, 9, 8}}, 13, 0},
        {"25", 25, none, {{995, 491, 10, 18}}, 13, 0},
        {"26", 26, none, {{997, 497, 5, 5}}, k_side, 0},
        {"28", 28,
         [](c_med& a) {
             // Kind 28 stores its death state in i31 (14 here, hence death 14). The other fields
             // are the offsets and sizes that the five rectangles below are built from.
             a.i31 = 14;
             a.i28 = 10; a.i29 = -5; a.i25 = 20; a.i30 = 30;
             a.i12 = -30; a.i16 = 40; a.i17 = 60;
             a.i13 = -50; a.i26 = -20; a.i27 = 12;
         },
         {{1010, 495, 20, 30}, {970, 514, 28, 27}, {1040, 526, 13, 30}, {1060, 539, 15, 27}, {950, 480, 22, 12}}, 14, 0},
        {"29", 29, none, {{997, 497, 5, 5}}, 13, 0},
        {"30 armoured", 30, none,
         {{1045, 577, 68, 10}, {1056, 553, 72, 24}, {1068, 538, 56, 15}, {1004, 587, 62, 25}, {1046, 612, 16, 13},
          {1041, 625, 17, 9}, {1035, 634, 15, 7}, {1032, 641, 11, 7}},
         13, 0},
        {"30 broken", 30, [](c_med& a) { a.state = 15; },
         {{1004, 587, 62, 25}, {1046, 612, 16, 13}, {1041, 625, 17, 9}, {1035, 634, 15, 7}, {1032, 641, 11, 7},
          {1052, 559, 17, 18}, {1045, 577, 24, 10}},
         13, 0},
        {"30 sweeping", 30, [](c_med& a) { a.state = 18; a.i12 = 33; },
         {{1005, 581, 40, 10}, {1015, 591, 39, 7}, {1018, 598, 33, 19}}, 13, 0},
        {"31", 31, none, {{992, 490, 16, 21}}, k_side, 0},
        {"32 rising", 32, none, {{993, 490, 14, 14}}, 13, 0},
        {"32 falling", 32, [](c_med& a) { a.timer = 1; }, {{993, 490, 14, 14}}, 14, 0},
        {"33", 33, none, {{994, 485, 13, 36}}, k_side, 0},
        {"34", 34, none, {{991, 486, 18, 25}}, k_side, 0},
        {"35", 35, none, {{994, 494, 13, 9}}, k_side, 0},
        {"36", 36, none, {{993, 502, 14, 13}}, k_side, 0},
        {"37", 37, none, {{989, 490, 21, 21}}, k_side, 0},
        {"40", 40, none, {{989, 470, 20, 37}}, k_side, 0},
        {"41 state 0", 41, none, {{988, 496, 23, 13}}, 13, 0},
        {"41 state 1", 41, [](c_med& a) { a.state = 1; }, {{988, 492, 23, 13}}, 13, 0},
        {"43", 43, none, {{1018, 516, 12, 200}}, 13, 0},
        {"45", 45, none, {{990, 491, 23, 20}}, k_side, 0},
        {"46", 46, [](c_med& a) { a.state = 1; a.i14 = 25; }, {{1011, 508, 14, 25}}, k_side, 22.0f},
        {"48", 48, none, {{980, 478, 44, 36}}, k_side, 0},
        {"49", 49, none, {{992, 499, 14, 16}}, 13, 0},
        {"50", 50, [](c_med& a) { a.i14 = 10; a.i18 = 5; },
         {{1039, 500, 11, 11}, {1029, 505, 11, 11}, {1019, 510, 11, 11}, {1009, 515, 11, 11}}, 13, 0},
        {"51 head from f2, f3", 51, [](c_med& a) { a.f2 = 2000.5f; a.f3 = 300.5f; }, {{2003, 310, 30, 25}}, 14, 0},
        {"52", 52, none, {{1006, 506, 13, 16}}, 14, 0},
        {"53 open", 53, [](c_med&) { area5_boss_opening_frame = 7; }, {{1221, 596, 30, 41}, {1251, 596, 15, 30}}, 13, 0},
        {"54 left", 54, [](c_med& a) { a.i14 = -5; a.i18 = 3; a.i19 = 12; a.i20 = 7; }, {{995, 503, 12, 7}}, 13, 0},
        {"54 right", 54, [](c_med& a) { a.i6 = 1; a.i14 = -5; a.i18 = 3; a.i19 = 12; a.i20 = 7; }, {{995, 503, 12, 7}},
         14, 0},
    };
    // The rectangles are absolute level pixels for an actor at the default spot (k_ax, k_ay), so
    // any change to where `actor` places things shifts every row.
    return cases;
}

// For every rectangle the sweep places the player at spots along its edges and just past them. It
// expects a kill with the state this lambda returns inside, and nothing one pixel outside.
TEST_F(PlayerContact, EveryRectangleKillsToItsEdgeAndNotAPixelBeyond) {
    sweep_kill_rectangles(kill_cases(), [](const KillCase& c, const test::EdgeSpot& spot) {
        const float ref = k_ax + c.side_offset;
        // Side deaths: 13 when the reference x lies right of the player's centre line (spot.x +
        // 12), else 14. For example, with k_ax 1000 and a spot at x 987, the centre is 999, 1000 >
        // 999 gives 13; at x 988 the centre equals 1000 and gives 14.
        return c.death != k_side ? c.death : (ref > static_cast<float>(spot.x) + 12.0f ? 13 : 14);
    });
}

// ---- When each kind is harmless ---------------------------------------------------------------------------

TEST_F(PlayerContact, KindsKillOnlyInTheirDangerousStates) {
    // One actor state per row, paired with whether a player covering the actor's spot dies.
    struct Case {
        const char* what;
        int kind;
        void (*setup)(c_med&);
        bool kills;
    };
    // Several rows also move the actor (x -= 30, x -= 230 and so on) so its rectangle, which lies
    // away from its own point, falls under the 40 by 40 player.
    const Case cases[] = {
        {"5 still in the ground", 5, [](c_med& a) { a.f2 = a.y + 55.0f; a.i6 = 1; }, false},
        {"5 risen", 5, [](c_med& a) { a.f2 = a.y + 55.0f; a.state = 3; }, true},
        {"6 state 6", 6, [](c_med& a) { a.state = 6; }, true},
        {"6 state 7", 6, [](c_med& a) { a.state = 7; }, false},
        {"8 timer 1", 8, [](c_med& a) { a.timer = 1; }, false},
        {"9 state 0", 9, none, false},
        {"9 state 6", 9, [](c_med& a) { a.state = 6; }, true},
        {"9 state 7", 9, [](c_med& a) { a.state = 7; }, false},
        {"11 gun dropped", 11, [](c_med& a) { a.i2 = 1; }, false},
        {"13 state 2", 13, [](c_med& a) { a.state = 2; }, false},
        {"15 state 1", 15, [](c_med& a) { a.state = 1; }, true},
        {"15 state 2", 15, [](c_med& a) { a.state = 2; }, false},
        {"22 state 1", 22, [](c_med& a) { a.state = 1; }, false},
        {"25 state 2", 25, [](c_med& a) { a.state = 2; }, true},
        {"25 state 3", 25, [](c_med& a) { a.state = 3; }, false},
        {"28 state 8", 28, [](c_med& a) { a.state = 8; a.i31 = 13; a.i25 = 40; a.i30 = 40; a.i28 = -20; a.i29 = -20; }, false},
        {"28 state 7", 28, [](c_med& a) { a.state = 7; a.i31 = 13; a.i25 = 40; a.i30 = 40; a.i28 = -20; a.i29 = -20; }, true},
        {"30 state 20", 30, [](c_med& a) { a.state = 20; a.x -= 30.0f; a.y -= 90.0f; }, false},
        {"31 state 2", 31, [](c_med& a) { a.state = 2; }, false},
        {"32 timer 2", 32, [](c_med& a) { a.timer = 2; }, false},
        {"33 state 7", 33, [](c_med& a) { a.state = 7; }, false},
        {"34 state 2", 34, [](c_med& a) { a.state = 2; }, false},
        {"35 state 6", 35, [](c_med& a) { a.state = 6; }, true},
        {"35 state 7", 35, [](c_med& a) { a.state = 7; }, false},
        {"37 state 2", 37, [](c_med& a) { a.state = 2; }, false},
        {"40 state 11", 40, [](c_med& a) { a.state = 11; }, true},
        {"40 state 12", 40, [](c_med& a) { a.state = 12; }, false},
        {"41 state 2", 41, [](c_med& a) { a.state = 2; }, false},
        {"45 state 2", 45, [](c_med& a) { a.state = 2; }, false},
        {"46 state -1", 46, [](c_med& a) { a.state = -1; a.i14 = 40; a.x -= 15.0f; }, false},
        {"46 state 0", 46, [](c_med& a) { a.i14 = 40; a.x -= 15.0f; }, false},
        {"46 state 7", 46, [](c_med& a) { a.state = 7; a.i14 = 40; a.x -= 15.0f; }, false},
        {"46 state 8", 46, [](c_med& a) { a.state = 8; a.i14 = 40; a.x -= 15.0f; }, false},
        {"46 state 9", 46, [](c_med& a) { a.state = 9; a.i14 = 40; a.x -= 15.0f; }, true},
        {"48 i1 1", 48, [](c_med& a) { a.i1 = 1; }, false},
        {"49 state 1", 49, [](c_med& a) { a.state = 1; }, false},
        {"50 state 1", 50, [](c_med& a) { a.state = 1; a.x -= 40.0f; }, false},
        {"51 state 10", 51, [](c_med& a) { a.state = 10; a.f2 = a.x - 10.0f; a.f3 = a.y - 10.0f; }, false},
        {"51 state 9", 51, [](c_med& a) { a.state = 9; a.f2 = a.x - 10.0f; a.f3 = a.y - 10.0f; }, true},
        {"53 half open", 53, [](c_med& a) { area5_boss_opening_frame = 6; a.x -= 230.0f; a.y -= 100.0f; }, false},
        {"53 phase 3", 53, [](c_med& a) { area5_boss_opening_frame = 7; a.i4 = 3; a.x -= 230.0f; a.y -= 100.0f; }, false},
        {"53 open", 53, [](c_med& a) { area5_boss_opening_frame = 7; a.x -= 230.0f; a.y -= 100.0f; }, true},
        {"54 i6 2", 54, [](c_med& a) { a.i6 = 2; a.i19 = 10; a.i20 = 10; }, false},
    };
    // Each row starts from fresh_world so clocks, lists, the area-5 opening frame and sounds from
    // the last row cannot leak in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        auto a = actor(c.kind);
        c.setup(*a);
        // A big player right on the point the actor was put at.
        auto p = place_player(0, k_ax - 20.0f, k_ay - 20.0f, 1, 3, 0, 0, 40, 40);
        contact(a);
        EXPECT_EQ(killed(*p), c.kills);
    }
}

// ---- Who may be killed ------------------------------------------------------------------------------------

TEST_F(PlayerContact, OnlyALivingUnprotectedPlayerWithLivesDies) {
    // Player state, lives, no_hit and invincible each gate a death on their own. Every row but the
    // first breaks exactly one of them.
    struct Case {
        const char* what;
        int state, lives, no_hit, invincible;
        bool dies;
    };
    const Case cases[] = {
        {"alive", 3, 2, 0, 0, true},       {"dying", 13, 2, 0, 0, false},    {"dead", 15, 2, 0, 0, false},
        {"walking out", 27, 2, 0, 0, false}, {"no lives", 3, 0, 0, 0, false}, {"blinking", 3, 2, 1, 0, false},
        {"invincible", 3, 2, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        auto a = actor(6);
        // At k_ax - 12 the centre line is exactly k_ax. Kind 6 dies by side, and the actor's x is
        // not strictly right of that line, so the death is state 14.
        auto p = body_player(0, k_ax - 12.0f, k_ay - 10.0f, c.state);
        p->lives = c.lives;
        p->no_hit = c.no_hit;
        p->invincible = c.invincible;
        contact(a);
        // A death costs exactly one life. A refused death must leave lives, state and sounds
        // untouched.
        EXPECT_EQ(p->lives, c.dies ? c.lives - 1 : c.lives);
        EXPECT_EQ(p->state, c.dies ? 14 : c.state);  // on the split line: knocked to the right
        // Exactly one sound per death, none when refused.
        EXPECT_EQ(sounds().size(), c.dies ? 1u : 0u);
    }
}

// Kind 13 has two rectangles; the player is put where both apply. A kill must end the check, or a
// second rectangle would take another life.
TEST_F(PlayerContact, APlayerTouchedByTwoRectanglesLosesOneLife) {
    auto a = actor(13);
    auto p = dot_player(0, 1000.0f, 513.0f);  // in both rectangles of the crawler
    contact(a);
    // Three lives down to two: one deduction, not two.
    EXPECT_EQ(p->lives, 2);
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(PlayerContact, BothPlayersOnOneActorDieAndTheDrifterDivesAway) {
    // Kind 17, the drifter: both players are put on its one rectangle.
    auto a = actor(17);
    auto p1 = dot_player(0, 1000.0f, 500.0f);
    auto p2 = dot_player(1, 1000.0f, 500.0f);
    contact(a);
    EXPECT_TRUE(killed(*p1));
    EXPECT_TRUE(killed(*p2));
    // A touch that kills switches the drifter to state 2, and this still lets the second player
    // die in the same pass.
    EXPECT_EQ(a->state, 2);
    // current_player is left on the last player the loop visited, so both players were visited
    // even after the first kill.
    EXPECT_EQ(current_player, player_list->last());
}

TEST_F(PlayerContact, AMinibossThatKeepsNoDeathStateKillsNobody) {
    // The area-3 miniboss keeps the way it knocks a player (13 or 14) in i31; anything else is not a
    // death and must not take a life.
    for (int kept : {0, 12, 15, -13}) {
        // 0, 12, 15 and -13 are each neither 13 nor 14, so none may act as a death state.
        SCOPED_TRACE(kept);
        fresh_world();
        auto a = actor(28);
        a->i31 = kept;
        // These offsets put a rectangle over the anchor, where the dot player stands, so only i31
        // decides the outcome.
        a->i25 = 40;
        a->i30 = 40;
        a->i28 = -20;
        a->i29 = -20;
        auto p = dot_player(0, k_ax, k_ay);
        contact(a);
        EXPECT_EQ(p->state, 1);
        EXPECT_EQ(p->lives, 3);
    }
}

// Kinds with no contact rule, including out-of-range values -1 and 551. Contact must neither kill
// nor change the actor.
TEST_F(PlayerContact, KindsWithoutRulesAreNeverTouched) {
    for (int kind : {2, 3, 12, 19, 20, 21, 24, 38, 39, 44, 47, -1, 551}) {
        SCOPED_TRACE(kind);
        fresh_world();
        auto a = actor(kind);
        auto p = body_player(0, k_ax - 12.0f, k_ay - 10.0f);
        // Copy of the actor taken before contact so state, timer and i6 can be compared
        // afterwards.
        auto before = *a;
        contact(a);
        EXPECT_EQ(p->state, 1);
        EXPECT_EQ(a->state, before.state);
        EXPECT_EQ(a->timer, before.timer);
        EXPECT_EQ(a->i6, before.i6);
        // The only player is still current, so the loop ran and simply found nothing to do.
        EXPECT_EQ(current_player, p);
    }
}

// ---- Invincible touches ----------------------------------------------------------------------------------

TEST_F(PlayerContact, AnInvinciblePlayerKnocksActorsOver) {
    // An invincible player never dies. Some kinds switch state on his touch instead, and a few
    // also record him as last_hitter (credited).
    struct Case {
        const char* what;
        int kind;
        void (*setup)(c_med&);
        int invincible, no_hit;
        // state_after equal to the setup's state means the touch changed nothing.
        int state_after;
        bool credited;
    };
    const Case cases[] = {
        {"22 aiming", 22, [](c_med& a) { a.state = 2; }, 1, 0, 3, true},
        {"22 not aiming", 22, [](c_med& a) { a.state = 1; }, 1, 0, 1, false},
        {"23 in any state", 23, [](c_med& a) { a.state = 9; a.i18 = 10; a.i22 = 20; }, 1, 0, 4, true},
        {"25", 25, [](c_med& a) { a.state = 2; }, 1, 0, 3, true},
        {"25 past it", 25, [](c_med& a) { a.state = 5; }, 1, 0, 5, false},
        {"31 in any state", 31, [](c_med& a) { a.state = 5; }, 1, 0, 2, false},
        {"32 in any state", 32, [](c_med& a) { a.timer = 7; }, 1, 0, 3, false},
        {"34", 34, [](c_med& a) { a.state = 1; }, 1, 0, 2, false},
        {"34 past it", 34, [](c_med& a) { a.state = 3; }, 1, 0, 3, false},
        {"35", 35, [](c_med& a) { a.state = 6; }, 1, 0, 2, false},
        {"36", 36, [](c_med& a) { a.state = 4; }, 1, 0, 2, false},
        {"36 past it", 36, [](c_med& a) { a.state = 7; }, 1, 0, 7, false},
        {"33 last hit by him", 33, [](c_med& a) { a.last_hitter = 1; }, 1, 0, 7, false},
        {"33 last hit by the other", 33, [](c_med& a) { a.last_hitter = 0; }, 1, 0, 0, false},
        {"33 turning", 33, [](c_med& a) { a.last_hitter = 1; a.timer = 1; }, 1, 0, 0, false},
        {"only blinking", 22, [](c_med& a) { a.state = 2; }, 0, 1, 2, false},
        {"invincible 2 is not invincible", 22, [](c_med& a) { a.state = 2; }, 2, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        auto a = actor(c.kind);
        c.setup(*a);
        // Recorded so rows without credit can prove last_hitter kept its old value.
        const int hitter_before = a->last_hitter;
        // Player 2, a dot at (x - 1, y + 3), inside every one of these rectangles; his centre line
        // x - 11 lies left of the actor, so a thrown walker goes right (state 7).
        auto p = place_player(1, a->x - 23.0f, a->y + 3.0f, 1, 3, 22, 0, 1, 1);
        // Only invincible == 1 counts. The row with 2 and the blinking row (no_hit 1) must leave
        // the actor as it was.
        p->invincible = c.invincible;
        p->no_hit = c.no_hit;
        contact(a);
        EXPECT_EQ(p->state, 1) << "never killed";
        EXPECT_EQ(p->lives, 3);
        EXPECT_EQ(a->state, c.state_after);
        // Player index 1 is credited; otherwise last_hitter must still hold its value from before.
        EXPECT_EQ(a->last_hitter, c.credited ? 1 : hitter_before);
        // Kind 31 knocked to state 2 also sets i1 and timer to 10.
        if (c.kind == 31 && c.state_after == 2) {
            EXPECT_EQ(a->i1, 10);
            EXPECT_EQ(a->timer, 10);
        }
        if (c.kind == 33) {
            // Kind 33 thrown to state 7 gets f1 3.0; every other outcome leaves f1 at 0.
            EXPECT_EQ(a->f1, c.state_after == 7 ? 3.0f : 0.0f);
        }
    }
}

// Kind 33 thrown by an invincible player goes to 7 with i10 1 when the player is left of it, else
// to 8 with i10 2.
TEST_F(PlayerContact, AThrownWalkerFliesAwayFromThePlayer) {
    for (bool player_left : {true, false}) {
        fresh_world();
        auto a = actor(33);
        // At k_ax - 13 the centre line is k_ax - 1, left of the walker. At k_ax - 12 it is k_ax,
        // which is not left, so the walker goes the other way.
        auto p = body_player(0, player_left ? k_ax - 13.0f : k_ax - 12.0f, k_ay - 10.0f);
        p->invincible = 1;
        contact(a);
        EXPECT_EQ(a->state, player_left ? 7 : 8);
        EXPECT_EQ(a->i10, player_left ? 1 : 2);
    }
}

// ---- Triggers, for any player ----------------------------------------------------------------------------

TEST_F(PlayerContact, RisingTurretWakesAndKillsInTheSameUpdate) {
    // The trigger zone is (x - 75, y - 105, 10, 110); its column kills from f2 - 55 down.
    auto a = actor(5, 1000.0f, 500.0f);
    // f2 is the top the column rises to; kind 5 kills from f2 - 55 down, as the note above says.
    a->f2 = 500.0f;
    auto p2 = dot_player(1, 920.0f, 450.0f);   // first in the list: not in the zone, not in the column
    auto p1 = dot_player(0, 925.0f, 450.0f);   // in the zone
    // The zone only wakes the turret (state 1); no one stands in the risen column, so nobody dies.
    contact(a);
    EXPECT_EQ(a->state, 1);
    EXPECT_FALSE(killed(*p1));  // the zone wakes it; its column is elsewhere
    EXPECT_FALSE(killed(*p2));

    // The second player of the list sees the first's trigger: the column is already up for him.
    fresh_world();
    auto c = actor(5, 1000.0f, 500.0f);
    c->f2 = 500.0f;
    auto second = dot_player(0, 1000.0f, 460.0f);  // in the column, not in the zone
    auto first = dot_player(1, 930.0f, 450.0f);    // in the zone: player 2 goes first in the list
    contact(c);
    EXPECT_EQ(c->state, 1);
    EXPECT_FALSE(killed(*first));
    EXPECT_TRUE(killed(*second));
    // The column always kills with state 13 in this setup.
    EXPECT_EQ(second->state, 13);
}

TEST_F(PlayerContact, TriggersAndWallsIgnoreTheStateOfThePlayer) {
    // A trigger, wall or mark that a player sets off wherever he stands, with the actor field it
    // should change and whether the player is stopped on his right.
    struct Case {
        const char* what;
        int kind;
        void (*setup)(c_med&);
        float px, py;  // relative to the actor
        // Pointer to the int member of c_med that the row reads after contact, so one loop can
        // check state on some kinds and i6 on kind 42.
        int c_med::*field;
        int value_after;
        bool blocked;
    };
    const Case cases[] = {
        {"5 zone", 5, none, -70.0f, -50.0f, &c_med::state, 1, false},
        {"5 already woken by its own", 5, [](c_med& a) { a.i6 = 1; }, -70.0f, -50.0f, &c_med::state, 0, false},
        {"11 within 110", 11, none, -121.0f, 0.0f, &c_med::state, 1, false},
        {"11 at 110", 11, none, -122.0f, 0.0f, &c_med::state, 0, false},
        {"11 held by i6", 11, [](c_med& a) { a.i6 = 1; }, -100.0f, 0.0f, &c_med::state, 0, false},
        {"42 column", 42, none, -65.0f, -100.0f, &c_med::i6, 2, false},
        {"42 left of it", 42, none, -72.0f, -100.0f, &c_med::i6, 0, false},
        {"14 wall", 14, [](c_med& a) { a.state = 2; }, -42.0f, 0.0f, &c_med::state, 2, true},
        {"14 wall at 43", 14, [](c_med& a) { a.state = 2; }, -43.0f, 0.0f, &c_med::state, 2, false},
        {"14 opened", 14, [](c_med& a) { a.state = 3; }, 0.0f, 0.0f, &c_med::state, 3, false},
        {"43 wall", 43, none, 4.5f, -100.0f, &c_med::state, 0, true},
        {"43 at 4", 43, none, 4.0f, -100.0f, &c_med::state, 0, false},
        {"49 wall", 49, [](c_med&) { camera_y = 400.0f; }, -21.0f, -100.0f, &c_med::state, 0, true},
        {"49 at 22", 49, [](c_med&) { camera_y = 400.0f; }, -22.0f, -100.0f, &c_med::state, 0, false},
        {"49 low in the view", 49, [](c_med& a) { a.y = 220.0f; }, -21.0f, -100.0f, &c_med::state, 0, false},
    };
    // Player states 1, 13 and 16 and no_hit 0 and 1 are crossed with every row. Each outcome must
    // match in all six combinations.
    for (int player_state : {1, 13, 16}) {
        for (int no_hit : {0, 1}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + " player state " + std::to_string(player_state) + " no_hit " +
                             std::to_string(no_hit));
                fresh_world();
                auto a = actor(c.kind, 1000.0f, 500.0f);
                c.setup(*a);
                auto p = dot_player(0, a->x + c.px, a->y + c.py, player_state);
                p->no_hit = no_hit;
                contact(a);
                // Reads the chosen member through the pointer-to-member.
                EXPECT_EQ((*a).*c.field, c.value_after);
                // blocked_right is 1 only for the active walls (14 in state 2, 43, and 49 with the
                // camera at 400) and only inside their edges. For example, kind 14 blocks at -42
                // but not at -43.
                EXPECT_EQ(p->blocked_right, c.blocked ? 1 : 0);
            }
        }
    }
}

TEST_F(PlayerContact, JumperLeapsWhenAPlayerPassesBeneath) {
    // Player x relative to the jumper, then the actor's state, i6 and i4.
    struct Case {
        float px;  // relative to the actor
        int state, i6, i4;
        bool leaps;
    };
    // It leaps only from state 0 with i6 2 and i4 0, with the player between -73 and 0 exclusive
    // of both. -72.5 and -1 leap, -73 and 0 do not.
    const Case cases[] = {
        {-1.0f, 0, 2, 0, true}, {-72.5f, 0, 2, 0, true}, {-73.0f, 0, 2, 0, false}, {0.0f, 0, 2, 0, false},
        {-10.0f, 1, 2, 0, false}, {-10.0f, 0, 1, 0, false}, {-10.0f, 0, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.px);
        fresh_world();
        auto a = actor(23, 1000.0f, 500.0f);
        a->state = c.state;
        a->i6 = c.i6;
        a->i4 = c.i4;
        // i3 5 and timer 6 are markers: a leap clears both to 0, so nonzero values show it did not
        // leap.
        a->i3 = 5;
        a->timer = 6;
        // y 300 is far above the actor, so only the x test matters and no contact kill can happen.
        dot_player(0, 1000.0f + c.px, 300.0f);
        contact(a);
        EXPECT_EQ(a->state, c.leaps ? 3 : c.state);
        EXPECT_EQ(a->i3, c.leaps ? 0 : 5);
        EXPECT_EQ(a->timer, c.leaps ? 0 : 6);
    }
}

// In state 1 a player 13.5 to 52.5 ahead starts attack 2 (i23 2) and one at 53.5 or beyond starts
// attack 6 (i23 1). In state 4, 15.5 to 54.5 gives 5 (i24 2) and 14.5 gives 7 (i24 1). Once i23 or
// i24 holds 2, or i24 holds 1, that attack is not started again.
TEST_F(PlayerContact, Area3MinibossAttacksFrontAndBackOnceEach) {
    struct Case {
        int state;
        float px_minus_x;
        int i23, i24;
        int state_after, i23_after, i24_after;
    };
    const Case cases[] = {
        {1, 13.0f, 0, 0, 1, 0, 0},   {1, 13.5f, 0, 0, 2, 2, 0}, {1, 52.5f, 0, 0, 2, 2, 0},
        {1, 53.0f, 0, 0, 1, 0, 0},   {1, 53.5f, 0, 0, 6, 1, 0}, {1, 30.0f, 2, 0, 1, 2, 0},
        {4, 15.0f, 0, 0, 4, 0, 0},   {4, 15.5f, 0, 0, 5, 0, 2}, {4, 14.5f, 0, 0, 7, 0, 1},
        {4, 54.5f, 0, 0, 5, 0, 2},   {4, 55.0f, 0, 0, 4, 0, 0}, {4, -40.0f, 0, 1, 4, 0, 1},
        {0, 30.0f, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " at " + std::to_string(c.px_minus_x));
        fresh_world();
        auto a = actor(28, 1000.0f, 500.0f);
        a->state = c.state;
        a->i23 = c.i23;
        a->i24 = c.i24;
        // i1 9 and frame 3 are markers: any attack resets both to 0.
        a->i1 = 9;
        a->frame = 3;
        a->state = c.state;
        // A valid death state, so a stray touch would be a kill and not ignored; the player at y
        // 100 stays out of the rectangles.
        a->i31 = 13;
        dot_player(0, 1000.0f + c.px_minus_x, 100.0f);
        contact(a);
        EXPECT_EQ(a->state, c.state_after);
        EXPECT_EQ(a->i23, c.i23_after);
        EXPECT_EQ(a->i24, c.i24_after);
        // Any state change counts as an attack, so i1 and frame must have been reset with it.
        const bool attacked = c.state_after != c.state;
        EXPECT_EQ(a->i1, attacked ? 0 : 9);
        EXPECT_EQ(a->frame, attacked ? 0 : 3);
    }
    // A miniboss that holds its attacks (i6) ignores a player in front of it.
    fresh_world();
    auto a = actor(28, 1000.0f, 500.0f);
    a->state = 1;
    // 1030 is 30 ahead of it, which would start attack 2 without the hold.
    a->i6 = 1;  // held: neither fires
    dot_player(0, 1030.0f, 100.0f);
    contact(a);
    EXPECT_EQ(a->state, 1);
}

// ---- Turning and tracking ----------------------------------------------------------------------------------

TEST_F(PlayerContact, RunningGunnerTurnsOnItsPlayerAndSparesHimThatUpdate) {
    // The gunner's current state and i1, the player's x, the expected new state, and whether the
    // player dies.
    struct Case {
        int state, i1;
        float px;  // player x; the actor stands at 1000
        int state_after;
        bool kills;
    };
    // With i1 2, states 1, 2, 5 and 6 turn to 7, 8, 9 and 10 and spare the player that update.
    // State 3, i1 1 and the already turned 7 get no turn; state 3 and i1 1 kill.
    const Case cases[] = {
        {1, 2, 980.0f, 7, false}, {2, 2, 990.0f, 8, false}, {5, 2, 980.0f, 9, false}, {6, 2, 988.0f, 10, false},
        {1, 1, 980.0f, 1, true},  {3, 2, 980.0f, 3, true},  {7, 2, 980.0f, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.px));
        fresh_world();
        auto a = actor(9, 1000.0f, 500.0f);
        a->state = c.state;
        a->i1 = c.i1;
        // body_player at y 490 puts his 14 by 33 box over the gunner at (1000, 500).
        auto p = body_player(0, c.px, 490.0f);
        contact(a);
        EXPECT_EQ(a->state, c.state_after);
        EXPECT_EQ(killed(*p), c.kills);
    }
}

TEST_F(PlayerContact, TrackingFollowsTheTrackedPlayerOrTheLastOfTheList) {
    // Player 1 at x 900, player 2 at x 1100 (list order: player 2 first, then player 1).
    struct Case {
        // Each kind keeps the index of the player it tracks in a different field, named by target.
        const char* what;
        int kind;
        int c_med::*target;
        // players_in_play: with 1 the tracker ignores the index and uses the last player of the
        // list, which here is player 1 at x 900.
        int in_play;
        int tracked;
        // Takes the actor by value as a lambda, since each kind stores its result in different
        // fields.
        std::function<void(const c_med&)> check;
    };
    // For kind 10 f5 and f4 are the actor's offset from the player's point (x + 12, y + 12). For
    // example, 1000 - 912 = 88 for player 1. Kinds 15 and 22 aim 6 lower, at y + 18. Kind 27
    // writes 1 or 2 to i14 by side; kind 48 writes -3 or -2 to timer.
    const Case cases[] = {
        {"10 one in play: the last of the list", 10, &c_med::i12, 1, 1,
         [](const c_med& a) { EXPECT_FLOAT_EQ(a.f5, 1000.0f - 912.0f); EXPECT_FLOAT_EQ(a.f4, 500.0f - 412.0f); }},
        {"10 two in play: player 2", 10, &c_med::i12, 2, 1,
         [](const c_med& a) { EXPECT_FLOAT_EQ(a.f5, 1000.0f - 1112.0f); EXPECT_FLOAT_EQ(a.f4, 500.0f - 612.0f); }},
        {"15 aims at the chest", 15, &c_med::i14, 2, 0,
         [](const c_med& a) { EXPECT_FLOAT_EQ(a.f5, 1000.0f - 912.0f); EXPECT_FLOAT_EQ(a.f4, 500.0f - 418.0f); }},
        {"22 aims at the chest", 22, &c_med::i14, 2, 1,
         [](const c_med& a) { EXPECT_FLOAT_EQ(a.f5, 1000.0f - 1112.0f); EXPECT_FLOAT_EQ(a.f4, 500.0f - 618.0f); }},
        {"27 player left", 27, &c_med::i7, 2, 0, [](const c_med& a) { EXPECT_EQ(a.i14, 1); }},
        {"27 player right", 27, &c_med::i7, 2, 1, [](const c_med& a) { EXPECT_EQ(a.i14, 2); }},
        {"27 one in play", 27, &c_med::i7, 1, 1, [](const c_med& a) { EXPECT_EQ(a.i14, 1); }},
        {"48 right of player 1", 48, &c_med::i14, 2, 0, [](const c_med& a) { EXPECT_EQ(a.timer, -3); }},
        {"48 left of player 2", 48, &c_med::i14, 2, 1, [](const c_med& a) { EXPECT_EQ(a.timer, -2); }},
        {"48 tracking nobody", 48, &c_med::i14, 2, 5, [](const c_med& a) { EXPECT_EQ(a.timer, 77); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        players_in_play = c.in_play;
        auto a = actor(c.kind, 1000.0f, 500.0f);
        (*a).*c.target = c.tracked;
        // 77 is a marker: kind 48 tracking index 5, which matches no player, must leave it alone.
        a->timer = 77;
        a->i1 = 1;  // the dropper does not kill
        dot_player(0, 900.0f, 400.0f);
        dot_player(1, 1100.0f, 600.0f);
        contact(a);
        c.check(*a);
    }
}

// A player sets the turret's flag (i13 for index 0, i16 for index 1) unless his point lies below
// it. (0, 100) and (±80, 100) are below; (±100, 80), level and above are not.
TEST_F(PlayerContact, FruitTurretNotesEveryPlayerNotBelowIt) {
    // The turret at (1000, 500); the player's point is (px + 12, py + 12).
    struct Case {
        float dx, dy;  // player's point relative to the turret
        bool noted;
    };
    const Case cases[] = {
        {0.0f, 100.0f, false},  {80.0f, 100.0f, false},  {-80.0f, 100.0f, false}, {100.0f, 80.0f, true},
        {100.0f, 0.0f, true},   {0.0f, -100.0f, true},   {-100.0f, 80.0f, true},  {0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        for (int index : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " player " + std::to_string(index));
            fresh_world();
            auto a = actor(10, 1000.0f, 500.0f);
            // Minus 12 undoes the dot player's point offset, so the point lands exactly at dx, dy
            // from the turret.
            auto p = dot_player(index, 1000.0f + c.dx - 12.0f, 500.0f + c.dy - 12.0f);
            // no_hit does not stop the noting.
            p->no_hit = 1;
            contact(a);
            EXPECT_EQ(a->i13, c.noted && index == 0 ? 1 : 0);
            EXPECT_EQ(a->i16, c.noted && index == 1 ? 1 : 0);
        }
    }
    // Once noted, a flag is never cleared here.
    fresh_world();
    auto a = actor(10, 1000.0f, 500.0f);
    a->i13 = 1;
    // Point (1000, 600), straight below: this spot would not set the flag, so a 1 that survives
    // was not cleared.
    dot_player(0, 988.0f, 588.0f);
    contact(a);
    EXPECT_EQ(a->i13, 1);
}

TEST_F(PlayerContact, WalkerMeasuresBothPlayersAndDealsWithTheOneItTracks) {
    // With two in play the walker measures each player's distance into i12 (index 0) and i13
    // (index 1), truncated to int. 1050.5 + 12 - 1000 = 62.5 becomes 62.
    players_in_play = 2;
    auto a = actor(33, 1000.0f, 500.0f);
    // i7 1: the walker tracks player index 1, so turning and killing concern only him.
    a->i7 = 1;
    auto p1 = body_player(0, 988.0f, 490.0f);   // on the walker: distance 0
    auto p2 = body_player(1, 1050.5f, 490.0f);  // out of reach: distance 62.5 -> 62
    contact(a);
    EXPECT_EQ(a->i12, 0);
    EXPECT_EQ(a->i13, 62);
    EXPECT_EQ(a->i10, 2);  // faces player 2 on its right
    // Player index 0 stands right on the walker yet survives, because he is not the tracked one.
    EXPECT_FALSE(killed(*p1)) << "the walker deals only with the player it tracks";

    // With one player in play every player goes on.
    fresh_world();
    auto b = actor(33, 1000.0f, 500.0f);
    b->i7 = 1;
    // 44 is a marker: with one in play the distances are not measured, so i12 keeps it.
    b->i12 = 44;
    auto q = body_player(0, 988.0f, 490.0f);
    contact(b);
    EXPECT_EQ(b->i12, 44);
    EXPECT_TRUE(killed(*q));
}

TEST_F(PlayerContact, Area4BossTurnsTowardItsPlayer) {
    // The area-4 boss's state, i1 and timer, and the player x, with the expected timer and i14
    // after contact.
    struct Case {
        int state, i1, timer;
        float px;  // the boss stands at 1000.5; the player's centre line is px + 12
        int timer_after, i14_after;
    };
    // In state 8 with i1 0 the timer becomes 1 for a player to the left and 0 to the right. With
    // i1 100 it is not turned. i14 goes to 1 for a player near the boss (988 and 988.9). State 7
    // leaves both alone; i14 5 is its marker.
    const Case cases[] = {
        {8, 0, 0, 900.0f, 1, 0},   {8, 0, 1, 900.0f, 1, 0},  {8, 0, 1, 1100.0f, 0, 0}, {8, 0, 0, 1100.0f, 0, 0},
        {8, 0, 1, 988.9f, 1, 1},   {8, 100, 0, 900.0f, 0, 0}, {8, 100, 0, 988.0f, 0, 1}, {7, 0, 0, 900.0f, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + " timer " + std::to_string(c.timer));
        fresh_world();
        // 1000.5 keeps the boss off a whole pixel, so the near cases show how fractional x
        // compares.
        auto a = actor(40, 1000.5f, 200.0f);
        a->state = c.state;
        a->i1 = c.i1;
        a->timer = c.timer;
        a->i14 = 5;
        dot_player(0, c.px, 500.0f);
        contact(a);
        EXPECT_EQ(a->timer, c.timer_after);
        EXPECT_EQ(a->i14, c.i14_after);
    }
    // Two in play: distances from both, the turn from the tracked one only.
    fresh_world();
    players_in_play = 2;
    auto a = actor(40, 1000.0f, 200.0f);
    a->state = 8;
    a->i13 = 0;
    dot_player(0, 1100.0f, 500.0f);
    dot_player(1, 900.0f, 500.0f);
    contact(a);
    // i16 = |1000 - (1100 + 12)| = 112 for player index 0, and i17 = 1000 - (900 + 12) = 88 for
    // index 1. i13 0 tracks index 0, who is to the right, so timer 0.
    EXPECT_EQ(a->i16, 112);
    EXPECT_EQ(a->i17, 88);
    EXPECT_EQ(a->timer, 0);
}

TEST_F(PlayerContact, Area3BossStrikesAndLeans) {
    // In state 2 the area-3 boss strikes once i2 reaches 141 with timer 1: to state 4 for a player
    // right of x, to 3 otherwise, and i2 goes back to 0. In state 17 it leans toward the player,
    // setting i2 to his side and f9 from his distance.
    struct Case {
        const char* what;
        int state, i2, timer;
        float f3;
        float px;
        int state_after, i2_after;
        float f9_after;
    };
    const Case cases[] = {
        {"strikes right", 2, 141, 1, 0.0f, 1001.0f, 4, 0, 9.0f},
        {"strikes left", 2, 141, 1, 0.0f, 1000.0f, 3, 0, 9.0f},
        {"not yet", 2, 140, 1, 0.0f, 1001.0f, 2, 140, 9.0f},
        {"leans right", 17, 0, 0, 0.0f, 1100.0f, 17, 1, (1112.0f - 1040.0f) * 0.04f},
        {"leans left", 17, 1, 0, 0.0f, 1028.0f, 17, 0, 0.0f},
        {"keeps f9 while sinking", 17, 0, 0, -2.0f, 1100.0f, 17, 1, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        // y 0 with the player at y 1000 keeps him far from every rectangle of the boss.
        auto a = actor(30, 1000.0f, 0.0f);
        a->state = c.state;
        a->i2 = c.i2;
        a->timer = c.timer;
        a->f3 = c.f3;
        // 9 is a marker: rows that must not lean leave f9 at 9.
        a->f9 = 9.0f;
        dot_player(0, c.px, 1000.0f);
        contact(a);
        EXPECT_EQ(a->state, c.state_after);
        EXPECT_EQ(a->i2, c.i2_after);
        EXPECT_FLOAT_EQ(a->f9, c.f9_after);
    }
}

// ---- The area-5 miniboss's wall ---------------------------------------------------------------------------

TEST_F(PlayerContact, Area5MinibossHoldsPlayersRightOfItAndMovesTheirRespawn) {
    // The area-5 miniboss pushes a player standing left of x + 100 back to 1100, unless it is
    // beaten (state 10). A player dead (state 15) for fewer than 100 ticks of state_timer beside
    // it, with the boss in state 9, also has his respawn point moved to where he was pushed.
    struct Case {
        const char* what;
        int boss_state;
        float px;
        int player_state, state_timer;
        float px_after;
        bool respawn_moved;
    };
    const Case cases[] = {
        {"pushed", 0, 1050.0f, 1, 0, 1100.0f, false},
        {"right of it", 0, 1150.0f, 1, 0, 1150.0f, false},
        {"dead beside it", 9, 1050.0f, 15, 99, 1100.0f, true},
        {"dead a while", 9, 1050.0f, 16, 100, 1100.0f, false},
        {"dying", 0, 1050.0f, 13, 0, 1100.0f, false},
        {"beaten", 10, 1050.0f, 15, 0, 1050.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        auto a = actor(51, 1000.0f, 500.0f);
        a->state = c.boss_state;
        // Keeps kind 51's head rectangle, which is placed from f2 and f3, far from the player so
        // no kill interferes.
        a->f2 = 5000.0f;  // its head far away
        auto p = dot_player(0, c.px, 480.0f, c.player_state);
        p->state_timer = c.state_timer;
        // 1 and 2 are markers: an unmoved respawn point must still hold them.
        p->respawn_x = 1.0f;
        p->respawn_y = 2.0f;
        contact(a);
        // Exact float compare is meant: the push sets x to a whole value.
        EXPECT_EQ(p->x, c.px_after);
        EXPECT_EQ(p->respawn_x, c.respawn_moved ? c.px_after : 1.0f);
        EXPECT_EQ(p->respawn_y, c.respawn_moved ? 480.0f : 2.0f);
    }
}

// ---- The area-5 boss's timed shots ---------------------------------------------------------------------------

class Area5Boss : public PlayerContact {
protected:
    // Boss at (5000, 300), fully open (opening frame 7), with i12 11, the value drops need (see
    // the drop test). Each test then changes one thing.
    static std::shared_ptr<c_med> boss() {
        auto a = actor(53, 5000.0f, 300.0f);
        area5_boss_opening_frame = 7;
        a->i12 = 11;
        return a;
    }
    // Sets all eight shared animation clocks, so only the clock a case names can match the firing
    // value.
    static void set_all_clocks(int value) {
        for (int* clock : {&anim_clock_13, &anim_clock_17, &anim_clock_21, &anim_clock_23, &anim_clock_28,
                           &anim_clock_80, &anim_clock_90, &anim_clock_100})
            *clock = value;
    }
};

TEST_F(Area5Boss, BurstCadenceFollowsDifficultyAndPlayerCount) {
    // Each difficulty and player count reads one clock, and a burst fires when that clock reads 2.
    struct Case {
        const char* difficulty;
        int players;
        int* clock;
    };
    const Case cases[] = {
        {"easy", 1, &anim_clock_28},   {"easy", 2, &anim_clock_21}, {"normal", 1, &anim_clock_23},
        {"normal", 2, &anim_clock_17}, {"hard", 1, &anim_clock_17}, {"hard", 2, &anim_clock_13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.difficulty) + " " + std::to_string(c.players));
        fresh_world();
        difficulty = S(c.difficulty);
        player_count = c.players;
        auto a = boss();
        a->i26 = 0;
        dot_player(0, 4000.0f, 0.0f);
        // All other clocks read the firing value 2 and the chosen one 3, so a shot here would mean
        // the wrong clock was read.
        set_all_clocks(2);
        *c.clock = 3;  // every other clock says 2; this one does not
        EXPECT_EQ(draws_in([&] { contact(a); }), 0);
        EXPECT_EQ(enemy_shot_list->count(), 0);

        set_all_clocks(0);
        *c.clock = 2;
        // Replays the burst's one draw: save the seed, take the same math_rnd(10), then restore
        // the seed so contact makes that very draw and the expected x can be known.
        const int seed = random_seed;
        const float spread = math_rnd(10.0f);
        random_seed = seed;
        EXPECT_EQ(draws_in([&] { contact(a); }), 1);
        ASSERT_EQ(enemy_shot_list->count(), 1);
        const auto& shot = enemy_shot_list->first();
        EXPECT_EQ(shot->kind, 45);
        // The shot's x is truncated: int(5000 + 215 + spread).
        EXPECT_EQ(shot->x, static_cast<float>(static_cast<int>(5000.0f + 215.0f + spread)));
        EXPECT_EQ(shot->y, 414.0f);
        // ib 0 comes from player index 0.
        EXPECT_EQ(shot->ib, 0);
    }
}

TEST_F(Area5Boss, AnUnknownDifficultyNeverFires) {
    // A difficulty outside the three known values matches no clock, so neither the burst value 2
    // nor the drop value 12 fires and nothing is drawn.
    difficulty = u"nightmare";
    auto a = boss();
    dot_player(0, 4000.0f, 0.0f);
    for (int value : {2, 12}) {
        set_all_clocks(value);
        EXPECT_EQ(draws_in([&] { contact(a); }), 0);
    }
    EXPECT_EQ(enemy_shot_list->count(), 0);
}

TEST_F(Area5Boss, BurstsNeedTheOpenBossAndALivingTrackedPlayer) {
    // A burst needs opening frame 7, i4 other than 3, a player not in 13 or 16 (17 still counts)
    // and, with two in play, i26 naming him.
    struct Case {
        const char* what;
        int opening, i4, player_state, in_play, i26;
        int bursts;
    };
    const Case cases[] = {
        {"open", 7, 0, 1, 1, 0, 1},         {"half open", 6, 0, 1, 1, 0, 0},   {"phase 3", 7, 3, 1, 1, 0, 0},
        {"phase 2", 7, 2, 1, 1, 0, 1},      {"dying", 7, 0, 13, 1, 0, 0},      {"dead", 7, 0, 16, 1, 0, 0},
        {"walking out", 7, 0, 17, 1, 0, 1}, {"untracked", 7, 0, 1, 2, 1, 0},   {"tracked", 7, 0, 1, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        players_in_play = c.in_play;
        auto a = boss();
        area5_boss_opening_frame = c.opening;
        a->i4 = c.i4;
        a->i26 = c.i26;
        dot_player(0, 4000.0f, 0.0f, c.player_state);
        // The easy, one-player burst clock in the default world.
        anim_clock_28 = 2;
        EXPECT_EQ(draws_in([&] { contact(a); }), c.bursts);
        EXPECT_EQ(enemy_shot_list->count(), c.bursts);
    }
}

TEST_F(Area5Boss, TheBossFiresOncePerQualifyingPlayer) {
    // One player in play and two in the list: both qualify, two bursts in one update.
    auto a = boss();
    a->i26 = 1;
    dot_player(0, 4000.0f, 0.0f);
    dot_player(1, 4100.0f, 0.0f);
    anim_clock_28 = 2;
    contact(a);
    ASSERT_EQ(enemy_shot_list->count(), 2);
    // Both shots carry ib 1 in this setup.
    for (const auto& shot : *enemy_shot_list) EXPECT_EQ(shot->ib, 1);

    // Two in play: only the tracked player makes it fire.
    fresh_world();
    players_in_play = 2;
    auto b = boss();
    b->i26 = 1;
    dot_player(0, 4000.0f, 0.0f);
    dot_player(1, 4100.0f, 0.0f);
    anim_clock_28 = 2;
    contact(b);
    // i26 1 with two in play: only that player fires it.
    EXPECT_EQ(enemy_shot_list->count(), 1);
}

TEST_F(Area5Boss, DropsFallOnThePlayersSideOfTheMouth) {
    // A drop falls when anim_clock_100 reads 12 and i12 is 11. ib is 1 when the player's x is at
    // or right of 5225 and 0 left of it. Phase 3 (i4 3) stops it; player state does not.
    struct Case {
        const char* what;
        float px;  // the boss at 5000: the mouth's line is 5225
        int i12, i4, player_state;
        int drops, ib;
    };
    const Case cases[] = {
        {"left of the line", 5224.5f, 11, 0, 1, 1, 0}, {"on the line", 5225.0f, 11, 0, 1, 1, 1},
        {"right of it", 5300.0f, 11, 0, 1, 1, 1},      {"too early", 5300.0f, 10, 0, 1, 0, 0},
        {"phase 3", 5300.0f, 11, 3, 1, 0, 0},          {"dead players too", 5000.0f, 11, 0, 15, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        auto a = boss();
        a->i12 = c.i12;
        a->i4 = c.i4;
        dot_player(0, c.px, 0.0f, c.player_state);
        // 12 on the easy drop clock, the default world.
        anim_clock_100 = 12;
        // Same replay as for bursts: the drop's speed comes from math_rnd_range(0.2, 1.5), its
        // only draw.
        const int seed = random_seed;
        const float speed = math_rnd_range(0.2f, 1.5f);
        random_seed = seed;
        EXPECT_EQ(draws_in([&] { contact(a); }), c.drops);
        ASSERT_EQ(enemy_shot_list->count(), c.drops);
        if (c.drops == 0) continue;
        const auto& drop = enemy_shot_list->first();
        EXPECT_EQ(drop->kind, 44);
        // Drops start at a fixed (5219, 408) whatever the player's side; only ib tells the side.
        EXPECT_EQ(drop->x, 5219.0f);
        EXPECT_EQ(drop->y, 408.0f);
        EXPECT_EQ(drop->fb, speed);
        EXPECT_EQ(drop->ib, c.ib);
    }
}

TEST_F(Area5Boss, DropClockByDifficulty) {
    struct Case {
        const char* difficulty;
        int* clock;
    };
    // Drops use one clock per difficulty and ignore the player count, unlike bursts.
    for (const Case& c : {Case{"easy", &anim_clock_100}, Case{"normal", &anim_clock_90}, Case{"hard", &anim_clock_80}}) {
        for (int players : {1, 2}) {
            SCOPED_TRACE(std::string(c.difficulty) + " " + std::to_string(players));
            fresh_world();
            difficulty = S(c.difficulty);
            player_count = players;
            auto a = boss();
            dot_player(0, 6000.0f, 0.0f);
            set_all_clocks(12);
            *c.clock = 11;
            contact(a);
            EXPECT_EQ(enemy_shot_list->count(), 0);
            set_all_clocks(0);
            *c.clock = 12;
            contact(a);
            EXPECT_EQ(enemy_shot_list->count(), 1);
        }
    }
}

}  // namespace test_player_contact
}  // namespace zv

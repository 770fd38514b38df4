// The lobbed, falling, bouncing and splitting shots through the enemy-shot pass: the kicked ball's
// bounce and its margins, the gore drop by the effects option, the spinner's nudge off x 940, the
// orb that splits once, and the fields that pick a row from a table.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "actors/actor.h"
#include "actors/shots/lobbed_shots.h"
#include "shot_behaviour_support.h"

namespace zv {
namespace test_lobbed_shots {

// Each test builds its own shots with shot() and runs whole updates with pass(). SetUp sets
// additive_effects to 0 so every test starts with the plain effects option; only the gore-drop
// tests switch it on.
class LobbedShots : public test::ShotWorld {
protected:
    void SetUp() override {
        ShotWorld::SetUp();
        set_clocks(1);  // no frame cycles unless a test asks for them
        additive_effects = 0;
    }
    // Scans the whole enemy-shot list, so spawned pieces are counted wherever they were linked.
    // The orb test uses it to show that later updates add no further pieces.
    static int count_type(int type) {
        int n = 0;
        for (const auto& each : *enemy_shot_list)
            if (each->kind == type) ++n;
        return n;
    }
};

// ---- Type 44, the kicked ball --------------------------------------------------------------------

TEST_F(LobbedShots, BallBouncesOncePerContactAndThenRollsRightOnlyWhenKickedWithIb1) {
    struct Case {
        const char* what;
        int ib;
        float dx_after;  // x step per update after the bounce
    };
    const Case cases[] = {
        {"ib 1 turns right", 1, 1.5f},
        {"ib 0 keeps going left", 0, -1.5f},
    };
    // The list is cleared per case so the new ball is the only shot the pass moves.
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        auto ball = shot(44);
        ball->ib = c.ib;
        ball->fb = 2.0f;
        // From 994 with fa -2 the step carries it past the floor at 995. The bounce snaps y back
        // to 995, draws a new upward fa in [4.2, 5.1) and sets owner to 1.
        ball->y = 994.0f;
        ball->fa = -2.0f;  // falling
        camera_y = 800.0f;
        const float x0 = ball->x;

        // A change in random_seed marks the update that drew a number. These tests use that as
        // their sign that a bounce happened.
        int seed = random_seed;
        pass();
        EXPECT_EQ(ball->y, 995.0f) << c.what;
        EXPECT_GE(ball->fa, 4.2f) << c.what;
        EXPECT_LT(ball->fa, 5.1f) << c.what;
        EXPECT_EQ(ball->fb, 1.5f) << c.what;
        EXPECT_EQ(ball->owner, 1) << c.what;
        EXPECT_NE(random_seed, seed) << c.what;
        // The kick's own step (fb 2 to the left) came before the bounce.
        EXPECT_FLOAT_EQ(ball->x, x0 - 2.0f) << c.what;

        // Rising off the floor it does not bounce again, and it goes the new way.
        seed = random_seed;
        float x = ball->x;
        pass();
        EXPECT_LT(ball->y, 995.0f) << c.what;
        EXPECT_EQ(random_seed, seed) << c.what;
        EXPECT_FLOAT_EQ(ball->x, x + c.dx_after) << c.what;

        // It comes down again and bounces once more, on the update it passes the floor.
        int bounces = 0;
        // Capped at 200 updates so a ball that never comes down ends the case instead of looping.
        // It stops at the first bounce, so the count can only be 0 or 1.
        for (int i = 0; i < 200 && in_list(ball); ++i) {
            // Following the ball with the camera keeps it inside the sideways margin, so leaving
            // the view never ends the loop early.
            camera_x = ball->x - 160.0f;  // keep it in view
            seed = random_seed;
            x = ball->x;
            pass();
            EXPECT_FLOAT_EQ(ball->x, x + c.dx_after) << c.what << " update " << i;
            if (random_seed != seed) {
                ++bounces;
                EXPECT_EQ(ball->y, 995.0f) << c.what;
                break;
            }
            EXPECT_LE(ball->y, 995.0f) << c.what;
        }
        EXPECT_EQ(bounces, 1) << c.what;
    }
}

// A bounce needs both a y past 995 and a falling fa. Landing exactly on 995 is not enough. A ball
// below the floor that is rising, or level after the step, does not bounce either.
TEST_F(LobbedShots, BallBouncesOnlyWhenFallingBelowTheFloor) {
    struct Case {
        const char* what;
        float y, fa;
        bool bounces;
    };
    const Case cases[] = {
        {"falling onto 995 exactly", 994.0f, -1.0f, false},
        {"falling past 995", 994.0f, -1.5f, true},
        {"rising below the floor", 1000.0f, 1.0f, false},
        {"level below the floor", 1000.0f, 0.17f, false},  // fa reaches 0 after the step, not below
    };
    camera_y = 800.0f;
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        auto ball = shot(44);
        // ib 2 gives no sideways step, so only the vertical rule is tested.
        ball->ib = 2;
        ball->y = c.y;
        ball->fa = c.fa;
        const int seed = random_seed;
        pass();
        EXPECT_EQ(random_seed != seed, c.bounces) << c.what;
        EXPECT_EQ(ball->owner, c.bounces ? 1 : 0) << c.what;
        if (c.bounces) {
            EXPECT_EQ(ball->y, 995.0f) << c.what;
        }
    }
}

// The margin is 20 pixels on each side, with 20.5 out. With camera_x + 160 as the middle of the
// view, as the bomb test uses it, 340 is the 320-pixel width plus the same 20.
TEST_F(LobbedShots, BallStaysUpToTwentyPixelsOutsideTheViewSideways) {
    struct Case {
        const char* what;
        float dx;  // from camera_x
        bool kept;
    };
    const Case cases[] = {
        {"20 left", -20.0f, true},     {"20.5 left", -20.5f, false}, {"340 right", 340.0f, true},
        {"340.5 right", 340.5f, false}, {"inside", 100.0f, true},
    };
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        auto ball = shot(44);
        ball->ib = 2;        // no sideways step
        ball->variant = 1;   // no fall
        ball->x = camera_x + c.dx;
        pass();
        EXPECT_EQ(in_list(ball), c.kept) << c.what;
    }
}

// ---- Type 82, the gore drop ---------------------------------------------------------------------

TEST_F(LobbedShots, GoreDropFollowsTheEffectsOption) {
    struct Case {
        const char* what;
        int additive;
        int updates_alive;  // updates it survives before the one that removes it
        bool settles;
    };
    // In plain mode the drop counts dir down as its lifetime and ends with dir -1 and sprite 0. In
    // additive mode the 13 updates match a fade of 0.7 in 0.05 steps, with the update that reaches
    // the end removing it.
    const Case cases[] = {
        {"plain: lifetime dir 3", 0, 3, false},
        // Additive: it lands on the line on its first update and fades 0.7 by 0.05 a update.
        {"additive: lies and fades", 1, 13, true},
    };
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        additive_effects = c.additive;
        auto drop = shot(82);
        drop->dir = 3;
        drop->fb = -1.0f;                                   // falling
        drop->variant = static_cast<int>(drop->y);  // the floor line: it passes it on its first update
        // alive counts only the updates the drop survived; the update that removes it is not
        // counted. The 100 cap ends a drop that never goes.
        int alive = 0;
        while (alive < 100) {
            pass();
            if (!in_list(drop)) break;
            ++alive;
        }
        EXPECT_EQ(alive, c.updates_alive) << c.what;
        // A settled drop shows sprite 1, lies exactly on its floor line and has faded to fh 0 or
        // below.
        if (c.settles) {
            EXPECT_EQ(drop->sprite, 1) << c.what;
            EXPECT_EQ(drop->y, static_cast<float>(drop->variant)) << c.what;
            EXPECT_LE(drop->fh, 0.0f) << c.what;
        } else {
            EXPECT_EQ(drop->sprite, 0) << c.what;
            EXPECT_EQ(drop->dir, -1) << c.what;
        }
    }
}

TEST_F(LobbedShots, GoreDropStopsFlyingOnceSettled) {
    additive_effects = 1;
    auto drop = shot(82);
    drop->fa = 1.0f;
    drop->fb = -2.0f;
    // The floor line is 5 below the start. With fb -2 falling, the drop reaches it within the
    // three passes, which the ASSERT confirms before the settled update is checked.
    drop->variant = static_cast<int>(drop->y) + 5;
    pass();
    pass();
    pass();
    ASSERT_EQ(drop->sprite, 1);
    const float x = drop->x;
    pass();
    // fa is still 1, yet x does not change, so a settled drop no longer applies its sideways
    // speed.
    EXPECT_EQ(drop->x, x);
    EXPECT_EQ(drop->y, static_cast<float>(drop->variant));
}

// ---- Type 62, the sinking spinner ---------------------------------------------------------------

TEST_F(LobbedShots, SpinnerNeverRestsOnX940) {
    // From these cases, ib 1 drifts +1 an update and ib 3 and 4 drift -1. Whatever puts it on 940
    // is then moved to 941, except ib 4's drift away from 940, which ends on 939. ib values
    // outside the drift rows, including -1 and INT_MAX, leave x alone. y always gains 1.7.
    struct Case {
        const char* what;
        int ib, dir;
        float x, expected_x;
    };
    const Case cases[] = {
        {"ib 1 drifts onto 940", 1, 0, 939.0f, 941.0f},
        {"ib 3 drifts onto 940", 3, 0, 941.0f, 941.0f},
        {"no drift, placed on 940", 0, 0, 940.0f, 941.0f},
        {"ib 2 past its drift, on 940", 2, 6, 940.0f, 941.0f},
        {"ib 4 drifts to 939", 4, 0, 940.0f, 939.0f},
        {"ib 1 drifts to 939", 1, 0, 938.0f, 939.0f},
        {"ib 1 past its 12 updates", 1, 11, 500.0f, 500.0f},
        {"ib 5 has no drift", 5, 0, 500.0f, 500.0f},
        {"ib -1 has no drift", -1, 0, 500.0f, 500.0f},
        {"ib INT_MAX has no drift", INT_MAX, 0, 500.0f, 500.0f},
    };
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        // The camera is centred on the spinner so no case loses it to the view exit.
        camera_x = c.x - 160.0f;
        auto spinner = shot(62);
        spinner->ib = c.ib;
        spinner->dir = c.dir;
        spinner->x = c.x;
        const float y = spinner->y;
        pass();
        EXPECT_EQ(spinner->x, c.expected_x) << c.what;
        EXPECT_FLOAT_EQ(spinner->y, y + 1.7f) << c.what;
        EXPECT_TRUE(in_list(spinner)) << c.what;
    }
}

// ---- Type 97, the splitting orb -----------------------------------------------------------------

TEST_F(LobbedShots, OrbSplitsIntoThreePiecesOnce) {
    // Frame 2 is the state before the split. One update moves it to frame 3 and starts the falling
    // count.
    auto orb = shot(97);
    orb->frame = 2;
    pass();
    EXPECT_EQ(orb->frame, 3);
    EXPECT_EQ(orb->state, 1);  // the falling count starts in the same update
    std::vector<float> headings;
    for (const auto& each : *enemy_shot_list) {
        if (each->kind != 98) continue;
        headings.push_back(each->fb);
        EXPECT_EQ(each->dir, 5);
        EXPECT_EQ(each->fa, 0.0f);
        EXPECT_EQ(each->x, 260.0f);
        EXPECT_EQ(each->y, 170.0f);
    }
    // Headings are read in list order, so this also checks that the pieces are linked 0, 120, 240.
    // All three start at the orb's own position.
    EXPECT_EQ(headings, (std::vector<float>{0.0f, 120.0f, 240.0f}));
    for (int i = 0; i < 10; ++i) pass();
    EXPECT_EQ(count_type(98), 3);
    // Ten more updates leave frame 3 and still three pieces, so a split orb never splits again.
    EXPECT_EQ(orb->frame, 3);
}

TEST_F(LobbedShots, OrbFallsOnlyAfterSixUpdatesOfItsSplit) {
    auto orb = shot(97);
    orb->frame = 3;
    orb->fa = 1.0f;
    const float y = orb->y;
    // With frame 3 it holds still for six updates. On the seventh it moves by fa (1) and fa grows
    // by 0.1.
    for (int i = 0; i < 6; ++i) pass();
    EXPECT_EQ(orb->y, y);
    pass();
    EXPECT_FLOAT_EQ(orb->y, y + 1.0f);
    EXPECT_FLOAT_EQ(orb->fa, 1.1f);
}

// ---- Fields that pick a row ---------------------------------------------------------------------

TEST_F(LobbedShots, RowFieldsOutsideTheirTablesSelectNothing) {
    // ib, frame or ia index a table row. Values past either end of a table, including negatives
    // and INT_MIN, make the shot stand or fall at its current speed rather than read outside the
    // table. Near their lines, kind 101's steps shrink from 4 to 2.
    struct Case {
        const char* what;
        int type;
        int ib, frame, ia;
        float x, fb;
        float dx, dy;  // the move of one update
    };
    // Camera wide around so nothing leaves the view.
    const Case cases[] = {
        {"101 ib 0 rolls right", 101, 0, 0, 0, 8500.0f, 0.0f, 4.0f, 0.0f},
        {"101 ib 0 stops at its line", 101, 0, 0, 0, 8593.0f, 0.0f, 2.0f, 0.0f},
        {"101 ib 5 rolls left", 101, 5, 0, 0, 8500.0f, 0.0f, -4.0f, 0.0f},
        {"101 ib 3 stops at its line", 101, 3, 0, 0, 8384.0f, 0.0f, -2.0f, 0.0f},
        {"101 ib 6 stands", 101, 6, 0, 0, 8500.0f, 0.0f, 0.0f, 0.0f},
        {"101 ib -1 stands", 101, -1, 0, 0, 8500.0f, 0.0f, 0.0f, 0.0f},
        {"101 ib INT_MIN stands", 101, INT_MIN, 0, 0, 8500.0f, 0.0f, 0.0f, 0.0f},
        {"102 ib 0 only drifts", 102, 0, 0, 0, 8500.0f, 0.0f, 0.8f, 0.0f},
        {"102 ib 1 hops down from the line", 102, 1, 0, 0, 8500.0f, 0.0f, 0.8f, 2.1f},
        {"102 ib 3 hops up from the line", 102, 3, 0, 0, 8500.0f, 0.0f, 0.8f, -2.1f},
        {"102 ib 4 hops up high", 102, 4, 0, 1, 8500.0f, 0.0f, -0.8f, -4.2f},
        {"102 ib 9 only drifts", 102, 9, 0, 1, 8500.0f, 0.0f, -0.8f, 0.0f},
        {"66 frame 9 falls without speeding up", 66, 0, 9, 0, 8500.0f, 2.0f, 0.0f, 2.0f},
        {"92 frame -4 falls without speeding up", 92, 0, -4, 0, 8500.0f, 2.0f, 0.0f, 2.0f},
    };
    // Every shot sits on y 1576 with the camera centred on it, so only the row rules decide the
    // move.
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        auto s = shot(c.type);
        s->x = c.x;
        s->y = 1576.0f;
        s->ib = c.ib;
        s->frame = c.frame;
        s->ia = c.ia;
        s->fb = c.fb;
        camera_x = c.x - 160.0f;
        camera_y = s->y - 120.0f;
        pass();
        EXPECT_FLOAT_EQ(s->x, c.x + c.dx) << c.what;
        EXPECT_FLOAT_EQ(s->y, 1576.0f + c.dy) << c.what;
        // Only the falling drops are checked for fb. An out-of-range frame must leave their speed
        // unchanged.
        if (c.type == 66 || c.type == 92) {
            EXPECT_EQ(s->fb, c.fb) << c.what;
        }
    }
}

// The top speed follows frame: 4, 3.5 and 3 for frames 0 to 2. After 60 updates fb must be at the
// top or past it by less than 0.1.
TEST_F(LobbedShots, DropsSpeedUpToTheTopSpeedOfTheirLook) {
    struct Case {
        int type, frame;
        float top;
    };
    const Case cases[] = {{66, 0, 4.0f}, {66, 1, 3.5f}, {66, 2, 3.0f}, {92, 0, 4.0f}, {92, 2, 3.0f}};
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        auto drop = shot(c.type);
        drop->frame = c.frame;
        camera_y = -10000.0f;  // view far away; these drops have no view exit
        for (int i = 0; i < 60; ++i) pass();
        EXPECT_GE(drop->fb, c.top) << c.type << " frame " << c.frame;
        EXPECT_LT(drop->fb, c.top + 0.1f) << c.type << " frame " << c.frame;
    }
}

// ---- Type 93, the hopping blob -------------------------------------------------------------------

TEST_F(LobbedShots, BlobLandsOnItsFloorPicksAPlayerOnceAndHopsAgain) {
    // Falling from 645 at fb 2 it would pass 646, so it is snapped to 646. It switches to state 1
    // and dir 1 and picks player 0 or 1 with one random draw.
    camera_y = 500.0f;
    auto blob = shot(93);
    blob->y = 645.0f;
    blob->fb = 2.0f;
    int seed = random_seed;
    pass();
    EXPECT_EQ(blob->y, 646.0f);
    EXPECT_EQ(blob->state, 1);
    EXPECT_EQ(blob->dir, 1);
    EXPECT_TRUE(blob->ig == 0 || blob->ig == 1);
    EXPECT_NE(random_seed, seed);
    // The landing update counts as the first of five frames of three updates; then the next hop.
    seed = random_seed;
    // Landing plus 13 updates is 14, the last update of frame 4 in five frames of three updates
    // each. The fifteenth update starts the next hop without a second draw.
    for (int i = 0; i < 13; ++i) pass();
    EXPECT_EQ(blob->frame, 4);
    EXPECT_EQ(blob->state, 1);
    pass();
    EXPECT_EQ(blob->state, 0);
    EXPECT_EQ(blob->frame, 0);
    EXPECT_EQ(random_seed, seed);  // no second pick
    pass();
    EXPECT_LT(blob->y, 646.0f);
}

// ---- Timed bursts -------------------------------------------------------------------------------

TEST_F(LobbedShots, BurstsLeaveTheirSparksOnTheirLastUpdate) {
    // Type 22 lives 25 updates and leaves four kind-26 actors; type 23 lives 35 and leaves three
    // kind-29 actors. Nothing is spawned before the last update.
    struct Case {
        int type;
        int updates;
        int kind, sparks;
    };
    const Case cases[] = {{22, 25, 26, 4}, {23, 35, 29, 3}};
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        actor_list->clear();
        auto s = shot(c.type);
        for (int i = 1; i < c.updates; ++i) pass();
        EXPECT_TRUE(in_list(s)) << c.type;
        EXPECT_TRUE(actor_list->empty()) << c.type;
        pass();
        EXPECT_FALSE(in_list(s)) << c.type;
        int sparks = 0;
        for (const auto& a : *actor_list)
            if (a->kind == c.kind) ++sparks;
        EXPECT_EQ(sparks, c.sparks) << c.type;
    }
}

// ---- The final arena's column -------------------------------------------------------------------

TEST_F(LobbedShots, ColumnPieceReadsTheColumnStateOnceAnUpdate) {
    // With a rise of 8 the floor line is 1453 - 8 = 1445. The first piece steps 0.5 to 1445.3,
    // past the line, and moves the shared state from 1 to 2 during the pass.
    arena_column_rise = 8;
    arena_column_state = 1;
    camera_y = 1300.0f;
    auto first = shot(105);
    first->y = 1444.8f;  // floor line 1453 - 8 = 1445
    auto second = shot(105);
    second->y = 1400.0f;
    pass();
    EXPECT_EQ(arena_column_state, 2);
    EXPECT_FLOAT_EQ(first->y, 1445.3f);
    // The second piece, later in the list, already reads the landed column: it stops and animates.
    EXPECT_EQ(second->y, 1400.0f);
    EXPECT_EQ(second->frame, 1);
    // The first piece read state 1 when it moved, so it starts animating only on the next update,
    // and there stays at 1445.3.
    EXPECT_EQ(first->frame, 0);
    pass();
    EXPECT_EQ(first->frame, 1);
    EXPECT_FLOAT_EQ(first->y, 1445.3f);

    // In state 3 a piece 29.6 above the view's top is removed with frame 0. The second piece,
    // lower down, stays.
    arena_column_state = 3;
    first->y = camera_y - 29.6f;
    pass();
    EXPECT_EQ(first->frame, 0);
    EXPECT_FALSE(in_list(first));
    EXPECT_TRUE(in_list(second));
    // Both globals are reset so later tests start with no column.
    arena_column_state = 0;
    arena_column_rise = 0;
}

// Over 130 updates ib 1 and 2 hop only below the line and ib 3 and 4 only above it. Each must
// leave the line at least once and stay listed.
TEST_F(LobbedShots, HoppingOrbNeverCrossesTheArenaFloor) {
    struct Case {
        int ib;
        bool below;  // stays at or below y 1576 (larger y); otherwise at or above it
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        enemy_shot_list->clear();
        auto orb = shot(102);
        orb->x = 8500.0f;
        orb->y = 1576.0f;
        orb->ia = 2;  // no drift
        orb->ib = c.ib;
        camera_x = 8340.0f;
        camera_y = 1450.0f;
        bool left_the_line = false;
        for (int i = 0; i < 130; ++i) {
            pass();
            if (c.below) {
                EXPECT_GE(orb->y, 1576.0f) << c.ib << " update " << i;
            } else {
                EXPECT_LE(orb->y, 1576.0f) << c.ib << " update " << i;
            }
            if (orb->y != 1576.0f) left_the_line = true;
        }
        EXPECT_TRUE(left_the_line) << c.ib;
        EXPECT_TRUE(in_list(orb)) << c.ib;
    }
}

TEST_F(LobbedShots, ArenaBlockLiftsOffOnceWhenTheEscapeBegins) {
    // area_progress 24 with escape_phase 0 makes the block lift off. It draws one random upward fb
    // in [-7, -4), and fa falls by 0.1 an update.
    area_progress = 24;
    escape_phase = 0;
    auto block = shot(107);
    int seed = random_seed;
    pass();
    EXPECT_EQ(block->state, 1);
    EXPECT_GE(block->fb, -7.0f);
    EXPECT_LT(block->fb, -4.0f);
    EXPECT_NE(random_seed, seed);
    EXPECT_FLOAT_EQ(block->fa, -0.1f);
    seed = random_seed;
    pass();
    // No second draw: the lift-off happens once even though the trigger values are still set.
    EXPECT_EQ(random_seed, seed);
    EXPECT_FLOAT_EQ(block->fa, -0.2f);
    area_progress = 0;
}

TEST_F(LobbedShots, ArenaBlockLeavesByItsState) {
    struct Case {
        const char* what;
        int state;
        float dx, dy;  // from the camera
        bool removed;
    };
    // The exit side depends on state. State 0 goes more than 300 below the camera's y, and 300
    // exactly stays. States 1 and 2 go above -40. State 3 goes below but not above. State 4 goes
    // more than 100 behind camera_x. A removed block has frame 1.
    const Case cases[] = {
        {"state 0 below the view", 0, 100.0f, 301.0f, true},
        {"state 0 just at 300", 0, 100.0f, 300.0f, false},
        {"state 1 below the view stays", 1, 100.0f, 301.0f, false},
        {"state 1 above the view", 1, 100.0f, -41.0f, true},
        {"state 2 above the view", 2, 100.0f, -41.0f, true},
        {"state 3 above the view stays", 3, 100.0f, -41.0f, false},
        {"state 3 below the view", 3, 100.0f, 301.0f, true},
        {"state 4 behind the view", 4, -101.0f, 100.0f, true},
        {"state 0 behind the view stays", 0, -101.0f, 100.0f, false},
    };
    // Zeroed so the lift-off trigger of the previous test does not fire here.
    escape_phase = 0;
    area_progress = 0;
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        auto block = shot(107, c.state);
        block->x = camera_x + c.dx;
        block->y = camera_y + c.dy;
        pass();
        EXPECT_EQ(!in_list(block), c.removed) << c.what;
        EXPECT_EQ(block->frame, c.removed ? 1 : 0) << c.what;
    }
}

// ---- Bombs set off --------------------------------------------------------------------------------

TEST_F(LobbedShots, SetOffBombsBangWhereTheyCanBeHeardAndGo) {
    struct Case {
        const char* what;
        int type, variant;
        float dx;  // from the middle of the view
        bool bang, removed;
    };
    // Type 13 with variant 1 bangs even out of sight. Type 21 bangs only while x - 4 is within
    // camera_x + 335: at dx 179 x is camera_x + 339, which touches it. Both are removed once set
    // off, heard or not.
    const Case cases[] = {
        {"13 set off", 13, 1, 0.0f, true, true},
        {"13 spent quietly", 13, 2, 0.0f, false, true},
        {"13 flying", 13, 0, 0.0f, false, false},
        {"13 set off out of sight still bangs", 13, 1, 400.0f, true, true},
        {"21 set off in view", 21, 1, 0.0f, true, true},
        {"21 set off touching the widened view", 21, 1, 179.0f, true, true},  // x - 4 on camera_x + 335
        {"21 set off past the widened view", 21, 1, 180.0f, false, true},
        {"21 variant 2 is no signal", 21, 2, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        auto bomb = shot(c.type);
        bomb->y = 100.0f;  // above y 190 and well inside the view
        bomb->x = camera_x + 160.0f + c.dx;
        bomb->variant = c.variant;
        clear_sounds();
        pass();
        EXPECT_EQ(sounds(), c.bang ? std::vector<int>{test::k_sound_explo3} : std::vector<int>{}) << c.what;
        EXPECT_EQ(!in_list(bomb), c.removed) << c.what;
    }
}

// Starting at 189, the first step falls 0.5 to 189.5 and it stays. The second falls 0.61 to past
// 190, and it is set off with variant 1 and removed.
TEST_F(LobbedShots, WalkerBombGoesOffBelowY190) {
    auto bomb = shot(13);
    bomb->y = 189.0f;
    bomb->fa = -0.5f;  // falling 0.5, then 0.61
    pass();
    EXPECT_TRUE(in_list(bomb));
    pass();
    EXPECT_FALSE(in_list(bomb));
    EXPECT_EQ(bomb->variant, 1);
}

// State 3 stands for a stopped fireball. One update removes it with state 4 and leaves exactly one
// kind-57 burst in state 1 at its position.
TEST_F(LobbedShots, StoppedFireballLeavesOneFireBurst) {
    auto ball = shot(58, 3);
    pass();
    EXPECT_FALSE(in_list(ball));
    EXPECT_EQ(ball->state, 4);
    int bursts = 0;
    for (const auto& each : *enemy_shot_list) {
        if (each->kind != 57) continue;
        ++bursts;
        EXPECT_EQ(each->state, 1);
        EXPECT_EQ(each->x, 260.0f);
        EXPECT_EQ(each->y, 170.0f);
    }
    EXPECT_EQ(bursts, 1);
}

}  // namespace test_lobbed_shots
}  // namespace zv

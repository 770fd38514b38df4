// The plain bullets through the enemy-shot pass: each type's motion, animation and end, the view
// margin to the hundredth of a pixel, the water of areas 1 and 7 with its splash, the lifetime
// counters, the bombs and blobs that bang, and the random draws that only a firing rule makes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/placement.h"
#include "actors/shots/bullets.h"
#include "shot_behaviour_support.h"

namespace zv {
namespace test_bullets {

// Tests for the enemy-shot pass over the plain bullet types. Each test makes shots through the
// ShotWorld fixture, runs pass() or a full update(), and then checks position, frame, state,
// removal, sounds, spawned actors and the random seed. Most tests are case tables run in a loop:
// every case builds a fresh shot, sets its fields, runs one pass, compares, and empties
// enemy_shot_list before the next case. Clocks, area, camera, difficulty and area progress are
// shared globals set before the pass. A splash is expected as state 3, and a finished shot as
// state 4 and out of the list.
class Bullets : public test::ShotWorld {};

// ---- Motion --------------------------------------------------------------------------------------

TEST_F(Bullets, EachTypeMovesByItsRow) {
    // Each case gives the shot's type and state through shot(), copies ib, variant, fa and fb onto
    // it, and gives the displacement expected from one pass. The type-10 row shows how a heading
    // works: fa 1.5 with fb 90 gives dx 1.5, so fb is a heading in degrees and fa the speed.
    struct Case {
        const char* what;
        int type, state, ib, variant;
        float fa, fb;
        float dx, dy;
    };
    // Headings for types 10, 12, 19, 30 and 61 run with 0 down, 90 right, 180 up and 270 left, so
    // x moves by sin and y by cos; for example, fb 270 at fa 2 gives dx -2, dy 0. Direction codes
    // put diagonals on shorter legs: 1.4 against 2 for type 17, and 2.2 against 2.8 for type 48.
    const Case cases[] = {
        {"9 state 0 holds", 9, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"9 state 1 right", 9, 1, 0, 0, 0.0f, 0.0f, 3.0f, 0.0f},
        {"9 state 2 left", 9, 2, 0, 0, 0.0f, 0.0f, -3.0f, 0.0f},
        {"10 along its heading at fa", 10, 0, 0, 0, 1.5f, 90.0f, 1.5f, 0.0f},
        {"11 ib 1 left", 11, 0, 1, 0, 0.0f, 0.0f, -4.0f, 0.0f},
        {"11 ib 2 right", 11, 0, 2, 0, 0.0f, 0.0f, 4.0f, 0.0f},
        {"11 ib 3 (spent) holds", 11, 0, 3, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"12 heading 0 is down", 12, 0, 0, 0, 2.0f, 0.0f, 0.0f, 2.0f},
        {"12 heading 180 is up", 12, 0, 0, 0, 2.0f, 180.0f, 0.0f, -2.0f},
        {"12 heading 270 is left", 12, 0, 0, 0, 2.0f, 270.0f, -2.0f, 0.0f},
        {"15 rises at fa", 15, 0, 0, 0, 2.5f, -1000.0f, 0.0f, -2.5f},
        {"17 code 1 down", 17, 0, 1, 0, 0.0f, 0.0f, 0.0f, 2.0f},
        {"17 code 2 left", 17, 0, 2, 0, 0.0f, 0.0f, -2.0f, 0.0f},
        {"17 code 3 right", 17, 0, 3, 0, 0.0f, 0.0f, 2.0f, 0.0f},
        {"17 code 4 down-right", 17, 0, 4, 0, 0.0f, 0.0f, 1.4f, 1.4f},
        {"17 code 5 down-left", 17, 0, 5, 0, 0.0f, 0.0f, -1.4f, 1.4f},
        {"17 code 6 up", 17, 0, 6, 0, 0.0f, 0.0f, 0.0f, -2.0f},
        {"17 code 7 up-left", 17, 0, 7, 0, 0.0f, 0.0f, -1.4f, -1.4f},
        {"17 code 8 up-right", 17, 0, 8, 0, 0.0f, 0.0f, 1.4f, -1.4f},
        {"17 code 0 holds", 17, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"17 code 9 holds", 17, 0, 9, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"19 ib 0 at 1.5", 19, 0, 0, 0, 0.0f, 90.0f, 1.5f, 0.0f},
        {"19 ib -3 at 1.5", 19, 0, -3, 0, 0.0f, 90.0f, 1.5f, 0.0f},
        {"19 ib 4 at 2", 19, 0, 4, 0, 0.0f, 90.0f, 2.0f, 0.0f},
        {"19 ib 5 holds", 19, 0, 5, 0, 0.0f, 90.0f, 0.0f, 0.0f},
        {"25 down-left", 25, 0, 0, 0, 0.0f, 0.0f, -4.0f, 5.0f},
        {"29 variant 1", 29, 0, 0, 1, 0.0f, 0.0f, 0.0f, 3.0f},
        {"29 variant 2", 29, 0, 0, 2, 0.0f, 0.0f, -2.0f, 2.5f},
        {"29 variant 3", 29, 0, 0, 3, 0.0f, 0.0f, 2.0f, 2.5f},
        {"29 variant 4", 29, 0, 0, 4, 0.0f, 0.0f, -1.3f, 2.7f},
        {"29 variant 5", 29, 0, 0, 5, 0.0f, 0.0f, 1.3f, 2.7f},
        {"29 variant 6", 29, 0, 0, 6, 0.0f, 0.0f, 3.2f, 2.0f},
        {"29 variant 7", 29, 0, 0, 7, 0.0f, 0.0f, -3.2f, 2.0f},
        {"29 variant 8", 29, 0, 0, 8, 0.0f, 0.0f, 0.0f, 2.0f},
        {"29 variant 9 holds", 29, 0, 0, 9, 0.0f, 0.0f, 0.0f, 0.0f},
        {"30 heading at 3", 30, 0, 0, 0, 0.0f, 270.0f, -3.0f, 0.0f},
        {"36 falls 8", 36, 0, 0, 0, 0.0f, 0.0f, 0.0f, 8.0f},
        {"37 by its speeds", 37, 0, 0, 0, -0.5f, 1.25f, 1.25f, -0.5f},
        {"43 at 1.9 while ia 0", 43, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.9f},
        {"48 code 1 down", 48, 0, 1, 0, 0.0f, 0.0f, 0.0f, 2.8f},
        {"48 code 2 down-right", 48, 0, 2, 0, 0.0f, 0.0f, 2.2f, 2.2f},
        {"48 code 3 down-left", 48, 0, 3, 0, 0.0f, 0.0f, -2.2f, 2.2f},
        {"48 code 4 up-right", 48, 0, 4, 0, 0.0f, 0.0f, 2.2f, -2.2f},
        {"48 code 5 up-left", 48, 0, 5, 0, 0.0f, 0.0f, -2.2f, -2.2f},
        {"48 code 6 up", 48, 0, 6, 0, 0.0f, 0.0f, 0.0f, -2.8f},
        {"48 code 7 left", 48, 0, 7, 0, 0.0f, 0.0f, -2.8f, 0.0f},
        {"48 code 8 right", 48, 0, 8, 0, 0.0f, 0.0f, 2.8f, 0.0f},
        {"56 ib 0 down", 56, 0, 0, 0, 0.0f, 0.0f, 0.0f, 4.0f},
        {"56 ib 1 up", 56, 0, 1, 0, 0.0f, 0.0f, 0.0f, -4.0f},
        {"56 ib 2 left", 56, 0, 2, 0, 0.0f, 0.0f, -4.0f, 0.0f},
        {"56 ib 3 right", 56, 0, 3, 0, 0.0f, 0.0f, 4.0f, 0.0f},
        {"56 ib 4", 56, 0, 4, 0, 0.0f, 0.0f, 3.0f, 3.0f},
        {"56 ib 5", 56, 0, 5, 0, 0.0f, 0.0f, -3.0f, 3.0f},
        {"56 ib 6", 56, 0, 6, 0, 0.0f, 0.0f, 3.0f, -3.0f},
        {"56 ib 7", 56, 0, 7, 0, 0.0f, 0.0f, -3.0f, -3.0f},
        {"56 ib 8 holds", 56, 0, 8, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"59 ib 0", 59, 0, 0, 0, 0.0f, 0.0f, 0.0f, 3.0f},
        {"59 ib 1", 59, 0, 1, 0, 0.0f, 0.0f, 1.9f, 2.3f},
        {"59 ib 2", 59, 0, 2, 0, 0.0f, 0.0f, -1.9f, 2.3f},
        {"59 ib 3 holds", 59, 0, 3, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"61 heading at 1.5", 61, 0, 0, 0, 0.0f, 180.0f, 0.0f, -1.5f},
        {"83 rises 3", 83, 0, 0, 0, 0.0f, 0.0f, 0.0f, -3.0f},
        // A splashing bullet stands still, unless its row moves always.
        {"11 splashing holds", 11, 3, 1, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"12 splashing holds", 12, 3, 0, 0, 2.0f, 0.0f, 0.0f, 0.0f},
        {"37 from its third update on holds", 37, 3, 0, 0, 1.0f, 1.0f, 0.0f, 0.0f},
        {"56 counting past 3 still moves", 56, 5, 0, 0, 0.0f, 0.0f, 0.0f, 4.0f},
        {"30 bursting still moves", 30, 3, 0, 0, 0.0f, 0.0f, 0.0f, 3.0f},
        {"25 moves in any state", 25, 3, 0, 0, 0.0f, 0.0f, -4.0f, 5.0f},
    };
    // The clocks are fixed once for the whole table, so only the shot's own fields differ from
    // case to case.
    set_clocks(1);
    for (const Case& c : cases) {
        auto s = shot(c.type, c.state);
        s->ib = c.ib;
        s->variant = c.variant;
        s->fa = c.fa;
        s->fb = c.fb;
        // Only the displacement is compared, so the spawn point that shot() picks plays no part in
        // the result.
        const float x0 = s->x;
        const float y0 = s->y;
        pass();
        EXPECT_NEAR(s->x - x0, c.dx, 1e-4f) << c.what;
        EXPECT_NEAR(s->y - y0, c.dy, 1e-4f) << c.what;
        // Emptying the list stops an earlier case's shot from being stepped again by the next
        // case's pass.
        enemy_shot_list->clear();
    }
}

// Type 10 with fb 0 falls straight down at fa. After each step fa gains 0.1 while it is still
// below 5: the first step is 4.85, then fa is 4.95; the next step is 4.95, then fa is 5.05; from
// then on it stays at 5.05.
TEST_F(Bullets, FruitTurretBombSpeedsUpToFive) {
    auto s = shot(10);
    s->fb = 0.0f;
    s->fa = 4.85f;
    std::vector<float> ys{s->y};
    for (int i = 0; i < 4; ++i) {
        pass();
        ys.push_back(s->y);
    }
    // The first step uses fa as set, which shows the speed rises after the move, not before it.
    EXPECT_NEAR(ys[1] - ys[0], 4.85f, 1e-4f);
    EXPECT_NEAR(ys[2] - ys[1], 4.95f, 1e-4f);
    EXPECT_NEAR(ys[3] - ys[2], 5.05f, 1e-4f);  // 4.95 is below 5, so one more 0.1
    EXPECT_NEAR(ys[4] - ys[3], 5.05f, 1e-4f);  // and no more after that
}

// ---- Animation -----------------------------------------------------------------------------------

TEST_F(Bullets, AnimationsFollowTheirClocks) {
    // Each case sets the five animation clocks directly, together with ia and a starting frame.
    // For example, type 9 wraps frame 3 to 0 when clock 2 is 0 and leaves frame 2 alone when clock
    // 2 is 1. Type 11 flickers to frames 5, 6 and 7 when clock 6 is 1, 3 and 5, and keeps its
    // frame when clock 6 is 4 or 0.
    struct Case {
        const char* what;
        int type, ia;
        int clock2, clock4, clock5, clock6, clock7;
        int frame_before, frame_after;
    };
    const Case cases[] = {
        {"9 cycle 4 on clock 2 at 0", 9, 0, 0, 1, 1, 0, 1, 3, 0},
        {"9 not on clock 2 at 1", 9, 0, 1, 0, 0, 0, 0, 2, 2},
        {"10 cycle 2 on clock 7", 10, 0, 1, 1, 1, 1, 0, 1, 0},
        {"11 flicker at 1", 11, 0, 1, 1, 1, 1, 1, 0, 5},
        {"11 flicker at 3", 11, 0, 1, 1, 1, 3, 1, 0, 6},
        {"11 flicker at 5", 11, 0, 1, 1, 1, 5, 1, 0, 7},
        {"11 flicker at 4 keeps", 11, 0, 1, 1, 1, 4, 1, 6, 6},
        {"11 flicker at 0 keeps", 11, 0, 1, 1, 1, 0, 1, 2, 2},
        {"15 none", 15, 0, 0, 0, 0, 1, 0, 2, 2},
        {"25 cycle 2 on clock 4", 25, 0, 1, 0, 1, 1, 1, 1, 0},
        {"43 cycle 4 on clock 5 while flying", 43, 0, 1, 1, 0, 1, 1, 3, 0},
        {"43 not once hit", 43, 2, 1, 1, 0, 1, 1, 3, 3},
        {"61 cycle 4 on clock 5", 61, 0, 1, 1, 0, 1, 1, 2, 3},
        {"cycle keeps a negative frame's sign", 17, 0, 0, 1, 1, 0, 1, -3, -2},
    };
    // These assignments override any earlier set_clocks call, so each row sees exactly its own
    // clock values.
    for (const Case& c : cases) {
        anim_clock_2 = c.clock2;
        anim_clock_4 = c.clock4;
        anim_clock_5 = c.clock5;
        anim_clock_6 = c.clock6;
        anim_clock_7 = c.clock7;
        auto s = shot(c.type);
        // For type 43, ia 2 is the hit case, in which its four-frame cycle on clock 5 does not
        // run.
        s->ia = c.ia;
        s->frame = c.frame_before;
        s->fb = -1.0e6f;  // keeps type 15 short of its mark
        pass();
        EXPECT_EQ(s->frame, c.frame_after) << c.what;
        enemy_shot_list->clear();
    }
}

// ---- The view margin -----------------------------------------------------------------------------

TEST_F(Bullets, TheViewMarginIsTenPixelsStrict) {
    // The right and bottom edges of 330 and 250 are a 320 by 240 view plus the 10-pixel margin. A
    // shot exactly on an edge stays, and one 0.01 past it finishes.
    struct Case {
        const char* what;
        float dx, dy;  // from the camera
        bool finished;
    };
    const Case cases[] = {
        {"right edge 330", 330.0f, 100.0f, false}, {"past right 330.01", 330.01f, 100.0f, true},
        {"left edge -10", -10.0f, 100.0f, false},  {"past left -10.01", -10.01f, 100.0f, true},
        {"bottom edge 250", 160.0f, 250.0f, false}, {"past bottom 250.01", 160.0f, 250.01f, true},
        {"top edge -10", 160.0f, -10.0f, false},    {"past top -10.01", 160.0f, -10.01f, true},
    };
    set_clocks(1);
    for (const Case& c : cases) {
        auto s = shot(9, 0);  // state 0 holds still
        s->x = camera_x + c.dx;
        s->y = camera_y + c.dy;
        pass();
        // A finished shot is checked three ways: state 4, the remove flag set to 1, and gone from
        // the list after the same pass.
        EXPECT_EQ(s->state, c.finished ? 4 : 0) << c.what;
        EXPECT_EQ(s->remove, c.finished ? 1 : 0) << c.what;
        EXPECT_EQ(in_list(s), !c.finished) << c.what;
        enemy_shot_list->clear();
    }
}

TEST_F(Bullets, ViewExitByRow) {
    // The same point 20 pixels past the right margin; only the rows with a view exit finish there.
    struct Case {
        int type;
        bool finished;
    };
    // 350 is 20 past the 330 right edge; rows 29, 59 and 36 stay in the list there and do not
    // finish.
    const Case cases[] = {{9, true}, {11, true}, {12, true}, {17, true}, {19, true}, {48, true}, {51, true},
                          {61, true}, {29, false}, {59, false}, {36, false}};
    set_clocks(1);
    // A known difficulty is needed because type 51 gets its speed from it and stands still under
    // any other string.
    difficulty = u"normal";
    for (const Case& c : cases) {
        auto s = shot(c.type, 0);
        s->x = camera_x + 350.0f;
        pass();
        EXPECT_EQ(s->state == 4, c.finished) << c.type;
        EXPECT_EQ(in_list(s), !c.finished) << c.type;
        enemy_shot_list->clear();
    }
}

// ---- Water and splash ----------------------------------------------------------------------------

TEST_F(Bullets, Area1WaterStopsTheShotBetween220And224AndSplashesFourSteps) {
    current_area = 1;
    camera_y = 0.0f;
    auto s = shot(17);
    s->ib = 1;  // down at 2 a update
    // One down step of 2 takes 219.5 to 221.5, past the area-1 line at 220, so the water rule
    // fires on this pass.
    s->y = 219.5f;
    tick_global_clocks();
    // The seed is read after the clocks tick, so any change comes only from the pass itself.
    const int seed = random_seed;
    pass();
    EXPECT_NE(random_seed, seed);  // the water entry drew its scatter
    EXPECT_EQ(s->state, 3);
    EXPECT_GE(s->y, 220.0f);
    EXPECT_LT(s->y, 224.0f);
    const float x = s->x;

    // The splash: one step on each update on which anim_clock_4 is 0, gone after the fourth.
    std::vector<int> steps_seen;
    int updates = 0;
    // The 40-update cap ends the loop even if the shot never leaves the list.
    while (in_list(s) && updates < 40) {
        update();
        ++updates;
        if (s->state == 3) {
            EXPECT_GE(s->y, 220.0f);
            EXPECT_LT(s->y, 224.0f);
        }
        EXPECT_EQ(s->x, x);  // a splashing shot stands still
        // ia is recorded only on updates where clock 4 is 0; the expected 1, 2, 3, 4 shows that ia
        // counts the splash steps, which advance only on those updates.
        if (anim_clock_4 == 0) steps_seen.push_back(s->ia);
    }
    EXPECT_FALSE(in_list(s));
    EXPECT_EQ(steps_seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(s->state, 4);
    // All four steps and the removal must fit within 16 updates.
    EXPECT_LE(updates, 16);
}

// Area 1 has its line at 220 and area 7 at 1630. A shot exactly on a line stays in state 0 with no
// draw; a shot below it draws once and is put back below the line: within 3 for types 11 and 12,
// within 4 for type 9. Type 19 instead lands exactly on the area-1 line without drawing and
// ignores area 7. Type 48 never splashes in water.
TEST_F(Bullets, WaterByAreaAndType) {
    struct Case {
        const char* what;
        int area, type;
        float y;
        bool draws;
        int state;
        float y_low, y_high;  // where it ends up, inclusive low, exclusive high
    };
    const Case cases[] = {
        {"area 1 above the line", 1, 11, 219.0f, false, 0, 219.0f, 219.01f},
        {"area 1 on the line", 1, 11, 220.0f, false, 0, 220.0f, 220.01f},
        {"area 1 below the line", 1, 11, 220.5f, true, 3, 220.0f, 223.0f},
        {"area 7 below 1630", 7, 9, 1631.0f, true, 3, 1630.0f, 1634.0f},
        {"area 7 at 1630", 7, 9, 1630.0f, false, 0, 1630.0f, 1630.01f},
        {"area 2 has no water", 2, 9, 240.0f, false, 0, 240.0f, 240.01f},
        {"area 5 has no water", 5, 17, 900.0f, false, 0, 900.0f, 900.01f},
        {"19 stops exactly on the area-1 line", 1, 19, 230.0f, false, 3, 220.0f, 220.0001f},
        {"19 ignores area 7", 7, 19, 1640.0f, false, 0, 1640.0f, 1640.01f},
        {"12 splashes in area 7", 7, 12, 1640.0f, true, 3, 1630.0f, 1633.0f},
        {"48 never splashes in water", 1, 48, 230.0f, false, 0, 230.0f, 230.01f},
    };
    set_clocks(1);
    for (const Case& c : cases) {
        current_area = c.area;
        // The camera sits 100 above the shot, which keeps the shot inside the view so the margin
        // cannot finish it first.
        camera_y = c.y - 100.0f;
        auto s = shot(c.type, 0);  // state 0: type 9 holds still, the others have no speed
        s->ib = 0;
        s->y = c.y;
        s->fb = 90.0f;
        if (c.type == 19) s->ib = 5;  // holds still
        const int seed = random_seed;
        pass();
        // A draw is detected only as a change in random_seed during this pass.
        EXPECT_EQ(random_seed != seed, c.draws) << c.what;
        EXPECT_EQ(s->state, c.state) << c.what;
        EXPECT_GE(s->y, c.y_low) << c.what;
        EXPECT_LT(s->y, c.y_high) << c.what;
        enemy_shot_list->clear();
    }
}

// Type 12 stops on this floor only in area 7 at progress 11, not 10, and only when y is strictly
// above 1618: 1619 splashes, 1618 does not, and area 3 never does.
TEST_F(Bullets, Type12StopsOnTheLateArea7FloorAbove1618) {
    struct Case {
        int area, progress;
        float y;
        int state;
    };
    const Case cases[] = {{7, 11, 1619.0f, 3}, {7, 10, 1619.0f, 0}, {7, 11, 1618.0f, 0}, {3, 11, 1619.0f, 0}};
    set_clocks(1);
    for (const Case& c : cases) {
        current_area = c.area;
        area_progress = c.progress;
        // With the camera at 1500, y 1619 is 119 into the view, well inside the bottom margin.
        camera_y = 1500.0f;
        auto s = shot(12, 0);
        s->y = c.y;
        pass();
        EXPECT_EQ(s->state, c.state) << c.area << " " << c.progress << " " << c.y;
        enemy_shot_list->clear();
    }
}

// Type 61's splash adds one to ia on every pass whatever the clocks show: nine passes keep it in
// state 3, and the tenth finishes and removes it.
TEST_F(Bullets, TheLongSplashOfType61CountsEveryUpdate) {
    set_clocks(1);
    auto s = shot(61, 3);
    s->ia = 0;
    for (int i = 1; i <= 9; ++i) {
        pass();
        EXPECT_EQ(s->ia, i);
        EXPECT_EQ(s->state, 3);
    }
    pass();
    EXPECT_EQ(s->state, 4);
    EXPECT_FALSE(in_list(s));
}

TEST_F(Bullets, ABulletSpentOnAPlayerSplashesWithoutMovingAndGoes) {
    // The player is placed just up and left of the shot, so the shot meets it on the next full
    // update.
    place_player(0, 200.0f, 160.0f, 1, 3, 5, 0, 14, 33);
    auto s = shot(9, 1);
    s->x = 210.0f;
    s->y = 165.0f;
    // A full update is run here, not pass(), because the shot must be met by the placed player.
    update();
    EXPECT_EQ(s->state, 3);
    EXPECT_EQ(s->hit, 1);
    EXPECT_EQ(s->x, 210.0f);  // spent before its behaviour: no step
    int updates = 1;
    // Every later update must also leave x at 210, because a spent shot only splashes and then
    // goes.
    while (in_list(s) && updates < 40) {
        update();
        ++updates;
        EXPECT_EQ(s->x, 210.0f);
    }
    EXPECT_FALSE(in_list(s));
}

// ---- Lifetime counters and own ends --------------------------------------------------------------

TEST_F(Bullets, LifetimeCounters) {
    // counter is a pointer to a c_pats member, which lets one table count dir, variant or state.
    // Each row expects the counter to move up by one in the pass. For example, type 48 splashes
    // when dir reaches 40 but flies on from 40 to 41, so only the exact value triggers. Type 36
    // goes when variant reaches 51, type 37 when state reaches 18, and type 56 when state reaches
    // 19.
    struct Case {
        const char* what;
        int type;
        int c_pats::*counter;
        int before;
        int state_after;
        bool removed;
    };
    const Case cases[] = {
        {"48 dir 39 to 40 splashes", 48, &c_pats::dir, 39, 3, false},
        {"48 dir 40 to 41 flies on", 48, &c_pats::dir, 40, 0, false},
        {"51 dir 81 to 82 splashes", 51, &c_pats::dir, 81, 3, false},
        {"51 dir 80 to 81 flies", 51, &c_pats::dir, 80, 0, false},
        {"59 variant 49 to 50 splashes", 59, &c_pats::variant, 49, 3, false},
        {"36 variant 50 stays", 36, &c_pats::variant, 49, 0, false},
        {"36 variant 51 goes", 36, &c_pats::variant, 50, 0, true},
        {"37 state 17 stays", 37, &c_pats::state, 16, 17, false},
        {"37 state 18 goes", 37, &c_pats::state, 17, 18, true},
        {"56 state 18 stays", 56, &c_pats::state, 17, 18, false},
        {"56 state 19 goes", 56, &c_pats::state, 18, 19, true},
    };
    set_clocks(1);
    // Hard is set so that type 51 has a speed while its dir counter is tested.
    difficulty = u"hard";
    for (const Case& c : cases) {
        auto s = shot(c.type, 0);
        (*s).*c.counter = c.before;
        pass();
        // The counter is read back through the same member pointer, to show the pass added exactly
        // one.
        EXPECT_EQ((*s).*c.counter, c.before + 1) << c.what;
        EXPECT_EQ(s->state, c.state_after) << c.what;
        EXPECT_EQ(in_list(s), !c.removed) << c.what;
        enemy_shot_list->clear();
    }
}

// Type 51 moves at 1.3, 1.4 or 1.5 for easy, normal and hard. Any other string stands it still,
// including the case-sensitive "Hard", the empty string and unknown names. Every case still
// splashes after 82 passes, which matches the dir 81-to-82 row above; normal, for example, covers
// 82 × 1.4 = 114.8 pixels.
TEST_F(Bullets, Type51WithAnUnknownDifficultyStandsButCountsDown) {
    struct Case {
        const char16_t* difficulty;
        float speed;
    };
    const Case cases[] = {{u"easy", 1.3f}, {u"normal", 1.4f}, {u"hard", 1.5f}, {u"Hard", 0.0f}, {u"", 0.0f},
                          {u"nightmare", 0.0f}};
    set_clocks(1);
    for (const Case& c : cases) {
        difficulty = c.difficulty;
        auto s = shot(51, 0);
        s->fb = 90.0f;
        const float x0 = s->x;
        int updates = 0;
        // The loop runs until the shot leaves state 0 and is capped at 100 passes, so a shot that
        // never splashes still ends the test.
        while (s->state == 0 && updates < 100) {
            pass();
            ++updates;
        }
        EXPECT_EQ(updates, 82);
        EXPECT_EQ(s->state, 3);
        EXPECT_NEAR(s->x - x0, 82 * c.speed, 0.01f);
        enemy_shot_list->clear();
    }
}

// Type 37 keeps scale 1 for its first ten passes, then loses 0.1 a pass: 0.9 on the eleventh and
// 0.3 on the seventeenth. It leaves the list on the eighteenth pass, when its state counter
// reaches 18.
TEST_F(Bullets, SplatterFadesAfterItsTenthUpdate) {
    set_clocks(1);
    auto s = shot(37, 0);
    std::vector<float> scales;
    while (in_list(s)) {
        pass();
        scales.push_back(s->scale);
    }
    // ASSERT rather than EXPECT, so that the indexed reads below stay in range.
    ASSERT_EQ(scales.size(), 18u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(scales[static_cast<size_t>(i)], 1.0f) << i;
    EXPECT_NEAR(scales[10], 0.9f, 1e-5f);
    EXPECT_NEAR(scales[16], 0.3f, 1e-5f);
}

TEST_F(Bullets, RemovalLines) {
    struct Case {
        const char* what;
        int type;
        float y, fb;
        bool removed;
    };
    // Each removal is checked after that pass's step. Type 25 falls 5 a pass, so 690 reaches 695
    // and stays, while 692 reaches 697, past 696, and goes. Type 83 rises 3, so 1354 reaches 1351
    // and stays, while 1352 reaches 1349, above 1350, and goes. Type 15 goes once it has risen
    // past its mark in fb.
    const Case cases[] = {
        {"15 below its mark", 15, 200.0f, 150.0f, false},
        {"15 risen past its mark", 15, 150.5f, 150.6f, true},
        {"25 above 696", 25, 690.0f, 0.0f, false},
        {"25 past 696", 25, 692.0f, 0.0f, true},
        {"83 below 1350", 83, 1354.0f, 0.0f, false},
        {"83 above 1350", 83, 1352.0f, 0.0f, true},
    };
    set_clocks(1);
    for (const Case& c : cases) {
        // Keeping the camera 100 above the shot stops the view margin from removing it before the
        // line is tested.
        camera_y = c.y - 100.0f;
        auto s = shot(c.type, 0);
        s->y = c.y;
        s->fb = c.fb;
        pass();
        EXPECT_EQ(in_list(s), !c.removed) << c.what;
        enemy_shot_list->clear();
    }
}

// ---- Bombs, blobs and the growth's shot ------------------------------------------------------------

TEST_F(Bullets, FruitTurretBombEnds) {
    // Variant 1 is a bomb already set off: it is removed, and it bangs only when in view, so y 700
    // with the camera at 50 is silent. Variant 2 is removed without a sound and leaves one
    // kind-112 actor where it was. Variant 0 flies on unless it reaches water in area 1 or 7,
    // where it is set off with a bang.
    struct Case {
        const char* what;
        int area, variant;
        float y, camera;
        bool removed, bang, burst;
    };
    const Case cases[] = {
        {"set off in view bangs", 2, 1, 170.0f, 50.0f, true, true, false},
        {"set off far below the view is silent", 2, 1, 700.0f, 50.0f, true, false, false},
        {"the spawner's variant 2 leaves a small burst", 2, 2, 170.0f, 50.0f, true, false, true},
        {"flying on", 2, 0, 170.0f, 50.0f, false, false, false},
        {"into the area-1 water: set off", 1, 0, 225.0f, 50.0f, true, true, false},
        {"into the area-7 water: set off", 7, 0, 1631.0f, 1500.0f, true, true, false},
    };
    set_clocks(1);
    for (const Case& c : cases) {
        current_area = c.area;
        camera_y = c.camera;
        // Sounds and actors are cleared for each case, so the checks below see only what this pass
        // produced.
        clear_sounds();
        actor_list->clear();
        auto s = shot(10, 0);
        s->variant = c.variant;
        s->y = c.y;
        pass();
        EXPECT_EQ(in_list(s), !c.removed) << c.what;
        EXPECT_EQ(sounds(), c.bang ? std::vector<int>{test::k_sound_explo3} : std::vector<int>{}) << c.what;
        ASSERT_EQ(actor_list->count(), c.burst ? 1 : 0) << c.what;
        if (c.burst) {
            const std::shared_ptr<c_med> burst = actor_list->first();
            EXPECT_EQ(burst->kind, 112);
            EXPECT_EQ(burst->i6, 2);
            // The burst takes the shot's x, which shot() left at 260, and the y the case set.
            EXPECT_EQ(burst->x, 260.0f);
            EXPECT_EQ(burst->y, 170.0f);
        }
        enemy_shot_list->clear();
    }
}

// Entering the area-1 water does not draw-and-splash the bomb. It marks it with variant 1, the
// set-off mark, keeps state 0, and moves it to somewhere in [220, 223).
TEST_F(Bullets, TheBombsWaterEntryPlacesItWithinThreeBelowTheLine) {
    current_area = 1;
    set_clocks(1);
    auto s = shot(10, 0);
    s->y = 230.0f;
    pass();
    EXPECT_EQ(s->variant, 1);
    EXPECT_EQ(s->state, 0);
    EXPECT_GE(s->y, 220.0f);
    EXPECT_LT(s->y, 223.0f);
}

// Type 30 falls 3 a pass when fb is 0: 220 reaches 223 and stays, while 223 reaches 226, past 225,
// and bursts. A blob in state 3 bursts wherever it is. Unlike the bomb, a blob far out of view
// still bangs. Each burst leaves state 3 and removes the shot.
TEST_F(Bullets, BlobBurstsBelow225OrOnATouchWithABangAnywhere) {
    struct Case {
        const char* what;
        float y;
        int state;
        bool removed;
    };
    const Case cases[] = {
        {"falling above 225", 220.0f, 0, false},
        {"past 225 after its step", 223.0f, 0, true},
        {"touched (state 3)", 100.0f, 3, true},
        {"far out of view past 225", 5000.0f, 0, true},
    };
    set_clocks(1);
    for (const Case& c : cases) {
        clear_sounds();
        auto s = shot(30, c.state);
        s->y = c.y;
        s->fb = 0.0f;  // down at 3
        pass();
        EXPECT_EQ(in_list(s), !c.removed) << c.what;
        EXPECT_EQ(sounds(), c.removed ? std::vector<int>{test::k_sound_explo3} : std::vector<int>{}) << c.what;
        if (c.removed) {
            EXPECT_EQ(s->state, 3) << c.what;
        }
        enemy_shot_list->clear();
    }
}

TEST_F(Bullets, GrowthShotGoesWellOutOfViewOrAfterItsBurstFrames) {
    struct Case {
        const char* what;
        float dx, dy;
        bool removed;
    };
    // Type 43 uses a wider box than the 10-pixel margin, 40 past camera_x and camera_y on the near
    // sides and out to +360 and +280 on the far sides. 350 stays inside it, and 361, -41 and 281
    // are past it.
    const Case cases[] = {
        {"in view", 160.0f, 120.0f, false},          {"30 past the right edge", 350.0f, 120.0f, false},
        {"past camera + 360", 361.0f, 120.0f, true}, {"past camera - 40", -41.0f, 120.0f, true},
        {"past camera_y + 280", 160.0f, 281.0f, true}, {"above camera_y - 40", 160.0f, -41.0f, true},
    };
    set_clocks(1);
    for (const Case& c : cases) {
        auto s = shot(43, 1);
        s->fb = 45.0f;
        s->ia = 5;  // not flying: no step, so the place is the one tested
        s->x = camera_x + c.dx;
        s->y = camera_y + c.dy;
        pass();
        EXPECT_EQ(in_list(s), !c.removed) << c.what;
        enemy_shot_list->clear();
    }

    // Shot down (ia 2): a frame every fifth update up to frame 8, then gone.
    auto s = shot(43, 1);
    s->ia = 2;
    s->frame = 4;
    int updates = 0;
    while (in_list(s) && updates < 100) {
        pass();
        ++updates;
    }
    // Twenty passes are four frame steps, 4 to 8, at five passes each; the shot then ends with ia
    // at 1.
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(s->frame, 8);
    EXPECT_EQ(s->ia, 1);
}

// ---- The ring ball -------------------------------------------------------------------------------

TEST_F(Bullets, RingBallRadiusGrowsByWholeTwos) {
    // Type 40 keeps its centre in x and y and uses dir as a radius that grows by 2 a pass. variant
    // sets the angle, and fb and fa hold the point at sin and cos of that angle times the radius.
    set_clocks(1);
    auto s = shot(40, 0);
    s->variant = 180;  // 180 * 3.1415927 / 360: about 1.57 degrees
    std::vector<int> radii{s->dir};
    for (int i = 0; i < 4; ++i) {
        pass();
        radii.push_back(s->dir);
    }
    EXPECT_EQ(radii, (std::vector<int>{0, 2, 4, 6, 8}));
    // The point of the fourth update was taken on radius 6, before it grew.
    const float a = 180.0f * 3.1415927f / 360.0f * 0.01745329238474369f;
    EXPECT_NEAR(s->fb, 260.0f + std::sin(a) * 6.0f, 1e-4f);
    EXPECT_NEAR(s->fa, 170.0f + std::cos(a) * 6.0f, 1e-4f);
    // The centre never moves; only the point in fb and fa swings out as the radius grows.
    EXPECT_EQ(s->x, 260.0f);
    EXPECT_EQ(s->y, 170.0f);

    // Splashing, it stops growing and its point stays on the radius it has.
    s->state = 3;
    // In state 3 the radius stays at 8, but the point is still worked out from it.
    pass();
    EXPECT_EQ(s->dir, 8);
    EXPECT_NEAR(s->fa, 170.0f + std::cos(a) * 8.0f, 1e-4f);
}

TEST_F(Bullets, RingBallLeavesTheViewByItsPointNotItsCentre) {
    set_clocks(1);
    auto s = shot(40, 0);
    s->variant = 0;  // straight down
    // On the first pass the point is taken on radius 80: 170 + 80 = 250, exactly on the bottom
    // edge, so the shot stays. The radius then grows to 82, so the second pass puts the point at
    // 252, past the edge, and the shot finishes.
    s->dir = 80;     // the point hangs 80 below the centre: on the bottom margin
    s->y = camera_y + 170.0f;
    pass();
    EXPECT_NEAR(s->fa, camera_y + 250.0f, 1e-4f);
    EXPECT_EQ(s->state, 0);  // exactly on the margin
    pass();
    EXPECT_EQ(s->state, 4);
    EXPECT_FALSE(in_list(s));
}

// ---- Random draws ----------------------------------------------------------------------------------

TEST_F(Bullets, NoBulletDrawsUnlessItsWaterRuleFires) {
    // Every bullet type, flying in every area with water, above its line: not one draw.
    set_clocks(0);
    difficulty = u"easy";
    // Areas 1 and 7 are the two areas with water.
    for (int area : {1, 7}) {
        current_area = area;
        // Each spawn sits 60 below the camera: y 60 in area 1, above the 220 line, and y 1460 in
        // area 7, above the 1630 line.
        camera_y = area == 1 ? 0.0f : 1400.0f;
        // One shot of every row is spawned at x 200, so all bullet types fly in the same passes.
        for (const BulletRow& row : bullet_rows()) {
            spawn_enemy_shot(row.type, 200, static_cast<int>(camera_y) + 60, 1, 0.5f, 0, 0, 0.0f, 0, 0, 1);
        }
        const int seed = random_seed;
        // Five passes with the seed unchanged show that no type drew while flying above the water.
        for (int i = 0; i < 5; ++i) pass();
        EXPECT_EQ(random_seed, seed) << area;
        enemy_shot_list->clear();
    }
}

}  // namespace test_bullets
}  // namespace zv

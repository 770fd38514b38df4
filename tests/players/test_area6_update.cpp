// The area-6 player's update through the players' driver: the direction rules, walking speeds,
// the lock, the terrain probes at touching edges, death and the respawn in place, running out of
// lives alone and in two, the exit walk at 50 and 60 updates a second, and the gun held up by a
// full charge without any drawing.
#include <gtest/gtest.h>

#include <string>

#include "area6_world.h"
#include "players/player_update.h"
#include "players/weapons.h"

namespace zv::test {
namespace test_area6_update {

// Area6Update adds nothing to Area6World. Each test drives the player through the fixture's place,
// set_held and frame helpers and reads or writes the world's globals directly.
class Area6Update : public Area6World {};

// ---- Directions ------------------------------------------------------------------------------------

struct DirectionCase {
    // Passed to SCOPED_TRACE so a failing row reports its own description.
    const char* name;
    // Written into the player just before the single update: starting state, aim direction and
    // animation frame.
    int state, aim, frame;
    // Key letters held for the update. The loop appends "K", so the lock key is held in every row.
    const char* keys;
    // Expected state, aim and frame after one update. The frame is only compared when the starting
    // state is below 9.
    int want_state, want_aim, want_frame;
};

TEST_F(Area6Update, DirectionRulesTurnStateAimAndFrameInOneFrame) {
    // The lock is held in hold mode throughout, so no step is taken and the frame is the rules' own.
    const DirectionCase cases[] = {
        {"standing, down", 0, 2, 4, "D", 1, 1, 0},
        {"walking down lets go", 1, 1, 2, "", 0, 1, 0},
        {"standing, up", 0, 1, 0, "U", 2, 2, 4},
        {"walking up lets go", 2, 2, 6, "", 0, 2, 4},
        {"standing, right", 0, 2, 4, "R", 3, 3, 0},
        {"walking right lets go", 3, 3, 2, "", 0, 3, 0},
        {"standing, left", 0, 2, 0, "L", 4, 4, 4},
        {"walking left lets go", 4, 4, 6, "", 0, 4, 4},
        {"walking down adds right", 1, 1, 2, "DR", 5, 5, 0},
        {"walking right adds down", 3, 3, 2, "RD", 5, 5, 0},
        {"down-right lets go of right", 5, 5, 2, "D", 0, 5, 2},
        {"down-right lets go of down", 5, 5, 3, "R", 0, 5, 3},
        {"walking down adds left", 1, 1, 2, "DL", 6, 6, 4},
        {"walking left adds down", 4, 4, 6, "LD", 6, 6, 4},
        {"down-left lets go of left", 6, 6, 5, "D", 0, 6, 5},
        {"walking up adds right", 2, 2, 5, "UR", 7, 7, 0},
        {"walking right adds up", 3, 3, 1, "RU", 7, 7, 0},
        {"up-right lets go of up", 7, 7, 1, "R", 0, 7, 1},
        {"walking up adds left", 2, 2, 5, "UL", 8, 8, 4},
        {"walking left adds up", 4, 4, 5, "LU", 8, 8, 4},
        {"up-left lets go of up", 8, 8, 6, "L", 0, 8, 6},
        {"standing, down and right: the diagonal at once", 0, 2, 4, "DR", 5, 5, 0},
        {"standing, up and down: down wins", 0, 2, 4, "UD", 1, 1, 0},
        {"standing, left and right: right wins", 0, 2, 4, "LR", 3, 3, 0},
        {"walking down, down let go with right held: right at once", 1, 1, 2, "R", 3, 3, 0},
        {"walking right, right let go with down held: stands a frame", 3, 3, 2, "D", 0, 3, 0},
        {"dying takes no part", 9, 0, 0, "D", 9, 0, 0},
        {"the exit walk takes no part", 12, 0, 4, "L", 12, 0, 4},
    };
    // The table shows the rules are not symmetric. From walking down (1), letting go of D while R
    // is held turns to walking right at once. From walking right (3), letting go of R while D is
    // held passes through standing (0) first.
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called at the top of each row, so the lock mode and the player below are set up afresh
        // every time.
        fresh_world();
        p1_lock_mode = k_lock_hold;
        // The arguments after the index and position match the other tests: lives, then weapon,
        // then rapid.
        auto p = place(0, 300, 2800, 3);
        p->state = c.state;
        p->aim_dir = c.aim;
        p->anim_frame = c.frame;
        p->vy = 0.0f;
        // set_held takes a string of key letters. The lock key is added to the row's own keys so
        // no step can move the player.
        set_held(std::string(c.keys) + "K");
        frame();
        EXPECT_EQ(p->state, c.want_state);
        EXPECT_EQ(p->aim_dir, c.want_aim);
        // Rows starting in state 9 or above (dying, the exit walk) only check that state and aim
        // are left as given. Their frame and position are not compared.
        if (c.state < 9) {
            EXPECT_EQ(p->anim_frame, c.want_frame);
            EXPECT_FLOAT_EQ(p->x, 300.0f);
            EXPECT_FLOAT_EQ(p->y, 2800.0f);
        }
    }
}

// The direction table checks only the first step out of down-right. Here the second update is
// added: standing (0) comes first, and walking down with aim 1 follows on the next update.
TEST_F(Area6Update, LetGoOfRightStandsOneFrameThenWalksDown) {
    auto p = place();
    p->state = 5;
    p->aim_dir = 5;
    set_held("D");
    frame();
    EXPECT_EQ(p->state, 0);
    frame();
    EXPECT_EQ(p->state, 1);
    EXPECT_EQ(p->aim_dir, 1);
}

struct WalkCase {
    const char* keys;
    // Number of updates the keys are held. dx and dy are the total displacement expected over
    // them.
    int frames;
    float dx, dy;
    int last_frame_low, last_frame_high;  // the walking frame stays in this range
};

// The rows give the speeds. D moves 4 in 5 updates and 24 in 30, a step on 4 of every 5. R moves 5
// in 5 and 28 in 28, one pixel each update. Each diagonal moves 3 on both axes in 4 updates. Down
// and right walks use frames 0..3, up and left walks use 4..7.
TEST_F(Area6Update, WalkingSpeedsByDirection) {
    const WalkCase cases[] = {
        {"D", 5, 0, 4, 0, 3},   {"U", 5, 0, -4, 4, 7},  {"R", 5, 5, 0, 0, 3},   {"L", 5, -5, 0, 4, 7},
        {"DR", 4, 3, 3, 0, 3},  {"DL", 4, -3, 3, 4, 7}, {"UR", 4, 3, -3, 0, 3}, {"UL", 4, -3, -3, 4, 7},
        {"D", 30, 0, 24, 0, 3}, {"R", 28, 28, 0, 0, 3},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " for " + std::to_string(c.frames));
        fresh_world();
        auto p = place(0, 300, 2800);
        // Standing with no lock held, so the held keys walk the player.
        p->state = 0;
        set_held(c.keys);
        for (int i = 0; i < c.frames; ++i) {
            frame();
            EXPECT_GE(p->anim_frame, c.last_frame_low);
            EXPECT_LE(p->anim_frame, c.last_frame_high);
        }
        EXPECT_FLOAT_EQ(p->x - 300.0f, c.dx);
        EXPECT_FLOAT_EQ(p->y - 2800.0f, c.dy);
        // The per-update bookkeeping agrees with the final position: frame_dx is x less
        // frame_start_x, and frame_end_y equals y.
        EXPECT_FLOAT_EQ(p->frame_dx, p->x - p->frame_start_x);
        EXPECT_FLOAT_EQ(p->frame_end_y, p->y);
    }
}

// With the lock held, L only turns the aim to 4, and F fires one shot. Aim 4 gives shot direction
// code 5, not 4. The spawn point (302, 2813) matches the aim 4, weapon 1 row of the weapons file's
// muzzle table.
TEST_F(Area6Update, TheLockTurnsTheAimAndTheShotsWithoutMoving) {
    p1_lock_mode = k_lock_hold;
    auto p = place(0, 300, 2800);
    p->state = 0;
    set_held("KLF");
    frame();
    EXPECT_EQ(p->aim_dir, 4);
    EXPECT_FLOAT_EQ(p->x, 300.0f);
    const auto shots = shots_of(1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->dir, 5);  // left
    EXPECT_EQ(static_cast<int>(shots[0]->x), 302);
    EXPECT_EQ(static_cast<int>(shots[0]->y), 2813);
}

// Toggle mode latches on the frame K is pressed (lock_latch 1), yet aim_lock stays 0. K is not
// held afterwards. After one frame of firing, the next frame with R held sets aim_lock, so R only
// turns the aim to 3 and x stays at 300.
TEST_F(Area6Update, ToggleLockHoldsOnlyAfterAFrameOfFiring) {
    p1_lock_mode = k_lock_toggle;
    auto p = place(0, 300, 2800);
    p->state = 0;
    set_held("K");
    frame();
    EXPECT_EQ(p->lock_latch, 1);
    EXPECT_EQ(p->aim_lock, 0);  // not fired yet
    set_held("F");
    frame();
    set_held("FR");
    frame();
    EXPECT_EQ(p->aim_lock, 1);
    EXPECT_FLOAT_EQ(p->x, 300.0f);
    EXPECT_EQ(p->aim_dir, 3);
}

TEST_F(Area6Update, AFullChargeKeepsTheGunUpWithoutBeingDrawn) {
    // Charge held to full, then fire held too: the update itself says the gun is up, so the toggle
    // lock engages on the next frame whether or not a frame was drawn in between.
    p1_lock_mode = k_lock_toggle;
    auto p = place(0, 300, 2800);
    p->state = 0;
    p->aim_dir = 3;
    frame();  // the threshold
    set_held("C");
    // Thirty-one charge updates leave fire_counter at 31. The check after fire is added shows fire
    // neither clears nor grows it, while firing is set.
    frame(31);
    set_held("CF");
    frame();
    EXPECT_EQ(p->fire_counter, 31);
    EXPECT_EQ(p->firing, 1);
    // K is pressed only now, with nothing drawn since the previous update, and aim_lock is set on
    // this same update.
    set_held("CFK");
    frame();
    EXPECT_EQ(p->aim_lock, 1);
    // The drawing leaves the flag alone.
    p->firing = 0;
    c_player2::draw_effects(p);
    EXPECT_EQ(p->firing, 0);
}

// ---- Terrain -------------------------------------------------------------------------------------------

struct ProbeCase {
    const char* name;
    int state;
    // Copied into anim_clock_4 and anim_clock_5. The rows without a step show straight up and down
    // need clock5 nonzero, while the diagonals need clock4 nonzero. Right and left are corrected
    // with both clocks at 0.
    int clock4, clock5;
    // x, y, w, h and kind, passed in that order to place_box.
    BoxRow box;
    // Last argument to place_box. At 0 the box is out of play and nothing is undone.
    int active;
    // Offset from (100, 100) after one terrain pass. A value of 1 or -1 is the undone pixel.
    float want_dx, want_dy;
};

TEST_F(Area6Update, ProbesUndoTheStepAtTouchingEdgesOnly) {
    // The body's corner at (100, 100): bottom probe (111, 129) 15 by 3, top (111, 106), right
    // (126, 109) 2 by 20, left (109, 109).
    const BoxRow below = {100, 132, 50, 10, 0}, below_gap = {100, 133, 50, 10, 0};
    const BoxRow above = {100, 96, 50, 10, 0}, above_gap = {100, 95, 50, 10, 0};
    const BoxRow right = {128, 100, 10, 40, 0}, right_gap = {129, 100, 10, 40, 0};
    const BoxRow left = {99, 100, 10, 40, 1}, left_gap = {98, 100, 10, 40, 2};
    // Corner row, with the box spanning x 126..135 and y 96..108. Its bottom edge 109 touches the
    // right probe's top at 109, so x goes back to 99. The top probe then spans 110..124, ending at
    // 125, one short of the box, so y is kept. At the uncorrected x it would have ended at 126 and
    // touched.
    const ProbeCase cases[] = {
        {"down into a floor", 1, 1, 1, below, 1, 0, -1},
        {"down, a pixel short", 1, 1, 1, below_gap, 1, 0, 0},
        {"down on a frame without a step", 1, 1, 0, below, 1, 0, 0},
        {"up into a ceiling", 2, 1, 1, above, 1, 0, 1},
        {"up, a pixel short", 2, 1, 1, above_gap, 1, 0, 0},
        {"up on a frame without a step", 2, 1, 0, above, 1, 0, 0},
        {"right into a wall", 3, 0, 0, right, 1, -1, 0},
        {"right, a pixel short", 3, 0, 0, right_gap, 1, 0, 0},
        {"right along a floor: corrected every frame", 3, 0, 0, below, 1, 0, -1},
        {"right under a ceiling", 3, 0, 0, above, 1, 0, 1},
        {"left into a wall", 4, 0, 0, left, 1, 1, 0},
        {"left, a pixel short", 4, 0, 0, left_gap, 1, 0, 0},
        {"left along a floor", 4, 0, 0, below, 1, 0, -1},
        {"down-right into a wall", 5, 1, 0, right, 1, -1, 0},
        {"down-right into a floor", 5, 1, 0, below, 1, 0, -1},
        {"down-right on a frame without a step", 5, 0, 1, right, 1, 0, 0},
        {"down-left into a wall", 6, 1, 0, left, 1, 1, 0},
        {"up-right into a ceiling", 7, 1, 0, above, 1, 0, 1},
        {"up-right, no floor probe", 7, 1, 0, below, 1, 0, 0},
        {"up-left into a wall", 8, 2, 0, left, 1, 1, 0},
        {"up-left, no floor probe", 8, 2, 0, below, 1, 0, 0},
        {"standing is not tested", 0, 1, 1, right, 1, 0, 0},
        {"dying is not tested", 9, 1, 1, below, 1, 0, 0},
        {"walking out is not tested", 12, 1, 1, above, 1, 0, 0},
        {"a box out of play", 3, 0, 0, right, 0, 0, 0},
        // The top probe is tested at the position the right probe has already corrected.
        {"the corner: right first, then top", 3, 0, 0, {126, 96, 10, 13, 0}, 1, -1, 0},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        auto p = place(0, 100, 100);
        p->state = c.state;
        // Placed before the clocks are set, and no frame() is run, so nothing advances the clocks
        // before the probes read them.
        place_box(c.box.x, c.box.y, c.box.w, c.box.h, c.box.kind, c.active);
        anim_clock_4 = c.clock4;
        anim_clock_5 = c.clock5;
        // The terrain pass is called directly rather than through frame(), so only the probes can
        // move the player here.
        collide_player2_with_terrain(p);
        EXPECT_FLOAT_EQ(p->x - 100.0f, c.want_dx);
        EXPECT_FLOAT_EQ(p->y - 100.0f, c.want_dy);
    }
}

// The first step takes x from 100 to 101. Every later step to 102 would put the right probe's end
// at 102 + 28 = 130, on the wall. That step is undone each frame, so x holds at 101 while the
// state stays walking right.
TEST_F(Area6Update, WalkingIntoAWallStopsOnePixelBeforeItEveryFrame) {
    auto p = place(0, 100, 100);
    p->state = 0;
    place_box(130, 100, 10, 40, 0, 1);
    set_held("R");
    frame(10);
    EXPECT_FLOAT_EQ(p->x, 101.0f);  // the right probe's edge x + 28 stops short of the wall at 130
    EXPECT_EQ(p->state, 3);
}

// ---- Death and the respawn ----------------------------------------------------------------------------

TEST_F(Area6Update, KilledWithLivesLeftIsThrownOnTheSeventhFrameAndGetsUpWhereItLies) {
    // Lives 2, weapon 3, rapid 1. Every dying frame below expects weapon 1 and rapid 0, so death
    // strips both at once.
    auto p = place(0, 300, 2800, 2, 3, 1);
    p->state = 0;
    frame();
    kill(p);
    ASSERT_EQ(p->lives, 1);
    std::vector<float> ys;
    int landed_at = 0;
    // Runs until the landed frame is seen. The cap of 40 updates keeps a missing landing from
    // looping forever.
    for (int f = 1; f <= 40 && landed_at == 0; ++f) {
        frame();
        ys.push_back(p->y);
        EXPECT_EQ(p->weapon, 1);
        EXPECT_EQ(p->rapid, 0);
        EXPECT_EQ(p->dying, 1);
        EXPECT_EQ(p->aim_dir, 0);
        // For the first six updates the body stays at y 2800. The thrown frame shows on the sixth,
        // and y drops below 2800 on the seventh.
        if (f <= 6) {
            EXPECT_FLOAT_EQ(p->y, 2800.0f) << f;
        }
        if (f == 6) {
            EXPECT_EQ(p->anim_frame, k_a6_thrown);
            EXPECT_EQ(death_count, 1);
            EXPECT_EQ(shot_fired, 1);  // player 1's death breaks the quiet run in area 6
        }
        if (f == 7) {
            EXPECT_LT(p->y, 2800.0f);
        }
        if (p->anim_frame == k_a6_landed) landed_at = f;
    }
    ASSERT_GT(landed_at, 7);
    // The body lands below its start (y above 2800). The respawn uses this y, not the y it was
    // killed at.
    const float lying_y = p->y;
    EXPECT_GT(lying_y, 2800.0f);
    EXPECT_EQ(p->dead_frames, 1);
    // Landing leaves dead_frames at 1. The player is still dying 98 updates later and rises on the
    // 99th.
    frame(98);
    EXPECT_EQ(p->state, 9);
    frame();
    // Respawns in place, walking up with aim 2 and frame 4. The weapon is kept at 1 and both death
    // counters are cleared.
    EXPECT_EQ(p->state, 2);
    EXPECT_EQ(p->aim_dir, 2);
    EXPECT_EQ(p->anim_frame, 4);
    EXPECT_EQ(p->no_hit, 1);
    EXPECT_EQ(p->dying, 0);
    EXPECT_GE(p->release_frame, 20);  // no release flash shows after the respawn
    EXPECT_FLOAT_EQ(p->x, 300.0f);
    EXPECT_FLOAT_EQ(p->y, lying_y);
    EXPECT_EQ(p->weapon, 1);
    EXPECT_EQ(p->dead_frames, 0);
    EXPECT_EQ(p->hit_frames, 0);

    // Unhurt and blinking for 120 frames, the respawn frame the first: the blink phase runs 0..6.
    EXPECT_EQ(p->no_hit_timer, 1);
    // Phases are collected from the respawn update on. The blink runs 1..6 and wraps to 0 on the
    // seventh.
    std::vector<int> phases = {p->blink_timer};
    for (int f = 2; f <= 7; ++f) {
        frame();
        phases.push_back(p->blink_timer);
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    // Seven updates so far, plus 112, makes 119 with the player still unhurt. The 120th clears
    // no_hit and both timers.
    frame(112);
    EXPECT_EQ(p->no_hit, 1);
    frame();
    EXPECT_EQ(p->no_hit, 0);
    EXPECT_EQ(p->blink_timer, 0);
    EXPECT_EQ(p->no_hit_timer, 0);
}

// ---- Out of lives ----------------------------------------------------------------------------------------

TEST_F(Area6Update, OutOfLivesAloneTheShutterComesAt80AndTheGameEndsAt98) {
    // One life, so kill leaves none. The shutter comes when dead_frames reaches 80.
    auto p = place(0, 300, 2800, 1);
    p->state = 0;
    frame();
    kill(p);
    while (p->dead_frames < 79) frame();
    EXPECT_EQ(shutters(), 0);
    frame();
    EXPECT_EQ(p->dead_frames, 80);
    EXPECT_EQ(shutters(), 1);
    while (p->dead_frames < 97) frame();
    EXPECT_EQ(flow_request, u"none");
    frame();
    EXPECT_EQ(flow_request, u"over");
    EXPECT_EQ(p->state, 9);  // stays where it lies
    EXPECT_EQ(p->lives, 0);
    frame(10);
    EXPECT_EQ(p->state, 9);
    EXPECT_EQ(shutters(), 1);
}

TEST_F(Area6Update, OutOfLivesInTwoTheFirstLeavesQuietlyTheSecondEndsTheGame) {
    player_count = 2;
    players_in_play = 2;
    // Player 2 is placed before player 1, with 3 lives against player 1's single life.
    auto p2 = place(1, 320, 2800, 3);
    auto p1 = place(0, 300, 2800, 1);
    p1->state = 0;
    p2->state = 0;
    frame();
    kill(p1);
    while (p1->dead_frames < 97) frame();
    EXPECT_EQ(shutters(), 0);  // nobody waits yet at 80
    // At 98 player 1 is marked waiting and leaves the list. players_in_play drops to 1 and
    // camera_catch_up is set, but no game over is requested.
    frame();
    EXPECT_EQ(p1_waiting_rejoin, 1);
    EXPECT_EQ(players_in_play, 1);
    EXPECT_EQ(flow_request, u"none");
    EXPECT_EQ(players2().size(), 1u);  // player 1 finished and left the list in the same frame
    EXPECT_EQ(camera_catch_up, 1);

    // Player 2 is given its last life, so the same path alone brings the shutter at 80 and "over"
    // at 98. It ends in state 999 and marked waiting.
    p2->lives = 1;
    kill(p2);
    while (p2->dead_frames < 80) frame();
    EXPECT_EQ(shutters(), 1);
    while (p2->dead_frames < 98) frame();
    EXPECT_EQ(p2_waiting_rejoin, 1);
    EXPECT_EQ(flow_request, u"over");
    EXPECT_EQ(p2->state, 999);
}

// Zero lives before the kill gives -1. The next update reads it as none and stores 0.
TEST_F(Area6Update, ANegativeLifeCountIsReadAsNone) {
    auto p = place(0, 300, 2800, 0);
    p->state = 0;
    frame();
    kill(p);
    EXPECT_EQ(p->lives, -1);
    frame();
    EXPECT_EQ(p->lives, 0);
}

// ---- The exit walk --------------------------------------------------------------------------------------

struct ExitCase {
    const char* name;
    // Written to update_rate. At 60 the west walk's progress comes 60 updates later (361 against
    // 301), while the east walk's does not move.
    int rate;
    int players;
    // Which player is placed. With two players, player 1 turns north at 955 and player 2 at 905,
    // against 930 alone.
    int index;
    float x, y;
    // 10 is the walk starting from x 1000 and 11 the walk starting from x 900. The north turn is
    // checked from the side each comes from.
    int want_state;       // the walk it takes
    int music_at;         // frames after the boss's wind-down
    int progress_at;
    float north_below;    // x passes this to turn north
};

TEST_F(Area6Update, ExitWalksAtBothRates) {
    const ExitCase cases[] = {
        {"alone at x 1000, 50 Hz", 50, 1, 0, 1000, 1800, 10, 301, 450, 930},
        {"alone at x 1000, 60 Hz: the west walk waits a second", 60, 1, 0, 1000, 1800, 10, 361, 510, 930},
        {"alone at x 900, 60 Hz: the east walk does not wait", 60, 1, 0, 900, 1800, 11, 301, 450, 930},
        {"two, player 1 at x 1000", 50, 2, 0, 1000, 1800, 10, 301, 450, 955},
        {"two, player 2 at x 1000", 50, 2, 1, 1000, 1800, 10, 301, 450, 905},
        {"two, player 2 at x 900", 50, 2, 1, 900, 1800, 11, 301, 450, 905},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        update_rate = c.rate;
        player_count = c.players;
        players_in_play = c.players;
        auto p = place(c.index, static_cast<int>(c.x), static_cast<int>(c.y));
        p->state = 0;
        frame();  // the target of the previous frame decides the side
        EXPECT_EQ(p->exit_target_x, static_cast<int>(c.north_below));
        // Step 2 of the boss's defeat starts the exit. clear_sounds then makes started() count
        // only the music of this walk.
        boss_defeat_step = 2;
        clear_sounds();
        int music = 0, progress = 0, north = 0, reached = 0;
        float x_at_north = 0;
        // Stops on the first update in state 13, or after 1200 updates if it never comes.
        for (int f = 1; f <= 1200 && reached == 0; ++f) {
            frame();
            if (f == 1) {
                EXPECT_EQ(p->state, c.want_state);
            }
            // The stage-clear music is recorded once, at its first start. The banner request and
            // the started flag must be set on that same update.
            if (music == 0 && started(music_stageclear, music_channel) > 0) {
                music = f;
                EXPECT_TRUE(banner_request);
                EXPECT_EQ(stage_clear_music_started, 1);
            }
            if (progress == 0 && area_progress == 14) progress = f;
            if (north == 0 && p->state == 12) {
                north = f;
                x_at_north = p->x;
            }
            if (reached == 0 && p->state == 13) reached = f;
        }
        EXPECT_EQ(music, c.music_at);
        EXPECT_EQ(progress, c.progress_at);
        ASSERT_GT(north, progress);
        // The turn north happens within 0.7 of the target, on the side the walk came from: just
        // below it from the east, just at or above it from the west.
        if (c.want_state == 10) {
            EXPECT_LT(x_at_north, c.north_below);
            EXPECT_GE(x_at_north, c.north_below - 0.7f);
        } else {
            EXPECT_GE(x_at_north, c.north_below);
            EXPECT_LT(x_at_north, c.north_below + 0.7f);
        }
        ASSERT_GT(reached, north);
        // The walk ends with y in [1293, 1294).
        EXPECT_LT(p->y, 1294.0f);
        EXPECT_GE(p->y, 1293.0f);
        const int before = area_transition_frames;
        // After the walk ends, area_transition_frames grows by 4 in 4 updates alone but by only 2
        // with two players. The music has still started only once.
        frame(4);
        EXPECT_EQ(area_transition_frames - before, c.players == 1 ? 4 : 2);
        EXPECT_EQ(started(music_stageclear, music_channel), 1);
    }
}

// From y 1700, above the line, the walk goes straight down first. 40 updates give 32 pixels at 4
// in every 5. The next 20 would give 16 more, but y stops at the line, 1740, and x never moves.
TEST_F(Area6Update, AboveTheExitLineTheWalkFirstGoesDown) {
    auto p = place(0, 1000, 1700);
    p->state = 0;
    frame();
    boss_defeat_step = 2;
    frame(40);
    EXPECT_EQ(p->state, 10);
    EXPECT_FLOAT_EQ(p->x, 1000.0f);
    EXPECT_FLOAT_EQ(p->y, 1732.0f);  // a step on 4 of every 5 frames
    frame(20);
    EXPECT_FLOAT_EQ(p->y, 1740.0f);  // and no further than the line
    EXPECT_FLOAT_EQ(p->x, 1000.0f);
}

// Calls update directly, with the target preset to 930 at x 1000. Standing and walking enter the
// walk (10), while dying (9) and out (999) keep their state.
TEST_F(Area6Update, WhoStartsTheExitWalk) {
    struct Case {
        const char* name;
        int state;
        int want;
    } cases[] = {
        {"standing", 0, 10}, {"walking", 3, 10}, {"dying", 9, 9}, {"out", 999, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        auto p = place(0, 1000, 1800);
        p->state = c.state;
        p->anim_frame = 0;
        p->exit_target_x = 930;
        boss_defeat_step = 2;
        c_player2::update(p);
        EXPECT_EQ(p->state, c.want);
    }
}

// Player 1 entering the walk while player 2 is already in state 10 leaves the music flag at 1.
// With nobody walking, player 1's entry clears it to 0.
TEST_F(Area6Update, OnlyTheFirstExitWalkerReadiesTheMusic) {
    player_count = 2;
    players_in_play = 2;
    auto p2 = place(1, 1000, 1800);
    auto p1 = place(0, 1000, 1800);
    p1->state = 0;
    p2->state = 10;  // already walking out, the music already started
    stage_clear_music_started = 1;
    boss_defeat_step = 2;
    c_player2::update(p1);
    EXPECT_EQ(p1->state, 10);
    EXPECT_EQ(stage_clear_music_started, 1);
    p2->state = 0;
    p1->state = 0;
    c_player2::update(p1);
    EXPECT_EQ(stage_clear_music_started, 0);
}

// ---- The carry-over values ------------------------------------------------------------------------------

TEST_F(Area6Update, TheOnlineHostKeepsTheCarryOverLiveExceptForAWaitingPlayer) {
    struct Case {
        const char* name;
        int active, role, p2_waiting;
        int want_p1_weapon, want_p2_lives;
    } cases[] = {
        {"host", 1, 1, 0, 4, 2},
        {"host, player 2 waiting", 1, 1, 1, 4, 9},
        {"client", 1, 2, 0, 0, 9},
        {"offline", 0, 0, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        netplay_active = c.active;
        netplay_role = c.role;
        p2_waiting_rejoin = c.p2_waiting;
        p1_weapon = 0;
        p2_lives = 9;
        place(1, 320, 2800, 2, 3, 1);
        place(0, 300, 2800, 5, 4, 0);
        for (const auto& p : players2()) c_player2::update(p);
        EXPECT_EQ(p1_weapon, c.want_p1_weapon);
        EXPECT_EQ(p2_lives, c.want_p2_lives);  // a waiting player's lives are not cleared here
    }
}

// The checkpoint copies player 1's weapon 4 and lives 5 and clears its upgrade flag. Player 2 is
// waiting, so it keeps weapon 7 and gets 0 lives, whatever its placed values.
TEST_F(Area6Update, TheCheckpointCarriesWeaponsAndLivesAndNoneForAWaitingPlayer) {
    auto p2 = place(1, 320, 2800, 2, 3, 1);
    auto p1 = place(0, 300, 2800, 5, 4, 0);
    p1_waiting_rejoin = 0;
    p2_waiting_rejoin = 1;
    p2_weapon = 7;
    store_player2_carry_over();
    EXPECT_EQ(p1_weapon, 4);
    EXPECT_EQ(p1_weapon_upgraded, 0);
    EXPECT_EQ(p1_lives, 5);
    EXPECT_EQ(p2_weapon, 7);  // a waiting player keeps what it had
    EXPECT_EQ(p2_lives, 0);
}

}  // namespace test_area6_update
}  // namespace zv::test

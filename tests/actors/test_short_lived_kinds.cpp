// The short-lived effect, debris and scenery kinds through the actor pass: on which update each
// one ends, how it animates and moves on the way, and that it draws random numbers only when its
// rule asks for one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actor_test_support.h"
#include "actors/actor.h"
#include "actors/actor_behaviours.h"
#include "actors/short_lived_kinds.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv {
namespace test_short_lived_kinds {

class ShortLivedKinds : public test::ActorWorld {
protected:
    struct Spawn {
        int x = 100, y = 100, kind = 0, frame = 0, state = 0, timer = 0, i1 = 0, i6 = 0;
        float f1 = 0.0f, f2 = 0.0f, f3 = 0.0f;
    };
    static std::shared_ptr<c_med> spawn(const Spawn& s) {
        return spawn_actor(s.x, s.y, s.kind, s.frame, s.state, s.timer, s.i1, 0, 0, 0, s.i6, s.f1, s.f2, s.f3);
    }
    // One world update as far as these actors are concerned: the clocks, then the actor pass.
    static void world_update() {
        tick_global_clocks();
        update_actor_list();
    }
    // The update (1-based) in which the only actor of the list leaves it; 0 if it is still there
    // after `limit` updates.
    static int updates_until_gone(int limit) {
        for (int n = 1; n <= limit; ++n) {
            world_update();
            if (actor_list->count() == 0) return n;
        }
        return 0;
    }
    // The random draws a behaviour makes in one update, run with the clocks held still.
    static int draws_in(const std::function<void()>& work) {
        const int before = random_seed;
        int draws = 0;
        work();
        // Count how many steps of the generator lead from before to after (at most a few).
        int seed = before;
        while (seed != random_seed && draws < 1000) {
            seed = static_cast<int>(static_cast<uint32_t>(seed) * 1664525u + 1013904223u);
            ++draws;
        }
        return draws;
    }
};

// ---- Every kind has its row ---------------------------------------------------------------------------------

TEST_F(ShortLivedKinds, EveryKindOfTheFamilyHasItsBehaviour) {
    const std::pair<int, ActorBehaviour> rows[] = {
        {3, behave_ambient_decor_a}, {4, behave_ambient_decor_b},  {26, behave_falling_spark},
        {29, behave_drifting_spark}, {65, behave_growing_blast},   {87, behave_body_decor},
        {88, behave_wall_eye},       {102, behave_arena_blast},    {105, behave_column_piece},
        {106, behave_tossed_fragment}, {110, behave_pulsing_glow}, {114, behave_short_burst},
        {116, behave_drifting_puff}, {117, behave_rising_puff},    {120, behave_short_spark},
        {122, behave_falling_bomb},  {125, behave_screen_shutter}, {200, behave_falling_stone},
        {201, behave_falling_debris},
    };
    for (const auto& [kind, behaviour] : rows) EXPECT_EQ(actor_behaviour_for(kind), behaviour) << "kind " << kind;
    EXPECT_NE(actor_behaviour_for(41), nullptr);
    EXPECT_NE(actor_behaviour_for(112), nullptr);
}

// ---- Lifetimes --------------------------------------------------------------------------------------------

TEST_F(ShortLivedKinds, EachKindEndsOnItsUpdate) {
    struct Case {
        const char* what;
        Spawn spawn;
        int gone_on;  // 0: still there after 400 updates
    };
    const Case cases[] = {
        // Counted animations: a frame every 5 (114), 4 (120, 117) or 5 from 4 (116) updates.
        {"114 burst", {.kind = 114}, 20},
        {"120 spark", {.kind = 120}, 16},
        {"116 puff", {.kind = 116}, 24},
        {"117 puff", {.kind = 117}, 20},
        // Four updates' delay, then a frame every fourth update.
        {"105 column piece", {.kind = 105}, 19},
        {"106 fragment", {.kind = 106, .f2 = 1.0f, .f3 = 2.0f}, 19},
        // Stepped on the world's clock of 4.
        {"65 blast", {.kind = 65}, 20},
        {"102 arena blast", {.kind = 102}, 32},
        {"26 spark spawned landed", {.kind = 26, .state = 1}, 1},
        {"26 spark falling past 1500", {.y = 1499, .kind = 26, .f3 = -2.0f}, 1},
        {"29 spark after 200 updates", {.kind = 29}, 200},
        {"29 spark spawned at 200", {.kind = 29, .timer = 200}, 0},
        {"201 debris spawned below 260", {.y = 300, .kind = 201}, 1},
        {"201 debris at exactly 260 stays", {.y = 260, .kind = 201}, 0},
        // y = 100 + n(n - 1)/2 after n updates with a gravity of 1: 253 after 18, 271 after 19.
        {"201 debris falling", {.y = 100, .kind = 201, .f1 = 1.0f}, 19},
        {"200 stone never", {.y = 100, .kind = 200, .f1 = 1.0f, .f3 = 3.0f}, 0},
        {"87 decor never", {.kind = 87}, 0},
        {"110 glow never", {.kind = 110}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActorWorld::SetUp();
        spawn(c.spawn);
        EXPECT_EQ(updates_until_gone(400), c.gone_on);
    }
}

TEST_F(ShortLivedKinds, FallingSparkEndsInTheUpdateItPasses1500) {
    // Gravity 0.11 a frame from rest at y 1490: y = 1490 + 0.11 n(n - 1)/2 after n updates, 1500.01
    // after 14.
    spawn({.y = 1490, .kind = 26});
    int gone = updates_until_gone(100);
    EXPECT_EQ(gone, 14);
}

TEST_F(ShortLivedKinds, AnimationsStepOnTheirClockOrCounter) {
    struct Case {
        const char* what;
        Spawn spawn;
        std::vector<int> frames;  // after updates 1, 2, ...
    };
    const Case cases[] = {
        // The sparks turn every other update, on the world clock of 2, in fours.
        {"26", {.kind = 26, .frame = 2}, {2, 3, 3, 0, 0, 1}},
        {"29", {.kind = 29, .frame = 3}, {3, 0, 0, 1}},
        // Kind 114 steps after every fifth update, kind 116 in the fourth of every five.
        {"114", {.kind = 114, .timer = 3}, {0, 1, 1, 1, 1, 1, 2}},
        {"116", {.kind = 116}, {0, 0, 0, 1, 1, 1, 1, 1, 2}},
        // Kind 105 waits four updates, then shows a frame for every four (the first after three).
        {"105", {.kind = 105}, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActorWorld::SetUp();
        auto actor = spawn(c.spawn);
        std::vector<int> frames;
        for (size_t n = 0; n < c.frames.size(); ++n) {
            world_update();
            frames.push_back(actor->frame);
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(ShortLivedKinds, BodyDecorBeatsByState) {
    // The decor keeps its beat in timer: states 0 and 2 on the clock of 7, 1 and 3 on that of 6.
    struct Case {
        int state;
        int beats_in_42;
    };
    for (const Case& c : {Case{0, 6}, Case{2, 6}, Case{1, 7}, Case{3, 7}, Case{4, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.state);
        ActorWorld::SetUp();
        auto decor = spawn({.kind = 87, .state = c.state});
        for (int n = 0; n < 42; ++n) world_update();
        EXPECT_EQ(decor->timer, c.beats_in_42 % 8);
        EXPECT_EQ(decor->frame, 0);
    }
}

// ---- Blasts and their contact rectangles ----------------------------------------------------------------------

TEST_F(ShortLivedKinds, GrowingBlastSizesLagOneStepBehindItsFrame) {
    auto blast = spawn({.kind = 65});
    struct Seen {
        int frame, i14, i18;
    };
    std::vector<Seen> seen;
    for (int n = 1; n <= 16; ++n) {
        world_update();
        if (n % 4 == 0) seen.push_back({blast->frame, blast->i14, blast->i18});
    }
    ASSERT_EQ(seen.size(), 4u);
    // In the update in which the frame steps from 2 to 3 the sizes are those of frame 2.
    const Seen expected[] = {{1, 6, 12}, {2, 8, 16}, {3, 10, 20}, {4, 13, 26}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].frame, expected[i].frame);
        EXPECT_EQ(seen[i].i14, expected[i].i14);
        EXPECT_EQ(seen[i].i18, expected[i].i18);
    }
    // A frame outside its table leaves the sizes alone.
    for (int frame : {-1, 7}) {
        blast->frame = frame;
        blast->i14 = 99;
        blast->i18 = 98;
        behave_growing_blast(*blast);
        EXPECT_EQ(blast->i14, 99);
        EXPECT_EQ(blast->i18, 98);
    }
}

TEST_F(ShortLivedKinds, ArenaBlastStaysOnTheFloorAndSizesItsColumnByTheNewFrame) {
    auto blast = spawn({.y = 20, .kind = 102});
    struct Rect {
        int i14, i18, i19, i20;
    };
    const Rect by_frame[] = {{11, 32, 7, 11}, {10, 27, 8, 16}, {9, 17, 10, 26},
                             {8, 12, 12, 31}, {6, 6, 17, 37},  {4, 5, 21, 38}};
    for (int n = 1; n <= 31; ++n) {
        world_update();
        SCOPED_TRACE(n);
        EXPECT_EQ(blast->y, 1577.0f);
        const int frame = n / 4;
        ASSERT_EQ(blast->frame, frame);
        const Rect& r = by_frame[frame < 5 ? frame : 5];  // frames 6 and 7 keep the column of 5
        EXPECT_EQ(blast->i14, r.i14);
        EXPECT_EQ(blast->i18, r.i18);
        EXPECT_EQ(blast->i19, r.i19);
        EXPECT_EQ(blast->i20, r.i20);
    }
}

// ---- Paths -----------------------------------------------------------------------------------------------

TEST_F(ShortLivedKinds, FlyingPiecesFollowTheirGravity) {
    struct Case {
        const char* what;
        Spawn spawn;
        int updates;
        float x, y, speed;  // speed: the field the kind pulls on (f3, or f2 for kind 117)
    };
    const Case cases[] = {
        // x += f2, y -= f3, f3 -= 0.11 / 0.2
        {"26", {.x = 100, .y = 100, .kind = 26, .f2 = 1.0f, .f3 = 2.0f}, 2, 102.0f, 100.0f + -2.0f - (2.0f - 0.11f), 2.0f - 0.22f},
        {"106", {.x = 100, .y = 100, .kind = 106, .f2 = -1.0f, .f3 = 1.0f}, 2, 98.0f, 100.0f - 1.0f - 0.8f, 1.0f - 0.4f},
        // x -= f2, y += f3; no gravity.
        {"29", {.x = 100, .y = 100, .kind = 29, .f2 = 2.0f, .f3 = 0.5f}, 3, 94.0f, 101.5f, 0.5f},
        // y -= f2, f2 += 0.3: rises ever faster; x += f3.
        {"117", {.x = 100, .y = 100, .kind = 117, .f2 = 1.0f, .f3 = -1.0f}, 2, 98.0f, 100.0f - 1.0f - 1.3f, 1.6f},
        {"116", {.x = 100, .y = 100, .kind = 116, .f2 = 0.5f, .f3 = 1.0f}, 2, 101.0f, 98.0f, 1.0f},
        // y -= f3, x -= f2, f3 -= f1
        {"201", {.x = 100, .y = 100, .kind = 201, .f1 = 0.5f, .f2 = 1.0f, .f3 = 2.0f}, 2, 98.0f, 100.0f - 2.0f - 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActorWorld::SetUp();
        auto actor = spawn(c.spawn);
        for (int n = 0; n < c.updates; ++n) world_update();
        EXPECT_FLOAT_EQ(actor->x, c.x);
        EXPECT_FLOAT_EQ(actor->y, c.y);
        EXPECT_FLOAT_EQ(c.spawn.kind == 117 ? actor->f2 : actor->f3, c.speed);
    }
}

TEST_F(ShortLivedKinds, FallingStoneLandsOnItsFloorAndLiesStill) {
    // Spawned below its floor (i6 + 175) it snaps there in its first update and stays.
    auto low = spawn({.x = 50, .y = 400, .kind = 200, .i6 = 100, .f1 = 0.1f, .f2 = 1.0f, .f3 = 1.0f});
    world_update();
    EXPECT_EQ(low->y, 275.0f);
    EXPECT_EQ(low->state, 1);
    const float x = low->x;
    for (int n = 0; n < 10; ++n) world_update();
    EXPECT_EQ(low->y, 275.0f);
    EXPECT_EQ(low->x, x);

    // Thrown up, it falls back and lands on its floor.
    actor_list->clear();
    auto thrown = spawn({.x = 50, .y = 270, .kind = 200, .i6 = 100, .f1 = 0.5f, .f2 = -1.0f, .f3 = 2.0f});
    int landed_on = 0;
    for (int n = 1; n <= 50 && landed_on == 0; ++n) {
        world_update();
        if (thrown->state == 1) landed_on = n;
    }
    // y after n updates: 270 - (2n - 0.25 n(n - 1)); past 275 first after 11 updates.
    EXPECT_EQ(landed_on, 11);
    EXPECT_EQ(thrown->y, 275.0f);
    EXPECT_EQ(actor_list->count(), 1);
}

// ---- Scenery left behind ---------------------------------------------------------------------------------

TEST_F(ShortLivedKinds, SceneryGoesOnceItIsLeftBehindTheView) {
    struct Case {
        int kind;
        float behind;  // camera_x - x
        bool gone;
    };
    const Case cases[] = {
        {3, 150.0f, false}, {3, 151.0f, true},  {4, 150.0f, false}, {4, 151.0f, true},
        {88, 100.0f, false}, {88, 101.0f, true}, {110, 5000.0f, false}, {87, 5000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ActorWorld::SetUp();
        camera_x = 1000.0f;
        spawn({.x = static_cast<int>(1000.0f - c.behind), .kind = c.kind});
        update_actor_list();
        EXPECT_EQ(actor_list->count(), c.gone ? 0 : 1);
    }
}

// ---- Random phases and the draws they take -------------------------------------------------------------

TEST_F(ShortLivedKinds, AmbientDecorsDrawTheirOwnPhasesOnce) {
    random_seed = 777;
    const float draw_a = math_rnd(40.0f);
    const float draw_b = math_rnd(6.0f);
    random_seed = 777;

    auto a = spawn({.kind = 3, .frame = 1});
    auto b = spawn({.kind = 4, .frame = 5});
    EXPECT_EQ(draws_in([] { update_actor_list(); }), 2);
    EXPECT_EQ(a->i1, 1);
    EXPECT_EQ(b->i1, 1);
    EXPECT_EQ(a->timer, (static_cast<int>(draw_a) + 1) % 50);
    EXPECT_EQ(b->timer, (static_cast<int>(draw_b) + 1) % 7);
    // From then on no more draws; the frames move every 50th and every 7th update on their own
    // counters, whatever the world's clocks say.
    const int a_timer = a->timer;
    int a_steps = 0;
    int b_steps = 0;
    for (int n = 0; n < 350; ++n) {
        const int fa = a->frame;
        const int fb = b->frame;
        EXPECT_EQ(draws_in([] { update_actor_list(); }), 0);
        if (a->frame != fa) {
            ++a_steps;
            EXPECT_EQ(a->frame, (fa + 1) % 4);
        }
        if (b->frame != fb) {
            ++b_steps;
            EXPECT_EQ(b->frame, (fb + 1) % 8);
        }
    }
    EXPECT_EQ(a_steps, 7);
    EXPECT_EQ(b_steps, 50);
    EXPECT_EQ(a->timer, (a_timer + 350) % 50);
}

TEST_F(ShortLivedKinds, PulsingGlowStartsOnARandomFrameAndCyclesFromItsThirdUpdate) {
    random_seed = 4242;
    const int start = static_cast<int>(math_rnd(5.0f));
    random_seed = 4242;
    auto glow = spawn({.kind = 110});
    anim_clock_4 = 0;  // the clock says "step" in every update of this test
    EXPECT_EQ(draws_in([] { update_actor_list(); }), 1);
    EXPECT_EQ(glow->frame, start);
    EXPECT_EQ(draws_in([] { update_actor_list(); }), 0);
    EXPECT_EQ(glow->frame, start);  // i1 is 2: not yet
    EXPECT_EQ(draws_in([] { update_actor_list(); }), 0);
    EXPECT_EQ(glow->frame, (start + 1) % 8);
    for (int n = 0; n < 20; ++n) EXPECT_EQ(draws_in([] { update_actor_list(); }), 0);
    EXPECT_EQ(glow->i1, 10);  // counts to 10 and stops
}

TEST_F(ShortLivedKinds, PulsingGlowAlphaStaysBetweenPointThreeAndOne) {
    struct Case {
        int frame;
        float alpha_before, alpha_after;
    };
    const Case cases[] = {
        {0, 0.5f, 0.56f}, {4, 0.97f, 1.0f}, {4, 1.0f, 1.0f}, {5, 0.5f, 0.44f},
        {7, 0.32f, 0.3f}, {7, 0.3f, 0.3f},  {0, 0.0f, 0.3f}, {5, 3.0f, 2.94f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + std::to_string(c.alpha_before));
        c_med glow;
        glow.kind = 110;
        glow.i1 = 10;
        glow.frame = c.frame;
        glow.alpha = c.alpha_before;
        anim_clock_4 = 1;
        behave_pulsing_glow(glow);
        EXPECT_FLOAT_EQ(glow.alpha, c.alpha_after);
        EXPECT_EQ(glow.frame, c.frame);
    }
}

// ---- The wall eye --------------------------------------------------------------------------------------------

TEST_F(ShortLivedKinds, WallEyePicksItsPlayerOnceAndKeepsThePupilInItsSocket) {
    random_seed = 99;
    const int watched = static_cast<int>(math_rnd(2.0f));
    random_seed = 99;
    c_med eye;
    eye.kind = 88;
    eye.x = 200.0f;
    eye.y = 50.0f;
    eye.f2 = 90.0f;  // the player is to the right: the pupil drifts right
    EXPECT_EQ(draws_in([&] { behave_wall_eye(eye); }), 1);
    EXPECT_EQ(eye.i6, watched);
    EXPECT_EQ(eye.frame, 1);
    EXPECT_FLOAT_EQ(eye.f5, 201.0f);
    EXPECT_FLOAT_EQ(eye.f4, 51.0f);  // cos 90 is about 0, then held at least y + 1
    for (int n = 0; n < 10; ++n) EXPECT_EQ(draws_in([&] { behave_wall_eye(eye); }), 0);
    EXPECT_FLOAT_EQ(eye.f5, 204.0f);
    EXPECT_FLOAT_EQ(eye.f4, 51.0f);

    struct Case {
        float angle;
        float f5, f4;  // after many updates
    };
    const Case cases[] = {{270.0f, 193.0f, 53.0f}, {0.0f, 200.0f, 56.0f}, {180.0f, 200.0f, 51.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        eye.f5 = 200.0f;
        eye.f4 = 53.0f;
        eye.f2 = c.angle;
        for (int n = 0; n < 20; ++n) behave_wall_eye(eye);
        EXPECT_NEAR(eye.f5, c.f5, 1e-4);
        EXPECT_NEAR(eye.f4, c.f4, 1e-4);
    }
}

// ---- The falling bomb ------------------------------------------------------------------------------------------

TEST_F(ShortLivedKinds, FallingBombHangsJumpsLeftAndBurstsBelowTheFloor) {
    camera_x = 8200.0f;  // the grown view holds every place the bomb can jump to
    camera_y = 1400.0f;
    // Spawned with timer 1 it skips the throw and hangs.
    auto bomb = spawn({.x = 8500, .y = 1500, .kind = 122, .timer = 1});
    for (int n = 1; n < 140; ++n) EXPECT_EQ(draws_in([] { update_actor_list(); }), 0) << n;
    EXPECT_EQ(bomb->x, 8500.0f);
    EXPECT_EQ(bomb->y, 1500.0f);
    EXPECT_TRUE(bomb->shot_through);
    EXPECT_FLOAT_EQ(bomb->f13, 139.0f * 15.0f);

    const int seed = random_seed;
    const float jump = math_rnd(255.0f);
    random_seed = seed;
    EXPECT_EQ(draws_in([] { update_actor_list(); }), 1);  // the 140th update: the jump
    EXPECT_FLOAT_EQ(bomb->x, 8500.0f - (15.0f + jump));
    EXPECT_EQ(bomb->y, 1500.0f);
    EXPECT_EQ(bomb->f2, 0.0f);

    // Then it falls, ever faster up to about 2 px a frame, and bursts in the view with a bang.
    int updates = 0;
    while (actor_list->count() > 0 && updates < 500) {
        EXPECT_EQ(draws_in([] { update_actor_list(); }), 0);
        ++updates;
    }
    EXPECT_GT(bomb->y, 1627.0f);
    EXPECT_EQ(bomb->timer, 2);
    EXPECT_LE(bomb->f2, 2.0f + 0.11f);
    // Its own burst sounds, and the hit pass of the same update bursts it once more (timer 2): a
    // blast and the same sound again on the same channel.
    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_explo5, test::k_sound_explo5}));
}

TEST_F(ShortLivedKinds, FallingBombIsThrownUpThenTurns) {
    auto bomb = spawn({.x = 100, .y = 1000, .kind = 122, .f2 = 0.2f, .f3 = 1.0f});
    update_actor_list();  // f2 0.2 -> 0.09: still rising
    EXPECT_EQ(bomb->timer, 0);
    EXPECT_FLOAT_EQ(bomb->y, 999.8f);
    EXPECT_FLOAT_EQ(bomb->x, 101.0f);
    update_actor_list();  // f2 -> -0.02: turns, and counts its first hanging update at once
    EXPECT_EQ(bomb->timer, 1);
    EXPECT_EQ(bomb->i1, 1);
}

TEST_F(ShortLivedKinds, FallingBombBurstsSilentlyOutsideTheGrownView) {
    struct Case {
        float x;  // the bomb's x; the view is 0..320 wide, grown by 15 px
        bool heard;
    };
    // Its 14-pixel square reaches x - 7 .. x + 7; the grown view -15 .. 335.
    for (const Case& c : {Case{-22.0f, true}, Case{-23.0f, false}, Case{342.0f, true}, Case{343.0f, false}}) {
        SCOPED_TRACE(c.x);
        clear_sounds();
        actor_list->clear();
        camera_x = 0.0f;
        camera_y = 1500.0f;
        auto bomb = spawn({.x = 0, .y = 1700, .kind = 122, .timer = 1});
        bomb->x = c.x;
        update_actor_list();
        EXPECT_EQ(actor_list->count(), 0);
        // The behaviour's burst and the hit pass's (which also leaves the blast) both sound, or neither.
        EXPECT_EQ(sounds().size(), c.heard ? 2u : 0u);
    }
}

// ---- The screen shutter ----------------------------------------------------------------------------------------

TEST_F(ShortLivedKinds, ScreenShutterSlidesAcrossTheViewAndEndsOnItsTwentySecondUpdate) {
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        ActorWorld::SetUp();
        camera_x = 640.0f;
        camera_y = 100.0f;
        auto shutter = spawn({.x = 0, .y = 0, .kind = 125, .state = state});
        world_update();
        EXPECT_EQ(shutter->x, 640.0f);
        EXPECT_EQ(shutter->y, state == 0 ? 60.0f : 350.0f);
        EXPECT_EQ(shutter->frame, state == 0 ? 350 : 60);
        EXPECT_EQ(shutter->f4, 0.0f);
        int gone = updates_until_gone(100);
        EXPECT_EQ(gone + 1, 22);
        EXPECT_EQ(shutter->f4, state == 0 ? 300.0f : -300.0f);
    }
}

TEST_F(ShortLivedKinds, ScreenShutterFollowsAMovingCamera) {
    // The panel and the edge it must pass are both pinned to the view in every update, so a camera
    // that moves while it slides carries the panel along and leaves its 22 updates as they were.
    struct Case {
        int state;
        float camera_step;
        int gone_on;
    };
    // A fractional camera moves the truncated far edge by less than a pixel, never by a step.
    const Case cases[] = {{0, 3.0f, 22}, {1, -3.0f, 22}, {0, 0.5f, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ActorWorld::SetUp();
        spawn({.kind = 125, .state = c.state});
        int gone = 0;
        for (int n = 1; n <= 100 && gone == 0; ++n) {
            camera_y += c.camera_step;
            world_update();
            if (actor_list->count() == 0) gone = n;
        }
        EXPECT_EQ(gone, c.gone_on);
    }
}

TEST_F(ShortLivedKinds, ScreenShutterInAnotherStateNeverEnds) {
    auto shutter = spawn({.x = 5, .y = 7, .kind = 125, .state = 2});
    for (int n = 0; n < 60; ++n) world_update();
    EXPECT_EQ(actor_list->count(), 1);
    EXPECT_EQ(shutter->x, 5.0f);
    EXPECT_EQ(shutter->f4, 0.0f);
}

}  // namespace test_short_lived_kinds
}  // namespace zv

// The side-view player's update: its state machine, movement, water, death, respawn and the end
// of the game, in the players' world with the area-1 start floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "players/update_world.h"

namespace zv {
namespace test_player_update {

using PlayerUpdate = test::UpdateWorld;
constexpr int k_floor_top = test::k_area1_start_floor.y;  // 194: a standing player has y 161

// ---- The area-1 start -------------------------------------------------------------------------------

// Player 1 placed at (120, 70) drops (a plain fall, drifting right as from a ledge) and lands on the
// floor at 194 - 33, standing right, with one footstep; standing there it stays put.
TEST_F(PlayerUpdate, AreaOneStartDropsOntoTheFloorAndStands) {
    const auto p = area1_start();
    frame();
    EXPECT_EQ(p->state, 7);
    EXPECT_EQ(p->fall_kind, 1);
    EXPECT_FLOAT_EQ(p->vy, -0.8f);
    int landed_after = 0;
    for (int i = 1; i <= 60 && p->state != 1; ++i) {
        frame();
        landed_after = i;
    }
    ASSERT_EQ(p->state, 1) << "never landed";
    EXPECT_GT(landed_after, 5);
    EXPECT_FLOAT_EQ(p->y, 161.0f);
    EXPECT_EQ(started(snd_foot, 5), 1);
    const float x = p->x;
    frame(30);
    EXPECT_EQ(p->state, 1);
    EXPECT_FLOAT_EQ(p->y, 161.0f);
    EXPECT_FLOAT_EQ(p->x, x);
    EXPECT_FLOAT_EQ(p->respawn_x, x);
    EXPECT_FLOAT_EQ(p->respawn_y, 161.0f);
    EXPECT_EQ(p->pose, 0);
    EXPECT_EQ(p->box_h, 30);
}

// The update runs its step groups in one fixed order; the fire block sits between aiming and the
// water timers, the hit box before the death, the respawn-point fix and the removal mark last.
TEST_F(PlayerUpdate, FrameOrderIsOneTable) {
    std::vector<std::string> names;
    for (const PlayerUpdateStep& s : player_update_steps()) {
        ASSERT_NE(s.run, nullptr) << s.name;
        names.emplace_back(s.name);
    }
    auto at = [&](const char* name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        ADD_FAILURE() << "no step " << name;
        return -1;
    };
    EXPECT_EQ(at("online carry-over"), 0);
    EXPECT_LT(at("lock"), at("ground"));
    EXPECT_LT(at("aim"), at("fire block"));
    EXPECT_LT(at("fire block"), at("water timers"));
    EXPECT_LT(at("hit box"), at("dying and dead"));
    EXPECT_LT(at("dying and dead"), at("exit walk"));
    EXPECT_LT(at("fall death"), at("respawn point"));
    EXPECT_LT(at("shots"), at("left edge"));
    EXPECT_EQ(names.back(), "out of game");
    EXPECT_EQ(names[names.size() - 2], "fix respawn point");
}

// ---- The transition table -----------------------------------------------------------------------------

struct TransitionCase {
    const char* name;
    int from;
    const char* held;        // keys held in the frame (see UpdateWorld::hold)
    int to;
    float vy = 0.0f;         // jumps: the vertical speed after the frame
    int spin_dir = -1;       // jumps: the somersault direction, -1 for no jump
    bool still_takeoff = true;  // the jump left from where the frame began
};

// One frame on the start floor from each row's state with its keys: the state it ends in.
TEST_F(PlayerUpdate, TransitionTableOnTheFloor) {
    const std::vector<TransitionCase> cases = {
        {"stand right, right", 1, "R", 3},
        {"stand left, right", 2, "R", 3},
        {"stand right, left", 1, "L", 4},
        {"right and left: left wins", 1, "RL", 4},
        {"crouch, right", 5, "R", 3},
        {"aim up, left", 9, "L", 4},
        {"run right, let go", 3, "", 1},
        {"run left, let go", 4, "", 2},
        {"run right, right", 3, "R", 3},
        {"run left, left", 4, "L", 4},
        {"stand right, up", 1, "U", 9},
        {"stand left, up", 2, "U", 10},
        {"aim up right, let go", 9, "", 1},
        {"aim up left, let go", 10, "", 2},
        {"stand right, down", 1, "D", 5},
        {"stand left, down", 2, "D", 6},
        {"crouch right, let go", 5, "", 1},
        {"crouch left, let go", 6, "", 2},
        {"crouch right, down", 5, "D", 5},
        {"stand right, jump", 1, "J", 7, 4.1f, 1},
        {"run right, jump", 3, "RJ", 7, 4.1f, 1, false},
        {"crouch right, jump", 5, "DJ", 7, 4.1f, 1},
        {"aim up right, jump", 9, "UJ", 7, 4.1f, 1},
        {"stand left, jump", 2, "J", 8, 4.1f, 2},
        {"run left, jump", 4, "LJ", 8, 4.1f, 2, false},
        {"crouch left, jump", 6, "DJ", 8, 4.1f, 2},
        {"aim up left, jump", 10, "UJ", 8, 4.1f, 2},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        add_box(test::k_area1_start_floor);
        const auto p = place_player_on(0, 300, k_floor_top);
        p->state = c.from;
        set_held(c.held);
        frame();
        release_all();
        EXPECT_EQ(p->state, c.to);
        if (c.spin_dir < 0) {
            EXPECT_FLOAT_EQ(p->y, 161.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(p->vy, c.vy);
        EXPECT_EQ(p->spin_dir, c.spin_dir);
        EXPECT_EQ(p->fall_kind, 0);
        EXPECT_EQ(p->anim_step, 0);
        EXPECT_FLOAT_EQ(p->respawn_y, 161.0f);  // the take-off point
        if (c.still_takeoff) {
            EXPECT_FLOAT_EQ(p->respawn_x, 300.0f);
        }
    }
}

// ---- Kneeling windows --------------------------------------------------------------------------------------

struct KneelCase {
    const char* name;
    int area;
    int x;
    int y;
    int pose;  // hit-box class after crouching there
};

// A crouch kneels (class 3) strictly inside a window and lies prone (class 2) on its bounds and
// outside; area 5's later windows hold only on their own route (below or above y 320).
TEST_F(PlayerUpdate, KneelingWindowBounds) {
    const std::vector<KneelCase> cases = {
        {"area 1, left bound", 1, 1210, 161, 2},
        {"area 1, just inside left", 1, 1211, 161, 3},
        {"area 1, just inside right", 1, 1239, 161, 3},
        {"area 1, right bound", 1, 1240, 161, 2},
        {"area 1, between windows", 1, 1300, 161, 2},
        {"area 1, last window", 1, 3900, 161, 3},
        {"area 2 has none", 2, 1220, 161, 2},
        {"area 3", 3, 1700, 161, 3},
        {"area 3, bound", 3, 2000, 161, 2},
        {"area 5, every route", 5, 3000, 161, 3},
        {"area 5, lower route below 320", 5, 3400, 400, 3},
        {"area 5, lower window from above", 5, 3400, 200, 2},
        {"area 5, upper route above 320", 5, 5000, 200, 3},
        {"area 5, upper window from below", 5, 5000, 400, 2},
        {"area 5, at 320 neither route", 5, 3400, 320, 2},
        {"area 7", 7, 2400, 161, 3},
    };
    for (const KneelCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_area = c.area;
        camera_x = static_cast<float>(c.x - 100);
        camera_y = static_cast<float>(c.y - 100);
        add_box({c.x - 100, c.y + 33, 300, 50, 0});
        const auto p = place_player(0, c.x, c.y);
        set_held("D");
        frame(2);
        release_all();
        EXPECT_EQ(p->state, 5);
        EXPECT_FLOAT_EQ(p->x, static_cast<float>(c.x));
        EXPECT_EQ(p->sit_zone, c.pose == 3 ? 1 : 0);
        EXPECT_EQ(p->pose, c.pose);
        EXPECT_EQ(p->box_h, c.pose == 3 ? 23 : 10);
    }
}

// ---- Lock control ----------------------------------------------------------------------------------------------

struct LockFrame {
    const char* held;
    int aim_lock;
    int lock_latch;
};
struct LockCase {
    const char* name;
    int mode;
    std::vector<LockFrame> frames;
};

// Toggle mode engages only a frame after the player fired; hold mode at once; crouching keeps the
// lock off in both; a mode other than 1 or 2 never locks.
TEST_F(PlayerUpdate, LockControlModes) {
    const std::vector<LockCase> cases = {
        {"toggle: press, then fire",
         2,
         {{"K", 0, 1}, {"", 0, 1}, {"F", 0, 1}, {"F", 1, 1}, {"", 1, 1}, {"", 0, 1}, {"K", 0, 0}, {"F", 0, 0},
          {"F", 0, 0}}},
        {"toggle: crouched firing never locks", 2, {{"D", 0, 0}, {"D", 0, 0}, {"DK", 0, 1}, {"DF", 0, 1}, {"DF", 0, 1}}},
        {"hold: held locks at once", 1, {{"K", 1, 1}, {"K", 1, 1}, {"", 0, 0}}},
        {"hold: crouched", 1, {{"D", 0, 0}, {"D", 0, 0}, {"DK", 0, 1}}},
        {"mode 0", 0, {{"K", 0, 0}, {"FK", 0, 0}, {"FK", 0, 0}}},
        {"mode 3", 3, {{"K", 0, 0}, {"", 0, 0}, {"F", 0, 0}, {"FK", 0, 0}, {"FK", 0, 0}}},
        {"mode -1", -1, {{"K", 0, 0}, {"FK", 0, 0}, {"FK", 0, 0}}},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        add_box(test::k_area1_start_floor);
        const auto p = place_player_on(0, 300, k_floor_top);
        p1_lock_mode = c.mode;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            set_held(c.frames[i].held);
            frame();
            EXPECT_EQ(p->aim_lock, c.frames[i].aim_lock);
            EXPECT_EQ(p->lock_latch, c.frames[i].lock_latch);
        }
        release_all();
    }
}

// Locked, a running player neither moves nor cycles its run.
TEST_F(PlayerUpdate, LockedRunnerStaysInPlace) {
    add_box(test::k_area1_start_floor);
    const auto p = place_player_on(0, 300, k_floor_top);
    p1_lock_mode = 1;
    set_held("RK");
    frame(12);
    EXPECT_EQ(p->state, 3);
    EXPECT_FLOAT_EQ(p->x, 300.0f);
    EXPECT_EQ(p->anim_step, 0);
    set_held("R");
    frame(10);
    EXPECT_GT(p->x, 300.0f + 10.0f);  // 1.2 pixels a frame once free
    EXPECT_LT(p->x, 300.0f + 14.0f);
}

// ---- Jumping -------------------------------------------------------------------------------------------------------

// Holding jump gives one jump: landing does not jump again; a held jump flies as high as a tapped
// one.
TEST_F(PlayerUpdate, OneJumpPerPress) {
    struct Case {
        const char* name;
        int frames_held;
    };
    for (const Case c : {Case{"tapped", 1}, Case{"held", 300}}) {
        SCOPED_TRACE(c.name);
        fresh_world();
        add_box(test::k_area1_start_floor);
        const auto p = place_player_on(0, 300, k_floor_top);
        set_held("J");
        int jumps = 0;
        float top = p->y;
        int prev = p->state;
        for (int i = 0; i < 300; ++i) {
            if (i == c.frames_held) release_all();
            frame();
            if (p->state == 7 && prev != 7) ++jumps;
            prev = p->state;
            top = std::min(top, p->y);
        }
        release_all();
        EXPECT_EQ(jumps, 1);
        EXPECT_EQ(p->state, 1);
        EXPECT_FLOAT_EQ(p->y, 161.0f);
        // 4.1 up, 0.14 less each frame: about 60 pixels.
        EXPECT_NEAR(161.0f - top, 61.0f, 2.0f);
    }
}

// ---- Water ---------------------------------------------------------------------------------------------------------

struct WaterCase {
    const char* name;
    int area;
    int progress;
    float camera_y;
    int from;
    float y;          // the frame starts here, falling at 4 pixels a frame
    int to;
    float end_y;
    int splash_y;     // 0: no splash
    int splash_last;
};

// Falling through the surface (area 1 at 203, area 7 at 1613 before its final stretch) puts the
// player on the surface wading the same way, with one splash effect and one splash sound.
TEST_F(PlayerUpdate, FallingIntoWater) {
    const std::vector<WaterCase> cases = {
        {"area 1, right, to 204", 1, 0, 0.0f, 7, 200.0f, 11, 203.0f, 206, 0},
        {"area 1, left", 1, 0, 0.0f, 8, 200.0f, 12, 203.0f, 206, 0},
        {"area 1, to 203 exactly: still above", 1, 0, 0.0f, 7, 199.0f, 7, 203.0f, 0, 0},
        {"area 7 before its final stretch", 7, 19, 1500.0f, 7, 1610.0f, 11, 1613.0f, 1616, 7},
        {"area 7 final stretch has no water", 7, 20, 1500.0f, 7, 1610.0f, 7, 1614.0f, 0, 0},
        {"area 2 has no water", 2, 0, 0.0f, 8, 200.0f, 8, 204.0f, 0, 0},
    };
    for (const WaterCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_area = c.area;
        area_progress = c.progress;
        camera_x = 800.0f;
        camera_y = c.camera_y;
        const auto p = place_player(0, 900, 0);
        p->y = c.y;
        p->state = c.from;
        p->vy = -4.0f;
        frame();
        EXPECT_EQ(p->state, c.to);
        EXPECT_NEAR(p->y, c.end_y, 1e-3f);
        const auto s = splashes();
        EXPECT_EQ(started(snd_splash, 4), c.splash_y != 0 ? 1 : 0);
        ASSERT_EQ(s.size(), c.splash_y != 0 ? 1u : 0u);
        if (c.splash_y == 0) continue;
        EXPECT_FLOAT_EQ(s[0]->x, 911.0f);
        EXPECT_FLOAT_EQ(s[0]->y, static_cast<float>(c.splash_y));
        EXPECT_EQ(s[0]->ib, c.splash_last);
        EXPECT_EQ(p->anim_step, 0);
    }
}

struct WadeCase {
    const char* name;
    int from;
    const char* held;
    int frames;
    int state;
    int water_pose;
    float dx;  // movement over the frames
};

// Wading: no gravity and no ground, a slow walk (0.8 a frame), a turn, diving, aiming up; a jump is
// the only way out.
TEST_F(PlayerUpdate, WadingTable) {
    const std::vector<WadeCase> cases = {
        {"at rest it floats", 11, "", 20, 11, 0, 0.0f},
        {"forward right: 8 in 10 frames", 11, "R", 10, 11, 0, 8.0f},
        {"forward left", 12, "L", 10, 12, 0, -8.0f},
        {"back turns left", 11, "L", 1, 12, 0, 0.0f},
        {"back turns right", 12, "R", 1, 11, 0, 0.0f},
        {"down submerges", 11, "D", 6, 11, 4, 0.0f},
        {"up aims up", 11, "U", 1, 11, 1, 0.0f},
        {"up and back aims up", 12, "UR", 1, 11, 1, 0.0f},
        {"up and forward aims up-forward", 12, "UL", 1, 12, 2, -1.0f},
    };
    for (const WadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        camera_x = 800.0f;
        const auto p = place_player(0, 900, 203);
        p->state = c.from;
        set_held(c.held);
        frame(c.frames);
        release_all();
        EXPECT_EQ(p->state, c.state);
        EXPECT_FLOAT_EQ(p->y, 203.0f);
        EXPECT_EQ(p->anim_step, c.water_pose);
        EXPECT_FLOAT_EQ(p->x - 900.0f, c.dx);
    }
}

// Under water the player does not move, its hit box lies far below, and the dive counts to 4;
// letting go surfaces it; a jump leaves the water at 3.0.
TEST_F(PlayerUpdate, DivingAndJumpingOutOfWater) {
    camera_x = 800.0f;
    const auto p = place_player(0, 900, 203);
    p->state = 11;
    set_held("D");
    frame();
    EXPECT_EQ(p->anim_step, 4);
    EXPECT_EQ(p->pose, 4);
    EXPECT_EQ(player_hit_rect(*p).y, 403);
    set_held("DR");
    frame(10);
    EXPECT_FLOAT_EQ(p->x, 900.0f);
    EXPECT_EQ(p->dive_timer, 4);
    EXPECT_EQ(p->surface_timer, 0);
    EXPECT_FLOAT_EQ(p->y, 203.0f);
    release_all();
    frame();
    EXPECT_EQ(p->anim_step, 0);
    EXPECT_EQ(p->pose, 0);
    EXPECT_EQ(p->dive_timer, 4);  // the dive count looks at the pose before the surfacing
    frame();
    EXPECT_EQ(p->dive_timer, 0);
    EXPECT_EQ(p->surface_timer, 1);
    set_held("J");
    frame();
    release_all();
    EXPECT_EQ(p->state, 7);
    EXPECT_FLOAT_EQ(p->vy, 3.0f);
    EXPECT_FLOAT_EQ(p->respawn_y, 203.0f);
    frame();
    EXPECT_LT(p->y, 203.0f);
}

// ---- Death ------------------------------------------------------------------------------------------------------------

// A dying player that falls into the area-1 water at any x ends dead on the surface, unarmed, with
// one splash; it was thrown away from the side the hazard hit it from.
TEST_F(PlayerUpdate, DyingIntoWater) {
    struct Case {
        int death_state;
        int dead_state;
        float x;
    };
    for (const Case c : {Case{13, 15, 900.0f}, Case{14, 16, 900.0f}, Case{13, 15, 2500.0f}}) {
        SCOPED_TRACE(c.death_state);
        fresh_world();
        camera_x = c.x - 100.0f;
        const auto p = place_player(0, 0, 190, 3, 4, 1);
        p->x = c.x;
        p->invincible = 0;
        kill(p, c.death_state);
        EXPECT_EQ(p->lives, 2);
        EXPECT_EQ(started(snd_dead, 3), 1);
        int frames = 0;
        while (p->state == c.death_state && frames < 200) {
            frame();
            ++frames;
        }
        EXPECT_EQ(p->state, c.dead_state);
        EXPECT_GT(p->y, 203.0f);
        EXPECT_LT(p->y, 210.0f);
        EXPECT_EQ(p->weapon, 1);
        EXPECT_EQ(p->rapid, 0);
        EXPECT_EQ(p->dying, 1);
        EXPECT_EQ(splashes().size(), 1u);
        EXPECT_EQ(started(snd_splash, 4), 1);
        const float thrown = c.death_state == 13 ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(p->x, c.x + thrown * static_cast<float>(frames));
    }
}

struct FallCase {
    const char* name;
    int area;
    int progress;
    bool dies;
};

// Falling out of the screen: dying below camera y + 220, dead below + 270, without touching a box,
// in the fall-death areas; not in area 1 nor in area 3 at its progress step 1.
TEST_F(PlayerUpdate, FallDeathByArea) {
    const std::vector<FallCase> cases = {
        {"area 1 (into the water)", 1, 0, false},   {"area 2", 2, 0, true},    {"area 3", 3, 0, true},
        {"area 3 at step 1", 3, 1, false}, {"area 3 at step 2", 3, 2, true}, {"area 4", 4, 0, true},
        {"area 5", 5, 0, true},    {"area 7", 7, 0, true},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_area = c.area;
        area_progress = c.progress;
        camera_x = 200.0f;
        camera_y = 0.0f;
        const auto p = place_player(0, 300, 200, 3, 2, 1);
        p->state = 8;
        p->fall_kind = 1;
        int dying_at = -1;
        for (int i = 0; i < 200 && p->state == 8; ++i) {
            frame();
            if (p->state == 14) dying_at = i;
        }
        if (!c.dies) {
            EXPECT_NE(p->state, 14);
            EXPECT_NE(p->state, 16);
            EXPECT_EQ(p->lives, 3);
            EXPECT_EQ(started(snd_dead, 3), 0);
            continue;
        }
        ASSERT_EQ(p->state, 14);
        EXPECT_GE(dying_at, 0);
        EXPECT_GT(p->y, 220.0f);
        EXPECT_LT(p->y, 226.0f);
        EXPECT_EQ(p->lives, 2);
        EXPECT_FLOAT_EQ(p->vy, 2.0f);
        EXPECT_EQ(started(snd_dead, 3), 1);
        for (int i = 0; i < 200 && p->state == 14; ++i) frame();
        EXPECT_EQ(p->state, 16);
        EXPECT_GT(p->y, 270.0f);
        EXPECT_EQ(p->weapon, 1);
        EXPECT_EQ(p->rapid, 0);
    }
}

// A death as a hazard starts it, on the floor: thrown up and back, lying dead on the floor, the
// death counted on the 10th dead frame, the respawn on the 100th at the last ground position with
// the weapon counters cleared and 140 frames without hits.
TEST_F(PlayerUpdate, DeathOnTheFloorAndRespawn) {
    add_box(test::k_area1_start_floor);
    const auto p = place_player_on(0, 300, k_floor_top, 2, 3, 1);
    frame();
    p->fire_counter = 7;
    p->charge_phase = 2;
    kill(p, 13);
    for (int i = 0; i < 100 && p->state == 13; ++i) frame();
    ASSERT_EQ(p->state, 15);
    EXPECT_FLOAT_EQ(p->y, 161.0f);
    EXPECT_LT(p->x, 300.0f);
    EXPECT_EQ(p->weapon, 1);
    EXPECT_EQ(p->rapid, 0);
    EXPECT_EQ(p->lives, 1);
    const int timer_at_landing = p->state_timer;
    for (int dead_frame = timer_at_landing + 1; dead_frame <= 100; ++dead_frame) {
        SCOPED_TRACE(dead_frame);
        frame();
        EXPECT_EQ(death_count, dead_frame >= 10 ? 1 : 0);
        if (dead_frame < 100) {
            ASSERT_EQ(p->state, 15);
            EXPECT_EQ(p->state_timer, dead_frame);
        }
    }
    EXPECT_EQ(p->state, 1);
    EXPECT_FLOAT_EQ(p->x, 300.0f);
    EXPECT_FLOAT_EQ(p->y, 161.0f);
    EXPECT_EQ(p->state_timer, 0);
    EXPECT_EQ(p->no_hit, 1);
    EXPECT_EQ(p->dying, 0);
    EXPECT_EQ(p->lives, 1);
    EXPECT_EQ(p->release_frame, 20);
    EXPECT_EQ(p->fire_counter, 0);
    EXPECT_EQ(p->charge_phase, 0);
    EXPECT_EQ(shot_fired, 0);  // player 1's death leaves player 2's record alone
    frame(138);
    EXPECT_EQ(p->no_hit, 1);
    frame();
    EXPECT_EQ(p->no_hit, 0);
    EXPECT_EQ(p->no_hit_timer, 0);
}

// Player 2's death marks its record on the 10th dead frame.
TEST_F(PlayerUpdate, PlayerTwoDeathIsRecorded) {
    add_box(test::k_area1_start_floor);
    const auto p = place_player_on(1, 300, k_floor_top, 2);
    p->state = 16;
    frame(9);
    EXPECT_EQ(shot_fired, 0);
    EXPECT_EQ(death_count, 0);
    frame();
    EXPECT_EQ(shot_fired, 1);
    EXPECT_EQ(death_count, 1);
}

struct LedgeCase {
    const char* name;
    int area;
    float camera_x;
    int box_x;
    int start_x;
    const char* held;
    float shift;  // respawn x minus the last ground x
};

// Walking off a ledge and falling to death: the respawn is 12 pixels back from the last ground
// position; in area 7's shaft stretches there is no shift.
TEST_F(PlayerUpdate, RespawnShiftsBackFromTheLedge) {
    const std::vector<LedgeCase> cases = {
        {"area 2, off the right edge", 2, 0.0f, 300, 370, "R", -12.0f},
        {"area 2, off the left edge", 2, 0.0f, 300, 330, "L", 12.0f},
        {"area 7 at camera 2500: none", 7, 2500.0f, 2550, 2620, "R", 0.0f},
        {"area 7 at camera 5200: none", 7, 5200.0f, 5250, 5320, "R", 0.0f},
        {"area 7 at camera 4000", 7, 4000.0f, 4050, 4120, "R", -12.0f},
    };
    for (const LedgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_area = c.area;
        camera_x = c.camera_x;
        add_box({c.box_x, k_floor_top, 100, 50, 0});
        const auto p = place_player_on(0, c.start_x, k_floor_top, 2);
        set_held(c.held);
        for (int i = 0; i < 200 && p->state != 7 && p->state != 8; ++i) frame();
        release_all();
        // The last frame on the ground ran its step and kept the point before the terrain found
        // nothing under the feet.
        const float last_ground_x = p->x;
        ASSERT_TRUE(p->state == 7 || p->state == 8);
        EXPECT_FLOAT_EQ(p->vy, -0.8f);
        EXPECT_FLOAT_EQ(p->respawn_x, last_ground_x);
        for (int i = 0; i < 400 && p->no_hit == 0; ++i) frame();
        ASSERT_EQ(p->no_hit, 1) << "never respawned";
        EXPECT_FLOAT_EQ(p->x, last_ground_x + c.shift);
        // Shifted back, it stands on the ledge; unshifted, it is past the edge again and falls.
        if (c.shift != 0.0f) {
            EXPECT_TRUE(p->state == 1 || p->state == 2) << p->state;
            EXPECT_FLOAT_EQ(p->y, 161.0f);
        } else {
            EXPECT_TRUE(p->state == 7 || p->state == 8) << p->state;
        }
    }
}

// ---- Out of lives -------------------------------------------------------------------------------------------------

// One player out of lives: the shutter at dead frame 80, "over" at 98, and it stays dead.
TEST_F(PlayerUpdate, OnePlayerOutOfLivesEndsTheGame) {
    add_box(test::k_area1_start_floor);
    player_count = 1;
    players_in_play = 1;
    const auto p = place_player_on(0, 300, k_floor_top, -1);
    p->state = 15;
    frame();
    EXPECT_EQ(p->lives, 0);
    frame(78);
    EXPECT_EQ(shutters(), 0);
    frame();
    EXPECT_EQ(p->state_timer, 80);
    EXPECT_EQ(shutters(), 1);
    frame(17);
    EXPECT_EQ(flow_request, u"none");
    frame();
    EXPECT_EQ(flow_request, u"over");
    frame(200);
    EXPECT_EQ(p->state, 15);
    EXPECT_EQ(shutters(), 1);
    EXPECT_EQ(player_list->count(), 1);
}

// Two players: the first out of lives waits in state 999 (removed, the camera turns to the partner)
// on its 98th dead frame; the second brings down the shutter at 80 and "over" at 98.
TEST_F(PlayerUpdate, TwoPlayerDropOutAndOver) {
    add_box(test::k_area1_start_floor);
    player_count = 2;
    players_in_play = 2;
    const auto one = place_player_on(0, 300, k_floor_top, 0);
    const auto two = place_player_on(1, 340, k_floor_top, 1);
    one->state = 15;
    frame(97);
    EXPECT_EQ(shutters(), 0);
    EXPECT_EQ(p1_waiting_rejoin, 0);
    EXPECT_EQ(player_list->count(), 2);
    frame();
    EXPECT_EQ(one->state, 999);
    EXPECT_EQ(one->finished, 1);
    EXPECT_EQ(p1_waiting_rejoin, 1);
    EXPECT_EQ(players_in_play, 1);
    EXPECT_EQ(camera_catch_up, 1);
    EXPECT_EQ(flow_request, u"none");
    EXPECT_EQ(player_list->count(), 1);
    EXPECT_EQ(shutters(), 0);

    two->lives = 0;
    two->state = 16;
    frame(79);
    EXPECT_EQ(shutters(), 0);
    frame();
    EXPECT_EQ(shutters(), 1);
    frame(17);
    EXPECT_EQ(flow_request, u"none");
    frame();
    EXPECT_EQ(flow_request, u"over");
    EXPECT_EQ(p2_waiting_rejoin, 1);
    EXPECT_EQ(two->state, 999);
}

// ---- Left edge -------------------------------------------------------------------------------------------------------

struct EdgeCase {
    const char* name;
    int area;
    int progress;
    float start_x;
    float end_x;
};

// The player is held at camera x + its left margin, except in area 7 from progress step 6 on.
TEST_F(PlayerUpdate, LeftMargin) {
    const std::vector<EdgeCase> cases = {
        {"left of the edge", 1, 0, 105.0f, 110.0f},
        {"right of it", 1, 0, 115.0f, 115.0f},
        {"area 4", 4, 3, 100.0f, 110.0f},
        {"area 7 at step 5", 7, 5, 105.0f, 110.0f},
        {"area 7 at step 6", 7, 6, 105.0f, 105.0f},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_area = c.area;
        area_progress = c.progress;
        camera_x = 100.0f;
        add_box(test::k_area1_start_floor);
        const auto p = place_player_on(0, 0, k_floor_top);
        p->x = c.start_x;
        p->left_margin = 10;
        frame();
        EXPECT_FLOAT_EQ(p->x, c.end_x);
    }
}

// A wall pushing from the right wins over the edge.
TEST_F(PlayerUpdate, LeftMarginGivesWayToAWallOnTheRight) {
    camera_x = 100.0f;
    add_boxes({test::k_area1_start_floor, {122, 150, 20, 44, 0}});
    const auto p = place_player_on(0, 105, k_floor_top);
    p->left_margin = 10;
    frame();
    EXPECT_EQ(p->blocked_right, 1);
    frame(3);
    EXPECT_LT(p->x, 110.0f);
    EXPECT_EQ(p->blocked_right, 1);
}

// ---- Air, aim and landing -------------------------------------------------------------------------------------------

struct AirCase {
    const char* name;
    int state;
    int fall_kind;
    float vy;
    const char* held;
    int aim;            // aim after the frame
    int drift;          // drift after the frame
    int end_state;
    int landing_state;  // the state a landing would give
};

// In the air: steering (a plain fall only once it falls faster than 2), aiming, and the state a
// landing will give by the keys held; the landing state is chosen before a turn of that frame.
TEST_F(PlayerUpdate, AirborneSteeringAimAndLandingState) {
    const std::vector<AirCase> cases = {
        {"somersault, nothing", 7, 0, 1.0f, "", 0, 0, 7, 1},
        {"somersault, right", 7, 0, 1.0f, "R", 0, 1, 7, 3},
        {"somersault, left turns (landing chosen before)", 7, 0, 1.0f, "L", 0, 2, 8, 1},
        {"somersault, both: left wins", 7, 0, 1.0f, "RL", 0, 2, 8, 3},
        {"somersault, up", 7, 0, 1.0f, "U", 3, 0, 7, 9},
        {"somersault, up right", 7, 0, 1.0f, "UR", 1, 1, 7, 3},
        {"somersault left, up left", 8, 0, 1.0f, "UL", 1, 2, 8, 4},
        {"somersault left, up", 8, 0, 1.0f, "U", 3, 0, 8, 10},
        {"somersault, down", 7, 0, 1.0f, "D", 4, 0, 7, 1},
        {"somersault, down right", 7, 0, 1.0f, "DR", 2, 1, 7, 3},
        {"plain fall, down", 7, 1, -1.0f, "D", 2, 0, 7, 1},
        {"plain fall, slow: no steering", 7, 1, -1.0f, "L", 0, 0, 7, 1},
        {"plain fall, fast: steers", 7, 1, -2.5f, "L", 0, 2, 8, 1},
        {"plain fall at -2 exactly: no steering", 7, 1, -1.86f, "L", 0, 0, 7, 1},
    };
    for (const AirCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        camera_x = 200.0f;
        const auto p = place_player(0, 300, 100);
        p->state = c.state;
        p->fall_kind = c.fall_kind;
        p->vy = c.vy;
        p->aim = 3;
        p->gun_pose = 9;
        set_held(c.held);
        frame();
        release_all();
        EXPECT_EQ(p->state, c.end_state);
        EXPECT_EQ(p->aim, c.aim);
        EXPECT_EQ(p->drift_dir, c.drift);
        EXPECT_EQ(p->landing_state, c.landing_state);
        EXPECT_EQ(p->pose, c.fall_kind == 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(p->vy, c.vy - 0.14f);
    }
}

// Landing takes the state the keys chose in the air.
TEST_F(PlayerUpdate, LandingByKeysHeld) {
    struct Case {
        const char* held;
        int from;
        int to;
    };
    for (const Case c : {Case{"", 7, 1}, Case{"R", 7, 3}, Case{"U", 7, 9}, Case{"", 8, 2}, Case{"L", 8, 4},
                         Case{"U", 8, 10}}) {
        SCOPED_TRACE(testing::Message() << c.from << c.held);
        fresh_world();
        add_box(test::k_area1_start_floor);
        const auto p = place_player(0, 300, 150);
        p->state = c.from;
        p->vy = -1.0f;
        set_held(c.held);
        for (int i = 0; i < 30 && (p->state == 7 || p->state == 8); ++i) frame();
        release_all();
        EXPECT_EQ(p->state, c.to);
        EXPECT_FLOAT_EQ(p->y, 161.0f);
    }
}

struct AimCase {
    const char* name;
    int state;
    const char* held;
    int aim;
};

// Aiming on the ground: up while running aims up-forward, down aims down-forward, letting go
// returns the aim forward and leaves the gun pose alone; standing up turns into aiming up.
TEST_F(PlayerUpdate, GroundAimTable) {
    const std::vector<AimCase> cases = {
        {"run, up", 3, "RU", 1},
        {"run, down", 4, "LD", 2},
        {"run, up and down: down", 3, "RUD", 2},
        {"run, nothing", 3, "R", 0},
        {"stand, up keeps the aim", 1, "U", 4},
        {"crouch keeps the aim", 5, "D", 4},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        add_box(test::k_area1_start_floor);
        const auto p = place_player_on(0, 300, k_floor_top);
        p->state = c.state;
        p->aim = 4;
        set_held(c.held);
        frame();
        release_all();
        EXPECT_EQ(p->aim, c.aim);
    }
}

// ---- Invincibility, carry-over and marks ---------------------------------------------------------------------------

// The invincibility turns its flash phase every second frame, gives the saved colours back on its
// 668th frame and ends on its 670th.
TEST_F(PlayerUpdate, InvincibilityRunsOutAt670) {
    add_box(test::k_area1_start_floor);
    p1_colour_1 = 4;
    const auto p = place_player_on(0, 300, k_floor_top);
    p->invincible = 1;
    p1_colour_1 = 9;  // the flash painted over the slot
    int phase_turns = 0;
    int last_phase = p->flash_phase;
    for (int i = 1; i <= 667; ++i) {
        frame();
        if (p->flash_phase != last_phase) ++phase_turns;
        last_phase = p->flash_phase;
    }
    EXPECT_EQ(p->invincible_timer, 667);
    EXPECT_EQ(p1_colour_1, 9);
    EXPECT_NEAR(phase_turns, 333, 1);
    frame();
    EXPECT_EQ(p1_colour_1, 4);
    EXPECT_EQ(p->invincible, 1);
    frame();
    EXPECT_EQ(p->invincible, 1);
    frame();
    EXPECT_EQ(p->invincible, 0);
    EXPECT_EQ(p->invincible_timer, 0);
    EXPECT_EQ(p->flash_phase, 0);
}

// On the online host each player keeps its carry-over values live unless it waits to rejoin; off
// line nothing is copied. Any weapon but the first marks the run.
TEST_F(PlayerUpdate, OnlineHostCarryOverAndWeaponMark) {
    struct Case {
        const char* name;
        uint8_t active;
        int role;
        int waiting;
        int expect_weapon;
    };
    for (const Case c : {Case{"host", 1, 1, 0, 3}, Case{"host, waiting", 1, 1, 1, 0}, Case{"client role", 1, 2, 0, 0},
                         Case{"off line", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        fresh_world();
        netplay_active = c.active;
        netplay_role = c.role;
        p2_waiting_rejoin = c.waiting;
        add_box(test::k_area1_start_floor);
        place_player_on(1, 300, k_floor_top, 3, 3, 1);
        frame();
        EXPECT_EQ(p2_weapon, c.expect_weapon);
        EXPECT_EQ(p2_weapon_upgraded, c.expect_weapon != 0 ? 1 : 0);
        EXPECT_EQ(p2_lives, c.expect_weapon != 0 ? 3 : 0);
        EXPECT_EQ(p1_weapon, 0);
        EXPECT_EQ(weapon_changed, 1);
        netplay_active = 0;
        netplay_role = 0;
    }
    fresh_world();
    add_box(test::k_area1_start_floor);
    place_player_on(0, 300, k_floor_top, 3, 1);
    frame(5);
    EXPECT_EQ(weapon_changed, 0);
}

// ---- Area-7 climb stops --------------------------------------------------------------------------------------------

struct ClimbCase {
    const char* name;
    int players;
    int progress;
    float respawn_y;
    float camera_y;
    int state;
    int drift;
    const char* held;
    float dx;
};

// In the two-player climb of area 7 a player may not run or drift off sideways on the climb's
// marked stretches near the top of the view: its step that way is undone.
TEST_F(PlayerUpdate, AreaSevenClimbStops) {
    const std::vector<ClimbCase> cases = {
        {"left stop cancels the run left", 2, 2, 200.0f, 195.0f, 4, 2, "L", 0.0f},
        {"left stop needs the left drift", 2, 2, 200.0f, 195.0f, 4, 0, "L", -1.0f},
        {"right stop cancels the run right", 2, 2, 400.0f, 395.0f, 3, 0, "R", 0.0f},
        {"right stop, bound 485 inclusive", 2, 2, 485.0f, 480.0f, 3, 0, "R", 0.0f},
        {"right stop, 486 is free", 2, 2, 486.0f, 480.0f, 3, 0, "R", 1.0f},
        {"right stop, respawn point below the top", 2, 2, 400.0f, 390.0f, 3, 0, "R", 1.0f},
        {"one player: free", 1, 2, 400.0f, 395.0f, 3, 0, "R", 1.0f},
        {"another progress step: free", 2, 3, 400.0f, 395.0f, 3, 0, "R", 1.0f},
    };
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_area = 7;
        player_count = c.players;
        players_in_play = c.players;
        area_progress = c.progress;
        camera_x = 100.0f;
        camera_y = c.camera_y;
        const int top = static_cast<int>(c.camera_y) + 100;
        add_box({0, top, 800, 50, 0});
        const auto p = place_player_on(0, 300, top);
        p->state = c.state;
        p->drift_dir = c.drift;
        p->respawn_y = c.respawn_y;
        set_held(c.held);
        anim_clock_5 = 2;  // the next frame's clock is 3: a 1-pixel step
        frame();
        release_all();
        EXPECT_FLOAT_EQ(p->x - 300.0f, c.dx);
    }
}

// The charge effect's angle is one draw of the world's generator per update: 0..359.
TEST_F(PlayerUpdate, SparkAngleIsOneDrawOfTheWorldGenerator) {
    add_box(test::k_area1_start_floor);
    const auto p = place_player_on(0, 300, k_floor_top);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const uint32_t next = static_cast<uint32_t>(random_seed) * 1664525u + 1013904223u;
        const int expected = static_cast<int>(static_cast<float>((next >> 8) & 0xFFFFFFu) / 16777216.0f * 360.0f);
        current_player = p;
        c_player::update(p);
        EXPECT_EQ(random_seed, static_cast<int>(next));
        EXPECT_EQ(p->spark_angle, expected);
        EXPECT_GE(p->spark_angle, 0);
        EXPECT_LE(p->spark_angle, 359);
    }
}

}  // namespace test_player_update
}  // namespace zv

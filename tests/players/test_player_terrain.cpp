// The side-view player against the terrain boxes: the terrain pass on hand-made boxes, and the hit
// box of each pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "players/update_world.h"

namespace zv {
namespace test_player_terrain {

using PlayerTerrain = test::UpdateWorld;

// One terrain pass of the player on its own.
void terrain(const std::shared_ptr<c_player>& p) {
    current_player = p;
    collide_player_with_terrain(p);
}

struct LandingCase {
    const char* name;
    int area;
    int kind;
    float camera_y;
    float y;         // the player's y as the pass begins (falling)
    float vy;
    bool lands;
};

// A falling player lands on kind 0 always; on kind 1 only on screen and, outside area 3, above
// camera y + 207; never on kind 2; and a rising player never lands.
TEST_F(PlayerTerrain, AirborneLandingByKind) {
    // The box top lies 3 pixels below the feet point (y + 26), inside the 7-pixel landing margin.
    const std::vector<LandingCase> cases = {
        {"kind 0", 1, 0, 0.0f, 150.0f, -1.0f, true},
        {"kind 0 below the line", 1, 0, 0.0f, 210.0f, -1.0f, true},
        {"kind 1 on screen", 1, 1, 0.0f, 150.0f, -1.0f, true},
        {"kind 1 at camera y + 206", 1, 1, 0.0f, 206.0f, -1.0f, true},
        {"kind 1 at camera y + 207 falls through", 1, 1, 0.0f, 207.0f, -1.0f, false},
        {"kind 1 at camera y + 207 with the camera lower", 2, 1, 300.0f, 507.0f, -1.0f, false},
        {"kind 1 at camera y + 206.5 with the camera lower", 2, 1, 300.0f, 506.5f, -1.0f, true},
        {"kind 1 at camera y + 207 in area 3 lands", 3, 1, 0.0f, 207.0f, -1.0f, true},
        {"kind 1 at camera y + 230 in area 3 lands", 3, 1, 0.0f, 230.0f, -1.0f, true},
        {"kind 1 at the camera's top falls through", 1, 1, 100.0f, 100.0f, -1.0f, false},
        {"kind 1 in area 3 above the screen falls through", 3, 1, 100.0f, 99.0f, -1.0f, false},
        {"kind 2 falls through", 1, 2, 0.0f, 150.0f, -1.0f, false},
        {"rising onto kind 0 never lands", 1, 0, 0.0f, 150.0f, 1.0f, false},
        {"hanging still never lands", 1, 0, 0.0f, 150.0f, 0.0f, false},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_area = c.area;
        camera_y = c.camera_y;
        const int feet = static_cast<int>(c.y) + 26;
        add_box({250, feet + 3, 100, 10, c.kind});
        const auto p = place_player(0, 300, 0);
        p->y = c.y;
        p->vy = c.vy;
        p->state = 8;
        p->landing_state = 4;
        p->spin_angle = 70;
        p->pose = 1;
        p->low_landing = c.area == 3 ? 1 : 0;
        terrain(p);
        if (c.lands) {
            EXPECT_EQ(p->state, 4);
            EXPECT_FLOAT_EQ(p->y, static_cast<float>(feet + 3 - 33));
            EXPECT_EQ(p->pose, 0);
            EXPECT_EQ(p->spin_angle, 0);
            EXPECT_EQ(started(snd_foot, 5), 1);
        } else {
            EXPECT_EQ(p->state, 8);
            EXPECT_FLOAT_EQ(p->y, c.y);
            EXPECT_EQ(started(snd_foot, 5), 0);
        }
    }
}

// Standing on a kind-2 box holds the player and lets it walk along; jumping up through it or
// falling onto it from above passes through.
TEST_F(PlayerTerrain, KindTwoFloorCarriesOnlyThoseStandingOnIt) {
    add_box({200, 150, 200, 10, 2});
    const auto p = place_player_on(0, 250, 150);
    set_held("R");
    frame(30);
    release_all();
    EXPECT_EQ(p->state, 3);
    EXPECT_FLOAT_EQ(p->y, 117.0f);
    EXPECT_GT(p->x, 280.0f);

    fresh_world();
    add_box({200, 150, 200, 10, 2});
    const auto jumper = place_player(0, 250, 160);
    jumper->state = 7;
    jumper->vy = 4.1f;
    float top = jumper->y;
    for (int i = 0; i < 55; ++i) {
        frame();
        top = std::min(top, jumper->y);
    }
    EXPECT_LT(top, 117.0f);  // rose past the floor's top
    EXPECT_EQ(jumper->state, 7);
    EXPECT_GT(jumper->y, 117.0f);  // and fell back through it
}

// A player running right into a kind-0 wall cannot pass it: it settles with x + 16 within a pixel
// or two of the wall's left - 3, pushed back every frame.
TEST_F(PlayerTerrain, RunningIntoAWallSettles) {
    add_boxes({test::k_area1_start_floor, {200, 150, 20, 44, 0}});
    const auto p = place_player_on(0, 150, test::k_area1_start_floor.y);
    set_held("R");
    float most = p->x;
    int pushed = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        most = std::max(most, p->x);
        pushed += p->blocked_right;
    }
    // Pushed back, the player skips its next run step, so it touches the wall every other frame.
    EXPECT_GT(pushed, 20);
    release_all();
    EXPECT_EQ(p->state, 3);
    EXPECT_FLOAT_EQ(p->y, 161.0f);
    EXPECT_LE(most + 16.0f, 197.0f + 2.0f);
    EXPECT_GE(p->x + 16.0f, 197.0f - 2.0f);
    EXPECT_LE(p->x + 16.0f, 197.0f);
}

// A wall on the left pushes the other way; a kind-1 or kind-2 box is no wall.
TEST_F(PlayerTerrain, WallPushesByKind) {
    struct Case {
        int kind;
        float dx;
        int blocked_left;
    };
    for (const Case c : {Case{0, 1.0f, 1}, Case{1, 0.0f, 0}, Case{2, 0.0f, 0}}) {
        SCOPED_TRACE(c.kind);
        fresh_world();
        anim_clock_5 = 1;
        add_boxes({test::k_area1_start_floor, {80, 150, 20, 44, c.kind}});
        const auto p = place_player_on(0, 100, test::k_area1_start_floor.y);
        terrain(p);
        EXPECT_FLOAT_EQ(p->x, 100.0f + c.dx);
        EXPECT_EQ(p->blocked_left, c.blocked_left);
    }
}

// A dying player falling onto any active box lies dead on top of it, unarmed; an inactive box is
// passed.
TEST_F(PlayerTerrain, DyingLandingOnAnyKind) {
    struct Case {
        int kind;
        int active;
        int from;
        int to;
    };
    for (const Case c : {Case{0, 1, 13, 15}, Case{1, 1, 13, 15}, Case{2, 1, 14, 16}, Case{0, 0, 13, 13}}) {
        SCOPED_TRACE(c.kind * 10 + c.active);
        fresh_world();
        const auto box = add_box({250, 190, 100, 10, c.kind});
        box->active = c.active;
        const auto p = place_player(0, 300, 162, 2, 4, 1);
        p->state = c.from;
        p->vy = -2.0f;
        p->invincible = 1;
        p->invincible_timer = 300;
        p->flash_phase = 2;
        p->drift_dir = 1;
        p->spin_angle = 99;
        terrain(p);
        EXPECT_EQ(p->state, c.to);
        if (c.to == c.from) {
            EXPECT_FLOAT_EQ(p->y, 162.0f);
            EXPECT_EQ(p->weapon, 4);
            continue;
        }
        EXPECT_FLOAT_EQ(p->y, 157.0f);
        EXPECT_EQ(p->weapon, 1);
        EXPECT_EQ(p->rapid, 0);
        EXPECT_EQ(p->invincible, 0);
        EXPECT_EQ(p->invincible_timer, 0);
        EXPECT_EQ(p->flash_phase, 0);
        EXPECT_EQ(p->drift_dir, 0);
        EXPECT_EQ(p->spin_angle, 0);
    }
}

struct WalkOffCase {
    int from;
    int to;        // state after a pass with nothing under the feet
    int drift;     // drift and ledge direction of the fall
    float end_y;   // y after the pass (from 100)
};

// Nothing under the feet: the standing, running, crouching and aiming states start a plain fall to
// their side; the dead and the exit walks are pulled down but never fall; the airborne and wading
// states are left alone.
TEST_F(PlayerTerrain, WalkOffTable) {
    const std::vector<WalkOffCase> cases = {
        {1, 7, 1, 101.0f},  {3, 7, 1, 101.0f},  {5, 7, 1, 101.0f},  {9, 7, 1, 101.0f},
        {2, 8, 2, 101.0f},  {4, 8, 2, 101.0f},  {6, 8, 2, 101.0f},  {10, 8, 2, 101.0f},
        {15, 15, 0, 101.0f}, {16, 16, 0, 101.0f}, {17, 17, 0, 101.0f}, {19, 19, 0, 101.0f},
        {21, 21, 0, 101.0f}, {23, 23, 0, 101.0f}, {28, 28, 0, 101.0f}, {7, 7, 0, 100.0f},
        {11, 11, 0, 100.0f}, {13, 13, 0, 100.0f}, {18, 18, 0, 100.0f}, {30, 30, 0, 100.0f},
    };
    for (const WalkOffCase& c : cases) {
        SCOPED_TRACE(c.from);
        fresh_world();
        add_box({0, 400, 100, 10, 0});  // far from the player
        const auto p = place_player(0, 300, 100);
        p->state = c.from;
        p->vy = 1.5f;
        p->anim_step = 3;
        terrain(p);
        EXPECT_EQ(p->state, c.to);
        EXPECT_FLOAT_EQ(p->y, c.end_y);
        EXPECT_EQ(p->on_ground, 0);
        if (c.drift == 0) {
            EXPECT_FLOAT_EQ(p->vy, 1.5f);
            continue;
        }
        EXPECT_FLOAT_EQ(p->vy, -0.8f);
        EXPECT_EQ(p->drift_dir, c.drift);
        EXPECT_EQ(p->ledge_dir, c.drift);
        EXPECT_EQ(p->fall_kind, 1);
        EXPECT_EQ(p->anim_step, 0);
    }
}

// Ground support holds the standing states, the dead and the standing exit walks on any kind of
// box; the feet touch marks the ground.
TEST_F(PlayerTerrain, GroundSupportHoldsTheGroundStates) {
    for (int state : {1, 4, 6, 10, 16, 17, 28}) {
        for (int kind : {0, 1, 2}) {
            SCOPED_TRACE(state * 10 + kind);
            fresh_world();
            add_box({250, 150, 100, 10, kind});
            const auto p = place_player(0, 300, 117);
            p->state = state;
            terrain(p);
            EXPECT_EQ(p->state, state);
            EXPECT_FLOAT_EQ(p->y, 117.0f);
            EXPECT_EQ(p->on_ground, 1);
        }
    }
}

// Rising into a kind-0 ceiling bumps the head: the rise stops; a kind-1 platform is jumped through.
TEST_F(PlayerTerrain, HeadBump) {
    struct Case {
        int kind;
        int state;
        bool bumps;
    };
    for (const Case c : {Case{0, 7, true}, Case{0, 14, true}, Case{1, 7, false}, Case{2, 8, false},
                         Case{0, 11, false}}) {
        SCOPED_TRACE(c.kind * 100 + c.state);
        fresh_world();
        add_box({280, 80, 60, 10, c.kind});  // its bottom at 90, level with the head point y + 6
        const auto p = place_player(0, 300, 84);
        p->state = c.state;
        p->vy = 3.0f;
        terrain(p);
        EXPECT_FLOAT_EQ(p->vy, c.bumps ? -0.2f : 3.0f);
        EXPECT_FLOAT_EQ(p->y, c.bumps ? 86.0f : 84.0f);
    }
}

// Drifting into a kind-0 wall in the air pushes back; falling fast it snaps clear of the wall.
TEST_F(PlayerTerrain, AirWalls) {
    struct Case {
        int drift;
        float vy;
        float start_x;
        float end_x;
    };
    // The wall: x 320..340, y 50..250. The player's side point (x + 16 or x, y + 9) is 18 pixels
    // above the wall's top, inside the air-wall margin and outside the side-wall margin of 17.
    // anim_clock_5 is not 0, so a push is 1 pixel.
    const std::vector<Case> cases = {
        {1, -1.0f, 303.0f, 302.0f},
        {1, -4.0f, 303.0f, 301.0f},  // falling fast: snapped to the wall's left - 19
        {2, -1.0f, 338.0f, 339.0f},
        {2, -4.0f, 338.0f, 340.0f},  // snapped to its right edge
        {0, -4.0f, 303.0f, 303.0f},  // no drift, no air wall
        {1, -3.8f, 303.0f, 302.0f},  // the snap needs more than 3.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drift << " " << c.vy);
        fresh_world();
        anim_clock_5 = 1;
        add_box({320, 50, 20, 200, 0});
        const auto p = place_player(0, 0, 23);
        p->x = c.start_x;
        p->state = c.drift == 2 ? 8 : 7;
        p->drift_dir = c.drift;
        p->vy = c.vy;
        terrain(p);
        EXPECT_FLOAT_EQ(p->x, c.end_x);
        EXPECT_FLOAT_EQ(p->vy, c.vy);
        EXPECT_EQ(p->blocked_right + p->blocked_left, 0);
    }
}

// In the final arena of area 7 a kind-0 ceiling drops the player below the screen.
TEST_F(PlayerTerrain, FinalArenaCeiling) {
    for (int progress : {20, 21}) {
        SCOPED_TRACE(progress);
        fresh_world();
        current_area = 7;
        area_progress = progress;
        add_box({280, 80, 60, 10, 0});
        const auto p = place_player(0, 300, 90);
        p->state = 1;
        terrain(p);
        // Either way nothing is under the feet afterwards, and the player starts to fall.
        EXPECT_EQ(p->state, 7);
        EXPECT_FLOAT_EQ(p->y, progress > 20 ? 2000.0f : 91.0f);
    }
}

// The point test: margins to the left and top, the far edges inclusive, coordinates truncated.
TEST_F(PlayerTerrain, PointTestBounds) {
    const TerrainRule& feet = terrain_rules()[6];
    ASSERT_STREQ(feet.name, "feet");
    c_colbox box;
    box.x = 100;
    box.y = 200;
    box.w = 50;
    box.h = 10;
    struct Case {
        float x, y;
        bool inside;
    };
    // The feet point is (x + 8, y + 28) with margins 3 and 7.
    const std::vector<Case> cases = {
        {89.0f, 165.0f, true},    {88.9f, 165.0f, false},  {88.0f, 165.0f, false},  {142.0f, 165.0f, true},
        {142.9f, 165.0f, true},   {143.0f, 165.0f, false}, {100.0f, 164.9f, false}, {100.0f, 182.0f, true},
        {100.0f, 182.9f, true},   {100.0f, 183.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(terrain_point_in_box(c.x, c.y, feet, box), c.inside);
    }
}

// The hit box of each pose; any other pose leaves the box alone.
TEST_F(PlayerTerrain, HitBoxByPose) {
    struct Case {
        int pose;
        int dx, dy, w, h;
    };
    const std::vector<Case> cases = {
        {0, 4, 1, 11, 30}, {1, 2, 10, 15, 16}, {2, -5, 21, 29, 10}, {3, 4, 8, 11, 23}, {4, 2, 200, 15, 18},
        {5, 7, 7, 7, 7},   {-1, 7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        auto p = std::make_shared<c_player>();
        p->box_dx = p->box_dy = p->box_w = p->box_h = 7;
        p->pose = c.pose;
        c_player::set_hit_box(p);
        EXPECT_EQ(p->box_dx, c.dx);
        EXPECT_EQ(p->box_dy, c.dy);
        EXPECT_EQ(p->box_w, c.w);
        EXPECT_EQ(p->box_h, c.h);
    }
}

}  // namespace test_player_terrain
}  // namespace zv

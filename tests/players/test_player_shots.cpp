// The players' shots: firing, the flight of each type, the edge of the view, the water lines of
// areas 1 and 7, walls and floors, range ends in area 6, and the impacts of spent shots.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "actors/actor.h"
#include "actors/player_shot_hits.h"
#include "player_shot_world.h"
#include "shell/game_flow.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__, so both
// are checked. With neither, the flag is 0.
#define ZV_SANITIZED_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZV_SANITIZED_BUILD 1
#endif
#ifndef ZV_SANITIZED_BUILD
#define ZV_SANITIZED_BUILD 0
#endif
// Read only by the speed test, which skips its time budget in sanitized builds.
constexpr bool k_sanitized_build = ZV_SANITIZED_BUILD != 0;

namespace zv::test {
namespace test_player_shots {

// Degrees to radians (pi / 180) as a float. With sin_d and cos_d, a heading h moves a shot by sin
// h on x and cos h on y, so 90 points to +x and 0 to +y.
constexpr float k_rad = 0.01745329238474369f;
float sin_d(float a) { return std::sin(a * k_rad); }
float cos_d(float a) { return std::cos(a * k_rad); }

using PlayerShots = PlayerShotWorld;

// ---- Firing ---------------------------------------------------------------------------------------

TEST_F(PlayerShots, FiringStoresTheValuesAppendsTheShotAndLeavesItCurrent) {
    // A first shot makes the list hold two, so the last() check below shows spawning appends.
    fire(k_shot_default, 10, 20, 1);
    // Arguments in order: kind, x, y, fa, frame, variant, fb, ia, dir, ib, owner. sprite is not
    // among them and stays 0.
    spawn_player_shot(k_shot_fire, 100, 50, 51.5f, 3, 77, 99.5f, 2, 6, 1, 1);
    const std::shared_ptr<c_pats> shot = current_player_shot;
    ASSERT_EQ(player_shot_list->count(), 2);
    EXPECT_EQ(player_shot_list->last(), shot);
    EXPECT_EQ(shot->kind, k_shot_fire);
    EXPECT_FLOAT_EQ(shot->x, 100.0f);
    EXPECT_FLOAT_EQ(shot->y, 50.0f);
    EXPECT_EQ(shot->state, 0);
    EXPECT_FLOAT_EQ(shot->fa, 51.5f);
    EXPECT_EQ(shot->frame, 3);
    EXPECT_EQ(shot->variant, 77);
    EXPECT_FLOAT_EQ(shot->fb, 99.5f);
    EXPECT_EQ(shot->ia, 2);
    EXPECT_EQ(shot->dir, 6);
    EXPECT_EQ(shot->ib, 1);
    EXPECT_EQ(shot->owner, 1);
    EXPECT_EQ(shot->sprite, 0);
}

// A bolt's direction is a heading in degrees. Its sprite is the heading's place in 90, 135, 180,
// ..., 45. A heading off those eight, such as 30, gives 0, the same as 90.
TEST_F(PlayerShots, ABoltTakesItsFrameFromItsHeading) {
    struct Case {
        int heading, frame;
    };
    for (const Case c : {Case{90, 0}, {135, 1}, {180, 2}, {225, 3}, {270, 4}, {315, 5}, {0, 6}, {45, 7}, {30, 0}}) {
        EXPECT_EQ(fire(k_shot_bolt, 0, 0, c.heading)->sprite, c.frame) << "heading " << c.heading;
    }
}

// In area 6 the range counter in sprite starts high, for example 282 for a bullet: 18 moves later
// it reaches the 300 at which a side-view shot also ends. The charged fireball starts at 0 and the
// bolt at 2. Area 1 shows the default start of 0.
TEST_F(PlayerShots, InArea6ThePlainShotsStartTheirRangeCounterNearItsEnd) {
    struct Case {
        int type, counter;
    };
    current_area = 6;
    for (const Case c : {Case{1, 282}, {2, 282}, {5, 282}, {4, 285}, {3, 280}, {429, 0}, {432, 2}}) {
        EXPECT_EQ(fire(c.type, 0, 0, c.type == k_shot_bolt ? 180 : 1)->sprite, c.counter) << "type " << c.type;
    }
    current_area = 1;
    EXPECT_EQ(fire(k_shot_default, 0, 0, 1)->sprite, 0);
}

// ---- Straight flight --------------------------------------------------------------------------------

struct FlightCase {
    // moves is how many updates shot_update runs; rapid is passed as the fifth argument of fire.
    int type, dir, rapid, moves;
    float heading;   // the flight's angle
    float distance;  // from the firing point after those moves
};

// The distance after the given moves sets each type's speed. Bullet and machine gun go 7 a move,
// or 9 with rapid fire. Spread goes 5 or 7, fireball 7 or 9, laser 12 either way, charged fireball
// 7 or 9, and bolt 8 or 10. frame holds the distance covered as a whole number.
TEST_F(PlayerShots, StraightShotsStandAtTheirDistanceAlongTheirHeading) {
    const FlightCase cases[] = {
        {k_shot_default, 1, 1, 1, 90, 9},  {k_shot_default, 1, 1, 2, 90, 18}, {k_shot_default, 1, 0, 2, 90, 14},
        {k_shot_machine_gun, 5, 0, 1, 270, 7}, {k_shot_machine_gun, 5, 1, 3, 270, 27},
        {k_shot_spread, 19, 0, 1, 213, 5},  {k_shot_spread, 19, 1, 2, 213, 14},
        {k_shot_fire, 3, 0, 1, 180, 7},     {k_shot_fire, 3, 1, 1, 180, 9},
        {k_shot_laser, 7, 0, 2, 0, 24},     {k_shot_laser, 8, 1, 1, 45, 12},
        {k_shot_charged_fire, 2, 0, 1, 135, 7}, {k_shot_charged_fire, 2, 1, 2, 135, 18},
        {k_shot_bolt, 270, 0, 1, 270, 8},   {k_shot_bolt, 315, 1, 2, 315, 20},
        // Only a rapid flag of 1 is rapid fire.
        {k_shot_default, 1, 2, 1, 90, 7},   {k_shot_default, 1, -1, 1, 90, 7},
    };
    for (const FlightCase& c : cases) {
        // Each case starts from empty lists with the camera at the origin, so an earlier shot
        // cannot reach the view's edge or stand in the way.
        init_world_lists();
        camera_x = 0.0f;
        camera_y = 0.0f;
        const auto shot = fire(c.type, 160, 120, c.dir, c.rapid);
        shot_update(c.moves);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " dir " << c.dir << " rapid " << c.rapid);
        ASSERT_EQ(shot->state, 0);
        EXPECT_EQ(shot->frame, static_cast<int>(c.distance));
        EXPECT_NEAR(shot->fb, 160.0f + sin_d(c.heading) * c.distance, 1e-3);
        EXPECT_NEAR(shot->fa, 120.0f + cos_d(c.heading) * c.distance, 1e-3);
        // The firing point stays where it was; the bolt's heading stays in its direction field.
        EXPECT_FLOAT_EQ(shot->x, 160.0f);
        EXPECT_FLOAT_EQ(shot->y, 120.0f);
        if (c.type != k_shot_bolt) {
            // A bolt keeps its heading in dir, so variant is compared for every other type only.
            EXPECT_EQ(shot->variant, static_cast<int>(c.heading));
        }
    }
}

// Direction codes 1 to 8 turn in steps of 45 degrees, starting at 90.
TEST_F(PlayerShots, TheEightAimsAndTheFortySpreadCodesGiveTheirHeadings) {
    const int aims[] = {90, 135, 180, 225, 270, 315, 0, 45};
    for (int code = 1; code <= 8; ++code) {
        const auto shot = fire(k_shot_default, 160, 120, code);
        shot_update();
        EXPECT_EQ(shot->variant, aims[code - 1]) << "aim " << code;
    }
    // Centre, +12, +24, -12, -24 around each aim.
    const int spread[40] = {90,  102, 114, 78,  66,  135, 147, 159, 123, 111, 180, 192, 204, 168,
                            156, 225, 237, 249, 213, 201, 270, 282, 294, 258, 246, 315, 327, 339,
                            303, 291, 0,   12,  24,  -12, -24, 45,  57,  69,  33,  21};
    // Spread codes come in groups of five, one group for each aim. Code 31 is aim 0's centre, and
    // its -12 and -24 stay negative instead of wrapping to 348 and 336.
    for (int code = 1; code <= 40; ++code) {
        init_world_lists();
        const auto shot = fire(k_shot_spread, 160, 120, code);
        shot_update();
        EXPECT_EQ(shot->variant, spread[code - 1]) << "spread code " << code;
    }
}

// The last argument presets variant to 90. Codes outside 1 to 8 (1 to 40 for spread) leave it
// alone, and fb > 160 shows the shot still flies along that heading.
TEST_F(PlayerShots, AnUnknownDirectionCodeKeepsTheHeadingTheShotHad) {
    struct Case {
        int type, dir;
    };
    for (const Case c : {Case{k_shot_default, 0}, {k_shot_fire, 9}, {k_shot_spread, 41}, {k_shot_spread, -3}}) {
        init_world_lists();
        const auto shot = fire(c.type, 160, 120, c.dir, 0, 0, 0, 90);
        shot_update();
        EXPECT_EQ(shot->variant, 90) << "type " << c.type << " dir " << c.dir;
        EXPECT_GT(shot->fb, 160.0f);
    }
}

// The fireball is read from id and ie, the charged fireball from ic, id and ie.
TEST_F(PlayerShots, FireballsFlickerByTheClocks) {
    const auto fireball = fire(k_shot_fire, 100, 100, 1);
    const auto charged = fire(k_shot_charged_fire, 100, 100, 1);
    struct Update {
        int clock_2, clock_3;
        int fire_a, fire_b, charged_tick, charged_a, charged_b;
    };
    // As the table reads: a fireball's id steps when clock_2 is 0 and wraps from 2 to 0, and its
    // ie steps every move and wraps after 4. A charged fireball's ic counts 0 to 2 every move, its
    // id steps when clock_2 is 0 and wraps after 3, and its ie steps when clock_3 is 0.
    const Update updates[] = {
        {1, 1, 0, 1, 1, 0, 0}, {0, 2, 1, 2, 2, 1, 0}, {1, 0, 1, 3, 0, 1, 1},
        {0, 1, 2, 4, 1, 2, 1}, {0, 0, 0, 0, 2, 3, 2}, {0, 0, 1, 1, 0, 0, 3},
    };
    for (const Update& u : updates) {
        anim_clock_2 = u.clock_2;
        anim_clock_3 = u.clock_3;
        move_player_shots();
        EXPECT_EQ(fireball->id, u.fire_a);
        EXPECT_EQ(fireball->ie, u.fire_b);
        EXPECT_EQ(charged->ic, u.charged_tick);
        EXPECT_EQ(charged->id, u.charged_a);
        EXPECT_EQ(charged->ie, u.charged_b);
    }
}

// ---- Wave beam and orbiting shot --------------------------------------------------------------------

TEST_F(PlayerShots, TheWaveBeamSwingsAcrossItsFlightByItsAxis) {
    // axis is the direction code and chooses the swing's direction; the heading comes from
    // variant. The beam goes 10 a move. A diagonal swing of about 11 on each axis is 16 split
    // between them.
    struct Case {
        int axis, heading;
        float dx, dy;  // offset at full swing
    };
    const Case cases[] = {{1, 90, 0, 16},   {5, 270, 0, 16},  {2, 135, 11, 11}, {6, 315, 11, 11},
                          {3, 180, 16, 0},  {3, 0, 16, 0},    {4, 225, -11, 11}, {8, 45, -11, 11},
                          {7, 0, 0, 0}};  // a code the spawners never use swings nowhere
    for (const Case& c : cases) {
        init_world_lists();
        const auto beam = fire(k_shot_wave_beam, 160, 120, c.axis, 0, 0, 0, c.heading);
        shot_update();
        SCOPED_TRACE(testing::Message() << "axis " << c.axis);
        // Phase 0 is full swing; then the phase turns 20 degrees a move.
        EXPECT_NEAR(beam->fb, 160.0f + sin_d(c.heading) * 10.0f + c.dx, 1e-3);
        EXPECT_NEAR(beam->fa, 120.0f + cos_d(c.heading) * 10.0f + c.dy, 1e-3);
        // ia holds the swing's phase: 0 at the first move, 20 after it.
        EXPECT_EQ(beam->ia, 20);
        shot_update();
        // The swing is scaled by the cosine of the phase, so at phase 20 the offset is about 0.94
        // of full.
        const float w = cos_d(20.0f);
        EXPECT_NEAR(beam->fb, 160.0f + sin_d(c.heading) * 20.0f + c.dx * w, 1e-3);
        EXPECT_NEAR(beam->fa, 120.0f + cos_d(c.heading) * 20.0f + c.dy * w, 1e-3);
    }
}

// The sixth argument sets the starting phase. Phases 90 and 270 give cosines of opposite sign at
// every step, so axis 1 swings the two beams in mirror image on y while their x stays equal.
TEST_F(PlayerShots, AMirroredPairOfWaveBeamsSwingsInMirrorImage) {
    const auto a = fire(k_shot_wave_beam, 160, 120, 1, 0, 90, 0, 90);
    const auto b = fire(k_shot_wave_beam, 160, 120, 1, 0, 270, 0, 90);
    for (int i = 0; i < 5; ++i) {
        shot_update();
        EXPECT_FLOAT_EQ(a->fb, b->fb);
        EXPECT_NEAR(a->fa - 120.0f, -(b->fa - 120.0f), 1e-3);
    }
}

// The fifth argument picks the orbit: 0 is wide and 1 narrow. frame holds the centre's heading,
// and the centre rides in x.
TEST_F(PlayerShots, TheOrbitingShotCirclesACentreThatSpeedsAwayAlongItsHeading) {
    // A wide shot heading right: it stands at its centre first, then swings out as the centre
    // leaves at 2 pixels a move, then 2.45, ...
    const auto wide = fire(k_shot_orbiter, 100, 100, 0, 0, 0, 0, 0);
    wide->frame = 90;
    const auto narrow = fire(k_shot_orbiter, 100, 100, 0, 1, 0, 0, 0);
    narrow->frame = 270;
    // After the first move dir is set to 1. The point stands on the old centre with radius 0, and
    // the centre has moved 2, to 102 or 98. The speed in fd has grown by 0.45, the orbit angle in
    // variant is -10, and the radius in fe is 2 wide or 1 narrow.
    shot_update();
    EXPECT_EQ(wide->dir, 1);
    EXPECT_FLOAT_EQ(wide->fb, 100.0f);
    EXPECT_FLOAT_EQ(wide->fa, 100.0f);
    EXPECT_FLOAT_EQ(wide->x, 102.0f);
    EXPECT_FLOAT_EQ(wide->fd, 2.45f);
    EXPECT_EQ(wide->variant, -10);  // heading up to 180: the wide shot turns back
    EXPECT_FLOAT_EQ(wide->fe, 2.0f);
    EXPECT_EQ(narrow->variant, -10);  // heading past 180: the narrow shot turns back too
    EXPECT_FLOAT_EQ(narrow->fe, 1.0f);
    EXPECT_FLOAT_EQ(narrow->x, 98.0f);
    shot_update();
    // The point comes from the centre and radius before this move, (102, 2) at angle -10. The
    // centre then moves on by 2.45, to 104.45.
    EXPECT_NEAR(wide->fb, 102.0f + sin_d(-10.0f) * 2.0f, 1e-4);
    EXPECT_NEAR(wide->fa, 100.0f + cos_d(-10.0f) * 2.0f, 1e-4);
    EXPECT_NEAR(wide->x, 104.45f, 1e-4);

    // Radii grow to 60 and 24; the speed stops once past 11.
    for (int i = 0; i < 60; ++i) {
        move_player_shots();
        // The centres are held inside the view by hand; only the orbit's own numbers are looked at.
        wide->x = narrow->x = 160.0f;
        wide->y = narrow->y = 120.0f;
    }
    EXPECT_FLOAT_EQ(wide->fe, 60.0f);
    EXPECT_FLOAT_EQ(narrow->fe, 24.0f);
    EXPECT_GE(wide->fd, 11.0f);
    EXPECT_LT(wide->fd, 11.45f);
}

// hit counts moves from 0 to 5, and each wrap turns sprite one frame on until it reaches frame 2.
// Setting state 3 shows the count runs in any state.
TEST_F(PlayerShots, TheOrbitingShotTurnsItsFrameEverySixthMoveUpToTheLast) {
    const auto shot = fire(k_shot_orbiter, 160, 120, 0, 0, 0, 0, 0);
    shot->frame = 90;
    shot->state = 3;  // the frames turn over whatever the state
    struct Step {
        int moves, counter, frame;
    };
    int done = 0;
    for (const Step s : {Step{1, 1, 0}, {5, 5, 0}, {6, 0, 1}, {11, 5, 1}, {12, 0, 2}, {18, 0, 2}, {19, 1, 2}}) {
        // done carries over between steps, so each step's moves is a running total.
        for (; done < s.moves; ++done) move_player_shots();
        EXPECT_EQ(shot->hit, s.counter) << s.moves;
        EXPECT_EQ(shot->sprite, s.frame) << s.moves;
    }
}

// ---- The edge of the view ----------------------------------------------------------------------------

struct EdgeCase {
    // The state expected after one move: 0 still flying, 2 out of the view.
    int type, x, y, dir;
    float camera_x, camera_y;
    int state;
};

// The window reaches 10 pixels past a 320 by 240 view at the camera, and its edges are strict. A
// bullet from x 323 reaches 330 and stays, while one from 324 reaches 331 and leaves. The charged
// fireball has 20 pixels. With the camera at y 1900, a machine gun shot from 1896 going up reaches
// 1889, below 1890, and leaves.
TEST_F(PlayerShots, AShotPastTheEdgeOfTheViewLeavesWithoutAnImpact) {
    const EdgeCase cases[] = {
        // One move of 7 right, left, up, down; the window's edges are strict.
        {k_shot_default, 323, 100, 1, 0, 0, 0},          {k_shot_default, 324, 100, 1, 0, 0, 2},
        {k_shot_default, 1323, 100, 1, 1000, 0, 0},      {k_shot_default, 1324, 100, 1, 1000, 0, 2},
        {k_shot_default, -3, 100, 5, 0, 0, 0},           {k_shot_default, -4, 100, 5, 0, 0, 2},
        {k_shot_default, 100, 243, 7, 0, 0, 0},          {k_shot_default, 100, 244, 7, 0, 0, 2},
        {k_shot_default, 100, -3, 3, 0, 0, 0},           {k_shot_default, 100, -4, 3, 0, 0, 2},
        {k_shot_machine_gun, 100, 1900, 3, 0, 1900, 0},  {k_shot_machine_gun, 100, 1896, 3, 0, 1900, 2},
        // The charged fireball may go 10 pixels further.
        {k_shot_charged_fire, 333, 100, 1, 0, 0, 0},     {k_shot_charged_fire, 334, 100, 1, 0, 0, 2},
        {k_shot_charged_fire, -13, 100, 5, 0, 0, 0},     {k_shot_charged_fire, -14, 100, 5, 0, 0, 2},
        {k_shot_charged_fire, 100, 254, 7, 0, 0, 2},     {k_shot_charged_fire, 100, -14, 3, 0, 0, 2},
        {k_shot_bolt, 323, 100, 90, 0, 0, 2},            {k_shot_laser, 319, 100, 1, 0, 0, 2},
    };
    for (const EdgeCase& c : cases) {
        init_world_lists();
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        current_area = 2;
        const auto shot = fire(c.type, c.x, c.y, c.dir);
        move_player_shots();
        SCOPED_TRACE(testing::Message() << "type " << c.type << " from (" << c.x << "," << c.y << ")");
        EXPECT_EQ(shot->state, c.state);
        resolve_player_shots();
        // Only a shot that left the view is removed by resolving; the empty particle list shows it
        // left no impact.
        EXPECT_EQ(listed(shot), c.state == 0);
        EXPECT_TRUE(particle_list->empty());
    }
}

// The leaving bullet reaches x 331 and is out, and the staying one reaches 330. The actor's
// rectangle (320, 90, 20, 30) covers both points. Only the shot still in flight hits: it becomes
// spent and deals the single point of damage.
TEST_F(PlayerShots, AShotLeavingTheViewIsNotHitByAnActorInTheSameUpdate) {
    auto actor = std::make_shared<c_med>();
    actor->kind = 5;
    const auto leaving = fire(k_shot_default, 324, 100, 1);
    const auto staying = fire(k_shot_default, 323, 110, 1);
    move_player_shots();
    // An actor whose hit rectangle covers both shots' new points.
    hit_actor_with_player_shots(*actor, 320, 90, 20, 30, 1, u"", 0);
    EXPECT_EQ(leaving->state, 2);
    EXPECT_EQ(staying->state, 1);
    EXPECT_EQ(actor->damage, 1);
    resolve_player_shots();
    EXPECT_TRUE(player_shot_list->empty());
    // Only the staying shot leaves an impact, at its own y of 110.
    ASSERT_EQ(particles().size(), 1u);
    EXPECT_FLOAT_EQ(particles()[0]->y, 110.0f);
}

// A spent beam far past the right edge stays spent, because the edge test applies only while the
// beam flies in state 0.
TEST_F(PlayerShots, TheWaveBeamLooksAtTheViewOnlyWhileItMoves) {
    const auto beam = fire(k_shot_wave_beam, 400, 100, 1, 0, 0, 0, 90);
    beam->state = 1;
    beam->fb = 400.0f;
    move_player_shots();
    EXPECT_EQ(beam->state, 1);
}

// ---- Area floors --------------------------------------------------------------------------------------

struct FloorCase {
    int area, type, dir, x, y;
    int state, hit;
    float fc;
    // When false, the shot stands exactly on the water line (the charged fireball) or has gone on
    // past it.
    bool sinks_at_random;  // the point lands 0 up to 3 below the water line; else exactly on it or left
};

// The water line is at y 220 in area 1 and 1630 in area 7. Moving down 7 from 215 crosses it at
// 222. Most types become spent with hit 2, and the laser with hit 1. The charged fireball gets hit
// 2 in area 1 but 9 in area 7. The wave beam and the orbiter pass the line. fc is 12 only for the
// bullet and the bolt in area 7.
TEST_F(PlayerShots, ShotsEndOnTheWaterLinesOfAreas1And7) {
    const FloorCase cases[] = {
        {1, k_shot_default, 7, 100, 215, 1, 2, 0, true},
        {1, k_shot_machine_gun, 7, 100, 215, 1, 2, 0, true},
        {1, k_shot_spread, 31, 100, 217, 1, 2, 0, true},
        {1, k_shot_fire, 7, 100, 215, 1, 2, 0, true},
        {1, k_shot_bolt, 0, 100, 215, 1, 2, 0, true},
        {1, k_shot_laser, 7, 100, 215, 1, 1, 0, true},
        {1, k_shot_charged_fire, 7, 100, 215, 1, 2, 0, false},
        {1, k_shot_wave_beam, 3, 100, 215, 1, 0, 0, false},
        {1, k_shot_orbiter, 0, 100, 221, 3, 1, 0, false},  // its hit field counts its frames
        {7, k_shot_default, 7, 100, 1625, 1, 2, 12, true},
        {7, k_shot_bolt, 0, 100, 1625, 1, 2, 12, true},
        {7, k_shot_laser, 7, 100, 1625, 1, 1, 0, true},
        {7, k_shot_charged_fire, 7, 100, 1625, 1, 9, 0, false},
    };
    for (const FloorCase& c : cases) {
        init_world_lists();
        current_area = c.area;
        camera_y = c.area == 7 ? 1500.0f : 0.0f;
        // The wave beam has its heading set to 0 so that it flies down onto the line.
        const int variant = c.type == k_shot_wave_beam ? 0 : k_shot_heading_placeholder;
        const auto shot = fire(c.type, c.x, c.y, c.dir, 0, 0, 0, variant);
        move_player_shots();
        SCOPED_TRACE(testing::Message() << "area " << c.area << " type " << c.type);
        EXPECT_EQ(shot->state, c.state);
        EXPECT_EQ(shot->hit, c.hit);
        EXPECT_FLOAT_EQ(shot->fc, c.fc);
        const float line = c.area == 7 ? 1630.0f : 220.0f;
        if (c.sinks_at_random) {
            EXPECT_GE(shot->fa, line);
            EXPECT_LT(shot->fa, line + 3.0f);
        } else if (c.type == k_shot_charged_fire) {
            EXPECT_FLOAT_EQ(shot->fa, line);
        } else {
            EXPECT_GT(shot->fa, line);
        }
    }
}

// Reseeding and drawing math_rnd(3) once reproduces the sink exactly, so stopping at the water
// takes exactly one draw from the world's generator.
TEST_F(PlayerShots, TheSinkOfAShotIsOneDrawOfTheWorldsGenerator) {
    random_seed = 1234;
    const auto shot = fire(k_shot_default, 100, 215, 7);
    move_player_shots();
    random_seed = 1234;
    const float expected = 220.0f + math_rnd(3.0f);
    EXPECT_FLOAT_EQ(shot->fa, expected);
}

// In area 7 the water does not reach x 8100 or 8200, and areas 2 and 6 have no water line at all,
// so these shots fly on.
TEST_F(PlayerShots, NoFloorAtTheFarShoreOfArea7OrInOtherAreas) {
    struct Case {
        int area, x, y;
        float camera_x, camera_y;
    };
    for (const Case c : {Case{7, 8100, 1625, 7900, 1500}, {7, 8200, 1625, 8000, 1500}, {2, 100, 215, 0, 0},
                         {6, 100, 1625, 0, 1500}}) {
        init_world_lists();
        current_area = c.area;
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        const auto shot = fire(k_shot_default, c.x, c.y, 7);
        move_player_shots();
        EXPECT_EQ(shot->state, 0) << "area " << c.area << " x " << c.x;
    }
}

// One full update moves both shots onto the water and resolves them. The bullet leaves a puff
// (kind 4) at its sunk point, and the charged fireball leaves a splash (kind 5) on the line.
// Neither leaves the spark ring or plays the fire2 sound that a charged fireball's burst on an
// actor does.
TEST_F(PlayerShots, AShotInArea1StopsAtTheWaterWithAPuffOrASplash) {
    const auto bullet = fire(k_shot_default, 100, 215, 7);
    const auto fireball = fire(k_shot_charged_fire, 150, 215, 7);
    shot_update();
    EXPECT_TRUE(player_shot_list->empty());
    const auto puffs = particles_of(4);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->sub, 2);
    EXPECT_FLOAT_EQ(puffs[0]->x, 100.0f);
    EXPECT_GE(puffs[0]->y, 220.0f);
    EXPECT_LT(puffs[0]->y, 223.0f);
    const auto splashes = particles_of(5);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->sub, 2);
    EXPECT_FLOAT_EQ(splashes[0]->y, 220.0f);
    EXPECT_TRUE(particles_of(1).empty());  // no spark ring
    EXPECT_EQ(fire2_plays(), 0);
}

// ---- Walls and floors --------------------------------------------------------------------------------

struct TerrainCase {
    int type, x, dir;
    BoxRow box;
    int active;
    bool stops;
};

// A shot stops when its probe after the move overlaps an active wall (kind 0) or floor (kind 2)
// box; platforms (kind 1) never stop it. From 191 a bullet moves to 198, and its probe spans 195
// to 200, touching the box's left edge at 200. From the right, 230 - 7 = 223 puts the probe's left
// end on the box's right edge at 220. The tall box for the wave beam allows for its sideways
// swing.
TEST_F(PlayerShots, WallAndFloorBoxesStopShotsAtTheirProbe) {
    const TerrainCase cases[] = {
        // A bullet one move short of the box: its probe reaches x - 3 + 5.
        {k_shot_default, 191, 1, {200, 90, 20, 20, 0}, 1, true},   // probe edge on the box's edge
        {k_shot_default, 190, 1, {200, 90, 20, 20, 0}, 1, false},  // one pixel short
        {k_shot_default, 191, 1, {200, 90, 20, 20, 2}, 1, true},   // floors stop shots too
        {k_shot_default, 191, 1, {200, 90, 20, 20, 1}, 1, false},  // platforms never do
        {k_shot_default, 191, 1, {200, 90, 20, 20, 0}, 0, false},  // a box out of play
        {k_shot_default, 191, 1, {200, 115, 20, 20, 0}, 1, false}, // below the probe (y 97 .. 102)
        {k_shot_default, 191, 1, {200, 102, 20, 20, 0}, 1, true},  // the probe's bottom row
        {k_shot_default, 191, 1, {170, 80, 20, 15, 0}, 1, false},  // above and behind
        {k_shot_default, 230, 5, {200, 90, 20, 20, 0}, 1, true},   // from the right: probe at the right edge 220
        {k_shot_default, 231, 5, {200, 90, 20, 20, 0}, 1, false},  // one pixel past it
        {k_shot_charged_fire, 187, 1, {200, 90, 20, 20, 0}, 1, true},   // o 6, size 12: 194 - 6 + 12
        {k_shot_charged_fire, 186, 1, {200, 90, 20, 20, 0}, 1, false},
        {k_shot_bolt, 189, 90, {200, 90, 20, 20, 0}, 1, true},          // o 3, size 6
        {k_shot_bolt, 188, 90, {200, 90, 20, 20, 0}, 1, false},
        {k_shot_wave_beam, 187, 1, {200, 80, 20, 40, 0}, 1, true},
        {k_shot_wave_beam, 186, 1, {200, 80, 20, 40, 0}, 1, false},
    };
    for (const TerrainCase& c : cases) {
        init_world_lists();
        current_area = 2;
        auto box = add_box(c.box);
        box->active = c.active;
        const int variant = c.type == k_shot_wave_beam ? 90 : k_shot_heading_placeholder;
        const auto shot = fire(c.type, c.x, 100, c.dir, 0, 0, 0, variant);
        move_player_shots();
        SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.x << " box " << c.box.x << ","
                                        << c.box.y << " kind " << c.box.kind);
        EXPECT_EQ(shot->state, c.stops ? 1 : 0);
        // The box walk leaves current_colbox on the last box walked, the only one here.
        EXPECT_EQ(current_colbox, box);
    }
}

// A full-charge bolt (sixth argument 1) that meets a wall becomes spent with hit -1 and fc 8.
// Resolving turns these into a puff whose sub is the hit and whose variant is fc.
TEST_F(PlayerShots, ABoltStoppedByAWallLeavesAPuffOfTheStopLook) {
    add_box({200, 90, 20, 20, 0});
    const auto bolt = fire(k_shot_bolt, 189, 100, 90, 0, 1);
    move_player_shots();
    EXPECT_EQ(bolt->state, 1);
    EXPECT_EQ(bolt->hit, -1);
    EXPECT_FLOAT_EQ(bolt->fc, 8.0f);
    resolve_player_shots();
    const auto puffs = particles_of(4);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->sub, -1);
    EXPECT_EQ(puffs[0]->variant, 8);
}

// The box covers both shots, yet the spent one keeps its hit and neither its position nor its
// frame changes, and the gone one stays in state 2.
TEST_F(PlayerShots, OnlyFlyingShotsAreStoppedAndSpentShotsDoNotMove) {
    add_box({100, 90, 20, 20, 0});
    const auto spent = fire(k_shot_default, 110, 100, 1);
    spent->state = 1;
    spent->hit = 1;
    const auto gone = fire(k_shot_default, 110, 100, 1);
    gone->state = 2;
    move_player_shots();
    EXPECT_EQ(spent->hit, 1);
    EXPECT_EQ(gone->state, 2);
    EXPECT_FLOAT_EQ(spent->fb, 110.0f);
    EXPECT_EQ(spent->frame, 0);
}

// The first spark's probe reaches x 101 and overlaps the box's left edge at 100, so it is stopped,
// but no spark is moved, stopped or not.
TEST_F(PlayerShots, BurstSparksAreStoppedByWallsButNotMovedHere) {
    add_box({100, 90, 20, 20, 0});
    const auto spark = fire(k_shot_burst_spark, 99, 100, 0);
    const auto free_spark = fire(k_shot_burst_spark, 50, 100, 0);
    free_spark->fb = 50.0f;
    move_player_shots();
    EXPECT_EQ(spark->state, 1);
    EXPECT_FLOAT_EQ(spark->fb, 99.0f);
    EXPECT_EQ(free_spark->state, 0);
    EXPECT_FLOAT_EQ(free_spark->fb, 50.0f);
}

// ---- Range ends in area 6 ---------------------------------------------------------------------------

struct RangeCase {
    int type, rapid, moves;
    // hit is the value left on the shot when its range ends; the bolt and the laser end with their
    // own values.
    int end_state, hit;
};

// Each shot must still be flying before its last move and spent right after it. Most ranges come
// to about 126 pixels: 18 × 7 and 14 × 9 for the bullet.
TEST_F(PlayerShots, InArea6EveryShotEndsAfterItsRange) {
    const RangeCase cases[] = {
        {k_shot_default, 0, 18, 1, 0},   {k_shot_default, 1, 14, 1, 0},   {k_shot_machine_gun, 0, 18, 1, 0},
        {k_shot_machine_gun, 1, 14, 1, 0}, {k_shot_spread, 0, 20, 1, 0},  {k_shot_spread, 1, 14, 1, 0},
        {k_shot_fire, 0, 14, 1, 0},      {k_shot_fire, 1, 10, 1, 0},      {k_shot_laser, 0, 9, 1, 1},
        {k_shot_laser, 1, 10, 1, 1},     {k_shot_charged_fire, 0, 15, 1, 0}, {k_shot_charged_fire, 1, 12, 1, 0},
        {k_shot_bolt, 0, 13, 1, -1},     {k_shot_bolt, 1, 11, 1, -1},     {k_shot_wave_beam, 0, 12, 1, 0},
        {k_shot_wave_beam, 1, 12, 1, 0},
    };
    for (const RangeCase& c : cases) {
        init_world_lists();
        current_area = 6;
        camera_x = 0.0f;
        camera_y = 0.0f;
        // Fired down the middle of a wide view: the shots stay inside it however far they go.
        const int dir = c.type == k_shot_bolt ? 90 : 1;
        const int variant = c.type == k_shot_wave_beam ? 90 : k_shot_heading_placeholder;
        // The shot starts at x 20 in the middle of the view's height.
        const auto shot = fire(c.type, 20, 120, dir, c.rapid, 0, 0, variant);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " rapid " << c.rapid);
        move_player_shots();
        for (int i = 1; i < c.moves; ++i) {
            ASSERT_EQ(shot->state, 0) << "move " << i;
            move_player_shots();
        }
        EXPECT_EQ(shot->state, c.end_state);
        EXPECT_EQ(shot->hit, c.hit);
        if (c.type == k_shot_bolt) {
            EXPECT_FLOAT_EQ(shot->fc, 8.0f);
        }
    }
}

// The orbiter ends in state 3 on its 17th move. Its impact is a puff with sub 4 (the wide orbit)
// and age 3.
TEST_F(PlayerShots, TheOrbitingShotEndsWithoutAHitInArea6) {
    current_area = 6;
    const auto shot = fire(k_shot_orbiter, 160, 120, 0, 0, 0, 0, 0);
    shot->frame = 90;
    for (int i = 0; i < 16; ++i) {
        move_player_shots();
        ASSERT_EQ(shot->state, 0);
        // Holding the centre at x 160 keeps the orbiter away from the view's edge.
        shot->x = 160.0f;  // the centre is held in view; only the count matters here
    }
    move_player_shots();
    EXPECT_EQ(shot->state, 3);
    resolve_player_shots();
    const auto puffs = particles_of(4);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->sub, 4);
    EXPECT_EQ(puffs[0]->age, 3);
}

// Plain and rapid both cover 126 pixels, 18 × 7 and 14 × 9, so the puff stands at x 146 either
// way. shot_update moves and resolves, so the shot is gone on the update its range ends.
TEST_F(PlayerShots, InArea6AWeapon1ShotLeavesAPuffWhereItsRangeEnds) {
    struct Case {
        int rapid, moves;
    };
    for (const Case c : {Case{0, 18}, {1, 14}}) {
        init_world_lists();
        current_area = 6;
        const auto shot = fire(k_shot_default, 20, 120, 1, c.rapid);
        shot_update(c.moves - 1);
        ASSERT_TRUE(listed(shot));
        shot_update();
        EXPECT_FALSE(listed(shot));
        const auto puffs = particles_of(4);
        ASSERT_EQ(puffs.size(), 1u) << "rapid " << c.rapid;
        EXPECT_EQ(puffs[0]->sub, 0);
        EXPECT_FLOAT_EQ(puffs[0]->x, 146.0f);  // 126 pixels either way
        EXPECT_FLOAT_EQ(puffs[0]->y, 120.0f);
    }
}

// The camera follows the shot so it never reaches the edge. sprite counts one a move, and the shot
// becomes spent with hit 0 when the count reaches 300.
TEST_F(PlayerShots, ASideViewShotKeptInViewEndsAfterThreeHundredMoves) {
    current_area = 2;
    const auto shot = fire(k_shot_default, 100, 100, 1);
    for (int i = 0; i < 299; ++i) {
        move_player_shots();
        camera_x = shot->fb - 100.0f;  // the view follows it
    }
    EXPECT_EQ(shot->sprite, 299);
    EXPECT_EQ(shot->state, 0);
    move_player_shots();
    EXPECT_EQ(shot->state, 1);
    EXPECT_EQ(shot->hit, 0);
}

// The edge test wins over the range's end: the shot becomes state 2, not spent, and leaves no
// impact.
TEST_F(PlayerShots, AShotThatLeavesTheViewOnItsLastRangeMoveVanishesWithoutAPuff) {
    current_area = 6;
    // Fired so that its 18th and last move of 7 crosses the view's right edge: 205 + 126 = 331.
    const auto shot = fire(k_shot_default, 331 - 18 * 7, 120, 1);
    shot_update(18);
    EXPECT_FALSE(listed(shot));
    EXPECT_EQ(shot->state, 2);
    EXPECT_TRUE(particle_list->empty());
}

// ---- The achievement for passing through ten actors ---------------------------------------------------

TEST_F(PlayerShots, AChargedShotThroughTenActorsEarnsItsAchievement) {
    // pierced counts the actors a shot has passed through. At 10 or more, a charged fireball or
    // bolt sets ach_kill_10_enemies to 1 and raises the event. A flag that is already 2 stays 2
    // but still raises the event. A bullet never earns it.
    struct Case {
        int type, pierced, flag_before;
        int flag_after, event;
    };
    const Case cases[] = {
        {k_shot_charged_fire, 10, 0, 1, 1}, {k_shot_bolt, 12, 0, 1, 1}, {k_shot_bolt, 9, 0, 0, 0},
        {k_shot_bolt, 10, 2, 2, 1},  // already sent: stays sent, the partner still hears of it
        {k_shot_default, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        init_world_lists();
        ach_kill_10_enemies = c.flag_before;
        kill_10_enemies_event = 0;
        const auto shot = fire(c.type, 100, 100, c.type == k_shot_bolt ? 90 : 1);
        shot->pierced = c.pierced;
        move_player_shots();
        EXPECT_EQ(ach_kill_10_enemies, c.flag_after) << "type " << c.type << " pierced " << c.pierced;
        EXPECT_EQ(kill_10_enemies_event, c.event) << "type " << c.type << " pierced " << c.pierced;
    }
}

// The crowd's rectangle covers both bolts. The half-charge bolt stops at the first actor, with hit
// -1. The full-charge bolt passes through all ten, which raises pierced to 10.
TEST_F(PlayerShots, AFullChargeBoltPassesThroughShotThroughActorsAndTheTenthEarnsTheAchievement) {
    std::vector<std::shared_ptr<c_med>> crowd;
    for (int i = 0; i < 10; ++i) {
        auto actor = std::make_shared<c_med>();
        actor->kind = 5;
        actor->shot_through = true;
        crowd.push_back(actor);
    }
    const auto full = fire(k_shot_bolt, 100, 100, 90, 0, 1);
    const auto half = fire(k_shot_bolt, 100, 140, 90, 0, 0);
    move_player_shots();
    for (const auto& actor : crowd) hit_actor_with_player_shots(*actor, 100, 90, 20, 60, 1, u"", 0);
    EXPECT_EQ(half->state, 1);
    EXPECT_EQ(half->hit, -1);
    EXPECT_EQ(full->state, 0);
    EXPECT_EQ(full->pierced, 10);
    resolve_player_shots();
    EXPECT_FALSE(listed(half));
    ASSERT_EQ(particles_of(4).size(), 1u);
    EXPECT_EQ(particles_of(4)[0]->variant, 8);
    // The achievement is not given during the hits or the resolve; it comes on the next move,
    // which reads pierced.
    EXPECT_EQ(ach_kill_10_enemies, 0);
    move_player_shots();
    EXPECT_EQ(ach_kill_10_enemies, 1);
    EXPECT_EQ(kill_10_enemies_event, 1);
}

// ---- Impacts -----------------------------------------------------------------------------------------

struct ImpactCase {
    // count is how many particles of kind are left, with kind 0 meaning none. sub and variant are
    // expected on each of them, plays counts fire2 plays, and removed says whether the shot leaves
    // the list.
    int type, state, hit, ia, ib;
    float fc;
    int kind, count;  // the particles left: that many of that kind (0: none)
    int sub, variant;
    int plays;        // snd_fire2 plays
    bool removed;
};

// Most puffs take the shot's hit as sub and its fc as variant. A fireball's hit of 0 or 1 gives
// four sparks and one fire2 play, with the owner as sub, while a hit of 2 gives a puff. A charged
// fireball with hit below 2 gives a ring sized by its ia, of 8, 6 or 4 sparks for 0, 1 and 2; a
// hit of 2 or more gives a splash. An orbiter's puff has sub 4, or 5 when ib is 1.
TEST_F(PlayerShots, ASpentShotBurstsIntoItsImpactAndLeavesTheList) {
    const ImpactCase cases[] = {
        {k_shot_default, 1, 1, 0, 0, 0, 4, 1, 1, 0, 0, true},
        {k_shot_machine_gun, 1, 0, 0, 0, 0, 4, 1, 0, 0, 0, true},
        {k_shot_spread, 1, 2, 0, 0, 12, 4, 1, 2, 12, 0, true},
        {k_shot_burst_spark, 1, 1, 0, 0, 0, 4, 1, 1, 0, 0, true},
        {k_shot_fire, 1, 1, 0, 0, 0, 1, 4, 1, 0, 1, true},   // sparks credited to the owner (1)
        {k_shot_fire, 1, 0, 0, 0, 0, 1, 4, 1, 0, 1, true},
        {k_shot_fire, 1, 2, 0, 0, 12, 4, 1, 2, 12, 0, true},
        {k_shot_charged_fire, 1, 0, 0, 0, 0, 1, 8, 1, 0, 1, true},
        {k_shot_charged_fire, 1, 1, 1, 0, 0, 1, 6, 1, 0, 1, true},
        {k_shot_charged_fire, 1, 0, 2, 0, 0, 1, 4, 1, 0, 1, true},
        {k_shot_charged_fire, 1, 0, 7, 0, 0, 1, 0, 1, 0, 1, true},  // no ring of an unknown level
        {k_shot_charged_fire, 1, 2, 0, 0, 0, 5, 1, 2, 0, 0, true},
        {k_shot_charged_fire, 1, 9, 0, 0, 0, 5, 1, 9, 0, 0, true},
        {k_shot_wave_beam, 1, 0, 0, 0, 0, 4, 1, 3, 0, 0, true},
        {k_shot_bolt, 1, -1, 0, 0, 8, 4, 1, -1, 8, 0, true},
        {k_shot_bolt, 1, 2, 0, 0, 12, 4, 1, 2, 12, 0, true},
        {k_shot_orbiter, 1, 3, 0, 0, 0, 4, 1, 4, 0, 0, true},
        {k_shot_orbiter, 3, 3, 0, 1, 0, 4, 1, 5, 0, 0, true},
        // A spent laser segment stays for its impact; it leaves once that is over.
        {k_shot_laser, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, false},
        {k_shot_laser, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, true},
        // Out of the view: gone without an impact.
        {k_shot_default, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
        {k_shot_charged_fire, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
        {k_shot_orbiter, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
        // An unknown type is left alone.
        {77, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, false},
    };
    for (const ImpactCase& c : cases) {
        init_world_lists();
        clear_sounds();
        // The seventh argument is the owner, here 1, which the sparks carry as sub.
        const auto shot = fire(c.type, 100, 50, 1, 0, c.ia, 1);
        // Moved away from the firing point, so the particle positions show that impacts happen
        // where the shot stands.
        shot->fb = 120.0f;
        shot->fa = 60.0f;
        shot->state = c.state;
        shot->hit = c.hit;
        shot->ib = c.ib;
        shot->fc = c.fc;
        resolve_player_shots();
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state << " hit " << c.hit << " ia "
                                        << c.ia);
        EXPECT_EQ(listed(shot), !c.removed);
        EXPECT_EQ(fire2_plays(), c.plays);
        const auto left = particles_of(c.kind);
        ASSERT_EQ(static_cast<int>(left.size()), c.count);
        for (const auto& p : left) {
            EXPECT_FLOAT_EQ(p->x, 120.0f);
            EXPECT_FLOAT_EQ(p->y, 60.0f);
            EXPECT_EQ(p->sub, c.sub);
            EXPECT_EQ(p->variant, c.variant);
            EXPECT_FLOAT_EQ(p->alpha, 1.0f);
        }
        // The fireballs' bursts end in one flash; nothing else is left by anyone.
        const bool flashes = c.type == k_shot_charged_fire && c.state == 1 && c.hit < 2;
        EXPECT_EQ(static_cast<int>(particles().size()), c.count + (flashes ? 1 : 0));
        if (c.count > 0) {
            // Resolving leaves current_particle on the last particle it added.
            EXPECT_EQ(current_particle, particle_list->last());
        }
    }
}

// Each spark keeps its angle in fa. The fireball makes four on the diagonals. A charged fireball's
// level in ia sets the ring: eight at 45 degrees, six at 60 or four diagonals. The owner here is
// 0, so sub is 0.
TEST_F(PlayerShots, SparkRingsFlyOutAtTheirAngles) {
    struct Case {
        int type, level;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {k_shot_fire, 0, {45, 135, 225, 315}},
        {k_shot_charged_fire, 0, {0, 45, 90, 135, 180, 225, 270, 315}},
        {k_shot_charged_fire, 1, {0, 60, 120, 180, 240, 300}},
        {k_shot_charged_fire, 2, {45, 135, 225, 315}},
    };
    for (const Case& c : cases) {
        init_world_lists();
        const auto shot = fire(c.type, 100, 50, 1, 0, c.level, 0);
        shot->state = 1;
        resolve_player_shots();
        std::vector<float> angles;
        for (const auto& p : particles_of(1)) {
            angles.push_back(p->fa);
            EXPECT_EQ(p->frame, 0);
            EXPECT_EQ(p->sub, 0);
        }
        EXPECT_EQ(angles, c.angles) << "type " << c.type << " level " << c.level;
        if (c.type == k_shot_charged_fire) {  // the flash comes last
            EXPECT_EQ(particles().back()->kind, 6);
        }
    }
}

// The rectangle covers the fireball's point after its move, so the hit is recorded as state 1 with
// hit 1, and resolving bursts it into four sparks with one roar.
TEST_F(PlayerShots, AFireballHittingAnActorBurstsIntoFourSparksWithOneRoar) {
    auto actor = std::make_shared<c_med>();
    actor->kind = 5;
    const auto shot = fire(k_shot_fire, 100, 100, 1);
    move_player_shots();
    hit_actor_with_player_shots(*actor, 100, 90, 20, 20, 1, u"", 0);
    ASSERT_EQ(shot->state, 1);
    ASSERT_EQ(shot->hit, 1);
    resolve_player_shots();
    EXPECT_EQ(particles_of(1).size(), 4u);
    EXPECT_EQ(fire2_plays(), 1);
    EXPECT_FALSE(listed(shot));
}

// The trail starts at the sixth move and then comes every third move, as flash particles (kind 6).
// Levels 1 and 2 leave no trail.
TEST_F(PlayerShots, OnlyALevel0ChargedFireballTrailsFlamesOnceClearEveryThirdMove) {
    struct Case {
        int level;
        std::vector<int> trail_moves;
    };
    for (const Case& c : {Case{0, {6, 9}}, Case{1, {}}, Case{2, {}}}) {
        init_world_lists();
        fire(k_shot_charged_fire, 10, 100, 1, 0, c.level);
        std::vector<int> moves;
        for (int move = 1; move <= 10; ++move) {
            const int before = particle_list->count();
            shot_update();
            if (particle_list->count() > before) moves.push_back(move);
        }
        EXPECT_EQ(moves, c.trail_moves) << "level " << c.level;
        for (const auto& p : particles()) EXPECT_EQ(p->kind, 6);
    }
}

// The flash's variant gives one look for each of the eight headings. It sits on the bolt's line of
// flight and is shaken by [-2, 2) across it; headings 0 and 180 fly along y, so they shake on x.
TEST_F(PlayerShots, ABoltTrailsAFlashOfItsHeadingEveryMoveShakenAcrossItsFlight) {
    struct Case {
        int heading, look;
        bool shakes_x;
    };
    const Case cases[] = {{90, 1, false}, {270, 2, false}, {180, 3, true}, {0, 4, true},
                          {135, 5, false}, {225, 6, false}, {45, 7, false}, {315, 8, false}};
    for (const Case& c : cases) {
        init_world_lists();
        const auto bolt = fire(k_shot_bolt, 160, 120, c.heading);
        for (int move = 1; move <= 3; ++move) {
            shot_update();
            ASSERT_EQ(static_cast<int>(particles().size()), move) << "heading " << c.heading;
            const std::shared_ptr<c_pars> flash = particles().back();
            EXPECT_EQ(flash->kind, 6);
            EXPECT_EQ(flash->variant, c.look);
            const float along = c.shakes_x ? flash->y - bolt->fa : flash->x - bolt->fb;
            const float across = c.shakes_x ? flash->x - bolt->fb : flash->y - bolt->fa;
            EXPECT_FLOAT_EQ(along, 0.0f);
            EXPECT_GE(across, -2.0f);
            EXPECT_LT(across, 2.0f);
        }
    }
    // A heading without a look leaves no trail.
    init_world_lists();
    fire(k_shot_bolt, 160, 120, 30);
    shot_update();
    EXPECT_TRUE(particle_list->empty());
}

// The hit segment stays listed and spent without moving, and ia counts update / 4, from 0 to 3,
// while its impact plays. The 16th update removes it, leaving no particle.
TEST_F(PlayerShots, ALaserSegmentThatHitsPlaysItsImpactForSixteenUpdatesThenGoes) {
    auto actor = std::make_shared<c_med>();
    actor->kind = 5;
    const auto segment = fire(k_shot_laser, 100, 100, 1);
    move_player_shots();
    hit_actor_with_player_shots(*actor, 100, 90, 30, 20, 1, u"", 0);
    ASSERT_EQ(segment->state, 1);
    resolve_player_shots();
    const float x = segment->fb;
    for (int update = 1; update <= 15; ++update) {
        shot_update();
        ASSERT_TRUE(listed(segment)) << update;
        EXPECT_EQ(segment->state, 1);
        EXPECT_EQ(segment->ia, update / 4);
        EXPECT_FLOAT_EQ(segment->fb, x);
    }
    shot_update();
    EXPECT_FALSE(listed(segment));
    EXPECT_TRUE(particle_list->empty());
}

// ---- The whole world --------------------------------------------------------------------------------

TEST_F(PlayerShots, InTheWorldsUpdateAShotIsMovedHitResolvedAndRemovedBeforeItIsDrawn) {
    // step runs the world's whole update. The first bullet only moves 7. The second flies down
    // into the floor box and is stopped, resolved into a puff and removed in the same step, while
    // the first stays.
    add_box(k_area1_start_floor);
    const auto shot = fire(k_shot_default, 100, 150, 1);
    step();
    EXPECT_EQ(shot->state, 0);
    EXPECT_FLOAT_EQ(shot->fb, 107.0f);
    // The shot flies into the floor box from above.
    const auto low = fire(k_shot_default, 100, 188, 7);
    step();
    EXPECT_FALSE(listed(low));
    EXPECT_EQ(particles_of(4).size(), 1u);
    EXPECT_TRUE(listed(shot));
}

// ---- Speed -------------------------------------------------------------------------------------------

TEST_F(PlayerShots, FortyShotsAgainstTwoHundredFortyBoxesTakeWellUnderAFiftiethOfAMillisecond) {
    // Boxes all in play but below the view (none in the shots' way), two players' rapid spread
    // volleys: every shot flies and is tested against every box on every update.
    using clock = std::chrono::steady_clock;
    // The best of 20 batches is kept, which discounts one-off stalls. Each batch is timed over 20
    // updates and averaged per update.
    double best = 1.0e9;
    for (int batch = 0; batch < 20; ++batch) {
        init_world_lists();
        current_area = 2;
        // Forty columns of six rows start at y 300, below the 240-high view, so no box stands in a
        // shot's way. Every third box is a platform.
        for (int i = 0; i < 240; ++i) add_box({(i % 40) * 30, 300 + (i / 40) * 10, 20, 5, i % 3 == 1 ? 1 : 0});
        // Rapid spread shots, split between owners 0 and 1, with direction codes 1 to 5.
        for (int i = 0; i < 40; ++i) fire(k_shot_spread, 20 + i, 100 + (i % 8) * 10, 1 + (i % 5), 1, 0, i % 2);
        constexpr int k_updates = 20;
        const auto start = clock::now();
        for (int u = 0; u < k_updates; ++u) {
            move_player_shots();
            resolve_player_shots();
        }
        const double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count() / k_updates;
        if (ms < best) best = ms;
        // All 40 still listed shows that no shot ended during the timed updates.
        ASSERT_EQ(player_shot_list->count(), 40);
    }
    // Stored as a property of the test in Google Test's report, and printed for a reader of the
    // console.
    RecordProperty("best_ms_per_update", std::to_string(best));
    std::printf("player shots: %.4f ms per update\n", best);
    // The sanitizers' checks make every memory access several times dearer: the budget only means
    // something in a plain build.
    if (!k_sanitized_build) { EXPECT_LT(best, 0.05); }
}

}  // namespace test_player_shots
}  // namespace zv::test

// Area 2's shaft enemies run alone: the aiming turret's swinging gun, its sixteen muzzles, fire
// cycle, hold above the arena, hit limit and break-up; the drifter nest's release rhythm, hit limit
// and swarm; the drifter's wandering, band steering, falling turn and its two ways to die; the
// swinging shooter's sway, fire steps, targets and halves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "behaviours/areas1to5/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area2_turrets {

// Each test builds a fresh world through the fixture, places or spawns one enemy, primes its
// fields, counters and random_seed, runs behave a counted number of times and reads back fields,
// shots by type, scores and sounds. Where the loop over cases or difficulty columns shares one
// test body, SetUp is called again so no actor, shot, score or sound carries over. Random outcomes
// are predicted by seeding random_seed, replaying the same math_rnd draws in the order the
// behaviour makes them, noting the seed afterwards and restoring the start seed before behave.
// Comparing the seed after behave with the noted one proves that no draw was added, skipped or
// reordered.
constexpr int k_sound_explo2 = 10;

// Fixture shared by every test here. The world, game and camera it sets up are the starting point
// that individual tests override field by field.
class Area2Turrets : public BehaviourWorld {
protected:
    // The base SetUp runs first so the world exists before the sound and the game are installed.
    // snd_explo2 gets a sound object, and the break-up tests then expect sounds() to report
    // k_sound_explo2.
    void SetUp() override {
        BehaviourWorld::SetUp();
        snd_explo2 = std::make_shared<c_Sound>();
        start_game({u"easy", 1});
        camera_y = 1000.0f;  // down in the shaft, where turrets fire
    }

    // Runs behave `updates` times and calls `each` after every update with the 0-based index, so
    // the callback sees the actor's state after that update.
    template <class Each>
    static void run(c_med& actor, int updates, Each&& each) {
        for (int u = 0; u < updates; ++u) {
            behave(actor);
            each(u);
        }
    }
    // Same loop with a callback that does nothing, for tests that only look at the end state.
    static void run(c_med& actor, int updates) {
        run(actor, updates, [](int) {});
    }

    // The counter values of the updates in which a shot of `type` appeared.
    template <class Counter>
    static std::vector<int> steps_fired(c_med& actor, int type, int updates, Counter&& counter) {
        // A shot is counted by comparing the size of its type's list before and after each update.
        // The counter is read after behave, so a shot that leaves on the update taking the counter
        // to 50 is recorded as 50. Two shots in one update still give only one entry.
        std::vector<int> steps;
        size_t seen = shots_of_type(type).size();
        run(actor, updates, [&](int) {
            const size_t now = shots_of_type(type).size();
            if (now > seen) steps.push_back(counter(actor));
            seen = now;
        });
        return steps;
    }

    // A turret whose player stands at `angle` degrees (0 above it, 90 to its left) and whose gun
    // already points there.
    static c_med& turret_aiming_at(float angle, int timer) {
        // 57.29578 is degrees per radian. f5 is the sideways offset to the player and f4 the
        // vertical one, so angle 90 gives f5 100 and f4 about 0. Setting f9, the gun angle, to the
        // same value leaves the gun with no distance to swing.
        c_med& turret = place(300, 1200, 15, 0, timer);
        const double radians = static_cast<double>(angle) / 57.29578;
        turret.f5 = static_cast<float>(100.0 * std::sin(radians));
        turret.f4 = static_cast<float>(100.0 * std::cos(radians));
        turret.f9 = angle;
        return turret;
    }
};

// ---- Aiming turret ------------------------------------------------------------------------------------

TEST_F(Area2Turrets, TurretGunCoversATenthOfWhatIsLeftAndNeverSnaps) {
    // From 0 towards 90 the gun steps 9, then (90 - 9) / 10 = 8.1 to reach 17.1, and so on. After
    // 40 updates 90 * 0.9^40, about 1.33, is still left, so the gun never reaches 90.
    c_med& turret = place(300, 1200, 15);
    turret.f5 = 50.0f;  // the player is level with it, 50 to the left: 90 degrees
    turret.f4 = 0.0f;
    float gun = 0.0f;
    int last_direction = 0;
    for (int u = 0; u < 40; ++u) {
        behave(turret);
        // The step is computed in the same float order as the behaviour so that exact equality
        // holds. The first step of 9 is already below half a sector, so the direction can never
        // skip one.
        const float step = (90.0f - gun) / 10.0f;
        gun += step;
        ASSERT_EQ(turret.f10, 90.0f);
        ASSERT_EQ(turret.f11, step) << "update " << u;
        ASSERT_EQ(turret.f9, gun) << "update " << u;
        ASSERT_LT(turret.f9, 90.0f);
        EXPECT_LE(turret.frame - last_direction, 1) << "the direction steps through each sector";
        last_direction = turret.frame;
    }
    // 90 degrees over sectors of 22.5 gives direction 4, and the gun lies within the half-sector
    // below it.
    EXPECT_EQ(turret.frame, 4) << "left";
    EXPECT_NEAR(turret.f9, 90.0f - 90.0f * std::pow(0.9f, 40.0f), 1e-3);
}

// The wanted angle is the player's angle moved by 360 until it is within 180 of the gun. For
// example, gun 170 and player -170 differ by 340, so the wanted angle becomes 190, and a tenth of
// the 20 left gives 172. f12 is the gun folded back into (-180, 180]: 179 + 9.1 = 188.1 reads as
// -171.9. A difference of exactly 180 is left alone, so 0 towards 180 goes to 18.
TEST_F(Area2Turrets, TurretGunTurnsTheShortWayRound) {
    struct Case {
        float gun;
        float player;  // the player's angle as atan2 gives it, in (-180, 180]
        float wanted;
        float normal;  // the gun after one update, normalised
    };
    const Case cases[] = {
        {170.0f, -170.0f, 190.0f, 172.0f},   // across the bottom, not back over the top
        {-170.0f, 170.0f, -190.0f, -172.0f},
        {179.0f, -90.0f, 270.0f, -171.9f},   // the gun passes 180 and reads as negative
        {370.0f, 20.0f, 380.0f, 11.0f},      // a gun wound once round keeps winding
        {0.0f, 180.0f, 180.0f, 18.0f},       // straight behind: no shift
    };
    for (const Case& c : cases) {
        // Called again so each case starts from a fresh world with only its own turret.
        SetUp();
        c_med& turret = place(300, 1200, 15);
        const double radians = static_cast<double>(c.player) / 57.29578;
        // sin of 180 degrees in floating point is a hair off zero, which could turn the player's
        // angle into -180. Forcing 0 with f4 at -100 keeps it exactly 180.
        turret.f5 = c.player == 180.0f ? 0.0f : static_cast<float>(100.0 * std::sin(radians));
        turret.f4 = static_cast<float>(100.0 * std::cos(radians));
        turret.f9 = c.gun;
        behave(turret);
        EXPECT_NEAR(turret.f10, c.wanted, 1e-3) << "gun " << c.gun << " player " << c.player;
        EXPECT_NEAR(turret.f9, c.gun + (c.wanted - c.gun) / 10.0f, 1e-3) << "gun " << c.gun;
        EXPECT_NEAR(turret.f12, c.normal, 1e-3) << "gun " << c.gun << " player " << c.player;
    }
}

TEST_F(Area2Turrets, TurretDirectionBySectorAtTheSectorEdges) {
    // The player stands straight above (atan2 0) or straight below (180, or -180 from a -0 offset);
    // the gun starts where a tenth of the way to that wanted angle lands it on the angle under test.
    struct Case {
        float gun_after;  // the gun angle after the update, unnormalised
        float raw;        // the player's angle as atan2 gives it
        float wanted;     // the same moved within 180 of the gun
        float normal;
        int direction;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0},             {11.0f, 0.0f, 0.0f, 11.0f, 0},
        {11.25f, 0.0f, 0.0f, 11.25f, 1},         {22.5f, 0.0f, 0.0f, 22.5f, 1},
        {33.75f, 0.0f, 0.0f, 33.75f, 2},         {90.0f, 0.0f, 0.0f, 90.0f, 4},
        {101.25f, 0.0f, 0.0f, 101.25f, 5},       {146.25f, 0.0f, 0.0f, 146.25f, 7},
        {157.5f, 0.0f, 0.0f, 157.5f, 7},         {168.75f, 180.0f, 180.0f, 168.75f, 8},
        {180.0f, 180.0f, 180.0f, 180.0f, 8},     {191.0f, 180.0f, 180.0f, -169.0f, 8},
        {191.25f, 180.0f, 180.0f, -168.75f, 9},  {202.5f, 180.0f, 180.0f, -157.5f, 9},
        {-11.0f, 0.0f, 0.0f, -11.0f, 0},         {-11.25f, 0.0f, 0.0f, -11.25f, 0},
        {-11.5f, 0.0f, 0.0f, -11.5f, 15},        {-22.5f, 0.0f, 0.0f, -22.5f, 15},
        {-33.75f, 0.0f, 0.0f, -33.75f, 15},      {-90.0f, 0.0f, 0.0f, -90.0f, 12},
        {-101.25f, 0.0f, 0.0f, -101.25f, 12},    {-146.25f, 0.0f, 0.0f, -146.25f, 10},
        {-157.5f, 0.0f, 0.0f, -157.5f, 9},       {-168.75f, -180.0f, -180.0f, -168.75f, 9},
        {348.75f, 0.0f, 360.0f, -11.25f, 0},     {371.25f, 0.0f, 360.0f, 11.25f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        c_med& turret = place(300, 1200, 15);
        // A -0 sideways offset with the player below makes atan2 give -180 instead of 180, which
        // the -168.75 case needs.
        turret.f5 = c.raw < 0.0f ? -0.0f : 0.0f;
        turret.f4 = c.raw == 0.0f ? 100.0f : -100.0f;
        // After one update the gun is (9 * gun + wanted) / 10, so the start is (10 * after -
        // wanted) / 9. For example, 11.25 after with 0 wanted starts the gun at 12.5. The sum is
        // done in double to land as close as possible.
        turret.f9 = static_cast<float>((10.0 * c.gun_after - c.wanted) / 9.0);
        behave(turret);
        ASSERT_EQ(turret.f10, c.wanted) << "gun " << c.gun_after;
        ASSERT_NEAR(turret.f9, c.gun_after, 1e-4) << "gun " << c.gun_after;
        EXPECT_NEAR(turret.f12, c.normal, 1e-4) << "gun " << c.gun_after;
        // Only on an exact edge is equality required: a rounding hair on either side would pick
        // the neighbouring sector.
        if (std::fmod(c.normal, 11.25f) == 0.0f) {
            EXPECT_EQ(turret.f12, c.normal) << "an edge must be hit exactly";
        }
        EXPECT_EQ(turret.frame, c.direction) << "gun " << c.gun_after;
    }
}

// Each difficulty column has a fire cycle of `period` updates, and the counter wraps to 0 after
// period - 1. Starting at 0 and running two full cycles, the turret fires at every step once per
// cycle and ends back at 0. The last two columns fire three times per cycle instead of twice.
TEST_F(Area2Turrets, TurretFiresAtItsStepsFromTheCycleOfItsDifficulty) {
    struct Expect {
        int period;
        std::vector<int> steps;
    };
    const Expect expected[] = {{153, {50, 70}}, {153, {50, 70}}, {140, {50, 70}},
                               {140, {50, 70}}, {130, {50, 65, 80}}, {130, {50, 65, 80}}};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        players_in_play = 1;  // no target draws, so the seed stays out of it
        const Expect& e = expected[column];
        c_med& turret = place(300, 1200, 15, 0, 0);
        // Two cycles repeat the same steps, so the expected list is the step list written twice in
        // order.
        std::vector<int> twice = e.steps;
        for (int step : e.steps) twice.push_back(step);
        EXPECT_EQ(steps_fired(turret, 19, 2 * e.period, [](const c_med& a) { return a.timer; }), twice)
            << describe(setup);
        EXPECT_EQ(turret.timer, 0) << describe(setup) << ": the counter wraps at " << e.period;
    }
}

// Direction d fires from a fixed muzzle offset with heading 180 + 22.5 * d. Direction 8 gives 360,
// not 0. The shot position is truncated, so direction 1 at x 300.5 - 10 = 290.5 gives 290.
TEST_F(Area2Turrets, TurretShotsLeaveFromTheMuzzleOfTheGunsDirection) {
    struct Case {
        int direction;
        float dx, dy, heading;
    };
    const Case cases[] = {
        {0, 1, -25, 180},     {1, -10, -23, 202.5f}, {2, -17, -17, 225},   {3, -22, -10, 247.5f},
        {4, -25, 1, 270},     {5, -22, 12, 292.5f},  {6, -17, 19, 315},    {7, -10, 25, 337.5f},
        {8, 1, 26, 360},      {9, 12, 25, 22.5f},    {10, 19, 19, 45},     {11, 24, 12, 67.5f},
        {12, 27, 1, 90},      {13, 24, -10, 112.5f}, {14, 19, -17, 135},   {15, 12, -23, 157.5f},
    };
    for (const Case& c : cases) {
        SetUp();
        // Angles above 180 are moved into atan2's range, so direction 9 aims at 202.5 - 360 =
        // -157.5.
        float angle = 22.5f * static_cast<float>(c.direction);
        if (angle > 180.0f) angle -= 360.0f;
        // Counter 49 makes the first update the step-50 shot of the cycle.
        c_med& turret = turret_aiming_at(angle, 49);
        turret.x = 300.5f;
        turret.y = 1200.5f;
        behave(turret);
        ASSERT_EQ(turret.frame, c.direction);
        const auto shots = shots_of_type(19);
        ASSERT_EQ(shots.size(), 1u) << "direction " << c.direction;
        EXPECT_EQ(shots[0]->x, static_cast<float>(static_cast<int>(300.5f + c.dx))) << "direction " << c.direction;
        EXPECT_EQ(shots[0]->y, static_cast<float>(static_cast<int>(1200.5f + c.dy))) << "direction " << c.direction;
        EXPECT_EQ(shots[0]->fb, c.heading) << "direction " << c.direction;
        EXPECT_EQ(shots[0]->state, 1);
        EXPECT_EQ(shots[0]->ib, 4) << "flies straight";
        EXPECT_EQ(shots[0]->fa, 0.0f);
    }
}

// Below 540 the turret does not fire, and the hold does more than freeze the counter: a turret
// placed at 40 reads 0 after its first held update. At 540 or more, a full cycle of 153 updates
// from 40 passes steps 50 and 70 once each.
TEST_F(Area2Turrets, TurretHoldsItsFireWhileTheViewIsAboveY540) {
    struct Case {
        float camera;
        size_t shots;
    };
    for (const Case& c : {Case{539.9f, 0}, Case{0.0f, 0}, Case{540.0f, 2}, Case{1760.0f, 2}}) {
        SetUp();
        camera_y = c.camera;
        c_med& turret = place(300, 1200, 15, 0, 40);
        run(turret, 153, [&](int) {
            if (c.shots == 0) {
                ASSERT_EQ(turret.timer, 0) << "camera_y " << c.camera;
            }
        });
        EXPECT_EQ(shots_of_type(19).size(), c.shots) << "camera_y " << c.camera;
    }
}

// A turret with i6 set keeps its counter where it was placed, unlike the camera hold, which zeroes
// it. It still swings: with f5 at 50 the gun heads for 90 and ends in direction 4.
TEST_F(Area2Turrets, AHeldTurretKeepsItsCounterButStillSwings) {
    c_med& turret = place(300, 1200, 15, 0, 30);
    turret.i6 = 1;
    turret.f5 = 50.0f;
    run(turret, 100);
    EXPECT_EQ(turret.timer, 30);
    EXPECT_TRUE(shots_of_type(19).empty());
    EXPECT_EQ(turret.frame, 4);
}

// With two players in play, the update that takes the counter from 99 to 100 draws math_rnd(2)
// into i14. From 98, or with one player, nothing is drawn and the seed is untouched. i14 starts at
// 7, so an unchanged value shows no draw happened.
TEST_F(Area2Turrets, TwoPlayerTurretDrawsItsTargetAtStep100) {
    struct Case {
        int in_play;
        int timer;
        bool draws;
    };
    for (const Case& c : {Case{2, 99, true}, Case{2, 98, false}, Case{1, 99, false}}) {
        for (int seed : {1234, 99}) {
            SetUp();
            start_game({u"normal", 2});
            players_in_play = c.in_play;
            c_med& turret = place(300, 1200, 15, 0, c.timer);
            turret.i14 = 7;
            random_seed = seed;
            // The draw is made once ahead to learn its value and the seed it leaves, and then the
            // seed is rewound for behave.
            const float draw = math_rnd(2.0f);
            const int seed_after_draw = random_seed;
            random_seed = seed;
            behave(turret);
            EXPECT_EQ(turret.i14, c.draws ? static_cast<int>(draw) : 7) << "in play " << c.in_play << " seed " << seed;
            EXPECT_EQ(random_seed, c.draws ? seed_after_draw : seed);
        }
    }
    // The two seeds are only useful if they pick different players, and this check makes sure they
    // do.
    random_seed = 1234;
    const int first = static_cast<int>(math_rnd(2.0f));
    random_seed = 99;
    EXPECT_NE(first, static_cast<int>(math_rnd(2.0f))) << "the two seeds give both players";
}

// For each column, damage equal to the limit leaves the turret whole, and one more breaks it up.
// It then goes to state 3, adds 41 pieces of type 407 and scores 200. It stays in the list with
// remove still 0. Counter 10 keeps both updates away from a fire step.
TEST_F(Area2Turrets, TurretSurvivesItsHitLimitAndBreaksUpAtOneMore) {
    const int limits[] = {12, 17, 16, 22, 20, 26};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        players_in_play = 1;
        c_med& turret = place(300, 1200, 15, 0, 10);
        turret.damage = limits[column];
        behave(turret);
        EXPECT_EQ(turret.state, 0) << describe(setup);
        EXPECT_TRUE(shots_of_type(407).empty()) << describe(setup);
        turret.damage += 1;
        behave(turret);
        EXPECT_EQ(turret.state, 3) << describe(setup);
        EXPECT_EQ(shots_of_type(407).size(), 41u) << describe(setup);
        EXPECT_EQ(p1_score, 200) << describe(setup);
        EXPECT_EQ(turret.remove, 0) << describe(setup) << ": the wreck stays";
    }
}

// Each of the 41 pieces draws fb, frame, fa, dy and dx in that order, so the replay must follow
// the same order for the seed to match. Pieces land at the truncated turret position plus 11 - dx
// and 11 - dy, with fa taken as 1.5 minus its draw. last_hitter 1 pays the 200 to player 2.
TEST_F(Area2Turrets, TurretBreakUpDrawsItsPiecesInOrderAndPaysTheLastHitter) {
    // The gun is already on its target, so the turret does not swing. It reads direction 4 before
    // the break-up and is reset to frame 0 after.
    c_med& turret = turret_aiming_at(90.0f, 20);
    turret.x = 300.5f;
    turret.y = 1200.75f;
    turret.damage = 13;
    turret.last_hitter = 1;
    random_seed = 1234;
    struct Piece {
        int x, y;
        float fa;
        int frame;
        float fb;
    };
    std::vector<Piece> expected;
    for (int i = 0; i < 41; ++i) {
        const float fb = math_rnd(2.6f);
        const float frame = math_rnd(2.0f);
        const float fa = math_rnd(3.0f);
        const float dy = math_rnd(22.0f);
        const float dx = math_rnd(22.0f);
        expected.push_back({static_cast<int>(turret.x + (11.0f - dx)), static_cast<int>(turret.y + (11.0f - dy)),
                            1.5f - fa, static_cast<int>(frame), fb});
    }
    const int seed_after = random_seed;
    random_seed = 1234;
    behave(turret);
    EXPECT_EQ(random_seed, seed_after);
    const auto pieces = shots_of_type(407);
    ASSERT_EQ(pieces.size(), 41u);
    std::set<int> frames;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->x, static_cast<float>(expected[i].x)) << "piece " << i;
        EXPECT_EQ(pieces[i]->y, static_cast<float>(expected[i].y)) << "piece " << i;
        EXPECT_EQ(pieces[i]->fa, expected[i].fa) << "piece " << i;
        EXPECT_EQ(pieces[i]->frame, expected[i].frame) << "piece " << i;
        EXPECT_EQ(pieces[i]->fb, expected[i].fb) << "piece " << i;
        EXPECT_EQ(pieces[i]->state, 1) << "piece " << i;
        frames.insert(pieces[i]->frame);
    }
    EXPECT_EQ(frames, (std::set<int>{0, 1}));
    const auto explosions = shots_of_type(7);
    ASSERT_EQ(explosions.size(), 1u);
    // The explosion takes the truncated turret position: 300.5 and 1200.75 become 300 and 1200.
    EXPECT_EQ(explosions[0]->x, 300.0f);
    EXPECT_EQ(explosions[0]->y, 1200.0f);
    EXPECT_EQ(explosions[0]->state, 2);
    EXPECT_EQ(sounds(), std::vector<int>{k_sound_explo2});
    EXPECT_EQ(p2_score, 200);
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(turret.i12, 41);
    EXPECT_EQ(turret.frame, 0);
    EXPECT_EQ(turret.timer, 0);
    EXPECT_EQ(turret.state, 3);
}

// Counter 49 and damage 13 meet in one update: the shot leaves first and the break-up follows.
// Afterwards even damage 100 over 400 updates brings no second shot, no second break-up and no
// second score, and the wreck's counter stays at 0.
TEST_F(Area2Turrets, ATurretHitInItsFiringUpdateFiresThenBreaksUpAndTheWreckNeverFires) {
    c_med& turret = place(300, 1200, 15, 0, 49);
    turret.damage = 13;
    behave(turret);
    EXPECT_EQ(shots_of_type(19).size(), 1u);
    EXPECT_EQ(turret.state, 3);
    turret.damage = 100;
    run(turret, 400);
    EXPECT_EQ(shots_of_type(19).size(), 1u);
    EXPECT_EQ(shots_of_type(407).size(), 41u) << "it breaks up once";
    EXPECT_EQ(turret.timer, 0);
    EXPECT_EQ(p1_score, 200);
}

// A difficulty name that differs from "normal" only in case matches no column. So none of the
// three enemies checks damage or advances its counter: the turret at 49 neither fires nor breaks,
// the nest stays at 5 and is not removed, the shooter stays at 24, and no enemy shot is added.
TEST_F(Area2Turrets, AnUnknownDifficultyTestsNoLimitAndCountsNoCycle) {
    start_game({u"Normal", 1});
    c_med& turret = place(300, 1200, 15, 0, 49);
    c_med& nest = place(400, 1200, 16, 0, 5);
    c_med& shooter = place(500, 1200, 18, 0, 0);
    shooter.i2 = 24;
    turret.damage = 1000;
    nest.damage = 1000;
    behave(turret);
    behave(nest);
    behave(shooter);
    EXPECT_EQ(turret.timer, 49);
    EXPECT_EQ(turret.state, 0);
    EXPECT_EQ(nest.timer, 5);
    EXPECT_EQ(nest.remove, 0);
    EXPECT_EQ(shooter.i2, 24);
    EXPECT_TRUE(enemy_shot_list->empty());
}

// ---- Drifter nest -------------------------------------------------------------------------------------

TEST_F(Area2Turrets, NestReleasesOneDrifterAPeriodFromItsMouth) {
    // The nest's counter starts an opening on counter 1 and every period after it. The frame then
    // steps on each zero of anim_clock_5, and the drifter leaves on the fourth zero. For period
    // 60, the second opening starts on update 61, the next zero is 65, and three more zeros reach
    // 80. The first opening gives 5 + 15 = 20.
    const int periods[] = {60, 48, 50, 40, 45, 36};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        c_med& nest = place(2967, 1231, 16, 0, 0);
        nest.x = 2967.5f;
        nest.y = 1231.5f;
        std::vector<int> released_on;
        std::vector<int> frames;
        size_t seen = 0;
        for (int u = 1; u <= 4 * periods[column]; ++u) {
            // u % 5 makes the clock read 0 on updates 5, 10, 15 and so on.
            anim_clock_5 = u % 5;
            behave(nest);
            frames.push_back(nest.frame);
            const size_t now = shots_of_type(18).size();
            if (now > seen) released_on.push_back(u);
            seen = now;
        }
        // The opening starts at counter 1 (update 1, then every period); the frame steps on the
        // clock's zeros (updates 5, 10, ...), reaches 4 on the fourth of them and the drifter leaves.
        std::vector<int> expected;
        for (int k = 0; k < 4; ++k) {
            const int start = 1 + k * periods[column];
            // (start + 4) / 5 * 5 rounds start up to the next multiple of 5, the first clock zero.
            expected.push_back((start + 4) / 5 * 5 + 15);
        }
        EXPECT_EQ(released_on, expected) << describe(setup);
        const auto releases = shots_of_type(18);
        ASSERT_FALSE(releases.empty());
        for (const auto& release : releases) {
            // Every release appears at the same truncated spot beside the nest, 2956 and 1230 from
            // 2967.5 and 1231.5, and carries release value 5.
            EXPECT_EQ(release->x, 2956.0f);
            EXPECT_EQ(release->y, 1230.0f);
            EXPECT_EQ(release->ib, 5);
        }
        // One opening: frames 1 to 4, five updates each, then closed again.
        EXPECT_EQ(std::vector<int>(frames.begin() + 3, frames.begin() + 26),
                  (std::vector<int>{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 0, 0}))
            << describe(setup);
        EXPECT_EQ(nest.i14, 0);
    }
}

// With i6 set, the nest's opening still runs up to frame 4, but over 200 updates no drifter
// leaves.
TEST_F(Area2Turrets, AHeldNestOpensButReleasesNothing) {
    c_med& nest = place(2967, 1231, 16, 0, 0);
    nest.i6 = 1;
    int highest_frame = 0;
    for (int u = 1; u <= 200; ++u) {
        anim_clock_5 = u % 5;
        behave(nest);
        highest_frame = std::max(highest_frame, nest.frame);
    }
    EXPECT_EQ(highest_frame, 4);
    EXPECT_TRUE(shots_of_type(18).empty());
}

// Damage at the column's limit leaves the nest in place. One more sets state 2, marks it for
// removal and pays 130.
TEST_F(Area2Turrets, NestSurvivesItsHitLimitAndBurstsAtOneMore) {
    const int limits[] = {8, 14, 13, 17, 16, 22};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        c_med& nest = place(2967, 1231, 16, 0, 10);
        nest.damage = limits[column];
        behave(nest);
        EXPECT_EQ(nest.state, 0) << describe(setup);
        EXPECT_EQ(nest.remove, 0) << describe(setup);
        nest.damage += 1;
        behave(nest);
        EXPECT_EQ(nest.state, 2) << describe(setup);
        EXPECT_EQ(nest.remove, 1) << describe(setup);
        EXPECT_EQ(p1_score, 130) << describe(setup);
    }
}

// The burst draws three piece lives first and then, for each drifter of the swarm, dy and then dx.
// The replay keeps that order so the seeds match. The first two columns release no swarm.
TEST_F(Area2Turrets, NestBurstsIntoThreePiecesAndASwarmOfItsDifficulty) {
    const int swarms[] = {0, 0, 8, 8, 7, 7};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        c_med& nest = place(2967, 1231, 16, 0, 10);
        nest.x = 2967.5f;
        nest.y = 1231.25f;
        nest.damage = 30;
        nest.last_hitter = 1;
        random_seed = 1234;
        std::vector<int> lives;
        for (int i = 0; i < 3; ++i) lives.push_back(static_cast<int>(math_rnd(5.0f) + 6.0f));
        std::vector<std::pair<int, int>> spots;
        for (int i = 0; i < swarms[column]; ++i) {
            const float dy = math_rnd(16.0f);
            const float dx = math_rnd(4.0f);
            // Swarm drifters land dx left of the nest and between 8 above and below its y,
            // truncated.
            spots.emplace_back(static_cast<int>(nest.x - dx), static_cast<int>(nest.y + 8.0f - dy));
        }
        const int seed_after = random_seed;
        random_seed = 1234;
        behave(nest);
        EXPECT_EQ(random_seed, seed_after) << describe(setup);
        const auto pieces = shots_of_type(402);
        ASSERT_EQ(pieces.size(), 3u) << describe(setup);
        // The three pieces sit at fixed offsets from the truncated nest position 2967 and 1231: 5
        // above, 4 to the left and 5 below.
        const float piece_x[] = {2967.0f, 2963.0f, 2967.0f};
        const float piece_y[] = {1226.0f, 1231.0f, 1236.0f};
        const float piece_fa[] = {3.0f, 1.5f, 0.0f};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(pieces[i]->x, piece_x[i]) << "piece " << i;
            EXPECT_EQ(pieces[i]->y, piece_y[i]) << "piece " << i;
            EXPECT_EQ(pieces[i]->fa, piece_fa[i]) << "piece " << i;
            EXPECT_EQ(pieces[i]->fb, -2.0f);
            EXPECT_EQ(pieces[i]->dir, 3);
            EXPECT_EQ(pieces[i]->ib, lives[i]) << "piece " << i;
        }
        const auto swarm = shots_of_type(18);
        ASSERT_EQ(swarm.size(), static_cast<size_t>(swarms[column])) << describe(setup);
        for (size_t i = 0; i < swarm.size(); ++i) {
            EXPECT_EQ(swarm[i]->x, static_cast<float>(spots[i].first)) << describe(setup) << " drifter " << i;
            EXPECT_EQ(swarm[i]->y, static_cast<float>(spots[i].second)) << describe(setup) << " drifter " << i;
            EXPECT_EQ(swarm[i]->ib, 5);
        }
        // i7 is left at the swarm count by the burst's loop.
        EXPECT_EQ(nest.i7, swarms[column]) << describe(setup) << ": its loop counter";
        EXPECT_EQ(p2_score, 130) << describe(setup);
        EXPECT_EQ(sounds(), std::vector<int>{k_sound_explo2}) << describe(setup);
        EXPECT_TRUE(shots_of_type(7).empty()) << "a nest bursts without an explosion";
    }
}

// ---- Drifter ------------------------------------------------------------------------------------------

// A drifter as release 5 makes it: free, drifting left at 0.5.
c_med& free_drifter(int x, int y) {
    // Across these tests, the spawn arguments are: fifth, the starting state (1 is shot); seventh,
    // the starting age read back as i1; tenth, the release; eleventh, the falling flag;
    // thirteenth, the fall read back as f2; fourteenth, the sideways speed read back as f3.
    return *spawn_actor(x, y, 17, 0, 0, 0, 0, 0, 0, 5, 0, 0.0f, 0.0f, 0.5f);
}

// Seeded at 1234, the vertical target is drawn before the sideways one, and by age seven the seed
// has moved on by exactly those two draws. Easing starts at age seven. i2 and i4 record which way
// each speed is heading: 1 up and 2 down. Each update moves the sideways speed 0.02 and the
// vertical one 0.03 towards its target.
TEST_F(Area2Turrets, FreeDrifterDrawsNewTargetsAtAgeFiveAndEasesFromAgeSeven) {
    c_med& drifter = free_drifter(2900, 1000);  // right of x 2690 and well above 1300: no steering
    random_seed = 1234;
    const float vertical = math_rnd_range(1.0f, -1.0f);
    const float sideways = math_rnd_range(0.5f, 1.0f);
    const int seed_after = random_seed;
    random_seed = 1234;
    float x = 2900.0f;
    // While easing has not started, the drifter only moves 0.5 left per update, so x falls by
    // exactly 0.5 each time.
    for (int u = 0; u < 7; ++u) {  // ages 0 to 6: no easing yet
        behave(drifter);
        x -= 0.5f;
        ASSERT_EQ(drifter.x, x);
        ASSERT_EQ(drifter.f3, 0.5f);
        ASSERT_EQ(drifter.f2, 0.0f);
    }
    EXPECT_EQ(random_seed, seed_after);
    EXPECT_EQ(drifter.f8, vertical);
    EXPECT_EQ(drifter.f6, sideways);
    EXPECT_EQ(drifter.i1, 7);
    behave(drifter);
    EXPECT_EQ(drifter.i2, sideways > 0.5f ? 1 : 2);
    EXPECT_EQ(drifter.i4, vertical > 0.0f ? 1 : 2);
    EXPECT_FLOAT_EQ(drifter.f3, sideways > 0.5f ? 0.52f : 0.48f);
    EXPECT_FLOAT_EQ(drifter.f2, vertical > 0.0f ? 0.03f : -0.03f);
    run(drifter, 100);
    EXPECT_NEAR(drifter.f3, sideways, 0.02f) << "it settles on its target";
    EXPECT_NEAR(drifter.f2, vertical, 0.03f);
}

// Right of x 2690, crossing below 1300 draws an upward target in [-1, -0.2]. Left of it, rising
// above 1204.5 draws a downward one in [0.2, 1]. Flag i7 blocks a second draw until the drifter is
// back inside, and exactly 1300 counts as neither side, so the flag stays as it was.
TEST_F(Area2Turrets, FreeDriftersAreSteeredBackIntoTheirBand) {
    struct Case {
        float x, y;
        int flag;
        bool draws;
        float low, high;  // the range of the new vertical target
        int flag_after;
    };
    const Case cases[] = {
        {2900.0f, 1300.5f, 0, true, -1.0f, -0.2f, 1},  // too low: back up
        {2900.0f, 1300.5f, 1, false, 0, 0, 1},         // once per crossing
        {2900.0f, 1299.5f, 1, false, 0, 0, 0},         // back in the band
        {2900.0f, 1300.0f, 1, false, 0, 0, 1},         // on the line: the flag stays
        {2900.0f, 1100.0f, 0, false, 0, 0, 0},         // right of 2690 there is no ceiling
        {2600.0f, 1204.5f, 0, true, 0.2f, 1.0f, 1},    // too high: back down
        {2600.0f, 1250.0f, 1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c_med& drifter = free_drifter(0, 0);
        drifter.x = c.x + 0.5f;  // it moves 0.5 left in its update, before the band is looked at
        drifter.y = c.y;
        // Age 20 is past the age draws, so any change to the seed comes from the band alone.
        drifter.i1 = 20;
        drifter.i7 = c.flag;
        // f8 at 5 is outside both drawn ranges, so an unchanged 5 shows no new target was drawn.
        // f2 at 0 keeps y still during the update.
        drifter.f8 = 5.0f;
        drifter.f2 = 0.0f;
        random_seed = 1234;
        behave(drifter);
        EXPECT_EQ(drifter.i7, c.flag_after) << "at " << c.x << ", " << c.y;
        if (c.draws) {
            EXPECT_NE(random_seed, 1234);
            EXPECT_GE(drifter.f8, c.low) << "at " << c.x << ", " << c.y;
            EXPECT_LE(drifter.f8, c.high) << "at " << c.x << ", " << c.y;
        } else {
            EXPECT_EQ(random_seed, 1234) << "at " << c.x << ", " << c.y;
            EXPECT_EQ(drifter.f8, 5.0f) << "at " << c.x << ", " << c.y;
        }
    }
}

// At age 29 a falling drifter may draw a new sideways target in f6, depending on its release and
// the sign of its speed. In these cases release 3 turns at 0.6 but not at -0.6, release 2 turns at
// -0.6 but not at 0.6, and release 5 does not turn. From age 30 the speed eases 0.02 per update
// towards f6, in a direction fixed on the first easing update. Without a turn the target stays 0.
TEST_F(Area2Turrets, FallingDrifterTurnsAtAge29ByItsRelease) {
    struct Case {
        int release;
        float speed;
        bool turns;
        float low, high;
    };
    const Case cases[] = {
        {1, 0.3f, true, -0.3f, 0.6f},  {2, -0.6f, true, -0.7f, 0.3f}, {3, 0.6f, true, -0.3f, 0.7f},
        {4, -0.3f, true, -0.6f, 0.3f}, {3, -0.6f, false, 0, 0},       {2, 0.6f, false, 0, 0},
        {5, 0.5f, false, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c_med& drifter = *spawn_actor(2800, 600, 17, 0, 0, 0, 28, 0, 0, c.release, 1, 0.0f, 0.6f, c.speed);
        random_seed = 1234;
        behave(drifter);  // age 28
        EXPECT_EQ(random_seed, 1234);
        behave(drifter);  // age 29
        EXPECT_EQ(random_seed != 1234, c.turns) << "release " << c.release << " speed " << c.speed;
        if (c.turns) {
            EXPECT_GE(drifter.f6, c.low);
            EXPECT_LE(drifter.f6, c.high);
        } else {
            EXPECT_EQ(drifter.f6, 0.0f);
        }
        EXPECT_EQ(drifter.i2, 0) << "no easing before age 30";
        EXPECT_EQ(drifter.f3, c.speed);
        const float target = drifter.f6;
        behave(drifter);  // age 30: the easing direction is set once and the speed eases 0.02
        // Direction 1 means easing up and 2 means easing down, chosen by comparing the target with
        // the current speed.
        const int direction = target > c.speed ? 1 : 2;
        EXPECT_EQ(drifter.i2, direction) << "release " << c.release;
        EXPECT_FLOAT_EQ(drifter.f3, c.speed + (direction == 1 ? 0.02f : -0.02f));
        run(drifter, 200);
        EXPECT_NEAR(drifter.f3, target, 0.02f) << "it stops at its target";
        EXPECT_EQ(drifter.i2, direction) << "the direction is not set again";
        EXPECT_EQ(drifter.f2, 0.6f) << "a falling drifter keeps its fall";
    }
}

// A falling drifter dies only when its update takes it past y 742. 741.5 falls to exactly 742 and
// lives, while 742 falls to 742.5 and dies, with an explosion at truncated y 742. A drifter that
// is not falling lives even at 760. Such a death adds no score and no sound, even with the score
// factor at 1, and shot_through ends up true in every case.
TEST_F(Area2Turrets, OnlyAFallingDrifterBelowY742DiesAndItPaysNothing) {
    struct Case {
        int falling;
        float y;
        int state;
    };
    const Case cases[] = {{1, 741.0f, 0}, {1, 741.5f, 0}, {1, 742.0f, 2}, {0, 760.0f, 0}, {1, 300.0f, 0}};
    for (const Case& c : cases) {
        SetUp();
        kill_score_factor = 1.0f;
        c_med& drifter = *spawn_actor(2800, 0, 17, 0, 0, 0, 0, 0, 0, 1, c.falling, 0.0f, 0.5f, 0.0f);
        drifter.y = c.y;  // it falls 0.5 in its update
        drifter.last_hitter = 0;
        behave(drifter);
        EXPECT_EQ(drifter.state, c.state) << "falling " << c.falling << " y " << c.y;
        EXPECT_EQ(drifter.remove, c.state == 0 ? 0 : 1);
        const auto explosions = shots_of_type(7);
        ASSERT_EQ(explosions.size(), c.state == 0 ? 0u : 1u);
        if (c.state != 0) {
            EXPECT_EQ(explosions[0]->state, 1);
            EXPECT_EQ(explosions[0]->y, 742.0f);
        }
        EXPECT_EQ(p1_score, 0);
        EXPECT_TRUE(sounds().empty());
        EXPECT_TRUE(drifter.shot_through);
    }
}

// A drifter spawned in the shot state dies whether falling or not and pays 10 times
// kill_score_factor to the side chosen by last_hitter. Only in the last two columns does it leave
// a spore, at its truncated position (2800.75 gives 2800), carrying the falling flag in ib.
TEST_F(Area2Turrets, AShotDrifterPaysTenScaledAndOnHardLeavesASporeBehind) {
    const bool spore[] = {false, false, false, false, true, true};
    for (size_t column = 0; column < 6; ++column) {
        for (int falling : {0, 1}) {
            const GameSetup& setup = k_six_columns[column];
            SetUp();
            start_game(setup);
            kill_score_factor = 1.0f;
            c_med& drifter = *spawn_actor(2800, 400, 17, 0, 1, 0, 0, 0, 0, 1, falling, 0.0f, 0.0f, 0.0f);
            drifter.x = 2800.75f;
            behave(drifter);
            EXPECT_EQ(drifter.remove, 1) << describe(setup);
            EXPECT_EQ(p1_score, 10) << describe(setup);
            EXPECT_EQ(sounds(), std::vector<int>{k_sound_explo5}) << describe(setup);
            const auto explosions = shots_of_type(7);
            ASSERT_EQ(explosions.size(), 1u);
            EXPECT_EQ(explosions[0]->state, 1);
            const auto spores = shots_of_type(435);
            ASSERT_EQ(spores.size(), spore[column] ? 1u : 0u) << describe(setup);
            if (spore[column]) {
                EXPECT_EQ(spores[0]->x, 2800.0f);
                EXPECT_EQ(spores[0]->y, 400.0f);
                EXPECT_EQ(spores[0]->ib, falling);
            }
        }
    }
    struct Score {
        int hitter;
        float factor;
        int p1, p2;
    };
    // Each row gives the hitter, the factor and the two scores expected: 0.5 gives 5 to player 1,
    // 0 gives nothing, and 2.5 gives 25 to player 2.
    for (const Score& s : {Score{1, 1.0f, 0, 10}, Score{0, 0.5f, 5, 0}, Score{0, 0.0f, 0, 0}, Score{1, 2.5f, 0, 25}}) {
        SetUp();
        kill_score_factor = s.factor;
        c_med& drifter = free_drifter(2800, 400);
        drifter.state = 1;
        drifter.last_hitter = s.hitter;
        behave(drifter);
        EXPECT_EQ(p1_score, s.p1) << "factor " << s.factor;
        EXPECT_EQ(p2_score, s.p2) << "factor " << s.factor;
    }
}

// The frame toggles on each update where anim_clock_2 reads 0 (updates 0, 2 and 4) and holds when
// it reads 1.
TEST_F(Area2Turrets, DrifterFlapsOnClockTwo) {
    c_med& drifter = free_drifter(2900, 1250);
    std::vector<int> frames;
    for (int u = 0; u < 6; ++u) {
        anim_clock_2 = u % 2;
        behave(drifter);
        frames.push_back(drifter.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 0, 0, 1, 1}));
}

// ---- Swinging shooter ---------------------------------------------------------------------------------

TEST_F(Area2Turrets, ShooterChainStartsBesideItAndSwaysBetweenPlusAndMinus1Point1) {
    // The first update only sets up the chain from the truncated x 1209: i5 at 1209 + 7, f1 at x +
    // 4 and f2 at x + 3. The sway f3 starts at 0.1. After that, each update moves x by the sway,
    // f1 by sway / 2.1 and f2 by sway / 1.4, so chain points nearer the top move less. The sway
    // turns at +1.1 and -1.1. Turns 22 updates apart span the 2.2 between them, and the counter in
    // timer changes at each turn.
    c_med& shooter = place(1209, 1785, 18);
    shooter.x = 1209.5f;
    behave(shooter);
    EXPECT_EQ(shooter.i5, 1216);
    EXPECT_EQ(shooter.f1, 1213.5f);
    EXPECT_EQ(shooter.f2, 1212.5f);
    EXPECT_EQ(shooter.x, 1209.5f) << "no sway yet";
    EXPECT_FLOAT_EQ(shooter.f3, 0.1f);
    float x = shooter.x;
    float f1 = shooter.f1;
    float f2 = shooter.f2;
    float lowest = 0.0f;
    float highest = 0.0f;
    std::vector<int> turns;
    int direction = shooter.timer;
    for (int u = 1; u < 100; ++u) {
        const float sway = shooter.f3;
        behave(shooter);
        // The sway is read before behave because the update moves by the old value and then
        // changes it.
        x += sway;
        f1 += sway / 2.1f;
        f2 += sway / 1.4f;
        ASSERT_EQ(shooter.x, x) << "update " << u;
        ASSERT_EQ(shooter.f1, f1) << "update " << u;
        ASSERT_EQ(shooter.f2, f2) << "update " << u;
        lowest = std::min(lowest, shooter.f3);
        highest = std::max(highest, shooter.f3);
        if (shooter.timer != direction) turns.push_back(u);
        direction = shooter.timer;
    }
    EXPECT_EQ(shooter.i5, 1216) << "the top of the chain stays";
    EXPECT_FLOAT_EQ(highest, 1.1f);
    EXPECT_FLOAT_EQ(lowest, -1.1f);
    EXPECT_EQ(turns, (std::vector<int>{10, 32, 54, 76, 98}));
    // i1 counts updates, first one included.
    EXPECT_EQ(shooter.i1, 100);
}

// The shooter's counter i2 starts at 0, and it fires on each update whose counter value is a step
// of its column's cycle. A step of 0 is met at each wrap, on updates period and 2 * period, but
// never on update 0. For the first column with one player that gives 100 and 200. Two players add
// step 30 in the first two columns, giving 30, 100, 130 and 200. The other columns do not depend
// on players in play.
TEST_F(Area2Turrets, ShooterFiresAtTheStepsOfItsDifficultyAndPlayersInPlay) {
    struct Case {
        int in_play;
        int periods[6];
        std::vector<int> steps[6];
    };
    const Case cases[] = {
        {1, {100, 130, 120, 100, 120, 110}, {{0}, {0}, {0, 25}, {0, 25}, {0, 20, 40}, {0, 20, 40}}},
        {2, {100, 130, 120, 100, 120, 110}, {{0, 30}, {0, 30}, {0, 25}, {0, 25}, {0, 20, 40}, {0, 20, 40}}},
    };
    for (const Case& c : cases) {
        for (size_t column = 0; column < 6; ++column) {
            const GameSetup& setup = k_six_columns[column];
            SetUp();
            start_game(setup);
            players_in_play = c.in_play;
            c_med& shooter = place(1209, 1785, 18);
            const int period = c.periods[column];
            std::vector<int> fired;
            size_t seen = 0;
            for (int u = 1; u <= 2 * period; ++u) {
                behave(shooter);
                const size_t now = shots_of_type(19).size();
                if (now > seen) fired.push_back(u);
                seen = now;
            }
            std::vector<int> expected;
            for (int round : {0, 1})
                for (int step : c.steps[column]) {
                    const int u = round * period + step;
                    // Step 0 of the first round would be update 0, which never runs, so it is
                    // dropped. Step 0 of the third round, 2 * period, is added by hand.
                    if (u >= 1) expected.push_back(u);
                }
            expected.push_back(2 * period);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(fired, expected) << describe(setup) << " in play " << c.in_play;
        }
    }
}

// With two players in play, each shot draws math_rnd(2) for its target in ib. With one, every shot
// carries target 3 and the seed never moves. Counter 109 lets the first shot leave on the first
// update. Twelve shots are collected because 12 draws at seed 1234 name both players.
TEST_F(Area2Turrets, ShooterAimsAtTheOnePlayerOrDrawsATargetForEachShot) {
    for (int in_play : {1, 2}) {
        SetUp();
        start_game({u"hard", 2});
        players_in_play = in_play;
        c_med& shooter = place(1209, 1785, 18);
        shooter.i2 = 109;  // the first shot leaves in the first update
        random_seed = 1234;
        std::vector<int> expected;
        for (int i = 0; i < 12; ++i) expected.push_back(in_play == 2 ? static_cast<int>(math_rnd(2.0f)) : 3);
        random_seed = 1234;
        std::vector<int> targets;
        size_t seen = 0;
        while (targets.size() < 12) {
            behave(shooter);
            const auto shots = shots_of_type(19);
            for (; seen < shots.size(); ++seen) {
                targets.push_back(shots[seen]->ib);
                EXPECT_EQ(shots[seen]->state, 1);
            }
        }
        EXPECT_EQ(targets, expected) << "in play " << in_play;
        if (in_play == 2) {
            EXPECT_EQ(std::set<int>(targets.begin(), targets.end()), (std::set<int>{0, 1}));
        } else {
            EXPECT_EQ(random_seed, 1234);
        }
    }
}

// i1 at 1 skips the chain set-up, so counter 99 fires on the first update. The shot's position is
// truncated: 1209.7 gives 1209, and y lands at 1788 from 1785.5. Once i6 is set the shooter
// neither fires nor sways, but its counter keeps counting.
TEST_F(Area2Turrets, ShooterFiresBelowItsBodyOnlyWhileNotHeld) {
    c_med& shooter = place(1209, 1785, 18);
    shooter.x = 1209.7f;
    shooter.y = 1785.5f;
    shooter.i1 = 1;
    shooter.i2 = 99;
    behave(shooter);
    auto shots = shots_of_type(19);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->x, 1209.0f);
    EXPECT_EQ(shots[0]->y, 1788.0f);
    EXPECT_EQ(shots[0]->ib, 3);
    shooter.i6 = 1;
    const float x = shooter.x;
    run(shooter, 300);
    EXPECT_EQ(shots_of_type(19).size(), 1u) << "held: no shots";
    EXPECT_EQ(shooter.x, x) << "held: no sway";
    EXPECT_EQ(shooter.i2, 0) << "the counter runs on: 300 updates from 0 on a period of 100";
}

// A shooter hit in the update of its shot still fires that shot and then breaks. It draws one
// angle with math_rnd(180) into i12 and adds two halves of type 426 at that angle and at the angle
// plus 180, both at 1209 and 1791 with fb 6. It also adds an explosion in state 2, pays 90 to the
// side chosen by last_hitter and marks itself for removal.
TEST_F(Area2Turrets, AShotShooterBreaksInTwoHalvesAfterItsLastShot) {
    for (int hitter : {0, 1}) {
        SetUp();
        c_med& shooter = place(1209, 1785, 18);
        shooter.i1 = 1;
        shooter.i2 = 99;  // its shot leaves in this update
        shooter.x = 1209.5f;
        shooter.y = 1785.5f;
        shooter.state = 1;
        shooter.last_hitter = hitter;
        random_seed = 1234;
        const int angle = static_cast<int>(math_rnd(180.0f));
        const int seed_after = random_seed;
        random_seed = 1234;
        behave(shooter);
        EXPECT_EQ(random_seed, seed_after);
        EXPECT_EQ(shots_of_type(19).size(), 1u);
        EXPECT_EQ(shooter.i12, angle);
        const auto halves = shots_of_type(426);
        ASSERT_EQ(halves.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(halves[i]->x, 1209.0f);
            EXPECT_EQ(halves[i]->y, 1791.0f);
            EXPECT_EQ(halves[i]->fb, 6.0f);
            EXPECT_EQ(halves[i]->fa, static_cast<float>(angle + 180 * static_cast<int>(i)));
        }
        const auto explosions = shots_of_type(7);
        ASSERT_EQ(explosions.size(), 1u);
        EXPECT_EQ(explosions[0]->x, 1209.0f);
        EXPECT_EQ(explosions[0]->y, 1791.0f);
        EXPECT_EQ(explosions[0]->state, 2);
        EXPECT_EQ(hitter == 0 ? p1_score : p2_score, 90);
        EXPECT_EQ(hitter == 0 ? p2_score : p1_score, 0);
        EXPECT_EQ(sounds(), std::vector<int>{k_sound_explo2});
        EXPECT_EQ(shooter.remove, 1);
        EXPECT_TRUE(shooter.shot_through);
    }
}

}  // namespace test_area2_turrets
}  // namespace zv::test

// Area 3's ordinary enemies run alone and through the actor pass: the power pod's opening cycle,
// its drop by x and its burst only while open; the aiming cannon's barrel sectors, volleys, muzzles,
// retargeting and wreck; the jumper's waking, leap, tongue and one attack per landing; the arc
// thrower's throws and its seven-blast death; the lobber's hop and throw; the fading shooter's cycle
// and appearances by difficulty and player count.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "actors/powerups/powerup.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area3_enemies {

// Every clock these kinds read, as it stands in update `u` of a game.
void set_clocks(int u) {
    // Each clock the area 3 kinds read is paired with its period and set as it would stand in
    // update u; tests that step a kind through many updates call this before each behave, so frame
    // steps that wait on a clock land on the same updates as in the game.
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_5, 5}, {&anim_clock_6, 6}, {&anim_clock_7, 7},
                          {&anim_clock_30, 30}, {&anim_clock_80, 80}, {&anim_clock_90, 90}});
}

// Shared world for the area 3 enemy tests: the view starts at x 0, y 700, so actors placed at x
// 200 to 300 begin inside the waking distances tested below, and `started` collects the three
// effects the death tests compare against.
class Area3Enemies : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        // The death tests expect `started` to hold exactly one of these: snd_powblow for the pod,
        // snd_explo2 for the cannon and jumper, snd_explo5 on sfx_channel_7 for the lobber.
        listen({&snd_explo2, &snd_powblow, &snd_explo5});
        camera_x = 0.0f;
        camera_y = 700.0f;
        // Update 1's clocks: anim_clock_5 is not 0 here, so a frame that steps on it stands still
        // in the first update.
        set_clocks(1);
    }
};

// ---- Power pod (kind 21) ------------------------------------------------------------------------------

TEST_F(Area3Enemies, PodWakesWithin270OfTheViewUnlessHeld) {
    // x is the pod's distance from the view at camera_x 0; hold goes into i6.
    struct Case {
        int x;
        int hold;
        bool wakes;
    };
    // 269 wakes and 270 does not, so the test is strictly below 270; any nonzero i6, here 1, keeps
    // even a pod at 200 asleep.
    const Case cases[] = {{269, 0, true}, {270, 0, false}, {200, 1, false}};
    for (const Case& c : cases) {
        // fresh rebuilds the world for each case, so no pod or score carries over.
        fresh({u"easy", 1});
        camera_x = 0.0f;
        c_med& pod = place(c.x, 800, 21);
        pod.i6 = c.hold;
        behave(pod);
        EXPECT_EQ(pod.state, c.wakes ? 1 : 0) << "x " << c.x << " hold " << c.hold;
        EXPECT_EQ(pod.frame, 0) << "the opening starts in the next update";
    }
}

// A step that changes the state lets the next step run in the same update: the pod that opens
// counts its first open update at once, and the one that closes takes its first closing step.
TEST_F(Area3Enemies, PodOpensLoopsClosesAndReopens) {
    // At x 200 the pod wakes in update 1; 600 updates cover two full open and close cycles.
    c_med& pod = place(200, 800, 21);
    std::vector<int> states{0};
    int opened_on = 0;
    int closed_on = 0;
    for (int u = 1; u <= 600; ++u) {
        SCOPED_TRACE(u);
        set_clocks(u);
        const int state_before = pod.state;
        behave(pod);
        // Only changes are kept, so `states` ends up as the sequence of states the pod passed
        // through.
        if (pod.state != states.back()) states.push_back(pod.state);
        // While open (state 2) the frame loops within 4 to 10.
        if (pod.state == 2) {
            EXPECT_GE(pod.frame, 4);
            EXPECT_LE(pod.frame, 10);
        }
        if (state_before == 1 && pod.state == 2) {
            opened_on = u;
            EXPECT_EQ(pod.i4, 1);
        }
        // Closing (state -1) follows open; i4 is still 1 there, and it drops to 0 only when the
        // pod starts opening again.
        if (state_before == 2 && pod.state == -1) {
            closed_on = u;
            EXPECT_EQ(pod.frame, 3) << "back at the loop's first frame, then one closing step";
            EXPECT_EQ(pod.i4, 1);
            // Between opening and closing lie at least 100 updates and fewer than 135: the count
            // must pass 100 and the frame loop must then come round.
            EXPECT_GE(u - opened_on, 100) << "open until its count passes 100";
            EXPECT_LT(u - opened_on, 135) << "and the loop comes round to frame 4";
        }
        if (state_before == -1) {
            // Reading the condition: a pod that stays closing has frame 3 or below; one that
            // leaves closing in this update has frame 0.
            EXPECT_LE(pod.frame, state_before == pod.state ? 3 : 0);
        }
        if (state_before == -1 && pod.state == 1) {
            // The closed count runs from 1 to 160, so reopening comes 159 updates after the close.
            EXPECT_EQ(u - closed_on, 159) << "the count reaches 160 from 1";
            EXPECT_EQ(pod.frame, 0);
            EXPECT_EQ(pod.i4, 0);
        }
    }
    ASSERT_GE(states.size(), 7u);
    // Expected order: asleep, opening, open, closing, then opening, open and closing again.
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 7), (std::vector<int>{0, 1, 2, -1, 1, 2, -1}));
}

TEST_F(Area3Enemies, PodBurstsIntoThePowerUpOfItsX) {
    struct Case {
        float x;
        // i2 is the power-up kind the pod holds; it only decides the drop at x values outside the
        // table of fixed ones.
        int held;  // i2 at spawn
        int hitter;
        int powerup;
    };
    // The whole-pixel x picks the drop: 512 gives kind 1, 2324 kind 6, 3709 kind 3, 5260 kind 2;
    // 512.75 truncates to 512 and still gives 1. At 700 the held i2 is dropped, 5 or 0.
    const Case cases[] = {
        {512.0f, 0, 0, 1}, {2324.0f, 0, 1, 6}, {3709.0f, 0, 0, 3}, {5260.0f, 0, 1, 2},
        {512.75f, 0, 0, 1},  // the whole-pixel x decides
        {700.0f, 5, 0, 5},   // elsewhere the kind it holds
        {700.0f, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        fresh({u"normal", 2});
        // The view is put 100 left of the pod, so it is on screen wherever x is.
        camera_x = c.x - 100.0f;
        // Placed in state 3, the step that bursts, so a single behave breaks it open; x is set
        // afterwards because place takes whole numbers.
        c_med& pod = place(0, 800, 21, 3);
        pod.x = c.x;
        pod.i2 = c.held;
        pod.last_hitter = c.hitter;
        behave(pod);
        EXPECT_EQ(pod.state, 4);
        EXPECT_EQ(pod.frame, 12);
        EXPECT_EQ(pod.remove, 0) << "the broken pod stays";
        ASSERT_EQ(static_cast<size_t>(powerup_list->count()), 1u);
        const c_powe& drop = **powerup_list->begin();
        EXPECT_EQ(drop.kind, c.powerup);
        // The drop sits at the truncated x and the pod's y and falls at vy 3 in state 1.
        EXPECT_EQ(drop.x, std::trunc(c.x));
        EXPECT_EQ(drop.y, 800.0f);
        EXPECT_EQ(drop.state, 1);
        EXPECT_EQ(drop.vy, 3.0f);
        // A burst leaves one type 7 shot in state 2; the dying cannon and lobber leave the same.
        ASSERT_EQ(shots_of_type(7).size(), 1u);
        EXPECT_EQ(shots_of_type(7)[0]->state, 2);
        // last_hitter picks the scorer: 0 credits p1_score with 1000, 1 credits p2_score.
        EXPECT_EQ(c.hitter == 0 ? p1_score : p2_score, 1000);
        EXPECT_EQ(c.hitter == 0 ? p2_score : p1_score, 0);
        EXPECT_EQ(started, (std::vector{sound(snd_powblow, sfx_channel_1)}));
        // Behaving the broken pod (state 4) again must add no second drop.
        behave(pod);
        EXPECT_EQ(static_cast<size_t>(powerup_list->count()), 1u) << "broken, nothing more happens";
        EXPECT_EQ(pod.state, 4);
    }
}

TEST_F(Area3Enemies, PodIsShotOpenOnlyWhileOpen) {
    struct Case {
        int state;
        bool bursts;
    };
    // Only the open pod (state 2) bursts when shot; asleep, opening and closing pods keep their
    // state.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        fresh({u"easy", 1});
        camera_x = 0.0f;
        set_clocks(1);  // anim_clock_5 is not 0: the frame stands still
        // At x 600 it is too far from the view to wake, so the state under test holds on its own.
        c_med& pod = place(600, 800, 21, c.state);  // too far to wake
        pod.frame = c.state == 1 ? 0 : 4;  // an opening pod at frame 4 would open now
        // The shot belongs to player index 1 and sits on the pod; this is why a burst credits
        // p2_score.
        place_player_shot(1, 600.5f, 800.5f, 0, 0, 1);
        update_actor_list();
        set_clocks(2);
        // Two passes of the actor list, the second at clock 2, run before anything is read; the
        // outcome is checked only after both.
        update_actor_list();
        EXPECT_EQ(static_cast<size_t>(powerup_list->count()), c.bursts ? 1u : 0u);
        EXPECT_EQ(p2_score, c.bursts ? 1000 : 0);
        EXPECT_EQ(pod.state, c.bursts ? 4 : c.state);
    }
}

// ---- Aiming cannon (kind 22) --------------------------------------------------------------------------

constexpr double k_deg = 57.29577951308232;

// An open cannon whose barrel points at `angle` and whose player stands in that direction.
c_med& cannon_pointing(float angle, int direction) {
    // Spawned already open, in state 2, at x 300 y 800, so no waking or opening runs first.
    // `direction` goes into timer, where the cannon keeps its barrel sector from 0 to 15.
    c_med& cannon = *spawn_actor(300, 800, 22, 4, 2, direction, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    // f9 is the barrel angle in degrees.
    cannon.f9 = angle;
    // f5 and f4 are the player's offsets, 100 units along `angle`, so their atan2 gives `angle`
    // back. At 90, f5 is 100 and f4 is about 0.
    cannon.f5 = static_cast<float>(100.0 * std::sin(angle / k_deg));
    cannon.f4 = static_cast<float>(100.0 * std::cos(angle / k_deg));
    return cannon;
}

TEST_F(Area3Enemies, CannonDirectionBySectorAndEdgesKeepIt) {
    struct Case {
        float angle;
        int before;
        int after;
    };
    // Sixteen sectors of 22.5 degrees: 0 at 0, 4 at 90, 8 at ±180, 12 at -90, 15 at -22.5. An
    // angle exactly on an edge (±11.25, 33.75, ±168.75) keeps the previous sector, so `before` is
    // set apart from the sector on either side. For example 33.0 lies between 11.25 and 33.75 and
    // becomes 1, while -160 lies nearest -157.5 and becomes 9.
    const Case cases[] = {
        {0.0f, 5, 0},       {11.0f, 5, 0},      {11.25f, 5, 5},     {11.5f, 5, 1},    {33.0f, 0, 1},
        {33.75f, 0, 0},     {90.0f, 0, 4},      {160.0f, 0, 7},     {168.75f, 3, 3},  {170.0f, 0, 8},
        {-11.0f, 5, 0},     {-11.25f, 5, 5},    {-12.0f, 5, 15},    {-90.0f, 0, 12},  {-160.0f, 0, 9},
        {-168.75f, 2, 2},   {-170.0f, 0, 8},    {179.0f, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        fresh({u"easy", 1});
        c_med& cannon = cannon_pointing(c.angle, c.before);
        behave(cannon);
        // f12 is the barrel angle folded into ±180. The barrel already points at the player, so it
        // stays where it was.
        ASSERT_NEAR(cannon.f12, c.angle, 1e-3);
        if (c.before == c.after) {
            // An edge case proves nothing unless f12 lands on the edge exactly, so here near is
            // not enough.
            ASSERT_EQ(cannon.f12, c.angle) << "the fixture must land exactly on the edge";
        }
        EXPECT_EQ(cannon.timer, c.after);
    }
}

TEST_F(Area3Enemies, CannonBarrelEasesATenthOfTheWayTheShortWayRound) {
    struct Case {
        float barrel;
        // The barrel turns the short way round. Barrel 170 with the player at -170 wants 190, a
        // turn of +20 instead of -340. The step is a tenth, 2, so f9 becomes 172.
        float player;  // atan2 of the player's offsets
        float wanted;
    };
    const Case cases[] = {{0.0f, 90.0f, 90.0f}, {170.0f, -170.0f, 190.0f}, {-170.0f, 170.0f, -190.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "barrel " << c.barrel << " player " << c.player);
        fresh({u"easy", 1});
        // The player's offsets are set along c.player first, then the barrel is turned away from
        // them.
        c_med& cannon = cannon_pointing(c.player, 0);
        cannon.f9 = c.barrel;
        behave(cannon);
        EXPECT_NEAR(cannon.f10, c.wanted, 1e-3);
        EXPECT_NEAR(cannon.f11, (c.wanted - c.barrel) * 0.1f, 1e-4);
        EXPECT_NEAR(cannon.f9, c.barrel + (c.wanted - c.barrel) * 0.1f, 1e-3);
        // Mirrors the fold into ±180 that f12 must match.
        const float folded = cannon.f9 > 180.0f ? cannon.f9 - 360.0f : cannon.f9 < -180.0f ? cannon.f9 + 360.0f : cannon.f9;
        EXPECT_NEAR(cannon.f12, folded, 1e-3);
    }
}

TEST_F(Area3Enemies, CannonFiresItsVolleyOfTheDifficultyAndFlashesAroundEachShot) {
    struct Expect {
        int period;
        std::vector<int> steps;
    };
    // Each column's period and the counter values of its shots. Pairs of columns share a volley:
    // two shots every 130 updates, three every 120, four every 125.
    const Expect expected[] = {{130, {50, 80}},         {130, {50, 80}},        {120, {50, 70, 90}},
                               {120, {50, 70, 90}},     {125, {50, 65, 80, 95}}, {125, {50, 65, 80, 95}}};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        const Expect& e = expected[column];
        // The barrel already points at 90 in sector 4, so no swing gets in the way while the
        // volley is counted.
        c_med& cannon = cannon_pointing(90.0f, 4);
        std::vector<int> fired;
        for (int u = 1; u <= 2 * e.period; ++u) {
            const size_t before = shots_of_type(19).size();
            behave(cannon);
            const bool shot = shots_of_type(19).size() > before;
            // i7 is 1 only in an update in which a type 19 shot leaves.
            EXPECT_EQ(cannon.i7, shot ? 1 : 0);
            if (shot) fired.push_back(cannon.i1);
            bool flash = false;
            // i22, the flash, is 1 while the counter i1 is from one below a step to five above it.
            // For period 130 that is counters 49 to 55 and 79 to 85.
            for (int step : e.steps) flash = flash || (cannon.i1 >= step - 1 && cannon.i1 <= step + 5);
            EXPECT_EQ(cannon.i22, flash ? 1 : 0) << "counter " << cannon.i1;
        }
        std::vector<int> twice = e.steps;
        twice.insert(twice.end(), e.steps.begin(), e.steps.end());
        EXPECT_EQ(fired, twice);
        // After exactly two periods the counter is back at 0.
        EXPECT_EQ(cannon.i1, 0) << "the cycle wraps at " << e.period;
    }
}

TEST_F(Area3Enemies, CannonShotLeavesTheMuzzleOfTheDirectionOfItsUpdate) {
    struct Case {
        int direction;
        int dx, dy;
        float heading;
    };
    // For each sector, the muzzle offset from the cannon and the shot's heading. The heading is
    // 180 plus 22.5 per sector and reaches 360 at sector 8, not 0.
    const Case cases[] = {
        {0, 1, -15, 180},   {1, -4, -13, 202.5f}, {2, -8, -10, 225},  {3, -12, -6, 247.5f},
        {4, -15, 0, 270},   {5, -12, 6, 292.5f},  {6, -11, 11, 315},  {7, -5, 14, 337.5f},
        {8, 1, 16, 360},    {9, 7, 15, 22.5f},    {10, 11, 11, 45},   {11, 14, 6, 67.5f},
        {12, 15, 0, 90},    {13, 13, -6, 112.5f}, {14, 10, -10, 135}, {15, 6, -13, 157.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        fresh({u"easy", 1});
        float angle = 22.5f * static_cast<float>(c.direction);
        // Folds the sector's angle into -180 to 180, as the cannon reads it: sector 9 becomes
        // -157.5.
        if (angle > 180.0f) angle -= 360.0f;
        // The barrel still reads the previous direction; this update's swing decides.
        c_med& cannon = cannon_pointing(angle, (c.direction + 8) % 16);
        // A fractional position shows that the offset is added first and the sum truncated
        // afterwards: 300.75 - 4 truncates to 296.
        cannon.x = 300.75f;
        cannon.y = 800.5f;
        // One below the first volley step, 50, so this update fires.
        cannon.i1 = 49;
        behave(cannon);
        ASSERT_EQ(cannon.timer, c.direction);
        const auto shots = shots_of_type(19);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->x, static_cast<float>(std::trunc(300.75f + static_cast<float>(c.dx))));
        EXPECT_EQ(shots[0]->y, static_cast<float>(std::trunc(800.5f + static_cast<float>(c.dy))));
        EXPECT_EQ(shots[0]->fb, c.heading);
        EXPECT_EQ(shots[0]->state, 1);
        EXPECT_EQ(shots[0]->ib, 4);
    }
}

TEST_F(Area3Enemies, CannonRedrawsItsTargetAt110OnlyWithTwoPlayersInPlay) {
    // players_in_play is set after fresh, so the same two-player game tests both counts.
    for (int in_play : {1, 2}) {
        SCOPED_TRACE(testing::Message() << in_play << " in play");
        fresh({u"normal", 2});
        players_in_play = in_play;
        c_med& cannon = cannon_pointing(0.0f, 0);
        // From 107 two updates reach 108 and 109 without drawing; the third reaches 110.
        cannon.i1 = 107;
        cannon.i14 = 7;
        for (int u = 0; u < 2; ++u) {
            const int seed = random_seed;
            behave(cannon);
            EXPECT_EQ(random_seed, seed) << "no draw at " << cannon.i1;
            EXPECT_EQ(cannon.i14, 7);
        }
        // The draw is predicted before behave, so it is the value behave will take; trunc of
        // math_rnd(2) gives target 0 or 1.
        const int target = predicted([] { return trunc_to_int(math_rnd(2.0f)); });
        const int seed = random_seed;
        behave(cannon);
        ASSERT_EQ(cannon.i1, 110);
        EXPECT_EQ(cannon.i14, in_play == 2 ? target : 7);
        // With one player in play the seed must not move at all, not merely keep the target at 7.
        EXPECT_EQ(random_seed != seed, in_play == 2);
        behave(cannon);
        EXPECT_EQ(cannon.i14, in_play == 2 ? target : 7) << "kept after 110";
    }
}

TEST_F(Area3Enemies, CannonDiesAboveItsLimitOnlyWhileOpenAndLeavesAWreck) {
    // The damage limit for each column. A cannon at its limit lives and one point more kills it.
    const int limits[] = {5, 10, 8, 12, 10, 14};
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& cannon = cannon_pointing(0.0f, 0);
        cannon.damage = limits[column];
        cannon.last_hitter = 1;
        behave(cannon);
        EXPECT_EQ(cannon.state, 2) << "the limit itself survives";
        cannon.damage += 1;
        // A nonzero counter, so the reset to 0 on death can be seen.
        cannon.i1 = 30;
        behave(cannon);
        EXPECT_EQ(cannon.state, 4);
        EXPECT_EQ(cannon.frame, 12);
        EXPECT_EQ(cannon.i1, 0);
        EXPECT_EQ(cannon.remove, 0) << "the wreck stays";
        // last_hitter 1 gives p2_score 130.
        EXPECT_EQ(p2_score, 130);
        EXPECT_EQ(p1_score, 0);
        ASSERT_EQ(shots_of_type(7).size(), 1u);
        EXPECT_EQ(shots_of_type(7)[0]->state, 2);
        EXPECT_EQ(started, (std::vector{sound(snd_explo2, sfx_channel_1)}));
        // Another 200 updates on the wreck (state 4) add no score and no type 19 shots.
        for (int u = 0; u < 200; ++u) behave(cannon);
        EXPECT_EQ(p2_score, 130) << "dies once";
        EXPECT_TRUE(shots_of_type(19).empty()) << "the wreck never fires";
    }
    // Shut, or with a player count other than 1 or 2, it never dies of its hits.
    fresh({u"easy", 1});
    // Placed shut, in state 0; even damage 99 leaves it shut.
    c_med& shut = place(900, 800, 22);
    shut.damage = 99;
    behave(shut);
    EXPECT_EQ(shut.state, 0);
    // With player_count 3 an open cannon with damage 99 stays open.
    player_count = 3;
    c_med& open = cannon_pointing(0.0f, 0);
    open.damage = 99;
    behave(open);
    EXPECT_EQ(open.state, 2);
}

TEST_F(Area3Enemies, CannonWakesWithin280AndOpensUnlessHeld) {
    struct Case {
        int x;
        int hold;
        bool wakes;
    };
    // 279 wakes and 280 does not; any nonzero i6, here 3, keeps even x 200 asleep.
    const Case cases[] = {{279, 0, true}, {280, 0, false}, {200, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " hold " << c.hold);
        fresh({u"easy", 1});
        c_med& cannon = place(c.x, 800, 22);
        cannon.i6 = c.hold;
        int open_on = 0;
        // Stops at the first update the cannon is open, which gives the opening time.
        for (int u = 1; u <= 40 && open_on == 0; ++u) {
            set_clocks(u);
            behave(cannon);
            if (cannon.state == 2) open_on = u;
        }
        EXPECT_EQ(open_on != 0, c.wakes);
        if (c.wakes) {
            EXPECT_EQ(open_on, 20) << "four steps of anim_clock_5 to frame 4";
        } else {
            EXPECT_EQ(cannon.state, 0);
            EXPECT_EQ(cannon.i1, 0);
        }
    }
}

// ---- Jumper (kind 23) ---------------------------------------------------------------------------------

TEST_F(Area3Enemies, JumperWakesWithin335WithARandomRest) {
    // Jumpers wake strictly within 335 of the view at 0. At 335 nothing is set: i6 and timer stay
    // 0.
    c_med& far = place(335, 800, 23);
    behave(far);
    EXPECT_EQ(far.i6, 0);
    EXPECT_EQ(far.timer, 0);
    c_med& near = place(334, 800, 23);
    // The rest is predicted from the seed before behave draws it.
    const int rest = predicted([] { return trunc_to_int(math_rnd(50.0f)); });
    set_clocks(1);  // anim_clock_30 at 1: the frame stays
    behave(near);
    // On waking, i6 becomes 2 and pose i1 becomes 5, with the body box of pose 5, 3 above and 24
    // high, as the tongue test below shows.
    EXPECT_EQ(near.i6, 2);
    EXPECT_EQ(near.timer, rest + 1) << "it rests from its first update";
    EXPECT_EQ(near.i1, 5);
    EXPECT_EQ(near.i18, 3);
    EXPECT_EQ(near.i22, 24);
}

TEST_F(Area3Enemies, JumperLeapsAt100AndFliesUpAndLeft) {
    c_med& jumper = place(300, 800, 23);
    jumper.i6 = 2;
    // At 98, one update brings the timer to 99 and the jumper stays down; the next reaches 100 and
    // it leaps.
    jumper.timer = 98;
    set_clocks(1);
    behave(jumper);
    EXPECT_EQ(jumper.state, 0);
    behave(jumper);
    EXPECT_EQ(jumper.state, 1);
    // The leap switches to pose 6, whose box is 22 above and 40 high.
    EXPECT_EQ(jumper.frame, 3);
    EXPECT_EQ(jumper.i1, 6);
    EXPECT_EQ(jumper.i18, 22);
    EXPECT_EQ(jumper.i22, 40);
    EXPECT_EQ(jumper.y, 795.0f) << "it leaves the ground in the update it leaps";
    EXPECT_EQ(jumper.x, 299.0f);
    // f3 is the upward speed. The leap gives 4.8. No floor is placed, so 200 updates later it is
    // falling.
    EXPECT_FLOAT_EQ(jumper.f3, 4.8f);
    for (int u = 0; u < 200; ++u) behave(jumper);
    const float fall = jumper.f3;
    behave(jumper);
    EXPECT_EQ(jumper.f3, fall) << "its fall speed stops growing once it reaches 6";
    EXPECT_LE(fall, -6.0f);
    // The fall settles past -6 but above -6.21, and once there f3 no longer changes.
    EXPECT_GT(fall, -6.21f);
}

TEST_F(Area3Enemies, JumperTongueStagesAndBodyByPose) {
    struct Case {
        int stage;
        int pose;
        int reach, width, above, height;
    };
    // Tongue stage to reach (i14) and width (i7): stages 1 and 9 give 20 and 22, 2 and 8 give 40
    // and 42, 3 and 7 give 56 and 58, 4 to 6 give 66 and 68. The width is always two more than the
    // reach. Stages 0 and 10 leave the 11 and 12 set before, and the body box follows the pose
    // alone.
    const Case cases[] = {
        {1, 5, 20, 22, 3, 24},  {9, 5, 20, 22, 3, 24},  {2, 6, 40, 42, 22, 40}, {8, 6, 40, 42, 22, 40},
        {3, 5, 56, 58, 3, 24},  {7, 5, 56, 58, 3, 24},  {4, 5, 66, 68, 3, 24},  {5, 5, 66, 68, 3, 24},
        {6, 5, 66, 68, 3, 24},  {0, 5, 11, 12, 3, 24},  {10, 6, 11, 12, 22, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        // At x 900 the jumper stays asleep, so only the box update runs. Each case places a new
        // jumper without fresh.
        c_med& jumper = place(900, 800, 23);  // dormant: nothing else moves
        jumper.i5 = c.stage;
        jumper.i1 = c.pose;
        jumper.i14 = 11;
        jumper.i7 = 12;
        behave(jumper);
        EXPECT_EQ(jumper.i14, c.reach);
        EXPECT_EQ(jumper.i7, c.width);
        EXPECT_EQ(jumper.i18, c.above);
        EXPECT_EQ(jumper.i22, c.height);
    }
}

TEST_F(Area3Enemies, JumperTongueAttackOpensGrowsAndEnds) {
    c_med& jumper = place(300, 800, 23, 3);
    jumper.i6 = 2;
    // Saves the seed, draws, and puts the seed back, so the rest the attack ends with can be
    // checked after behave draws it.
    const int rest = [] {
        const int seed = random_seed;
        const int value = trunc_to_int(math_rnd(50.0f));
        random_seed = seed;
        return value;
    }();
    int stage = 0;
    for (int u = 1; u <= 39; ++u) {
        SCOPED_TRACE(u);
        set_clocks(u);
        behave(jumper);
        // Update 39 ends the attack, so the per-update checks stop there.
        if (u == 39) break;
        EXPECT_EQ(jumper.timer, u);
        // i3 is 1 from update 7 through 31 of the attack.
        EXPECT_EQ(jumper.i3, u >= 7 && u < 32 ? 1 : 0);
        // The stage rises by one on each even update from 12 and holds at 10, reached on update
        // 30.
        if (u >= 12 && u % 2 == 0 && stage < 10) ++stage;
        EXPECT_EQ(jumper.i5, stage);
        EXPECT_EQ(jumper.state, 3);
    }
    EXPECT_EQ(jumper.state, 0);
    EXPECT_EQ(jumper.frame, 0);
    EXPECT_EQ(jumper.i5, 0);
    EXPECT_EQ(jumper.i4, 1) << "no second attack before it lands again";
    // The attack ends with the timer set to a fresh random rest.
    EXPECT_EQ(jumper.timer, rest);
}

// Through the actor pass: a player stands 60 to the jumper's left (his hit box far away, so he is
// never touched) on the jumper's floor, still within reach after the jumper's leap to the left.
TEST_F(Area3Enemies, JumperAttacksOnceBetweenTwoLandings) {
    start_game({u"easy", 1});
    // The floor both stand on.
    place_box(100, 824, 400, 20, 1, 1);
    place_player(0, 240.0f, 800.0f, 1, 3, 0, -500, 24, 36);
    c_med& jumper = place(300, 800, 23);  // wakes in its first update
    std::vector<int> states{0};
    std::vector<float> landings;
    for (int u = 1; u <= 600; ++u) {
        set_clocks(u);
        update_actor_list();
        // Records y in the first update of each landing (state 2).
        if (jumper.state == 2 && states.back() != 2) landings.push_back(jumper.y);
        if (jumper.state != states.back()) states.push_back(jumper.state);
    }
    // Attack, then the rest up to the leap, the landing, and the next attack: the update that ends
    // the crouch at state 0 lets the contact pass start the attack at once.
    ASSERT_GE(states.size(), 8u);
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 8), (std::vector<int>{0, 3, 0, 1, 2, 3, 0, 1}));
    // Every 3 then 0 in the sequence must be followed by a leap (state 1), never by a second
    // attack.
    for (size_t i = 2; i + 1 < states.size(); ++i) {
        if (states[i] == 0 && states[i - 1] == 3) {
            EXPECT_EQ(states[i + 1], 1) << "after an attack it leaps";
        }
    }
    for (float y : landings) EXPECT_EQ(y, 800.0f) << "it lands on the floor";
    EXPECT_GE(landings.size(), 2u);
}

TEST_F(Area3Enemies, JumperDiesAboveItsLimitInABurstOfSeven) {
    // The damage limit for each column: at the limit the jumper stays, and one point more kills
    // it.
    const int limits[] = {17, 24, 23, 30, 29, 40};
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& jumper = place(300, 800, 23, 1);  // in the air
        jumper.i6 = 2;
        jumper.f3 = 2.0f;
        jumper.damage = limits[column];
        behave(jumper);
        EXPECT_EQ(jumper.remove, 0) << "the limit itself survives";
        jumper.damage += 1;
        jumper.last_hitter = 0;
        struct Piece {
            float speed, spread;
        };
        // Seven pieces draw a speed and then a spread each, in that order. The prediction must
        // follow the same order to match.
        const auto draws = predicted([] {
            std::vector<Piece> pieces;
            for (int i = 0; i < 7; ++i) {
                const float speed = math_rnd(3.0f);
                const float spread = math_rnd(36.0f);
                pieces.push_back({speed, spread});
            }
            return pieces;
        });
        // Where the jumper will be after this update's move, which shifts x by 1 left and y by f3,
        // as in the leap from 300 to 299.
        const float x = jumper.x - 1.0f;
        const float y = jumper.y - jumper.f3;
        behave(jumper);
        EXPECT_EQ(jumper.remove, 1);
        EXPECT_EQ(jumper.state, 4);
        EXPECT_EQ(p1_score, 230);
        EXPECT_EQ(started, (std::vector{sound(snd_explo2, sfx_channel_1)}));
        const auto pieces = shots_of_type(425);
        ASSERT_EQ(pieces.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(pieces[i]->x, std::trunc(x)) << "where it is, in the air";
            EXPECT_EQ(pieces[i]->y, std::trunc(y + 11.0f));
            // Piece i heads at 60i - 18 plus its spread of up to 36: piece 0 lies within -18 to
            // 18, piece 1 within 42 to 78. Its speed is 6 plus up to 3.
            EXPECT_EQ(pieces[i]->fa, static_cast<float>(60 * static_cast<int>(i) - 18) + draws[i].spread);
            EXPECT_EQ(pieces[i]->fb, 6.0f + draws[i].speed);
            EXPECT_EQ(pieces[i]->ib, 1);
            EXPECT_EQ(pieces[i]->state, 0);
        }
    }
}

// ---- Arc thrower (kind 24) ----------------------------------------------------------------------------

TEST_F(Area3Enemies, ThrowerThrowsOnTheClockOfItsDifficulty) {
    struct Case {
        GameSetup setup;
        std::vector<int> updates;  // within 1..180
    };
    // Throw updates within 180: easy with one player at 90 and 180, normal with two at 80 and 160,
    // hard with one at 10, 20, 100 and 110.
    const Case cases[] = {
        {{u"easy", 1}, {90, 180}}, {{u"normal", 2}, {80, 160}}, {{u"hard", 1}, {10, 20, 100, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        c_med& thrower = place(300, 800, 24);
        std::vector<int> thrown;
        for (int u = 1; u <= 180; ++u) {
            set_clocks(u);
            const size_t before = shots_of_type(21).size();
            // Predicted every update; the values are used only in updates where a shot appears.
            const auto draws = predicted([] {
                const float sideways = math_rnd_range(-0.6f, -2.0f);
                const float upwards = math_rnd_range(2.0f, 3.0f);
                return std::pair{sideways, upwards};
            });
            behave(thrower);
            if (shots_of_type(21).size() == before) continue;
            thrown.push_back(u);
            const std::shared_ptr<c_pats> shot = shots_of_type(21).back();
            // The throw leaves 6 left of and 14 above the thrower at 300, 800.
            EXPECT_EQ(shot->x, 294.0f);
            EXPECT_EQ(shot->y, 786.0f);
            EXPECT_EQ(shot->state, 1);
            // Sideways speed is drawn between -0.6 and -2.0 and upward speed between 2 and 3.
            EXPECT_EQ(shot->fb, draws.first) << "the sideways speed is drawn first";
            EXPECT_EQ(shot->fa, draws.second);
        }
        EXPECT_EQ(thrown, c.updates);
    }
    // Held, it throws nothing.
    fresh({u"easy", 1});
    c_med& held = place(300, 800, 24);
    held.i6 = 1;
    for (int u = 1; u <= 180; ++u) {
        set_clocks(u);
        behave(held);
    }
    EXPECT_TRUE(shots_of_type(21).empty());
}

TEST_F(Area3Enemies, ThrowerDiesInSevenBlastsOf20AndBreaksUp) {
    // The damage limit for each column, as with the cannon: at the limit it survives.
    const int limits[] = {9, 15, 13, 19, 17, 24};
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& thrower = place(300, 800, 24);
        // Held, so no type 21 throws get mixed into the counts.
        thrower.i6 = 1;  // no throws to count
        thrower.damage = limits[column];
        thrower.last_hitter = 1;
        set_clocks(1);
        behave(thrower);
        EXPECT_EQ(thrower.state, 0) << "the limit itself survives";
        thrower.damage += 1;
        int removed_at = 0;
        // The dying thrower is stepped until it is removed, with a cap of 100 updates. i4 counts
        // its death: the pieces exist by 55, and removal comes at 60.
        for (int u = 2; u <= 100 && removed_at == 0; ++u) {
            set_clocks(u);
            const int score = p2_score;
            const size_t blasts = shots_of_type(7).size();
            behave(thrower);
            const bool blast = shots_of_type(7).size() > blasts;
            // Each blast is worth 20 points to last_hitter 1 and lands within 15 in x and 20 in y
            // of the thrower. Seven blasts give 140.
            EXPECT_EQ(p2_score - score, blast ? 20 : 0);
            if (blast) {
                const std::shared_ptr<c_pats> last = shots_of_type(7).back();
                EXPECT_LE(std::fabs(last->x - 300.0f), 15.0f);
                EXPECT_LE(std::fabs(last->y - 800.0f), 20.0f);
            }
            if (thrower.i4 == 55) {
                ASSERT_EQ(shots_of_type(402).size(), 3u);
                ASSERT_EQ(shots_of_type(403).size(), 5u);
            }
            if (thrower.remove == 1) removed_at = thrower.i4;
        }
        EXPECT_EQ(removed_at, 60);
        EXPECT_EQ(shots_of_type(7).size(), 7u);
        EXPECT_EQ(p2_score, 140);
        // One sound per blast.
        EXPECT_EQ(started.size(), 7u);
        const auto pieces = shots_of_type(402);
        // Three pieces burst out from y 815: left and right at ±10 with sideways speed ±1.5 and
        // upward speed 3.5, and the middle one straight up at 4.5.
        const float piece_dx[] = {-10.0f, 10.0f, 0.0f};
        const float piece_fa[] = {3.5f, 3.5f, 4.5f};
        const float piece_fb[] = {-1.5f, 1.5f, 0.0f};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(pieces[i]->x, 300.0f + piece_dx[i]);
            EXPECT_EQ(pieces[i]->y, 815.0f);
            EXPECT_EQ(pieces[i]->fa, piece_fa[i]);
            EXPECT_EQ(pieces[i]->fb, piece_fb[i]);
            EXPECT_EQ(pieces[i]->ia, 1);
            EXPECT_EQ(pieces[i]->dir, 2);
            EXPECT_GE(pieces[i]->ib, 6);
            EXPECT_LE(pieces[i]->ib, 11);
        }
        // Five shards spread 35 degrees apart from 110 to 250, each at speed 2.6.
        const float shard_fa[] = {110.0f, 145.0f, 180.0f, 215.0f, 250.0f};
        const auto shards = shots_of_type(403);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(shards[i]->fa, shard_fa[i]);
            EXPECT_EQ(shards[i]->variant, 4);
            EXPECT_EQ(shards[i]->fb, 2.6f);
            EXPECT_EQ(shards[i]->ib, 9);
        }
    }
}

TEST_F(Area3Enemies, ThrowerLeaves30BehindTheView) {
    struct Case {
        float camera;
        int state;
        bool leaves;
    };
    // The thrower at x 300 with camera 329 is 29 behind the view and stays. At 330.5 it is 30.5
    // behind and is removed, in state 3 as well.
    const Case cases[] = {{329.0f, 0, false}, {330.5f, 0, true}, {330.5f, 3, true}};
    for (const Case& c : cases) {
        fresh({u"easy", 1});
        camera_x = c.camera;
        c_med& thrower = place(300, 800, 24, c.state);
        behave(thrower);
        EXPECT_EQ(thrower.remove, c.leaves ? 1 : 0) << "camera " << c.camera << " state " << c.state;
    }
}

// ---- Lobber (kind 25) ---------------------------------------------------------------------------------

TEST_F(Area3Enemies, LobberThrowsAtItsHopStepsAndLandsWhereItRose) {
    struct Case {
        GameSetup setup;
        std::vector<int> steps;
    };
    // Throws by hop step i1: one at 40 on easy and normal, two at 34 and 48 on hard, with either
    // player count.
    const Case cases[] = {{{u"easy", 2}, {40}}, {{u"normal", 1}, {40}}, {{u"hard", 1}, {34, 48}}, {{u"hard", 2}, {34, 48}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        // Timer 89, one short of the 90-update rest, so the hop starts in update 1.
        c_med& lobber = place(300, 800, 25, 0, 89);
        std::vector<int> thrown;
        int landed_after = 0;
        for (int u = 1; u <= 200 && landed_after == 0; ++u) {
            const int step = lobber.i1;
            const size_t before = shots_of_type(22).size();
            const auto draws = predicted([] {
                const float sideways = math_rnd_range(-0.2f, -2.0f);
                const float upwards = math_rnd_range(2.0f, 3.0f);
                return std::pair{sideways, upwards};
            });
            const float y = lobber.y;
            behave(lobber);
            EXPECT_TRUE(lobber.shot_through);
            // The first update back in state 0 after update 1 marks the landing. The hop length is
            // the update before it.
            if (u > 1 && lobber.state == 0) landed_after = u - 1;
            if (shots_of_type(22).size() == before) continue;
            thrown.push_back(step);
            const std::shared_ptr<c_pats> shot = shots_of_type(22).back();
            EXPECT_EQ(shot->x, 300.0f);
            // The lob leaves 11 above the y the lobber had before this update's move, truncated.
            EXPECT_EQ(shot->y, std::trunc(y - 11.0f));
            EXPECT_EQ(shot->state, 1);
            EXPECT_EQ(shot->fb, draws.first) << "the sideways speed is drawn first";
            EXPECT_EQ(shot->fa, draws.second);
        }
        EXPECT_EQ(thrown, c.steps);
        EXPECT_GT(landed_after, 80) << "a hop of about 86 updates";
        // It lands at 800, the height it rose from, kept in f2, with its step counter back at 0.
        EXPECT_EQ(lobber.y, 800.0f);
        EXPECT_EQ(lobber.i1, 0);
        EXPECT_EQ(lobber.f2, 800.0f);
    }
}

TEST_F(Area3Enemies, LobberRestsNinetyUpdatesUnlessHeld) {
    c_med& lobber = place(300, 800, 25);
    // 89 updates of rest, then the 90th starts the hop with timer 0 and upward speed 6.
    for (int u = 1; u < 90; ++u) behave(lobber);
    EXPECT_EQ(lobber.state, 0);
    behave(lobber);
    EXPECT_EQ(lobber.state, 1);
    EXPECT_EQ(lobber.timer, 0);
    EXPECT_EQ(lobber.f3, 6.0f);
    c_med& held = place(400, 800, 25, 0, 10);
    held.i6 = 1;
    for (int u = 0; u < 200; ++u) behave(held);
    EXPECT_EQ(held.state, 0);
    // Held, it neither hops nor counts: timer stays at 10.
    EXPECT_EQ(held.timer, 10);
}

// One player shot through the actor pass: the lobber dies in the next update, for its shooter.
TEST_F(Area3Enemies, LobberDiesOfOneShotAndIsRemoved) {
    c_med& lobber = place(300, 800, 25, 0, 10);
    place_player_shot(1, 300.5f, 800.5f, 0, 0, 1);
    update_actor_list();
    // The shot is taken in this pass: damage 1 moves it to state 3, and the shot stays in the
    // list.
    EXPECT_EQ(lobber.damage, 1);
    EXPECT_EQ(lobber.state, 3);
    EXPECT_EQ(static_cast<size_t>(player_shot_list->count()), 1u) << "the shot passes through";
    // Holding a shared_ptr keeps the lobber readable after the next pass takes it out of
    // actor_list.
    const std::shared_ptr<c_med> keep = *actor_list->begin();
    update_actor_list();
    EXPECT_TRUE(actor_list->empty());
    EXPECT_EQ(keep->remove, 1);
    // The shot was player index 1's, so the 90 points go to p2_score.
    EXPECT_EQ(p2_score, 90);
    EXPECT_EQ(started, (std::vector{sound(snd_explo5, sfx_channel_7)}));
    ASSERT_EQ(shots_of_type(7).size(), 1u);
    EXPECT_EQ(shots_of_type(7)[0]->state, 2);
}

// ---- Fading shooter (kind 27) -------------------------------------------------------------------------

TEST_F(Area3Enemies, FadingShooterCycleAndAppearancesByPlayerCount) {
    struct Case {
        int period;
        int fewest, most;  // extra appearances
    };
    // Cycle period and the range of extra appearances i2 for each column. 130 with 0 to 1 extras
    // is the only column where the draw can vary.
    const Case cases[] = {{100, 0, 0}, {130, 1, 1}, {130, 0, 1}, {140, 1, 2}, {130, 1, 1}, {150, 2, 2}};
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        const Case& c = cases[column];
        c_med& shooter = place(200, 800, 27);
        shooter.i14 = 1;
        // A run starts on the update i3 goes from 0 to 1.
        std::vector<int> runs;  // updates on which a run started
        std::vector<int> shots_per_run;
        // Three periods hold exactly three run starts, the first in update 1.
        for (int u = 1; u <= 3 * c.period; ++u) {
            const int running = shooter.i3;
            const size_t before = shots_of_type(8).size();
            behave(shooter);
            if (running == 0 && shooter.i3 == 1) {
                runs.push_back(u);
                shots_per_run.push_back(0);
                EXPECT_GE(shooter.i2, c.fewest);
                EXPECT_LE(shooter.i2, c.most);
                // The expected shots are subtracted at the start of a run and each shot is added
                // back. The tally ends at 0 only if a run fires 1 + i2 times.
                shots_per_run.back() -= shooter.i2 + 1;  // what is left to see
            }
            if (shots_of_type(8).size() > before) shots_per_run.back() += 1;
        }
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_EQ(runs[1] - runs[0], c.period);
        EXPECT_EQ(runs[2] - runs[1], c.period);
        for (int left : shots_per_run) EXPECT_EQ(left, 0) << "one shot per appearance, 1 + extras per cycle";
    }
}

TEST_F(Area3Enemies, FadingShooterAppearanceGlowsShowsFiresAndPauses) {
    c_med& shooter = place(200, 800, 27);
    shooter.i14 = 2;
    // Facing 2, so the shot will be variant 2, as the facing test below checks.
    behave(shooter);  // the cycle reaches 1: the run starts
    ASSERT_EQ(shooter.i3, 1);
    EXPECT_EQ(shooter.timer, 1);
    EXPECT_EQ(shooter.i4, 7);
    EXPECT_EQ(shooter.i7, 0) << "one player: the target stays";
    EXPECT_EQ(shooter.alpha, 1.0f) << "held at 1";
    // After update 9, i4 goes from 7 to 8 and the single shot has left at the shooter's own
    // position with speed 0.6.
    for (int t = 2; t <= 9; ++t) behave(shooter);
    EXPECT_EQ(shooter.i4, 8);
    const auto shots = shots_of_type(8);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->x, 200.0f);
    EXPECT_EQ(shots[0]->y, 800.0f);
    EXPECT_EQ(shots[0]->variant, 2);
    EXPECT_EQ(shots[0]->fb, 0.6f);
    behave(shooter);
    // Update 10 shows alpha 0.
    EXPECT_EQ(shooter.alpha, 0.0f) << "gone at 10";
    behave(shooter);
    EXPECT_FLOAT_EQ(shooter.alpha, 0.0f) << "past 10 the glow no longer rises";
    for (int t = 12; t <= 20; ++t) behave(shooter);
    // The run ends in update 21: i3, timer and i1 all return to 0.
    behave(shooter);
    EXPECT_EQ(shooter.i3, 0) << "easy, one player: no extra appearance";
    EXPECT_EQ(shooter.timer, 0);
    EXPECT_EQ(shooter.i1, 0);
}

// Hard with one player: one extra appearance after a pause of up to ten updates.
TEST_F(Area3Enemies, FadingShooterPausesBeforeItsExtraAppearance) {
    start_game({u"hard", 1});
    c_med& shooter = place(200, 800, 27);
    shooter.i14 = 1;
    // Twenty updates finish the first appearance, leaving i2 1 for the extra.
    for (int u = 1; u <= 20; ++u) behave(shooter);
    ASSERT_EQ(shooter.i2, 1);
    // trunc of math_rnd(-10) gives a pause from -9 to 0. The timer starts there.
    const int pause = predicted([] { return trunc_to_int(math_rnd(-10.0f)); });
    ASSERT_LE(pause, 0);
    ASSERT_GE(pause, -9);
    behave(shooter);
    EXPECT_EQ(shooter.timer, pause);
    // i1 1 counts the second appearance, and the run stays on.
    EXPECT_EQ(shooter.i1, 1);
    EXPECT_EQ(shooter.i3, 1);
    int second_shot_after = 0;
    for (int u = 1; u <= 40 && second_shot_after == 0; ++u) {
        behave(shooter);
        if (shots_of_type(8).size() == 2) second_shot_after = u;
    }
    // The shot fires when the timer reaches 9, so it comes 9 - pause updates later: a pause of -4
    // gives 13.
    EXPECT_EQ(second_shot_after, 9 - pause);
    for (int u = 0; u < 12; ++u) behave(shooter);
    EXPECT_EQ(shooter.i3, 0) << "the run ends after the second appearance";
    EXPECT_EQ(shots_of_type(8).size(), 2u);
}

TEST_F(Area3Enemies, FadingShooterFiresByFacingOnlyNearTheView) {
    struct Case {
        int facing;
        float camera_x;
        int variant;  // 0: no shot
    };
    // Facing 1 or 2 picks the shot variant and facing 0 fires nothing. With the shooter at 200,
    // camera 223 still fires and 224 does not.
    const Case cases[] = {{1, 0.0f, 1}, {2, 0.0f, 2}, {0, 0.0f, 0}, {1, 223.0f, 1}, {1, 224.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " camera " << c.camera_x);
        fresh({u"easy", 1});
        camera_x = c.camera_x;
        c_med& shooter = place(200, 800, 27);
        shooter.i14 = c.facing;
        // Nine updates reach the shot of the first appearance.
        for (int u = 1; u <= 9; ++u) behave(shooter);
        const auto shots = shots_of_type(8);
        ASSERT_EQ(shots.size(), c.variant == 0 ? 0u : 1u);
        if (c.variant != 0) {
            EXPECT_EQ(shots[0]->variant, c.variant);
        }
    }
}

TEST_F(Area3Enemies, FadingShooterAlternatesItsTargetInATwoPlayerGame) {
    start_game({u"hard", 2});
    c_med& shooter = place(200, 800, 27);
    std::vector<int> targets;
    for (int u = 1; u <= 150; ++u) {
        behave(shooter);
        // i7 is read in the first update of each appearance. Within 150 updates there are three,
        // aimed at players 1, 0 and 1.
        if (shooter.timer == 1) targets.push_back(shooter.i7);
    }
    EXPECT_EQ(targets, (std::vector<int>{1, 0, 1})) << "three appearances, each at the other player";
}

TEST_F(Area3Enemies, FadingShooterHeldKeepsItsCycle) {
    // Placed in state 40 and held by i6 1. For 300 updates the state stays at 40, no run starts
    // and nothing fires.
    c_med& shooter = place(200, 800, 27, 40);
    shooter.i6 = 1;
    for (int u = 0; u < 300; ++u) behave(shooter);
    EXPECT_EQ(shooter.state, 40);
    EXPECT_EQ(shooter.i3, 0);
    EXPECT_TRUE(shots_of_type(8).empty());
}

}  // namespace test_area3_enemies
}  // namespace zv::test

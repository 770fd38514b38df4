// Area 1's fixed enemies run alone: the rising stalk's growth, fans, hit limit and death; the fruit
// turret's cycle, aim bands, target choice and burst; the gun post's fire cycle, hit limit and
// burn-down to its wreck.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behaviours/areas1to5/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area1_emplacements {

// Sound ids as they appear in the sounds() log, compared in order against the expected lists
// below.
constexpr int k_sound_head = 82;
constexpr int k_sound_explo2 = 10;
constexpr int k_sound_powblow = 3;

// Fixture for one emplacement at a time. The place(x, y, kind, state, timer) calls use kind 5 for
// the stalk, 10 for the fruit turret and 11 for the gun post, as the helpers show. Tests that loop
// over cases call SetUp() again for each case, so every case gets the fixture's setup afresh.
class Area1Emplacements : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        // Each of the three sound slots gets a new c_Sound on every SetUp, before the game starts.
        for (std::shared_ptr<c_Sound>* slot : {&snd_head, &snd_explo2, &snd_powblow})
            *slot = std::make_shared<c_Sound>();
        // Column 0 style default; tests that need another difficulty call start_game again after
        // this.
        start_game({u"easy", 1});
    }

    // A stalk placed at (x, y) and woken: state 1, as the contact pass leaves it.
    static c_med& woken_stalk(int x, int y) { return place(x, y, 5, 1, 0); }

    // Runs the behaviour `updates` times; `each` is called after every run.
    template <class Each>
    static void run(c_med& actor, int updates, Each&& each) {
        // each receives the zero-based index of the update just run, read after behave; the gun
        // post test adds one to get the count of updates done.
        for (int u = 0; u < updates; ++u) {
            behave(actor);
            each(u);
        }
    }
    static void run(c_med& actor, int updates) {
        // Overload for runs that inspect only the final state.
        run(actor, updates, [](int) {});
    }

    // A fruit turret past its first update, aiming at `aim` with nothing to turn to: no player
    // offsets (the raw angle is then exactly 180 and keeps the wanted aim), the wanted aim = the aim.
    static c_med& fruit_aiming_at(float aim, int timer) {
        // Timer is the cycle step before the update, so a timer of 12 makes the next update step
        // 13, the firing step.
        c_med& fruit = place(100, 80, 10, 0, timer);
        fruit.x = 100.5f;
        // With i14 at 1 the first-update reset of the aim is skipped. The first-update test shows
        // that reset sending f2 to 360, which becomes 358 after one turn.
        fruit.i14 = 1;
        fruit.f2 = aim;
        fruit.f3 = aim;
        return fruit;
    }

    // State 1 is the active post; a dormant post is placed with state 0.
    static c_med& active_gun_post(int timer) {
        c_med& post = place(300, 150, 11, 1, timer);
        // The shot test expects x 280 from this 300.7, so the shot's x comes out whole, not 280.7.
        post.x = 300.7f;
        return post;
    }
};

// ---- Rising stalk -----------------------------------------------------------------------------------

TEST_F(Area1Emplacements, StalkGrowthThrowsElevenSegmentsHeadFirstAndClimbsItsHitLine) {
    // Woken with state 1 so growth starts at once; a state-0 stalk never grows.
    c_med& stalk = woken_stalk(200, 180);
    stalk.x = 200.6f;
    std::vector<int> segment_frames;
    size_t seen = 0;
    run(stalk, 60, [&](int) {
        const auto segments = shots_of_type(67);
        // One push per new segment, so two segments in one update would record the same frame
        // twice. The expected list shows exactly one every other frame, from frame 2 to 22.
        for (; seen < segments.size(); ++seen) segment_frames.push_back(stalk.frame);
    });
    const std::vector<int> expected_frames{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22};
    EXPECT_EQ(segment_frames, expected_frames);
    const auto segments = shots_of_type(67);
    ASSERT_EQ(segments.size(), 11u);
    for (size_t i = 0; i < segments.size(); ++i) {
        // ib counts up from 0 in throw order, the head being segment 0. x and y stay whole (200,
        // not 200.6).
        EXPECT_EQ(segments[i]->ib, static_cast<int>(i)) << "segment " << i;
        EXPECT_EQ(segments[i]->x, 200.0f);
        EXPECT_EQ(segments[i]->y, 180.0f);
        EXPECT_FLOAT_EQ(segments[i]->fb, -1.1f);
    }
    // The line starts at 230 (y + 50) and climbs 2 an update, so it stops at 180 - 50 = 130 after
    // 50 climbs.
    EXPECT_EQ(stalk.f2, 130.0f) << "the hit line stops 50 above y";
    EXPECT_EQ(sounds(), std::vector<int>{k_sound_head}) << "one rise sound, at frame 1";
}

TEST_F(Area1Emplacements, StalkHitLineStartsBelowAndRisesTwoAnUpdate) {
    c_med& stalk = woken_stalk(200, 180);
    behave(stalk);  // frame 1: the line is reset to y + 50, then climbs 2
    EXPECT_EQ(stalk.f2, 228.0f);
    // Ten more climbs of 2: 228 - 20 = 208.
    run(stalk, 10);
    EXPECT_EQ(stalk.f2, 208.0f);
}

TEST_F(Area1Emplacements, ADormantStalkStaysAtFrameZeroAndThrowsNothing) {
    // State 0, the dormant stalk. Eighty updates cover well past the frame-22 growth a woken stalk
    // would show.
    c_med& stalk = place(200, 180, 5, 0, 0);
    run(stalk, 80);
    EXPECT_EQ(stalk.frame, 0);
    EXPECT_TRUE(shots_of_type(67).empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Area1Emplacements, OnlyAHardStalkFiresItsFanOfSixAtFireStepFive) {
    // Only columns 4 and 5 of k_six_columns fire, the hard ones by the test name.
    const bool fires[] = {false, false, false, false, true, true};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        c_med& stalk = woken_stalk(400, 200);
        stalk.x = 400.9f;
        std::vector<int> fan_frames;
        size_t seen = 0;
        // 340 updates: frame 60, then two more periods of 140, reach the third fan at frame 340.
        run(stalk, 60 + 2 * 140, [&](int) {
            const size_t now = shots_of_type(436).size();
            if (now > seen) fan_frames.push_back(stalk.frame);
            seen = now;
        });
        const auto fan = shots_of_type(436);
        if (!fires[column]) {
            EXPECT_TRUE(fan.empty()) << describe(setup);
            continue;
        }
        // The counter starts at frame 56 and reaches 5 at frame 60, then every 140 updates.
        EXPECT_EQ(fan_frames, (std::vector<int>{60, 200, 340})) << describe(setup);
        // Three fans of six shots each. Only the first fan's headings are checked: pairs of ±20,
        // ±50 and ±80 in that order.
        ASSERT_EQ(fan.size(), 18u) << describe(setup);
        const int headings[] = {20, -20, 50, -50, 80, -80};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(fan[i]->ib, headings[i]) << describe(setup) << " shot " << i;
            EXPECT_EQ(fan[i]->x, 400.0f);
            EXPECT_EQ(fan[i]->y, 99.0f);
        }
    }
}

TEST_F(Area1Emplacements, StalkSurvivesItsHitLimitAndBurstsAtOneMore) {
    // The largest damage each column survives. For column 0, 11 keeps the stalk, 12 bursts it.
    const int limits[] = {11, 16, 15, 22, 20, 28};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        c_med& stalk = woken_stalk(250, 190);
        // Five updates first, since damage is not tested on frame 1 (see the next test).
        run(stalk, 5);
        stalk.damage = limits[column];
        behave(stalk);
        EXPECT_EQ(stalk.state, 1) << describe(setup);
        EXPECT_EQ(stalk.remove, 0) << describe(setup);
        stalk.damage += 1;
        behave(stalk);
        EXPECT_EQ(stalk.state, 2) << describe(setup);
        EXPECT_EQ(stalk.remove, 1) << describe(setup);
    }
}

TEST_F(Area1Emplacements, AStalkTakesNoLimitBeforeItsSecondFrame) {
    c_med& stalk = woken_stalk(250, 190);
    // Far above every limit, yet the first update ignores it. Only the second update kills.
    stalk.damage = 99;
    behave(stalk);  // frame 1: not yet hittable, so not yet killable
    EXPECT_EQ(stalk.state, 1);
    EXPECT_EQ(stalk.remove, 0);
    behave(stalk);
    EXPECT_EQ(stalk.remove, 1);
}

TEST_F(Area1Emplacements, StalkDeathLeavesFourExplosionsDownItsLengthAndPaysTheLastHitter) {
    struct Case {
        int hitter;
        int p1, p2;
    };
    // The 100 points go to the player whose index is in last_hitter: 0 pays p1_score, 1 pays
    // p2_score.
    for (const Case& c : {Case{0, 100, 0}, Case{1, 0, 100}}) {
        SetUp();
        start_game({u"normal", 2});
        c_med& stalk = woken_stalk(250, 190);
        stalk.y = 190.5f;
        run(stalk, 3);
        // Drops the rise sound from the three growth updates, so only the death sounds are left to
        // compare.
        clear_sounds();
        stalk.last_hitter = c.hitter;
        stalk.damage = 23;
        behave(stalk);
        const auto explosions = shots_of_type(7);
        ASSERT_EQ(explosions.size(), 4u);
        // Four explosions 30 apart down the stalk, each placed with state 2 and a whole x.
        const float ys[] = {93.0f, 123.0f, 153.0f, 183.0f};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(explosions[i]->x, 250.0f);
            EXPECT_EQ(explosions[i]->y, ys[i]);
            EXPECT_EQ(explosions[i]->state, 2);
        }
        EXPECT_EQ(p1_score, c.p1) << "hitter " << c.hitter;
        EXPECT_EQ(p2_score, c.p2) << "hitter " << c.hitter;
        // explo2 is logged before powblow.
        EXPECT_EQ(sounds(), (std::vector<int>{k_sound_explo2, k_sound_powblow}));
    }
}

TEST_F(Area1Emplacements, AStalkMoreThanTwentyBehindTheViewIsRemoved) {
    struct Case {
        float camera;
        int remove;
    };
    // The stalk is at x 200. A camera at 220 is exactly 20 ahead and keeps it; 220.5 is more than
    // 20 ahead and removes it. A camera behind the stalk, at 100, keeps it.
    for (const Case& c : {Case{220.0f, 0}, Case{220.5f, 1}, Case{100.0f, 0}}) {
        SetUp();
        camera_x = c.camera;
        // Dormant, so the removal test holds even when the stalk has not woken.
        c_med& stalk = place(200, 180, 5, 0, 0);
        behave(stalk);
        EXPECT_EQ(stalk.remove, c.remove) << "camera_x " << c.camera;
    }
}

TEST_F(Area1Emplacements, AStalksGrowthFansAndDeathDrawNothing) {
    start_game({u"hard", 2});
    random_seed = 1234;
    c_med& stalk = woken_stalk(250, 190);
    // 300 updates reach the first fan at frame 60 and the second at 200 on this setup.
    run(stalk, 300);
    ASSERT_FALSE(shots_of_type(436).empty());
    stalk.damage = 29;
    behave(stalk);
    ASSERT_EQ(stalk.remove, 1);
    // An unchanged seed shows that none of growth, fans or death drew a random number.
    EXPECT_EQ(random_seed, 1234);
}

// ---- Fruit turret -----------------------------------------------------------------------------------

TEST_F(Area1Emplacements, FruitCycleWrapsAtItsPeriod) {
    // The cycle length per column; the timer counts 0 to period - 1 and then wraps.
    const int periods[] = {130, 115, 120, 105, 95, 80};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        start_game(setup);
        // Starting two short of the period: the first update reaches period - 1, the second wraps
        // to 0. Column 0 goes 128, 129, 0.
        c_med& fruit = place(100, 80, 10, 0, periods[column] - 2);
        behave(fruit);
        EXPECT_EQ(fruit.timer, periods[column] - 1) << describe(setup);
        behave(fruit);
        EXPECT_EQ(fruit.timer, 0) << describe(setup);
    }
}

TEST_F(Area1Emplacements, FruitOpensAndClosesAtItsCycleSteps) {
    struct Case {
        int step;
        int frame;
    };
    // Step is the timer after the update. Steps 5 and 40 set frame 1, step 10 sets 2 and step 45
    // sets 0; the neighbouring steps leave the marker 7.
    const Case cases[] = {{4, 7}, {5, 1}, {9, 7}, {10, 2}, {39, 7}, {40, 1}, {44, 7}, {45, 0}, {46, 7}};
    for (const Case& c : cases) {
        c_med& fruit = place(100, 80, 10, 0, c.step - 1);
        fruit.frame = 7;  // a frame no step sets, to see which steps set one
        behave(fruit);
        EXPECT_EQ(fruit.frame, c.frame) << "step " << c.step;
    }
}

TEST_F(Area1Emplacements, FruitFirstUpdateAimsStraightDownThenTurnsTwoAnUpdate) {
    c_med& fruit = place(100, 80, 10, 0, 0);
    fruit.f5 = 50.0f;  // the player is 50 to the left, level with it: wanted aim 270
    fruit.f4 = 0.0f;
    behave(fruit);
    // First update: the aim starts at 360 and turns 2 toward 270, giving 358. f3 and f9 both hold
    // the wanted 270.
    EXPECT_EQ(fruit.f2, 358.0f);
    EXPECT_FLOAT_EQ(fruit.f3, 270.0f);
    EXPECT_FLOAT_EQ(fruit.f9, 270.0f);
    behave(fruit);
    // Turning continues down toward 270: 358 - 2 = 356.
    EXPECT_EQ(fruit.f2, 356.0f);
    fruit.f5 = -50.0f;  // now 50 to the right: 90 lies below 180 and is read as 450
    behave(fruit);
    EXPECT_FLOAT_EQ(fruit.f3, 450.0f);
    // The wanted aim 450 lies above the current aim, so the turn reverses: 356 + 2 = 358.
    EXPECT_EQ(fruit.f2, 358.0f);
}

TEST_F(Area1Emplacements, FruitBandsAndTheirShotsAtEachBoundary) {
    struct Case {
        float aim;
        // Bands go up in threes; the shot's ib is the band divided by 3. Headings follow 324 + 4 ×
        // band, with 360 written as 0.
        int band;  // -1: the previous band (15) stays
        float shot_x;
        float heading;
        int ib;
    };
    // Boundaries: 330, 342 and 354 already belong to the higher band, while 366, 378 and 390 still
    // belong to the lower one. An aim of exactly 180, or one below it such as 120, keeps the
    // preset band 15, but a shot still leaves.
    const Case cases[] = {
        {180.0f, -1, 0, 0, 0},           {180.5f, 0, 97.0f, 324.0f, 0}, {329.5f, 0, 97.0f, 324.0f, 0},
        {330.0f, 3, 98.0f, 336.0f, 1},   {341.5f, 3, 98.0f, 336.0f, 1}, {342.0f, 6, 100.0f, 348.0f, 2},
        {353.5f, 6, 100.0f, 348.0f, 2},  {354.0f, 9, 102.0f, 0.0f, 3},  {366.0f, 9, 102.0f, 0.0f, 3},
        {366.5f, 12, 102.0f, 12.0f, 4},  {378.0f, 12, 102.0f, 12.0f, 4}, {378.5f, 15, 104.0f, 24.0f, 5},
        {390.0f, 15, 104.0f, 24.0f, 5},  {390.5f, 18, 106.0f, 36.0f, 6}, {539.0f, 18, 106.0f, 36.0f, 6},
        {120.0f, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c_med& fruit = fruit_aiming_at(c.aim, 12);
        // A preset band that no boundary case produces, so a kept band is visible.
        fruit.i2 = 15;
        behave(fruit);  // step 13: the shot leaves
        EXPECT_EQ(fruit.f2, c.aim) << "the aim must not have turned";
        const int band = c.band < 0 ? 15 : c.band;
        EXPECT_EQ(fruit.i2, band) << "aim " << c.aim;
        const auto shots = shots_of_type(10);
        ASSERT_EQ(shots.size(), 1u) << "aim " << c.aim;
        // With the band kept, only the shot count is checked.
        if (c.band < 0) continue;
        EXPECT_EQ(shots[0]->x, c.shot_x) << "aim " << c.aim;
        EXPECT_EQ(shots[0]->y, 80.0f);
        EXPECT_EQ(shots[0]->fb, c.heading) << "aim " << c.aim;
        EXPECT_EQ(shots[0]->ib, c.ib) << "aim " << c.aim;
        EXPECT_EQ(shots[0]->state, 1);
        EXPECT_EQ(shots[0]->fa, 1.0f);
    }
}

TEST_F(Area1Emplacements, FruitFiresOncePerCycleAtStepThirteen) {
    start_game({u"hard", 2});
    c_med& fruit = place(100, 80, 10, 0, 0);
    std::vector<int> steps;
    size_t seen = 0;
    // 160 updates are two 80-update cycles for this setup. The timer read after the update gives
    // the firing step.
    run(fruit, 2 * 80, [&](int) {
        const size_t now = shots_of_type(10).size();
        if (now > seen) steps.push_back(fruit.timer);
        seen = now;
    });
    EXPECT_EQ(steps, (std::vector<int>{13, 13}));
}

TEST_F(Area1Emplacements, TwoPlayerFruitRetargetsAtStep45ByWhoIsAboveIt) {
    struct Case {
        int in_play;
        int p1_above, p2_above;
        bool draws;
        // Target 1 when only p1 is above and 0 when only p2 is above or both are; with one player
        // in play it is always 0.
        int target;  // -1: int(rnd(2)) from the seed
    };
    const Case cases[] = {
        {2, 0, 0, true, -1}, {2, 1, 0, false, 1}, {2, 0, 1, false, 0},
        {2, 1, 1, false, 0}, {1, 1, 0, false, 0}, {1, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        for (int seed : {1234, 99}) {
            SetUp();
            start_game({u"normal", 2});
            players_in_play = c.in_play;
            c_med& fruit = place(100, 80, 10, 0, 44);
            fruit.i12 = 1;
            fruit.i13 = c.p1_above;
            fruit.i16 = c.p2_above;
            random_seed = seed;
            // The draw is made here first and the seed restored, so behave, if it draws, sees the
            // same value and leaves the seed at seed_after_draw.
            const float draw = math_rnd(2.0f);
            const int seed_after_draw = random_seed;
            random_seed = seed;
            behave(fruit);
            const int expected = c.target < 0 ? static_cast<int>(draw) : c.target;
            EXPECT_EQ(fruit.i12, expected) << "in play " << c.in_play << " above " << c.p1_above << c.p2_above;
            // An unchanged seed proves that no draw was made in the non-random cases.
            EXPECT_EQ(random_seed, c.draws ? seed_after_draw : seed);
            // Both above-flags are cleared at step 45 whichever way the target was chosen.
            EXPECT_EQ(fruit.i13, 0);
            EXPECT_EQ(fruit.i16, 0);
        }
    }
    // The seeds used give both players as the drawn target.
    random_seed = 1234;
    const int first = static_cast<int>(math_rnd(2.0f));
    random_seed = 99;
    const int second = static_cast<int>(math_rnd(2.0f));
    EXPECT_NE(first, second);
}

TEST_F(Area1Emplacements, FruitKeepsItsTargetOutsideStep45) {
    start_game({u"easy", 2});
    // Timer 45 makes this step 46. The target stays 1, but the above-flag is still cleared.
    c_med& fruit = place(100, 80, 10, 0, 45);
    fruit.i12 = 1;
    fruit.i13 = 1;
    behave(fruit);
    EXPECT_EQ(fruit.i12, 1);
    EXPECT_EQ(fruit.i13, 0);
}

TEST_F(Area1Emplacements, FruitBurstDrawsItsTenPiecesInOrderFromTheSeed) {
    c_med& fruit = place(100, 80, 10, 0, 0);
    fruit.x = 100.25f;
    fruit.y = 80.75f;
    // i1 at 3 is what bursts the fruit in one update on every setup (next test).
    fruit.i1 = 3;
    fruit.last_hitter = 1;
    random_seed = 1234;
    struct Piece {
        int x, y;
        float fa;
        int frame;
        float fb;
        int ib;
    };
    std::vector<Piece> expected;
    // Replays the six draws per piece in the order the burst makes them: x offset, y offset, fa,
    // frame, fb, ib. Each piece's x is int(fruit.x + 4 - dx), and likewise for y.
    for (int i = 0; i < 10; ++i) {
        const float dx = math_rnd(8.0f);
        const float dy = math_rnd(8.0f);
        const float fa = math_rnd(2.0f);
        const float frame = math_rnd(3.0f);
        const float fb = math_rnd(0.8f);
        const float ib = math_rnd(15.0f);
        expected.push_back({static_cast<int>(fruit.x + 4.0f - dx), static_cast<int>(fruit.y + 4.0f - dy), fa - 1.0f,
                            static_cast<int>(frame), fb - 0.3f, static_cast<int>(10.0f + ib)});
    }
    const int seed_after = random_seed;
    random_seed = 1234;
    behave(fruit);
    // The seed ends where ten pieces of six draws each leave it, so the burst draws nothing more.
    EXPECT_EQ(random_seed, seed_after);
    const auto pieces = shots_of_type(91);
    ASSERT_EQ(pieces.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(pieces[i]->x, static_cast<float>(expected[i].x)) << "piece " << i;
        EXPECT_EQ(pieces[i]->y, static_cast<float>(expected[i].y)) << "piece " << i;
        EXPECT_EQ(pieces[i]->fa, expected[i].fa) << "piece " << i;
        EXPECT_EQ(pieces[i]->frame, expected[i].frame) << "piece " << i;
        EXPECT_EQ(pieces[i]->fb, expected[i].fb) << "piece " << i;
        EXPECT_EQ(pieces[i]->ib, expected[i].ib) << "piece " << i;
        EXPECT_EQ(pieces[i]->dir, 1) << "piece " << i;
    }
    const auto remains = shots_of_type(109);
    ASSERT_EQ(remains.size(), 1u);
    EXPECT_EQ(remains[0]->x, 100.0f);
    EXPECT_EQ(remains[0]->y, 83.0f);
    EXPECT_EQ(remains[0]->state, 2);
    EXPECT_EQ(fruit.remove, 1);
    // last_hitter 1 pays p2_score the 200.
    EXPECT_EQ(p2_score, 200);
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(sounds(), std::vector<int>{k_sound_explo2});
}

TEST_F(Area1Emplacements, FruitBurstsAtTheFirstHitOnEveryDifficultyForTwoHundred) {
    for (const GameSetup& setup : k_six_columns) {
        for (int hitter : {0, 1}) {
            SetUp();
            start_game(setup);
            // Timer 12 makes this update step 13, so a shot and the burst come out together.
            c_med& fruit = place(100, 80, 10, 0, 12);  // it fires in the update it bursts
            fruit.i1 = 3;
            fruit.last_hitter = hitter;
            behave(fruit);
            EXPECT_EQ(fruit.remove, 1) << describe(setup);
            EXPECT_EQ(shots_of_type(10).size(), 1u) << describe(setup);
            EXPECT_EQ(hitter == 0 ? p1_score : p2_score, 200) << describe(setup) << " hitter " << hitter;
            EXPECT_EQ(hitter == 0 ? p2_score : p1_score, 0) << describe(setup) << " hitter " << hitter;
        }
    }
}

TEST_F(Area1Emplacements, FruitLetsPlayerShotsThrough) {
    c_med& fruit = place(100, 80, 10, 0, 0);
    behave(fruit);
    // Set even on the first update of an undamaged fruit.
    EXPECT_TRUE(fruit.shot_through);
    EXPECT_EQ(fruit.remove, 0);
}

// ---- Gun post ---------------------------------------------------------------------------------------

TEST_F(Area1Emplacements, GunPostFiresAtCycleStep50AndWrapsAtItsPeriod) {
    const int periods[] = {120, 120, 110, 110, 90, 90};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        c_med& post = active_gun_post(0);
        std::vector<int> fired_at;
        size_t seen = 0;
        std::vector<int> steps;
        run(post, 3 * periods[column], [&](int u) {
            const size_t now = shots_of_type(11).size();
            // u + 1 is the number of updates done. From timer 0 the first shot comes on update 50,
            // then once a period.
            if (now > seen) fired_at.push_back(u + 1);
            seen = now;
            steps.push_back(post.timer);
        });
        const int p = periods[column];
        EXPECT_EQ(fired_at, (std::vector<int>{50, 50 + p, 50 + 2 * p})) << describe(setup);
        // Timer after update p is 0, the wrap. For column 0 that is after update 120.
        EXPECT_EQ(steps[static_cast<size_t>(p - 1)], 0) << describe(setup);
        const auto shots = shots_of_type(11);
        ASSERT_FALSE(shots.empty());
        EXPECT_EQ(shots[0]->x, 280.0f) << describe(setup);
        EXPECT_EQ(shots[0]->y, 150.0f);
        EXPECT_EQ(shots[0]->state, 2);
        EXPECT_EQ(shots[0]->ib, 1);
    }
}

TEST_F(Area1Emplacements, ADormantGunPostNeitherCountsNorRises) {
    c_med& post = place(300, 150, 11, 0, 0);
    // Clock 0 would raise an active post each update; here it raises nothing.
    anim_clock_4 = 0;
    run(post, 200);
    EXPECT_EQ(post.timer, 0);
    EXPECT_EQ(post.frame, 0);
    EXPECT_TRUE(shots_of_type(11).empty());
}

TEST_F(Area1Emplacements, GunPostRisesOnClockFourUpToFrameFour) {
    c_med& post = active_gun_post(0);
    std::vector<int> frames;
    for (int u = 0; u < 24; ++u) {
        // The clock cycles 0 to 3. Frame goes up by one on each update where it is 0: updates 0,
        // 4, 8 and 12 give frames 1 to 4. Frame 4 holds from then on.
        anim_clock_4 = u % 4;
        behave(post);
        frames.push_back(post.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
}

TEST_F(Area1Emplacements, GunPostSurvivesItsHitLimitAndIsDestroyedAtOneMore) {
    // The largest damage each column's post survives.
    const int limits[] = {6, 9, 7, 12, 10, 15};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        SetUp();
        start_game(setup);
        c_med& post = active_gun_post(20);
        post.damage = limits[column];
        behave(post);
        EXPECT_EQ(post.i2, 0) << describe(setup);
        // Surviving still counts the cycle: 20 to 21.
        EXPECT_EQ(post.timer, 21) << describe(setup);
        post.damage += 1;
        behave(post);
        EXPECT_EQ(post.i2, 1) << describe(setup);
        EXPECT_EQ(post.i1, 9) << describe(setup) << " the burn starts in the same update";
        // Destruction resets the timer, and the post stays in the world for its burn.
        EXPECT_EQ(post.timer, 0) << describe(setup);
        EXPECT_EQ(post.remove, 0) << describe(setup);
    }
}

TEST_F(Area1Emplacements, AGunPostHitInItsFiringUpdateStillFires) {
    // Timer 49 makes this update step 50, the firing step. Damage 7 is one above column 0's limit
    // of 6.
    c_med& post = active_gun_post(49);
    post.damage = 7;
    behave(post);
    EXPECT_EQ(shots_of_type(11).size(), 1u);
    EXPECT_EQ(post.i2, 1);
    run(post, 200);
    EXPECT_EQ(shots_of_type(11).size(), 1u) << "a destroyed post fires no more";
}

TEST_F(Area1Emplacements, GunPostBurnsDownToItsWreckPayingTwentyPerExplosion) {
    // The burn lasts 41 updates (i1 9 to 49); an explosion comes on each with anim_clock_7 at 0,
    // so five or six depending on where the clock stands when the post is destroyed.
    for (int phase = 0; phase < 7; ++phase) {
        for (int hitter : {0, 1}) {
            SetUp();
            c_med& post = active_gun_post(30);
            post.frame = 4;
            post.damage = 7;
            post.last_hitter = hitter;
            int expected_explosions = 0;
            int update = 0;
            // Runs until the wreck frame 6 shows, with a cap of 100 updates.
            for (; post.frame != 6 && update < 100; ++update) {
                anim_clock_7 = (phase + update) % 7;
                // 41 consecutive clock values hold five or six zeros. Phase 0 gives zeros at
                // updates 0, 7, 14, 21, 28 and 35, which is six. Phase 1 has its first zero at
                // update 6 and the next at 41, outside the burn, which is five.
                if (update < 41 && anim_clock_7 == 0) ++expected_explosions;
                behave(post);
            }
            EXPECT_EQ(update, 42) << "phase " << phase << ": the wreck shows when i1 reaches 50";
            EXPECT_EQ(post.i1, 50);
            const int explosions = static_cast<int>(shots_of_type(7).size());
            EXPECT_EQ(explosions, expected_explosions) << "phase " << phase;
            EXPECT_TRUE(explosions == 5 || explosions == 6) << "phase " << phase;
            // 20 points per explosion to the last hitter: six explosions pay 120.
            EXPECT_EQ(hitter == 0 ? p1_score : p2_score, 20 * explosions) << "phase " << phase;
            EXPECT_EQ(hitter == 0 ? p2_score : p1_score, 0) << "phase " << phase;
            // After the wreck shows, no further explosions, points or removal.
            run(post, 100);
            EXPECT_EQ(post.frame, 6) << "the wreck stays";
            EXPECT_EQ(post.remove, 0);
            EXPECT_EQ(static_cast<int>(shots_of_type(7).size()), explosions);
        }
    }
}

TEST_F(Area1Emplacements, GunPostExplosionsDrawXThenYFromTheSeed) {
    c_med& post = active_gun_post(30);
    post.y = 150.5f;
    post.damage = 7;
    // Clock 0, so the destroying update itself explodes.
    anim_clock_7 = 0;
    random_seed = 1234;
    // x is drawn before y, in the order behave draws them, so replaying from 1234 gives the same
    // offsets.
    const float dx = math_rnd_range(10.0f, -10.0f);
    const float dy = math_rnd_range(5.0f, -5.0f);
    const int seed_after = random_seed;
    random_seed = 1234;
    behave(post);
    EXPECT_EQ(random_seed, seed_after);
    const auto explosions = shots_of_type(7);
    ASSERT_EQ(explosions.size(), 1u);
    // Each position is truncated: int(post.x + dx).
    EXPECT_EQ(explosions[0]->x, static_cast<float>(static_cast<int>(post.x + dx)));
    EXPECT_EQ(explosions[0]->y, static_cast<float>(static_cast<int>(post.y + dy)));
    EXPECT_EQ(explosions[0]->state, 2);
    EXPECT_EQ(sounds(), std::vector<int>{k_sound_explo2});
}

TEST_F(Area1Emplacements, AnUnknownDifficultyTestsNoLimitAndCountsNoCycle) {
    // "Hard" differs from "hard" only in case. None of the three emplacements counts its cycle or
    // dies.
    start_game({u"Hard", 1});
    c_med& post = active_gun_post(20);
    post.damage = 1000;
    c_med& stalk = woken_stalk(250, 190);
    c_med& fruit = place(100, 80, 10, 0, 20);
    // Five updates get the stalk past frame 1, where damage is ignored anyway, so its survival
    // here comes from the setup alone.
    run(stalk, 5);
    stalk.damage = 1000;
    behave(post);
    behave(stalk);
    behave(fruit);
    EXPECT_EQ(post.i2, 0);
    EXPECT_EQ(post.timer, 20);
    EXPECT_EQ(stalk.remove, 0);
    EXPECT_EQ(fruit.timer, 20);
}

}  // namespace test_area1_emplacements
}  // namespace zv::test

// Area 4's shaft dwellers run alone and through the actor pass: the nest's throw intervals, its band
// and its slow death; the hopper's landing, walk-off, sides, kill and expiry; the walker's waking,
// timed hop, landing only after 60 updates of a hop, knocks and explosion; the dropper's bursts by
// difficulty and player count and its band.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area4_nests {

// Every clock these kinds read, as it stands in update `u` of a game.
void set_clocks(int u) {
    // Pairs each clock these kinds read with its period, 2 to 10 updates. The tests call this with
    // the running update number before each behave, so frame steps that read these clocks fall on
    // the updates the expectations count.
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_4, 4}, {&anim_clock_5, 5}, {&anim_clock_7, 7},
                          {&anim_clock_10, 10}});
}

// One player at each difficulty. The order must match the speed tables {1.4, 1.5, 1.6} in the
// hopper and walker tests, which index both arrays together.
constexpr GameSetup k_three_difficulties[] = {{u"easy", 1}, {u"normal", 1}, {u"hard", 1}};

class Area4Nests : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        // Only these three sounds are recorded, so heard() can count the explosions of the nest,
        // hopper and walker.
        listen({&snd_explo2, &snd_explo5, &snd_explo_b});
        camera_x = 0.0f;
        // Every band below is measured from this view top. The nest throws at y 986 to 1259, a
        // walker wakes from y 961, a hopper at y 1270.5 is gone, a walker at y 1341 is gone, and
        // the dropper drops at y 761 to 959.
        camera_y = 1000.0f;
        // Full points. The hopper then pays 40, and a walker knocked by the last hitter pays 100.
        kill_score_factor = 1.0f;
        set_clocks(1);
    }

    // A hopper as the nest's shot makes it.
    static c_med& thrown_hopper(int x, int y, int direction) {
        // Kind 32 with the direction sixth and 4.0 last. The 4.0 matches the fb that the nest's
        // throw carries, checked in the interval test.
        return *spawn_actor(x, y, 32, 0, 0, direction, 0, 0, 0, 1, 0, 0.0f, 0.0f, 4.0f);
    }

    // A player who may be touched, with the 24 by 36 body the players have.
    static c_player& standing_player(int index, float x, float y) {
        // Placed in state 1. The touch tests check that a protected player is still in state 1
        // afterwards.
        return *place_player(index, x, y, 1, 3, 0, 0, 24, 36);
    }
};

// ---- Hopper nest (kind 31) ----------------------------------------------------------------------------

TEST_F(Area4Nests, NestThrowsAtIntervalsByDifficulty) {
    struct Case {
        GameSetup setup;
        int shortest;
        int longest;
    };
    // Easy throws 195 to 209 updates apart, normal 175 to 194, hard 150 to 174. Each upper bound
    // is one below the period that the death test uses for that difficulty (210, 195, 175).
    const Case cases[] = {{{u"easy", 2}, 195, 209}, {{u"normal", 1}, 175, 194}, {{u"hard", 2}, 150, 174}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        // Resets the world for each case, so shots from one difficulty are not counted in the
        // next.
        fresh(c.setup);
        c_med& nest = place(282, 1100, 31, 1);
        std::vector<int> throws;
        // 3000 updates at an easy gap of up to 209 still give 14 throws, which clears the 10 the
        // assertion needs.
        for (int u = 1; u <= 3000; ++u) {
            set_clocks(u);
            // The count is compared across a single behave, so each throw is dated to the update
            // that made it.
            const size_t before = shots_of_type(26).size();
            behave(nest);
            if (shots_of_type(26).size() > before) throws.push_back(u);
        }
        ASSERT_GE(throws.size(), 10u);
        for (size_t i = 1; i < throws.size(); ++i) {
            EXPECT_GE(throws[i] - throws[i - 1], c.shortest);
            EXPECT_LE(throws[i] - throws[i - 1], c.longest);
        }
        // The first throw leaves one to the left of the nest and two above it: x 282, y 1100
        // becomes x 281, y 1098.
        const auto shot = shots_of_type(26).front();
        EXPECT_EQ(shot->x, 281.0f);
        EXPECT_EQ(shot->y, 1098.0f);
        EXPECT_EQ(shot->fb, 4.0f);
        EXPECT_EQ(shot->dir, 2);
        EXPECT_EQ(shot->ib, 1) << "a nest facing right throws right";
    }
}

// The counter wraps to 0 in the next update (easy: period 210): the pose changes wherever the nest
// is, the hopper leaves only inside the band.
TEST_F(Area4Nests, NestThrowsOnlyInsideTheBand) {
    struct Case {
        int dy;
        int hold;
        bool throws;
    };
    // With the view top at 1000, dy -15 puts the nest at y 985, where it does not throw, and -14
    // puts it at 986, where it does. 259 and 260 bound the bottom the same way. A nonzero i6 stops
    // the throw even at y 1100.
    const Case cases[] = {{-15, 0, false}, {-14, 0, true}, {259, 0, true}, {260, 0, false}, {100, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << c.dy << " hold " << c.hold);
        fresh({u"easy", 1});
        // State 0 here gives ib 0 on the throw, where the interval test's state 1 gives ib 1.
        c_med& nest = place(42, 1000 + c.dy, 31, 0, 209);
        nest.i6 = c.hold;
        behave(nest);
        // The wrap and the pose (i1 1, frame 2) are the same in every case, in or out of the band.
        // Only the shot depends on dy and i6.
        EXPECT_EQ(nest.timer, 0);
        EXPECT_EQ(nest.i1, 1);
        EXPECT_EQ(nest.frame, 2);
        ASSERT_EQ(shots_of_type(26).size(), c.throws ? 1u : 0u);
        if (c.throws) {
            EXPECT_EQ(shots_of_type(26).front()->ib, 0);
        }
    }
}

TEST_F(Area4Nests, NestPosesThrowRecoilAndIdle) {
    // The default setup from SetUp is used, with timer 209 so the throw falls due in the first
    // behave.
    c_med& nest = place(42, 1100, 31, 0, 209);
    set_clocks(3);
    behave(nest);
    EXPECT_EQ(nest.frame, 2);
    std::vector<int> recoil;
    // The loop ends when i1 returns to 0. The 200 cap keeps a nest stuck in a pose from running
    // forever.
    for (int u = 4; nest.i1 != 0 && u < 200; ++u) {
        set_clocks(u);
        behave(nest);
        // Each frame of the i1 == 2 pose is recorded once, so the result is the sequence of
        // distinct frames.
        if (nest.i1 == 2 && (recoil.empty() || recoil.back() != nest.frame)) recoil.push_back(nest.frame);
        // While the timer is still under 30 after the wrap, the throw pose must hold.
        if (nest.timer < 30) {
            EXPECT_EQ(nest.i1, 1);
            EXPECT_EQ(nest.frame, 2) << "held while throwing";
        }
    }
    EXPECT_EQ(recoil, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(nest.frame, 0);
}

TEST_F(Area4Nests, NestDiesAboveItsLimitAndAThrowDueStillLeaves) {
    // These limits are the last damage values that still survive. In each pair the second limit is
    // five above the first (8/13, 10/15, 14/19).
    const int limits[] = {8, 13, 10, 15, 14, 19};
    // The periods come in pairs, matching the pairs of limits.
    const int periods[] = {210, 210, 195, 195, 175, 175};
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        // The fifth argument is the timer. Five is far from a throw, so the first behave only
        // tests the limit.
        c_med& nest = place(42, 1100, 31, 1, 5);
        nest.damage = limits[column];
        behave(nest);
        EXPECT_EQ(nest.state, 1) << "the limit itself survives";
        nest.damage += 1;
        // One short of the period, so the same behave that pushes damage past the limit also has a
        // throw due. The next lines show the throw still leaves while the death starts.
        nest.timer = periods[column] - 1;
        behave(nest);
        EXPECT_EQ(shots_of_type(26).size(), 1u);
        EXPECT_EQ(nest.state, 2);
        // The death sets both timer and i1 to 10, whatever they held before.
        EXPECT_EQ(nest.timer, 10);
        EXPECT_EQ(nest.i1, 10);
    }
}

TEST_F(Area4Nests, NestWithAnUnknownDifficultyNeitherCountsNorDies) {
    // Not one of easy, normal or hard. The timer stays at 50 and damage 100 does not kill, so
    // nothing that depends on difficulty runs.
    difficulty = u"silly";
    c_med& nest = place(42, 1100, 31, 0, 50);
    nest.damage = 100;
    behave(nest);
    EXPECT_EQ(nest.timer, 50);
    EXPECT_EQ(nest.state, 0);
}

TEST_F(Area4Nests, NestBreaksUpInPiecesAndPaysAtTheEnd) {
    // Placed already dying (state 2) with timer 10.
    c_med& nest = place(42, 1100, 31, 2, 10);
    // Last hitter 1 is player 2, so the 200 points go to p2_score.
    nest.last_hitter = 1;
    int removed_at = 0;
    int pieces_before_end = 0;
    // The loop stops at removal, which happens at update 26, well inside 30.
    for (int u = 1; u <= 30 && removed_at == 0; ++u) {
        set_clocks(u);
        behave(nest);
        // Until i4 reaches 19 no points are paid and only two pieces exist. Payment comes at the
        // very end.
        if (nest.i4 < 19) {
            pieces_before_end = static_cast<int>(shots_of_type(402).size());
            EXPECT_EQ(p2_score, 0);
        }
        if (nest.remove == 1) removed_at = u;
    }
    EXPECT_EQ(pieces_before_end, 2) << "updates 7 and 14";
    EXPECT_EQ(shots_of_type(402).size(), 8u);
    EXPECT_EQ(nest.i14, 6);
    EXPECT_EQ(p2_score, 200);
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(removed_at, 26);
    // Three explosions on channel 1 during the break-up.
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 3);
    for (const auto& piece : shots_of_type(402)) {
        // Each piece is truncated from 42 plus a draw in -10 to 10, so it lands at 32 to 52. The
        // lower bound of 31 leaves one to spare.
        EXPECT_GE(piece->x, 31.0f);
        EXPECT_LE(piece->x, 52.0f);
        // ib is the truncated frame draw from 6 to 12, as the next test shows, giving 6 to 11.
        EXPECT_GE(piece->ib, 6);
        EXPECT_LE(piece->ib, 11);
        EXPECT_EQ(piece->fa, -0.2f);
        EXPECT_EQ(piece->ia, 1);
        EXPECT_EQ(piece->dir, 2);
    }
}

// A piece draws its frame, its drift, then its y and its x offsets.
TEST_F(Area4Nests, NestPieceDrawsInOrder) {
    c_med& nest = place(42, 1100, 31, 2, 10);
    // With i4 at 6 and the clocks at update 7, one piece is due in this behave.
    nest.i4 = 6;
    set_clocks(7);
    // The seed is saved, the four draws are made in the order the nest is expected to make them,
    // and the seed is restored. behave then repeats the same draws. Any other order makes the
    // values differ.
    const int seed = random_seed;
    const float frame = math_rnd_range(6.0f, 12.0f);
    const float drift = math_rnd_range(-2.0f, 2.0f);
    const float dy = math_rnd_range(-10.0f, 10.0f);
    const float dx = math_rnd_range(-10.0f, 10.0f);
    random_seed = seed;
    behave(nest);
    const auto pieces = shots_of_type(402);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->ib, trunc_to_int(frame));
    EXPECT_EQ(pieces[0]->fb, drift);
    // Both offsets are added to the nest's position, truncated to int, then stored as float.
    EXPECT_EQ(pieces[0]->y, static_cast<float>(trunc_to_int(1100.0f + dy)));
    EXPECT_EQ(pieces[0]->x, static_cast<float>(trunc_to_int(42.0f + dx)));
}

// A protected touch starts the death; it credits the last shooter, player 1 if none shot it.
TEST_F(Area4Nests, NestTouchedByAProtectedPlayerCreditsTheLastShooter) {
    struct Case {
        int toucher;
        int last_hitter;
    };
    // The toucher and the last hitter always differ, so the credit can only follow last_hitter.
    // Player 2 touching with last hitter 0 pays player 1, and player 1 touching with last hitter 1
    // pays player 2.
    const Case cases[] = {{1, 0}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "toucher " << c.toucher);
        fresh({u"easy", 2});
        // The body at x 30, y 1085, 24 by 36, overlaps the nest at x 42, y 1100.
        c_player& player = standing_player(c.toucher, 30.0f, 1085.0f);
        player.invincible = 1;
        c_med& nest = place(42, 1100, 31, 0, 50);
        nest.last_hitter = c.last_hitter;
        // The full actor pass runs, so the touch, the death and the removal all happen. Forty
        // updates are enough for the list to be empty.
        for (int u = 1; u <= 40; ++u) {
            set_clocks(u);
            update_actor_list();
        }
        EXPECT_EQ(player.state, 1) << "the protected player lives";
        EXPECT_EQ(c.last_hitter == 0 ? p1_score : p2_score, 200);
        EXPECT_EQ(c.last_hitter == 0 ? p2_score : p1_score, 0);
        EXPECT_EQ(actor_list->count(), 0);
    }
}

// ---- Hopper (kind 32) ---------------------------------------------------------------------------------

TEST_F(Area4Nests, HopperArcsAndLandsOnAPlatformThenRuns) {
    const float speeds[] = {1.4f, 1.5f, 1.6f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(describe(k_three_difficulties[i]));
        fresh(k_three_difficulties[i]);
        // Platform from x 20, 280 wide, with its top at 1150. The landed hopper sits 9 above it,
        // at y 1141.
        place_box(20, 1150, 280, 1, 1, 1);
        c_med& hopper = thrown_hopper(200, 1100, 0);
        int landed_at = 0;
        float peak = 1100.0f;
        // Stops at the first update in state 1. landed_at then marks the landing.
        for (int u = 1; u <= 200 && landed_at == 0; ++u) {
            set_clocks(u);
            update_actor_list();
            if (hopper.y < peak) peak = hopper.y;
            if (hopper.state == 1) landed_at = u;
        }
        ASSERT_GT(landed_at, 0);
        // A peak under 1060 means it first rose at least 40 above its start at y 1100.
        EXPECT_LT(peak, 1060.0f) << "thrown upwards first";
        EXPECT_EQ(hopper.y, 1141.0f) << "the platform's top less 9";
        EXPECT_EQ(hopper.frame, 1);
        EXPECT_LT(hopper.x, 200.0f);
        const float x = hopper.x;
        // One more pass after landing moves it exactly one speed to the left (direction 0).
        set_clocks(landed_at + 1);
        update_actor_list();
        EXPECT_EQ(hopper.state, 1);
        EXPECT_FLOAT_EQ(hopper.x, x - speeds[i]);
        EXPECT_TRUE(hopper.shot_through);
    }
}

TEST_F(Area4Nests, HopperRunsFramesTwoToFourEachWay) {
    struct Case {
        int direction;
        std::vector<int> frames;
    };
    // Direction 0 cycles frames 2, 3, 4, and direction 1 cycles 4, 3, 2. Both start from frame 1
    // set below.
    const Case cases[] = {{0, {2, 3, 4, 2, 3}}, {1, {4, 3, 2, 4, 3}}};
    for (const Case& c : cases) {
        fresh({u"easy", 1});
        c_med& hopper = thrown_hopper(150, 1100, c.direction);
        hopper.state = 1;
        hopper.frame = 1;
        std::vector<int> frames;
        for (int step = 0; step < 5; ++step) {
            // Jumps the clocks four updates a step, so each behave sees the frame advance once.
            set_clocks(4 * (step + 1));
            // behave alone runs no terrain pass, so standing on ground is set by hand before each
            // step.
            hopper.i14 = 1;
            behave(hopper);
            frames.push_back(hopper.frame);
        }
        EXPECT_EQ(frames, c.frames) << "direction " << c.direction;
    }
}

// Off the end of its platform it falls and lands on the one below.
TEST_F(Area4Nests, HopperWalksOffAndLandsBelow) {
    // Upper platform from x 100 to 160 with top 1150. Lower platform from x 20 to 300 with top
    // 1200. The hopper starts on the upper one at x 140 and runs left.
    place_box(100, 1150, 60, 1, 1, 1);
    place_box(20, 1200, 280, 1, 1, 1);
    c_med& hopper = thrown_hopper(140, 1141, 0);
    hopper.state = 1;
    hopper.frame = 2;
    hopper.i14 = 1;  // standing, as the terrain pass left it
    std::vector<int> states{1};
    float landed_x = 0.0f;
    for (int u = 1; u <= 200; ++u) {
        set_clocks(u);
        const int before = hopper.state;
        update_actor_list();
        if (before == 1 && hopper.state == 0) {
            // Walking off sets f3 to -0.7 in the update it leaves.
            EXPECT_FLOAT_EQ(hopper.f3, -0.7f);
            EXPECT_LT(hopper.x, 98.0f) << "its probe has left the platform";
        }
        if (before == 0 && hopper.state == 1) landed_x = hopper.x;
        if (hopper.state != states.back()) states.push_back(hopper.state);
    }
    EXPECT_EQ(states, (std::vector<int>{1, 0, 1}));
    // 9 above the lower platform's top, like the 1141 on a top of 1150.
    EXPECT_EQ(hopper.y, 1191.0f);
    EXPECT_LT(landed_x, 100.0f);
}

TEST_F(Area4Nests, HopperTurnsAtTheShaftSides) {
    struct Case {
        float x;
        int direction;
        int turned;
    };
    // In the air it drifts 0.5 first, then looks at where it is.
    const Case cases[] = {{290.1f, 1, 0}, {289.4f, 1, 1}, {30.4f, 0, 1}, {30.6f, 0, 0}};
    for (const Case& c : cases) {
        fresh({u"easy", 1});
        c_med& hopper = thrown_hopper(0, 1100, c.direction);
        // The position is set after spawning, so only the drift and the side check act in this
        // behave.
        hopper.x = c.x;
        hopper.f3 = 2.0f;  // in the air, moving 0.5 a step
        behave(hopper);
        // turned is the timer expected afterwards. Moving right from 289.4 it reaches 289.9 and
        // keeps 1; from 290.1 it reaches 290.6 and flips to 0. On the left, 30.4 drifts to 29.9
        // and flips to 1, while 30.6 drifts to 30.1 and keeps 0.
        EXPECT_EQ(hopper.timer, c.turned) << "x " << c.x;
    }
}

TEST_F(Area4Nests, HopperKilledPaysFactorPointsToItsHitter) {
    struct Case {
        float factor;
        int hitter;
        int points;
    };
    // The points are 40 times the factor: 40, 20 and 0. The explosion comes even when it pays
    // nothing.
    const Case cases[] = {{1.0f, 0, 40}, {0.5f, 1, 20}, {0.0f, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor);
        fresh({u"easy", 1});
        kill_score_factor = c.factor;
        c_med& hopper = thrown_hopper(150, 1100, 0);
        // State 3 is the state a player shot leaves it in, as the next test shows.
        hopper.state = 3;
        hopper.last_hitter = c.hitter;
        behave(hopper);
        EXPECT_EQ(c.hitter == 0 ? p1_score : p2_score, c.points);
        EXPECT_EQ(hopper.remove, 1);
        EXPECT_EQ(shots_of_type(7).size(), 1u);
        EXPECT_EQ(heard(snd_explo5, sfx_channel_6), 1);
    }
}

// A player shot kills it through the pass without being spent.
TEST_F(Area4Nests, HopperShotDiesInTheNextUpdate) {
    c_med& hopper = thrown_hopper(150, 1100, 0);
    hopper.state = 1;
    // The platform at top 1109 holds it in place, so only the shot acts.
    place_box(20, 1109, 280, 1, 1, 1);
    // The shot overlaps the hopper. Its first argument 1 credits player 2, who is paid in the
    // second pass.
    place_player_shot(1, 150.5f, 1100.5f, 0, 0, 1);
    update_actor_list();
    EXPECT_EQ(hopper.state, 3);
    update_actor_list();
    EXPECT_EQ(p2_score, 40);
    EXPECT_EQ(actor_list->count(), 0);
}

TEST_F(Area4Nests, HopperExpiresAfterAThousandUpdatesWithoutPoints) {
    c_med& hopper = thrown_hopper(150, 1100, 0);
    hopper.state = 1;
    for (int u = 1; u <= 999; ++u) {
        // Standing is reset and x is pinned every update, so it neither falls nor reaches a side.
        // Only its count runs.
        hopper.i14 = 1;
        hopper.x = 150.0f;
        behave(hopper);
        ASSERT_EQ(hopper.remove, 0) << u;
    }
    // After 999 updates the count is 999. The 1000th update ends it in state 4, with the kill's
    // explosion and sound but no points.
    EXPECT_EQ(hopper.i6, 999);
    hopper.i14 = 1;
    behave(hopper);
    EXPECT_EQ(hopper.state, 4);
    EXPECT_EQ(hopper.remove, 1);
    EXPECT_EQ(shots_of_type(7).size(), 1u);
    EXPECT_EQ(heard(snd_explo5, sfx_channel_6), 1);
    EXPECT_EQ(p1_score, 0);
}

TEST_F(Area4Nests, HopperFallingBelowTheViewGoesSilently) {
    struct Case {
        float y;
        bool gone;
    };
    // With the view top at 1000, y 1270.0 stays and 1270.5 is removed in state 5, with no
    // explosion.
    const Case cases[] = {{1270.0f, false}, {1270.5f, true}};
    for (const Case& c : cases) {
        fresh({u"easy", 1});
        c_med& hopper = thrown_hopper(150, 0, 0);
        hopper.y = c.y;
        // f3 of 0 keeps y where the case put it, so the check sees exactly that y.
        hopper.f3 = 0.0f;  // y stays
        behave(hopper);
        EXPECT_EQ(hopper.remove, c.gone ? 1 : 0) << c.y;
        EXPECT_EQ(hopper.state, c.gone ? 5 : 0);
        EXPECT_TRUE(shots_of_type(7).empty());
    }
}

// ---- Walker (kind 33) ---------------------------------------------------------------------------------

TEST_F(Area4Nests, WalkerWakesWithin40AboveTheView) {
    struct Case {
        int y;
        int state;
        int hold;
        int woken;
    };
    // At y 960 (40 above the view top) state 0 stays asleep, and at 961 it wakes to 1. State -1 at
    // 961 goes to 2. State -1 with i6 1 at 1100 stays -1.
    const Case cases[] = {{960, 0, 0, 0}, {961, 0, 0, 1}, {961, -1, 0, 2}, {1100, -1, 1, -1}};
    for (const Case& c : cases) {
        fresh({u"easy", 1});
        c_med& walker = place(150, c.y, 33, c.state);
        walker.i6 = c.hold;
        walker.i14 = 1;
        behave(walker);
        EXPECT_EQ(walker.state, c.woken) << "y " << c.y << " state " << c.state;
    }
}

TEST_F(Area4Nests, WalkerWalksAndHopsAt80) {
    const float speeds[] = {1.4f, 1.5f, 1.6f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(describe(k_three_difficulties[i]));
        fresh(k_three_difficulties[i]);
        c_med& walker = place(200, 1100, 33, 1);
        // For 79 updates it walks left one speed per update, and its frame is (u / 5) % 6: update
        // 12 gives frame 2, update 30 gives frame 0.
        for (int u = 1; u <= 79; ++u) {
            set_clocks(u);
            walker.i14 = 1;
            const float x = walker.x;
            behave(walker);
            ASSERT_EQ(walker.state, 1) << u;
            EXPECT_FLOAT_EQ(walker.x, x - speeds[i]);
            EXPECT_EQ(walker.frame, (u / 5) % 6);
        }
        // The hop starts and its first update runs at once: count 1, the frame stepped on
        // anim_clock_2, the first lift.
        set_clocks(80);
        walker.i14 = 1;
        behave(walker);
        // In update 80 the hop starts: state 3, frame 7, and a first lift of 2.8 to y 1097.2.
        EXPECT_EQ(walker.state, 3);
        EXPECT_EQ(walker.frame, 7);
        EXPECT_EQ(walker.i1, 1);
        EXPECT_FLOAT_EQ(walker.f1, 2.8f);
        EXPECT_FLOAT_EQ(walker.y, 1100.0f - 2.8f);
        const float x = walker.x;
        set_clocks(81);
        behave(walker);
        // In the second hop update x moves 0.3 left and the lift drops to 2.6, taking y to 1094.6.
        EXPECT_FLOAT_EQ(walker.x, x - 0.3f);
        EXPECT_FLOAT_EQ(walker.y, 1100.0f - 2.8f - 2.6f);
        EXPECT_EQ(walker.frame, 7);
        EXPECT_EQ(walker.i1, 2);
        EXPECT_TRUE(walker.shot_through);
    }
}

TEST_F(Area4Nests, WalkerTurnsAtTheShaftSides) {
    struct Case {
        float x;
        int state;
        int turned;
    };
    // At x 287 on the right, states 2 and 4 turn to 1 and 3. At x 33 on the left, 1 and 3 turn to
    // 2 and 4. At x 150, state 2 is kept.
    const Case cases[] = {{287.0f, 2, 1}, {287.0f, 4, 3}, {33.0f, 1, 2}, {33.0f, 3, 4}, {150.0f, 2, 2}};
    for (const Case& c : cases) {
        fresh({u"easy", 1});
        c_med& walker = place(0, 1100, 33, c.state);
        walker.x = c.x;
        walker.i14 = 1;
        // A count of 10 is far from 80, so no hop starts during the turn check.
        walker.i1 = 10;
        behave(walker);
        EXPECT_EQ(walker.state, c.turned) << "x " << c.x << " state " << c.state;
    }
}

TEST_F(Area4Nests, WalkerWalkingOffKeepsItsCount) {
    // State 2 with nothing under it (i14 0) switches to state 4, frame 6 and f1 3. The count goes
    // on from 70 to 71.
    c_med& walker = place(150, 1100, 33, 2);
    walker.i1 = 70;
    walker.i14 = 0;
    behave(walker);
    EXPECT_EQ(walker.state, 4);
    EXPECT_EQ(walker.frame, 6);
    EXPECT_FLOAT_EQ(walker.f1, 3.0f);
    EXPECT_EQ(walker.i1, 71);
}

// Through the actor pass: a hop passes through its own platform and the next one 40 below, then
// lands on the one 200 below, turned towards the player.
TEST_F(Area4Nests, WalkerHopLandsOnlyPast60) {
    // Platform tops at 1124, 1164 and 1324. The walker at y 1100 passes the first two during its
    // hop and lands 24 above the third, at y 1300.
    place_box(20, 1124, 280, 1, 1, 1);
    place_box(20, 1164, 280, 1, 1, 1);
    place_box(20, 1324, 280, 1, 1, 1);
    standing_player(0, 250.0f, 1000.0f);
    c_med& walker = place(150, 1100, 33, 1);
    // A count of 79 makes the hop start in the first pass.
    walker.i1 = 79;
    int hop_at = 0;
    int landed_at = 0;
    for (int u = 1; u <= 200 && landed_at == 0; ++u) {
        set_clocks(u);
        update_actor_list();
        if (hop_at == 0 && walker.state == 3) hop_at = u;
        if (hop_at > 0 && walker.state < 3) landed_at = u;
    }
    ASSERT_EQ(hop_at, 1);
    ASSERT_GT(landed_at, 0);
    // Counting the hop's first update, it lands in its 61st update or later.
    EXPECT_GE(landed_at - hop_at + 1, 61);
    EXPECT_EQ(walker.y, 1300.0f);
    EXPECT_EQ(walker.state, 2) << "the player stands to its right";
    EXPECT_EQ(walker.frame, 0);
    // After landing, i1 lies in -30 to 49.
    EXPECT_GE(walker.i1, -30);
    EXPECT_LT(walker.i1, 50);
}

TEST_F(Area4Nests, WalkerKnockedExplodesOnceTwentyUpdatesLater) {
    struct Case {
        int state;
        float dx;
        int hitter;
    };
    // State 7 moves 1 right per update and state 8 moves 1 left. f1 of 3 lifts it.
    const Case cases[] = {{7, 1.0f, 0}, {8, -1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh({u"easy", 1});
        kill_score_factor = 0.5f;
        c_med& walker = place(150, 1100, 33, c.state);
        walker.f1 = 3.0f;
        walker.last_hitter = c.hitter;
        for (int u = 1; u <= 19; ++u) {
            behave(walker);
            EXPECT_FLOAT_EQ(walker.x, 150.0f + c.dx * static_cast<float>(u));
        }
        EXPECT_TRUE(shots_of_type(7).empty());
        EXPECT_LT(walker.y, 1100.0f) << "knocked upwards";
        // The 20th update explodes it: 50 points, which is 100 times the factor of 0.5, on channel
        // 10. Removal waits one more update and adds no second explosion.
        behave(walker);
        EXPECT_EQ(walker.timer, 20);
        EXPECT_EQ(shots_of_type(7).size(), 1u);
        EXPECT_EQ(c.hitter == 0 ? p1_score : p2_score, 50);
        EXPECT_EQ(heard(snd_explo_b, sfx_channel_10), 1);
        EXPECT_EQ(walker.remove, 0);
        behave(walker);
        EXPECT_EQ(walker.remove, 1);
        EXPECT_EQ(shots_of_type(7).size(), 1u);
    }
}

TEST_F(Area4Nests, WalkerBelowTheViewGoesSilently) {
    struct Case {
        int y;
        bool gone;
    };
    // With the view top at 1000, y 1340 stays and y 1341 is removed, with no explosion or points.
    const Case cases[] = {{1340, false}, {1341, true}};
    for (const Case& c : cases) {
        fresh({u"easy", 1});
        c_med& walker = place(150, c.y, 33, 1);
        walker.i14 = 1;
        behave(walker);
        EXPECT_EQ(walker.remove, c.gone ? 1 : 0) << c.y;
        EXPECT_TRUE(shots_of_type(7).empty());
        EXPECT_EQ(p1_score, 0);
    }
}

// Only the protected player whose index is the last hitter knocks it: a never-hit walker is knocked
// by player 1, not by player 2, even while it turns to player 2.
TEST_F(Area4Nests, WalkerKnockedByTheProtectedLastHitterOnly) {
    struct Case {
        int toucher;
        int last_hitter;
        bool knocked;
    };
    // Player 1 as both toucher and last hitter knocks it. Player 2 with last hitter 0 does not.
    // Player 2 as last hitter does.
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "toucher " << c.toucher << " last hitter " << c.last_hitter);
        fresh({u"easy", 2});
        place_box(20, 1124, 280, 1, 1, 1);
        // At x 150, y 1088 the toucher's body overlaps the walker. The other player is placed far
        // away at x 40, y 700.
        c_player& toucher = standing_player(c.toucher, 150.0f, 1088.0f);
        toucher.invincible = 1;
        standing_player(1 - c.toucher, 40.0f, 700.0f);
        c_med& walker = place(150, 1100, 33, 1);
        walker.last_hitter = c.last_hitter;
        walker.i7 = c.toucher;  // the player it turns to: the contact pass deals with that one
        walker.i14 = 1;         // on its platform: it walks on
        update_actor_list();
        EXPECT_EQ(walker.state == 7 || walker.state == 8, c.knocked) << "state " << walker.state;
        EXPECT_EQ(toucher.state, 1);
        if (!c.knocked) continue;
        // 21 more passes reach the explosion 20 updates after the knock, which pays 100 at factor
        // 1.
        for (int u = 0; u < 21; ++u) update_actor_list();
        EXPECT_EQ(c.last_hitter == 0 ? p1_score : p2_score, 100);
    }
}

// ---- Walker dropper (kind 38) -------------------------------------------------------------------------

// The walkers the dropper lets go in each cycle of `period` updates.
std::vector<int> drops_per_burst(c_med& dropper, int updates, int period) {
    // The behaviour is taken straight from the table, so only the dropper runs and no shots are
    // turned into walkers.
    ActorBehaviour behaviour = actor_behaviour_for(38);
    std::vector<int> bursts;
    for (int u = 1; u <= updates; ++u) {
        const int before = enemy_shot_list->count();
        behaviour(dropper);
        // A new bucket opens every period updates, starting at update 1. With period 270 the
        // buckets cover updates 1 to 270, 271 to 540 and 541 to 810.
        if ((u - 1) % period == 0) bursts.push_back(0);
        bursts.back() += enemy_shot_list->count() - before;
    }
    return bursts;
}

TEST_F(Area4Nests, DropperBurstsByDifficultyAndPlayers) {
    struct Case {
        GameSetup setup;
        int period;
        std::vector<int> bursts;
    };
    const Case cases[] = {
        {{u"easy", 1}, 270, {2, 2, 2}},   {{u"easy", 2}, 230, {2, 3, 2}}, {{u"normal", 1}, 260, {2, 3, 2}},
        {{u"normal", 2}, 240, {3, 3, 3}}, {{u"hard", 1}, 270, {3, 3, 3}}, {{u"hard", 2}, 250, {3, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        // At y 900 with the view top at 1000 it is inside the 761 to 959 band, so every due drop
        // leaves.
        c_med& dropper = place(150, 900, 38, 2);
        EXPECT_EQ(drops_per_burst(dropper, 3 * c.period, c.period), c.bursts);
        for (const auto& shot : shots_of_type(28)) {
            EXPECT_EQ(shot->x, 150.0f);
            EXPECT_EQ(shot->y, 900.0f);
            EXPECT_EQ(shot->state, 2);
            // The variant equals the dropper's state 2.
            EXPECT_EQ(shot->variant, 2) << "the carrier reads the direction here";
        }
    }
}

TEST_F(Area4Nests, DropperFirstDropOneUpdateAfterTheBurstStarts) {
    c_med& dropper = place(150, 900, 38, 1);
    behave(dropper);
    // The first behave starts the burst (i3 and i2 both 1) but drops nothing. The drop comes in
    // the second.
    EXPECT_EQ(dropper.i3, 1);
    EXPECT_EQ(dropper.i2, 1);
    EXPECT_TRUE(shots_of_type(28).empty());
    behave(dropper);
    EXPECT_EQ(shots_of_type(28).size(), 1u);
    int next = 0;
    for (int u = 3; u <= 100 && next == 0; ++u) {
        behave(dropper);
        if (shots_of_type(28).size() == 2u) next = u;
    }
    // The second drop comes 31 to 60 updates after the first, which was in update 2.
    EXPECT_GE(next - 2, 31);
    EXPECT_LE(next - 2, 60);
}

TEST_F(Area4Nests, DropperDropsOnlyInsideItsBand) {
    struct Case {
        int y;
        bool drops;
    };
    // Drops leave only for y 761 to 959, that is 41 to 239 above the view top at 1000.
    const Case cases[] = {{760, false}, {761, true}, {959, true}, {960, false}};
    for (const Case& c : cases) {
        fresh({u"easy", 1});
        c_med& dropper = place(150, c.y, 38, 1);
        behave(dropper);
        behave(dropper);
        // The timer counts both updates even when the dropper is outside the band.
        EXPECT_EQ(dropper.timer, 2) << "the counter runs wherever it is";
        EXPECT_EQ(shots_of_type(28).size(), c.drops ? 1u : 0u) << "y " << c.y;
    }
}

// A dropped walker starts in the air: it hops at once and falls through the platforms of its first
// 60 updates.
TEST_F(Area4Nests, DroppedWalkerHopsAtOnceAndFallsThrough) {
    // Platform top at 750. With the view top at 900, the dropper at y 700 is 200 above it.
    place_box(20, 750, 280, 1, 1, 1);
    camera_y = 900.0f;
    c_med& dropper = place(150, 700, 38, 1);
    // i3 1 and timer 1 put a drop due in the next behave.
    dropper.i3 = 1;
    dropper.timer = 1;
    behave(dropper);  // its drop falls due here, 200 above the view
    // The dropper is marked for removal, so after this pass the walker is the only actor left.
    dropper.remove = 1;
    update_actor_list();
    ASSERT_EQ(shots_of_type(28).size(), 1u);
    // The enemy shot pass turns the carrier into the walker in the actor list.
    update_enemy_shot_list();
    ASSERT_EQ(actor_list->count(), 1);
    std::shared_ptr<c_med> made;
    actor_list->walk_borrowed([&](const std::shared_ptr<c_med>& actor) { made = actor; });
    c_med& walker = *made;
    EXPECT_EQ(walker.kind, 33);
    EXPECT_EQ(walker.state, 1);
    EXPECT_EQ(walker.y, 700.0f);
    update_actor_list();
    update_actor_list();
    EXPECT_EQ(walker.state, 3);
    // After 50 hop updates, still within the 60 in which platforms do not stop it, it is below the
    // platform top at 750.
    for (int u = 0; u < 48; ++u) update_actor_list();
    EXPECT_GT(walker.y, 750.0f) << "through the platform";
    EXPECT_EQ(walker.state, 3);
}

}  // namespace test_area4_nests
}  // namespace zv::test

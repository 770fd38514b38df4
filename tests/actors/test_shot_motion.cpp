// The circling shots: the swirling letters of the game-over screen, the ending and the area-7
// banner, and the sparks that orbit a charged burst.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/projectile.h"
#include "actors/shots/shot_motion.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"

namespace zv {
namespace test_shot_motion {

// Both hooks call init_globals, so the update rate, area, camera and random seed that tests change
// start the same way in every test; TearDown also drops current_player_shot, which spark_heading
// installs, so no spark reaches the next test.
class ShotMotion : public ::testing::Test {
protected:
    void SetUp() override { init_globals(); }
    void TearDown() override {
        current_player_shot.reset();
        init_globals();
    }
};

// ---- Letters ------------------------------------------------------------------------------------------

c_pats letter_in(int phase, float radius, float angle) {
    // A letter of kind 441 centred at (100, 60), with its phase in state, its radius in fa and its
    // angle in fb; it is returned by value, so each case starts from a fresh copy.
    c_pats letter;
    letter.kind = 441;
    letter.x = 100.0f;
    letter.y = 60.0f;
    letter.state = phase;
    letter.fa = radius;
    letter.fb = angle;
    return letter;
}

TEST_F(ShotMotion, CirclingAndHeldLettersFlyOffOnTimeAtEitherRate) {
    struct Case {
        int rate;
        int phase;
        float angle;
        int frames;   // the frame on which the phase becomes 1
        float rest;   // the radius the letter has eased onto by then
    };
    const Case cases[] = {
        {50, 0, 0.0f, 450, 8.0f},
        {60, 0, 0.0f, 550, 8.0f},
        // Spinning in counts from -angle / 8, set on its first frame: 80 degrees start 10 early.
        {50, 3, 80.0f, 460, 5.0f},
        {60, 3, 80.0f, 560, 5.0f},
        {50, 3, -80.0f, 440, 5.0f},
        // Spun in and held: about five seconds, counted the same way.
        {50, 4, 0.0f, 250, 5.0f},
        {60, 4, 0.0f, 300, 5.0f},
        {50, 4, 80.0f, 260, 5.0f},
        {60, 4, 80.0f, 310, 5.0f},
        {60, 4, -80.0f, 290, 5.0f},
    };
    // The loop makes frames - 1 calls, after which the phase must still hold; the next call must
    // switch it to 1. Rate 60 takes 100 frames more than rate 50 when circling, and 50 more when
    // held. For an angle of 80 the count starts at -10, so the switch comes on frame 460 instead
    // of 450; for -80 it starts at 10, giving 440.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " phase " << c.phase << " angle " << c.angle);
        update_rate = c.rate;
        c_pats letter = letter_in(c.phase, 8.0f, c.angle);
        for (int frame = 1; frame < c.frames; ++frame) swirl_letter_sprite(letter);
        EXPECT_EQ(letter.state, c.phase);
        EXPECT_NEAR(letter.fa, c.rest, 1e-3);
        swirl_letter_sprite(letter);
        EXPECT_EQ(letter.state, 1);
        EXPECT_EQ(letter.remove, 0);
    }
}

// Phase 2 only eases the radius: 2000 frames neither change the phase nor remove the letter.
TEST_F(ShotMotion, SettlingLettersNeverFlyOffByThemselves) {
    c_pats letter = letter_in(2, 8.0f, 0.0f);
    for (int frame = 0; frame < 2000; ++frame) swirl_letter_sprite(letter);
    EXPECT_EQ(letter.state, 2);
    EXPECT_EQ(letter.remove, 0);
    EXPECT_NEAR(letter.fa, 5.0f, 1e-3) << "eased onto a radius of 5";
}

// The angle grows 8 per frame from 0, reaching 496 on call 62, while the radius falls 5 per frame,
// from -297 to -302 between calls 61 and 62; removal is set on that 62nd call and not before.
TEST_F(ShotMotion, FlyingLetterIsRemovedOnItsSixtySecondFrame) {
    c_pats letter = letter_in(1, 8.0f, 0.0f);
    for (int frame = 1; frame <= 61; ++frame) swirl_letter_sprite(letter);
    EXPECT_FLOAT_EQ(letter.fa, -297.0f);
    EXPECT_EQ(letter.remove, 0);
    swirl_letter_sprite(letter);
    EXPECT_FLOAT_EQ(letter.fa, -302.0f);
    EXPECT_EQ(letter.remove, 1);
    EXPECT_FLOAT_EQ(letter.fb, 62.0f * 8.0f);
}

// The first spinning call sets frame 1, fc 30 and dir -124, and adds 10.74 to the angle; from
// 1010.74 the 100 further frames would pass 1260 after about 24, so the angle must be held there
// and never exceed it.
TEST_F(ShotMotion, SpinningLettersTurnBy10_74AndStopAt1260Degrees) {
    for (int phase : {3, 4}) {
        SCOPED_TRACE(phase);
        c_pats letter = letter_in(phase, 20.0f, 1000.0f);
        swirl_letter_sprite(letter);
        EXPECT_EQ(letter.frame, 1);
        EXPECT_FLOAT_EQ(letter.fc, 30.0f);
        EXPECT_NEAR(letter.fb, 1010.74f, 1e-3);
        EXPECT_EQ(letter.dir, -125 + 1);
        float highest = letter.fb;
        for (int frame = 0; frame < 100; ++frame) {
            swirl_letter_sprite(letter);
            highest = std::fmax(highest, letter.fb);
        }
        EXPECT_FLOAT_EQ(highest, 1260.0f);
        EXPECT_FLOAT_EQ(letter.fb, 1260.0f);
    }
}

// At angle 90 the shown point is the centre moved the full radius along x, (108, 60), recorded
// before the angle steps by 5 to 95.
TEST_F(ShotMotion, LetterShowsWhereItStoodBeforeTheFramesTurn) {
    c_pats letter = letter_in(0, 8.0f, 90.0f);
    swirl_letter_sprite(letter);
    EXPECT_NEAR(letter.fh, 108.0f, 1e-4);
    EXPECT_NEAR(letter.fi, 60.0f, 1e-4);
    EXPECT_FLOAT_EQ(letter.fb, 95.0f);
    EXPECT_FLOAT_EQ(letter.fa, 8.0f) << "already on its circle: nothing to ease";
    EXPECT_EQ(letter.dir, 1);
}

// ---- Charge sparks ----------------------------------------------------------------------------------

std::shared_ptr<c_pats> spark_heading(int heading, float pulse) {
    // update_charge_spark takes no argument and works on current_player_shot, so the spark is
    // installed there; its visible point fb, fa starts on the orbit centre (100, 100), with the
    // heading in variant and the pulse angle in fd.
    auto spark = std::make_shared<c_pats>();
    spark->kind = 431;
    spark->x = 100.0f;
    spark->y = 100.0f;
    spark->fb = spark->x;
    spark->fa = spark->y;
    spark->variant = heading;
    spark->fd = pulse;
    current_player_shot = spark;
    return spark;
}

TEST_F(ShotMotion, SparkPulsesAlongItsHeading) {
    current_area = 2;
    struct Case {
        int heading;
        float pulse;
        float x, y;  // visible point after the first frame
    };
    const Case cases[] = {
        {0, 90.0f, 100.0f, 100.0f},   // cos 90: the spark begins at its centre
        {0, 0.0f, 100.0f, 115.0f},    // straight down, full radius
        {90, 0.0f, 115.0f, 100.0f},
        {180, 60.0f, 100.0f, 92.5f},
        {45, 90.0f, 110.6066f, 110.6066f},  // the diagonals pulse a quarter turn later
        {315, 0.0f, 100.0f, 100.0f},
        {10, 0.0f, 100.0f, 100.0f},   // no pulse: the point stays
    };
    // One frame must store the starting heading in dir, advance both variant and fd by 9, and
    // leave state at 0. The visible point lies 15 times the cosine of the pulse from the centre:
    // heading 180 at pulse 60 gives 15 × 0.5 = 7.5 upwards, so y 92.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " pulse " << c.pulse);
        const auto spark = spark_heading(c.heading, c.pulse);
        update_charge_spark();
        EXPECT_EQ(spark->frame, 1);
        EXPECT_EQ(spark->dir, c.heading);
        EXPECT_NEAR(spark->fb, c.x, 1e-3);
        EXPECT_NEAR(spark->fa, c.y, 1e-3);
        EXPECT_EQ(spark->variant, c.heading + 9);
        EXPECT_FLOAT_EQ(spark->fd, c.pulse + 9.0f);
        EXPECT_EQ(spark->state, 0);
    }
}

TEST_F(ShotMotion, SparkKeepsItsFirstHeadingForThePulse) {
    current_area = 2;
    const auto spark = spark_heading(90, 0.0f);
    update_charge_spark();
    update_charge_spark();
    // dir keeps the first heading 90 while variant has moved on by two steps of 9 to 108.
    EXPECT_EQ(spark->dir, 90);
    EXPECT_EQ(spark->variant, 108);
    // Second frame: heading 99 degrees on the orbit, radius 15 cos 9.
    const float r = 15.0f * std::cos(9.0f * 0.017453292f);
    EXPECT_NEAR(spark->fb, 100.0f + std::sin(99.0f * 0.017453292f) * r, 1e-3);
}

// ic counts the frames in area 6; on the 35th the spark is spent with hit left at 0, so no splash
// is reported.
TEST_F(ShotMotion, SparkIsSpentInArea6AfterExactly35Frames) {
    current_area = 6;
    const auto spark = spark_heading(0, 90.0f);
    for (int frame = 1; frame <= 34; ++frame) update_charge_spark();
    EXPECT_EQ(spark->state, 0);
    update_charge_spark();
    EXPECT_EQ(spark->ic, 35);
    EXPECT_EQ(spark->state, 1);
    EXPECT_EQ(spark->hit, 0);
}

// With pulse 90 the point stays at (100, 100). For camera_x -251 the right limit is 99, so 100 is
// past it; for 131 the left limit is 101. The y limits work out the same way against 99 and 101.
TEST_F(ShotMotion, SparkLeavingTheViewIsMarkedOnlyWhileFlying) {
    current_area = 2;
    struct Case {
        float camera_x, camera_y;
        int state_before, state_after;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0, 0},
        {-251.0f, 0.0f, 0, 2},   // point right of camera + 350
        {131.0f, 0.0f, 0, 2},    // left of camera - 30
        {0.0f, -171.0f, 0, 2},   // below camera + 270
        {0.0f, 131.0f, 0, 2},    // above camera - 30
        {131.0f, 0.0f, 1, 1},    // already spent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera_x << "," << c.camera_y);
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        const auto spark = spark_heading(0, 90.0f);
        spark->state = c.state_before;
        update_charge_spark();
        EXPECT_EQ(spark->state, c.state_after);
    }
}

TEST_F(ShotMotion, SparkSplashesOnTheWaterLinesWithOneRandomDraw) {
    struct Case {
        int area;
        float y;      // orbit centre; heading 0 at full radius puts the point 15 below
        float x;
        int state;    // before
        bool splashes;
        float line;
    };
    const Case cases[] = {
        {1, 206.0f, 100.0f, 0, true, 220.0f},
        {1, 205.0f, 100.0f, 0, false, 0.0f},     // the point lands on 220 exactly: not past it
        {1, 206.0f, 100.0f, 2, false, 0.0f},     // spent off the view first
        {7, 1616.0f, 8000.0f, 0, true, 1630.0f},
        {7, 1616.0f, 8100.0f, 0, false, 0.0f},   // past the shore
        {3, 206.0f, 100.0f, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " y " << c.y << " x " << c.x);
        current_area = c.area;
        // The camera is put 100 left of and above the point, keeping the spark in view so only the
        // water line decides the outcome.
        camera_x = c.x - 100.0f;
        camera_y = c.y - 100.0f;
        const auto spark = spark_heading(0, 0.0f);
        spark->x = c.x;
        spark->y = c.y;
        spark->state = c.state;
        random_seed = 1234;
        update_charge_spark();
        if (c.splashes) {
            // One step of the linear congruential generator; its top 24 bits over 2^24 give a
            // fraction in [0, 1) that, times 3, is added to the water line to give the splash
            // height.
            const uint32_t next = 1234u * 1664525u + 1013904223u;
            const float expected = c.line + static_cast<float>(next >> 8) / 16777216.0f * 3.0f;
            EXPECT_EQ(static_cast<uint32_t>(random_seed), next) << "one draw";
            EXPECT_EQ(spark->state, 1);
            EXPECT_EQ(spark->hit, 2);
            EXPECT_FLOAT_EQ(spark->fa, expected);
            EXPECT_FLOAT_EQ(spark->fc, c.area == 7 ? 12.0f : 0.0f);
        } else {
            EXPECT_EQ(random_seed, 1234) << "no draw";
            EXPECT_EQ(spark->hit, 0);
            EXPECT_EQ(spark->state, c.state);
        }
    }
}

// With no current shot the call must return without touching anything; a shot of another kind
// keeps its frame, variant and fa.
TEST_F(ShotMotion, OnlyChargeSparksMove) {
    update_charge_spark();  // no current shot: nothing to do
    const auto shot = spark_heading(0, 0.0f);
    shot->kind = 1;
    update_charge_spark();
    EXPECT_EQ(shot->frame, 0);
    EXPECT_EQ(shot->variant, 0);
    EXPECT_FLOAT_EQ(shot->fa, 100.0f);
}

}  // namespace test_shot_motion
}  // namespace zv

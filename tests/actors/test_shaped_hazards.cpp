// The shaped hazards through their behaviours: the hit boxes each frame writes, the acid drop that
// never reaches the floor, the splash strips, the beam fan's headings, the rail sparks by boss
// phase, the spiral that lives only as long as it stays near the view, and the fields that pick a
// table row from outside the table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/shots/shaped_hazards.h"
#include "data/entities.h"
#include "shot_behaviour_support.h"

namespace zv {
namespace test_shaped_hazards {

class ShapedHazards : public test::ShotWorld {
protected:
    // A shot of `type` at (x, y), every other field 0, outside any list.
    static std::shared_ptr<c_pats> loose(int type, float x = 260.0f, float y = 170.0f) {
        // Both coordinates pass through static_cast<int>, so a fractional start such as 310.5 is
        // cut to 310; tests that need an exact or fractional position write shot->x or shot->y
        // again after building the shot.
        return make_shot(type, static_cast<int>(x), static_cast<int>(y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
    // One behaviour visit through the dispatcher's row.
    static void run(c_pats& shot) {
        // The row is chosen by shot.kind. ASSERT_NE inside this void helper returns only from the
        // helper, so a missing row fails the test while the caller goes on with an unchanged shot.
        const ShotBehaviour behaviour = shot_behaviour_for(shot.kind);
        ASSERT_NE(behaviour, nullptr) << "type " << shot.kind << " has no row";
        behaviour(shot);
    }
    // Dereferences actor_list, so the list must exist while a test runs; tests use the count to
    // see trails, bursts and marks that a visit spawned.
    static int actors_of_kind(int kind) {
        int count = 0;
        for (const auto& actor : *actor_list)
            if (actor->kind == kind) ++count;
        return count;
    }
};

// Fifteen types, each of which must map to a non-null behaviour.
TEST_F(ShapedHazards, EveryTypeOfTheFamilyHasItsRow) {
    for (int type : {33, 39, 49, 53, 54, 60, 67, 74, 99, 100, 104, 110, 112, 114, 414})
        EXPECT_NE(shot_behaviour_for(type), nullptr) << "type " << type;
}

// ---- Acid drop (33) -----------------------------------------------------------------------------

TEST_F(ShapedHazards, AcidDropBoxGrowsWithItsFirstFourFramesOnly) {
    // ig, sprite and hit are the box fields that each frame writes.
    struct Case {
        int frame;
        int ig, sprite, hit;
    };
    // Frames 4 and past keep whatever box the drop had (here the one of frame 3).
    const Case cases[] = {{0, 14, 7, 20}, {1, 18, 8, 17}, {2, 26, 13, 18}, {3, 28, 14, 14}, {4, 28, 14, 14}, {9, 28, 14, 14},
                          {-1, 28, 14, 14}};
    // Every case starts from the frame-3 box (28, 14, 14), so only a frame that writes its own box
    // changes it; for example, frame 1 leaves ig 18, sprite 8 and hit 17.
    for (const Case& c : cases) {
        auto shot = loose(33);
        shot->state = 2;  // bursting: no frame step of its own
        shot->ig = 28;
        shot->sprite = 14;
        shot->hit = 14;
        shot->frame = c.frame;
        run(*shot);
        EXPECT_EQ(shot->ig, c.ig) << "frame " << c.frame;
        EXPECT_EQ(shot->sprite, c.sprite) << "frame " << c.frame;
        EXPECT_EQ(shot->hit, c.hit) << "frame " << c.frame;
    }
}

// With ib 1, the drop starts hanging at y 20.
TEST_F(ShapedHazards, AcidDropThatNeverReachesTheFloorKeepsFalling) {
    auto shot = loose(33, 200.0f, 20.0f);
    shot->ib = 1;
    // Clock 3 at 0 lets each visit step the hanging frame; after three steps the drop is on frame
    // 3, in state 1, and has crept a total of 2.1 to the right.
    anim_clock_3 = 0;
    // Hanging: three frame steps creeping right, then it lets go.
    for (int i = 0; i < 3; ++i) run(*shot);
    EXPECT_EQ(shot->frame, 3);
    EXPECT_EQ(shot->state, 1);
    EXPECT_NEAR(shot->x, 202.1f, 1e-3f);
    // Falling from 20 to 212 at 4 a update: 48 updates, never past 213.
    for (int i = 0; i < 48; ++i) {
        // 48 falls of 4 take y from 20 to 212; each of them starts at 208 or less, which the burst
        // cases below show stays falling.
        const float before = shot->y;
        run(*shot);
        ASSERT_FLOAT_EQ(shot->y, before + 4.0f) << "update " << i;
        ASSERT_EQ(shot->state, 1);
        ASSERT_EQ(shot->remove, 0);
        ASSERT_EQ(shot->ig, 28);  // the box of frame 3 throughout the fall
    }
    EXPECT_FLOAT_EQ(shot->y, 212.0f);
    EXPECT_NEAR(shot->x, 202.1f, 1e-3f);  // no creep while falling
}

TEST_F(ShapedHazards, AcidDropBurstsJustPastTheFloorAndFades) {
    struct Case {
        float y;
        int state_after;
    };
    // The y before the visit decides: from 208 the drop ends the visit at 212 but stays falling,
    // while from 209.5 it bursts, so the line lies between 209 and 209.5; bursting also moves
    // frame 3 to 4.
    const Case cases[] = {{208.0f, 1}, {209.0f, 1}, {209.5f, 2}, {212.0f, 2}};
    for (const Case& c : cases) {
        auto shot = loose(33);
        shot->state = 1;
        shot->frame = 3;
        shot->y = c.y;
        run(*shot);
        EXPECT_EQ(shot->state, c.state_after) << "from y " << c.y;
        EXPECT_EQ(shot->frame, c.state_after == 2 ? 4 : 3) << "from y " << c.y;
    }
    auto shot = loose(33);
    shot->state = 2;
    shot->frame = 4;
    // A bursting drop is removed on its seventh visit, with its scale down to 0.3 by then.
    for (int i = 1; i <= 7; ++i) {
        run(*shot);
        EXPECT_EQ(shot->remove, i == 7 ? 1 : 0) << "update " << i;
    }
    EXPECT_NEAR(shot->scale, 0.3f, 1e-4f);
}

// ---- Splash strips (114) ------------------------------------------------------------------------

TEST_F(ShapedHazards, SplashStripsPlayOnlyTheirOwnFrames) {
    struct Case {
        int ib;
        int first, last;
        int sprite, hit, ig;  // the box of the first frame
    };
    const Case cases[] = {
        {0, 0, 13, 5, 13, 6},
        {1, 14, 22, 5, 12, 7},
        {2, 23, 35, -8, 5, 6},
        {3, 36, 46, 2, 8, 7},
    };
    // Each strip is checked twice: its first frame and box on a visit with the clock off, then the
    // full run of frames with the clock on.
    for (const Case& c : cases) {
        auto shot = loose(114);
        shot->ib = c.ib;
        std::vector<int> shown;
        // A clock value of 1 is off the clock, so this visit only shows and boxes the strip's
        // first frame.
        anim_clock_4 = 1;
        run(*shot);  // a update off the clock shows the first frame and steps nothing
        EXPECT_EQ(shot->frame, c.first) << "strip " << c.ib;
        EXPECT_EQ(shot->sprite, c.sprite) << "strip " << c.ib;
        EXPECT_EQ(shot->hit, c.hit) << "strip " << c.ib;
        EXPECT_EQ(shot->ig, c.ig) << "strip " << c.ib;
        anim_clock_4 = 0;
        // With the clock at 0, each visit shows one frame; the cap of 100 ends the loop if a strip
        // never removes itself.
        for (int i = 0; i < 100 && shot->remove == 0; ++i) {
            run(*shot);
            shown.push_back(shot->frame);
        }
        std::vector<int> expected;
        // For example, strip 1 must show 14 through 22, nine frames, before it is removed.
        for (int f = c.first; f <= c.last; ++f) expected.push_back(f);
        EXPECT_EQ(shown, expected) << "strip " << c.ib;
        EXPECT_EQ(shot->remove, 1) << "strip " << c.ib;
        EXPECT_EQ(shot->variant, 1) << "strip " << c.ib;
    }
}

TEST_F(ShapedHazards, SplashBoxFollowsItsFrame) {
    struct Case {
        int ib, state;
        int frame, sprite, hit, ig;
    };
    // The frame is the strip's first frame plus state: strip 1 in state 8 shows 14 + 8 = 22, and
    // strip 3 in state 5 shows 36 + 5 = 41; off the clock, even the last frame does not remove the
    // shot.
    const Case cases[] = {
        {0, 7, 7, 1, 13, 27}, {0, 13, 13, -1, 9, 5},  {1, 8, 22, 5, 9, 4},    {2, 6, 29, 6, 29, 17},
        {2, 12, 35, 0, 13, 5}, {3, 5, 41, 14, 34, 22}, {3, 10, 46, 16, 36, 4},
    };
    for (const Case& c : cases) {
        auto shot = loose(114);
        shot->ib = c.ib;
        shot->state = c.state;
        anim_clock_4 = 1;
        run(*shot);
        EXPECT_EQ(shot->frame, c.frame);
        EXPECT_EQ(shot->sprite, c.sprite) << "frame " << c.frame;
        EXPECT_EQ(shot->hit, c.hit) << "frame " << c.frame;
        EXPECT_EQ(shot->ig, c.ig) << "frame " << c.frame;
        EXPECT_EQ(shot->remove, 0);
    }
}

TEST_F(ShapedHazards, SplashWithAStripOutsideTheTableDoesNothing) {
    // -2147483647 - 1 spells INT_MIN because 2147483648 does not fit in an int; none of these
    // strips may step the frame, the state or the removal, even with the clock on.
    for (int ib : {-1, 4, 1000, -2147483647 - 1}) {
        auto shot = loose(114);
        shot->ib = ib;
        shot->frame = 99;
        anim_clock_4 = 0;
        run(*shot);
        EXPECT_EQ(shot->frame, 99) << "ib " << ib;
        EXPECT_EQ(shot->state, 0) << "ib " << ib;
        EXPECT_EQ(shot->remove, 0) << "ib " << ib;
    }
}

// ---- Pulsing beams (39, 60) and the orbiting point (53) ------------------------------------------

TEST_F(ShapedHazards, PulsingBeamWidensHoldsSeventyUpdatesAndNarrowsAway) {
    auto shot = loose(39);
    anim_clock_4 = 0;
    std::vector<int> widths;
    int updates = 0;
    while (shot->remove == 0 && updates < 200) {
        run(*shot);
        ++updates;
        widths.push_back(shot->variant);
        // For update n, scale is 1 - |sin(8n degrees)| / 1.5; at n = 1, sin 8° is about 0.1392,
        // which gives about 0.9072.
        const float pulse = 1.0f - std::fabs(std::sin(8.0f * static_cast<float>(updates) * 3.14159265f / 180.0f) / 1.5f);
        ASSERT_NEAR(shot->scale, pulse, 1e-4f) << "update " << updates;
    }
    // The beam lasts 73 visits; its width climbs 1, 2, 3, holds at 3 and falls 3, 2, 1, 0 on its
    // last four. The cap of 200 stops a beam that never ends.
    EXPECT_EQ(updates, 73);
    EXPECT_EQ(std::vector<int>(widths.begin(), widths.begin() + 4), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(std::vector<int>(widths.end() - 4, widths.end()), (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(ShapedHazards, BossBeamWarnsFiresAndEndsOnItsTimeline) {
    struct Step {
        int update;
        int dir, frame, sprite;
        bool removed;
    };
    // dir goes 0 → 2 at 60 → 1 at 80 → 3 at 140, the visit that removes it; while firing, frames 1
    // to 3 carry sprite 2 × frame + 1.
    const Step steps[] = {
        {59, 0, 0, 1, false}, {60, 2, 0, 1, false},  {79, 2, 0, 1, false},  {80, 1, 1, 3, false},
        {81, 1, 2, 5, false}, {82, 1, 3, 7, false},  {139, 1, 3, 7, false}, {140, 3, 3, 7, true},
    };
    auto shot = loose(60);
    anim_clock_4 = 0;
    int update = 0;
    for (const Step& step : steps) {
        // update is never reset, so the steps must be listed in rising order; a step is checked
        // only after exactly that many visits.
        while (update < step.update) {
            run(*shot);
            ++update;
        }
        EXPECT_EQ(shot->dir, step.dir) << "update " << update;
        EXPECT_EQ(shot->frame, step.frame) << "update " << update;
        EXPECT_EQ(shot->sprite, step.sprite) << "update " << update;
        EXPECT_EQ(shot->remove == 1, step.removed) << "update " << update;
    }
}

TEST_F(ShapedHazards, OrbitingPointTurnsUntilTheWorldIsCleared) {
    auto shot = loose(53);
    shot->frame = 26;
    shot->dir = 5;
    // One visit puts the centre at (x, y + frame / 1.3) = (260, 190), sets variant to 300 and
    // clears dir.
    run(*shot);
    EXPECT_FLOAT_EQ(shot->fb, 260.0f);
    EXPECT_NEAR(shot->fa, 170.0f + 26.0f / 1.3f, 1e-4f);
    EXPECT_EQ(shot->variant, 300);
    EXPECT_EQ(shot->dir, 0);
    for (int i = 0; i < 100000; ++i) run(*shot);
    EXPECT_EQ(shot->remove, 0);
    // After 100001 visits, variant is 30,000,300, still inside int; state stays within 0..2 and
    // nothing ever removes the point.
    EXPECT_EQ(shot->variant, 300 * 100001);
    EXPECT_GE(shot->state, 0);
    EXPECT_LE(shot->state, 2);
}

// ---- Beam segment (49) --------------------------------------------------------------------------

TEST_F(ShapedHazards, BeamSegmentTakesItsHeadingFromDir) {
    // Indexed by dir - 1: dirs 1 to 8 step 45° from 90 and wrap through 0, while dirs 9 to 16 are
    // the half steps from 202.5.
    const float headings[] = {90.0f,  135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 0.0f,   45.0f,
                              202.5f, 247.5f, 292.5f, 337.5f, 22.5f,  67.5f,  112.5f, 157.5f};
    for (int dir = 1; dir <= 16; ++dir) {
        auto shot = loose(49, 500.0f, 300.0f);
        shot->dir = dir;
        run(*shot);
        const float h = headings[dir - 1];
        EXPECT_FLOAT_EQ(shot->fd, h) << "dir " << dir;
        EXPECT_EQ(shot->frame, 12);
        // The tip lies at reach 12 along the heading: for dir 1 (90°), fb is 500 + 12 = 512 and fa
        // stays 300.
        EXPECT_NEAR(shot->fb, 500.0f + std::sin(h * 3.14159265f / 180.0f) * 12.0f, 1e-3f) << "dir " << dir;
        EXPECT_NEAR(shot->fa, 300.0f + std::cos(h * 3.14159265f / 180.0f) * 12.0f, 1e-3f) << "dir " << dir;
    }
    // Outside 1..16 no heading is picked: the segment keeps the one it has.
    for (int dir : {0, 17, -5, 2147483647}) {
        auto shot = loose(49, 500.0f, 300.0f);
        shot->dir = dir;
        // A preset heading of 33 shows that an out-of-range dir neither overwrites nor resets fd.
        shot->fd = 33.0f;
        run(*shot);
        EXPECT_FLOAT_EQ(shot->fd, 33.0f) << "dir " << dir;
    }
}

TEST_F(ShapedHazards, BeamSegmentLightsTenUpdatesThenFadesOnTheClock) {
    auto shot = loose(49);
    shot->dir = 1;
    anim_clock_4 = 1;
    // Clock 4 at 1 is off the clock, so these ten visits only light the segment, and each adds 12
    // to its reach.
    for (int i = 1; i <= 10; ++i) run(*shot);
    EXPECT_EQ(shot->state, 1);
    EXPECT_EQ(shot->frame, 10 * 12);  // the reach grows on every lit update
    anim_clock_4 = 0;
    // remove is read before each visit, so it must still be 0 going into the fourth fade visit and
    // 1 after it.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(shot->remove, 0) << "fade " << i;
        run(*shot);
    }
    EXPECT_EQ(shot->state, 2);
    EXPECT_EQ(shot->remove, 1);
}

// ---- Boxes by frame (54, 74) --------------------------------------------------------------------

TEST_F(ShapedHazards, AcidBlotAndColumnShotBoxesByFrame) {
    struct Blot {
        int frame, half, size;
    };
    // Each frame's size is twice its half, e.g. frame 3 gives 13 and 26, stored in variant and
    // dir.
    for (const Blot& c : {Blot{0, 6, 12}, Blot{1, 8, 16}, Blot{2, 10, 20}, Blot{3, 13, 26}, Blot{4, 16, 32}}) {
        auto shot = loose(54);
        shot->frame = c.frame;
        run(*shot);
        EXPECT_EQ(shot->variant, c.half) << "blot frame " << c.frame;
        EXPECT_EQ(shot->dir, c.size) << "blot frame " << c.frame;
    }
    struct Column {
        int frame_before, ia, ib, sprite, ig;
    };
    anim_clock_5 = 0;  // the column shot steps its frame first
    // The frame steps before the box is read, so frame_before -1 gets frame 0's box; x 259 shows
    // one step left per visit.
    for (const Column& c : {Column{-1, 10, 10, 10, 17}, Column{0, 8, 8, 13, 19}, Column{1, 5, 5, 18, 23}}) {
        auto shot = loose(74);
        shot->frame = c.frame_before;
        run(*shot);
        EXPECT_EQ(shot->ia, c.ia) << "column frame " << shot->frame;
        EXPECT_EQ(shot->ib, c.ib) << "column frame " << shot->frame;
        EXPECT_EQ(shot->sprite, c.sprite) << "column frame " << shot->frame;
        EXPECT_EQ(shot->ig, c.ig) << "column frame " << shot->frame;
        EXPECT_FLOAT_EQ(shot->x, 259.0f);
    }
}

TEST_F(ShapedHazards, AcidBlotMovesByIbAndEndsAfterFrameFour) {
    struct Case {
        int ib;
        float dx, dy;
    };
    // ib picks the axis and sign of a step of fa (1.5): 0 right, 1 left, 2 down, 3 up, and 4 no
    // move.
    for (const Case& c : {Case{0, 1.5f, 0.0f}, Case{1, -1.5f, 0.0f}, Case{2, 0.0f, 1.5f}, Case{3, 0.0f, -1.5f},
                          Case{4, 0.0f, 0.0f}}) {
        auto shot = loose(54);
        shot->fa = 1.5f;
        shot->ib = c.ib;
        run(*shot);
        EXPECT_FLOAT_EQ(shot->x, 260.0f + c.dx) << "ib " << c.ib;
        EXPECT_FLOAT_EQ(shot->y, 170.0f + c.dy) << "ib " << c.ib;
    }
    // With fa left at 0 the blot stays put, and it is removed on its 15th visit.
    auto shot = loose(54);
    int updates = 0;
    while (shot->remove == 0 && updates < 100) {
        run(*shot);
        ++updates;
    }
    EXPECT_EQ(updates, 15);  // five frames of three updates
}

// ---- Rail sparks (414) --------------------------------------------------------------------------

TEST_F(ShapedHazards, RailSparkOnDir9ByBossPhase) {
    struct Case {
        int phase;
        float x, y, fa, fd;
    };
    const float r = 54.0f;
    const float rad = 3.14159265f / 180.0f;
    // Phases 0, 2 and 4 leave the spark alone. In phase 3 the heading turns 90 → 89, the spark is
    // placed at radius 54 (995 - 941) from the centre before it sinks, giving y about 100.942, and
    // the centre then sinks 0.3.
    const Case cases[] = {
        {0, 995.0f, 100.0f, 100.0f, 90.0f},
        {2, 995.0f, 100.0f, 100.0f, 90.0f},
        {4, 995.0f, 100.0f, 100.0f, 90.0f},
        {1, 995.0f, 100.0f, 100.4f, 90.0f},  // only the centre sinks
        {3, 941.0f + std::sin(89.0f * rad) * r, 100.0f + std::cos(89.0f * rad) * r, 100.3f, 89.0f},
    };
    for (const Case& c : cases) {
        auto shot = loose(414, 995.0f, 100.0f);
        shot->dir = 9;
        shot->fb = 941.0f;
        shot->fa = 100.0f;
        shot->fd = 90.0f;
        boss_phase = c.phase;
        run(*shot);
        EXPECT_NEAR(shot->x, c.x, 1e-3f) << "phase " << c.phase;
        EXPECT_NEAR(shot->y, c.y, 1e-3f) << "phase " << c.phase;
        EXPECT_NEAR(shot->fa, c.fa, 1e-4f) << "phase " << c.phase;
        EXPECT_FLOAT_EQ(shot->fd, c.fd) << "phase " << c.phase;
        EXPECT_EQ(shot->dir, 9);
        EXPECT_FLOAT_EQ(shot->fb, 941.0f);
    }
}

TEST_F(ShapedHazards, RailSparkRunsToItsSwitchAndTurnsOntoItsOrbit) {
    struct Case {
        int dir;
        float x, x_after;
        int dir_after;
        float fd_after;
    };
    // A run turns dir d to d + 8 and sets fd to 90 or 270 as listed. From 993, a step of 3 would
    // pass 995, so the spark lands on 995 and turns onto dir 9; from 992 it reaches 995 exactly
    // and stays on dir 1.
    const Case cases[] = {
        {1, 990.0f, 993.0f, 1, 0.0f},      {1, 993.0f, 995.0f, 9, 90.0f},     {1, 992.0f, 995.0f, 1, 0.0f},
        {2, 1047.0f, 1049.0f, 10, 90.0f},  {3, 889.0f, 887.0f, 11, 270.0f},   {3, 890.0f, 887.0f, 3, 0.0f},
        {4, 835.0f, 833.0f, 12, 270.0f},   {5, 967.0f, 968.0f, 13, 90.0f},    {6, 1020.0f, 1022.0f, 14, 90.0f},
        {7, 916.0f, 914.0f, 15, 270.0f},   {8, 862.0f, 860.0f, 16, 270.0f},   {17, 966.0f, 968.0f, 25, 90.0f},
        {18, 993.0f, 995.0f, 26, 270.0f},  {19, 1020.0f, 1022.0f, 27, 90.0f}, {20, 1048.0f, 1049.0f, 28, 90.0f},
        {21, 916.0f, 914.0f, 29, 270.0f},  {22, 888.0f, 887.0f, 30, 270.0f},  {23, 861.0f, 860.0f, 31, 270.0f},
        {24, 835.0f, 833.0f, 32, 90.0f},
        // dirs of no run stay where they are
        {33, 900.0f, 900.0f, 33, 0.0f},    {-1, 900.0f, 900.0f, -1, 0.0f},    {0, 900.0f, 900.0f, 0, 0.0f},
    };
    // In phase 0 the spark does not drift, so only the run moves x.
    boss_phase = 0;
    for (const Case& c : cases) {
        auto shot = loose(414, c.x, 100.0f);
        shot->x = c.x;
        shot->dir = c.dir;
        run(*shot);
        EXPECT_FLOAT_EQ(shot->x, c.x_after) << "dir " << c.dir << " from " << c.x;
        EXPECT_EQ(shot->dir, c.dir_after) << "dir " << c.dir << " from " << c.x;
        EXPECT_FLOAT_EQ(shot->fd, c.fd_after) << "dir " << c.dir << " from " << c.x;
    }
}

TEST_F(ShapedHazards, RailSparkOrbitsAndDriftsByPhase) {
    struct Case {
        int dir, phase;
        float radius, turn, dy;  // dy: the spark's own sinking when it is not on an orbit
        bool orbits;
    };
    // Which dirs orbit depends on the phase: 10 to 16 in phase 3 and 25 to 32 in phase 1, with the
    // radius and turn listed. A spark off its orbit keeps x and fd and sinks as the dy column
    // gives for its dir and phase.
    const Case cases[] = {
        {10, 3, 108.0f, -1.0f, 0.0f, true}, {12, 3, 108.0f, -1.0f, 0.0f, true}, {13, 3, 27.0f, 1.0f, 0.0f, true},
        {14, 3, 81.0f, 1.0f, 0.0f, true},   {16, 3, 81.0f, 1.0f, 0.0f, true},   {25, 1, 27.0f, -3.0f, 0.0f, true},
        {32, 1, 27.0f, -3.0f, 0.0f, true},  {25, 3, 0.0f, 0.0f, 0.0f, false},   {13, 1, 0.0f, 0.0f, 0.0f, false},
        {27, 1, 0.0f, 0.0f, 0.4f, false},   {31, 1, 0.0f, 0.0f, 0.4f, false},   {0, 1, 0.0f, 0.0f, 0.4f, false},
        {0, 3, 0.0f, 0.0f, 0.3f, false},    {27, 3, 0.0f, 0.0f, 0.0f, false},   {0, 2, 0.0f, 0.0f, 0.0f, false},
    };
    const float rad = 3.14159265f / 180.0f;
    for (const Case& c : cases) {
        auto shot = loose(414, 900.0f, 100.0f);
        shot->dir = c.dir;
        shot->fb = 950.0f;
        shot->fa = 120.0f;
        shot->fd = 45.0f;
        boss_phase = c.phase;
        run(*shot);
        // For example, for dir 13 in phase 3, fd becomes 46 and x becomes 950 + sin 46° × 27,
        // about 969.42.
        if (c.orbits) {
            const float fd = 45.0f + c.turn;
            EXPECT_FLOAT_EQ(shot->fd, fd) << "dir " << c.dir;
            EXPECT_NEAR(shot->x, 950.0f + std::sin(fd * rad) * c.radius, 1e-3f) << "dir " << c.dir;
            EXPECT_NEAR(shot->y, 120.0f + std::cos(fd * rad) * c.radius, 1e-3f) << "dir " << c.dir;
        } else {
            EXPECT_FLOAT_EQ(shot->fd, 45.0f) << "dir " << c.dir << " phase " << c.phase;
            EXPECT_FLOAT_EQ(shot->x, 900.0f) << "dir " << c.dir << " phase " << c.phase;
            EXPECT_NEAR(shot->y, 100.0f + c.dy, 1e-4f) << "dir " << c.dir << " phase " << c.phase;
        }
    }
}

TEST_F(ShapedHazards, RailSparkFlashPlaysEightFramesOnceThenIdles) {
    auto shot = loose(414, 900.0f, 100.0f);
    shot->ib = 1;
    shot->dir = 40;  // off every rail: only the look changes
    anim_clock_2 = 1;
    std::vector<int> frames;
    // Only changes of frame are recorded, so the list shows the sequence however many visits each
    // frame holds.
    for (int i = 0; i < 32; ++i) {
        run(*shot);
        if (frames.empty() || frames.back() != shot->frame) frames.push_back(shot->frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(shot->ib, 0);
    anim_clock_2 = 0;
    // Once the flash is over and ib is cleared, the clock at 0 steps a four-frame idle loop: 1, 2,
    // 3, 0.
    for (int expected : {1, 2, 3, 0}) {
        run(*shot);
        EXPECT_EQ(shot->frame, expected);
    }
}

TEST_F(ShapedHazards, RailSparkLeavesBelowTheView) {
    // The removal test is strict: exactly camera_y + 310 stays and 310.5 leaves; shot->y is
    // written again because loose truncates the .5.
    for (float y : {camera_y + 310.0f, camera_y + 310.5f}) {
        auto shot = loose(414, 900.0f, y);
        shot->y = y;
        run(*shot);
        EXPECT_EQ(shot->remove, y > camera_y + 310.0f ? 1 : 0) << "y " << y;
    }
}

// ---- Spiral (104) -------------------------------------------------------------------------------

TEST_F(ShapedHazards, SpiralLivesAsLongAsItStaysNearTheView) {
    auto shot = loose(104);
    int updates = 0;
    bool held_phase_seen = false;
    while (shot->remove == 0 && updates < 5000) {
        run(*shot);
        ++updates;
        if (shot->ib == 1) held_phase_seen = true;
        // The near box runs from camera_x - 60 to camera_x + 380 and from camera_y - 60 to
        // camera_y + 300. On every visit, being kept must match being inside it, so the spiral is
        // removed on its first visit outside.
        const bool inside = shot->fa >= camera_x - 60.0f && shot->fa <= camera_x + 380.0f &&
                            shot->fb >= camera_y - 60.0f && shot->fb <= camera_y + 300.0f;
        ASSERT_EQ(shot->remove == 0, inside) << "update " << updates << " at (" << shot->fa << ", " << shot->fb << ")";
    }
    EXPECT_TRUE(held_phase_seen);
    EXPECT_EQ(shot->ib, 2);
    EXPECT_EQ(shot->remove, 1);
    EXPECT_GT(updates, 16 + 70);
}

TEST_F(ShapedHazards, SpiralThatNeverLeavesKeepsSpinning) {
    // A spiral held in its still phase past the hold's end stays at its radius for good.
    auto shot = loose(104);
    // ib 1 is the still phase; variant 71 is past the hold, and frame 32 is the radius it keeps.
    shot->ib = 1;
    shot->variant = 71;
    shot->frame = 32;
    const int updates = 20000;
    for (int i = 0; i < updates; ++i) run(*shot);
    EXPECT_EQ(shot->remove, 0);
    EXPECT_EQ(shot->ib, 1);
    // ia grows 200 per visit; after 20000 visits that is 4,000,000, well inside int.
    EXPECT_EQ(shot->ia, 200 * updates);
    EXPECT_EQ(shot->dir, 3);  // its look settles at 3
    EXPECT_NEAR(std::hypot(shot->fa - shot->x, shot->fb - shot->y), 32.0f, 1e-2f);
}

// ---- Homing orbs (99, 100) ----------------------------------------------------------------------

TEST_F(ShapedHazards, HomingOrbTrailsOncePerUpdateAndBurstsIntoThirteen) {
    // With the eye aimed at the player, the first visit copies 1 into ig; speed fa rises from 2.95
    // to 3.09, and one trail actor of kind 105 appears per visit.
    eye_target_player = 1;
    auto shot = loose(99, 260.0f, 1500.0f);
    shot->fa = 2.95f;
    run(*shot);
    EXPECT_EQ(shot->ig, 1);
    EXPECT_EQ(actors_of_kind(105), 1);
    EXPECT_NEAR(shot->fa, 3.09f, 1e-4f);
    run(*shot);
    EXPECT_NEAR(shot->fa, 3.09f, 1e-4f);  // no faster once at 3
    EXPECT_EQ(actors_of_kind(105), 2);
    eye_target_player = 0;
    run(*shot);
    EXPECT_EQ(shot->ig, 1);  // copied on its first update only

    // variant 2 bursts the orb into 13 actors of kind 106, each with f2 in [-1.5, 1.5) and f3 in
    // [1.5, 3.0), and removes it.
    shot->variant = 2;
    run(*shot);
    EXPECT_EQ(actors_of_kind(106), 13);
    EXPECT_EQ(shot->remove, 1);
    for (const auto& actor : *actor_list) {
        if (actor->kind != 106) continue;
        EXPECT_GE(actor->f2, -1.5f);
        EXPECT_LT(actor->f2, 1.5f);
        EXPECT_GE(actor->f3, 1.5f);
        EXPECT_LT(actor->f3, 3.0f);
    }
}

TEST_F(ShapedHazards, ShipOrbAimsForTwentyUpdatesAndBurstsIntoOne) {
    auto shot = loose(100, 8389.0f, 1510.0f);
    // For the first 19 visits the heading fb stays near 45; from visit 20 it no longer changes.
    for (int i = 1; i <= 25; ++i) {
        const float heading_before = shot->fb;
        run(*shot);
        if (i < 20) {
            EXPECT_NEAR(shot->fb, 45.0f, 1.0f) << "update " << i;  // down and to the right
        } else {
            EXPECT_FLOAT_EQ(shot->fb, heading_before) << "update " << i;
        }
    }
    // Moving the orb to y 1619 sets off its burst: a single actor of kind 106.
    shot->y = 1619.0f;
    run(*shot);
    EXPECT_EQ(actors_of_kind(106), 1);
    EXPECT_EQ(shot->remove, 1);
}

// ---- Ball on a chain (112) ----------------------------------------------------------------------

TEST_F(ShapedHazards, ChainBallSwingClampsAtEitherEnd) {
    struct Case {
        int state, frame;
        int frame_after, state_after;
    };
    // State 0 swings the frame up by 5 and clamps at 220, flipping to state 1; state 1 swings down
    // by 5 and clamps at -220, flipping back; state 2 does not swing.
    for (const Case& c : {Case{0, 210, 215, 0}, Case{0, 218, 220, 1}, Case{1, -218, -220, 0}, Case{1, 0, -5, 1},
                          Case{2, 40, 40, 2}}) {
        auto shot = loose(112);
        shot->variant = 7;  // the swing runs whatever the reach does
        shot->state = c.state;
        shot->frame = c.frame;
        run(*shot);
        EXPECT_EQ(shot->frame, c.frame_after) << "from " << c.frame;
        EXPECT_EQ(shot->state, c.state_after) << "from " << c.frame;
    }
}

TEST_F(ShapedHazards, ChainBallWaitsItsTurnThenDropsAndBounces) {
    auto shot = loose(112, 100.0f, 50.0f);
    // variant 4 with ib 3 waits three visits, then moves to variant 5, the drop.
    shot->variant = 4;
    shot->ib = 3;
    for (int i = 0; i < 3; ++i) run(*shot);
    EXPECT_EQ(shot->variant, 5);
    int updates = 0;
    // The drop ends at variant 6 below fa 215, with ff in [-4, -3) and fh in [-2.5, 2.5); both
    // loops share the update cap.
    while (shot->variant == 5 && updates < 500) {
        run(*shot);
        ++updates;
    }
    EXPECT_EQ(shot->variant, 6);
    EXPECT_GT(shot->fa, 215.0f);
    EXPECT_GE(shot->ff, -4.0f);
    EXPECT_LT(shot->ff, -3.0f);
    EXPECT_GE(shot->fh, -2.5f);
    EXPECT_LT(shot->fh, 2.5f);
    while (shot->remove == 0 && updates < 1000) {
        run(*shot);
        ++updates;
    }
    EXPECT_EQ(shot->variant, 7);
    EXPECT_GT(shot->fa, 260.0f);
    EXPECT_EQ(actors_of_kind(112), 0);

    // Setting ic to 1 removes the ball at once and spawns one actor of kind 112, which is the
    // list's first and has i6 2.
    auto cut = loose(112);
    cut->ic = 1;
    run(*cut);
    EXPECT_EQ(cut->remove, 1);
    ASSERT_EQ(actors_of_kind(112), 1);
    EXPECT_EQ(actor_list->first()->i6, 2);
}

// ---- Twin blades (110) --------------------------------------------------------------------------

TEST_F(ShapedHazards, TwinBladesStopAtTheSidesAndLeaveTheirMark) {
    auto shot = loose(110, 160.0f, 100.0f);
    // Clock 3 at 1 and clock 4 at 0 set which clock-driven effects run during this flight.
    shot->fb = 90.0f;  // the centre heads right until both blades pass x 300
    camera_y = 0.0f;
    anim_clock_3 = 1;
    anim_clock_4 = 0;
    int updates = 0;
    while (shot->remove == 0 && updates < 2000) {
        run(*shot);
        ++updates;
    }
    EXPECT_EQ(shot->state, 2);
    EXPECT_EQ(shot->ib, 1);
    EXPECT_EQ(shot->sprite, 1);
    EXPECT_EQ(actors_of_kind(114), 2);  // one mark per stop, no trail off the clock
    for (const auto& actor : *actor_list) {
        // Every actor left in the list, the two marks included, must lie right of 300 or left of
        // 27.
        EXPECT_TRUE(actor->x > 300.0f || actor->x < 27.0f) << actor->x;
    }
}

// ---- Group shots (67) ---------------------------------------------------------------------------

TEST_F(ShapedHazards, GroupShotRisesOnlyInItsWindow) {
    struct Case {
        int ib, variant_before;
        bool rises;
    };
    // Each ib opens a window of variant values: 0 rises for 0 to 48, 1 for 4 to 47, 9 only at 36,
    // and 10 and -1 never.
    const Case cases[] = {{0, 0, true},  {0, 48, true},  {0, 49, false}, {1, 3, false}, {1, 4, true},
                          {1, 47, true}, {1, 48, false}, {9, 36, true},  {9, 35, false}, {9, 40, false},
                          {10, 20, false}, {-1, 20, false}};
    for (const Case& c : cases) {
        auto shot = loose(67);
        shot->ib = c.ib;
        shot->variant = c.variant_before;
        run(*shot);
        // A rise moves y from 170 to 168 and sets ia to 1; outside the window neither changes.
        EXPECT_FLOAT_EQ(shot->y, c.rises ? 168.0f : 170.0f) << "ib " << c.ib << " variant " << c.variant_before;
        EXPECT_EQ(shot->ia, c.rises ? 1 : 0) << "ib " << c.ib << " variant " << c.variant_before;
    }
}

}  // namespace test_shaped_hazards
}  // namespace zv

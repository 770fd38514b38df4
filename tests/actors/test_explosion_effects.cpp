// Explosions, debris, pattern shards, smoke and the camera shake through the enemy-shot pass:
// the frame pacing of each type, the gibs' rest and linger, the pattern shards' paths and the
// shake's return of the camera to its resting place.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "actors/actor.h"
#include "actors/shots/shot_behaviours.h"
#include "shot_behaviour_support.h"

namespace zv {
namespace test_explosion_effects {

// Adds one helper that runs whole world updates rather than single passes.
class ExplosionEffects : public test::ShotWorld {
protected:
    // Runs whole world updates until `s` leaves the list; returns the frames it showed after each.
    std::vector<int> frames_until_gone(const std::shared_ptr<c_pats>& s, int limit = 400) {
        // Collects the frame after each update. The limit of 400 stops a shot that never leaves,
        // and the last entry is the frame shown on the update it left.
        std::vector<int> frames;
        while (in_list(s) && static_cast<int>(frames.size()) < limit) {
            update();
            frames.push_back(s->frame);
        }
        return frames;
    }
};

TEST_F(ExplosionEffects, EveryTypeOfTheFamilyHasItsBehaviour) {
    // Twenty-nine types, each of which must map to a behaviour through shot_behaviour_for; the
    // type is printed with any failure.
    const int types[] = {7,   57,  87,  109, 401, 402, 403, 404, 405, 406, 407, 408, 409, 413, 415,
                         416, 419, 420, 421, 423, 424, 425, 426, 435, 436, 437, 447, 451, 452};
    for (int type : types) EXPECT_NE(shot_behaviour_for(type), nullptr) << type;
}

// ---- Frame pacing --------------------------------------------------------------------------------

TEST_F(ExplosionEffects, ExplosionsShowEveryFrameWhateverTheClocksStandAt) {
    struct Case {
        const char* what;
        int type;
        int clocks;           // where the global clocks stand at spawn
        int updates_a_frame;  // each of frames 0 .. 4 stays this long
    };
    // Most types hold each frame for five updates; 87 holds four, 423 three and 426 six. So 7
    // lives 25 updates, 87 lives 20, 423 lives 15 and 426 lives 30.
    const Case cases[] = {
        {"7 at clock 0", 7, 0, 5},
        {"7 spawned mid-cycle", 7, 3, 5},
        {"7 spawned at the end of a cycle", 7, 4, 5},
        {"57 mine blast", 57, 2, 5},
        {"87 counts on state", 87, 1, 4},
        {"401 smoke", 401, 2, 5},
        {"405 swelling piece", 405, 2, 5},
        {"420 spray", 420, 2, 5},
        {"423 short flash", 423, 1, 3},
        {"426 spiral", 426, 2, 6},
    };
    // Globals and lists are rebuilt for each row and the clocks placed at the row's start. Since
    // every clock phase gives the same frames, the pacing rests on the shot's own count, not on
    // the global clocks.
    for (const Case& c : cases) {
        init_globals();
        create_entity_lists();
        camera_x = 100.0f;
        camera_y = 50.0f;
        set_clocks(c.clocks);
        auto s = shot(c.type);
        const std::vector<int> frames = frames_until_gone(s);
        ASSERT_EQ(frames.size(), static_cast<size_t>(5 * c.updates_a_frame)) << c.what;
        // The frame after update i + 1 is (i + 1) divided by the hold. With a hold of 5, updates 1
        // to 4 show 0, update 5 shows 1 and update 24 shows 4; the 25th, checked after the loop,
        // shows 5 as the shot leaves.
        for (size_t i = 0; i + 1 < frames.size(); ++i)
            EXPECT_EQ(frames[i], static_cast<int>((i + 1) / c.updates_a_frame)) << c.what << " update " << i + 1;
        EXPECT_EQ(frames.back(), 5) << c.what;
        EXPECT_EQ(s->remove, 1) << c.what;
    }
}

TEST_F(ExplosionEffects, MineBlastGrowsItsBoxByFrame) {
    struct Case {
        int frame;
        int half, size;
    };
    // The box of type 57: sprite holds the half size and dir the full size, twice the half. Frames
    // 3 and 4 share 14 and 28.
    const Case cases[] = {{0, 7, 14}, {1, 10, 20}, {2, 12, 24}, {3, 14, 28}, {4, 14, 28}};
    for (const Case& c : cases) {
        auto s = shot(57);
        // The frame is forced before the pass, which reads it to size the box.
        s->frame = c.frame;
        pass();
        EXPECT_EQ(s->sprite, c.half) << c.frame;
        EXPECT_EQ(s->dir, c.size) << c.frame;
    }
    // A frame past the table leaves the box as it was.
    auto past = shot(57);
    // Frame 9 is past the table: sprite and dir keep the values set here, and the shot is removed
    // in the same pass.
    past->frame = 9;
    past->sprite = 3;
    past->dir = 5;
    pass();
    EXPECT_EQ(past->sprite, 3);
    EXPECT_EQ(past->dir, 5);
    EXPECT_EQ(past->remove, 1);
}

// ---- Gibs ----------------------------------------------------------------------------------------

TEST_F(ExplosionEffects, GibRestsSixUpdatesThenFlies) {
    // A gib with fa 2, fb 1, sixth argument 0 and ib 50.
    auto s = spawn_enemy_shot(402, 200, 100, 0, 2.0f, 0, 0, 1.0f, 0, 0, 50);
    for (int i = 1; i <= 6; ++i) {
        pass();
        EXPECT_FLOAT_EQ(s->x, 200.0f) << i;
        EXPECT_FLOAT_EQ(s->y, 100.0f) << i;
        EXPECT_FLOAT_EQ(s->fa, 2.0f) << i;
    }
    // Six updates of rest end on frame 1, the same six-update frame step that the lingering test
    // counts.
    EXPECT_EQ(s->frame, 1);
    pass();
    // The seventh update moves x by fb and y up by fa, then lowers fa by 0.2: x becomes 200 + 1, y
    // becomes 100 - 2 and fa becomes 2 - 0.2.
    EXPECT_FLOAT_EQ(s->x, 201.0f);
    EXPECT_FLOAT_EQ(s->y, 98.0f);  // ia 0 is thrown up
    EXPECT_FLOAT_EQ(s->fa, 1.8f);
}

TEST_F(ExplosionEffects, GibThrowByIa) {
    struct Case {
        int ia;
        float dy, fa_after;
    };
    // With the sixth argument 1 the gib moves on its very first pass. ia picks the throw and fall:
    // 0 goes up with fa losing 0.2, 1 goes down losing 0.26, 2 goes down losing 0.2, and 3 goes up
    // losing 0.1. x moves by fb in every row.
    const Case cases[] = {
        {0, -2.0f, 1.8f}, {1, 2.0f, 1.74f}, {2, 2.0f, 1.8f}, {3, -2.0f, 1.9f},
        {4, 0.0f, 2.0f},  {-1, 0.0f, 2.0f}, {INT_MAX, 0.0f, 2.0f},  // outside the table: no fall at all
    };
    for (const Case& c : cases) {
        auto s = spawn_enemy_shot(402, 200, 100, 0, 2.0f, 1, 0, 1.0f, c.ia, 0, 50);
        pass();
        EXPECT_FLOAT_EQ(s->x, 201.0f) << c.ia;
        EXPECT_FLOAT_EQ(s->y, 100.0f + c.dy) << c.ia;
        EXPECT_FLOAT_EQ(s->fa, c.fa_after) << c.ia;
    }
}

TEST_F(ExplosionEffects, GibLingersIbUpdatesOnItsLastFrame) {
    // ib sets how many updates the gib shows its last frame, 4.
    for (int ib : {1, 2, 5, 9}) {
        auto s = spawn_enemy_shot(402, 200, 100, 0, 0.0f, 0, 0, 0.0f, 0, 0, ib);
        const std::vector<int> frames = frames_until_gone(s);
        int on_last = 0;
        for (int f : frames) on_last += f == 4 ? 1 : 0;
        EXPECT_EQ(on_last, ib) << ib;
        // Frame 0 is recorded on updates 1 to 5 and frames 1 to 3 on six updates each, 23 entries
        // in all, then ib more on frame 4. For example, ib 5 gives 28.
        EXPECT_EQ(frames.size(), static_cast<size_t>(4 * 6 - 1 + ib)) << ib;
        // sprite ends equal to ib.
        EXPECT_EQ(s->sprite, ib) << ib;
    }
}

// ---- Camera shake --------------------------------------------------------------------------------

TEST_F(ExplosionEffects, ShakeEndsWithTheCameraExactlyAtItsRest) {
    struct Case {
        float start_y;
        float strength;
        int rest;
    };
    // fa is the strength and ib the rest. A start of 50.3 ends at 50, not where it started. A
    // strength of -1 never shakes but still ends at its rest, moving from 80 to 75.
    const Case cases[] = {{50.0f, 3.0f, 50}, {50.3f, 2.0f, 50}, {120.0f, 1.0f, 64}, {0.0f, 4.5f, 0},
                          {80.0f, -1.0f, 75}};
    for (const Case& c : cases) {
        camera_y = c.start_y;
        auto s = spawn_enemy_shot(408, 200, 100, 0, c.strength, 0, 0, 0.0f, 0, 0, c.rest);
        int updates = 0;
        bool moved = false;
        while (in_list(s) && updates < 1000) {
            pass();
            ++updates;
            // Movement counts only while the shake is still listed, so the final step to the rest,
            // as with 80 to 75, does not count as a shake.
            if (in_list(s) && camera_y != c.start_y) moved = true;
        }
        EXPECT_EQ(camera_y, static_cast<float>(c.rest)) << c.strength;
        EXPECT_EQ(moved, c.strength > 0.0f) << c.strength;
    }
}

TEST_F(ExplosionEffects, ShakeLiftsOnTheSecondUpdateAndDropsOnTheFifth) {
    camera_y = 50.0f;
    // Strength 2, rest 50. The strength falls by 0.08 an update, so the lift on update 2 is 1.92
    // and the drop on update 5 is 1.68, leaving the view 0.24 above 50.
    auto s = spawn_enemy_shot(408, 200, 100, 0, 2.0f, 0, 0, 0.0f, 0, 0, 50);
    std::vector<float> ys;
    for (int i = 0; i < 5; ++i) {
        pass();
        ys.push_back(camera_y);
    }
    EXPECT_FLOAT_EQ(ys[0], 50.0f);
    EXPECT_FLOAT_EQ(ys[1], 50.0f - (2.0f - 0.08f));  // variant 2 on the second update
    EXPECT_FLOAT_EQ(ys[2], ys[1]);
    EXPECT_FLOAT_EQ(ys[3], ys[1]);
    EXPECT_FLOAT_EQ(ys[4], ys[1] + (2.0f - 4 * 0.08f));  // variant 0 on the fifth
}

// ---- Pattern shards --------------------------------------------------------------------------------

TEST_F(ExplosionEffects, PatternShardsTakeTheirPathFromTheBasePoint) {
    struct Case {
        int pattern;
        float fa, fb, fd, fe;
        float dx, dy;                         // first position from the spawn point
        float fa_after, fb_after, fd_after;   // the step
        float fh_shift, fi_shift;             // base point moves
    };
    // Pattern 0 shows the base step: the first position is the base plus (sin fa, cos fa) times
    // fb, so 90 and 10 give (210, 120); then fa gains 6 and fb gains 3. Patterns 2 and 16 differ
    // only in moving the base x by +3 or -3, and pattern 14 appears with fa 90 and with fa 0.
    const Case cases[] = {
        {0, 90.0f, 10.0f, 0.0f, 0.0f, 10.0f, 0.0f, 96.0f, 13.0f, 0.0f, 0.0f, 0.0f},
        {1, 0.0f, 9.0f, 0.0f, 0.0f, 0.0f, 3.0f, 5.0f, 12.0f, 0.0f, 0.0f, 0.0f},
        {2, 90.0f, 9.0f, 0.0f, 0.0f, 3.0f, 0.0f, 74.0f, 12.0f, 0.0f, 3.0f, 0.0f},
        {3, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f, 10.0f, 4.0f, 15.0f, 0.0f, 0.0f, 0.0f},
        {4, 0.0f, 9.0f, 0.0f, 0.0f, 0.0f, 3.0f, 9.0f, 12.0f, 0.0f, 0.0f, 0.0f},
        {5, 0.0f, 9.0f, 0.0f, 2.0f, 0.0f, 3.0f, 0.0f, 11.0f, 0.0f, 0.0f, 0.0f},
        {6, 0.0f, 10.0f, 99.0f, 0.0f, 0.0f, 2.0f, 7.0f, 18.0f, 7.3f, 0.0f, -3.0f},
        {7, 0.0f, 2.0f, 10.0f, 0.0f, 0.0f, 5.0f, 10.0f, 2.0f, 13.0f, 0.0f, 0.0f},
        {8, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 5.0f, 17.0f, 0.0f, 12.0f, 0.0f, -2.0f},
        {9, 0.0f, 9.0f, 0.0f, 0.0f, 0.0f, 6.0f, 5.0f, 11.0f, 0.0f, 0.0f, 0.0f},
        {10, 90.0f, 9.0f, 0.0f, 0.0f, 6.0f, 0.0f, 95.0f, 11.0f, 0.0f, -3.0f, 0.0f},
        {11, 0.0f, 3.0f, 10.0f, 0.0f, 0.0f, 5.0f, 10.0f, 3.0f, 13.0f, 0.0f, 0.0f},
        {12, 0.0f, 4.0f, 10.0f, 0.0f, -4.0f, -10.0f, 20.0f, 4.0f, 10.4f, 0.0f, 0.0f},
        {13, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 10.0f, -11.0f, 0.0f, 12.0f, 0.0f, 0.0f},
        {14, 90.0f, 5.0f, 0.0f, 0.0f, -5.0f, 0.0f, 101.0f, 5.0f, 0.0f, 0.0f, 0.0f},
        {14, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 2.0f, 11.0f, 5.0f, 0.0f, 0.0f, 0.0f},
        {15, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 5.0f, 11.0f, 5.0f, 0.0f, 0.0f, 0.0f},
        {16, 90.0f, 9.0f, 0.0f, 0.0f, 3.0f, 0.0f, 74.0f, 12.0f, 0.0f, -3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The pattern goes in the ia slot and ib is 10. fd and fe are set after the spawn, before
        // the first pass reads them.
        auto s = spawn_enemy_shot(406, 200, 120, 0, c.fa, 0, 0, c.fb, c.pattern, 0, 10);
        s->fd = c.fd;
        s->fe = c.fe;
        pass();
        // Every pattern sets hit to 1 on its first pass.
        EXPECT_EQ(s->hit, 1) << c.pattern;
        EXPECT_NEAR(s->x, 200.0f + c.dx, 1e-4f) << c.pattern;
        EXPECT_NEAR(s->y, 120.0f + c.dy, 1e-4f) << c.pattern;
        EXPECT_NEAR(s->fa, c.fa_after, 1e-4f) << c.pattern;
        EXPECT_NEAR(s->fb, c.fb_after, 1e-4f) << c.pattern;
        EXPECT_NEAR(s->fd, c.fd_after, 1e-4f) << c.pattern;
        // The base point fh, fi starts at the spawn point; rows with a shift move it on this pass.
        EXPECT_NEAR(s->fh, 200.0f + c.fh_shift, 1e-4f) << c.pattern;
        EXPECT_NEAR(s->fi, 120.0f + c.fi_shift, 1e-4f) << c.pattern;
    }
}

TEST_F(ExplosionEffects, PatternPieceKeepsItsFirstBasePoint) {
    // On the second pass the piece is placed from the unmoved base (200, 120), not from its own x
    // of 210, using fa 96 and fb 13 from the first step.
    auto s = spawn_enemy_shot(406, 200, 120, 0, 90.0f, 0, 0, 10.0f, 0, 0, 10);
    pass();
    pass();
    EXPECT_FLOAT_EQ(s->fh, 200.0f);
    // sin gives x and cos gives y, with the angle in degrees turned to radians.
    EXPECT_NEAR(s->x, 200.0f + std::sin(96.0f * 3.14159265f / 180.0f) * 13.0f, 1e-3f);
    EXPECT_NEAR(s->y, 120.0f + std::cos(96.0f * 3.14159265f / 180.0f) * 13.0f, 1e-3f);
}

TEST_F(ExplosionEffects, PatternOutsideTheTableSelectsNothingButStillAges) {
    // Patterns past both ends of 0 to 16, including the int extremes, select nothing.
    for (int pattern : {-1, 17, 1000, INT_MAX, INT_MIN}) {
        auto s = spawn_enemy_shot(406, 200, 120, 0, 30.0f, 0, 0, 10.0f, pattern, 0, 3);
        s->fd = 4.0f;
        const std::vector<int> frames = frames_until_gone(s);
        EXPECT_FLOAT_EQ(s->x, 200.0f) << pattern;
        EXPECT_FLOAT_EQ(s->y, 120.0f) << pattern;
        EXPECT_FLOAT_EQ(s->fa, 30.0f) << pattern;
        EXPECT_FLOAT_EQ(s->fb, 10.0f) << pattern;
        EXPECT_FLOAT_EQ(s->fd, 4.0f) << pattern;
        // Aging still runs: 20 updates plus 3 more for ib 3.
        EXPECT_EQ(frames.size(), static_cast<size_t>(20 + 3)) << pattern;
    }
}

TEST_F(ExplosionEffects, PatternShardsAdvanceAtThreeAndLingerIb) {
    struct Case {
        int pattern, ib;
        std::vector<int> frame_updates;  // updates on which frames 1 .. 4 begin
        size_t lifetime;
    };
    // Frames begin on update 3, then every 6 updates for pattern 0 or every 5 for pattern 10. The
    // lifetime is the update on which frame 4 begins, plus ib, minus 1: 21 + 4 - 1 = 24 and 18 + 6
    // - 1 = 23.
    const Case cases[] = {
        {0, 1, {3, 9, 15, 21}, 21},
        {0, 4, {3, 9, 15, 21}, 24},
        {10, 1, {3, 8, 13, 18}, 18},
        {10, 6, {3, 8, 13, 18}, 23},
    };
    for (const Case& c : cases) {
        auto s = spawn_enemy_shot(406, 200, 120, 0, 0.0f, 0, 0, 0.0f, c.pattern, 0, c.ib);
        const std::vector<int> frames = frames_until_gone(s);
        EXPECT_EQ(frames.size(), c.lifetime) << c.pattern << "/" << c.ib;
        for (size_t f = 0; f < c.frame_updates.size(); ++f) {
            // Update numbers are 1-based and frame entries 0-based.
            const size_t at = static_cast<size_t>(c.frame_updates[f]) - 1;
            ASSERT_LT(at, frames.size());
            EXPECT_EQ(frames[at], static_cast<int>(f) + 1) << c.pattern << " frame " << f + 1;
            // The entry one update earlier still shows the previous frame, so each change lands on
            // exactly that update.
            if (at > 0) {
                EXPECT_EQ(frames[at - 1], static_cast<int>(f)) << c.pattern << " frame " << f + 1;
            }
        }
    }
}

// ---- Debris and pieces ---------------------------------------------------------------------------

TEST_F(ExplosionEffects, GlassShardBoxByIb) {
    struct Case {
        int ib;
        int variant, sprite, dir;
    };
    // ib picks variant, sprite and dir. The values 5 and -1 are outside the table and keep the 7s
    // set by the spawn's seventh and tenth arguments and by the line after the spawn.
    const Case cases[] = {
        {0, -3, -2, 8}, {1, -2, -5, 9}, {2, -5, -5, 9}, {3, -2, -2, 9}, {4, -4, -2, 9},
        {5, 7, 7, 7},  {-1, 7, 7, 7},  // outside the table the box stays as it was
    };
    for (const Case& c : cases) {
        auto s = spawn_enemy_shot(452, 200, 120, 0, 1.0f, 0, 7, 0.5f, 0, 7, c.ib);
        s->sprite = 7;
        pass();
        EXPECT_EQ(s->variant, c.variant) << c.ib;
        EXPECT_EQ(s->sprite, c.sprite) << c.ib;
        EXPECT_EQ(s->dir, c.dir) << c.ib;
        // Movement does not depend on the box: x moves by fb, 0.5, and y moves up by fa, 1.
        EXPECT_FLOAT_EQ(s->x, 200.5f) << c.ib;
        EXPECT_FLOAT_EQ(s->y, 119.0f) << c.ib;
    }
}

// Floors for 404, 409 and 447 follow the view, with the rows adding 50 to the named offset; 451,
// 424 and 452 use fixed floors whatever the view. A row just past its floor leaves in one pass,
// and one just short of it stays.
TEST_F(ExplosionEffects, FallingPiecesLeaveBelowTheirFloor) {
    struct Case {
        const char* what;
        int type;
        float y;
        bool gone;
    };
    // Each starts still (no speed) and falls by its gravity on this one update at most a fraction.
    const Case cases[] = {
        {"404 above camera + 260", 404, 50.0f + 259.0f, false},
        {"404 past camera + 260", 404, 50.0f + 260.5f, true},
        {"409 past camera + 245", 409, 50.0f + 245.5f, true},
        {"409 above camera + 245", 409, 50.0f + 244.0f, false},
        {"447 past camera + 300", 447, 50.0f + 300.5f, true},
        {"451 past 260 whatever the camera", 451, 260.5f, true},
        {"451 above 260", 451, 259.0f, false},
        {"424 past 60", 424, 61.0f, true},
        {"452 past 2000", 452, 2000.5f, true},
        {"452 above 2000", 452, 1990.0f, false},
    };
    for (const Case& c : cases) {
        auto s = shot(c.type);
        s->y = c.y;
        pass();
        // remove is 1 only for rows past their floor.
        EXPECT_EQ(s->remove == 1, c.gone) << c.what;
    }
}

TEST_F(ExplosionEffects, ReturningPieceComesHomeOnlyOnItsWayBack) {
    // Type 425, heading 90 at speed fb 4.
    auto s = spawn_enemy_shot(425, 200, 120, 0, 90.0f, 0, 0, 4.0f, 0, 0, 0);
    int updates = 0;
    bool went_away = false;
    while (in_list(s) && updates < 200) {
        pass();
        ++updates;
        // Records that it got more than 20 pixels right of its start, so its removal cannot have
        // come on the way out.
        if (s->x > 220.0f) went_away = true;
    }
    EXPECT_TRUE(went_away);
    // fb ends below zero, so it was flying back when it left.
    EXPECT_LT(s->fb, 0.0f);
    EXPECT_LT(updates, 200);
    EXPECT_EQ(s->remove, 1);
}


TEST_F(ExplosionEffects, DebrisMovesByItsOwnGravity) {
    struct Case {
        const char* what;
        int type;
        float fa, fb;
        float dx, dy;
        float c_pats::*speed;  // the field its gravity works on
        float speed_after;
    };
    // Gravity by type: 404 loses 0.13 of fa, 407 loses 0.16 of fb, 409 0.13, 447 0.24 and 451 0.15
    // of fa, while 401 has none. 407 is held at -4, and 424 drifts down by 0.03 with a cap of
    // -0.3.
    const Case cases[] = {
        {"401 smoke drifts by (fb, fa)", 401, 2.0f, 1.0f, 1.0f, 2.0f, &c_pats::fa, 2.0f},
        {"404 thrown up by fa", 404, 2.0f, 1.0f, 1.0f, -2.0f, &c_pats::fa, 1.87f},
        {"407 thrown up by fb, sideways by fa", 407, 1.0f, 2.0f, 1.0f, -2.0f, &c_pats::fb, 1.84f},
        {"407 falls no faster than 4", 407, 1.0f, -4.0f, 1.0f, 4.0f, &c_pats::fb, -4.0f},
        {"409 flies left", 409, 1.0f, 2.0f, -1.0f, -2.0f, &c_pats::fb, 1.87f},
        {"424 drifts down slowly", 424, 1.0f, 0.0f, 1.0f, 0.0f, &c_pats::fb, -0.03f},
        {"424 falls no faster than 0.3", 424, 1.0f, -0.3f, 1.0f, 0.3f, &c_pats::fb, -0.3f},
        {"447 thrown up by fb", 447, 1.0f, 2.0f, 1.0f, -2.0f, &c_pats::fb, 1.76f},
        {"451 thrown up by fa", 451, 2.0f, 1.0f, 1.0f, -2.0f, &c_pats::fa, 1.85f},
    };
    for (const Case& c : cases) {
        const int y = c.type == 424 ? 40 : 120;  // 424 leaves below y 60
        auto s = spawn_enemy_shot(c.type, 200, y, 0, c.fa, 0, 0, c.fb, 0, 0, 0);
        pass();
        EXPECT_FLOAT_EQ(s->x, 200.0f + c.dx) << c.what;
        EXPECT_FLOAT_EQ(s->y, static_cast<float>(y) + c.dy) << c.what;
        // The member pointer reads whichever field the row names.
        EXPECT_FLOAT_EQ((*s).*c.speed, c.speed_after) << c.what;
        // None of the rows leaves on this update.
        EXPECT_EQ(s->remove, 0) << c.what;
    }
}

TEST_F(ExplosionEffects, TrailsLeaveFlashActorsOnTheirClock) {
    struct Case {
        const char* what;
        int type;
        int clocks;
        int look;  // i6 of the flash; 0: no flash
    };
    // 404 leaves a kind 112 flash with i6 1 when anim_clock_3 is 0, and 447 leaves one with i6 2
    // when anim_clock_2 is 0. Clocks at 1 give no flash.
    const Case cases[] = {
        {"404 on anim_clock_3 0", 404, 0, 1},
        {"404 between", 404, 1, 0},
        {"447 on anim_clock_2 0", 447, 0, 2},
        {"447 between", 447, 1, 0},
    };
    for (const Case& c : cases) {
        actor_list->clear();
        enemy_shot_list->clear();
        set_clocks(c.clocks);
        auto s = spawn_enemy_shot(c.type, 200, 120, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        pass();
        // Exactly one flash or none, so each trail leaves at most one per update.
        ASSERT_EQ(actor_list->count(), c.look != 0 ? 1 : 0) << c.what;
        if (c.look == 0) continue;
        const std::shared_ptr<c_med> flash = actor_list->first();
        EXPECT_EQ(flash->kind, 112) << c.what;
        EXPECT_EQ(flash->i6, c.look) << c.what;
        if (c.type == 447) {  // scattered: x within [-10, 10), y up to 15 above
            EXPECT_GE(flash->x, 190.0f) << c.what;
            EXPECT_LE(flash->x, 210.0f) << c.what;
            EXPECT_GE(flash->y, 105.0f) << c.what;
            EXPECT_LE(flash->y, 120.0f) << c.what;
        } else {
            EXPECT_EQ(flash->x, 200.0f) << c.what;
            EXPECT_EQ(flash->y, 120.0f) << c.what;
        }
    }
}

TEST_F(ExplosionEffects, SpiralSparkLeavesAFlashEveryThirdUpdate) {
    auto s = spawn_enemy_shot(421, 200, 120, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    s->fd = 5.0f;
    std::vector<int> flashes;
    for (int i = 0; i < 7; ++i) {
        pass();
        flashes.push_back(actor_list->count());
    }
    // With fd 5, flashes appear after updates 3 and 6, and the count holds between them.
    EXPECT_EQ(flashes, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
    // The spark's flash has i6 1.
    EXPECT_EQ(actor_list->first()->i6, 1);
}

TEST_F(ExplosionEffects, TurningPieceFliesStraightEightUpdatesThenTurnsAndAges) {
    // Heading 90 (right) at speed 2, turning 10 degrees an update once it has flown 8 updates.
    auto s = spawn_enemy_shot(403, 200, 120, 0, 90.0f, 0, 0, 2.0f, 10, 0, 2);
    // Seven passes at speed 2 carry x from 200 to 214, while fa and dir stay as they were.
    for (int i = 0; i < 7; ++i) pass();
    EXPECT_NEAR(s->x, 214.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s->fa, 90.0f);
    EXPECT_EQ(s->dir, 0);
    pass();  // variant 8: no more flight of its own, the turn and the counter begin
    EXPECT_NEAR(s->x, 214.0f, 1e-4f);
    // fa gains ia, 10, and dir counts up from 0 to 1.
    EXPECT_FLOAT_EQ(s->fa, 100.0f);
    EXPECT_EQ(s->dir, 1);
}


TEST_F(ExplosionEffects, SeedsBurstInFourStepsOnceLanded) {
    struct Case {
        const char* what;
        int type, ib;
        int area;
        float y;
        int updates;  // updates until it leaves, clocks held at 0
    };
    // The 435 row lands with ib 1 in area 2 below 742, and the 436 row lands in area 1 below 220.
    // Leaving after four updates means the burst's four steps end with sprite 4.
    const Case cases[] = {
        // Landing and the first burst step come in the same update, then one a update.
        {"435 with ib 1 lands below 742", 435, 1, 2, 742.5f, 4},
        {"436 lands in area 1 below 220", 436, 90, 1, 221.0f, 4},
    };
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        current_area = c.area;
        // The view sits 100 above the landing height.
        camera_y = c.y - 100.0f;
        set_clocks(0);
        auto s = spawn_enemy_shot(c.type, 200, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, c.ib);
        // Spawned at y 0 and then moved, so it is already past its landing line on its first pass.
        s->y = c.y;
        int updates = 0;
        // No clock ticks happen between passes, so the clocks stay at 0.
        while (in_list(s) && updates < 50) {
            pass();
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << c.what;
        EXPECT_EQ(s->sprite, 4) << c.what;
    }
}

TEST_F(ExplosionEffects, SporeWithoutIbOneNeverLandsButLeavesBelowTheView) {
    camera_y = 600.0f;
    // A spore with ib 0, spawned 200 below the view's y.
    auto s = spawn_enemy_shot(435, 200, 800, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    pass();
    // variant stays 0: there is no landing without ib 1.
    EXPECT_EQ(s->variant, 0);
    EXPECT_EQ(s->remove, 0);
    // Moved to 251 below the view, it leaves on the next pass.
    s->y = 851.0f;
    pass();
    EXPECT_EQ(s->remove, 1);
}

}  // namespace test_explosion_effects
}  // namespace zv

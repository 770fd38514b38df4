// The actors' pass over the enemy shots: the jump and turn markers the area scripts lay for the
// running soldiers and gunners, the area-5 runners and the small mutants, and the kinds that take
// their own shots back. Every sub-kind is swept against every state and probe: a marker acts only
// through its own row, and a random speed is drawn only when that row acts.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "actor_test_support.h"
#include "actors/actor_passes.h"
#include "actors/markers.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv {
namespace test_markers {

// An expected upward speed: unchanged, a fixed value, or one draw in [low, high) (whole part or not).
struct Speed {
    enum Mode { keep, fixed, random, whole_random } mode = keep;
    float low = 0.0f;
    float high = 0.0f;
};
constexpr Speed keep_speed() { return {}; }
constexpr Speed fixed(float v) { return {Speed::fixed, v, v}; }
constexpr Speed between(float low, float high) { return {Speed::random, low, high}; }
constexpr Speed whole_between(float low, float high) { return {Speed::whole_random, low, high}; }

constexpr int unchanged = -1000;

class Markers : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        random_seed = 1234;
    }

    static c_med& actor(int kind, int state, float x = 100.0f, float y = 100.0f) {
        auto made = spawn_actor(0, 0, kind, 0, state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        made->x = x;
        made->y = y;
        return *made;
    }
    static c_pats& shot(int type, float x, float y, int ib = 0) {
        auto made = spawn_enemy_shot(type, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, ib);
        made->x = x;
        made->y = y;
        return *made;
    }
    static void reset() {
        actor_list->clear();
        enemy_shot_list->clear();
    }

    // Checks the speed field after a pass that started from `seed` with the field at `before`.
    static void expect_speed(const Speed& speed, float value, float before, int seed) {
        const int after = random_seed;
        random_seed = seed;
        switch (speed.mode) {
        case Speed::keep:
            EXPECT_EQ(value, before);
            EXPECT_EQ(after, seed) << "a marker that gives no random speed draws nothing";
            break;
        case Speed::fixed:
            EXPECT_EQ(value, speed.low);
            EXPECT_EQ(after, seed);
            break;
        case Speed::random:
        case Speed::whole_random: {
            float drawn = math_rnd_range(speed.low, speed.high);
            if (speed.mode == Speed::whole_random) drawn = static_cast<float>(static_cast<int>(drawn));
            EXPECT_EQ(after, random_seed) << "exactly one draw";
            EXPECT_EQ(value, drawn);
            EXPECT_GE(value, speed.low);
            EXPECT_LT(value, speed.high);
            break;
        }
        }
        random_seed = after;
    }
};

// ---- Running soldiers (kind 6) and gunners (kind 9) ----------------------------------------------------

// Where a marker is laid around a runner at (100, 100), and which of its probes it then meets
// (the marker's rectangle is 34 by 44, so it cannot meet the left probe alone).
enum Probe { k_right = 1, k_left = 2, k_far_left = 4, k_feet = 8 };
struct Placement {
    const char* name;
    float x, y;
    int meets;
};
const Placement k_placements[] = {
    {"right", 130.0f, 100.0f, k_right},
    {"left", 100.0f, 80.0f, k_left | k_far_left},
    {"far left", 80.0f, 80.0f, k_far_left},
    {"feet", 100.0f, 135.0f, k_feet},
};

struct RunnerRow {
    int kind;
    int ib;
    int probe;     // the probe that must meet the marker
    int state;
    bool falling;  // only while f1 < 0
    int new_state; // unchanged: state kept
    Speed f1;
    int i21;       // unchanged: kept
};
const RunnerRow k_runner_rows[] = {
    {6, 0, k_right, 2, false, 4, fixed(5.0f), unchanged},
    {6, 1, k_feet, 3, true, unchanged, fixed(4.0f), unchanged},
    {6, 2, k_left, 1, false, 3, fixed(5.0f), unchanged},
    {6, 3, k_right, 2, false, 4, fixed(2.0f), unchanged},
    {6, 4, k_right, 2, false, 1, keep_speed(), unchanged},
    {9, 4, k_right, 2, false, 1, keep_speed(), unchanged},
    {6, 5, k_right, 2, false, 4, fixed(3.3f), unchanged},
    {6, 6, k_left, 1, false, 3, fixed(2.0f), unchanged},
    {6, 7, k_left, 1, false, 3, fixed(2.8f), 0},
    {6, 8, k_left, 1, false, 2, keep_speed(), unchanged},
    {6, 9, k_right, 2, false, 4, fixed(1.0f), unchanged},
    {6, 10, k_right, 2, false, 4, fixed(4.6f), unchanged},
    {6, 11, k_left, 1, false, 3, fixed(4.9f), 1},
    {6, 12, k_left, 3, false, unchanged, keep_speed(), 1},
    {6, 13, k_far_left, 1, false, 3, fixed(5.0f), unchanged},
    {6, 13, k_feet, 3, true, unchanged, fixed(4.0f), unchanged},
    {6, 14, k_left, 1, false, 3, between(2.7f, 3.7f), unchanged},
    {9, 14, k_left, 1, false, 3, fixed(2.0f), unchanged},
    {6, 15, k_right, 2, false, 4, between(1.7f, 4.0f), unchanged},
    {6, 16, k_left, 1, false, 3, between(1.5f, 3.6f), unchanged},
};

// Every sub-kind from -1 to 20 against every running and airborne state, rising and falling, with
// the marker at each placement: exactly the rows above act, and nothing else changes the runner or
// draws a random number.
TEST_F(Markers, RunnersActOnlyOnTheirOwnRows) {
    int acted = 0;
    for (int kind : {6, 9}) {
        for (int ib = -1; ib <= 20; ++ib) {
            for (const Placement& place : k_placements) {
                for (int state = 0; state <= 6; ++state) {
                    for (float f1 : {-1.0f, 0.25f}) {
                        SCOPED_TRACE(testing::Message() << "kind " << kind << " ib " << ib << " at " << place.name
                                                        << " state " << state << " f1 " << f1);
                        reset();
                        c_med& a = actor(kind, state);
                        a.f1 = f1;
                        a.i21 = 7;
                        a.frame = 3;
                        c_pats& m = shot(k_marker_shot_type, place.x, place.y, ib);
                        const int seed = random_seed;
                        collide_actor_with_enemy_shots(a);

                        const RunnerRow* row = nullptr;
                        for (const RunnerRow& r : k_runner_rows)
                            if (r.kind == kind && r.ib == ib && (place.meets & r.probe) != 0 && r.state == state &&
                                (!r.falling || f1 < 0.0f))
                                row = &r;
                        if (row == nullptr) {
                            EXPECT_EQ(a.state, state);
                            EXPECT_EQ(a.f1, f1);
                            EXPECT_EQ(a.i21, 7);
                            EXPECT_EQ(random_seed, seed);
                        } else {
                            ++acted;
                            EXPECT_EQ(a.state, row->new_state == unchanged ? state : row->new_state);
                            EXPECT_EQ(a.i21, row->i21 == unchanged ? 7 : row->i21);
                            expect_speed(row->f1, a.f1, f1, seed);
                        }
                        EXPECT_EQ(a.frame, 3);  // runners keep their animation
                        EXPECT_EQ(m.remove, 0); // markers stay where the script laid them
                        EXPECT_EQ(m.ib, ib);
                    }
                }
            }
        }
    }
    EXPECT_GT(acted, 30);
}

// Sub-kind 0 does not act on a soldier running left, whatever probes it meets.
TEST_F(Markers, SubKindZeroActsOnlyOnASoldierRunningRight) {
    c_med& a = actor(6, 1);
    shot(k_marker_shot_type, 110.0f, 100.0f, 0);  // meets the left, right and feet probes
    collide_actor_with_enemy_shots(a);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(a.f1, 0.0f);
    a.state = 2;
    collide_actor_with_enemy_shots(a);
    EXPECT_EQ(a.state, 4);
    EXPECT_EQ(a.f1, 5.0f);
}

// While an area-2 player is low in the level, sub-kind 0 no longer makes soldiers jump; the other
// right-hand jumps still do.
TEST_F(Markers, LowPlayersInAreaTwoSwitchOffSubKindZero) {
    area2_zone_flag = 1;
    for (auto [ib, expected_state] : {std::pair{0, 2}, std::pair{3, 4}, std::pair{10, 4}}) {
        reset();
        c_med& a = actor(6, 2);
        shot(k_marker_shot_type, 130.0f, 100.0f, ib);
        collide_actor_with_enemy_shots(a);
        EXPECT_EQ(a.state, expected_state) << ib;
    }
}

// A soldier falling onto a bounce marker goes up again; while it rises the marker does nothing, and
// it bounces once per fall.
TEST_F(Markers, ABounceMarkerSendsAFallingSoldierUpAgain) {
    c_med& a = actor(6, 3);
    shot(k_marker_shot_type, 100.0f, 135.0f, 1);
    const float speeds[] = {0.5f, 0.0f, -0.01f};
    const float expected[] = {0.5f, 0.0f, 4.0f};
    for (int i = 0; i < 3; ++i) {
        a.f1 = speeds[i];
        collide_actor_with_enemy_shots(a);
        EXPECT_EQ(a.f1, expected[i]) << i;
        EXPECT_EQ(a.state, 3);
    }
}

// Two random-jump markers side by side: the first sends the soldier up, the second finds it no
// longer running and draws nothing.
TEST_F(Markers, AMarkerActsOncePerPassOverIt) {
    c_med& a = actor(6, 1);
    shot(k_marker_shot_type, 100.0f, 80.0f, 14);
    shot(k_marker_shot_type, 101.0f, 80.0f, 14);
    const int seed = random_seed;
    collide_actor_with_enemy_shots(a);
    EXPECT_EQ(a.state, 3);
    const int after = random_seed;
    random_seed = seed;
    math_rnd(1.0f);
    EXPECT_EQ(after, random_seed) << "one draw, by the first marker only";
}

// The shots an actor meets follow the list from one turn to the next: a marker laid since the last
// turn is met, one gone since is not, and markers act in list order (the second marker below only
// acts on a soldier the first has already sent up). Bullets around them change nothing.
TEST_F(Markers, EachTurnMeetsTheMarkersAsTheListNowHoldsThem) {
    const auto bullets = [] {
        for (int i = 0; i < 3; ++i) shot(15, 100.0f, 80.0f);
    };
    c_med& a = actor(6, 1);
    bullets();
    collide_actor_with_enemy_shots(a);
    EXPECT_EQ(a.state, 1);

    // Laid since: met at the next turn.
    const std::shared_ptr<c_pats> jump = spawn_enemy_shot(k_marker_shot_type, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 14);
    jump->x = 100.0f;
    jump->y = 80.0f;
    bullets();
    collide_actor_with_enemy_shots(a);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.i21, 0);

    // Gone since: not met.
    a.state = 1;
    enemy_shot_list->remove_each(jump);
    const int seed = random_seed;
    collide_actor_with_enemy_shots(a);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(random_seed, seed);

    // Sub-kind 12 acts on a soldier in the air (state 3) and sets i21; sub-kind 14 sends a running
    // one up. Laid 14 then 12, both act; laid 12 then 14, only the jump.
    for (bool jump_first : {true, false}) {
        SCOPED_TRACE(jump_first);
        reset();
        c_med& soldier = actor(6, 1);
        bullets();
        collide_actor_with_enemy_shots(soldier);
        for (int ib : jump_first ? std::vector<int>{14, 12} : std::vector<int>{12, 14}) {
            shot(k_marker_shot_type, 100.0f, 80.0f, ib);
            bullets();
        }
        collide_actor_with_enemy_shots(soldier);
        EXPECT_EQ(soldier.state, 3);
        EXPECT_EQ(soldier.i21, jump_first ? 1 : 0);
    }

    // A turret lowering takes back a round fired since its last turn.
    reset();
    c_med& turret = actor(5, 2);
    bullets();
    collide_actor_with_enemy_shots(turret);
    c_pats& round = shot(67, 105.0f, 0.0f);
    collide_actor_with_enemy_shots(turret);
    EXPECT_EQ(round.remove, 1);
}

// The marker's rectangle (x - 25, y - 19, 34, 44) touching the right probe (x + 10 .. x + 12) at its
// edge counts; the marker's float position is truncated after the offset.
TEST_F(Markers, RunnerProbesMeetMarkersAtTheirEdges) {
    struct Case {
        float mx, my;
        bool meets;
    };
    const Case cases[] = {
        {137.0f, 100.0f, true}, {137.9f, 100.0f, true}, {138.0f, 100.0f, false},  // right edge
        {130.0f, 130.0f, true}, {130.0f, 131.0f, false},                          // marker top y + 11
        {130.0f, 66.0f, true},  {130.0f, 65.0f, false},                           // marker bottom y - 9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        reset();
        c_med& a = actor(6, 2);
        shot(k_marker_shot_type, c.mx, c.my, 9);
        collide_actor_with_enemy_shots(a);
        EXPECT_EQ(a.state, c.meets ? 4 : 2);
    }
}

// ---- Area-5 runners (kind 46) and small mutants (kind 72) ---------------------------------------------

struct JumpRow {
    int ib;
    int state;
    int new_state;
    Speed speed;
};
const JumpRow k_area5_runner_rows[] = {
    {0, 1, 3, fixed(5.0f)},          {1, 1, 3, fixed(4.3f)},  {3, 1, 3, between(3.0f, 4.5f)},
    {4, 1, 3, between(2.0f, 4.0f)},  {5, 2, 4, fixed(4.0f)},  {6, 1, 3, fixed(4.7f)},
    {7, 1, 3, fixed(3.7f)},          {8, 1, 3, fixed(3.9f)},  {9, 2, 4, fixed(4.4f)},
    {10, 1, 3, fixed(2.7f)},         {11, 2, 4, between(4.0f, 4.5f)},
};
const JumpRow k_small_mutant_rows[] = {
    {0, 1, 5, between(2.0f, 5.0f)},  {1, 1, 5, fixed(4.5f)},          {3, 1, 5, whole_between(2.0f, 6.0f)},
    {4, 2, 6, fixed(3.0f)},          {5, 2, 6, fixed(4.5f)},          {6, 2, 6, fixed(2.0f)},
    {7, 1, 5, between(3.0f, 4.0f)},  {8, 1, 5, between(2.0f, 4.0f)},  {9, 1, 5, between(2.0f, 3.0f)},
    {10, 2, 6, fixed(5.5f)},         {11, 1, 5, fixed(3.0f)},         {12, 2, 6, between(2.0f, 3.0f)},
    {13, 1, 5, fixed(5.5f)},         {14, 1, 5, between(4.5f, 5.5f)}, {15, 2, 6, between(4.5f, 5.5f)},
    {16, 1, 2, keep_speed()},        {17, 2, 6, whole_between(2.0f, 6.0f)},
};

struct JumperFamily {
    int kind;
    float c_med::*speed;
    bool resets_frame;
    float mx, my;  // a marker meeting the actor's probe at (100, 100)
    const JumpRow* begin;
    const JumpRow* end;
};

TEST_F(Markers, AreaFiveRunnersAndMutantsJumpByTheirTables) {
    const JumperFamily families[] = {
        {46, &c_med::f3, true, 118.0f, 124.0f, std::begin(k_area5_runner_rows), std::end(k_area5_runner_rows)},
        {72, &c_med::f1, false, 100.0f, 100.0f, std::begin(k_small_mutant_rows), std::end(k_small_mutant_rows)},
    };
    for (const JumperFamily& family : families) {
        const JumpRow* begin = family.begin;
        const JumpRow* end = family.end;
        int acted = 0;
        for (int ib = -1; ib <= 20; ++ib) {
            for (int state = -3; state <= 10; ++state) {
                SCOPED_TRACE(testing::Message() << "kind " << family.kind << " ib " << ib << " state " << state);
                reset();
                c_med& a = actor(family.kind, state);
                a.f1 = -0.75f;
                a.f3 = -0.75f;
                a.frame = 5;
                a.i21 = 7;
                shot(k_marker_shot_type, family.mx, family.my, ib);
                const int seed = random_seed;
                collide_actor_with_enemy_shots(a);
                const JumpRow* row = nullptr;
                for (const JumpRow* r = begin; r != end; ++r)
                    if (r->ib == ib && r->state == state) row = r;
                EXPECT_EQ(a.i21, 7);
                if (row == nullptr) {
                    EXPECT_EQ(a.state, state);
                    EXPECT_EQ(a.frame, 5);
                    EXPECT_EQ(a.f1, -0.75f);
                    EXPECT_EQ(a.f3, -0.75f);
                    EXPECT_EQ(random_seed, seed);
                    continue;
                }
                ++acted;
                EXPECT_EQ(a.state, row->new_state);
                EXPECT_EQ(a.frame, family.resets_frame ? 0 : 5);
                expect_speed(row->speed, a.*family.speed, -0.75f, seed);
                // The other speed field is not this family's.
                EXPECT_EQ(family.speed == &c_med::f1 ? a.f3 : a.f1, -0.75f);
            }
        }
        EXPECT_EQ(acted, end - begin) << family.kind;
    }
}

// The jumpers' probes meet the marker's rectangle (x - 7, y - 16, 15, 33) when the edges touch.
TEST_F(Markers, JumperProbesMeetMarkersAtTheirEdges) {
    struct Case {
        int kind;
        int state;
        float mx, my;
        bool meets;
    };
    const Case cases[] = {
        // Kind 46's probe (x + 11, y + 8, 14, 32) = 111 .. 125 by 108 .. 140.
        {46, 1, 103.0f, 124.0f, true},  {46, 1, 102.0f, 124.0f, false}, {46, 1, 132.0f, 124.0f, true},
        {46, 1, 133.0f, 124.0f, false}, {46, 1, 118.0f, 91.0f, true},   {46, 1, 118.0f, 90.0f, false},
        {46, 1, 118.0f, 156.0f, true},  {46, 1, 118.0f, 157.0f, false},
        // Kind 72's probe (x - 7, y - 14, 15, 35) = 93 .. 108 by 86 .. 121.
        {72, 1, 85.0f, 100.0f, true},   {72, 1, 84.0f, 100.0f, false},  {72, 1, 115.0f, 100.0f, true},
        {72, 1, 116.0f, 100.0f, false}, {72, 1, 100.0f, 69.0f, true},   {72, 1, 100.0f, 68.0f, false},
        {72, 1, 100.0f, 137.0f, true},  {72, 1, 100.0f, 138.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.mx << "," << c.my);
        reset();
        c_med& a = actor(c.kind, c.state);
        shot(k_marker_shot_type, c.mx, c.my, 1);
        collide_actor_with_enemy_shots(a);
        EXPECT_EQ(a.state, c.meets ? (c.kind == 46 ? 3 : 5) : 1);
    }
}

// Only type-400 shots are markers: any other shot with the same sub-kind moves nobody.
TEST_F(Markers, OnlyTypeFourHundredShotsAreMarkers) {
    for (int kind : {6, 9, 46, 72}) {
        for (int type : {0, 1, 60, 67, 399, 401}) {
            reset();
            c_med& a = actor(kind, 1);
            shot(type, 100.0f, 100.0f, 14);
            shot(type, 118.0f, 124.0f, 14);
            const int seed = random_seed;
            collide_actor_with_enemy_shots(a);
            EXPECT_EQ(a.state, 1) << kind << " " << type;
            EXPECT_EQ(random_seed, seed);
        }
    }
}

// ---- The kinds that take shots back -----------------------------------------------------------------

// The rising turret, while it lowers, takes back its rounds strictly within 20 px of its x.
TEST_F(Markers, ALoweringTurretTakesBackItsNearbyRounds) {
    struct Case {
        int state;
        int type;
        float x;
        bool taken;
    };
    const Case cases[] = {
        {2, 67, 100.0f, true},  {2, 67, 80.01f, true}, {2, 67, 119.99f, true}, {2, 67, 80.0f, false},
        {2, 67, 120.0f, false}, {1, 67, 100.0f, false}, {3, 67, 100.0f, false}, {2, 66, 100.0f, false},
        {2, 400, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.type << " " << c.x);
        reset();
        c_med& a = actor(5, c.state);
        c_pats& s = shot(c.type, c.x, 5000.0f);  // height does not matter
        collide_actor_with_enemy_shots(a);
        EXPECT_EQ(s.remove, c.taken ? 1 : 0);
    }
}

// The area-6 boss clears every claw shot of type 60 in states 8, 9 and 11, on screen or not; in
// state 22 it sends types 61 and 62 to their last phase.
TEST_F(Markers, TheAreaSixBossRecallsItsShots) {
    struct Case {
        int state;
        int type;
        int expected_remove;
        int expected_state;
    };
    const Case cases[] = {
        {8, 60, 1, 0},  {9, 60, 1, 0},  {11, 60, 1, 0}, {10, 60, 0, 0}, {22, 60, 0, 0}, {8, 61, 0, 0},
        {22, 61, 0, 3}, {22, 62, 0, 5}, {21, 61, 0, 0}, {9, 62, 0, 0},  {22, 63, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.type);
        reset();
        c_med& a = actor(71, c.state);
        c_pats& s = shot(c.type, -90000.0f, 90000.0f);
        collide_actor_with_enemy_shots(a);
        EXPECT_EQ(s.remove, c.expected_remove);
        EXPECT_EQ(s.state, c.expected_state);
    }
}

// The bullet gunner, in the update its i1 reads 79, clears a marker at its own whole-pixel height
// lying less than 100 px to its right.
TEST_F(Markers, TheBulletGunnerClearsTheMarkerInFrontOfIt) {
    struct Case {
        int i1;
        int type;
        float mx, my;
        bool cleared;
    };
    const Case cases[] = {
        {79, 400, 199.9f, 100.9f, true}, {79, 400, 200.0f, 100.0f, false}, {79, 400, -500.0f, 100.0f, true},
        {79, 400, 150.0f, 101.0f, false}, {79, 400, 150.0f, 99.99f, false}, {78, 400, 150.0f, 100.0f, false},
        {80, 400, 150.0f, 100.0f, false}, {79, 67, 150.0f, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i1 << " " << c.type << " " << c.mx << "," << c.my);
        reset();
        c_med& a = actor(8, 0, 100.0f, 100.5f);
        a.i1 = c.i1;
        c_pats& s = shot(c.type, c.mx, c.my, 0);
        collide_actor_with_enemy_shots(a);
        EXPECT_EQ(s.remove, c.cleared ? 1 : 0);
    }
}

// ---- Kinds without rules and the current shot --------------------------------------------------------

TEST_F(Markers, OtherKindsLeaveShotsAndThemselvesAlone) {
    for (int kind : {0, 1, 7, 10, 47, 70, 400, 550, 9999, -5}) {
        SCOPED_TRACE(kind);
        reset();
        c_med& a = actor(kind, 2);
        a.i1 = 79;
        c_pats& near = shot(67, 100.0f, 100.0f);
        c_pats& claw = shot(60, 100.0f, 100.0f);
        c_pats& m = shot(k_marker_shot_type, 100.0f, 100.0f, 0);
        const int seed = random_seed;
        collide_actor_with_enemy_shots(a);
        EXPECT_EQ(a.state, 2);
        EXPECT_EQ(a.f1, 0.0f);
        EXPECT_EQ(near.remove + claw.remove + m.remove, 0);
        EXPECT_EQ(random_seed, seed);
    }
    EXPECT_EQ(marker_family_for(-1), nullptr);
    EXPECT_EQ(marker_family_for(100000), nullptr);
}

TEST_F(Markers, EveryActorLeavesTheShotVariableOnTheLastShot) {
    shot(67, 0.0f, 0.0f);
    auto last = spawn_enemy_shot(5, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    for (int kind : {1, 6, 71}) {
        current_enemy_shot = nullptr;
        collide_actor_with_enemy_shots(actor(kind, 0));
        EXPECT_EQ(current_enemy_shot, last) << kind;
    }
    enemy_shot_list->clear();
    collide_actor_with_enemy_shots(actor(6, 1));
    EXPECT_EQ(current_enemy_shot, last);  // no shots: the variable keeps what it held
}

}  // namespace test_markers
}  // namespace zv

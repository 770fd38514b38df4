// The world clocks: animation clocks and step counters after N updates, the random timers and
// the generator, the boss wind-down per area, the ending request and the kill-score factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "data/globals.h"
#include "frontend/ending.h"
#include "shell/flow_test_support.h"
#include "shell/shell_state.h"
#include "shell/world_clocks.h"

namespace zv {
namespace test_world_clocks {

// Each test starts from fresh globals and empty entity lists, with game_state at 11. TearDown puts
// game_state back to 0 so that no later test inherits it.
class WorldClocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
        game_state = 11;
    }
    void TearDown() override { game_state = 0; }
};

// Names one global counter and the value it should hold. The name is kept for the failure message,
// since the pointer alone says nothing.
struct Reading {
    const char* name;
    const int* value;
    int expected;
};

// Case 0 gives the start values from init_globals, where some step counters begin at 1 and 3
// rather than 0. The 480-update case shows that each anim_clock_N holds the update count modulo N:
// 480 = 7 x 68 + 4, so anim_clock_7 reads 4, and 480 = 13 x 36 + 12, so anim_clock_13 reads 12.
TEST_F(WorldClocksTest, ClocksAndStepCountersAfterSomeUpdates) {
    struct Case {
        int updates;
        std::vector<Reading> readings;
    };
    const Case cases[] = {
        {0, {{"anim_step_4_8c", &anim_step_4_8c, 1}, {"anim_step_4_8e", &anim_step_4_8e, 3}}},
        {1,
         {{"anim_clock_2", &anim_clock_2, 1},
          {"anim_clock_480", &anim_clock_480, 1},
          {"anim_step_2_4", &anim_step_2_4, 0},
          {"anim_step_4_8c", &anim_step_4_8c, 1}}},
        {4,
         {{"anim_clock_4", &anim_clock_4, 0},
          {"anim_step_4_8b", &anim_step_4_8b, 1},
          {"anim_step_4_8c", &anim_step_4_8c, 2},
          {"anim_step_4_8d", &anim_step_4_8d, 3},
          {"anim_step_4_8e", &anim_step_4_8e, 4}}},
        {6,
         {{"anim_clock_2", &anim_clock_2, 0},
          {"anim_clock_4", &anim_clock_4, 2},
          {"anim_step_2_4", &anim_step_2_4, 3},
          {"anim_step_3_3", &anim_step_3_3, 2},
          {"anim_step_6_5", &anim_step_6_5, 1}}},
        {13,
         {{"anim_clock_5", &anim_clock_5, 3},
          {"anim_clock_13", &anim_clock_13, 0},
          {"anim_step_2_8", &anim_step_2_8, 6},
          {"anim_step_3_4", &anim_step_3_4, 0},
          {"anim_step_3_12", &anim_step_3_12, 4},
          {"anim_step_5_6", &anim_step_5_6, 2},
          {"anim_step_8_5", &anim_step_8_5, 1}}},
        // A whole round of the slowest clock: every clock whose number divides 480 is back at 0.
        {480,
         {{"anim_clock_2", &anim_clock_2, 0},     {"anim_clock_3", &anim_clock_3, 0},
          {"anim_clock_4", &anim_clock_4, 0},     {"anim_clock_5", &anim_clock_5, 0},
          {"anim_clock_6", &anim_clock_6, 0},     {"anim_clock_7", &anim_clock_7, 4},
          {"anim_clock_8", &anim_clock_8, 0},     {"anim_clock_9", &anim_clock_9, 3},
          {"anim_clock_10", &anim_clock_10, 0},   {"anim_clock_11", &anim_clock_11, 7},
          {"anim_clock_12", &anim_clock_12, 0},   {"anim_clock_13", &anim_clock_13, 12},
          {"anim_clock_14", &anim_clock_14, 4},   {"anim_clock_15", &anim_clock_15, 0},
          {"anim_clock_17", &anim_clock_17, 4},   {"anim_clock_20", &anim_clock_20, 0},
          {"anim_clock_21", &anim_clock_21, 18},  {"anim_clock_23", &anim_clock_23, 20},
          {"anim_clock_26", &anim_clock_26, 12},  {"anim_clock_28", &anim_clock_28, 4},
          {"anim_clock_30", &anim_clock_30, 0},   {"anim_clock_35", &anim_clock_35, 25},
          {"anim_clock_40", &anim_clock_40, 0},   {"anim_clock_45", &anim_clock_45, 30},
          {"anim_clock_50", &anim_clock_50, 30},  {"anim_clock_55", &anim_clock_55, 40},
          {"anim_clock_60", &anim_clock_60, 0},   {"anim_clock_70", &anim_clock_70, 60},
          {"anim_clock_80", &anim_clock_80, 0},   {"anim_clock_85", &anim_clock_85, 55},
          {"anim_clock_90", &anim_clock_90, 30},  {"anim_clock_100", &anim_clock_100, 80},
          {"anim_clock_110", &anim_clock_110, 40}, {"anim_clock_120", &anim_clock_120, 0},
          {"anim_clock_130", &anim_clock_130, 90}, {"anim_clock_140", &anim_clock_140, 60},
          {"anim_clock_150", &anim_clock_150, 30}, {"anim_clock_360", &anim_clock_360, 120},
          {"anim_clock_420", &anim_clock_420, 60}, {"anim_clock_480", &anim_clock_480, 0},
          {"anim_step_4_8e", &anim_step_4_8e, 3},  {"anim_step_5_8", &anim_step_5_8, 0},
          {"anim_step_3_12", &anim_step_3_12, 4},  {"anim_step_8_4", &anim_step_8_4, 0}}},
    };
    for (const Case& c : cases) {
        // Reset for each case, so each count runs from start-up rather than adding onto the
        // previous case.
        init_globals();
        for (int update = 0; update < c.updates; ++update) tick_global_clocks();
        for (const Reading& r : c.readings) EXPECT_EQ(*r.value, r.expected) << r.name << " after " << c.updates;
    }
}

// The generator from the start-up seed 1234: seeds 3067928073, 889114580 and 3219257635, of which
// bits 8 to 31 over 2^24 give 0.71430767, 0.20701307 and 0.74954182.
TEST_F(WorldClocksTest, GeneratorDrawsFromTheOneSeed) {
    // First draw from seed 1234: 20 x 0.71430767 = 14.286154.
    EXPECT_FLOAT_EQ(math_rnd(20.0f), 14.286154f);
    EXPECT_EQ(static_cast<uint32_t>(random_seed), 3067928073u);
    // A range draw is the low end plus the span times the draw: -10 + 20 x 0.20701307 =
    // -5.8597383.
    EXPECT_FLOAT_EQ(math_rnd_range(-10.0f, 10.0f), -5.8597383f);
    // A negative scale gives a negative result: -4 x 0.74954182 = -2.9981673.
    EXPECT_FLOAT_EQ(math_rnd(-4.0f), -2.9981673f);
    // The draw just below 1 (seed 0xFFFFFF80 next) scaled by 20 stays below 20.
    random_seed = -1247171227;
    // The integer conversion truncates the result to 19.
    EXPECT_EQ(static_cast<int>(math_rnd(20.0f)), 19);
    // A draw of 0 (seed 0x10 next) gives the low end of a range.
    random_seed = 333159477;
    EXPECT_EQ(math_rnd_range(-6.0f, 6.0f), -6.0f);
}

// Each timer counts up by one per update. A timer that is already at 50 is restarted at a whole
// random value below 20 instead of counting on. Timer b is checked first, so when both restart, b
// gets the first draw from seed 1234 (14) and a gets the second (4).
TEST_F(WorldClocksTest, RandomTimersRestartBelowTwentyAndTimerBDrawsFirst) {
    struct Case {
        const char* what;
        int seed;
        int a_before, b_before;
        int a_after, b_after;
    };
    const Case cases[] = {
        {"counting", 1234, 0, 49, 1, 50},
        {"both pass 50: b takes the first draw (14), a the next (4)", 1234, 50, 50, 4, 14},
        {"only a passes: a takes the first draw", 1234, 50, 7, 14, 8},
        {"the highest draw restarts at 19, not 20", -1247171227, 0, 50, 1, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        random_seed = c.seed;
        random_timer_a = c.a_before;
        random_timer_b = c.b_before;
        tick_global_clocks();
        EXPECT_EQ(random_timer_a, c.a_after);
        EXPECT_EQ(random_timer_b, c.b_after);
    }
    // The timer b restarted at 19 in the last case now counts up to 20.
    tick_global_clocks();
    EXPECT_EQ(random_timer_b, 20) << "counts on from the restart value";
}

// ---- Boss wind-down ---------------------------------------------------------------------------------

// One actor of every kind a wind-down touches, and one it never does (99); one shot of every
// type, type 435 in variants 0 and 1.
const int k_actor_kinds[] = {6, 7, 17, 20, 111, 32, 54, 99};
// Type and variant of one enemy shot. Type 435 appears twice because the wind-down treats its two
// variants differently.
struct ShotSample {
    int type;
    int variant;
};
const ShotSample k_shot_samples[] = {{12, 0},  {13, 0}, {85, 0}, {435, 0}, {435, 1}, {410, 0}, {19, 0}, {33, 0},
                                 {32, 0},  {112, 0}, {44, 0}, {45, 0}, {43, 0}, {62, 0}, {99, 0}};

// Every actor starts at state 5 and timer 5, and every shot at state 1, sprite 7, hit 7 and frame
// 9. With these non-zero starting values, a field set to 0 or to a new value shows up as a change.
void fill_wind_down_lists() {
    for (int kind : k_actor_kinds) {
        auto actor = std::make_shared<c_med>();
        actor->kind = kind;
        actor->state = 5;
        actor->timer = 5;
        actor_list->add_last(actor);
    }
    for (const ShotSample& s : k_shot_samples) {
        auto shot = std::make_shared<c_pats>();
        shot->kind = s.type;
        shot->variant = s.variant;
        shot->state = 1;
        shot->sprite = 7;
        shot->hit = 7;
        shot->frame = 9;
        enemy_shot_list->add_last(shot);
    }
}

// Every field a wind-down may touch, by object.
std::map<std::string, int> wind_down_fields() {
    std::map<std::string, int> fields;
    for (const std::shared_ptr<c_med>& a : *actor_list) {
        const std::string name = "actor " + std::to_string(a->kind) + " ";
        fields[name + "state"] = a->state;
        fields[name + "timer"] = a->timer;
        fields[name + "remove"] = a->remove;
    }
    int index = 0;
    for (const std::shared_ptr<c_pats>& s : *enemy_shot_list) {
        const std::string name = "shot #" + std::to_string(index++) + " ";
        fields[name + "state"] = s->state;
        fields[name + "variant"] = s->variant;
        fields[name + "sprite"] = s->sprite;
        fields[name + "hit"] = s->hit;
        fields[name + "remove"] = s->remove;
        fields[name + "ic"] = s->ic;
        fields[name + "ia"] = s->ia;
        fields[name + "frame"] = s->frame;
    }
    return fields;
}

// The two comment lines below map each "shot #n" key to the shot type it holds.
TEST_F(WorldClocksTest, BossWindDownPerArea) {
    // Shots by position in k_shot_samples: #0 12, #1 13, #2 85, #3 435/0, #4 435/1, #5 410, #6 19,
    // #7 33, #8 32, #9 112, #10 44, #11 45, #12 43, #13 62, #14 99.
    struct Case {
        int area;
        // Area 7 changes no object, walks neither list and leaves progress at 1, yet
        // boss_defeat_step still moves on to 2.
        int progress;  // area_progress afterwards (the test starts it at 1)
        std::map<std::string, int> changes;
        bool actors_walked;
        bool shots_walked;
    };
    const Case cases[] = {
        {1, 1,
         {{"actor 6 timer", 30}, {"actor 7 remove", 1}, {"shot #0 state", 3}, {"shot #1 variant", 2}},
         true, true},
        {2, 11,
         {{"actor 17 state", 2}, {"actor 20 remove", 1}, {"shot #2 state", 3}, {"shot #3 variant", 1},
          {"shot #3 sprite", 0}},
         true, true},
        {3, 9, {{"shot #5 state", 3}}, false, true},
        {4, 3,
         {{"actor 111 state", 2}, {"actor 32 state", 4}, {"shot #6 state", 3}, {"shot #6 hit", 0},
          {"shot #7 remove", 1}, {"shot #8 ic", 1}, {"shot #9 ic", 1}},
         true, true},
        {5, 20,
         {{"actor 54 state", 2}, {"shot #10 remove", 1}, {"shot #11 remove", 1}, {"shot #12 ia", 2},
          {"shot #12 frame", 4}},
         true, true},
        {6, 13, {{"shot #13 remove", 1}}, false, true},
        {7, 1, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area));
        init_globals();
        create_entity_lists();
        fill_wind_down_lists();
        current_area = c.area;
        area_progress = 1;
        boss_defeat_step = 1;
        // The expected map is the snapshot before the call, with each case's changes laid over it.
        std::map<std::string, int> expected = wind_down_fields();
        for (const auto& [field, value] : c.changes) {
            // A misspelled change key would add a new field rather than override one, so it is
            // caught here with its name.
            ASSERT_TRUE(expected.count(field)) << field;
            expected[field] = value;
        }
        wind_down_after_boss();
        EXPECT_EQ(wind_down_fields(), expected);
        EXPECT_EQ(area_progress, c.progress);
        // Any area winds down only once: step 1 always becomes 2.
        EXPECT_EQ(boss_defeat_step, 2);
        // A list walked leaves its current-object variable on its last element.
        EXPECT_EQ(current_actor, c.actors_walked ? actor_list->last() : nullptr);
        EXPECT_EQ(current_enemy_shot, c.shots_walked ? enemy_shot_list->last() : nullptr);
        EXPECT_EQ(game_state, 11) << "no ending was asked for";
    }
}

// With boss_defeat_step at 0 or 2, every field, the step and area_progress are left exactly as
// they were.
TEST_F(WorldClocksTest, NoBossDownNothingWoundDown) {
    fill_wind_down_lists();
    current_area = 4;
    area_progress = 1;
    for (int step : {0, 2}) {
        boss_defeat_step = step;
        const auto before = wind_down_fields();
        wind_down_after_boss();
        EXPECT_EQ(wind_down_fields(), before);
        EXPECT_EQ(boss_defeat_step, step);
        EXPECT_EQ(area_progress, 1);
    }
}

// Even with no boss defeated, ending_request 1 clears both lists, sets game_state to 16, makes a
// single ending at scene "begin", zeroes the camera and area_progress, and moves the request on to
// 2.
TEST_F(WorldClocksTest, ARequestedEndingStartsWithoutABossBeingWoundDown) {
    fill_wind_down_lists();
    camera_x = 800.0f;
    camera_y = 120.0f;
    area_progress = 5;
    ending_request = 1;
    wind_down_after_boss();
    EXPECT_EQ(ending_request, 2);
    EXPECT_EQ(game_state, 16);
    EXPECT_TRUE(actor_list->empty());
    EXPECT_TRUE(enemy_shot_list->empty());
    ASSERT_EQ(ending_list->count(), 1);
    EXPECT_EQ(ending_list->first()->scene, u"begin");
    EXPECT_EQ(current_ending, ending_list->first());
    EXPECT_EQ(camera_x, 0.0f);
    EXPECT_EQ(camera_y, 0.0f);
    EXPECT_EQ(area_progress, 0);
    // Because the request now holds 2, a second call does not add another ending.
    wind_down_after_boss();
    EXPECT_EQ(ending_list->count(), 1) << "started once";
}

// ---- Kill-score factor -----------------------------------------------------------------------------

TEST_F(WorldClocksTest, KillScoreFactorFollowsCameraIdleness) {
    // The factor drops to 0.5 when the idle count reaches 1000 and to 0 when it reaches 2000. This
    // happens whatever its earlier value was, including the 0 it has before the camera first
    // moves.
    struct Case {
        const char* what;
        float factor_before;  // 1.0 once the camera has moved
        int idle_updates;
        float factor;
    };
    const Case cases[] = {
        {"at start-up, before the camera ever moved", 0.0f, 0, 0.0f},
        {"never moved: still 0 at 999 idle updates", 0.0f, 999, 0.0f},
        {"never moved: 0.5 at 1,000", 0.0f, 1000, 0.5f},
        {"moving: 1.0 up to 999 idle updates", 1.0f, 999, 1.0f},
        {"0.5 on the 1,000th idle update", 1.0f, 1000, 0.5f},
        {"still 0.5 on the 1,999th", 1.0f, 1999, 0.5f},
        {"0 on the 2,000th", 1.0f, 2000, 0.0f},
        {"0 long after", 1.0f, 5000, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kill_score_factor = c.factor_before;
        camera_idle_frames = 0;
        camera_step_x = camera_step_y = 0;
        for (int update = 0; update < c.idle_updates; ++update) update_kill_score_factor();
        EXPECT_EQ(kill_score_factor, c.factor);
        // The idle count stops at 3000, so the 5000-update case reads 3000.
        EXPECT_EQ(camera_idle_frames, std::min(c.idle_updates, 3000));
    }
}

// A step counts as movement when x is positive or y is non-zero, so a purely leftward step does
// not count. Movement sets the factor to 1.0 and the idle count to 0; otherwise the count goes up
// by one.
TEST_F(WorldClocksTest, OnlyRightwardOrVerticalCameraStepsCountAsMovement) {
    struct Case {
        int step_x, step_y;
        bool moved;
    };
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, true}, Case{0, -1, true}, Case{-3, 0, false}, Case{-3, 2, true},
                          Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.step_x) + ", " + std::to_string(c.step_y));
        kill_score_factor = 0.0f;
        camera_idle_frames = 1500;
        camera_step_x = c.step_x;
        camera_step_y = c.step_y;
        update_kill_score_factor();
        EXPECT_EQ(kill_score_factor, c.moved ? 1.0f : 0.0f);
        EXPECT_EQ(camera_idle_frames, c.moved ? 0 : 1501);
    }
}

// The play clock adds whole seconds since start-up to the saved time. A saved time near the int
// limit (a long-played or damaged options file) once ran over it; it is held there instead. The
// millisecond clock is an int that wraps after 24 days of running; the time since start-up is
// taken across the wrap.
TEST(PlayClock, WholeSecondsSinceStartUpPlusTheSavedTimeHeldAtTheLimits) {
    struct Case {
        const char* name;
        int now_ms, start_ms, saved;
        int want;
    };
    // Worked examples: (3999 - 1000) / 1000 = 2 whole seconds, and 7 + 2 = 9. Across the wrap,
    // INT_MAX - 499 to INT_MIN + 1500 is 499 + 1 + 1500 = 2000 ms, giving 10 + 2 = 12. A saved
    // time of INT_MIN plus 4 seconds gives INT_MIN + 4.
    const std::vector<Case> cases = {
        {"nothing yet", 1000, 1000, 0, 0},
        {"part seconds are dropped", 3999, 1000, 7, 9},
        {"a saved time at the limit stays there", 5000, 0, INT_MAX, INT_MAX},
        {"a saved time just under the limit reaches it", 5000, 0, INT_MAX - 1, INT_MAX},
        {"a saved time just under it, one second on", 1000, 0, INT_MAX - 1, INT_MAX},
        {"the whole clock on top of a full saved time", INT_MAX, INT_MIN, INT_MAX, INT_MAX},
        {"across the clock's wrap", INT_MIN + 1500, INT_MAX - 499, 10, 12},
        {"a negative saved time is only added", 4000, 0, INT_MIN, INT_MIN + 4},
        {"held at the low limit too", 0, 0, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock readings and the saved time are passed in as plain ints, so these cases need
        // no running clock.
        EXPECT_EQ(play_time_seconds(c.now_ms, c.start_ms, c.saved), c.want);
    }
}

}  // namespace test_world_clocks
}  // namespace zv

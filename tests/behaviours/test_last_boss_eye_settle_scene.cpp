// The last boss's eyes settling in the running game, through the built zentrovar_headless, in the
// title's world (tests/behaviours/scripts/last_boss_eye_settle.txt): placed waiting at the same
// height, both wait 29 updates, drop in on their 30th, go through the bounce steps 0 to 6 in order
// and in step with each other, never sideways, and rest; the right eye's rest moves the fight from
// step 9 to 10, in the same update.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_last_boss_eye_settle_scene {

// The eyes' first sampled update. The eye timer test in the drop-in test reads 1 here, so 560
// counts as each eye's first update.
constexpr int k_placed = 560;
// This is each eye's 30th update, counting 560 as the first: 560 + 29 = 589.
constexpr int k_30th = k_placed + 29;
constexpr int k_rest = 809;  // the update both eyes come to rest in, as played
// The last update of the run, also passed as the run length to scene_options.
constexpr int k_last = 860;
constexpr int k_eye = 103;
// Eye x positions and the shared placed y. The pupil is expected at x + 14.
constexpr double k_left_x = 8392, k_right_x = 8536, k_placed_y = 1380;

class LastBossEyeSettleScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(0, "last_boss_eye_settle.txt", k_last);
        // A grid of samples every 6 updates: 560, 566, … 860, which is 51 states.
        for (int u = k_placed; u <= k_last; u += 6) options.states.push_back(u);
        // Adds the updates on each side of the drop (588, 589) and of the rest (808, 809). None of
        // them falls on the 6-update grid, since 28, 29, 248 and 249 are not multiples of 6.
        for (int u : {k_30th - 1, k_30th, k_rest - 1, k_rest}) options.states.push_back(u);
        // Sorting and removing repeats asks for each update once and in ascending order.
        std::sort(options.states.begin(), options.states.end());
        options.states.erase(std::unique(options.states.begin(), options.states.end()), options.states.end());
        SceneRun run;
        // The headless game is run once for the whole suite. Every test reads the same recorded
        // states.
        ASSERT_TRUE(play_title_scene(options, run));
        states_at = std::move(run.states_at);
    }
    static void TearDownTestSuite() { states_at.clear(); }
    // More than 50 states means at least the 51-state grid came back. A failed or short run stops
    // each test here.
    void SetUp() override { ASSERT_GT(states_at.size(), 50u); }

    // The eye of `side` (i6) at `update`.
    static const JsonValue& eye_at(int update, int side) {
        // Takes the first eye of kind 103 whose i6 matches. states_at.at throws if that update was
        // not sampled.
        for (const JsonValue* e : detail_actors(states_at.at(update), k_eye))
            if (e->at("i6").as_int() == side) return *e;
        // Throwing turns a missing eye into a test error rather than a dangling reference.
        throw std::runtime_error("no eye of side " + std::to_string(side) + " at " + std::to_string(update));
    }

    // Update number to recorded state. Filled once in SetUpTestSuite and cleared in
    // TearDownTestSuite.
    static inline std::map<int, JsonValue> states_at;
};

TEST_F(LastBossEyeSettleScene, BothWait29UpdatesAndDropInOnTheir30th) {
    for (int side : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        const JsonValue& first = eye_at(k_placed, side);
        const double x = side == 0 ? k_left_x : k_right_x;
        EXPECT_EQ(first.at("timer").as_int(), 1);
        EXPECT_DOUBLE_EQ(first.at("f6").as_number(), x + 14);
        const double pupil_y = first.at("f8").as_number();
        // The pupil is placed at y + 18, and the look applied in the same update may move it by up
        // to 2.
        EXPECT_TRUE(pupil_y >= k_placed_y + 18 && pupil_y <= k_placed_y + 20) << pupil_y;
        const JsonValue& waiting = eye_at(k_30th - 1, side);
        EXPECT_EQ(waiting.at("state").as_int(), 0);
        EXPECT_EQ(waiting.at("timer").as_int(), 29);
        EXPECT_DOUBLE_EQ(waiting.at("y").as_number(), k_placed_y);
        const JsonValue& dropping = eye_at(k_30th, side);
        EXPECT_EQ(dropping.at("state").as_int(), 1);
        EXPECT_EQ(dropping.at("frame").as_int(), 0);
        // After the drop-in update, the fall speed holds one acceleration step of 0.1.
        EXPECT_NEAR(dropping.at("f2").as_number(), 0.1, 1e-6);
    }
}

TEST_F(LastBossEyeSettleScene, TheBounceStepsRunInOrderInStepWithEachOther) {
    int last_step = 0;
    std::vector<int> steps_seen;
    // std::map iterates in ascending update order, so comparing each step with last_step checks
    // that steps never go backwards.
    for (const auto& [u, state] : states_at) {
        // Before update 589 the eyes are still waiting in state 0.
        if (u < k_30th) continue;
        SCOPED_TRACE(testing::Message() << "update " << u);
        const JsonValue& left = eye_at(u, 0);
        const JsonValue& right = eye_at(u, 1);
        const int step = static_cast<int>(left.at("frame").as_int());
        EXPECT_EQ(right.at("frame").as_int(), step);
        EXPECT_EQ(left.at("state").as_int(), 1);
        EXPECT_DOUBLE_EQ(left.at("y").as_number(), right.at("y").as_number());
        EXPECT_DOUBLE_EQ(left.at("x").as_number(), k_left_x);
        EXPECT_DOUBLE_EQ(right.at("x").as_number(), k_right_x);
        EXPECT_GE(step, last_step);
        // Only changes are recorded, so the expected list rules out both skipped and repeated
        // steps.
        if (steps_seen.empty() || steps_seen.back() != step) steps_seen.push_back(step);
        last_step = step;
    }
    EXPECT_EQ(steps_seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(LastBossEyeSettleScene, TheyRestBelowTheFloorLineAndTheRightEyeMovesTheFightOn) {
    const JsonValue& before = eye_at(k_rest - 1, 1);
    EXPECT_EQ(before.at("frame").as_int(), 5);
    EXPECT_EQ(states_at.at(k_rest - 1).at("last_boss_step").as_int(), 9);
    const double rest_y = eye_at(k_rest, 0).at("y").as_number();
    EXPECT_GT(rest_y, 1530.0);
    for (const auto& [u, state] : states_at) {
        // Requiring 9 at every sampled update before 809 and 10 from 809 on pins the change to
        // exactly the right eye's rest update.
        if (u < k_rest) {
            EXPECT_EQ(state.at("last_boss_step").as_int(), 9) << "update " << u;
            continue;
        }
        SCOPED_TRACE(testing::Message() << "update " << u);
        EXPECT_EQ(state.at("last_boss_step").as_int(), 10);
        for (int side : {0, 1}) {
            const JsonValue& e = eye_at(u, side);
            EXPECT_EQ(e.at("frame").as_int(), 6);
            EXPECT_DOUBLE_EQ(e.at("f2").as_number(), 0.0);
            EXPECT_DOUBLE_EQ(e.at("y").as_number(), rest_y);
        }
    }
}

}  // namespace test_last_boss_eye_settle_scene
}  // namespace zv::test

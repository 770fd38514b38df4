// The last boss's right side pod in the running game, through the built zentrovar_headless, in area 7
// itself (tests/behaviours/scripts/last_boss_side_pod.txt; the title's world puts the progress back
// to 0 on every update): made while the progress is below 9 it drops to the floor at 1578, its hit
// count starts 8 down and is held 8 short of its limit (easy, one player: 21), so it takes 8 more
// hits than the table says; at progress 9 player shots finish it: it counts the part, bursts, rises
// 3 pixels an update to the boss's line and goes back into the body, setting boss_phase to its side
// and right_pod_returned.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_last_boss_side_pod_scene {

constexpr int k_pod = 100;
constexpr int k_explosion = 7;
constexpr int k_made = 2, k_landed = 17;
constexpr int k_first_hit = 20, k_last_held_hit = 78;  // every other update
constexpr int k_progress_9 = 90;
constexpr int k_second_first_hit = 100, k_finishing_hit = 116;
constexpr int k_burst = 117, k_back = 144;
constexpr int k_last = 146;
constexpr double k_line = 1500;  // final_boss_y in the scene
constexpr int k_limit = 21;      // easy, one player

struct Pod {
    double x, y;
    int state, i3, i7, i1;
};

class LastBossSidePodScene : public ::testing::Test {
protected:
    static std::vector<int> scene_updates() {
        std::vector<int> updates = {0, 1};
        for (int n = k_made; n <= k_first_hit + 1; ++n) updates.push_back(n);
        for (int n = k_last_held_hit - 3; n <= k_last_held_hit + 3; ++n) updates.push_back(n);
        for (int n = k_progress_9 - 1; n <= k_last; ++n) updates.push_back(n);
        return updates;
    }

    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(7, "last_boss_side_pod.txt", scene_update(k_last));
        for (int n : scene_updates()) options.states.push_back(scene_update(n));
        SceneRun run;
        ASSERT_TRUE(play_area_scene(options, run));
        states_at = std::move(run.states_at);
    }
    static void TearDownTestSuite() { states_at.clear(); }
    void SetUp() override { ASSERT_EQ(states_at.size(), scene_updates().size()); }

    static const JsonValue& at(int n) { return states_at.at(scene_update(n)); }
    static std::vector<Pod> pods(int n) {
        std::vector<Pod> found;
        for (const JsonValue* a : detail_actors(at(n), k_pod))
            found.push_back({a->at("x").as_number(), a->at("y").as_number(), static_cast<int>(a->at("state").as_int()),
                             static_cast<int>(a->at("i3").as_int()), static_cast<int>(a->at("i7").as_int()),
                             static_cast<int>(a->at("i1").as_int())});
        return found;
    }
    static Pod pod(int n) {
        const std::vector<Pod> found = pods(n);
        if (found.size() != 1) {
            ADD_FAILURE() << found.size() << " pods at scene update " << n;
        }
        return found.empty() ? Pod{} : found.front();
    }
    static long long global(int n, const char* name) { return at(n).at(name).as_int(); }

    static inline std::map<int, JsonValue> states_at;
};

// It drops 5 pixels an update and stops at 1578, on the floor; its first update held its count at
// its limit less 8 before the limit was set: -8.
TEST_F(LastBossSidePodScene, ItDropsToTheFloorStartingEightHitsDown) {
    EXPECT_EQ(global(k_made, "area"), 7);
    EXPECT_EQ(global(k_made, "area_progress"), 1);
    EXPECT_TRUE(pods(1).empty());
    for (int n = k_made; n <= k_landed + 1; ++n) {
        SCOPED_TRACE(testing::Message() << "scene update " << n);
        const Pod p = pod(n);
        EXPECT_EQ(p.x, 8570);
        EXPECT_EQ(p.y, n < k_landed ? 1500.0 + 5.0 * (n - 1) : 1578.0);
        EXPECT_EQ(p.state, n < k_landed ? 0 : 1);
        EXPECT_EQ(p.i3, -8);
        EXPECT_EQ(p.i7, k_limit);
    }
}

// Before progress 9 each hit counts until the count reaches the limit less 8 (13, the 21st hit);
// later hits are counted and taken back in the pod's next update: it stays on the floor.
TEST_F(LastBossSidePodScene, BeforeProgressNineItIsHeldEightShortOfItsLimit) {
    struct Case {
        int n;
        int i3, i1;
    };
    const Case cases[] = {
        {k_first_hit - 1, -8, 0}, {k_first_hit, -7, 7}, {k_first_hit + 1, -7, 6},
        {k_last_held_hit - 3, 13, 6}, {k_last_held_hit - 2, 14, 7}, {k_last_held_hit - 1, 13, 6},
        {k_last_held_hit, 14, 7}, {k_last_held_hit + 1, 13, 6}, {k_last_held_hit + 3, 13, 4},
        {k_progress_9 - 1, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene update " << c.n);
        const Pod p = pod(c.n);
        EXPECT_EQ(p.i3, c.i3);
        EXPECT_EQ(p.i1, c.i1);
        EXPECT_EQ(p.state, 1);
        EXPECT_EQ(global(c.n, "last_boss_part_counter"), 0);
    }
}

// At progress 9 the hold is off: hits 14 to 22 take the count past 21, and in its next update the
// pod counts the part and bursts (an explosion), then rises.
TEST_F(LastBossSidePodScene, AtProgressNineShotsFinishIt) {
    EXPECT_EQ(global(k_progress_9, "area_progress"), 9);
    for (int n = k_second_first_hit - 1; n <= k_finishing_hit; ++n) {
        SCOPED_TRACE(testing::Message() << "scene update " << n);
        const Pod p = pod(n);
        EXPECT_EQ(p.i3, 13 + (n - k_second_first_hit) / 2 + 1 - (n < k_second_first_hit ? 1 : 0));
        EXPECT_EQ(p.state, 1);
        EXPECT_EQ(global(n, "last_boss_part_counter"), 0);
        EXPECT_EQ(detail_shots(at(n), k_explosion).size(), 0u);
    }
    EXPECT_EQ(pod(k_finishing_hit).i3, k_limit + 1);
    const Pod burst = pod(k_burst);
    EXPECT_EQ(burst.state, 11);
    EXPECT_EQ(burst.y, 1578.0);
    EXPECT_EQ(global(k_burst, "last_boss_part_counter"), 1);
    const auto blasts = detail_shots(at(k_burst), k_explosion);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->at("x").as_number(), 8570 + 18);
    EXPECT_EQ(blasts[0]->at("y").as_number(), 1578 + 34);
}

// It rises 3 pixels an update; the first update that takes it above the boss's line returns it:
// boss_phase is its side (2), right_pod_returned 2, and it is gone.
TEST_F(LastBossSidePodScene, ItRisesBackIntoTheBodyAndReturns) {
    for (int n = k_burst + 1; n < k_back; ++n) {
        SCOPED_TRACE(testing::Message() << "scene update " << n);
        const Pod p = pod(n);
        EXPECT_EQ(p.state, 11);
        EXPECT_EQ(p.y, 1578.0 - 3.0 * (n - k_burst));
        EXPECT_GE(p.y, k_line);
        EXPECT_EQ(global(n, "boss_phase"), 0);
        EXPECT_EQ(global(n, "right_pod_returned"), 0);
    }
    for (int n = k_back; n <= k_last; ++n) {
        SCOPED_TRACE(testing::Message() << "scene update " << n);
        EXPECT_TRUE(pods(n).empty());
        EXPECT_EQ(global(n, "boss_phase"), 2);
        EXPECT_EQ(global(n, "right_pod_returned"), 2);
        EXPECT_EQ(global(n, "left_pod_returned"), 0);
        EXPECT_EQ(global(n, "last_boss_part_counter"), 1);
    }
}

}  // namespace test_last_boss_side_pod_scene
}  // namespace zv::test

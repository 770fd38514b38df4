// Area 5's miniboss in the running game, through the built zentrovar_headless: a one-player new
// game on easy led into area 5, and the scene of tests/behaviours/scripts/area5_miniboss.txt puts
// the view over the upper route's climb with area_progress 2, so that the area script calls the
// miniboss in. It walks in step by step to its first stand between x 4020 and 4040, opens, fires
// its beam and then its blips; with its damage pushed past its limit while it fires, it recoils,
// hands the script area_progress -2 200 updates later and walks on, pushing the camera along with
// it, and drops larvae (kind 52) now that it is past x 4040.
// The picture tests/behaviours/screenshots/area5_miniboss_step.png is the frame of update 3140
// (--shot 3141, scene update 1040): the miniboss mid-step (state 2) on the walk on, a larva ahead.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area5_miniboss_scene {

constexpr int k_called = k_scene_update;               // scene update 1
constexpr int k_limit_passed = scene_update(720);      // the damage line
constexpr int k_scene_end = scene_update(1300);
constexpr double k_camera_at_call = 4031.0;

class Area5MinibossScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(5, "area5_miniboss.txt", k_scene_end);
        options.states = {k_called - 1, k_called};
        for (int u = k_called + 4; u <= k_scene_end; u += 5) options.states.push_back(u);
        options.actor_lists = update_span(k_called, k_scene_end);
        SceneRun run;
        ASSERT_TRUE(play_area_scene(options, run));
        states_at = std::move(run.states_at);
        actors_at = std::move(run.actors_at);
    }
    static void TearDownTestSuite() {
        states_at.clear();
        actors_at.clear();
    }

    void SetUp() override { ASSERT_EQ(actors_at.size(), static_cast<size_t>(k_scene_end - k_called + 1)); }

    // The miniboss after update u, from that update's actor list; null when there is none.
    static const JsonValue* miniboss(int u) {
        const auto found = of_kind(actors_at.at(u), 51);
        return found.size() == 1 ? found[0] : nullptr;
    }
    static int state(int u) { return static_cast<int>(miniboss(u)->at("state").as_int()); }
    static double x(int u) { return miniboss(u)->at("x").as_number(); }

    // The first update from `from` on after which the miniboss is in `wanted`; 0 when none.
    static int first_in_state(int wanted, int from) {
        for (int u = from; u <= k_scene_end; ++u)
            if (miniboss(u) != nullptr && state(u) == wanted) return u;
        return 0;
    }

    // The detailed state lines from `first` to `last`, in update order.
    static std::vector<std::pair<int, const JsonValue*>> states_between(int first, int last) {
        std::vector<std::pair<int, const JsonValue*>> found;
        for (const auto& [u, value] : states_at)
            if (u >= first && u <= last) found.emplace_back(u, &value);
        return found;
    }

    static std::map<int, JsonValue> states_at;
    static std::map<int, std::vector<JsonValue>> actors_at;
};

std::map<int, JsonValue> Area5MinibossScene::states_at;
std::map<int, std::vector<JsonValue>> Area5MinibossScene::actors_at;

// The script calls it in the update the view passes x 4030 with area_progress 2; it walks in to the
// right in steps, the camera standing still at -1, and a step started between x 4020 and 4040
// takes it into its first stand (state 4), where it stays.
TEST_F(Area5MinibossScene, CalledInAndWalksToItsFirstStand) {
    EXPECT_EQ(states_at.at(k_called - 1).at("area_progress").as_int(), 1);
    EXPECT_TRUE(detail_actors(states_at.at(k_called - 1), 51).empty());
    EXPECT_EQ(states_at.at(k_called).at("area_progress").as_int(), -1);
    ASSERT_NE(miniboss(k_called), nullptr);
    EXPECT_GE(x(k_called), 3850.0);
    EXPECT_LE(x(k_called), 3851.0);

    const int stand = first_in_state(4, k_called);
    ASSERT_NE(stand, 0) << "it reaches its first stand";
    EXPECT_GT(x(stand), 4020.0);
    EXPECT_LT(x(stand), 4040.0);
    int steps = 0;
    for (int u = k_called + 1; u <= stand; ++u) {
        ASSERT_NE(miniboss(u), nullptr) << u;
        EXPECT_GE(x(u), x(u - 1)) << "it only walks right, update " << u;
        if (state(u) == 2 && state(u - 1) == 1) ++steps;
    }
    EXPECT_GE(steps, 3) << "it walks in by steps";
    EXPECT_EQ(state(stand - 1), 3) << "the step into the stand";
    for (int u = stand; u < k_limit_passed; ++u) EXPECT_EQ(x(u), x(stand)) << u;
    for (const auto& [u, value] : states_between(k_called, k_limit_passed)) {
        EXPECT_EQ(value->at("area_progress").as_int(), -1) << u;
        EXPECT_EQ(value->at("camera_x").as_number(), k_camera_at_call) << "the camera follows nobody, update " << u;
    }
}

// At the stand it opens and fires a beam (type 39) fully open in its beam state, then blips
// (type 40) in its blip state, and none of that before the stand.
TEST_F(Area5MinibossScene, StandFiresBeamThenBlips) {
    const int stand = first_in_state(4, k_called);
    ASSERT_NE(stand, 0);
    int first_beam = 0;
    int first_blip = 0;
    for (const auto& [u, value] : states_between(k_called, k_limit_passed - 1)) {
        const bool beam = !detail_shots(*value, 39).empty();
        const bool blip = !detail_shots(*value, 40).empty();
        if (u < stand) {
            EXPECT_FALSE(beam || blip) << u;
            continue;
        }
        if (beam && first_beam == 0) {
            first_beam = u;
            EXPECT_EQ(state(u), 5);
            EXPECT_EQ(miniboss(u)->at("frame").as_int(), 4) << "fully open";
            const JsonValue* shot = detail_shots(*value, 39)[0];
            EXPECT_EQ(shot->at("x").as_number(), x(u) + 76.0);
        }
        if (blip && first_blip == 0) {
            first_blip = u;
            EXPECT_EQ(state(u), 6);
        }
    }
    EXPECT_NE(first_beam, 0);
    EXPECT_GT(first_blip, first_beam);
    EXPECT_TRUE(first_in_state(5, stand) > 0 && first_in_state(5, stand) - stand == 90) << "opens 90 updates in";
}

// Pushed past its limit while it fires its blips, it recoils at once with its damage cleared; 200
// updates later it walks on and the script has -2, and from then on the camera moves right as far
// as the miniboss walks, past the upper route's build at x 4040.
TEST_F(Area5MinibossScene, RecoilsPastItsLimitThenWalksOnPushingTheCamera) {
    ASSERT_EQ(state(k_limit_passed - 1), 6);
    EXPECT_EQ(state(k_limit_passed), 7);
    EXPECT_EQ(miniboss(k_limit_passed)->at("damage").as_int(), 0);
    const int walks_on = first_in_state(1, k_limit_passed);
    ASSERT_NE(walks_on, 0);
    EXPECT_EQ(walks_on - k_limit_passed, 200);
    for (int u = k_limit_passed; u < walks_on; ++u) EXPECT_EQ(state(u), 7) << u;
    for (const auto& [u, value] : states_between(walks_on, k_scene_end)) {
        EXPECT_EQ(value->at("area_progress").as_int(), -2) << u;
    }
    const auto after_walk = states_between(walks_on, k_scene_end);
    ASSERT_FALSE(after_walk.empty());
    const auto& [walk_seen, at_walk] = after_walk.front();
    const JsonValue& at_end = states_at.at(k_scene_end);
    const double camera_moved = at_end.at("camera_x").as_number() - at_walk->at("camera_x").as_number();
    // The script pushes from the state the miniboss had when the script ran, so the camera may be a
    // pixel behind or ahead of it within a step.
    EXPECT_NEAR(camera_moved, x(k_scene_end) - x(walk_seen), 1.0);
    EXPECT_GT(at_end.at("camera_x").as_number(), 4200.0);
    int steps = 0;
    for (int u = walks_on + 1; u <= k_scene_end; ++u)
        if (state(u) == 2 && state(u - 1) == 1) ++steps;
    EXPECT_GE(steps, 3) << "on by steps";
}

// No larva while it walks in or stands; once it walks on past x 4040 larvae come, each born ahead
// of its body (zone 0: from x + 61) and flying on to the right.
TEST_F(Area5MinibossScene, LarvaeOnlyOnceItWalksOnPastX4040) {
    const int walks_on = first_in_state(1, k_limit_passed);
    ASSERT_NE(walks_on, 0);
    int first_larva = 0;
    for (int u = k_called; u <= k_scene_end; ++u) {
        const auto larvae = of_kind(actors_at.at(u), 52);
        if (u < walks_on) {
            EXPECT_TRUE(larvae.empty()) << u;
            continue;
        }
        if (!larvae.empty() && first_larva == 0) {
            first_larva = u;
            ASSERT_EQ(larvae.size(), 1u);
            EXPECT_GT(x(u), 4040.0);
            EXPECT_NEAR(larvae[0]->at("x").as_number(), x(u) + 61.0, 1.0) << "its carrier left in this update";
        }
    }
    ASSERT_NE(first_larva, 0);
    const double born_x = of_kind(actors_at.at(first_larva), 52)[0]->at("x").as_number();
    const int later = first_larva + 60;
    ASSERT_LE(later, k_scene_end);
    ASSERT_FALSE(of_kind(actors_at.at(later), 52).empty());
    EXPECT_GT(of_kind(actors_at.at(later), 52)[0]->at("x").as_number(), born_x + 90.0) << "1.6 to 1.9 an update";
    EXPECT_GE(of_kind(actors_at.at(k_scene_end), 52).size(), 2u);
}

}  // namespace test_area5_miniboss_scene
}  // namespace zv::test

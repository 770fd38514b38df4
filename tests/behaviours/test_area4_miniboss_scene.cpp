// Area 4's gun at the top of the shaft in the running game, through the built zentrovar_headless:
// the one-player new game led into area 4 (as the area-3 scenes are led into area 3), and the
// scene of tests/behaviours/scripts/area4_miniboss.txt sets up the top as the area script leaves it
// when it calls the gun, places the gun and player 1 and, during the sweep, sets the gun's hits
// past the limit. It winds up, fires its volleys, screams and sweeps, dies for 120 updates, pays
// 6,000 points and leaves the boss-entrance shot.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area4_miniboss_scene {

// Scene update s is update k_scene_zero + s of the run.
constexpr int k_scene_zero = k_scene_update - 1;
constexpr int k_placed = k_scene_zero + 1;
constexpr int k_first_three = k_scene_zero + 179;
constexpr int k_first_four = k_scene_zero + 259;
constexpr int k_scream = k_scene_zero + 560;
constexpr int k_first_sweep_shot = k_scene_zero + 639;
constexpr int k_sweeping = k_scene_zero + 760;
constexpr int k_death_starts = k_scene_zero + 800;
constexpr int k_gone = k_scene_zero + 919;

class Area4MinibossScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(4, "area4_miniboss.txt", k_gone);
        options.states = {k_placed, k_first_three - 1, k_first_three, k_first_four, k_scream, k_first_sweep_shot - 1,
                          k_first_sweep_shot, k_sweeping, k_death_starts - 1, k_death_starts, k_gone - 1, k_gone};
        SceneRun run;
        ASSERT_TRUE(play_area_scene(options, run));
        at = std::move(run.states_at);
        ASSERT_EQ(at.size(), 12u) << read_text("out.txt");
    }

    // The gun (kind 39) after an update; null once it is gone.
    const JsonValue* gun(int update) {
        const JsonValue* found = nullptr;
        for (const JsonValue& a : at[update].at("detail").at("actors").items) {
            if (a.at("kind").as_int() != 39) continue;
            EXPECT_EQ(found, nullptr) << "one gun";
            found = &a;
        }
        return found;
    }

    PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

TEST_F(Area4MinibossScene, ItFiresItsVolleysThenScreamsAndSweeps) {
    EXPECT_EQ(at[k_placed].at("area").as_int(), 4);
    EXPECT_EQ(at[k_placed].at("area_progress").as_int(), 2);
    const JsonValue* placed = gun(k_placed);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->at("x").as_number(), 153.0);
    EXPECT_EQ(placed->at("y").as_number(), 70.0);
    EXPECT_EQ(placed->at("state").as_int(), 0);

    EXPECT_EQ(count_in(at[k_first_three - 1].at("shots_by_type"), "29"), 0);
    EXPECT_EQ(gun(k_first_three)->at("state").as_int(), 2);
    EXPECT_EQ(count_in(at[k_first_three].at("shots_by_type"), "29"), 3) << "the volley of three";
    EXPECT_GE(count_in(at[k_first_four].at("shots_by_type"), "29"), 4) << "the volley of four";

    const JsonValue& screamed = *gun(k_scream);
    EXPECT_EQ(screamed.at("state").as_int(), 3);
    EXPECT_EQ(screamed.at("i1").as_int(), -69);
    EXPECT_EQ(count_in(at[k_first_sweep_shot - 1].at("shots_by_type"), "30"), 0);
    EXPECT_EQ(count_in(at[k_first_sweep_shot].at("shots_by_type"), "30"), 1) << "79 updates after the scream";

    const JsonValue& sweeping = *gun(k_sweeping);
    EXPECT_EQ(sweeping.at("state").as_int(), 3);
    EXPECT_EQ(sweeping.at("frame").as_int(), 2);
    EXPECT_EQ(sweeping.at("f3").as_number(), -30.0);
    EXPECT_NEAR(sweeping.at("f13").as_number(), -30.0, 0.1) << "eased back from -45";
    EXPECT_LT(sweeping.at("f13").as_number(), -30.0);
}

TEST_F(Area4MinibossScene, BeatenItDiesPaysAndCallsTheBoss) {
    EXPECT_EQ(gun(k_death_starts - 1)->at("state").as_int(), 3);
    const JsonValue& dying = *gun(k_death_starts);
    EXPECT_EQ(dying.at("state").as_int(), 4);
    EXPECT_EQ(dying.at("i5").as_int(), 1);
    EXPECT_EQ(dying.at("frame").as_int(), 0);

    const JsonValue* last = gun(k_gone - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->at("i5").as_int(), 119);
    const JsonValue& before = at[k_gone - 1];
    EXPECT_EQ(before.at("ach_miniboss_4_killed").as_int(), 0);
    EXPECT_EQ(before.at("net_miniboss_4_killed").as_int(), 0);
    EXPECT_EQ(count_in(before.at("shots_by_type"), "31"), 0);

    const JsonValue& end = at[k_gone];
    EXPECT_EQ(gun(k_gone), nullptr);
    EXPECT_EQ(end.at("carried").at("p1_score").as_int() - before.at("carried").at("p1_score").as_int(), 6000);
    EXPECT_EQ(end.at("ach_miniboss_4_killed").as_int(), 1);
    EXPECT_EQ(end.at("net_miniboss_4_killed").as_int(), 1);
    EXPECT_EQ(end.at("boss_defeat_step").as_int(), 0);
    EXPECT_EQ(count_in(end.at("shots_by_type"), "31"), 1) << "the boss-entrance shot";
}

}  // namespace test_area4_miniboss_scene
}  // namespace zv::test

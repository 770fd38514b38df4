// The last boss in the running game, through the built zentrovar_headless, in the title's world
// (tests/behaviours/scripts/last_boss_opening.txt): placed where the arena's event makes it, it acts
// in the update of its placing, which sets up its pupils, its pod sockets and its idle web counters
// from the spawn position and clears the fight's counter, event timer and part states, and it keeps
// its timer and its state count in step to its 391st update, its pupils in their boxes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <stdexcept>
#include <string>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_last_boss_scene {

constexpr int k_placed = 560;
constexpr int k_391st = k_placed + 390;
constexpr int k_boss = 98;

class LastBossScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(0, "last_boss_opening.txt", k_391st + 1);
        options.states = {k_placed - 1, k_placed, k_391st};
        SceneRun run;
        ASSERT_TRUE(play_title_scene(options, run));
        states_at = std::move(run.states_at);
    }
    static void TearDownTestSuite() { states_at.clear(); }
    void SetUp() override { ASSERT_EQ(states_at.size(), 3u); }

    static const JsonValue& boss_at(int update) {
        const JsonValue& state = states_at.at(update);
        const auto found = of_kind(state.at("detail").at("actors").items, k_boss);
        if (found.size() != 1) throw std::runtime_error("one boss expected at " + std::to_string(update));
        return *found[0];
    }

    static inline std::map<int, JsonValue> states_at;
};

TEST_F(LastBossScene, TheFirstUpdateSetsTheBossUpAndClearsTheFight) {
    const JsonValue& before = states_at.at(k_placed - 1);
    EXPECT_EQ(before.at("area").as_int(), 1) << "the scene's lines come with update 560";
    const JsonValue& s = states_at.at(k_placed);
    const JsonValue& b = boss_at(k_placed);
    EXPECT_EQ(b.at("timer").as_int(), 1);
    EXPECT_EQ(b.at("i4").as_int(), 1);
    EXPECT_DOUBLE_EQ(b.at("f6").as_number(), 8326 + 107);
    EXPECT_DOUBLE_EQ(b.at("f8").as_number(), 249 + 87);
    EXPECT_DOUBLE_EQ(b.at("f7").as_number(), 8326 + 216);
    EXPECT_DOUBLE_EQ(b.at("f19").as_number(), 249 + 87);
    EXPECT_EQ(b.at("i33").as_int(), 4);
    EXPECT_EQ(b.at("i32").as_int(), 10);
    EXPECT_EQ(b.at("p1_hits").as_int(), -1);
    EXPECT_EQ(b.at("p2_hits").as_int(), -1);
    EXPECT_EQ(b.at("i48").as_int(), 73);
    EXPECT_EQ(s.at("final_boss_y").as_int(), 249 + 108);
    EXPECT_EQ(s.at("last_boss_part_counter").as_int(), 0);
    EXPECT_EQ(s.at("last_boss_event_timer").as_int(), 0);
    for (const JsonValue& part : s.at("last_boss_part_states").items) {
        EXPECT_EQ(part.as_int(), 0);
    }
}

TEST_F(LastBossScene, ItCountsTo391WithItsPupilsInTheirBoxes) {
    const JsonValue& b = boss_at(k_391st);
    EXPECT_EQ(b.at("timer").as_int(), 391);
    EXPECT_EQ(b.at("i4").as_int(), 391);
    EXPECT_EQ(b.at("state").as_int(), 0) << "no pods destroyed: the columns wait";
    const double left_x = b.at("f6").as_number(), left_y = b.at("f8").as_number();
    const double right_x = b.at("f7").as_number(), right_y = b.at("f19").as_number();
    EXPECT_TRUE(left_x >= 8326 + 98 && left_x <= 8326 + 115) << left_x;
    EXPECT_TRUE(right_x >= 8326 + 208 && right_x <= 8326 + 225) << right_x;
    for (double y : {left_y, right_y}) {
        EXPECT_TRUE(y >= 249 + 83 && y <= 249 + 92) << y;
    }
    EXPECT_EQ(states_at.at(k_391st).at("final_boss_y").as_int(), 249 + 108);
}

}  // namespace test_last_boss_scene
}  // namespace zv::test

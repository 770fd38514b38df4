// The arena's column builder in the running game, through the built zentrovar_headless, in the
// title's world (tests/behaviours/scripts/arena_column_builder.txt): placed where the arena's event
// makes it, it counts from the update of its placing, fires the column's six pieces on its counts 1,
// 4, ..., 16 at its own x, 11 pixels apart from the bottom up, and on its count 350 marks the column
// built and goes; the built column then starts down.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_arena_column_builder_scene {

constexpr int k_placed = 560;
constexpr int k_builder = 107;
constexpr int k_piece_shot = 105;
constexpr double k_x = 8487, k_y = 1350;
constexpr int k_done = k_placed + 349;  // its count 350

class ArenaColumnBuilderScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(0, "arena_column_builder.txt", k_done + 1);
        options.states = update_span(k_placed - 1, k_placed + 17);
        for (int u : {k_done - 1, k_done, k_done + 1}) options.states.push_back(u);
        SceneRun run;
        ASSERT_TRUE(play_title_scene(options, run));
        states_at = std::move(run.states_at);
    }
    static void TearDownTestSuite() { states_at.clear(); }
    void SetUp() override { ASSERT_EQ(states_at.size(), 22u); }

    // The column's pieces' heights after `update`, top first.
    static std::vector<double> piece_ys(int update) {
        std::vector<double> ys;
        for (const JsonValue* shot : detail_shots(states_at.at(update), k_piece_shot)) ys.push_back(shot->at("y").as_number());
        std::sort(ys.begin(), ys.end());
        return ys;
    }

    static inline std::map<int, JsonValue> states_at;
};

// Count n of the builder is update k_placed + n - 1; the pieces leave on counts 1, 4, 7, 10, 13, 16.
TEST_F(ArenaColumnBuilderScene, SixPiecesOneEveryThirdCountFromTheBottomUp) {
    EXPECT_TRUE(detail_actors(states_at.at(k_placed - 1), k_builder).empty());
    EXPECT_EQ(piece_ys(k_placed - 1).size(), 0u);
    for (int count = 1; count <= 18; ++count) {
        const int update = k_placed + count - 1;
        SCOPED_TRACE(testing::Message() << "count " << count);
        const auto builder = detail_actors(states_at.at(update), k_builder);
        ASSERT_EQ(builder.size(), 1u);
        EXPECT_EQ(builder[0]->at("frame").as_int(), count);
        EXPECT_EQ(builder[0]->at("state").as_int(), 0);
        const int fired = std::min((count + 2) / 3, 6);
        std::vector<double> expected;
        for (int k = fired - 1; k >= 0; --k) expected.push_back(k_y - 11.0 * k);
        EXPECT_EQ(piece_ys(update), expected);
        // Each piece leaves from the builder's x (and sways from there: the newest is still on it).
        if (count % 3 == 1 && count <= 16) {
            bool newest_on_x = false;
            for (const JsonValue* shot : detail_shots(states_at.at(update), k_piece_shot))
                if (shot->at("y").as_number() == k_y - 11.0 * (fired - 1)) newest_on_x = shot->at("x").as_number() == k_x;
            EXPECT_TRUE(newest_on_x);
        }
        EXPECT_EQ(states_at.at(update).at("arena_column_state").as_int(), 0);
    }
}

TEST_F(ArenaColumnBuilderScene, OnItsCount350TheColumnIsBuiltAndTheBuilderGoes) {
    const auto before = detail_actors(states_at.at(k_done - 1), k_builder);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]->at("frame").as_int(), 349);
    EXPECT_EQ(states_at.at(k_done - 1).at("arena_column_state").as_int(), 0);
    // The six pieces waited where they were fired.
    EXPECT_EQ(piece_ys(k_done - 1), (std::vector<double>{k_y - 55, k_y - 44, k_y - 33, k_y - 22, k_y - 11, k_y}));
    EXPECT_TRUE(detail_actors(states_at.at(k_done), k_builder).empty());
    EXPECT_EQ(states_at.at(k_done).at("arena_column_state").as_int(), 1);
    // The built column comes down half a pixel an update, every piece alike.
    for (int update : {k_done, k_done + 1}) {
        const double down = 0.5 * (update - k_done + 1);
        EXPECT_EQ(piece_ys(update), (std::vector<double>{k_y - 55 + down, k_y - 44 + down, k_y - 33 + down,
                                                         k_y - 22 + down, k_y - 11 + down, k_y + down}));
    }
}

}  // namespace test_arena_column_builder_scene
}  // namespace zv::test

// The run behind tests/behaviours/screenshots/last_boss_column.png (the scene of
// tests/behaviours/scripts/last_boss_column_picture.txt in area 7 itself, taken with --shot 2140),
// played without the render pass: at the picture's update the view is over the arena, part 9 has
// landed, and its six pieces stand on the floor in one column, the core second from the bottom, none
// knocked off or bursting.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_last_boss_column_picture {

constexpr int k_picture = 40;  // scene update (run update 2140)
constexpr int k_fragment = 101;
constexpr int k_core = 99, k_part = 9;

class LastBossColumnPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(area_scene_states(7, "last_boss_column_picture.txt", {scene_update(k_picture)}, states_at));
    }
    static void TearDownTestSuite() { states_at.clear(); }
    void SetUp() override { ASSERT_EQ(states_at.size(), 1u); }

    static inline std::map<int, JsonValue> states_at;
};

TEST_F(LastBossColumnPicture, TheColumnStandsOnTheFloorWithItsCore) {
    const JsonValue& state = states_at.at(scene_update(k_picture));
    EXPECT_EQ(state.at("area").as_int(), 7);
    EXPECT_EQ(state.at("camera_x").as_int(), 8328);
    EXPECT_EQ(state.at("camera_y").as_int(), 1395);
    EXPECT_EQ(state.at("last_boss_part_states").items.at(k_part - 6).as_int(), 1) << "part 9 landed";
    const auto column = detail_actors(state, k_fragment);
    ASSERT_EQ(column.size(), 6u);
    int cores = 0;
    for (const JsonValue* piece : column) {
        const long long number = piece->at("i6").as_int();
        const long long index = piece->at("i5").as_int();
        SCOPED_TRACE(testing::Message() << "piece " << number << " index " << index);
        EXPECT_EQ(piece->at("state").as_int(), 0);
        EXPECT_EQ(piece->at("x").as_number(), column.front()->at("x").as_number());
        // The bottom piece sank six steps to land the part; the pieces after it in the list stopped
        // in that same update, a step higher.
        const double sunk = 0.6 * (index == 0 ? 6 : 5);
        EXPECT_NEAR(piece->at("y").as_number(), 1610.0 + sunk - 11.0 * static_cast<double>(index), 1e-3);
        if (number == k_core) {
            ++cores;
            EXPECT_EQ(index, 1);
            EXPECT_EQ(piece->at("damage").as_int(), 0);
        } else {
            EXPECT_EQ(number, k_part);
        }
    }
    EXPECT_EQ(cores, 1);
}

}  // namespace test_last_boss_column_picture
}  // namespace zv::test

// The pattern shards of tests/actors/scripts/pattern_shards.txt played through the built
// zentrovar_headless: after the script's last placement each pattern's five shards stand along their
// paths, each at the distance and frame its age gives.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_pattern_shards_script {

using test::JsonReader;
using test::JsonValue;
using test::read_text;

constexpr int k_first_placement = 2172;
constexpr int k_placement_step = 6;
constexpr int k_shards_a_pattern = 5;
constexpr int k_seen_at = k_first_placement + k_placement_step * (k_shards_a_pattern - 1) + 1;

class PatternShardsScript : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(PatternShardsScript, EachPatternsShardsStandAlongItsPathByAge) {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                                std::to_string(k_seen_at) + " --state " + std::to_string(k_seen_at) + " --input '" +
                                ZV_ACTOR_SCRIPTS_DIR + "/pattern_shards.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    const JsonValue state = JsonReader::parse(read_text("out.txt"));
    EXPECT_EQ(state.at("camera_x").as_number(), 0.0);
    EXPECT_EQ(state.at("camera_y").as_number(), 0.0);

    // The shards by pattern, oldest first (the list keeps the placement order).
    std::map<long long, std::vector<JsonValue>> by_pattern;
    for (const JsonValue& s : state.at("detail").at("enemy_shots").items)
        if (s.at("kind").as_int() == 406) by_pattern[s.at("ia").as_int()].push_back(s);
    ASSERT_EQ(by_pattern.size(), 4u);

    for (auto& [pattern, shards] : by_pattern) {
        SCOPED_TRACE(testing::Message() << "pattern " << pattern);
        ASSERT_EQ(shards.size(), static_cast<size_t>(k_shards_a_pattern));
        for (int i = 0; i < k_shards_a_pattern; ++i) {
            const JsonValue& p = shards[static_cast<size_t>(i)];
            const int age = k_seen_at - (k_first_placement + k_placement_step * i) + 1;  // updates run
            SCOPED_TRACE(testing::Message() << "age " << age);
            // Frames move on at the counter's 3 in a round of six: updates 3, 9, 15 and 21.
            const int frame = age >= 21 ? 4 : age >= 15 ? 3 : age >= 9 ? 2 : age >= 3 ? 1 : 0;
            EXPECT_EQ(p.at("frame").as_int(), frame);
            EXPECT_EQ(p.at("hit").as_int(), 1);
            const double x = p.at("x").as_number();
            const double y = p.at("y").as_number();
            const double fh = p.at("fh").as_number();
            const double fi = p.at("fi").as_number();
            const double steps = age - 1;  // the position uses the fields before this update's step
            switch (pattern) {
                case 0:  // a circle's radius of 3 a step round a base point that stays
                    EXPECT_NEAR(std::hypot(x - fh, y - fi), 3.0 * steps, 1e-3);
                    EXPECT_DOUBLE_EQ(fh, 70.0);
                    EXPECT_DOUBLE_EQ(fi, 85.0);
                    break;
                case 8:  // the base point rises 2 a step; the ellipse is half as tall as wide
                    EXPECT_NEAR(fi, 110.0 - 2.0 * age, 1e-3);
                    EXPECT_NEAR(std::hypot(x - fh, (y - (fi + 2.0)) * 2.0), 2.0 * steps, 1e-3);
                    break;
                case 13:  // half as wide as tall, round a base point that stays
                    EXPECT_NEAR(std::hypot((x - fh) * 2.0, y - fi), 2.0 * steps, 1e-3);
                    EXPECT_DOUBLE_EQ(fh, 60.0);
                    break;
                case 12:  // 2 to the left every update
                    EXPECT_NEAR(x, 300.0 - 2.0 * age, 1e-3);
                    break;
                default: ADD_FAILURE() << "a pattern the script does not place"; break;
            }
        }
    }
}

}  // namespace test_pattern_shards_script
}  // namespace zv::headless

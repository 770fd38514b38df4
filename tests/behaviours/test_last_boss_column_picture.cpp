// The run behind tests/behaviours/screenshots/last_boss_column.png (the scene of
// tests/behaviours/scripts/last_boss_column_picture.txt in area 7 itself, taken with --shot 2140):
// a column of part 9 standing on the arena's floor with its core second from the bottom. Its draw
// record at that update shows every piece where it stands: the part's pieces in their own picture,
// the core in its own, and the column's light on at most one piece of the part, never on the core.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_last_boss_column_picture {

constexpr int k_picture = scene_update(40);
constexpr int k_fragment = 101;
constexpr int k_core = 99, k_part = 9;
constexpr const char* k_piece_image = "img_en_boss9_atlas_14";
constexpr long long k_part_frame = 0, k_core_frame = 1, k_light_frame = 12;

class LastBossColumnPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        std::ofstream("scene.txt") << area_scene_input(7, "last_boss_column_picture.txt");
        const std::string at = std::to_string(k_picture);
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --detail --updates " + at +
                                    " --state " + at + " --draws " + at + " --input scene.txt > out.txt 2> err.txt";
        const int status = run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        std::istringstream lines(read_text("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            JsonValue value = JsonReader::parse(line);
            for (const std::string& key : value.keys()) {
                if (key == "draws_after_update") draws = value;
                if (key == "detail") state = value;
            }
        }
    }
    static void TearDownTestSuite() {
        draws = JsonValue();
        state = JsonValue();
    }
    void SetUp() override {
        ASSERT_FALSE(draws.keys().empty());
        ASSERT_FALSE(state.keys().empty());
    }

    // The frames of the piece picture drawn at (x, y), in draw order.
    static std::vector<long long> frames_at(double x, double y) {
        std::vector<long long> frames;
        for (const JsonValue& d : draws.at("draws").items) {
            if (d.at("kind").as_string() != "sprite" || d.at("slot").is_null()) continue;
            if (d.at("slot").as_string() == k_piece_image && d.at("x").as_number() == x && d.at("y").as_number() == y)
                frames.push_back(d.at("frame").as_int());
        }
        return frames;
    }

    static inline JsonValue draws;
    static inline JsonValue state;
};

TEST_F(LastBossColumnPicture, TheColumnStandsOnTheFloorWithItsCore) {
    EXPECT_EQ(state.at("area").as_int(), 7);
    EXPECT_EQ(state.at("camera_x").as_int(), 8328);
    EXPECT_EQ(state.at("camera_y").as_int(), 1395);
    EXPECT_EQ(state.at("last_boss_part_states").items.at(k_part - 6).as_int(), 1) << "part 9 landed";
    const auto column = detail_actors(state, k_fragment);
    ASSERT_EQ(column.size(), 6u);
    int cores = 0, lights = 0;
    for (const JsonValue* piece : column) {
        const long long number = piece->at("i6").as_int();
        const long long index = piece->at("i5").as_int();
        const double x = piece->at("x").as_number(), y = piece->at("y").as_number();
        SCOPED_TRACE(testing::Message() << "piece " << number << " index " << index);
        EXPECT_EQ(piece->at("state").as_int(), 0);
        // The bottom piece sank six steps to land the part; the pieces after it in the list stopped
        // in that same update, a step higher.
        const double sunk = 0.6 * (index == 0 ? 6 : 5);
        EXPECT_NEAR(y, 1610.0 + sunk - 11.0 * static_cast<double>(index), 1e-3);
        const std::vector<long long> frames = frames_at(x, y);
        ASSERT_FALSE(frames.empty());
        if (number == k_core) {
            ++cores;
            EXPECT_EQ(index, 1);
            EXPECT_EQ(frames, std::vector<long long>{k_core_frame});
        } else {
            EXPECT_EQ(number, k_part);
            EXPECT_EQ(frames.front(), k_part_frame);
            if (frames.size() == 2) {
                ++lights;
                EXPECT_EQ(frames.back(), k_light_frame);
            } else {
                EXPECT_EQ(frames.size(), 1u);
            }
        }
    }
    EXPECT_EQ(cores, 1);
    EXPECT_LE(lights, 1);
}

}  // namespace test_last_boss_column_picture
}  // namespace zv::test

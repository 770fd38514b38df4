// The start of area 4 in the running game, through the built zentrovar_headless: a one-player new
// game sent to area 4 (tests/levels/scripts/area4_start.txt). Read by the area's own frame count:
// the reset on frame 1, the entry on frame 2, the build on frame 3 with the props' height corrections
// (seen through --detail's props), the music on frame 10, and the backdrop's wave values every frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_area4_start_run {

using test::count_in;
using test::JsonValue;
using test::read_text;

constexpr int k_last_update = 2031;  // area 4's frame 1 falls on update 2020

class AreaFourStart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(AreaFourStart, TheShaftIsBuiltOnFrameThreeWithItsPropsCorrected) {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --state-every 1 --updates " +
                                std::to_string(k_last_update) + " --input '" + ZV_SCRIPTS_DIR +
                                "/../levels/scripts/area4_start.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

    const std::map<long long, JsonValue> frame = test::states_by_level_frame(read_text("out.txt"), 4);
    for (long long f : {1, 2, 3, 9, 10}) ASSERT_EQ(frame.count(f), 1u) << "no state of frame " << f;

    // Frame 1: the camera at the shaft's foot, the climb begun, nobody in yet.
    const JsonValue& first = frame.at(1);
    EXPECT_EQ(first.at("camera_x").as_number(), 0.0);
    EXPECT_EQ(first.at("camera_y").as_number(), 2730.0);
    EXPECT_EQ(first.at("area_progress").as_int(), 1);
    EXPECT_TRUE(first.at("players").items.empty());
    EXPECT_TRUE(first.at("detail").at("props").items.empty());

    // Frame 2: player 1 drops in at (60, 2860); nothing is built yet.
    const JsonValue& second = frame.at(2);
    ASSERT_EQ(second.at("players").items.size(), 1u);
    EXPECT_EQ(second.at("players").items[0].at("x").as_number(), 60.0);
    EXPECT_EQ(second.at("players").items[0].at("y").as_number(), 2860.0);
    EXPECT_EQ(second.at("boxes").as_int(), 0);

    // Frame 3: 78 boxes, 473 props, 72 level actors, the script's four glows over the hatch and the
    // hidden item (besides the screen shutter, kind 125). A prop recorded at 1225 stands at 1221 and keeps 1225 as base_y;
    // one recorded at 1222 stands at 1218.
    const JsonValue& third = frame.at(3);
    EXPECT_EQ(third.at("boxes").as_int(), 78);
    EXPECT_EQ(third.at("props").as_int(), 473);
    EXPECT_EQ(third.at("actors").as_int() - count_in(third.at("actors_by_kind"), "125"), 77);
    EXPECT_EQ(count_in(third.at("actors_by_kind"), "110"), 28) << "the table's 24 glows and the script's four";
    EXPECT_EQ(count_in(third.at("actors_by_kind"), "124"), 1);
    const std::vector<JsonValue>& props = third.at("detail").at("props").items;
    ASSERT_EQ(props.size(), 473u);
    int at_1225 = 0;
    int at_1222 = 0;
    for (const JsonValue& prop : props) {
        const double base_y = prop.at("base_y").as_number();
        if (base_y == 1225.0) {
            ++at_1225;
            EXPECT_EQ(prop.at("y").as_number(), 1221.0);
        } else if (base_y == 1222.0) {
            ++at_1222;
            EXPECT_EQ(prop.at("y").as_number(), 1218.0);
        }
    }
    EXPECT_GE(at_1225, 1);
    EXPECT_GE(at_1222, 1);

    EXPECT_EQ(frame.at(9).at("music").as_string(), "");
    EXPECT_EQ(frame.at(10).at("music").as_string(), "music_area_4");

    // The backdrop's rows follow camera_y 2730 (2730 / 44, / 1.5 / 44, * 0.5 / 44); the angles grow
    // by 4 and 2 a frame from the game's start.
    for (const auto& [f, state] : frame) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        const std::vector<JsonValue>& wave = state.at("area4_wave").items;
        ASSERT_EQ(wave.size(), 5u);
        EXPECT_EQ(wave[0].as_int(), 62);
        EXPECT_EQ(wave[1].as_int(), 41);
        EXPECT_EQ(wave[2].as_int(), 31);
        EXPECT_EQ(wave[3].as_int(), 4 * f);
        EXPECT_EQ(wave[4].as_int(), 2 * f);
        EXPECT_EQ(state.at("p1_at_top").as_int(), 0);
        EXPECT_EQ(state.at("any_player_at_top").as_int(), 0);
    }
}

}  // namespace test_area4_start_run
}  // namespace zv::headless

// The start of area 2 in the running game, through the built zentrovar_headless: area 1 is played
// through on easy (tests/levels/scripts/area2_start.txt), the shell moves the game on to area 2
// after the stage-clear countdown, and once its status panel has gone player 1 drops in on the
// area's second frame and runs right along the low corridor. Read by the area's own frame count:
// the props and markers come on frame 3, the music on frame 10.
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
namespace test_area2_start_run {

using test::count_in;
using test::JsonValue;
using test::read_text;

constexpr int k_last_update = 10720;  // area 2's frame 1 falls on about update 10176

class AreaTwoStart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(AreaTwoStart, PlayerEntersOnFrameTwoAndTheCameraFollowsAlongTheCorridor) {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --state-every 1 --updates " +
                                std::to_string(k_last_update) + " --input '" + ZV_SCRIPTS_DIR +
                                "/../levels/scripts/area2_start.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

    // The state after each frame of area 2, by the area's frame count.
    const std::map<long long, JsonValue> frame = test::states_by_level_frame(read_text("out.txt"), 2);
    for (long long f : {1, 2, 3, 9, 10, 500}) ASSERT_EQ(frame.count(f), 1u) << "no state of frame " << f;

    // Frame 1: the camera at the corridor's start, low in the level; nobody in yet.
    const JsonValue& first = frame.at(1);
    EXPECT_EQ(first.at("camera_x").as_number(), 0.0);
    EXPECT_EQ(first.at("camera_y").as_number(), 1760.0);
    EXPECT_EQ(first.at("area_progress").as_int(), 0);
    EXPECT_TRUE(first.at("players").items.empty());

    // Frame 2: player 1 drops in at (30, 1900) with what he carried out of area 1; nothing is built.
    const JsonValue& second = frame.at(2);
    ASSERT_EQ(second.at("players").items.size(), 1u);
    const JsonValue& entered = second.at("players").items[0];
    EXPECT_EQ(entered.at("n").as_int(), 1);
    EXPECT_EQ(entered.at("x").as_number(), 30.0);
    EXPECT_EQ(entered.at("y").as_number(), 1900.0);
    EXPECT_EQ(entered.at("lives").as_int(), second.at("carried").at("p1_lives").as_int());
    EXPECT_GT(entered.at("lives").as_int(), 0);
    EXPECT_EQ(second.at("props").as_int(), 0);

    // Frame 3 builds the props and lays the 22 markers.
    const JsonValue& third = frame.at(3);
    EXPECT_GT(third.at("props").as_int(), 0);
    EXPECT_EQ(count_in(third.at("shots_by_type"), "400"), 22);

    // The area's music starts on frame 10.
    EXPECT_EQ(frame.at(9).at("music").as_string(), "");
    EXPECT_EQ(frame.at(10).at("music").as_string(), "music_area_2");

    // Along the corridor: the camera stays at y 1760, only moves right, and keeps a running player
    // 150 px from its left edge; the corridor floor is the runners' lower band.
    double last_camera_x = 0.0;
    int followed = 0;
    for (const auto& [f, state] : frame) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        const double camera_x = state.at("camera_x").as_number();
        EXPECT_EQ(state.at("camera_y").as_number(), 1760.0);
        EXPECT_EQ(state.at("area_progress").as_int(), 0);
        EXPECT_GE(camera_x, last_camera_x);
        last_camera_x = camera_x;
        const auto& players = state.at("players").items;
        if (f < 2) continue;
        ASSERT_EQ(players.size(), 1u);
        const JsonValue& p = players[0];
        const double x = p.at("x").as_number();
        EXPECT_LE(x, camera_x + 300.0);
        if (p.at("state").as_int() == 3 && x > 150.0) {
            EXPECT_EQ(camera_x, x - 150.0);
            ++followed;
        }
        if (p.at("y").as_number() > 1551.0) {
            EXPECT_EQ(state.at("marker_jumps_off").as_int(), 1);
        }
        EXPECT_EQ(state.at("camera_hold_y").as_int(), 0);
    }
    EXPECT_GT(followed, 300) << "the camera followed a running player in too few frames";
    EXPECT_GT(last_camera_x, 400.0);
}

}  // namespace test_area2_start_run
}  // namespace zv::headless

// Area 3's start and first slope in the running game, through the built zentrovar_headless: a
// one-player new game sent to area 3 (tests/levels/scripts/area3_slope.txt), its enemies taken
// away, player 1 running right over the first gap and up the first slope. Read by the area's own
// frame count: the entry on frame 2, the build on frame 3, the music on frame 10, then the first
// step of the camera machine on the player's x and the view's top following him up the slope.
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
namespace test_area3_slope_run {

using test::count_in;
using test::JsonValue;
using test::read_text;

constexpr int k_last_update = 3720;  // area 3's frame 1 falls on update 2020

class AreaThreeSlope : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(AreaThreeSlope, ProgressOnePastX1660AndTheViewFollowsUpTheSlope) {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --state-every 1 --updates " +
                                std::to_string(k_last_update) + " --input '" + ZV_SCRIPTS_DIR +
                                "/../levels/scripts/area3_slope.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

    const std::map<long long, JsonValue> frame = test::states_by_level_frame(read_text("out.txt"), 3);
    for (long long f : {1, 2, 3, 9, 10, 1600}) ASSERT_EQ(frame.count(f), 1u) << "no state of frame " << f;

    // Frame 1: the camera at the start, nobody in yet.
    const JsonValue& first = frame.at(1);
    EXPECT_EQ(first.at("camera_x").as_number(), 0.0);
    EXPECT_EQ(first.at("camera_y").as_number(), 760.0);
    EXPECT_EQ(first.at("area_progress").as_int(), 0);
    EXPECT_TRUE(first.at("players").items.empty());

    // Frame 2: player 1 drops in at (40, 886); nothing is built yet.
    const JsonValue& second = frame.at(2);
    ASSERT_EQ(second.at("players").items.size(), 1u);
    EXPECT_EQ(second.at("players").items[0].at("x").as_number(), 40.0);
    EXPECT_EQ(second.at("players").items[0].at("y").as_number(), 886.0);
    EXPECT_EQ(second.at("boxes").as_int(), 0);
    EXPECT_EQ(second.at("props").as_int(), 0);

    // Frame 3: 16 boxes and the two slopes' 259 steps, every prop, 38 actors besides the screen
    // shutter (kind 125) still opening, and 7 markers.
    const JsonValue& third = frame.at(3);
    EXPECT_EQ(third.at("boxes").as_int(), 275);
    EXPECT_EQ(third.at("props").as_int(), 1005);
    EXPECT_EQ(third.at("actors").as_int() - count_in(third.at("actors_by_kind"), "125"), 38);
    EXPECT_EQ(count_in(third.at("shots_by_type"), "400"), 7);

    EXPECT_EQ(frame.at(9).at("music").as_string(), "");
    EXPECT_EQ(frame.at(10).at("music").as_string(), "music_area_3");

    // The run: progress 0 up to x 1660 with the view's top at 760; from the first frame past it
    // progress 1 and the top follows the climbing player a pixel a frame, never above 590, and
    // rests at 590 once he is past x 2000.
    const int lives = second.at("players").items[0].at("lives").as_int();
    double last_camera_y = 760.0;
    double last_camera_x = 0.0;
    long long first_on_slope = 0;
    long long first_past_2000 = 0;
    bool between = false;  // a frame with the top between its start and its rest
    for (const auto& [f, state] : frame) {
        if (f < 3) continue;
        SCOPED_TRACE(testing::Message() << "frame " << f);
        ASSERT_EQ(state.at("players").items.size(), 1u);
        const JsonValue& p = state.at("players").items[0];
        EXPECT_EQ(p.at("lives").as_int(), lives) << "nothing in this scene hurts him";
        const double x = p.at("x").as_number();
        const double camera_x = state.at("camera_x").as_number();
        const double camera_y = state.at("camera_y").as_number();
        EXPECT_GE(camera_x, last_camera_x);
        EXPECT_LE(x, camera_x + 300.0);
        if (x <= 1660.0) {
            EXPECT_EQ(state.at("area_progress").as_int(), 0);
            EXPECT_EQ(camera_y, 760.0);
        } else {
            if (first_on_slope == 0) first_on_slope = f;
            EXPECT_EQ(state.at("area_progress").as_int(), 1);
            EXPECT_GE(camera_y, 590.0);
            EXPECT_LE(camera_y, last_camera_y) << "the view's top only rises here";
            if (x > 2000.0) {
                if (first_past_2000 == 0) first_past_2000 = f;
                EXPECT_EQ(camera_y, 590.0);
            } else {
                EXPECT_GE(camera_y, last_camera_y - 1.0) << "a pixel a frame";
                EXPECT_LE(p.at("y").as_number() - 120.0, camera_y + 1.0) << "the top keeps up with him";
            }
            if (camera_y > 590.0 && camera_y < 760.0) between = true;
        }
        last_camera_y = camera_y;
        last_camera_x = camera_x;
    }
    EXPECT_GT(first_on_slope, 0) << "never past x 1660";
    EXPECT_GT(first_past_2000, first_on_slope) << "never past x 2000";
    EXPECT_TRUE(between) << "the view's top never eased up the slope";
    EXPECT_EQ(last_camera_y, 590.0);
}

}  // namespace test_area3_slope_run
}  // namespace zv::headless

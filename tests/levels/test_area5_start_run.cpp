// The start of area 5 in the running game, through the built zentrovar_headless: a one-player new
// game sent to area 5 (tests/levels/scripts/area5_start.txt). Read by the area's own frame count:
// the reset on frame 1, the entry on frame 2, the build on frame 3 (boxes, props with the script's
// five pieces, the level actors with the two moved runners, the markers), the music on frame 10,
// and the script's every-frame state: no section yet, no route, the player's left margin.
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
namespace test_area5_start_run {

using test::count_in;
using test::JsonValue;
using test::read_text;

constexpr int k_last_update = 2031;  // area 5's frame 1 falls on update 2020

class AreaFiveStart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

int actors_at(const JsonValue& state, double x, double y) {
    int n = 0;
    for (const JsonValue& a : state.at("detail").at("actors").items)
        if (a.at("x").as_number() == x && a.at("y").as_number() == y) ++n;
    return n;
}

TEST_F(AreaFiveStart, TheCorridorIsBuiltOnFrameThree) {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --state-every 1 --updates " +
                                std::to_string(k_last_update) + " --input '" + ZV_SCRIPTS_DIR +
                                "/../levels/scripts/area5_start.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

    const std::map<long long, JsonValue> frame = test::states_by_level_frame(read_text("out.txt"), 5);
    for (long long f : {1, 2, 3, 9, 10}) ASSERT_EQ(frame.count(f), 1u) << "no state of frame " << f;

    // Frame 1: the camera at the corridor's start, the first step, nobody in yet, nothing built.
    const JsonValue& first = frame.at(1);
    EXPECT_EQ(first.at("camera_x").as_number(), 0.0);
    EXPECT_EQ(first.at("camera_y").as_number(), 240.0);
    EXPECT_EQ(first.at("area_progress").as_int(), 1);
    EXPECT_TRUE(first.at("players").items.empty());
    EXPECT_TRUE(first.at("detail").at("props").items.empty());
    EXPECT_EQ(first.at("boxes").as_int(), 0);

    // Frame 2: player 1 drops in at (40, 390), 2 px beyond the view's left edge allowed.
    const JsonValue& second = frame.at(2);
    ASSERT_EQ(second.at("players").items.size(), 1u);
    const JsonValue& player = second.at("players").items[0];
    EXPECT_EQ(player.at("x").as_number(), 40.0);
    EXPECT_EQ(player.at("y").as_number(), 390.0);
    EXPECT_EQ(player.at("left_margin").as_int(), -2);
    EXPECT_EQ(second.at("boxes").as_int(), 0);

    // Frame 3: 16 boxes, 800 props of the table and the script's five, 141 level actors (besides the
    // screen shutter, kind 125) with the two runners moved, 23 markers.
    const JsonValue& third = frame.at(3);
    EXPECT_EQ(third.at("boxes").as_int(), 16);
    EXPECT_EQ(third.at("props").as_int(), 805);
    EXPECT_EQ(third.at("actors").as_int() - count_in(third.at("actors_by_kind"), "125"), 141);
    EXPECT_EQ(count_in(third.at("shots_by_type"), "400"), 23);
    const std::vector<JsonValue>& props = third.at("detail").at("props").items;
    ASSERT_EQ(props.size(), 805u);
    EXPECT_EQ(props[800].at("kind").as_int(), 99);
    EXPECT_EQ(props[804].at("x").as_number(), 6450.0);
    EXPECT_EQ(props[804].at("y").as_number(), 68.0);
    EXPECT_EQ(props[804].at("base_y").as_number(), 68.0);
    EXPECT_EQ(actors_at(third, 3940, 481), 0);
    EXPECT_EQ(actors_at(third, 3940, 495), 1);
    EXPECT_EQ(actors_at(third, 4111, 495), 0);
    EXPECT_EQ(actors_at(third, 4100, 495), 1);

    EXPECT_EQ(frame.at(9).at("music").as_string(), "");
    EXPECT_EQ(frame.at(10).at("music").as_string(), "music_area_5");

    // The camera has not reached the first section. Nobody is up high at the fork once player 1's
    // take-off point is his own (on the frame he enters it is still the spawn's 0, above the fork's
    // line).
    for (const auto& [f, state] : frame) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        EXPECT_EQ(state.at("area_section_step").as_int(), 0);
        EXPECT_EQ(state.at("area5_route").as_int(), 0);
        EXPECT_EQ(state.at("camera_y").as_number(), 240.0);
        EXPECT_EQ(state.at("p2_in_zone").as_int(), 0);
        if (f >= 3) {
            EXPECT_EQ(state.at("p1_in_zone").as_int(), 0);
        }
    }
}

}  // namespace test_area5_start_run
}  // namespace zv::headless

// The start of area 1 in the running game, through the built zentrovar_headless: a one-player new
// game is played into area 1 (the front end's script) and left alone. Read by the area's own frame
// count: the area is built on its third frame (props, the nine markers, the fly-by and the hidden
// block), the arrival ship is launched on frame 100, player 1 drops in at (120, 70) with the lives
// and weapon carried from the set-up on frame 280 and the area's music starts on frame 310.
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
namespace test_area1_arrival_run {

using test::count_in;
using test::JsonValue;
using test::read_text;

constexpr int k_last_update = 2345;  // area 1 begins at about update 2020

class AreaOneArrival : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(AreaOneArrival, BuildShipPlayerAndMusicComeOnTheirFrames) {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --state-every 1 --updates " +
                                std::to_string(k_last_update) + " --input '" + ZV_FRONTEND_SCRIPTS_DIR +
                                "/new_game_to_area_1.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

    // The state after each frame of area 1, by the area's frame count.
    const std::map<long long, JsonValue> frame = test::states_by_level_frame(read_text("out.txt"), 1);
    for (long long f : {1, 2, 3, 99, 100, 279, 280, 309, 310}) ASSERT_EQ(frame.count(f), 1u) << "no state of frame " << f;

    const JsonValue& first = frame.at(1);
    EXPECT_EQ(first.at("camera_x").as_number(), 0.0);
    EXPECT_EQ(first.at("area_progress").as_int(), 0);
    EXPECT_EQ(first.at("ship_present").as_int(), 1);

    const JsonValue& before_build = frame.at(2);
    EXPECT_EQ(before_build.at("props").as_int(), 0);
    EXPECT_EQ(count_in(before_build.at("shots_by_type"), "400"), 0);
    EXPECT_EQ(count_in(before_build.at("actors_by_kind"), "121"), 0);

    const JsonValue& built = frame.at(3);
    EXPECT_GT(built.at("props").as_int(), 0);
    EXPECT_EQ(count_in(built.at("shots_by_type"), "400"), 9);
    EXPECT_EQ(count_in(built.at("actors_by_kind"), "121"), 1) << "the fly-by";
    EXPECT_EQ(count_in(built.at("actors_by_kind"), "127"), 1) << "the hidden block";
    EXPECT_GE(built.at("actors").as_int() - before_build.at("actors").as_int(), 85 + 2);

    EXPECT_EQ(count_in(frame.at(99).at("shots_by_type"), "446"), 0);
    EXPECT_EQ(count_in(frame.at(100).at("shots_by_type"), "446"), 1) << "the arrival ship";

    EXPECT_TRUE(frame.at(279).at("players").items.empty());
    const std::vector<JsonValue>& players = frame.at(280).at("players").items;
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].at("n").as_int(), 1);
    EXPECT_EQ(players[0].at("lives").as_int(), frame.at(280).at("carried").at("p1_lives").as_int());
    EXPECT_EQ(players[0].at("weapon").as_int(), frame.at(280).at("carried").at("p1_weapon").as_int());
    // Placed at (120, 70) by the script; the players' own pass ran earlier in that update.
    EXPECT_EQ(players[0].at("x").as_number(), 120.0);
    EXPECT_EQ(players[0].at("y").as_number(), 70.0);

    EXPECT_NE(frame.at(309).at("music").as_string(), "music_area_1");
    EXPECT_EQ(frame.at(310).at("music").as_string(), "music_area_1");
    EXPECT_EQ(frame.at(310).at("music_fade").as_number(), 100.0);
}

}  // namespace test_area1_arrival_run
}  // namespace zv::headless

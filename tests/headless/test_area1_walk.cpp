// Area 1 walked through, played by the built zentrovar_headless from the easy playthrough input
// (tests/behaviours/area1_playthrough.input): the new-game keys of the front end, then a run to the
// right with jumps, stops and fire. Player 1 drops in, runs over both pits and up the three slopes to
// the boss arena, which opens once, without sinking below the water's surface. The enemies act on
// the way, so this run checks the level's path and the arena's opening, not survival: lives lost
// are the playthrough test's business.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_area1_walk {

using test::JsonReader;
using test::JsonValue;
using test::read_text;

constexpr int k_updates = 7000;

class Area1Walk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(Area1Walk, FromANewGameToTheOpenArena) {
    const std::string input = ZV_SCRIPTS_DIR "/../behaviours/area1_playthrough.input";
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates " +
                                std::to_string(k_updates) + " --state-every 1 --input '" + input +
                                "' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

    int lines = 0, updates_with_player = 0, entry_update = -1, arena_update = -1, arena_closings = 0;
    long long most_arena_events = 0, previous_progress = 0;
    double furthest_x = 0.0, deepest_y = 0.0, arena_camera_x = 0.0;
    JsonValue last;
    std::istringstream out(read_text("out.txt"));
    for (std::string line; std::getline(out, line);) {
        ++lines;
        JsonValue state = JsonReader::parse(line);
        const int update = static_cast<int>(state.at("update").as_int());
        const long long progress = state.at("area_progress").as_int();
        if (arena_update < 0 && progress == 1) arena_update = update;
        if (previous_progress == 1 && progress != 1) ++arena_closings;
        previous_progress = progress;
        const JsonValue& shots = state.at("shots_by_type");
        for (const std::string& type : shots.keys())
            if (type == "14") most_arena_events = std::max(most_arena_events, shots.at(type).as_int());
        if (progress == 1) arena_camera_x = std::max(arena_camera_x, state.at("camera_x").as_number());
        const std::vector<JsonValue>& players = state.at("players").items;
        if (!players.empty()) {
            ASSERT_EQ(players.size(), 1u) << "update " << update;
            const JsonValue& p = players[0];
            if (entry_update < 0) entry_update = update;
            ++updates_with_player;
            const double x = p.at("x").as_number(), y = p.at("y").as_number();
            ASSERT_LE(y, 203.0) << "player 1 sinks below the water's surface at update " << update << ", x " << x;
            furthest_x = std::max(furthest_x, x);
            deepest_y = std::max(deepest_y, y);
        }
        last = std::move(state);
    }
    ASSERT_EQ(lines, k_updates);
    EXPECT_EQ(last.at("area").as_int(), 1);
    // Player 1 enters at level frame 280 and stays in play to the end.
    ASSERT_GT(entry_update, 0) << "player 1 never entered";
    EXPECT_EQ(updates_with_player, k_updates - entry_update + 1);
    EXPECT_GE(furthest_x, 4420.0);
    // The arena opens once, with one arena event, and the camera stops at its place.
    ASSERT_GT(arena_update, entry_update) << "the arena never opened";
    EXPECT_EQ(arena_closings, 0);
    EXPECT_EQ(last.at("area_progress").as_int(), 1);
    EXPECT_EQ(most_arena_events, 1);
    EXPECT_GE(arena_camera_x, 4270.0);
    EXPECT_GT(deepest_y, 150.0) << "the walk never came down to the floors";
}

}  // namespace test_area1_walk
}  // namespace zv::headless

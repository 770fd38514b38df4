// The start of area 1 in miniature, played through the built zentrovar_headless: the quay's floor
// box and player 1 placed at (120, 70) with 4 lives and weapon 1, as the area-1 script places it,
// and tests/players/area1_start.input (updates counted from the spawn) shifted to the update the
// player is placed in. The state lines show the player drop onto the quay at y 161, run, jump,
// fire and run off the quay's end into the water.
//
// The world passes run in every update that is not paused, the title's as well, so the player is
// placed into the running title scene with `current_area` set to 1; the title's menu answers none of
// the player's keys (it confirms with the pause key, which the script never presses).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_area1_start {

using test::JsonReader;
using test::JsonValue;
using test::read_text;
using test::shifted_script;

constexpr int k_spawn_update = 80;  // after the title has taken over on update 70

// The input script with every line moved from "updates since the spawn" to the tool's updates,
// after the placement lines of the area-1 start.
std::string area1_start_script(const std::string& input) {
    std::ostringstream out;
    out << k_spawn_update << " set current_area 1\n";
    out << k_spawn_update << " box 0 194 817 50 0 1\n";
    out << k_spawn_update << " player 0 120.0 70.0 1 4 0 0 0 0\n";
    out << shifted_script(input, k_spawn_update);
    return out.str();
}

class Area1Start : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;

    // The state line of each asked update counted from the spawn, by that count.
    std::map<int, JsonValue> play(const std::vector<int>& since_spawn, int last) {
        std::ofstream("area1_start.txt") << area1_start_script(read_text(ZV_SCRIPTS_DIR "/../players/area1_start.input"));
        std::string states;
        for (int u : since_spawn) states += (states.empty() ? "" : ",") + std::to_string(u + k_spawn_update - 1);
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates " +
                                    std::to_string(last + k_spawn_update) + " --state " + states +
                                    " --input area1_start.txt > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        std::map<int, JsonValue> by_update;
        std::istringstream lines(read_text("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            const JsonValue state = JsonReader::parse(line);
            by_update[static_cast<int>(state.at("update").as_int()) - k_spawn_update + 1] = state;
        }
        return by_update;
    }
};

TEST_F(Area1Start, ThePlayerLandsRunsJumpsFiresAndWadesInTheWater) {
    // A value of -1 is not checked.
    struct Expect {
        const char* what;
        int update;  // since the spawn
        int state;
        double x, y;
        int pose;
        bool x_beyond;  // x is past the given x rather than equal to it
    };
    const Expect cases[] = {
        {"walked off into the air, drifting right", 1, 7, 120, 71, 0, false},
        {"landed on the quay", 40, 1, 158, 161, 0, false},
        {"running right", 100, 3, 158, 161, 0, true},
        {"standing again", 130, 1, 229, 161, 0, false},
        {"somersaulting straight up", 141, 7, 229, -1, 1, false},
        {"down on the quay where it jumped", 210, 1, 229, 161, 0, false},
        {"firing while standing", 250, 1, 229, 161, 0, false},
        {"running to the quay's end", 300, 3, 229, 161, 0, true},
        {"off the end of the quay", 770, 7, 800, -1, -1, true},
        {"wading in the water", 800, 11, 817, 203, -1, true},
    };
    std::vector<int> updates;
    for (const Expect& e : cases) updates.push_back(e.update);
    const std::map<int, JsonValue> states = play(updates, 800);
    ASSERT_EQ(states.size(), std::size(cases));
    for (const Expect& e : cases) {
        SCOPED_TRACE(testing::Message() << e.what << " (update " << e.update << " since the spawn)");
        const JsonValue& state = states.at(e.update);
        const std::vector<JsonValue>& players = state.at("players").items;
        ASSERT_EQ(players.size(), 1u);
        const JsonValue& p = players[0];
        EXPECT_EQ(p.at("n").as_int(), 1);
        EXPECT_EQ(p.at("state").as_int(), e.state);
        // Whole-pixel steps of 1.2 a frame follow the shared clocks, whose phase at the spawn is
        // the driver's: x may differ by a pixel between drivers, the states may not.
        if (e.x_beyond) {
            EXPECT_GT(p.at("x").as_number(), e.x);
        } else {
            EXPECT_NEAR(p.at("x").as_number(), e.x, 1.0);
        }
        if (e.y >= 0) {
            EXPECT_EQ(p.at("y").as_number(), e.y);
        }
        if (e.pose >= 0) {
            EXPECT_EQ(p.at("pose").as_int(), e.pose);
        }
        EXPECT_EQ(p.at("lives").as_int(), 4);
        EXPECT_EQ(p.at("weapon").as_int(), 1);
        EXPECT_EQ(p.at("dying").as_int(), 0);
        EXPECT_EQ(state.at("death_count").as_int(), 0);
        EXPECT_EQ(state.at("flow_request").as_string(), "none");
    }

    // The jump rises from the quay; the fire block's cadence runs and the default gun's shots fly.
    EXPECT_LT(states.at(141).at("players").items[0].at("y").as_number(), 161.0);
    EXPECT_GT(states.at(141).at("players").items[0].at("vy").as_number(), 0.0);
    EXPECT_GT(states.at(250).at("players").items[0].at("fire_cadence").as_int(), 0);
    EXPECT_GT(states.at(250).at("player_shots").as_int(), 0);
    EXPECT_EQ(states.at(130).at("player_shots").as_int(), 0);
    // Standing ground is the respawn point; in the water the surface is.
    EXPECT_EQ(states.at(40).at("players").items[0].at("respawn_x").as_number(),
              states.at(40).at("players").items[0].at("x").as_number());
    EXPECT_EQ(states.at(40).at("players").items[0].at("respawn_y").as_number(), 161.0);
    EXPECT_EQ(states.at(800).at("players").items[0].at("respawn_y").as_number(), 203.0);
}

}  // namespace test_area1_start
}  // namespace zv::headless

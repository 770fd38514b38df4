// Area 5's upper route in the running game, through the built zentrovar_headless: the one-player
// new game sent to area 5, player 1 running the corridor and taking the upper route at the fork
// (tests/levels/scripts/area5_upper.txt). One run, read every update: the first section built once
// as the camera passes x 2500, the upper route taken past x 3660, the view's top climbing to 120,
// and the miniboss called as the camera passes x 4030, after which the camera is held.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "headless/json_reader.h"
#include "headless/script_files.h"

namespace zv::headless {
namespace {

using test::count_in;
using test::JsonValue;
using test::read_text;

constexpr int k_last_update = 6300;
constexpr int k_section_update = 4582;  // camera_x first above 2500
constexpr int k_upper_update = 5551;    // player 1 past x 3660 above y 310
constexpr int k_halt_update = 5985;     // camera_x first above 4030 on the upper route
constexpr int k_miniboss_kind = 51;

class AreaFiveUpperRoute : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

bool is_actor_list(const JsonValue& line) {
    for (const std::string& key : line.keys())
        if (key == "actors_after_update") return true;
    return false;
}

TEST_F(AreaFiveUpperRoute, TheRunTakesTheUpperRouteAndHaltsAtTheMiniboss) {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --state-every 1 --updates " +
                                std::to_string(k_last_update) + " --actors " + std::to_string(k_section_update - 1) +
                                " --actors " + std::to_string(k_section_update + 1) + " --actors " +
                                std::to_string(k_halt_update) + " --input '" + ZV_SCRIPTS_DIR +
                                "/../levels/scripts/area5_upper.txt' > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

    std::map<int, JsonValue> state;
    std::map<int, std::vector<JsonValue>> actors;
    {
        std::istringstream lines(read_text("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            JsonValue value = test::JsonReader::parse(line);
            if (is_actor_list(value))
                actors[static_cast<int>(value.at("actors_after_update").as_int())] = value.at("actors").items;
            else
                state[static_cast<int>(value.at("update").as_int())] = value;
        }
    }
    for (int u : {k_section_update - 1, k_section_update, k_upper_update - 1, k_upper_update, k_halt_update - 1,
                  k_halt_update, k_last_update}) {
        ASSERT_EQ(state.count(u), 1u) << "no state of update " << u;
        ASSERT_EQ(state.at(u).at("area").as_int(), 5) << "update " << u;
    }
    ASSERT_EQ(actors.size(), 3u);

    // Each step of the run changes once, on its own update, and never goes back.
    int section_changes = 0, progress_changes = 0;
    for (int u = 2021; u <= k_last_update; ++u) {
        const JsonValue& now = state.at(u);
        const JsonValue& before = state.at(u - 1);
        if (now.at("area_section_step").as_int() != before.at("area_section_step").as_int()) ++section_changes;
        if (now.at("area_progress").as_int() != before.at("area_progress").as_int()) ++progress_changes;
    }
    EXPECT_EQ(section_changes, 1);
    EXPECT_EQ(progress_changes, 2);

    // The first section: built in the update after the one whose follow took the camera past 2500;
    // the actors left of x 1600 are marked then and gone from the list by the next update.
    const JsonValue& before_section = state.at(k_section_update - 1);
    const JsonValue& section = state.at(k_section_update);
    EXPECT_LE(state.at(k_section_update - 2).at("camera_x").as_number(), 2500.0);
    EXPECT_GT(before_section.at("camera_x").as_number(), 2500.0);
    EXPECT_EQ(before_section.at("area_section_step").as_int(), 0);
    EXPECT_EQ(section.at("area_section_step").as_int(), 1);
    EXPECT_EQ(section.at("area5_route").as_int(), 0);
    // The section's 10 boxes and one box per step of its 37 slope runs (523 steps).
    EXPECT_EQ(section.at("boxes").as_int() - before_section.at("boxes").as_int(), 10 + 523);
    int left_before = 0, left_after = 0;
    for (const JsonValue& a : actors.at(k_section_update - 1))
        if (a.at("x").as_number() < 1600.0) ++left_before;
    for (const JsonValue& a : actors.at(k_section_update + 1))
        if (a.at("x").as_number() < 1600.0) ++left_after;
    EXPECT_GT(left_before, 0);
    EXPECT_EQ(left_after, 0);

    // The fork: player 1 past x 3660 above y 310 takes the upper route; the view's top climbs by 1.5
    // a frame from 240 to 120 and stays there.
    const JsonValue& upper = state.at(k_upper_update);
    EXPECT_EQ(state.at(k_upper_update - 1).at("area_progress").as_int(), 1);
    EXPECT_EQ(upper.at("area_progress").as_int(), 2);
    ASSERT_EQ(upper.at("players").items.size(), 1u);
    EXPECT_GT(upper.at("players").items[0].at("x").as_number(), 3660.0);
    EXPECT_LT(upper.at("players").items[0].at("y").as_number(), 310.0);
    for (int u = k_upper_update + 1; u < k_halt_update; ++u) {
        const double y = state.at(u).at("camera_y").as_number();
        const double y_before = state.at(u - 1).at("camera_y").as_number();
        EXPECT_EQ(y, y_before > 120.0 ? y_before - 1.5 : y_before) << "update " << u;
    }
    EXPECT_EQ(state.at(k_halt_update - 1).at("camera_y").as_number(), 120.0);

    // The halt: the camera past 4030 calls the miniboss, one kind-51 actor at (3850, 180), its music.
    const JsonValue& halt = state.at(k_halt_update);
    EXPECT_LE(state.at(k_halt_update - 1).at("camera_x").as_number(), 4030.0);
    EXPECT_GT(halt.at("camera_x").as_number(), 4030.0);
    EXPECT_EQ(halt.at("area_progress").as_int(), -1);
    EXPECT_EQ(halt.at("miniboss_music_count").as_int(), 1);
    EXPECT_EQ(halt.at("music").as_string(), "music_miniboss");
    EXPECT_EQ(count_in(halt.at("actors_by_kind"), "51"), 1);
    int miniboss_here = 0;
    for (const JsonValue& a : actors.at(k_halt_update))
        if (a.at("kind").as_int() == k_miniboss_kind && a.at("x").as_number() == 3850.0 &&
            a.at("y").as_number() == 180.0)
            ++miniboss_here;
    EXPECT_EQ(miniboss_here, 1);

    // Then the camera is held: with area_progress -1 it follows nobody. The miniboss has no
    // behaviour yet, so nothing moves the run on (a later issue brings it to life, and its push
    // takes the camera past x 4040, where the upper route is built): the camera stays short of
    // 4040, and the upper route's tables are not built.
    const double held_x = halt.at("camera_x").as_number();
    for (int u = k_halt_update; u <= k_last_update; ++u) {
        const JsonValue& s = state.at(u);
        EXPECT_EQ(s.at("area_progress").as_int(), -1) << "update " << u;
        EXPECT_EQ(s.at("camera_x").as_number(), held_x) << "update " << u;
        EXPECT_EQ(s.at("camera_y").as_number(), 120.0) << "update " << u;
        EXPECT_EQ(s.at("area_section_step").as_int(), 1) << "update " << u;
        EXPECT_EQ(s.at("area5_route").as_int(), 0) << "update " << u;
        EXPECT_EQ(count_in(s.at("actors_by_kind"), "51"), 1) << "update " << u;
    }
    EXPECT_LT(held_x, 4040.0);
    // Player 1 ran on to the right clamp, 300 past the held camera.
    ASSERT_EQ(state.at(k_last_update).at("players").items.size(), 1u);
    EXPECT_EQ(state.at(k_last_update).at("players").items[0].at("x").as_number(), held_x + 300.0);
}

}  // namespace
}  // namespace zv::headless

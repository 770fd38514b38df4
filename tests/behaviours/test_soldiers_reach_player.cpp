// Soldiers against a player who does nothing, in the running game through the built
// zentrovar_headless: a one-player new game on easy into area 1, where player 1 stands still at his
// drop-in point. Once the arrival ship has gone every spawner sends its first soldier, the one
// running left from the nearest spawner reaches him, and he loses a life and comes back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_soldiers_reach_player {

using test::count_in;
using test::JsonReader;
using test::JsonValue;
using test::read_text;

constexpr int k_last_update = 2900;  // area 1 begins at about update 2020

struct Soldier {
    double x, y;
    long long state;
};

class SoldiersReachPlayer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    static std::string run(const std::string& options) {
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render " + options + " --input '" +
                                    ZV_BEHAVIOUR_SCRIPTS_DIR + "/soldiers_reach_still_player.txt' > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        return read_text("out.txt");
    }

    test::PackWorkdir workdir;
};

TEST_F(SoldiersReachPlayer, SpawnersSendSoldiersOnceTheShipHasGoneAndTheFirstKillsTheStillPlayer) {
    // First run: the state after every update of area 1.
    std::map<int, JsonValue> states;
    {
        std::istringstream lines(run("--state-every 1 --updates " + std::to_string(k_last_update)));
        for (std::string line; std::getline(lines, line);) {
            JsonValue state = JsonReader::parse(line);
            if (state.at("area").as_int() == 1 && state.at("screens").at("status_panel").as_int() == 0)
                states[static_cast<int>(state.at("update").as_int())] = std::move(state);
        }
    }
    ASSERT_FALSE(states.empty());

    // The ship's departure, the first life lost and the player's return.
    int ship_gone = 0, struck = 0, back = 0;
    bool ship_seen = false;
    long long lives_before = -1;
    for (const auto& [update, state] : states) {
        const long long ship = state.at("ship_present").as_int();
        if (ship == 1) ship_seen = true;
        if (ship_seen && ship == 0 && ship_gone == 0) ship_gone = update;
        const std::vector<JsonValue>& players = state.at("players").items;
        if (players.empty()) continue;
        const JsonValue& p1 = players.at(0);
        if (lives_before >= 0 && p1.at("lives").as_int() < lives_before && struck == 0) struck = update;
        lives_before = p1.at("lives").as_int();
        if (struck != 0 && back == 0 && update > struck && p1.at("state").as_int() == 1) back = update;
    }
    ASSERT_NE(ship_gone, 0) << "the arrival ship never left";
    ASSERT_NE(struck, 0) << "player 1 never lost a life";
    ASSERT_NE(back, 0) << "player 1 never came back";
    ASSERT_GT(struck, ship_gone);

    const long long spawners = count_in(states.at(ship_gone).at("actors_by_kind"), "7");
    EXPECT_EQ(spawners, 8);
    for (const auto& [update, state] : states) {
        if (update > struck) break;
        ASSERT_EQ(state.at("death_count").as_int(), 0) << update;
        const std::vector<JsonValue>& players = state.at("players").items;
        if (!players.empty()) {
            ASSERT_EQ(players.at(0).at("lives").as_int(), update < struck ? 4 : 3) << update;
        }
    }
    // Struck from the right (the soldier's x beyond his centre line), then counted dead, then back
    // standing at the same spot with one life fewer.
    const JsonValue& hit = states.at(struck).at("players").items.at(0);
    EXPECT_EQ(hit.at("state").as_int(), 13);
    int counted = 0;
    for (int u = struck; u <= back; ++u)
        if (counted == 0 && states.at(u).at("death_count").as_int() == 1) counted = u;
    EXPECT_GT(counted, struck);
    const JsonValue& returned = states.at(back).at("players").items.at(0);
    EXPECT_EQ(returned.at("lives").as_int(), 3);
    EXPECT_EQ(states.at(back).at("death_count").as_int(), 1);
    const JsonValue& standing = states.at(struck - 1).at("players").items.at(0);
    EXPECT_EQ(returned.at("x").as_number(), standing.at("x").as_number());
    EXPECT_EQ(returned.at("y").as_number(), standing.at("y").as_number());

    // Second run: every actor from the ship's departure to the strike, and the spawners' fields as
    // their first wave starts.
    std::string options = "--updates " + std::to_string(struck) + " --detail --state " + std::to_string(ship_gone + 1);
    for (int u = ship_gone; u <= struck; ++u) options += " --actors " + std::to_string(u);
    std::map<int, std::vector<JsonValue>> actors;
    JsonValue wave_start;
    {
        std::istringstream lines(run(options));
        for (std::string line; std::getline(lines, line);) {
            JsonValue value = JsonReader::parse(line);
            bool is_actors = false;
            for (const std::string& key : value.keys()) is_actors = is_actors || key == "actors_after_update";
            if (is_actors) {
                actors[static_cast<int>(value.at("actors_after_update").as_int())] = value.at("actors").items;
            } else {
                wave_start = value;
            }
        }
    }
    ASSERT_EQ(actors.size(), static_cast<size_t>(struck - ship_gone + 1));

    // Every spawner starts a wave of one soldier (easy, one player) in the update after the ship
    // left, and that soldier jumps off at the spawner's own position, towards its side.
    auto soldiers_at = [&](int update) {
        std::vector<Soldier> found;
        for (const JsonValue& a : actors.at(update))
            if (a.at("kind").as_int() == 6) found.push_back({a.at("x").as_number(), a.at("y").as_number(), a.at("state").as_int()});
        return found;
    };
    int waves = 0;
    for (const JsonValue& a : wave_start.at("detail").at("actors").items) {
        if (a.at("kind").as_int() != 7) continue;
        ++waves;
        const double x = a.at("x").as_number();
        const double y = a.at("y").as_number();
        SCOPED_TRACE(testing::Message() << "spawner at " << x);
        EXPECT_EQ(a.at("i3").as_int(), 1);
        EXPECT_EQ(a.at("i2").as_int(), 0);
        EXPECT_EQ(a.at("timer").as_int(), 1);
        const long long jump = a.at("state").as_int() == 1 ? 3 : 4;
        int left_now = 0, there_before = 0;
        for (const Soldier& s : soldiers_at(ship_gone + 1))
            if (s.x == x && s.y == y && s.state == jump) ++left_now;
        for (const Soldier& s : soldiers_at(ship_gone))
            if (s.x == x && s.y == y) ++there_before;
        EXPECT_EQ(left_now, 1);
        EXPECT_EQ(there_before, 0);
    }
    EXPECT_EQ(waves, spawners);

    // Follow the soldier of the nearest left-running spawner (497, 174) update by update: it lands,
    // runs left and stands against player 1 in the update he is struck.
    Soldier runner{497.0, 174.0, 3};
    for (int u = ship_gone + 2; u <= struck; ++u) {
        bool followed = false;
        for (const Soldier& s : soldiers_at(u)) {
            if (std::fabs(s.x - runner.x) <= 2.0 && std::fabs(s.y - runner.y) <= 6.0 && s.x <= runner.x) {
                runner = s;
                followed = true;
                break;
            }
        }
        ASSERT_TRUE(followed) << "lost the first soldier at update " << u;
    }
    EXPECT_EQ(runner.state, 1) << "running left";
    const double centre = standing.at("x").as_number() + 12.0;
    EXPECT_GT(runner.x, centre);
    EXPECT_LT(runner.x - 7.0, centre + 12.0) << "its body reaches the player";
    EXPECT_GE(runner.y + 17.0, standing.at("y").as_number());
}

}  // namespace test_soldiers_reach_player
}  // namespace zv::headless

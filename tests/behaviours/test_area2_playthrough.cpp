// Area 2 played through on easy from a saved slot, by the built zentrovar_headless from
// tests/behaviours/area2_playthrough.input: the slot tests/behaviours/data/area2_easy_1p_save_1.dat
// (written by the game itself when a one-player easy game moved on to area 2; see the README in
// tests/behaviours/data/) is loaded from the title, player 1 runs the low corridor, climbs the
// three shafts with the camera, destroys the boss's four armour parts and its core in the arena,
// walks out, and the status panel hands over to area 3. Lives may be lost; the game must not end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "content/slot_fixture.h"
#include "data/level_table_records.h"
#include "data/level_tables.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_area2_playthrough {

using test::JsonReader;
using test::JsonValue;
using test::read_text;

const std::string k_slot_fixture = ZV_BEHAVIOUR_SCRIPTS_DIR "/../data/area2_easy_1p_save_1.dat";
const std::string k_input = ZV_BEHAVIOUR_SCRIPTS_DIR "/../area2_playthrough.input";

constexpr int k_updates = 13000;
constexpr int k_level_state = 11;
constexpr int k_game_over_state = 17;

// The area's own kinds: crawlers and their pods, the turrets, the drifter nests and their drifters,
// the aimed shooters and the boss's core and armour parts. The run must see them besides the kinds
// the spawn table places.
constexpr int k_first_area2_kind = 13;
constexpr int k_last_area2_kind = 20;

std::set<int> area2_kinds() {
    std::set<int> kinds;
    for (int kind = k_first_area2_kind; kind <= k_last_area2_kind; ++kind) kinds.insert(kind);
    for (const test::Spawn& spawn : test::read_spawns(area2_spawn_table))
        if (spawn.kind != 0) kinds.insert(spawn.kind);  // kind 0: a blank record
    return kinds;
}

// What the run showed, gathered over its state lines.
struct RunLog {
    int lines = 0;
    int first_area = 0;  // the area of the first state line that plays a level
    int first_players_in_play = 0, first_player_count = 0, first_p2_lives = -1;
    int game_over_update = -1, arena_update = -1, defeat_update = -1, area3_update = -1;
    int entry_lives = -1, lives_left = -1;
    std::vector<int> boss_phases;  // each new value of boss_phase, in order
    float lowest_camera_y = 1.0e9f, furthest_camera_x = -1.0e9f;
    std::set<int> kinds_seen;
};

RunLog play() {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates " +
                                std::to_string(k_updates) + " --state-every 1 --input '" + k_input +
                                "' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    RunLog log;
    std::istringstream out(read_text("out.txt"));
    for (std::string line; std::getline(out, line);) {
        ++log.lines;
        const JsonValue state = JsonReader::parse(line);
        const int update = static_cast<int>(state.at("update").as_int());
        const int area = static_cast<int>(state.at("area").as_int());
        const long long game_state = state.at("game_state").as_int();
        if (game_state == k_game_over_state && log.game_over_update < 0) log.game_over_update = update;
        if (area == 3 && log.area3_update < 0) log.area3_update = update;
        if (game_state != k_level_state) continue;
        if (log.first_area == 0) {
            log.first_area = area;
            log.first_players_in_play = static_cast<int>(state.at("players_in_play").as_int());
            log.first_p2_lives = static_cast<int>(state.at("carried").at("p2_lives").as_int());
        }
        if (area != 2) continue;
        const int phase = static_cast<int>(state.at("boss_phase").as_int());
        if (phase != 0 && (log.boss_phases.empty() || log.boss_phases.back() != phase)) log.boss_phases.push_back(phase);
        if (state.at("area_progress").as_int() == 10 && log.arena_update < 0) log.arena_update = update;
        if (state.at("boss_defeat_step").as_int() == 1 && log.defeat_update < 0) log.defeat_update = update;
        log.lowest_camera_y = std::min(log.lowest_camera_y, static_cast<float>(state.at("camera_y").as_number()));
        log.furthest_camera_x = std::max(log.furthest_camera_x, static_cast<float>(state.at("camera_x").as_number()));
        for (const std::string& kind : state.at("kinds_in_view").keys()) log.kinds_seen.insert(std::stoi(kind));
        const std::vector<JsonValue>& players = state.at("players").items;
        if (players.empty()) continue;
        if (log.first_player_count == 0) log.first_player_count = static_cast<int>(players.size());
        const int lives = static_cast<int>(players[0].at("lives").as_int());
        if (log.entry_lives < 0) log.entry_lives = lives;
        log.lives_left = lives;
    }
    return log;
}

// The fixture is a slot the game wrote: a full record of 48 words holding area 2 of a one-player
// game on easy.
TEST(Area2PlaythroughSlot, FixtureHoldsArea2EasyOnePlayer) { test::expect_easy_one_player_slot(k_slot_fixture, 2); }

class Area2Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        std::filesystem::copy_file(k_slot_fixture, "data/save_1.dat");
    }
    test::PackWorkdir workdir;
};

TEST_F(Area2Playthrough, EasyRunFromTheSlotBeatsTheBossAndReachesArea3) {
    const RunLog log = play();
    ASSERT_EQ(log.lines, k_updates);
    EXPECT_EQ(log.game_over_update, -1) << "the game ends at update " << log.game_over_update;

    // The slot was loaded: the first level played is area 2, with player 1 alone.
    EXPECT_EQ(log.first_area, 2);
    EXPECT_EQ(log.first_players_in_play, 1);
    EXPECT_EQ(log.first_player_count, 1);
    EXPECT_EQ(log.first_p2_lives, 0);
    ASSERT_GT(log.entry_lives, 0) << "player 1 never entered area 2";

    // The camera climbed from the corridor (y 1760) to the arena (3550, 540) and the arena opened.
    EXPECT_GT(log.arena_update, 0) << "the arena never opened";
    EXPECT_LE(log.lowest_camera_y, 540.0f);
    EXPECT_GE(log.furthest_camera_x, 3550.0f);

    // The four armour parts fell one after another, then the core died.
    EXPECT_EQ(log.boss_phases, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_GT(log.defeat_update, log.arena_update) << "the boss never died";

    // The walk out and the stage-clear countdown led to area 3 with player 1 still in the game.
    ASSERT_GT(log.area3_update, log.defeat_update) << "area 3 never began";
    EXPECT_GT(log.lives_left, 0);

    // Every area-2 kind came into view at some time during the run.
    for (int kind : area2_kinds()) EXPECT_TRUE(log.kinds_seen.count(kind)) << "kind " << kind << " was never in view";
}

}  // namespace test_area2_playthrough
}  // namespace zv

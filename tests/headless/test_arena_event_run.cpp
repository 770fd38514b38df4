// The area-1 boss-arena event in the running game, through the built zentrovar_headless: a new game
// is played into area 1 (the front end's script), then tests/actors/scripts/area1_arena_event.txt
// places the event, counted from its first update. The state lines show the three stomps and the
// boss_phase steps, the boss of kind 12 at (4560, 59), the rubble, music_boss_1 at full level and
// the event leaving.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_arena_event_run {

using test::JsonReader;
using test::JsonValue;
using test::read_text;
using test::shifted_script;

// Area 1 has begun by then (the new-game run hands over at update 2020).
constexpr int k_event_update = 2101;

// The new-game script, then the event's lines moved from "updates since the event" to the tool's.
std::string arena_script() {
    std::ostringstream out;
    out << read_text(ZV_FRONTEND_SCRIPTS_DIR "/new_game_to_area_1.txt") << '\n';
    out << shifted_script(read_text(ZV_ACTOR_SCRIPTS_DIR "/area1_arena_event.txt"), k_event_update);
    return out.str();
}

class AreaOneArenaEvent : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;

    // The state line of each asked update counted from the event, by that count.
    std::map<int, JsonValue> play(const std::vector<int>& since_event) {
        std::ofstream("area1_arena_event.txt") << arena_script();
        std::string states;
        int last = 0;
        for (int u : since_event) {
            states += (states.empty() ? "" : ",") + std::to_string(u + k_event_update - 1);
            last = std::max(last, u);
        }
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                                    std::to_string(last + k_event_update - 1) + " --state " + states +
                                    " --input area1_arena_event.txt > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        std::map<int, JsonValue> by_update;
        std::istringstream lines(read_text("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            const JsonValue state = JsonReader::parse(line);
            by_update[static_cast<int>(state.at("update").as_int()) - k_event_update + 1] = state;
        }
        return by_update;
    }
};

int count_kind(const JsonValue& state, long long kind) {
    int n = 0;
    for (const JsonValue& a : state.at("detail").at("actors").items) n += a.at("kind").as_int() == kind ? 1 : 0;
    return n;
}

int count_event(const JsonValue& state) {
    int n = 0;
    for (const JsonValue& s : state.at("detail").at("enemy_shots").items) n += s.at("kind").as_int() == 14 ? 1 : 0;
    return n;
}

TEST_F(AreaOneArenaEvent, StompsBossRubbleAndMusicComeOnTheirFrames) {
    // A value of -1 is not checked.
    struct Expect {
        const char* what;
        int update;  // since the event
        int phase;
        int camera_x;
        int boss, rubble, blocks;
        const char* music;
        int event;
    };
    const Expect cases[] = {
        {"before the first stomp", 129, 0, -1, 0, 0, 0, nullptr, 1},
        {"first stomp at frame 130", 130, 1, 4276, 0, 0, 0, nullptr, 1},
        {"waiting for the second", 276, 1, -1, 0, 0, 0, nullptr, 1},
        {"second stomp, 110 after the shake", 277, 2, 4276, 0, 11, 0, nullptr, 1},
        {"the rubble of frames 131 and 132", 279, 2, -1, 0, 33, 0, nullptr, 1},
        {"before the boss", 400, 2, -1, 0, -1, 0, nullptr, 1},
        {"the boss comes", 401, 2, -1, 1, -1, 0, nullptr, 1},
        {"third stomp opens the wall", 424, 3, 4276, 1, -1, 9, "music_boss_1", 1},
        {"still there at frame 159", 453, 3, -1, 1, -1, 9, "music_boss_1", 1},
        {"gone at frame 160", 454, 3, -1, 1, -1, 9, "music_boss_1", 0},
    };
    std::vector<int> updates;
    for (const Expect& e : cases) updates.push_back(e.update);
    const std::map<int, JsonValue> states = play(updates);
    ASSERT_EQ(states.size(), std::size(cases));
    for (const Expect& e : cases) {
        SCOPED_TRACE(testing::Message() << e.what << " (update " << e.update << " since the event)");
        const JsonValue& state = states.at(e.update);
        EXPECT_EQ(state.at("area").as_int(), 1);
        EXPECT_EQ(state.at("boss_phase").as_int(), e.phase);
        if (e.camera_x >= 0) {
            EXPECT_EQ(state.at("camera_x").as_number(), e.camera_x);
        }
        EXPECT_EQ(count_kind(state, 12), e.boss);
        if (e.rubble >= 0) {
            EXPECT_EQ(count_kind(state, 200), e.rubble);
        }
        EXPECT_EQ(count_kind(state, 201), e.blocks);
        if (e.music) {
            EXPECT_EQ(state.at("music").as_string(), e.music);
            EXPECT_EQ(state.at("music_fade").as_number(), 100.0);
        } else {
            EXPECT_NE(state.at("music").as_string(), "music_boss_1");
        }
        EXPECT_EQ(count_event(state), e.event);
        for (const JsonValue& a : state.at("detail").at("actors").items) {
            if (a.at("kind").as_int() != 12 || e.update != 401) continue;
            EXPECT_EQ(a.at("x").as_number(), 4560.0);
            EXPECT_EQ(a.at("y").as_number(), 59.0);
        }
    }
}

}  // namespace test_arena_event_run
}  // namespace zv::headless

// The music test's state in the running game, through the built zentrovar_headless: the title's own
// count, the heard flags by track name, the sounds each update started, and the whole music test
// opened by keys from the title with "stage_clear" played to its end (the title printed between the
// state lines on its exact update).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/boot_test_support.h"
#include "content/options_file.h"
#include "data/globals.h"
#include "data/progress.h"
#include "headless/script_files.h"
#include "shell/base.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_music_test_run {

using test::JsonValue;
using test::read_text;

const std::vector<std::string> k_track_names = {
    "level_1", "level_2", "level_3", "level_4", "level_5", "level_6", "level_7", "boss_1", "boss_2",
    "miniboss", "last_boss_1", "last_boss_2", "stage_clear", "last_boss_clear", "game_over", "title", "ending",
    "boss_show"};

// The {slot, channel} pairs of an update's sounds_started.
std::vector<std::pair<std::string, long long>> sounds_of(const JsonValue& state) {
    std::vector<std::pair<std::string, long long>> sounds;
    for (const JsonValue& s : state.at("sounds_started").items) sounds.emplace_back(s.at("slot").as_string(), s.at("channel").as_int());
    return sounds;
}

class MusicTestRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    // Runs the tool; the whole standard output stays in out.txt.
    static std::map<int, JsonValue> run(const std::string& options, const std::string& script) {
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' " + options + " --input '" + script +
                                    "' > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        return test::states_by_update(read_text("out.txt"));
    }

    test::PackWorkdir workdir;
};

// The readers take the state lines and step over what the game itself printed between them.
TEST(MusicTestLines, TheStateReadersSkipTheLinesThatAreNotJson) {
    const std::map<int, JsonValue> at =
        test::states_by_update("{\"update\":1}\nSTAGE CLEAR\n{\"update\":2}\n\nALL STAGES CLEAR\n{\"update\":3}\n");
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at.at(3).at("update").as_int(), 3);
    EXPECT_TRUE(test::is_json_line("  {\"update\":4}"));
    EXPECT_FALSE(test::is_json_line("GAME OVER"));
    EXPECT_FALSE(test::is_json_line(""));
}

// A clean folder's title: the music test's count runs with the title, the flags read by name, and
// the intro's start of the title music is one sound on the music channel in one update.
TEST_F(MusicTestRun, TheTitleShowsTheMusicTestsCountFlagsAndTheSoundsStarted) {
    std::ofstream("script.txt") << "300 set music_heard_stage_clear 1\n";
    const std::map<int, JsonValue> at = run("--no-render --updates 400 --state-every 1", "script.txt");
    ASSERT_EQ(at.size(), 400u);

    for (int u = 350; u < 400; ++u) {
        ASSERT_EQ(at.at(u + 1).at("music_test_frames").as_int(), at.at(u).at("music_test_frames").as_int() + 1) << u;
        ASSERT_EQ(at.at(u).at("music_heard_frames").as_int(), at.at(u).at("music_test_frames").as_int()) << u;
    }
    EXPECT_EQ(at.at(400).at("music_track").as_string(), "none");  // no track started yet

    const JsonValue& before = at.at(299).at("music_heard");
    const JsonValue& after = at.at(300).at("music_heard");
    EXPECT_EQ(before.keys(), k_track_names);
    for (const std::string& name : k_track_names) {
        EXPECT_EQ(before.at(name).as_int(), 0) << name;
        EXPECT_EQ(after.at(name).as_int(), name == "stage_clear" ? 1 : 0) << name;
    }

    // The intro's music starts once on the music channel (21); its update names it.
    std::vector<int> title_intro_starts;
    for (const auto& [u, state] : at) {
        for (const auto& [slot, channel] : sounds_of(state)) {
            EXPECT_GE(channel, 0) << u;
            EXPECT_LE(channel, 31) << u;
            if (slot == "music_title_intro") {
                EXPECT_EQ(channel, 21) << u;
                title_intro_starts.push_back(u);
            }
        }
    }
    ASSERT_EQ(title_intro_starts.size(), 1u);
    const int start = title_intro_starts.front();
    EXPECT_EQ(at.at(start).at("music").as_string(), "music_title_intro");
    EXPECT_TRUE(at.at(start + 1).at("sounds_started").items.empty());
}

// With a difficulty finished, the keys of tests/frontend/scripts/music_test_stage_clear.txt open the
// music test from the title and play "stage_clear" (Enter at update 1200, 60 updates a second): it
// counts as heard 180 updates later, and its title is printed once, between those two state lines.
TEST_F(MusicTestRun, StageClearPlayedFromTheTitleIsHeardOnItsExactUpdate) {
    init_globals();
    set_option_defaults();
    best_difficulty = u"easy";
    {
        c_base app;
        write_options_file(app);
    }
    init_globals();
    const std::map<int, JsonValue> at =
        run("--no-render --updates 1400 --state-every 1", std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/music_test_stage_clear.txt");
    ASSERT_EQ(at.size(), 1400u);

    EXPECT_EQ(at.at(1199).at("title_page").as_int(), 36);
    EXPECT_EQ(at.at(1199).at("music_test_index").as_int(), 12);
    const std::vector<std::pair<std::string, long long>> want_start = {{"music_stageclear", 21}};
    EXPECT_EQ(sounds_of(at.at(1200)), want_start);
    EXPECT_EQ(at.at(1200).at("music_track").as_string(), "stage_clear");
    EXPECT_EQ(at.at(1200).at("music_test_frames").as_int(), 0);
    EXPECT_EQ(at.at(1379).at("music_heard_frames").as_int(), 179);
    EXPECT_EQ(at.at(1379).at("music_heard").at("stage_clear").as_int(), 0);
    EXPECT_EQ(at.at(1380).at("music_heard").at("stage_clear").as_int(), 1);
    EXPECT_EQ(at.at(1400).at("music_heard").at("stage_clear").as_int(), 1);

    // The printed title: once, after update 1379's line and before update 1380's.
    std::vector<std::string> lines;
    std::istringstream out(read_text("out.txt"));
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    int printed = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (test::is_json_line(lines[k])) continue;
        EXPECT_EQ(lines[k], "STAGE CLEAR");
        ++printed;
        ASSERT_GT(k, 0u);
        ASSERT_LT(k + 1, lines.size());
        EXPECT_EQ(JsonValue(test::JsonReader::parse(lines[k - 1])).at("update").as_int(), 1379);
        EXPECT_EQ(JsonValue(test::JsonReader::parse(lines[k + 1])).at("update").as_int(), 1380);
    }
    EXPECT_EQ(printed, 1);
}

}  // namespace test_music_test_run
}  // namespace zv::headless

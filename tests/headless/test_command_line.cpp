// zentrovar_headless's options: what each sets, and a message naming the option for each bad one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "support/test_host.h"

namespace zv::headless {
namespace test_command_line {

// Takes the list by value so each test can pass a brace list straight in; every call parses a
// fresh argument list and nothing carries over between calls.
CommandLine parse(std::vector<std::string> args) { return parse_command_line(args); }

TEST(CommandLine, OptionsSetTheRun) {
    // Two --state options merge into one set, and --state-every=25 shows the joined NAME=VALUE
    // form beside the separate-word form.
    const CommandLine c = parse({"--updates", "120", "--rate", "50", "--state", "70,80", "--state", "90",
                                 "--state-every=25", "--shot", "60:boot.png", "--shot", "0:first.png"});
    EXPECT_FALSE(c.help);
    EXPECT_EQ(c.run.updates, 120);
    EXPECT_EQ(c.run.rate, 50);
    EXPECT_EQ(c.run.state_updates, (std::set<int>{70, 80, 90}));
    EXPECT_EQ(c.run.state_every, 25);
    // Shots keep the order they were given (60 before 0) and are not sorted by update.
    ASSERT_EQ(c.run.shots.size(), 2u);
    EXPECT_EQ(c.run.shots[0].update, 60);
    EXPECT_EQ(c.run.shots[0].path, "boot.png");
    EXPECT_EQ(c.run.shots[1].update, 0);
    // With no --no-render the render pass stays on, and with no --realtime the speed stays 0.0.
    EXPECT_TRUE(c.run.render);
    EXPECT_EQ(c.run.realtime, 0.0);
}

// A stretch of updates is one item of the list (a run reads every state of its first minutes).
TEST(CommandLine, StateAndActorListsTakeStretches) {
    // The stretch "12-12" gives the single update 12, and "3-4" in --actors expands to both ends.
    const CommandLine c = parse({"--state", "5,8-10", "--state", "12-12", "--actors", "3-4"});
    EXPECT_EQ(c.run.state_updates, (std::set<int>{5, 8, 9, 10, 12}));
    EXPECT_EQ(c.run.actor_updates, (std::set<int>{3, 4}));
    // No --updates is given, so the run lasts to 12, the highest update named in any list.
    EXPECT_EQ(c.run.updates, 12);
}

TEST(CommandLine, UnitsAndGridListsAreAskedByUpdateAndNameTheLastOne) {
    // --units appears in both spellings and both updates land in one set.
    const CommandLine c = parse({"--units", "30", "--units=45", "--grid", "12"});
    EXPECT_EQ(c.run.unit_updates, (std::set<int>{30, 45}));
    EXPECT_EQ(c.run.grid_updates, (std::set<int>{12}));
    // The run length is the highest update of any list: 45 from --units beats 12 from --grid.
    EXPECT_EQ(c.run.updates, 45);
    // The order of the options does not matter: 70 from --grid beats 5 from --units.
    EXPECT_EQ(parse({"--grid", "70", "--units", "5"}).run.updates, 70);
}

TEST(CommandLine, RealtimeTakesAnOptionalSpeed) {
    EXPECT_EQ(parse({"--updates", "5", "--realtime"}).run.realtime, 1.0);
    // A following option is not taken as the speed, so a bare --realtime still means 1.0.
    EXPECT_EQ(parse({"--realtime", "--updates", "5"}).run.realtime, 1.0);
    // A number after --realtime is taken as its speed.
    EXPECT_EQ(parse({"--updates", "5", "--realtime", "2.5"}).run.realtime, 2.5);
    EXPECT_EQ(parse({"--updates", "5", "--realtime=0.5"}).run.realtime, 0.5);
}

TEST(CommandLine, WithoutUpdatesTheRunLastsToTheLastNamedUpdate) {
    // The list's order does not matter: "40,12" lasts to 40, not to the last item written.
    EXPECT_EQ(parse({"--state", "40,12"}).run.updates, 40);
    // A shot's update counts too, so 55 beats the state at 40.
    EXPECT_EQ(parse({"--state", "40", "--shot", "55:x.png"}).run.updates, 55);
    EXPECT_FALSE(parse({"--no-render", "--state", "3"}).run.render);
}

TEST(CommandLine, TheScriptIsReadAndNamesItsLastUpdate) {
    test::TempWorkdir dir;
    // The script is written by a relative name while dir is in scope, and parse reads it by that
    // same name.
    std::ofstream("moves.txt") << "10 key 39 down\n90 key 39 up\n";
    const CommandLine c = parse({"--input", "moves.txt"});
    // Each script line becomes one event, and the last event's update (90) becomes the run length.
    EXPECT_EQ(c.run.script.events.size(), 2u);
    EXPECT_EQ(c.run.updates, 90);
}

// Pairs a refused argument list with a piece of text its error message must contain.
struct BadArgs {
    std::vector<std::string> args;
    const char* says;
};

TEST(CommandLine, BadArgumentsAreRefusedByName) {
    // The message quotes the bad piece, not the whole value: "5,,6" reports the empty item "",
    // "4,0-3" reports the stretch start "0", and "8-11" past update 10 reports 11. An empty list
    // fails only because nothing names an update.
    const BadArgs bad[] = {
        {{"--frames", "10"}, "unknown option \"--frames\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--updates", "10", "extra"}, "unexpected argument \"extra\""},
        {{"--updates"}, "--updates needs a value"},
        {{"--updates", "ten"}, "--updates: \"ten\""},
        {{"--updates", "0"}, "--updates: \"0\""},
        {{"--updates", "-5"}, "--updates: \"-5\""},
        {{"--updates", "12x"}, "--updates: \"12x\""},
        {{"--rate", "30", "--updates", "5"}, "--rate: \"30\""},
        {{"--state", "5,,6"}, "--state: \"\""},
        {{"--state", "0"}, "--state: \"0\""},
        {{"--state", "9-8"}, "--state: \"9-8\" ends before it starts"},
        {{"--state", "4,0-3"}, "--state: \"0\""},
        {{"--updates", "10", "--state", "8-11"}, "--state 11 is after the last update (10)"},
        {{"--actors", "7-x"}, "--actors: \"x\""},
        {{"--updates", "10", "--state", "11"}, "--state 11 is after the last update (10)"},
        {{"--updates", "10", "--shot", "11:x.png"}, "--shot 11 is after the last update (10)"},
        {{"--updates", "10", "--shot", "5"}, "--shot: \"5\""},
        {{"--updates", "10", "--shot", "5:"}, "--shot: \"5:\""},
        {{"--updates", "10", "--shot", "a:x.png"}, "--shot: \"a\""},
        {{"--updates", "10", "--state-every", "0"}, "--state-every: \"0\""},
        {{"--updates", "10", "--realtime", "0"}, "--realtime: \"0\""},
        {{"--updates", "10", "--realtime", "fast"}, "--realtime: \"fast\""},
        {{"--updates", "10", "--no-render", "--shot", "5:x.png"}, "--shot needs the render pass"},
        {{"--no-render=yes", "--updates", "3"}, "--no-render takes no value"},
        {{"--input", "a.txt", "--input", "b.txt"}, "--input given twice"},
        {{}, "--updates is missing"},
        {{"--updates", "10", "--units", "11"}, "--units 11 is after the last update (10)"},
        {{"--updates", "10", "--units", "0"}, "--units: \"0\""},
        {{"--updates", "10", "--grid", "11"}, "--grid 11 is after the last update (10)"},
        {{"--updates", "10", "--grid", "x"}, "--grid: \"x\""},
    };
    for (const BadArgs& b : bad) {
        std::string joined;
        // The joined arguments label the trace, so a failure names its case.
        for (const std::string& a : b.args) joined += a + " ";
        SCOPED_TRACE(joined);
        try {
            parse(b.args);
            // If parse returns, the case was accepted and the test fails.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            // Only a substring is checked, so the message may carry more text around it. An
            // exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, AMissingScriptIsAScriptErrorNamingTheFile) {
    // A missing script file throws ScriptError, not UsageError, and the message must contain the
    // path as it was given.
    try {
        parse({"--updates", "5", "--input", "/no/such/moves.txt"});
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/moves.txt"), std::string::npos) << e.what();
    }
}

TEST(CommandLine, HelpListsTheStateKeysAndPadButtons) {
    EXPECT_TRUE(parse({"--help"}).help);
    const std::string help = help_text();
    // The words cover each part of the help: options, state keys, pad button masks, the script
    // line shapes and the shapes of the --units and --grid output.
    for (const char* word : {"--updates", "--realtime", "game_state", "title_cursor", "boxes_active", "music", "start 0x0010",
                             "lb 0x0100", "UPDATE field KIND NAME VALUE", "  boxes ", "ach_let_them_crawl", "ach_boss_3_killed",
                             "miniboss_music_count", "net_miniboss_3_killed", "area4_wave", "any_player_at_top",
                             "hidden_weapon_found_2", "base_y", "--units U", "--grid U",
                             "UPDATE unit X Y SIDE WAKE", "UPDATE cells CX CY W H VALUE", "UPDATE prop KIND X Y", "quadropod_kills", "astar_search_id"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace test_command_line
}  // namespace zv::headless

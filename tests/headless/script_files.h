// Files around a run of the headless tool: reading what it wrote, its state lines by update, and
// moving a script whose updates count from an event to the tool's own updates.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {

inline std::string read_text(const std::string& path) { return read_whole_file(path); }

// The tool's JSON lines begin with '{'; the game's own lines on the standard output (the music
// test's titles) fall between them and are not state.
inline bool is_json_line(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first != std::string::npos && line[first] == '{';
}

// The state lines of a run's output, by their update (other JSON lines, such as draw records, are
// kept under their update too: a run that asks for both reads them apart; lines that are not JSON
// are left out).
inline std::map<int, JsonValue> states_by_update(const std::string& output) {
    std::map<int, JsonValue> at;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!is_json_line(line)) continue;
        JsonValue state = JsonReader::parse(line);
        at[static_cast<int>(state.at("update").as_int())] = state;
    }
    return at;
}

// What one run of the headless tool printed: its state lines and its draw records, by update.
struct RunLines {
    std::map<int, JsonValue> states;
    std::map<int, JsonValue> draws;
};

// Runs the built zentrovar_headless in the current folder with `options` and the script, and reads
// its output apart into state lines and draw records (lines that are not JSON are left out).
inline RunLines run_headless(const std::string& options, const std::string& script) {
    const std::string command =
        std::string("'") + ZV_HEADLESS_PROGRAM + "' " + options + " --input '" + script + "' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    RunLines lines;
    std::istringstream out(read_text("out.txt"));
    for (std::string line; std::getline(out, line);) {
        if (!is_json_line(line)) continue;
        JsonValue value = JsonReader::parse(line);
        bool is_draws = false;
        for (const std::string& key : value.keys()) is_draws = is_draws || key == "draws_after_update";
        if (is_draws) {
            lines.draws[static_cast<int>(value.at("draws_after_update").as_int())] = value;
        } else {
            lines.states[static_cast<int>(value.at("update").as_int())] = value;
        }
    }
    return lines;
}

// The state lines of a run in which an area plays, by that area's level frame: only the updates
// in which the area runs as a level (game state 11, no status panel in front of it).
inline std::map<long long, JsonValue> states_by_level_frame(const std::string& output, int area) {
    std::map<long long, JsonValue> frame;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!is_json_line(line)) continue;
        JsonValue state = JsonReader::parse(line);
        if (state.at("area").as_int() != area || state.at("screens").at("status_panel").as_int() != 0 ||
            state.at("game_state").as_int() != 11)
            continue;
        const long long f = state.at("level_frame").as_int();
        frame.emplace(f, std::move(state));
    }
    return frame;
}

// The script's lines, comments dropped, with update n (counted from 1) moved to first + n - 1.
inline std::string shifted_script(const std::string& script, int first) {
    std::ostringstream out;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        int update = 0;
        if (!(words >> update)) continue;
        std::string rest;
        std::getline(words, rest);
        out << update + first - 1 << rest << '\n';
    }
    return out.str();
}

}  // namespace zv::test

// Files around a run of the headless tool: reading what it wrote, its state lines by update, and
// moving a script whose updates count from an event to the tool's own updates.
#pragma once

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "headless/json_reader.h"

namespace zv::test {

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The state lines of a run's output, by their update (other lines, such as draw records, are kept
// under their update too: a run that asks for both reads them apart).
inline std::map<int, JsonValue> states_by_update(const std::string& output) {
    std::map<int, JsonValue> at;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        JsonValue state = JsonReader::parse(line);
        at[static_cast<int>(state.at("update").as_int())] = state;
    }
    return at;
}

// The state lines of a run in which an area plays, by that area's level frame: only the updates
// in which the area runs as a level (game state 11, no status panel in front of it).
inline std::map<long long, JsonValue> states_by_level_frame(const std::string& output, int area) {
    std::map<long long, JsonValue> frame;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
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

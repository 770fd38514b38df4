// What the route bots share of their command lines: whole-number options, the title's keys, and an
// earlier input's keys played first (--prefix INPUT:U).
#pragma once

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv::headless {

inline int parse_whole_number(const char* s, const char* what) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (*s == '\0' || *end != '\0') throw std::runtime_error(std::string("not a whole number for ") + what + ": " + s);
    return static_cast<int>(v);
}

// The title's keys: load the slot (its entry is preselected) and confirm.
inline std::vector<std::string> title_keys() { return {"700 key 13 down", "701 key 13 up", "880 key 13 down", "881 key 13 up"}; }

// The key lines of INPUT up to update U, from "INPUT:U", comments left out; `held` hears each key's
// last state. With `powerups`, power-up lines are kept too. Throws std::runtime_error when the text
// is not INPUT:U, INPUT cannot be read, or a line up to U is anything else.
inline std::vector<std::string> read_key_prefix(const std::string& prefix, const std::function<void(int code, bool down)>& held,
                                                bool powerups = false) {
    const auto colon = prefix.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("--prefix wants INPUT:UPDATE");
    const int upto = parse_whole_number(prefix.c_str() + colon + 1, "--prefix");
    std::ifstream in(prefix.substr(0, colon));
    if (!in) throw std::runtime_error("cannot read " + prefix.substr(0, colon));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        const std::string text = line.substr(0, line.find('#'));
        std::istringstream words(text);
        int u = 0, code = 0;
        std::string what, way;
        if (!(words >> u >> what) || u > upto) continue;
        if (powerups && what == "powerup") {
            lines.push_back(text);
            continue;
        }
        if (what != "key" || !(words >> code >> way) || (way != "down" && way != "up"))
            throw std::runtime_error("the prefix holds more than keys: " + line);
        lines.push_back(text);
        held(code, way == "down");
    }
    return lines;
}

}  // namespace zv::headless

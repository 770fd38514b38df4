// Files around a run of the headless tool: reading what it wrote, and moving a script whose updates
// count from an event to the tool's own updates.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace zv::test {

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

// Two copies of the game meeting online on one machine, for the two-copy tests: each a
// zentrovar_headless process in a folder of its own (its online.ini naming its port, its persona
// and the other's address on 127.0.0.1), its output in the folder's out.txt, read as it goes.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {

// A running copy of the tool, its output in its folder's out.txt.
struct Copy {
    pid_t pid = -1;
    std::string folder;
    std::streamoff read_up_to = 0;  // the output read so far by next_lines
};

inline Copy start_copy(const std::string& folder, const std::vector<std::string>& args) {
    Copy copy;
    copy.folder = folder;
    copy.pid = fork();
    if (copy.pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        if (!std::freopen("out.txt", "w", stdout) || !std::freopen("err.txt", "w", stderr)) _exit(121);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ZV_HEADLESS_PROGRAM));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZV_HEADLESS_PROGRAM, argv.data());
        _exit(122);
    }
    return copy;
}

inline void kill_copy(Copy& copy) {
    if (copy.pid <= 0) return;  // ended already (never -1: that would be every process)
    kill(copy.pid, SIGKILL);
    int status = 0;
    waitpid(copy.pid, &status, 0);
    copy.pid = -1;
}

// The whole lines the copy has printed since the last look (it flushes each line as it goes).
inline std::vector<std::string> next_lines(Copy& copy) {
    std::vector<std::string> lines;
    std::ifstream out(copy.folder + "/out.txt", std::ios::binary);
    out.seekg(copy.read_up_to);
    for (std::string line; std::getline(out, line);) {
        if (out.eof()) break;  // not yet a whole line
        copy.read_up_to += static_cast<std::streamoff>(line.size() + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Watches the copy's state lines until `done` holds for one (true), or `seconds` have passed or the
// copy has ended (false).
template <typename Done>
inline bool watch_copy(Copy& copy, double seconds, Done&& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        for (const std::string& line : next_lines(copy)) {
            if (line.rfind("{\"update\":", 0) == 0 && done(test::JsonReader::parse(line))) return true;
        }
        int status = 0;
        if (waitpid(copy.pid, &status, WNOHANG) == copy.pid) {
            copy.pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The lines of a copy's output that start with `key`, by its value (the update they follow).
inline std::map<int, test::JsonValue> lines_by(const std::string& text, const std::string& key) {
    std::map<int, test::JsonValue> at;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.rfind("{\"" + key + "\":", 0) != 0) continue;
        // A killed copy may leave its last line cut short: that line is not read.
        try {
            JsonValue value = test::JsonReader::parse(line);
            at[static_cast<int>(value.at(key).as_int())] = value;
        } catch (const std::exception&) {
            continue;
        }
    }
    return at;
}

inline void write_copy_folder(const std::string& folder, const std::string& persona, int port, int other_port) {
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::create_symlink(built_pack(), folder + "/data/content.pak");
    std::ofstream(folder + "/online.ini") << "enabled = 1\npersona = " << persona << "\nport = " << port
                                          << "\nlobby_addresses = 127.0.0.1:" << other_port
                                          << "\nkeep_running_unfocused = 1\n";
}

// Ports of this process's own, so that two runs of a test on one machine do not meet: `slot` picks
// one of the test program's pairs.
inline int copies_port(int slot) { return 20000 + static_cast<int>(getpid() % 2500) * 16 + slot * 8; }

}  // namespace zv::test

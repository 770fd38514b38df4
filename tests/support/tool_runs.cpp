/*
 * Caches runs of an external command by what the working folder held before them. run_tool lists
 * the folder and keys on the command plus that listing. On a hit it replays the recorded removals
 * and file contents instead of running. On a miss it runs the command with std::system and records
 * how the listing after differs from the one before. The cache lives in a function-local static
 * map for the life of the process.
 */
#include "support/tool_runs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace zv::test {
namespace {

namespace fs = std::filesystem;


// FNV-1a over the bytes: tells files apart, the names and sizes are compared whole anyway.
std::uint64_t fingerprint(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    // Each byte is xored in and then multiplied, wrapping modulo 2^64.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// What the working folder holds: every file below it by its path, as "file <size> <fingerprint>"
// or "link <target>" (the content pack is a link to the build's).
std::map<std::string, std::string> folder_listing() {
    // An ordered map, so the listing and the key built from it are the same whatever order the
    // directory is walked in; directories themselves are not listed.
    std::map<std::string, std::string> listing;
    for (auto it = fs::recursive_directory_iterator("."); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        // Checked before is_regular_file, which follows links, so a link to a file is recorded by
        // its target and not its content.
        if (it->is_symlink()) {
            listing[path.generic_string()] = "link " + fs::read_symlink(path).generic_string();
        } else if (it->is_regular_file()) {
            const std::string bytes = read_whole_file(path.string());
            listing[path.generic_string()] =
                "file " + std::to_string(bytes.size()) + ' ' + std::to_string(fingerprint(bytes));
        }
    }
    return listing;
}

struct FinishedRun {
    int status = 0;
    std::map<std::string, std::string> written;  // path -> the bytes the run left there
    std::vector<std::string> removed;
};

std::map<std::string, FinishedRun>& finished_runs() {
    static std::map<std::string, FinishedRun> runs;
    return runs;
}

int runs_made = 0;

std::string run_key(const std::string& command, const std::map<std::string, std::string>& listing) {
    std::string key = command;
    for (const auto& [path, what] : listing) key += '\n' + path + ' ' + what;
    return key;
}

}  // namespace

int run_tool(const std::string& command) {
    const std::map<std::string, std::string> before = folder_listing();
    const std::string key = run_key(command, before);
    auto found = finished_runs().find(key);
    if (found != finished_runs().end()) {
        const FinishedRun& run = found->second;
        // Removals come first, then every written file is recreated with its parent folders and
        // exactly the recorded bytes.
        for (const std::string& path : run.removed) fs::remove(path);
        for (const auto& [path, bytes] : run.written) {
            const fs::path parent = fs::path(path).parent_path();
            if (!parent.empty()) fs::create_directories(parent);
            std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        return run.status;
    }

    FinishedRun run;
    run.status = std::system(command.c_str());
    ++runs_made;
    const std::map<std::string, std::string> after = folder_listing();
    for (const auto& [path, what] : after) {
        const auto was = before.find(path);
        if (was == before.end() || was->second != what) {
            if (what.rfind("link ", 0) == 0) continue;  // the runs make no links; nothing to hand on
            run.written[path] = read_whole_file(path);
        }
    }
    for (const auto& [path, what] : before)
        if (!after.count(path)) run.removed.push_back(path);
    finished_runs().emplace(key, std::move(run));
    // Looked up again because run was moved into the map.
    return finished_runs().at(key).status;
}

int tool_runs_made() { return runs_made; }

std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // Opened at the end, so tellg gives the size; the resize to gcount trims the buffer if fewer
    // bytes arrive.
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace zv::test

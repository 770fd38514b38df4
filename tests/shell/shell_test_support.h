// Small helpers shared by the shell's tests: a recorder of the passes the life-cycle operations
// name, and one sound cut out of the placeholder content pack.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/asset_catalogue.h"
#include "content/pack.h"
#include "data/globals.h"
#include "platform/graphics.h"
#include "shell/trace.h"
#include "support/recorded_drawing.h"
#include "support/test_host.h"

namespace zv::test {

// While alive, records every pass the shell names, in order. stand_in, when set, is called with
// each pass as it is named, before the pass runs: a test's stand-in for a pass whose own body
// has not landed (a script that moves the camera, say).
class PassRecorder {
public:
    PassRecorder() {
        active() = this;
        shell_trace_sink = [](const char* pass) {
            PassRecorder* recorder = active();
            recorder->passes.emplace_back(pass);
            if (recorder->stand_in) recorder->stand_in(pass);
        };
    }
    ~PassRecorder() {
        shell_trace_sink = nullptr;
        active() = nullptr;
    }
    PassRecorder(const PassRecorder&) = delete;
    PassRecorder& operator=(const PassRecorder&) = delete;

    std::vector<std::string> passes;
    std::function<void(const std::string&)> stand_in;

private:
    static PassRecorder*& active() {
        static PassRecorder* recorder = nullptr;
        return recorder;
    }
};

// The build folder's placeholder pack (tests run in the build folder).
inline std::string content_pack_file() { return (std::filesystem::current_path() / "data" / "content.pak").string(); }

// Writes the pack entry of that file name, put back into file order, to out_path; false when the
// pack or the entry is missing.
inline bool copy_pack_entry(const std::string& pack_file, const char* name, const std::string& out_path) {
    const int entry = find_entry(name);
    if (entry < 0) return false;
    long long offset = 0;
    for (int i = 0; i < entry; ++i) offset += pack_entries[static_cast<size_t>(i)].size;
    const int size = pack_entries[static_cast<size_t>(entry)].size;
    std::ifstream in(pack_file, std::ios::binary);
    if (!in) return false;
    in.seekg(offset);
    std::vector<uint8_t> stored(static_cast<size_t>(size)), file(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(stored.data()), size)) return false;
    unscramble_entry(stored.data(), file.data(), size);
    std::ofstream out(out_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), size);
    return static_cast<bool>(out);
}

}  // namespace zv::test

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
#include "support/test_host.h"

namespace zv::test {

// A clean world that draws straight into the window's render device, plain state, with the draw
// record on. Derived fixtures call this SetUp first and stop when it failed.
class RecordedDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        init_globals();
        fw_render_device = fw_graphics_device;
        fw_set_matrix(1, 0, 0, 1, 0, 0);
        fw_set_color(255, 255, 255);
        fw_set_alpha(1.0f);
        fw_draw_record_clear();
        fw_draw_record_enable(true);
    }
    void TearDown() override {
        fw_draw_record_enable(false);
        fw_draw_record_clear();
        // Draw what is queued and let the test's images go while the GL context is still there.
        fw_flush_graphics();
        init_globals();
        fw_render_device = nullptr;
    }
};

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

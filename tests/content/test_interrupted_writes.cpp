// A save that cannot be finished (here the disk fills up: the process may write no more than a
// few bytes to any file) leaves the previous file whole and no half-written file beside it.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/graphics_settings.h"
#include "content/options_file.h"
#include "content/save_slots.h"
#include "content/settings.h"
#include "settings_files_support.h"
#include "shell/base.h"

namespace zv {
namespace test_interrupted_writes {

using test::file_bytes;
using test::put_file;

// While alive, no file may grow past `bytes`: writes beyond it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

std::vector<std::string> folder_listing() {
    std::vector<std::string> names;
    for (const char* folder : {".", "data"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().lexically_normal().string());
    std::sort(names.begin(), names.end());
    return names;
}

class InterruptedWrites : public test::SettingsFilesTest {};

TEST_F(InterruptedWrites, TheOldFileStaysWhole) {
    c_base app;
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> save;
    };
    const std::vector<Case> cases = {
        {"graphics.ini", "graphics.ini", [] { write_graphics_ini(); }},
        {"options.dat", "data/options.dat", [&] { write_options_file(app); }},
        {"both settings files", "graphics.ini", [&] { save_settings(app); }},
        {"a slot emptied", "data/save_2.dat", [&] { write_save_slot(app, save_slot_path(2), u"short"); }},
        {"a game saved", "data/save_2.dat", [&] { write_save_slot(app, save_slot_path(2), u"full"); }},
    };
    std::vector<uint8_t> old_bytes(300);
    for (size_t i = 0; i < old_bytes.size(); ++i) old_bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_file(c.path, old_bytes);
        const auto listing = folder_listing();
        {
            FileSizeLimit full_disk(4);
            EXPECT_THROW(c.save(), c_StreamError);
        }
        EXPECT_EQ(file_bytes(c.path), old_bytes);
        EXPECT_EQ(folder_listing(), listing);
        // With room again the same save goes through.
        c.save();
        EXPECT_NE(file_bytes(c.path), old_bytes);
    }
}

}  // namespace test_interrupted_writes
}  // namespace zv

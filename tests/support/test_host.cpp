#include "support/test_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/error.h"
#include "platform/host.h"

namespace zv::test {

bool open_test_host() {
    if (fw_host_is_open()) return true;
    HostOptions options;
    options.hidden = true;
    options.manual_clock = true;
    return fw_host_open(options);
}

FatalErrorsThrow::FatalErrorsThrow() : previous_(fw_set_fatal_handler(fw_throw_fatal)) {}
FatalErrorsThrow::~FatalErrorsThrow() { fw_set_fatal_handler(previous_); }

TempWorkdir::TempWorkdir() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "zv-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
    fs::current_path(path_);
}

TempWorkdir::~TempWorkdir() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

}  // namespace zv::test

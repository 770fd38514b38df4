// The runs a test process makes once: the same command in a folder holding the same files hands
// back the first run's status and files; anything different in the folder runs it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/test_host.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_tool_runs {

namespace fs = std::filesystem;

// Counts its runs in a file outside the working folder, copies the input into two outputs (one in
// a subfolder), removes a scratch file and fails with status 3.
std::string counting_command(const std::string& counter) {
    return "echo run >> '" + counter + "'; mkdir -p out; cat in.txt > copy.txt; cat in.txt > out/copy.txt; "
           "rm -f scratch.txt; exit 3";
}

int runs_counted(const std::string& counter) {
    std::ifstream in(counter);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

class ToolRuns : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        counter_ = (fs::temp_directory_path() / ("zv-tool-runs-" + std::to_string(getpid()) + "-" + test)).string();
        fs::remove(counter_);
    }
    void TearDown() override { fs::remove(counter_); }

    // In a fresh folder holding in.txt (with `input`) and scratch.txt, runs the command.
    int run_in_fresh_folder(const std::string& input) {
        TempWorkdir folder;
        std::ofstream("in.txt") << input;
        std::ofstream("scratch.txt") << "scratch";
        const int status = run_tool(counting_command(counter_));
        copy_ = read_whole_file("copy.txt");
        sub_copy_ = read_whole_file("out/copy.txt");
        scratch_left_ = fs::exists("scratch.txt");
        return status;
    }

    std::string counter_, copy_, sub_copy_;
    bool scratch_left_ = true;
};

TEST_F(ToolRuns, TheSameCommandOnTheSameFilesRunsOnceAndHandsBackItsFiles) {
    const int made_before = tool_runs_made();
    const int first = run_in_fresh_folder("alpha");
    EXPECT_EQ(copy_, "alpha");
    const int second = run_in_fresh_folder("alpha");
    EXPECT_EQ(runs_counted(counter_), 1);
    EXPECT_EQ(tool_runs_made(), made_before + 1);
    EXPECT_EQ(second, first);
    EXPECT_NE(first, 0) << "the failing status is handed back too";
    EXPECT_EQ(copy_, "alpha");
    EXPECT_EQ(sub_copy_, "alpha") << "a file in a subfolder the run made";
    EXPECT_FALSE(scratch_left_) << "a file the run removed";
}

TEST_F(ToolRuns, AFileOfTheFolderChangedRunsTheCommandAgain) {
    run_in_fresh_folder("alpha");
    run_in_fresh_folder("alphb");  // same size, other contents
    EXPECT_EQ(runs_counted(counter_), 2);
    EXPECT_EQ(copy_, "alphb");
}

}  // namespace test_tool_runs
}  // namespace zv::test

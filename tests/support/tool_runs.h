// Runs of a built program (zentrovar_headless) from the tests, each made once per test process.
//
// The game is deterministic: the same command in a working folder holding the same files writes
// the same output. The checks of one scene or playthrough each ask for the same run, and ctest runs
// a suite in one process, so the first asking plays it and the others get its result: the exit
// status, and every file the run wrote or changed in the working folder (its state lines, error
// output, pictures, save slots), written back into theirs as the run left them.
#pragma once

#include <string>
#include "support/tool_runs.h"

namespace zv::test {

// zv::test::run_tool(command) in the current folder, or the files and status of the same command run
// earlier in this process in a folder holding the same files (names, sizes and contents; a link is
// told by where it points).
int run_tool(const std::string& command);

// How many run_tool calls actually ran their command in this process.
int tool_runs_made();

// The whole file at `path` (empty when it cannot be read), read in one piece: the runs' outputs
// are tens of megabytes.
std::string read_whole_file(const std::string& path);

}  // namespace zv::test

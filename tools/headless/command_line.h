// zentrovar_headless's command line: the options, their checks and the help text.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "runner.h"

namespace zv::headless {

// A bad option or value; the message names it. The tool exits with code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool help = false;
    RunOptions run;
};

// Reads the arguments after the program name; reads and checks the --input script too (a
// ScriptError for a bad one). Throws UsageError.
CommandLine parse_command_line(const std::vector<std::string>& args);

std::string help_text();

}  // namespace zv::headless

// zentrovar_headless: the real game in a hidden window on the manual clock, with scripted input,
// its state as JSON lines on stdout and its picture as PNG files. See --help.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command_line.h"
#include "platform/error.h"
#include "runner.h"

int main(int argc, char** argv) {
    using namespace zv::headless;
    CommandLine line;
    try {
        line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "zentrovar_headless: %s (see --help)\n", e.what());
        return 2;
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "zentrovar_headless: %s\n", e.what());
        return 2;
    }
    if (line.help) {
        std::fputs(help_text().c_str(), stdout);
        return 0;
    }
    // As in the game, a runtime exception nothing catches ends the run as a fatal error.
    return zv::fw_run_guarded([&] { return run_headless(line.run); });
}

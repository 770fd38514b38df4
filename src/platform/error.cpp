/*
 * Routes fatal errors: fw_fatal prints the message, calls the replaceable handler, and exits with
 * status 1 if the handler returns. fw_set_fatal_handler returns the previous handler so the caller
 * can restore it.
 */
#include "platform/error.h"

#include <cstdio>
#include <cstdlib>

namespace zv {

namespace {

[[noreturn]] void exit_with_failure(const std::string&) { std::exit(1); }

FatalHandler fatal_handler = exit_with_failure;

}  // namespace

FatalHandler fw_set_fatal_handler(FatalHandler handler) {
    FatalHandler previous = fatal_handler;
    // A null handler restores the default, so fatal_handler is never null.
    fatal_handler = handler ? handler : exit_with_failure;
    return previous;
}

void fw_throw_fatal(const std::string& message) { throw c_FatalError(message); }

void fw_fatal(const std::string& message) {
    std::printf("Pellox Runtime Error : %s\n", message.c_str());
    std::fflush(stdout);
    fatal_handler(message);
    std::exit(1);  // a handler that returned anyway
}

void fw_fatal(const String& message) { fw_fatal(string_to_utf8(message)); }

int fw_run_guarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const c_PelloxException&) {
        fw_fatal(std::string("Uncaught Pellox Exception"));
    }
}

void print_line(const String& text) {
    std::string utf8 = string_to_utf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace zv

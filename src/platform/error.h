// Fatal errors and the runtime's exceptions.
//
// A fatal error prints "Pellox Runtime Error : " and its message to the standard output and ends
// the program with a non-zero code. A stream error (reading past the end of a file, a failed write)
// is an exception the game may catch; one that nothing catches ends the program the same way with
// the message "Uncaught Pellox Exception".
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/runtime.h"

namespace zv {

class c_PelloxException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by the file streams: a read past the end or a write that did not complete.
class c_StreamError : public c_PelloxException {
public:
    using c_PelloxException::c_PelloxException;
};

// Ends the program with the runtime's fatal message. Never returns.
[[noreturn]] void fw_fatal(const std::string& message);
[[noreturn]] void fw_fatal(const String& message);

// What a fatal error does after printing. The default exits with code 1; tests install one that
// throws c_FatalError so that the message can be checked in-process. A handler must not return.
class c_FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
using FatalHandler = void (*)(const std::string& message);
FatalHandler fw_set_fatal_handler(FatalHandler handler);  // returns the previous one
[[noreturn]] void fw_throw_fatal(const std::string& message);  // a handler for tests

// Runs body; an escaping c_PelloxException becomes the fatal "Uncaught Pellox Exception".
int fw_run_guarded(const std::function<int()>& body);

// The runtime's print: the text as UTF-8 and a line feed, on the standard output.
void print_line(const String& text);

}  // namespace zv

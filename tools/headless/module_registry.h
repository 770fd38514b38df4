// The game's module variables by name: made at build time from the headers' extern declarations
// (see declaration_scan.h), so a script can set any plain number, flag or text the game keeps
// without anyone keeping a list of them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "declaration_scan.h"

namespace zv::headless {

struct ModuleVariable {
    const char* name;    // as scripts write it: "game_state", "camera_x"
    VarType type;
    void* address;       // null when the program has no definition of it
    const char* header;  // where it is declared ("src/shell/shell_state.h")
};

// Every variable the program defines, sorted by name.
std::span<const ModuleVariable> module_variables();

// The variable of that name, or null for a name the registry does not know.
const ModuleVariable* find_module_variable(std::string_view name);

// Checks that text is a value of the variable's kind: an int in the variable's range (decimal, a
// leading minus allowed), a finite float or double, a bool (0, 1, true, false), or any text.
// Empty when it is; otherwise what is wrong, for the message.
std::string check_module_value(const ModuleVariable& variable, std::string_view text);

// Stores a value check_module_value accepted (text as UTF-8). Returns false, changing nothing,
// when the value is not one.
bool set_module_variable(const ModuleVariable& variable, std::string_view text);

}  // namespace zv::headless

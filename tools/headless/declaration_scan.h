// Finds the game's module variables in its headers: every `extern` declaration of a plain number,
// flag or text at namespace scope, so that scripts can name a variable and the headless runner can
// find its address without a second list kept by hand.
//
// What counts: `extern T a;` and `extern T a, b, c;` (also over several lines) where T is one of
// the scalar types below. Everything else is passed over without complaint: arrays, pointers,
// references, const or constexpr variables, functions, initialised definitions, other types,
// declarations inside classes, functions, `extern "C"` blocks or anonymous namespaces, and anything
// written in a preprocessor line (macro bodies included).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv::headless {

// The value kinds a script can set. Narrow integers keep their width so that a set can refuse a
// value that does not fit.
enum class VarType { i32, i8, u8, i16, f32, f64, boolean, text16, text8 };

struct VariableDeclaration {
    std::string scope;  // enclosing namespaces joined by "::" ("zv"); empty at global scope
    std::string name;
    VarType type;
};

// The declarations of one header's text, in the order they appear.
std::vector<VariableDeclaration> scan_declarations(std::string_view header_text);

// The C++ spelling the registry declares a variable of this kind with.
const char* cpp_type_name(VarType type);
// The short name scripts and messages use: "int", "float", "double", "bool", "text".
const char* var_type_word(VarType type);
// The enumerator's own spelling ("i32", "text16"), for the generated source.
const char* var_type_enumerator(VarType type);

}  // namespace zv::headless

/*
 * Gives scripts read and write access to the game's module variables, using the table that
 * zv_make_registry writes into the build. defined_variables builds a sorted list of the defined
 * rows once, and the first time any function here is called. find_module_variable looks names up
 * in that list by binary search. check_module_value decides whether a text fits a variable's kind,
 * and set_module_variable stores it only after that check passes.
 */
#include "module_registry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace zv::headless {

// Written by zv_make_registry into the build tree; ends with a row whose name is null.
extern const ModuleVariable generated_module_variables[];

namespace {

// The list is built once, on first use. The walk stops at the row with a null name and drops rows
// with a null address, which are weak references the program never defined. Sorting compares name
// text, not pointers, because find_module_variable depends on that order.
const std::vector<ModuleVariable>& defined_variables() {
    static const std::vector<ModuleVariable> list = [] {
        std::vector<ModuleVariable> v;
        for (const ModuleVariable* m = generated_module_variables; m->name != nullptr; ++m)
            if (m->address != nullptr) v.push_back(*m);
        std::sort(v.begin(), v.end(), [](const ModuleVariable& a, const ModuleVariable& b) {
            return std::string_view(a.name) < std::string_view(b.name);
        });
        return v;
    }();
    return list;
}

// from_chars takes plain decimal with an optional leading minus, but no plus sign and no spaces.
// Every character must be used, so "12x" fails, as does any value beyond the range of long long.
bool parse_integer(std::string_view text, long long& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// Leading space is refused here because strtod would skip it silently. The copy supplies the
// terminating null that strtod needs. Requiring a finite result turns down "inf", "nan" and values
// such as "1e999" that overflow to infinity.
bool parse_real(std::string_view text, double& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) return false;
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(value);
}

// Only these four exact spellings are accepted; "TRUE" or "yes" fail.
bool parse_flag(std::string_view text, bool& value) {
    if (text == "1" || text == "true") {
        value = true;
        return true;
    }
    if (text == "0" || text == "false") {
        value = false;
        return true;
    }
    return false;
}

struct IntRange {
    long long low;
    long long high;
};

// Only integer kinds reach this function; i32 gets the default case.
IntRange range_of(VarType type) {
    switch (type) {
        case VarType::i8: return {std::numeric_limits<std::int8_t>::min(), std::numeric_limits<std::int8_t>::max()};
        case VarType::u8: return {0, std::numeric_limits<std::uint8_t>::max()};
        case VarType::i16: return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
        default: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    }
}

}  // namespace

std::span<const ModuleVariable> module_variables() { return defined_variables(); }

// lower_bound returns the first name not less than the one asked for, so the equality test is
// still needed; "cam" finds no match when only "camera_x" exists.
const ModuleVariable* find_module_variable(std::string_view name) {
    const auto& list = defined_variables();
    const auto it = std::lower_bound(list.begin(), list.end(), name,
                                     [](const ModuleVariable& m, std::string_view n) { return std::string_view(m.name) < n; });
    return it != list.end() && it->name == name ? &*it : nullptr;
}

// The range test is done in long long, before any narrowing: for i8, "200" gives "200 is outside
// -128..127".
std::string check_module_value(const ModuleVariable& variable, std::string_view text) {
    switch (variable.type) {
        case VarType::i32:
        case VarType::i8:
        case VarType::u8:
        case VarType::i16: {
            long long value = 0;
            if (!parse_integer(text, value)) return "\"" + std::string(text) + "\" is not a whole number";
            const IntRange range = range_of(variable.type);
            if (value < range.low || value > range.high)
                return std::string(text) + " is outside " + std::to_string(range.low) + ".." + std::to_string(range.high);
            return {};
        }
        case VarType::f32:
        case VarType::f64: {
            double value = 0;
            if (!parse_real(text, value)) return "\"" + std::string(text) + "\" is not a number";
            // A double can hold 1e39 as a finite value, but a float cannot, so f32 needs this
            // second test.
            if (variable.type == VarType::f32 && std::fabs(value) > std::numeric_limits<float>::max())
                return std::string(text) + " is too large for a float";
            return {};
        }
        case VarType::boolean: {
            bool value = false;
            if (!parse_flag(text, value)) return "\"" + std::string(text) + "\" is not 0, 1, true or false";
            return {};
        }
        case VarType::text16:
        case VarType::text8: return {};
    }
    return "unknown kind";
}

// The text is parsed all three ways whatever the kind; failed parses leave their zero defaults
// unused. Because the check has already passed, each cast below is in range: for u8, "255" stores
// 255.
bool set_module_variable(const ModuleVariable& variable, std::string_view text) {
    if (!check_module_value(variable, text).empty()) return false;
    void* at = variable.address;
    long long whole = 0;
    double real = 0;
    bool flag = false;
    parse_integer(text, whole);
    parse_real(text, real);
    parse_flag(text, flag);
    switch (variable.type) {
        case VarType::i32: *static_cast<int*>(at) = static_cast<int>(whole); break;
        case VarType::i8: *static_cast<std::int8_t*>(at) = static_cast<std::int8_t>(whole); break;
        case VarType::u8: *static_cast<std::uint8_t*>(at) = static_cast<std::uint8_t>(whole); break;
        case VarType::i16: *static_cast<std::int16_t*>(at) = static_cast<std::int16_t>(whole); break;
        case VarType::f32: *static_cast<float*>(at) = static_cast<float>(real); break;
        case VarType::f64: *static_cast<double*>(at) = real; break;
        case VarType::boolean: *static_cast<bool*>(at) = flag; break;
        case VarType::text16: *static_cast<String*>(at) = utf8_to_string(text); break;
        case VarType::text8: *static_cast<std::string*>(at) = std::string(text); break;
    }
    return true;
}

}  // namespace zv::headless

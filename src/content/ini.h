// The settings-file reader: a text of "[section]" headers and "key=value" lines turned into a
// two-level table (section, then key, to value), looked up by section and key with a default.
//
// The rules the game's "graphics.ini" relies on: lines are split at "\n" and trimmed (so "\r\n"
// files read the same); empty lines and lines opening with ";" are skipped; "[name]" starts a
// section, taken exactly as written between the brackets; any other line is split at its first
// "=" into a trimmed key and a trimmed value, and only a non-empty key with a non-empty value is
// kept. With quote stripping on, a value wrapped in a matching pair of ' or " loses the pair.
// Key lines before the first header belong to the section "". Names are case-sensitive. Nothing
// here fails: a line that fits no rule is skipped.
#pragma once

#include <memory>

#include "platform/runtime.h"

namespace zv {

struct c_Ini {
    int strip_quotes = 0;                           // non-zero: a quoted value loses its quotes
    c_StringMap<c_StringMap<String>> sections;      // section name -> key -> value

    c_Ini() = default;

    static std::shared_ptr<c_Ini> parse(const String& text, bool strip_quotes);

    // Stores the value under the key of the section, making the section when it is new; a value
    // already there is replaced.
    void set_value(const String& section, const String& key, const String& value);
    // The stored value, or the default when the section or the key is absent.
    String get_value(const String& section, const String& key, const String& default_value) const;
    // The stored value as a base-10 integer read the way the C library's strtol reads it: only
    // the first 63 characters count, each by its low byte; leading blanks, an optional sign, then
    // digits up to the first other character; no digits read 0, and a number past the 32-bit range
    // reads as the nearest end of it. An absent or empty value gives the default instead.
    int get_int(const String& section, const String& key, int default_value) const;
};

}  // namespace zv

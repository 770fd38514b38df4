#include "content/ini.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <string>

namespace zv {

std::shared_ptr<c_Ini> c_Ini::parse(const String& text, bool strip_quotes) {
    auto ini = std::make_shared<c_Ini>();
    ini->strip_quotes = strip_quotes ? 1 : 0;
    // The table keeps each section's keys by value, so storing line by line through set_value
    // would copy the whole section for every key, and a long file would take the square of its
    // length to read. Each section is gathered where it stands instead and handed to the table
    // once at the end.
    std::map<String, c_StringMap<String>> gathered;
    String section;
    c_StringMap<String>* keys = nullptr;  // the current section's keys, made at its first key
    for (const String& raw_line : str_split(text, u"\n")) {
        const String line = str_trim(raw_line);
        if (line.empty() || line.front() == u';') continue;
        if (line.front() == u'[' && line.back() == u']') {
            section = str_slice(line, 1, static_cast<int>(line.size()) - 1);  // as written, untrimmed
            keys = nullptr;
            continue;
        }
        const int equals = str_find(line, u"=");
        if (equals <= 0) continue;
        const String key = str_trim(str_slice(line, 0, equals));
        String value = str_trim(str_slice(line, equals + 1));
        if (key.empty() || value.empty()) continue;
        if (ini->strip_quotes != 0 && value.front() == value.back() &&
            (value.front() == u'\'' || value.front() == u'"')) {
            value = value.size() >= 2 ? str_slice(value, 1, static_cast<int>(value.size()) - 1) : String();
        }
        if (keys == nullptr) keys = &gathered[section];
        keys->set(key, std::move(value));
    }
    for (auto& [name, section_keys] : gathered) ini->sections.set(name, std::move(section_keys));
    return ini;
}

void c_Ini::set_value(const String& section, const String& key, const String& value) {
    // One copy of the section per call; the parse does not come through here.
    c_StringMap<String> keys = sections.get(section);
    keys.set(key, value);
    sections.set(section, std::move(keys));
}

String c_Ini::get_value(const String& section, const String& key, const String& default_value) const {
    if (!sections.contains(section)) return default_value;
    const c_StringMap<String> keys = sections.get(section);
    if (!keys.contains(key)) return default_value;
    return keys.get(key);
}

int c_Ini::get_int(const String& section, const String& key, int default_value) const {
    const String value = get_value(section, key, String());
    if (value.empty()) return default_value;
    // The low byte of each of the first 63 units, ended by a zero byte (a unit whose low byte is
    // zero ends the number there, as it would in the C string it once was).
    std::string bytes;
    const size_t count = value.size() < 63 ? value.size() : 63;
    for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value[i] & 0xFF));
    const long long number = std::strtoll(bytes.c_str(), nullptr, 10);
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

}  // namespace zv

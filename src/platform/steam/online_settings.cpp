/*
 * Turns the text of online.ini into OnlineSettings, all or nothing. parse_online_settings works
 * line by line on a copy of the defaults. At the first bad line it returns the defaults untouched,
 * with a message that names the line. Small parsers check each value (booleans, bounded integers,
 * seconds, numeric IPv4 addresses and lists of them), and the UTF-8 check in online_text_ok guards
 * every name. load_online_settings reads the file and reports any trouble on stderr, and
 * online_login_name builds the default persona from the account name.
 */
#include "platform/steam/online_settings.h"

#include <arpa/inet.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zv {

namespace {

// Byte limit of a persona, whether from the file or from the login name.
constexpr size_t kMaxName = 64;

// Strips spaces, tabs and carriage returns at both ends, so CRLF line ends and padding around '='
// or ',' fall away; newlines never reach it because lines are split on them first.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Length of the UTF-8 character at s[i] and its code point; 0 when the bytes are not one
// well-formed character (overlong forms, surrogates and values past U+10FFFF included).
size_t utf8_char(std::string_view s, size_t i, char32_t& cp) {
    // The lead byte gives the length, its payload bits and the smallest code point that length may
    // carry: for C3 A9, len is 2 and cp is 3, then (3 << 6) | 0x29 = 0xE9, which is at least 0x80,
    // so 2 is returned.
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A continuation byte, or any byte from F8 on, cannot start a character.
        return 0;
    }
    // A character cut off by the end of the text fails here, before any byte past the end is read.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms such as C0 80, which decodes to 0, below its minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// from_chars takes no sign but '-' and no spaces, and the whole text must be consumed, so "80x" or
// "" fail and out stays unchanged.
bool parse_int(std::string_view text, long min, long max, long& out) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool parse_bool(std::string_view text, bool& out) {
    if (text == "1" || text == "on" || text == "yes" || text == "true") return out = true, true;
    if (text == "0" || text == "off" || text == "no" || text == "false") return out = false, true;
    return false;
}

// Seconds from 0 to a day, with an optional fraction ("2", "2.5").
bool parse_seconds(std::string_view text, double& out) {
    // Only digits and dots pass, which keeps strtod from taking signs, exponents, hex, "inf" or
    // "nan"; a lone "." still fails because strtod then consumes nothing.
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !(value >= 0.0) || value > 86400.0) return false;
    out = value;
    return true;
}

// "a.b.c.d" or "a.b.c.d:port", numeric only: a host name would need a lookup that can hang.
bool parse_address(std::string_view text, OnlineAddress& out) {
    // With no colon the port stays 0, which means the span of ports from the configured one.
    std::string_view host = text;
    long port = 0;
    if (auto colon = text.find(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        if (!parse_int(text.substr(colon + 1), 1, 65535, port)) return false;
    }
    // 15 bytes is the longest dotted quad, and inet_pton then wants exactly four decimal parts.
    if (host.empty() || host.size() > 15) return false;
    std::string copy(host);
    in_addr addr{};
    if (::inet_pton(AF_INET, copy.c_str(), &addr) != 1) return false;
    out.ip = ntohl(addr.s_addr);
    out.port = static_cast<uint16_t>(port);
    return out.ip != 0;
}

// Items are separated by commas or spaces, and the empty items that ", " leaves are skipped. A bad
// item, or a seventeenth one, fails the whole list and leaves out as it was. An empty value gives
// an empty list.
bool parse_addresses(std::string_view text, std::vector<OnlineAddress>& out) {
    std::vector<OnlineAddress> list;
    size_t start = 0;
    // The <= lets the last item, after the final separator, be read; end + 1 then passes the size
    // and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find_first_of(", ", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = trim(text.substr(start, end - start));
        if (!item.empty()) {
            OnlineAddress address;
            if (!parse_address(item, address) || list.size() >= static_cast<size_t>(k_online_max_addresses))
                return false;
            list.push_back(address);
        }
        start = end + 1;
    }
    out = std::move(list);
    return true;
}

}  // namespace

// Empty is judged before the size, and max_bytes counts bytes, not characters.
bool online_text_ok(std::string_view text, size_t max_bytes, bool allow_empty) {
    if (text.empty()) return allow_empty;
    if (text.size() > max_bytes) return false;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        size_t len = utf8_char(text, i, cp);
        if (len == 0 || is_control(cp)) return false;
        i += len;
    }
    return true;
}

std::string online_login_name() {
    std::string raw;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[1024];
    // Falls back to $USER when the account lookup fails or gives no name.
    if (::getpwuid_r(::geteuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        raw = found->pw_name;
    if (raw.empty()) {
        if (const char* user = std::getenv("USER")) raw = user;
    }
    std::string name;
    // At most 1024 raw bytes are examined; a character that would take the name past 64 bytes ends
    // it, so no character is ever cut in two.
    for (size_t i = 0; i < raw.size() && i < 1024;) {
        char32_t cp = 0;
        size_t len = utf8_char(raw, i, cp);
        if (len == 0) {
            ++i;  // a stray byte: left out
            continue;
        }
        if (!is_control(cp)) {
            if (name.size() + len > kMaxName) break;
            name.append(raw, i, len);
        }
        i += len;
    }
    return name.empty() ? std::string("Player") : name;
}

OnlineSettings default_online_settings() {
    OnlineSettings settings;
    settings.persona = online_login_name();
    return settings;
}

OnlineSettingsParse parse_online_settings(std::string_view text, const OnlineSettings& defaults) {
    OnlineSettingsParse result{defaults, {}};
    // Checked before anything is parsed, so an oversize file fails as a whole.
    if (text.size() > k_online_max_settings_bytes) {
        result.problem = "the file is larger than 16 KB";
        return result;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a text editor's byte-order mark

    OnlineSettings s = defaults;
    int line_number = 0;
    size_t start = 0;
    // Blank and comment lines still count toward the line number given in a problem.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++line_number;
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;

        // Any failure throws away every setting read so far and returns the defaults.
        auto fail = [&](const std::string& what) {
            result.problem = "line " + std::to_string(line_number) + ": " + what;
            result.settings = defaults;
            return result;
        };
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail("no '=' in the line");
        std::string key(trim(line.substr(0, eq)));
        std::string_view value = trim(line.substr(eq + 1));
        long number = 0;
        bool ok = true;
        if (key == "enabled") {
            // A key given twice keeps its last value.
            ok = parse_bool(value, s.enabled);
        } else if (key == "persona") {
            ok = online_text_ok(value, kMaxName, false);
            if (ok) s.persona = std::string(value);
        } else if (key == "port") {
            ok = parse_int(value, 0, 65535, number);
            if (ok) s.port = static_cast<uint16_t>(number);
        } else if (key == "lobby_addresses") {
            ok = parse_addresses(value, s.lobby_addresses);
        } else if (key == "discovery") {
            ok = parse_bool(value, s.discovery);
        } else if (key == "keep_running_unfocused") {
            ok = parse_bool(value, s.keep_running_unfocused);
        } else if (key == "test_drop_from") {
            ok = parse_seconds(value, s.drop_from_s);
        } else if (key == "test_drop_until") {
            ok = parse_seconds(value, s.drop_until_s);
        } else if (key == "test_loss_percent") {
            ok = parse_int(value, 0, 100, number);
            if (ok) s.loss_percent = static_cast<int>(number);
        } else if (key == "test_reorder_percent") {
            ok = parse_int(value, 0, 100, number);
            if (ok) s.reorder_percent = static_cast<int>(number);
        } else {
            return fail("unknown setting \"" + key.substr(0, 32) + "\"");
        }
        if (!ok) return fail("bad value for " + key);
    }
    result.settings = std::move(s);
    return result;
}

// A missing, unreadable or malformed file each gives the defaults, with its own line on stderr.
OnlineSettings load_online_settings(const char* path) {
    OnlineSettings defaults = default_online_settings();
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "%s: not found; the online back end uses its defaults\n", path);
        return defaults;
    }
    std::string text;
    char chunk[4096];
    size_t got;
    // Reading stops at most one chunk past 16 KB, which is enough for the parser to see the file
    // is too big without reading all of it.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
        if (text.size() > k_online_max_settings_bytes) break;  // reported as too large below
    }
    const bool read_error = std::ferror(file) != 0;
    std::fclose(file);
    if (read_error) {
        std::fprintf(stderr, "%s: could not be read; the online back end uses its defaults\n", path);
        return defaults;
    }
    OnlineSettingsParse parsed = parse_online_settings(text, defaults);
    if (!parsed.problem.empty())
        std::fprintf(stderr, "%s: %s; the online back end uses its defaults\n", path, parsed.problem.c_str());
    return parsed.settings;
}

}  // namespace zv

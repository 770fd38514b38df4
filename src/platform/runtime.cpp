/*
 * Converts between UTF-8 and the game's 16-bit String, formats and parses numbers, and implements
 * the text helpers declared in runtime.h. The converters never fail: malformed input becomes
 * U+FFFD. The number parsers return 0 or a saturated value instead of reporting errors. Slicing
 * and finding take int indices that are clamped to the text, and case changes touch ASCII letters
 * only.
 */
#include "platform/runtime.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace zv {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The same six characters C's isspace accepts in the C locale: space, tab, newline, vertical tab,
// form feed and carriage return.
bool is_c_space(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Clamps an index that may count from the end (when negative) into 0..length.
int clamp_index(int index, int length) {
    // Example with length 5: -2 becomes 3, -7 becomes 0 and 9 becomes 5.
    if (index < 0) index += length;
    if (index < 0) return 0;
    return index > length ? length : index;
}


}  // namespace

void append_utf8(std::string& out, char32_t cp) {
    // Example: U+00E9 is below 0x800, so it gives the two bytes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// ---- UTF-8 -------------------------------------------------------------------------------------

String utf8_to_string(std::string_view utf8) {
    String out;
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out += static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        // Length of the sequence and the allowed range of its second byte; the narrowed ranges
        // keep out overlong forms, encoded surrogates and code points beyond U+10FFFF.
        int len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        // Example: after E0 the second byte must be A0 or more, since E0 80..9F would spell a code
        // point below U+0800 that fits in two bytes.
        if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; }
        else if (b0 == 0xE0) { len = 3; cp = b0 & 0x0F; lo = 0xA0; }
        else if (b0 == 0xED) { len = 3; cp = b0 & 0x0F; hi = 0x9F; }
        else if (b0 >= 0xE1 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; }
        else if (b0 == 0xF0) { len = 4; cp = b0 & 0x07; lo = 0x90; }
        else if (b0 >= 0xF1 && b0 <= 0xF3) { len = 4; cp = b0 & 0x07; }
        else if (b0 == 0xF4) { len = 4; cp = b0 & 0x07; hi = 0x8F; }
        if (len == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // A broken sequence becomes one replacement character for the bytes that were valid so
        // far; the offending byte starts afresh.
        size_t j = i + 1;
        bool ok = true;
        // Example: E2 82 41 fails at 41; one U+FFFD is written, i stops on 41, and the next turn
        // decodes it as 'A'. A sequence cut off by the end of the text stops at n.
        for (int k = 1; k < len; ++k, ++j) {
            const unsigned char lo_k = k == 1 ? lo : 0x80, hi_k = k == 1 ? hi : 0xBF;
            if (j >= n) { ok = false; break; }
            const unsigned char b = static_cast<unsigned char>(utf8[j]);
            if (b < lo_k || b > hi_k) { ok = false; break; }
            cp = (cp << 6) | (b & 0x3F);
        }
        i = j;
        if (!ok) {
            out += kReplacement;
            continue;
        }
        // Example: U+1F600 minus 0x10000 is 0xF600, which gives the pair D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string string_to_utf8(const String& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate joins only an immediately following low surrogate; D83D DE00 rebuilds
        // U+1F600. Any surrogate without its partner is written as U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        append_utf8(out, c);
    }
    return out;
}

// ---- Numbers -----------------------------------------------------------------------------------

String str_int(long long value) {
    // 24 chars hold the longest long long, which is 20 characters with its sign.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return String(buf, res.ptr);
}

String str_float(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);  // shortest form that reads back exactly
    return String(buf, res.ptr);
}

int str_to_int(const String& text) {
    size_t i = 0;
    while (i < text.size() && is_c_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Capping at INT_MAX + 1 keeps value in range and lets "-2147483648" give INT_MIN;
        // "99999999999" gives INT_MAX and "-99999999999" gives INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;  // saturated
    }
    if (negative) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

float str_to_float(const String& text) {
    size_t i = 0;
    while (i < text.size() && is_c_space(text[i])) ++i;
    // The number is ASCII; stop at the first unit that cannot belong to it.
    std::string ascii;
    // from_chars refuses a leading '+' but accepts '-', so a plus is skipped here and a minus is
    // left for it to read.
    if (i < text.size() && text[i] == u'+') {
        ++i;
        if (i < text.size() && text[i] == u'-') return 0.0f;  // one sign only
    }
    // from_chars then reads the longest number at the front of ascii: "1.5kg" gives 1.5.
    for (; i < text.size() && text[i] < 0x80 && text[i] > u' '; ++i) ascii += static_cast<char>(text[i]);
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    float value = 0.0f;
    auto res = std::from_chars(first, last, value);
    // Example: "1e39" is out of float's range but within double's, so it is read as a double and
    // then narrowed.
    if (res.ec == std::errc::result_out_of_range) {
        double wide = 0.0;
        std::from_chars(first, last, wide);  // beyond float's range: let the narrowing give inf or 0
        return static_cast<float>(wide);
    }
    // Any other error, such as text with no digits, gives 0.
    return res.ec == std::errc() ? value : 0.0f;
}

// ---- Text --------------------------------------------------------------------------------------

String str_trim(const String& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] <= u' ') ++begin;
    while (end > begin && text[end - 1] <= u' ') --end;
    return text.substr(begin, end - begin);
}

String str_slice(const String& text, int from) {
    return str_slice(text, from, static_cast<int>(text.size()));
}

String str_slice(const String& text, int from, int to) {
    const int length = static_cast<int>(text.size());
    const int a = clamp_index(from, length);
    const int b = clamp_index(to, length);
    // A start at or after the end gives an empty string, e.g. from 4 to 2.
    return b > a ? text.substr(a, b - a) : String();
}

int str_find(const String& text, const String& what, int start) {
    if (start < 0) start = 0;
    // A start equal to the length still searches, so an empty what is found there.
    if (start > static_cast<int>(text.size())) return -1;
    size_t at = text.find(what, static_cast<size_t>(start));
    return at == String::npos ? -1 : static_cast<int>(at);
}

int str_find_last(const String& text, const String& what) {
    size_t at = text.rfind(what);
    return at == String::npos ? -1 : static_cast<int>(at);
}

bool str_starts_with(const String& text, const String& prefix) { return text.starts_with(prefix); }

bool str_ends_with(const String& text, const String& suffix) { return text.ends_with(suffix); }

String str_replace(const String& text, const String& what, const String& with) {
    // An empty what would match at every position, so the text comes back unchanged. Matches do
    // not overlap and run from the left: "aaa" with "aa" replaced by "b" gives "ba".
    if (what.empty()) return text;
    String out;
    size_t pos = 0;
    for (size_t at; (at = text.find(what, pos)) != String::npos; pos = at + what.size()) {
        out.append(text, pos, at - pos);
        out += with;
    }
    out.append(text, pos, String::npos);
    return out;
}

String str_to_lower(const String& text) {
    String out = text;
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    }
    return out;
}

String str_to_upper(const String& text) {
    String out = text;
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
    }
    return out;
}

Array<String> str_split(const String& text, const String& separator) {
    // Example: "a,,b" split on "," gives "a", "" and "b". Empty text gives one empty part, and a
    // trailing separator gives an empty last part.
    if (separator.empty()) return {text};
    Array<String> parts;
    size_t pos = 0;
    for (size_t at; (at = text.find(separator, pos)) != String::npos; pos = at + separator.size()) {
        parts.push_back(text.substr(pos, at - pos));
    }
    parts.push_back(text.substr(pos));
    return parts;
}

String str_join(const Array<String>& parts, const String& separator) {
    String out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace zv

/*
 * Parses one JSON text into a JsonValue tree and gives typed, throwing access to it.
 * JsonReader::parse builds a Parser over the text and calls whole(), which reads one value by
 * recursive descent. value() looks at the next character and hands off to object(), array(),
 * string() or number(), which advance the shared offset i_ and call value() one level deeper.
 * Every fault throws std::runtime_error carrying that offset. Objects keep keys and values in two
 * parallel vectors in text order.
 */
#include "support/json_reader.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"

// The one instantiation of std::vector<JsonValue>'s members, matching the header's extern template
// declaration.
template class std::vector<zv::test::JsonValue>;

namespace zv::test {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

// Whole means written without a fraction or exponent, so "-0" and "42" count but "1e3" and "2.0"
// do not, even though their values are whole.
bool JsonValue::is_int() const { return kind == Kind::number && text.find_first_of(".eE") == std::string::npos; }

long long JsonValue::as_int() const {
    if (!is_int()) throw std::runtime_error("not a whole number: " + text);
    // Read from the text as written rather than from number, so digits beyond a double's precision
    // are kept; a value past long long's range makes std::stoll throw std::out_of_range.
    return std::stoll(text);
}

double JsonValue::as_number() const {
    if (kind != Kind::number) throw std::runtime_error("not a number");
    return number;
}

const std::string& JsonValue::as_string() const {
    if (kind != Kind::string) throw std::runtime_error("not a string");
    return text;
}

// On anything but an object names is empty, so every key throws; the parser never lets a key
// appear twice, so the first match is the only one.
const JsonValue& JsonValue::at(const std::string& key) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == key) return values[i];
    throw std::runtime_error("no key \"" + key + "\"");
}

// Unlike at(), a missing key gives 0 instead of throwing, but a present value that is not a whole
// number still throws from as_int().
long long count_in(const JsonValue& histogram, const std::string& key) {
    for (std::size_t i = 0; i < histogram.names.size(); ++i)
        if (histogram.names[i] == key) return histogram.values[i].as_int();
    return 0;
}

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // Blanks are skipped on both sides, then anything left fails: "1 2" throws at offset 2.
    JsonValue whole() {
        blanks();
        JsonValue v = value(0);
        blanks();
        if (i_ != s_.size()) fail("text after the value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON offset " + std::to_string(i_) + ": " + what);
    }
    bool at_end() const { return i_ >= s_.size(); }
    // Gives '\0' at the end, which matches no case in value(), so empty input reaches number() and
    // fails with "expected a digit" at offset 0.
    char peek() const { return at_end() ? '\0' : s_[i_]; }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++i_;
    }
    void blanks() {
        while (!at_end() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    void word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) fail("unknown word");
        i_ += w.size();
    }

    JsonValue value(int depth) {
        // value(0) is the top value, so any value inside 65 or more enclosing arrays or objects
        // fails, bounding the recursion.
        if (depth > 64) fail("nested too deeply");
        JsonValue v;
        switch (peek()) {
            case '{': object(v, depth); break;
            case '[': array(v, depth); break;
            case '"': v.kind = JsonValue::Kind::string; v.text = string(); break;
            case 't': word("true"); v.kind = JsonValue::Kind::boolean; v.boolean = true; break;
            case 'f': word("false"); v.kind = JsonValue::Kind::boolean; break;
            case 'n': word("null"); break;
            default: number(v);
        }
        return v;
    }

    void object(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::object;
        expect('{');
        blanks();
        if (peek() == '}') {
            ++i_;
            return;
        }
        while (true) {
            blanks();
            // Also rejects a trailing comma: in {"a":1,} the '}' after the comma is not a key.
            if (peek() != '"') fail("expected a key");
            std::string key = string();
            // Each new key is compared with every earlier one, so a repeated key fails at the
            // offset just after it.
            for (const std::string& seen : v.names)
                if (seen == key) fail("key \"" + key + "\" twice");
            blanks();
            expect(':');
            blanks();
            v.names.push_back(std::move(key));
            v.values.push_back(value(depth + 1));
            blanks();
            if (peek() == ',') {
                ++i_;
                continue;
            }
            expect('}');
            return;
        }
    }

    void array(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::array;
        expect('[');
        blanks();
        if (peek() == ']') {
            ++i_;
            return;
        }
        while (true) {
            blanks();
            v.items.push_back(value(depth + 1));
            blanks();
            if (peek() == ',') {
                ++i_;
                continue;
            }
            expect(']');
            return;
        }
    }

    unsigned hex4() {
        if (i_ + 4 > s_.size()) fail("short \\u escape");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            if (!std::isxdigit(static_cast<unsigned char>(c))) fail("bad \\u escape");
            v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
        }
        return v;
    }

    std::string string() {
        expect('"');
        std::string out;
        while (true) {
            if (at_end()) fail("unterminated string");
            const char c = s_[i_++];
            if (c == '"') return out;
            // Bytes from 0x20 up, including multi-byte UTF-8, are copied unchanged; only the
            // escapes below are decoded.
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_end()) fail("unterminated escape");
            const char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = hex4();
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        if (s_.substr(i_, 2) != "\\u") fail("lone surrogate");
                        i_ += 2;
                        const unsigned low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF) fail("bad surrogate pair");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        fail("lone surrogate");
                    }
                    append_utf8(out, static_cast<char32_t>(cp));
                    break;
                }
                default: fail("unknown escape");
            }
        }
    }

    void number(JsonValue& v) {
        const std::size_t start = i_;
        const auto digits = [&] {
            const std::size_t from = i_;
            while (!at_end() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            if (i_ == from) fail("expected a digit");
        };
        if (peek() == '-') ++i_;
        // A leading 0 is taken alone, so in "01" the 1 is left over and fails where whole() or a
        // container expects something else.
        if (peek() == '0') {
            ++i_;
        } else {
            digits();
        }
        if (peek() == '.') {
            ++i_;
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++i_;
            if (peek() == '+' || peek() == '-') ++i_;
            digits();
        }
        v.kind = JsonValue::Kind::number;
        // The text keeps the number as written, for is_int() and as_int(); strtod gives the
        // double, so "-12.5e3" keeps that text and a number of -12500.
        v.text = std::string(s_.substr(start, i_ - start));
        v.number = std::strtod(v.text.c_str(), nullptr);
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

JsonValue JsonReader::parse(std::string_view text) { return Parser(text).whole(); }

}  // namespace zv::test

// The few pieces of JSON the headless tool writes: an object written key by key, and the values.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/runtime.h"

namespace zv::headless {

// ---- A JSON line ------------------------------------------------------------------------------------

class JsonObject {
public:
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    ~JsonObject() { out_ += '}'; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    std::string& key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
        return out_;
    }

private:
    std::string& out_;
    bool first_ = true;
};

inline void put(std::string& out, int v) { out += std::to_string(v); }

// The shortest text that reads back as the same float; JSON has no NaN or infinity.
inline void put(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

inline void put(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[u >> 4];
                    out += hex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

inline void put_null(std::string& out) { out += "null"; }

// A C string is text, not the bool it would otherwise turn into.
inline void put(std::string& out, const char* text) { put(out, std::string_view(text)); }
inline void put(std::string& out, bool v) { out += v ? "true" : "false"; }
inline void put(std::string& out, const String& v) { put(out, std::string_view(string_to_utf8(v))); }

}  // namespace zv::headless

// A strict reader of one JSON value, for checking the state lines of the headless runner: the
// grammar of RFC 8259 and nothing more (no trailing commas, no NaN, no comments, no leading zeros),
// and, stricter than JSON, no key twice in one object. Objects keep their keys in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv::test {

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool boolean = false;
    double number = 0;
    std::string text;                 // number: as written; string: the decoded text (UTF-8)
    std::vector<JsonValue> items;     // array
    std::vector<std::string> names;   // object: the keys, in order
    std::vector<JsonValue> values;    // object: the value of each key

    // Made, copied, moved and let go only in json_reader.cpp (optimised, unchecked): the tests'
    // own files are built unoptimised and checked, and a copy of these made there could be the one
    // the program links, slowing every parse several times over.
    JsonValue();
    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(const JsonValue&);
    JsonValue& operator=(JsonValue&&) noexcept;
    ~JsonValue();

    bool is_null() const { return kind == Kind::null; }
    bool is_int() const;
    long long as_int() const;
    double as_number() const;
    const std::string& as_string() const;
    const JsonValue& at(const std::string& key) const;
    const std::vector<std::string>& keys() const { return names; }
};

}  // namespace zv::test

// Likewise the lists of values: built once, in json_reader.cpp.
extern template class std::vector<zv::test::JsonValue>;

namespace zv::test {

// The count under a key of a histogram object (the state's actors_by_kind, shots_by_type and
// kinds_in_view); 0 for a key it does not hold.
long long count_in(const JsonValue& histogram, const std::string& key);

class JsonReader {
public:
    // The one value the whole text holds (blanks around it allowed); throws std::runtime_error
    // naming the offset of the first fault.
    static JsonValue parse(std::string_view text);
};

}  // namespace zv::test

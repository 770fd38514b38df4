// The test's own JSON reader must refuse what a sloppy writer would produce, or the end-to-end
// test could not catch it.
#include <gtest/gtest.h>

#include "support/json_reader.h"

namespace zv::test {
namespace test_json_reader {

// The input wraps the object in spaces and packs in an exponent number, an escaped quote, a
// two-byte escape and a surrogate pair, so a single parse exercises most of the grammar.
TEST(JsonReader, ReadsTheGrammar) {
    const JsonValue v = JsonReader::parse(
        " {\"i\":-12,\"f\":0.5e1,\"s\":\"a\\\"b\\u00e9\\ud83d\\ude00\",\"n\":null,\"t\":true,\"l\":[1,[],{}]} ");
    // Keys come back in the order they were written, not sorted.
    EXPECT_EQ(v.keys(), (std::vector<std::string>{"i", "f", "s", "n", "t", "l"}));
    EXPECT_EQ(v.at("i").as_int(), -12);
    // 0.5e1 equals 5, yet it does not count as an integer, because it was written with a fraction
    // and an exponent.
    EXPECT_FALSE(v.at("f").is_int());
    EXPECT_EQ(v.at("f").as_number(), 5.0);
    // The surrogate pair must join into one four-byte UTF-8 sequence, not two three-byte ones.
    EXPECT_EQ(v.at("s").as_string(), "a\"b\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(v.at("n").is_null());
    EXPECT_TRUE(v.at("t").boolean);
    EXPECT_EQ(v.at("l").items.size(), 3u);
}

TEST(JsonReader, RefusesWhatJsonDoesNotAllow) {
    const char* bad[] = {
        "{\"a\":1,}",     "{\"a\":NaN}", "{\"a\":nan}",   "{\"a\":inf}",       "{\"a\":01}",   "{\"a\":1.}",
        "{\"a\":.5}",     "{\"a\":-}",   "{\"a\":+1}",    "{\"a\":1,\"a\":2}", "[1 2]",        "{\"a\":1} x",
        "{'a':1}",        "{a:1}",       "\"tab\there\"", "\"\\x41\"",         "\"\\ud800\"",  "",
        "{\"a\":1",       "[1,]",        "tru",           "{\"a\" 1}",
    };
    // Each text breaks the grammar in exactly one way, for example a duplicate key, a leading
    // zero, a raw tab in a string or a lone surrogate; streaming the text names the case that
    // failed.
    for (const char* text : bad) EXPECT_THROW(JsonReader::parse(text), std::runtime_error) << text;
}

}  // namespace test_json_reader
}  // namespace zv::test

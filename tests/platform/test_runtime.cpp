// Text functions: UTF-8 at the edges, numbers to and from text, and the String operations the
// settings reader and the menus use.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace zv {
namespace test_runtime {

// Writes each byte as two upper-case hex digits and a space, so a failed byte comparison prints
// readable values; for example, the byte 0xAB gives digits[10] and digits[11], that is "AB ".
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The loop variable is unsigned char so that b >> 4 stays in 0..15 for bytes of 0x80 and
    // above; with a signed char those bytes would give a negative index.
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

// Each row is checked both ways: decoding its bytes must give the units, and encoding the units
// must give the same bytes back. This covers 1- to 4-byte sequences, a NUL inside the text and the
// empty string.
TEST(Utf8, RoundTripsEveryEncodedLength) {
    struct Case {
        const char* name;
        std::string utf8;
        String units;
    };
    // The NUL row passes explicit lengths because building a string from a bare pointer stops at
    // the first NUL.
    const Case cases[] = {
        {"ascii", "mode=2", u"mode=2"},
        {"cyrillic (2 bytes)", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", u"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {"euro sign (3 bytes)", "\xE2\x82\xAC", u"\u20AC"},
        {"surrogate pair (4 bytes)", "a\xF0\x9F\x98\x80z", String{u'a', char16_t(0xD83D), char16_t(0xDE00), u'z'}},
        {"highest code point", "\xF4\x8F\xBF\xBF", String{char16_t(0xDBFF), char16_t(0xDFFF)}},
        {"nul inside", std::string("a\0b", 3), String(u"a\0b", 3)},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        // Names the row in any failure message, since the loop alone does not show which case
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8_to_string(c.utf8), c.units);
        // Both sides go through hex so a mismatch shows byte values instead of raw bytes.
        EXPECT_EQ(hex(string_to_utf8(c.units)), hex(c.utf8));
    }
}

// Decoding never fails; bad input becomes U+FFFD. The expected counts show two rules. An overlong,
// surrogate or out-of-range sequence gives one replacement per byte. A sequence cut short gives
// one replacement for the whole cut-off prefix, and the next byte is then read afresh as ASCII or
// as a new lead.
TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    const char16_t R = 0xFFFD;
    struct Case {
        const char* name;
        std::string utf8;
        String units;
    };
    const Case cases[] = {
        {"stray continuation", "a\x80z", String{u'a', R, u'z'}},
        {"byte never used", "\xFF", String{R}},
        {"overlong slash", "\xC0\xAF", String{R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", String{R, R, R}},
        {"encoded surrogate", "\xED\xA0\x80", String{R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", String{R, R, R, R}},
        {"cut off at the end", "ab\xE2\x82", String{u'a', u'b', R}},
        {"cut off before ascii", "\xE2\x82z", String{R, u'z'}},
        {"cut off before a new lead", "\xD0\xD0\x9F", String{R, char16_t(0x041F)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8_to_string(c.utf8), c.units);
    }
}

// On encoding, any surrogate not in a high-then-low pair is written as the three-byte replacement
// character. A reversed pair gives two replacements; a high surrogate followed by an ordinary unit
// replaces only the surrogate.
TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        String units;
        std::string utf8;
    };
    const Case cases[] = {
        {String{char16_t(0xD800)}, R},
        {String{u'a', char16_t(0xDC00), u'b'}, "a" + R + "b"},
        {String{char16_t(0xDE00), char16_t(0xD83D)}, R + R},  // pair in the wrong order
        {String{char16_t(0xD83D), u'x'}, R + "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(string_to_utf8(c.units)), hex(c.utf8));
}

// The most negative values cannot be negated within their own type, so these rows check that they
// still print in full. LLONG_MIN also shows that the function takes 64-bit values.
TEST(Numbers, IntToText) {
    EXPECT_EQ(str_int(0), u"0");
    EXPECT_EQ(str_int(-12), u"-12");
    EXPECT_EQ(str_int(INT_MIN), u"-2147483648");
    EXPECT_EQ(str_int(LLONG_MIN), u"-9223372036854775808");
}

// The parser skips leading blanks, tabs, CR and LF, takes one optional sign, then reads decimal
// digits up to the first non-digit. No digit gives 0, so "0x10" stops at 'x' with 0, and a blank
// between sign and digits also gives 0. Out-of-range text clamps: "2147483648" gives INT_MAX
// rather than wrapping.
TEST(Numbers, TextToInt) {
    struct Case {
        String text;
        int value;
    };
    const Case cases[] = {
        {u"12abc", 12},         {u"-3", -3},          {u"+7", 7},
        {u"  \t\r\n 5", 5},     {u"abc", 0},          {u"0x10", 0},
        {u"", 0},               {u"- 5", 0},          {u"2147483647", INT_MAX},
        {u"2147483648", INT_MAX}, {u"-2147483648", INT_MIN}, {u"-99999999999999999999", INT_MIN},
        {u"99999999999999999999", INT_MAX}, {u"007", 7}, {u"1 ;x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(string_to_utf8(c.text));
        EXPECT_EQ(str_to_int(c.text), c.value);
    }
}

// The text is the shortest that reads back to the same float: 1.0f / 3.0f needs nine significant
// digits, and whole numbers carry no decimal point.
TEST(Numbers, FloatTextIsShortestAndReadsBackExactly) {
    struct Case {
        float value;
        const char16_t* text;
    };
    const Case cases[] = {
        {1.0f, u"1"}, {0.1f, u"0.1"}, {-2.5f, u"-2.5"}, {100.0f, u"100"}, {1.0f / 3.0f, u"0.33333334"},
    };
    for (const Case& c : cases) EXPECT_EQ(str_float(c.value), c.text);

    const float round_trip[] = {0.1f, 1.0f / 3.0f, 16777216.0f, FLT_MAX, -FLT_MIN,
                                std::numeric_limits<float>::denorm_min(), 1.3333333730697632f, -0.0f};
    for (float v : round_trip) {
        SCOPED_TRACE(string_to_utf8(str_float(v)));
        // Comparing bit patterns tells -0.0f from 0.0f, which a float == treats as equal, and
        // makes the denormal and FLT_MAX rows exact.
        EXPECT_EQ(std::bit_cast<uint32_t>(str_to_float(str_float(v))), std::bit_cast<uint32_t>(v));
    }
}

// Reading accepts leading blanks, one sign, a leading dot and an exponent, and ignores trailing
// text. No number gives 0, as does a second sign.
TEST(Numbers, TextToFloat) {
    struct Case {
        String text;
        float value;
    };
    const Case cases[] = {
        {u"1.5", 1.5f}, {u"  -2.25x", -2.25f}, {u"+0.5", 0.5f}, {u"1e3", 1000.0f},
        {u"abc", 0.0f}, {u"", 0.0f},           {u".5", 0.5f},   {u"+-1", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(string_to_utf8(c.text));
        EXPECT_EQ(str_to_float(c.text), c.value);
    }
    // A value too large for float reads as infinity, not as FLT_MAX.
    EXPECT_EQ(str_to_float(u"1e60"), std::numeric_limits<float>::infinity());
}

// Both ends lose every unit these rows mark as blank or control (tab, CR, 0x01, 0x1F, space);
// inner spaces stay.
TEST(Text, TrimDropsControlCharactersAndBlanks) {
    struct Case {
        String text;
        String trimmed;
    };
    const Case cases[] = {
        {u"  mode = 2 \r", u"mode = 2"},
        {u"\t\x01x\x1f", u"x"},
        {u"   ", u""},
        {u"", u""},
        {u"\u00A0x\u00A0", u"\u00A0x\u00A0"},  // a no-break space is above 32 and stays
    };
    for (const Case& c : cases) EXPECT_EQ(str_trim(c.text), c.trimmed);
}

// Each negative index has the length added, then both ends are clamped into 0..length, and a start
// at or past the end gives "". For example, -10 on "hello" becomes -5 and clamps to 0, so (-10, 2)
// gives "he"; (3, 1) gives "".
TEST(Text, SliceCountsNegativeIndicesFromTheEndAndClamps) {
    const String t = u"hello";
    struct Case {
        int from;
        int to;  // INT_MAX: no end given
        String part;
    };
    const Case cases[] = {
        {1, INT_MAX, u"ello"}, {-3, INT_MAX, u"llo"}, {-1, INT_MAX, u"o"}, {5, INT_MAX, u""},
        {9, INT_MAX, u""},     {1, -1, u"ell"},       {-10, 2, u"he"},     {3, 1, u""},
        {0, 100, u"hello"},    {2, 2, u""},           {-2, -1, u"l"},      {-9, -9, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        // The INT_MAX marker selects the one-argument form, so the default end is tested on its
        // own.
        EXPECT_EQ(c.to == INT_MAX ? str_slice(t, c.from) : str_slice(t, c.from, c.to), c.part);
    }
    // The quote strip of the settings reader: slice 1 to length - 1.
    EXPECT_EQ(str_slice(u"\"2\"", 1, 2), u"2");
    // A lone quote has length 1, so this is slice(1, 0): a start above the end, which must give ""
    // and not fail.
    EXPECT_EQ(str_slice(u"\"", 1, 0), u"");
}

// Empty pieces are kept at the start, middle and end, so ",a," gives three parts. Matches are
// taken left to right without overlap: "aaa" split on "aa" gives "" and "a". An empty separator
// returns the whole text as one part.
TEST(Text, SplitAndJoin) {
    struct Case {
        String text;
        String separator;
        std::vector<String> parts;
    };
    const Case cases[] = {
        {u"a,b,c", u",", {u"a", u"b", u"c"}},
        {u"a,,b", u",", {u"a", u"", u"b"}},
        {u",a,", u",", {u"", u"a", u""}},
        {u"", u",", {u""}},
        {u"abc", u"", {u"abc"}},
        {u"[Graphics]\r\nmode=2\r\n", u"\n", {u"[Graphics]\r", u"mode=2\r", u""}},
        {u"aXYbXY", u"XY", {u"a", u"b", u""}},
        {u"aaa", u"aa", {u"", u"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(string_to_utf8(c.text));
        Array<String> parts = str_split(c.text, c.separator);
        EXPECT_EQ(parts, c.parts);
        if (!c.separator.empty()) {
            // Join must rebuild the exact text from the split, empty pieces included.
            EXPECT_EQ(str_join(parts, c.separator), c.text);
        }
    }
    // An empty list joins to ""; a single element gets no separator.
    EXPECT_EQ(str_join({}, u","), u"");
    EXPECT_EQ(str_join({u"x"}, u","), u"x");
}

// The search returns the index of the first match at or after start, or -1 if there is none. A
// negative start acts as 0, a start past the end gives -1, and an empty needle is found at the
// start index itself.
TEST(Text, Find) {
    struct Case {
        String text;
        String what;
        int start;
        int at;
    };
    const Case cases[] = {
        {u"a=b=c", u"=", 0, 1},  {u"a=b=c", u"=", 2, 3}, {u"a=b=c", u"=", 4, -1},
        {u"abc", u"x", 0, -1},   {u"abc", u"bc", 0, 1},  {u"abc", u"", 1, 1},
        {u"abc", u"a", -5, 0},   {u"abc", u"a", 9, -1},  {u"abc", u"abcd", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(string_to_utf8(c.text + u" / " + c.what));
        EXPECT_EQ(str_find(c.text, c.what, c.start), c.at);
    }
    EXPECT_EQ(str_find_last(u"a=b=c", u"="), 3);
    EXPECT_EQ(str_find_last(u"abc", u"x"), -1);
    EXPECT_TRUE(str_starts_with(u"stand right", u"stand"));
    EXPECT_FALSE(str_starts_with(u"st", u"stand"));
    EXPECT_TRUE(str_ends_with(u"save_1.dat", u".dat"));
    EXPECT_FALSE(str_ends_with(u"dat", u".dat"));
}

TEST(Text, ReplaceAndCase) {
    // After each replacement the scan resumes past the replaced text, so "aaa" becomes "ba". An
    // empty pattern leaves the text as it is.
    EXPECT_EQ(str_replace(u"aaa", u"aa", u"b"), u"ba");  // left to right, no overlap
    EXPECT_EQ(str_replace(u"a.b.c", u".", u"::"), u"a::b::c");
    EXPECT_EQ(str_replace(u"abc", u"", u"x"), u"abc");
    EXPECT_EQ(str_replace(u"abc", u"abc", u""), u"");
    // Only ASCII letters change case; Cyrillic text is left as it is.
    EXPECT_EQ(str_to_lower(u"Stand RIGHT \u042F"), u"stand right \u042F");
    EXPECT_EQ(str_to_upper(u"easy \u044F"), u"EASY \u044F");
}

}  // namespace test_runtime
}  // namespace zv

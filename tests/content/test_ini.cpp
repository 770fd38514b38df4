// The settings-file reader: which lines store what, and how a stored value reads as a number.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/ini.h"

namespace zv {
namespace test_ini {

// One entry of a parsed table, flattened so that a whole parse can be compared as a single list
// rather than probed key by key.
struct Stored {
    String section;
    String key;
    String value;
};

// Every (section, key, value) the reader holds, in map order.
std::vector<Stored> everything(const c_Ini& ini) {
    // Walks every section and then every key inside it in the order c_Ini's maps iterate, so each
    // expected list in the cases must be written in that same order, for example the section ""
    // before "S" and "S" before "T".
    std::vector<Stored> out;
    for (const auto& [section, keys] : ini.sections)
        for (const auto& [key, value] : keys) out.push_back({section, key, value});
    return out;
}

// Renders the entries as text so a failing comparison prints both whole tables. An empty table
// shows as "(nothing)", which keeps a case that expects no keys readable in the failure output.
std::string show(const std::vector<Stored>& stored) {
    std::string s;
    for (const Stored& e : stored)
        s += "[" + string_to_utf8(e.section) + "] " + string_to_utf8(e.key) + " = <" + string_to_utf8(e.value) + ">\n";
    return s.empty() ? "(nothing)" : s;
}

// One parser case: the text fed to c_Ini::parse, the strip_quotes flag passed with it, and the
// complete table the parse must leave.
struct ParseCase {
    const char* name;
    const char16_t* text;
    bool strip_quotes;
    std::vector<Stored> expected;  // the whole table after parsing, in map order
};

// Each text opens in the section "S", so a stored key shows which section took it.
const std::vector<ParseCase> kParseCases = {
    {"spaces and a carriage return around a key line", u"[S]\n mode = 2 \r", true, {{u"S", u"mode", u"2"}}},
    {"no key before the equals sign", u"[S]\n=5", true, {}},
    {"no value after the equals sign", u"[S]\nmode=", true, {}},
    {"blank value after trimming", u"[S]\nmode=   \t", true, {}},
    {"blank key after trimming", u"[S]\n  = 5", true, {}},
    {"no equals sign", u"[S]\nmode", true, {}},
    {"value holding an equals sign", u"[S]\na=b=c", true, {{u"S", u"a", u"b=c"}}},
    {"header without its closing bracket changes nothing", u"[S]\n[Graphics\nmode=1", true, {{u"S", u"mode", u"1"}}},
    {"a hash opens no comment", u"[S]\n#mode=2", true, {{u"S", u"#mode", u"2"}}},
    {"semicolon comment", u"[S]\n; mode=2", true, {}},
    {"semicolon comment after blanks", u"[S]\n\t ;mode=2", true, {}},
    {"semicolon inside a value stays", u"[S]\nmode=1 ;x", true, {{u"S", u"mode", u"1 ;x"}}},
    {"double quotes stripped", u"[S]\nmode=\"2\"", true, {{u"S", u"mode", u"2"}}},
    {"apostrophes stripped", u"[S]\nmode='2'", true, {{u"S", u"mode", u"2"}}},
    {"quotes around blanks keep the blanks", u"[S]\nmode=\" 2 \"", true, {{u"S", u"mode", u" 2 "}}},
    {"two double quotes store the empty text", u"[S]\nmode=\"\"", true, {{u"S", u"mode", u""}}},
    {"one quote alone stores the empty text", u"[S]\nmode=\"", true, {{u"S", u"mode", u""}}},
    {"mismatched quotes stay", u"[S]\nmode='2\"", true, {{u"S", u"mode", u"'2\""}}},
    {"quote on one side only stays", u"[S]\nmode=\"2", true, {{u"S", u"mode", u"\"2"}}},
    {"quotes kept when stripping is off", u"[S]\nmode=\"2\"", false, {{u"S", u"mode", u"\"2\""}}},
    {"keys before any header land in the section \"\"", u"mode=2\n[S]\nmode=3", true,
     {{u"", u"mode", u"2"}, {u"S", u"mode", u"3"}}},
    {"a header is taken as written between the brackets", u"[ Graphics ]\nmode=2", true,
     {{u" Graphics ", u"mode", u"2"}}},
    {"empty brackets select the section \"\"", u"[S]\n[]\nmode=2", true, {{u"", u"mode", u"2"}}},
    {"a later line replaces, a repeated header reopens", u"[S]\na=1\n[T]\nb=2\n[S]\na=3", true,
     {{u"S", u"a", u"3"}, {u"T", u"b", u"2"}}},
    {"headers are case-sensitive", u"[graphics]\nmode=2", true, {{u"graphics", u"mode", u"2"}}},
    {"a header with nothing stored makes no section", u"[S]\n[Empty]\n", true, {}},
};

// Each case is parsed on its own. The parse must keep the flag it was given, stored as 1 or 0, and
// hold exactly the expected entries, with nothing extra and nothing missing.
TEST(IniParse, StoresExactlyWhatEachLineAllows) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.name);
        auto ini = c_Ini::parse(c.text, c.strip_quotes);
        ASSERT_NE(ini, nullptr);
        EXPECT_EQ(ini->strip_quotes, c.strip_quotes ? 1 : 0);
        const auto got = everything(*ini);
        // Comparing the rendered text rather than the vectors means a mismatch reports every
        // stored entry at once.
        EXPECT_EQ(show(got), show(c.expected));
    }
}

// The CRLF text is made from the LF text by turning each "\n" into "\r\n", so both hold the same
// lines. They must parse to the same table, and the height must still read back as the number 480.
TEST(IniParse, CarriageReturnLineEndsReadLikeLineFeeds) {
    const String lf = u"top=1\n[Graphics]\nmode=2\n\n; note\n[Window resolution]\nwidth=640\nheight=480\n";
    const String crlf = str_replace(lf, u"\n", u"\r\n");
    EXPECT_EQ(show(everything(*c_Ini::parse(crlf, true))), show(everything(*c_Ini::parse(lf, true))));
    EXPECT_EQ(c_Ini::parse(crlf, true)->get_int(u"Window resolution", u"height", -1), 480);
}

// A settings file of 32,000 keys used to take about 90 seconds here, each key copying the whole
// section before it; read in one pass it takes a few hundredths of a second. The bound leaves
// room for a slow or sanitised build while still telling the two apart.
TEST(IniParse, AVeryLongFileIsReadInOnePass) {
    // Every key lands in one section, "[Big]", so the test exercises a single very large key map.
    constexpr int keys = 32000;
    String text = u"[Graphics]\r\nmode=1\r\n[Big]\r\n";
    for (int i = 0; i < keys; ++i) text += u"key" + str_int(i) + u"=" + str_int(i * 3) + u"\r\n";
    // This tail reopens both sections after the loop. "mode" changes from 1 to 2, and key7 changes
    // from "21" (7 × 3) to "changed" in place, so the key count stays at 32000.
    text += u"[Graphics]\r\nmode=2\r\n[Big]\r\nkey7=changed\r\n";  // reopened sections, replaced values

    const auto start = std::chrono::steady_clock::now();
    auto ini = c_Ini::parse(text, true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The five-second bound sits far below the slow case described above and far above the fast
    // one.
    EXPECT_LT(seconds, 5.0);
    // Reopening a header adds no second section, so only "Graphics" and "Big" exist.
    EXPECT_EQ(ini->sections.count(), 2);
    EXPECT_EQ(ini->sections.get(u"Big").count(), keys);
    EXPECT_EQ(ini->get_int(u"Graphics", u"mode", -1), 2);
    EXPECT_EQ(ini->get_value(u"Big", u"key7", u""), u"changed");
    // The last key is 31999, and its stored value is 31999 × 3 = 95997.
    EXPECT_EQ(ini->get_int(u"Big", u"key31999", -1), 95997);
}

// A key stored as "" still counts as present, so get_value returns the empty text and not the
// default.
TEST(IniLookup, GetValueGivesTheDefaultOnlyForAnAbsentSectionOrKey) {
    auto ini = c_Ini::parse(u"[S]\nk=v\nq=\"\"", true);
    EXPECT_EQ(ini->get_value(u"S", u"k", u"d"), u"v");
    EXPECT_EQ(ini->get_value(u"S", u"q", u"d"), u"");   // stored as the empty text
    EXPECT_EQ(ini->get_value(u"S", u"K", u"d"), u"d");  // keys are case-sensitive
    EXPECT_EQ(ini->get_value(u"s", u"k", u"d"), u"d");
    EXPECT_EQ(ini->get_value(u"T", u"k", u"d"), u"d");
}

// set_value creates a missing section on demand, and a second call on the same key replaces its
// value. The same key name under "B" is a separate entry.
TEST(IniLookup, SetValueMakesTheSectionAndReplaces) {
    c_Ini ini;
    ini.set_value(u"A", u"x", u"1");
    ini.set_value(u"A", u"x", u"2");
    ini.set_value(u"B", u"x", u"3");
    EXPECT_EQ(ini.get_value(u"A", u"x", u""), u"2");
    EXPECT_EQ(ini.get_value(u"B", u"x", u""), u"3");
    EXPECT_EQ(ini.sections.count(), 2);
}

struct IntCase {
    const char* name;
    // The stored text is passed through a parse with quote stripping on, so "\"\"" stores the
    // empty value.
    String stored;  // the value line's text after "k="; empty: no key line at all
    int expected;
};

// Sixty '0' characters are followed by the given digits. With "1234567" the text is 67 characters
// long, and only the first 63 (60 zeros plus "123") are read, which gives 123.
String sixty_zeros_then(const char16_t* digits) { return String(60, u'0') + digits; }

// Numbers past the 32-bit range are clamped to its limits rather than wrapped. A value that holds
// no digits reads 0, but an absent key or an empty stored value gives the default.
const std::vector<IntCase> kIntCases = {
    {"plain number", u"12", 12},
    {"digits then letters", u"12abc", 12},
    {"negative", u"-3", -3},
    {"explicit plus", u"+7", 7},
    {"letters only read 0, not the default", u"abc", 0},
    {"hexadecimal is not read", u"0x10", 0},
    {"a sign alone reads 0", u"-", 0},
    {"stops at a blank inside", u"1 2", 1},
    {"comment text after the number", u"1 ;x", 1},
    {"largest 32-bit value", u"2147483647", 2147483647},
    {"one past the largest", u"2147483648", 2147483647},
    {"far past the largest", u"99999999999999999999999", 2147483647},
    {"smallest 32-bit value", u"-2147483648", -2147483647 - 1},
    {"far past the smallest", u"-99999999999", -2147483647 - 1},
    {"only the first 63 characters count", sixty_zeros_then(u"1234567"), 123},
    {"a 63-character number is read whole", sixty_zeros_then(u"123"), 123},
    {"a character past 8 bits counts by its low byte", String(u"\u0134") + u"2", 42},  // U+0134: '4'
    {"a low byte of 0 ends the number", String(u"\u0100") + u"5", 0},
    {"a low byte that is a blank is skipped", String(u"\u0120") + u"5", 5},
    {"missing key gives the default", u"", -99},
    {"empty stored value gives the default", u"\"\"", -99},
};

TEST(IniLookup, GetIntReadsAsTheCLibraryDoes) {
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(c.name);
        // An empty case stores another key, so "k" is absent from a section that does exist.
        const String text = c.stored.empty() ? String(u"[S]\nother=1") : u"[S]\nk=" + c.stored;
        auto ini = c_Ini::parse(text, true);
        EXPECT_EQ(ini->get_int(u"S", u"k", -99), c.expected);
    }
    // With the section itself absent, get_int returns the default as well.
    EXPECT_EQ(c_Ini::parse(u"[S]\nk=5", true)->get_int(u"T", u"k", -99), -99);  // missing section
}

}  // namespace test_ini
}  // namespace zv

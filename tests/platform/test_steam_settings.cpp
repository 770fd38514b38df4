// online.ini: what each line sets, and that a missing or malformed file gives the defaults as a
// whole with one line on stderr.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/steam/online_settings.h"

namespace zv {
namespace test_steam_settings {

// Fallback settings handed to the parser. Its persona is a fixed word, so the tests can tell these
// fallbacks apart from default_online_settings, whose persona is the login name.
OnlineSettings defaults() {
    OnlineSettings s;
    s.persona = "Default";
    return s;
}

TEST(OnlineSettingsFile, TheDefaultsAskOnlyThisMachineWithTheLoginNameAndNoDiscovery) {
    const OnlineSettings s = default_online_settings();
    EXPECT_TRUE(s.enabled);
    EXPECT_FALSE(s.discovery);
    EXPECT_FALSE(s.keep_running_unfocused);
    ASSERT_EQ(s.lobby_addresses.size(), 1u);
    // The default list holds one address with port 0, the same form a parsed address takes when no
    // port is written.
    EXPECT_EQ(s.lobby_addresses[0], (OnlineAddress{0x7F000001u, 0}));
    EXPECT_EQ(s.persona, online_login_name());
    // The login name must itself pass the persona check that files are held to, with empty text
    // refused.
    EXPECT_TRUE(online_text_ok(s.persona, 64, false));
}

TEST(OnlineSettingsFile, EachKeySetsItsValue) {
    struct Case {
        const char* text;
        std::function<bool(const OnlineSettings&)> check;
    };
    // Each text is parsed on its own over defaults(), so a check sees only its own keys changed. A
    // key with nothing after '=' clears the address list rather than being refused.
    const std::vector<Case> cases = {
        {"enabled = 0", [](auto& s) { return !s.enabled; }},
        {"enabled=off\n", [](auto& s) { return !s.enabled; }},
        {"persona = Анна Ли", [](auto& s) { return s.persona == "Анна Ли"; }},
        {"port = 50000", [](auto& s) { return s.port == 50000; }},
        {"lobby_addresses = 192.168.1.20, 10.0.0.7:47312",
         [](auto& s) {
             return s.lobby_addresses ==
                    std::vector<OnlineAddress>{{0xC0A80114u, 0}, {0x0A000007u, 47312}};
         }},
        {"lobby_addresses =", [](auto& s) { return s.lobby_addresses.empty(); }},
        {"discovery = 1", [](auto& s) { return s.discovery; }},
        {"keep_running_unfocused = yes", [](auto& s) { return s.keep_running_unfocused; }},
        {"test_drop_from = 10\ntest_drop_until = 20.5",
         [](auto& s) { return s.drop_from_s == 10.0 && s.drop_until_s == 20.5; }},
        {"test_loss_percent = 30\ntest_reorder_percent = 100",
         [](auto& s) { return s.loss_percent == 30 && s.reorder_percent == 100; }},
        {"\xEF\xBB\xBF# made by hand\r\n; another comment\r\n\r\nport = 1\r\n", [](auto& s) { return s.port == 1; }},
    };
    for (const Case& c : cases) {
        const OnlineSettingsParse parsed = parse_online_settings(c.text, defaults());
        EXPECT_EQ(parsed.problem, "") << c.text;
        EXPECT_TRUE(c.check(parsed.settings)) << c.text;
    }
}

TEST(OnlineSettingsFile, AnyMalformedLineGivesTheDefaultsAsAWhole) {
    // Each text follows a sound first line, so the first bad line of a case is line 2.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"port = 47311\nport = 70000", "line 3"},
        {"port = -1", "line 2"},
        {"port = 12ab", "line 2"},
        {"persona =", "line 2"},
        {"persona = " + std::string(65, 'a'), "line 2"},
        {"persona = tab\there", "line 2"},
        {"persona = \xFF\xFE", "line 2"},
        {"lobby_addresses = example.com", "line 2"},
        {"lobby_addresses = 1.2.3.4:0", "line 2"},
        {"lobby_addresses = 1.2.3.4:65536", "line 2"},
        {"lobby_addresses = 0.0.0.0", "line 2"},
        {"lobby_addresses = 1.2.3", "line 2"},
        {"lobby_addresses = " + [] {
             std::string many;
             for (int i = 1; i <= 17; ++i) many += "10.0.0." + std::to_string(i) + ",";
             return many;
         }(),
         "line 2"},
        {"discovery = maybe", "line 2"},
        {"test_loss_percent = 101", "line 2"},
        {"test_drop_from = -3", "line 2"},
        {"test_drop_until = 1e9", "line 2"},
        {"colour = blue", "unknown setting"},
        {"just words", "no '='"},
        {std::string(k_online_max_settings_bytes + 1, '#'), "larger than 16 KB"},
    };
    for (const auto& [text, where] : cases) {
        // The good 'discovery = 1' line is read before the fault, and the checks below show it is
        // dropped too: the result is the fallback as a whole.
        const OnlineSettingsParse parsed = parse_online_settings("discovery = 1\n" + text, defaults());
        EXPECT_NE(parsed.problem.find(where), std::string::npos)
            << text.substr(0, 60) << " -> " << parsed.problem;
        EXPECT_FALSE(parsed.settings.discovery) << "the good first line is not kept either";
        EXPECT_EQ(parsed.settings.port, defaults().port);
        EXPECT_EQ(parsed.settings.persona, "Default");
    }
}

TEST(OnlineSettingsFile, AMissingOrMalformedFileSaysSoOnceOnStderr) {
    // The process id keeps the file name apart from other runs of these tests in the same
    // directory.
    const std::string path = "test_online_settings_" + std::to_string(::getpid()) + ".ini";
    struct Case {
        const char* what;
        const char* content;  // null: no file
        const char* said;
    };
    // The persona is in none of these files, so every case, refused or not, keeps the login name.
    for (const Case c : {Case{"missing", nullptr, "not found"}, Case{"malformed", "port = x\n", "line 1"},
                         Case{"sound", "port = 47999\n", nullptr}}) {
        // Removing first makes the missing case truly missing and carries no content over from the
        // previous case.
        std::remove(path.c_str());
        if (c.content) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_TRUE(f);
            std::fputs(c.content, f);
            std::fclose(f);
        }
        ::testing::internal::CaptureStderr();
        const OnlineSettings s = load_online_settings(path.c_str());
        const std::string err = ::testing::internal::GetCapturedStderr();
        // A refused file gives exactly one stderr line naming its cause and falls back to the
        // built-in port. A sound file says nothing and its port is used.
        if (c.said) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
            EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
            EXPECT_EQ(s.port, k_online_default_port) << c.what;
        } else {
            EXPECT_EQ(err, "") << c.what;
            EXPECT_EQ(s.port, 47999);
        }
        EXPECT_EQ(s.persona, online_login_name()) << c.what;
    }
    std::remove(path.c_str());
}

TEST(OnlineSettingsFile, TextChecksTurnDownControlsAndBrokenUtf8) {
    struct Case {
        std::string text;
        bool ok;
    };
    // The case with a zero byte is built with an explicit length, so the zero sits inside the text
    // rather than ending it.
    const std::vector<Case> cases = {
        {"Alice", true},         {"Ёж", true},          {"😀", true},
        {std::string(64, 'a'), true}, {std::string(65, 'a'), false},
        {"", false},             {"a\x7F", false},      {"a\xC2\x9F", false},  // DEL and a C1 control
        {"\xED\xA0\x80", false},                         // a surrogate
        {"\xF4\x90\x80\x80", false},                     // past U+10FFFF
        {"\xE0\x80\xAF", false},                         // overlong
        {"\xC3", false},                                 // cut
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(online_text_ok(c.text, 64, false), c.ok) << c.text;
    // Empty text passes only when the third argument allows it.
    EXPECT_TRUE(online_text_ok("", 64, true));
}

}  // namespace test_steam_settings
}  // namespace zv

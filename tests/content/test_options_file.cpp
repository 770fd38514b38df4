// "options.dat": the bytes of the start-up defaults, the round trip of every word (the volumes bit
// for bit), the best-difficulty codes, the no-pad rule, checked key codes and devices, and a file
// cut short at every kind of place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/options_file.h"
#include "content/settings.h"
#include "data/progress.h"
#include "data/settings.h"
#include "settings_files_support.h"
#include "shell/base.h"

namespace zv {
namespace test_options_file {

using test::bits_of;
using test::file_bytes;
using test::float_of;
using test::put_file;
using test::word_bytes;
using test::words_of;

const char* const k_options_file = "data/options.dat";

// The file the start-up defaults write, word by word.
std::vector<uint32_t> default_words() {
    std::vector<uint32_t> w = {60, 0x42C80000u, 0x42C80000u,            // rate, volumes 100.0
                               39, 37, 40, 38, 83, 68, 70, 13, 87,      // player 1 keys
                               2, 3, 0, 7, 5,                           // player 1 pad buttons
                               1, 2, 0, 0,                              // device, lock mode, inversions
                               102, 100, 101, 104, 74, 75, 76, 103, 96, // player 2 keys
                               2, 3, 0, 7, 5, 1, 2, 0, 0};
    w.resize(w.size() + 63, 0);  // achievement progress
    w.push_back(0);              // play seconds
    w.push_back(0);              // best difficulty "none"
    return w;
}

// A file of 104 words that differ from the defaults everywhere and that the reader takes as they
// are (pads are plugged in, key codes and devices within range).
std::vector<uint32_t> distinct_words() {
    std::vector<uint32_t> w = {50, bits_of(37.25f), bits_of(0.5f),
                               65, 66, 67, 69, 71, 72, 73, 74, 75,
                               9, 8, 6, 4, 1,
                               3, 1, 1, 1,
                               1, 2, 3, 4, 5, 6, 7, 8, 511,
                               10, 11, 50, 51, static_cast<uint32_t>(-1), 2, 1, 1, 0};
    for (uint32_t k = 0; k < 63; ++k) w.push_back(k % 3 == 0 ? 2 : (k % 3 == 1 ? 1 : 7 + k));
    w.push_back(987654);  // play seconds
    w.push_back(3);       // "hard"
    return w;
}

class OptionsFile : public test::SettingsFilesTest {
protected:
    c_base app;
    void SetUp() override {
        test::SettingsFilesTest::SetUp();
        gamepad_count = 2;
    }
    // What the live values write, as words.
    std::vector<uint32_t> written_words() {
        app.play_seconds = app.saved_play_seconds;
        write_options_file(app);
        return words_of(file_bytes(k_options_file));
    }
};

TEST_F(OptionsFile, StartUpDefaultsWriteTheseBytes) {
    read_options_file(app);  // no file: the defaults
    EXPECT_EQ(file_bytes(k_options_file).size(), 0u);
    write_options_file(app);
    const auto bytes = file_bytes(k_options_file);
    EXPECT_EQ(bytes.size(), 416u);
    EXPECT_EQ(bytes, word_bytes(default_words()));
    // The volume's bytes as they lie on disk: 100.0 is 0x42C80000, low byte first.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8), (std::vector<uint8_t>{0x00, 0x00, 0xC8, 0x42}));
}

// The start-up defaults replace the declared pad buttons (1, 3, 2, 7, 6 and 4, 6, 5, 11, 7).
TEST_F(OptionsFile, MissingFileLeavesTheStartUpDefaults) {
    p1_key_right = 1;
    best_difficulty = u"hard";
    read_options_file(app);
    EXPECT_EQ(p1_key_right, 39);
    EXPECT_EQ(best_difficulty, u"none");
    EXPECT_EQ((std::vector<int>{p1_pad_fire, p1_pad_charge, p1_pad_jump, p1_pad_pause, p1_pad_lock}),
              (std::vector<int>{2, 3, 0, 7, 5}));
    EXPECT_EQ((std::vector<int>{p2_pad_fire, p2_pad_charge, p2_pad_jump, p2_pad_pause, p2_pad_lock}),
              (std::vector<int>{2, 3, 0, 7, 5}));
    EXPECT_EQ(app.saved_play_seconds, 0);
}

TEST_F(OptionsFile, EveryWordSurvivesAWriteAndARead) {
    put_file(k_options_file, word_bytes(distinct_words()));
    read_options_file(app);
    EXPECT_EQ(app.saved_play_seconds, 987654);
    EXPECT_EQ(best_difficulty, u"hard");
    EXPECT_EQ(ach_boss_1_killed, 2);
    EXPECT_EQ(music_heard_boss_show, int(distinct_words()[101]));
    const auto first_run = written_words();
    EXPECT_EQ(first_run, distinct_words());

    // And once more through a whole restart of the settings.
    init_globals();
    gamepad_count = 2;
    c_base next;
    read_options_file(next);
    next.play_seconds = next.saved_play_seconds;
    write_options_file(next);
    EXPECT_EQ(words_of(file_bytes(k_options_file)), distinct_words());
}

// Every volume is written bit for bit; on reading, a volume inside 0..100 comes back bit for bit
// and any other (past 100, below 0, infinite, not a number) as 100.
TEST_F(OptionsFile, VolumesKeepTheirBitPatterns) {
    struct Case {
        uint32_t music, sfx;            // as written
        uint32_t music_read, sfx_read;  // as read back
    };
    const std::vector<Case> cases = {
        {0x42C80000u, 0x42C80001u, 0x42C80000u, 0x42C80000u},  // 100.0, and the next float past it
        {0x00000000u, 0x00000001u, 0x00000000u, 0x00000001u},  // 0.0, the smallest denormal
        {0x80000000u, 0x80000001u, 0x80000000u, 0x42C80000u},  // -0.0 is 0; a negative denormal is not
        {0x4205553Fu, 0x4205553Eu, 0x4205553Fu, 0x4205553Eu},  // 33.333 and its neighbour
        {0x7FC01234u, 0x7FC01235u, 0x42C80000u, 0x42C80000u},  // quiet NaNs with payloads
        {0xFF800000u, 0x7F800000u, 0x42C80000u, 0x42C80000u},  // minus and plus infinity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        init_globals();
        music_volume = float_of(c.music);
        sfx_volume = float_of(c.sfx);
        const auto words = written_words();
        EXPECT_EQ(words[1], c.music);
        EXPECT_EQ(words[2], c.sfx);
        init_globals();
        read_options_file(app);
        EXPECT_EQ(bits_of(music_volume), c.music_read);
        EXPECT_EQ(bits_of(sfx_volume), c.sfx_read);
    }
}

// A damaged file once put any update rate in force (1015160900, -1205129700, 0 were seen), and
// at 0 or below the host stops pacing the game. Only 50 and 60 are rates the game runs at; a
// volume is a share of 0..100. Anything else reads as the option's default, with one line each.
TEST_F(OptionsFile, RatesAndVolumesTheGameCannotUseReadAsTheirDefaults) {
    struct Case {
        const char* name;
        int word;  // 1-based
        uint32_t stored;
        uint32_t want;  // the option's bits after the read: an int, or a float's bit pattern
        int lines;      // on stderr
    };
    const std::vector<Case> cases = {
        {"rate 50", 1, 50, 50, 0},
        {"rate 60", 1, 60, 60, 0},
        {"a rate seen in a damaged file", 1, 1015160900, 60, 1},
        {"a negative rate seen in a damaged file", 1, static_cast<uint32_t>(-1205129700), 60, 1},
        {"rate 0", 1, 0, 60, 1},
        {"rate 59", 1, 59, 60, 1},
        {"rate 75", 1, 75, 60, 1},
        {"music at 0", 2, bits_of(0.0f), bits_of(0.0f), 0},
        {"music at 100", 2, bits_of(100.0f), bits_of(100.0f), 0},
        {"music past 100", 2, bits_of(100.5f), bits_of(100.0f), 1},
        {"music below 0", 2, bits_of(-1.0f), bits_of(100.0f), 1},
        {"music not a number", 2, 0x7FC00000u, bits_of(100.0f), 1},
        {"sound huge", 3, bits_of(3.0e38f), bits_of(100.0f), 1},
        {"sound minus infinity", 3, 0xFF800000u, bits_of(100.0f), 1},
        {"sound at 55.5", 3, bits_of(55.5f), bits_of(55.5f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        init_globals();
        auto words = default_words();
        words[c.word - 1] = c.stored;
        put_file(k_options_file, word_bytes(words));
        const auto lines = test::stderr_lines_of([&] { read_options_file(app); });
        const uint32_t got = c.word == 1 ? static_cast<uint32_t>(update_rate)
                                         : bits_of(c.word == 2 ? music_volume : sfx_volume);
        EXPECT_EQ(got, c.want);
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        if (c.lines == 1) {
            EXPECT_NE(lines[0].find("options.dat"), std::string::npos) << lines[0];
        }
    }
}

// All three at once: one line for each, and the next save writes the defaults in their place.
TEST_F(OptionsFile, EachRejectedValueHasItsOwnLineAndIsSavedAsItsDefault) {
    auto words = default_words();
    words[0] = 0;
    words[1] = 0x7FC00000u;
    words[2] = bits_of(-5.0f);
    put_file(k_options_file, word_bytes(words));
    const auto lines = test::stderr_lines_of([&] { read_options_file(app); });
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(written_words(), default_words());
}

TEST_F(OptionsFile, BestDifficultyCodes) {
    struct Case {
        uint32_t code;
        const char16_t* name;
    };
    for (const Case& c : std::vector<Case>{{0, u"none"}, {1, u"easy"}, {2, u"normal"}, {3, u"hard"},
                                           {7, u"none"}, {4, u"none"}, {0xFFFFFFFFu, u"none"}}) {
        SCOPED_TRACE(c.code);
        auto words = default_words();
        words[103] = c.code;
        put_file(k_options_file, word_bytes(words));
        read_options_file(app);
        EXPECT_EQ(best_difficulty, c.name);
    }
}

TEST_F(OptionsFile, BestDifficultyIsWrittenAsItsCodeAndNothingForAnyOtherText) {
    struct Case {
        const char16_t* name;
        size_t size;
        uint32_t last_word;
    };
    for (const Case& c : std::vector<Case>{{u"none", 416, 0}, {u"easy", 416, 1}, {u"normal", 416, 2},
                                           {u"hard", 416, 3}, {u"Hard", 412, 777}, {u"", 412, 777}}) {
        SCOPED_TRACE(string_to_utf8(c.name));
        best_difficulty = c.name;
        app.play_seconds = 777;
        write_options_file(app);
        const auto bytes = file_bytes(k_options_file);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(words_of(bytes).back(), c.last_word);
    }
}

// Weapon 4's charge flag lies before weapon 3's.
TEST_F(OptionsFile, AchievementBlockKeepsItsOrder) {
    struct Case {
        int* flag;
        int word;  // 1-based
    };
    for (const Case& c : std::vector<Case>{{&ach_boss_1_killed, 40}, {&ach_hidden_weapons, 60},
                                           {&hidden_weapon_found_1, 61}, {&max_charge_weapon_1, 68},
                                           {&max_charge_weapon_4, 70}, {&max_charge_weapon_3, 71},
                                           {&max_charge_weapon_5, 72}, {&ach_music_lover, 84},
                                           {&music_heard_level_1, 85}, {&music_heard_boss_show, 102}}) {
        SCOPED_TRACE(c.word);
        init_globals();
        *c.flag = 1;
        const auto words = written_words();
        for (int w = 40; w <= 102; ++w) EXPECT_EQ(words[w - 1], w == c.word ? 1u : 0u) << "word " << w;
    }
}

// With no pad found both players are on the keyboard whatever the file says, and the next save
// writes that.
TEST_F(OptionsFile, WithNoPadBothPlayersUseTheKeyboard) {
    struct Case {
        int pads;
        int p1_device, p2_device;
        int want_p1, want_p2;
    };
    for (const Case& c : std::vector<Case>{{0, 2, 3, 1, 1}, {0, 3, 2, 1, 1}, {1, 2, 3, 2, 3}, {2, 3, 2, 3, 2},
                                           {0, 1, 1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.pads) + " pads");
        auto words = default_words();
        words[17] = c.p1_device;
        words[35] = c.p2_device;
        put_file(k_options_file, word_bytes(words));
        gamepad_count = c.pads;
        read_options_file(app);
        EXPECT_EQ(p1_input_device, c.want_p1);
        EXPECT_EQ(p2_input_device, c.want_p2);
        const auto written = written_words();
        EXPECT_EQ(written[17], uint32_t(c.want_p1));
        EXPECT_EQ(written[35], uint32_t(c.want_p2));
    }
}

// Key codes and input devices index the input tables: one that no table has gives way to the
// option's default. Everything else is used as read.
TEST_F(OptionsFile, OutOfRangeKeyCodesAndDevicesFallBackToTheirDefaults) {
    struct Case {
        const char* name;
        int word;  // 1-based
        uint32_t stored;
        int* option;
        int want;
    };
    const std::vector<Case> cases = {
        {"key past the keyboard", 4, 512, &p1_key_right, 39},
        {"negative key", 4, static_cast<uint32_t>(-1), &p1_key_right, 39},
        {"huge key", 30, 0x7FFFFFFF, &p2_key_lock, 96},
        {"unbound key stays", 12, 0, &p1_key_lock, 0},
        {"last key code stays", 22, 511, &p2_key_right, 511},
        {"joystick button code stays", 8, 256 + 32 + 3, &p1_key_jump, 291},
        {"device 0", 18, 0, &p1_input_device, 1},
        {"device past the second pad", 18, 4, &p1_input_device, 1},
        {"negative device", 36, static_cast<uint32_t>(-7), &p2_input_device, 1},
        {"second pad stays", 36, 3, &p2_input_device, 3},
        {"pad button as read", 13, 99, &p1_pad_fire, 99},
        {"unbound pad button as read", 31, static_cast<uint32_t>(-1), &p2_pad_fire, -1},
        {"update rate 50 stays", 1, 50, &update_rate, 50},
        {"lock mode as read", 19, 9, &p1_lock_mode, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        init_globals();
        gamepad_count = 2;
        auto words = default_words();
        words[c.word - 1] = c.stored;
        put_file(k_options_file, word_bytes(words));
        read_options_file(app);
        EXPECT_EQ(*c.option, c.want);
    }
}

// A file cut short anywhere: every whole word before the cut is kept, everything after it has its
// default, one line goes to stderr, and the game goes on; the next save writes the whole file.
TEST_F(OptionsFile, ShortFileKeepsWhatWasReadAndDefaultsTheRest) {
    const auto full = word_bytes(distinct_words());
    const auto defaults = default_words();
    for (size_t length : std::vector<size_t>{0, 3, 4, 7, 8, 12, 50, 155, 156, 160, 300, 408, 411, 412, 415}) {
        SCOPED_TRACE("length " + std::to_string(length));
        init_globals();
        gamepad_count = 2;
        app.saved_play_seconds = 0;
        put_file(k_options_file, std::vector<uint8_t>(full.begin(), full.begin() + length));
        ::testing::internal::CaptureStderr();
        read_options_file(app);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("options.dat"), std::string::npos) << err;

        const auto words = written_words();
        ASSERT_EQ(words.size(), 104u);
        for (size_t k = 0; k < 104; ++k) {
            const bool read = (k + 1) * 4 <= length;
            EXPECT_EQ(words[k], read ? distinct_words()[k] : defaults[k]) << "word " << k + 1;
        }
    }
}

TEST_F(OptionsFile, WholeFileAndTrailingBytesSayNothing) {
    for (size_t extra : std::vector<size_t>{0, 1, 4, 40}) {
        SCOPED_TRACE(extra);
        auto bytes = word_bytes(distinct_words());
        bytes.resize(bytes.size() + extra, 0xAB);
        put_file(k_options_file, bytes);
        ::testing::internal::CaptureStderr();
        read_options_file(app);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(written_words(), distinct_words());
    }
}

// The total play time a damaged file can hold: up to the int limit it is kept (the play clock
// holds it there); below 0 it reads as 0, with one line.
TEST_F(OptionsFile, PlayTimeBelowZeroReadsAsZero) {
    struct Case {
        uint32_t stored;
        int want;
        size_t lines;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {2147483647u, 2147483647, 0}, {static_cast<uint32_t>(-1), 0, 1},
                                           {0x80000000u, 0, 1}}) {
        SCOPED_TRACE(c.stored);
        auto words = default_words();
        words[102] = c.stored;
        put_file(k_options_file, word_bytes(words));
        app.saved_play_seconds = 55;
        const auto lines = test::stderr_lines_of([&] { read_options_file(app); });
        EXPECT_EQ(app.saved_play_seconds, c.want);
        EXPECT_EQ(lines.size(), c.lines);
    }
}

// An options file that is there but is no plain file (a folder, a FIFO that nothing writes to)
// starts the game on the defaults without waiting, says so once, and is left where it is.
TEST_F(OptionsFile, AnUnreadableFileGivesTheDefaultsWithOneLine) {
    for (const char* kind : {"folder", "fifo"}) {
        SCOPED_TRACE(kind);
        init_globals();
        std::filesystem::remove_all(k_options_file);
        if (std::string(kind) == "folder") std::filesystem::create_directory(k_options_file);
        else test::put_fifo(k_options_file);
        p1_key_right = 1;
        std::vector<std::string> lines;
        EXPECT_TRUE(test::finishes_without_waiting(k_options_file, [&] {
            lines = test::stderr_lines_of([&] { read_options_file(app); });
        }));
        EXPECT_EQ(p1_key_right, 39);
        EXPECT_EQ(update_rate, 60);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("options.dat"), std::string::npos) << lines[0];
        EXPECT_TRUE(std::string(kind) == "folder" ? std::filesystem::is_directory(k_options_file)
                                                  : test::is_fifo(k_options_file));
    }
}

// Quitting and starting again keeps both files' settings exactly.
TEST_F(OptionsFile, SaveSettingsThenAStartKeepsEverything) {
    fw_display_modes = {{640, 480}, {1920, 1080}};
    fw_desktop_mode = {1920, 1080};
    put_file(k_options_file, word_bytes(distinct_words()));
    read_startup_settings(app);  // first start: no graphics.ini yet
    graphics_mode = 1;
    contrast = 4;
    screen_filter = 1;
    window_height = 960;
    music_volume = 12.5f;
    app.play_seconds = 4321;
    save_settings(app);
    const auto options_before = file_bytes(k_options_file);
    const auto graphics_before = file_bytes("graphics.ini");

    init_globals();
    gamepad_count = 2;
    c_base next;
    read_startup_settings(next);
    EXPECT_EQ(graphics_mode, 1);
    EXPECT_EQ(contrast, 4);
    EXPECT_EQ(screen_filter, 1);
    EXPECT_EQ(window_height, 960.0f);
    EXPECT_EQ(fullscreen_width, 1920.0f);
    EXPECT_EQ(music_volume, 12.5f);
    EXPECT_EQ(next.saved_play_seconds, 4321);
    next.play_seconds = next.saved_play_seconds;
    save_settings(next);
    EXPECT_EQ(file_bytes(k_options_file), options_before);
    EXPECT_EQ(file_bytes("graphics.ini"), graphics_before);
}

}  // namespace test_options_file
}  // namespace zv

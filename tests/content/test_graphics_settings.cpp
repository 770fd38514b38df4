// "graphics.ini": the exact file, reading it back, and the start-up rules: clamps, window-height
// snapping, the automatic window, the full-screen scales and the display-mode match. The display
// modes and the desktop are the test's own; no window is open, so setting a mode changes nothing
// outside the settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/graphics_settings.h"
#include "content/ini.h"
#include "data/settings.h"
#include "platform/host.h"
#include "settings_files_support.h"

namespace zv {
namespace test_graphics_settings {

using test::file_text;
using test::put_text;

// The file as the declared settings write it (a window of height 480, no smoothing, contrast 10),
// with the given full-screen size.
std::string declared_settings_file(const std::string& fullscreen_width, const std::string& fullscreen_height) {
    const std::vector<std::string> lines = {
        "[Graphics]", "mode=2", "",
        "[Screen smooth]", "filter=0", "",
        "[Fullscreen resolution]", "width=" + fullscreen_width, "height=" + fullscreen_height, "",
        "[Window resolution]", "width=640", "height=480", "",
        "[Graphics contrast]", "value=10", "=========================================",
        "AVAILABLE GRAPHICS MODES:", "1 - fullscreen mode", "2 - windowed mode", "",
        "AVAILABLE SMOOTH FILTERS:", "0 - filter disabled", "1 - filter enabled", "",
        "AVAILABLE FULLSCREEN RESOLUTIONS:",
        "You can set any resolution supported by your graphic card", "",
        "if you set width and height equals to 0, game will detect current desktop resolution", "",
        "AVAILABLE WINDOW RESOLUTIONS:",
        "640x480", "960x720", "1280x960", "1400x1050",
        "0x0 (if you set width and height equals to 0, game will detect current desktop resolution)", "",
        "GRAPHICS CONTRAST VALUES: (any value from 0 to 10)", "0 - minimum contrast", "10 - maximum contrast",
    };
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    return text;
}

// A settings file holding only the five settings.
std::string settings_file(int mode, int filter, int fs_width, int fs_height, int window_height_value, int contrast_value) {
    return "[Graphics]\r\nmode=" + std::to_string(mode) + "\r\n[Screen smooth]\r\nfilter=" + std::to_string(filter) +
           "\r\n[Fullscreen resolution]\r\nwidth=" + std::to_string(fs_width) + "\r\nheight=" + std::to_string(fs_height) +
           "\r\n[Window resolution]\r\nwidth=0\r\nheight=" + std::to_string(window_height_value) +
           "\r\n[Graphics contrast]\r\nvalue=" + std::to_string(contrast_value) + "\r\n";
}

class GraphicsSettings : public test::SettingsFilesTest {
protected:
    void SetUp() override {
        test::SettingsFilesTest::SetUp();
        display_change_notice = 0;
        use_display({{640, 480}, {800, 600}, {1280, 1024}, {1920, 1080}}, {1920, 1080});
    }
    void use_display(const Array<c_DisplayMode>& modes, c_DisplayMode desktop) {
        fw_display_modes = modes;
        fw_desktop_mode = desktop;
    }
    // Reads the file as the start-up does.
    void start_with(const std::string& file) {
        put_text("graphics.ini", file);
        read_graphics_settings();
    }
};

TEST_F(GraphicsSettings, DeclaredSettingsWriteTheExactFile) {
    write_graphics_ini();
    const std::string expected = declared_settings_file("0", "0");
    EXPECT_EQ(file_text("graphics.ini"), expected);
    EXPECT_EQ(expected.size(), 799u);
}

// Every first start: the declared settings with the desktop as the full-screen size, written at
// once. On a 1920 x 1080 desktop that is the 805-byte file.
TEST_F(GraphicsSettings, FirstStartOpensA640By480WindowAndWritesTheFile) {
    ASSERT_FALSE(std::filesystem::exists("graphics.ini"));
    graphics_mode = 1;  // whatever the world held before, the missing file decides
    contrast = 0;
    window_height = 0.0f;
    read_graphics_settings();
    EXPECT_EQ(graphics_mode, 2);
    EXPECT_EQ(window_height, 480.0f);
    EXPECT_EQ(contrast, 10);
    EXPECT_EQ(screen_filter, 0);
    EXPECT_EQ(window_auto_height, 0);
    EXPECT_EQ(window_size_index, 0);
    EXPECT_EQ(fullscreen_width, 1920.0f);
    EXPECT_EQ(fullscreen_height, 1080.0f);
    const std::string written = file_text("graphics.ini");
    EXPECT_EQ(written, declared_settings_file("1920", "1080"));
    EXPECT_EQ(written.size(), 805u);

    // The second start reads that file and comes to the same settings.
    init_globals();
    read_graphics_settings();
    EXPECT_EQ(graphics_mode, 2);
    EXPECT_EQ(window_height, 480.0f);
    EXPECT_EQ(contrast, 10);
    EXPECT_EQ(file_text("graphics.ini"), written);
}

// A file that holds none of the five settings sections (empty, garbage, the sections misspelt)
// once started the game full screen at the darkest contrast, every key reading 0. It holds no
// settings: it reads as a missing file, is written with the declared settings, and says so once.
TEST_F(GraphicsSettings, AFileWithNoSettingsSectionReadsAsAMissingOne) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty", ""},
        {"blank lines", "\r\n\r\n   \r\n"},
        {"garbage", "\x01\x7f\xff\xfe binary junk = with an equals sign\n\x89PNG"},
        {"keys before any section", "mode=1\r\nvalue=0\r\n"},
        {"sections spelt in lower case", "[graphics]\r\nmode=1\r\n[graphics contrast]\r\nvalue=0\r\n"},
        {"headers with no settings under them", "[Graphics]\r\n[Graphics contrast]\r\n; value=0\r\n"},
        {"a byte-order mark alone", "\xEF\xBB\xBF"},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        init_globals();
        graphics_mode = 1;
        contrast = 0;
        put_text("graphics.ini", file);
        const auto lines = test::stderr_lines_of([] { read_graphics_settings(); });
        EXPECT_EQ(graphics_mode, 2);
        EXPECT_EQ(contrast, 10);
        EXPECT_EQ(window_height, 480.0f);
        EXPECT_EQ(window_auto_height, 0);
        EXPECT_EQ(screen_filter, 0);
        EXPECT_EQ(file_text("graphics.ini"), declared_settings_file("1920", "1080"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("graphics.ini"), std::string::npos) << lines[0];
    }
}

// One settings section is enough for the file to count: what it lacks reads 0 before the clamps,
// and the file is not rewritten.
TEST_F(GraphicsSettings, OneSettingsSectionIsEnoughForTheFileToCount) {
    const std::string file = "[Graphics contrast]\r\nvalue=5\r\n";
    put_text("graphics.ini", file);
    const auto lines = test::stderr_lines_of([] { read_graphics_settings(); });
    EXPECT_EQ(contrast, 5);
    EXPECT_EQ(graphics_mode, 1);  // mode 0 clamped
    EXPECT_EQ(window_auto_height, 1);
    EXPECT_EQ(file_text("graphics.ini"), file);
    EXPECT_TRUE(lines.empty());
}

// A settings file that is there but cannot be opened (here a FIFO that nothing writes to, or a
// folder of that name) once read as a first start and was replaced by the defaults, losing the
// player's settings. It runs the game on the declared settings without waiting, says so, and is
// left as it is, at start-up and when the settings are saved.
TEST_F(GraphicsSettings, AFileThatCannotBeOpenedIsLeftAsItIs) {
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        init_globals();
        std::filesystem::remove_all("graphics.ini");
        const bool fifo = std::string(kind) == "fifo";
        if (fifo) test::put_fifo("graphics.ini");
        else std::filesystem::create_directory("graphics.ini");
        graphics_mode = 1;
        contrast = 0;
        std::vector<std::string> lines;
        EXPECT_TRUE(test::finishes_without_waiting("graphics.ini", [&] {
            lines = test::stderr_lines_of([] { read_graphics_settings(); });
        }));
        EXPECT_EQ(graphics_mode, 2);
        EXPECT_EQ(contrast, 10);
        EXPECT_EQ(window_height, 480.0f);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("graphics.ini"), std::string::npos) << lines[0];
        EXPECT_TRUE(fifo ? test::is_fifo("graphics.ini") : std::filesystem::is_directory("graphics.ini"));

        lines.clear();
        EXPECT_TRUE(test::finishes_without_waiting("graphics.ini", [&] {
            lines = test::stderr_lines_of([] { write_graphics_ini(); });
        }));
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_TRUE(fifo ? test::is_fifo("graphics.ini") : std::filesystem::is_directory("graphics.ini"));
    }
}

// The case as players meet it: a file they may not read. Root reads it all the same, so this one
// can only run as another user.
TEST_F(GraphicsSettings, AFileWithoutReadPermissionIsLeftAsItIs) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may read a file of mode 000";
    const std::string file = settings_file(1, 1, 800, 600, 720, 3);
    put_text("graphics.ini", file);
    std::filesystem::permissions("graphics.ini", std::filesystem::perms::none);
    const auto lines = test::stderr_lines_of([] {
        read_graphics_settings();
        write_graphics_ini();
    });
    std::filesystem::permissions("graphics.ini", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write);
    EXPECT_EQ(graphics_mode, 2);
    EXPECT_EQ(contrast, 10);
    EXPECT_EQ(file_text("graphics.ini"), file);
    EXPECT_EQ(lines.size(), 2u);
}

// A stored size far outside any screen once reached a float-to-int conversion that overflows
// (the window width written back is the height times 4/3). Sizes are held to 16384 either way
// before any arithmetic, so what is written back is the held size and its 4:3 width.
TEST_F(GraphicsSettings, SizesFarOutsideAnyScreenAreHeldBeforeAnyConversion) {
    struct Case {
        int stored_height;
        float height;
        const char* window_lines;
    };
    const std::vector<Case> cases = {
        {-2147483647 - 1, -16384.0f, "width=-21845\r\nheight=-16384\r\n"},
        {-16385, -16384.0f, "width=-21845\r\nheight=-16384\r\n"},
        {-16384, -16384.0f, "width=-21845\r\nheight=-16384\r\n"},
        {-1610612736, -16384.0f, "width=-21845\r\nheight=-16384\r\n"},
        {2147483647, 1050.0f, "width=1400\r\nheight=1050\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored_height);
        init_globals();
        start_with(settings_file(2, 0, 640, 480, c.stored_height, 10));
        EXPECT_EQ(window_height, c.height);
        write_graphics_ini();
        EXPECT_NE(file_text("graphics.ini").find(std::string("[Window resolution]\r\n") + c.window_lines),
                  std::string::npos)
            << file_text("graphics.ini");
    }

    // With no display modes listed the full-screen size stays as asked, held all the same.
    use_display({}, {1920, 1080});
    init_globals();
    start_with(settings_file(1, 0, 2147483647, -2147483647 - 1, 480, 10));
    EXPECT_EQ(fullscreen_width, 16384.0f);
    EXPECT_EQ(fullscreen_height, -16384.0f);
    write_graphics_ini();
    EXPECT_NE(file_text("graphics.ini").find("[Fullscreen resolution]\r\nwidth=16384\r\nheight=-16384\r\n"),
              std::string::npos);
}

// No settings file is more than a few hundred bytes; only the first 1 MiB of one is read, so a
// huge file costs no more than that. Settings past that point are not seen.
TEST_F(GraphicsSettings, OnlyTheFirstMebibyteOfAHugeFileIsRead) {
    std::string file = settings_file(2, 1, 640, 480, 720, 4);
    file += std::string((1 << 20) - file.size() - 2, ';') + "\r\n";  // a comment up to the mebibyte's end
    file += "[Graphics contrast]\r\nvalue=9\r\n" + std::string(3 << 20, 'x');
    put_text("graphics.ini", file);
    const auto lines = test::stderr_lines_of([] { read_graphics_settings(); });
    EXPECT_EQ(contrast, 4);  // the later section lies past the first mebibyte
    EXPECT_EQ(window_height, 720.0f);
    EXPECT_EQ(screen_filter, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("graphics.ini"), std::string::npos) << lines[0];
}

struct RoundTrip {
    int mode;
    int filter;
    float fs_width;
    float fs_height;
    float height;
    int contrast;
    const char* window_width_line;  // the width written for the window height
};

TEST_F(GraphicsSettings, WrittenFilesReadBackTheSameSettings) {
    const std::vector<RoundTrip> cases = {
        {2, 0, 640, 480, 480, 10, "width=640"},
        {1, 1, 1920, 1080, 720, 3, "width=960"},
        {2, 1, 800, 600, 960, 0, "width=1280"},
        {1, 0, 1280, 1024, 1050, 7, "width=1400"},
        {2, 0, 1920, 1080, 0, 5, "width=0"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " height " + std::to_string(c.height));
        init_globals();
        graphics_mode = c.mode;
        screen_filter = c.filter;
        fullscreen_width = c.fs_width;
        fullscreen_height = c.fs_height;
        window_height = c.height;
        contrast = c.contrast;
        write_graphics_ini();
        EXPECT_NE(file_text("graphics.ini").find(std::string("[Window resolution]\r\n") + c.window_width_line + "\r\n"),
                  std::string::npos);

        init_globals();
        read_graphics_settings();
        EXPECT_EQ(graphics_mode, c.mode);
        EXPECT_EQ(screen_filter, c.filter);
        EXPECT_EQ(fullscreen_width, c.fs_width);
        EXPECT_EQ(fullscreen_height, c.fs_height);
        EXPECT_EQ(window_height, c.height);
        EXPECT_EQ(contrast, c.contrast);
        EXPECT_EQ(window_auto_height, c.height == 0 ? 1 : 0);
    }
}

struct ClampCase {
    int mode, filter, contrast;
    int want_mode, want_filter, want_contrast;
};

TEST_F(GraphicsSettings, ModeFilterAndContrastAreClamped) {
    const std::vector<ClampCase> cases = {
        {0, -1, 15, 1, 0, 10},  {7, 5, -3, 2, 1, 0},   {-4, 0, 25, 1, 0, 10},
        {1, 1, 0, 1, 1, 0},     {2, 0, 10, 2, 0, 10},  {3, 2, 11, 2, 1, 10},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " filter " + std::to_string(c.filter) + " contrast " +
                     std::to_string(c.contrast));
        init_globals();
        start_with(settings_file(c.mode, c.filter, 640, 480, 480, c.contrast));
        EXPECT_EQ(graphics_mode, c.want_mode);
        EXPECT_EQ(screen_filter, c.want_filter);
        EXPECT_EQ(contrast, c.want_contrast);
        EXPECT_EQ(edit_graphics_mode, c.want_mode);
    }
}

struct SnapCase {
    int stored;
    float height;
    int size_index;
};

TEST_F(GraphicsSettings, WindowHeightsSnapDownToTheOfferedSizes) {
    const std::vector<SnapCase> cases = {
        {100, 480, 0},  {479, 480, 0},  {480, 480, 0},    {500, 480, 0},    {600, 480, 0},
        {719, 480, 0},  {720, 720, 1},  {800, 720, 1},    {959, 720, 1},    {960, 960, 2},
        {1000, 960, 2}, {1049, 960, 2}, {1050, 1050, 3},  {1200, 1050, 3},  {2000, 1050, 3},
        {1, 480, 0},    {0, 0, 4},      {-5, -5, 4},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE("stored height " + std::to_string(c.stored));
        init_globals();
        start_with(settings_file(2, 0, 640, 480, c.stored, 10));
        EXPECT_EQ(window_height, c.height);
        EXPECT_EQ(window_size_index, c.size_index);
        EXPECT_EQ(edit_window_size_index, c.size_index);
        EXPECT_EQ(edit_window_height, c.height);
        EXPECT_EQ(window_auto_height, c.stored <= 0 ? 1 : 0);
    }
}

// The automatic window is as wide as the desktop and 50 pixels less high, the 4:3 picture centred:
// 1030 x 1.3333334 floors to 1373, and (1920 - 1373) x 0.5 = 273.5 truncates to 273.
TEST_F(GraphicsSettings, AutomaticWindowFillsTheDesktopWidth) {
    start_with(settings_file(2, 0, 640, 480, 0, 10));
    EXPECT_EQ(desktop_width, 1920.0f);
    EXPECT_EQ(auto_window_height, 1030.0f);
    EXPECT_EQ(window_scale, 1030.0f / 240.0f);
    EXPECT_EQ(fullscreen_x_offset, 273);
    EXPECT_EQ(window_size_index, 4);
}

// In full screen the automatic height is remembered but no window is opened or scaled for it.
TEST_F(GraphicsSettings, AutomaticHeightInFullScreenOnlyMarksTheWindow) {
    start_with(settings_file(1, 0, 1920, 1080, 0, 10));
    EXPECT_EQ(window_auto_height, 1);
    EXPECT_EQ(window_scale, 0.0f);
    EXPECT_EQ(fullscreen_x_offset, 240);  // the full screen's, not the automatic window's
}

struct FullScreenCase {
    int width, height;
    float scale, height_scale;
    int x_offset;
};

TEST_F(GraphicsSettings, FullScreenScalesAndOffset) {
    use_display({{640, 480}, {720, 576}, {800, 600}, {1280, 1024}, {1920, 1080}}, {1920, 1080});
    const std::vector<FullScreenCase> cases = {
        {1920, 1080, 4.5f, 4.5f, 240},
        {1280, 1024, 4.0f, 1024.0f / 240.0f, 0},  // stretched: the general rule would give -42
        {640, 480, 2.0f, 2.0f, 0},
        {800, 600, 2.5f, 2.5f, 0},
        {720, 576, 2.4f, 2.4f, -24},              // narrower than 4:3: the picture is cropped
    };
    for (const FullScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        init_globals();
        start_with(settings_file(1, 0, c.width, c.height, 480, 10));
        EXPECT_EQ(fullscreen_scale, c.scale);
        EXPECT_EQ(fullscreen_height_scale, c.height_scale);
        EXPECT_EQ(fullscreen_x_offset, c.x_offset);
        EXPECT_EQ(video_option_rows, 3);
    }
}

TEST(GraphicsGeometry, FourThirdsWidthAndCentring) {
    struct Case {
        float height;
        int width;
    };
    for (const Case& c : std::vector<Case>{{480, 640}, {720, 960}, {960, 1280}, {1050, 1400}, {1030, 1373},
                                          {1080, 1440}, {1024, 1365}, {0, 0}, {-5, -7}}) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(four_thirds_width(c.height), c.width);
    }
    EXPECT_EQ(centring_offset(1920, 1030), 273);
    EXPECT_EQ(centring_offset(1280, 1024), -42);
    EXPECT_EQ(centring_offset(1920, 1080), 240);
}

struct MatchCase {
    const char* name;
    int width, height;  // asked for in the file
    float want_width, want_height;
    int want_index;
};

TEST_F(GraphicsSettings, FullScreenSizeIsMatchedAgainstTheDisplayModes) {
    // Two modes of 1920 x 1080 (say at two refresh rates): the last one is taken.
    use_display({{800, 600}, {1920, 1080}, {1280, 1024}, {1920, 1080}, {640, 480}}, {1920, 1080});
    const std::vector<MatchCase> cases = {
        {"listed twice: the last", 1920, 1080, 1920, 1080, 3},
        {"listed once", 1280, 1024, 1280, 1024, 2},
        {"the first mode", 800, 600, 800, 600, 0},
        {"zero by zero: the desktop", 0, 0, 1920, 1080, 3},
        {"not offered: the first mode", 1234, 567, 800, 600, 0},
        {"width alone zero is not the desktop", 0, 1080, 800, 600, 0},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        init_globals();
        start_with(settings_file(2, 0, c.width, c.height, 480, 10));
        EXPECT_EQ(fullscreen_width, c.want_width);
        EXPECT_EQ(fullscreen_height, c.want_height);
        EXPECT_EQ(applied_display_mode_index, c.want_index);
        EXPECT_EQ(display_mode_index, c.want_index);
        EXPECT_EQ(fullscreen_width_text, str_int(static_cast<int>(c.want_width)));
        EXPECT_EQ(fullscreen_height_text, str_int(static_cast<int>(c.want_height)));
    }
}

// A file that asked for 0 by 0 is written back with the desktop's size, one that asked for an
// unknown size with the first mode's.
TEST_F(GraphicsSettings, TheSizeInUseIsWhatIsWrittenBack) {
    start_with(settings_file(2, 0, 0, 0, 720, 10));
    write_graphics_ini();
    auto ini = c_Ini::parse(utf8_to_string(file_text("graphics.ini")), true);
    EXPECT_EQ(ini->get_int(u"Fullscreen resolution", u"width", -1), 1920);
    EXPECT_EQ(ini->get_int(u"Fullscreen resolution", u"height", -1), 1080);
    EXPECT_EQ(ini->get_int(u"Window resolution", u"height", -1), 720);
}

TEST_F(GraphicsSettings, SelectDisplayModeTakesTheChosenEntry) {
    display_mode_index = 2;
    select_display_mode();
    EXPECT_EQ(fullscreen_width, 1280.0f);
    EXPECT_EQ(fullscreen_height, 1024.0f);
    EXPECT_EQ(fullscreen_width_text, u"1280");
    EXPECT_EQ(fullscreen_height_text, u"1024");
}

}  // namespace test_graphics_settings
}  // namespace zv

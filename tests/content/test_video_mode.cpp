// Putting the options page's display choice in force: which change applies, the window it opens,
// the notice for the title menu, and the full-screen index that a switch from a window leaves
// behind. Runs on the test host's hidden window, whose size shows the window mode set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/graphics_settings.h"
#include "data/settings.h"
#include "platform/host.h"
#include "platform/image.h"
#include "settings_files_support.h"
#include "shell/base.h"
#include "shell/render_target.h"

namespace zv {
namespace test_video_mode {

class VideoMode : public test::SettingsFilesTest {
protected:
    c_base app;
    void SetUp() override {
        ASSERT_TRUE(test::open_test_host()) << "no display: run the tests under xvfb-run";
        test::SettingsFilesTest::SetUp();
        // The screen image and its render target, as the create operation makes them.
        app.screen_image = fw_image_from_surface(1, fw_default_image_flags, fw_create_surface(320, 240));
        ASSERT_NE(app.screen_image, nullptr);
        app.fbo = std::make_shared<c_FBO>();
        app.fbo->create();
        app.fbo->set_image(app.screen_image);
        fw_display_modes = {{640, 480}, {800, 600}, {1024, 768}};
        fw_desktop_mode = {1024, 768};
        display_change_notice = 0;
    }
    // A window of the given height, as the start-up leaves it.
    void start_in_window(int height) {
        test::put_text("graphics.ini", "[Graphics]\nmode=2\n[Window resolution]\nheight=" + std::to_string(height) +
                                           "\n[Fullscreen resolution]\nwidth=800\nheight=600\n");
        read_graphics_settings();
    }
};

TEST_F(VideoMode, StartUpWindowHasTheFourThirdsSize) {
    start_in_window(720);
    EXPECT_EQ(fw_device_width, 960);
    EXPECT_EQ(fw_device_height, 720);
}

TEST_F(VideoMode, NothingChosenChangesNothing) {
    start_in_window(480);
    const auto target = app.fbo;
    apply_video_mode(app);
    EXPECT_EQ(display_change_notice, 0);
    EXPECT_EQ(app.fbo, target);
}

struct WindowCase {
    const char* name;
    float edit_height;
    int want_width, want_height;
    int want_auto;
    int want_offset;
};

TEST_F(VideoMode, NewWindowHeight) {
    const std::vector<WindowCase> cases = {
        {"larger", 720, 960, 720, 0, 0},
        {"smaller", 480, 640, 480, 0, 0},
        {"automatic: the desktop's width, 50 less than its height", 0, 1024, 718, 1, 33},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        init_globals();
        display_change_notice = 0;
        start_in_window(c.edit_height == 480 ? 720 : 480);
        const auto old_target = app.fbo;
        edit_window_height = c.edit_height;
        apply_video_mode(app);
        EXPECT_EQ(fw_device_width, c.want_width);
        EXPECT_EQ(fw_device_height, c.want_height);
        EXPECT_EQ(window_height, c.edit_height);
        EXPECT_EQ(window_auto_height, c.want_auto);
        EXPECT_EQ(fullscreen_x_offset, c.want_offset);
        EXPECT_EQ(display_change_notice, 2);
        EXPECT_NE(app.fbo, old_target);  // a new render target for the new window
        EXPECT_EQ(graphics_mode, 2);
    }
}

// A switch to full screen takes the chosen display mode but leaves the applied index, so applying
// the same choice once more sets that mode again (notice 2); after that nothing is left to apply.
TEST_F(VideoMode, SwitchToFullScreenThenTheSameModeOnceMore) {
    start_in_window(480);
    ASSERT_EQ(applied_display_mode_index, 1);
    display_mode_index = 2;
    edit_graphics_mode = 1;
    apply_video_mode(app);
    EXPECT_EQ(graphics_mode, 1);
    EXPECT_EQ(display_change_notice, 1);
    EXPECT_EQ(fullscreen_width, 1024.0f);
    EXPECT_EQ(fullscreen_height, 768.0f);
    EXPECT_EQ(fullscreen_width_text, u"1024");
    EXPECT_EQ(fullscreen_scale, 3.2f);
    EXPECT_EQ(fullscreen_x_offset, 0);
    EXPECT_EQ(applied_display_mode_index, 1);

    display_change_notice = 0;
    apply_video_mode(app);
    EXPECT_EQ(display_change_notice, 2);
    EXPECT_EQ(applied_display_mode_index, 2);

    display_change_notice = 0;
    const auto target = app.fbo;
    apply_video_mode(app);
    EXPECT_EQ(display_change_notice, 0);
    EXPECT_EQ(app.fbo, target);
}

TEST_F(VideoMode, SwitchBackToAWindow) {
    struct Case {
        const char* name;
        int start_height;
        int want_width, want_height;
        float want_window_height;
        int want_offset;
    };
    const std::vector<Case> cases = {
        {"of the height in use", 960, 1280, 960, 960, 0},
        {"automatic", 0, 1024, 718, 0, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        init_globals();
        test::put_text("graphics.ini", "[Graphics]\nmode=1\n[Window resolution]\nheight=" +
                                           std::to_string(c.start_height) +
                                           "\n[Fullscreen resolution]\nwidth=640\nheight=480\n");
        read_graphics_settings();
        ASSERT_EQ(graphics_mode, 1);
        edit_graphics_mode = 2;
        display_change_notice = 0;
        apply_video_mode(app);
        EXPECT_EQ(graphics_mode, 2);
        EXPECT_EQ(display_change_notice, 1);
        EXPECT_EQ(fw_device_width, c.want_width);
        EXPECT_EQ(fw_device_height, c.want_height);
        EXPECT_EQ(window_height, c.want_window_height);
        EXPECT_EQ(edit_window_height, c.want_window_height);
        EXPECT_EQ(fullscreen_x_offset, c.want_offset);
    }
}

// The swap interval each display step asks of the host: tied to the screen's refresh (1) in full
// screen, presenting at once (0) in a window, at start-up and after every change on the options
// page. Each case starts from the other value, so a step that asked nothing shows.
TEST_F(VideoMode, TheSwapIntervalFollowsTheDisplayMode) {
    struct StartCase {
        const char* name;
        std::string file;
        int want;
    };
    const std::vector<StartCase> starts = {
        {"start-up in full screen", "[Graphics]\nmode=1\n[Window resolution]\nheight=480\n", 1},
        {"start-up in a window", "[Graphics]\nmode=2\n[Window resolution]\nheight=720\n", 0},
        {"start-up in the automatic window", "[Graphics]\nmode=2\n[Window resolution]\nheight=0\n", 0},
    };
    for (const StartCase& c : starts) {
        SCOPED_TRACE(c.name);
        init_globals();
        fw_set_swap_interval(1 - c.want);
        test::put_text("graphics.ini", c.file);
        read_graphics_settings();
        EXPECT_EQ(fw_swap_interval(), c.want);
    }

    struct ApplyCase {
        const char* name;
        int start_mode;
        int start_height;
        void (*choose)();
        int want_mode;
        int want;
    };
    const std::vector<ApplyCase> applies = {
        {"to full screen", 2, 480, [] { edit_graphics_mode = 1; }, 1, 1},
        {"back to a window", 1, 480, [] { edit_graphics_mode = 2; }, 2, 0},
        {"back to the automatic window", 1, 0, [] { edit_graphics_mode = 2; }, 2, 0},
        {"a new full-screen resolution", 1, 480, [] { display_mode_index = 2; }, 1, 1},
        {"a new window height", 2, 480, [] { edit_window_height = 720; }, 2, 0},
        {"the automatic window height", 2, 480, [] { edit_window_height = 0; }, 2, 0},
    };
    for (const ApplyCase& c : applies) {
        SCOPED_TRACE(c.name);
        init_globals();
        test::put_text("graphics.ini", "[Graphics]\nmode=" + std::to_string(c.start_mode) +
                                           "\n[Window resolution]\nheight=" + std::to_string(c.start_height) +
                                           "\n[Fullscreen resolution]\nwidth=800\nheight=600\n");
        read_graphics_settings();
        fw_set_swap_interval(1 - c.want);
        c.choose();
        apply_video_mode(app);
        EXPECT_EQ(graphics_mode, c.want_mode);
        EXPECT_EQ(fw_swap_interval(), c.want);
    }
}

}  // namespace test_video_mode
}  // namespace zv

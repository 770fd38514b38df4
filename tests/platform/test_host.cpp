// The desktop host's loop under the manual clock: catch-up, restart, suspend and close.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/error.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "support/test_host.h"

namespace zv {
namespace test_host {

struct RecordingApp : c_App {
    std::vector<std::string> calls;
    int updates = 0;
    int renders = 0;
    int on_create() override { calls.push_back("create"); return 0; }
    int on_suspend() override { calls.push_back("suspend"); return 0; }
    int on_resume() override { calls.push_back("resume"); return 0; }
    int on_update() override { ++updates; return 0; }
    int on_render() override { ++renders; return 0; }
    int on_close() override { calls.push_back("close"); return 0; }
};

class HostLoop : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        app = std::make_shared<RecordingApp>();
        fw_app = app;
        fw_host_start();
    }
    void TearDown() override { fw_app.reset(); }

    // Advances the clock, runs one loop pass and returns the updates that pass ran.
    int pass_after(int milliseconds) {
        fw_clock_advance(milliseconds);
        int before = app->updates;
        EXPECT_TRUE(fw_host_pass());
        return app->updates - before;
    }

    std::shared_ptr<RecordingApp> app;
};

TEST_F(HostLoop, FixedRateCatchUpAndRestart) {
    fw_set_update_rate(50);  // one update every 20 ms
    struct Step {
        int advance_ms;
        int updates;
    };
    // The schedule starts at "now", so the first pass is due at once. A pass runs every update
    // that is due, at most four; when still behind after four, the schedule restarts from now,
    // which makes the next update due immediately and drops the rest of the backlog.
    const Step steps[] = {
        {0, 1}, {19, 0}, {1, 1}, {20, 1}, {45, 2}, {100, 4}, {0, 1}, {19, 0}, {1, 1}, {60, 3},
    };
    int i = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(pass_after(step.advance_ms), step.updates) << "step " << i;
        ++i;
    }
}

TEST_F(HostLoop, FourUpdatesWithoutFallingBehindKeepTheSchedule) {
    fw_set_update_rate(60);
    EXPECT_EQ(pass_after(0), 1);
    // Exactly four periods late: four updates, and the fifth is still a period away.
    EXPECT_EQ(pass_after(67), 4);
    EXPECT_EQ(pass_after(0), 0);
}

TEST_F(HostLoop, WithoutARateOneUpdatePerPass) {
    fw_set_update_rate(0);
    EXPECT_EQ(pass_after(0), 1);
    EXPECT_EQ(pass_after(500), 1);
}

TEST_F(HostLoop, EveryPassRendersOnce) {
    fw_set_update_rate(50);
    int before = app->renders;
    pass_after(0);
    pass_after(100);
    pass_after(3);
    EXPECT_EQ(app->renders - before, 3);
}

TEST_F(HostLoop, FocusLossSuspendsUpdatesButNotRendering) {
    fw_set_update_rate(50);
    fw_host_focus_changed(true);
    EXPECT_EQ(pass_after(0), 1);

    fw_host_focus_changed(false);
    EXPECT_EQ(app->calls.back(), "suspend");
    int renders = app->renders;
    EXPECT_EQ(pass_after(1000), 0);
    EXPECT_EQ(pass_after(1000), 0);
    EXPECT_EQ(app->renders - renders, 2);

    // Coming back restarts the schedule: one update now, no burst for the time away.
    fw_host_focus_changed(true);
    EXPECT_EQ(app->calls.back(), "resume");
    EXPECT_EQ(pass_after(0), 1);
    EXPECT_EQ(pass_after(0), 0);
}

TEST_F(HostLoop, FocusLossBeforeFirstFocusDoesNotSuspend) {
    fw_set_update_rate(50);
    fw_host_focus_changed(false);
    EXPECT_EQ(std::count(app->calls.begin(), app->calls.end(), "suspend"), 0);
    EXPECT_EQ(pass_after(0), 1);
}

TEST_F(HostLoop, RepeatedFocusEventsSuspendAndResumeOnce) {
    fw_host_focus_changed(true);
    fw_host_focus_changed(false);
    fw_host_focus_changed(false);
    fw_host_focus_changed(true);
    fw_host_focus_changed(true);
    std::vector<std::string> expected{"create", "suspend", "resume"};
    EXPECT_EQ(app->calls, expected);
}

TEST_F(HostLoop, CloseRunsTheCloseOperationAndEndsTheLoop) {
    fw_set_update_rate(50);
    pass_after(0);
    fw_host_request_close();
    int updates = app->updates;
    EXPECT_FALSE(fw_host_pass());
    EXPECT_EQ(app->calls.back(), "close");
    EXPECT_EQ(app->updates, updates);  // no update after the close
    EXPECT_FALSE(fw_host_is_open());
    EXPECT_FALSE(fw_host_pass());
}

TEST(HostApp, SecondApplicationIsFatal) {
    test::FatalErrorsThrow fatal_throws;
    fw_app.reset();
    fw_app_init(std::make_shared<c_App>());
    try {
        fw_app_init(std::make_shared<c_App>());
        FAIL() << "a second application was accepted";
    } catch (const c_FatalError& error) {
        EXPECT_STREQ(error.what(), "App has already been created");
    }
    fw_app.reset();
}

TEST(HostClock, ManualClockMovesOnlyWhenAdvanced) {
    fw_clock_set_manual(true);
    int start = fw_millisecs();
    EXPECT_EQ(fw_millisecs(), start);
    fw_clock_advance(1234);
    EXPECT_EQ(fw_millisecs(), start + 1234);
}

TEST(HostUpdateRate, TheFrameworkKeepsACopy) {
    fw_set_update_rate(60);
    EXPECT_EQ(fw_update_rate_copy, 60);
    fw_set_update_rate(50);
    EXPECT_EQ(fw_update_rate_copy, 50);
}

// A real, visible window under the X server, closed the way a player closes it.
TEST(HostWindow, RealWindowOpensShowsItsFrameAndClosesFromTheCloseButton) {
    fw_host_shutdown();
    HostOptions options;
    options.manual_clock = true;
    ASSERT_TRUE(fw_host_open(options)) << "no display: run the tests under xvfb-run";
    GLFWwindow* window = fw_host_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_VISIBLE), GLFW_TRUE);
    EXPECT_EQ(fw_device_width, 640);
    EXPECT_EQ(fw_device_height, 480);
    EXPECT_FALSE(fw_display_modes.empty());
    EXPECT_GT(fw_desktop_mode.width, 0);

    struct ClearingApp : c_App {
        bool closed = false;
        int on_render() override {
            fw_clear_screen(0, 128, 255);
            return 0;
        }
        int on_close() override {
            closed = true;
            return 0;
        }
    };
    auto app = std::make_shared<ClearingApp>();
    fw_app = app;
    fw_host_start();
    ASSERT_TRUE(fw_host_pass());

    // The pass presented the cleared frame; draw it once more and read the back buffer.
    fw_render_device = fw_graphics_device;
    fw_begin_render();
    app->on_render();
    Array<int> pixels(4, 0);
    fw_read_pixels(pixels, 320, 240, 2, 2, 0, 2);
    fw_render_device = nullptr;
    for (int p : pixels) EXPECT_EQ(static_cast<unsigned>(p), 0xFF0080FFu);

    glfwSetWindowShouldClose(window, GLFW_TRUE);  // what the window's close button does
    EXPECT_FALSE(fw_host_pass());
    EXPECT_TRUE(app->closed);
    fw_app.reset();
}

// A host opened for simulation only runs its updates on schedule and never renders or presents.
TEST(HostWithoutRender, PassesRunTheUpdatesAndNoRender) {
    fw_host_shutdown();
    HostOptions options;
    options.hidden = true;
    options.manual_clock = true;
    options.render = false;
    ASSERT_TRUE(fw_host_open(options)) << "no display: run the tests under xvfb-run";
    auto app = std::make_shared<RecordingApp>();
    fw_app = app;
    fw_host_start();
    fw_set_update_rate(50);
    for (int advance : {0, 20, 20, 45}) {
        fw_clock_advance(advance);
        ASSERT_TRUE(fw_host_pass());
    }
    EXPECT_EQ(app->updates, 5);
    EXPECT_EQ(app->renders, 0);
    fw_host_request_close();
    EXPECT_FALSE(fw_host_pass());
    EXPECT_EQ(app->renders, 0);
    EXPECT_EQ(app->calls.back(), "close");
    fw_app.reset();
}


// A window size that is not a size (a damaged graphics.ini read far past any screen) leaves the
// window as it is instead of reaching the window system.
TEST(HostWindow, ASizeOfZeroOrBelowLeavesTheWindowAsItIs) {
    ZV_REQUIRE_TEST_HOST();
    GLFWwindow* window = fw_host_window();
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    for (const auto& [w, h, flags] : {std::tuple{640, -2147483647 - 1, 0}, std::tuple{0, 480, 0},
                                      std::tuple{-640, -480, 1}, std::tuple{640, 0, 1}}) {
        fw_set_window_mode(w, h, flags);
        int now_width = 0, now_height = 0;
        glfwGetWindowSize(window, &now_width, &now_height);
        EXPECT_EQ(now_width, width) << w << " x " << h;
        EXPECT_EQ(now_height, height) << w << " x " << h;
        EXPECT_EQ(glfwGetWindowMonitor(window), nullptr);
    }
}

// The swap interval the game asks for is kept for a window still to come and through mode changes
// (each asks the context again); a new host starts from 0, its frames paced by the schedule alone.
// What the driver makes of the request (Xvfb's ignores it) is not this test's business.
TEST(HostWindow, TheSwapIntervalAskedIsKeptForTheWindowAndThroughModeChanges) {
    fw_host_shutdown();
    EXPECT_EQ(fw_swap_interval(), 0);
    fw_set_swap_interval(1);
    ASSERT_TRUE(test::open_test_host()) << "no display: run the tests under xvfb-run";
    EXPECT_EQ(fw_swap_interval(), 1);
    fw_set_window_mode(800, 600, 0);
    EXPECT_EQ(fw_swap_interval(), 1);
    fw_set_swap_interval(0);
    fw_set_window_mode(640, 480, 0);
    EXPECT_EQ(fw_swap_interval(), 0);
    fw_set_swap_interval(1);
    fw_host_shutdown();
    EXPECT_EQ(fw_swap_interval(), 0);
    ASSERT_TRUE(test::open_test_host());
    EXPECT_EQ(fw_swap_interval(), 0);
}

}  // namespace test_host
}  // namespace zv

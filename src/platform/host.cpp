#include "platform/host.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/audio.h"
#include "platform/error.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/steam/online_host.h"

namespace zv {

namespace {

c_GameHost host_object;

bool clock_manual = false;
double manual_ms = 0.0;
const auto clock_origin = std::chrono::steady_clock::now();

// The swap interval the game asked for last; a new host starts from 0, the update schedule alone
// pacing its frames.
int requested_swap_interval = 0;

bool glfw_started = false;
bool host_open = false;
bool host_hidden = false;
bool host_renders = true;

double now_ms() {
    if (clock_manual) return manual_ms;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clock_origin).count();
}

void restart_schedule() { host_object.next_update_ms = now_ms(); }

void refresh_device_size() {
    if (!host_object.window) return;
    glfwGetFramebufferSize(host_object.window, &fw_device_width, &fw_device_height);
}

void on_glfw_error(int code, const char* description) {
    std::fprintf(stderr, "GLFW error %d: %s\n", code, description ? description : "");
}

void on_focus(GLFWwindow*, int focused) { fw_host_focus_changed(focused == GLFW_TRUE); }

void on_framebuffer_size(GLFWwindow*, int width, int height) {
    fw_device_width = width;
    fw_device_height = height;
}

// Puts the asked swap interval on the window's context. A request made before the window exists
// is kept for it.
void apply_swap_interval() {
    if (!host_object.window) return;
    glfwMakeContextCurrent(host_object.window);
    glfwSwapInterval(requested_swap_interval);
}

void read_display_modes() {
    fw_display_modes.clear();
    fw_desktop_mode = c_DisplayMode{};
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return;
    int count = 0;
    const GLFWvidmode* modes = glfwGetVideoModes(monitor, &count);
    for (int i = 0; i < count; ++i) fw_display_modes.push_back({modes[i].width, modes[i].height});
    if (const GLFWvidmode* desktop = glfwGetVideoMode(monitor)) fw_desktop_mode = {desktop->width, desktop->height};
}

void run_one_update() {
    if (fw_app) fw_app->on_update();
    fw_input_clear_hits();
    ++host_object.updates_run;
}

// The updates that are due: each moves the schedule on by one period; at most four in a row, and
// a host still behind after the fourth starts its schedule again from now rather than racing.
void run_due_updates() {
    if (host_object.update_rate <= 0) {
        run_one_update();
        return;
    }
    const double period = 1000.0 / host_object.update_rate;
    int run = 0;
    while (run < 4 && now_ms() >= host_object.next_update_ms) {
        run_one_update();
        host_object.next_update_ms += period;
        ++run;
    }
    if (run == 4 && now_ms() >= host_object.next_update_ms) restart_schedule();
}

void wait_for_update() {
    if (clock_manual || host_object.suspended || host_object.update_rate <= 0) return;
    const double wait = host_object.next_update_ms - now_ms();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
}

void render_pass() {
    if (!host_renders) return;
    fw_render_device = fw_graphics_device;
    fw_begin_render();
    if (fw_app) fw_app->on_render();
    fw_flush_graphics();
    fw_render_device = nullptr;
    glfwSwapBuffers(host_object.window);
}

}  // namespace

c_GameHost* fw_game = &host_object;
std::shared_ptr<c_App> fw_app;
std::shared_ptr<c_App> fw_game_delegate;
int fw_update_rate_copy = 0;
int fw_device_width = 0;
int fw_device_height = 0;
Array<c_DisplayMode> fw_display_modes;
c_DisplayMode fw_desktop_mode;

void fw_app_init(std::shared_ptr<c_App> app) {
    if (fw_app) fw_fatal(std::string("App has already been created"));
    fw_app = std::move(app);
    fw_game_delegate = fw_app;
}

bool fw_host_open_retrying(const HostOptions& options) {
    // A busy X server (a full parallel test run under one Xvfb) now and then turns a connection
    // away and takes it a moment later. A display that is really missing still fails, after a
    // second and a half.
    constexpr int k_attempts = 6;
    for (int attempt = 1;; ++attempt) {
        if (fw_host_open(options)) return true;
        if (attempt == k_attempts) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
}

bool fw_host_open(const HostOptions& options) {
    if (host_open) return true;
    glfwSetErrorCallback(on_glfw_error);
    if (!glfw_started) {
        if (!glfwInit()) {
            std::fprintf(stderr, "The window system could not be started.\n");
            return false;
        }
        glfw_started = true;
    }
    clock_manual = options.manual_clock;
    host_hidden = options.hidden;
    host_renders = options.render;

    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, options.hidden ? GLFW_FALSE : GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title, nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "The game window could not be opened.\n");
        return false;
    }
    host_object = c_GameHost{};
    host_object.window = window;
    glfwMakeContextCurrent(window);
    apply_swap_interval();
    glfwSetWindowFocusCallback(window, on_focus);
    glfwSetFramebufferSizeCallback(window, on_framebuffer_size);
    refresh_device_size();
    read_display_modes();

    fw_graphics_init();
    fw_input_init(window);
    fw_audio_init();
    host_open = true;
    restart_schedule();
    return true;
}

// A new application starts awake and has yet to be given focus, whatever the window went through
// under an application before it.
void fw_host_start() {
    host_object.suspended = false;
    host_object.had_focus = false;
    if (fw_app) fw_app->on_create();
    restart_schedule();
}

bool fw_host_pass() {
    if (!host_open) return false;
    ++host_object.passes_run;
    render_pass();
    wait_for_update();

    if (host_object.suspended && !clock_manual)
        glfwWaitEventsTimeout(0.05);  // no updates while suspended; keep drawing now and then
    else
        glfwPollEvents();
    fw_input_poll();

    if (host_object.close_requested || glfwWindowShouldClose(host_object.window)) {
        if (fw_app) fw_app->on_close();
        fw_host_shutdown();
        return false;
    }
    if (!host_object.suspended) {
        run_due_updates();
    } else {
        fw_online_idle();  // a game in the background stays in its lobby
    }
    fw_audio_pump();
    return true;
}

int fw_host_run(const HostOptions& options) {
    if (!fw_host_open(options)) return 1;
    fw_host_start();
    while (fw_host_pass()) {
    }
    return 0;
}

void fw_host_shutdown() {
    if (!host_open) return;
    fw_audio_shutdown();
    fw_input_shutdown();
    fw_graphics_shutdown();
    glfwDestroyWindow(host_object.window);
    host_object.window = nullptr;
    host_open = false;
    requested_swap_interval = 0;
    glfwTerminate();
    glfw_started = false;
}

GLFWwindow* fw_host_window() { return host_object.window; }
bool fw_host_is_open() { return host_open; }
void fw_host_set_render(bool on) { host_renders = on; }

int fw_millisecs() { return static_cast<int>(static_cast<long long>(now_ms())); }

void fw_set_update_rate(int rate) {
    fw_update_rate_copy = rate;
    host_object.update_rate = rate;
    restart_schedule();
}

void fw_clock_set_manual(bool manual) {
    if (manual && !clock_manual) manual_ms = now_ms();
    clock_manual = manual;
}

void fw_clock_advance(int milliseconds) {
    if (clock_manual) manual_ms += milliseconds;
}

void fw_set_window_mode(int width, int height, int flags) {
    GLFWwindow* window = host_object.window;
    // A size of zero or below (a settings file read far past any screen) is no window at all:
    // the window stays as it is rather than the window system being asked for it.
    if (!window || width <= 0 || height <= 0) return;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if ((flags & 1) && monitor) {
        glfwSetWindowMonitor(window, monitor, 0, 0, width, height, GLFW_DONT_CARE);
    } else {
        int x = 0, y = 0;
        if (monitor) {
            if (const GLFWvidmode* desktop = glfwGetVideoMode(monitor)) {
                x = (desktop->width - width) / 2;
                y = (desktop->height - height) / 2;
                if (x < 0) x = 0;
                if (y < 0) y = 0;
            }
        }
        glfwSetWindowMonitor(window, nullptr, x, y, width, height, 0);
    }
    // A mode change may leave the context with the driver's own interval: ask again.
    apply_swap_interval();
    refresh_device_size();
}

const Array<c_DisplayMode>& fw_get_display_modes() { return fw_display_modes; }

void fw_set_mouse_visible(bool visible) {
    if (host_object.window)
        glfwSetInputMode(host_object.window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

void fw_set_swap_interval(int interval) {
    requested_swap_interval = interval;
    apply_swap_interval();
}

int fw_swap_interval() { return requested_swap_interval; }

void fw_end_app() {
    fw_host_shutdown();
    std::fflush(stdout);
    std::exit(0);
}

// Focus loss suspends the game (after it has had focus once): the application hears of it first,
// then every channel still playing is paused. Focus coming back resumes those channels, then tells
// the application. Either way the schedule starts again from now, so no burst of updates follows.
void fw_host_focus_changed(bool focused) {
    if (!focused) {
        // Two test windows on one desktop cannot both have focus: a test setting keeps both running.
        if (host_object.had_focus && !host_object.suspended && !fw_online_keep_running_unfocused()) {
            host_object.suspended = true;
            if (fw_app) fw_app->on_suspend();
            fw_audio_suspend();
        }
    } else {
        host_object.had_focus = true;
        if (host_object.suspended) {
            host_object.suspended = false;
            fw_audio_resume();
            if (fw_app) fw_app->on_resume();
        }
    }
    restart_schedule();
}

void fw_host_request_close() {
    host_object.close_requested = true;
    if (host_object.window) glfwSetWindowShouldClose(host_object.window, GLFW_TRUE);
}

}  // namespace zv

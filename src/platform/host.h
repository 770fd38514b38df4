// The desktop host: the window, the fixed-rate loop that drives the application object, focus
// suspend and resume, display modes and the millisecond clock.
//
// Loop, one pass: render (between the render device's begin and end), present, wait until an
// update is due, handle window events, then, unless suspended, run the updates that are due: each
// advances the schedule by one period; at most four run in a row, and when the clock is still ahead
// after the fourth the schedule restarts from the current time. With no update rate set, one update
// runs per pass. The key-press counts are cleared after every update.
#pragma once

#include <memory>

#include "platform/runtime.h"

struct GLFWwindow;

namespace zv {

// The application class the game derives its application object from. Each life-cycle operation
// returns 0, which the host ignores.
class c_App {
public:
    virtual ~c_App() = default;
    virtual int on_create() { return 0; }
    virtual int on_suspend() { return 0; }
    virtual int on_resume() { return 0; }
    virtual int on_update() { return 0; }
    virtual int on_render() { return 0; }
    virtual int on_close() { return 0; }
};

struct c_DisplayMode {
    int width = 0;
    int height = 0;
};

// The running host object (the game's fw_game); clock, window and joystick services.
class c_GameHost {
public:
    GLFWwindow* window = nullptr;
    bool suspended = false;
    bool had_focus = false;
    bool close_requested = false;
    int update_rate = 0;           // updates per second; 0 runs one update per pass
    double next_update_ms = 0.0;   // schedule of the next update on the millisecond clock
    int updates_run = 0;           // updates run since the host started (tests read it)
    int passes_run = 0;            // loop passes since the host started
};

struct HostOptions {
    bool hidden = false;        // no visible window (the test host)
    bool manual_clock = false;  // fw_millisecs only moves through fw_clock_advance
    bool render = true;         // false: passes neither render nor present (simulation only)
    int width = 640;
    int height = 480;
    const char* title = "Zentrovar - Steam release V1.27";
};

extern c_GameHost* fw_game;
extern std::shared_ptr<c_App> fw_app;
extern std::shared_ptr<c_App> fw_game_delegate;
extern int fw_update_rate_copy;
extern int fw_device_width;    // the window's frame buffer size
extern int fw_device_height;
extern Array<c_DisplayMode> fw_display_modes;
extern c_DisplayMode fw_desktop_mode;

// Registers the one application object; a second registration is the fatal
// "App has already been created".
void fw_app_init(std::shared_ptr<c_App> app);

// ---- Host life -------------------------------------------------------------------------------
// fw_host_open makes the window, the GL context and the devices, and reads the display modes and
// the desktop mode. fw_host_start calls the application's create operation. fw_host_pass runs one
// loop pass and returns false once the window has closed (after the close operation ran).
// fw_host_run does all of it until the window is closed; fw_host_shutdown releases everything and
// may be followed by a new fw_host_open (tests).
bool fw_host_open(const HostOptions& options);
// The same for the tools and tests that share one X server with many others: a few tries a short
// while apart before giving up.
bool fw_host_open_retrying(const HostOptions& options);
void fw_host_start();
bool fw_host_pass();
int fw_host_run(const HostOptions& options);
void fw_host_shutdown();
GLFWwindow* fw_host_window();
bool fw_host_is_open();
// Turns the render pass (render and present) on or off for the passes to come: a tool that needs
// pictures of a few moments of a long run renders only around them.
void fw_host_set_render(bool on);


// ---- Clock and rate ----------------------------------------------------------------------------
int fw_millisecs();
void fw_set_update_rate(int rate);  // also kept in fw_update_rate_copy
void fw_clock_set_manual(bool manual);
void fw_clock_advance(int milliseconds);  // manual clock only

// ---- Window and display ------------------------------------------------------------------------
// flags: 1 full screen, 0 window. Refreshes fw_device_width and fw_device_height.
void fw_set_window_mode(int width, int height, int flags);
const Array<c_DisplayMode>& fw_get_display_modes();
void fw_set_mouse_visible(bool visible);
// The number of screen refreshes a presented frame waits for: 1 ties the frames to the screen's
// refresh (full screen), 0 presents at once (a window). The request reaches the window's context
// as soon as the window exists and again after every mode change; a driver may ignore it.
void fw_set_swap_interval(int interval);
int fw_swap_interval();  // the last interval asked for (0 until one is asked)
[[noreturn]] void fw_end_app();           // ends the program with exit code 0

// ---- Events the window system would send (also used by tests) ----------------------------------
void fw_host_focus_changed(bool focused);
void fw_host_request_close();

}  // namespace zv

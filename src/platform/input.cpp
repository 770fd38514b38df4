/*
 * Tracks keyboard and joystick state for the game in two shared arrays, key_is_down and
 * key_presses, indexed by key code. Window key events reach them through on_key and handle_key,
 * which only ever touch codes below 256. fw_input_poll reads each joystick slot through the
 * installed source or GLFW and writes its buttons into codes from 256 up and its axes into
 * joystick_axes. fw_input_init must run first to hook the key callback and enable the real
 * devices. fw_input_clear_hits zeroes the press counts after each update, and fw_input_shutdown
 * puts back the earlier callback and resets everything.
 */
#include "platform/input.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/keycodes.h"

namespace zv {

namespace {

// With kJoystickCount 7 the highest button code is 256 + 32 * 6 + 31 = 479, which stays inside
// kKeyCodeCount 512.
constexpr int kButtonsPerJoystick = 32;

// Element 0 of each pair is the left stick or trigger and element 1 the right; a joystick without
// a mapping fills only x[0] and y[0].
struct JoystickAxes {
    std::array<float, 2> x{};
    std::array<float, 2> y{};
    std::array<float, 2> z{};
};

// Shared by keys and joystick buttons; key_presses counts rising edges since the last
// fw_input_clear_hits.
std::array<unsigned char, kKeyCodeCount> key_is_down{};
std::array<int, kKeyCodeCount> key_presses{};
// How many physical keys hold each keyboard code down (both Shift keys share one code).
std::array<int, 256> keys_holding_code{};
// Indexed by physical GLFW key, so a second PRESS or a RELEASE without a press is ignored rather
// than miscounting keys_holding_code.
std::array<bool, GLFW_KEY_LAST + 1> glfw_key_held{};
std::array<JoystickAxes, kJoystickCount> joystick_axes{};

GLFWwindow* input_window = nullptr;
GLFWkeyfun previous_key_callback = nullptr;
bool devices_ready = false;  // GLFW is running: the real joysticks may be read
// Empty means read the real devices through GLFW.
JoystickSource joystick_source;

// Run by both init and shutdown, so no key or axis survives from a previous session.
void reset_state() {
    key_is_down.fill(0);
    key_presses.fill(0);
    keys_holding_code.fill(0);
    glfw_key_held.fill(false);
    joystick_axes.fill(JoystickAxes{});
}

bool valid_code(int code) { return code >= 1 && code < kKeyCodeCount; }

// GLFW keys without a translation give code 0 and are dropped. The keys_holding_code bound keeps
// keyboard events below 256, out of the joystick codes.
void handle_key(int glfw_key, int action) {
    if (glfw_key < 0 || glfw_key > GLFW_KEY_LAST) return;
    const int code = fw_key_code_for_glfw_key(glfw_key);
    if (code <= 0 || code >= static_cast<int>(keys_holding_code.size())) return;
    const size_t k = static_cast<size_t>(glfw_key);
    const size_t c = static_cast<size_t>(code);
    // Example: Left Shift then Right Shift down gives keys_holding_code[16] = 2 and
    // key_presses[16] = 2; releasing one leaves code 16 down, releasing the other clears it.
    if (action == GLFW_PRESS) {
        if (glfw_key_held[k]) return;
        glfw_key_held[k] = true;
        ++keys_holding_code[c];
        key_is_down[c] = 1;
        ++key_presses[c];
    } else if (action == GLFW_RELEASE) {
        if (!glfw_key_held[k]) return;
        glfw_key_held[k] = false;
        if (--keys_holding_code[c] <= 0) {
            keys_holding_code[c] = 0;
            key_is_down[c] = 0;
        }
    }
    // GLFW_REPEAT: the key stays down; a held key is one press.
}

// Passes the event on to whatever callback was installed before fw_input_init, so that handler
// keeps working.
void on_key(GLFWwindow* window, int key, int scancode, int action, int mods) {
    handle_key(key, action);
    if (previous_key_callback) previous_key_callback(window, key, scancode, action, mods);
}

// Before fw_input_init, or after shutdown, every slot reads as absent. A mapped pad fills the 15
// pad buttons and 6 pad axes; anything else keeps its raw axes, buttons and hats.
c_JoystickReading read_real_joystick(int joystick) {
    c_JoystickReading r;
    if (!devices_ready || !glfwJoystickPresent(joystick)) return r;
    r.present = true;
    GLFWgamepadstate pad;
    if (glfwJoystickIsGamepad(joystick) && glfwGetGamepadState(joystick, &pad)) {
        r.gamepad = true;
        for (size_t i = 0; i < r.pad_buttons.size(); ++i) r.pad_buttons[i] = pad.buttons[i];
        for (size_t i = 0; i < r.pad_axes.size(); ++i) r.pad_axes[i] = pad.axes[i];
        return r;
    }
    int count = 0;
    if (const float* axes = glfwGetJoystickAxes(joystick, &count)) r.axes.assign(axes, axes + count);
    if (const unsigned char* buttons = glfwGetJoystickButtons(joystick, &count)) r.buttons.assign(buttons, buttons + count);
    if (const unsigned char* hats = glfwGetJoystickHats(joystick, &count)) r.hats.assign(hats, hats + count);
    return r;
}

// A NaN axis reads 0; anything past the ends is held to -1..1.
float clamp_axis(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// A GLFW trigger rests at -1 and is fully pressed at 1.
float trigger_value(float v) { return (clamp_axis(v) + 1.0f) * 0.5f; }

// The 32 button flags of a joystick, in the game's numbering.
std::array<bool, kButtonsPerJoystick> joystick_buttons(const c_JoystickReading& r) {
    std::array<bool, kButtonsPerJoystick> down{};
    if (!r.present) return down;
    if (r.gamepad) {
        // GLFW's first eight gamepad buttons are already A, B, X, Y, LB, RB, BACK, START.
        for (int b = 0; b < 8; ++b) down[static_cast<size_t>(b)] = r.pad_buttons[static_cast<size_t>(b)] != 0;
        down[kJoyButtonLeft] = r.pad_buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] != 0;
        down[kJoyButtonUp] = r.pad_buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] != 0;
        down[kJoyButtonRight] = r.pad_buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] != 0;
        down[kJoyButtonDown] = r.pad_buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] != 0;
        return down;
    }
    // Example: raw button 8 becomes 12 and raw 27 becomes 31; raw 28 would be 32, past the array,
    // so the loop stops there.
    for (size_t i = 0; i < r.buttons.size(); ++i) {
        // Raw buttons 0..7 keep their numbers; the rest step over the direction buttons 8..11.
        const size_t b = i < 8 ? i : i + 4;
        if (b >= down.size()) break;
        down[b] = r.buttons[i] != 0;
    }
    // Only the first hat counts, and it overrides any raw buttons already written at 8..11 (none,
    // given the shift above).
    if (!r.hats.empty()) {
        const unsigned char hat = r.hats[0];
        down[kJoyButtonLeft] = (hat & GLFW_HAT_LEFT) != 0;
        down[kJoyButtonUp] = (hat & GLFW_HAT_UP) != 0;
        down[kJoyButtonRight] = (hat & GLFW_HAT_RIGHT) != 0;
        down[kJoyButtonDown] = (hat & GLFW_HAT_DOWN) != 0;
    }
    return down;
}

// GLFW's y axes point down; the game's point up.
JoystickAxes joystick_axis_pairs(const c_JoystickReading& r) {
    JoystickAxes a;
    if (!r.present) return a;
    if (r.gamepad) {
        a.x[0] = clamp_axis(r.pad_axes[GLFW_GAMEPAD_AXIS_LEFT_X]);
        a.y[0] = -clamp_axis(r.pad_axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
        a.x[1] = clamp_axis(r.pad_axes[GLFW_GAMEPAD_AXIS_RIGHT_X]);
        a.y[1] = -clamp_axis(r.pad_axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]);
        a.z[0] = trigger_value(r.pad_axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]);
        a.z[1] = trigger_value(r.pad_axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER]);
        return a;
    }
    // Without a mapping the right stick and both triggers stay 0.
    if (r.axes.size() >= 1) a.x[0] = clamp_axis(r.axes[0]);
    if (r.axes.size() >= 2) a.y[0] = -clamp_axis(r.axes[1]);
    return a;
}

// The member pointer picks the x, y or z pair; an index other than 0 or 1, or a joystick outside
// 0..6, reads 0.
float axis_element(const std::array<float, 2> JoystickAxes::*pair, int index, int joystick) {
    if (index < 0 || index > 1 || joystick < 0 || joystick >= kJoystickCount) return 0.0f;
    return (joystick_axes[static_cast<size_t>(joystick)].*pair)[static_cast<size_t>(index)];
}

// Reads the Linux /proc/self/exe link; when that fails, only the working folder is searched for
// mappings.
std::optional<std::string> executable_folder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return exe.parent_path().string();
}

}  // namespace

int fw_key_down(int code) { return valid_code(code) ? key_is_down[static_cast<size_t>(code)] : 0; }

int fw_key_hit(int code) { return valid_code(code) ? key_presses[static_cast<size_t>(code)] : 0; }

float fw_joy_x(int index, int joystick) { return axis_element(&JoystickAxes::x, index, joystick); }
float fw_joy_y(int index, int joystick) { return axis_element(&JoystickAxes::y, index, joystick); }
float fw_joy_z(int index, int joystick) { return axis_element(&JoystickAxes::z, index, joystick); }

// Goes through fw_input_read_joystick, so an installed source, not GLFW, decides presence.
bool fw_joystick_present(int joystick) {
    if (joystick < 0 || joystick > GLFW_JOYSTICK_LAST) return false;
    return fw_input_read_joystick(joystick).present;
}

int fw_joystick_count() {
    int count = 0;
    for (int j = 0; j < kJoystickCount; ++j)
        if (fw_joystick_present(j)) ++count;
    return count;
}

c_InputDevice* fw_input_device = nullptr;

// The device object is static, so the pointer stays valid until shutdown clears it.
void fw_input_init(GLFWwindow* window) {
    static c_InputDevice input_device_object;
    fw_input_device = &input_device_object;
    reset_state();
    input_window = window;
    devices_ready = window != nullptr;
    if (window) {
        previous_key_callback = glfwSetKeyCallback(window, on_key);
        // A second init would otherwise save on_key as its own predecessor, and on_key would then
        // call itself without end.
        if (previous_key_callback == on_key) previous_key_callback = nullptr;
        fw_input_load_gamepad_mappings();
    }
}

// Reads every joystick slot, so a pad plugged in after start-up is seen from the next pass on.
void fw_input_poll() {
    for (int j = 0; j < kJoystickCount; ++j) {
        const c_JoystickReading reading = fw_input_read_joystick(j);
        const auto down = joystick_buttons(reading);
        for (int b = 0; b < kButtonsPerJoystick; ++b) {
            const size_t code = static_cast<size_t>(fw_joystick_button_code(j, b));
            const bool now = down[static_cast<size_t>(b)];
            // A press counts only on the change from up to down, so a held button adds one press.
            if (now && !key_is_down[code]) ++key_presses[code];
            // Written on every pass, so an unplugged joystick reads as all buttons up on the next
            // poll.
            key_is_down[code] = now ? 1 : 0;
        }
        joystick_axes[static_cast<size_t>(j)] = joystick_axis_pairs(reading);
    }
}

// Down flags are left as they are; only the counts restart.
void fw_input_clear_hits() { key_presses.fill(0); }

void fw_input_shutdown() {
    fw_input_device = nullptr;
    if (input_window) {
        GLFWkeyfun current = glfwSetKeyCallback(input_window, previous_key_callback);
        // If another handler replaced on_key after init, that handler is installed again instead
        // of the saved one.
        if (current != on_key) glfwSetKeyCallback(input_window, current);  // not ours any more: kept
    }
    input_window = nullptr;
    previous_key_callback = nullptr;
    devices_ready = false;
    reset_state();
}

// The executable's folder is tried before the working folder. A file that cannot be read moves on
// to the next candidate; a file GLFW rejects ends the search with a message.
std::optional<std::string> fw_input_load_gamepad_mappings() {
    namespace fs = std::filesystem;
    if (!devices_ready) return std::nullopt;
    std::vector<std::string> candidates;
    if (auto folder = executable_folder()) candidates.push_back((fs::path(*folder) / "gamecontrollerdb.txt").string());
    candidates.push_back("gamecontrollerdb.txt");
    for (const std::string& path : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) continue;
        if (glfwUpdateGamepadMappings(text.c_str()) != GLFW_TRUE) {
            std::fprintf(stderr, "The gamepad mappings in %s could not be loaded.\n", path.c_str());
            return std::nullopt;
        }
        return path;
    }
    return std::nullopt;
}

void fw_input_set_joystick_source(JoystickSource source) { joystick_source = std::move(source); }

void fw_input_set_gamepad_source(GamepadSource source) {
    if (!source) {
        // An empty gamepad source puts the real devices back.
        joystick_source = nullptr;
        return;
    }
    joystick_source = [source = std::move(source)](int joystick, c_JoystickReading& r) {
        GLFWgamepadstate pad{};
        // False leaves the reading absent; a true result is always reported as a mapped gamepad.
        if (!source(joystick, &pad)) return;
        r.present = true;
        r.gamepad = true;
        for (size_t i = 0; i < r.pad_buttons.size(); ++i) r.pad_buttons[i] = pad.buttons[i];
        for (size_t i = 0; i < r.pad_axes.size(); ++i) r.pad_axes[i] = pad.axes[i];
    };
}

// Slots past GLFW_JOYSTICK_LAST read as absent; an installed source replaces GLFW completely.
c_JoystickReading fw_input_read_joystick(int joystick) {
    if (joystick < 0 || joystick > GLFW_JOYSTICK_LAST) return {};
    if (joystick_source) {
        c_JoystickReading r;
        joystick_source(joystick, r);
        return r;
    }
    return read_real_joystick(joystick);
}

// Takes the same path as a window event but skips the chained callback.
void fw_input_inject_key(int glfw_key, bool pressed) { handle_key(glfw_key, pressed ? GLFW_PRESS : GLFW_RELEASE); }

}  // namespace zv

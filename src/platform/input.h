// Keyboard and generic joysticks: key-down flags and press counts for codes 1..511 in the Windows
// virtual-key numbering, joystick N button b at code 256 + 32 * N + b.
//
// Keys come from the window's key events (the physical key, whatever the layout; see keycodes.h).
// Joysticks 0..6 are read once per host pass, with the window events: a joystick GLFW has a gamepad
// mapping for reports buttons 0..7 as A, B, X, Y, LB, RB, BACK, START, and its d-pad as the
// direction buttons 8 left, 9 up, 10 right, 11 down; a joystick without a mapping reports its first
// eight buttons as 0..7, its further buttons from 12 on, and its first hat as the direction
// buttons. A press count counts the presses since the host last cleared them (after each update).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;
struct GLFWgamepadstate;

namespace zv {

constexpr int kKeyCodeCount = 512;  // codes 1..511; 0 is never down
constexpr int kJoystickCount = 7;   // generic joysticks 0..6
constexpr int kJoyButtonLeft = 8;   // the direction buttons of a generic joystick
constexpr int kJoyButtonUp = 9;
constexpr int kJoyButtonRight = 10;
constexpr int kJoyButtonDown = 11;

// The key code of button b (0..31) of generic joystick N.
constexpr int fw_joystick_button_code(int joystick, int button) { return 256 + 32 * joystick + button; }

// ---- What the game reads ---------------------------------------------------------------------
int fw_key_down(int code);  // 1 while the key or button is down; 0 for codes outside 1..511
int fw_key_hit(int code);   // presses since the last update; 0 outside 1..511

// Three axis pairs per joystick, elements 0 and 1 (any other index, or an absent joystick, reads 0):
// fw_joy_x and fw_joy_y the left (0) and right (1) stick, x to the right and y upward, -1..1;
// fw_joy_z the left (0) and right (1) trigger, 0 released .. 1 fully pressed. A joystick without
// a gamepad mapping has only its first two axes, as the left stick.
float fw_joy_x(int index, int joystick);
float fw_joy_y(int index, int joystick);
float fw_joy_z(int index, int joystick);

// The window library's presence test (glfwJoystickPresent), and the start-up count: how many of
// joysticks 0..6 are present.
bool fw_joystick_present(int joystick);
int fw_joystick_count();

// ---- Host-facing -----------------------------------------------------------------------------
// The framework's input device object: set between fw_input_init and fw_input_shutdown.
class c_InputDevice {};
extern c_InputDevice* fw_input_device;

void fw_input_init(GLFWwindow* window);  // installs the key callbacks; loads gamecontrollerdb.txt
void fw_input_poll();                    // reads joysticks and pads with the window events
void fw_input_clear_hits();              // after every update
void fw_input_shutdown();

// Loads "gamecontrollerdb.txt" from the executable's folder or, when there is none there, from the
// working folder, through glfwUpdateGamepadMappings. Returns the file taken, or nothing when there
// is none (or the window library is not running). fw_input_init calls it.
std::optional<std::string> fw_input_load_gamepad_mappings();

// ---- Devices, and the test/injection path ----------------------------------------------------
// What one joystick slot holds at the moment it is read.
struct c_JoystickReading {
    bool present = false;
    bool gamepad = false;  // GLFW has a gamepad mapping for it: pad_buttons and pad_axes hold it
    std::array<unsigned char, 15> pad_buttons{};  // GLFW's gamepad button order, 1 pressed
    std::array<float, 6> pad_axes{};             // GLFW's gamepad axis order; triggers -1 at rest
    std::vector<float> axes;                      // a joystick without a mapping: its raw state
    std::vector<unsigned char> buttons;
    std::vector<unsigned char> hats;
};

// Where joysticks and pads are read from. The default, and an empty source, reads the real devices
// through GLFW (once fw_input_init has run). Tests install their own; the XInput-shaped pads read
// the same source.
using JoystickSource = std::function<void(int joystick, c_JoystickReading& reading)>;
void fw_input_set_joystick_source(JoystickSource source);

// A source shaped like glfwGetGamepadState: true, with the state filled, for a present joystick
// with a gamepad mapping; false for an empty slot. Only mapped pads exist while it is installed.
using GamepadSource = std::function<bool(int joystick, GLFWgamepadstate* state)>;
void fw_input_set_gamepad_source(GamepadSource source);

// Reads the source for one joystick now (what fw_input_poll and XInputGetState see).
c_JoystickReading fw_input_read_joystick(int joystick);

// A key event as the window would deliver it: the GLFW key pressed (true) or released (false).
void fw_input_inject_key(int glfw_key, bool pressed);

}  // namespace zv

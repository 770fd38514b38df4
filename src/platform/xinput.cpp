/*
 * Serves XInput-shaped pad states from GLFW readings. XInputGetState reads joystick i through
 * input.h, copies its button and axis arrays into a GLFWgamepadstate, and converts that with
 * fw_xinput_from_gamepad. It keeps one record per index holding the last converted state, and
 * advances the packet number only when the state differs from it. The record array has two
 * entries, which limits valid indexes to 0 and 1.
 */
#include "platform/xinput.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/input.h"

namespace zv {

namespace {

struct ButtonBit {
    int glfw_button;
    std::uint16_t mask;
};

// One row per GLFW button and its wButtons bit; the guide button has no row, so it never sets a
// bit.
constexpr ButtonBit kButtonBits[] = {
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
    {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
    {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
    {GLFW_GAMEPAD_BUTTON_START, XINPUT_GAMEPAD_START},
    {GLFW_GAMEPAD_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
    {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, XINPUT_GAMEPAD_LEFT_THUMB},
    {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, XINPUT_GAMEPAD_RIGHT_THUMB},
    {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, XINPUT_GAMEPAD_LEFT_SHOULDER},
    {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
    {GLFW_GAMEPAD_BUTTON_A, XINPUT_GAMEPAD_A},
    {GLFW_GAMEPAD_BUTTON_B, XINPUT_GAMEPAD_B},
    {GLFW_GAMEPAD_BUTTON_X, XINPUT_GAMEPAD_X},
    {GLFW_GAMEPAD_BUTTON_Y, XINPUT_GAMEPAD_Y},
};

// NaN reads as 0, so a stick reads as centred and a trigger as half pressed (byte 128); other
// values are clamped to -1..1.
float clamp_unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// A trigger rests at -1 (0) and is fully pressed at 1 (255).
std::uint8_t trigger_byte(float v) {
    // -1 gives 0, 1 gives 2 × 127.5 = 255, and 0 gives 127.5, which lround rounds to 128.
    return static_cast<std::uint8_t>(std::lround((clamp_unit(v) + 1.0f) * 127.5f));
}

// Full left or down is -32768 and full right or up 32767, as a pad's own sticks report; centre 0.
std::int16_t stick_value(float v) {
    const float c = clamp_unit(v);
    // Negative values are scaled by 32768 and positive ones by 32767 so both ends fit int16: -1
    // gives -32768, and 0.5 gives lround(16383.5) = 16384.
    return static_cast<std::int16_t>(std::lround(c < 0.0f ? c * 32768.0f : c * 32767.0f));
}

// seen stays false until the first successful read, so that read moves packet from 0 to 1.
struct PadRecord {
    bool seen = false;
    XINPUT_GAMEPAD last{};
    std::uint32_t packet = 0;
};

std::array<PadRecord, 2> pads;

}  // namespace

XINPUT_GAMEPAD fw_xinput_from_gamepad(const GLFWgamepadstate& pad) {
    XINPUT_GAMEPAD g{};
    for (const ButtonBit& b : kButtonBits)
        if (pad.buttons[b.glfw_button] == GLFW_PRESS) g.wButtons = static_cast<std::uint16_t>(g.wButtons | b.mask);
    g.bLeftTrigger = trigger_byte(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]);
    g.bRightTrigger = trigger_byte(pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER]);
    g.sThumbLX = stick_value(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X]);
    g.sThumbLY = stick_value(-pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);  // GLFW's y points down
    g.sThumbRX = stick_value(pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X]);
    g.sThumbRY = stick_value(-pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]);
    return g;
}

std::uint32_t XInputGetState(std::uint32_t user_index, XINPUT_STATE* state) {
    if (!state) return ERROR_BAD_ARGUMENTS;
    if (user_index >= pads.size()) return ERROR_DEVICE_NOT_CONNECTED;
    const c_JoystickReading reading = fw_input_read_joystick(static_cast<int>(user_index));
    if (!reading.present || !reading.gamepad) return ERROR_DEVICE_NOT_CONNECTED;

    GLFWgamepadstate pad{};
    // Copies the reading into the GLFW struct so the single conversion in fw_xinput_from_gamepad
    // serves both entry points.
    for (size_t i = 0; i < reading.pad_buttons.size(); ++i) pad.buttons[i] = reading.pad_buttons[i];
    for (size_t i = 0; i < reading.pad_axes.size(); ++i) pad.axes[i] = reading.pad_axes[i];
    const XINPUT_GAMEPAD now = fw_xinput_from_gamepad(pad);

    PadRecord& record = pads[user_index];
    // XINPUT_GAMEPAD has no padding (12 bytes, as the header asserts), so memcmp compares exactly
    // the fields.
    if (!record.seen || std::memcmp(&record.last, &now, sizeof now) != 0) ++record.packet;
    record.seen = true;
    record.last = now;
    state->dwPacketNumber = record.packet;
    state->Gamepad = now;
    return ERROR_SUCCESS;
}

}  // namespace zv

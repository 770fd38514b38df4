// Helpers for the tests of the game flow, clocks, sound and input: the entity lists as the create
// operation leaves them, input at rest, and pads scripted in XInput's own terms.
#pragma once

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/entities.h"
#include "data/globals.h"
#include "platform/input.h"
#include "platform/xinput.h"
#include "shell/pads.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv::test {

// What a pad reports, as XInput lays it out.
struct PadReport {
    uint16_t buttons = 0;
    uint8_t left_trigger = 0;
    uint8_t right_trigger = 0;
    int16_t thumb_lx = 0;
    int16_t thumb_ly = 0;
    int16_t thumb_rx = 0;
    int16_t thumb_ry = 0;
};

// The two pad slots, each empty or holding a pad with a gamepad mapping. While alive it is the
// framework's joystick source, so XInput and the generic joystick read the same pads.
class ScriptedPads {
public:
    ScriptedPads() {
        fw_input_set_gamepad_source([this](int joystick, GLFWgamepadstate* state) {
            if (joystick < 0 || joystick > 1 || !pads[static_cast<size_t>(joystick)]) return false;
            *state = to_glfw(*pads[static_cast<size_t>(joystick)]);
            return true;
        });
    }
    ~ScriptedPads() { fw_input_set_gamepad_source(nullptr); }
    ScriptedPads(const ScriptedPads&) = delete;
    ScriptedPads& operator=(const ScriptedPads&) = delete;

    std::array<std::optional<PadReport>, 2> pads;

private:
    // GLFW's gamepad state that XInput turns back into exactly this report.
    static GLFWgamepadstate to_glfw(const PadReport& r) {
        struct Bit {
            uint16_t mask;
            int button;
        };
        static const Bit bits[] = {
            {XINPUT_GAMEPAD_A, GLFW_GAMEPAD_BUTTON_A},
            {XINPUT_GAMEPAD_B, GLFW_GAMEPAD_BUTTON_B},
            {XINPUT_GAMEPAD_X, GLFW_GAMEPAD_BUTTON_X},
            {XINPUT_GAMEPAD_Y, GLFW_GAMEPAD_BUTTON_Y},
            {XINPUT_GAMEPAD_LEFT_SHOULDER, GLFW_GAMEPAD_BUTTON_LEFT_BUMPER},
            {XINPUT_GAMEPAD_RIGHT_SHOULDER, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER},
            {XINPUT_GAMEPAD_BACK, GLFW_GAMEPAD_BUTTON_BACK},
            {XINPUT_GAMEPAD_START, GLFW_GAMEPAD_BUTTON_START},
            {XINPUT_GAMEPAD_LEFT_THUMB, GLFW_GAMEPAD_BUTTON_LEFT_THUMB},
            {XINPUT_GAMEPAD_RIGHT_THUMB, GLFW_GAMEPAD_BUTTON_RIGHT_THUMB},
            {XINPUT_GAMEPAD_DPAD_UP, GLFW_GAMEPAD_BUTTON_DPAD_UP},
            {XINPUT_GAMEPAD_DPAD_RIGHT, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT},
            {XINPUT_GAMEPAD_DPAD_DOWN, GLFW_GAMEPAD_BUTTON_DPAD_DOWN},
            {XINPUT_GAMEPAD_DPAD_LEFT, GLFW_GAMEPAD_BUTTON_DPAD_LEFT},
        };
        GLFWgamepadstate s{};
        for (const Bit& b : bits)
            if (r.buttons & b.mask) s.buttons[b.button] = GLFW_PRESS;
        const auto trigger = [](uint8_t v) { return static_cast<float>(v / 127.5 - 1.0); };
        const auto stick = [](int16_t v) { return static_cast<float>(v < 0 ? v / 32768.0 : v / 32767.0); };
        s.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = trigger(r.left_trigger);
        s.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = trigger(r.right_trigger);
        s.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = stick(r.thumb_lx);
        s.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -stick(r.thumb_ly);  // GLFW's y points down
        s.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = stick(r.thumb_rx);
        s.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = -stick(r.thumb_ry);
        return s;
    }
};

// Input at rest: no key down or pressed, no joystick, the pad tables as at program start and the
// pads read as generic joysticks again.
inline void reset_input() {
    for (int key = 0; key <= GLFW_KEY_LAST; ++key) fw_input_inject_key(key, false);
    fw_input_set_joystick_source(nullptr);
    fw_input_poll();  // no joystick any more: their buttons up, their axes at rest
    fw_input_clear_hits();
    create_xinput_pad_1();
    create_xinput_pad_2();
    pad0_connected = pad1_connected = 0;
    pad0_stick_x = pad0_stick_y = pad1_stick_x = pad1_stick_y = 0.0f;
    pad0_dpad_x = pad0_dpad_y = pad1_dpad_x = pad1_dpad_y = 0;
    pad0_left_trigger = pad0_right_trigger = pad1_left_trigger = pad1_right_trigger = 0.0f;
    pad0_button_down.fill(0);
    pad1_button_down.fill(0);
    pad0_button_held.fill(0);
    pad1_button_held.fill(0);
    pad0_xinput = pad1_xinput = 0;
}

// A clean world on one machine with a status panel's game state and every input at rest; the
// input passes' tests start from it and leave it so.
class InputAtRestTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
        reset_input();
        steam_running = 0;
        netplay_active = 0;
        netplay_role = 0;
        partner_lock_frames = 0;
        game_state = 11;
        netplay_in_packet = NetplayFramePacket{};
    }
    void TearDown() override {
        reset_input();
        steam_running = 0;
        netplay_active = 0;
        netplay_role = 0;
        game_state = 0;
    }
};

}  // namespace zv::test

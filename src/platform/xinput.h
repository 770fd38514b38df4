// The XInput-shaped pad interface the game reads its two pads through, served from GLFW's gamepad
// API: any pad GLFW has a mapping for answers here. User index i is GLFW joystick i, the same
// device the generic joystick i of input.h reports, so a pad read as a joystick first and through
// XInput later is one and the same pad.
#pragma once

#include <cstdint>

struct GLFWgamepadstate;

namespace zv {

// Field widths as XInput lays them out: 12 bytes of pad, 16 bytes of state.
struct XINPUT_GAMEPAD {
    std::uint16_t wButtons;
    std::uint8_t bLeftTrigger;   // 0..255
    std::uint8_t bRightTrigger;  // 0..255
    std::int16_t sThumbLX;       // -32768..32767, x to the right
    std::int16_t sThumbLY;       // y upward
    std::int16_t sThumbRX;
    std::int16_t sThumbRY;
};

struct XINPUT_STATE {
    std::uint32_t dwPacketNumber;  // moves on whenever the pad's state changes
    XINPUT_GAMEPAD Gamepad;
};

static_assert(sizeof(XINPUT_GAMEPAD) == 12);
static_assert(sizeof(XINPUT_STATE) == 16);

// wButtons bits.
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr std::uint16_t XINPUT_GAMEPAD_START = 0x0010;
constexpr std::uint16_t XINPUT_GAMEPAD_BACK = 0x0020;
constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr std::uint16_t XINPUT_GAMEPAD_A = 0x1000;
constexpr std::uint16_t XINPUT_GAMEPAD_B = 0x2000;
constexpr std::uint16_t XINPUT_GAMEPAD_X = 0x4000;
constexpr std::uint16_t XINPUT_GAMEPAD_Y = 0x8000;

// Results.
constexpr std::uint32_t ERROR_SUCCESS = 0;
constexpr std::uint32_t ERROR_BAD_ARGUMENTS = 160;
constexpr std::uint32_t ERROR_DEVICE_NOT_CONNECTED = 1167;

// The state of pad 0 or 1: ERROR_SUCCESS with *state filled when a pad with a gamepad mapping is
// there; ERROR_DEVICE_NOT_CONNECTED, with *state untouched, for an empty index or any index other
// than 0 and 1; ERROR_BAD_ARGUMENTS for a null state. The pad is read at the moment of the call,
// so a pad plugged in after start-up answers as soon as GLFW sees it.
std::uint32_t XInputGetState(std::uint32_t user_index, XINPUT_STATE* state);

// One GLFW gamepad state as XInput reports it: the buttons and d-pad as wButtons bits (the guide
// button has none), triggers -1..1 as 0..255, sticks -1..1 as -32768..32767 with y turned upward.
XINPUT_GAMEPAD fw_xinput_from_gamepad(const GLFWgamepadstate& pad);

}  // namespace zv

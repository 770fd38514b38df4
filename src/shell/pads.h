// The two game pads read through XInput. One XInputPad wraps one XInput user index; the poll reads
// both once per update into the pad tables (stick, d-pad, triggers, and the down flag and hold
// counter of the eight game buttons), which the input layer answers from once a pad has answered
// through XInput.
//
// A pad that stops answering reads as released: its tables drop to rest, so a button held while
// the pad was unplugged does not stay held until it comes back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/xinput.h"

namespace zv {

// The 14 buttons the pad object knows, by index: A, B, X, Y, the d-pad up, down, left, right, LB,
// RB, the two stick presses, START, BACK.
inline constexpr int k_pad_button_count = 14;

struct XInputPad {
    // number is the 1-based pad number; the user index is number - 1.
    explicit XInputPad(int number);

    XINPUT_STATE state{};  // the last state read
    int user_index = 0;
    std::array<uint8_t, k_pad_button_count> previous{};  // down flags at the end of the last poll
    std::array<uint8_t, k_pad_button_count> down{};      // down flags of the last Update
    std::array<uint8_t, k_pad_button_count> hit{};       // down now and not down at the last poll

    // Clears the state and reads it; whether XInput answered on the index.
    bool IsConnected();
    // A state cleared and then filled by XInput; whether XInput answered is not looked at.
    XINPUT_STATE ReadState();
    // Reads the state again and sets the down and hit flags of the 14 buttons.
    void Update();
    void StorePrevious();
    bool IsButtonDown(int index) const;
    // 0.0 up to a position of 30, then position / 255.
    float LeftTrigger() const;
    float RightTrigger() const;
    // The left stick, axis / 32768, y upward.
    float LeftStickX() const;
    float LeftStickY() const;
};

// The pad objects of user indices 0 and 1, made once at program start and kept to the end.
extern std::shared_ptr<XInputPad> xinput_pad0;
extern std::shared_ptr<XInputPad> xinput_pad1;
void create_xinput_pad_1();  // xinput_pad0 = a pad for number 1
void create_xinput_pad_2();  // xinput_pad1 = a pad for number 2

// ---- The pad tables, one set per pad; zero when the program starts -------------------------------
extern uint8_t pad0_connected, pad1_connected;   // the last poll's read of the pad succeeded
extern float pad0_stick_x, pad0_stick_y, pad1_stick_x, pad1_stick_y;  // axis / 32768, y upward
extern int8_t pad0_dpad_x, pad0_dpad_y, pad1_dpad_x, pad1_dpad_y;     // x -1 left, 1 right; y -1 up, 1 down
extern float pad0_left_trigger, pad0_right_trigger, pad1_left_trigger, pad1_right_trigger;
// By game button number: 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 BACK, 7 START.
extern std::array<uint8_t, 8> pad0_button_down, pad1_button_down;
extern std::array<int, 8> pad0_button_held, pad1_button_held;  // polls in a row the button was down
// 1 once the pad is read through these tables rather than as a generic joystick; never back to 0.
extern uint8_t pad0_xinput, pad1_xinput;

// Reads pad 0, then pad 1, into their tables. Called once per update by the hold counters.
void poll_xinput_pads();

}  // namespace zv

// The XInput-shaped pads over GLFW gamepad states made here.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <type_traits>

#include "platform/input.h"
#include "platform/xinput.h"

namespace zv {
namespace test_xinput {

// Tests for turning GLFW gamepad states into XInput-shaped records and for the XInputGetState
// entry point built on them. The conversion tests start from resting_pad, whose triggers sit at
// -1, the value the trigger table maps to byte 0. Each table row changes one input and is pushed
// through fw_xinput_from_gamepad. The fixture tests plug and unplug pads by editing a map that the
// installed gamepad source reads on every call, so a change made mid-case shows up on the next
// XInputGetState call.
GLFWgamepadstate resting_pad() {
    GLFWgamepadstate s{};
    s.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    s.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    return s;
}

// Pins the records to XInput's packed layout: a 4-byte packet number followed by a 12-byte gamepad
// with no padding between fields. The static_asserts also pin each field's width and signedness at
// compile time.
TEST(XInputTypes, FieldWidthsAndPlacesAreXInputs) {
    EXPECT_EQ(sizeof(XINPUT_STATE), 16u);
    EXPECT_EQ(sizeof(XINPUT_GAMEPAD), 12u);
    EXPECT_EQ(offsetof(XINPUT_STATE, dwPacketNumber), 0u);
    EXPECT_EQ(offsetof(XINPUT_STATE, Gamepad), 4u);
    EXPECT_EQ(offsetof(XINPUT_GAMEPAD, wButtons), 0u);
    EXPECT_EQ(offsetof(XINPUT_GAMEPAD, bLeftTrigger), 2u);
    EXPECT_EQ(offsetof(XINPUT_GAMEPAD, bRightTrigger), 3u);
    EXPECT_EQ(offsetof(XINPUT_GAMEPAD, sThumbLX), 4u);
    EXPECT_EQ(offsetof(XINPUT_GAMEPAD, sThumbLY), 6u);
    EXPECT_EQ(offsetof(XINPUT_GAMEPAD, sThumbRX), 8u);
    EXPECT_EQ(offsetof(XINPUT_GAMEPAD, sThumbRY), 10u);
    static_assert(std::is_same_v<decltype(XINPUT_STATE::dwPacketNumber), std::uint32_t>);
    static_assert(std::is_same_v<decltype(XINPUT_GAMEPAD::wButtons), std::uint16_t>);
    static_assert(std::is_same_v<decltype(XINPUT_GAMEPAD::bLeftTrigger), std::uint8_t>);
    static_assert(std::is_same_v<decltype(XINPUT_GAMEPAD::sThumbLY), std::int16_t>);
    static_assert(std::is_same_v<decltype(XINPUT_GAMEPAD::sThumbRY), std::int16_t>);
}

// Each row checks that a button pressed alone yields exactly its mask and no other bit.
TEST(XInputConversion, EachButtonSetsItsOwnMask) {
    const struct {
        int glfw_button;
        std::uint16_t mask;
    } rows[] = {
        {GLFW_GAMEPAD_BUTTON_A, 0x1000},           {GLFW_GAMEPAD_BUTTON_B, 0x2000},
        {GLFW_GAMEPAD_BUTTON_X, 0x4000},           {GLFW_GAMEPAD_BUTTON_Y, 0x8000},
        {GLFW_GAMEPAD_BUTTON_DPAD_UP, 0x0001},     {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, 0x0002},
        {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, 0x0004},   {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, 0x0008},
        {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, 0x0100}, {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, 0x0200},
        {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, 0x0040},  {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, 0x0080},
        {GLFW_GAMEPAD_BUTTON_START, 0x0010},       {GLFW_GAMEPAD_BUTTON_BACK, 0x0020},
        {GLFW_GAMEPAD_BUTTON_GUIDE, 0x0000},  // XInput's state has no bit for it
    };
    // `all` gathers every press across the rows, so the final check sees the OR of all masks. That
    // is 0xF000 | 0x0300 | 0x00F0 | 0x000F = 0xF3FF, with the guide adding nothing and bits 0x0400
    // and 0x0800 left clear.
    GLFWgamepadstate all = resting_pad();
    for (const auto& row : rows) {
        GLFWgamepadstate pad = resting_pad();
        pad.buttons[row.glfw_button] = GLFW_PRESS;
        all.buttons[row.glfw_button] = GLFW_PRESS;
        EXPECT_EQ(fw_xinput_from_gamepad(pad).wButtons, row.mask) << "GLFW button " << row.glfw_button;
    }
    EXPECT_EQ(fw_xinput_from_gamepad(all).wButtons, 0xF3FF);
    // A resting pad sets no bits, including from its -1 triggers.
    EXPECT_EQ(fw_xinput_from_gamepad(resting_pad()).wButtons, 0);
}

// The expected bytes fit (axis + 1) / 2 * 255 rounded to nearest: 0 gives 127.5 and becomes 128,
// -0.5 gives 63.75 and becomes 64, 0.5 gives 191.25 and becomes 191. Values outside [-1, 1] clamp
// to 0 or 255.
TEST(XInputConversion, TriggersScaleFromMinusOneToOneOntoZeroTo255) {
    const struct {
        float axis;
        int byte;
    } rows[] = {{-1.0f, 0}, {1.0f, 255}, {0.0f, 128}, {-0.5f, 64}, {0.5f, 191}, {2.0f, 255}, {-3.0f, 0}};
    for (const auto& row : rows) {
        GLFWgamepadstate pad = resting_pad();
        pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = row.axis;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = row.axis;
        const XINPUT_GAMEPAD g = fw_xinput_from_gamepad(pad);
        EXPECT_EQ(g.bLeftTrigger, row.byte) << "axis " << row.axis;
        EXPECT_EQ(g.bRightTrigger, row.byte) << "axis " << row.axis;
    }
}

// GLFW's y grows downward, XInput's upward; both sticks reach -32768 and 32767 and rest at 0.
TEST(XInputConversion, SticksScaleOntoSixteenBitsWithYUpward) {
    // Y is negated before clamping to the int16 range. GLFW's -1 therefore becomes 32767 rather
    // than an overflowing 32768, and 1.5 clamps to 32767 on x and -32768 on y.
    const struct {
        float axis;
        int x;
        int y;
    } rows[] = {
        {-1.0f, -32768, 32767}, {1.0f, 32767, -32768}, {0.0f, 0, 0},
        {0.5f, 16384, -16384},  {-0.5f, -16384, 16384}, {1.5f, 32767, -32768},
    };
    for (const auto& row : rows) {
        GLFWgamepadstate pad = resting_pad();
        pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = row.axis;
        pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = row.axis;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = row.axis;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = row.axis;
        const XINPUT_GAMEPAD g = fw_xinput_from_gamepad(pad);
        EXPECT_EQ(g.sThumbLX, row.x) << "axis " << row.axis;
        EXPECT_EQ(g.sThumbLY, row.y) << "axis " << row.axis;
        EXPECT_EQ(g.sThumbRX, row.x) << "axis " << row.axis;
        EXPECT_EQ(g.sThumbRY, row.y) << "axis " << row.axis;
    }
}

class XInputTest : public ::testing::Test {
protected:
    // The lambda captures `this` and looks the index up on every call. An index missing from pads_
    // returns false, which reads as an unplugged pad.
    void SetUp() override {
        fw_input_set_gamepad_source([this](int joystick, GLFWgamepadstate* state) {
            auto it = pads_.find(joystick);
            if (it == pads_.end()) return false;
            *state = it->second;
            return true;
        });
    }
    void TearDown() override { fw_input_set_joystick_source(nullptr); }
    // Joystick index to the state reported for it; an absent key means not plugged in.
    std::map<int, GLFWgamepadstate> pads_;
};

TEST_F(XInputTest, APluggedPadAnswersWithItsStateAndAnEmptyIndexDoesNot) {
    GLFWgamepadstate pad = resting_pad();
    pad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] = GLFW_PRESS;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = -1.0f;
    // GLFW's -1 on Y means pushed up, which the expectation below turns into 32767.
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;  // up
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = 1.0f;
    pads_[0] = pad;

    XINPUT_STATE state{};
    ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.wButtons, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_DPAD_LEFT);
    EXPECT_EQ(state.Gamepad.bLeftTrigger, 255);
    EXPECT_EQ(state.Gamepad.bRightTrigger, 0);
    EXPECT_EQ(state.Gamepad.sThumbLX, -32768);
    EXPECT_EQ(state.Gamepad.sThumbLY, 32767);
    EXPECT_EQ(state.Gamepad.sThumbRX, 0);

    // Pad 1 is not there: "not connected", and the state is left as it was.
    XINPUT_STATE untouched;
    // Filling with 0xAB makes any write by the failed call show up in the memcmp below.
    std::memset(&untouched, 0xAB, sizeof untouched);
    XINPUT_STATE copy = untouched;
    EXPECT_EQ(XInputGetState(1, &untouched), ERROR_DEVICE_NOT_CONNECTED);
    // Pins the constant to XInput's numeric code.
    EXPECT_EQ(ERROR_DEVICE_NOT_CONNECTED, 1167u);
    EXPECT_EQ(std::memcmp(&untouched, &copy, sizeof copy), 0);

    // Even with a pad present in the source, index 2 answers "not connected".
    pads_[2] = pad;  // the game has two pads: index 2 never answers
    EXPECT_EQ(XInputGetState(2, &state), ERROR_DEVICE_NOT_CONNECTED);
    // A null state pointer is rejected with ERROR_BAD_ARGUMENTS even for the connected pad 0.
    EXPECT_EQ(XInputGetState(0, nullptr), ERROR_BAD_ARGUMENTS);
}

// The pad set is read on each call rather than at start, so a late plug-in and a later unplug are
// both seen.
TEST_F(XInputTest, APadPluggedInAfterStartAnswersFromThenOn) {
    XINPUT_STATE state{};
    EXPECT_EQ(XInputGetState(1, &state), ERROR_DEVICE_NOT_CONNECTED);
    pads_[1] = resting_pad();
    pads_[1].buttons[GLFW_GAMEPAD_BUTTON_Y] = GLFW_PRESS;
    ASSERT_EQ(XInputGetState(1, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.wButtons, XINPUT_GAMEPAD_Y);
    pads_.erase(1);
    EXPECT_EQ(XInputGetState(1, &state), ERROR_DEVICE_NOT_CONNECTED);
}

// Only equality and inequality of packet numbers are checked; no particular step size is required.
TEST_F(XInputTest, ThePacketNumberMovesOnOnlyWhenTheStateChanges) {
    pads_[0] = resting_pad();
    XINPUT_STATE first{}, again{}, changed{};
    ASSERT_EQ(XInputGetState(0, &first), ERROR_SUCCESS);
    ASSERT_EQ(XInputGetState(0, &again), ERROR_SUCCESS);
    EXPECT_EQ(again.dwPacketNumber, first.dwPacketNumber);
    pads_[0].axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = 0.25f;
    ASSERT_EQ(XInputGetState(0, &changed), ERROR_SUCCESS);
    EXPECT_NE(changed.dwPacketNumber, first.dwPacketNumber);
}

// A joystick GLFW has no gamepad mapping for is a generic joystick only, never an XInput pad.
TEST(XInputDevices, AJoystickWithoutMappingIsNotAnXInputPad) {
    // Reports joystick 0 as present with two pressed buttons, but sets no gamepad source.
    fw_input_set_joystick_source([](int joystick, c_JoystickReading& r) {
        r.present = joystick == 0;
        r.buttons = {1, 1};
    });
    XINPUT_STATE state{};
    EXPECT_TRUE(fw_joystick_present(0));
    EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
    // Clears the source so the fake joystick does not leak into later tests.
    fw_input_set_joystick_source(nullptr);
}

}  // namespace test_xinput
}  // namespace zv

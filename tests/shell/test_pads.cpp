// The two XInput pads: the pad object's readings, the poll into the pad tables, and a pad that
// stops answering reading as released.
#include <gtest/gtest.h>

#include <string>

#include "shell/flow_test_support.h"
#include "shell/input_layer.h"
#include "shell/pads.h"

namespace zv {
namespace test_pads {

// Every test starts and ends with the input reset, so pad tables, held counts and scripted reports
// from one test never reach the next.
class PadsTest : public ::testing::Test {
protected:
    void SetUp() override { test::reset_input(); }
    void TearDown() override { test::reset_input(); }
};

// Each trigger case also sets the right trigger to 255 minus the left, so one loop covers both
// sides. For example, left 30 reads 0 while right 225 reads 225/255, and left 255 reads 1 while
// right 0 reads 0.
TEST_F(PadsTest, TriggerDeadZoneAndStickScale) {
    struct Case {
        uint8_t trigger;
        float value;
    };
    // A trigger is released up to 30 and then reads its position out of 255.
    for (const Case& c : {Case{0, 0.0f}, Case{30, 0.0f}, Case{31, 31.0f / 255.0f}, Case{128, 128.0f / 255.0f},
                          Case{255, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.trigger));
        XInputPad pad(1);
        pad.state.Gamepad.bLeftTrigger = c.trigger;
        pad.state.Gamepad.bRightTrigger = static_cast<uint8_t>(255 - c.trigger);
        EXPECT_FLOAT_EQ(pad.LeftTrigger(), c.value);
        // This expectation repeats the dead-zone rule for the mirrored value: 30 or below reads 0,
        // and above that the value is divided by 255.
        EXPECT_FLOAT_EQ(pad.RightTrigger(), 255 - c.trigger <= 30 ? 0.0f : (255 - c.trigger) / 255.0f);
    }
    struct Stick {
        int16_t axis;
        float value;
    };
    // Sticks divide by 32768 with no dead zone. So -32768 reads exactly -1, 32767 falls just short
    // of 1, 16384 reads 0.5, and even -1 reads a tiny negative value.
    for (const Stick& s : {Stick{-32768, -1.0f}, Stick{32767, 32767.0f / 32768.0f}, Stick{0, 0.0f},
                           Stick{16384, 0.5f}, Stick{-1, -1.0f / 32768.0f}}) {
        SCOPED_TRACE(s.axis);
        XInputPad pad(2);
        pad.state.Gamepad.sThumbLX = s.axis;
        pad.state.Gamepad.sThumbLY = s.axis;
        EXPECT_FLOAT_EQ(pad.LeftStickX(), s.value);
        EXPECT_FLOAT_EQ(pad.LeftStickY(), s.value);
    }
}

// Both global pad objects must exist before any poll, with user indexes 0 and 1, because the poll
// and the tests reach them through these pointers.
TEST_F(PadsTest, PadNumbersAreOneBasedAndTheObjectsExistFromTheStart) {
    ASSERT_NE(xinput_pad0, nullptr);
    ASSERT_NE(xinput_pad1, nullptr);
    EXPECT_EQ(xinput_pad0->user_index, 0);
    EXPECT_EQ(xinput_pad1->user_index, 1);
}

// Only pad 0 is scripted, and each case polls it once. Index b of the expected array is game
// button b: A, B, X, Y are 0 to 3, LB 4, RB 5, BACK 6 and START 7. D-pad x runs from left -1 to
// right 1, and y from up -1 to down 1.
TEST_F(PadsTest, PollFillsTheTablesFromOneReport) {
    struct Case {
        const char* what;
        test::PadReport report;
        int dpad_x, dpad_y;
        std::array<uint8_t, 8> down;
    };
    const Case cases[] = {
        {"A, B, X, Y", {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y}, 0, 0,
         {1, 1, 1, 1, 0, 0, 0, 0}},
        {"LB is 4, RB 5", {XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_RIGHT_SHOULDER}, 0, 0,
         {0, 0, 0, 0, 1, 1, 0, 0}},
        {"BACK is 6, START 7", {XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_START}, 0, 0, {0, 0, 0, 0, 0, 0, 1, 1}},
        {"RB alone", {XINPUT_GAMEPAD_RIGHT_SHOULDER}, 0, 0, {0, 0, 0, 0, 0, 1, 0, 0}},
        {"d-pad right and up", {XINPUT_GAMEPAD_DPAD_RIGHT | XINPUT_GAMEPAD_DPAD_UP}, 1, -1, {}},
        {"left and right together: left wins", {XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_DPAD_RIGHT}, -1, 0, {}},
        {"up and down together: down wins", {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_DOWN}, 0, 1, {}},
        {"stick presses and the right stick are not read",
         {XINPUT_GAMEPAD_LEFT_THUMB | XINPUT_GAMEPAD_RIGHT_THUMB, 0, 0, 0, 0, 32767, -32768}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The input is reset inside the loop because held counts grow with every poll. Without the
        // reset, a button from an earlier case would still count here.
        test::reset_input();
        test::ScriptedPads pads;
        pads.pads[0] = c.report;
        poll_xinput_pads();
        EXPECT_EQ(pad0_connected, 1);
        EXPECT_EQ(pad0_dpad_x, c.dpad_x);
        EXPECT_EQ(pad0_dpad_y, c.dpad_y);
        EXPECT_EQ(pad0_button_down, c.down);
        // After a single poll, a held button counts 1, so the held table must equal the down
        // flags.
        for (size_t b = 0; b < 8; ++b) EXPECT_EQ(pad0_button_held[b], c.down[b]) << "button " << b;
        // The last report sets only the right stick, which the poll does not read. The left stick
        // stays 0 in every case.
        EXPECT_EQ(pad0_stick_x, 0.0f);
        EXPECT_EQ(pad0_stick_y, 0.0f);
        EXPECT_EQ(pad1_connected, 0) << "the second pad slot is empty";
    }
}

// Only pad 1 answers, with triggers 31 and 200 and stick -32768 and 16384. The values must land in
// pad 1's tables as -1, 0.5, 31/255 and 200/255, and pad 0's tables must stay at zero.
TEST_F(PadsTest, SticksAndTriggersReachTheTablesOfTheirOwnPad) {
    test::ScriptedPads pads;
    pads.pads[1] = test::PadReport{0, 31, 200, -32768, 16384};
    poll_xinput_pads();
    EXPECT_EQ(pad0_connected, 0);
    EXPECT_EQ(pad1_connected, 1);
    EXPECT_FLOAT_EQ(pad1_stick_x, -1.0f);
    EXPECT_FLOAT_EQ(pad1_stick_y, 0.5f);  // y upward, as read
    EXPECT_FLOAT_EQ(pad1_left_trigger, 31.0f / 255.0f);
    EXPECT_FLOAT_EQ(pad1_right_trigger, 200.0f / 255.0f);
    EXPECT_EQ(pad0_stick_x, 0.0f);
    EXPECT_EQ(pad0_left_trigger, 0.0f);
}

// Three polls with no scripted report must leave both pads disconnected and every button, trigger
// and stick at rest.
TEST_F(PadsTest, WithNoPadEveryTableStaysAtRest) {
    for (int poll = 0; poll < 3; ++poll) poll_xinput_pads();
    EXPECT_EQ(pad0_connected, 0);
    EXPECT_EQ(pad1_connected, 0);
    EXPECT_EQ(pad0_button_down, (std::array<uint8_t, 8>{}));
    EXPECT_EQ(pad1_button_held, (std::array<int, 8>{}));
    EXPECT_EQ(pad0_left_trigger + pad1_right_trigger + pad0_stick_x + pad1_stick_y, 0.0f);
}

// The held count rises by one on each poll while A stays down: 1, 2, 3, 4. The hit flag is set
// only on the first of those polls. An empty report releases A, and the count drops back to 0.
TEST_F(PadsTest, AHeldButtonCountsPollsAndIsAHitOnlyOnTheFirst) {
    test::ScriptedPads pads;
    pads.pads[0] = test::PadReport{XINPUT_GAMEPAD_A};
    const int held[] = {1, 2, 3, 4};
    for (int poll = 0; poll < 4; ++poll) {
        SCOPED_TRACE(poll);
        poll_xinput_pads();
        EXPECT_EQ(pad0_button_held[0], held[poll]);
        EXPECT_EQ(xinput_pad0->hit[0], poll == 0 ? 1 : 0);
        EXPECT_EQ(xinput_pad0->down[0], 1);
    }
    // An empty report is a pad that still answers with nothing pressed, which is not the same as
    // the reset() further down, where the pad gives no answer at all.
    pads.pads[0] = test::PadReport{};
    poll_xinput_pads();
    EXPECT_EQ(pad0_button_held[0], 0);
    EXPECT_EQ(pad0_button_down[0], 0);
    EXPECT_EQ(xinput_pad0->down[0], 0);
}

// A pad pulled out while A, the d-pad, the stick and a trigger are held reads as released from the
// next poll on, instead of holding them until it comes back; plugged in again with A still down,
// A is a new press.
TEST_F(PadsTest, APadThatStopsAnsweringReadsAsReleased) {
    // Marking pad 0 as XInput makes joy_down and joy_trigger read the XInput tables, which this
    // test checks both before and after the unplug.
    pad0_xinput = 1;  // read through XInput, as after its first answer
    test::ScriptedPads pads;
    pads.pads[0] = test::PadReport{XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_DPAD_UP, 255, 0, 32767,
                                   -32768};
    // A second poll makes the held count 2. The drop to 0 after the unplug then shows the count is
    // cleared, not just kept from growing.
    poll_xinput_pads();
    poll_xinput_pads();
    ASSERT_EQ(pad0_button_held[0], 2);
    ASSERT_EQ(joy_down(0, 0), 1);

    pads.pads[0].reset();  // unplugged
    poll_xinput_pads();
    EXPECT_EQ(pad0_connected, 0);
    EXPECT_EQ(pad0_button_down[0], 0);
    EXPECT_EQ(pad0_button_held[0], 0);
    EXPECT_EQ(pad0_dpad_x, 0);
    EXPECT_EQ(pad0_dpad_y, 0);
    EXPECT_EQ(pad0_stick_x, 0.0f);
    EXPECT_EQ(pad0_stick_y, 0.0f);
    EXPECT_EQ(pad0_left_trigger, 0.0f);
    EXPECT_EQ(joy_down(0, 0), 0);
    EXPECT_EQ(joy_trigger(0, 0), 0.0f);
    // Losing the pad clears its readings but leaves its XInput marking, so the same tables answer
    // again when it returns.
    EXPECT_EQ(pad0_xinput, 1) << "the pad stays an XInput pad";

    // When the pad comes back with A down, the held count starts again at 1 and A counts as a
    // fresh hit.
    pads.pads[0] = test::PadReport{XINPUT_GAMEPAD_A};
    poll_xinput_pads();
    EXPECT_EQ(pad0_connected, 1);
    EXPECT_EQ(pad0_button_held[0], 1);
    EXPECT_EQ(joy_hit(0, 0), 1);
    EXPECT_EQ(xinput_pad0->hit[0], 1);
}

}  // namespace test_pads
}  // namespace zv

#include "shell/pads.h"

namespace zv {

namespace {

// The wButtons mask of each of the pad object's 14 buttons, by index.
constexpr std::array<uint16_t, k_pad_button_count> k_button_masks = {
    XINPUT_GAMEPAD_A,              XINPUT_GAMEPAD_B,          XINPUT_GAMEPAD_X,           XINPUT_GAMEPAD_Y,
    XINPUT_GAMEPAD_DPAD_UP,        XINPUT_GAMEPAD_DPAD_DOWN,  XINPUT_GAMEPAD_DPAD_LEFT,   XINPUT_GAMEPAD_DPAD_RIGHT,
    XINPUT_GAMEPAD_LEFT_SHOULDER,  XINPUT_GAMEPAD_RIGHT_SHOULDER,
    XINPUT_GAMEPAD_LEFT_THUMB,     XINPUT_GAMEPAD_RIGHT_THUMB,
    XINPUT_GAMEPAD_START,          XINPUT_GAMEPAD_BACK,
};

constexpr int k_index_dpad_up = 4;
constexpr int k_index_dpad_down = 5;
constexpr int k_index_dpad_left = 6;
constexpr int k_index_dpad_right = 7;

// The eight game buttons, in the order the poll takes them: pad object index, game button number.
// The stick presses have no game number and are never read.
struct GameButton {
    int index;
    int number;
};
constexpr GameButton k_game_buttons[] = {
    {12, 7},  // START
    {13, 6},  // BACK
    {0, 0},   // A
    {1, 1},   // B
    {2, 2},   // X
    {3, 3},   // Y
    {9, 5},   // RB
    {8, 4},   // LB
};

// A trigger below this position reads as released: a resting trigger is never quite at 0.
constexpr int k_trigger_dead_zone = 30;

float trigger_value(uint8_t position) {
    if (position <= k_trigger_dead_zone) return 0.0f;
    return static_cast<float>(position / 255.0);
}

// One pad's tables.
struct PadTables {
    std::shared_ptr<XInputPad>* pad;
    uint8_t* connected;
    float* stick_x;
    float* stick_y;
    int8_t* dpad_x;
    int8_t* dpad_y;
    float* left_trigger;
    float* right_trigger;
    std::array<uint8_t, 8>* button_down;
    std::array<int, 8>* button_held;
};

const PadTables k_pads[2] = {
    {&xinput_pad0, &pad0_connected, &pad0_stick_x, &pad0_stick_y, &pad0_dpad_x, &pad0_dpad_y, &pad0_left_trigger,
     &pad0_right_trigger, &pad0_button_down, &pad0_button_held},
    {&xinput_pad1, &pad1_connected, &pad1_stick_x, &pad1_stick_y, &pad1_dpad_x, &pad1_dpad_y, &pad1_left_trigger,
     &pad1_right_trigger, &pad1_button_down, &pad1_button_held},
};

// A pad that stopped answering: everything at rest, as if every button had been let go, so a
// button held while the pad was pulled out does not stay held until it is plugged in again. The
// pad object forgets its buttons too: a button still held when the pad comes back is a new press.
void release_pad(const PadTables& t) {
    *t.stick_x = 0.0f;
    *t.stick_y = 0.0f;
    *t.dpad_x = 0;
    *t.dpad_y = 0;
    *t.left_trigger = 0.0f;
    *t.right_trigger = 0.0f;
    t.button_down->fill(0);
    t.button_held->fill(0);
    XInputPad& pad = **t.pad;
    pad.down.fill(0);
    pad.hit.fill(0);
    pad.previous.fill(0);
}

void poll_pad(const PadTables& t) {
    XInputPad& pad = **t.pad;
    *t.connected = pad.IsConnected() ? 1 : 0;
    if (*t.connected == 0) {
        release_pad(t);
        return;
    }
    pad.Update();

    *t.stick_x = 0.0f;
    *t.stick_y = 0.0f;
    *t.dpad_x = 0;
    *t.dpad_y = 0;
    t.button_down->fill(0);

    *t.stick_x = pad.LeftStickX();
    *t.stick_y = pad.LeftStickY();

    // Both directions of an axis pressed: left and down win.
    if (pad.IsButtonDown(k_index_dpad_right)) *t.dpad_x = 1;
    if (pad.IsButtonDown(k_index_dpad_left)) *t.dpad_x = -1;
    if (pad.IsButtonDown(k_index_dpad_up)) *t.dpad_y = -1;
    if (pad.IsButtonDown(k_index_dpad_down)) *t.dpad_y = 1;

    *t.left_trigger = pad.LeftTrigger();
    *t.right_trigger = pad.RightTrigger();

    for (const GameButton& b : k_game_buttons) {
        const size_t n = static_cast<size_t>(b.number);
        if (pad.IsButtonDown(b.index)) {
            ++(*t.button_held)[n];
            (*t.button_down)[n] = 1;
        } else {
            (*t.button_held)[n] = 0;
        }
    }
    pad.StorePrevious();
}

}  // namespace

std::shared_ptr<XInputPad> xinput_pad0;
std::shared_ptr<XInputPad> xinput_pad1;

uint8_t pad0_connected = 0, pad1_connected = 0;
float pad0_stick_x = 0.0f, pad0_stick_y = 0.0f, pad1_stick_x = 0.0f, pad1_stick_y = 0.0f;
int8_t pad0_dpad_x = 0, pad0_dpad_y = 0, pad1_dpad_x = 0, pad1_dpad_y = 0;
float pad0_left_trigger = 0.0f, pad0_right_trigger = 0.0f, pad1_left_trigger = 0.0f, pad1_right_trigger = 0.0f;
std::array<uint8_t, 8> pad0_button_down{}, pad1_button_down{};
std::array<int, 8> pad0_button_held{}, pad1_button_held{};
uint8_t pad0_xinput = 0, pad1_xinput = 0;

void create_xinput_pad_1() { xinput_pad0 = std::make_shared<XInputPad>(1); }
void create_xinput_pad_2() { xinput_pad1 = std::make_shared<XInputPad>(2); }

namespace {
// The two pad objects exist from program start, before the application object is made.
[[maybe_unused]] const bool pads_made = (create_xinput_pad_1(), create_xinput_pad_2(), true);
}  // namespace

XInputPad::XInputPad(int number) : user_index(number - 1) {}

bool XInputPad::IsConnected() {
    state = XINPUT_STATE{};
    return XInputGetState(static_cast<uint32_t>(user_index), &state) == ERROR_SUCCESS;
}

XINPUT_STATE XInputPad::ReadState() {
    XINPUT_STATE read{};
    XInputGetState(static_cast<uint32_t>(user_index), &read);
    return read;
}

void XInputPad::Update() {
    state = ReadState();
    for (size_t i = 0; i < k_button_masks.size(); ++i) {
        const uint16_t mask = k_button_masks[i];
        down[i] = (state.Gamepad.wButtons & mask) == mask ? 1 : 0;
        hit[i] = down[i] == 1 && previous[i] == 0 ? 1 : 0;
    }
}

void XInputPad::StorePrevious() { previous = down; }

bool XInputPad::IsButtonDown(int index) const {
    return (state.Gamepad.wButtons & k_button_masks[static_cast<size_t>(index)]) != 0;
}

float XInputPad::LeftTrigger() const { return trigger_value(state.Gamepad.bLeftTrigger); }
float XInputPad::RightTrigger() const { return trigger_value(state.Gamepad.bRightTrigger); }

float XInputPad::LeftStickX() const { return static_cast<float>(state.Gamepad.sThumbLX / 32768.0); }
float XInputPad::LeftStickY() const { return static_cast<float>(state.Gamepad.sThumbLY / 32768.0); }

void poll_xinput_pads() {
    for (const PadTables& t : k_pads) poll_pad(t);
}

}  // namespace zv

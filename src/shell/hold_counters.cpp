#include "shell/hold_counters.h"

#include <iterator>

#include "data/settings.h"
#include "data/world.h"
#include "platform/input.h"
#include "shell/input_layer.h"
#include "shell/pads.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_role_client = 2;

// The left (50) and right (51) trigger stand in for a pad button in a binding.
constexpr int k_binding_left_trigger = 50;
constexpr int k_binding_right_trigger = 51;

// Past this the stick overrides the d-pad: the float is widened before the strict comparison, so
// an XInput axis of 19661 (0.600006) turns and 19660 (0.59998) does not.
constexpr double k_stick_threshold = 0.6;

// A counter that counts a condition: one more while it holds, back to 0 when it does not.
void count(int& counter, bool held) { counter = held ? counter + 1 : 0; }

bool client_online() { return netplay_active == 1 && netplay_role == k_role_client; }

// The pad a device names: 2 is pad 0 and 3 is pad 1; the keyboard (1), and any device above 3,
// name none.
int pad_of_device(int device) { return device == 2 || device == 3 ? device - 2 : -1; }

struct Triggers {
    float left = 0.0f;
    float right = 0.0f;
};

// The trigger values of pad 0 or 1: from the XInput tables once the pad is read there, as the
// generic joystick's third axis pair before that; no pad, no triggers.
Triggers triggers_of(int pad) {
    if (pad == 0 && pad0_xinput == 1) return {pad0_left_trigger, pad0_right_trigger};
    if (pad == 1 && pad1_xinput == 1) return {pad1_left_trigger, pad1_right_trigger};
    if (pad == 0 || pad == 1) return {fw_joy_z(0, pad), fw_joy_z(1, pad)};
    return {};
}

// A pad binding held: a button below 50, or a trigger past its rest.
bool pad_binding_held(int binding, int pad, const Triggers& t) {
    if (binding < k_binding_left_trigger) return joy_down(binding, pad) != 0;
    if (binding == k_binding_left_trigger) return t.left > 0.0f;
    if (binding == k_binding_right_trigger) return t.right > 0.0f;
    return false;
}

// An inversion option of 0 keeps the axis, 1 negates it, anything else zeroes it.
float inverted(float value, int option) {
    if (option == 0) return value;
    if (option == 1) return -value;
    return 0.0f;
}

// One player's keyboard bindings and counters, in the order the pass counts them.
struct KeyCount {
    const int* binding;
    int* counter;
};

// One player's side of the pad pass.
struct PlayerPad {
    const int* device;
    const int* invert_x;
    const int* invert_y;
    float* stick_x;
    float* stick_y;
    int* dir_x;
    int* dir_y;
    int* held_right;
    int* held_left;
    int* held_down;
    int* held_up;
    int* held_trigger_50;
    int* held_trigger_51;
    const int* pad_pause;
    const int* pad_fire;
    const int* pad_jump;
    const int* pad_charge;
    int* held_pad_pause;
    int* held_pad_fire;
    int* held_pad_jump;
    int* held_pad_charge;
};

const PlayerPad k_player1 = {&p1_input_device, &p1_invert_x, &p1_invert_y, &p1_stick_x, &p1_stick_y,
                             &p1_pad_dir_x, &p1_pad_dir_y, &held_p1_pad_right, &held_p1_pad_left,
                             &held_p1_pad_down, &held_p1_pad_up, &held_p1_trigger_50, &held_p1_trigger_51,
                             &p1_pad_pause, &p1_pad_fire, &p1_pad_jump, &p1_pad_charge, &held_p1_pad_pause,
                             &held_p1_pad_fire, &held_p1_pad_jump, &held_p1_pad_charge};
const PlayerPad k_player2 = {&p2_input_device, &p2_invert_x, &p2_invert_y, &p2_stick_x, &p2_stick_y,
                             &p2_pad_dir_x, &p2_pad_dir_y, &held_p2_pad_right, &held_p2_pad_left,
                             &held_p2_pad_down, &held_p2_pad_up, &held_p2_trigger_50, &held_p2_trigger_51,
                             &p2_pad_pause, &p2_pad_fire, &p2_pad_jump, &p2_pad_charge, &held_p2_pad_pause,
                             &held_p2_pad_fire, &held_p2_pad_jump, &held_p2_pad_charge};

// The player's stick and pad direction for this update.
void read_stick_and_direction(const PlayerPad& p) {
    const int pad = pad_of_device(*p.device);
    if (pad >= 0) {
        float x = 0.0f;
        float y = 0.0f;
        const bool xinput = (pad == 0 ? pad0_xinput : pad1_xinput) == 1;
        if (xinput) {
            x = pad == 0 ? pad0_stick_x : pad1_stick_x;
            y = pad == 0 ? pad0_stick_y : pad1_stick_y;
            *p.dir_x = pad == 0 ? pad0_dpad_x : pad1_dpad_x;
            *p.dir_y = pad == 0 ? pad0_dpad_y : pad1_dpad_y;
        } else {
            x = fw_joy_x(0, pad);
            y = fw_joy_y(0, pad);
            // The joystick's direction buttons, read straight from the framework; left and down
            // win when both buttons of an axis are down.
            if (fw_key_down(fw_joystick_button_code(pad, kJoyButtonRight)) != 0) *p.dir_x = 1;
            if (fw_key_down(fw_joystick_button_code(pad, kJoyButtonLeft)) != 0) *p.dir_x = -1;
            if (fw_key_down(fw_joystick_button_code(pad, kJoyButtonUp)) != 0) *p.dir_y = -1;
            if (fw_key_down(fw_joystick_button_code(pad, kJoyButtonDown)) != 0) *p.dir_y = 1;
        }
        *p.stick_x = inverted(x, *p.invert_x);
        *p.stick_y = inverted(y, *p.invert_y);
    }
    // The stick overrides the direction; stick up (positive) means up (-1).
    const double sx = static_cast<double>(*p.stick_x);
    const double sy = static_cast<double>(*p.stick_y);
    if (sx > k_stick_threshold) *p.dir_x = 1;
    if (sx < -k_stick_threshold) *p.dir_x = -1;
    if (sy > k_stick_threshold) *p.dir_y = -1;
    if (sy < -k_stick_threshold) *p.dir_y = 1;
}

void count_directions(const PlayerPad& p, const PlayerPad* copy_to) {
    const bool right = *p.dir_x > 0;
    const bool left = *p.dir_x < 0;
    const bool down = *p.dir_y > 0;
    const bool up = *p.dir_y < 0;
    count(*p.held_right, right);
    count(*p.held_left, left);
    count(*p.held_down, down);
    count(*p.held_up, up);
    if (copy_to != nullptr) {
        count(*copy_to->held_right, right);
        count(*copy_to->held_left, left);
        count(*copy_to->held_down, down);
        count(*copy_to->held_up, up);
    }
}

// The pad buttons and triggers, only for a player on a pad; a keyboard player's counters keep
// their values.
void count_pad_buttons(const PlayerPad& p, const PlayerPad* copy_to) {
    if (*p.device < 2) return;
    const int pad = pad_of_device(*p.device);
    const Triggers t = triggers_of(pad);
    count(*p.held_trigger_50, t.left > 0.0f);
    count(*p.held_trigger_51, t.right > 0.0f);
    const bool pause = pad >= 0 && pad_binding_held(*p.pad_pause, pad, t);
    const bool fire = pad >= 0 && pad_binding_held(*p.pad_fire, pad, t);
    const bool jump = pad >= 0 && pad_binding_held(*p.pad_jump, pad, t);
    const bool charge = pad >= 0 && pad_binding_held(*p.pad_charge, pad, t);
    count(*p.held_pad_pause, pause);
    count(*p.held_pad_fire, fire);
    count(*p.held_pad_jump, jump);
    count(*p.held_pad_charge, charge);
    if (copy_to != nullptr) {
        count(*copy_to->held_pad_pause, pause);
        count(*copy_to->held_pad_jump, jump);
    }
}

}  // namespace

int update_input_hold_counters() {
    // Keyboard directions and pause. The client's player 2 follows player 1's keys; the host's
    // player 2 counters are left alone, its keys answer from the partner's packet.
    const KeyCount p1_moves[] = {{&p1_key_down, &held_p1_key_down},
                                 {&p1_key_up, &held_p1_key_up},
                                 {&p1_key_right, &held_p1_key_right},
                                 {&p1_key_left, &held_p1_key_left},
                                 {&p1_key_pause, &held_p1_key_pause}};
    const KeyCount p2_moves[] = {{&p2_key_down, &held_p2_key_down},
                                 {&p2_key_up, &held_p2_key_up},
                                 {&p2_key_right, &held_p2_key_right},
                                 {&p2_key_left, &held_p2_key_left},
                                 {&p2_key_pause, &held_p2_key_pause}};
    for (size_t i = 0; i < std::size(p1_moves); ++i) {
        const bool held = key_down(*p1_moves[i].binding) != 0;
        count(*p1_moves[i].counter, held);
        if (netplay_active == 0) {
            count(*p2_moves[i].counter, key_down(*p2_moves[i].binding) != 0);
        } else if (client_online()) {
            count(*p2_moves[i].counter, held);
        }
    }

    // Fire, jump and charge count each player's own keys, online or not.
    const KeyCount actions[] = {{&p1_key_fire, &held_p1_key_fire},     {&p2_key_fire, &held_p2_key_fire},
                                {&p1_key_jump, &held_p1_key_jump},     {&p2_key_jump, &held_p2_key_jump},
                                {&p1_key_charge, &held_p1_key_charge}, {&p2_key_charge, &held_p2_key_charge}};
    for (const KeyCount& k : actions) count(*k.counter, key_down(*k.binding) != 0);

    // The triggers of the pad the controls page listens to, from the previous poll's tables.
    const Triggers capture = triggers_of(capture_pad);
    count(held_capture_trigger_50, capture.left > 0.0f);
    count(held_capture_trigger_51, capture.right > 0.0f);

    p1_stick_x = p1_stick_y = p2_stick_x = p2_stick_y = 0.0f;
    p1_pad_dir_x = p1_pad_dir_y = 0;

    poll_xinput_pads();
    // A pad that has answered through XInput is read there for the rest of the run.
    if (pad0_xinput == 0 && pad0_connected == 1) pad0_xinput = 1;
    if (pad1_xinput == 0 && pad1_connected == 1) pad1_xinput = 1;

    const PlayerPad* client_copy = client_online() ? &k_player2 : nullptr;
    read_stick_and_direction(k_player1);
    count_directions(k_player1, client_copy);
    count_pad_buttons(k_player1, client_copy);

    // Online, player 2's stick and direction stay at rest and its pad counters are not touched.
    p2_pad_dir_x = p2_pad_dir_y = 0;
    if (netplay_active != 0) return 0;
    read_stick_and_direction(k_player2);
    count_directions(k_player2, nullptr);
    count_pad_buttons(k_player2, nullptr);
    return 0;
}

}  // namespace zv

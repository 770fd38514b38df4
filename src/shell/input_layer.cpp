#include "shell/input_layer.h"

#include "data/entities.h"
#include "data/settings.h"
#include "data/world.h"
#include "platform/input.h"
#include "shell/pads.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_role_host = 1;
constexpr int k_role_client = 2;

// Button b of pad 0 or 1 read as a generic joystick is this framework code OR b.
constexpr int k_pad0_joystick_code = 256;
constexpr int k_pad1_joystick_code = 288;

bool online() { return steam_running == 1 && netplay_active == 1; }

bool game_over_screen_live() { return gameover_list != nullptr && !gameover_list->empty(); }

// A menu is up: the partner's keys go quiet on both sides.
bool menu_condition() { return paused != 0 || game_over_screen_live() || game_state == 1; }

// Player 2's eight held keys and the packet byte that carries each on the host, in the order the
// host compares them.
struct PartnerKey {
    const int* binding;
    int packet_offset;
};
const PartnerKey k_partner_held_keys[] = {
    {&p2_key_right, k_packet_held_right}, {&p2_key_left, k_packet_held_left},
    {&p2_key_up, k_packet_held_up},       {&p2_key_down, k_packet_held_down},
    {&p2_key_fire, k_packet_held_fire},   {&p2_key_charge, k_packet_held_charge},
    {&p2_key_lock, k_packet_held_lock},   {&p2_key_pause, k_packet_held_pause},
};

bool is_partner_held_key(int code) {
    for (const PartnerKey& k : k_partner_held_keys)
        if (*k.binding == code) return true;
    return false;
}

struct PadSource {
    const uint8_t* xinput;
    int joystick_code;
    const std::array<uint8_t, 8>* button_down;
    const std::array<int, 8>* button_held;
    const float* left_trigger;
    const float* right_trigger;
};
const PadSource k_pad_sources[2] = {
    {&pad0_xinput, k_pad0_joystick_code, &pad0_button_down, &pad0_button_held, &pad0_left_trigger,
     &pad0_right_trigger},
    {&pad1_xinput, k_pad1_joystick_code, &pad1_button_down, &pad1_button_held, &pad1_left_trigger,
     &pad1_right_trigger},
};

const PadSource* pad_source(int pad) { return pad == 0 || pad == 1 ? &k_pad_sources[pad] : nullptr; }

// The XInput tables know the game buttons 0..7 only.
bool xinput_button(int button) { return button >= 0 && button <= 7; }

}  // namespace

int key_down(int code) {
    if (online()) {
        if (netplay_role == k_role_host) {
            if (menu_condition()) {
                if (is_partner_held_key(code)) return 0;
            } else {
                for (const PartnerKey& k : k_partner_held_keys)
                    if (*k.binding == code) return netplay_in_packet.peek_u8(k.packet_offset);
            }
        } else if (netplay_role == k_role_client) {
            if (menu_condition() && is_partner_held_key(code)) return 0;
        }
    }
    return fw_key_down(code) != 0 ? 1 : 0;
}

int key_hit(int code) {
    if (online() && !game_over_screen_live()) {
        if (netplay_role == k_role_host) {
            // The partner's jump and pause arrive as presses; its lock press counts on the first
            // packet that carries it.
            if (code == p2_key_jump) return netplay_in_packet.peek_u8(k_packet_jump_press);
            if (code == p2_key_lock) return partner_lock_frames == 1 ? 1 : 0;
            if (code == p2_key_pause) return netplay_in_packet.peek_u8(k_packet_pause_press);
        } else if (netplay_role == k_role_client) {
            if (code == p2_key_jump || code == p2_key_lock || code == p2_key_pause) return 0;
        }
    }
    return fw_key_hit(code);
}

int joy_down(int button, int pad) {
    const PadSource* p = pad_source(pad);
    if (p == nullptr) return 0;
    if (*p->xinput == 1) return xinput_button(button) ? (*p->button_down)[static_cast<size_t>(button)] : 0;
    return fw_key_down(p->joystick_code | button);
}

int joy_hit(int button, int pad) {
    const PadSource* p = pad_source(pad);
    if (p == nullptr) return 0;
    if (*p->xinput == 1) return xinput_button(button) && (*p->button_held)[static_cast<size_t>(button)] == 1 ? 1 : 0;
    return fw_key_hit(p->joystick_code | button);
}

float joy_trigger(int axis, int pad) {
    const PadSource* p = pad_source(pad);
    // No caller asks for another axis or pad; they read as released.
    if (p == nullptr || axis < 0 || axis > 1) return 0.0f;
    if (*p->xinput == 1) return axis == 0 ? *p->left_trigger : *p->right_trigger;
    return fw_joy_z(axis, pad);
}

}  // namespace zv

#include "players/player_controls.h"

#include <array>

#include "data/settings.h"
#include "data/world.h"
#include "shell/input_layer.h"

namespace zv {

namespace {

// The trigger axes the input layer knows: 0 the left, 1 the right trigger.
constexpr int k_left_trigger_axis = 0;
constexpr int k_right_trigger_axis = 1;

// One player's bindings: its keys, pad buttons, device, lock mode, pad direction and the
// held-trigger counters of its pad.
struct PlayerBindings {
    const int* key_right;
    const int* key_left;
    const int* key_up;
    const int* key_down;
    const int* key_jump;
    const int* key_fire;
    const int* key_charge;
    const int* key_lock;
    const int* pad_jump;
    const int* pad_fire;
    const int* pad_charge;
    const int* pad_lock;
    const int* input_device;
    const int* lock_mode;
    const int* pad_dir_x;
    const int* pad_dir_y;
    const int* held_trigger_50;
    const int* held_trigger_51;
};

const std::array<PlayerBindings, 2> k_bindings = {{
    {&p1_key_right, &p1_key_left, &p1_key_up, &p1_key_down, &p1_key_jump, &p1_key_fire, &p1_key_charge,
     &p1_key_lock, &p1_pad_jump, &p1_pad_fire, &p1_pad_charge, &p1_pad_lock, &p1_input_device,
     &p1_lock_mode, &p1_pad_dir_x, &p1_pad_dir_y, &held_p1_trigger_50, &held_p1_trigger_51},
    {&p2_key_right, &p2_key_left, &p2_key_up, &p2_key_down, &p2_key_jump, &p2_key_fire, &p2_key_charge,
     &p2_key_lock, &p2_pad_jump, &p2_pad_fire, &p2_pad_charge, &p2_pad_lock, &p2_input_device,
     &p2_lock_mode, &p2_pad_dir_x, &p2_pad_dir_y, &held_p2_trigger_50, &held_p2_trigger_51},
}};

const PlayerBindings* bindings_of(int player_index) {
    if (player_index < 0 || player_index >= static_cast<int>(k_bindings.size())) return nullptr;
    return &k_bindings[static_cast<size_t>(player_index)];
}

bool on_keyboard(const PlayerBindings& b) { return *b.input_device == k_input_keyboard; }

// Device n from 2 up is pad n - 2; the input layer reads any pad but 0 and 1 as absent, and so
// does it for a device below 1.
int pad_of(const PlayerBindings& b) { return *b.input_device - 2; }

// The key and pad binding of a button, or null for an unknown button.
struct ButtonBinding {
    const int* key;
    const int* pad;
};

ButtonBinding button_binding(const PlayerBindings& b, int control) {
    switch (control) {
        case k_control_jump: return {b.key_jump, b.pad_jump};
        case k_control_fire: return {b.key_fire, b.pad_fire};
        case k_control_charge: return {b.key_charge, b.pad_charge};
        case k_control_lock: return {b.key_lock, b.pad_lock};
        default: return {nullptr, nullptr};
    }
}

// A pad binding held: a button below 50 through the pad's buttons, 50 and 51 while that trigger
// is past its rest; any other code is no button.
bool pad_binding_held(int code, int pad) {
    if (code < k_pad_left_trigger) return joy_down(code, pad) != 0;
    if (code == k_pad_left_trigger) return joy_trigger(k_left_trigger_axis, pad) > 0.0f;
    if (code == k_pad_right_trigger) return joy_trigger(k_right_trigger_axis, pad) > 0.0f;
    return false;
}

// A pad binding pressed anew: joy_hit below 50; a trigger in the first update its held-trigger
// counter counts.
bool pad_binding_pressed(const PlayerBindings& b, int code, int pad) {
    if (code < k_pad_left_trigger) return joy_hit(code, pad) != 0;
    if (code == k_pad_left_trigger) return *b.held_trigger_50 == 1;
    if (code == k_pad_right_trigger) return *b.held_trigger_51 == 1;
    return false;
}

}  // namespace

bool control_held(int player_index, int control) {
    const PlayerBindings* b = bindings_of(player_index);
    if (b == nullptr) return false;
    const ButtonBinding binding = button_binding(*b, control);
    if (binding.key == nullptr) return false;
    if (on_keyboard(*b)) return key_down(*binding.key) != 0;
    return pad_binding_held(*binding.pad, pad_of(*b));
}

bool control_pressed(int player_index, int control) {
    const PlayerBindings* b = bindings_of(player_index);
    if (b == nullptr) return false;
    const ButtonBinding binding = button_binding(*b, control);
    if (binding.key == nullptr) return false;
    if (on_keyboard(*b)) return key_hit(*binding.key) != 0;
    return pad_binding_pressed(*b, *binding.pad, pad_of(*b));
}

bool direction_held(int player_index, int direction) {
    const PlayerBindings* b = bindings_of(player_index);
    if (b == nullptr) return false;
    if (on_keyboard(*b)) {
        switch (direction) {
            case k_direction_right: return key_down(*b->key_right) != 0;
            case k_direction_left: return key_down(*b->key_left) != 0;
            case k_direction_up: return key_down(*b->key_up) != 0;
            case k_direction_down: return key_down(*b->key_down) != 0;
            default: return false;
        }
    }
    // A pad: right above 0, left below 0 on the horizontal value; up below 0, down above 0 on the
    // vertical one.
    switch (direction) {
        case k_direction_right: return *b->pad_dir_x > 0;
        case k_direction_left: return *b->pad_dir_x < 0;
        case k_direction_up: return *b->pad_dir_y < 0;
        case k_direction_down: return *b->pad_dir_y > 0;
        default: return false;
    }
}

PlayerControls read_player_controls(int player_index) {
    PlayerControls c;
    const PlayerBindings* b = bindings_of(player_index);
    if (b == nullptr) return c;
    c.right = direction_held(player_index, k_direction_right);
    c.left = direction_held(player_index, k_direction_left);
    c.up = direction_held(player_index, k_direction_up);
    c.down = direction_held(player_index, k_direction_down);
    c.jump_held = control_held(player_index, k_control_jump);
    c.jump_pressed = control_pressed(player_index, k_control_jump);
    c.fire_held = control_held(player_index, k_control_fire);
    c.fire_pressed = control_pressed(player_index, k_control_fire);
    c.charge_held = control_held(player_index, k_control_charge);
    c.charge_pressed = control_pressed(player_index, k_control_charge);
    c.lock_held = control_held(player_index, k_control_lock);
    c.lock_pressed = control_pressed(player_index, k_control_lock);
    c.on_pad = !on_keyboard(*b);
    if (c.on_pad) {
        c.pad_dir_x = *b->pad_dir_x;
        c.pad_dir_y = *b->pad_dir_y;
    }
    c.lock_mode = *b->lock_mode;
    return c;
}

}  // namespace zv

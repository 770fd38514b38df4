// The hooks of the menu pages that the main-menu input leaves to other screens, empty until those
// screens are built.
#include "frontend/menu_input.h"

#include <array>
#include <cstddef>

#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/secret_sequences.h"
#include "shell/sound_channels.h"

namespace zv {

void count_menu_key_hold() {
    // Filled by the options input: held left and right repeating on the volume and contrast rows.
}

void handle_options_press(c_base& app, int direction) {
    // Filled by the options input: the options, controls, test and online pages and the lobby keys.
}

void apply_controls_ranges() {
    // Filled by the options input: the wrap and range rules of the controls rows.
}

void confirm_options_item(c_base& app) {
    // Filled by the options input: opening and closing the options list, the controls list and the
    // tests.
}

void confirm_online_item(c_base& app) {
    // Filled by the options input: opening and closing the online panel.
}

void apply_device_rules_and_notices() {
    // Filled by the options input: the players' input devices kept apart, and the options page's
    // notices.
}

// ---- The hidden sequences ------------------------------------------------------------------------
// Each sequence's first press begins nowhere else in it, so a false start that ends on the first
// press is already step 1 of a new try, and any other wrong press starts over.

namespace {

struct SecretBinding {
    const int* key_hold;
    const int* pad_hold;
};

// Indexed by k_secret_up .. k_secret_charge.
const std::array<SecretBinding, k_secret_binding_count> secret_bindings = {{
    {&held_p1_key_up, &held_p1_pad_up},
    {&held_p1_key_down, &held_p1_pad_down},
    {&held_p1_key_left, &held_p1_pad_left},
    {&held_p1_key_right, &held_p1_pad_right},
    {&held_p1_key_jump, &held_p1_pad_jump},
    {&held_p1_key_fire, &held_p1_pad_fire},
    {&held_p1_key_charge, &held_p1_pad_charge},
}};

// 36 extra lives for the next game; on the title menu.
constexpr std::array<SecretPress, 12> extra_lives_presses = {{
    {k_secret_up, false},
    {k_secret_down, true},
    {k_secret_down, true},
    {k_secret_left, true},
    {k_secret_right, true},
    {k_secret_left, true},
    {k_secret_right, true},
    {k_secret_jump, true},
    {k_secret_fire, true},
    {k_secret_charge, true},
    {k_secret_fire, true},
    {k_secret_jump, true},
}};

// The start-area picker on the main menu; on the title menu.
constexpr std::array<SecretPress, 12> stage_select_presses = {{
    {k_secret_left, false},
    {k_secret_right, true},
    {k_secret_right, true},
    {k_secret_up, true},
    {k_secret_down, true},
    {k_secret_up, true},
    {k_secret_down, true},
    {k_secret_charge, true},
    {k_secret_charge, true},
    {k_secret_fire, true},
    {k_secret_jump, true},
    {k_secret_jump, true},
}};

// The weapon choice of the pause menu, for this pause; in the pause menu. Left and right do nothing
// on the pause menu's first item, where the cursor stands when it opens.
constexpr std::array<SecretPress, 9> weapon_choice_presses = {{
    {k_secret_charge, false},
    {k_secret_left, true},
    {k_secret_right, true},
    {k_secret_left, true},
    {k_secret_right, true},
    {k_secret_jump, true},
    {k_secret_jump, true},
    {k_secret_fire, true},
    {k_secret_fire, true},
}};

void give_extra_lives() {
    if (extra_lives != 0) return;
    extra_lives = 36;
    play_sfx(snd_1up, sfx_channel_6, 0);
}

void unlock_stage_select() {
    if (stage_select_active != 0) return;
    stage_select_active = 1;
    play_sfx(snd_explo2, sfx_channel_6, 0);
}

void open_weapon_choice() {
    if (weapon_cheat_active != 0) return;
    weapon_cheat_active = 1;
}

const std::array<SecretSequence, 3> secret_sequence_table = {{
    {"lives", k_secret_on_title, extra_lives_presses, &secret_lives_step, give_extra_lives},
    {"stage", k_secret_on_title, stage_select_presses, &secret_stage_step, unlock_stage_select},
    {"weapon", k_secret_in_pause, weapon_choice_presses, &secret_weapon_step, open_weapon_choice},
}};

bool secret_binding_pressed(int binding) {
    if (binding < 0 || binding >= k_secret_binding_count) return false;
    const SecretBinding& b = secret_bindings[static_cast<size_t>(binding)];
    return menu_first_press(*b.key_hold) || (menu_first_press(*b.pad_hold) && p1_input_device > 1);
}

// One press against the press the sequence awaits. A sequence already complete awaits nothing.
void answer_secret_press(const SecretSequence& sequence, int binding) {
    int& step = *sequence.step;
    if (step < 0 || step >= static_cast<int>(sequence.presses.size())) return;
    const SecretPress& awaited = sequence.presses[static_cast<size_t>(step)];
    if (binding == awaited.binding) {
        step += 1;
        secret_window = k_secret_window_frames;
    } else if (awaited.first_press_restarts && binding == sequence.presses.front().binding) {
        step = 1;
    } else {
        step = 0;
    }
}

}  // namespace

std::span<const SecretSequence> secret_sequences() { return secret_sequence_table; }

void check_secret_sequences(int mode) {
    // The window runs down before this update's presses: a press 29 updates after the last one
    // still counts, one 30 updates after finds every sequence started over.
    if (secret_window > 0) secret_window -= 1;
    if (secret_window == 0) {
        for (const SecretSequence& sequence : secret_sequence_table) *sequence.step = 0;
    }
    // Only the sequences of this menu listen; a count that is no step of its sequence starts over.
    for (const SecretSequence& sequence : secret_sequence_table) {
        const int step = *sequence.step;
        if (sequence.mode != mode || step < 0 || step > static_cast<int>(sequence.presses.size())) *sequence.step = 0;
    }
    for (int binding = 0; binding < k_secret_binding_count; ++binding) {
        if (!secret_binding_pressed(binding)) continue;
        for (const SecretSequence& sequence : secret_sequence_table) {
            if (sequence.mode == mode) answer_secret_press(sequence, binding);
        }
    }
    // A complete sequence starts over, so entering it again is entering it from its first press;
    // each unlock happens once.
    for (const SecretSequence& sequence : secret_sequence_table) {
        if (*sequence.step != static_cast<int>(sequence.presses.size())) continue;
        *sequence.step = 0;
        sequence.complete();
    }
}


}  // namespace zv

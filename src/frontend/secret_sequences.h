// The hidden press sequences of player 1: the extra lives and the stage select on the title menu,
// the weapon choice in the pause menu. The sequences are data; `check_secret_sequences`
// (menu_input.h) walks them.
#pragma once

#include <span>

namespace zv {

// Player 1's bindings a sequence is made of: the key's hold counter always, the pad's only while
// player 1 plays on a pad.
inline constexpr int k_secret_up = 0;
inline constexpr int k_secret_down = 1;
inline constexpr int k_secret_left = 2;
inline constexpr int k_secret_right = 3;
inline constexpr int k_secret_jump = 4;
inline constexpr int k_secret_fire = 5;
inline constexpr int k_secret_charge = 6;
inline constexpr int k_secret_binding_count = 7;

// Where the sequences are listened to: the argument of `check_secret_sequences`.
inline constexpr int k_secret_on_title = 0;
inline constexpr int k_secret_in_pause = 1;

// A sequence stops listening once this many updates pass without one of its presses.
inline constexpr int k_secret_window_frames = 30;

struct SecretPress {
    int binding;  // k_secret_up .. k_secret_charge
    // While this press is awaited, the sequence's first press coming instead leaves the sequence at
    // step 1 (that press begins it again) rather than at step 0.
    bool first_press_restarts;
};

struct SecretSequence {
    const char* name;  // "lives", "stage" or "weapon"
    int mode;          // k_secret_on_title or k_secret_in_pause
    std::span<const SecretPress> presses;
    int* step;         // presses entered so far
    void (*complete)(); // the unlock, once the last press is in
};

// The three sequences in the order they are checked: extra lives, stage select, weapon choice.
std::span<const SecretSequence> secret_sequences();

}  // namespace zv

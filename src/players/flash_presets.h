// The invincibility flash's three colour presets: the colour sets that a flashing player's four
// colour slots take in turn (by `flash_phase` on the player's side, by `palette_cycle` on the
// online client that mirrors it). Set 10 of slot 1 exists only for this flash; the colour editor
// never offers it.
#pragma once

#include <array>

namespace zv {

using FlashPreset = std::array<int, 4>;  // colour sets of slots 1, 2, 3 and 4

inline constexpr std::array<FlashPreset, 3> invincibility_flash_presets = {{
    {10, 8, 3, 2},
    {4, 6, 1, 5},
    {7, 2, 2, 3},
}};

// The preset of a flash phase 0..2, or null for any other phase (nothing to apply).
inline const FlashPreset* flash_preset(int phase) {
    if (phase < 0 || phase >= static_cast<int>(invincibility_flash_presets.size())) return nullptr;
    return &invincibility_flash_presets[static_cast<size_t>(phase)];
}

}  // namespace zv

// The placeholder sounds: short tones and noise bursts for the effects, short melodic loops for the
// music. Everything is computed from the file's name and position with plain arithmetic (no
// library maths), so the samples are the same on every machine.
#pragma once

#include <string>
#include <vector>

namespace zv::pack {

inline constexpr int k_sound_rate = 22050;

// Mono samples in -1..1 of effect number n (0..95) of that file name; length_scale below 1 makes
// a shorter version of the same sound.
std::vector<float> effect_samples(int n, const std::string& name, double length_scale);

// Mono samples of music file number n (0..21): a few bars that loop without a click.
std::vector<float> music_samples(int n, double length_scale);

}  // namespace zv::pack

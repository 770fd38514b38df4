#include "sounds.h"

#include <array>
#include <cmath>  // std::floor only: exact everywhere
#include <cstdint>

namespace zv::pack {

namespace {

constexpr double k_pi = 3.14159265358979323846;

// sin(2 pi t) by symmetry and a Taylor series, so that no libm routine decides the samples.
double sine_cycles(double t) {
    t -= std::floor(t);
    double sign = 1.0;
    if (t >= 0.5) {
        t -= 0.5;
        sign = -1.0;
    }
    if (t > 0.25) t = 0.5 - t;
    double y = 2.0 * k_pi * t, y2 = y * y;
    double term = y, sum = y;
    for (int k = 1; k <= 6; ++k) {
        term *= -y2 / ((2.0 * k) * (2.0 * k + 1.0));
        sum += term;
    }
    return sign * sum;
}

// e^-x for x >= 0: a short series on x / 64, then squared six times.
double exp_neg(double x) {
    double y = -x / 64.0, term = 1.0, sum = 1.0;
    for (int k = 1; k <= 8; ++k) {
        term *= y / k;
        sum += term;
    }
    for (int k = 0; k < 6; ++k) sum *= sum;
    return sum;
}

// 2^(x / 12) for a whole number of semitones, by table and octaves.
double semitone_ratio(int semitones) {
    static const std::array<double, 12> table = {1.0, 1.0594630943592953, 1.122462048309373, 1.1892071150027210,
                                                 1.2599210498948732, 1.3348398541700344, 1.4142135623730951,
                                                 1.4983070768766815, 1.5874010519681994, 1.6817928305074290,
                                                 1.7817974362806785, 1.8877486253633868};
    int octave = semitones >= 0 ? semitones / 12 : -((11 - semitones) / 12);
    double r = table[static_cast<size_t>(semitones - 12 * octave)];
    for (; octave > 0; --octave) r *= 2.0;
    for (; octave < 0; ++octave) r *= 0.5;
    return r;
}

struct Noise {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

bool has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// The families of effect sounds, picked by what the file is called.
enum class Family { noise_burst, zap, chime, warble, sweep };

Family family_of(const std::string& name) {
    static const std::array<std::pair<const char*, Family>, 20> words = {{
        {"explo", Family::noise_burst}, {"quake", Family::noise_burst}, {"blow", Family::noise_burst},
        {"stomp", Family::noise_burst}, {"wall", Family::noise_burst},  {"glass", Family::noise_burst},
        {"splash", Family::noise_burst}, {"shot", Family::zap},          {"laser", Family::zap},
        {"mgun", Family::zap},          {"spread", Family::zap},         {"fire", Family::zap},
        {"def_", Family::zap},          {"beam", Family::zap},           {"powerup", Family::chime},
        {"1up", Family::chime},         {"ready", Family::chime},        {"menu", Family::chime},
        {"blip", Family::chime},        {"shriek", Family::warble},
    }};
    for (const auto& [word, family] : words) {
        if (has(name, word)) return family;
    }
    if (has(name, "scream") || has(name, "eyes") || has(name, "fatmut") || has(name, "worm") || has(name, "vomit")) {
        return Family::warble;
    }
    return Family::sweep;
}

}  // namespace

std::vector<float> effect_samples(int n, const std::string& name, double length_scale) {
    // Pitch and length both follow n (48 pitches, 13 lengths: no two effects share both).
    const int semitone = (n * 5) % 48;
    const double base = 110.0 * semitone_ratio(semitone);
    const double seconds = (0.14 + 0.035 * (n % 13)) * length_scale;
    const int count = static_cast<int>(seconds * k_sound_rate);
    const Family family = family_of(name);
    std::vector<float> out(static_cast<size_t>(count));
    Noise noise{static_cast<uint32_t>(0x9E3779B9u * static_cast<uint32_t>(n + 1))};
    double phase = 0.0, low = 0.0;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / count;  // 0..1 through the sound
        double env = (1.0 - t) * (1.0 - t) * (i < 64 ? i / 64.0 : 1.0);
        double v = 0.0;
        switch (family) {
        case Family::noise_burst: {
            // Noise through a one-pole low-pass that closes as the burst dies away.
            double cut = 0.05 + 0.5 * (1.0 - t) * (0.3 + 0.7 * (semitone / 48.0));
            low += cut * (noise.next() - low);
            v = 1.6 * low + 0.3 * sine_cycles(phase);
            phase += base * 0.5 * (1.0 - 0.5 * t) / k_sound_rate;
            break;
        }
        case Family::zap:
            // A square wave falling an octave and a half.
            phase += base * 4.0 * (1.0 - 0.65 * t) / k_sound_rate;
            v = 0.55 * (sine_cycles(phase) >= 0.0 ? 1.0 : -1.0);
            break;
        case Family::chime: {
            // Three rising notes of a major chord.
            int step = static_cast<int>(t * 3.0);
            phase += base * 2.0 * semitone_ratio(step == 0 ? 0 : step == 1 ? 4 : 7) / k_sound_rate;
            v = 0.7 * sine_cycles(phase) + 0.2 * sine_cycles(2.0 * phase);
            env = (1.0 - (t * 3.0 - step)) * (i < 64 ? i / 64.0 : 1.0) * (1.0 - 0.5 * t);
            break;
        }
        case Family::warble:
            // A tone with a fast vibrato.
            phase += base * 2.0 * (1.0 + 0.08 * sine_cycles(i * 9.0 / k_sound_rate)) / k_sound_rate;
            v = 0.6 * sine_cycles(phase) + 0.25 * sine_cycles(3.0 * phase);
            break;
        case Family::sweep:
            // A tone gliding up (even n) or down (odd n), with a little grit.
            phase += base * 2.0 * (n % 2 == 0 ? 1.0 + t : 2.0 - t) / k_sound_rate;
            v = 0.6 * sine_cycles(phase) + 0.1 * noise.next();
            break;
        }
        out[static_cast<size_t>(i)] = static_cast<float>(0.8 * env * v);
    }
    return out;
}

std::vector<float> music_samples(int n, double length_scale) {
    // Four bars of 4/4 in eighth notes: a melody on a pentatonic scale over a root-and-fifth bass.
    static const std::array<int, 5> major = {0, 2, 4, 7, 9};
    static const std::array<int, 5> minor = {0, 3, 5, 7, 10};
    const auto& scale = n % 2 == 0 ? minor : major;
    const int bpm = 92 + 8 * (n % 7);
    const int root = (n * 5) % 12;  // semitones above A 110 Hz
    const int bars = length_scale >= 1.0 ? 4 : length_scale >= 0.5 ? 2 : 1;
    const int eighth = k_sound_rate * 30 / bpm;
    const int notes = bars * 8;
    const int count = notes * eighth;

    uint32_t seed = 0x2545F491u ^ static_cast<uint32_t>(n * 7919 + 17);
    auto random = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
    };
    std::array<int, 64> melody{};
    int degree = 5;  // index into two octaves of the scale
    for (int k = 0; k < notes; ++k) {
        degree += random(5) - 2;
        if (degree < 0) degree = 1;
        if (degree > 9) degree = 8;
        melody[static_cast<size_t>(k)] = random(6) == 0 ? -1 : degree;  // now and then a rest
    }
    melody[0] = 5;  // each loop starts on the tonic

    std::vector<float> out(static_cast<size_t>(count));
    double melody_phase = 0.0, bass_phase = 0.0;
    for (int i = 0; i < count; ++i) {
        int k = i / eighth, in_note = i % eighth;
        double env = exp_neg(3.0 * in_note / eighth) * (in_note < 40 ? in_note / 40.0 : 1.0);
        double tail = eighth - in_note < 200 ? (eighth - in_note) / 200.0 : 1.0;  // notes end at zero
        double v = 0.0;
        int d = melody[static_cast<size_t>(k)];
        if (d >= 0) {
            int semis = root + 24 + scale[static_cast<size_t>(d % 5)] + 12 * (d / 5);
            melody_phase += 110.0 * semitone_ratio(semis) / k_sound_rate;
            v += 0.35 * env * tail * (sine_cycles(melody_phase) + 0.3 * sine_cycles(2.0 * melody_phase));
        }
        int beat = k / 2, in_beat = i % (2 * eighth);
        int bass_semis = root + (beat % 4 == 2 ? 7 : 0);
        bass_phase += 110.0 * 0.5 * semitone_ratio(bass_semis) / k_sound_rate;
        double bass_env = exp_neg(2.0 * in_beat / (2.0 * eighth)) * (in_beat < 60 ? in_beat / 60.0 : 1.0);
        double bass_tail = 2 * eighth - in_beat < 200 ? (2 * eighth - in_beat) / 200.0 : 1.0;
        v += 0.3 * bass_env * bass_tail * sine_cycles(bass_phase);
        out[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return out;
}

}  // namespace zv::pack

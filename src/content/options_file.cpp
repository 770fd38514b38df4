#include "content/options_file.h"

#include <array>
#include <cstdio>

#include "data/progress.h"
#include "data/settings.h"
#include "platform/error.h"
#include "platform/input.h"
#include "shell/base.h"

namespace zv {

namespace {

// How a word read from the file is checked before it is used.
constexpr int k_used_as_read = 0;
constexpr int k_key_code = 1;      // 0 (unbound) or a code the keyboard layer reads, 1..511
constexpr int k_input_device = 2;  // 1 keyboard, 2 pad 0, 3 pad 1
constexpr int k_update_rate = 3;   // the host paces the game at 50 or 60 updates a second, no other
constexpr int k_volume = 4;        // 0..100; the mixer is handed volume / 100

constexpr int k_keyboard = 1;
constexpr int k_last_input_device = 3;
constexpr float k_loudest = 100.0f;

// One option word of the file: an int or a float global, its start-up default, its check, and
// its name for the line a rejected value gets on stderr.
struct OptionWord {
    int* int_value;
    float* float_value;
    int int_default;
    float float_default;
    int check;
    const char* name;
};

OptionWord int_word(const char* name, int* value, int start_default, int check = k_used_as_read) {
    return {value, nullptr, start_default, 0.0f, check, name};
}
OptionWord float_word(const char* name, float* value, float start_default, int check) {
    return {nullptr, value, 0, start_default, check, name};
}

// Words 1 to 39, in file order.
const std::array<OptionWord, 39>& option_words() {
    static const std::array<OptionWord, 39> words = {
        int_word("update rate", &update_rate, 60, k_update_rate),
        float_word("music volume", &music_volume, k_loudest, k_volume),
        float_word("sound volume", &sfx_volume, k_loudest, k_volume),
        // Player 1: the arrow keys, S jump, D fire, F charge, Enter pause, W lock.
        int_word("player 1 key right", &p1_key_right, 39, k_key_code),
        int_word("player 1 key left", &p1_key_left, 37, k_key_code),
        int_word("player 1 key down", &p1_key_down, 40, k_key_code),
        int_word("player 1 key up", &p1_key_up, 38, k_key_code),
        int_word("player 1 key jump", &p1_key_jump, 83, k_key_code),
        int_word("player 1 key fire", &p1_key_fire, 68, k_key_code),
        int_word("player 1 key charge", &p1_key_charge, 70, k_key_code),
        int_word("player 1 key pause", &p1_key_pause, 13, k_key_code),
        int_word("player 1 key lock", &p1_key_lock, 87, k_key_code),
        int_word("player 1 pad fire", &p1_pad_fire, 2),
        int_word("player 1 pad charge", &p1_pad_charge, 3),
        int_word("player 1 pad jump", &p1_pad_jump, 0),
        int_word("player 1 pad pause", &p1_pad_pause, 7),
        int_word("player 1 pad lock", &p1_pad_lock, 5),
        int_word("player 1 input device", &p1_input_device, k_keyboard, k_input_device),
        int_word("player 1 lock mode", &p1_lock_mode, 2),
        int_word("player 1 invert x", &p1_invert_x, 0),
        int_word("player 1 invert y", &p1_invert_y, 0),
        // Player 2: keypad 6, 4, 5, 8, then J jump, K fire, L charge, keypad 7 pause, keypad 0 lock.
        int_word("player 2 key right", &p2_key_right, 102, k_key_code),
        int_word("player 2 key left", &p2_key_left, 100, k_key_code),
        int_word("player 2 key down", &p2_key_down, 101, k_key_code),
        int_word("player 2 key up", &p2_key_up, 104, k_key_code),
        int_word("player 2 key jump", &p2_key_jump, 74, k_key_code),
        int_word("player 2 key fire", &p2_key_fire, 75, k_key_code),
        int_word("player 2 key charge", &p2_key_charge, 76, k_key_code),
        int_word("player 2 key pause", &p2_key_pause, 103, k_key_code),
        int_word("player 2 key lock", &p2_key_lock, 96, k_key_code),
        int_word("player 2 pad fire", &p2_pad_fire, 2),
        int_word("player 2 pad charge", &p2_pad_charge, 3),
        int_word("player 2 pad jump", &p2_pad_jump, 0),
        int_word("player 2 pad pause", &p2_pad_pause, 7),
        int_word("player 2 pad lock", &p2_pad_lock, 5),
        int_word("player 2 input device", &p2_input_device, k_keyboard, k_input_device),
        int_word("player 2 lock mode", &p2_lock_mode, 2),
        int_word("player 2 invert x", &p2_invert_x, 0),
        int_word("player 2 invert y", &p2_invert_y, 0),
    };
    return words;
}

// Whether a word read from the file may be used. A key code or an input device indexes the input
// tables; an update rate of 0 or below would leave the host unpaced and any other the game's
// timings wrong; a volume outside 0..100 (or not a number) would drive the mixer out of its range.
bool acceptable_int(const OptionWord& word, int value) {
    switch (word.check) {
        case k_key_code:
            return value >= 0 && value < kKeyCodeCount;
        case k_input_device:
            return value >= k_keyboard && value <= k_last_input_device;
        case k_update_rate:
            return value == 50 || value == 60;
        default:
            return true;
    }
}

bool acceptable_float(const OptionWord& word, float value) {
    if (word.check != k_volume) return true;
    return value >= 0.0f && value <= k_loudest;  // false for a NaN
}

void read_option_word(const std::shared_ptr<c_FileStream>& stream, const OptionWord& word) {
    if (word.float_value) {
        const float value = fw_stream_read_float(stream);
        if (acceptable_float(word, value)) {
            *word.float_value = value;
        } else {
            *word.float_value = word.float_default;
            std::fprintf(stderr, "data/options.dat: %s %g is out of range; %g is used\n", word.name,
                         static_cast<double>(value), static_cast<double>(word.float_default));
        }
        return;
    }
    const int value = fw_stream_read_int(stream);
    if (acceptable_int(word, value)) {
        *word.int_value = value;
    } else {
        *word.int_value = word.int_default;
        std::fprintf(stderr, "data/options.dat: %s %d is out of range; %d is used\n", word.name, value,
                     word.int_default);
    }
}

const std::array<const char16_t*, 4> k_best_difficulty_names = {u"none", u"easy", u"normal", u"hard"};

}  // namespace

int best_difficulty_code(const String& name) {
    for (int code = 0; code < static_cast<int>(k_best_difficulty_names.size()); ++code)
        if (name == k_best_difficulty_names[code]) return code;
    return -1;
}

void write_achievement_progress(const std::shared_ptr<c_FileStream>& stream) {
    for (int* value : achievement_progress_block) fw_stream_write_int(stream, *value);
}

void read_achievement_progress(const std::shared_ptr<c_FileStream>& stream) {
    for (int* value : achievement_progress_block) *value = fw_stream_read_int(stream);
}

void set_option_defaults() {
    for (const OptionWord& word : option_words()) {
        if (word.float_value) *word.float_value = word.float_default;
        else *word.int_value = word.int_default;
    }
    best_difficulty = k_best_difficulty_names[0];
}

void write_options_file(c_base& app) {
    auto stream = fw_open_file_stream(k_options_path, u"w");
    for (const OptionWord& word : option_words()) {
        if (word.float_value) fw_stream_write_float(stream, *word.float_value);
        else fw_stream_write_int(stream, *word.int_value);
    }
    write_achievement_progress(stream);
    fw_stream_write_int(stream, app.play_seconds);
    const int code = best_difficulty_code(best_difficulty);
    if (code >= 0) fw_stream_write_int(stream, code);
    fw_stream_close(stream);
}

void read_options_file(c_base& app) {
    set_option_defaults();
    auto stream = fw_open_file_stream(k_options_path, u"r");
    if (!stream && fw_file_exists(k_options_path)) {
        // Not missing but unreadable (a folder or a FIFO of that name, no permission).
        std::fprintf(stderr, "data/options.dat cannot be read: the default options are used\n");
    }
    if (stream) {
        try {
            for (const OptionWord& word : option_words()) read_option_word(stream, word);
            read_achievement_progress(stream);
            const int play_seconds = fw_stream_read_int(stream);
            if (play_seconds >= 0) {
                app.saved_play_seconds = play_seconds;
            } else {
                app.saved_play_seconds = 0;
                std::fprintf(stderr, "data/options.dat: play time %d is out of range; 0 is used\n", play_seconds);
            }
            const int code = fw_stream_read_int(stream);
            if (code >= 0 && code < static_cast<int>(k_best_difficulty_names.size()))
                best_difficulty = k_best_difficulty_names[code];
        } catch (const c_StreamError&) {
            // An options file cut short (a crash of an older build, a copy gone wrong) must not
            // keep the game from starting: what was read stays, the rest keeps its default.
            std::fprintf(stderr, "data/options.dat ends early: the options it lacks keep their defaults\n");
        }
        fw_stream_close(stream);
    }
    if (gamepad_count == 0) {
        p1_input_device = k_keyboard;
        p2_input_device = k_keyboard;
    }
}

}  // namespace zv

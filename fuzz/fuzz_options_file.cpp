// "data/options.dat" as the create operation reads it. Whatever the file holds, the game must
// start with options it can use (key codes inside the keyboard's table, the keyboard when no pad
// is there, a rate of 50 or 60, volumes of 0..100, a best difficulty it knows), and the file it
// writes back must read back to itself.
// fuzz-runs: 2000
#include <cstdint>
#include <string>
#include <vector>

#include "content/options_file.h"
#include "data/progress.h"
#include "data/settings.h"
#include "fuzz_support.h"
#include "platform/input.h"
#include "shell/base.h"

namespace {

using namespace zv;

[[noreturn]] void broken(const char* what) { fuzz::finding(std::string("options.dat read through to bad options: ") + what); }

void check_options_usable() {
    const int keys[] = {p1_key_right, p1_key_left, p1_key_down, p1_key_up, p1_key_jump, p1_key_fire,
                        p1_key_charge, p1_key_pause, p1_key_lock, p2_key_right, p2_key_left, p2_key_down,
                        p2_key_up, p2_key_jump, p2_key_fire, p2_key_charge, p2_key_pause, p2_key_lock};
    for (int key : keys)
        if (key < 0 || key >= kKeyCodeCount) broken("a key code outside the keyboard's table");
    // No pad is connected while fuzzing: both players must be on the keyboard.
    if (p1_input_device != 1 || p2_input_device != 1) broken("a player on a pad that is not there");
    if (update_rate != 50 && update_rate != 60) broken("an update rate other than 50 or 60");
    if (!(music_volume >= 0.0f && music_volume <= 100.0f) || !(sfx_volume >= 0.0f && sfx_volume <= 100.0f))
        broken("a volume outside 0..100");
    if (best_difficulty_code(best_difficulty) < 0) broken("a best difficulty the game does not know");
}

// What the game writes after reading: the play time of this run is what it read.
std::vector<uint8_t> written_options(c_base& app) {
    app.play_seconds = app.saved_play_seconds;
    write_options_file(app);
    return fuzz::file_bytes("data/options.dat");
}

// A file the game wrote is whole, so reading it sets every option and progress word again.
void check_round_trip(c_base& app) {
    const std::vector<uint8_t> first = written_options(app);
    read_options_file(app);
    check_options_usable();
    if (written_options(app) != first) broken("the file written back does not read back to itself");
}

void write_seeds(fuzz::SeedFolder& seeds) {
    c_base app;
    set_option_defaults();
    write_options_file(app);
    seeds.take(k_options_path, "defaults.dat");

    // A player's own choices: 50 updates, quieter music, other keys, progress and play time.
    update_rate = 50;
    music_volume = 35.0f;
    sfx_volume = 80.0f;
    p1_key_fire = 32;
    p2_key_jump = 13;
    p1_lock_mode = 1;
    p2_invert_y = 1;
    int progress = 1;
    for (int* value : achievement_progress_block) *value = progress++ % 3;
    app.play_seconds = 98765;
    best_difficulty = u"normal";
    write_options_file(app);
    seeds.take(k_options_path, "played.dat");

    // The same file cut inside the achievement block.
    std::vector<uint8_t> cut = fuzz::file_bytes("data/options.dat");
    cut.resize(cut.size() / 2);
    seeds.put("cut_short.dat", cut);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_target({.fatal = fuzz::FatalIs::finding}, write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFolder folder;
    folder.put(k_options_path, data, size);
    c_base app;
    read_options_file(app);
    check_options_usable();
    check_round_trip(app);
    return 0;
}

// A save slot as the title and the slot page read it: the seven summaries, the short read, the
// preview of the slot in the carousel (which recolours the player sheets with the slot's colours)
// and the full read of a slot loaded to play. Whatever the file holds, a slot is either empty or
// a game the game has tables for, and a game saved again after loading reads back to itself.
// fuzz-runs: 400
#include <cstdint>
#include <string>
#include <vector>

#include "content/options_file.h"
#include "content/save_slots.h"
#include "data/progress.h"
#include "data/world.h"
#include "fuzz_support.h"
#include "shell/base.h"

namespace {

using namespace zv;

constexpr int k_slot = 3;  // the fuzzed slot; the other six are not there

[[noreturn]] void broken(const char* what) { fuzz::finding(std::string("save slot read through to a bad game: ") + what); }

void check_summaries() {
    const bool others[] = {slot_used_1, slot_used_2, slot_used_4, slot_used_5, slot_used_6, slot_used_7};
    for (bool used : others)
        if (used) broken("a slot that is not there reads as used");
}

void check_loaded_game() {
    if (any_save_exists != 1) return;
    if (current_area < 1 || current_area > 7) broken("an area outside 1..7");
    if (p1_sheet_variant < 0 || p1_sheet_variant > 2 || p2_sheet_variant < 0 || p2_sheet_variant > 2)
        broken("a player look outside 0..2");
}

// Loading to play hands the slot's extra lives to the game; saving then writes the run as loaded.
std::vector<uint8_t> saved_again(c_base& app, int slot) {
    extra_lives = saved_extra_lives;
    app.lobby_role = app.netplay_load_action;
    write_save_slot(app, save_slot_path(slot), u"full");
    return fuzz::file_bytes("data/save_" + std::to_string(slot) + ".dat");
}

// A slot the game wrote holds the whole record, so reading it sets every word of the run again.
void check_round_trip(c_base& app) {
    const std::vector<uint8_t> first = saved_again(app, 4);
    read_save_slot(app, save_slot_path(4), u"full");
    if (any_save_exists != 1) broken("a game saved again reads as an empty slot");
    check_loaded_game();
    if (saved_again(app, 5) != first) broken("a game saved again does not read back to itself");
}

void write_seeds(fuzz::SeedFolder& seeds) {
    c_base app;
    const String path = save_slot_path(k_slot);
    best_difficulty = u"hard";
    write_save_slot(app, path, u"short");
    seeds.take(path, "empty.dat");

    // A two-player game in area 4 with its looks, colours and statistics.
    difficulty = u"normal";
    current_area = 4;
    player_count = 2;
    players_in_play = 2;
    extra_lives = 2;
    p1_sheet_variant = 1;
    p2_sheet_variant = 2;
    p1_weapon = 3;
    p2_weapon = 5;
    p1_lives = 3;
    p2_lives = 1;
    p1_score = 123450;
    p2_score = 67890;
    p1_colour_1 = 4;
    p1_colour_3 = 2;
    p2_colour_2 = 7;
    p2_colour_4 = 1;
    death_count = 6;
    pickups_area2 = 9;
    write_save_slot(app, path, u"full");
    seeds.take(path, "two_players.dat");

    // An online game at area 6's checkpoint, the partner's name in Cyrillic.
    area6_checkpoint = 1;
    current_area = 6;
    slot_is_netplay = 1;
    app.lobby_role = 2;
    app.partner_name = u"\u0401\u0436\u0438\u043A";
    write_save_slot(app, path, u"full");
    seeds.take(path, "online.dat");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_target({.fatal = fuzz::FatalIs::finding}, write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFolder folder;
    const String path = save_slot_path(k_slot);
    folder.put(path, data, size);
    c_base app;

    current_slot = k_slot;
    read_slot_summaries(app);
    check_summaries();
    const bool listed = slot_used_3;
    read_save_slot(app, path, u"short");
    if ((any_save_exists == 1) != listed) broken("the short read and the summary disagree");

    // The carousel rests on the slot: the 20th title update previews it.
    slot_list_phase = 0;
    slot_menu_timer = 0;
    for (int update = 0; update < 20; ++update) preload_current_slot(app);
    check_loaded_game();

    read_save_slot(app, path, u"full");
    check_loaded_game();
    if (any_save_exists == 1) check_round_trip(app);
    return 0;
}

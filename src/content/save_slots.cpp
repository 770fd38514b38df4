#include "content/save_slots.h"

#include <array>
#include <cstdio>
#include <string>

#include "content/bounded_read.h"
#include "content/options_file.h"
#include "data/progress.h"
#include "data/world.h"
#include "platform/error.h"
#include "platform/files.h"
#include "players/palettes.h"
#include "shell/base.h"

namespace zv {

int saved_extra_lives = 0;

namespace {

// How a word read from a full slot is checked before it is used.
constexpr int k_used_as_read = 0;
constexpr int k_area_number = 1;      // areas 1..7; anything else starts at the first area
constexpr int k_sheet_variant = 2;    // the three drawn looks 0..2; anything else is the first look
constexpr int k_not_negative = 3;     // scores and lives: below 0 reads as 0
constexpr int k_weapon_number = 4;    // weapons 1..5; anything else is the first weapon
constexpr int k_player_count = 5;     // 1 or 2 players; anything else is one player
constexpr int k_players_in_play = 6;  // 1 or 2; anything else is the game's player count
constexpr int k_restart_stage = 7;    // area 7 starts from its beginning (0) or its checkpoint (1) only

constexpr int k_first_area = 1;
constexpr int k_last_area = 7;
constexpr int k_first_look = 0;
constexpr int k_last_look = 2;
constexpr int k_first_weapon = 1;
constexpr int k_last_weapon = 5;
constexpr int k_one_player = 1;
constexpr int k_two_players = 2;
constexpr int k_from_the_start = 0;
constexpr int k_from_the_checkpoint = 1;

// One of words 4 to 47: the global it is written from, the one it is read into (the same but for
// the extra lives, which a preview must not hand to the running game) and its check.
struct SlotWord {
    int* written;
    int* read;
    int check;
};

SlotWord word(int* value, int check = k_used_as_read) { return {value, value, check}; }

const std::array<SlotWord, 44>& slot_words() {
    static const std::array<SlotWord, 44> words = {
        word(&current_area, k_area_number),
        // Area 7 builds its players and props at stage 0 or 1 only: any other would start it empty.
        word(&area7_checkpoint, k_restart_stage),
        word(&area6_checkpoint),
        word(&player_count, k_player_count),
        word(&players_in_play, k_players_in_play),
        SlotWord{&extra_lives, &saved_extra_lives, k_used_as_read},
        word(&p1_sheet_variant, k_sheet_variant),
        word(&p1_waiting_rejoin),
        word(&p1_weapon, k_weapon_number),
        word(&p1_weapon_upgraded),
        word(&p1_lives, k_not_negative),
        word(&p1_score, k_not_negative),
        word(&p1_next_life_step),
        word(&p2_sheet_variant, k_sheet_variant),
        word(&p2_waiting_rejoin),
        word(&p2_weapon, k_weapon_number),
        word(&p2_weapon_upgraded),
        word(&p2_lives, k_not_negative),
        word(&p2_score, k_not_negative),
        word(&p2_next_life_step),
        word(&p1_colour_1),
        word(&p1_colour_2),
        word(&p1_colour_3),
        word(&p1_colour_4),
        word(&p2_colour_1),
        word(&p2_colour_2),
        word(&p2_colour_3),
        word(&p2_colour_4),
        word(&alt_sprites),
        word(&additive_effects),
        word(&death_count),
        word(&player_died),   // 1 once a player fired a normal shot this run
        word(&weapon_changed),
        word(&pickups_area1),
        word(&pickups_area2),
        word(&pickups_area3),
        word(&pickups_area4),
        word(&pickups_area5),
        word(&pickups_area6a),
        word(&pickups_area6b),
        word(&pickups_area7a),
        word(&pickups_area7b),
        word(&shot_fired),    // 1 once player 2 shot or died, or anyone died in area 6, this run
        word(&slot_is_netplay),
    };
    return words;
}

constexpr int k_first_table_word = 4;  // slot_words()[0] is word 4; word 48 follows the table
static_assert(k_first_table_word - 1 + 44 + 1 == k_full_slot_words);

int checked(const SlotWord& w, int value) {
    switch (w.check) {
        case k_area_number:
            return value >= k_first_area && value <= k_last_area ? value : k_first_area;
        case k_sheet_variant:
            return value >= k_first_look && value <= k_last_look ? value : k_first_look;
        case k_not_negative:
            return value < 0 ? 0 : value;
        case k_weapon_number:
            return value >= k_first_weapon && value <= k_last_weapon ? value : k_first_weapon;
        case k_player_count:
            return value >= k_one_player && value <= k_two_players ? value : k_one_player;
        case k_players_in_play:
            // The player count is read (and checked) the word before.
            return value >= k_one_player && value <= k_two_players ? value : player_count;
        case k_restart_stage:
            return value == k_from_the_checkpoint ? value : k_from_the_start;
        default:
            return value;
    }
}

// The run's difficulty as stored: 10 easy, 20 normal, 30 hard; 0 for any other text.
struct DifficultyCode {
    const char16_t* name;
    int code;
};
constexpr std::array<DifficultyCode, 3> k_difficulty_codes = {{{u"easy", 10}, {u"normal", 20}, {u"hard", 30}}};

// The rested updates after which the slot in the middle of the carousel is read.
constexpr int k_preload_delay = 20;

// Reads up to count words into out; returns how many were there in full. A slot cut short is
// told apart here, before any global changes.
int read_words(const std::shared_ptr<c_FileStream>& stream, int* out, int count) {
    int got = 0;
    try {
        for (; got < count; ++got) out[got] = fw_stream_read_int(stream);
    } catch (const c_StreamError&) {
    }
    return got;
}

// The slot's file as the player finds it on disk, for the lines on stderr.
std::string shown_path(const String& path) { return fw_resolve_path(path).value_or(string_to_utf8(path)); }

// The longest start of the name whose UTF-8 fits what a slot read takes back, on whole characters,
// so a saved slot always reads back the name it was written with (a name of damaged characters
// grows as it is written: each becomes a three-byte replacement character).
String partner_name_to_keep(const String& name) {
    String kept;
    size_t bytes = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const bool pair = i + 1 < name.size() && name[i] >= 0xD800 && name[i] <= 0xDBFF && name[i + 1] >= 0xDC00 &&
                          name[i + 1] <= 0xDFFF;
        const String character = name.substr(i, pair ? 2 : 1);
        bytes += string_to_utf8(character).size();
        if (bytes > static_cast<size_t>(k_partner_name_max_bytes)) break;
        kept += character;
        if (pair) ++i;
    }
    return kept;
}

// The partner's name as it stands at the end of a full slot: no more than the longest name a save
// can hold, so that a slot with a long damaged tail costs nothing to read. A name cut there loses
// a character left half read, rather than ending in a replacement character.
String read_partner_name(const std::shared_ptr<c_FileStream>& stream, const String& path) {
    bool more = false;
    std::string bytes = read_bytes_at_most(stream, k_partner_name_max_bytes, more);
    if (more) {
        std::fprintf(stderr, "%s: the partner name runs past %d bytes; only the first %d are read\n",
                     shown_path(path).c_str(), k_partner_name_max_bytes, k_partner_name_max_bytes);
        size_t lead = bytes.size();
        while (lead > 0 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) --lead;
        if (lead > 0) {
            const unsigned char b = static_cast<unsigned char>(bytes[lead - 1]);
            const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            if (bytes.size() - (lead - 1) < length) bytes.resize(lead - 1);
        }
    }
    return utf8_to_string(bytes);
}

std::array<bool*, k_save_slot_count> slot_used_flags() {
    return {&slot_used_1, &slot_used_2, &slot_used_3, &slot_used_4, &slot_used_5, &slot_used_6, &slot_used_7};
}

}  // namespace

String save_slot_path(int slot) { return u"pellox://data/save_" + str_int(slot) + u".dat"; }

void write_save_slot(c_base& app, const String& path, const String& mode) {
    if (mode == u"short") {
        auto stream = fw_open_file_stream(path, u"w");
        const int best = best_difficulty_code(best_difficulty);
        if (best >= 0) fw_stream_write_int(stream, best);
        fw_stream_write_int(stream, 0);
        fw_stream_close(stream);
        any_save_exists = 0;
        area7_checkpoint = 0;
        area6_checkpoint = 0;
    } else if (mode == u"full") {
        auto stream = fw_open_file_stream(path, u"w");
        const int best = best_difficulty_code(best_difficulty);
        if (best >= 0) fw_stream_write_int(stream, best);
        fw_stream_write_int(stream, 1);
        any_save_exists = 1;
        for (const DifficultyCode& d : k_difficulty_codes)
            if (difficulty == d.name) fw_stream_write_int(stream, d.code);
        for (const SlotWord& w : slot_words()) fw_stream_write_int(stream, *w.written);
        fw_stream_write_int(stream, app.lobby_role);
        fw_stream_write_string(stream, partner_name_to_keep(app.partner_name), u"utf8");
        fw_stream_close(stream);
    }
}

void read_save_slot(c_base& app, const String& path, const String& mode) {
    any_save_exists = 0;
    auto stream = fw_open_file_stream(path, u"r");
    if (!stream) {
        // No file is an empty slot and says nothing; a file that is there but cannot be read (a
        // folder or a FIFO of that name, no permission) is shown as empty too, and left alone.
        if (fw_file_exists(path))
            std::fprintf(stderr, "%s cannot be read: the slot shows as empty\n", shown_path(path).c_str());
        return;
    }
    const bool full = mode == u"full";
    if (!full && mode != u"short") {
        fw_stream_close(stream);
        return;
    }
    std::array<int, k_full_slot_words> words{};
    // Word 1, the best difficulty, is only ever read from the options file.
    if (read_words(stream, words.data(), k_short_slot_words) < k_short_slot_words) {
        std::fprintf(stderr, "%s ends early: the slot shows as empty\n", shown_path(path).c_str());
        fw_stream_close(stream);
        return;
    }
    const int used = words[1];
    if (used != 1) {
        any_save_exists = used;
        fw_stream_close(stream);
        return;
    }
    // A slot that says it holds a game must hold all of it, or it is not offered at all.
    const int rest = k_full_slot_words - k_short_slot_words;
    if (read_words(stream, words.data() + k_short_slot_words, rest) < rest) {
        std::fprintf(stderr, "%s ends early: the slot shows as empty\n", shown_path(path).c_str());
        fw_stream_close(stream);
        return;
    }
    any_save_exists = used;
    if (full) {
        for (const DifficultyCode& d : k_difficulty_codes)
            if (words[2] == d.code) difficulty = d.name;
        const auto& table = slot_words();
        for (int i = 0; i < static_cast<int>(table.size()); ++i)
            *table[i].read = checked(table[i], words[k_first_table_word - 1 + i]);
        app.netplay_load_action = words[k_full_slot_words - 1];
        app.partner_name = read_partner_name(stream, path);
    }
    fw_stream_close(stream);
}

void read_slot_summaries(c_base& app) {
    const auto flags = slot_used_flags();
    for (bool* flag : flags) *flag = false;
    for (int slot = 1; slot <= k_save_slot_count; ++slot) {
        read_save_slot(app, save_slot_path(slot), u"short");
        if (any_save_exists == 1) *flags[slot - 1] = true;
    }
}

void preload_current_slot(c_base& app) {
    if (slot_list_phase != 0) {
        slot_menu_timer = 0;
        return;
    }
    ++slot_menu_timer;
    if (slot_menu_timer != k_preload_delay) return;
    if (current_slot >= 1 && current_slot <= k_save_slot_count)
        read_save_slot(app, save_slot_path(current_slot), u"full");
    // The sheets carry the slot's colours while the page shows it.
    if (any_save_exists == 1) {
        recolour_p1_sheets();
        if (player_count == 2) recolour_p2_sheets();
    }
}

}  // namespace zv

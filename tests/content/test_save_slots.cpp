// The save slots: the bytes of an empty and of a full slot, the round trip of a game with a
// partner name outside ASCII, the summaries of the title, slots cut short, and values that no
// table of the game has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/save_slots.h"
#include "data/buffers.h"
#include "data/progress.h"
#include "data/world.h"
#include "settings_files_support.h"
#include "shell/base.h"

namespace zv {
namespace test_save_slots {

using test::file_bytes;
using test::put_file;
using test::word_bytes;
using test::words_of;

// Words 4 to 47 but 9 (the extra lives, written from one global and read into another), each with
// the global it holds.
struct WordGlobal {
    int word;
    int* global;
};
const std::vector<WordGlobal>& run_words() {
    static const std::vector<WordGlobal> words = {
        {4, &current_area},       {5, &area7_checkpoint},   {6, &area6_checkpoint},  {7, &player_count},
        {8, &players_in_play},    {10, &p1_sheet_variant},  {11, &p1_waiting_rejoin}, {12, &p1_weapon},
        {13, &p1_weapon_upgraded}, {14, &p1_lives},         {15, &p1_score},         {16, &p1_next_life_step},
        {17, &p2_sheet_variant},  {18, &p2_waiting_rejoin}, {19, &p2_weapon},        {20, &p2_weapon_upgraded},
        {21, &p2_lives},          {22, &p2_score},          {23, &p2_next_life_step}, {24, &p1_colour_1},
        {25, &p1_colour_2},       {26, &p1_colour_3},       {27, &p1_colour_4},      {28, &p2_colour_1},
        {29, &p2_colour_2},       {30, &p2_colour_3},       {31, &p2_colour_4},      {32, &alt_sprites},
        {33, &additive_effects},  {34, &death_count},       {35, &player_died},      {36, &weapon_changed},
        {37, &pickups_area1},     {38, &pickups_area2},     {39, &pickups_area3},    {40, &pickups_area4},
        {41, &pickups_area5},     {42, &pickups_area6a},    {43, &pickups_area6b},   {44, &pickups_area7a},
        {45, &pickups_area7b},    {46, &shot_fired},        {47, &slot_is_netplay},
    };
    return words;
}

// What a run stores in word n: something of its own for every word, inside the ranges of the
// game where the word has one (area 6, area 7's checkpoint reached, two players with one in play,
// looks 2 and 1, weapons 3 and 5).
int run_value(int word) {
    if (word == 4) return 6;
    if (word == 5) return 1;
    if (word == 7) return 2;
    if (word == 8) return 1;
    if (word == 10) return 2;
    if (word == 12) return 3;
    if (word == 17) return 1;
    if (word == 19) return 5;
    return 1000 + word;
}

// "Ёжик ★ 𝄞": two-, three- and four-byte UTF-8.
const String k_partner = u"\u0401\u0436\u0438\u043A \u2605 \U0001D11E";
const std::vector<uint8_t> k_partner_utf8 = {0xD0, 0x81, 0xD0, 0xB6, 0xD0, 0xB8, 0xD0, 0xBA, 0x20,
                                             0xE2, 0x98, 0x85, 0x20, 0xF0, 0x9D, 0x84, 0x9E};

class SaveSlots : public test::SettingsFilesTest {
protected:
    c_base app;
    void SetUp() override {
        test::SettingsFilesTest::SetUp();
        saved_extra_lives = 0;
    }
    void set_up_run() {
        for (const WordGlobal& w : run_words()) *w.global = run_value(w.word);
        extra_lives = 1009;
        difficulty = u"normal";
        best_difficulty = u"easy";
        app.lobby_role = 2;
        app.partner_name = k_partner;
    }
    // The bytes of the full slot of set_up_run.
    std::vector<uint8_t> full_slot_of_the_run() {
        std::vector<uint32_t> words = {1, 1, 20};
        for (int word = 4; word <= 47; ++word) words.push_back(word == 9 ? 1009 : run_value(word));
        words.push_back(2);
        auto bytes = word_bytes(words);
        bytes.insert(bytes.end(), k_partner_utf8.begin(), k_partner_utf8.end());
        return bytes;
    }
    // Every global a full read may change, to tell whether a read changed any.
    std::vector<int> run_state() {
        std::vector<int> state;
        for (const WordGlobal& w : run_words()) state.push_back(*w.global);
        state.push_back(saved_extra_lives);
        state.push_back(extra_lives);
        state.push_back(app.netplay_load_action);
        return state;
    }
};

TEST_F(SaveSlots, EmptySlotBytes) {
    struct Case {
        const char16_t* best;
        std::vector<uint32_t> words;
    };
    for (const Case& c : std::vector<Case>{{u"none", {0, 0}}, {u"easy", {1, 0}}, {u"normal", {2, 0}},
                                           {u"hard", {3, 0}}, {u"other", {0}}}) {
        SCOPED_TRACE(string_to_utf8(c.best));
        best_difficulty = c.best;
        any_save_exists = 1;
        area6_checkpoint = 1;
        area7_checkpoint = 1;
        write_save_slot(app, save_slot_path(3), u"short");
        EXPECT_EQ(file_bytes("data/save_3.dat"), word_bytes(c.words));
        EXPECT_EQ(any_save_exists, 0);
        EXPECT_EQ(area6_checkpoint, 0);
        EXPECT_EQ(area7_checkpoint, 0);
    }
}

TEST_F(SaveSlots, FullSlotBytes) {
    set_up_run();
    write_save_slot(app, save_slot_path(5), u"full");
    EXPECT_EQ(any_save_exists, 1);
    const auto bytes = file_bytes("data/save_5.dat");
    EXPECT_EQ(bytes.size(), 192u + k_partner_utf8.size());
    EXPECT_EQ(bytes, full_slot_of_the_run());
}

TEST_F(SaveSlots, DifficultyCodesOnWriting) {
    struct Case {
        const char16_t* name;
        std::vector<uint32_t> first_words;  // word 3 is missing for a text without a code
    };
    for (const Case& c : std::vector<Case>{{u"easy", {0, 1, 10, 0}}, {u"normal", {0, 1, 20, 0}},
                                           {u"hard", {0, 1, 30, 0}}, {u"insane", {0, 1, 0, 0}}}) {
        SCOPED_TRACE(string_to_utf8(c.name));
        init_globals();
        difficulty = c.name;
        write_save_slot(app, save_slot_path(1), u"full");
        const auto words = words_of(file_bytes("data/save_1.dat"));
        ASSERT_GE(words.size(), 4u);
        EXPECT_EQ(std::vector<uint32_t>(words.begin(), words.begin() + 4), c.first_words);
        EXPECT_EQ(words.size(), c.first_words[2] == 0 ? 47u : 48u);
    }
}

TEST_F(SaveSlots, AnyOtherModeWritesAndReadsNothing) {
    write_save_slot(app, save_slot_path(2), u"Full");
    write_save_slot(app, save_slot_path(2), u"");
    EXPECT_FALSE(std::filesystem::exists("data/save_2.dat"));
    put_file("data/save_2.dat", full_slot_of_the_run());
    any_save_exists = 1;
    read_save_slot(app, save_slot_path(2), u"summary");
    EXPECT_EQ(any_save_exists, 0);
    EXPECT_EQ(current_area, 0);
}

TEST_F(SaveSlots, AGameSurvivesAWriteAndAFullRead) {
    set_up_run();
    write_save_slot(app, save_slot_path(4), u"full");

    init_globals();
    c_base next;
    saved_extra_lives = 0;
    read_save_slot(next, save_slot_path(4), u"full");
    EXPECT_EQ(any_save_exists, 1);
    for (const WordGlobal& w : run_words()) EXPECT_EQ(*w.global, run_value(w.word)) << "word " << w.word;
    EXPECT_EQ(difficulty, u"normal");
    EXPECT_EQ(saved_extra_lives, 1009);
    EXPECT_EQ(extra_lives, 0);  // a preview leaves the running game's extra lives alone
    EXPECT_EQ(next.netplay_load_action, 2);
    EXPECT_EQ(next.lobby_role, 0);
    EXPECT_EQ(next.partner_name, k_partner);
    EXPECT_EQ(best_difficulty, u"none");  // only the options file sets it
}

TEST_F(SaveSlots, EmptyPartnerNameReadsBackEmpty) {
    set_up_run();
    app.partner_name = u"";
    write_save_slot(app, save_slot_path(6), u"full");
    EXPECT_EQ(file_bytes("data/save_6.dat").size(), 192u);
    c_base next;
    next.partner_name = u"stale";
    read_save_slot(next, save_slot_path(6), u"full");
    EXPECT_EQ(any_save_exists, 1);
    EXPECT_EQ(next.partner_name, u"");
}

// A saved name always reads back as it was written: a name too long for the slot is kept to its
// longest start on whole characters, and damaged characters (three bytes each once written) count
// at their written size.
TEST_F(SaveSlots, ASavedPartnerNameReadsBackAsWritten) {
    struct Case {
        const char* what;
        String name;
        String kept;
    };
    const String ascii_200(200, u'a');
    const String replacement_60(60, u'\uFFFD');
    String pairs_40;
    for (int i = 0; i < 40; ++i) pairs_40 += u"\U0001D11E";  // four bytes each
    const std::vector<Case> cases = {
        {"fits exactly", String(128, u'b'), String(128, u'b')},
        {"ascii past the limit", ascii_200, String(128, u'a')},
        {"replacement characters", replacement_60, String(42, u'\uFFFD')},
        {"surrogate pairs kept whole", pairs_40, pairs_40.substr(0, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_up_run();
        app.partner_name = c.name;
        write_save_slot(app, save_slot_path(6), u"full");
        EXPECT_LE(file_bytes("data/save_6.dat").size(), 192u + 128u);
        c_base next;
        read_save_slot(next, save_slot_path(6), u"full");
        EXPECT_EQ(next.partner_name, c.kept);
    }
}

TEST_F(SaveSlots, DifficultyCodesOnReading) {
    struct Case {
        uint32_t code;
        const char16_t* want;
    };
    for (const Case& c : std::vector<Case>{{10, u"easy"}, {20, u"normal"}, {30, u"hard"}, {0, u"hard"}, {15, u"hard"},
                                           {1, u"hard"}}) {
        SCOPED_TRACE(c.code);
        auto bytes = full_slot_of_the_run();
        bytes[8] = static_cast<uint8_t>(c.code);
        put_file("data/save_1.dat", bytes);
        difficulty = u"hard";
        read_save_slot(app, save_slot_path(1), u"full");
        EXPECT_EQ(difficulty, c.want);
    }
}

// The area number picks the area's tables, the look picks one of three sheets and area 7 builds its
// players and props for its two restart stages only: a slot value outside them starts at area 1,
// with the first look, or at area 7's beginning.
TEST_F(SaveSlots, AreaLookAndRestartStageOutsideTheirTablesFallBack) {
    struct Case {
        int word;
        int* global;
        uint32_t stored;
        int want;
    };
    const std::vector<Case> cases = {
        {4, &current_area, 0, 1},   {4, &current_area, 8, 1},       {4, &current_area, static_cast<uint32_t>(-1), 1},
        {4, &current_area, 1, 1},   {4, &current_area, 7, 7},       {10, &p1_sheet_variant, 3, 0},
        {10, &p1_sheet_variant, static_cast<uint32_t>(-2), 0},      {10, &p1_sheet_variant, 2, 2},
        {17, &p2_sheet_variant, 99, 0}, {17, &p2_sheet_variant, 1, 1},
        // Area 7 starts from its beginning or its checkpoint; any other stage is its beginning.
        {5, &area7_checkpoint, 0, 0},   {5, &area7_checkpoint, 1, 1},   {5, &area7_checkpoint, 2, 0},
        {5, &area7_checkpoint, static_cast<uint32_t>(-1), 0},          {5, &area7_checkpoint, 0x7fffffffu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("word " + std::to_string(c.word) + " = " + std::to_string(int(c.stored)));
        auto words = words_of(full_slot_of_the_run());
        words.resize(48);
        words[c.word - 1] = c.stored;
        put_file("data/save_2.dat", word_bytes(words));
        *c.global = 55;
        read_save_slot(app, save_slot_path(2), u"full");
        EXPECT_EQ(*c.global, c.want);
    }
}

// A damaged slot must not hand the status panel a negative number (its "-" is no digit frame) or
// a weapon or player count the game has no picture or table for.
TEST_F(SaveSlots, DamagedScoresLivesWeaponsAndCountsAreMended) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, uint32_t>> stored;  // word, value
        int* global;
        int want;
    };
    const auto neg = [](int v) { return static_cast<uint32_t>(v); };
    const std::vector<Case> cases = {
        {"p1 score -1", {{15, neg(-1)}}, &p1_score, 0},
        {"p1 score lowest", {{15, 0x80000000u}}, &p1_score, 0},
        {"p1 score 0 kept", {{15, 0}}, &p1_score, 0},
        {"p1 score high kept", {{15, 1234567890}}, &p1_score, 1234567890},
        {"p2 score -5", {{22, neg(-5)}}, &p2_score, 0},
        {"p1 lives -3", {{14, neg(-3)}}, &p1_lives, 0},
        {"p1 lives 123 kept", {{14, 123}}, &p1_lives, 123},
        {"p2 lives -1", {{21, neg(-1)}}, &p2_lives, 0},
        {"p1 weapon 0", {{12, 0}}, &p1_weapon, 1},
        {"p1 weapon 6", {{12, 6}}, &p1_weapon, 1},
        {"p1 weapon -1", {{12, neg(-1)}}, &p1_weapon, 1},
        {"p1 weapon 5 kept", {{12, 5}}, &p1_weapon, 5},
        {"p2 weapon 9", {{19, 9}}, &p2_weapon, 1},
        {"p2 weapon 1 kept", {{19, 1}}, &p2_weapon, 1},
        {"player count 0", {{7, 0}}, &player_count, 1},
        {"player count 3", {{7, 3}}, &player_count, 1},
        {"player count 2 kept", {{7, 2}}, &player_count, 2},
        {"in play 0 takes the count 2", {{7, 2}, {8, 0}}, &players_in_play, 2},
        {"in play 7 takes the count 1", {{7, 1}, {8, 7}}, &players_in_play, 1},
        {"in play -1 takes the mended count", {{7, 9}, {8, neg(-1)}}, &players_in_play, 1},
        {"in play 1 kept under 2 players", {{7, 2}, {8, 1}}, &players_in_play, 1},
        {"in play 2 kept", {{7, 2}, {8, 2}}, &players_in_play, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto words = words_of(full_slot_of_the_run());
        words.resize(48);
        for (const auto& [word, value] : c.stored) words[static_cast<size_t>(word - 1)] = value;
        put_file("data/save_3.dat", word_bytes(words));
        *c.global = 55;
        read_save_slot(app, save_slot_path(3), u"full");
        EXPECT_EQ(any_save_exists, 1);
        EXPECT_EQ(*c.global, c.want);
    }
}

TEST_F(SaveSlots, SlotThatHoldsNoGameChangesNothingButItsFlag) {
    struct Case {
        const char16_t* mode;
        uint32_t used;
        int want_any_save;
    };
    for (const Case& c : std::vector<Case>{{u"full", 0, 0}, {u"full", 5, 5}, {u"short", 0, 0}, {u"short", 5, 5},
                                           {u"short", 1, 1}}) {
        SCOPED_TRACE(string_to_utf8(c.mode) + " used " + std::to_string(c.used));
        auto bytes = full_slot_of_the_run();
        bytes[4] = static_cast<uint8_t>(c.used);
        put_file("data/save_3.dat", bytes);
        const auto before = run_state();
        read_save_slot(app, save_slot_path(3), c.mode);
        EXPECT_EQ(any_save_exists, c.want_any_save);
        EXPECT_EQ(run_state(), before);
    }
}

// Seven slots of every kind; the flags follow each slot, any_save_exists follows slot 7 alone.
TEST_F(SaveSlots, SummariesFlagEachSlot) {
    const auto full = full_slot_of_the_run();
    const auto empty = word_bytes({2, 0});
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> files;  // slots 1..7; a missing file is left out by "nothing"
        std::vector<bool> want;
        int want_any_save;
    };
    const std::vector<uint8_t> nothing = {0xEE};  // marker: no file
    const std::vector<Case> cases = {
        {"mixed, slot 7 empty",
         {full, empty, nothing, full, std::vector<uint8_t>(full.begin(), full.begin() + 100), {1, 0, 0}, empty},
         {true, false, false, true, false, false, false}, 0},
        {"slot 7 used", {nothing, nothing, nothing, nothing, nothing, nothing, full},
         {false, false, false, false, false, false, true}, 1},
        {"none at all", {nothing, nothing, nothing, nothing, nothing, nothing, nothing},
         {false, false, false, false, false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int slot = 1; slot <= 7; ++slot) {
            const std::string path = "data/save_" + std::to_string(slot) + ".dat";
            std::filesystem::remove(path);
            if (c.files[slot - 1] != nothing) put_file(path, c.files[slot - 1]);
        }
        slot_used_1 = slot_used_2 = slot_used_3 = slot_used_4 = slot_used_5 = slot_used_6 = slot_used_7 = true;
        best_difficulty = u"normal";
        read_slot_summaries(app);
        EXPECT_EQ((std::vector<bool>{slot_used_1, slot_used_2, slot_used_3, slot_used_4, slot_used_5, slot_used_6,
                                     slot_used_7}),
                  c.want);
        EXPECT_EQ(any_save_exists, c.want_any_save);
        EXPECT_EQ(best_difficulty, u"normal");
        EXPECT_EQ(current_area, 0);  // summaries read no game
    }
}

// A slot cut short reads as empty in both layouts, changes nothing, and stays on disk as it was.
TEST_F(SaveSlots, ShortSlotReadsAsEmptyAndIsLeftAlone) {
    const auto full = full_slot_of_the_run();
    for (size_t length : std::vector<size_t>{0, 3, 4, 7, 8, 11, 100, 188, 191}) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::vector<uint8_t> cut(full.begin(), full.begin() + length);
        put_file("data/save_4.dat", cut);
        for (const char16_t* mode : {u"short", u"full"}) {
            any_save_exists = 1;
            const auto before = run_state();
            read_save_slot(app, save_slot_path(4), mode);
            EXPECT_EQ(any_save_exists, 0) << string_to_utf8(mode);
            EXPECT_EQ(run_state(), before) << string_to_utf8(mode);
        }
        read_slot_summaries(app);
        EXPECT_FALSE(slot_used_4);
        EXPECT_EQ(file_bytes("data/save_4.dat"), cut);
    }
    // The whole record without a name is a game.
    put_file("data/save_4.dat", std::vector<uint8_t>(full.begin(), full.begin() + 192));
    read_slot_summaries(app);
    EXPECT_TRUE(slot_used_4);
}

// An empty slot that is cut short is empty all the same.
TEST_F(SaveSlots, ShortEmptySlotIsEmpty) {
    put_file("data/save_1.dat", {0, 0, 0, 0, 0});
    read_slot_summaries(app);
    EXPECT_FALSE(slot_used_1);
    EXPECT_EQ(any_save_exists, 0);
}

// The title reads the slot in the middle of the carousel once it has rested 20 updates, and
// only once until the count starts again; a turn of the carousel starts it again.
TEST_F(SaveSlots, PreloadReadsTheCurrentSlotOnTheTwentiethRestedUpdateOnly) {
    set_up_run();
    write_save_slot(app, save_slot_path(3), u"full");
    struct Step {
        int phase;      // slot_list_phase during the updates
        int updates;
        bool read;      // whether the slot is read in the last of them
        int want_timer;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"nineteen rested updates read nothing", {{0, 19, false, 19}}},
        {"the twentieth reads", {{0, 20, true, 20}}},
        {"and the count runs on without reading again", {{0, 20, true, 20}, {0, 30, false, 50}}},
        {"a turning carousel counts nothing", {{1, 40, false, 0}}},
        {"a turn starts the count again", {{0, 15, false, 15}, {3, 1, false, 0}, {0, 19, false, 19}, {0, 1, true, 20}}},
        {"after a read, a turn lets the next rest read again", {{0, 20, true, 20}, {2, 1, false, 0}, {0, 20, true, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slot_menu_timer = 0;
        current_slot = 3;
        for (const Step& step : c.steps) {
            slot_list_phase = step.phase;
            for (int i = 0; i < step.updates; ++i) {
                current_area = 0;  // a read sets it to the slot's area 6
                any_save_exists = 0;
                preload_current_slot(app);
            }
            EXPECT_EQ(current_area, step.read ? 6 : 0);
            EXPECT_EQ(any_save_exists, step.read ? 1 : 0);
            EXPECT_EQ(slot_menu_timer, step.want_timer);
        }
    }
}

// No slot chosen (0 before the first return to the title) or a number past the seven: no file is
// read.
TEST_F(SaveSlots, PreloadReadsOnlySlotsOneToSeven) {
    set_up_run();
    for (int slot = 1; slot <= 7; ++slot) write_save_slot(app, save_slot_path(slot), u"full");
    for (int slot : {0, 8, -1}) {
        SCOPED_TRACE(slot);
        current_slot = slot;
        current_area = 0;
        any_save_exists = 0;
        slot_menu_timer = 19;
        preload_current_slot(app);
        EXPECT_EQ(current_area, 0);
        EXPECT_EQ(any_save_exists, 0);
    }
    current_slot = 7;
    slot_menu_timer = 19;
    preload_current_slot(app);
    EXPECT_EQ(current_area, 6);
}

// A slot holding a game puts its looks on player 1's sheets, and on player 2's when it is a
// two-player game; an empty slot recolours nothing. A recolouring starts from the sheet as
// loaded, so a pixel of no key colour arrives unchanged in the player's working copy.
TEST_F(SaveSlots, PreloadRecoloursTheSheetsOfTheSlotsPlayers) {
    constexpr int marker = 0x12345678;
    struct Case {
        const char* name;
        bool holds_game;
        int players;
        bool want_p1;
        bool want_p2;
    };
    const std::vector<Case> cases = {
        {"one player", true, 1, true, false},
        {"two players", true, 2, true, true},
        {"empty slot", false, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        init_globals();
        ASSERT_FALSE(player_atlas_v1_pixels.empty());
        ASSERT_FALSE(player_up_atlas_v1_pixels.empty());
        player_atlas_v1_pixels[0] = marker;
        player_up_atlas_v1_pixels[0] = marker;
        // The slot's looks: the first sheet, colour set 0 everywhere.
        player_count = c.players;
        current_area = 2;
        p1_sheet_variant = p2_sheet_variant = 0;
        p1_colour_1 = p1_colour_2 = p1_colour_3 = p1_colour_4 = 0;
        p2_colour_1 = p2_colour_2 = p2_colour_3 = p2_colour_4 = 0;
        write_save_slot(app, save_slot_path(2), c.holds_game ? u"full" : u"short");
        // What the title had before: a look no sheet has, which recolours nothing if it stays.
        p1_sheet_variant = p2_sheet_variant = 7;
        player_count = 2;
        current_slot = 2;
        slot_list_phase = 0;
        slot_menu_timer = 19;
        preload_current_slot(app);
        EXPECT_EQ(player_atlas_v1_pixels_p1[0] == marker, c.want_p1);
        EXPECT_EQ(player_up_atlas_v1_pixels_p1[0] == marker, c.want_p1);
        EXPECT_EQ(player_atlas_v1_pixels_p2[0] == marker, c.want_p2);
        EXPECT_EQ(player_up_atlas_v1_pixels_p2[0] == marker, c.want_p2);
    }
}

// The partner's name once ran to the end of the file: a slot with a 100 MB tail took seconds and
// hundreds of megabytes to read. At most 128 bytes of it are read; a longer tail says so once.
// A cut that would split a character drops it whole.
TEST_F(SaveSlots, ThePartnerNameIsReadToNoMoreThan128Bytes) {
    struct Case {
        const char* name;
        std::string tail;  // the bytes after the 48 words
        String want;
        size_t lines;
    };
    const std::string a127(127, 'A');
    const std::vector<Case> cases = {
        {"a name of 128 bytes is whole", std::string(128, 'A'), String(128, u'A'), 0},
        {"one byte more is cut", std::string(129, 'B'), String(128, u'B'), 1},
        {"ten megabytes are cut", std::string(10 << 20, 'C'), String(128, u'C'), 1},
        {"a two-byte letter across the cut is dropped", a127 + "\xD0\x96" + "tail", String(127, u'A'), 1},
        {"a two-byte letter ending on the cut stays", std::string(126, 'A') + "\xD0\x96" + "tail",
         String(126, u'A') + u"\u0416", 1},
        {"a four-byte letter across the cut is dropped", std::string(126, 'A') + "\xF0\x9D\x84\x9E" + "tail",
         String(126, u'A'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = full_slot_of_the_run();
        bytes.resize(192);
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        put_file("data/save_5.dat", bytes);
        app.partner_name = u"stale";
        const auto lines = test::stderr_lines_of([&] { read_save_slot(app, save_slot_path(5), u"full"); });
        EXPECT_EQ(any_save_exists, 1);
        EXPECT_EQ(app.partner_name, c.want);
        ASSERT_EQ(lines.size(), c.lines);
        if (c.lines == 1) {
            EXPECT_NE(lines[0].find("save_5.dat"), std::string::npos) << lines[0];
        }
    }
}

// A slot file that is there but is no plain file (a FIFO that nothing writes to, a folder) reads
// as an empty slot at once, in every mode and in the summaries, with one line each time.
TEST_F(SaveSlots, ASlotThatCannotBeOpenedIsEmptyAtOnce) {
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        const std::string path = "data/save_6.dat";
        std::filesystem::remove_all(path);
        if (std::string(kind) == "fifo") test::put_fifo(path);
        else std::filesystem::create_directory(path);
        for (const char16_t* mode : {u"short", u"full"}) {
            any_save_exists = 1;
            const auto before = run_state();
            std::vector<std::string> lines;
            EXPECT_TRUE(test::finishes_without_waiting(path, [&] {
                lines = test::stderr_lines_of([&] { read_save_slot(app, save_slot_path(6), mode); });
            }));
            EXPECT_EQ(any_save_exists, 0);
            EXPECT_EQ(run_state(), before);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("save_6.dat"), std::string::npos) << lines[0];
        }
        slot_used_6 = true;
        EXPECT_TRUE(test::finishes_without_waiting(path, [&] { read_slot_summaries(app); }));
        EXPECT_FALSE(slot_used_6);
    }
    std::filesystem::remove_all("data/save_6.dat");
}

// A missing slot is the ordinary empty slot and says nothing; one cut short says so once.
TEST_F(SaveSlots, OnlyADamagedSlotSpeaks) {
    EXPECT_TRUE(test::stderr_lines_of([&] { read_slot_summaries(app); }).empty());
    const auto full = full_slot_of_the_run();
    for (size_t length : std::vector<size_t>{0, 5, 100}) {
        SCOPED_TRACE(length);
        put_file("data/save_2.dat", std::vector<uint8_t>(full.begin(), full.begin() + length));
        const auto lines = test::stderr_lines_of([&] { read_save_slot(app, save_slot_path(2), u"full"); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("save_2.dat"), std::string::npos) << lines[0];
    }
}

TEST(SaveSlotPaths, OnePerSlot) {
    EXPECT_EQ(save_slot_path(1), u"pellox://data/save_1.dat");
    EXPECT_EQ(save_slot_path(7), u"pellox://data/save_7.dat");
}

}  // namespace test_save_slots
}  // namespace zv

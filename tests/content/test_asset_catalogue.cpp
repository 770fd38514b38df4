// The asset catalogue against the game's own numbers: the pack's sizes and order, the slots each
// loader makes, their frames and handles, and the frame-run rule.

#include "content/asset_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zv {
namespace test_asset_catalogue {

// Cuts a file name at its last dot, so "snd_dead.ogg" gives "snd_dead"; a name with no dot makes
// rfind return npos, and substr then keeps the whole name.
std::string stem_of(const char* file) {
    const std::string name = file;
    return name.substr(0, name.rfind('.'));
}

// Looks a slot up by name through find_row. When no row has that name the test is marked failed
// but goes on against the catalogue's first row, so the checks that follow compare with that row
// rather than read through a null pointer.
const AssetRow& row_named(const char* name) {
    const AssetRow* row = find_row(name);
    if (row == nullptr) {
        ADD_FAILURE() << "no row " << name;
        return asset_rows.front();
    }
    return *row;
}

// ---- The pack's entries ---------------------------------------------------------------------

TEST(PackEntries, AddUpToThePackAndNameEveryFileOnce) {
    // Sums every entry's size so the total can be set against the pack's 61,846,927 bytes.
    long long total = 0;
    std::set<std::string> names;
    for (const PackEntry& e : pack_entries) {
        total += e.size;
        EXPECT_GT(e.size, 0) << e.name;
        // insert's second member is false for a name already in the set, so each repeated entry
        // name gives its own failure naming it.
        EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
    }
    EXPECT_EQ(pack_entries.size(), 386u);
    EXPECT_EQ(total, 61'846'927);
    // find_entry counts from 0: splash.png is at index 10, the last of the 386 entries at 385, and
    // an unknown name gives -1.
    EXPECT_EQ(find_entry("splash.png"), 10);
    EXPECT_EQ(find_entry("ending2.ogg"), 385);
    EXPECT_EQ(find_entry("no_such.png"), -1);
}

// Each case sums the sizes of the entries whose step lies in [first_step, last_step], both ends
// included, and, when a loader is named, only that loader's. Step 1 alone is 812,212 bytes, which
// is 400,344 for the player art plus 411,868 for the interface art, so those two loaders are the
// whole of step 1.
TEST(PackEntries, BytesPerStepAndLoader) {
    struct Case {
        int first_step, last_step;
        const char* loader;  // nullptr: every loader of those steps
        long long bytes;
    };
    const Case cases[] = {
        {1, 1, "load_player_art", 400'344},   {1, 1, "load_interface_art", 411'868},
        {1, 1, nullptr, 812'212},             {2, 2, nullptr, 217'765},
        {3, 3, nullptr, 595'412},             {4, 4, nullptr, 1'742'025},
        {5, 11, nullptr, 713'935},            {12, 35, "load_sound_batch", 2'364'407},
        {36, 51, "load_music_track", 55'401'171},
    };
    for (const Case& c : cases) {
        long long bytes = 0;
        for (const PackEntry& e : pack_entries) {
            if (e.step < c.first_step || e.step > c.last_step) continue;
            // Both loader names are C strings, so they are compared by content through std::string
            // and not by pointer.
            if (c.loader != nullptr && std::string(e.loader) != c.loader) continue;
            bytes += e.size;
        }
        EXPECT_EQ(bytes, c.bytes) << "steps " << c.first_step << " to " << c.last_step << " "
                                  << (c.loader ? c.loader : "");
    }
}

// Walks the entries in pack order and notes, for each step, the first and last entry holding it,
// counted from 1, then checks that every entry in between belongs to the same step.
TEST(PackEntries, FirstAndLastEntryOfEveryStep) {
    struct Case {
        int step;
        int first;  // entry numbers count from 1, as the pack table does
        const char* first_name;
        int last;
        const char* last_name;
    };
    const Case cases[] = {
        {1, 1, "loading.png", 89, "slot_atlas2.png"},
        {2, 90, "lock.png", 114, "ed_ship3.png"},
        {3, 115, "enemy_atlas2.png", 155, "en_stones.png"},
        {4, 156, "en_boss1.png", 240, "en_boss10q.png"},
        {5, 241, "level_1_atlas.png", 245, "a_ob26.png"},
        {6, 246, "level_2_atlas.png", 248, "b_ob24.png"},
        {7, 249, "level_3_atlas.png", 253, "c_ob24.png"},
        {8, 254, "level_4_atlas.png", 254, "level_4_atlas.png"},
        {9, 255, "level_5_atlas.png", 256, "e_ob1.png"},
        {10, 257, "level_6_atlas.png", 259, "f_ob4.png"},
        {11, 260, "level_7_atlas.png", 268, "h_ob67.png"},
        {12, 269, "snd_dead.ogg", 272, "snd_powerup.ogg"},
        {13, 273, "snd_damage.ogg", 276, "snd_explo_c.ogg"},
        {14, 277, "snd_explo_d.ogg", 280, "snd_explo4.ogg"},
        {15, 281, "snd_explo4b.ogg", 284, "snd_short.ogg"},
        {16, 285, "snd_glass.ogg", 288, "snd_acidb2.ogg"},
        {17, 289, "snd_flyjump.ogg", 292, "snd_elect2.ogg"},
        {18, 293, "snd_elect3.ogg", 296, "snd_damage2.ogg"},
        {19, 297, "snd_shriek.ogg", 300, "snd_orbs2.ogg"},
        {20, 301, "snd_orbs3.ogg", 304, "snd_eyes2.ogg"},
        {21, 305, "snd_eyes3.ogg", 308, "snd_juice2.ogg"},
        {22, 309, "snd_juice3.ogg", 313, "snd_embryo.ogg"},
        {23, 314, "snd_shot.ogg", 317, "snd_fire.ogg"},
        {24, 318, "snd_fire2.ogg", 321, "snd_laser_alt2.ogg"},
        {25, 322, "snd_spread_alt1.ogg", 325, "snd_fire_alt2.ogg"},
        {26, 326, "snd_mgun_alt1.ogg", 329, "snd_def_alt2.ogg"},
        {27, 330, "snd_explo6.ogg", 333, "snd_attack.ogg"},
        {28, 334, "snd_attack2.ogg", 337, "snd_ready.ogg"},
        {29, 338, "snd_shot2.ogg", 341, "snd_worm.ogg"},
        {30, 342, "snd_1up.ogg", 345, "snd_beam.ogg"},
        {31, 346, "snd_blip.ogg", 349, "snd_orbs.ogg"},
        {32, 350, "snd_head.ogg", 353, "snd_bubble.ogg"},
        {33, 354, "snd_bubble2.ogg", 357, "snd_blow.ogg"},
        {34, 358, "snd_menu.ogg", 361, "snd_ship2.ogg"},
        {35, 362, "snd_ship3.ogg", 364, "snd_ship5b.ogg"},
        {36, 365, "area-1.ogg", 365, "area-1.ogg"},
        {37, 366, "area-2.ogg", 366, "area-2.ogg"},
        {38, 367, "area-3.ogg", 367, "area-3.ogg"},
        {39, 368, "area-4.ogg", 368, "area-4.ogg"},
        {40, 369, "area-5.ogg", 369, "area-5.ogg"},
        {41, 370, "area-6_intro.ogg", 371, "area-6.ogg"},
        {42, 372, "area-7.ogg", 372, "area-7.ogg"},
        {43, 373, "boss-1.ogg", 373, "boss-1.ogg"},
        {44, 374, "boss-2.ogg", 374, "boss-2.ogg"},
        {45, 375, "miniboss.ogg", 375, "miniboss.ogg"},
        {46, 376, "lastboss.ogg", 377, "lastboss_intro.ogg"},
        {47, 378, "lastboss2.ogg", 379, "lastboss_intro2.ogg"},
        {48, 380, "stageclear.ogg", 382, "gameover.ogg"},
        {49, 383, "title.ogg", 384, "title_intro.ogg"},
        {50, 385, "ending.ogg", 385, "ending.ogg"},
        {51, 386, "ending2.ogg", 386, "ending2.ogg"},
    };
    // The table must hold one case for each of the 51 steps; a step left out of it would otherwise
    // go unchecked.
    ASSERT_EQ(std::size(cases), 51u);
    for (const Case& c : cases) {
        int first = 0, last = 0;
        for (int i = 0; i < pack_entry_count; ++i) {
            if (pack_entries[i].step != c.step) continue;
            if (first == 0) first = i + 1;
            // Each later entry of the step must come right after the previous one. If step 2 held
            // entries 90 and 92 with entry 91 in another step, entry 92 would be reported where 91
            // was expected.
            EXPECT_EQ(last == 0 ? i + 1 : last + 1, i + 1) << "step " << c.step << " not contiguous";
            last = i + 1;
        }
        EXPECT_EQ(first, c.first) << "step " << c.step;
        EXPECT_EQ(last, c.last) << "step " << c.step;
        // Asserted before indexing, since a step with no entries leaves first at 0 and
        // pack_entries[first - 1] would read index -1.
        ASSERT_GT(first, 0);
        EXPECT_STREQ(pack_entries[first - 1].name, c.first_name) << "step " << c.step;
        EXPECT_STREQ(pack_entries[last - 1].name, c.last_name) << "step " << c.step;
    }
}

// ---- The boot's walk of the catalogue -------------------------------------------------------

// Walks every call as a loader would: an entry is extracted only when no extracted file is
// waiting for its delete, every call leaves the data folder empty, the boot reads every entry
// once in pack order, and a grab only ever cuts from an image made before it.
TEST(AssetCatalogue, TheBootReadsThePackOnceInOrderOneFileAtATime) {
    long long bytes = 0;
    int next_entry = 0;
    for (const BootCall& call : boot_calls) {
        if (call.step == 0) continue;  // the create operation reads entries 1 and 2 beforehand
        // The file extracted and not yet deleted; at most one is allowed at any point of the walk.
        const char* pending = nullptr;
        for (const AssetRow& row : call.rows) {
            if (row.extracts) {
                // A second extraction while a file is still pending means two extracted files
                // would sit in the data folder together.
                EXPECT_EQ(pending, nullptr) << row.file << " extracted over " << pending;
                // The extraction must take exactly the next entry, so the pack is read strictly in
                // order with none skipped or read twice; next_entry then ends at pack_entry_count
                // only if every entry was extracted once.
                EXPECT_EQ(row.entry, next_entry) << row.file;
                next_entry = row.entry + 1;
                bytes += pack_entries[row.entry].size;
                pending = row.file;
            }
            // A row naming a file must name the pending one, and that entry's name, loader and
            // step must match the row and its call. A row with no file must come while nothing is
            // pending.
            if (row.file != nullptr) {
                ASSERT_NE(pending, nullptr) << row.file << " loaded after its delete";
                EXPECT_STREQ(pending, row.file);
                EXPECT_STREQ(pack_entries[row.entry].name, row.file);
                EXPECT_STREQ(pack_entries[row.entry].loader, call.loader);
                EXPECT_EQ(pack_entries[row.entry].step, call.step);
            } else {
                EXPECT_EQ(pending, nullptr) << row.name << " comes between a load and its delete";
            }
            // The delete is applied after the checks above, so a row that both extracts and
            // deletes is checked as a load of its own file.
            if (row.deletes) pending = nullptr;
            // A grab's source row must come earlier in the catalogue, so the image it cuts from
            // has already been made, and the source row's name must match the grab's source.
            if (row.op == AssetOp::grab) {
                ASSERT_GE(row.source_row, 0) << row.name;
                EXPECT_LT(row.source_row, row_index(row)) << row.name;
                EXPECT_STREQ(asset_rows[row.source_row].name, row.source);
            }
        }
        // Each call must end with its last file deleted, leaving the data folder empty for the
        // next call.
        EXPECT_EQ(pending, nullptr) << call.loader << " leaves a file behind";
    }
    EXPECT_EQ(next_entry, pack_entry_count);
    // The bytes of the extracted entries must add up to the whole pack, which confirms that every
    // byte is read exactly once.
    EXPECT_EQ(bytes, pack_total_size);
}

// For each loader and argument, counts the rows that extract a pack entry and the rows that make a
// slot. Skips and pixel arrays are not slots. load_area1_art, for example, reads 5 files and makes
// 5 + 24 slots, the 24 being the img_level_1_atlas strips counted in the strips table below.
TEST(AssetCatalogue, EntriesReadAndSlotsMadeByEachCall) {
    struct Case {
        const char* loader;
        int arg;
        int entries;  // pack entries read
        int slots;    // image or sound slots made (fields of the application object included)
    };
    const Case cases[] = {
        {"c_base::on_create", -1, 2, 2},
        // 6 run-time images, img_life, the effects atlas, 27 grids and 24 strips
        {"load_player_art", -1, 37, 59},
        // 50 files into globals, 2 into fields, 31 + 1 + 13 + 28 + 9 strips
        {"load_interface_art", -1, 52, 134},
        {"load_screen_art", -1, 25, 54},
        {"grab_p1_sheet_frames", -1, 0, 23},
        {"grab_p2_sheet_frames", -1, 0, 23},
        {"grab_p1_top_down_frames", -1, 0, 10},
        {"grab_p2_top_down_frames", -1, 0, 10},
        {"grab_life_icon_frames", -1, 0, 4},
        {"load_enemy_art", -1, 41, 41 + 36 + 82 + 11},
        {"load_boss_art", -1, 85, 87 + 1 + 11 + 34 + 12 + 36},
        {"load_area1_art", -1, 5, 5 + 24},
        {"load_area2_art", -1, 3, 3 + 22},
        {"load_area3_art", -1, 5, 5 + 17},
        {"load_area4_art", -1, 1, 1 + 22},
        {"load_area5_art", -1, 2, 2 + 43},
        {"load_area6_art", -1, 3, 3 + 38},
        {"load_area7_art", -1, 9, 9 + 62},
        {"load_sound_batch", 0, 4, 4},
        {"load_sound_batch", 10, 5, 5},
        {"load_sound_batch", 23, 3, 3},
        {"load_music_track", 5, 2, 2},
        {"load_music_track", 12, 3, 3},
        {"load_music_track", 15, 1, 1},
    };
    for (const Case& c : cases) {
        const BootCall* found = nullptr;
        for (const BootCall& call : boot_calls) {
            // There is no break, so when several calls share a loader and argument, the last one
            // in boot order is the one checked.
            if (std::string(call.loader) == c.loader && call.arg == c.arg) found = &call;
        }
        ASSERT_NE(found, nullptr) << c.loader << " " << c.arg;
        int entries = 0, slots = 0;
        for (const AssetRow& row : found->rows) {
            entries += row.extracts ? 1 : 0;
            // A row counts as a slot unless it is a skip or a pixel array; call rows are counted
            // too.
            slots += (row.op != AssetOp::skip && row.op != AssetOp::pixels) ? 1 : 0;
        }
        EXPECT_EQ(entries, c.entries) << c.loader << " " << c.arg;
        EXPECT_EQ(slots, c.slots) << c.loader << " " << c.arg;
    }
}

// The game's variables: 916 images and 118 sounds. The loaders and the preparation of the player
// sheets make 911 of the image globals here (the loading-screen images, the six run-time images
// of step 1, img_life and the 903 others); the six area-2 backdrop caches are made by the area-2
// render, not from the pack. The online-play art lives in 15 fields of the application object.
TEST(AssetCatalogue, SlotCounts) {
    // Counts the rows by operation across the whole catalogue.
    int images = 0, fields = 0, effects = 0, music = 0, pixel_arrays = 0;
    std::set<std::string> names;
    for (const AssetRow& row : asset_rows) {
        switch (row.op) {
            case AssetOp::whole:
            case AssetOp::cells:
            case AssetOp::grab:
            // whole, cells, grab and surface rows all count as images, and in_c_base decides
            // whether one counts as a global or as a field of the application object. That gives
            // 911 globals and 15 fields.
            case AssetOp::surface: (row.in_c_base ? fields : images) += 1; break;
            case AssetOp::sound: ++effects; break;
            case AssetOp::music: ++music; break;
            case AssetOp::pixels: ++pixel_arrays; break;
            default: break;
        }
        // Call and skip rows are left out of the uniqueness check; every other row's name must be
        // unique.
        if (row.op != AssetOp::call && row.op != AssetOp::skip) {
            EXPECT_TRUE(names.insert(row.name).second) << "two rows make " << row.name;
        }
    }
    EXPECT_EQ(images, 911);
    EXPECT_EQ(fields, 15);
    EXPECT_EQ(effects, 96);
    EXPECT_EQ(music, 22);
    EXPECT_EQ(pixel_arrays, 7);
}

// Slot names follow the files and the grab order: img_<stem> for a file's first load in its
// call, _whole for a later one-frame load, _alt for a later grid; <stem>_pixels for a pixel
// array; snd_ slots bear the stem, music_ slots the stem with hyphens turned to underscores;
// a strip is <atlas>_<n>, n counting that atlas's grabs from 1 in boot order across loaders.
TEST(AssetCatalogue, SlotNamesFollowFilesAndGrabOrder) {
    // Counts the grabs from each source atlas in catalogue order, which this test takes as boot
    // order.
    std::map<std::string, int> grabs_from;
    const AssetRow* previous = nullptr;
    for (const AssetRow& row : asset_rows) {
        // True when this row loads again, without extracting, the same entry the row just before
        // loaded as whole or cells. img_en_boss5b followed by a second cells load of the same file
        // gives img_en_boss5b_alt, and img_ed_water followed by a whole load gives
        // img_ed_water_whole.
        const bool again = previous != nullptr && row.file != nullptr && !row.extracts &&
                           previous->entry == row.entry &&
                           (previous->op == AssetOp::whole || previous->op == AssetOp::cells);
        std::string expected;
        switch (row.op) {
            case AssetOp::whole:
            case AssetOp::cells:
                expected = "img_" + stem_of(row.file);
                if (again) expected += row.op == AssetOp::whole ? "_whole" : "_alt";
                break;
            case AssetOp::pixels: expected = stem_of(row.file) + "_pixels"; break;
            case AssetOp::sound:
            case AssetOp::music: {
                std::string stem = stem_of(row.file);
                // A stem that does not start with snd_ is music, so "area-1.ogg" becomes
                // music_area_1, while "snd_dead.ogg" stays snd_dead.
                if (stem.rfind("snd_", 0) != 0) {
                    for (char& ch : stem) ch = ch == '-' ? '_' : ch;
                    stem = "music_" + stem;
                }
                expected = stem;
                break;
            }
            case AssetOp::grab: {
                // Numbers count from 1 for each atlas, so the third grab from img_player_effects
                // must be named img_player_effects_3.
                int n = ++grabs_from[row.source];
                // The first atlas's numbering skips 36: no grab of that number is ever made.
                if (std::string(row.source) == "img_enemy_atlas1" && n >= 36) n += 1;
                expected = std::string(row.source) + "_" + std::to_string(n);
                break;
            }
            default: break;
        }
        // Rows whose operation has no naming rule here (surfaces, calls and skips) leave expected
        // empty and are not checked.
        if (!expected.empty()) {
            EXPECT_EQ(row.name, expected);
        }
        previous = &row;
    }
    // The maps must be equal, so an atlas with grabs that is missing from this list fails as well.
    // img_enemy_atlas1 has 38 grabs, whose names run up to 39 because number 36 is skipped.
    const std::map<std::string, int> strips = {
        {"img_player_effects", 24}, {"img_inter_atlas", 35},      {"img_enemy_atlas1", 38},
        {"img_netplay_atlas", 13},  {"img_slot_atlas", 28},       {"img_slot_atlas2", 9},
        {"img_ed_atlas", 20},       {"img_enemy_atlas2", 82},     {"img_parasite_atlas", 11},
        {"img_en_boss2_atlas", 11}, {"img_en_boss34_atlas", 34},  {"img_en_boss7_atlas", 12},
        {"img_en_boss9_atlas", 36}, {"img_level_1_atlas", 24},    {"img_level_2_atlas", 22},
        {"img_level_3_atlas", 17},  {"img_level_4_atlas", 22},    {"img_level_5_atlas", 43},
        {"img_level_6_atlas", 38},  {"img_level_7_atlas", 62},    {"img_player_atlas_p1", 23},
        {"img_player_atlas_p2", 23}, {"img_player_up_atlas_p1", 10},
        {"img_player_up_atlas_p2", 10}, {"img_life_p1", 2},       {"img_life_p2", 2},
    };
    EXPECT_EQ(grabs_from, strips);
}

// Strips of one atlas made by different loaders keep one numbering.
TEST(AssetCatalogue, StripsOfSharedAtlasesByLoader) {
    struct Case {
        const char* atlas;
        const char* loader;
        std::vector<std::string> strips;
    };
    // Turns an atlas name and a list of numbers into strip names such as img_inter_atlas_32.
    const auto names = [](const char* atlas, std::vector<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers) out.push_back(std::string(atlas) + "_" + std::to_string(n));
        return out;
    };
    std::vector<int> inter_1_to_31, enemy_2_to_38;
    for (int n = 1; n <= 31; ++n) inter_1_to_31.push_back(n);
    // The numbers 2 to 38 without 36 are 36 strips. With strip 1 from the interface art and strip
    // 39 from the boss art, that makes the 38 grabs of img_enemy_atlas1.
    for (int n = 2; n <= 38; ++n) {
        if (n != 36) enemy_2_to_38.push_back(n);
    }
    const Case cases[] = {
        {"img_inter_atlas", "load_interface_art", names("img_inter_atlas", inter_1_to_31)},
        {"img_inter_atlas", "load_screen_art", names("img_inter_atlas", {32, 33, 34, 35})},
        {"img_enemy_atlas1", "load_interface_art", names("img_enemy_atlas1", {1})},
        {"img_enemy_atlas1", "load_enemy_art", names("img_enemy_atlas1", enemy_2_to_38)},
        {"img_enemy_atlas1", "load_boss_art", names("img_enemy_atlas1", {39})},
    };
    // Gathers, across every call of the loader in boot order, the grabs that cut from the atlas.
    // Comparing whole vectors checks the order as well as the set of strips.
    for (const Case& c : cases) {
        std::vector<std::string> made;
        for (const BootCall& call : boot_calls) {
            if (std::string(call.loader) != c.loader) continue;
            for (const AssetRow& row : call.rows) {
                if (row.op == AssetOp::grab && std::string(row.source) == c.atlas) {
                    made.push_back(row.name);
                }
            }
        }
        EXPECT_EQ(made, c.strips) << c.atlas << " in " << c.loader;
    }
}

// ---- Telling rows ---------------------------------------------------------------------------

TEST(AssetCatalogue, TellingRows) {
    struct Case {
        const char* name;
        AssetOp op;
        const char* from;  // file, or the atlas of a grab
        int x, y, w, h, frames;
        int handle_x, handle_y;
    };
    const Case cases[] = {
        {"img_loading", AssetOp::cells, "loading.png", 0, 0, 3, 10, 50, 0, 0},
        {"img_splash", AssetOp::cells, "splash.png", 0, 0, 52, 41, 14, 26, 20},
        {"img_gun_spark", AssetOp::cells, "gun_spark.png", 0, 0, 15, 21, 48, 7, 10},
        {"img_a_shot2", AssetOp::cells, "a_shot2.png", 0, 0, 13, 1, 8, 6, 0},
        {"img_a_shot2b", AssetOp::cells, "a_shot2b.png", 0, 0, 1, 13, 8, 0, 6},
        {"img_player_effects_3", AssetOp::grab, "img_player_effects", 0, 0, 21, 21, 24, 10, 10},
        {"img_player_effects_12", AssetOp::grab, "img_player_effects", 360, 86, 28, 28, 5, 14, 14},
        {"img_player_effects_22", AssetOp::grab, "img_player_effects", 191, 120, 24, 16, 7, 12, 8},
        {"img_player_effects_24", AssetOp::grab, "img_player_effects", 72, 34, 1, 1, 20, 0, 0},
        {"img_enemy_atlas1_1", AssetOp::grab, "img_enemy_atlas1", 591, 295, 1, 1, 6, 0, 0},
        {"img_inter_atlas_8", AssetOp::grab, "img_inter_atlas", 0, 0, 89, 135, 4, 44, 67},
        {"img_inter_atlas_32", AssetOp::grab, "img_inter_atlas", 0, 201, 163, 64, 2, 0, 0},
        {"img_inter_atlas_35", AssetOp::grab, "img_inter_atlas", 323, 281, 10, 10, 7, 0, 0},
        {"img_symbols", AssetOp::cells, "symbols.png", 0, 0, 11, 14, 96, 0, 0},
        {"img_rus_symbols", AssetOp::cells, "rus_symbols.png", 0, 0, 11, 14, 72, 0, 0},
        {"img_buttons9", AssetOp::cells, "buttons9.png", 0, 0, 11, 14, 48, 5, 7},
        {"img_netplay_atlas_13", AssetOp::grab, "img_netplay_atlas", 22, 2, 16, 28, 1, 0, 0},
        {"img_slot_atlas_27", AssetOp::grab, "img_slot_atlas", 149, 44, 40, 24, 1, 0, 0},
        {"img_slot_atlas2_9", AssetOp::grab, "img_slot_atlas2", 435, 252, 14, 7, 3, 0, 0},
        {"img_ed_water", AssetOp::cells, "ed_water.png", 0, 0, 49, 4, 7, 0, 0},
        {"img_ed_clouds3", AssetOp::cells, "ed_clouds3.png", 0, 0, 172, 51, 4, 86, 25},
        {"img_ed_atlas_10", AssetOp::grab, "img_ed_atlas", 0, 374, 320, 240, 1, 0, 0},
        {"img_ed_atlas_20", AssetOp::grab, "img_ed_atlas", 521, 97, 13, 13, 8, 6, 6},
        {"img_enemy_atlas1_28", AssetOp::grab, "img_enemy_atlas1", 302, 233, 44, 44, 5, 0, 0},
        {"img_enemy_atlas1_30", AssetOp::grab, "img_enemy_atlas1", 302, 233, 44, 44, 1, 21, 18},
        {"img_enemy_atlas1_31", AssetOp::grab, "img_enemy_atlas1", 626, 103, 44, 44, 1, 22, 18},
        {"img_enemy_atlas1_38", AssetOp::grab, "img_enemy_atlas1", 673, 282, 1, 1, 1, 0, 0},
        {"img_enemy_atlas2_34", AssetOp::grab, "img_enemy_atlas2", 810, 337, 29, 26, 4, 0, 0},
        {"img_enemy_atlas2_35", AssetOp::grab, "img_enemy_atlas2", 810, 337, 29, 26, 4, 14, 13},
        {"img_en_boss5b", AssetOp::cells, "en_boss5b.png", 0, 0, 69, 54, 8, 34, 27},
        {"img_en_boss5b_alt", AssetOp::cells, "en_boss5b.png", 0, 0, 69, 54, 1, 34, 20},
        {"img_en_boss5d", AssetOp::cells, "en_boss5d.png", 0, 0, 69, 54, 35, 34, 27},
        {"img_en_boss5d_alt", AssetOp::cells, "en_boss5d.png", 0, 0, 69, 54, 35, 34, 20},
        {"img_en_boss9_atlas_36", AssetOp::grab, "img_en_boss9_atlas", 313, 694, 22, 22, 6, 11, 11},
        {"img_level_1_atlas_13", AssetOp::grab, "img_level_1_atlas", 143, 194, 17, 21, 1, 8, 15},
        {"img_level_5_atlas_32", AssetOp::grab, "img_level_5_atlas", 324, 414, 25, 26, 1, 12, 13},
        {"img_level_7_atlas_27", AssetOp::grab, "img_level_7_atlas", 542, 777, 54, 59, 4, 27, 29},
        {"img_level_7_atlas_61", AssetOp::grab, "img_level_7_atlas", 542, 777, 54, 10, 4, 27, 29},
        {"img_level_7_atlas_62", AssetOp::grab, "img_level_7_atlas", 504, 837, 54, 10, 4, 27, 29},
        {"img_player_atlas_p1_8", AssetOp::grab, "img_player_atlas_p1", 217, 380, 21, 21, 8, 10, 10},
        {"img_player_atlas_p2_23", AssetOp::grab, "img_player_atlas_p2", 0, 0, 26, 40, 16, 0, 0},
        {"img_player_up_atlas_p2_10", AssetOp::grab, "img_player_up_atlas_p2", 0, 351, 36, 39, 8, 0, 0},
        {"img_life_p1_1", AssetOp::grab, "img_life_p1", 0, 0, 14, 19, 8, 7, 9},
        {"img_life_p2_2", AssetOp::grab, "img_life_p2", 0, 19, 33, 20, 1, 16, 10},
    };
    for (const Case& c : cases) {
        const AssetRow& row = row_named(c.name);
        EXPECT_EQ(row.op, c.op) << c.name;
        // A grab is matched by the atlas it cuts from; every other row is matched by its file.
        EXPECT_STREQ(c.op == AssetOp::grab ? row.source : row.file, c.from) << c.name;
        EXPECT_EQ(row.x, c.x) << c.name;
        EXPECT_EQ(row.y, c.y) << c.name;
        EXPECT_EQ(row.w, c.w) << c.name;
        EXPECT_EQ(row.h, c.h) << c.name;
        EXPECT_EQ(row.frames, c.frames) << c.name;
        // handle_of gives the point a frame is drawn from. In these cases a centred handle is (w /
        // 2, h / 2) rounded down: img_splash at 52 x 41 gives (26, 20), and img_a_shot2 at 13 x 1
        // gives (6, 0).
        EXPECT_EQ(handle_of(row).x, c.handle_x) << c.name;
        EXPECT_EQ(handle_of(row).y, c.handle_y) << c.name;
    }
    // This strip has no handle at all, and handle_of gives (0, 0) for it, as its case above
    // expects.
    EXPECT_EQ(row_named("img_player_effects_24").handle, Handle::none);
}

// Pictures whose drawing asks for frames past the animation it runs: the runner dropper counts
// its frame 0 to 3 and is drawn at frame + 2 (and at frame 0 over the actors).
TEST(AssetCatalogue, PicturesHoldEveryFrameTheirDrawingAsks) {
    // The frame count must be above the highest frame index asked for. The dropper's frame 3 drawn
    // at + 2 asks for frame 5, so at least 6 frames are needed.
    struct Case {
        const char* name;
        int highest_frame;
    };
    const Case cases[] = {{"img_enemy_atlas2_25", 3 + 2}};
    // EXPECT_GT checks a frame count above the highest frame asked for, because frames count from
    // 0.
    for (const Case& c : cases) EXPECT_GT(row_named(c.name).frames, c.highest_frame) << c.name;
}

TEST(AssetCatalogue, RunTimeImagesAndApplicationObjectFields) {
    struct Case {
        const char* name;
        int w, h;
        std::uint32_t fill;
        const char* loader;
    };
    const Case cases[] = {
        {"img_player_atlas_p1", 431, 414, 0, "load_player_art"},
        {"img_player_atlas_p2", 431, 414, 0, "load_player_art"},
        {"img_player_up_atlas_p1", 288, 390, 0, "load_player_art"},
        {"img_player_up_atlas_p2", 288, 390, 0, "load_player_art"},
        {"img_fullscreen_tint", 320, 240, 0xFFFCE4A0u, "load_player_art"},
        {"img_fullscreen_white", 320, 240, 0xFFFFFFFFu, "load_player_art"},
        {"img_life_p1", 112, 39, 0, "load_screen_art"},
        {"img_life_p2", 112, 39, 0, "load_screen_art"},
        {"img_screen_capture", 320, 215, 0, "load_screen_art"},
    };
    // Exactly the nine rows listed below are surfaces; a surface row not in the table changes this
    // count and fails.
    int surfaces = 0;
    for (const AssetRow& row : asset_rows) surfaces += row.op == AssetOp::surface ? 1 : 0;
    EXPECT_EQ(surfaces, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        const AssetRow& row = row_named(c.name);
        EXPECT_EQ(row.op, AssetOp::surface) << c.name;
        EXPECT_EQ(row.w, c.w) << c.name;
        EXPECT_EQ(row.h, c.h) << c.name;
        EXPECT_EQ(row.fill, c.fill) << c.name;
        // row.call indexes the call row of the loader that makes the surface, and that row's name
        // is the loader's.
        EXPECT_STREQ(asset_rows[row.call].name, c.loader) << c.name;
    }

    // The application object's fields in catalogue order: the netplay atlas, its 13 strips and
    // img_netplay_mess, which make the 15 fields counted in SlotCounts.
    std::vector<std::string> fields;
    for (const AssetRow& row : asset_rows) {
        if (row.in_c_base) fields.push_back(row.name);
    }
    std::vector<std::string> expected = {"img_netplay_atlas"};
    for (int n = 1; n <= 13; ++n) expected.push_back("img_netplay_atlas_" + std::to_string(n));
    expected.push_back("img_netplay_mess");
    EXPECT_EQ(fields, expected);
}

// The handles off the frame's centre, every one of them; every other handle is the centre or
// none at all.
TEST(AssetCatalogue, HandlesOffTheCentre) {
    // Exact equality of the maps means that any row with a handle at a set point that is not
    // listed here fails.
    const std::map<std::string, std::pair<int, int>> expected = {
        {"img_quillfen", {105, 31}},         {"img_en_boss5b_alt", {34, 20}},
        {"img_en_boss5d_alt", {34, 20}},     {"img_enemy_atlas1_30", {21, 18}},
        {"img_enemy_atlas1_31", {22, 18}},   {"img_level_1_atlas_13", {8, 15}},
        {"img_level_7_atlas_61", {27, 29}},  {"img_level_7_atlas_62", {27, 29}},
    };
    std::map<std::string, std::pair<int, int>> found;
    for (const AssetRow& row : asset_rows) {
        if (row.handle == Handle::at) found[row.name] = {row.handle_x, row.handle_y};
        // A centred handle is allowed on every operation except whole.
        if (row.handle == Handle::centre) {
            EXPECT_NE(row.op, AssetOp::whole) << row.name;
        }
    }
    EXPECT_EQ(found, expected);
}

// Files loaded more than once share one extraction; the create operation reads the first two
// entries on its own, and the boot passes over them again.
TEST(AssetCatalogue, FilesWithSeveralRows) {
    struct Case {
        const char* file;
        std::vector<std::string> rows;  // in order; "-" for a row that skips the file
    };
    const Case cases[] = {
        {"loading.png", {"img_loading", "-"}},
        {"loading2.png", {"img_loading2", "-"}},
        {"life.png", {"life_pixels", "img_life"}},
        {"ed_water.png", {"img_ed_water", "img_ed_water_whole"}},
        {"ed_water2.png", {"img_ed_water2", "img_ed_water2_whole"}},
        {"en_boss5b.png", {"img_en_boss5b", "img_en_boss5b_alt"}},
        {"en_boss5d.png", {"img_en_boss5d", "img_en_boss5d_alt"}},
    };
    // Collects the entries of these files so that the final loop can hold every other entry to the
    // one-row rule.
    std::set<int> several;
    for (const Case& c : cases) {
        const int entry = find_entry(c.file);
        several.insert(entry);
        std::vector<std::string> names;
        // rows_of_entry gives the rows in catalogue order; a skip row stands as "-".
        for (const AssetRow* row : rows_of_entry(entry)) {
            names.push_back(row->op == AssetOp::skip ? "-" : row->name);
        }
        EXPECT_EQ(names, c.rows) << c.file;
    }
    const AssetRow& cells = row_named("img_ed_water");
    const AssetRow& whole = row_named("img_ed_water_whole");
    // The first row extracts the file and keeps it, and the second loads it without extracting and
    // then deletes it, so the two share one extraction.
    EXPECT_TRUE(cells.extracts && !cells.deletes);
    EXPECT_TRUE(!whole.extracts && whole.deletes);
    // Every other entry has exactly one row, and that row both extracts and deletes its file.
    for (int e = 0; e < pack_entry_count; ++e) {
        if (several.count(e) != 0) continue;
        const std::vector<const AssetRow*> rows = rows_of_entry(e);
        ASSERT_EQ(rows.size(), 1u) << pack_entries[e].name;
        EXPECT_TRUE(rows[0]->extracts && rows[0]->deletes) << pack_entries[e].name;
    }
}

// ---- Frames ---------------------------------------------------------------------------------

TEST(FrameRun, RowsRunOutAtTheRightEdge) {
    // In the first case 22 frames of 21 px fit in 480 columns (22 × 21 = 462, while a 23rd would
    // end at 483). Frame 21 therefore sits at x = 441, and frame 22 wraps to (0, 21).
    struct Case {
        const char* what;
        int x, y, w, h, frames, bounds_w, bounds_h;
        std::size_t count;                        // rectangles made
        std::vector<std::pair<int, FrameRect>> some;  // frame number and its rectangle
    };
    // From x = 360, frames 28 wide start at 360, 388, 416 and 444; a fifth would end at 500, past
    // 480, so it wraps to (0, 86 + 28). A first frame ending at 490 wraps at once to (0, 10 + 15).
    // A second row at y = 50 would end at 100, past the bound of 60, so only 2 of the 3 frames
    // asked for are made.
    const Case cases[] = {
        {"24 of 21x21 from (0, 0), 480 wide", 0, 0, 21, 21, 24, 480, 200, 24,
         {{0, {0, 0, 21, 21}}, {21, {441, 0, 21, 21}}, {22, {0, 21, 21, 21}}, {23, {21, 21, 21, 21}}}},
        {"a strip from x = 360 goes on at x = 0", 360, 86, 28, 28, 5, 480, 200, 5,
         {{3, {444, 86, 28, 28}}, {4, {0, 114, 28, 28}}}},
        {"the first frame already crosses the edge", 470, 10, 20, 15, 2, 480, 100, 2,
         {{0, {0, 25, 20, 15}}, {1, {20, 25, 20, 15}}}},
        {"30-pixel frames in 100 columns skip the last 10", 0, 0, 30, 10, 4, 100, 20, 4,
         {{1, {30, 0, 30, 10}}, {2, {60, 0, 30, 10}}, {3, {0, 10, 30, 10}}}},
        {"a frame below the bounds stops the run", 0, 0, 50, 50, 3, 100, 60, 2,
         {{1, {50, 0, 50, 50}}}},
        {"one frame as large as the bounds", 0, 0, 320, 240, 1, 320, 240, 1,
         {{0, {0, 0, 320, 240}}}},
    };
    for (const Case& c : cases) {
        const std::vector<FrameRect> rects =
            frame_run(c.x, c.y, c.w, c.h, c.frames, c.bounds_w, c.bounds_h);
        // The count is asserted before rects[n] is indexed, so a short run fails here instead of
        // reading past the end.
        ASSERT_EQ(rects.size(), c.count) << c.what;
        for (const auto& [n, r] : c.some) {
            EXPECT_EQ(rects[n].x, r.x) << c.what << ", frame " << n;
            EXPECT_EQ(rects[n].y, r.y) << c.what << ", frame " << n;
            EXPECT_EQ(rects[n].w, r.w) << c.what << ", frame " << n;
            EXPECT_EQ(rects[n].h, r.h) << c.what << ", frame " << n;
        }
    }
}

// Every frame of every slot lies inside its surface: the atlas or file canvas the builder makes,
// or the run-time image's fixed size.
TEST(FrameRun, EverySlotFitsItsSurface) {
    for (const AssetRow& row : asset_rows) {
        // Sounds, music, calls and skips have no surface, so they are left out.
        if (row.op == AssetOp::call || row.op == AssetOp::skip || row.op == AssetOp::sound ||
            row.op == AssetOp::music) continue;
        const Canvas surface = surface_of(row);
        ASSERT_GT(surface.w, 0) << row.name;
        ASSERT_GT(surface.h, 0) << row.name;
        const std::vector<FrameRect> rects = slot_frames(row);
        // A pixel array yields one rectangle; every other slot yields exactly row.frames
        // rectangles.
        EXPECT_EQ(static_cast<int>(rects.size()), row.op == AssetOp::pixels ? 1 : row.frames)
            << row.name;
        for (const FrameRect& r : rects) {
            // Each rectangle must lie within [0, surface.w] by [0, surface.h]; a frame ending
            // exactly on the edge passes.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= surface.w && r.y + r.h <= surface.h)
                << row.name;
        }
    }
}

TEST(FileCanvas, SizesTheBuilderMakes) {
    struct Case {
        const char* file;
        int w, h;
        std::size_t frames;  // frames painted on it
    };
    // Cells laid side by side set the width: ed_water's 7 frames of 49 px make 343 × 4. The frames
    // painted also count the whole picture (7 + 1), and an .ogg file has a 0 × 0 canvas with no
    // frames.
    const Case cases[] = {
        {"player_atlas_v2.png", 431, 414, 168},  // the 23 frame sets of the side-view image
        {"player_up_atlas_v3.png", 288, 390, 80},
        {"life.png", 112, 39, 1 + 8 + 1},        // img_life itself and the two icon sets
        {"loading.png", 150, 10, 50},
        {"symbols.png", 96 * 11, 14, 96},
        {"ed_water.png", 7 * 49, 4, 7 + 1},      // the whole picture is its seven frames
        {"en_boss5b.png", 8 * 69, 54, 8 + 1},
        {"player_effects.png", 504, 197, 1 + 178},  // strips 3 and 8 end exactly at x = 504
        {"snd_dead.ogg", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const int entry = find_entry(c.file);
        ASSERT_GE(entry, 0) << c.file;
        const Canvas canvas = file_canvas(entry);
        EXPECT_EQ(canvas.w, c.w) << c.file;
        EXPECT_EQ(canvas.h, c.h) << c.file;
        EXPECT_EQ(frames_on_file(entry).size(), c.frames) << c.file;
    }
    // Every entry that is not music or sound must get a canvas of positive size.
    for (int e = 0; e < pack_entry_count; ++e) {
        if (std::string(pack_entries[e].name).ends_with(".ogg")) continue;
        const Canvas canvas = file_canvas(e);
        EXPECT_TRUE(canvas.w > 0 && canvas.h > 0) << pack_entries[e].name;
    }
}

}  // namespace test_asset_catalogue
}  // namespace zv

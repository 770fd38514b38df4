// The area-6 slot tests/levels/data/area6_easy_1p_save_1.dat, written by the game itself when the
// one-player easy game of the area-5 upper route beat the boss and moved on (see the README in
// tests/levels/data/): a full one-player easy record at area 6 before its checkpoint, holding what
// that run carried into area 6 as its state line at update 13545 printed it. Then the slot loaded
// from the title by the built zentrovar_headless, where area 6's script starts its view and its
// music, takes the checkpoint (saving the slot again) and shuts the arena once the run is put at
// those steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "content/slot_fixture.h"
#include "levels/playthrough_run.h"
#include "support/json_reader.h"

namespace zv {
namespace test_area6_slot {

const std::string k_slot_fixture = ZV_SCRIPTS_DIR "/../levels/data/area6_easy_1p_save_1.dat";

TEST(Area6Slot, FixtureHoldsArea6EasyOnePlayerAsTheRunCarriedIt) {
    test::expect_easy_one_player_slot(k_slot_fixture, 6);
    const std::vector<int32_t> words = test::slot_words(k_slot_fixture);
    ASSERT_EQ(words.size(), 48u);
    struct Word {
        const char* what;
        size_t at;
        int32_t value;
    };
    // carried: p1_lives 3, p1_weapon 1, p1_weapon_upgraded 0, p1_score 101035; no checkpoint yet.
    const Word carried[] = {
        {"area-6 checkpoint", 5, 0}, {"player 1's weapon", 11, 1}, {"player 1's rapid flag", 12, 0},
        {"player 1's lives", 13, 3}, {"player 1's score", 14, 101035},
    };
    for (const Word& w : carried) EXPECT_EQ(words[w.at], w.value) << w.what;
}

// The run is put at the checkpoint step 1027 frames into the area, and at the last column's top 80
// updates later; no player is in it (the area's players are placed by their own pass), so the view
// stays where the script and the pokes put it.
TEST(Area6Slot, LoadsIntoArea6WhoseScriptTakesTheCheckpointAndShutsTheArena) {
    test::PackWorkdir workdir;
    ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
    std::filesystem::copy_file(k_slot_fixture, "data/save_1.dat");
    constexpr int k_checkpoint_update = 2520, k_arena_update = 2600;
    std::ofstream("area6.input") << "700 key 13 down\n701 key 13 up\n880 key 13 down\n881 key 13 up\n"
                                 << k_checkpoint_update << " set area_progress 9\n"
                                 << k_arena_update << " set area_progress 11\n"
                                 << k_arena_update << " set camera_x 780\n"
                                 << k_arena_update << " set camera_y 1542.5\n";
    struct Seen {
        int update = -1;
        int level_frame = -1;
    };
    std::map<std::string, Seen> first;  // what first showed, by name
    const auto note = [&](const std::string& what, const test::JsonValue& state) {
        if (first.count(what) != 0) return;
        first[what] = {static_cast<int>(state.at("update").as_int()), static_cast<int>(state.at("level_frame").as_int())};
    };
    std::vector<int32_t> saved;
    test::for_each_state("area6.input", 2900, [&](const test::JsonValue& state) {
        if (state.at("area").as_int() != 6 || state.at("screens").at("status_panel").as_int() != 0) return;
        if (state.at("level_frame").as_int() == 1) {
            EXPECT_EQ(state.at("camera_x").as_number(), 0.0);
            EXPECT_EQ(state.at("camera_y").as_number(), 2760.0);
            EXPECT_EQ(state.at("area_progress").as_int(), 0);
            EXPECT_EQ(state.at("area6_checkpoint").as_int(), 0);
        }
        const std::string music = state.at("music").as_string();
        if (!music.empty()) note(music, state);
        if (state.at("area6_checkpoint").as_int() == 1) {
            note("checkpoint", state);
            if (saved.empty()) saved = test::slot_words("data/save_1.dat");
        }
        if (state.at("area_progress").as_int() == 12 && first.count("arena") == 0) {
            note("arena", state);
            EXPECT_EQ(state.at("camera_y").as_number(), 1543.0) << "then the entrance shakes it";
        }
        const test::JsonValue& kinds = state.at("actors_by_kind");
        if (test::count_in(kinds, "71") > 0) note("boss", state);
    });
    ASSERT_EQ(first.count("music_area_6_intro"), 1u);
    EXPECT_EQ(first["music_area_6_intro"].level_frame, 10);
    ASSERT_EQ(first.count("music_area_6"), 1u);
    EXPECT_EQ(first["music_area_6"].level_frame, 786) << "the loop after the intro, at 60 updates a second";
    ASSERT_EQ(first.count("checkpoint"), 1u);
    EXPECT_EQ(first["checkpoint"].update, k_checkpoint_update);
    ASSERT_EQ(saved.size(), 48u);
    EXPECT_EQ(saved[3], 6) << "the area";
    EXPECT_EQ(saved[5], 1) << "the checkpoint";
    EXPECT_EQ(saved[13], 3) << "player 1's lives, as carried";
    EXPECT_EQ(saved[14], 101035) << "player 1's score";
    ASSERT_EQ(first.count("arena"), 1u);
    EXPECT_EQ(first["arena"].update, k_arena_update);
    ASSERT_EQ(first.count("boss"), 1u);
    EXPECT_EQ(first["boss"].update, k_arena_update + 280) << "the entrance event brings the boss in";
    ASSERT_EQ(first.count("music_boss_2"), 1u);
    EXPECT_EQ(first["music_boss_2"].update, k_arena_update + 290);
}

}  // namespace test_area6_slot
}  // namespace zv

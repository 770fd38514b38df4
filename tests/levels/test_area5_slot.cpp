// The area-5 slot tests/levels/data/area5_easy_1p_save_1.dat (written by the game itself when the
// one-player easy game of the area-4 climb moved on to area 5; see the README in tests/levels/data/)
// loaded from the title by the built zentrovar_headless: area 5 begins with player 1 alone, his
// lives and score as the slot holds them, and the area's script starting its first step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/boot_test_support.h"
#include "content/slot_fixture.h"
#include "support/json_reader.h"
#include "levels/playthrough_run.h"

namespace zv {
namespace test_area5_slot {

using test::JsonValue;

const std::string k_slot_fixture = ZV_SCRIPTS_DIR "/../levels/data/area5_easy_1p_save_1.dat";
constexpr int k_area = 5;
constexpr int k_level_state = 11;
constexpr size_t k_lives_word = 13, k_score_word = 14;

TEST(Area5Slot, FixtureHoldsArea5EasyOnePlayer) { test::expect_easy_one_player_slot(k_slot_fixture, k_area); }

TEST(Area5Slot, LoadsIntoArea5WithItsPlayer) {
    test::PackWorkdir workdir;
    ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
    std::filesystem::copy_file(k_slot_fixture, "data/save_1.dat");
    // Enter on the title opens the slots on slot 1 (load is preselected); Enter on the rested slot reads it.
    std::ofstream("load.input") << "700 key 13 down\n701 key 13 up\n880 key 13 down\n881 key 13 up\n";
    const std::vector<int32_t> words = test::slot_words(k_slot_fixture);

    int first_level_update = -1, progress = 0, players = 0;
    long long lives = -1, score = -1;
    test::for_each_state("load.input", 1700, [&](const JsonValue& state) {
        if (state.at("game_state").as_int() != k_level_state || state.at("screens").at("status_panel").as_int() != 0 ||
            state.at("level_frame").as_int() < 5)
            return;
        if (first_level_update < 0) {
            first_level_update = static_cast<int>(state.at("update").as_int());
            EXPECT_EQ(state.at("area").as_int(), k_area);
            players = static_cast<int>(state.at("players_in_play").as_int());
            score = state.at("carried").at("p1_score").as_int();
        }
        progress = static_cast<int>(state.at("area_progress").as_int());
        if (!state.at("players").items.empty()) lives = state.at("players").items[0].at("lives").as_int();
    });
    ASSERT_GT(first_level_update, 0) << "area 5 never began";
    EXPECT_EQ(players, 1);
    EXPECT_EQ(score, words[k_score_word]);
    EXPECT_EQ(lives, words[k_lives_word]);
    EXPECT_EQ(progress, 1) << "the script's first step";
}

}  // namespace test_area5_slot
}  // namespace zv

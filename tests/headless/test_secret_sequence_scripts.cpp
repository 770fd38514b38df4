// The hidden sequences in the running game, through the built zentrovar_headless from a fresh
// folder holding only the options the scripts are written for: the extra-lives sequence on the
// main menu, then a new game in which player 1 has 40 lives; the stage-select sequence, the start
// area picked on the main menu and a new game started there; the weapon sequence in the pause
// menu, the weapon handed over on resume, and a second pause that opens without the choice until
// the sequence is entered again.
//
// The picture tests/frontend/screenshots/weapon_choice_pause.png (the pause menu offering weapon 3)
// was taken on a clean folder with
//   zentrovar_headless --updates 2411 --input tests/frontend/scripts/weapon_choice_pause.txt
//     --shot 2410:weapon_choice_pause.png
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/boot_test_support.h"
#include "content/options_file.h"
#include "data/globals.h"
#include "data/settings.h"
#include "headless/script_files.h"
#include "shell/base.h"
#include "support/json_reader.h"

namespace zv::headless {
namespace test_secret_sequence_scripts {

using test::JsonValue;

class SequenceScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        write_options();
    }
    void TearDown() override { init_globals(); }

    // The options the scripts are written for, in the fresh folder: the game's own defaults, with
    // player 1 on the keyboard (arrows, S jump, D fire, F charge, Enter pause) at 60 updates a
    // second.
    static void write_options() {
        init_globals();
        set_option_defaults();
        update_rate = 60;
        p1_input_device = 1;
        c_base app;
        write_options_file(app);
        ASSERT_TRUE(std::filesystem::exists("data/options.dat"));
    }

    void play(const char* script, int updates, int from) {
        const std::string options = "--no-render --updates " + std::to_string(updates) + " --state-every 1 --state-from " +
                                    std::to_string(from);
        at = test::run_headless(options, std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/" + script).states;
    }
    long long integer(int u, const char* key) const { return at.at(u).at(key).as_int(); }
    long long step(int u, const char* sequence) const { return at.at(u).at("hidden_sequences").at(sequence).as_int(); }
    // The first update from `from` on at which a level runs in front (no status panel) with a
    // player in it; 0 when none does.
    int first_with_player(int from) const {
        for (auto it = at.lower_bound(from); it != at.end(); ++it) {
            const JsonValue& s = it->second;
            if (s.at("game_state").as_int() == 11 && s.at("screens").at("status_panel").as_int() == 0 &&
                !s.at("players").items.empty())
                return it->first;
        }
        return 0;
    }

    test::PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

// One press every third update from update 650; the last at 683.
constexpr int k_first_press = 650;
constexpr int k_press_spacing = 3;
constexpr int k_last_title_press = 683;

class ExtraLivesScript : public SequenceScript {};

TEST_F(ExtraLivesScript, TheSequenceOnTheMainMenuGivesPlayerOneFortyLives) {
    play("extra_lives_new_game.txt", 2310, 640);
    ASSERT_EQ(integer(646, "title_page"), 0) << "the main menu answers";
    for (int k = 0; k < 11; ++k) {
        const int u = k_first_press + k_press_spacing * k;
        EXPECT_EQ(step(u, "lives"), k + 1) << u;
        EXPECT_EQ(step(u, "window"), 30) << u;
        EXPECT_EQ(step(u + 2, "window"), 28) << u;
    }
    EXPECT_EQ(integer(k_last_title_press - 1, "extra_lives"), 0);
    EXPECT_EQ(integer(k_last_title_press, "extra_lives"), 36);
    EXPECT_EQ(step(k_last_title_press, "lives"), 0) << "the complete sequence starts over";
    EXPECT_EQ(integer(k_last_title_press, "stage_select_active"), 0);
    // The cursor back on new game, and the slots open.
    EXPECT_EQ(integer(699, "title_cursor"), 1);
    EXPECT_EQ(integer(700, "title_page"), 50);

    // The game starts with 4 + 36 lives for player 1, and he drops into area 1 with them.
    const int in_play = first_with_player(2000);
    ASSERT_GT(in_play, 2000);
    EXPECT_EQ(integer(in_play, "area"), 1);
    EXPECT_EQ(at.at(in_play).at("players").items.at(0).at("lives").as_int(), 40);
    EXPECT_EQ(at.at(in_play).at("carried").at("p1_lives").as_int(), 40);
    EXPECT_EQ(integer(2310, "extra_lives"), 36) << "kept until the next title";
}

class StageSelectScript : public SequenceScript {};

TEST_F(StageSelectScript, TheSequenceOnTheMainMenuLetsPlayerOnePickTheStartArea) {
    play("stage_select_new_game.txt", 2040, 640);
    for (int k = 0; k < 11; ++k) {
        const int u = k_first_press + k_press_spacing * k;
        EXPECT_EQ(step(u, "stage"), k + 1) << u;
    }
    EXPECT_EQ(integer(k_last_title_press - 1, "stage_select_active"), 0);
    EXPECT_EQ(integer(k_last_title_press, "stage_select_active"), 1);
    EXPECT_EQ(step(k_last_title_press, "stage"), 0) << "the complete sequence starts over";
    EXPECT_EQ(integer(k_last_title_press, "extra_lives"), 0);

    // Right and left on the main menu move the start area between 1 and 7.
    const std::map<int, int> areas = {{685, 1}, {686, 2}, {689, 3}, {692, 2}, {695, 3}, {698, 4}, {701, 5},
                                      {704, 6}, {707, 7}, {710, 7}, {716, 7}, {719, 7}, {720, 6}, {723, 5},
                                      {726, 4}, {729, 3}, {739, 3}};
    for (const auto& [u, area] : areas) EXPECT_EQ(integer(u, "start_area"), area) << u;
    EXPECT_EQ(integer(739, "title_cursor"), 1);
    EXPECT_EQ(integer(740, "title_page"), 50);

    // The new game begins in area 3.
    const int in_play = first_with_player(1900);
    ASSERT_GT(in_play, 1900);
    EXPECT_EQ(integer(in_play, "area"), 3);
    EXPECT_EQ(at.at(in_play).at("players").items.at(0).at("lives").as_int(), 4);
}

class WeaponChoiceScript : public SequenceScript {};

TEST_F(WeaponChoiceScript, TheSequenceInThePauseOffersTheWeaponsForThatPauseOnly) {
    play("weapon_choice_pause.txt", 2560, 2340);
    const auto weapon = [&](int u) { return at.at(u).at("players").items.at(0).at("weapon").as_int(); };
    ASSERT_EQ(integer(2349, "paused"), 0);
    ASSERT_EQ(weapon(2349), 1);
    ASSERT_EQ(integer(2350, "paused"), 1);

    // The first pause: the sequence's presses count from the menu's 11th update.
    for (int k = 0; k < 8; ++k) {
        const int u = 2365 + k_press_spacing * k;
        EXPECT_EQ(step(u, "weapon"), k + 1) << u;
        EXPECT_EQ(step(u, "window"), 30) << u;
    }
    EXPECT_EQ(integer(2388, "weapon_cheat_active"), 0);
    EXPECT_EQ(integer(2389, "weapon_cheat_active"), 1);
    EXPECT_EQ(step(2389, "weapon"), 0);
    for (int u = 2350; u < 2420; ++u) {
        EXPECT_EQ(integer(u, "pause_menu_item"), 0) << u;
        EXPECT_EQ(step(u, "lives") + step(u, "stage"), 0) << "the title's sequences sleep in the pause, " << u;
    }
    EXPECT_EQ(integer(2419, "weapon_cheat_active"), 1);

    // Resume with weapon 3 chosen: player 1 takes it and the choice is gone.
    EXPECT_EQ(integer(2420, "paused"), 0);
    EXPECT_EQ(weapon(2420), 3);
    for (int u = 2420; u < 2494; ++u) EXPECT_EQ(integer(u, "weapon_cheat_active"), 0) << u;

    // The second pause opens without it; right chooses nothing until the sequence is in again.
    EXPECT_EQ(integer(2450, "paused"), 1);
    EXPECT_EQ(integer(2494, "weapon_cheat_active"), 1);
    EXPECT_EQ(integer(2509, "paused"), 1);
    EXPECT_EQ(integer(2510, "paused"), 0);
    EXPECT_EQ(weapon(2510), 2) << "the second choice starts again from weapon 1";
    EXPECT_EQ(integer(2510, "weapon_cheat_active"), 0);
    EXPECT_EQ(integer(2560, "weapon_cheat_active"), 0);
}

}  // namespace test_secret_sequence_scripts
}  // namespace zv::headless

// The start of a game from the menu: the slot list closing onto the player set-up or the main
// menu, the countdown on the start page, the slot read twice for a load, a resumed online slot
// parked for the lobby panel, and the first status panel.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/save_slots.h"
#include "frontend/menu_input.h"
#include "frontend/status_panel.h"
#include "frontend/lobby_screens.h"
#include "levels/area_scripts.h"
#include "menu_test_support.h"
#include "shell/game_flow.h"

namespace zv {
namespace test_game_start {

class GameStart : public test::MenuWorld {
protected:
    void SetUp() override {
        test::MenuWorld::SetUp();
        music_title = std::make_shared<c_Sound>();
        game_state = 0;
        saved_extra_lives = 0;
    }
    // The run statistics a new game clears, all set to something.
    static std::vector<int*> statistics() {
        return {&death_count,    &player_died,    &weapon_changed, &pickups_area1,    &pickups_area2,  &pickups_area3,
                &pickups_area4,  &pickups_area5,  &pickups_area6a, &pickups_area6b,   &pickups_area7a, &pickups_area7b,
                &shot_fired,     &area2_event_done, &spitter_emerged, &p1_sheet_variant, &p2_sheet_variant,
                &area7_checkpoint, &area6_checkpoint, &slot_is_netplay};
    }
    // Runs the start step until the start page has counted to `frames`.
    void count_to(int frames) {
        intro->page = 20;
        while (intro->start_frames < frames) start_game_from_menu(app);
    }
    // A slot holding a one-player game in area 4 with values of its own.
    void save_game(int slot, int netplay, int role) {
        current_area = 4;
        player_count = 1;
        players_in_play = 1;
        p1_lives = 7;
        p1_weapon = 3;
        p1_weapon_upgraded = 1;
        p1_score = 42000;
        p1_next_life_step = 2;
        extra_lives = 2;
        alt_sprites = 0;
        additive_effects = 0;
        slot_is_netplay = netplay;
        app.lobby_role = role;
        app.partner_name = u"Ana";
        write_save_slot(app, save_slot_path(slot), u"full");
        app.lobby_role = 0;
        app.partner_name = String();
        // The title's own values, which the read must replace.
        current_area = 1;
        p1_lives = 0;
        p1_weapon = 0;
        p1_weapon_upgraded = 0;
        p1_score = 0;
        p1_next_life_step = 9;
        extra_lives = 0;
        slot_is_netplay = 0;
        alt_sprites = 1;
        additive_effects = 1;
    }
};

// The slot pages wait for the carousel: nothing happens before it has slid away.
TEST_F(GameStart, NothingOnTheSlotPagesBeforeTheListHasGone) {
    struct Case {
        int page;
        int choice;
    };
    for (const Case& c : std::vector<Case>{{51, 1}, {51, 0}, {52, 1}, {52, 0}}) {
        for (int phase = 0; phase <= 4; ++phase) {
            SCOPED_TRACE("page " + std::to_string(c.page) + " choice " + std::to_string(c.choice) + " phase " +
                         std::to_string(phase));
            intro->page = c.page;
            intro->main_choice = c.choice;
            intro->start_frames = 0;
            slot_list_phase = phase;
            player_count = 2;
            death_count = 5;
            start_game_from_menu(app);
            EXPECT_EQ(intro->page, c.page);
            EXPECT_EQ(slot_list_phase, phase);
            EXPECT_EQ(player_count, 2);
            EXPECT_EQ(death_count, 5);
            EXPECT_EQ(intro->start_frames, 0);
        }
    }
}

TEST_F(GameStart, ANewGameOpensThePlayerCountWithTheRunCleared) {
    auto players = dialog(10, 0, false);
    players->frame = 3;
    auto other = dialog(11, 0, false);
    for (int* value : statistics()) *value = 3;
    player_count = 2;
    app.lobby_role = 1;
    app.netplay_load_action = 2;
    app.partner_name = u"Ana";
    intro->page = 51;
    intro->main_choice = 1;
    slot_list_phase = 5;
    start_game_from_menu(app);
    EXPECT_EQ(intro->page, 10);
    EXPECT_EQ(slot_list_phase, 0);
    EXPECT_EQ(player_count, 1);
    for (int* value : statistics()) EXPECT_EQ(*value, 0);
    EXPECT_EQ(app.lobby_role, 0);
    EXPECT_EQ(app.netplay_load_action, 0);
    EXPECT_EQ(app.partner_name, u"");
    EXPECT_EQ(players->timer, 1);
    EXPECT_EQ(players->frame, 0);
    EXPECT_EQ(other->timer, 0);
    EXPECT_EQ(intro->start_frames, 0);
}

TEST_F(GameStart, LeavingTheSlotsBackwardsReturnsToTheMainMenu) {
    intro->page = 52;
    intro->main_choice = 0;
    intro->start_frames = 7;
    intro->backdrop_offset = 0;
    current_slot = 5;
    player_count = 2;
    proceed_choice = u"proceed";
    music_fade = 20.0f;
    slot_list_phase = 5;
    start_game_from_menu(app);
    EXPECT_EQ(intro->page, 0);
    EXPECT_EQ(intro->start_frames, 0);
    EXPECT_EQ(intro->backdrop_offset, 243);
    EXPECT_EQ(current_slot, 1);
    EXPECT_EQ(player_count, 1);
    EXPECT_EQ(slot_list_phase, 0);
    EXPECT_EQ(proceed_choice, u"cancel");
    EXPECT_FLOAT_EQ(music_fade, music_fade_full);
}

// A confirmed load goes straight to the start page, which counts from the same update; page 19
// becomes 20 the same way.
TEST_F(GameStart, TheStartPageCounts) {
    struct Case {
        int page;
        int choice;
        int phase;
        int want_page;
        int want_frames;
    };
    for (const Case& c : std::vector<Case>{{51, 0, 5, 20, 1}, {19, 1, 0, 20, 1}, {20, 1, 0, 20, 1}, {42, 0, 0, 42, 0}}) {
        SCOPED_TRACE(c.page);
        intro->page = c.page;
        intro->main_choice = c.choice;
        intro->start_frames = 0;
        slot_list_phase = c.phase;
        start_game_from_menu(app);
        EXPECT_EQ(intro->page, c.want_page);
        EXPECT_EQ(intro->start_frames, c.want_frames);
    }
}

// A new game starts at 50 without a save: four lives plus the extra ones, the first weapon, the
// kept scores of the last finished game taken once, and a panel that asks the two questions.
TEST_F(GameStart, ANewGameStartsAtFiftyWithTheKeptScoresOnce) {
    struct Case {
        int players;
        int kept_p1_step, kept_p2_step;
        int want_p1_step, want_p2_step;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 0, 1, 1}, {2, 5, 0, 5, 1}, {2, 0, 3, 1, 3}}) {
        SCOPED_TRACE(std::to_string(c.players) + " players, steps " + std::to_string(c.kept_p1_step) + " " +
                     std::to_string(c.kept_p2_step));
        init_globals();
        create_entity_lists();
        game_state = 0;
        intro = std::make_shared<c_Intro>();
        intro_list->add_last(intro);
        current_intro = intro;
        intro->main_choice = 1;
        player_count = c.players;
        extra_lives = 2;
        any_save_exists = 1;  // a used slot was overwritten: the new game has no save
        p1_weapon = p2_weapon = 4;
        p1_weapon_upgraded = p2_weapon_upgraded = 1;
        p2_lives = 9;
        app.kept_p1_score = 1500;
        app.kept_p2_score = 700;
        app.kept_p1_life_step = c.kept_p1_step;
        app.kept_p2_life_step = c.kept_p2_step;
        count_to(49);
        EXPECT_EQ(game_state, 0);
        EXPECT_EQ(status_panel_list->count(), 0);
        start_game_from_menu(app);

        EXPECT_EQ(game_state, 11);
        ASSERT_EQ(status_panel_list->count(), 1);
        EXPECT_TRUE(current_status_panel->visible) << "the questions are asked";
        EXPECT_EQ(intro_list->count(), 0);
        EXPECT_EQ(any_save_exists, 0);
        EXPECT_EQ(players_in_play, c.players);
        EXPECT_EQ(p1_lives, 6);
        EXPECT_EQ(p1_weapon, 1);
        EXPECT_EQ(p1_weapon_upgraded, 0);
        EXPECT_EQ(p2_lives, c.players == 2 ? 6 : 0);
        EXPECT_EQ(p2_weapon, c.players == 2 ? 1 : 4) << "one player leaves player 2's weapon alone";
        EXPECT_EQ(p2_weapon_upgraded, 0);
        EXPECT_EQ(p1_score, 1500);
        EXPECT_EQ(p2_score, 700);
        EXPECT_EQ(p1_next_life_step, c.want_p1_step);
        EXPECT_EQ(p2_next_life_step, c.want_p2_step);
        EXPECT_EQ(app.kept_p1_score, 0);
        EXPECT_EQ(app.kept_p2_score, 0);
        EXPECT_EQ(app.kept_p1_life_step, 0);
        EXPECT_EQ(app.kept_p2_life_step, 0);

        // The next new game finds nothing kept.
        intro = std::make_shared<c_Intro>();
        intro_list->add_last(intro);
        current_intro = intro;
        intro->main_choice = 1;
        count_to(50);
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(p2_score, 0);
        EXPECT_EQ(p1_next_life_step, 1);
    }
}

// A load reads the slot at 10 and again at 50; what the game starts with is the file's, not the
// defaults of a new game, and its panel asks nothing.
TEST_F(GameStart, ALoadReadsTheSlotAtTenAndFiftyAndKeepsTheFilesValues) {
    save_game(3, 0, 0);
    current_slot = 3;
    any_save_exists = 1;
    intro->main_choice = 0;
    count_to(9);
    EXPECT_EQ(current_area, 1);
    start_game_from_menu(app);  // 10
    EXPECT_EQ(current_area, 4);
    EXPECT_EQ(extra_lives, 2);
    EXPECT_EQ(p1_score, 42000);
    // What the title does in between is overwritten by the second read.
    current_area = 2;
    p1_score = 1;
    count_to(49);
    EXPECT_EQ(current_area, 2);
    start_game_from_menu(app);  // 50
    EXPECT_EQ(game_state, 11);
    ASSERT_EQ(status_panel_list->count(), 1);
    EXPECT_FALSE(current_status_panel->visible);
    EXPECT_EQ(current_area, 4);
    EXPECT_EQ(p1_lives, 7);
    EXPECT_EQ(p1_weapon, 3);
    EXPECT_EQ(p1_weapon_upgraded, 1);
    EXPECT_EQ(p1_score, 42000);
    EXPECT_EQ(p1_next_life_step, 2);
    EXPECT_EQ(extra_lives, 2);
    EXPECT_EQ(alt_sprites, 0);
    EXPECT_EQ(additive_effects, 0);
    EXPECT_EQ(any_save_exists, 1);
}

// A damaged slot (negative score and lives, a weapon and counts the game has none of) starts a
// game whose panel only has digit and weapon frames to show.
TEST_F(GameStart, ADamagedSlotStartsWithNumbersThePanelCanShow) {
    save_game(4, 0, 0);
    std::vector<uint8_t> bytes;
    {
        std::ifstream in("data/save_4.dat", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GE(bytes.size(), 192u);
    const auto put_word = [&](int word, int32_t value) {
        for (int b = 0; b < 4; ++b) bytes[static_cast<size_t>((word - 1) * 4 + b)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    };
    put_word(7, 3);    // player count
    put_word(8, -1);   // players in play
    put_word(12, 9);   // p1 weapon
    put_word(14, -2);  // p1 lives
    put_word(15, -5);  // p1 score
    put_word(19, 0);   // p2 weapon
    put_word(22, -7);  // p2 score
    {
        std::ofstream out("data/save_4.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    current_slot = 4;
    any_save_exists = 1;
    intro->main_choice = 0;
    count_to(50);
    ASSERT_EQ(status_panel_list->count(), 1);
    EXPECT_EQ(player_count, 1);
    EXPECT_EQ(players_in_play, 1);
    EXPECT_EQ(p1_weapon, 1);
    EXPECT_EQ(p2_weapon, 1);
    EXPECT_EQ(p1_lives, 0);
    c_sov::update();
    const c_sov& panel = *current_status_panel;
    EXPECT_EQ(panel.p1_score_text, u"000000000");
    EXPECT_EQ(panel.p2_score_text, u"000000000");
    EXPECT_EQ(panel.p1_lives_text, u"00");
    for (int d : panel.p1_score_digits) EXPECT_EQ(d, 10);
    for (int d : panel.p1_lives_digits) EXPECT_EQ(d, 10);
}

// A slot that cannot be read at 10 leaves any_save_exists at 0: the game starts as one without a
// save, with the questions and the kept scores.
TEST_F(GameStart, AnUnreadableSlotStartsAsAGameWithoutASave) {
    current_slot = 6;  // no file
    any_save_exists = 1;
    intro->main_choice = 0;
    app.kept_p1_score = 900;
    extra_lives = 3;
    count_to(10);
    EXPECT_EQ(any_save_exists, 0);
    EXPECT_EQ(extra_lives, 0);
    count_to(50);
    ASSERT_EQ(status_panel_list->count(), 1);
    EXPECT_TRUE(current_status_panel->visible);
    EXPECT_EQ(p1_lives, 4);
    EXPECT_EQ(p1_score, 900);
}

// An online slot is resumed through the lobby panel: the countdown is parked at 11 on page 42 and
// never reaches 50 by itself.
TEST_F(GameStart, AnOnlineSlotWaitsAtElevenOnPage42) {
    struct Case {
        int role;
        int net_state;
        const char16_t* message;
    };
    for (const Case& c : std::vector<Case>{{1, 19, u"Creating lobby..."}, {2, 20, u"Searching..."}}) {
        SCOPED_TRACE(c.role);
        init_globals();
        create_entity_lists();
        game_state = 0;
        intro = std::make_shared<c_Intro>();
        intro_list->add_last(intro);
        current_intro = intro;
        auto lobby = dialog(16, 0, false);
        lobby->x = 53.0f;
        auto other = dialog(10, 0, false);
        save_game(2, 1, c.role);
        current_slot = 2;
        any_save_exists = 1;
        intro->main_choice = 0;
        intro->joining = intro->host_ready = intro->client_ready = true;
        packet_arrived = 1;
        netplay_selected = 0;
        count_to(10);
        EXPECT_EQ(intro->page, 42);
        EXPECT_EQ(intro->start_frames, 11);
        EXPECT_EQ(intro->net_state, c.net_state);
        EXPECT_EQ(intro->net_message, c.message);
        EXPECT_FALSE(intro->joining);
        EXPECT_FALSE(intro->host_ready);
        EXPECT_FALSE(intro->client_ready);
        EXPECT_EQ(packet_arrived, 0);
        EXPECT_EQ(netplay_selected, 1);
        EXPECT_FLOAT_EQ(lobby->x, -490.0f);
        EXPECT_EQ(lobby->timer, 3);
        EXPECT_EQ(other->timer, 0);
        for (int i = 0; i < 100; ++i) start_game_from_menu(app);
        EXPECT_EQ(intro->start_frames, 11);
        EXPECT_EQ(status_panel_list->count(), 0);
        EXPECT_EQ(game_state, 0);
        netplay_selected = 0;
    }
}

}  // namespace test_game_start
}  // namespace zv

// The title menu's page machine: what one press does on each page of the main menu, the save
// slots, the game set-up and the quit question, including the confirms that cross several pages at
// once and the automatic steps after them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/save_slots.h"
#include "data/progress.h"
#include "data/settings.h"
#include "frontend/character_screens.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_input.h"
#include "menu_test_support.h"
#include "shell/game_flow.h"

namespace zv {
namespace test_menu_pages {

using test::menu_sounds_heard;

// Adds nothing to test::MenuWorld, so every test here starts from and ends in that fixture's
// world; the table-driven tests below also call SetUp and TearDown themselves around each case.
class MenuPages : public test::MenuWorld {};

// ---- Main menu cursor ----------------------------------------------------------------------------

struct CursorCase {
    const char* name;
    // Copied into any_save_exists; with 0 the cursor cannot climb above row 1, as the "up stops at
    // new game without a save" case shows, while with 1 it reaches row 0.
    int any_save;
    // Copied into intro->main_locked; any non-zero value keeps the cursor on its start row in both
    // directions.
    int locked;
    // The row intro->main_choice holds before the press; the cases use 0 for load and 4 for quit,
    // with down stopping at 4 and up stopping at 0.
    int start;
    bool down;  // else up
    int expected;
};

// Each case is traced through one press, e.g. up from row 1 ends at 0 with a save but stays at 1
// without one, and the page must stay 0 in every case.
TEST_F(MenuPages, TheMainCursorStaysWithinTheItemsOnOffer) {
    const CursorCase cases[] = {
        {"down from new game", 0, 0, 1, true, 2},
        {"down stops at quit", 0, 0, 4, true, 4},
        {"up reaches load with a save", 1, 0, 1, false, 0},
        {"up stops at new game without a save", 0, 0, 1, false, 1},
        {"up stops at load", 1, 0, 0, false, 0},
        {"locked by the options list: down", 0, 1, 2, true, 2},
        {"locked by the options list: up", 1, 1, 2, false, 2},
    };
    for (const CursorCase& c : cases) {
        // A fresh world for each case, paired with the TearDown at the loop's end, so one case's
        // cursor, locks or saves never carry into the next.
        SetUp();
        any_save_exists = c.any_save;
        intro->main_locked = c.locked;
        intro->main_choice = c.start;
        press(c.down ? held_p1_key_down : held_p1_key_up);
        EXPECT_EQ(intro->main_choice, c.expected) << c.name;
        EXPECT_EQ(intro->page, 0) << c.name;
        TearDown();
    }
}

// With the default input device a pad press leaves the cursor on row 1; only after p1_input_device
// is set to 2 does the same press move it to row 2.
TEST_F(MenuPages, APadMovesTheCursorOnlyWhilePlayerOnePlaysOnAPad) {
    press(held_p1_pad_down);
    EXPECT_EQ(intro->main_choice, 1) << "keyboard player";
    p1_input_device = 2;
    press(held_p1_pad_down);
    EXPECT_EQ(intro->main_choice, 2);
}

TEST_F(MenuPages, AHeldKeyMovesTheCursorOnlyOnItsFirstUpdate) {
    // A value of 2 stands for a key already held before this update, so the update without a fresh
    // press must leave the cursor on row 1.
    held_p1_key_down = 2;
    update_without_press();
    EXPECT_EQ(intro->main_choice, 1);
}

// From row 3 a down press reaches quit; notice 5 at y 186 is closed with notice 6 (timer and frame
// back to 0), while the second half shows notice 5 at y 213 keeping timer 1.
TEST_F(MenuPages, GoingDownToQuitClosesTheOptionsNoticesAndNoticeFiveOnlyAtItsLowPlace) {
    auto n6 = dialog(6, 5);
    auto n5 = dialog(5, 5);
    n5->y = 186.0f;
    n6->frame = 3;
    intro->main_choice = 3;
    press(held_p1_key_down);
    EXPECT_EQ(n6->timer, 0);
    EXPECT_EQ(n6->frame, 0);
    EXPECT_EQ(n5->timer, 0);

    // Starts a new world for the contrasting case, so the dialogs made above cannot affect it.
    SetUp();
    auto high = dialog(5, 5);
    high->y = 213.0f;
    intro->main_choice = 3;
    press(held_p1_key_down);
    EXPECT_EQ(high->timer, 1);
}

// ---- Confirm and back, page by page ----------------------------------------------------------------

struct PageCase {
    const char* name;
    int page;
    int main_choice;
    std::function<void()> arrange;  // state before the press
    bool back;                      // back (player 1's pad fire), else confirm (player 1's pause key)
    int expected_page;
    // Compared with the size of menu_sounds_heard after the press, so 0 means the press made no
    // menu sound at all.
    int expected_sounds;
    std::function<void()> check;  // effects beyond the page
};

TEST_F(MenuPages, EachPressMovesThePageItsItemOrPageSays) {
    // Declared outside the table so the lambdas can capture them by reference; they are only
    // filled at the top of each loop pass, before arrange and check run, so each lambda sees that
    // pass's dialogs.
    std::shared_ptr<c_med> d9, d10, d11, d12, d13, d14, d16;
    // Refilled by slot_cards for each case, for the same reason as the dialog pointers.
    std::vector<std::shared_ptr<c_med>> cards;
    const PageCase cases[] = {
        {"new game from the main menu goes to the slots", 0, 1, [] {}, false, 50, 1,
         [&] {
             EXPECT_EQ(cards[0]->i3, 1);
             EXPECT_TRUE(std::filesystem::exists("graphics.ini"));
             EXPECT_TRUE(std::filesystem::exists("data/options.dat"));
         }},
        {"load from the main menu goes to the first used slot", 0, 0,
         [] {
             // Load searches upward from current_slot 2: slot 1 is below the start, so the first
             // used slot found is 5.
             current_slot = 2;
             slot_used_1 = slot_used_5 = true;
         },
         false, 50, 1, [] { EXPECT_EQ(current_slot, 5); }},
        {"load with no used slot from 2 upward starts at 1", 0, 0,
         [] {
             // With only slot 1 used, nothing is found from 2 upward and the cursor lands on slot
             // 1.
             current_slot = 2;
             slot_used_1 = true;
         },
         false, 50, 1, [] { EXPECT_EQ(current_slot, 1); }},
        {"a slot confirm at timer 60 is too early", 50, 1, [] { slot_menu_timer = 60; }, false, 50, 0, [] {}},
        {"new game on an empty slot at timer 61", 50, 1, [] { slot_menu_timer = 61; }, false, 51, 1,
         [&] { EXPECT_EQ(cards[1]->i3, 2); }},
        {"new game on a used slot asks to overwrite", 50, 1,
         [] {
             // any_save_exists makes the chosen slot count as used, so new game asks to overwrite:
             // page 22, no sound, dialog 14 opened.
             slot_menu_timer = 61;
             any_save_exists = 1;
         },
         false, 22, 0, [&] { EXPECT_EQ(d14->timer, 1); }},
        {"load at timer 61", 50, 0, [] { slot_menu_timer = 61; }, false, 51, 1, [&] { EXPECT_EQ(cards[2]->i3, 2); }},
        {"cancel the overwrite", 23, 1, [] { proceed_choice = u"cancel"; }, false, 24, 0,
         [&] { EXPECT_EQ(d14->timer, 0); }},
        {"player count 1 goes on to the looks in one press", 10, 1,
         [&] {
             // One player and dialog 11 reset to 0, so one confirm passes page 10 straight to 12
             // and writes colours 9 and 3 and both sheet variants 0, each differing from the
             // defaults set in the loop.
             player_count = 1;
             d11->timer = 0;
             d11->i7 = 0;
         },
         false, 12, 1,
         [&] {
             EXPECT_EQ(d11->timer, 1);
             EXPECT_EQ(netplay_selected, 0);
             EXPECT_EQ(p1_colour_1, 9);
             EXPECT_EQ(p2_colour_4, 3);
             EXPECT_EQ(p1_sheet_variant, 0);
             EXPECT_EQ(p2_sheet_variant, 0);
         }},
        {"player count 3 is the online lobby", 10, 1, [] { player_count = 3; }, false, 41, 1,
         [&] {
             EXPECT_EQ(netplay_selected, 1);
             EXPECT_EQ(d16->timer, 1);
         }},
        {"player count waits for its dialog", 10, 1,
         [&] {
             // With dialog 10's i7 at 0 the confirm is ignored: the page stays 10 and no sound
             // plays.
             player_count = 1;
             d10->i7 = 0;
         },
         false, 10, 0, [] {}},
        {"one player's look goes straight on", 12, 1,
         [] {
             // A single player's look confirm skips the wait for player 2, going to page 14 and
             // setting both setup_look_done and ach_select_human to 1.
             player_count = 1;
             p1_sheet_variant = 2;
         },
         false, 14, 1,
         [] {
             EXPECT_EQ(setup_look_done, 1);
             EXPECT_EQ(ach_select_human, 1);
         }},
        {"two players: the look waits for player 2", 12, 1, [] { player_count = 2; }, false, 13, 1,
         [] { EXPECT_EQ(ach_select_human, 0); }},
        {"two players: player 2 confirmed first", 12, 1,
         [] {
             // Player 2 has already confirmed, so player 1's confirm completes the pair and goes
             // on to page 14.
             player_count = 2;
             setup_look_done_p2 = 1;
         },
         false, 14, 1, [] {}},
        {"one player's colours go straight on", 16, 1, [] { player_count = 1; }, false, 26, 1,
         [] { EXPECT_EQ(setup_colours_done, 1); }},
        {"difficulty confirmed", 28, 1, [] {}, false, 29, 1, [] { EXPECT_EQ(difficulty_confirmed, 1); }},
        {"the lobby page opens the lobby panel", 41, 1, [&] { d16->timer = 0; }, false, 41, 0,
         [&] { EXPECT_EQ(d16->timer, 1); }},
        {"quit from the main menu asks", 0, 4,
         [&] {
             // Dialog 9 starts closed, so the quit confirm must open it (timer 1) and move to page
             // 7 without a sound.
             d9->timer = 0;
             d9->i7 = 0;
         },
         false, 7, 0,
         [&] { EXPECT_EQ(d9->timer, 1); }},
        {"the quit question open 10 updates does not answer", 7, 4, [&] { d9->i7 = 10; }, false, 7, 0, [] {}},
        {"NO after 11 updates goes back", 7, 4, [&] { d9->i7 = 11; }, false, 0, 0,
         [&] { EXPECT_EQ(d9->timer, 0); }},
        {"the capture page takes no confirm", 4, 4, [] {}, false, 4, 0, [] {}},
        {"back from the player count", 10, 1, [] { player_count = 2; }, true, 43, 0,
         [&] {
             // Back from page 10 with the backdrop in place goes to page 43, clears the player
             // count, and zeroes dialog 10's timer and frame and its i18, which starts at 5.
             EXPECT_EQ(player_count, 0);
             EXPECT_EQ(d10->timer, 0);
             EXPECT_EQ(d10->frame, 0);
             EXPECT_EQ(d10->i18, 0);
         }},
        {"back from the player count before the backdrop is in", 10, 1, [this] { intro->backdrop_offset = 0; },
         true, 10, 0, [] {}},
        {"back from the look", 13, 1, [] {}, true, 44, 0, [&] { EXPECT_EQ(d11->timer, 0); }},
        {"back from the colours", 17, 1, [] {}, true, 45, 0,
         [&] {
             // Back from the colours closes dialog 12, clears i21 and i7 on dialogs 11 and 12, and
             // reopens dialog 11 (timer 1) on page 45.
             EXPECT_EQ(d12->timer, 0);
             EXPECT_EQ(d12->i21, 0);
             EXPECT_EQ(d12->i7, 0);
             EXPECT_EQ(d11->i21, 0);
             EXPECT_EQ(d11->i7, 0);
             EXPECT_EQ(d11->timer, 1);
             EXPECT_EQ(d13->i7, 0);
         }},
        {"back from the difficulty", 28, 1, [] {}, true, 46, 0,
         [&] {
             EXPECT_EQ(d13->timer, 0);
             EXPECT_EQ(d12->i7, 0);
         }},
        {"back from the difficulty before its dialog opened", 28, 1, [&] { d13->i7 = 0; }, true, 28, 0,
         [&] {
             // With dialog 13's i7 at 0 the back press leaves the page at 28 and dialog 13 open.
             EXPECT_EQ(d13->timer, 1);
             EXPECT_EQ(d12->i7, 0);
         }},
        {"back from the slots at timer 61", 50, 1, [] { slot_menu_timer = 61; }, true, 52, 0,
         [&] { EXPECT_EQ(cards[0]->i3, 2); }},
        {"back from the slots at timer 60", 50, 1, [] { slot_menu_timer = 60; }, true, 50, 0,
         [&] { EXPECT_EQ(cards[0]->i3, 0); }},
    };
    for (const PageCase& c : cases) {
        SetUp();
        d9 = dialog(9, 20);
        d10 = dialog(10, 20);
        d11 = dialog(11, 20);
        d12 = dialog(12, 20);
        d13 = dialog(13, 20);
        // Dialogs 14 and 16 are made with 0 and false rather than 20; the cases that open them
        // expect their timer to read 1 after the press.
        d14 = dialog(14, 0, false);
        d16 = dialog(16, 0, false);
        // Non-zero starting values, so that the back cases can show them being zeroed.
        d10->i18 = 5;
        d11->i21 = d12->i21 = d13->i21 = 1;
        cards = slot_cards();
        intro->page = c.page;
        intro->main_choice = c.main_choice;
        // Every case starts with the backdrop at -30; only the case that sets it to 0 shows a back
        // press ignored before the backdrop is in.
        intro->backdrop_offset = -30;
        // Values that differ from the 9, 3 and 0 written by a one-player confirm, so the check can
        // see them change.
        p1_colour_1 = 1;
        p2_colour_4 = 0;
        p1_sheet_variant = p2_sheet_variant = 1;
        // Runs after the shared defaults so a case can override any of them.
        c.arrange();
        press(c.back ? held_p1_pad_fire : held_p1_key_pause);
        EXPECT_EQ(intro->page, c.expected_page) << c.name;
        EXPECT_EQ(static_cast<int>(menu_sounds_heard.size()), c.expected_sounds) << c.name;
        c.check();
        TearDown();
    }
}

TEST_F(MenuPages, ProceedEmptiesTheChosenSlotAtOnce) {
    auto d14 = dialog(14, 20);
    auto cards = slot_cards();
    current_slot = 3;
    slot_used_3 = true;
    any_save_exists = 1;
    write_save_slot(app, save_slot_path(3), u"full");
    // Measured before the press, so the later comparison shows the proceed rewrote the slot file
    // shorter at once.
    const auto full_size = std::filesystem::file_size("data/save_3.dat");
    intro->page = 23;
    proceed_choice = u"proceed";
    press(held_p1_key_pause);
    EXPECT_EQ(intro->page, 51);
    EXPECT_EQ(d14->timer, 0);
    EXPECT_EQ(cards[3]->i3, 2);
    EXPECT_EQ(menu_sounds_heard.size(), 1u);
    EXPECT_LT(std::filesystem::file_size("data/save_3.dat"), full_size);
    read_save_slot(app, save_slot_path(3), u"short");
    EXPECT_EQ(any_save_exists, 0);
}

TEST_F(MenuPages, ACardAlreadySlidingTakesNoSecondCommand) {
    auto cards = slot_cards();
    // Card 0 is already at 1; back at timer 61 would otherwise set it to 2, as the page table
    // shows, but here only card 1 takes the command.
    cards[0]->i3 = 1;
    intro->page = 50;
    slot_menu_timer = 61;
    press(held_p1_pad_fire);
    EXPECT_EQ(cards[0]->i3, 1);
    EXPECT_EQ(cards[1]->i3, 2);
}

TEST_F(MenuPages, BackOnTheKeyboardIsEscapeWhateverTheBindings) {
    auto cards = slot_cards();
    intro->page = 50;
    slot_menu_timer = 61;
    fw_input_inject_key(256, true);  // the window's Escape key
    update_without_press();
    // Released after the update so no later update sees Escape still held.
    fw_input_inject_key(256, false);
    EXPECT_EQ(intro->page, 52);
}

TEST_F(MenuPages, PlayerTwosPadFireIsBackOnlyInATwoPlayerSetUp) {
    dialog(11, 20);
    intro->page = 12;
    // With one player, player 2's pad fire is ignored on page 12; after switching to two players
    // the same press goes back to page 44.
    player_count = 1;
    press(held_p2_pad_fire);
    EXPECT_EQ(intro->page, 12);
    player_count = 2;
    press(held_p2_pad_fire);
    EXPECT_EQ(intro->page, 44);
}

// ---- Automatic steps after the input ---------------------------------------------------------------

struct StepCase {
    const char* name;
    int page;
    int players;
    int p1_done;
    int p2_done;
    int expected;
    int opened_dialog;  // -1 none
};

TEST_F(MenuPages, TheSetUpPagesStepOnByThemselves) {
    const StepCase cases[] = {
        {"look page, one player", 13, 1, 1, 0, 14, -1},
        {"look page, two players, only player 1", 13, 2, 1, 0, 13, -1},
        {"look page, two players, both", 13, 2, 1, 1, 14, -1},
        {"colour page, two players, only player 2", 17, 2, 0, 1, 17, -1},
        {"colour page, two players, both", 17, 2, 1, 1, 26, -1},
        {"the colour dialog opens", 15, 1, 0, 0, 16, 12},
        {"the difficulty dialog opens", 27, 1, 0, 0, 28, 13},
    };
    for (const StepCase& c : cases) {
        SetUp();
        // Made only for cases that name a dialog; the check after the update is skipped when this
        // is null.
        auto opened = c.opened_dialog >= 0 ? dialog(c.opened_dialog, 0, false) : nullptr;
        intro->page = c.page;
        player_count = c.players;
        // One value sets both the look and the colour flags, so the same table covers page 13 and
        // page 17.
        setup_look_done = setup_colours_done = c.p1_done;
        setup_look_done_p2 = setup_colours_done_p2 = c.p2_done;
        update_without_press();
        EXPECT_EQ(intro->page, c.expected) << c.name;
        if (opened) { EXPECT_EQ(opened->timer, 1) << c.name; }
        TearDown();
    }
}

TEST_F(MenuPages, TheLastSetUpPageClosesTheFourSetUpDialogs) {
    std::vector<std::shared_ptr<c_med>> dialogs;
    // Dialogs 9 to 14 all start from 30; the check reads state as the item each was made with,
    // expecting 10 to 13 closed and 9 and 14 left at timer 1.
    for (int item = 9; item <= 14; ++item) dialogs.push_back(dialog(item, 30));
    intro->page = 18;
    update_without_press();
    EXPECT_EQ(intro->page, 19);
    for (const auto& d : dialogs) {
        const bool set_up = d->state >= 10 && d->state <= 13;
        EXPECT_EQ(d->timer, set_up ? 0 : 1) << "dialog " << d->state;
    }
}

TEST_F(MenuPages, ThePartnerJoiningTheLobbyOpensTheLooks) {
    auto d11 = dialog(11, 0, false);
    intro->page = 11;
    // The net state 11 on page 11 moves the page to 12 without any press, opens dialog 11 and
    // resets player 1's sheet variant from 2 to 0.
    intro->net_state = 11;
    p1_sheet_variant = 2;
    update_without_press();
    EXPECT_EQ(intro->page, 12);
    EXPECT_EQ(d11->timer, 1);
    EXPECT_EQ(p1_sheet_variant, 0);
}

// ---- Left and right on the set-up pages ------------------------------------------------------------

TEST_F(MenuPages, ThePlayerCountRunsFromOneToTheOnlineChoice) {
    intro->page = 10;
    player_count = 1;
    // Right climbs 1, 2, 3 and stops at 3; left then falls 2, 1 and stops at 1.
    const int expected_right[] = {2, 3, 3};
    for (int e : expected_right) {
        press(held_p1_key_right);
        EXPECT_EQ(player_count, e);
    }
    const int expected_left[] = {2, 1, 1};
    for (int e : expected_left) {
        press(held_p1_key_left);
        EXPECT_EQ(player_count, e);
    }
}

struct DifficultyCase {
    const char* best;
    const char* start;
    std::vector<bool> rights;  // true right, false left, one press each
    const char* expected;
};

// The best finished difficulty caps the climb: from none or easy, right stops at normal; from
// normal, right reaches hard; left from hard falls one step per press and stops at easy.
TEST_F(MenuPages, DifficultyStepsOneAtATimeUpToWhatHasBeenFinished) {
    const DifficultyCase cases[] = {
        {"none", "easy", {true}, "normal"},
        {"none", "easy", {true, true}, "normal"},
        {"easy", "normal", {true}, "normal"},
        {"normal", "normal", {true}, "hard"},
        {"hard", "easy", {true, true, true}, "hard"},
        {"hard", "hard", {false}, "normal"},
        {"hard", "hard", {false, false, false}, "easy"},
    };
    for (const DifficultyCase& c : cases) {
        SetUp();
        intro->page = 28;
        // String takes u"" literals elsewhere, so the narrow case text is copied across unit by
        // unit; the reverse copy below narrows it back for comparison.
        best_difficulty = String(c.best, c.best + std::char_traits<char>::length(c.best));
        difficulty = String(c.start, c.start + std::char_traits<char>::length(c.start));
        for (bool right : c.rights) press(right ? held_p1_key_right : held_p1_key_left);
        const std::string got(difficulty.begin(), difficulty.end());
        EXPECT_EQ(got, c.expected) << c.best << " from " << c.start;
        TearDown();
    }
}

TEST_F(MenuPages, OnlineTheHostReachesHardOnlyWhenThePartnerHasUnlockedIt) {
    intro->page = 28;
    best_difficulty = u"hard";
    difficulty = u"normal";
    netplay_active = 1;
    netplay_role = 1;
    // As host, the partner's packet value 1 keeps right from reaching hard and raises
    // partner_hard_notice; value 2 lets the same press reach hard.
    netplay_in_packet.poke_u8(k_packet_best_difficulty, 1);
    press(held_p1_key_right);
    EXPECT_TRUE(difficulty == u"normal");
    EXPECT_EQ(partner_hard_notice, 1);

    // Cleared so the second half can show that the notice is not raised again.
    partner_hard_notice = 0;
    netplay_in_packet.poke_u8(k_packet_best_difficulty, 2);
    press(held_p1_key_right);
    EXPECT_TRUE(difficulty == u"hard");
    EXPECT_EQ(partner_hard_notice, 0);
}

TEST_F(MenuPages, OnlineTheClientLeavesPlayerOnesChoicesAlone) {
    netplay_active = 1;
    // Role 2 leaves player 1's difficulty at easy, sheet variant at 0 and colour at 4, even though
    // best_difficulty allows hard.
    netplay_role = 2;
    best_difficulty = u"hard";
    intro->page = 28;
    press(held_p1_key_right);
    EXPECT_TRUE(difficulty == u"easy");
    intro->page = 12;
    press(held_p1_key_right);
    EXPECT_EQ(p1_sheet_variant, 0);
    intro->page = 16;
    p1_colour_1 = 4;
    press(held_p1_key_up);
    EXPECT_EQ(p1_colour_1, 4);
}

TEST_F(MenuPages, OnlineAPartnersBackActsOnceAndAnOwnBackIsPassedOn) {
    dialog(11, 20);
    netplay_active = 1;
    netplay_role = 1;
    intro->page = 12;
    // At 2 the partner's back does nothing on this update; at 1 it goes back to page 44 without
    // setting menu_back_request, while player 1's own back both goes back and sets the request to
    // 1.
    partner_back_frames = 2;
    update_without_press();
    EXPECT_EQ(intro->page, 12);
    EXPECT_EQ(menu_back_request, 0);
    partner_back_frames = 1;
    update_without_press();
    EXPECT_EQ(intro->page, 44);
    EXPECT_EQ(menu_back_request, 0);

    intro->page = 12;
    partner_back_frames = 0;
    press(held_p1_pad_fire);
    EXPECT_EQ(intro->page, 44);
    EXPECT_EQ(menu_back_request, 1);
}

struct SlotCase {
    const char* name;
    int main_choice;
    std::vector<int> used;
    int start;
    bool right;
    int phase_before;
    int expected_slot;
    int expected_phase;
};

// Traces: with slots 2 and 5 used, right from 5 wraps to 2; right sets the phase to 1 and left to
// 3; a single used slot gives no turn (phase 0), and a phase already at 1 blocks the turn.
TEST_F(MenuPages, TheCarouselTurnsRoundTheSevenSlots) {
    const SlotCase cases[] = {
        {"new game right from 7 wraps", 1, {}, 7, true, 0, 1, 1},
        {"new game left from 1 wraps", 1, {}, 1, false, 0, 7, 3},
        {"new game right from 3", 1, {}, 3, true, 0, 4, 1},
        {"load right skips empty slots", 0, {2, 5}, 2, true, 0, 5, 1},
        {"load right wraps from 7 to 1", 0, {2, 5}, 5, true, 0, 2, 1},
        {"load left wraps from 1 to 7", 0, {2, 5}, 2, false, 0, 5, 3},
        {"load with a single used slot does not turn", 0, {4}, 4, true, 0, 4, 0},
        {"no turn while the carousel turns", 1, {}, 3, true, 1, 3, 1},
    };
    // Indexed by slot number minus one, so a case lists used slots as 1 to 7.
    bool* used_flags[] = {&slot_used_1, &slot_used_2, &slot_used_3, &slot_used_4,
                          &slot_used_5, &slot_used_6, &slot_used_7};
    for (const SlotCase& c : cases) {
        SetUp();
        intro->page = 50;
        intro->main_choice = c.main_choice;
        for (int s : c.used) *used_flags[s - 1] = true;
        current_slot = c.start;
        slot_list_phase = c.phase_before;
        press(c.right ? held_p1_key_right : held_p1_key_left);
        EXPECT_EQ(current_slot, c.expected_slot) << c.name;
        EXPECT_EQ(slot_list_phase, c.expected_phase) << c.name;
        TearDown();
    }
}

TEST_F(MenuPages, TheStageSelectWorksOnlyOnTheMenuPagesOnceUnlocked) {
    // Right is ignored until stage_select_active is set; after that two presses from 6 stop at 7,
    // the set-up page ignores left, and two lefts from 2 stop at 1.
    start_area = 6;
    press(held_p1_key_right);
    EXPECT_EQ(start_area, 6) << "locked";
    stage_select_active = 1;
    press(held_p1_key_right);
    press(held_p1_key_right);
    EXPECT_EQ(start_area, 7);
    intro->page = 10;
    player_count = 1;
    press(held_p1_key_left);
    EXPECT_EQ(start_area, 7) << "set-up page";
    intro->page = 0;
    start_area = 2;
    press(held_p1_key_left);
    press(held_p1_key_left);
    EXPECT_EQ(start_area, 1);
}

TEST_F(MenuPages, TheQuitAndOverwriteAnswersFollowLeftAndRight) {
    intro->page = 7;
    press(held_p1_key_left);
    EXPECT_TRUE(yes_no_choice == u"YES");
    press(held_p1_key_right);
    EXPECT_TRUE(yes_no_choice == u"NO");
    intro->page = 23;
    press(held_p1_key_left);
    EXPECT_TRUE(proceed_choice == u"proceed");
    press(held_p1_key_right);
    EXPECT_TRUE(proceed_choice == u"cancel");
}

TEST_F(MenuPages, TheControlsOwnerWrapsRound) {
    // Right from 3 gives 1, and left from 0 gives 2.
    intro->control_owner = 3;
    press(held_p1_key_right);
    EXPECT_EQ(intro->control_owner, 1);
    intro->control_owner = 0;
    press(held_p1_key_left);
    EXPECT_EQ(intro->control_owner, 2);
}

// ---- Quitting -----------------------------------------------------------------------------------------

using MenuQuitDeathTest = test::MenuWorld;

TEST_F(MenuQuitDeathTest, YesAfterElevenUpdatesWritesBothSettingsFilesAndEndsTheProgramCleanly) {
    // Forked where it stands, so the files land in this test's folder.
    ::testing::GTEST_FLAG(death_test_style) = "fast";
    auto d9 = dialog(9, 11);
    intro->page = 7;
    intro->main_choice = 4;
    yes_no_choice = u"YES";
    // The empty pattern accepts any error output; only the exit code 0 is checked.
    EXPECT_EXIT(press(held_p1_key_pause), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(workdir.path() + "/graphics.ini"));
    EXPECT_TRUE(std::filesystem::exists(workdir.path() + "/data/options.dat"));
}

}  // namespace test_menu_pages
}  // namespace zv

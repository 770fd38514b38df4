// The look and colour screens: both players' look and colour keys, the two colour editors, the
// confirmations that lock a player's choice, the achievements they raise and the online partner's
// choices taken over.
#include <gtest/gtest.h>

#include <string>

#include "data/progress.h"
#include "data/settings.h"
#include "frontend/character_screens.h"
#include "frontend/menu_input.h"
#include "menu_test_support.h"
#include "players/palettes.h"

namespace zv {
namespace test_character_screens {

using test::menu_sounds_heard;

// Sets up two players and reset colours. The table-driven tests call SetUp and TearDown themselves
// for each case, so every case starts from this fresh state.
class CharacterScreens : public test::MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        player_count = 2;
        reset_player_colours();
    }
};

// The best difficulty finished, the starting variant, the direction pressed, and the variant
// expected afterwards.
struct LookCase {
    const char* best;
    int start;
    bool right;
    int expected;
};

// With "none" finished only variants 0 and 1 alternate. After "easy" or "hard" three variants wrap
// both ways; for example, easy 2 right gives 0 and easy 0 left gives 2.
const LookCase k_look_cases[] = {
    {"none", 0, true, 1}, {"none", 1, true, 0}, {"none", 0, false, 1}, {"none", 1, false, 0},
    {"easy", 1, true, 2}, {"easy", 2, true, 0}, {"easy", 0, false, 2}, {"hard", 2, false, 1},
};

// Copies the C string char by char into a String; used for plain ASCII words.
String text(const char* t) { return String(t, t + std::char_traits<char>::length(t)); }

TEST_F(CharacterScreens, PlayerOnesLookOffersTheThirdOnlyOnceADifficultyIsFinished) {
    for (const LookCase& c : k_look_cases) {
        // TEST_F runs SetUp only once, so each case runs it again to start fresh.
        SetUp();
        dialog(11, 20);
        intro->page = 12;
        best_difficulty = text(c.best);
        p1_sheet_variant = c.start;
        press(c.right ? held_p1_key_right : held_p1_key_left);
        EXPECT_EQ(p1_sheet_variant, c.expected) << c.best << " " << c.start << (c.right ? " right" : " left");
        TearDown();
    }
}

TEST_F(CharacterScreens, PlayerTwosLookFollowsTheSameRulesOnItsOwnKeys) {
    for (const LookCase& c : k_look_cases) {
        SetUp();
        dialog(11, 20);
        intro->page = 13;
        best_difficulty = text(c.best);
        p2_sheet_variant = c.start;
        press(c.right ? held_p2_key_right : held_p2_key_left);
        EXPECT_EQ(p2_sheet_variant, c.expected) << c.best << " " << c.start << (c.right ? " right" : " left");
        // Player two's keys leave player one's look untouched.
        EXPECT_EQ(p1_sheet_variant, 0);
        TearDown();
    }
}

TEST_F(CharacterScreens, PlayerTwosKeysCountOnTheKeyboardOnlyWhilePlayerTwoPlaysThere) {
    intro->page = 12;
    // Device 2 makes player two's keyboard right key count for nothing, while the pad's does
    // count.
    p2_input_device = 2;
    press(held_p2_key_right);
    EXPECT_EQ(p2_sheet_variant, 0);
    press(held_p2_pad_right);
    EXPECT_EQ(p2_sheet_variant, 1);
    p2_input_device = 1;
    press(held_p2_pad_right);
    // The value of 0 comes from the pad's second right press wrapping 1 back to 0 under the
    // two-variant rule.
    EXPECT_EQ(p2_sheet_variant, 0) << "the pad counts whatever the device";
}

TEST_F(CharacterScreens, WithOnePlayerPlayerTwosKeysDoNothing) {
    player_count = 1;
    intro->page = 12;
    press(held_p2_key_right);
    intro->page = 16;
    press(held_p2_key_up);
    EXPECT_EQ(p2_sheet_variant, 0);
    // p2_colour_1 stays at its reset value of 2.
    EXPECT_EQ(p2_colour_1, 2);
}

TEST_F(CharacterScreens, PlayerTwosConfirmLocksOnlyPlayerTwosLook) {
    dialog(11, 20);
    intro->page = 12;
    press(held_p2_key_right);
    press(held_p2_key_pause);
    EXPECT_EQ(setup_look_done_p2, 1);
    EXPECT_EQ(menu_sounds_heard.size(), 1u);
    EXPECT_EQ(intro->page, 12) << "player 1 has not confirmed";
    // After the confirm, right leaves the variant at 1 instead of wrapping it to 0, so the look is
    // locked.
    press(held_p2_key_right);
    EXPECT_EQ(p2_sheet_variant, 1);
    press(held_p1_key_right);
    EXPECT_EQ(p1_sheet_variant, 1);
    press(held_p1_key_pause);
    // Page 12 moves to 14 only once both players have confirmed.
    EXPECT_EQ(intro->page, 14) << "both confirmed";
}

TEST_F(CharacterScreens, PlayerTwosConfirmWaitsForItsDialog) {
    auto d11 = dialog(11, 0);
    intro->page = 12;
    press(held_p2_pad_pause);
    EXPECT_EQ(setup_look_done_p2, 0);
    // The confirm counts only once this dialog's i7 is 1.
    d11->i7 = 1;
    press(held_p2_pad_pause);
    EXPECT_EQ(setup_look_done_p2, 1);
}

struct ColourCase {
    int cursor;
    int value;
    const char* direction;
    int expected;
};

TEST_F(CharacterScreens, TheColourEditorsWrapEachSlotWithinItsSets) {
    // Slots 1 and 2 wrap within 0..9, and slots 3 and 4 within 0..6. "left" and "" change nothing.
    const ColourCase cases[] = {
        {0, 9, "up", 0}, {0, 0, "down", 9}, {1, 9, "up", 0}, {1, 4, "down", 3},
        {2, 0, "down", 6}, {2, 6, "up", 0}, {3, 6, "up", 0}, {3, 0, "down", 6},
        {3, 2, "left", 2}, {0, 5, "", 5},
    };
    for (const ColourCase& c : cases) {
        for (int player = 1; player <= 2; ++player) {
            int* slots1[] = {&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4};
            int* slots2[] = {&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4};
            // Chooses the slot under the cursor for the player being tested.
            int& value = *(player == 1 ? slots1 : slots2)[c.cursor];
            value = c.value;
            (player == 1 ? p1_colour_cursor : p2_colour_cursor) = c.cursor;
            if (player == 1) {
                edit_p1_colour_slot(text(c.direction));
            } else {
                edit_p2_colour_slot(text(c.direction));
            }
            EXPECT_EQ(value, c.expected) << "player " << player << " slot " << c.cursor + 1 << " " << c.direction;
        }
    }
}

TEST_F(CharacterScreens, ACursorOutsideTheFourSlotsEditsNothing) {
    for (int cursor : {-1, 4}) {
        reset_player_colours();
        p1_colour_cursor = cursor;
        p2_colour_cursor = cursor;
        edit_p1_colour_slot(u"up");
        edit_p2_colour_slot(u"down");
        // All four slots are checked at once as the digits of one number, so the reset colours
        // must be left unchanged.
        EXPECT_EQ(p1_colour_1 * 1000 + p1_colour_2 * 100 + p1_colour_3 * 10 + p1_colour_4, 9830);
        EXPECT_EQ(p2_colour_1 * 1000 + p2_colour_2 * 100 + p2_colour_3 * 10 + p2_colour_4, 2733);
    }
}

TEST_F(CharacterScreens, BothPlayersMoveTheirColourCursorsWithinTheFourSlotsAndEditUnderThem) {
    dialog(12, 20);
    intro->page = 16;
    // Five right presses stop at the last slot (3). Up then turns slot 4 from its reset value of 0
    // to 1.
    for (int n = 0; n < 5; ++n) press(held_p1_key_right);
    EXPECT_EQ(p1_colour_cursor, 3);
    press(held_p1_key_up);
    EXPECT_EQ(p1_colour_4, 1);
    intro->page = 17;
    for (int n = 0; n < 2; ++n) press(held_p2_key_right);
    EXPECT_EQ(p2_colour_cursor, 2);
    press(held_p2_key_down);
    EXPECT_EQ(p2_colour_3, 2);
    // Four left presses stop at slot 0. Up then turns player two's slot 1 from 2 to 3.
    for (int n = 0; n < 4; ++n) press(held_p2_key_left);
    EXPECT_EQ(p2_colour_cursor, 0);
    press(held_p2_key_up);
    EXPECT_EQ(p2_colour_1, 3);
}

struct DevilCase {
    int c1, c2, c3, c4;
    int expected;
};

TEST_F(CharacterScreens, DevilColoursNeedSuitAndLegsInSixAndTheBodyOrTheGunToo) {
    // The achievement needs slots 2 and 3 at 6 and at least one of slots 1 and 4 at 6. For
    // example, 1666 earns it while 6566 does not.
    const DevilCase cases[] = {
        {0, 6, 6, 0, 0}, {6, 6, 6, 0, 1}, {6, 6, 6, 3, 1}, {1, 6, 6, 6, 1}, {6, 5, 6, 6, 0}, {6, 6, 5, 6, 0},
    };
    for (const DevilCase& c : cases) {
        for (int player = 1; player <= 2; ++player) {
            SetUp();
            dialog(12, 20);
            intro->page = player == 1 ? 16 : 17;
            // For player two's case, setup_colours_done is set to 1 before the confirm.
            setup_colours_done = player == 1 ? 0 : 1;
            int* slots[] = {player == 1 ? &p1_colour_1 : &p2_colour_1, player == 1 ? &p1_colour_2 : &p2_colour_2,
                            player == 1 ? &p1_colour_3 : &p2_colour_3, player == 1 ? &p1_colour_4 : &p2_colour_4};
            *slots[0] = c.c1;
            *slots[1] = c.c2;
            *slots[2] = c.c3;
            *slots[3] = c.c4;
            press(player == 1 ? held_p1_key_pause : held_p2_key_pause);
            EXPECT_EQ(ach_devil_colors, c.expected)
                << "player " << player << ": " << c.c1 << c.c2 << c.c3 << c.c4;
            TearDown();
        }
    }
}

TEST_F(CharacterScreens, AnEarnedAchievementIsNotRaisedAgain) {
    dialog(11, 20);
    intro->page = 12;
    p2_sheet_variant = 2;
    // An achievement already at 2 stays at 2 when player two confirms variant 2; the confirm
    // itself still goes through.
    ach_select_human = 2;
    press(held_p2_key_pause);
    EXPECT_EQ(ach_select_human, 2);
    EXPECT_EQ(setup_look_done_p2, 1);
}

TEST_F(CharacterScreens, OnlineTheHostTakesPlayerTwosChoicesFromThePartner) {
    dialog(11, 20);
    dialog(12, 20);
    netplay_active = 1;
    // As host (role 1), player two's own confirm is ignored, and the look, colours and confirms
    // come from the incoming packet.
    netplay_role = 1;
    intro->page = 12;
    press(held_p2_key_pause);
    EXPECT_EQ(setup_look_done_p2, 0) << "the host ignores player 2's own confirm";

    netplay_in_packet.poke_u8(k_packet_sheet_variant, 2);
    netplay_in_packet.poke_u8(k_packet_setup_look_done, 1);
    update_without_press();
    EXPECT_EQ(p2_sheet_variant, 2);
    EXPECT_EQ(setup_look_done_p2, 1);
    // Variant 2 taken from the packet raises ach_select_human to 1.
    EXPECT_EQ(ach_select_human, 1);

    intro->page = 16;
    const int colours[] = {6, 6, 6, 1};
    for (int i = 0; i < 4; ++i) netplay_in_packet.poke_u8(k_packet_colours + i, colours[i]);
    netplay_in_packet.poke_u8(k_packet_setup_colours_done, 1);
    update_without_press();
    // Colours 6, 6, 6, 1 from the packet fill player two's slots and earn the devil colours.
    EXPECT_EQ(p2_colour_1 * 1000 + p2_colour_2 * 100 + p2_colour_3 * 10 + p2_colour_4, 6661);
    EXPECT_EQ(setup_colours_done_p2, 1);
    EXPECT_EQ(ach_devil_colors, 1);
}

TEST_F(CharacterScreens, OnlineTheClientFollowsTheHostsLookColoursAndDifficulty) {
    dialog(11, 20);
    dialog(12, 20);
    dialog(13, 20);
    netplay_active = 1;
    // As client (role 2), the host's choices fill player one's look and colours, and each confirm
    // from the host moves the page on.
    netplay_role = 2;
    intro->page = 12;
    netplay_in_packet.poke_u8(k_packet_sheet_variant, 1);
    netplay_in_packet.poke_u8(k_packet_setup_look_done, 1);
    update_without_press();
    EXPECT_EQ(intro->page, 13);
    EXPECT_EQ(p1_sheet_variant, 1);
    EXPECT_EQ(setup_look_done, 1);

    intro->page = 16;
    for (int i = 0; i < 4; ++i) netplay_in_packet.poke_u8(k_packet_colours + i, i + 1);
    netplay_in_packet.poke_u8(k_packet_setup_colours_done, 1);
    update_without_press();
    EXPECT_EQ(intro->page, 17);
    EXPECT_EQ(p1_colour_1 * 1000 + p1_colour_2 * 100 + p1_colour_3 * 10 + p1_colour_4, 1234);

    intro->page = 28;
    netplay_in_packet.poke_u8(k_packet_difficulty_confirmed, 1);
    const auto sounds_before = menu_sounds_heard.size();
    // The difficulty confirm from the host moves page 28 to 29 and plays one menu sound.
    update_without_press();
    EXPECT_EQ(intro->page, 29);
    EXPECT_EQ(menu_sounds_heard.size(), sounds_before + 1);
}

}  // namespace test_character_screens
}  // namespace zv

// The title menu driven as the game drives it, one update_title_menu a frame with the title's own
// timeline, widgets and dialogs: from a title re-entered after a game to the main menu, then out
// through the quit question, and into the save slots.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/progress.h"
#include "data/settings.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_input.h"
#include "menu_test_support.h"

namespace zv {
namespace test_title_menu_flow {

class TitleMenuFlow : public test::MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        update_rate = 50;
        // As the return to the title makes it after a game: the intro skipped, the clock at 510.
        intro->page = -1;
        intro->skip_intro = 1;
        intro->intro_frame = 510;
        intro->backdrop_offset = 243;
        intro->main_choice = 1;
    }

    void update() { update_title_menu(app); }
    // A fresh press of the counter on one update, released on the next.
    void press_and_release(int& hold_counter) {
        hold_counter = 1;
        update();
        hold_counter = 0;
        update();
    }
    // Updates until the main menu answers; false if it never does.
    bool reach_main_menu() {
        for (int n = 0; n < 300 && intro->page != 0; ++n) update();
        return intro->page == 0;
    }
};

TEST_F(TitleMenuFlow, TheCursorMovesWithinNewGameToQuitWithoutASave) {
    ASSERT_TRUE(reach_main_menu());
    for (int expected : {2, 3, 4, 4}) {
        press_and_release(held_p1_key_down);
        EXPECT_EQ(intro->main_choice, expected);
    }
    for (int expected : {3, 2, 1, 1}) {
        press_and_release(held_p1_key_up);
        EXPECT_EQ(intro->main_choice, expected);
    }
}

TEST_F(TitleMenuFlow, NewGameTakesTheMenuToTheSlotsAndAnEmptySlotOnlyAfterItHasBeenRead) {
    ASSERT_TRUE(reach_main_menu());
    press_and_release(held_p1_key_pause);
    EXPECT_EQ(intro->page, 50);
    EXPECT_TRUE(std::filesystem::exists("graphics.ini"));
    EXPECT_TRUE(std::filesystem::exists("data/options.dat"));
    int commanded_in = 0;
    for (const auto& actor : *actor_list) {
        if (actor->kind == k_widget_slot_card && actor->i3 == 1) ++commanded_in;
    }
    EXPECT_EQ(commanded_in, 4);

    // The slot preload counts the timer up at the start of each update, before the input.
    while (slot_menu_timer < 59) update();
    held_p1_key_pause = 1;
    update();
    held_p1_key_pause = 0;
    EXPECT_EQ(slot_menu_timer, 60);
    EXPECT_EQ(intro->page, 50) << "confirm at timer 60";
    held_p1_key_pause = 1;
    update();
    held_p1_key_pause = 0;
    EXPECT_EQ(slot_menu_timer, 61);
    EXPECT_EQ(intro->page, 51);
}

using TitleMenuFlowDeathTest = TitleMenuFlow;

TEST_F(TitleMenuFlowDeathTest, QuitAsksAndYesEndsTheProgramOnceTheQuestionHasStoodOpen) {
    ::testing::GTEST_FLAG(death_test_style) = "fast";
    ASSERT_TRUE(reach_main_menu());
    for (int n = 0; n < 3; ++n) press_and_release(held_p1_key_down);
    ASSERT_EQ(intro->main_choice, 4);
    press_and_release(held_p1_key_pause);
    EXPECT_EQ(intro->page, 7);
    EXPECT_EQ(menu_dialog_open_flag(9), 1);
    press_and_release(held_p1_key_left);
    EXPECT_TRUE(yes_no_choice == u"YES");

    // Presses before the question has stood open 11 updates only keep the page at 7.
    while (menu_dialog_open_count(9) < 10) {
        held_p1_key_pause = menu_dialog_open_count(9) % 2 == 0 ? 1 : 0;
        update();
        ASSERT_EQ(intro->page, 7);
    }
    held_p1_key_pause = 0;
    while (menu_dialog_open_count(9) < 11) update();
    ASSERT_FALSE(std::filesystem::exists("graphics.ini"));
    EXPECT_EXIT(
        {
            held_p1_key_pause = 1;
            update();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists("graphics.ini"));
    EXPECT_TRUE(std::filesystem::exists("data/options.dat"));
}

}  // namespace test_title_menu_flow
}  // namespace zv

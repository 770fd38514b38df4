// The dialogs of the title menu: their slides, the player-count dialog's late start, the notices'
// time-outs, what each dialog leaves behind once it has slid out, and the set-up dialogs moving
// the page on.
#include <gtest/gtest.h>

#include <string>

#include "frontend/character_screens.h"
#include "frontend/lobby_screens.h"
#include "dialog_test_support.h"

namespace zv {
namespace test_menu_dialogs {

using test::DialogWorld;

class MenuDialogs : public DialogWorld {};

// 14 pixels a frame each way between -170 (out) and -1 (in). The player-count dialog is held out
// for its first 34 open frames and starts sliding on the 35th.
TEST_F(MenuDialogs, SlidesTakeThirteenFramesAndThePlayerCountStartsOnItsThirtyFifth) {
    struct Case {
        int item;
        bool opening;
        int frames;
        float x;
    };
    const Case cases[] = {
        {9, true, 1, -156.0f},   {9, true, 12, -2.0f},     {9, true, 13, -1.0f},   {9, true, 40, -1.0f},
        {3, true, 13, -1.0f},    {14, true, 13, -1.0f},    {9, false, 12, -169.0f}, {9, false, 13, -170.0f},
        {10, true, 1, -170.0f},  {10, true, 34, -170.0f},  {10, true, 35, -156.0f}, {10, true, 46, -2.0f},
        {10, true, 47, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + (c.opening ? " opening, frame " : " closing, frame ") +
                     std::to_string(c.frames));
        auto d = dialog(c.item, c.opening);
        if (!c.opening) d->x = -1.0f;
        run_dialog_frames(*d, c.frames);
        EXPECT_FLOAT_EQ(d->x, c.x);
        d->remove = 1;
        actor_list->clear();
    }
}

// Notices 1 to 5 close themselves after 140 open frames, the video notices 6 to 8 after 270; the
// questions and set-up dialogs stay until told.
TEST_F(MenuDialogs, NoticesCloseThemselvesAtTheirTimeOut) {
    struct Case {
        int item;
        int frames;
        int timer;
    };
    const Case cases[] = {
        {1, 139, 1}, {1, 140, 0}, {2, 140, 0},  {3, 139, 1},  {3, 140, 0},  {5, 140, 0},
        {6, 140, 1}, {6, 269, 1}, {6, 270, 0},  {8, 270, 0},  {9, 400, 1},  {14, 400, 1},
    };
    intro->page = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " after " + std::to_string(c.frames));
        auto d = dialog(c.item, true);
        run_dialog_frames(*d, c.frames);
        EXPECT_EQ(d->timer, c.timer);
        if (c.timer == 0) { EXPECT_EQ(d->frame, 0) << "a timed-out notice starts its count again"; }
        actor_list->clear();
    }
}

TEST_F(MenuDialogs, TheCapturePromptFollowsTheCapturePage) {
    auto prompt = dialog(0, false, 355.0f);
    struct Case {
        int page;
        int timer;
    };
    for (const Case& c : {Case{4, 1}, Case{2, 0}, Case{4, 1}, Case{1, 0}}) {
        intro->page = c.page;
        run_dialog_frames(*prompt, 1);
        EXPECT_EQ(prompt->timer, c.timer) << "page " << c.page;
    }
}

// A dialog that has slid out does the work of the page it was backed out of; on any other page,
// or while still sliding, it leaves the page alone.
TEST_F(MenuDialogs, ASlidOutDialogMovesThePageItWasBackedOutOf) {
    struct Case {
        int item;
        int page;
        int next_page;
    };
    const Case cases[] = {
        {10, 43, 0},  {11, 44, 10}, {12, 45, 12}, {13, 46, 16}, {14, 24, 50},
        {10, 44, 44}, {11, 43, 43}, {14, 23, 23}, {9, 7, 7},    {13, 45, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " on page " + std::to_string(c.page));
        intro->page = c.page;
        auto d = dialog(c.item, false);
        d->x = -1.0f;
        run_dialog_frames(*d, 12);
        EXPECT_EQ(intro->page, c.page) << "still in sight";
        run_dialog_frames(*d, 1);
        EXPECT_EQ(intro->page, c.next_page);
        actor_list->clear();
    }
}

TEST_F(MenuDialogs, BackingOutOfThePlayerCountRestoresTheMainMenu) {
    intro->page = 43;
    intro->start_frames = 7;
    intro->backdrop_offset = -30;
    player_count = 0;
    current_slot = 5;
    proceed_choice = u"proceed";
    music_fade = 0.0f;
    auto d = dialog(10, false);
    run_dialog_frames(*d, 1);
    EXPECT_EQ(intro->page, 0);
    EXPECT_EQ(player_count, 1);
    EXPECT_EQ(intro->start_frames, 0);
    EXPECT_EQ(current_slot, 1);
    EXPECT_EQ(intro->backdrop_offset, 243);
    EXPECT_EQ(proceed_choice, u"cancel");
    EXPECT_FLOAT_EQ(music_fade, music_fade_full);
    EXPECT_EQ(times_heard(music_title, music_channel), 1) << "the title music loops again";
}

// Backing out of the look: the online choice is offered again and the lobby is left behind.
TEST_F(MenuDialogs, BackingOutOfTheLookForgetsTheLookAndTheLobby) {
    struct Case {
        int online;
        int player_count_after;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 3}}) {
        SCOPED_TRACE(c.online);
        intro->page = 44;
        player_count = 2;
        netplay_active = static_cast<uint8_t>(c.online);
        netplay_role = 1;
        setup_look_done = setup_look_done_p2 = 1;
        intro->net_state = 11;
        intro->lobby_timers = {4, 5, 6};
        intro->lobby_menu_row = 2;
        intro->host_ready = intro->client_ready = intro->joining = true;
        app.lobby_role = 1;
        packet_arrived = 1;
        chosen_lobby_index = 3;
        auto d = dialog(11, false);
        d->i21 = 12;
        run_dialog_frames(*d, 1);
        EXPECT_EQ(intro->page, 10);
        EXPECT_EQ(player_count, c.player_count_after);
        EXPECT_EQ(setup_look_done + setup_look_done_p2, 0);
        EXPECT_EQ(d->i21, 0);
        EXPECT_EQ(intro->net_state, 0);
        EXPECT_EQ(intro->lobby_timers, (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(intro->lobby_menu_row, 0);
        EXPECT_FALSE(intro->host_ready || intro->client_ready || intro->joining);
        EXPECT_EQ(app.lobby_role, 0);
        EXPECT_EQ(packet_arrived, 0);
        EXPECT_EQ(chosen_lobby_index, 0);
        EXPECT_EQ(netplay_role, 0);
        EXPECT_EQ(netplay_active, 0);
        actor_list->clear();
    }
}

TEST_F(MenuDialogs, BackingOutOfColoursOrDifficultyClearsTheConfirmations) {
    setup_look_done = setup_look_done_p2 = setup_colours_done = setup_colours_done_p2 = 1;
    intro->page = 45;
    auto colours = dialog(12, false);
    run_dialog_frames(*colours, 1);
    EXPECT_EQ(intro->page, 12);
    EXPECT_EQ(setup_look_done + setup_look_done_p2 + setup_colours_done + setup_colours_done_p2, 0);

    setup_look_done = setup_colours_done = setup_colours_done_p2 = 1;
    difficulty = u"hard";
    intro->page = 46;
    auto level = dialog(13, false);
    run_dialog_frames(*level, 1);
    EXPECT_EQ(intro->page, 16);
    EXPECT_EQ(setup_colours_done + setup_colours_done_p2, 0);
    EXPECT_EQ(setup_look_done, 1) << "the looks stay confirmed";
    EXPECT_EQ(difficulty, u"easy");
}

// Put away, every dialog from item 4 on goes back to y 213; the first notices keep their places.
TEST_F(MenuDialogs, PutAwayNoticesReturnToTheirHomeRow) {
    struct Case {
        int item;
        float y;
        float y_after;
    };
    for (const Case& c : {Case{3, 285.0f, 285.0f}, Case{4, 300.0f, 213.0f}, Case{5, 186.0f, 213.0f},
                          Case{9, 185.0f, 213.0f}, Case{1, 355.0f, 355.0f}}) {
        auto d = dialog(c.item, false, c.y);
        run_dialog_frames(*d, 1);
        EXPECT_FLOAT_EQ(d->y, c.y_after) << "item " << c.item;
    }
}

TEST_F(MenuDialogs, ASlidOutDialogForgetsItsAnswerCursor) {
    auto d = dialog(9, false);
    d->x = -160.0f;
    d->i14 = 5;
    d->i18 = 12;
    d->f3 = 72.0f;
    d->f2 = 20.0f;
    d->i7 = 30;
    run_dialog_frames(*d, 1);
    EXPECT_EQ(d->i14 + d->i18 + d->i7, 0);
    EXPECT_FLOAT_EQ(d->f3 + d->f2, 0.0f);
}

// The confirmed look, colours and difficulty show for 40 frames before the page moves on.
TEST_F(MenuDialogs, AConfirmedSetUpDialogMovesOnAfterFortyFrames) {
    struct Case {
        int item;
        int page;
        int next_page;
    };
    for (const Case& c : {Case{11, 14, 15}, Case{12, 26, 27}, Case{13, 29, 18}}) {
        SCOPED_TRACE(c.item);
        intro->page = c.page;
        auto d = dialog(c.item, true);
        run_dialog_frames(*d, 39);
        EXPECT_EQ(intro->page, c.page);
        run_dialog_frames(*d, 1);
        EXPECT_EQ(intro->page, c.next_page);
        actor_list->clear();
    }
}

// The overwrite question opens its frame 2 pixels a frame once fully in; at 17 it takes answers.
TEST_F(MenuDialogs, TheOverwriteQuestionTakesAnswersOnceItsFrameHasOpened) {
    intro->page = 22;
    auto d = dialog(14, true, 213.0f);
    run_dialog_frames(*d, 22);
    EXPECT_FLOAT_EQ(d->f2, 17.0f);
    EXPECT_EQ(intro->page, 22);
    run_dialog_frames(*d, 1);
    EXPECT_EQ(intro->page, 23);
}

// The set-up dialogs greet the player once, on their second fully open frame.
TEST_F(MenuDialogs, SetUpDialogsPlayTheirSoundOnce) {
    for (int item : {10, 11, 12, 13}) {
        test::dialog_sounds_heard.clear();
        intro->page = 10;
        auto d = dialog(item, true);
        run_dialog_frames(*d, 80);
        EXPECT_EQ(times_heard(snd_menu2, sfx_channel_6), 1) << "item " << item;
        actor_list->clear();
    }
    auto quit = dialog(9, true);
    test::dialog_sounds_heard.clear();
    run_dialog_frames(*quit, 80);
    EXPECT_TRUE(test::dialog_sounds_heard.empty());
}

TEST_F(MenuDialogs, ThePlayerCountFadesTheTitleMusicOverAHundredFrames) {
    intro->page = 10;
    auto d = dialog(10, true);
    run_dialog_frames(*d, 50);
    EXPECT_FLOAT_EQ(music_fade, 50.0f);
    run_dialog_frames(*d, 50);
    EXPECT_FLOAT_EQ(music_fade, 0.0f);
    run_dialog_frames(*d, 10);
    EXPECT_FLOAT_EQ(music_fade, 0.0f);
}

// The answers' glow levels settle on the answer under the cursor, one step every second frame once
// the dialog is in (the quit question's levels are the frames of its two words).
TEST_F(MenuDialogs, TheGlowSettlesOnTheAnswerUnderTheCursor) {
    struct Case {
        int item;
        const char16_t* answer;
        int player_count_value;
        int i14, i18, i20;
    };
    const Case cases[] = {
        {9, u"YES", 1, 7, 10, 0},      {9, u"NO", 1, 2, 15, 0},    {14, u"proceed", 1, 5, 6, 0},
        {14, u"cancel", 1, 0, 11, 0}, {10, u"", 1, 5, 0, 0},      {10, u"", 2, 0, 5, 0},
        {10, u"", 3, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " count " + std::to_string(c.player_count_value));
        yes_no_choice = c.answer;
        proceed_choice = c.answer;
        player_count = c.player_count_value;
        intro->page = 10;
        auto d = dialog(c.item, true);
        run_dialog_frames(*d, 200);
        EXPECT_EQ(d->i14, c.i14);
        EXPECT_EQ(d->i18, c.i18);
        EXPECT_EQ(d->i20, c.i20);
        actor_list->clear();
    }
}

// In an online set-up the partner has joined: the online answer stays lit and nothing moves.
TEST_F(MenuDialogs, ThePlayerCountHoldsTheOnlineGlowOnceThePartnerJoined) {
    player_count = 2;
    intro->net_state = 11;
    intro->page = 11;
    auto d = dialog(10, true);
    d->i14 = 3;
    run_dialog_frames(*d, 200);
    EXPECT_EQ(d->i20, 5);
    EXPECT_EQ(d->i18, 0);
    EXPECT_EQ(d->i14, 3);
}

TEST_F(MenuDialogs, TheQuitCursorSlidesToTheAnswer) {
    intro->page = 7;
    auto d = dialog(9, true);
    yes_no_choice = u"NO";
    run_dialog_frames(*d, 120);
    EXPECT_FLOAT_EQ(d->f3, 72.0f);
    yes_no_choice = u"YES";
    run_dialog_frames(*d, 60);
    EXPECT_FLOAT_EQ(d->f3, 0.0f);
}

// The colour slots glow under each player's cursor, and all four once the player has confirmed.
TEST_F(MenuDialogs, ColourSlotsGlowUnderEachPlayersCursor) {
    intro->page = 16;
    p1_colour_cursor = 2;
    p2_colour_cursor = 0;
    setup_colours_done_p2 = 1;
    auto d = dialog(12, true);
    d->i12 = d->i13 = d->i17 = 6;
    run_dialog_frames(*d, 40);
    EXPECT_EQ(d->i16, 6);
    EXPECT_EQ(d->i12 + d->i13 + d->i17, 0);
    EXPECT_EQ(d->i26 + d->i27 + d->i28 + d->i29, 24);
}

TEST_F(MenuDialogs, TheDifficultyGlowsOnlyForAKnownDifficulty) {
    struct Case {
        const char16_t* level;
        int i12, i13, i16;
    };
    for (const Case& c : {Case{u"easy", 5, 0, 0}, Case{u"normal", 0, 5, 0}, Case{u"hard", 0, 0, 5},
                          Case{u"other", 3, 3, 3}}) {
        difficulty = c.level;
        intro->page = 28;
        auto d = dialog(13, true);
        d->i12 = d->i13 = d->i16 = 3;
        run_dialog_frames(*d, 40);
        EXPECT_EQ(d->i12, c.i12);
        EXPECT_EQ(d->i13, c.i13);
        EXPECT_EQ(d->i16, c.i16);
        actor_list->clear();
    }
}

// The difficulty plate eases a tenth of the way up into view while open and back while closed.
TEST_F(MenuDialogs, TheDifficultyPlateEasesIntoView) {
    camera_y = 32.0f;
    intro->page = 28;
    auto d = dialog(13, true);
    d->f9 = camera_y + 250.0f;
    run_dialog_frames(*d, 1);
    EXPECT_FLOAT_EQ(d->f10, -3.3f);
    EXPECT_FLOAT_EQ(d->f9, 278.7f);
    run_dialog_frames(*d, 200);
    EXPECT_NEAR(d->f9, 249.0f, 0.01f);
    close_menu_dialog(13);
    intro->page = 12;
    run_dialog_frames(*d, 1);
    EXPECT_FLOAT_EQ(d->f9, 282.0f) << "away from the set-up pages it waits below at once";
}

// The commands the menu input uses.
TEST_F(MenuDialogs, OpenAndCloseRestartTheAnimationFrame) {
    auto d = dialog(9, false);
    d->frame = 17;
    open_menu_dialog(9);
    EXPECT_EQ(d->timer, 1);
    EXPECT_EQ(d->frame, 0);
    EXPECT_EQ(menu_dialog_open_flag(9), 1);
    d->frame = 5;
    d->i7 = 12;
    EXPECT_EQ(menu_dialog_open_count(9), 12);
    close_menu_dialog(9);
    EXPECT_EQ(d->timer, 0);
    EXPECT_EQ(d->frame, 0);
    EXPECT_EQ(find_menu_dialog(9), d);
    // An item the title never spawned: nothing to command, nothing open.
    open_menu_dialog(15);
    EXPECT_EQ(find_menu_dialog(15), nullptr);
    EXPECT_EQ(menu_dialog_open_flag(15), 0);
    EXPECT_EQ(menu_dialog_open_count(15), 0);
}

// The pass walks the actor list once and moves each widget by its kind; other actors are left
// alone.
TEST_F(MenuDialogs, ThePassMovesEachWidgetByKind) {
    auto d = dialog(9, true);
    auto row = spawn_actor(99, 171, k_widget_controls_row, 0, 1, 0, 0, k_motion_slide_in, 0, 0, 0, 0.0f, 57.0f, 0.0f);
    auto soldier = spawn_actor(10, 20, 6, 0, 9, 1, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    update_menu_screens(app);
    EXPECT_FLOAT_EQ(d->x, -156.0f);
    EXPECT_FLOAT_EQ(row->y, 177.0f);
    EXPECT_FLOAT_EQ(soldier->x, 10.0f);
    EXPECT_EQ(current_actor, soldier) << "the pass leaves the last actor current";
}

}  // namespace test_menu_dialogs
}  // namespace zv

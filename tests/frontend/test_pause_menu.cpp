// The pause menu: when confirm and the other input start to answer, the cursor's ends, the
// settings' steps and limits, the held repeat, the weapon choice, resume and quit, the labels and
// animations; and its render pass: the menu's picture, the bars, the screen shutters and the black
// first frames of an area.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/ending.h"
#include "frontend/pause_menu.h"
#include "frontend/title.h"
#include "frontend/title_draw_test_support.h"
#include "players/player.h"
#include "platform/input.h"
#include "shell/base.h"
#include "shell/flow_test_support.h"
#include "shell/shell_state.h"
#include "support/test_host.h"

namespace zv {
namespace test_pause_menu {

// A pause just opened by the shell in area 1 on one machine, input at rest.
class PauseMenu : public test::InputAtRestTest {
protected:
    // Puts the globals into a freshly opened pause. Case loops call SetUp again, so every case
    // restarts with pause_menu_frames at 0, area 1 and one player. SetUp leaves netplay_active
    // alone, so tests that raise it lower it again themselves.
    void SetUp() override {
        test::InputAtRestTest::SetUp();
        current_area = 1;
        level_frame = 200;
        player_count = 1;
        paused = 1;
        pause_menu_frames = 0;
    }
    // Once the input base has torn down, init_globals resets the globals. Settings, items and hold
    // counters changed here then do not carry into later tests.
    void TearDown() override {
        test::InputAtRestTest::TearDown();
        init_globals();
    }

    // Each call is one menu update. The first test shows every update adds one to
    // pause_menu_frames, including the update on which the menu closes.
    void update() { update_pause_menu(app); }
    void updates(int n) {
        for (int i = 0; i < n; ++i) update();
    }
    // Until the menu's 10th update: from the next one on it answers every input.
    void open_for_input() { updates(10); }

    // One update with the hold counter at 1, a fresh press.
    void press(int& hold) {
        // A hold count of 1 is what the menu treats as a fresh press. Zeroing it after the single
        // update means the next update sees the input released rather than held.
        hold = 1;
        update();
        hold = 0;
    }
    // One update with a key pressed (key_hit) and held (key_down) in it, then released.
    void press_key(int glfw_key) {
        // The key goes through the platform input, so it counts as both hit and down for this
        // update. Clearing the hits after the release keeps a stale hit from reaching the next
        // update.
        fw_input_inject_key(glfw_key, true);
        update();
        fw_input_inject_key(glfw_key, false);
        fw_input_clear_hits();
    }

    // Members are built in declaration order, so the working directory exists before app is
    // constructed and outlives it.
    test::TempWorkdir workdir;  // the quit reads the slot summaries
    c_base app;
};

// ---- When the menu answers ------------------------------------------------------------------------

TEST_F(PauseMenu, ConfirmAnswersFromTheFourthMenuUpdate) {
    struct Case {
        int confirm_on;
        int paused_after;
    };
    // Enter on menu updates 1 and 3 is ignored, while on updates 4 and 9 it resumes. Either way
    // pause_menu_frames ends equal to the update the press landed on.
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{4, 0}, Case{9, 0}}) {
        // Restarts from a fresh pause. gtest has already run SetUp once, so the first case simply
        // resets twice.
        SetUp();
        updates(c.confirm_on - 1);
        press_key(GLFW_KEY_ENTER);
        EXPECT_EQ(paused, c.paused_after) << "Enter on menu update " << c.confirm_on;
        EXPECT_EQ(pause_menu_frames, c.confirm_on);
    }
}

TEST_F(PauseMenu, ConfirmAlsoComesFromThePadAndFromPlayerTwoWhenTwoPlayHere) {
    struct Case {
        int players;
        int online;
        int* hold;
        int paused_after;
    };
    // Player 1's pad pause always resumes. Player 2's pad pause is ignored with one player,
    // resumes with two local players, and is ignored again once netplay_active is set.
    for (const Case c : {Case{1, 0, &held_p1_pad_pause, 0}, Case{1, 0, &held_p2_pad_pause, 1},
                         Case{2, 0, &held_p2_pad_pause, 0}, Case{2, 1, &held_p2_pad_pause, 1}}) {
        SetUp();
        player_count = c.players;
        netplay_active = static_cast<uint8_t>(c.online);
        updates(5);
        press(*c.hold);
        EXPECT_EQ(paused, c.paused_after) << c.players << " players, online " << c.online;
        // Lowered after each case because SetUp does not reset it, and the keypad check below must
        // run offline.
        netplay_active = 0;
    }
    // The same rule checked through the real key path: with two players, keypad 7 injected as a
    // key resumes just as player 2's pad pause does.
    SetUp();
    player_count = 2;
    updates(5);
    fw_input_inject_key(GLFW_KEY_KP_7, true);
    update();
    fw_input_inject_key(GLFW_KEY_KP_7, false);
    fw_input_clear_hits();
    EXPECT_EQ(paused, 0) << "player 2's pause key (keypad 7)";
}

TEST_F(PauseMenu, DirectionsAnswerFromTheEleventhMenuUpdate) {
    struct Case {
        int press_on;
        int item_after;
    };
    // With updates(press_on - 1) first, the press lands on update press_on. Updates 1 and 10 leave
    // the cursor on 0; update 11 moves it to 1.
    for (const Case c : {Case{1, 0}, Case{10, 0}, Case{11, 1}}) {
        SetUp();
        updates(c.press_on - 1);
        press(held_p1_key_down);
        EXPECT_EQ(pause_menu_item, c.item_after) << "down on menu update " << c.press_on;
    }
    // A setting the same way: right on the music item.
    struct SettingCase {
        int press_on;
        float music_after;
    };
    // Settings open on the same update as the cursor. Right on update 10 leaves music at 50, and
    // on update 11 it rises by one step of 6.25 to 56.25.
    for (const SettingCase c : {SettingCase{10, 50.0f}, SettingCase{11, 56.25f}}) {
        SetUp();
        pause_menu_item = 2;
        music_volume = 50.0f;
        updates(c.press_on - 1);
        press(held_p1_key_right);
        EXPECT_FLOAT_EQ(music_volume, c.music_after) << "right on menu update " << c.press_on;
    }
}

// ---- The cursor -----------------------------------------------------------------------------------

TEST_F(PauseMenu, CursorStopsAtResumeAndQuitAndTakesThePadOnlyFromAPadPlayer) {
    struct Case {
        const char* what;
        int start;
        int* hold;
        int device;
        int players;
        int item_after;
    };
    // The cursor clamps at resume (0) and quit (4). Pad directions move it only when
    // p1_input_device is 2 or 3, not 1. Player 2's keys move it only when player_count is 2.
    const Case cases[] = {
        {"up on resume", 0, &held_p1_key_up, 1, 1, 0},
        {"down on quit", 4, &held_p1_key_down, 1, 1, 4},
        {"up", 2, &held_p1_key_up, 1, 1, 1},
        {"down", 2, &held_p1_key_down, 1, 1, 3},
        {"pad down, keyboard player", 2, &held_p1_pad_down, 1, 1, 2},
        {"pad down, pad player", 2, &held_p1_pad_down, 2, 1, 3},
        {"pad up, pad player", 2, &held_p1_pad_up, 3, 1, 1},
        {"player 2 down, one player", 2, &held_p2_key_down, 1, 1, 2},
        {"player 2 down, two players", 2, &held_p2_key_down, 1, 2, 3},
        {"player 2 up on resume", 0, &held_p2_key_up, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p1_input_device = c.device;
        player_count = c.players;
        pause_menu_item = c.start;
        // Ten updates first, so the press falls on update 11, the first that takes directions.
        open_for_input();
        press(*c.hold);
        EXPECT_EQ(pause_menu_item, c.item_after) << c.what;
    }
}

// ---- The settings -----------------------------------------------------------------------------------

TEST_F(PauseMenu, LeftAndRightStepTheSettingsWithinTheirLimits) {
    struct Case {
        const char* what;
        int item;
        int* hold;
        float sfx, music;
        int contrast;
        float sfx_after, music_after;
        int contrast_after;
    };
    // Volume steps are 6.25 and clamp to 0..100, so 97 goes to 100 and 3 goes to 0. Contrast steps
    // by 1 within 0..10. Resume and quit ignore left and right. With p1_input_device as SetUp
    // leaves it, pad right changes nothing.
    const Case cases[] = {
        {"sound up", 1, &held_p1_key_right, 50, 50, 5, 56.25f, 50, 5},
        {"sound down", 1, &held_p1_key_left, 50, 50, 5, 43.75f, 50, 5},
        {"sound at full", 1, &held_p1_key_right, 100, 50, 5, 100, 50, 5},
        {"sound near full", 1, &held_p1_key_right, 97, 50, 5, 100, 50, 5},
        {"sound silent", 1, &held_p1_key_left, 0, 50, 5, 0, 50, 5},
        {"sound nearly silent", 1, &held_p1_key_left, 3, 50, 5, 0, 50, 5},
        {"music up", 2, &held_p1_key_right, 50, 50, 5, 50, 56.25f, 5},
        {"music down", 2, &held_p1_key_left, 50, 6.25f, 5, 50, 0, 5},
        {"music at full", 2, &held_p1_key_right, 50, 100, 5, 50, 100, 5},
        {"contrast up", 3, &held_p1_key_right, 50, 50, 5, 50, 50, 6},
        {"contrast down", 3, &held_p1_key_left, 50, 50, 5, 50, 50, 4},
        {"contrast at 10", 3, &held_p1_key_right, 50, 50, 10, 50, 50, 10},
        {"contrast at 0", 3, &held_p1_key_left, 50, 50, 0, 50, 50, 0},
        {"right on resume", 0, &held_p1_key_right, 50, 50, 5, 50, 50, 5},
        {"left on quit", 4, &held_p1_key_left, 50, 50, 5, 50, 50, 5},
        {"pad right, keyboard player", 1, &held_p1_pad_right, 50, 50, 5, 50, 50, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        pause_menu_item = c.item;
        sfx_volume = c.sfx;
        music_volume = c.music;
        contrast = c.contrast;
        open_for_input();
        press(*c.hold);
        EXPECT_FLOAT_EQ(sfx_volume, c.sfx_after) << c.what;
        EXPECT_FLOAT_EQ(music_volume, c.music_after) << c.what;
        EXPECT_EQ(contrast, c.contrast_after) << c.what;
    }
}

TEST_F(PauseMenu, PlayerTwoStepsTheSettingsOnlyWhenTwoPlayHereOffline) {
    struct Case {
        int players;
        int online;
        float music_after;
    };
    // Player 2's right moves music from 50 to 56.25 only with two players offline. One player, or
    // netplay on, leaves it at 50.
    for (const Case c : {Case{1, 0, 50}, Case{2, 0, 56.25f}, Case{2, 1, 50}}) {
        SetUp();
        player_count = c.players;
        pause_menu_item = 2;
        music_volume = 50.0f;
        open_for_input();
        // Raised only after the opening updates, so netplay is on just for the update that carries
        // the press.
        netplay_active = static_cast<uint8_t>(c.online);
        press(held_p2_key_right);
        netplay_active = 0;
        EXPECT_FLOAT_EQ(music_volume, c.music_after) << c.players << " players, online " << c.online;
    }
}

// Holding right: one step at the press, then, once held more than 50 updates, one every third
// update (when the menu's repeat phase comes round to 0).
TEST_F(PauseMenu, AHeldRightStepsAtThePressThenEveryThirdUpdateAfterFifty) {
    struct Case {
        const char* what;
        int item;
        bool on_pad;
        std::vector<int> steps_on;  // menu updates on which the setting moved
    };
    // Pressed on menu update 20: held 51 updates on update 70; the phase is 0 on every update
    // that is a multiple of three.
    const Case cases[] = {
        {"music, keyboard", 2, false, {20, 72, 75, 78, 81, 84, 87, 90}},
        {"sound, keyboard", 1, false, {20, 72, 75, 78, 81, 84, 87, 90}},
        {"contrast, keyboard", 3, false, {20, 72, 75, 78}},  // 6 + 4 = 10, then it stays
        {"music, pad stick", 2, true, {20, 72, 75, 78, 81, 84, 87, 90}},
    };
    for (const Case& c : cases) {
        SetUp();
        pause_menu_item = c.item;
        sfx_volume = 0.0f;
        music_volume = 0.0f;
        contrast = 6;
        if (c.on_pad) p1_input_device = 2;
        // Nineteen updates, so the first held update is menu update 20 with its hold count at 1.
        updates(19);
        std::vector<int> moved;
        // Summing all three settings lets one check catch a step on whichever item is selected.
        // Only the selected one can move.
        const auto value = [&] { return sfx_volume + music_volume + static_cast<float>(contrast); };
        for (int u = 20; u <= 90; ++u) {
            const float before = value();
            if (c.on_pad) {
                // On the pad, the hold count and the stick's x direction are both set. On the
                // keyboard, the hold count rises alongside a key kept down. Either way the count
                // is u - 19: 1 on update 20 and 51 on update 70.
                held_p1_pad_right = u - 19;
                p1_pad_dir_x = 1;
            } else {
                held_p1_key_right = u - 19;
                fw_input_inject_key(GLFW_KEY_RIGHT, true);
            }
            update();
            // Hits are cleared after every update, so from the second update on the key reads only
            // as held, never as newly hit.
            fw_input_clear_hits();
            if (value() != before) moved.push_back(u);
        }
        // Everything held is released so the next case's SetUp starts from rest.
        fw_input_inject_key(GLFW_KEY_RIGHT, false);
        held_p1_key_right = held_p1_pad_right = 0;
        p1_pad_dir_x = 0;
        EXPECT_EQ(moved, c.steps_on) << c.what;
    }
}

// This checks menu_hold_frames, the menu's own count of updates with the key down. Here it is
// driven only by the injected key.
TEST_F(PauseMenu, LettingGoStartsTheHoldCountAgain) {
    pause_menu_item = 2;
    music_volume = 0.0f;
    updates(19);
    fw_input_inject_key(GLFW_KEY_RIGHT, true);
    // Sixty updates with the key down push the count past the 50 at which repeating begins.
    updates(60);
    EXPECT_GT(menu_hold_frames, 50);
    fw_input_inject_key(GLFW_KEY_RIGHT, false);
    // A single update with the key up returns the count to 0.
    update();
    EXPECT_EQ(menu_hold_frames, 0);
    const float released_at = music_volume;
    fw_input_inject_key(GLFW_KEY_RIGHT, true);
    updates(50);  // held 50 updates: not yet more than 50
    fw_input_inject_key(GLFW_KEY_RIGHT, false);
    // After the restart, 50 more updates fall one short of the repeat, so music stays at the level
    // it had when the key was let go.
    EXPECT_FLOAT_EQ(music_volume, released_at);
}

// ---- The weapon choice ----------------------------------------------------------------------------

TEST_F(PauseMenu, OnceUnlockedLeftAndRightChooseTheWeaponOnAnyItemWithinOneToFive) {
    struct Case {
        const char* what;
        int cheat;
        int item;
        int* hold;
        int weapon;
        int weapon_after;
    };
    // With the choice unlocked, left and right move pause_weapon on every item and clamp it to
    // 1..5. Locked, or with player 2's keys, it stays put.
    const Case cases[] = {
        {"right on resume", 1, 0, &held_p1_key_right, 1, 2},
        {"left on quit", 1, 4, &held_p1_key_left, 3, 2},
        {"right on the sound item", 1, 1, &held_p1_key_right, 4, 5},
        {"right at 5", 1, 0, &held_p1_key_right, 5, 5},
        {"left at 1", 1, 0, &held_p1_key_left, 1, 1},
        {"not unlocked", 0, 0, &held_p1_key_right, 1, 1},
        {"player 2 does not choose", 1, 0, &held_p2_key_right, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        // Two players are set, so the player-2 case shows the weapon ignores player 2 even when
        // two play here.
        player_count = 2;
        weapon_cheat_active = c.cheat;
        app.pause_weapon = c.weapon;
        pause_menu_item = c.item;
        open_for_input();
        press(*c.hold);
        EXPECT_EQ(app.pause_weapon, c.weapon_after) << c.what;
    }
}

// ---- Resume and quit --------------------------------------------------------------------------------

TEST_F(PauseMenu, ConfirmOnASettingDoesNothing) {
    // Enter on sound, music or contrast, after 12 updates, keeps the pause open and the cursor in
    // place. game_state stays 11 and no intro is queued.
    for (int item : {1, 2, 3}) {
        SetUp();
        pause_menu_item = item;
        updates(12);
        press_key(GLFW_KEY_ENTER);
        EXPECT_EQ(paused, 1) << "item " << item;
        EXPECT_EQ(pause_menu_item, item);
        EXPECT_EQ(game_state, 11);
        EXPECT_TRUE(intro_list->empty());
    }
}

TEST_F(PauseMenu, QuitReturnsToTheTitleWithTheIntroSkippedOnTheClockOfTheUpdateRate) {
    struct Case {
        int rate;
        int clock;
    };
    // Quit sets the title intro's clock to 10.2 times the update rate: 50 gives 510 and 60 gives
    // 612.
    for (const Case c : {Case{50, 510}, Case{60, 612}}) {
        SetUp();
        update_rate = c.rate;
        pause_menu_item = 4;
        updates(12);
        press_key(GLFW_KEY_ENTER);
        EXPECT_EQ(paused, 0);
        // Quit returns the cursor to resume for the next pause.
        EXPECT_EQ(pause_menu_item, 0);
        EXPECT_EQ(game_state, 1);
        ASSERT_EQ(intro_list->count(), 1);
        EXPECT_EQ(intro_list->first()->intro_frame, c.clock) << c.rate << " updates a second";
        EXPECT_EQ(intro_list->first()->skip_intro, 1);
    }
}

TEST_F(PauseMenu, ResumeHandsTheChosenWeaponOnlyWhenTheChoiceIsUnlocked) {
    for (int cheat : {0, 1}) {
        SetUp();
        // A single living player with weapon 1 receives whatever choice is current at resume.
        auto player = std::make_shared<c_player>();
        player->state = 1;
        player->lives = 3;
        player->weapon = 1;
        player_list->add_last(player);
        app.pause_weapon = 1;  // as every unpaused update leaves it
        weapon_cheat_active = cheat;
        open_for_input();
        // Two rights on resume take pause_weapon from 1 to 3 when unlocked. Locked, they do
        // nothing.
        press(held_p1_key_right);
        press(held_p1_key_right);
        EXPECT_EQ(player->weapon, 1) << "not before resuming";
        press_key(GLFW_KEY_ENTER);
        EXPECT_EQ(paused, 0);
        // On resume the player's weapon becomes 3 only when the choice is unlocked, and stays 1
        // otherwise.
        EXPECT_EQ(player->weapon, cheat == 1 ? 3 : 1) << "choice unlocked " << cheat;
    }
}

// Resume only clears paused. game_state keeps the fixture's 11 and no title intro is queued.
TEST_F(PauseMenu, ResumeClosesTheMenuWhereItStands) {
    pause_menu_item = 0;
    updates(12);
    press_key(GLFW_KEY_ENTER);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(game_state, 11);
    EXPECT_TRUE(intro_list->empty());
}

// ---- Labels and animations -------------------------------------------------------------------------

TEST_F(PauseMenu, TheSelectedLabelLightsUpAndEasesThirteenPixelsLeft) {
    struct Case {
        int item;
        int upper_frame, lower_frame;
        float upper_target, lower_target;
    };
    // For resume, the upper label lights (frame 0), the lower is dim (3), and the upper target is
    // -13. For quit, the upper is frame 1, the lower frame 2, and the lower target is -13.
    for (const Case c : {Case{0, 0, 3, -13, 0}, Case{4, 1, 2, 0, -13}}) {
        SetUp();
        pause_menu_item = c.item;
        update();  // eases toward the old targets (0), then takes the item's
        EXPECT_FLOAT_EQ(pause_upper_x + pause_lower_x, 0.0f);
        EXPECT_EQ(pause_upper_frame, c.upper_frame);
        EXPECT_EQ(pause_lower_frame, c.lower_frame);
        update();
        // Each update moves a label a fifth of the way to its target. Starting from 0, the first
        // eased step puts the moving label at -13 × 0.2 = -2.6.
        EXPECT_FLOAT_EQ(pause_upper_x, c.upper_target * 0.2f);
        EXPECT_FLOAT_EQ(pause_lower_x, c.lower_target * 0.2f);
        // Only one label moves, so the two steps sum to that label's -2.6.
        EXPECT_FLOAT_EQ(pause_upper_step + pause_lower_step, -13.0f * 0.2f);
        updates(100);
        // After 100 more updates the gap has shrunk by a factor of 0.8 each update, well inside
        // 0.01.
        EXPECT_NEAR(pause_upper_x, c.upper_target, 0.01f);
        EXPECT_NEAR(pause_lower_x, c.lower_target, 0.01f);
    }
    // Going from quit to contrast dims the quit label and leaves the resume label as it was.
    SetUp();
    // Up from quit lands on contrast. One further update applies the new targets: the lower label
    // dims to frame 3 with target 0, while the upper stays at frame 1.
    pause_menu_item = 4;
    updates(12);
    press(held_p1_key_up);
    update();
    EXPECT_EQ(pause_lower_frame, 3);
    EXPECT_FLOAT_EQ(pause_lower_target_x, 0.0f);
    EXPECT_EQ(pause_upper_frame, 1);
}

TEST_F(PauseMenu, TitleAndSparksStepEverySecondUpdate) {
    struct Case {
        int updates;
        int title, spark;
    };
    // Both counters step on every second update. The title wraps after 21 steps (42 updates gives
    // 0) and the sparks after 7 (14 updates gives 0). At 44 updates, 22 steps leave both at 1.
    for (const Case c : {Case{1, 0, 0}, Case{2, 1, 1}, Case{14, 7, 0}, Case{42, 0, 0}, Case{44, 1, 1}}) {
        SetUp();
        updates(c.updates);
        EXPECT_EQ(pause_title_frame, c.title) << c.updates << " updates";
        EXPECT_EQ(pause_spark_frame, c.spark) << c.updates << " updates";
    }
}

// ---- Drawing ---------------------------------------------------------------------------------------

class PauseMenuDrawing : public test::TitleDrawWorld {
protected:
    // The drawing world is put past boot (boot_step 200) in area 1 at level frame 100, beyond the
    // black first frames, with the camera at (1000,40).
    void SetUp() override {
        TitleDrawWorld::SetUp();
        // A skipped or failed base setup leaves nothing to arrange.
        if (IsSkipped() || HasFatalFailure()) return;
        intro_list->clear();
        current_intro = nullptr;
        boot_step = 200;
        current_area = 1;
        level_frame = 100;
        paused = 1;
        camera_x = 1000.0f;
        camera_y = 40.0f;
        fw_draw_record_clear();
    }
    // Clears the draw record, runs one draw of the pause menu, and returns the recorded lines.
    std::vector<std::string> drawn_now() {
        fw_draw_record_clear();
        draw_pause_menu(app);
        return picture();
    }
    // Expected lines for a bar: count segments of img_inter_atlas_14, frames counting up from
    // first_frame, 3 pixels apart. For example, bar(7, 1176, 205, 2) gives frame 7 at 1176 and
    // frame 8 at 1179.
    static std::vector<std::string> bar(int first_frame, float x, float y, int count) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back("img_inter_atlas_14 " + std::to_string(first_frame + i) + " (" + number(x + 3.0f * i) + "," +
                            number(y) + ")");
        return lines;
    }
};

TEST_F(PauseMenuDrawing, TheOpenMenuStandsOnTheScreenWhateverTheCamera) {
    pause_menu_item = 1;
    pause_title_frame = 5;
    pause_spark_frame = 3;
    pause_upper_frame = 1;
    pause_lower_frame = 3;
    pause_upper_x = -4.0f;
    pause_lower_x = -1.0f;
    sfx_volume = 12.5f;
    music_volume = 0.0f;
    contrast = 2;
    // Sound at 12.5 is two whole steps and draws three segments. Music at 0 draws one. Contrast 2
    // draws frames 7 and 8. The highlight for the sound item is img_buttons13 frame 11.
    std::vector<std::string> want = {
        "img_inter_atlas_34 0 (1105,100)", "img_pause_1 5 (1111,114)",    "img_inter_atlas_35 3 (1183,154)",
        "img_inter_atlas_35 3 (1183,223)", "img_pause_3 1 (1123,149)",    "img_pause_3 3 (1126,219)",
        "img_inter_atlas_14 0 (1155,175)", "img_inter_atlas_14 1 (1158,175)", "img_inter_atlas_14 2 (1161,175)",
        "img_inter_atlas_14 0 (1155,190)", "img_inter_atlas_14 7 (1176,205)", "img_inter_atlas_14 8 (1179,205)",
        "img_buttons13 11 (1114,172)",
    };
    EXPECT_EQ(drawn_now(), want);

    // The highlight follows the item.
    pause_menu_item = 3;
    // The highlight frame and position follow the item: contrast is frame 13 at y 202, music frame
    // 12 at y 187, and resume draws no highlight at all.
    EXPECT_TRUE(has(drawn_now(), "img_buttons13 13 (1113,202)"));
    pause_menu_item = 2;
    EXPECT_TRUE(has(drawn_now(), "img_buttons13 12 (1114,187)"));
    pause_menu_item = 0;
    drawn_now();
    EXPECT_EQ(of_image("img_buttons13"), std::vector<std::string>{});

    // The weapon choice, once unlocked: its caption and the chosen weapon's picture.
    weapon_cheat_active = 1;
    app.pause_weapon = 4;
    const std::vector<std::string> unlocked = drawn_now();
    // With the choice unlocked, the caption and the chosen weapon's picture are the last two lines
    // drawn.
    ASSERT_GE(unlocked.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(unlocked.end() - 2, unlocked.end()),
              (std::vector<std::string>{"img_cheats2 1 (1160,95)", "img_status2 10 (1200,91)"}));
}

TEST_F(PauseMenuDrawing, TheBarsShowOneSegmentMoreThanTheWholeSteps) {
    struct Case {
        float volume;
        int segments;
    };
    // Segments equal whole 6.25 steps plus one: 10 gives 2, 99.9 gives 16, and 100 gives 17. Both
    // volume bars follow, then the ten-segment contrast bar (contrast as the fixture leaves it).
    for (const Case c : {Case{0, 1}, Case{6.25f, 2}, Case{10, 2}, Case{50, 9}, Case{99.9f, 16}, Case{100, 17}}) {
        sfx_volume = c.volume;
        music_volume = c.volume;
        drawn_now();
        std::vector<std::string> want = bar(0, 1155, 175, c.segments);
        const std::vector<std::string> music = bar(0, 1155, 190, c.segments);
        want.insert(want.end(), music.begin(), music.end());
        const std::vector<std::string> contrast_bar = bar(7, 1176, 205, 10);
        want.insert(want.end(), contrast_bar.begin(), contrast_bar.end());
        EXPECT_EQ(of_image("img_inter_atlas_14"), want) << "volume " << c.volume;
    }
    sfx_volume = music_volume = 100.0f;
    for (int c : {0, 1, 10}) {
        contrast = c;
        drawn_now();
        const std::vector<std::string> all = of_image("img_inter_atlas_14");
        // At full volume the first 34 lines are the two 17-segment bars. What follows is the
        // contrast bar with exactly as many segments as the contrast value, including none at 0.
        EXPECT_EQ(std::vector<std::string>(all.begin() + 34, all.end()), bar(7, 1176, 205, c)) << "contrast " << c;
    }
}

// Unpaused, only the type-125 actor with i1 set to 9 draws: placed at y 10 with f4 40, it appears
// at 50. The type-124 actor and the fresh one draw nothing.
TEST_F(PauseMenuDrawing, ScreenShuttersDrawEveryFrameOnceTheyHaveRun) {
    paused = 0;
    auto fresh = place_actor(125, 1000, 0);
    auto sliding = place_actor(125, 1000, 10);
    sliding->i1 = 9;
    sliding->f4 = 40.0f;
    auto other = place_actor(124, 1000, 10);
    other->i1 = 9;
    EXPECT_EQ(drawn_now(), std::vector<std::string>{"img_inter_atlas_11 0 (1000,50)"});
    fresh->i1 = 1;
    paused = 1;
    // Once the fresh shutter's i1 is 1 and the menu is open, both shutters come after the menu's
    // lines.
    const std::vector<std::string> lines = drawn_now();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"img_inter_atlas_11 0 (1000,0)", "img_inter_atlas_11 0 (1000,50)"}))
        << "after the menu";
}

TEST_F(PauseMenuDrawing, AnAreasFirstEightFramesAreClearedToBlackAfterTheShutters) {
    paused = 0;
    struct Case {
        const char* what;
        int boot;
        int area;
        int frame;
        bool ending;
        bool cleared;
    };
    // The area is cleared to black only when level_frame is 0 to 8, the area is non-zero,
    // boot_step is at least 52, and no ending is running.
    const Case cases[] = {
        {"frame 0", 200, 1, 0, false, true},
        {"frame 8", 200, 3, 8, false, true},
        {"frame 9", 200, 1, 9, false, false},
        {"no area", 200, 0, 0, false, false},
        {"still booting", 51, 1, 0, false, false},
        {"boot done", 52, 1, 0, false, true},
        {"ending running", 200, 1, 0, true, false},
    };
    // A shutter is placed so each case shows that the clear, when it happens, comes after the
    // shutter line.
    auto shutter = place_actor(125, 0, 0);
    shutter->i1 = 1;
    for (const Case& c : cases) {
        boot_step = c.boot;
        current_area = c.area;
        level_frame = c.frame;
        // The ending list is emptied for each case and again after the loop, so one case's ending
        // reaches neither the next case nor later tests.
        ending_list->clear();
        if (c.ending) ending_list->add_last(std::make_shared<c_Ending>());
        const std::vector<std::string> want =
            c.cleared ? std::vector<std::string>{"img_inter_atlas_11 0 (0,0)", "clear"}
                      : std::vector<std::string>{"img_inter_atlas_11 0 (0,0)"};
        EXPECT_EQ(drawn_now(), want) << c.what;
    }
    ending_list->clear();
}

}  // namespace test_pause_menu
}  // namespace zv

// The game-over and game-end screens: the banner's timeline (slide, stomp, shake, music, opening,
// choice), the continue and the quit, the online refusal, the game end's difficulty record with its
// letters, slot and settings, what the screens draw, and the lives of the ending's free sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/projectile.h"
#include "actors/shots/ending_sprites.h"
#include "content/options_file.h"
#include "content/save_slots.h"
#include "data/entities.h"
#include "data/globals.h"
#include "frontend/game_over.h"
#include "frontend/status_panel.h"
#include "frontend/title_draw_test_support.h"
#include "shell/base.h"
#include "shell/flow_test_support.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv {
namespace test_game_over {

// Every sound start seen during a test, as the sound and the channel it went to. SetUp clears it
// and TearDown stops the watcher, so each test sees only its own sounds.
std::vector<std::pair<std::shared_ptr<c_Sound>, int>> sounds_heard;
// Installed as sound_start_watcher in SetUp, so each sound the screens start is appended here in
// the order it starts.
void hear(const std::shared_ptr<c_Sound>& sound, int channel) { sounds_heard.emplace_back(sound, channel); }

int heard(const std::shared_ptr<c_Sound>& sound, int channel) {
    // A sound counts only on the channel given. The same sound on another channel is not counted.
    // Sounds match by pointer, which works because SetUp gives each watched sound a fresh object.
    return static_cast<int>(std::count(sounds_heard.begin(), sounds_heard.end(), std::make_pair(sound, channel)));
}

// Every letter sprite of the enemy-shot list, in list order.
std::vector<std::shared_ptr<c_pats>> letters() {
    std::vector<std::shared_ptr<c_pats>> out;
    for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list)
        if (shot->kind == 441) out.push_back(shot);
    return out;
}

// A game just lost (or finished) in area 1 by one player on one machine, input at rest, in a
// folder of its own.
class GameOver : public test::InputAtRestTest {
protected:
    // Each test starts with area 1, one player and 50 updates a second. The hold of 250 and the
    // intro frame of 510 that some tests expect both depend on that rate.
    void SetUp() override {
        test::InputAtRestTest::SetUp();
        // The save slot and the options file are written under data/, so the folder must exist
        // before any game end runs.
        std::filesystem::create_directories("data");
        current_area = 1;
        player_count = 1;
        update_rate = 50;
        // Fresh sound objects each time, so heard() can tell the stomp, the menu sound and the
        // game-over music apart by pointer.
        snd_stomp = std::make_shared<c_Sound>();
        snd_menu = std::make_shared<c_Sound>();
        music_gameover = std::make_shared<c_Sound>();
        sounds_heard.clear();
        sound_start_watcher = hear;
        reset_flow_flags();
    }
    void TearDown() override {
        // The watcher is removed first, so nothing started during the teardown is appended to
        // sounds_heard.
        sound_start_watcher = nullptr;
        reset_flow_flags();
        test::InputAtRestTest::TearDown();
        // Runs after the base teardown, so the world's globals are back at their defaults before
        // the next test or case.
        init_globals();
    }
    // The shell's own flags, which the world's reset leaves alone.
    static void reset_flow_flags() {
        // These four outlive the world's reset, so they are cleared both before and after each
        // test. Otherwise an online refusal or a handover would leak into the next case.
        cannot_continue = 0;
        partner_left = 0;
        handover_status = 0;
        gameover_started = 0;
    }

    // The screen is made by start_game_over itself and read back through current_gameover. Keeping
    // it in `screen` holds it alive after it leaves gameover_list, so tests can still read its
    // last phase, such as 4 after a continue.
    c_gamo& open(int mode) {
        start_game_over(mode);
        screen = current_gameover;
        return *screen;
    }
    // One update is one pass of update_game_over_screens over the fixture's app.
    void update() { update_game_over_screens(app); }
    // Runs n updates one after another, with no check of the phase.
    void updates(int n) {
        for (int i = 0; i < n; ++i) update();
    }
    // Until the shown update `frame` has run (the banner lands on update 21).
    void until_shown(int frame) {
        while (!gameover_list->empty() && !(screen->phase == 1 && screen->phase_frames >= frame)) update();
    }
    // The key is held for exactly one update and released afterwards. A press is therefore seen on
    // that single update and can't repeat on the next.
    void press(int& hold) {
        hold = 1;
        update();
        hold = 0;
    }
    // Until the screen has left its list (at most 200 updates).
    void until_gone() {
        // The 200-update limit keeps a screen that never leaves from hanging the test. Callers
        // then assert that the list is empty.
        for (int i = 0; i < 200 && !gameover_list->empty(); ++i) update();
    }

    test::TempWorkdir workdir;
    c_base app;
    std::shared_ptr<c_gamo> screen;
};

// ---- The banner's timeline ------------------------------------------------------------------------

TEST_F(GameOver, TheBannerSlidesInOverTwentyOneUpdatesAndStampsDown) {
    // Mode 0 is the game-over banner; mode 1, used further down, is the game end.
    c_gamo& s = open(0);
    updates(20);
    EXPECT_EQ(s.phase, 0);
    // After 20 updates the banner is still sliding, at x −5. The plate rides 55 pixels to its
    // right: −5 + 55 = 50.
    EXPECT_FLOAT_EQ(s.panel_x, -5.0f);
    EXPECT_FLOAT_EQ(s.plate_x, 50.0f);  // the pieces ride with it
    EXPECT_EQ(heard(snd_stomp, sfx_channel_1), 0);
    // The 21st update lands the banner at x 1 and enters phase 1, whose counter starts at 1. The
    // stomp plays on that same update.
    update();
    EXPECT_EQ(s.phase, 1);
    EXPECT_FLOAT_EQ(s.panel_x, 1.0f);
    EXPECT_EQ(s.phase_frames, 1);
    EXPECT_EQ(heard(snd_stomp, sfx_channel_1), 1);
}

TEST_F(GameOver, TheStampShakesTheViewAndTheMusicStartsOnTheTenthShownUpdate) {
    c_gamo& s = open(0);
    // The shake draws random numbers, so a change of the seed is how the test sees that it ran.
    const int seed_before = random_seed;
    until_shown(9);
    EXPECT_NE(random_seed, seed_before);  // the shake draws
    EXPECT_EQ(heard(music_gameover, music_channel), 0);
    // Zeroed by hand, so the check below shows the music start itself sets the fade back to full.
    music_fade = 0.0f;
    // Shown update 10 starts the music once and puts the view back at (0, 0), ending the shake.
    update();
    EXPECT_EQ(s.phase_frames, 10);
    EXPECT_EQ(heard(music_gameover, music_channel), 1);
    EXPECT_FLOAT_EQ(camera_x, 0.0f);
    EXPECT_FLOAT_EQ(camera_y, 0.0f);
    EXPECT_FLOAT_EQ(music_fade, music_fade_full);
    const int seed_after = random_seed;
    // Thirty more updates leave the seed alone, so nothing after the tenth shown update draws
    // random numbers in this setup.
    updates(30);
    EXPECT_EQ(random_seed, seed_after);  // no shake after it
    EXPECT_EQ(heard(music_gameover, music_channel), 1);
}

TEST_F(GameOver, TheShakeLandsTheViewBetweenTwoAndFourPixels) {
    open(0);
    bool shaken = false;
    // Only updates in phase 1 before shown update 10 can be shaking. An update with the view still
    // at x 0 gives no reading, so it is skipped.
    for (int i = 0; i < 30; ++i) {
        update();
        if (screen->phase != 1 || screen->phase_frames >= 10) continue;
        if (camera_x == 0.0f) continue;
        shaken = true;
        EXPECT_GE(camera_x, 2.0f);
        EXPECT_LT(camera_x, 4.0f);
        EXPECT_GE(camera_y, 2.0f);
        EXPECT_LT(camera_y, 4.0f);
    }
    // Guards against a loop that never met a shaken update and so checked nothing.
    EXPECT_TRUE(shaken);
}

TEST_F(GameOver, TheBannerOpensAfterItsTwentiethShownUpdateAndThePlateLightsOnArrival) {
    c_gamo& s = open(0);
    until_shown(20);
    // Up to shown update 20 the upper piece stays at its landed height of 41.
    EXPECT_FLOAT_EQ(s.upper_y, 41.0f);
    // The pieces took their place from the banner's x before it was held at 1 on landing: 2 pixels on.
    EXPECT_FLOAT_EQ(s.plate_x, 58.0f);
    update();
    // From then it eases a tenth of the way toward 15 each update: 41 + (15 − 41) × 0.1 = 38.4, a
    // step of −2.6. The plate eases the same way, 58 → 53.7.
    EXPECT_FLOAT_EQ(s.upper_y, 41.0f + (15.0f - 41.0f) * 0.1f);
    EXPECT_FLOAT_EQ(s.upper_y_step, (15.0f - 41.0f) * 0.1f);
    EXPECT_FLOAT_EQ(s.plate_x, 58.0f + (15.0f - 58.0f) * 0.1f);
    EXPECT_EQ(s.plate_frame, 0);
    // By shown update 110 the plate has lit (frame 2) and reached about x 15. The score row and
    // the options have come in beside it.
    until_shown(110);
    EXPECT_EQ(s.plate_frame, 2);
    EXPECT_NEAR(s.plate_x, 15.0f, 1.0f);
    EXPECT_NEAR(s.score_box_x, 64.0f, 2.0f);  // the score row has come in with the lit plate
    EXPECT_NEAR(s.continue_x, 106.0f, 2.0f);  // the chosen option stands 10 pixels left
    EXPECT_NEAR(s.quit_x, 116.0f, 2.0f);
}

TEST_F(GameOver, TheChoiceAnswersFromTheHundredAndEleventhShownUpdate) {
    struct Case {
        // The press comes on the update after these. 109 puts it on shown update 110, which is
        // still ignored. 110 puts it on 111, the first that answers.
        int press_after;  // shown updates run before the update with the press
        const char16_t* choice;
    };
    for (const Case c : {Case{109, u"continue"}, Case{110, u"quit"}, Case{150, u"quit"}}) {
        SCOPED_TRACE(c.press_after);
        // Each case reruns SetUp and TearDown by hand so it starts from a fresh world and screen.
        // The fixture's own pair still wraps the whole loop.
        SetUp();
        c_gamo& s = open(0);
        until_shown(c.press_after);
        press(held_p1_key_down);
        EXPECT_EQ(s.choice, c.choice);
        TearDown();
    }
}

TEST_F(GameOver, UpAndDownComeFromTheKeysAndFromThePadOnlyForAPadPlayer) {
    struct Case {
        int* down;
        int* up;
        // Written to both players' device setting. Device 1 ignores the pad; 2 and 3 let it
        // answer.
        int device;
        bool answers;
        // With one player, player two's keys don't answer; with two players they do.
        int players;
    };
    const Case cases[] = {
        {&held_p1_key_down, &held_p1_key_up, 1, true, 1},  {&held_p1_pad_down, &held_p1_pad_up, 1, false, 1},
        {&held_p1_pad_down, &held_p1_pad_up, 2, true, 1},  {&held_p2_key_down, &held_p2_key_up, 1, false, 1},
        {&held_p2_key_down, &held_p2_key_up, 1, true, 2},  {&held_p2_pad_down, &held_p2_pad_up, 3, true, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        player_count = c.players;
        p1_input_device = c.device;
        p2_input_device = c.device;
        c_gamo& s = open(0);
        // At shown update 115 the choice already answers (from 111 on), so only the key and device
        // decide the outcome.
        until_shown(115);
        press(*c.down);
        EXPECT_EQ(s.choice, c.answers ? u"quit" : u"continue");
        // Set by hand so the up press has something to move back from, even when the down press
        // was ignored.
        s.choice = u"quit";
        press(*c.up);
        EXPECT_EQ(s.choice, c.answers ? u"continue" : u"quit");
        TearDown();
    }
}

// ---- Continue and quit ----------------------------------------------------------------------------

TEST_F(GameOver, ContinueOpensAPanelWithoutTogglesWithFreshLivesAndNoScores) {
    struct Case {
        int players;
        int p2_lives;
        int players_in_play_after;
    };
    for (const Case c : {Case{1, 0, 1}, Case{2, 6, 2}}) {
        SCOPED_TRACE(c.players);
        SetUp();
        player_count = c.players;
        // Starting with one player in play shows that with two players the continue brings both
        // back: 1 becomes 2.
        players_in_play = 1;
        extra_lives = 2;
        p1_lives = 0;
        p2_lives = 0;
        p1_score = 4500;
        p2_score = 700;
        p1_weapon = 4;
        p2_weapon = 3;
        p1_weapon_upgraded = 1;
        p2_weapon_upgraded = 1;
        p1_waiting_rejoin = 1;
        p2_waiting_rejoin = 1;
        open(0);
        until_shown(120);
        // The pause key confirms "continue", the first choice. It starts the close (phase 2) with
        // the menu sound on channel 11. Handover stays 0 until the screen has gone.
        press(held_p1_key_pause);
        EXPECT_EQ(screen->phase, 2);
        EXPECT_EQ(heard(snd_menu, sfx_channel_11), 1);
        EXPECT_EQ(handover_status, 0);
        until_gone();
        ASSERT_TRUE(gameover_list->empty());
        // Phase 4 is where the continue leaves the screen once its slide-out is done.
        EXPECT_EQ(screen->phase, 4);
        ASSERT_EQ(status_panel_list->count(), 1);
        // A status panel is created for the resumed game but starts hidden, and no other flow is
        // requested.
        EXPECT_FALSE(current_status_panel->visible);
        EXPECT_EQ(flow_request, u"none");
        EXPECT_EQ(gameover_started, 0);
        // 3 marks the continue's handover; the quit further down leaves 4.
        EXPECT_EQ(handover_status, 3);
        // Player one always comes back with 6 lives. Player two gets 6 only in a two-player game
        // and otherwise keeps 0. Scores, weapons, upgrades and the rejoin waits all go back to
        // their starting values.
        EXPECT_EQ(p1_lives, 6);
        EXPECT_EQ(p2_lives, c.p2_lives);
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(p2_score, 0);
        EXPECT_EQ(p1_weapon, 1);
        EXPECT_EQ(p2_weapon, 1);
        EXPECT_EQ(p1_weapon_upgraded, 0);
        EXPECT_EQ(p2_weapon_upgraded, 0);
        EXPECT_EQ(p1_waiting_rejoin, 0);
        EXPECT_EQ(p2_waiting_rejoin, 0);
        EXPECT_EQ(players_in_play, c.players_in_play_after);
        EXPECT_EQ(current_area, 1);
        TearDown();
    }
}

TEST_F(GameOver, TheBannerClosesSlidesOutAndLeavesOnTheSameUpdateItFinishes) {
    c_gamo& s = open(0);
    until_shown(120);
    press(held_p1_key_pause);
    int closing = 0;
    // Counts the closing updates, at most 100, so a close that never ends fails instead of
    // hanging.
    while (s.phase == 2 && closing < 100) {
        update();
        ++closing;
    }
    EXPECT_EQ(s.phase, 3);
    EXPECT_EQ(s.plate_frame, 0);
    // Phase 3 starts only once the plate has gone dark (frame 0) and has come back 55 pixels right
    // of the banner, rounded up.
    EXPECT_FLOAT_EQ(std::ceil(s.plate_x), s.panel_x + 55.0f);
    int sliding = 0;
    while (!gameover_list->empty() && sliding < 100) {
        EXPECT_EQ(s.phase, 3);
        update();
        ++sliding;
    }
    // From 1 down past -165 at 8 a frame: 21 updates, the last of which removes the screen.
    EXPECT_EQ(sliding, 21);
    // 1 − 8 × 21 would be −167, so the banner is held at −165 on the update that removes it.
    EXPECT_FLOAT_EQ(s.panel_x, -165.0f);
}

TEST_F(GameOver, QuitReturnsToTheTitleWithItsIntroSkipped) {
    for (const int rate : {50, 60}) {
        SCOPED_TRACE(rate);
        SetUp();
        update_rate = rate;
        open(0);
        // Shown update 112 is past 111, so the down press moves the choice to "quit" and the pause
        // confirms it.
        until_shown(112);
        press(held_p1_key_down);
        press(held_p1_key_pause);
        // The quit sets the handover to 4 at once, on the confirming update, not when the screen
        // leaves.
        EXPECT_EQ(handover_status, 4);
        until_gone();
        ASSERT_EQ(intro_list->count(), 1);
        // The title's intro is started already skipped in, at a frame that scales with the rate:
        // 510 × 60 / 50 = 612.
        EXPECT_EQ(intro_list->first()->intro_frame, rate == 50 ? 510 : 612);
        EXPECT_EQ(game_state, 1);
        EXPECT_TRUE(status_panel_list->empty());
        EXPECT_EQ(flow_request, u"none");
        EXPECT_EQ(gameover_started, 0);
        TearDown();
    }
}

TEST_F(GameOver, OnlineAContinueAfterThePartnerQuitIsRefusedWithTheNoticeAndQuitStillLeaves) {
    // Online with the partner gone, the continue is refused.
    netplay_active = 1;
    partner_left = 1;
    c_gamo& s = open(0);
    until_shown(115);
    press(held_p1_key_pause);
    // The press leaves the banner open in phase 1 and raises cannot_continue, and no menu sound
    // plays. The choice stays usable, so the quit below still goes through.
    EXPECT_EQ(s.phase, 1);
    EXPECT_EQ(cannot_continue, 1);
    EXPECT_EQ(heard(snd_menu, sfx_channel_11), 0);
    press(held_p1_key_down);
    press(held_p1_key_pause);
    EXPECT_EQ(s.phase, 2);
    EXPECT_EQ(handover_status, 4);
    EXPECT_EQ(heard(snd_menu, sfx_channel_11), 1);
    // Both set by hand for this test, so both are cleared by hand.
    netplay_active = 0;
    partner_left = 0;
}

TEST_F(GameOver, OnlineAContinueGoesThroughWhileThePartnerStays) {
    netplay_active = 1;
    partner_left = 0;
    c_gamo& s = open(0);
    until_shown(115);
    // With the partner still there, the same press closes the banner as offline and raises no
    // refusal.
    press(held_p1_key_pause);
    EXPECT_EQ(s.phase, 2);
    EXPECT_EQ(cannot_continue, 0);
    netplay_active = 0;
}

TEST_F(GameOver, AScoreAboveTheCounterIsWrittenBackAtItsTop) {
    // Above the nine-digit counter. By shown update 1 it has been written back to the global as
    // 999999999.
    p1_score = 1234567890;
    p2_score = 1020;
    c_gamo& s = open(0);
    until_shown(1);
    EXPECT_EQ(p1_score, 999999999);
    EXPECT_EQ(s.p1_score_text, u"999999999");
    EXPECT_EQ(s.p2_score_text, u"000001020");
    // Each 0 is stored as 10, at every place: inner zeros too, not only the leading ones.
    // 000001020 becomes 10,10,10,10,10,1,10,2,10.
    EXPECT_EQ(s.p2_score_digits, (std::array<int, 9>{10, 10, 10, 10, 10, 1, 10, 2, 10}));
}

// ---- The game end ---------------------------------------------------------------------------------

TEST_F(GameOver, TheGameEndRecordsTheHardestDifficultyAndSpellsWhatItUnlocks) {
    // The hardest difficulty so far, the one just finished, and the one recorded after. The unlock
    // message shown, and how many letter sprites it spawns.
    struct Case {
        const char16_t* best;
        const char16_t* finished;
        const char16_t* recorded;
        int message;
        size_t letters;
    };
    // The recorded value is the harder of the two. Finishing a harder one than the record picks
    // message 1 to 4, by the table; finishing hard always picks 4. Anything else shows 0 and
    // spawns no letters.
    const Case cases[] = {
        {u"none", u"easy", u"easy", 1, 47},      {u"none", u"normal", u"normal", 2, 70},
        {u"easy", u"normal", u"normal", 3, 23},  {u"easy", u"hard", u"hard", 4, 10},
        {u"normal", u"hard", u"hard", 4, 10},    {u"hard", u"hard", u"hard", 4, 10},
        {u"none", u"hard", u"hard", 4, 10},      {u"easy", u"easy", u"easy", 0, 0},
        {u"normal", u"easy", u"normal", 0, 0},   {u"normal", u"normal", u"normal", 0, 0},
        {u"hard", u"normal", u"hard", 0, 0},     {u"hard", u"easy", u"hard", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(string_to_utf8(c.best)) + " then " + string_to_utf8(c.finished));
        SetUp();
        best_difficulty = c.best;
        difficulty = c.finished;
        c_gamo& s = open(1);
        until_shown(1);
        EXPECT_EQ(best_difficulty, c.recorded);
        EXPECT_EQ(s.unlock_message, c.message);
        // No letters through shown update 129. They all spawn together on update 130.
        until_shown(129);
        EXPECT_TRUE(letters().empty());
        update();
        // Counts by message: 47 = 21 + 26, 70 = 21 + 26 + 23, 23, and 10, matching the row sizes
        // checked next.
        EXPECT_EQ(letters().size(), c.letters);
        TearDown();
    }
}

TEST_F(GameOver, TheLetterRowsStandAtTheirMessagesHeights) {
    struct Case {
        const char16_t* best;
        const char16_t* finished;
        std::vector<int> row_y;  // the y of each row, in spawn order
        std::vector<size_t> row_sizes;
    };
    // Rows are listed in spawn order, which need not be top to bottom: message 2 spawns y 190,
    // then 224, then 207.
    const Case cases[] = {
        {u"none", u"easy", {200, 220}, {21, 26}},
        {u"none", u"normal", {190, 224, 207}, {21, 26, 23}},
        {u"easy", u"normal", {210}, {23}},
        {u"hard", u"hard", {190}, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(string_to_utf8(c.finished));
        SetUp();
        best_difficulty = c.best;
        difficulty = c.finished;
        open(1);
        until_shown(130);
        const std::vector<std::shared_ptr<c_pats>> all = letters();
        // Walks the flat list row by row, so the letters of each row must come in one run in their
        // row's order.
        size_t at = 0;
        for (size_t row = 0; row < c.row_y.size(); ++row) {
            for (size_t k = 0; k < c.row_sizes[row]; ++k, ++at) {
                ASSERT_LT(at, all.size());
                EXPECT_FLOAT_EQ(all[at]->y, static_cast<float>(c.row_y[row]));
                EXPECT_FLOAT_EQ(all[at]->fb, 10.0f * static_cast<float>(k));  // counted within its row
            }
        }
        // No letters are left over once every row is accounted for.
        EXPECT_EQ(at, all.size());
        TearDown();
    }
}

// "UNLOCKED" has nine places for its eight letters: the ninth shows frame 16.
TEST_F(GameOver, TheHardDifficultyRowSpellsItsWordsLetterByLetterWithTheNinthPlaceOfUnlocked) {
    best_difficulty = u"easy";
    difficulty = u"normal";
    open(1);
    until_shown(130);
    // The letters of a word step 6 to 9 pixels apart, and the words are set further apart: 93 to
    // 109 after "HARD", 167 to 191 after "DIFFICULTY".
    const std::vector<int> x = {69,  77,  85,  93,  109, 116, 122, 130, 137, 143, 151, 159,
                                167, 175, 191, 200, 208, 216, 224, 232, 240, 247, 255};
    const std::string spelled = "HARDDIFFICULTYUNLOCKED";
    const std::vector<std::shared_ptr<c_pats>> all = letters();
    ASSERT_EQ(all.size(), x.size());
    for (size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(k);
        // A letter's frame is its place in the alphabet from 0, so 'H' gives 7. The one place past
        // the 22 spelled letters shows frame 16.
        const int frame = k < spelled.size() ? spelled[k] - 'A' : 16;
        EXPECT_EQ(all[k]->ib, frame);
        EXPECT_FLOAT_EQ(all[k]->x, static_cast<float>(x[k]));
        // Each letter starts in state 2 with 250 in fa, which is how these letters are spawned
        // here.
        EXPECT_EQ(all[k]->state, 2);
        EXPECT_FLOAT_EQ(all[k]->fa, 250.0f);
    }
}

TEST_F(GameOver, ConfirmingTheGameEndBeforeItsLettersSpawnsNoneAndLeadsToTheTitle) {
    best_difficulty = u"none";
    difficulty = u"easy";
    c_gamo& s = open(1);
    until_shown(120);
    // The game end has only "continue", so the down press leaves it as it was.
    press(held_p1_key_down);  // the game end has no second option
    EXPECT_EQ(s.choice, u"continue");
    press(held_p1_key_pause);
    EXPECT_EQ(s.phase, 2);
    // Unlike a quit, confirming the game end leaves the handover at 0. It still leaves to the
    // title, with no status panel.
    EXPECT_EQ(handover_status, 0);
    for (int i = 0; i < 200 && !gameover_list->empty(); ++i) {
        update();
        // Checked on every closing update: letters that have not spawned by the confirm never
        // spawn afterwards.
        EXPECT_TRUE(letters().empty());
    }
    EXPECT_TRUE(gameover_list->empty());
    EXPECT_EQ(intro_list->count(), 1);
    EXPECT_TRUE(status_panel_list->empty());
}

TEST_F(GameOver, TheGameEndEmptiesTheSlotAndWritesTheOptionsOnItsFirstShownUpdate) {
    current_slot = 3;
    p1_score = 81000;
    p2_score = 500;
    p1_next_life_step = 4;
    p2_next_life_step = 2;
    best_difficulty = u"none";
    difficulty = u"normal";
    // Fills slot 3 with a full record first, so its shortening on the game end can be seen by its
    // size.
    write_save_slot(app, save_slot_path(3), u"full");
    ASSERT_GT(std::filesystem::file_size("data/save_3.dat"), 8u);
    std::filesystem::remove("data/options.dat");
    open(1);
    // During the 20 sliding updates nothing has been written yet and no scores have been kept.
    updates(20);
    EXPECT_GT(std::filesystem::file_size("data/save_3.dat"), 8u);
    EXPECT_FALSE(std::filesystem::exists("data/options.dat"));
    EXPECT_EQ(app.kept_p1_score, 0);
    // The first shown update does it all at once. Slot 3 shrinks to its 8-byte short record, the
    // options file and graphics.ini appear, and the scores and life steps are copied into the app.
    update();
    ASSERT_EQ(screen->phase_frames, 1);
    EXPECT_EQ(std::filesystem::file_size("data/save_3.dat"), 8u);  // the short record
    ASSERT_TRUE(std::filesystem::exists("data/options.dat"));
    EXPECT_TRUE(std::filesystem::exists("graphics.ini"));
    EXPECT_EQ(app.kept_p1_score, 81000);
    EXPECT_EQ(app.kept_p2_score, 500);
    EXPECT_EQ(app.kept_p1_life_step, 4);
    EXPECT_EQ(app.kept_p2_life_step, 2);
    // The file holds the new record: it reads back as "normal".
    best_difficulty = u"none";
    read_options_file(app);
    EXPECT_EQ(best_difficulty, u"normal");
    // Written once only.
    std::filesystem::remove("data/options.dat");
    // The file removed after the first shown update is not written again over the next 5.
    updates(5);
    EXPECT_FALSE(std::filesystem::exists("data/options.dat"));
}

TEST_F(GameOver, TheGameEndRecordsItsAchievements) {
    struct Case {
        const char16_t* finished;
        int players;
        int deaths;
        int died;
        int shot;
        std::vector<int*> earned;
    };
    // Normal also earns easy, while hard, as listed, earns neither lower flag. Hard earns its own
    // extra flag, and its 0 deaths earn the no-deaths flag. No player death earns alternate, two
    // players earn coop, and two players with no shot also earn no-shoot.
    const Case cases[] = {
        {u"easy", 1, 3, 1, 1, {&ach_beat_easy}},
        {u"normal", 1, 3, 1, 1, {&ach_beat_easy, &ach_beat_normal}},
        {u"hard", 1, 0, 1, 1, {&ach_beat_hard, &ach_beat_no_deaths, &ach_beat_hard_default}},
        {u"easy", 1, 2, 0, 1, {&ach_beat_easy, &ach_beat_alternate}},
        {u"easy", 2, 2, 1, 1, {&ach_beat_easy, &ach_beat_coop}},
        {u"easy", 2, 2, 1, 0, {&ach_beat_easy, &ach_beat_coop, &ach_beat_no_shoot}},
    };
    int* const all[] = {&ach_beat_easy, &ach_beat_normal, &ach_beat_hard, &ach_beat_no_deaths, &ach_beat_alternate,
                        &ach_beat_hard_default, &ach_beat_coop, &ach_beat_no_shoot};
    for (const Case& c : cases) {
        // The case's index in the table, from the pointer difference.
        SCOPED_TRACE(&c - cases);
        SetUp();
        difficulty = c.finished;
        player_count = c.players;
        death_count = c.deaths;
        player_died = c.died;
        shot_fired = c.shot;
        // Counted up by one each time a game end runs: 2 becomes 3.
        beat_count = 2;
        open(1);
        // By shown update 2 every flag has been decided; each is either 1 (earned) or 0.
        until_shown(2);
        for (int* flag : all) {
            const bool expected = std::find(c.earned.begin(), c.earned.end(), flag) != c.earned.end();
            EXPECT_EQ(*flag, expected ? 1 : 0) << (flag - &ach_beat_easy);
        }
        EXPECT_EQ(beat_count, 3);
        TearDown();
    }
}

TEST_F(GameOver, AnAchievementAlreadySentStaysSent) {
    difficulty = u"normal";
    // 2 marks a flag already sent. The game end neither lowers it to 1 nor clears it, while flags
    // newly earned become 1.
    ach_beat_easy = 2;
    ach_beat_no_deaths = 2;
    death_count = 0;
    open(1);
    until_shown(1);
    EXPECT_EQ(ach_beat_easy, 2);
    EXPECT_EQ(ach_beat_normal, 1);
    EXPECT_EQ(ach_beat_no_deaths, 2);
}

TEST_F(GameOver, TheGameEndLiftsTheViewAndTheListOfHiddenSequences) {
    struct Case {
        const char16_t* best;
        const char16_t* finished;
        float lift_target;
        int lift_after;
    };
    // The lift's target depends on the message: message 1 (none → easy) lifts toward 20, message 4
    // (hard → hard) toward 35.
    for (const Case c : {Case{u"none", u"easy", 20.0f, 210}, Case{u"hard", u"hard", 35.0f, 210}}) {
        SCOPED_TRACE(c.lift_target);
        SetUp();
        best_difficulty = c.best;
        difficulty = c.finished;
        c_gamo& s = open(1);
        until_shown(c.lift_after);
        // The lift stays at 0 through shown update 210, then eases a tenth of the way per update:
        // 20 × 0.1 = 2.0, or 3.5.
        EXPECT_FLOAT_EQ(s.lift, 0.0f);
        update();
        EXPECT_FLOAT_EQ(s.lift, c.lift_target * 0.1f);
        update();
        // The view takes the lift one update later.
        EXPECT_FLOAT_EQ(camera_y, c.lift_target * 0.1f);  // the view follows the lift
        TearDown();
    }
    SetUp();
    best_difficulty = u"hard";
    difficulty = u"hard";
    c_gamo& s = open(1);
    // By shown update 300 the five lines of the hidden-sequence list have risen to within a pixel
    // of their places, 14 pixels apart from 204. Only the even entries of list_y are lines.
    until_shown(300);
    const float lines[] = {204.0f, 218.0f, 232.0f, 246.0f, 260.0f};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(s.list_y[2 * i], lines[i], 1.0f) << i;
}

// ---- The free sprites of the ending ---------------------------------------------------------------

// Updates of the enemy-shot pass until the one sprite in the list is gone (at most 500).
int life_of(const std::shared_ptr<c_pats>& shot) {
    // Counts passes of the enemy-shot update until the sprite is marked removed and the list is
    // empty. That works only when this sprite is the list's one member. −1 means it outlived 500
    // updates.
    for (int n = 1; n <= 500; ++n) {
        update_enemy_shot_list();
        if (shot->remove == 1 && enemy_shot_list->empty()) return n;
    }
    return -1;
}

class EndingSprites : public test::InputAtRestTest {
protected:
    void SetUp() override {
        test::InputAtRestTest::SetUp();
        // Lifetimes and holds below are given at 50 updates a second.
        update_rate = 50;
    }
};

TEST_F(EndingSprites, EachLivesItsCountOfUpdates) {
    struct Case {
        int type;
        int life;
    };
    // Sprite type and its expected lifetime in updates at 50 a second.
    for (const Case c : {Case{438, 20}, Case{439, 20}, Case{440, 25}, Case{449, 20}, Case{453, 6}}) {
        SCOPED_TRACE(c.type);
        SetUp();
        const auto shot = spawn_enemy_shot(c.type, 160, 120, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        EXPECT_EQ(life_of(shot), c.life);
    }
}

TEST_F(EndingSprites, TheSpiralsDrawTheirPointOutAlongTheirAngle) {
    // The point is taken from the angle and radius before the update's own step. Angle 90 at
    // radius 10 puts it 10 along x, at (110, 50); the step then turns the angle by 6 and grows the
    // radius by 2.5.
    const auto puff = spawn_enemy_shot(439, 100, 50, 0, 90.0f, 0, 0, 10.0f, 0, 0, 0);
    // At angle 0 the ring's point lies below its centre, a third of the radius 30 away: 50 + 10 =
    // 60. Its radius then grows by 3.
    const auto ring = spawn_enemy_shot(440, 100, 50, 0, 0.0f, 0, 0, 30.0f, 0, 0, 0);
    update_enemy_shot_list();
    EXPECT_NEAR(puff->fh, 110.0f, 1e-4);
    EXPECT_NEAR(puff->fi, 50.0f, 1e-4);
    EXPECT_FLOAT_EQ(puff->fb, 12.5f);
    EXPECT_FLOAT_EQ(puff->fa, 96.0f);
    EXPECT_NEAR(ring->fh, 100.0f, 1e-4);
    EXPECT_NEAR(ring->fi, 60.0f, 1e-4);  // a third as tall
    EXPECT_FLOAT_EQ(ring->fb, 33.0f);
}

TEST_F(EndingSprites, AStreakIsGoneTheUpdateItsPointLeavesTheScreen) {
    struct Case {
        float angle;
        int life;  // 160 + 3 (n - 1) past 320 sideways, 120 + 3 (n - 1) past 240 downward
    };
    // At angles 90 and 270 the streak leaves sideways; at 0 and 180 it leaves upward or downward.
    // It moves 3 pixels an update from the centre (160, 120).
    for (const Case c : {Case{90.0f, 55}, Case{270.0f, 55}, Case{0.0f, 42}, Case{180.0f, 42}}) {
        SCOPED_TRACE(c.angle);
        SetUp();
        const auto streak = spawn_enemy_shot(443, 160, 120, 0, 0.0f, 0, 0, c.angle, 0, 0, 0);
        EXPECT_EQ(life_of(streak), c.life);
        // Removal comes only once the point is off the 320 × 240 screen.
        EXPECT_TRUE(streak->fh < 0.0f || streak->fh > 320.0f || streak->fi < 0.0f || streak->fi > 240.0f);
    }
}

TEST_F(EndingSprites, ACloudFallsThreeHundredPixels) {
    const auto cloud = spawn_enemy_shot(442, 40, 10, 0, 0.0f, 0, 0, 0.0f, 0, 5, 2);
    // 10 + 5 n > 310 first at n = 61.
    EXPECT_EQ(life_of(cloud), 61);
    // The stored value is 310 after removal.
    EXPECT_EQ(cloud->ia, 310);
}

TEST_F(EndingSprites, ASettlingLetterCirclesIntoPlaceAndStays) {
    // State 2 with radius 250 in fa. After 1000 updates it has wound in to a radius of 5 and an
    // angle that no longer moves, and it stays in the list.
    const auto letter = spawn_enemy_shot(441, 100, 100, 2, 250.0f, 0, 0, 0.0f, 0, 0, 3);
    for (int i = 0; i < 1000; ++i) update_enemy_shot_list();
    ASSERT_EQ(enemy_shot_list->count(), 1);
    EXPECT_NEAR(letter->fa, 5.0f, 0.01f);
    EXPECT_FLOAT_EQ(letter->fb, 8000.0f);
    EXPECT_NEAR(std::hypot(letter->fh - 100.0f, letter->fi - 100.0f), 5.0f, 0.1f);
}

// A held letter (phase 4, spun in) leaves for its flight off when its update count reaches its
// hold: a game-end letter (441) after 250 updates at 50 a second or 300 at 60, counted by its own
// swirl, which sends it off on the update that reaches the hold; a banner letter (455) after 200
// or 250. The enemy-shot pass neither moves nor counts a banner letter (the area script swirls it):
// it only ends its hold, and a letter already past its hold ends that update at the change.
TEST_F(EndingSprites, AHeldLetterFliesOffAfterItsHold) {
    struct Case {
        int type;
        int rate;
        int state;
        int dir;  // the count it is placed with
        int want_state;
        bool moved;  // the update turned and counted it
    };
    // At 50 a second a game-end letter held at 248 counts to 249 and stays held. At 249 it counts
    // to 250 and is sent off on that same update. At 250 it is already past the hold and only
    // changes state.
    const Case cases[] = {
        {441, 50, 4, 248, 4, true},  {441, 50, 4, 249, 1, true},  {441, 50, 4, 250, 1, false},
        {441, 60, 4, 249, 4, true},  {441, 60, 4, 299, 1, true},  {441, 60, 4, 300, 1, false},
        {455, 50, 4, 199, 4, false}, {455, 50, 4, 200, 1, false}, {455, 50, 4, 5000, 1, false},
        {455, 60, 4, 200, 4, false}, {455, 60, 4, 249, 4, false}, {455, 60, 4, 250, 1, false},
        // Only a held banner letter leaves here; in its other phases its hold means nothing.
        {455, 50, 0, 200, 0, false}, {455, 50, 2, 200, 2, false}, {455, 50, 3, 200, 3, false},
        {455, 50, 1, 200, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " rate " << c.rate << " state " << c.state << " dir "
                                        << c.dir);
        SetUp();
        update_rate = c.rate;
        // Angle 1200 and radius 5.5 are values the swirl would change, so they show whether this
        // update moved the letter.
        const auto letter = spawn_enemy_shot(c.type, 100, 100, c.state, 5.5f, 1, 0, 1200.0f, 0, c.dir, 3);
        update_enemy_shot_list();
        EXPECT_EQ(letter->state, c.want_state);
        // dir, fb and fa change together or not at all, which is what `moved` records.
        EXPECT_EQ(letter->dir != c.dir, c.moved);
        EXPECT_EQ(letter->fb != 1200.0f, c.moved);
        EXPECT_EQ(letter->fa != 5.5f, c.moved);
        EXPECT_EQ(letter->remove, 0);
        ASSERT_EQ(enemy_shot_list->count(), 1);
    }
}

TEST_F(EndingSprites, AGameEndLetterSentOffFliesThroughItsHome) {
    for (const int rate : {50, 60}) {
        SCOPED_TRACE(rate);
        SetUp();
        update_rate = rate;
        const int hold = rate == 50 ? 250 : 300;
        // Placed one update short of its hold, so the first update sends it off.
        const auto letter = spawn_enemy_shot(441, 100, 100, 4, 5.0f, 1, 0, 1260.0f, 0, hold - 1, 3);
        update_enemy_shot_list();
        EXPECT_EQ(letter->state, 1);
        const float radius = letter->fa;
        update_enemy_shot_list();
        // Once sent off, the radius shrinks by 5 each update.
        EXPECT_FLOAT_EQ(letter->fa, radius - 5.0f);
    }
}

// ---- Drawing --------------------------------------------------------------------------------------

class GameOverDrawing : public test::TitleDrawWorld {
protected:
    void SetUp() override {
        test::TitleDrawWorld::SetUp();
        // A skipped or failed base setup leaves nothing to draw on, so the rest is not attempted.
        if (IsSkipped() || HasFatalFailure()) return;
        // Cleared so the title's intro adds nothing to the recorded picture.
        intro_list->clear();
        player_count = 1;
    }
    c_gamo& open(int mode) {
        // Built by hand at the landed banner's positions, without start_game_over, so the drawing
        // is tested apart from the timeline.
        auto s = std::make_shared<c_gamo>();
        s->mode = mode;
        s->choice = u"continue";
        s->panel_x = 1.0f;
        s->panel_y = 30.0f;
        s->upper_y = 41.0f;
        s->lower_y = 62.0f;
        s->outer_x = -3.0f;
        s->outer_y = 44.0f;
        s->bar1_x = 39.0f;
        s->bar1_y = 52.0f;
        s->bar2_x = 46.0f;
        s->bar2_y = 41.0f;
        s->plate_x = 56.0f;
        s->plate_y = 33.0f;
        s->score_box_x = 64.0f;
        s->score_label_x = 1.0f;
        s->continue_x = 106.0f;
        s->quit_x = 116.0f;
        s->phase = 1;
        // Frame 4 is past the flash's run, so it isn't drawn unless a test lowers it.
        s->flash_frame = 4;
        // The digits read 1234 for player one and 5 for player two; the 10s are zeros.
        s->p1_score_digits = {10, 10, 10, 10, 10, 1, 2, 3, 4};
        s->p2_score_digits = {10, 10, 10, 10, 10, 10, 10, 10, 5};
        gameover_list->add_last(s);
        return *s;
    }
    std::vector<std::string> drawn() {
        // Clears the draw record first, so picture() returns only this draw.
        fw_draw_record_clear();
        draw_game_over_screen(app);
        return picture();
    }
};

TEST_F(GameOverDrawing, TheBannerIsDrawnPieceByPieceInItsOrder) {
    open(0);
    const std::vector<std::string> lines = drawn();
    // The left half is drawn first, then its mirror on the right, then player one's score row. The
    // panel art is 1 and 155 across, the outer piece −3 and 279.
    const std::vector<std::string> banner = {
        "clear",
        "img_gamov2 0 (115,41)",
        "img_gamov2 2 (119,62)",
        "img_gamov2 3 (161,41)",
        "img_gamov2 5 (157,62)",
        "img_inter_atlas_32 0 (1,30)",
        "img_gamov2 1 (-3,44)",
        "img_gamov3 0 (39,52)",
        "img_gamov4 0 (56,33)",
        "img_gamov3 1 (46,41)",
        "img_inter_atlas_32 1 (155,30)",
        "img_gamov2 4 (279,44)",
        "img_gamov3 2 (157,52)",
        "img_gamov4 3 (162,33)",
        "img_gamov3 3 (150,41)",
        "img_status 5 (64,126)",
        "img_inter_atlas_12 0 (65,131)",
        "img_buttons9 10 (84,138)",
    };
    ASSERT_GE(lines.size(), banner.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(banner.size())), banner);
    EXPECT_TRUE(has(lines, "img_buttons9 4 (140,138)"));
    EXPECT_TRUE(has(lines, "img_status 11 (1,126)"));
    // The score box and label come first, then the continue option at continue_x, then the quit at
    // quit_x, 27 pixels lower.
    EXPECT_EQ(of_image("img_status"), (std::vector<std::string>{"img_status 5 (64,126)", "img_status 11 (1,126)",
                                                                "img_status 7 (106,157)", "img_status 8 (106,157)",
                                                                "img_status 9 (116,184)"}));
}

TEST_F(GameOverDrawing, TheGlintShowsOverTheLitPlateUntilTheBannerCloses) {
    struct Case {
        int plate_frame;
        int phase;
        bool glint;
    };
    for (const Case c : {Case{2, 1, true}, Case{1, 1, false}, Case{2, 2, false}}) {
        // Two digits name the case: plate frame, then phase (21, 11 or 22).
        SCOPED_TRACE(c.plate_frame * 10 + c.phase);
        gameover_list->clear();
        c_gamo& s = open(0);
        s.plate_frame = c.plate_frame;
        s.phase = c.phase;
        s.glint_frame = 3;
        const std::vector<std::string> lines = drawn();
        EXPECT_EQ(has(lines, "img_gamov5 3 (2,18)"), c.glint);
        EXPECT_EQ(has(lines, "img_gamov6 3 (169,20)"), c.glint);
        if (c.glint) {
            // The left glint goes under the right panel; the right glint goes over the last bar.
            EXPECT_LT(first_index(lines, "img_gamov5"), first_index(lines, "img_inter_atlas_32 1"));
            EXPECT_GT(first_index(lines, "img_gamov6"), first_index(lines, "img_gamov3 3"));
        }
    }
}

TEST_F(GameOverDrawing, TheGameEndUsesItsOwnArtShowsNoQuitAndItsListWithMessageFour) {
    c_gamo& s = open(1);
    s.plate_frame = 2;
    s.unlock_message = 4;
    // Only the even entries of list_y place lines; each is drawn at x 0 at its height.
    for (size_t i = 0; i < 5; ++i) s.list_y[2 * i] = 200.0f + 10.0f * static_cast<float>(i);
    const std::vector<std::string> lines = drawn();
    EXPECT_TRUE(has(lines, "img_inter_atlas_33 0 (1,30)"));
    EXPECT_TRUE(has(lines, "img_ed_gamov5 0 (2,18)"));
    EXPECT_TRUE(of_image("img_inter_atlas_32").empty());
    EXPECT_FALSE(has(lines, "img_status 9 (116,184)"));
    // The five list lines draw frames 3, 0, 1, 4, 2 from the top.
    EXPECT_EQ(of_image("img_cheats"), (std::vector<std::string>{"img_cheats 3 (0,200)", "img_cheats 0 (0,210)",
                                                                "img_cheats 1 (0,220)", "img_cheats 4 (0,230)",
                                                                "img_cheats 2 (0,240)"}));
}

TEST_F(GameOverDrawing, PlayerTwosScoreRowMirrorsPlayerOnes) {
    player_count = 2;
    open(0);
    const std::vector<std::string> lines = drawn();
    // Player two's box and label stand 162 pixels right of player one's: 64 → 226 and 1 → 163.
    EXPECT_TRUE(has(lines, "img_status 5 (226,126)"));
    EXPECT_TRUE(has(lines, "img_inter_atlas_12 0 (227,131)"));
    EXPECT_TRUE(has(lines, "img_buttons9 5 (302,138)"));
    EXPECT_TRUE(has(lines, "img_status 12 (163,126)"));
}

TEST_F(GameOverDrawing, TheFlashIsDrawnAdditivelyWhileItRunsInTheShownPhase) {
    additive_effects = 1;
    c_gamo& s = open(0);
    // Drawn at frame 2 with the additive flag on. It is gone at frame 4, and also at frame 2 once
    // the banner is closing (phase 2).
    s.flash_frame = 2;
    EXPECT_TRUE(has(drawn(), "img_inter_atlas_8 2 (160,64) add"));
    s.flash_frame = 4;
    drawn();
    EXPECT_TRUE(of_image("img_inter_atlas_8").empty());
    s.flash_frame = 2;
    s.phase = 2;
    drawn();
    EXPECT_TRUE(of_image("img_inter_atlas_8").empty());
}

TEST_F(GameOverDrawing, LettersAreDrawnAtTheirPointWithOrWithoutAScreen) {
    // A letter is drawn at its point (fh, fi), not at its spawn x and y.
    const auto letter = spawn_enemy_shot(441, 100, 100, 2, 5.0f, 0, 0, 0.0f, 0, 0, 7);
    letter->fh = 120.0f;
    letter->fi = 90.0f;
    // A banner letter (455) is not drawn by this screen's draw, so only the game-end letter shows.
    spawn_enemy_shot(455, 10, 10, 2, 5.0f, 0, 0, 0.0f, 0, 0, 7);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"img_ed_letters 7 (120,90)"}));
    c_gamo& s = open(1);
    s.unlock_message = 1;
    s.lift = 20.0f;
    const std::vector<std::string> lines = drawn();
    // With a game-end screen open, the letters are drawn last, over it.
    EXPECT_EQ(lines.back(), "img_ed_letters 7 (120,90)");
    // The help line under the letters, moving up with the lift: "(" first, 5 pixels in.
    const std::string help = "(Inside 'music vol' and 'sound vol' options)";
    const std::vector<std::string> glyphs = of_image("img_symbols");
    // One glyph per character of the help line.
    ASSERT_EQ(glyphs.size(), help.size());
    EXPECT_EQ(glyphs.front(), "img_symbols 8 (25,240)");
    // Message 3 draws no help line.
    s.unlock_message = 3;
    drawn();
    EXPECT_TRUE(of_image("img_symbols").empty());
}

}  // namespace test_game_over
}  // namespace zv

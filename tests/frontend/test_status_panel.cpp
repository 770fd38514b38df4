// The status panel: the score and lives texts, the two option questions step by step, the skip,
// the end of the panel at both update rates, the slides of its pieces, and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "data/entities.h"
#include "data/globals.h"
#include "frontend/status_panel.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "shell/flow_test_support.h"
#include "shell/game_flow.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"
#include "support/recorded_drawing.h"
#include "support/test_host.h"

namespace zv {
namespace test_status_panel {

// GLFW's escape key code, fed to the input layer to press escape directly.
constexpr int k_glfw_escape = 256;

// Every (sound, channel) start reported while the panel fixture's watcher is installed; it is
// cleared in SetUp and in cases that need a fresh count.
std::vector<std::pair<std::shared_ptr<c_Sound>, int>> panel_sounds;
void hear_panel_sound(const std::shared_ptr<c_Sound>& sound, int channel) { panel_sounds.emplace_back(sound, channel); }

// Fixture that records panel sounds and resets the globals both before and after each test.
class StatusPanel : public test::InputAtRestTest {
protected:
    void SetUp() override {
        test::InputAtRestTest::SetUp();
        // New sound objects each time, so the counts in heard() match only sounds started during
        // this test.
        snd_menu = std::make_shared<c_Sound>();
        snd_menu2 = std::make_shared<c_Sound>();
        panel_sounds.clear();
        sound_start_watcher = hear_panel_sound;
    }
    // The watcher is removed before the base teardown so that nothing afterwards writes into
    // panel_sounds.
    void TearDown() override {
        sound_start_watcher = nullptr;
        test::InputAtRestTest::TearDown();
        init_globals();
    }
    // The argument decides whether the option questions run: the tests open with 1 to get the
    // questions and with 0 to go straight to the clock. The panel returned is the one left in
    // current_status_panel.
    c_sov& open(int toggles) {
        open_status_panel(toggles);
        return *current_status_panel;
    }
    // One update of the panel with the given hold counter at `count` on that update only.
    static void update_with(int* hold, int count = 1) {
        if (hold) *hold = count;
        c_sov::update();
        if (hold) *hold = 0;
    }
    // The escape key is injected as down for one update, then released, and its hits are cleared
    // so the press cannot count again on the next update.
    static void update_with_escape() {
        fw_input_inject_key(k_glfw_escape, true);
        c_sov::update();
        fw_input_inject_key(k_glfw_escape, false);
        fw_input_clear_hits();
    }
    static void updates(int n) {
        for (int i = 0; i < n; ++i) c_sov::update();
    }
    // Matches both the sound's pointer identity and the channel, so the same sound on another
    // channel is not counted.
    static int heard(const std::shared_ptr<c_Sound>& sound, int channel) {
        int n = 0;
        for (const auto& [s, c] : panel_sounds) n += s == sound && c == channel;
        return n;
    }
};

// ---- Texts ----------------------------------------------------------------------------------------

TEST_F(StatusPanel, ScoreTextsAreNineDigitsWithEveryZeroAsFrameTen) {
    // Each case gives the score set, the nine-character text, the frame drawn for each digit (with
    // 0 drawn as frame 10) and the score left stored afterwards.
    struct Case {
        int score;
        const char16_t* text;
        std::array<int, 9> digits;
        int stored;
    };
    // Scores over nine digits are clamped, and the clamp is written back: 1234567890 reads and
    // stays 999999999. A score of 102030405 shows each zero as frame 10 between its other digits.
    const std::vector<Case> cases = {
        {1234567890, u"999999999", {9, 9, 9, 9, 9, 9, 9, 9, 9}, 999999999},
        {999999999, u"999999999", {9, 9, 9, 9, 9, 9, 9, 9, 9}, 999999999},
        {7, u"000000007", {10, 10, 10, 10, 10, 10, 10, 10, 7}, 7},
        {0, u"000000000", {10, 10, 10, 10, 10, 10, 10, 10, 10}, 0},
        {102030405, u"102030405", {1, 10, 2, 10, 3, 10, 4, 10, 5}, 102030405},
        {10, u"000000010", {10, 10, 10, 10, 10, 10, 10, 1, 10}, 10},
        {99999, u"000099999", {10, 10, 10, 10, 9, 9, 9, 9, 9}, 99999},
        {100000, u"000100000", {10, 10, 10, 1, 10, 10, 10, 10, 10}, 100000},
        {12345678, u"012345678", {10, 1, 2, 3, 4, 5, 6, 7, 8}, 12345678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Each case starts from clean globals and entity lists, so the panels opened by earlier
        // cases are gone.
        init_globals();
        create_entity_lists();
        p1_score = c.score;
        p2_score = c.score;
        c_sov& panel = open(0);
        // A single update with the clock at 0 is enough to build both players' texts.
        c_sov::update();
        EXPECT_EQ(panel.p1_score_text, c.text);
        EXPECT_EQ(panel.p1_score_digits, c.digits);
        EXPECT_EQ(panel.p2_score_text, c.text);
        EXPECT_EQ(panel.p2_score_digits, c.digits);
        EXPECT_EQ(p1_score, c.stored);
        EXPECT_EQ(p2_score, c.stored);
    }
}

// Lives above 99 show their first two digits only.
TEST_F(StatusPanel, LivesTextsAreTwoDigits) {
    // With 123 lives the text holds all three digits but only 1 and 2 are drawn, while 0 lives
    // draws frame 10 twice.
    struct Case {
        int lives;
        const char16_t* text;
        std::array<int, 2> digits;
    };
    const std::vector<Case> cases = {
        {9, u"09", {10, 9}}, {0, u"00", {10, 10}}, {10, u"10", {1, 10}}, {47, u"47", {4, 7}}, {123, u"123", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        init_globals();
        create_entity_lists();
        p1_lives = c.lives;
        p2_lives = c.lives;
        c_sov& panel = open(0);
        c_sov::update();
        EXPECT_EQ(panel.p1_lives_text, c.text);
        EXPECT_EQ(panel.p1_lives_digits, c.digits);
        EXPECT_EQ(panel.p2_lives_text, c.text);
        EXPECT_EQ(panel.p2_lives_digits, c.digits);
    }
}

// The texts follow the score while the questions run and freeze once the panel's clock runs.
TEST_F(StatusPanel, TextsAreRebuiltOnlyWhileTheClockStandsAtZero) {
    c_sov& panel = open(1);
    p1_score = 5;
    c_sov::update();
    EXPECT_EQ(panel.p1_score_text, u"000000005");
    p1_score = 6;
    c_sov::update();
    EXPECT_EQ(panel.p1_score_text, u"000000006");
    // Hiding the questions lets the clock start; the texts are built once more on that update, and
    // only after it does the clock leave 0.
    panel.visible = false;
    c_sov::update();  // built once more at 0, then the clock leaves it
    EXPECT_EQ(panel.state, 1);
    p1_score = 70;
    p1_lives = 3;
    // Three updates with the clock running leave the texts as they were last built, even though
    // score and lives changed.
    updates(3);
    EXPECT_EQ(panel.p1_score_text, u"000000006");
    EXPECT_EQ(panel.p1_lives_text, u"00");
}

// ---- The questions ----------------------------------------------------------------------------------

// Row 1 slides 14 a frame from -280 and lands on its 21st update; a confirm is taken from that
// very update on, and never before it.
TEST_F(StatusPanel, ARowLandingTakesAConfirmOnTheSameUpdate) {
    struct Case {
        int press_on;  // update number of the one confirm press
        int step_after;
    };
    // Row 1 moves from -280 by 14 a frame and reaches 0 after 20 updates, becoming ready on the
    // 21st. A confirm on update 19 or 20 is dropped and not remembered; on 21 or 22 it takes
    // effect.
    for (const Case& c : std::vector<Case>{{19, 1}, {20, 1}, {21, 2}, {22, 2}}) {
        SCOPED_TRACE(c.press_on);
        init_globals();
        create_entity_lists();
        panel_sounds.clear();
        c_sov& panel = open(1);
        // Both answers are cleared first so the test can see the panel set them to YES (1) while
        // row 1 slides in.
        additive_effects = 0;
        alt_sprites = 0;
        for (int u = 1; u <= 22; ++u) {
            update_with(u == c.press_on ? &held_p1_key_pause : nullptr);
            if (u == 20) {
                EXPECT_EQ(panel.toggle_step, 0);
                EXPECT_EQ(panel.toggle1_x, 0);
            }
            if (u == 21) { EXPECT_EQ(heard(snd_menu2, sfx_channel_6), 1) << "the landing"; }
        }
        EXPECT_EQ(additive_effects, 1) << "the questions start at YES";
        EXPECT_EQ(alt_sprites, 1);
        EXPECT_EQ(panel.toggle_step, c.step_after);
        // Confirming row 1 raises panel_row1_confirmed and plays the menu sound on channel 11,
        // exactly once.
        EXPECT_EQ(panel_row1_confirmed, c.step_after == 2 ? 1 : 0);
        EXPECT_EQ(heard(snd_menu, sfx_channel_11), c.step_after == 2 ? 1 : 0);
    }
}

// What one fresh press does on each step; a held key (count 2) does nothing.
TEST_F(StatusPanel, AnswersByStep) {
    // The ways to press once: the keys, player 1's pad, confirm on the key or the pad, escape, a
    // back press on the pad's jump, player 2's pad jump, and a held right.
    enum Press { right, left, pad_right, pad_left, confirm, pad_confirm, escape, pad_back, p2_pad_back, held_right };
    struct Case {
        const char* what;
        // Step 0 is row 1 sliding in, 1 row 1 waiting, 2 row 2 sliding in, 3 row 2 waiting, 4 both
        // confirmed and -1 row 2 going back. Row 1's answer is additive_effects and row 2's is
        // alt_sprites; right sets them to 0 (NO) and left to 1 (YES).
        int step;
        int additive, alt;
        Press press;
        int device;        // player 1's input device
        int players;
        int want_step, want_additive, want_alt;
    };
    // Pad presses count only when player 1's device is not 1. Back works only on row 2. Player 2's
    // pad back counts only with two players. During a slide-in, right and confirm do nothing, and
    // step 0 sets both answers to 1.
    const std::vector<Case> cases = {
        {"right on row 1 answers NO", 1, 1, 1, right, 1, 1, 1, 0, 1},
        {"right on NO stays", 1, 0, 1, right, 1, 1, 1, 0, 1},
        {"left on row 1 answers YES", 1, 0, 0, left, 1, 1, 1, 1, 0},
        {"right on row 2", 3, 1, 1, right, 1, 1, 3, 1, 0},
        {"left on row 2", 3, 0, 0, left, 1, 1, 3, 0, 1},
        {"pad right with a keyboard player", 1, 1, 1, pad_right, 1, 1, 1, 1, 1},
        {"pad right with a pad player", 1, 1, 1, pad_right, 2, 1, 1, 0, 1},
        {"pad left with a pad player", 3, 0, 0, pad_left, 3, 1, 3, 0, 1},
        {"held right", 1, 1, 1, held_right, 1, 1, 1, 1, 1},
        {"confirm row 1", 1, 0, 1, confirm, 1, 1, 2, 0, 1},
        {"pad confirm row 2", 3, 0, 0, pad_confirm, 1, 1, 4, 0, 0},
        {"confirm while row 2 slides in", 2, 1, 1, confirm, 1, 1, 2, 1, 1},
        {"escape on row 2", 3, 0, 1, escape, 1, 1, -1, 0, 1},
        {"pad back on row 2", 3, 0, 1, pad_back, 1, 1, -1, 0, 1},
        {"escape on row 1 does nothing", 1, 0, 1, escape, 1, 1, 1, 0, 1},
        {"player 2's pad back with two players", 3, 1, 1, p2_pad_back, 1, 2, -1, 1, 1},
        {"player 2's pad back with one player", 3, 1, 1, p2_pad_back, 1, 1, 3, 1, 1},
        {"right while row 1 slides in", 0, 0, 0, right, 1, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        init_globals();
        create_entity_lists();
        player_count = c.players;
        p1_input_device = c.device;
        c_sov& panel = open(1);
        // The rows are placed as their step implies: row 1 sits off screen at -280 only in step 0,
        // and row 2 sits in place only in step 3.
        panel.toggle_step = c.step;
        panel.toggle1_x = c.step == 0 ? -280 : 0;
        panel.toggle2_x = c.step == 3 ? 0 : -280;
        additive_effects = c.additive;
        alt_sprites = c.alt;
        switch (c.press) {
            case right: update_with(&held_p1_key_right); break;
            case left: update_with(&held_p1_key_left); break;
            case pad_right: update_with(&held_p1_pad_right); break;
            case pad_left: update_with(&held_p1_pad_left); break;
            case confirm: update_with(&held_p1_key_pause); break;
            case pad_confirm: update_with(&held_p1_pad_pause); break;
            case escape: update_with_escape(); break;
            case pad_back: update_with(&held_p1_pad_jump); break;
            case p2_pad_back: update_with(&held_p2_pad_jump); break;
            case held_right: update_with(&held_p1_key_right, 2); break;
        }
        EXPECT_EQ(panel.toggle_step, c.want_step);
        EXPECT_EQ(additive_effects, c.want_additive);
        EXPECT_EQ(alt_sprites, c.want_alt);
    }
}

// Back on row 2 slides it out again at 14 a frame; it is parked back at -280 and row 1 is asked
// again, its answer as it was. Then both rows are confirmed, wait 40 updates, slide out together
// and the questions are gone 110 updates after the second confirmation.
TEST_F(StatusPanel, BackReturnsToRowOneAndTheAnsweredRowsLeave) {
    c_sov& panel = open(1);
    updates(21);
    ASSERT_EQ(panel.toggle_step, 1);
    // Answering NO on row 1 makes it possible to check later that a second visit to row 1 keeps
    // that answer.
    update_with(&held_p1_key_right);  // effects: NO
    update_with(&held_p1_key_pause);
    EXPECT_EQ(panel.toggle_step, 2);
    updates(21);
    ASSERT_EQ(panel.toggle_step, 3);
    EXPECT_EQ(panel.toggle2_x, 0);
    update_with(&held_p1_pad_jump);
    EXPECT_EQ(panel.toggle_step, -1);
    EXPECT_EQ(panel.toggle2_x, 0) << "the slide back starts on the next update";
    // Twenty updates at 14 take row 2 from 0 back to -280.
    updates(20);
    EXPECT_EQ(panel.toggle2_x, -280);
    EXPECT_EQ(panel.toggle_step, -1);
    panel_sounds.clear();
    // This is the next update after the slide back: row 1 is offered again with the landing sound,
    // and additive_effects is still the 0 chosen before.
    c_sov::update();
    EXPECT_EQ(panel.toggle2_x, -280);
    EXPECT_EQ(panel.toggle_step, 1);
    EXPECT_EQ(heard(snd_menu2, sfx_channel_6), 1);
    EXPECT_EQ(additive_effects, 0);

    // Row 1 is already in place, so the confirm is taken at once; row 2 then needs its 21 updates
    // to slide in and land.
    update_with(&held_p1_key_pause);
    updates(21);
    ASSERT_EQ(panel.toggle_step, 3);
    update_with(&held_p1_key_pause);
    EXPECT_EQ(panel.toggle_step, 4);
    EXPECT_EQ(panel_row2_confirmed, 1);
    EXPECT_EQ(panel.toggle_exit_frames, 0) << "counted from the next update";
    // After the confirmation, 39 updates keep everything in place and the 40th starts the slide at
    // -14. With 69 more and then 1 more, the questions go on the 110th update.
    updates(39);
    EXPECT_EQ(panel.toggle_step, 4);
    EXPECT_EQ(panel.toggle1_x, 0);
    c_sov::update();
    EXPECT_EQ(panel.toggle_step, 5);
    EXPECT_EQ(panel.toggle1_x, -14);
    EXPECT_EQ(panel.toggle2_x, -14);
    updates(69);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.state, 0);
    c_sov::update();
    EXPECT_FALSE(panel.visible);
    EXPECT_EQ(panel.state, 1) << "the clock starts on the update the questions go";
    // The answers left are row 1 NO (the right press) and row 2 YES (untouched).
    EXPECT_EQ(additive_effects, 0);
    EXPECT_EQ(alt_sprites, 1);
}

// The online client has no keys here: it follows the host's confirmations.
TEST_F(StatusPanel, TheClientFollowsTheHostsConfirmations) {
    // netplay_role 2 makes this side the client, so its own confirm press below changes nothing.
    netplay_active = 1;
    netplay_role = 2;
    c_sov& panel = open(1);
    updates(21);
    ASSERT_EQ(panel.toggle_step, 1);
    update_with(&held_p1_key_pause);
    EXPECT_EQ(panel.toggle_step, 1);
    // Both confirmations arrive in one packet, yet only row 1 is taken on this update.
    netplay_in_packet.bytes[k_packet_panel_row1_confirmed] = 1;
    netplay_in_packet.bytes[k_packet_panel_row2_confirmed] = 1;
    c_sov::update();
    EXPECT_EQ(panel.toggle_step, 2) << "one confirmation an update";
    // Row 2 then slides for 20 updates; on the 21st it lands and the already received confirmation
    // is applied at once, which gives step 4.
    updates(20);
    EXPECT_EQ(panel.toggle_step, 2);
    c_sov::update();
    EXPECT_EQ(panel.toggle_step, 4) << "row 2 lands and is confirmed on the same update";
    EXPECT_EQ(panel_row1_confirmed, 1);
    EXPECT_EQ(panel_row2_confirmed, 1);
}

// The chosen answer's brackets brighten a step every other update up to 5 while the other's dim
// to 0; the box icons step on the same updates, the cursor whenever the 4-clock is at 0.
TEST_F(StatusPanel, GlowsBlinkAndCursorStepEveryOtherUpdate) {
    // Row 1 answers NO (additive 0) and row 2 answers YES (alt 1). So no1 climbs 0 to 5 while yes1
    // dims 5 to 0, yes2 climbs from 2 and stops at 5, and no2 stays 0.
    c_sov& panel = open(1);
    panel.toggle_step = 3;  // both rows in place
    panel.toggle1_x = panel.toggle2_x = 0;
    panel.yes1_glow = 5;
    panel.yes2_glow = 2;
    additive_effects = 0;
    alt_sprites = 1;
    struct Step {
        int anim_clock_4;
        int glow_tick_after, blink, cursor, no1, yes1, no2, yes2;
    };
    // glow_tick starts at 0: the first update steps the glows (they read the tick before it
    // flips) and flips it to 1; the blink steps when the tick comes back to 0.
    const std::vector<Step> steps = {
        {1, 1, 0, 0, 1, 4, 0, 3}, {0, 0, 1, 1, 1, 4, 0, 3}, {2, 1, 1, 1, 2, 3, 0, 4},
        {0, 0, 2, 2, 2, 3, 0, 4}, {3, 1, 2, 2, 3, 2, 0, 5}, {1, 0, 3, 2, 3, 2, 0, 5},
        {1, 1, 3, 2, 4, 1, 0, 5}, {1, 0, 4, 2, 4, 1, 0, 5}, {1, 1, 4, 2, 5, 0, 0, 5},
        {1, 0, 5, 2, 5, 0, 0, 5}, {1, 1, 5, 2, 5, 0, 0, 5},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& st = steps[i];
        // The 4-clock is forced for each update. The cursor advances only on updates where it is
        // 0, the 2nd and 4th here, so the cursor ends at 2.
        anim_clock_4 = st.anim_clock_4;
        c_sov::update();
        EXPECT_EQ(panel.glow_tick, st.glow_tick_after);
        EXPECT_EQ(panel.blink_frame, st.blink);
        EXPECT_EQ(panel.cursor_frame, st.cursor);
        EXPECT_EQ(panel.no1_glow, st.no1);
        EXPECT_EQ(panel.yes1_glow, st.yes1);
        EXPECT_EQ(panel.no2_glow, st.no2);
        EXPECT_EQ(panel.yes2_glow, st.yes2);
    }
}

// ---- Skip and end ----------------------------------------------------------------------------------

TEST_F(StatusPanel, SkipOnlyBetween181AndTheEndFrameOnAFreshPress) {
    enum Press { p1_fire, p1_pad_charge, escape, p2_jump, held_pause };
    // Each case sets the clock, makes one kind of press, sets the player count and whether the
    // game is online, and says whether the press skips to the end frame.
    struct Case {
        const char* what;
        int t_before;  // the update makes it one more
        Press press;
        int players;
        int online;
        bool skips;
    };
    const std::vector<Case> cases = {
        {"at 180", 179, p1_fire, 1, 0, false},
        {"at 181", 180, p1_fire, 1, 0, true},
        {"pad charge", 200, p1_pad_charge, 1, 0, true},
        {"escape", 200, escape, 1, 0, true},
        {"from the end frame", 350, p1_fire, 1, 0, false},
        {"just before the end frame", 348, p1_fire, 1, 0, true},
        {"held", 200, held_pause, 1, 0, false},
        {"player 2 alone", 200, p2_jump, 1, 0, false},
        {"player 2 of two", 200, p2_jump, 2, 0, true},
        {"player 2 of an online game", 200, p2_jump, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        init_globals();
        create_entity_lists();
        // At 50 updates a second the end frame is 350.
        update_rate = 50;
        player_count = c.players;
        netplay_active = static_cast<uint8_t>(c.online);
        c_sov& panel = open(0);
        ASSERT_EQ(panel.end_frame, 350);
        panel.state = c.t_before;
        switch (c.press) {
            case p1_fire: update_with(&held_p1_key_fire); break;
            case p1_pad_charge: update_with(&held_p1_pad_charge); break;
            case escape: update_with_escape(); break;
            case p2_jump: update_with(&held_p2_key_jump); break;
            case held_pause: update_with(&held_p1_key_pause, 2); break;
        }
        // A skip sets the clock straight to the end frame; otherwise the update adds one. The
        // window runs from clock 181 up to 349: a press at 350 or later, a held key, a lone player
        // 2 or player 2 of an online game only ticks the clock.
        EXPECT_EQ(panel.state, c.skips ? 350 : c.t_before + 1);
        // Switched off here so the online flag is never carried past this case, whatever the next
        // reset covers.
        netplay_active = 0;
    }
}

// Without questions the panel is done at end + 71: 421 updates at 50 Hz, 491 at 60 Hz; after a
// skip 71 updates after the skip.
TEST_F(StatusPanel, DoneAtTheEndFramePlus71) {
    struct Case {
        int rate;
        int skip_on;  // 0: no skip
        int done_after;
    };
    // Done at end + 71 updates: 350 + 71 = 421 at 50 Hz and 420 + 71 = 491 at 60 Hz. A skip on
    // update 200 jumps to 350 and is done 71 later, at 271; one on 181 at 60 Hz gives 181 + 71 =
    // 252.
    for (const Case& c : std::vector<Case>{{50, 0, 421}, {60, 0, 491}, {50, 200, 271}, {60, 181, 252}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " skip " + std::to_string(c.skip_on));
        init_globals();
        create_entity_lists();
        update_rate = c.rate;
        c_sov& panel = open(0);
        int n = 0;
        // The cap of 1000 ends the loop if the panel never reports done.
        while (panel.done == 0 && n < 1000) {
            ++n;
            // Player 1's jump key is the skip press here.
            update_with(n == c.skip_on ? &held_p1_key_jump : nullptr);
        }
        EXPECT_EQ(n, c.done_after);
        EXPECT_EQ(panel.state, panel.end_frame + 71);
    }
}

// The whole panel through the shell: questions answered at once, then the panel leaves and the
// shutter opens onto the area.
TEST_F(StatusPanel, ThePanelIsLetGoAndTheShutterSpawnedWhenDone) {
    update_rate = 60;
    c_sov& panel = open(1);
    int n = 0;
    while (panel.toggle_step != 1 && n < 100) ++n, update_status_panels();
    held_p1_key_pause = 1;
    update_status_panels();
    held_p1_key_pause = 0;
    while (panel.toggle_step != 3 && n < 200) ++n, update_status_panels();
    held_p1_key_pause = 1;
    update_status_panels();
    held_p1_key_pause = 0;
    // The questions leave on the 110th update after the confirmation, which is also the first of
    // the panel's 491.
    for (int u = 0; u < 109 + 491 - 1; ++u) update_status_panels();
    EXPECT_EQ(status_panel_list->count(), 1);
    update_status_panels();
    EXPECT_EQ(status_panel_list->count(), 0);
    int shutters = 0;
    // Exactly one actor of kind 125 must have been spawned when the panel went.
    for (const auto& a : *actor_list) shutters += a->kind == 125;
    EXPECT_EQ(shutters, 1);
}

// ---- The slides ------------------------------------------------------------------------------------

// Each piece eases a tenth of the way to its target on every update past its frame: the first
// update on which it moves, and where that update takes it.
TEST_F(StatusPanel, PiecesSlideInAndOutOnTheirFrames) {
    // For each piece: an accessor to its coordinate, where it starts, the clock value after which
    // it slides in and its target, and how many frames past the end frame it slides out and to
    // where.
    struct Piece {
        const char* name;
        std::function<float&(c_sov&)> at;
        float start;
        int in_after;
        float in_target;
        int out_after_end;
        float out_target;
    };
    // The bar positions sit at these indices of bar_y; as StepFloats shows, entries such as 1 and
    // 12 hold step values rather than positions.
    const auto bar = [](std::size_t i) { return [i](c_sov& p) -> float& { return p.bar_y[i]; }; };
    const std::vector<Piece> pieces = {
        {"bar 1", bar(0), -75, 10, -12, 20, -75},   {"bar 2", bar(2), -75, 15, -12, 23, -75},
        {"bar 3", bar(4), -75, 20, -12, 26, -75},   {"bar 4", bar(6), -75, 25, -12, 29, -75},
        {"bar 5", bar(8), -75, 35, -12, 32, -75},   {"bar 6", bar(10), -75, 30, -12, 35, -75},
        {"bar 7", bar(11), -75, 25, -12, 29, -75},  {"bar 8", bar(13), -75, 20, -12, 26, -75},
        {"bar 9", bar(15), -75, 15, -12, 23, -75},  {"bar 10", bar(17), -75, 10, -12, 20, -75},
        {"headings", [](c_sov& p) -> float& { return p.heading_x; }, -130, 100, 20, 15, -130},
        {"score caption", [](c_sov& p) -> float& { return p.score_label_x; }, -94, 115, 1, 10, -94},
        {"score box", [](c_sov& p) -> float& { return p.score_box_x; }, -100, 115, 64, 10, -94},
        {"lives caption", [](c_sov& p) -> float& { return p.lives_label_x; }, -94, 130, 1, 5, -94},
        {"lives box", [](c_sov& p) -> float& { return p.lives_box_x; }, -94, 130, 64, 5, -94},
        {"weapon caption", [](c_sov& p) -> float& { return p.weapon_label_x; }, -94, 145, 1, 0, -94},
        {"weapon box", [](c_sov& p) -> float& { return p.weapon_box_x; }, -94, 145, 64, 0, -94},
    };
    update_rate = 50;
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        init_globals();
        create_entity_lists();
        update_rate = 50;
        c_sov& panel = open(0);
        const int end = panel.end_frame;
        // In: nothing at in_after, a tenth of the way on the next update.
        panel.state = piece.in_after - 1;
        c_sov::update();
        EXPECT_FLOAT_EQ(piece.at(panel), piece.start);
        c_sov::update();
        EXPECT_FLOAT_EQ(piece.at(panel), piece.start + (piece.in_target - piece.start) * 0.1f);
        // At rest in place, it stays there until the end frame.
        piece.at(panel) = 500.0f;
        panel.state = end - 1;
        c_sov::update();
        EXPECT_FLOAT_EQ(piece.at(panel), 500.0f) << "no slide-in at the end frame";
        // The slide out begins only after end + out_after_end; with the weapon pieces' 0, they
        // move from the first update past the end frame.
        panel.state = end + piece.out_after_end - 1;
        c_sov::update();
        EXPECT_FLOAT_EQ(piece.at(panel), 500.0f);
        c_sov::update();
        EXPECT_FLOAT_EQ(piece.at(panel), 500.0f + (piece.out_target - 500.0f) * 0.1f);
    }
}

// The step floats take the step last added; the sixth bar piece has none, so the seventh's y
// follows it directly.
TEST_F(StatusPanel, StepFloatsHoldTheLastStep) {
    c_sov& panel = open(0);
    // The clock goes from 40 to 41, past the in frames of bars 1 to 6. Bar 1's step is (-12 + 75)
    // * 0.1 = 6.3, stored in bar_y[1].
    panel.state = 40;
    c_sov::update();
    EXPECT_FLOAT_EQ(panel.bar_y[1], (-12.0f - -75.0f) * 0.1f);
    EXPECT_FLOAT_EQ(panel.bar_y[11], -75.0f + 6.3f);
    EXPECT_FLOAT_EQ(panel.bar_y[12], 6.3f);
    EXPECT_FLOAT_EQ(panel.bar_y[10], -75.0f + 6.3f);
    // Past clock 100 the headings slide from -130 toward 20, so their step is (20 + 130) * 0.1 =
    // 15.
    panel.state = 110;
    c_sov::update();
    EXPECT_FLOAT_EQ(panel.heading_x_step, 15.0f);
}

// ---- Drawing -----------------------------------------------------------------------------------------

struct Sprite {
    // One drawn sprite: which image (by pointer), which frame and where.
    const c_Image* image;
    int frame;
    float x, y;
    // Positions are compared within 0.01 because they come from float arithmetic.
    bool operator==(const Sprite& o) const {
        return image == o.image && frame == o.frame && std::fabs(x - o.x) < 0.01f && std::fabs(y - o.y) < 0.01f;
    }
};
// Lets gtest print a sprite readably in failure messages.
void PrintTo(const Sprite& s, std::ostream* os) { *os << "{" << s.image << " " << s.frame << " at " << s.x << "," << s.y << "}"; }

class StatusPanelDrawing : public test::RecordedDrawingTest {
protected:
    void SetUp() override {
        RecordedDrawingTest::SetUp();
        // Nothing is set up if the base recording fixture failed or skipped the test.
        if (HasFatalFailure() || IsSkipped()) return;
        create_entity_lists();
        struct Slot {
            std::shared_ptr<c_Image>* image;
            int frames;
        };
        // Each image the panel draws is made from a blank surface with the listed frame count.
        // Draw records are matched by image pointer, so only each image's identity matters.
        for (const Slot& s : {Slot{&img_mess16, 2}, Slot{&img_mess17, 1}, Slot{&img_mess4, 16}, Slot{&img_status5, 12},
                              Slot{&img_status, 13}, Slot{&img_status2, 14}, Slot{&img_status4, 7}, Slot{&img_buttons9, 48},
                              Slot{&img_inter_atlas_12, 8}, Slot{&img_inter_atlas_26, 3}}) {
            *s.image = fw_image_from_surface(s.frames, 0, fw_create_surface(s.frames, 1));
            ASSERT_NE(*s.image, nullptr);
        }
        open_status_panel(0);
        panel = current_status_panel.get();
        // Every piece at a place of its own, so a swapped field shows.
        panel->top_y = 3.0f;
        panel->left_x = 2.0f;
        panel->heading_x = 21.0f;
        panel->score_label_x = 4.0f;
        panel->score_box_x = 66.0f;
        panel->lives_label_x = 5.0f;
        panel->lives_box_x = 67.0f;
        panel->weapon_label_x = 6.0f;
        panel->weapon_box_x = 68.0f;
        for (std::size_t i = 0; i < panel->bar_y.size(); ++i) panel->bar_y[i] = 100.0f + static_cast<float>(i);
        panel->blink_frame = 3;
        panel->state = 50;  // before the area name
        p1_score = 120;
        p2_score = 3;
        p1_lives = 4;
        p2_lives = 12;
        p1_weapon = 2;
        p2_weapon = 5;
        current_area = 3;
        // Texts are built only while the clock is 0, so the clock is set to 0 for one update to
        // build them and then restored to 50.
        const int state = panel->state;
        panel->state = 0;
        c_sov::update();  // the texts
        panel->state = state;
        // Drops the records made during setup so drawn() sees only the test's own draw.
        fw_draw_record_clear();
    }
    // Keeps only the image draws (surface and surface_rect records); filled rectangles and other
    // kinds are left out.
    static std::vector<Sprite> drawn() {
        std::vector<Sprite> sprites;
        for (const c_DrawRecord& r : fw_draw_record())
            if (r.kind == c_DrawRecord::Kind::surface || r.kind == c_DrawRecord::Kind::surface_rect)
                sprites.push_back({r.image, r.frame, r.x, r.y});
        return sprites;
    }
    static Sprite at(const std::shared_ptr<c_Image>& image, int frame, float x, float y) { return {image.get(), frame, x, y}; }

    // What one player's rows draw: box, blink icon, contents, caption, for box and caption x.
    static void add_rows(std::vector<Sprite>& out, int row, float box, float caption, const std::vector<int>& digits,
                         int lives, int weapon, int upgraded) {
        // Rows sit at top_y 3 plus 103, 126 and 149. Score digits start at box + 20 and lives
        // digits at box + 30, 7 apart, so player 1's first score digit is at (86, 118).
        const float y0 = 3.0f;
        const float dy[] = {103, 126, 149};
        const float y = y0 + dy[row];
        out.push_back(at(img_status, row == 0 ? 5 : 6, box, y));
        out.push_back(at(img_inter_atlas_12, 3, box + 1, y + 5));
        if (row < 2) {
            const float first = row == 0 ? 20.0f : 30.0f;
            for (std::size_t i = 0; i < digits.size(); ++i) out.push_back(at(img_buttons9, digits[i], box + first + 7.0f * i, y + 12));
        } else if (lives > 0) {
            if (upgraded == 0) out.push_back(at(img_status2, weapon - 1, box + 26, y + 6));
            if (upgraded == 1) {
                out.push_back(at(img_status2, weapon - 1, box + 15, y + 6));
                out.push_back(at(img_status2, 6, box + 25, y + 6));
                out.push_back(at(img_status2, 5, box + 35, y + 6));
            }
        }
        out.push_back(at(img_status, 2 + row, caption, y));
    }
    static void add_bar(std::vector<Sprite>& out) {
        // Setup puts bar_y[i] at 100 + i, so each piece's y shows which bar_y entry it read. The
        // ends use frames 0 and 2 and the middle pieces frame 1.
        const int value_index[] = {0, 2, 4, 6, 8, 10, 11, 13, 15, 17};
        const float dx[] = {78, 95, 111, 127, 143, 159, 175, 191, 207, 224};
        for (int i = 0; i < 10; ++i)
            out.push_back(at(img_inter_atlas_26, i == 0 ? 0 : i == 9 ? 2 : 1, 2.0f + dx[i], 100.0f + value_index[i]));
    }
    // Score 120 gives digits six tens, 1, 2, 10. Lives 4 gives {10, 4} and 12 gives {1, 2}. Player
    // 2's heading is mirrored to 202 - 21 = 181.
    std::vector<Sprite> expected_panel(int players, int p1_upgraded = 0, int p2_upgraded = 0) const {
        std::vector<Sprite> out;
        out.push_back(at(img_status, 0, 21, 83));
        if (players == 2) out.push_back(at(img_status, 1, 202 - 21, 83));
        const std::vector<int> p1_score_digits = {10, 10, 10, 10, 10, 10, 1, 2, 10};
        const std::vector<int> p2_score_digits = {10, 10, 10, 10, 10, 10, 10, 10, 3};
        const float box[] = {66, 67, 68};
        const float label[] = {4, 5, 6};
        for (int row = 0; row < 3; ++row) {
            add_rows(out, row, box[row], label[row], row == 0 ? p1_score_digits : std::vector<int>{10, 4}, p1_lives, p1_weapon,
                     p1_upgraded);
            // Player 2 mirrors each row about 227, which swaps box and caption: the score box goes
            // to 227 - 4 = 223 and the caption to 227 - 66 = 161. Each row draws player 1's pieces
            // first.
            if (players == 2)
                add_rows(out, row, 227 - label[row], 227 - box[row], row == 0 ? p2_score_digits : std::vector<int>{1, 2},
                         p2_lives, p2_weapon, p2_upgraded);
        }
        add_bar(out);
        return out;
    }
    c_sov* panel = nullptr;
};

TEST_F(StatusPanelDrawing, OnePlayerDrawsNothingOfPlayerTwo) {
    player_count = 1;
    draw_status_panels();
    EXPECT_EQ(drawn(), expected_panel(1));
}

TEST_F(StatusPanelDrawing, TwoPlayersMirrorTheRows) {
    player_count = 2;
    draw_status_panels();
    EXPECT_EQ(drawn(), expected_panel(2));
}

TEST_F(StatusPanelDrawing, WeaponPicturesByLivesAndRapidFire) {
    struct Case {
        int p1_lives_now, p2_lives_now, p1_up, p2_up;
    };
    // Lives of 0 draw no weapon for that player, while the lives digits built in setup (4 and 12)
    // still show.
    for (const Case& c : std::vector<Case>{{0, 12, 0, 1}, {4, 0, 1, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.p1_lives_now) + " " + std::to_string(c.p2_lives_now));
        fw_draw_record_clear();
        player_count = 2;
        // The lives digits were built with 4 and 12: only the weapon follows the lives now.
        p1_lives = c.p1_lives_now;
        p2_lives = c.p2_lives_now;
        p1_weapon_upgraded = c.p1_up;
        p2_weapon_upgraded = c.p2_up;
        draw_status_panels();
        EXPECT_EQ(drawn(), expected_panel(2, c.p1_up, c.p2_up));
    }
}

TEST_F(StatusPanelDrawing, TheQuestionsWhileShown) {
    player_count = 1;
    panel->visible = true;
    panel->toggle1_x = -30;
    panel->toggle2_x = -100;
    panel->cursor_frame = 2;
    panel->yes1_glow = 5;
    panel->no1_glow = 1;
    panel->yes2_glow = 0;
    panel->no2_glow = 4;
    additive_effects = 1;
    alt_sprites = 0;
    draw_status_panels();
    // Row 1 is drawn at y 7 from toggle1_x and row 2 at y 121 from toggle2_x, before the panel.
    // Each answer draws two bracket frames, its glow and glow + 6: yes1 at 5 gives 5 and 11, no1
    // at 1 gives 1 and 7, yes2 at 0 gives 0 and 6, and no2 at 4 gives 4 and 10.
    std::vector<Sprite> want = {
        at(img_mess16, 1, -30, 7),      at(img_mess17, 0, 167, 7),     at(img_mess4, 10, 183, 94),
        at(img_status5, 5, 170, 94),    at(img_status5, 11, 207, 94),  at(img_status5, 1, 229, 94),
        at(img_status5, 7, 266, 94),    at(img_mess16, 0, -100, 121),  at(img_mess17, 0, 237, 121),
        at(img_mess4, 14, 309, 208),    at(img_status5, 0, 240, 208),  at(img_status5, 6, 277, 208),
        at(img_status5, 4, 299, 208),   at(img_status5, 10, 336, 208),
    };
    for (const Sprite& s : expected_panel(1)) want.push_back(s);
    EXPECT_EQ(drawn(), want);
}

// The area name's backing warms up from frame 101 and cools down after the end frame; it and the
// name are drawn over (100, end + 20].
TEST_F(StatusPanelDrawing, AreaNameColourRamp) {
    struct Case {
        int t;
        bool drawn;
        float r, g, b;
    };
    const int end = panel->end_frame;  // 420 at 60 Hz
    ASSERT_EQ(end, 420);
    // The backing holds each colour for five updates from 101 up to 120, then holds the last
    // colour until the end frame. It steps back down the same ramp every five updates after the
    // end frame, and is gone at 100 and at end + 21.
    const std::vector<Case> cases = {
        {100, false, 0, 0, 0},        {101, true, 64, 44, 0},        {105, true, 64, 44, 0},
        {106, true, 124, 8, 0},       {110, true, 124, 8, 0},        {111, true, 216, 40, 0},
        {115, true, 216, 40, 0},      {116, true, 252, 152, 56},     {120, true, 252, 152, 56},
        {121, true, 240, 188, 60},    {end, true, 240, 188, 60},     {end + 1, true, 252, 152, 56},
        {end + 5, true, 252, 152, 56}, {end + 6, true, 216, 40, 0},  {end + 11, true, 124, 8, 0},
        {end + 16, true, 64, 44, 0},  {end + 20, true, 64, 44, 0},   {end + 21, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        fw_draw_record_clear();
        panel->state = c.t;
        draw_status_panels();
        std::vector<c_DrawRecord> rects;
        for (const c_DrawRecord& r : fw_draw_record())
            if (r.kind == c_DrawRecord::Kind::rect) rects.push_back(r);
        const std::vector<Sprite> sprites = drawn();
        if (!c.drawn) {
            EXPECT_TRUE(rects.empty());
            // When the name is not shown, only the panel's own sprites are drawn.
            EXPECT_EQ(sprites.size(), expected_panel(1).size());
            continue;
        }
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_FLOAT_EQ(rects[0].x, 90.0f);
        EXPECT_FLOAT_EQ(rects[0].y, 28.0f);
        EXPECT_FLOAT_EQ(rects[0].x2, 143.0f);
        EXPECT_FLOAT_EQ(rects[0].y2, 23.0f);
        EXPECT_FLOAT_EQ(rects[0].color_r, c.r);
        EXPECT_FLOAT_EQ(rects[0].color_g, c.g);
        EXPECT_FLOAT_EQ(rects[0].color_b, c.b);
        ASSERT_FALSE(sprites.empty());
        // The name's backing sprite is the last sprite drawn, and the name itself is the very last
        // record, tinted with red and blue at 255.
        EXPECT_EQ(sprites.back(), at(img_status4, 2, 90, 28));
        const c_DrawRecord& name = fw_draw_record().back();
        EXPECT_FLOAT_EQ(name.color_r, 255.0f);
        EXPECT_FLOAT_EQ(name.color_b, 255.0f);
    }
}

}  // namespace test_status_panel
}  // namespace zv

// The hidden press sequences: their lists (lengths, bindings, the rules that keep them apart and
// make a false start cost nothing), and the recogniser: each sequence only in its menu, the window
// between presses, the restart at step 1, the unlocks once each, the pad only on a pad, a complete
// sequence starting over; the title menu's and the pause menu's calls, and the unlocks cleared by
// the next title.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/menu_input.h"
#include "frontend/menu_test_support.h"
#include "frontend/pause_menu.h"
#include "frontend/secret_sequences.h"
#include "frontend/title.h"
#include "shell/base.h"
#include "shell/flow_test_support.h"
#include "shell/sound_channels.h"

namespace zv {
namespace test_secret_sequences {

std::vector<std::pair<std::shared_ptr<c_Sound>, int>> heard;
void note_sound(const std::shared_ptr<c_Sound>& sound, int channel) { heard.emplace_back(sound, channel); }

int count_heard(const std::shared_ptr<c_Sound>& sound, int channel) {
    int n = 0;
    for (const auto& [s, c] : heard)
        if (s == sound && c == channel) ++n;
    return n;
}

const SecretSequence& sequence_named(const std::string& name) {
    for (const SecretSequence& s : secret_sequences())
        if (name == s.name) return s;
    throw std::runtime_error("no sequence " + name);
}

std::vector<int> bindings_of(const SecretSequence& s) {
    std::vector<int> b;
    for (const SecretPress& p : s.presses) b.push_back(p.binding);
    return b;
}

// The step an exact recogniser stands at after `entered` presses: the longest beginning of the
// sequence that the presses end with.
int exact_step(const std::vector<int>& sequence, const std::vector<int>& entered) {
    for (size_t len = std::min(sequence.size(), entered.size()); len > 0; --len) {
        if (std::equal(sequence.begin(), sequence.begin() + static_cast<long>(len),
                       entered.end() - static_cast<long>(len)))
            return static_cast<int>(len);
    }
    return 0;
}

// ---- The lists --------------------------------------------------------------------------------------

TEST(SecretSequenceLists, LengthsMenusAndStepCounters) {
    struct Case {
        const char* name;
        size_t length;
        int mode;
        int* step;
    };
    const auto sequences = secret_sequences();
    ASSERT_EQ(sequences.size(), 3u);
    const Case cases[] = {{"lives", 12, k_secret_on_title, &secret_lives_step},
                          {"stage", 12, k_secret_on_title, &secret_stage_step},
                          {"weapon", 9, k_secret_in_pause, &secret_weapon_step}};
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(std::string(sequences[i].name), c.name) << "checked in this order";
        EXPECT_EQ(sequences[i].presses.size(), c.length) << c.name;
        EXPECT_EQ(sequences[i].mode, c.mode) << c.name;
        EXPECT_EQ(sequences[i].step, c.step) << c.name;
        EXPECT_NE(sequences[i].complete, nullptr) << c.name;
    }
}

TEST(SecretSequenceLists, PressesArePlayerOnesBindingsAndHoldAnAction) {
    for (const SecretSequence& s : secret_sequences()) {
        bool action = false;
        for (const SecretPress& p : s.presses) {
            if (p.binding < k_secret_up || p.binding > k_secret_charge) {
                ADD_FAILURE() << s.name << " holds binding " << p.binding;
            }
            action = action || p.binding == k_secret_jump || p.binding == k_secret_fire || p.binding == k_secret_charge;
        }
        if (!action) {
            ADD_FAILURE() << s.name << " holds no jump, fire or charge";
        }
    }
}

TEST(SecretSequenceLists, NoTwoShareTheirFirstFourPresses) {
    std::set<std::vector<int>> beginnings;
    for (const SecretSequence& s : secret_sequences()) {
        ASSERT_GE(s.presses.size(), 4u) << s.name;
        const std::vector<int> all = bindings_of(s);
        const bool fresh = beginnings.insert(std::vector<int>(all.begin(), all.begin() + 4)).second;
        if (!fresh) {
            ADD_FAILURE() << s.name << " begins like another sequence";
        }
    }
}

// Whatever player 1 presses while a sequence waits at any step, the recogniser stands where an
// exact one would: the restart flags are right wherever they are set, and a false start never
// hides a sequence entered right after it.
TEST(SecretSequenceLists, RestartFlagsLeaveEveryFalseStartWhereAnExactRecogniserWould) {
    for (const SecretSequence& s : secret_sequences()) {
        const std::vector<int> all = bindings_of(s);
        if (s.presses.front().first_press_restarts) {
            ADD_FAILURE() << s.name << ": the first press has nothing to restart";
        }
        for (size_t step = 0; step < all.size(); ++step) {
            for (int b = k_secret_up; b <= k_secret_charge; ++b) {
                std::vector<int> entered(all.begin(), all.begin() + static_cast<long>(step));
                entered.push_back(b);
                const SecretPress& awaited = s.presses[step];
                int next = 0;
                if (b == awaited.binding) {
                    next = static_cast<int>(step) + 1;
                } else if (awaited.first_press_restarts && b == all.front()) {
                    next = 1;
                }
                EXPECT_EQ(next, exact_step(all, entered)) << s.name << " at step " << step << ", binding " << b;
            }
        }
    }
}

// ---- The recogniser -----------------------------------------------------------------------------------

class SecretSequences : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        snd_1up = std::make_shared<c_Sound>();
        snd_explo2 = std::make_shared<c_Sound>();
        heard.clear();
        sound_start_watcher = note_sound;
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        init_globals();
    }

    static int* key_hold(int binding) {
        int* holds[] = {&held_p1_key_up,   &held_p1_key_down, &held_p1_key_left,  &held_p1_key_right,
                        &held_p1_key_jump, &held_p1_key_fire, &held_p1_key_charge};
        return holds[binding];
    }
    static int* pad_hold(int binding) {
        int* holds[] = {&held_p1_pad_up,   &held_p1_pad_down, &held_p1_pad_left,  &held_p1_pad_right,
                        &held_p1_pad_jump, &held_p1_pad_fire, &held_p1_pad_charge};
        return holds[binding];
    }

    // One call with the binding freshly pressed (its hold counter at 1), then released.
    static void press(int binding, int mode, bool on_pad = false) {
        int* hold = on_pad ? pad_hold(binding) : key_hold(binding);
        *hold = 1;
        check_secret_sequences(mode);
        *hold = 0;
    }
    static void idle(int mode, int calls) {
        for (int i = 0; i < calls; ++i) check_secret_sequences(mode);
    }
    // The first `count` presses of the sequence, one an update.
    static void enter(const SecretSequence& s, int mode, size_t count, bool on_pad = false) {
        for (size_t i = 0; i < count && i < s.presses.size(); ++i) press(s.presses[i].binding, mode, on_pad);
    }
    static void enter(const SecretSequence& s, int mode) { enter(s, mode, s.presses.size()); }
};

// Each case resets with SetUp(), enters three presses and then the whole sequence in one menu, and
// checks which unlock appears: 36 extra lives, stage select 1 or weapon choice 1, or none of them
// when the menu is the wrong one.
TEST_F(SecretSequences, EachIsTakenOnlyInItsOwnMenu) {
    struct Case {
        const char* name;
        int mode;
        int extra_lives;
        int stage_select;
        int weapon_choice;
    };
    const Case cases[] = {
        {"lives", k_secret_on_title, 36, 0, 0}, {"lives", k_secret_in_pause, 0, 0, 0},
        {"stage", k_secret_on_title, 0, 1, 0},  {"stage", k_secret_in_pause, 0, 0, 0},
        {"weapon", k_secret_in_pause, 0, 0, 1}, {"weapon", k_secret_on_title, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The fixture's SetUp is run again so every case starts from fresh globals, fresh sounds
        // and an empty record of what was heard.
        SetUp();
        const SecretSequence& s = sequence_named(c.name);
        // In its own menu three presses leave the step at 3; in the other menu the counter is
        // never advanced and stays 0.
        enter(s, c.mode, 3);
        EXPECT_EQ(*s.step, c.mode == s.mode ? 3 : 0) << c.name << " in mode " << c.mode;
        // The full entry starts again from the first press while the step stands at 3, so
        // completion in the own menu depends on that first press being taken again as the start of
        // the sequence.
        enter(s, c.mode);
        EXPECT_EQ(extra_lives, c.extra_lives) << c.name << " in mode " << c.mode;
        EXPECT_EQ(stage_select_active, c.stage_select) << c.name << " in mode " << c.mode;
        EXPECT_EQ(weapon_cheat_active, c.weapon_choice) << c.name << " in mode " << c.mode;
    }
}

TEST_F(SecretSequences, ProgressInTheOtherMenuIsDroppedOnTheFirstCallThere) {
    const SecretSequence& lives = sequence_named("lives");
    enter(lives, k_secret_on_title, 5);
    secret_weapon_step = 4;  // as a pause left behind, were it not dropped there
    // One title call drops the pause sequence's progress and keeps the title sequence's five
    // steps.
    idle(k_secret_on_title, 1);
    EXPECT_EQ(secret_weapon_step, 0);
    EXPECT_EQ(secret_lives_step, 5);
    // One pause call drops the title progress in turn.
    idle(k_secret_in_pause, 1);
    EXPECT_EQ(secret_lives_step, 0);
}

// Presses `gap` updates apart: the window falls before the presses are read, so 29 keeps the
// progress of the sequence and 30 forgets it.
TEST_F(SecretSequences, TheWindowKeepsTwentyNineUpdatesAndForgetsAtThirty) {
    struct Case {
        const char* name;
        int mode;
        int gap;
        bool completes;
    };
    const Case cases[] = {
        {"lives", k_secret_on_title, 1, true},   {"lives", k_secret_on_title, 29, true},
        {"lives", k_secret_on_title, 30, false}, {"stage", k_secret_on_title, 29, true},
        {"stage", k_secret_on_title, 30, false}, {"weapon", k_secret_in_pause, 29, true},
        {"weapon", k_secret_in_pause, 30, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const SecretSequence& s = sequence_named(c.name);
        for (size_t i = 0; i < s.presses.size(); ++i) {
            // Idling gap - 1 updates and then pressing puts consecutive presses exactly gap
            // updates apart.
            if (i > 0) idle(c.mode, c.gap - 1);
            press(s.presses[i].binding, c.mode);
            if (c.completes) {
                // Each press that advances the sequence sets the window back to its full length.
                EXPECT_EQ(secret_window, k_secret_window_frames) << c.name << " press " << i;
            }
            // On completion the final press starts the sequence over, hence the modulo: for a
            // 12-press list, after press index 11 the step is 12 % 12 = 0. When the window lapses
            // only the very first press lands on 1.
            const int want = c.completes ? static_cast<int>(i + 1) % static_cast<int>(s.presses.size()) : (i == 0 ? 1 : 0);
            // A lapsed entry is checked only for its first three presses, since a later press may
            // equal the first press and so restart at 1.
            if (c.completes || i < 3) {
                EXPECT_EQ(*s.step, want) << c.name << " gap " << c.gap << " press " << i;
            }
        }
        // Only one sequence is entered per case, so any one of the three unlocks means that
        // sequence completed.
        const bool unlocked = extra_lives == 36 || stage_select_active == 1 || weapon_cheat_active == 1;
        EXPECT_EQ(unlocked, c.completes) << c.name << " gap " << c.gap;
    }
}

TEST_F(SecretSequences, TheWindowRunsDownOnEveryCallAndForgetsEverySequence) {
    const SecretSequence& lives = sequence_named("lives");
    // After the fourth press the window stands at its full length; 29 idle calls leave it at 1, so
    // the full length is 30, and the 30th call takes it to 0 and drops every step at once.
    enter(lives, k_secret_on_title, 4);
    secret_stage_step = 2;  // another sequence's progress goes with it
    idle(k_secret_on_title, 29);
    EXPECT_EQ(secret_window, 1);
    EXPECT_EQ(secret_lives_step, 4);
    EXPECT_EQ(secret_stage_step, 2);
    idle(k_secret_on_title, 1);
    EXPECT_EQ(secret_window, 0);
    EXPECT_EQ(secret_lives_step, 0);
    EXPECT_EQ(secret_stage_step, 0);
}

// A wrong press that is the sequence's first press leaves it at step 1 on that very update, however
// far it had come; any other wrong press returns it to 0 and leaves the window running.
TEST_F(SecretSequences, AWrongPressRestartsAtOneOnTheFirstPressAndAtZeroOtherwise) {
    // For every sequence, every step past the first and every wrong binding, the step after the
    // wrong press must be 1 when that press is the sequence's first press and 0 otherwise.
    for (const SecretSequence& s : secret_sequences()) {
        const int first = s.presses.front().binding;
        // Step 0 is skipped: there is no progress to lose, and any press there is either the right
        // one or ignored.
        for (size_t step = 1; step < s.presses.size(); ++step) {
            const int awaited = s.presses[step].binding;
            for (int b = k_secret_up; b <= k_secret_charge; ++b) {
                if (b == awaited) continue;
                SetUp();
                enter(s, s.mode, step);
                // Five idle calls before the wrong press make the window distinguishable. It was
                // full after the last right press, five idles take off 5, and the wrong press's
                // own update takes off a sixth, whereas a press that some sequence accepts would
                // refill it.
                idle(s.mode, 5);
                // The other sequence of the title may take the press as its own.
                std::vector<int> others_before;
                // Each sequence's step is recorded before the wrong press, so it can be seen
                // whether another title sequence took the press as its next step.
                for (const SecretSequence& o : secret_sequences()) others_before.push_back(*o.step);
                press(b, s.mode);
                bool other_advanced = false;
                for (size_t i = 0; i < secret_sequences().size(); ++i) {
                    const SecretSequence& o = secret_sequences()[i];
                    // Another sequence counts as advanced when its step rose by exactly one on
                    // this press.
                    other_advanced = other_advanced || (&o != &s && *o.step == others_before[i] + 1);
                }
                EXPECT_EQ(*s.step, b == first ? 1 : 0) << s.name << " at step " << step << ", binding " << b;
                // When another sequence took the press, the window was refilled by that sequence,
                // so the run-down check applies only when no sequence took it.
                if (!other_advanced) {
                    EXPECT_EQ(secret_window, k_secret_window_frames - 6) << "a wrong press keeps the window running";
                }
            }
        }
    }
    // From step 1 the restart lets the rest of the sequence in at once.
    SetUp();
    const SecretSequence& stage = sequence_named("stage");
    // Seven presses of stage are followed by its first press again, which restarts at 1; the
    // remaining presses from index 1 onwards then complete it without starting from zero.
    enter(stage, k_secret_on_title, 7);
    press(stage.presses.front().binding, k_secret_on_title);
    for (size_t i = 1; i < stage.presses.size(); ++i) press(stage.presses[i].binding, k_secret_on_title);
    EXPECT_EQ(stage_select_active, 1);
}

TEST_F(SecretSequences, EnteredTwiceTheUnlocksComeOnceWithOneSound) {
    const SecretSequence& lives = sequence_named("lives");
    const SecretSequence& stage = sequence_named("stage");
    const SecretSequence& weapon = sequence_named("weapon");
    enter(lives, k_secret_on_title);
    EXPECT_EQ(extra_lives, 36);
    EXPECT_EQ(secret_lives_step, 0) << "a complete sequence starts over";
    // The second entry must neither add lives nor play the sound again: extra_lives stays 36 and
    // the 1-up sound is heard once on channel 6.
    extra_lives = 36;
    enter(lives, k_secret_on_title);
    EXPECT_EQ(extra_lives, 36);
    EXPECT_EQ(secret_lives_step, 0);
    EXPECT_EQ(count_heard(snd_1up, sfx_channel_6), 1);

    enter(stage, k_secret_on_title);
    enter(stage, k_secret_on_title);
    EXPECT_EQ(stage_select_active, 1);
    EXPECT_EQ(secret_stage_step, 0);
    // The stage select sounds once, also on channel 6, however often it is entered.
    EXPECT_EQ(count_heard(snd_explo2, sfx_channel_6), 1);

    enter(weapon, k_secret_in_pause);
    enter(weapon, k_secret_in_pause);
    EXPECT_EQ(weapon_cheat_active, 1);
    EXPECT_EQ(secret_weapon_step, 0);
    // Two sounds in all, one per title unlock, means the weapon sequence played none.
    EXPECT_EQ(heard.size(), 2u) << "the weapon choice comes without a sound";
}

// The fault of a sequence that stayed complete: its next press was compared with a press past its
// end. Started over, a complete sequence takes its first press as step 1, also when its unlock was
// already there.
TEST_F(SecretSequences, ACompleteSequenceTakesItsFirstPressAgain) {
    struct Case {
        const char* name;
        int* unlock;
    };
    for (const Case& c : {Case{"lives", &extra_lives}, Case{"stage", &stage_select_active},
                          Case{"weapon", &weapon_cheat_active}}) {
        // Each unlock is tried both absent and already set, so completion must reset the step to 0
        // in both cases and the first press must then count as step 1.
        for (int already : {0, 1}) {
            SetUp();
            *c.unlock = already;
            const SecretSequence& s = sequence_named(c.name);
            enter(s, s.mode);
            EXPECT_EQ(*s.step, 0) << c.name << " unlocked before " << already;
            press(s.presses.front().binding, s.mode);
            EXPECT_EQ(*s.step, 1) << c.name << " unlocked before " << already;
        }
    }
}

// Keyboard presses count with any device. Pad presses count only when p1_input_device is not 1, as
// with devices 2 and 3 here.
TEST_F(SecretSequences, PadPressesCountOnlyWhilePlayerOnePlaysOnAPad) {
    struct Case {
        int device;
        bool on_pad;
        bool counts;
    };
    const Case cases[] = {{1, false, true}, {1, true, false}, {2, true, true}, {3, true, true}, {2, false, true}};
    for (const Case& c : cases) {
        for (const SecretSequence& s : secret_sequences()) {
            SetUp();
            p1_input_device = c.device;
            // The whole sequence is entered on the pad counters when on_pad is set, otherwise on
            // the keys.
            enter(s, s.mode, s.presses.size(), c.on_pad);
            const bool unlocked = extra_lives == 36 || stage_select_active == 1 || weapon_cheat_active == 1;
            EXPECT_EQ(unlocked, c.counts) << s.name << " device " << c.device << (c.on_pad ? " pad" : " keys");
        }
    }
}

TEST_F(SecretSequences, OnlyAFreshPressCounts) {
    const SecretSequence& lives = sequence_named("lives");
    press(lives.presses[0].binding, k_secret_on_title);
    *key_hold(lives.presses[1].binding) = 2;  // held since the last update
    check_secret_sequences(k_secret_on_title);
    *key_hold(lives.presses[1].binding) = 0;
    EXPECT_EQ(secret_lives_step, 1);
}

// ---- The menus' calls -----------------------------------------------------------------------------------

class TitleMenuSequences : public test::MenuWorld {};

TEST_F(TitleMenuSequences, TheTitleMenuListensBelowPageTen) {
    struct Case {
        int page;
        int step_after;
    };
    // Each case rebuilds the menu fixture and sets the intro page before one press of up, which is
    // the lives sequence's first press. The lives step reaches 1 for pages -1 through 9 and stays
    // 0 from page 10 on.
    for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{9, 1}, Case{10, 0}, Case{50, 0}}) {
        TearDown();
        SetUp();
        intro->page = c.page;
        const SecretSequence& lives = sequence_named("lives");
        press(held_p1_key_up);
        EXPECT_EQ(lives.presses.front().binding, k_secret_up);
        EXPECT_EQ(secret_lives_step, c.step_after) << "page " << c.page;
    }
}

TEST_F(TitleMenuSequences, TheStageSelectThenMovesTheStartAreaOnTheMainMenu) {
    const SecretSequence& stage = sequence_named("stage");
    // A fresh sound object for the stage unlock to play.
    snd_explo2 = std::make_shared<c_Sound>();
    // These counters are listed in binding order, so a press's binding indexes its key counter
    // directly.
    const std::vector<int*> keys = {&held_p1_key_up,   &held_p1_key_down, &held_p1_key_left,  &held_p1_key_right,
                                    &held_p1_key_jump, &held_p1_key_fire, &held_p1_key_charge};
    for (const SecretPress& p : stage.presses) press(*keys[static_cast<size_t>(p.binding)]);
    EXPECT_EQ(stage_select_active, 1);
    // The unlock starts the area choice at 1, and two presses of right on the main menu then move
    // it to 3.
    EXPECT_EQ(start_area, 1);
    press(held_p1_key_right);
    press(held_p1_key_right);
    EXPECT_EQ(start_area, 3);
}

class PauseMenuSequence : public test::InputAtRestTest {
protected:
    // The game is paused in area 1 with one player. pause_menu_frames starts at 0, so the menu has
    // not yet begun answering input, and the pause weapon starts at 1.
    void SetUp() override {
        test::InputAtRestTest::SetUp();
        current_area = 1;
        level_frame = 200;
        player_count = 1;
        paused = 1;
        pause_menu_frames = 0;
        app.pause_weapon = 1;
    }
    void TearDown() override {
        test::InputAtRestTest::TearDown();
        init_globals();
    }
    // One pause-menu update with the counter freshly pressed, then released, so that each call
    // counts as a new press.
    void press(int& hold) {
        hold = 1;
        update_pause_menu(app);
        hold = 0;
    }
    c_base app;
};

TEST_F(PauseMenuSequence, ThePauseMenuListensOnceItAnswersAndThenOffersTheWeapons) {
    const std::vector<int*> keys = {&held_p1_key_up,   &held_p1_key_down, &held_p1_key_left,  &held_p1_key_right,
                                    &held_p1_key_jump, &held_p1_key_fire, &held_p1_key_charge};
    const SecretSequence& weapon = sequence_named("weapon");
    // Before the menu answers its input the presses go unheard.
    press(*keys[static_cast<size_t>(weapon.presses.front().binding)]);
    EXPECT_EQ(secret_weapon_step, 0);
    while (pause_menu_frames < 10) update_pause_menu(app);
    for (const SecretPress& p : weapon.presses) press(*keys[static_cast<size_t>(p.binding)]);
    EXPECT_EQ(weapon_cheat_active, 1);
    EXPECT_EQ(pause_menu_item, 0) << "the sequence leaves the cursor on resume";
    EXPECT_EQ(app.pause_weapon, 1) << "its left and right came before the choice was there";
    // Once the weapon choice is unlocked, two presses of right move the pause weapon from 1 to 3.
    press(held_p1_key_right);
    press(held_p1_key_right);
    EXPECT_EQ(app.pause_weapon, 3);
}

// ---- The next title -------------------------------------------------------------------------------------

TEST(SecretUnlocks, TheNextTitleClearsThemOnItsFirstUpdate) {
    // Both with and without the intro skip, the first c_Intro::update must clear the extra lives
    // and the stage select and return start_area to 1.
    for (int skip : {0, 1}) {
        init_globals();
        create_entity_lists();
        extra_lives = 36;
        stage_select_active = 1;
        start_area = 5;
        auto intro = std::make_shared<c_Intro>();
        intro->skip_intro = skip;
        intro->intro_frame = skip == 1 ? 612 : 0;
        intro->page = -1;
        intro->backdrop_offset = 243;
        intro_list->add_last(intro);
        current_intro = intro;
        c_Intro::update();
        EXPECT_EQ(extra_lives, 0) << "skip " << skip;
        EXPECT_EQ(stage_select_active, 0) << "skip " << skip;
        EXPECT_EQ(start_area, 1) << "skip " << skip;
    }
    // Globals are reset again so that the unlocks set here do not leak into later tests.
    init_globals();
}

}  // namespace test_secret_sequences
}  // namespace zv

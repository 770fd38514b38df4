// The options page's sound and music tests: the tracks and effects each number plays, the intro
// tracks' hand-over to their loops at both rates, the heard moment counted by the title's own
// update, and the keys, confirms and steps of the test pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/menu_input.h"
#include "frontend/menu_widgets.h"
#include "frontend/music_tests.h"
#include "frontend/title.h"
#include "platform/audio.h"
#include "shell/base.h"
#include "shell/sound_channels.h"
#include "shell/shell_test_support.h"
#include "support/test_host.h"

namespace zv {
namespace test_music_tests {

struct Started {
    std::shared_ptr<c_Sound> sound;
    int channel;
};
std::vector<Started> started;
void note_start(const std::shared_ptr<c_Sound>& sound, int channel) { started.push_back({sound, channel}); }

// The slot's name as the catalogue gives it, for messages and comparisons.
std::string slot_name(const std::shared_ptr<c_Sound>& sound) {
    for (const SoundSlot& slot : sound_slots)
        if (*slot.slot == sound && sound != nullptr) return slot.name;
    return "(none)";
}

std::vector<std::pair<std::string, int>> names_started() {
    std::vector<std::pair<std::string, int>> names;
    for (const Started& s : started) names.emplace_back(slot_name(s.sound), s.channel);
    return names;
}

// A clean world with a title as the current one and every sound slot holding a sound of its own
// (without a sample: nothing is heard, every start is seen by the watcher).
class MusicTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
        for (const SoundSlot& slot : sound_slots) {
            kept_.push_back(*slot.slot);
            *slot.slot = std::make_shared<c_Sound>();
        }
        started.clear();
        sound_start_watcher = note_start;
        intro = std::make_shared<c_Intro>();
        intro->page = 35;
        intro->options_row = 3;
        intro->intro_frame = 1000;  // a title long past its first update
        intro->skip_intro = 1;
        intro->skip_frames = 10;
        intro_list->add_last(intro);
        current_intro = intro;
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        for (std::size_t k = 0; k < sound_slots.size(); ++k) *sound_slots[k].slot = kept_[k];
        init_globals();
    }

    // The title's own update, as the title runs it: the music test's count, loops and heard check.
    void title_updates(int n) {
        for (int k = 0; k < n; ++k) c_Intro::update();
    }

    c_base app;
    std::shared_ptr<c_Intro> intro;

private:
    std::vector<std::shared_ptr<c_Sound>> kept_;
};

// ---- What each number plays -----------------------------------------------------------------------

struct TrackCase {
    int n;
    const char* name;
    const char* slot;
    bool loops;
    bool c_Intro::*loop_after;  // null: the track has no loop to switch to
    int* heard_flag;
};

const TrackCase k_track_cases[] = {
    {0, "level_1", "music_area_1", true, nullptr, &music_heard_level_1},
    {1, "level_2", "music_area_2", true, nullptr, &music_heard_level_2},
    {2, "level_3", "music_area_3", true, nullptr, &music_heard_level_3},
    {3, "level_4", "music_area_4", true, nullptr, &music_heard_level_4},
    {4, "level_5", "music_area_5", true, nullptr, &music_heard_level_5},
    {5, "level_6", "music_area_6_intro", false, &c_Intro::loop_after_level_6, &music_heard_level_6},
    {6, "level_7", "music_area_7", true, nullptr, &music_heard_level_7},
    {7, "boss_1", "music_boss_1", true, nullptr, &music_heard_boss_1},
    {8, "boss_2", "music_boss_2", true, nullptr, &music_heard_boss_2},
    {9, "miniboss", "music_miniboss", true, nullptr, &music_heard_miniboss},
    {10, "last_boss_1", "music_lastboss_intro", false, &c_Intro::loop_after_last_boss_1, &music_heard_last_boss_1},
    {11, "last_boss_2", "music_lastboss_intro2", false, &c_Intro::loop_after_last_boss_2, &music_heard_last_boss_2},
    {12, "stage_clear", "music_stageclear", false, nullptr, &music_heard_stage_clear},
    {13, "last_boss_clear", "music_lastboss_clear", false, nullptr, &music_heard_last_boss_clear},
    {14, "game_over", "music_gameover", false, nullptr, &music_heard_game_over},
    {15, "title", "music_title_intro", false, &c_Intro::loop_after_title, &music_heard_title},
    {16, "ending", "music_ending", false, nullptr, &music_heard_ending},
    {17, "boss_show", "music_ending2", false, nullptr, &music_heard_boss_show},
};

const std::array<bool c_Intro::*, 4> k_loop_flags = {&c_Intro::loop_after_level_6, &c_Intro::loop_after_last_boss_1,
                                                     &c_Intro::loop_after_last_boss_2, &c_Intro::loop_after_title};

TEST_F(MusicTestWorld, EachNumberPlaysItsTrackOnTheMusicChannelAndNamesIt) {
    for (const TrackCase& c : k_track_cases) {
        started.clear();
        // Whatever the test played before is forgotten.
        for (bool c_Intro::*flag : k_loop_flags) (*intro).*flag = true;
        intro->music_test_frames = 77;
        intro->music_heard_frames = 55;
        intro->music_started = false;
        play_music_test_track(c.n);
        const std::vector<std::pair<std::string, int>> want = {{c.slot, music_channel}};
        EXPECT_EQ(names_started(), want) << c.name;
        EXPECT_EQ(string_to_utf8(intro->music_track), c.name);
        EXPECT_EQ(intro->music_test_frames, 0) << c.name;
        EXPECT_EQ(intro->music_heard_frames, 0) << c.name;
        EXPECT_TRUE(intro->music_started) << c.name;
        for (bool c_Intro::*flag : k_loop_flags) {
            EXPECT_EQ((*intro).*flag, flag == c.loop_after) << c.name;
        }
        const MusicTestTrack& row = music_test_tracks[static_cast<std::size_t>(c.n)];
        EXPECT_EQ(row.loops, c.loops) << c.name;
        EXPECT_EQ(row.heard_flag, c.heard_flag) << c.name;
    }
}

TEST_F(MusicTestWorld, NumbersWithoutATrackPlayNothingButStillResetTheTest) {
    for (int n : {18, -1, 1000}) {
        started.clear();
        intro->loop_after_title = true;
        intro->music_test_frames = 300;
        intro->music_heard_frames = 299;
        intro->music_track = u"title";
        intro->music_started = false;
        play_music_test_track(n);
        EXPECT_TRUE(started.empty()) << n;
        EXPECT_EQ(intro->music_track, u"none") << n;
        EXPECT_FALSE(intro->loop_after_title) << n;
        EXPECT_EQ(intro->music_test_frames, 0) << n;
        EXPECT_EQ(intro->music_heard_frames, 0) << n;
        EXPECT_TRUE(intro->music_started) << n;
    }
    // "none" is no track: the heard count runs on past the shorter tracks' moments and marks nothing.
    title_updates(250);
    for (const MusicTestTrack& track : music_test_tracks) {
        EXPECT_EQ(*track.heard_flag, 0) << string_to_utf8(track.name);
    }
}

TEST_F(MusicTestWorld, TheSoundTestPlaysItsEffectOnChannel6AndNothingOutsideTheList) {
    const std::map<int, const char*> rows = {{0, "snd_1up"}, {47, "snd_menu"}, {92, "snd_spread_alt2"}};
    for (const auto& [n, slot] : rows) {
        started.clear();
        play_sound_test_effect(n);
        const std::vector<std::pair<std::string, int>> want = {{slot, sfx_channel_6}};
        EXPECT_EQ(names_started(), want) << n;
    }
    for (int n : {93, -1}) {
        started.clear();
        play_sound_test_effect(n);
        EXPECT_TRUE(started.empty()) << n;
    }
    // 93 different effects, every one a slot of the game.
    std::vector<std::shared_ptr<c_Sound>*> seen;
    for (std::shared_ptr<c_Sound>* effect : sound_test_effects) {
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), effect), 0) << slot_name(*effect);
        seen.push_back(effect);
    }
}

// ---- The intro tracks' loops ----------------------------------------------------------------------

struct SwitchCase {
    int n;
    int rate;
    int switch_at;
    int stopped_after;
    const char* loop_slot;
};

const SwitchCase k_switch_cases[] = {
    {5, 50, 649, 100, "music_area_6"},     {5, 60, 777, 100, "music_area_6"},
    {10, 50, 2445, 100, "music_lastboss"}, {10, 60, 2933, 100, "music_lastboss"},
    {11, 50, 142, 70, "music_lastboss2"},  {11, 60, 169, 70, "music_lastboss2"},
    {15, 50, 767, 100, "music_title"},     {15, 60, 915, 100, "music_title"},
};

// The audio device's null output, and a sound that loops on the music channel so that it reads
// playing while the test's own (silent) tracks start.
class MusicChannel : public MusicTestWorld {
protected:
    void SetUp() override {
        pack_ = test::content_pack_file();
        workdir_ = std::make_unique<test::TempWorkdir>();
        MusicTestWorld::SetUp();
        was_open_ = fw_audio_available();
        if (!was_open_) fw_audio_init();
        ASSERT_TRUE(fw_audio_available()) << "OpenAL Soft's null output did not open";
        ASSERT_TRUE(test::copy_pack_entry(pack_, "snd_blip.ogg", "blip.ogg")) << "build the content pack first";
        blip_ = fw_load_sound(u"blip.ogg");
        ASSERT_TRUE(blip_ && blip_->sample);
    }
    void TearDown() override {
        fw_stop_channel(music_channel);
        MusicTestWorld::TearDown();
        blip_.reset();  // its buffer goes while the device is still open
        if (!was_open_) fw_audio_shutdown();
    }
    void keep_channel_playing() { fw_play_sound(blip_->sample, music_channel, 1); }
    // One title count and the loop check, as the title update runs them.
    void count_and_restart() {
        intro->music_test_frames += 1;
        restart_music_loops(intro);
    }

    std::unique_ptr<test::TempWorkdir> workdir_;
    bool was_open_ = false;
    std::string pack_;
    std::shared_ptr<c_Sound> blip_;
};

TEST_F(MusicChannel, AnIntroSwitchesToItsLoopOnItsExactUpdateAtEachRate) {
    for (const SwitchCase& c : k_switch_cases) {
        update_rate = c.rate;
        play_music_test_track(c.n);
        keep_channel_playing();  // the intro still playing: only the exact update switches
        intro->music_test_frames = c.switch_at - 3;
        started.clear();
        for (int k = 0; k < 5; ++k) count_and_restart();
        const std::vector<std::pair<std::string, int>> want = {{c.loop_slot, music_channel}};
        EXPECT_EQ(names_started(), want) << c.n << " at " << c.rate;
        // The flag stays: the switch is once per count, not once per track.
        EXPECT_TRUE((*intro).*k_loop_flags[c.n == 5 ? 0 : c.n == 10 ? 1 : c.n == 11 ? 2 : 3]);
    }
}

TEST_F(MusicChannel, AStoppedIntroSwitchesOnlyAfterItsThreshold) {
    for (const SwitchCase& c : k_switch_cases) {
        if (c.rate != 50) continue;
        play_music_test_track(c.n);
        fw_stop_channel(music_channel);
        intro->music_test_frames = c.stopped_after - 1;
        started.clear();
        count_and_restart();  // at the threshold: not yet
        EXPECT_TRUE(started.empty()) << c.n;
        count_and_restart();  // above it, the channel stopped: the loop starts
        const std::vector<std::pair<std::string, int>> want = {{c.loop_slot, music_channel}};
        EXPECT_EQ(names_started(), want) << c.n;
        // A playing channel (the loop, or a looping track) is never taken for a stopped intro.
        keep_channel_playing();
        started.clear();
        for (int k = 0; k < 20; ++k) count_and_restart();
        EXPECT_TRUE(started.empty()) << c.n;
    }
}

TEST_F(MusicChannel, TheExactUpdateRestartsALoopTheStoppedRuleAlreadyStarted) {
    update_rate = 50;
    play_music_test_track(11);  // last_boss_2: stopped rule after 70, exact switch at 142
    fw_stop_channel(music_channel);
    intro->music_test_frames = 70;
    started.clear();
    count_and_restart();
    ASSERT_EQ(started.size(), 1u);
    keep_channel_playing();  // the loop plays on
    for (int k = 72; k < 142; ++k) count_and_restart();
    EXPECT_EQ(started.size(), 1u);
    count_and_restart();  // 142: the loop starts over
    const std::vector<std::pair<std::string, int>> want = {{"music_lastboss2", music_channel},
                                                           {"music_lastboss2", music_channel}};
    EXPECT_EQ(names_started(), want);
}

TEST_F(MusicChannel, ALoopingTrackPlaysOnAndAOnceTrackEnds) {
    // The effect stands in for the track: a short sound, looped or not as the track's row says.
    *music_test_tracks[0].slot = blip_;   // level_1, looping
    *music_test_tracks[12].slot = blip_;  // stage_clear, once
    const auto state_after_its_end = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        return fw_channel_state(music_channel);
    };
    play_music_test_track(0);
    EXPECT_EQ(state_after_its_end(), 1);
    play_music_test_track(12);
    EXPECT_EQ(state_after_its_end(), 0);
}

// ---- The heard moment -------------------------------------------------------------------------------

struct HeardCase {
    int n;
    int rate;
    int update;  // the title update after the start on which the track counts as heard
    int* flag;
    const char* title;
};

TEST_F(MusicTestWorld, ATrackIsHeardOnItsExactUpdateAtEachRateAndPrintedOnce) {
    const HeardCase cases[] = {
        {12, 50, 150, &music_heard_stage_clear, "STAGE CLEAR"},
        {12, 60, 180, &music_heard_stage_clear, "STAGE CLEAR"},
        {13, 50, 350, &music_heard_last_boss_clear, "ALL STAGES CLEAR"},
        {13, 60, 420, &music_heard_last_boss_clear, "ALL STAGES CLEAR"},
        {14, 50, 200, &music_heard_game_over, "GAME OVER"},
        {14, 60, 240, &music_heard_game_over, "GAME OVER"},
    };
    for (const HeardCase& c : cases) {
        *c.flag = 0;
        update_rate = c.rate;
        play_music_test_track(c.n);
        testing::internal::CaptureStdout();
        title_updates(c.update - 1);
        const std::string before = testing::internal::GetCapturedStdout();
        EXPECT_EQ(before, "") << c.title << " at " << c.rate;
        EXPECT_EQ(*c.flag, 0) << c.title << " at " << c.rate;
        testing::internal::CaptureStdout();
        title_updates(1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.title) + "\n") << c.rate;
        EXPECT_EQ(*c.flag, 1) << c.title << " at " << c.rate;
        EXPECT_EQ(intro->music_heard_frames, c.update);
        // Played to the end again, it is not written again.
        play_music_test_track(c.n);
        testing::internal::CaptureStdout();
        title_updates(c.update + 5);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.title << " at " << c.rate;
        EXPECT_EQ(*c.flag, 1);
    }
}

TEST_F(MusicTestWorld, StartingATrackAgainOneUpdateEarlyRestartsItsCount) {
    update_rate = 50;
    play_music_test_track(12);
    testing::internal::CaptureStdout();
    title_updates(149);
    play_music_test_track(12);
    title_updates(149);
    EXPECT_EQ(music_heard_stage_clear, 0);
    // Another track in between restarts it the same way.
    play_music_test_track(14);
    title_updates(10);
    play_music_test_track(12);
    title_updates(149);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(music_heard_stage_clear, 0);
    testing::internal::CaptureStdout();
    title_updates(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "STAGE CLEAR\n");
    EXPECT_EQ(music_heard_stage_clear, 1);
    EXPECT_EQ(music_heard_game_over, 0);
}

// The moment is the track's length at the rate in force on that update: a rate changed while the
// track plays (the options list applies it as it closes) after that moment has passed never marks it.
TEST_F(MusicTestWorld, ARateChangedPastTheMomentLeavesTheTrackUnheard) {
    update_rate = 60;
    play_music_test_track(12);
    testing::internal::CaptureStdout();
    title_updates(160);  // 160: before 180 at 60, past 150 at 50
    update_rate = 50;
    title_updates(200);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(music_heard_stage_clear, 0);
    // Changed before its moment, the new rate's moment counts.
    update_rate = 60;
    play_music_test_track(12);
    testing::internal::CaptureStdout();
    title_updates(100);
    update_rate = 50;
    title_updates(50);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "STAGE CLEAR\n");
    EXPECT_EQ(music_heard_stage_clear, 1);
}

TEST_F(MusicTestWorld, AFlagAlreadySetIsNeitherPrintedNorChanged) {
    update_rate = 60;
    music_heard_game_over = 1;
    play_music_test_track(14);
    testing::internal::CaptureStdout();
    title_updates(300);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(music_heard_game_over, 1);
}

// ---- The test pages -------------------------------------------------------------------------------

struct PageKeyCase {
    int page;
    int row;
    int direction;
    int want_page;
    int want_row;
};

TEST_F(MusicTestWorld, DownAndUpMoveBetweenTheVolumeRowAndTheTestsNumber) {
    const PageKeyCase cases[] = {
        {30, 2, k_press_down, 31, 9}, {31, 9, k_press_up, 30, 2}, {35, 3, k_press_down, 36, 9},
        {36, 9, k_press_up, 35, 3},   {30, 2, k_press_up, 30, 2}, {31, 9, k_press_down, 31, 9},
        {36, 9, k_press_down, 36, 9}, {1, 2, k_press_down, 1, 2}, {32, 2, k_press_down, 32, 2},
        {30, 2, k_press_right, 30, 2},
    };
    for (const PageKeyCase& c : cases) {
        intro->page = c.page;
        intro->options_row = c.row;
        intro->sound_test_index = 5;
        intro->music_test_index = 5;
        handle_test_page_press(app, c.direction);
        EXPECT_EQ(intro->page, c.want_page) << c.page << " dir " << c.direction;
        EXPECT_EQ(intro->options_row, c.want_row) << c.page << " dir " << c.direction;
        if (c.page != 31 && c.page != 36) {
            EXPECT_EQ(intro->sound_test_index, 5);
            EXPECT_EQ(intro->music_test_index, 5);
        }
    }
}

TEST_F(MusicTestWorld, RightAndLeftChooseTheNumberWithinEachList) {
    struct Case {
        int page;
        int c_Intro::*index;
        int from;
        int direction;
        int want;
    };
    const Case cases[] = {
        {31, &c_Intro::sound_test_index, 0, k_press_right, 1},  {31, &c_Intro::sound_test_index, 92, k_press_right, 92},
        {31, &c_Intro::sound_test_index, 0, k_press_left, 0},   {31, &c_Intro::sound_test_index, 47, k_press_left, 46},
        {36, &c_Intro::music_test_index, 11, k_press_right, 12}, {36, &c_Intro::music_test_index, 17, k_press_right, 17},
        {36, &c_Intro::music_test_index, 0, k_press_left, 0},   {30, &c_Intro::sound_test_index, 3, k_press_right, 3},
        {35, &c_Intro::music_test_index, 3, k_press_left, 3},
    };
    for (const Case& c : cases) {
        intro->page = c.page;
        (*intro).*c.index = c.from;
        handle_test_page_press(app, c.direction);
        EXPECT_EQ((*intro).*c.index, c.want) << c.page << " from " << c.from << " dir " << c.direction;
        EXPECT_EQ(intro->page, c.page);
    }
    // Only the page's own number moves.
    intro->page = 31;
    intro->music_test_index = 4;
    handle_test_page_press(app, k_press_right);
    EXPECT_EQ(intro->music_test_index, 4);
}

TEST_F(MusicTestWorld, ConfirmOnTheNumberPlaysIt) {
    intro->page = 31;
    intro->options_row = 9;
    intro->sound_test_index = 47;
    confirm_test_page(app);
    std::vector<std::pair<std::string, int>> want = {{"snd_menu", sfx_channel_6}};
    EXPECT_EQ(names_started(), want);
    EXPECT_EQ(intro->page, 31);

    started.clear();
    intro->page = 36;
    intro->music_test_index = 12;
    confirm_test_page(app);
    want = {{"music_stageclear", music_channel}};
    EXPECT_EQ(names_started(), want);
    EXPECT_EQ(intro->music_track, u"stage_clear");
    EXPECT_EQ(intro->page, 36);

    // Nothing plays on the other test pages.
    for (int page : {32, 33, 34, 37, 38, 39, 40}) {
        started.clear();
        intro->page = page;
        confirm_test_page(app);
        EXPECT_TRUE(started.empty()) << page;
        EXPECT_EQ(intro->page, page);
    }
}

TEST_F(MusicTestWorld, ConfirmOnTheVolumeRowSendsThePanelHome) {
    for (const auto& [page, row, panel_item, want_page] :
         std::vector<std::array<int, 4>>{{30, 2, 1, 32}, {35, 3, 2, 37}}) {
        actor_list->clear();
        const auto sound_panel = spawn_actor(0, 210, k_widget_test_panel, 0, 1, 0, 0, k_motion_shown, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        const auto music_panel = spawn_actor(0, 230, k_widget_test_panel, 0, 2, 0, 0, k_motion_shown, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        intro->page = page;
        intro->options_row = row;
        started.clear();
        confirm_test_page(app);
        EXPECT_EQ(intro->page, want_page);
        EXPECT_EQ(sound_panel->i2, panel_item == 1 ? k_motion_narrow : k_motion_shown) << page;
        EXPECT_EQ(music_panel->i2, panel_item == 2 ? k_motion_narrow : k_motion_shown) << page;
        EXPECT_TRUE(started.empty());
    }
}

// Page 32 waits for the panel to narrow; the motions move it to 33, the next input writes the
// closing commands and goes to 34, and the panel's slide home ends on the options list.
TEST_F(MusicTestWorld, TheSoundTestClosesThroughPages33And34) {
    const auto panel = spawn_actor(0, 210, k_widget_test_panel, 0, 1, 0, 0, k_motion_shown, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    panel->f2 = 125.0f;
    const auto row = spawn_actor(59, 230, k_widget_options_row, 0, 3, 0, 0, k_motion_sound_aside, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    intro->page = 30;
    intro->options_row = 2;
    confirm_test_page(app);
    ASSERT_EQ(intro->page, 32);
    std::vector<int> pages;
    for (int k = 0; k < 200 && intro->page != 1; ++k) {
        handle_menu_input(app);
        if (pages.empty() || pages.back() != intro->page) pages.push_back(intro->page);
        const int before = intro->page;
        move_test_panel(*panel);
        if (intro->page != before) pages.push_back(intro->page);
        if (intro->page == 34) {
            EXPECT_EQ(row->i2, k_motion_sound_back);
        }
    }
    EXPECT_EQ(pages, (std::vector<int>{32, 33, 34, 1}));
    EXPECT_TRUE(started.empty());
}

TEST_F(MusicTestWorld, LeavingTheMusicTestRestartsTheTitleMusicOnceWhenATrackWasPlayed) {
    const auto row = spawn_actor(59, 250, k_widget_options_row, 0, 4, 0, 0, k_motion_music_aside, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    intro->page = 36;
    intro->music_test_index = 16;
    confirm_test_page(app);  // "ending"
    ASSERT_TRUE(intro->music_started);
    intro->page = 38;  // the motions' step once the panel has narrowed
    started.clear();
    handle_menu_input(app);
    EXPECT_EQ(intro->page, 39);
    EXPECT_EQ(row->i2, k_motion_music_back);
    const std::vector<std::pair<std::string, int>> want = {{"music_title", music_channel}};
    EXPECT_EQ(names_started(), want);
    EXPECT_FALSE(intro->music_started);
    started.clear();
    handle_menu_input(app);
    EXPECT_TRUE(started.empty());

    // Without a track played, the title music plays on untouched.
    intro->page = 38;
    handle_menu_input(app);
    EXPECT_EQ(intro->page, 39);
    EXPECT_TRUE(started.empty());
}

}  // namespace test_music_tests
}  // namespace zv

#include "frontend/music_tests.h"

#include <algorithm>
#include <cstddef>

#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/menu_input.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "platform/error.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {
constexpr int k_no_switch = 0;
}  // namespace

// The four intro tracks switch to their loops at the updates that match the intro's length at each
// rate; every other track is one file, looping or played once.
const std::array<MusicTestTrack, k_music_test_track_count> music_test_tracks = {{
    {u"level_1", &music_area_1, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 135, &music_heard_level_1, u"AREA 1"},
    {u"level_2", &music_area_2, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 58, &music_heard_level_2, u"AREA 2"},
    {u"level_3", &music_area_3, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 37, &music_heard_level_3, u"AREA 3"},
    {u"level_4", &music_area_4, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 91, &music_heard_level_4, u"AREA 4"},
    {u"level_5", &music_area_5, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 162, &music_heard_level_5, u"AREA 5"},
    {u"level_6", &music_area_6_intro, false, &music_area_6, 649, 777, 100, &c_Intro::loop_after_level_6, 141,
     &music_heard_level_6, u"AREA 6"},
    {u"level_7", &music_area_7, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 203, &music_heard_level_7, u"AREA 7"},
    {u"boss_1", &music_boss_1, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 104, &music_heard_boss_1, u"BOSS 1"},
    {u"boss_2", &music_boss_2, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 69, &music_heard_boss_2, u"BOSS 2"},
    {u"miniboss", &music_miniboss, true, nullptr, k_no_switch, k_no_switch, 0, nullptr, 85, &music_heard_miniboss,
     u"MINIBOSS"},
    {u"last_boss_1", &music_lastboss_intro, false, &music_lastboss, 2445, 2933, 100, &c_Intro::loop_after_last_boss_1,
     168, &music_heard_last_boss_1, u"LAST BOSS 1"},
    {u"last_boss_2", &music_lastboss_intro2, false, &music_lastboss2, 142, 169, 70, &c_Intro::loop_after_last_boss_2, 65,
     &music_heard_last_boss_2, u"LAST BOSS 2"},
    {u"stage_clear", &music_stageclear, false, nullptr, k_no_switch, k_no_switch, 0, nullptr, 3,
     &music_heard_stage_clear, u"STAGE CLEAR"},
    {u"last_boss_clear", &music_lastboss_clear, false, nullptr, k_no_switch, k_no_switch, 0, nullptr, 7,
     &music_heard_last_boss_clear, u"ALL STAGES CLEAR"},
    {u"game_over", &music_gameover, false, nullptr, k_no_switch, k_no_switch, 0, nullptr, 4, &music_heard_game_over,
     u"GAME OVER"},
    {u"title", &music_title_intro, false, &music_title, 767, 915, 100, &c_Intro::loop_after_title, 75,
     &music_heard_title, u"TITLE"},
    {u"ending", &music_ending, false, nullptr, k_no_switch, k_no_switch, 0, nullptr, 105, &music_heard_ending, u"ENDING"},
    {u"boss_show", &music_ending2, false, nullptr, k_no_switch, k_no_switch, 0, nullptr, 150, &music_heard_boss_show,
     u"BOSS SHOW"},
}};

const std::array<std::shared_ptr<c_Sound>*, k_sound_test_effect_count> sound_test_effects = {
    &snd_1up,        &snd_acid,       &snd_acid2,      &snd_acidb,       &snd_acidb2,      &snd_attack2,
    &snd_attack,     &snd_attack3,    &snd_beam,       &snd_blip,        &snd_blow,        &snd_bubble,
    &snd_circle,     &snd_crab,       &snd_crawl,      &snd_damage,      &snd_damage2,     &snd_dead,
    &snd_elect2,     &snd_elect,      &snd_explo4,     &snd_explo4b,     &snd_explo7,      &snd_explo8,
    &snd_elect3,     &snd_embryo,     &snd_explo2,     &snd_explo3,      &snd_explo5,      &snd_explo6,
    &snd_explo,      &snd_explo_b,    &snd_explo_c,    &snd_explo_d,     &snd_eyes,        &snd_eyes2,
    &snd_eyes3,      &snd_eyes4,      &snd_fatmut,     &snd_flyjump,     &snd_foot,        &snd_glass,
    &snd_head,       &snd_juice,      &snd_juice2,     &snd_juice3,      &snd_juice4,      &snd_menu,
    &snd_menu2,      &snd_orbs,       &snd_orbs2,      &snd_orbs3,       &snd_orbs4,       &snd_orbs5,
    &snd_powblow,    &snd_powerup,    &snd_quake,      &snd_ready,       &snd_scream,      &snd_ship,
    &snd_ship2,      &snd_ship5,      &snd_short,      &snd_shot2,       &snd_shriek,      &snd_shriek2,
    &snd_shriek3,    &snd_splash,     &snd_stomp,      &snd_supershot,   &snd_throw,       &snd_throw2,
    &snd_vomit,      &snd_wall,       &snd_web,        &snd_worm,        &snd_worp,        &snd_shot,
    &snd_def_alt1,   &snd_def_alt2,   &snd_mgun,       &snd_mgun_alt1,   &snd_mgun_alt2,   &snd_fire,
    &snd_fire2,      &snd_fire_alt1,  &snd_fire_alt2,  &snd_laser,       &snd_laser_alt1,  &snd_laser_alt2,
    &snd_spread,     &snd_spread_alt1, &snd_spread_alt2,
};

namespace {

const MusicTestTrack* track_numbered(int n) {
    if (n < 0 || n >= k_music_test_track_count) return nullptr;
    return &music_test_tracks[static_cast<std::size_t>(n)];
}

const MusicTestTrack* track_named(const String& name) {
    for (const MusicTestTrack& track : music_test_tracks)
        if (name == track.name) return &track;
    return nullptr;
}

// ---- The two test pages ------------------------------------------------------------------------

// The sound test and the music test share one page layout: a resting page with the panel shown
// beside the volume row, the active page where left and right choose a number, the page on which
// the panel narrows, the page the motions move on to once it has, and the closing page.
struct TestPages {
    int resting;         // 30 / 35: the volume row under the cursor
    int active;          // 31 / 36: the test's number under the cursor
    int volume_row;      // options row of the volume beside the test
    int panel;           // test panel item (kind 505)
    int c_Intro::*index;  // the number chosen
    int last;            // the highest number
    void (*play)(int n);
};

constexpr int k_test_cursor_row = 9;  // options row while the test's number is under the cursor

const std::array<TestPages, 2> k_test_pages = {{
    {30, 31, 2, 1, &c_Intro::sound_test_index, k_sound_test_effect_count - 1, play_sound_test_effect},
    {35, 36, 3, 2, &c_Intro::music_test_index, k_music_test_track_count - 1, play_music_test_track},
}};

// The panel going out: the page after the active one (32 / 37); the motions move it on by one.
int narrowing_page(const TestPages& test) { return test.active + 1; }

}  // namespace

void restart_music_loops(const std::shared_ptr<c_Intro>& intro) {
    if (!intro) return;
    c_Intro& t = *intro;
    for (const MusicTestTrack& track : music_test_tracks) {
        if (track.loop_after == nullptr || !(t.*track.loop_after)) continue;
        const int switch_at = update_rate == 50 ? track.switch_at_50 : track.switch_at_60;
        // The exact update fires even when the stopped intro already handed over: the loop then
        // starts over.
        if (t.music_test_frames == switch_at) play_sfx(*track.switch_slot, music_channel, 1);
        if (t.music_test_frames > track.stopped_after && fw_channel_state(music_channel) == 0)
            play_sfx(*track.switch_slot, music_channel, 1);
    }
}

void mark_music_heard(const std::shared_ptr<c_Intro>& intro) {
    if (!intro) return;
    c_Intro& t = *intro;
    t.music_heard_frames += 1;
    const MusicTestTrack* track = track_named(t.music_track);
    if (track == nullptr) return;
    // Heard only on the exact update its length comes round at the current rate.
    if (t.music_heard_frames != track->heard_seconds * update_rate || *track->heard_flag != 0) return;
    *track->heard_flag = 1;
    print_line(track->title);
}

void play_sound_test_effect(int n) {
    if (n < 0 || n >= k_sound_test_effect_count) return;
    play_sfx(*sound_test_effects[static_cast<std::size_t>(n)], sfx_channel_6, 0);
}

void play_music_test_track(int n) {
    if (!current_intro) return;
    c_Intro& t = *current_intro;
    t.music_test_frames = 0;
    for (const MusicTestTrack& track : music_test_tracks)
        if (track.loop_after != nullptr) t.*track.loop_after = false;
    t.music_started = true;
    t.music_heard_frames = 0;
    t.music_track = u"none";
    const MusicTestTrack* track = track_numbered(n);
    if (track == nullptr) return;
    play_sfx(*track->slot, music_channel, track->loops ? 1 : 0);
    if (track->loop_after != nullptr) t.*track->loop_after = true;
    t.music_track = track->name;
}

void handle_test_page_press(c_base&, int direction) {
    if (!current_intro) return;
    c_Intro& t = *current_intro;
    for (const TestPages& test : k_test_pages) {
        if (t.page == test.resting && direction == k_press_down) {
            t.page = test.active;
            t.options_row = k_test_cursor_row;
        } else if (t.page == test.active && direction == k_press_up) {
            t.page = test.resting;
            t.options_row = test.volume_row;
        } else if (t.page == test.active && direction == k_press_right) {
            t.*test.index = std::min(test.last, t.*test.index + 1);
        } else if (t.page == test.active && direction == k_press_left) {
            t.*test.index = std::max(0, t.*test.index - 1);
        } else {
            continue;
        }
        return;  // one press answers one page
    }
}

void confirm_test_page(c_base&) {
    if (!current_intro) return;
    c_Intro& t = *current_intro;
    for (const TestPages& test : k_test_pages) {
        if (t.page == test.active) {
            test.play(t.*test.index);
            return;
        }
        if (t.page == test.resting && t.options_row == test.volume_row) {
            t.page = narrowing_page(test);
            command_test_panel_out(test.panel);
            return;
        }
    }
}

void step_test_pages(c_Intro& intro) {
    // The motions move page 32 to 33 (and 37 to 38) once the panel has narrowed.
    if (intro.page == 33) {
        command_sound_test_closing();
        intro.page = 34;
    }
    if (intro.page == 38) {
        command_music_test_closing();
        intro.page = 39;
        // A track the test left playing gives way to the title music again, once.
        if (intro.music_started) {
            play_sfx(music_title, music_channel, 1);
            intro.music_started = false;
        }
    }
}

}  // namespace zv

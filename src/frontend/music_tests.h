// The options page's sound and music tests: the effect and track players, the music test's
// upkeep that the title runs every update, and the keys of the two test pages (sound test pages 30
// to 34, music test pages 35 to 39).
#pragma once

#include <array>
#include <memory>

#include "platform/audio.h"
#include "platform/runtime.h"

namespace zv {

class c_base;
struct c_Intro;

// One track of the music test. An intro track (`switch_slot` set) plays once and hands over to its
// looping part on the exact update `switch_at_50` / `switch_at_60` of the music test's count, or
// on any update after `stopped_after` on which the music channel reads stopped.
struct MusicTestTrack {
    const char16_t* name;              // "level_1" ...; what c_Intro.music_track holds
    std::shared_ptr<c_Sound>* slot;    // played on the music channel
    bool loops;                        // played looping
    std::shared_ptr<c_Sound>* switch_slot;  // the looping part after an intro; null for none
    int switch_at_50;                  // update of the switch at 50 updates a second
    int switch_at_60;                  // ... at 60
    int stopped_after;                 // the switch also comes once the intro stopped after this
    bool c_Intro::*loop_after;         // the title's flag that waits for the switch; null for none
    int heard_seconds;                 // the track counts as heard after this long
    int* heard_flag;                   // its persistent heard flag
    const char16_t* title;             // printed the first time it is heard to its end
};

inline constexpr int k_music_test_track_count = 18;
inline constexpr int k_sound_test_effect_count = 93;

// The music test's tracks by number 0..17.
extern const std::array<MusicTestTrack, k_music_test_track_count> music_test_tracks;
// The sound test's effects by number 0..92.
extern const std::array<std::shared_ptr<c_Sound>*, k_sound_test_effect_count> sound_test_effects;

// Restarts a test track that asked to loop once it has played its length.
void restart_music_loops(const std::shared_ptr<c_Intro>& intro);
// Counts the updates a test track has been heard and reports it once heard to its end.
void mark_music_heard(const std::shared_ptr<c_Intro>& intro);
// Plays row n of the sound test's effects; any other n plays nothing.
void play_sound_test_effect(int n);
// Starts track n of the music test on `current_intro`.
void play_music_test_track(int n);
// The keys of the test pages 30 to 39 (`direction` is a `k_press_*`).
void handle_test_page_press(c_base& app, int direction);
// The confirm key on the test pages 30 to 39.
void confirm_test_page(c_base& app);
// The test pages' own steps, every update after the input: once the test panel has narrowed, the
// main items and options rows are called back, and leaving the music test brings the title music
// back when the test played a track.
void step_test_pages(c_Intro& intro);

}  // namespace zv

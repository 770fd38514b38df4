// The options page's sound and music tests: the effect and track players and the music test's
// upkeep that the title runs every update.
#pragma once

#include <memory>

namespace zv {

class c_base;
struct c_Intro;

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

}  // namespace zv

#include "frontend/music_tests.h"

namespace zv {

void restart_music_loops(const std::shared_ptr<c_Intro>& intro) {
    // Filled by the music and sound tests.
}

void mark_music_heard(const std::shared_ptr<c_Intro>& intro) {
    // Filled by the music and sound tests.
}

void play_sound_test_effect(int n) {
    // Filled by the music and sound tests.
}

void play_music_test_track(int n) {
    // Filled by the music and sound tests.
}

void handle_test_page_press(c_base& app, int direction) {
    // Filled by the music and sound tests.
}

void confirm_test_page(c_base& app) {
    // Filled by the music and sound tests.
}

}  // namespace zv

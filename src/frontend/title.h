// The title screen record `c_Intro`: the intro animation, the menu page, every cursor of the menu
// pages and the state of the online lobby screens. The menu items themselves are actors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/runtime.h"

namespace zv {

class c_base;

// Construction leaves every number 0, every flag false and both texts empty; the return to the
// title then gives the creator's values.
struct c_Intro {
    int main_choice = 0;         // main-menu cursor: 0 load, 1 new game, 2 options, 3 online, 4 quit
    int intro_frame = 0;         // title clock: the creator's start value, +1 every update
    int options_row = 0;         // options-list cursor; 9 while a test row is active
    int list_state = 0;          // 0 nothing pending, 2 options list open, 1 a list closed again
    int page = 0;                // menu page; -1 at creation (the intro)
    int backdrop_offset = 0;     // y of the set-up backdrop; 243 at creation
    int skip_intro = 0;          // the creator's skip flag
    int music_test_frames = 0;   // music test state
    bool loop_after_level_6 = false;
    bool loop_after_last_boss_1 = false;
    bool loop_after_last_boss_2 = false;
    bool loop_after_title = false;
    int music_heard_frames = 0;
    String music_track = u"none";  // the track the music test started last
    std::array<int, 4> width_digits{};   // digit-strip frames of the full-screen width (0 drawn as 10)
    std::array<int, 4> height_digits{};  // the same for the height
    // Free-running cycle counters, each modulo the number in its name.
    int cycle_2 = 0;
    int cycle_3 = 0;
    int cycle_4 = 0;
    int cycle_5 = 0;
    int cycle_6 = 0;
    int cycle_7 = 0;
    int cycle_9 = 0;
    int cycle_50 = 0;
    int cycle_150 = 0;
    int cycle_185 = 0;
    int cycle_200 = 0;
    int flash_state = 0;         // title landing: 0 before, 1 shaking, 2 after
    int mekanox_frame = 0;       // frame 0..3 of the title character art
    float plate_x = 0.0f;        // x of the left title plate; 320 on the first update, never below 91
    float panel_x = 0.0f;        // x of the sliding menu panels; -170 on the first update, 0 landed
    float backdrop_y = 0.0f;     // y of the title picture; 25 on the first update
    int control_owner = 0;       // player whose controls the controls list shows, 1 or 2
    int intro_music_frames = 0;  // updates counted while the intro is not skipped
    int intro_music_end = 0;     // millisecond clock at which the title jingle ends
    bool title_loop_started = false;
    int skip_frames = 0;         // updates counted while the intro is skipped
    int controls_closed = 0;     // 1 once the controls list slid back home
    int logo_frame = 0;          // 0..4
    int logo2_frame = 0;         // 0..12
    int flash_frame = 0;         // 0..4 of the landing flash
    int shake_frames = 0;        // updates of the landing shake
    int panel_frame_1 = 0;       // menu-panel animations, cycles of 4, 6, 27 and 9
    int panel_frame_2 = 0;
    int panel_frame_3 = 0;
    int panel_frame_4 = 0;
    int glint_frame = 0;         // 0..5
    int glint_slot = 0;          // 0..9; slots 1 to 4 are drawn
    std::array<int, 5> sparkle_timers{};
    int sparkle_rest = 0;        // 1 while the first sparkle rests after a full cycle
    int sparkle_frame_1 = 0;     // cycle of 6
    int sparkle_frame_2 = 0;     // cycle of 14
    int capture_frames = 0;      // updates since the key-capture page opened, up to 10
    int net_state = 0;           // online lobby screens
    int lobby_menu_row = 0;      // 0..2
    int lobby_list_row = 0;      // 0..4
    int lobby_list_top = 0;      // first lobby shown
    int lobby_count = 0;         // lobbies found
    int main_locked = 0;         // 1 while the options list is open or closing
    int control_row = 0;         // controls-list cursor
    int yes_no_row = 0;          // cursors of the lobby questions
    int lobby_choice = 0;
    int sound_test_index = 0;    // 0..92
    int music_test_index = 0;    // 0..17
    bool joining = false;        // lobby handshake flags
    bool host_ready = false;
    bool client_ready = false;
    bool music_started = false;  // the music test started a track
    int music_test_end = 0;      // millisecond clock kept by the music test
    int online_toggle = 0;       // 0 or 1; the page becomes 5 plus it
    int unbound_player = 0;      // player (1 or 2) with an unbound control in the working copies
    std::array<int, 3> lobby_timers{};
    int start_frames = 0;        // updates counted on the start page
    String net_message;          // status text of the lobby screens
    int lobby_counter = 0;

    // One update of `current_intro`: its animation and timeline.
    static void update();
    // Title render pass: every c_Intro with the title sprites and the menu widget actors.
    static void draw(c_base& app);
    // The title art, logo and intro cards of `intro` (title_drawing.cpp).
    static void draw_title_art(const std::shared_ptr<c_Intro>& intro);
    // The sliding menu panels behind the widgets (title_drawing.cpp).
    static void draw_menu_backdrop(const std::shared_ptr<c_Intro>& intro);
    // Fills the width and height digits from the full-screen size texts.
    static void read_resolution_digits(const std::shared_ptr<c_Intro>& intro);
};

// 1 while the title shows that the online partner has not unlocked the hard difficulty; the
// update lets the notice stand 200 updates.
extern uint8_t partner_hard_notice;

// One update of every c_Intro (title, menus, lobby screens); holds `level_frame` at 0 while the
// title runs.
void update_title_menu(c_base& app);

}  // namespace zv

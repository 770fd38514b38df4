// The status panel `c_sov`: the screen between two stretches of play (new game, loaded slot,
// stage clear, continue) with each player's score, lives and weapon, and for a new game the two
// yes/no option toggles.
#pragma once

#include <array>

#include "platform/runtime.h"

namespace zv {

// Construction leaves every number 0 and every text empty, except `visible`, which starts at 1.
// Every eased position is followed by a float holding the step last added to it.
struct c_sov {
    int state = 0;                        // the panel's frame counter; 0 while the toggles run
    String p1_score_text;                 // nine zero-padded digits
    std::array<int, 9> p1_score_digits{}; // digit frames: 1..9, the digit 0 as 10
    String p2_score_text;
    std::array<int, 9> p2_score_digits{};
    String p1_lives_text;                 // two digits
    std::array<int, 2> p1_lives_digits{};
    String p2_lives_text;
    std::array<int, 2> p2_lives_digits{};
    bool visible = true;                  // the two option toggles are shown and active
    int toggle_step = 0;
    int toggle1_x = 0;                    // horizontal slide of the toggle rows; 0 in place
    int toggle2_x = 0;
    int toggle_exit_frames = 0;           // updates since both toggles were confirmed
    int cursor_frame = 0;                 // 0..3
    int no1_glow = 0;                     // 0..5
    int glow_tick = 0;                    // 0/1, flips every update
    int yes1_glow = 0;
    int no2_glow = 0;
    int yes2_glow = 0;
    int end_frame = 0;                    // frame at which the panel starts to slide out
    float top_y = 0.0f;                   // vertical base of everything the panel draws
    // The ten header-bar pieces' y, each followed by its step float except the sixth piece.
    std::array<float, 19> bar_y{};
    float left_x = 0.0f;                  // horizontal base of the panel
    float heading_x = 0.0f;               // x of the player headings
    float heading_x_step = 0.0f;
    float score_label_x = 0.0f;
    float score_label_x_step = 0.0f;
    float score_box_x = 0.0f;
    float score_box_x_step = 0.0f;
    float lives_label_x = 0.0f;
    float lives_label_x_step = 0.0f;
    float lives_box_x = 0.0f;
    float lives_box_x_step = 0.0f;
    float weapon_label_x = 0.0f;
    float weapon_label_x_step = 0.0f;
    float weapon_box_x = 0.0f;
    float weapon_box_x_step = 0.0f;
    int blink_frame = 0;                  // 0..7, icon in each box
    int done = 0;                         // 1 once the panel has slid out; the shell acts on it

    // One update of `current_status_panel`.
    static void update();
    // The two option questions of `current_status_panel`, while they are shown.
    static void draw_toggles();
    // The headings, the score, lives and weapon rows, the header bar and the area name of
    // `current_status_panel`.
    static void draw_panel();
};

// Render pass: every panel of `status_panel_list`.
void draw_status_panels();

// A score as the panels and the game-over screen show it: nine digits with leading zeros, and the
// frame of each digit (the digit 0 as frame 10). A score past the counter's top is written back at
// the top.
void build_score_text(int& score, String& text, std::array<int, 9>& digits);

}  // namespace zv

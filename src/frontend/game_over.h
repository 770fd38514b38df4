// The game-over screen (mode 0) and the game-end screen after the ending (mode 1): one record,
// `c_gamo`, kept in `gameover_list`.
#pragma once

#include <array>

#include "platform/runtime.h"

namespace zv {

class c_base;

// Construction leaves every number 0 and every text empty. Every eased position keeps the step
// last added to it in a float after it; the banner pieces keep the step of their x after that of
// their y.
struct c_gamo {
    int tick2 = 0;                         // counters modulo 2, 3, 4 and 5
    int tick3 = 0;
    int tick4 = 0;
    int tick5 = 0;
    int mode = 0;                          // 0 game over, 1 game end
    float lift = 0.0f;                     // mode 1: camera_y follows it
    int phase = 0;                         // 0 sliding in, 1 shown, 2 closing, 3 sliding out, 4 finished
    float panel_x = 0.0f;                  // x of the banner: -165 out of view, 1 in place
    float outer_x = 0.0f;                  // x of the moving banner pieces
    float bar1_x = 0.0f;
    float bar2_x = 0.0f;
    float plate_x = 0.0f;
    int phase_frames = 0;                  // updates spent in phase 1
    int unlock_message = 0;                // mode 1: 0 none, 1..4
    String p1_score_text;                  // nine zero-padded digits
    std::array<int, 9> p1_score_digits{};  // digit frames, the digit 0 as 10
    String p2_score_text;
    std::array<int, 9> p2_score_digits{};
    float continue_x = 0.0f;               // x of the "continue" option
    float continue_x_step = 0.0f;
    float quit_x = 0.0f;                   // x of the "quit" option
    float quit_x_step = 0.0f;
    float score_label_x = 0.0f;            // x of player 1's score caption
    float score_label_x_step = 0.0f;
    float score_box_x = 0.0f;              // x of player 1's score box
    float score_box_x_step = 0.0f;
    int flash_frame = 0;                   // 0..4; drawn while below 4
    int blink_frame = 0;                   // 0..7
    int plate_frame = 0;                   // 0..2; 2 fully lit
    String choice;                         // "continue" or "quit"
    float panel_y = 0.0f;                  // vertical base of the banner
    float upper_y = 0.0f;
    float upper_y_step = 0.0f;
    float outer_y = 0.0f;
    float outer_y_step = 0.0f;
    float outer_x_step = 0.0f;
    float lower_y = 0.0f;
    float lower_y_step = 0.0f;
    float bar1_y = 0.0f;
    float bar1_y_step = 0.0f;
    float bar1_x_step = 0.0f;
    float bar2_y = 0.0f;
    float bar2_y_step = 0.0f;
    float bar2_x_step = 0.0f;
    float plate_y = 0.0f;
    float plate_y_step = 0.0f;
    float plate_x_step = 0.0f;
    int glint_state = 0;                   // 0 rising, 1 high, 2 falling, 3 low
    int glint_frame = 0;                   // 0..4
    int glint_hold = 0;                    // 0..8
    int letters_y1 = 0;                    // y of the letter rows
    int letters_y2 = 0;
    int letters_y3 = 0;
    float lift_step = 0.0f;
    // y of the five lines of the hidden-sequence list, each followed by its step float.
    std::array<float, 10> list_y{};

    // One update of `current_gameover`.
    static void update();
};

// A continue: both players start the area again with the first weapon, fresh lives and no score.
void reset_player_carry_over_for_continue();

// One update of every c_gamo: a choice continues the game or returns to the title.
void update_game_over_screens(c_base& app);

// Render pass: the game-over and game-end screens and every letter sprite of the game.
void draw_game_over_screen(c_base& app);

}  // namespace zv

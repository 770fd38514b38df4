// The title menu's input: player 1's presses turned into page changes, cursor moves, setting
// changes and widget commands. The menu is a page machine on `c_Intro.page`; the pages this file
// answers are the main menu, the save-slot pages, the game set-up (player count, looks, colours,
// difficulty) and the quit question. The options, controls, test and online pages answer through
// the hooks declared below.
#pragma once

namespace zv {

class c_base;

// The menus act on the first update of a press: a hold counter reading exactly 1.
bool menu_first_press(int hold_count);

// Directions as the page handlers receive them.
inline constexpr int k_press_down = 0;
inline constexpr int k_press_up = 1;
inline constexpr int k_press_right = 2;
inline constexpr int k_press_left = 3;
// The confirm key, as the online lobby's keys receive it.
inline constexpr int k_press_confirm = 4;

// Once per title update for `current_intro`, after its own update and the held-key count, before
// the menu screens and the start of a game. In this order: the online partner joining the lobby,
// the hidden sequences (below page 10), down, up, right and left, the controls owner's wrap, player
// 2's keys on the set-up pages, back, confirm, then the automatic page steps.
void handle_menu_input(c_base& app);

// Quitting from the title: both settings files written, every channel stopped, the render target
// released, Steam shut down when it runs, and the program ends with exit code 0.
[[noreturn]] void quit_from_title(c_base& app);

// ---- Hooks of the pages this file does not answer ----------------------------------------------

// Held left and right repeating on the volume and contrast rows. Filled by the options input.
void count_menu_key_hold();
// One direction on the options, controls, test and online pages (and the online lobby's keys).
// Filled by the options input.
void handle_options_press(c_base& app, int direction);
// The wrap and range rules of the controls rows after right and left. Filled by the options input.
void apply_controls_ranges();
// Confirm on the options item (main item 2). Filled by the options input.
void confirm_options_item(c_base& app);
// Confirm on the online panel item (main item 3). Filled by the options input.
void confirm_online_item(c_base& app);
// After the input: the input devices of both players kept apart and the options page's notices.
// Filled by the options input.
void apply_device_rules_and_notices();
// The hidden button sequences; mode 0 on the menu pages. Filled by the hidden sequences.
void check_secret_sequences(int mode);
// The start of a game from the set-up or slot pages. Filled by the start of a game.
void start_game_from_menu(c_base& app);

}  // namespace zv

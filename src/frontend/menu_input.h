// The title menu's input: player 1's presses turned into page changes, cursor moves, setting
// changes and widget commands. The menu is a page machine on `c_Intro.page`; the pages this file
// answers are the main menu, the save-slot pages, the game set-up (player count, looks, colours,
// difficulty) and the quit question. The options, controls, test and online pages, the hidden
// sequences and the start of a game answer through the functions declared at the end.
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

// ---- The pages handle_menu_input hands on ----------------------------------------------------
// Defined beside the pages they answer: the options, controls, test and online pages and the hidden
// sequences in menu_input_hooks.cpp (with music_tests.cpp), the start of a game in game_start.cpp.

// Counts the updates player 1 holds left or right (key, and stick on a pad; both held count twice)
// and, once past 50, steps the volume or contrast row under the cursor every third update; every
// repeating row is then held inside its ends.
void count_menu_key_hold();
// One direction on the options, controls, test and online pages: the options cursor moves and the
// row under it steps its setting (the full-screen size taking the chosen display mode), the
// controls list, the sound and music tests, the online panel and its leaderboard view answer on
// their pages, and the online lobby takes its keys.
void handle_options_press(c_base& app, int direction);
// After right and left on the controls list: each player's device wraps from past the last pad to
// the keyboard and from below the keyboard to the second pad (the first with fewer than two pads),
// and the other choices wrap within their ends.
void apply_controls_ranges();
// Confirm on the options item (main item 2): on a test page it plays the chosen track or leaves the
// test; otherwise the row under the cursor does its confirm (opening or closing the list, the
// controls list, a test, putting the video mode or size in force). The list's notices close and
// the unbound-control messages follow the cursor.
void confirm_options_item(c_base& app);
// Confirm on the online panel item (main item 3): opens the panel, asking for the leaderboard's
// rows, or closes it; nothing on the leaderboard view.
void confirm_online_item(c_base& app);
// After the input: the two players' devices kept apart (the player the controls list shows keeps
// a pad, the other moves to the keyboard or the other pad) and the notices the options list asked
// for opened (settings kept, rate change, display change).
void apply_device_rules_and_notices();
// The hidden press sequences of player 1 that listen in this mode (0 the title menu: extra lives
// and the stage select; 1 the pause menu: the weapon choice); a sequence entered in full unlocks.
void check_secret_sequences(int mode);
// The start of a game from the set-up or slot pages: the slot list closes into the set-up or the
// main menu, the loaded slot is read (an online one resumes through the lobby panel), and on the
// start frame the players are set up and the status panel opens.
void start_game_from_menu(c_base& app);

}  // namespace zv

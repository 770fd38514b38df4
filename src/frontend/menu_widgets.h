// The title menu's widgets: every visible item of the menu (main items, options rows, controls
// rows, dialogs, online-panel rows, test panels, save-slot cards) is an actor of kind 500 to 506 in
// `actor_list`, found by kind and item number (`c_med.state`). This header holds their vocabulary:
// the kinds, the motion numbers, the spawn groups, the command writers the menu input uses to move
// them, `layout_main_menu_items`, and the list motions of the main items, options rows, online
// rows and test panels.
//
// Widget fields: x, y position; state the item; frame the label frame (a dialog's and main item's
// animation frame); timer a dialog's open request; i1 highlight (0 hidden, 1 shown, 2 under the
// cursor); i2 the motion; i3 a slot card's slide command; i6 the centre card; f2 a row's bar width;
// i7 a dialog's frames open, a controls row's code shown; label a row's text.
#pragma once

#include <memory>

#include "actors/actor.h"

namespace zv {

class c_base;

// ---- Kinds -------------------------------------------------------------------------------------
inline constexpr int k_widget_main_item = 500;     // items 0 load, 1 new game, 2 options, 3 online, 4 quit
inline constexpr int k_widget_options_row = 501;   // rows 1..8 below the options item
inline constexpr int k_widget_controls_row = 502;  // rows 1..11; 11 leads back
inline constexpr int k_widget_dialog = 503;        // dialogs and notices 0..16
inline constexpr int k_widget_online_row = 504;    // rows 1..11 of the online panel
inline constexpr int k_widget_test_panel = 505;    // 1 sound test, 2 music test
inline constexpr int k_widget_slot_card = 506;     // the four save-slot cards

// ---- Motions (c_med.i2 of kinds 500, 501, 502, 504, 505) ----------------------------------------
inline constexpr int k_motion_hidden = -1;         // hidden and idle
inline constexpr int k_motion_slide_in = 0;        // sliding in (test panels: at rest)
inline constexpr int k_motion_widen = 1;           // widening
inline constexpr int k_motion_shown = 2;           // shown
inline constexpr int k_motion_narrow = 3;          // narrowing (main items 3, 4: making room)
inline constexpr int k_motion_slide_out = 4;       // sliding out
inline constexpr int k_motion_controls_aside = 5;  // moving aside for the controls list
inline constexpr int k_motion_controls_back = 6;   // back once the controls list closed
inline constexpr int k_motion_sound_aside = 7;     // moving aside for the sound test (a test panel: opening)
inline constexpr int k_motion_sound_back = 8;      // back once the sound test closed
inline constexpr int k_motion_music_aside = 9;     // options rows: aside for the music test
inline constexpr int k_motion_music_back = 10;     // options rows: back once the music test closed

// ---- Finding and spawning ----------------------------------------------------------------------
// The first widget of this kind and item in `actor_list`; null when there is none.
std::shared_ptr<c_med> find_widget(int kind, int item);
// The options, controls, test, dialog, online-panel and slot widgets, in the spawn table's order.
void spawn_menu_widgets();
// The main items (the load item only while a save exists): together at (63, 88) sliding into
// their rows when `slide_in`, else placed at their rows at once.
void spawn_main_menu_items(bool slide_in);
// With no used slot, the load item goes out of sight and items 1..4 take the upper four rows; with
// a used slot nothing changes.
void layout_main_menu_items();

// ---- Commands (the menu input moves widgets only through these) --------------------------------
void command_options_list_opening();
void command_options_list_closing();
void command_controls_list_opening();
void command_controls_list_closing();
void command_sound_test_opening();   // rows and main items make room, test panel 1 opens
void command_sound_test_closing();   // rows and main items go back (the panel left on its own)
void command_music_test_opening();
void command_music_test_closing();
void command_test_panel_out(int item);  // the test panel narrows and slides home
void command_online_panel_opening();
void command_online_panel_closing();
// Dialogs are told to open or close by open_menu_dialog and close_menu_dialog (menu_dialogs.h).
// Slide command 1 in, 2 out, given only to cards that are not sliding already.
void command_slot_cards(int slide);

// ---- Motions ---------------------------------------------------------------------------------
// One frame of each list widget kind.
void move_main_item(c_med& item);
void move_options_row(c_base& app, c_med& row);
void move_online_row(c_base& app, c_med& row);
void move_test_panel(c_med& panel);
// The online row's rank as four digit frames (i12, i13, i16, i17; a 0 is frame 10). A rank above
// 9999 shows as 9999.
void format_widget_value(c_med& row);

// Kind 506's behaviour in the actor pass: a card's slides, its place in the turning carousel, its
// opening and the summary's reveal steps (save_slot_cards.cpp).
void behave_save_slot_widget(c_med& card);

// 1 when leaving the options list changed the update rate; the options page's notice reads it.
extern int rate_change_notice;

}  // namespace zv

// The title menu's per-frame widget pass, the dialogs and notices (actors of kind 503) and the
// controls list (kind 502) with its key and pad capture.
//
// The menu input only writes commands into the widgets (a dialog's open flag, a row's motion); this
// pass moves them every frame and makes the page changes that come at the end of a motion. A dialog
// is addressed by its item number (`c_med.state`):
//   0 capture prompt, 1 and 2 "player 1 / player 2 has a control without a key", 3 settings
//   changed, 4 to 8 the options page's notices, 9 quit (YES/NO), 10 player count, 11 look,
//   12 colours, 13 difficulty, 14 overwrite a used slot (proceed/cancel), 15 spawned but never
//   commanded, 16 the online lobby panel.
#pragma once

#include <memory>

namespace zv {

class c_base;
struct c_med;

// ---- The per-frame pass ---------------------------------------------------------------------------

// Once per update for `current_intro`, after the menu input: walks the actor list once and moves
// every widget by kind, in this order: controls rows, test panels, options rows, online-panel rows,
// main items, dialogs.
void update_menu_screens(c_base& app);
// One frame of a controls-list row (kind 502) and of a dialog (kind 503), on `current_intro`.
void move_controls_row(c_med& row);
void move_menu_dialog(c_base& app, c_med& dialog);

// ---- Dialogs --------------------------------------------------------------------------------------

// The first dialog of that item in the actor list, or null when the title has not spawned it yet.
std::shared_ptr<c_med> find_menu_dialog(int item);
// Tells every dialog of that item to slide in (open flag 1) or out (0); either way its animation
// frame restarts at 0. An item with no widget does nothing.
void open_menu_dialog(int item);
void close_menu_dialog(int item);
// The dialog's open flag (`c_med.timer`: 1 opening or open); 0 when the item has no widget.
int menu_dialog_open_flag(int item);
// Frames since the dialog came fully in (`c_med.i7`; the input treats a dialog as open above 0 and
// as answerable from 11); 0 when the item has no widget.
int menu_dialog_open_count(int item);

// ---- Controls settings ----------------------------------------------------------------------------

// A key taken by one action is taken from every other action of both players: each of the 18
// working key bindings equal to `captured_key` becomes 0 (unbound).
void clear_key_duplicates();
// Pad buttons are per pad: each of that player's five working pad bindings equal to `captured_key`
// becomes -1 (unbound).
void clear_p1_pad_duplicates();
void clear_p2_pad_duplicates();
// On a pad row (2 to 6) of the controls list: binds `captured_key` as the list owner's pad button
// for that row, taking it from the owner's other actions, and ends the capture (page back to 2).
// Any other row does nothing.
void assign_pad_button(c_med& row);
// Commits the 36 working copies of the controls to the live settings; `settings_changed` becomes 1
// when any of them differed.
void detect_control_changes();
// The label picture (`c_med.i5`: 1 `img_buttons8`, 2 `img_buttons9`) and frame (`c_med.i14`) of a
// controls row for the code it shows (`c_med.i7`) on its owner's device (`c_med.i11`). A code
// without a picture leaves the label as it was.
void set_key_label_frame(c_med& row);

}  // namespace zv

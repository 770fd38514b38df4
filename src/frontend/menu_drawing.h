// Drawing of the title menu's widgets (kinds 500 to 506): the lists, the curtain, the number
// displays, the dialogs, the online lobby panel and the save-slot cards with their texts.
#pragma once

namespace zv {

class c_base;
struct c_med;

// Every menu widget of `actor_list`, in four passes; called by the title render pass after the
// menu panels (widget_drawing.cpp).
void draw_menu_widgets(c_base& app);

// `value` in decimal, zero-padded to nine digits, as `img_buttons9` frames 6 pixels apart
// (widget_drawing.cpp).
void draw_padded_number(int x, int y, int value);

// The chosen full-screen resolution as width, a cross and height (widget_drawing.cpp).
void draw_fullscreen_resolution(int x, int y);

// The last pass of `draw_menu_widgets` for one widget: a dialog (kind 503) with the lobby panel,
// or the texts of a save-slot card (kind 506); nothing for other kinds (dialog_drawing.cpp).
void draw_dialog_or_slot_texts(c_base& app, c_med& widget);

// Draws `current_actor` as a save-slot card (save_slot_cards.cpp).
void draw_save_slot_widget();

}  // namespace zv

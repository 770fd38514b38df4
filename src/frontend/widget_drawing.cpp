// The menu widgets' drawing: lists, curtain and the number displays; the dialogs and slot texts
// are dialog_drawing.cpp's, called from the last pass.
#include <algorithm>
#include <array>
#include <memory>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/menu_draw_rows.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "shell/base.h"
#include "shell/sprite_draw.h"
#include "shell/text.h"

namespace zv {

namespace {

using WidgetRow = MenuDrawRow<c_med>;

// ---- The title object's page and cursors (none without a title) ---------------------------------
int title_page() { return current_intro ? current_intro->page : -1; }
// With no title the page reads -1, which lies outside every range this file asks about (all start
// at 30), so those checks come out false.
bool page_in(int first, int last) {
    const int page = title_page();
    return page >= first && page <= last;
}

// ---- Readers of a widget ---------------------------------------------------------------------
float own_x(const c_med& w) { return w.x; }
float own_y(const c_med& w) { return w.y; }
float bar_x(const c_med& w) { return w.f2; }  // X: the row's bar width
// Bar width plus the value offset in f3; the graphics-mode row's second plate rides on it, so that
// plate slides as the offset changes.
float bar_and_offset_x(const c_med& w) { return w.f2 + w.f3; }
float bar_and_overflow_x(const c_med& w) { return w.f2 + w.f7; }  // X + S of an online row
float own_and_overflow_x(const c_med& w) { return w.x + w.f7; }
// The graphics-mode value eases right with the value offset, or back left in the third mode.
float mode_value_x(const c_med& w) { return w.f2 + w.f3 * 0.5f; }
// The third mode pulls the value left by a thirteenth of the offset: with bar 100 and f3 26 the
// value sits at 98, plus the row's 61.
float mode_3_value_x(const c_med& w) { return w.f2 - w.f3 / 13.0f; }
// Equals bar_and_offset_x; the open sound or music test puts its end plate (frame 9) there, 9
// pixels on.
float test_plate_end_x(const c_med& w) { return w.f3 + w.f2; }
// The test names scale with the bar width: a bar of 100 puts the name at 130 + 28 = 158.
float test_name_x(const c_med& w) { return w.f2 * 1.3f; }
// The rank box is drawn as two pieces, one at half the box offset and one at the full offset. With
// f9 = -10 they land at x - 5 + 1 and x - 10 + 1, so the box grows left from the widget's x.
float half_rank_box_x(const c_med& w) { return w.x + w.f9 * 0.5f; }
float rank_box_x(const c_med& w) { return w.x + w.f9; }

int cursor_mark(const c_med& w) { return w.frame; }
int caption(const c_med& w) { return w.timer; }
// The caption frame joins the widget's timer and frame through add_wrapped; the options and
// controls captions use it as their frame.
int caption_and_base(const c_med& w) { return add_wrapped(w.timer, w.frame); }
int row_mark(const c_med& w) { return w.i3; }
int value_frame(const c_med& w) { return w.i4; }
int glow(const c_med& w) { return w.i14; }
int rank_thousands(const c_med& w) { return w.i12; }
int rank_hundreds(const c_med& w) { return w.i13; }
int rank_tens(const c_med& w) { return w.i16; }
int rank_units(const c_med& w) { return w.i17; }
// Each row's frame base is added to what its reader returns. The controls row's owner picture is
// therefore frame 29 + owner, which is 30 for player 1 and 31 for player 2, or 29 when there is no
// title.
int controls_owner(const c_med&) { return current_intro ? current_intro->control_owner : 0; }
int leaderboard_view_frame(const c_med&) { return leaderboard_view; }
// Both test readers give 0 without a title, so the first sound name or the first track name still
// draws.
int sound_test_name(const c_med&) { return current_intro ? current_intro->sound_test_index : 0; }
int music_test_name(const c_med&) { return current_intro ? current_intro->music_test_index : 0; }
// The fifth window size has its own caption, frame 10.
int window_size_frame(const c_med&) { return edit_window_size_index == 4 ? 10 : edit_window_size_index; }

// A bar segment for every full or started 6.25 of the volume: 16 at 100, none at 0. The loop
// stops at the strip's 17 frames, so a volume out of its range cannot run it away.
constexpr int k_bar_frames = 17;
// 50 gives 50 / 6.25 = 8 segments; 51 gives 8.16, which counts as 9. 120 would want 19.2 but stops
// at 17.
int volume_segments(float volume) {
    int n = 0;
    while (n < k_bar_frames && static_cast<float>(n) < volume / 6.25f) ++n;
    return n;
}
int sfx_segments(const c_med&) { return volume_segments(sfx_volume); }
int music_segments(const c_med&) { return volume_segments(music_volume); }
// Contrast is already a segment count; anything below 0 draws none and anything above 17 draws all
// 17.
int contrast_segments(const c_med&) { return std::clamp(contrast, 0, k_bar_frames); }

// Sprites on a ladder every 6 pixels from `first` down to `last`. A rung count far beyond any
// screen ends the ladder, so a runaway position cannot hold up the frame.
constexpr int k_max_rungs = 1000;
// From 101 down to 120 the rungs sit at 101, 107, 113 and 119, so 4; a last above first by less
// than 0 gives 0 rungs.
int ladder_rungs(float first, float last) {
    int n = 0;
    while (n < k_max_rungs && first + 6.0f * static_cast<float>(n) <= last) ++n;
    return n;
}

// ---- Main items (kind 500) ---------------------------------------------------------------------
int connector_rungs(const c_med& item) { return ladder_rungs(101.0f, item.y); }
// The side rail begins at 151 rather than 101, so an item at y 151 hangs by a single rung.
int side_connector_rungs(const c_med& item) { return ladder_rungs(151.0f, item.y); }

bool item_is(const c_med& w, int item) { return w.state == item; }
// The main items are numbered by state: 0 load, 1 new game, 2 options, 3 online, 4 quit. Other
// states match no caption.
bool new_game_item(const c_med& w) { return item_is(w, 1); }
bool load_item(const c_med& w) { return item_is(w, 0); }
bool options_item(const c_med& w) { return item_is(w, 2); }
bool online_item(const c_med& w) { return item_is(w, 3); }
bool quit_item(const c_med& w) { return item_is(w, 4); }
// The opened options list marks its first row on the item's own caption, and so does the online
// panel on its pages other than the leaderboard view.
bool options_first_row_marked(const c_med& w) {
    // This also needs a title, as options_row lives on it; without one the highlight never shows.
    return item_is(w, 2) && w.i2 == 2 && current_intro && current_intro->options_row == 0;
}
// On page 40, the leaderboard view, the online caption loses its highlight. Without a title the
// page reads -1, so the highlight can show if i2 is 2.
bool online_panel_marked(const c_med& w) { return item_is(w, 3) && w.i2 == 2 && title_page() != 40; }
// Items 3 and 4 hang on the side rail while they make room for an opened list.
bool hangs_on_side_rail(const c_med& w) {
    // Only main items hang, since the pass in draw_side_rail_connectors hands every widget in the
    // actor list to this check.
    if (w.kind != k_widget_main_item) return false;
    if (item_is(w, 3)) return w.i2 >= 3 && w.i2 <= 8;
    // Quit hangs for a shorter span of motion states than online, 3 to 6, and only while i10 is 1.
    if (item_is(w, 4)) return w.i2 >= 3 && w.i2 <= 6 && w.i10 == 1;
    return false;
}

// Only the new game item gets this ladder. It runs from y 101 at x 56 down to the item, with one
// frame-1 rung every 6 pixels.
const std::array<WidgetRow, 1> k_main_item_connector = {{
    {.image = &img_inter_atlas_13, .frame = {1}, .x = {56}, .y = {101}, .when = new_game_item, .count = connector_rungs,
     .step_y = 6},
}};

// The five caption rows test the item number, so exactly one caption shows for items 0 to 4. Each
// item's caption comes from its own letters image at x + 68.
const std::array<WidgetRow, 9> k_main_item_parts = {{
    {.image = &img_buttons, .x = {0, own_x}, .y = {0, own_y}},                                  // button
    {.image = &img_inter_atlas_12, .frame = {0, cursor_mark}, .x = {1, own_x}, .y = {6, own_y}},  // cursor mark
    {.image = &img_inter_atlas_13, .x = {56}, .y = {-6, own_y}},                               // rail stop
    {.image = &img_inter_atlas_15, .frame = {0, glow}, .x = {57}, .y = {2, own_y}},             // icon
    // the caption, an image of its own per item
    {.image = &img_letters2, .frame = {0, caption}, .x = {68, own_x}, .y = {13, own_y}, .when = load_item},
    {.image = &img_letters3, .frame = {0, caption}, .x = {68, own_x}, .y = {14, own_y}, .when = new_game_item},
    {.image = &img_letters1, .frame = {0, caption}, .x = {68, own_x}, .y = {13, own_y}, .when = options_item},
    {.image = &img_letters7, .frame = {0, caption}, .x = {68, own_x}, .y = {14, own_y}, .when = online_item},
    {.image = &img_letters6, .frame = {0, caption}, .x = {68, own_x}, .y = {13, own_y}, .when = quit_item},
}};

// Frame 8 of the options and online caption images is laid at the caption's own place;
// draw_list_widget draws these right after the parts.
const std::array<WidgetRow, 2> k_main_item_highlights = {{
    {.image = &img_letters1, .frame = {8}, .x = {68, own_x}, .y = {13, own_y}, .when = options_first_row_marked},
    {.image = &img_letters7, .frame = {8}, .x = {68, own_x}, .y = {14, own_y}, .when = online_panel_marked},
}};

// The ladder hangs 7 pixels left of the item and runs from y 151 down to it.
const std::array<WidgetRow, 1> k_side_rail_connector = {{
    {.image = &img_inter_atlas_13, .frame = {1}, .x = {-7, own_x}, .y = {151}, .when = hangs_on_side_rail,
     .count = side_connector_rungs, .step_y = 6},
}};

// ---- Options list rows (kind 501) -------------------------------------------------------------
bool windowed_settings_row(const c_med& w) { return graphics_mode < 3 && (w.state == 6 || w.state == 7); }
// The test comes out true with ini_layout in any mode, or in mode 2 without it.
bool size_row_has_plate(const c_med& w) {
    return w.state == 8 && (ini_layout || (graphics_mode == 2 && !ini_layout));
}
// Rows 1 to 4 always get the plain plate. Rows 6 and 7 get it only below mode 3, and row 8 as
// size_row_has_plate decides. Row 5 has its own plates in k_options_row.
bool options_plate_shown(const c_med& w) { return (w.state >= 1 && w.state <= 4) || windowed_settings_row(w) || size_row_has_plate(w); }
// Row 5 shows the cursor mark even though the plain plate skips it.
bool options_mark_shown(const c_med& w) { return w.state == 5 || options_plate_shown(w); }
bool controls_option(const c_med& w) { return w.state == 1; }
bool volume_option(const c_med& w) { return w.state == 2 || w.state == 3; }
bool sound_volume_option(const c_med& w) { return w.state == 2; }
bool music_volume_option(const c_med& w) { return w.state == 3; }
bool rate_option(const c_med& w) { return w.state == 4; }
bool mode_option(const c_med& w) { return w.state == 5; }
// In the third mode the extra mark shows only while the value offset f3 is above 0.
bool mode_3_mark_shown(const c_med& w) { return w.state == 5 && w.f3 > 0.0f && edit_graphics_mode == 3; }
bool mode_value_easing(const c_med& w) { return w.state == 5 && edit_graphics_mode < 3; }
bool mode_3_value(const c_med& w) { return w.state == 5 && edit_graphics_mode == 3; }
// A screen_filter other than 0 or 1 shows neither the on nor the off picture.
bool filter_on(const c_med& w) { return w.state == 6 && graphics_mode < 3 && screen_filter == 1; }
bool filter_off(const c_med& w) { return w.state == 6 && graphics_mode < 3 && screen_filter == 0; }
bool contrast_option(const c_med& w) { return w.state == 7 && graphics_mode < 3; }
// Row 8 shows the resolution in mode 1 with ini_layout and the window size in mode 2. In mode 1
// without ini_layout it shows neither value and no plate.
bool resolution_option(const c_med& w) { return w.state == 8 && graphics_mode == 1 && ini_layout; }
bool window_size_option(const c_med& w) { return w.state == 8 && graphics_mode == 2; }

// The painter draws the digits 68 pixels past the bar and 12 below the row from the title's width
// and height digits. draw_fullscreen_resolution draws nothing when there is no title.
void resolution_value(c_med& w, c_base*) {
    draw_fullscreen_resolution(trunc_to_int(w.f2 + 68.0f), trunc_to_int(w.y + 12.0f));
}

// The caption is the last entry, drawn at the widget's own x and y rather than at the bar.
const std::array<WidgetRow, 19> k_options_row = {{
    {.image = &img_buttons, .frame = {1}, .x = {50, bar_x}, .y = {-1, own_y}, .when = options_plate_shown},
    {.image = &img_inter_atlas_12, .frame = {0, row_mark}, .x = {51, bar_x}, .y = {5, own_y}, .when = options_mark_shown},
    {.image = &img_buttons, .frame = {1}, .x = {50, bar_and_offset_x}, .y = {-1, own_y}, .when = mode_option},
    {.image = &img_buttons13, .frame = {7}, .x = {70, bar_and_offset_x}, .y = {5, own_y}, .when = mode_3_mark_shown},
    {.image = &img_buttons, .frame = {3}, .x = {50, bar_x}, .y = {-1, own_y}, .when = mode_option},  // row 5 cap
    {.image = &img_buttons8, .frame = {29, controls_owner}, .x = {92, bar_x}, .y = {12, own_y}, .when = controls_option},
    {.image = &img_buttons11, .x = {68, bar_x}, .y = {8, own_y}, .when = volume_option},  // volume base
    {.image = &img_inter_atlas_14, .x = {68, bar_x}, .y = {8, own_y}, .when = sound_volume_option,
     .count = sfx_segments, .step_x = 3, .step_frame = 1},
    {.image = &img_inter_atlas_14, .x = {68, bar_x}, .y = {8, own_y}, .when = music_volume_option,
     .count = music_segments, .step_x = 3, .step_frame = 1},
    {.image = &img_buttons12, .frame = {0, value_frame}, .x = {76, bar_x}, .y = {6, own_y}, .when = rate_option},
    {.image = &img_buttons13, .frame = {0, value_frame}, .x = {61, mode_value_x}, .y = {5, own_y}, .when = mode_value_easing},
    {.image = &img_buttons13, .frame = {0, value_frame}, .x = {61, mode_3_value_x}, .y = {5, own_y}, .when = mode_3_value},
    {.image = &img_buttons13, .frame = {8}, .x = {67, bar_x}, .y = {5, own_y}, .when = filter_on},
    {.image = &img_buttons13, .frame = {9}, .x = {67, bar_x}, .y = {5, own_y}, .when = filter_off},
    {.image = &img_buttons11, .frame = {1}, .x = {58, bar_x}, .y = {8, own_y}, .when = contrast_option},  // contrast base
    // contrast segment i (1 to contrast) is frame i + 6 at X + 76 + 3i
    {.image = &img_inter_atlas_14, .frame = {7}, .x = {79, bar_x}, .y = {8, own_y}, .when = contrast_option,
     .count = contrast_segments, .step_x = 3, .step_frame = 1},
    {.when = resolution_option, .painter = resolution_value},
    {.image = &img_buttons13, .frame = {0, window_size_frame}, .x = {62, bar_x}, .y = {5, own_y}, .when = window_size_option},
    {.image = &img_buttons4, .frame = {0, caption_and_base}, .x = {0, own_x}, .y = {0, own_y}},  // caption
}};

// The arrows of the controls row under the cursor, and of the volume rows on their test pages or
// under the cursor once a game has been finished.
bool options_arrows_shown(const c_med& w) {
    // i1 equal to 2 is the cursor test for every row kind here.
    const bool under_cursor = w.i1 == 2;
    // The controls row is checked before the difficulty test, so its arrows show under the cursor
    // even before any game has been finished.
    if (w.state == 1) return under_cursor;
    if (best_difficulty == u"none") return false;
    // Outside the cursor the sound volume arrows show on pages 30 to 34 and the music ones on 35
    // to 40.
    if (w.state == 2) return under_cursor || page_in(30, 34);
    if (w.state == 3) return under_cursor || page_in(35, 40);
    return false;
}

// A left arrow at x + 44 from frame row_mark and a right one at x + 116 from frame 8 + row_mark.
// draw_list_widget draws them whatever the row's motion state.
const std::array<WidgetRow, 2> k_options_arrows = {{
    {.image = &img_buttons6, .frame = {0, row_mark}, .x = {44, own_x}, .y = {6, own_y}, .when = options_arrows_shown},
    {.image = &img_buttons6, .frame = {8, row_mark}, .x = {116, own_x}, .y = {6, own_y}, .when = options_arrows_shown},
}};

// ---- Controls list rows (kind 502) --------------------------------------------------------------
bool keyboard_list(const c_med& w) { return w.i11 == 1; }
// Both pad lists, first (2) and second (3), count as pad lists.
bool pad_list(const c_med& w) { return w.i11 > 1; }

// The owner's working lock mode and inversions.
struct OwnerSettings {
    // These point at the working copies that copy_settings_to_working_copies fills, so the rows
    // show edits before the settings take them.
    const int* lock_mode;
    const int* invert_x;
    const int* invert_y;
};
// Owner 1 or 2 picks its player's working copies. Any other value, including 0 with no title,
// returns null, and the three owner checks then return false, so no lock or invert picture draws.
const OwnerSettings* owner_settings() {
    static const std::array<OwnerSettings, 2> owners = {{
        {&edit_p1_lock_mode, &edit_p1_invert_x, &edit_p1_invert_y},
        {&edit_p2_lock_mode, &edit_p2_invert_x, &edit_p2_invert_y},
    }};
    const int owner = current_intro ? current_intro->control_owner : 0;
    if (owner == 1 || owner == 2) return &owners[static_cast<size_t>(owner - 1)];
    return nullptr;
}
bool owner_lock_is(int mode) {
    const OwnerSettings* s = owner_settings();
    return s != nullptr && *s->lock_mode == mode;
}
bool owner_invert_x_is(int v) {
    const OwnerSettings* s = owner_settings();
    return s != nullptr && *s->invert_x == v;
}
bool owner_invert_y_is(int v) {
    const OwnerSettings* s = owner_settings();
    return s != nullptr && *s->invert_y == v;
}

// The binding blinks while the row captures (shown for counts 0 to 4); a pad binds only the
// five button rows.
bool binding_shown(const c_med& w) {
    // i13 counts the capture blink; from 5 on the binding stays hidden.
    if (w.i13 >= 5) return false;
    const bool button_row = w.state >= 2 && w.state <= 6;
    const bool direction_row = w.state >= 8 && w.state <= 11;
    // Row 1 (device) and row 7 (lock) never show a binding; keyboard lists also bind the direction
    // rows 8 to 11.
    return pad_list(w) ? button_row : button_row || direction_row;
}
// i5 chooses between the key label image (1) and the button label image (2); any other value draws
// no binding.
bool key_label_binding(const c_med& w) { return w.i5 == 1 && binding_shown(w); }
bool button_label_binding(const c_med& w) { return w.i5 == 2 && binding_shown(w); }
bool device_keyboard(const c_med& w) { return w.state == 1 && keyboard_list(w); }
// The device row draws frame 33 for the keyboard, 32 for a lone pad, 47 for the first of two pads
// and 48 for the second pad. With list 2 and a pad count other than 1 or 2 it draws none.
bool device_only_pad(const c_med& w) { return w.state == 1 && w.i11 == 2 && gamepad_count == 1; }
bool device_first_of_two_pads(const c_med& w) { return w.state == 1 && w.i11 == 2 && gamepad_count == 2; }
bool device_second_pad(const c_med& w) { return w.state == 1 && w.i11 == 3; }
// Lock mode 1 (hold) draws frame 15 at 61 and mode 2 (toggle) draws frame 14 at 63; other modes
// draw nothing.
bool lock_hold(const c_med& w) { return w.state == 7 && owner_lock_is(1); }
bool lock_toggle(const c_med& w) { return w.state == 7 && owner_lock_is(2); }
// The invert pictures show only in pad lists, on rows 8 (x) and 9 (y); frame 16 is off and frame
// 17 on.
bool invert_x_off(const c_med& w) { return w.state == 8 && pad_list(w) && owner_invert_x_is(0); }
bool invert_x_on(const c_med& w) { return w.state == 8 && pad_list(w) && owner_invert_x_is(1); }
bool invert_y_off(const c_med& w) { return w.state == 9 && pad_list(w) && owner_invert_y_is(0); }
bool invert_y_on(const c_med& w) { return w.state == 9 && pad_list(w) && owner_invert_y_is(1); }
// Keyboard lists show their own caption on every row; pad lists only on rows 1 to 7, as rows 8 to
// 11 take the pad captions below.
bool own_caption(const c_med& w) { return keyboard_list(w) || (pad_list(w) && w.state >= 1 && w.state <= 7); }
bool pad_invert_x_caption(const c_med& w) { return pad_list(w) && w.state == 8; }
bool pad_invert_y_caption(const c_med& w) { return pad_list(w) && w.state == 9; }
// Rows 10 and 11 of a pad list show the one caption at frame 22.
bool pad_unused_caption(const c_med& w) { return pad_list(w) && (w.state == 10 || w.state == 11); }

const std::array<WidgetRow, 18> k_controls_row = {{
    {.image = &img_buttons, .frame = {2}, .x = {50, bar_x}, .y = {-2, own_y}},                  // plate
    {.image = &img_inter_atlas_12, .frame = {0, row_mark}, .x = {51, bar_x}, .y = {4, own_y}},  // cursor mark
    {.image = &img_buttons8, .frame = {0, glow}, .x = {94, bar_x}, .y = {10, own_y}, .when = key_label_binding},
    {.image = &img_buttons9, .frame = {0, glow}, .x = {94, bar_x}, .y = {10, own_y}, .when = button_label_binding},
    {.image = &img_buttons8, .frame = {33}, .x = {94, bar_x}, .y = {10, own_y}, .when = device_keyboard},
    {.image = &img_buttons8, .frame = {32}, .x = {94, bar_x}, .y = {10, own_y}, .when = device_only_pad},
    {.image = &img_buttons8, .frame = {47}, .x = {94, bar_x}, .y = {10, own_y}, .when = device_first_of_two_pads},
    {.image = &img_buttons8, .frame = {48}, .x = {94, bar_x}, .y = {10, own_y}, .when = device_second_pad},
    {.image = &img_buttons13, .frame = {15}, .x = {61, bar_x}, .y = {3, own_y}, .when = lock_hold},
    {.image = &img_buttons13, .frame = {14}, .x = {63, bar_x}, .y = {3, own_y}, .when = lock_toggle},
    {.image = &img_buttons13, .frame = {16}, .x = {61, bar_x}, .y = {3, own_y}, .when = invert_x_off},
    {.image = &img_buttons13, .frame = {17}, .x = {63, bar_x}, .y = {3, own_y}, .when = invert_x_on},
    {.image = &img_buttons13, .frame = {16}, .x = {61, bar_x}, .y = {3, own_y}, .when = invert_y_off},
    {.image = &img_buttons13, .frame = {17}, .x = {63, bar_x}, .y = {3, own_y}, .when = invert_y_on},
    {.image = &img_buttons7, .frame = {0, caption_and_base}, .x = {0, own_x}, .y = {0, own_y}, .when = own_caption},
    {.image = &img_buttons7, .frame = {28, caption}, .x = {0, own_x}, .y = {0, own_y}, .when = pad_invert_x_caption},
    {.image = &img_buttons7, .frame = {30, caption}, .x = {0, own_x}, .y = {0, own_y}, .when = pad_invert_y_caption},
    {.image = &img_buttons7, .frame = {22}, .x = {0, own_x}, .y = {0, own_y}, .when = pad_unused_caption},
}};

// ---- Sound and music test rows (kind 505) --------------------------------------------------------
bool sound_test_open(const c_med& w) { return (w.state == 1 && page_in(30, 34)) || (w.state == 2 && page_in(35, 39)); }
// The sound name and caption stay on pages 30 to 40, a wider span than the open plate's 30 to 34.
bool sound_test_row(const c_med& w) { return w.state == 1 && page_in(30, 40); }
bool music_test_row(const c_med& w) { return w.state == 2 && page_in(35, 40); }
// Page 31 for sound and 36 for music put the chosen caption over the plain one.
bool sound_test_chosen(const c_med& w) { return w.state == 1 && title_page() == 31; }
bool music_test_chosen(const c_med& w) { return w.state == 2 && title_page() == 36; }

// The plate, bar and mark show only while the row's own test is open. The name and caption run on
// past it to page 40.
const std::array<WidgetRow, 9> k_test_row = {{
    {.image = &img_buttons, .frame = {9}, .x = {9, test_plate_end_x}, .y = {-2, own_y}, .when = sound_test_open},
    {.image = &img_buttons, .frame = {8}, .x = {50, bar_x}, .y = {-2, own_y}, .when = sound_test_open},
    {.image = &img_inter_atlas_12, .frame = {0, row_mark}, .x = {51, bar_x}, .y = {4, own_y}, .when = sound_test_open},
    {.image = &img_sound_names, .frame = {0, sound_test_name}, .x = {28, test_name_x}, .y = {4, own_y}, .when = sound_test_row},
    // the track names follow the 93 sound names in the same image
    {.image = &img_sound_names, .frame = {93, music_test_name}, .x = {28, test_name_x}, .y = {4, own_y}, .when = music_test_row},
    {.image = &img_buttons7, .frame = {26}, .x = {0, own_x}, .y = {0, own_y}, .when = sound_test_row},
    {.image = &img_buttons7, .frame = {27}, .x = {0, own_x}, .y = {0, own_y}, .when = sound_test_chosen},
    {.image = &img_buttons7, .frame = {24}, .x = {0, own_x}, .y = {0, own_y}, .when = music_test_row},
    {.image = &img_buttons7, .frame = {25}, .x = {0, own_x}, .y = {0, own_y}, .when = music_test_chosen},
}};

// ---- Online panel rows (kind 504) ----------------------------------------------------------------
bool view_row(const c_med& w) { return w.state == 1; }
// Page 40 is the leaderboard view, chosen.
bool view_row_chosen(const c_med& w) { return w.state == 1 && title_page() == 40; }
// Ten entry rows, 2 to 11, which index menu_row_number 0 to 9 in entry_score.
bool entry_row(const c_med& w) { return w.state >= 2 && w.state <= 11; }
// The rank box widens to the left as the rank grows; each digit shows once it has room.
bool rank_thousands_shown(const c_med& w) { return entry_row(w) && w.f9 <= -15.0f; }
// With f9 = -10 the hundreds, tens and units show and the thousands do not; with f9 = -0.5 only
// the zero picture shows.
bool rank_hundreds_shown(const c_med& w) { return entry_row(w) && w.f9 <= -9.0f; }
bool rank_tens_shown(const c_med& w) { return entry_row(w) && w.f9 <= -3.0f; }
bool rank_units_shown(const c_med& w) { return entry_row(w) && w.f9 <= -1.0f; }
bool rank_zero_shown(const c_med& w) { return entry_row(w) && w.f9 > -1.0f; }

// Both painters draw nothing without the app, which owns the downloaded numbers and the text
// drawing.
void entry_score(c_med& w, c_base* app) {
    if (app == nullptr) return;
    // entry_row keeps the state at 2 to 11, so the index stays between 0 and 9.
    const int score = app->menu_row_number[static_cast<size_t>(w.state - 2)];
    // The score moves right with the name overflow f7, 70 pixels past the bar.
    draw_padded_number(trunc_to_int(w.f2 + 70.0f + w.f7), trunc_to_int(w.y + 13.0f), score);
}
// The player's name, clipped at the row's right end; its width moves the row's right-hand part.
void entry_name(c_med& w, c_base* app) {
    if (app == nullptr) return;
    // The name starts at x + 29 and is clipped at x + f7 + 122.
    const int width = draw_text_clipped(*app, trunc_to_int(w.x + 29.0f), trunc_to_int(w.y + 4.0f), w.label,
                                        trunc_to_int(w.x + w.f7 + 122.0f));
    // f5 is written while drawing, so it holds the width from the last frame drawn.
    w.f5 = static_cast<float>(width);
}

// The plate and mark shift right with the overflow f7. The entry row's back piece does too, while
// its front piece stays at the widget's x.
const std::array<WidgetRow, 16> k_online_row = {{
    {.image = &img_buttons, .frame = {1}, .x = {50, bar_and_overflow_x}, .y = {-1, own_y}},                  // plate
    {.image = &img_inter_atlas_12, .frame = {0, row_mark}, .x = {51, bar_and_overflow_x}, .y = {5, own_y}},  // mark
    {.image = &img_buttons12, .frame = {2, leaderboard_view_frame}, .x = {67, bar_x}, .y = {6, own_y}, .when = view_row},
    {.when = entry_row, .painter = entry_score},
    {.image = &img_credits, .frame = {4}, .x = {0, own_x}, .y = {0, own_y}, .when = view_row},
    {.image = &img_credits, .frame = {5}, .x = {0, own_x}, .y = {0, own_y}, .when = view_row_chosen},
    {.image = &img_credits, .frame = {6}, .x = {0, own_and_overflow_x}, .y = {0, own_y}, .when = entry_row},  // back
    {.image = &img_credits, .frame = {3}, .x = {0, own_x}, .y = {0, own_y}, .when = entry_row},              // front
    {.image = &img_inter_atlas_30, .x = {1, half_rank_box_x}, .y = {4, own_y}, .when = entry_row},
    {.image = &img_inter_atlas_30, .x = {1, rank_box_x}, .y = {4, own_y}, .when = entry_row},
    {.image = &img_buttons9, .frame = {0, rank_thousands}, .x = {-8, own_x}, .y = {13, own_y}, .when = rank_thousands_shown},
    {.image = &img_buttons9, .frame = {0, rank_hundreds}, .x = {-2, own_x}, .y = {13, own_y}, .when = rank_hundreds_shown},
    {.image = &img_buttons9, .frame = {0, rank_tens}, .x = {4, own_x}, .y = {13, own_y}, .when = rank_tens_shown},
    {.image = &img_buttons9, .frame = {0, rank_units}, .x = {10, own_x}, .y = {13, own_y}, .when = rank_units_shown},
    {.image = &img_buttons9, .frame = {10}, .x = {10, own_x}, .y = {13, own_y}, .when = rank_zero_shown},
    {.when = entry_row, .painter = entry_name},
}};

// ---- Curtain ----------------------------------------------------------------------------------
// Behind the dialogs of the set-up pages, the game-start pages and the online pages.
bool curtain_drawn(const c_Intro& t) { return (t.page >= 10 && t.page <= 20) || (t.page >= 22 && t.page <= 29) || t.page >= 41; }
// backdrop_offset drops by 8 a frame to -30 on set-up pages in title_timeline's update, so the
// curtain slides up with it.
float curtain_y(const c_Intro& t) { return static_cast<float>(t.backdrop_offset); }

// Two curtain halves, the second 100 pixels below the first.
const std::array<MenuDrawRow<c_Intro>, 2> k_curtain = {{
    {.image = &img_inter_atlas_11, .x = {0}, .y = {0, curtain_y}, .when = curtain_drawn},
    {.image = &img_inter_atlas_11, .x = {0}, .y = {100, curtain_y}, .when = curtain_drawn},
}};

// ---- The passes ---------------------------------------------------------------------------------
void draw_side_rail_connectors() {
    // current_actor is set to each widget before its rows are drawn, so code that reads that
    // global during drawing sees the widget in hand.
    for (const std::shared_ptr<c_med>& actor : *actor_list) {
        current_actor = actor;
        draw_menu_rows<c_med>(k_side_rail_connector, *actor);
    }
}

// Each widget kind has its own table. Widgets of other kinds are left to the later passes.
void draw_list_widget(c_base& app, c_med& w) {
    switch (w.kind) {
        case k_widget_main_item:
            // A main item draws nothing while its motion state is 0 or below.
            if (w.i2 > 0) {
                draw_main_item_parts(w);
                draw_menu_rows<c_med>(k_main_item_highlights, w);
            }
            break;
        case k_widget_options_row:
            // Only the options and online rows get the app, which their painters need.
            if (w.i2 > k_motion_hidden) draw_menu_rows<c_med>(k_options_row, w, &app);
            draw_menu_rows<c_med>(k_options_arrows, w);
            break;
        case k_widget_controls_row:
            if (w.i2 > k_motion_hidden) draw_menu_rows<c_med>(k_controls_row, w);
            break;
        case k_widget_online_row:
            if (w.i2 > k_motion_hidden) draw_menu_rows<c_med>(k_online_row, w, &app);
            break;
        case k_widget_test_panel:
            // Test rows are drawn in any motion state, as their own page checks decide what shows.
            draw_menu_rows<c_med>(k_test_row, w);
            break;
        default:
            break;
    }
}

void draw_lists(c_base& app) {
    for (const std::shared_ptr<c_med>& actor : *actor_list) {
        current_actor = actor;
        draw_list_widget(app, *actor);
    }
}

void draw_curtain() {
    if (!current_intro) return;
    draw_menu_rows<c_Intro>(k_curtain, *current_intro);
}

void draw_dialogs_and_slots(c_base& app) {
    for (const std::shared_ptr<c_med>& actor : *actor_list) {
        current_actor = actor;
        draw_dialog_or_slot_texts(app, *actor);
    }
}

// The padded number's digit strip: frame d for digit d, frame 10 for a 0.
int digit_frame(int digit) { return digit == 0 ? 10 : digit; }

}  // namespace

// This is kept out of the passes here, so whoever calls it decides where the new game ladder falls
// among the other drawings.
void draw_main_item_connector(c_med& item) { draw_menu_rows<c_med>(k_main_item_connector, item); }

void draw_main_item_parts(c_med& item) { draw_menu_rows<c_med>(k_main_item_parts, item); }

// Each pass draws over the ones before it: the rail ladders, then the lists, then the curtain,
// then the dialogs and slot texts on top.
void draw_menu_widgets(c_base& app) {
    // Without an actor list even the curtain is skipped.
    if (!actor_list) return;
    draw_side_rail_connectors();
    draw_lists(app);
    draw_curtain();
    draw_dialogs_and_slots(app);
}

// Scores from the leaderboard download are clamped to the nine digits the strip has room for.
void draw_padded_number(int x, int y, int value) {
    constexpr int k_digits = 9;
    // Negative values draw as nine zeros.
    int rest = std::clamp(value, 0, 999'999'999);
    std::array<int, k_digits> digits{};
    // The digits fill from the right: 1234 becomes 000001234, drawn as frames 10, 10, 10, 10, 10,
    // 1, 2, 3, 4.
    for (int k = k_digits - 1; k >= 0; --k) {
        digits[static_cast<size_t>(k)] = rest % 10;
        rest /= 10;
    }
    for (int k = 0; k < k_digits; ++k) {
        // Digits stand 6 pixels apart, so nine of them span 54.
        draw_image_frame(img_buttons9, static_cast<float>(x) + static_cast<float>(6 * k), static_cast<float>(y),
                         digit_frame(digits[static_cast<size_t>(k)]));
    }
}

// A three-digit width stands right-aligned with a four-digit one; the height is left-aligned.
void draw_fullscreen_resolution(int x, int y) {
    if (!current_intro) return;
    const c_Intro& t = *current_intro;
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const auto digit = [top](float at, int frame) { draw_image_frame(img_buttons9, at, top, frame); };
    // The text length, not the digits, chooses the layout. A four-character width such as 1920
    // fills x to x + 18, while 800 starts at x + 6, so its last digit lines up at x + 18.
    if (fullscreen_width_text.size() > 3) {
        for (int k = 0; k < 4; ++k) digit(left + static_cast<float>(6 * k), t.width_digits[static_cast<size_t>(k)]);
    } else {
        for (int k = 0; k < 3; ++k) digit(left + static_cast<float>(6 + 6 * k), t.width_digits[static_cast<size_t>(k)]);
    }
    // Frame 37 of the digit strip is the cross, drawn 25 pixels in and one pixel higher than the
    // digits.
    draw_image_frame(img_buttons9, left + 25.0f, top - 1.0f, 37);  // the cross
    for (int k = 0; k < 3; ++k) digit(left + static_cast<float>(31 + 6 * k), t.height_digits[static_cast<size_t>(k)]);
    // The height starts at x + 31, and a fourth digit goes on at x + 49 only when the height text
    // is longer than three characters.
    if (fullscreen_height_text.size() > 3) digit(left + 49.0f, t.height_digits[3]);
}

}  // namespace zv

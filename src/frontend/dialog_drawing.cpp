// The dialogs, the online lobby panel and the save-slot texts: the last pass of the menu widgets.
//
// A dialog is two halves sliding in from both sides: the left half at its x, the right half at a
// mirrored x (159 - x and the like), so the halves meet when x comes to rest. Every fixed picture
// below is a table of draw rows; the readers give the widget's numbers as the rows combine them.
#include <array>
#include <span>
#include <string>

#include "actors/actor.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/character_screens.h"
#include "frontend/lobby_screens.h"
#include "frontend/menu_draw_rows.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "platform/steam/steam_api.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "shell/text.h"

namespace zv {

namespace {

using Row = MenuDrawRow<c_med>;

// ---- The title object (page and cursors); a widget drawn without a title reads zeros -------------
const c_Intro& title() {
    // A value-initialised title that stands in whenever no title object exists; being static, the
    // reference returned stays valid after the call.
    static const c_Intro k_none{};
    return current_intro ? *current_intro : k_none;
}
// -1 matches none of the page tests below. With no title, the side marks show
// (page_is_setup_or_start is false), player 1's look hint shows (-1 < 13), and two_players_chosen
// passes its page checks.
int page() { return current_intro ? current_intro->page : -1; }

// Text positions are cut to whole pixels.
int whole(float v) { return static_cast<int>(v); }

// ---- Readers -----------------------------------------------------------------------------------
float own_x(const c_med& w) { return w.x; }
// Returns -x, so a row's base minus the widget's x places the right half. With base 159 and x =
// 30, the right half lands at 129 while the left half sits at 30; both move towards each other as
// x changes.
float mirrored_x(const c_med& w) { return -w.x; }
// The cursor sprite follows both the dialog's slide (x) and the cursor's own offset (f3), so
// moving between answers needs no change to the row table.
float x_and_cursor(const c_med& w) { return w.x + w.f3; }
// The difficulty rows give fixed x bases with no x reader, so the plates never slide sideways; f9
// alone moves them up and down.
float difficulty_row(const c_med& w) { return w.f9; }

// These readers hand one widget counter each to the rows whose frame animates with it. Subtypes
// reuse the same fields: i12 and i13 serve the difficulty marks here and the colour slot openings
// on the colour page.
int i14(const c_med& w) { return w.i14; }
int i18(const c_med& w) { return w.i18; }
int i19(const c_med& w) { return w.i19; }
int i20(const c_med& w) { return w.i20; }
int i22(const c_med& w) { return w.i22; }
int i23(const c_med& w) { return w.i23; }
int i24(const c_med& w) { return w.i24; }
int i12(const c_med& w) { return w.i12; }
int i13(const c_med& w) { return w.i13; }
int i16(const c_med& w) { return w.i16; }
// Ignores the widget and reads the shared animation clock, so every pointer drawn with it blinks
// in step, whichever dialog it belongs to.
int clock_11(const c_med&) { return anim_clock_11; }

// ---- Conditions ----------------------------------------------------------------------------------
bool cursor_shown(const c_med& w) { return w.i7 > 0 && w.timer == 1; }
// Exact text comparisons. Any value of yes_no_choice other than these two makes both tests false,
// and neither answer is drawn as chosen.
bool yes_chosen(const c_med&) { return yes_no_choice == u"YES"; }
bool no_chosen(const c_med&) { return yes_no_choice == u"NO"; }
// The blinking pointer comes ten updates after the question opened.
bool yes_pointer(const c_med& w) { return w.i7 > 10 && yes_chosen(w); }
bool no_pointer(const c_med& w) { return w.i7 > 10 && no_chosen(w); }

// Pages 18, 19, 20 and 29 share the test so the side marks and the two-player marker hide together
// on those pages.
bool page_is_setup_or_start(int p) { return p == 18 || p == 19 || p == 20 || p == 29; }
bool side_marks_shown(const c_med&) { return !page_is_setup_or_start(page()); }
bool one_player_chosen(const c_med&) { return player_count == 1; }
bool two_players_chosen(const c_med&) {
    const int p = page();
    // net_state 11 is excluded here and counted by online_chosen instead, so with two players at
    // most one of the two markers shows. Example: player_count 2, net_state 5, page 18:
    // page_is_setup_or_start is true, and neither the two-player nor the online marker is drawn.
    return player_count == 2 && title().net_state != 11 && !page_is_setup_or_start(p) && p != 42 && p < 50;
}
// Takes no page into account, unlike two_players_chosen. Count 3, or count 2 with net_state 11,
// lights the online marker on any page.
bool online_chosen(const c_med&) { return player_count == 3 || (player_count == 2 && title().net_state == 11); }

bool second_player(const c_med&) { return player_count == 2; }
// True below page 13 and with no title (page -1).
bool p1_look_hint(const c_med&) { return page() < 13; }
// The running and standing tests check for exactly 0 and exactly 1. A done flag of any other value
// shows neither sprite.
bool p1_running(const c_med&) { return setup_look_done == 0; }
bool p1_standing(const c_med&) { return setup_look_done == 1; }
// Player 2's rows also need player_count of exactly 2, so an online count of 3 hides player 2's
// panel.
bool p2_look_hint(const c_med&) { return player_count == 2 && setup_look_done_p2 == 0; }
bool p2_running(const c_med&) { return player_count == 2 && setup_look_done_p2 == 0; }
bool p2_standing(const c_med&) { return player_count == 2 && setup_look_done_p2 == 1; }

// The look's name: look 0, 1, 2 show frames 3, 2, 4 before it is confirmed and 6, 5, 7 after.
int look_name_frame(int variant, int confirmed) {
    // Indexed by look number. Example: look 2 unconfirmed gives 4; with confirmed == 1 it gives 7.
    // A confirmed value of 2 counts as unconfirmed, because only 1 adds the 3.
    static constexpr std::array<int, 3> k_unconfirmed = {3, 2, 4};
    // A look outside 0..2 gets -1 rather than an out-of-range read of the array.
    if (variant < 0 || variant > 2) return -1;
    return k_unconfirmed[static_cast<size_t>(variant)] + (confirmed == 1 ? 3 : 0);
}
int p1_look_name(const c_med&) { return look_name_frame(p1_sheet_variant, setup_look_done); }
int p2_look_name(const c_med&) { return look_name_frame(p2_sheet_variant, setup_look_done_p2); }

// An exact float comparison: true only when f2 lands on 17 exactly. The overwrite rows read f2 as
// their lift, so the answers appear only once the question has come to rest.
bool in_place(const c_med& w) { return w.f2 == 17.0f; }
bool overwrite_cursor(const c_med& w) { return cursor_shown(w) && in_place(w); }
// The proceed and cancel marks need both the stored answer and the in-place test, so neither mark
// shows while the question moves.
bool proceed_chosen(const c_med& w) { return proceed_choice == u"proceed" && in_place(w); }
bool cancel_chosen(const c_med& w) { return proceed_choice == u"cancel" && in_place(w); }

// ---- Message bars (subtypes 0 to 8) ---------------------------------------------------------------
// One bar: the left half's frame (the right half is the next frame), drawn for one subtype and,
// where it matters, one variant (c_med.i6); at the widget's y, at its y under the scrolled camera
// (the bar keeps its place on the screen) or on the bottom row.
constexpr int k_any_variant = -1;
// own uses w.y; screen adds camera_y to w.y; bottom uses the fixed 213.
enum class BarY { own, screen, bottom };
struct BarRow {
    int subtype;
    int variant;
    int left_frame;
    BarY at;
};
constexpr float k_bottom_bar_y = 213.0f;

// Every row matching the subtype and variant is drawn, so one message can have two bars. Subtype 6
// variant 0 draws one bar at its own y and one on the bottom row. Subtypes 5 and 6 with an i6
// other than 0 or 1 draw no bar.
constexpr std::array<BarRow, 13> k_bars = {{
    {0, k_any_variant, 0, BarY::own},
    {1, k_any_variant, 2, BarY::own},
    {2, k_any_variant, 4, BarY::own},
    {3, k_any_variant, 6, BarY::own},
    {4, k_any_variant, 8, BarY::own},
    {5, 0, 10, BarY::screen},
    {5, 1, 12, BarY::screen},
    {6, 0, 12, BarY::own},
    {6, 0, 14, BarY::bottom},
    {6, 1, 10, BarY::own},
    {7, k_any_variant, 12, BarY::own},
    {7, k_any_variant, 16, BarY::bottom},
    {8, k_any_variant, 12, BarY::own},
}};

// Loops over the whole table rather than stopping at the first match, because subtypes 6 and 7
// need two bars.
void draw_message_bar(c_med& w) {
    for (const BarRow& bar : k_bars) {
        if (bar.subtype != w.state) continue;
        if (bar.variant != k_any_variant && bar.variant != w.i6) continue;
        const float y = bar.at == BarY::own ? w.y : bar.at == BarY::screen ? w.y + camera_y : k_bottom_bar_y;
        draw_image_frame(img_buttons10, w.x, y, bar.left_frame);
        // The right half uses frame left_frame + 1 at 159 - x. Example: x = 30 gives halves at 30
        // and 129 on the same y.
        draw_image_frame(img_buttons10, 159.0f - w.x, y, bar.left_frame + 1);
    }
}

// ---- The quit question (subtype 9); Y is the question's lift --------------------------------------
float quit_y(const c_med& w) { return w.f2; }
// The two backing bars at y 186 take no lift reader, so they stay put while the question's panels,
// answers and pointers rise with f2.
const Row k_quit_rows[] = {
    {.image = &img_inter_atlas_16, .x = {137, own_x}, .y = {198, quit_y}},
    {.image = &img_inter_atlas_16, .frame = {1}, .x = {160, mirrored_x}, .y = {198, quit_y}},
    {.image = &img_inter_atlas_17, .x = {113, x_and_cursor}, .y = {206, quit_y}, .when = cursor_shown},
    {.image = &img_mess, .frame = {0, i14}, .x = {94, own_x}, .y = {190, quit_y}},
    {.image = &img_mess, .frame = {0, i18}, .x = {180, mirrored_x}, .y = {190, quit_y}},
    {.image = &img_mess4, .frame = {0, i19}, .x = {112, own_x}, .y = {201, quit_y}, .when = yes_chosen},
    {.image = &img_mess4, .frame = {4, i19}, .x = {194, mirrored_x}, .y = {201, quit_y}, .when = no_chosen},
    {.image = &img_mess5, .frame = {0, clock_11}, .x = {95, own_x}, .y = {202, quit_y}, .when = yes_pointer},
    {.image = &img_mess5, .frame = {11, clock_11}, .x = {222, mirrored_x}, .y = {202, quit_y}, .when = no_pointer},
    {.image = &img_buttons10, .frame = {14}, .x = {0, own_x}, .y = {186}},
    {.image = &img_buttons10, .frame = {15}, .x = {159, mirrored_x}, .y = {186}},
};

// ---- The player-count dialog (subtype 10): one player, two players, online ------------------------
const Row k_player_count_rows[] = {
    {.image = &img_inter_atlas_17, .x = {108, x_and_cursor}, .y = {58}, .when = cursor_shown},
    {.image = &img_inter_atlas_18, .x = {-34, own_x}, .y = {12}},
    {.image = &img_inter_atlas_18, .frame = {1}, .x = {194, mirrored_x}, .y = {12}},
    {.image = &img_inter_atlas_23, .x = {106, own_x}, .y = {48}},
    {.image = &img_inter_atlas_23, .frame = {1}, .x = {160, mirrored_x}, .y = {48}},
    {.image = &img_inter_atlas_24, .x = {215, mirrored_x}, .y = {48}},
    {.image = &img_mess12, .frame = {0, i14}, .x = {18, own_x}, .y = {54}},
    {.image = &img_mess12, .frame = {6, i18}, .x = {195, mirrored_x}, .y = {54}, .when = side_marks_shown},
    {.image = &img_mess12, .frame = {0, i18}, .x = {114, mirrored_x}, .y = {54}, .when = side_marks_shown},
    {.image = &img_mess12, .frame = {6, i20}, .x = {293, mirrored_x}, .y = {54}},
    {.image = &img_mess5, .frame = {22, clock_11}, .x = {11, own_x}, .y = {54}, .when = one_player_chosen},
    {.image = &img_mess11, .frame = {4, i19}, .x = {31, own_x}, .y = {53}, .when = one_player_chosen},
    {.image = &img_mess11, .frame = {0, i19}, .x = {124, mirrored_x}, .y = {53}, .when = two_players_chosen},
    {.image = &img_mess5, .frame = {33, clock_11}, .x = {304, mirrored_x}, .y = {54}, .when = online_chosen},
    {.image = &img_mess11, .frame = {36, i19}, .x = {231, mirrored_x}, .y = {53}, .when = online_chosen},
};

// ---- The look panels (subtype 11): player 1's panel, then player 2's with two players -------------
const Row k_look_rows[] = {
    {.image = &img_inter_atlas_19, .x = {-15, own_x}, .y = {75}},
    {.image = &img_inter_atlas_20, .frame = {0, i22}, .x = {127, own_x}, .y = {82}},
    {.image = &img_mess9, .frame = {0, i23}, .x = {68, own_x}, .y = {113}},
    {.image = &img_mess10, .frame = {0, i23}, .x = {118, own_x}, .y = {179}, .when = p1_look_hint},
    {.image = &img_player_atlas_p1_3, .frame = {0, i24}, .x = {73, own_x}, .y = {118}, .when = p1_running},
    {.image = &img_player_atlas_p1_1, .x = {79, own_x}, .y = {121}, .when = p1_standing},
    {.image = &img_credits2, .frame = {0, p1_look_name}, .x = {88, own_x}, .y = {183}},
    {.image = &img_inter_atlas_19, .frame = {1}, .x = {180, mirrored_x}, .y = {75}, .when = second_player},
    {.image = &img_inter_atlas_20, .frame = {16, i22}, .x = {184, mirrored_x}, .y = {82}, .when = second_player},
    {.image = &img_mess9, .frame = {8, i23}, .x = {209, mirrored_x}, .y = {113}, .when = second_player},
    {.image = &img_mess10, .frame = {0, i23}, .x = {185, mirrored_x}, .y = {179}, .when = p2_look_hint},
    {.image = &img_player_atlas_p2_3, .frame = {0, i24}, .x = {215, mirrored_x}, .y = {118}, .when = p2_running},
    {.image = &img_player_atlas_p2_1, .x = {221, mirrored_x}, .y = {121}, .when = p2_standing},
    {.image = &img_credits2, .frame = {0, p2_look_name}, .x = {232, mirrored_x}, .y = {183}, .when = second_player},
};

// ---- The colour panels (subtype 12) ---------------------------------------------------------------
// One player's side: its four palette slots 21 pixels apart; x of each piece is offset + sign * x.
struct ColourSide {
    // 1 for player 1 and -1 for player 2, so the same w.x moves the two sides in opposite
    // directions.
    float sign;
    float slot_frame_x;  // the slot's frame opening up and down
    float plate_x;
    float window_x;      // the slot's window, as open as the slot
    float colour_x;
    // Pointers to members, so one drawing routine reads i12, i13, i16, i17 for player 1 and i26 to
    // i29 for player 2 from the same widget.
    std::array<int c_med::*, 4> open_height;
    // Points at the live colour globals, so a colour edited on this page shows in the next draw
    // without copying.
    std::array<const int*, 4> colour;
    const int* confirmed;
};
constexpr float k_colour_slot_step = 21.0f;

// Player 2's offsets run from the right (185, 264, 180, 188), and the negative sign mirrors its
// slide.
const std::array<ColourSide, 2> k_colour_sides = {{
    {1.0f, 60.0f, 1.0f, 55.0f, 63.0f, {&c_med::i12, &c_med::i13, &c_med::i16, &c_med::i17},
     {&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4}, &setup_colours_done},
    {-1.0f, 185.0f, 264.0f, 180.0f, 188.0f, {&c_med::i26, &c_med::i27, &c_med::i28, &c_med::i29},
     {&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4}, &setup_colours_done_p2},
}};

void draw_colour_side(const ColourSide& side, const c_med& w) {
    // Example: w.x = 10 gives +10 for player 1 and -10 for player 2. Player 2's slot 3 frame is
    // then at 185 - 10 + 42 = 217.
    const float x = side.sign * w.x;
    for (size_t k = 0; k < 4; ++k) {
        const float c = k_colour_slot_step * static_cast<float>(k);
        const auto h = static_cast<float>(w.*side.open_height[k]);
        // The slot's frame is two pieces that part as the open height grows: the top piece at 199
        // - h uses frame i25 and the bottom piece at 205 + h uses frame i25 + 9. Example: h = 4
        // puts them at 195 and 209.
        draw_image_frame(img_colors_4, side.slot_frame_x + x + c, 199.0f - h, w.i25);
        draw_image_frame(img_colors_4, side.slot_frame_x + x + c, 205.0f + h, w.i25 + 9);
    }
    draw_image_frame(img_inter_atlas_29, side.plate_x + x, 194.0f, 0);
    for (size_t k = 0; k < 4; ++k) {
        const float c = k_colour_slot_step * static_cast<float>(k);
        // The window's frame number is the open height itself, so its picture widens in step with
        // the parting frame pieces.
        draw_image_frame(img_inter_atlas_28, side.window_x + x + c, 196.0f, w.*side.open_height[k]);
    }
    for (size_t k = 0; k < 4; ++k) {
        const float c = k_colour_slot_step * static_cast<float>(k);
        const int colour = *side.colour[k];
        // The colour value picks the frame directly. Example: colour 4 shows frame 4.
        draw_image_frame(img_colors_3, side.colour_x + x + c, 199.0f, colour);
        // After confirmation, a second frame 10 further on is drawn over the colour, so colour 4
        // gains frame 14.
        if (*side.confirmed == 1) draw_image_frame(img_colors_3, side.colour_x + x + c, 199.0f, colour + 10);
    }
}

void draw_colour_panels(c_med& w) {
    draw_colour_side(k_colour_sides[0], w);
    // Only an exact count of 2 shows player 2's side; an online count of 3 shows player 1's alone.
    if (player_count == 2) draw_colour_side(k_colour_sides[1], w);
}

// ---- The difficulty choice (subtype 13) -----------------------------------------------------------
// The hard difficulty is offered once normal or hard has been finished: then the row holds three
// plates, else two.
bool three_choices() { return best_difficulty == u"normal" || best_difficulty == u"hard"; }
// difficulty is compared as text. If it is "hard" while only two plates are offered, no caption is
// drawn.
bool offers_two(const c_med&) { return !three_choices(); }
bool offers_three(const c_med&) { return three_choices(); }
bool two_easy(const c_med&) { return !three_choices() && difficulty == u"easy"; }
bool two_normal(const c_med&) { return !three_choices() && difficulty == u"normal"; }
bool three_easy(const c_med&) { return three_choices() && difficulty == u"easy"; }
bool three_normal(const c_med&) { return three_choices() && difficulty == u"normal"; }
bool three_hard(const c_med&) { return three_choices() && difficulty == u"hard"; }

// The plates, marks and captions have fixed x bases; only the two backing halves and their end
// marks slide with w.x. Each plate has a pair of marks with frames 0 and 6, animated by i12, i13
// and, with three plates, i16.
const Row k_difficulty_rows[] = {
    {.image = &img_inter_atlas_21, .x = {0, own_x}, .y = {220}},
    {.image = &img_inter_atlas_21, .frame = {1}, .x = {159, mirrored_x}, .y = {220}},
    {.image = &img_mess12, .frame = {0, i14}, .x = {71, own_x}, .y = {255}},
    {.image = &img_mess12, .frame = {0, i18}, .x = {240, mirrored_x}, .y = {255}},
    // two choices: the plates, the marks beside easy and normal, the caption of the difficulty
    {.image = &img_mess15, .frame = {4}, .x = {-62}, .y = {0, difficulty_row}, .when = offers_two},
    {.image = &img_mess15, .frame = {4}, .x = {6}, .y = {0, difficulty_row}, .when = offers_two},
    {.image = &img_mess15, .frame = {0}, .x = {74}, .y = {0, difficulty_row}, .when = offers_two},
    {.image = &img_mess15, .frame = {1}, .x = {156}, .y = {0, difficulty_row}, .when = offers_two},
    {.image = &img_mess15, .frame = {4}, .x = {238}, .y = {0, difficulty_row}, .when = offers_two},
    {.image = &img_mess15, .frame = {4}, .x = {306}, .y = {0, difficulty_row}, .when = offers_two},
    {.image = &img_status5, .frame = {0, i12}, .x = {86}, .y = {6, difficulty_row}, .when = offers_two},
    {.image = &img_status5, .frame = {6, i12}, .x = {146}, .y = {6, difficulty_row}, .when = offers_two},
    {.image = &img_status5, .frame = {0, i13}, .x = {168}, .y = {6, difficulty_row}, .when = offers_two},
    {.image = &img_status5, .frame = {6, i13}, .x = {228}, .y = {6, difficulty_row}, .when = offers_two},
    {.image = &img_mess11, .frame = {24, i19}, .x = {104}, .y = {6, difficulty_row}, .when = two_easy},
    {.image = &img_mess11, .frame = {8, i19}, .x = {175}, .y = {6, difficulty_row}, .when = two_normal},
    // three choices
    {.image = &img_mess15, .frame = {4}, .x = {-34}, .y = {0, difficulty_row}, .when = offers_three},
    {.image = &img_mess15, .frame = {0}, .x = {34}, .y = {0, difficulty_row}, .when = offers_three},
    {.image = &img_mess15, .frame = {1}, .x = {116}, .y = {0, difficulty_row}, .when = offers_three},
    {.image = &img_mess15, .frame = {2}, .x = {198}, .y = {0, difficulty_row}, .when = offers_three},
    {.image = &img_mess15, .frame = {4}, .x = {280}, .y = {0, difficulty_row}, .when = offers_three},
    {.image = &img_status5, .frame = {0, i12}, .x = {46}, .y = {6, difficulty_row}, .when = offers_three},
    {.image = &img_status5, .frame = {6, i12}, .x = {106}, .y = {6, difficulty_row}, .when = offers_three},
    {.image = &img_status5, .frame = {0, i13}, .x = {128}, .y = {6, difficulty_row}, .when = offers_three},
    {.image = &img_status5, .frame = {6, i13}, .x = {188}, .y = {6, difficulty_row}, .when = offers_three},
    {.image = &img_status5, .frame = {0, i16}, .x = {210}, .y = {6, difficulty_row}, .when = offers_three},
    {.image = &img_status5, .frame = {6, i16}, .x = {270}, .y = {6, difficulty_row}, .when = offers_three},
    {.image = &img_mess11, .frame = {24, i19}, .x = {64}, .y = {6, difficulty_row}, .when = three_easy},
    {.image = &img_mess11, .frame = {8, i19}, .x = {135}, .y = {6, difficulty_row}, .when = three_normal},
    {.image = &img_mess11, .frame = {28, i19}, .x = {228}, .y = {6, difficulty_row}, .when = three_hard},
};

// ---- The overwrite question (subtype 14): its answers show only while it stands in place ----------
float overwrite_y(const c_med& w) { return w.f2; }
// The cursor row has a fixed y of 224 with no lift, and it is gated on in_place, so it appears
// only once the question has stopped.
const Row k_overwrite_rows[] = {
    {.image = &img_inter_atlas_16, .x = {135, own_x}, .y = {199, overwrite_y}},
    {.image = &img_inter_atlas_16, .frame = {1}, .x = {158, mirrored_x}, .y = {199, overwrite_y}},
    {.image = &img_inter_atlas_17, .x = {108, x_and_cursor}, .y = {224}, .when = overwrite_cursor},
    {.image = &img_inter_atlas_22, .x = {64, own_x}, .y = {192, overwrite_y}},
    {.image = &img_inter_atlas_22, .frame = {1}, .x = {159, mirrored_x}, .y = {192, overwrite_y}},
    {.image = &img_buttons10, .frame = {16}, .x = {0, own_x}, .y = {186}},
    {.image = &img_buttons10, .frame = {17}, .x = {159, mirrored_x}, .y = {186}},
    {.image = &img_mess12, .frame = {0, i14}, .x = {70, own_x}, .y = {220}, .when = in_place},
    {.image = &img_mess12, .frame = {0, i18}, .x = {239, mirrored_x}, .y = {220}, .when = in_place},
    {.image = &img_mess11, .frame = {16, i19}, .x = {80, own_x}, .y = {219}, .when = proceed_chosen},
    {.image = &img_mess5, .frame = {0, clock_11}, .x = {63, own_x}, .y = {220}, .when = proceed_chosen},
    {.image = &img_mess11, .frame = {20, i19}, .x = {189, mirrored_x}, .y = {219}, .when = cancel_chosen},
    {.image = &img_mess5, .frame = {11, clock_11}, .x = {250, mirrored_x}, .y = {220}, .when = cancel_chosen},
};

// ---- The online lobby panel (subtype 16) ------------------------------------------------------------
// Its images are the application object's; a row names one by member.
struct PanelView {
    // Borrowed references, valid only during one draw_lobby_panel call. intro may be the static
    // empty title.
    c_base& app;
    const c_med& w;
    const c_Intro& intro;
};
using PanelImage = std::shared_ptr<c_Image> c_base::*;
struct PanelRow {
    PanelImage image;
    MenuFrame<PanelView> frame{};
    MenuCoord<PanelView> x{};
    MenuCoord<PanelView> y{};
    // A null test means the row is always drawn.
    bool (*when)(const PanelView&) = nullptr;
    // Draws count copies, each step_x further right; the default of 1 draws a single sprite.
    int count = 1;  // a ladder of sprites `step_x` apart (the dotted lines)
    float step_x = 0.0f;
};

float panel_x(const PanelView& v) { return v.w.x; }
float panel_mirrored_x(const PanelView& v) { return -v.w.x; }
float box_x(const PanelView& v) { return v.w.f5; }                  // B: x of the status box
float box_far_x(const PanelView& v) { return v.w.f5 * 1.5f; }       // the third button drifts faster
// Steps 14 pixels per list row, the same spacing as the lobby texts drawn at 112 + 14 * r.
float list_cursor_y(const PanelView& v) { return 14.0f * static_cast<float>(v.intro.lobby_list_row); }
int panel_i14(const PanelView& v) { return v.w.i14; }

int ns(const PanelView& v) { return v.intro.net_state; }
// A net_state of 0 or below lights no row of the first choice, whatever lobby_menu_row holds.
bool lit_row(const PanelView& v, int row) { return ns(v) > 0 && v.intro.lobby_menu_row == row; }
bool lit_create(const PanelView& v) { return lit_row(v, 0); }
bool lit_search(const PanelView& v) { return lit_row(v, 1); }
bool lit_back(const PanelView& v) { return lit_row(v, 2); }
// net_state 4..11 shows the leave/ready pair. 12 and above shows the three-way choice instead; 3
// and below shows neither.
bool two_way(const PanelView& v) { return ns(v) >= 4 && ns(v) < 12; }
bool two_way_left(const PanelView& v) { return two_way(v) && v.intro.yes_no_row == 0; }
bool two_way_right(const PanelView& v) { return two_way(v) && v.intro.yes_no_row == 1; }
bool three_way(const PanelView& v) { return ns(v) >= 12; }
bool three_way_is(const PanelView& v, int choice) { return three_way(v) && v.intro.lobby_choice == choice; }
// While three_way holds, exactly one of the lit and unlit versions of each button is drawn,
// because is and not test the same choice.
bool three_way_not(const PanelView& v, int choice) { return three_way(v) && v.intro.lobby_choice != choice; }
bool leave_lit(const PanelView& v) { return three_way_is(v, 0); }
bool leave_unlit(const PanelView& v) { return three_way_not(v, 0); }
bool search_lit(const PanelView& v) { return three_way_is(v, 1); }
bool search_unlit(const PanelView& v) { return three_way_not(v, 1); }
bool join_lit(const PanelView& v) { return three_way_is(v, 2); }
bool join_unlit(const PanelView& v) { return three_way_not(v, 2); }
bool header_left(const PanelView& v) { return ns(v) < 3; }
bool header_right(const PanelView& v) { return ns(v) >= 3; }
// States 19 and 20 also pass three_way, so the members box (19) and the lobby list (20) both come
// with the three-way choice.
bool members_box(const PanelView& v) { return (ns(v) >= 3 && ns(v) < 12) || ns(v) == 19; }
bool lobby_list(const PanelView& v) { return (ns(v) >= 12 && ns(v) < 19) || ns(v) == 20; }
bool list_cursor(const PanelView& v) {
    // Only rows 0 to 4 get a cursor, the five rows draw_lobby_list_rows shows; any other row hides
    // it.
    return lobby_list(v) && v.intro.lobby_list_row >= 0 && v.intro.lobby_list_row <= 4;
}
bool host_ready(const PanelView& v) { return v.intro.host_ready; }
bool client_ready(const PanelView& v) { return v.intro.client_ready; }

constexpr int k_dots = 19;  // one dot every 11 pixels over 198
constexpr float k_dot_step = 11.0f;

// The loop draws rows in this order, so each lit button, listed after its plain version, is drawn
// over it.
const PanelRow k_panel_rows[] = {
    // the first choice: create, search, back
    {&c_base::img_netplay_atlas_13, {}, {-57, panel_x}, {101}},
    {&c_base::img_netplay_atlas_1, {}, {-45, panel_x}, {101}},
    {&c_base::img_netplay_atlas_13, {}, {-57, panel_x}, {131}},
    {&c_base::img_netplay_atlas_1, {}, {-45, panel_x}, {131}},
    {&c_base::img_netplay_atlas_13, {}, {-57, panel_x}, {161}},
    {&c_base::img_netplay_atlas_1, {}, {-45, panel_x}, {161}},
    {&c_base::img_netplay_atlas_7, {2}, {76, panel_x}, {109}},
    {&c_base::img_netplay_atlas_7, {0}, {76, panel_x}, {139}},
    {&c_base::img_netplay_atlas_7, {4}, {76, panel_x}, {169}},
    // the row under the cursor, lit
    {&c_base::img_netplay_atlas_1, {1}, {-45, panel_x}, {101}, lit_create},
    {&c_base::img_netplay_atlas_7, {3}, {76, panel_x}, {109}, lit_create},
    {&c_base::img_netplay_atlas_1, {1}, {-45, panel_x}, {131}, lit_search},
    {&c_base::img_netplay_atlas_7, {1}, {76, panel_x}, {139}, lit_search},
    {&c_base::img_netplay_atlas_1, {1}, {-45, panel_x}, {161}, lit_back},
    {&c_base::img_netplay_atlas_7, {5}, {76, panel_x}, {169}, lit_back},
    // the status box's two-way choice: leave, ready
    {&c_base::img_netplay_atlas_3, {}, {61, box_x}, {169}, two_way, k_dots, k_dot_step},
    {&c_base::img_netplay_atlas_2, {}, {0, box_x}, {161}, two_way},
    {&c_base::img_netplay_atlas_6, {}, {0, box_x}, {161}, two_way_left},
    {&c_base::img_netplay_atlas_7, {4}, {-9, box_x}, {165}, two_way},
    {&c_base::img_netplay_atlas_7, {5}, {-9, box_x}, {165}, two_way_left},
    {&c_base::img_netplay_atlas_2, {}, {122, box_x}, {161}, two_way},
    {&c_base::img_netplay_atlas_6, {}, {122, box_x}, {161}, two_way_right},
    {&c_base::img_netplay_atlas_8, {0}, {113, box_x}, {165}, two_way},
    {&c_base::img_netplay_atlas_8, {1}, {113, box_x}, {165}, two_way_right},
    // the search box's three-way choice: leave, search again, join
    {&c_base::img_netplay_atlas_3, {}, {61, box_x}, {202}, three_way, k_dots, k_dot_step},
    {&c_base::img_netplay_atlas_2, {}, {0, box_x}, {194}, three_way},
    {&c_base::img_netplay_atlas_6, {}, {0, box_x}, {194}, leave_lit},
    {&c_base::img_netplay_atlas_2, {}, {70, box_x}, {194}, three_way},
    {&c_base::img_netplay_atlas_6, {}, {70, box_x}, {194}, search_lit},
    {&c_base::img_netplay_atlas_2, {}, {97, box_far_x}, {194}, three_way},
    {&c_base::img_netplay_atlas_6, {}, {97, box_far_x}, {194}, join_lit},
    {&c_base::img_netplay_atlas_7, {4}, {-9, box_x}, {198}, leave_unlit},
    {&c_base::img_netplay_atlas_7, {5}, {-9, box_x}, {198}, leave_lit},
    {&c_base::img_netplay_atlas_8, {4}, {61, box_x}, {198}, search_unlit},
    {&c_base::img_netplay_atlas_8, {5}, {61, box_x}, {198}, search_lit},
    {&c_base::img_netplay_atlas_8, {2}, {88, box_far_x}, {198}, join_unlit},
    {&c_base::img_netplay_atlas_8, {3}, {88, box_far_x}, {198}, join_lit},
    // the header, the members box, the lobby list with its cursor
    {&c_base::img_netplay_atlas_10, {}, {243, panel_mirrored_x}, {76}, header_left},
    {&c_base::img_netplay_atlas_10, {}, {137, panel_x}, {76}, header_right},
    {&c_base::img_netplay_atlas_11, {}, {267, panel_x}, {76}, members_box},
    {&c_base::img_netplay_atlas_12, {}, {267, panel_x}, {76}, lobby_list},
    {&c_base::img_netplay_atlas_9, {0, panel_i14}, {294, panel_x}, {111, list_cursor_y}, list_cursor},
    // the ready ticks
    {&c_base::img_netplay_atlas_4, {0, panel_i14}, {289, panel_x}, {113}, host_ready},
    {&c_base::img_netplay_atlas_5, {0, panel_i14}, {289, panel_x}, {136}, client_ready},
};

// The rows of the lobby list: a number ("0" before a number below 10) and the lobby's name,
// clipped before the list's right edge. Rows past the lobbies found stay empty.
void draw_lobby_list_rows(const PanelView& v) {
    if (!lobby_list(v)) return;
    const int x = whole(v.w.x);
    // At most five rows are drawn, fewer when lobby_count is lower; a count of 0 or less draws
    // none.
    for (int r = 0; r < 5 && r < v.intro.lobby_count; ++r) {
        // Example: with lobby_list_top 7, row 1 shows "09" and row 2 shows "10".
        const int n = v.intro.lobby_list_top + r + 1;
        const String number = n < 10 ? u"0" + str_int(n) : str_int(n);
        draw_text(v.app, x + 286, 112 + 14 * r, number);
        // The name is picked by the visible row r, not by lobby_list_top + r, so lobby_name holds
        // the names of the rows on show.
        draw_text_clipped(v.app, x + 307, 112 + 14 * r, v.app.lobby_name[static_cast<size_t>(r)], x + 400);
    }
}

void draw_panel_texts(const PanelView& v) {
    const int x = whole(v.w.x);
    // The status message appears from state 3. The two member names appear only while the state is
    // below 12, the same range as the members box; state 19 shows the box without the names.
    if (ns(v) >= 3) {
        draw_text(v.app, x + 276, 83, v.intro.net_message);
        if (ns(v) < 12) {
            draw_text_clipped(v.app, x + 356, 111, v.app.lobby_member1, x + 455);
            draw_text_clipped(v.app, x + 356, 134, v.app.lobby_member2, x + 455);
        }
    }
    // The unfinished-session notice depends on the page alone and moves with f4; its texts are cut
    // to whole pixels 20 and 32 below it.
    if (v.intro.page == 42) {
        draw_image_frame(v.app.img_netplay_mess, 25.0f, v.w.f4, 0);
        const int y = whole(v.w.f4);
        draw_text(v.app, 28, y + 20, u"You have an unfinished Netplay session");
        draw_text(v.app, 28, y + 32, u"with " + v.app.partner_name);
    }
    if (v.intro.page == 41 && (lobby_state == 6 || lobby_state == 7)) {
        draw_text(v.app, 61, 220, u"Press M to send a message");
    }
}

void draw_lobby_panel(c_base& app, c_med& w) {
    const PanelView v{app, w, title()};
    // The view is built once per draw, so every condition and reader sees the same title and
    // widget.
    for (const PanelRow& row : k_panel_rows) {
        if (row.when != nullptr && !row.when(v)) continue;
        const float x = row.x.at(v);
        const float y = row.y.at(v);
        const int frame = row.frame.at(v);
        for (int k = 0; k < row.count; ++k) {
            // The images are drawn first and the texts after, so the lobby names and messages lie
            // over the panel pictures.
            draw_image_frame(app.*row.image, x + row.step_x * static_cast<float>(k), y, frame);
        }
    }
    draw_lobby_list_rows(v);
    draw_panel_texts(v);
}

// ---- Dialogs by subtype ------------------------------------------------------------------------------
void draw_rows(std::span<const Row> rows, c_med& w) { draw_menu_rows<c_med>(rows, w); }

void draw_dialog(c_base& app, c_med& w) {
    switch (w.state) {
        case 9: draw_rows(k_quit_rows, w); break;
        case 10: draw_rows(k_player_count_rows, w); break;
        case 11: draw_rows(k_look_rows, w); break;
        case 12: draw_colour_panels(w); break;
        case 13: draw_rows(k_difficulty_rows, w); break;
        case 14: draw_rows(k_overwrite_rows, w); break;
        case 16: draw_lobby_panel(app, w); break;
        default: draw_message_bar(w); break;  // 0..8; the rest (15) draws nothing
    }
}

// ---- The save-slot texts -------------------------------------------------------------------------------
constexpr int k_card_open = 1;

// The local player's name as Steam gives it.
String own_persona_name() {
    const char* name = SteamFriends()->GetPersonaName();
    // A null name becomes an empty text rather than going to the UTF-8 conversion.
    return utf8_to_string(name != nullptr ? name : "");
}

// The two players of an online slot, its creator first, each clipped into its half of the card;
// the widths go back to the card, which centres the names with them.
void draw_online_names(c_base& app, c_med& card) {
    String first;
    String second;
    // 1 puts this player first, 2 puts the partner first. Any other action returns before drawing
    // and leaves i12 and i16 as they were.
    if (app.netplay_load_action == 1) {
        first = own_persona_name();
        second = app.partner_name;
    } else if (app.netplay_load_action == 2) {
        first = app.partner_name;
        second = own_persona_name();
    } else {
        return;
    }
    const int x = whole(card.x);
    const int y = whole(card.y) + 132;
    // Example: card x 100 draws the first name at 64 + i13, clipped at 160, and the second at 222
    // + i17, clipped at 318. The widths the clipped draws return go into i12 and i16.
    card.i12 = draw_text_clipped(app, x - 36 + card.i13, y, first, x + 60);
    card.i16 = draw_text_clipped(app, x + 122 + card.i17, y, second, x + 218);
}

void draw_slot_summary(c_base& app, c_med& card) {
    const int x = whole(card.x);
    const int y = whole(card.y);
    // The summary fills in by stages as slot_menu_timer grows: the count line after 30, the level
    // after 50, the online names after 80. At 40, only the count line shows.
    if (slot_menu_timer > 30) {
        // Only 1 and 0 draw a count line. With no netplay slot, a player_count of 3 matches
        // neither count text, so the line stays empty.
        if (any_save_exists == 1) {
            if (player_count == 2 && slot_is_netplay == 0) draw_text(app, x + 59, y + 20, u"2 PLAYERS");
            if (player_count == 1 && slot_is_netplay == 0) draw_text(app, x + 63, y + 20, u"1 PLAYER");
            if (slot_is_netplay == 1) draw_text(app, x + 66, y + 20, u"NETPLAY");
        } else if (any_save_exists == 0) {
            draw_text(app, x + 66, y + 20, u"NO SAVE");
        }
    }
    if (slot_menu_timer > 50 && any_save_exists == 1) {
        // The level line's y comes from f15 + f8 rather than the card's y, so it can move apart
        // from the count line.
        draw_text(app, x + 70, whole(card.f15 + card.f8 + 37.0f), u"level " + str_int(current_area));
    }
    // The names need Steam running as well, since own_persona_name asks the Steam friends
    // interface.
    if (slot_menu_timer > 80 && any_save_exists == 1 && slot_is_netplay == 1 && steam_running == 1) {
        draw_online_names(app, card);
    }
}

void draw_slot_texts(c_base& app, c_med& card) {
    // The centre card's y only: the texts stay in place while the cards turn.
    const bool centre_card = card.i6 == 1;
    const int y = whole(card.y);
    // The slot number shows in list phases 0 and 2 only.
    if (centre_card && (slot_list_phase == 0 || slot_list_phase == 2)) {
        draw_text(app, 132, y - 13, u"SLOT " + str_int(current_slot));
    }
    draw_save_slot_widget();
    if (centre_card) {
        const int choice = title().main_choice;
        // main_choice 0 shows the load help and 1 the save help. Any other choice, including 0
        // from the empty title, behaves by that rule: 0 shows the load text, and other values show
        // none.
        if (choice == 0) {
            draw_text(app, 40, y - 58, u"Select a slot to load your progress.");
            draw_text(app, 40, y - 47, u"Empty slots are ignored.");
        } else if (choice == 1) {
            draw_text(app, 9, y - 63, u"Select a slot to save the game. Your progress");
            draw_text(app, 9, y - 52, u"will be saved automatically after each level");
            draw_text(app, 9, y - 41, u"and at the checkpoints on some levels.");
        }
    }
    // Only an open card (state 1) draws its summary, so the count, level and names belong to the
    // card that was opened.
    if (card.state == k_card_open) draw_slot_summary(app, card);
}

}  // namespace

void draw_dialog_or_slot_texts(c_base& app, c_med& widget) {
    // Widgets of any other kind draw nothing here.
    if (widget.kind == k_widget_dialog) {
        draw_dialog(app, widget);
    } else if (widget.kind == k_widget_slot_card) {
        draw_slot_texts(app, widget);
    }
}

}  // namespace zv

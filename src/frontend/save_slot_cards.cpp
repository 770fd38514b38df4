// The save-slot carousel: the four cards' behaviour and drawing.
//
// Four cards serve the seven slots: they stand at the places 330, 230, 63 (centre) and -110, and
// a turn moves every card one place; the card leaving on the left at -210 re-enters at 330. The
// card arriving in the centre opens and shows the summary of the slot the preload has just read.
#include <array>
#include <cmath>
#include <span>

#include "actors/actor.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/menu_draw_rows.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_widgets.h"

namespace zv {

namespace {

// ---- Places and commands ----------------------------------------------------------------------
constexpr float k_card_rest_y = 67.0f;
// A card sliding out stops here, and only passing below it ends the slide and reports the phase as
// slid out.
constexpr float k_card_hidden_y = -200.0f;
constexpr float k_place_centre = 63.0f;
constexpr float k_place_far_right = 330.0f;
constexpr int k_wrap_x = -210;  // a card that reaches the place beyond the left re-enters far right

// Card states, kept in `state`. A closed card has its parts pinned to the closed pose each update,
// an open one eases them apart, and a closing one eases them back to that same pose.
constexpr int k_card_closed = 0;
constexpr int k_card_open = 1;
constexpr int k_card_closing = 2;

// Pending moves, kept in `i2`. take_next_place only gives a card a new place while this is none,
// so one turn moves each card a single place.
constexpr int k_move_none = 0;
constexpr int k_move_to_centre = 1;
constexpr int k_move_aside = 2;

// Slide commands, read from `i3`. The card clears the command itself when its slide ends.
constexpr int k_slide_in = 1;
constexpr int k_slide_out = 2;

// Values of the shared `slot_list_phase`. Each card reads it once per update, and the cards
// themselves set rest, centre opens, sliding and slid out.
constexpr int k_phase_rest = 0;
constexpr int k_phase_turn_left = 1;
constexpr int k_phase_centre_opens = 2;
constexpr int k_phase_turn_right = 3;
constexpr int k_phase_sliding = 4;
constexpr int k_phase_slid_out = 5;

// A card waits this many updates after a slide command before it moves.
constexpr int k_slide_wait = 40;
// Pixels per update once the wait is over. A card starting at the hidden place -200 needs 34
// moving updates to rest: -200 + 34 × 8 = 72, which is clamped to 67.
constexpr float k_slide_speed = 8.0f;

// One step of a turn for a card at rest: the place it aims at now, the place it takes and how it
// moves; a card jumping over the edge is first set to `jump_x`.
struct CarouselStep {
    // The target (`f20`) a card must have for this step to apply. The exact float compare works
    // because targets are only set from this table, from the far-right place or from the card's
    // first x.
    float from;
    float to;
    int move;
    bool jumps;
    // -209 rather than -210, so wrap_round, which fires on floor(x) == -210, does not send the
    // card straight back to 330.
    float jump_x;
};

// Turning left (next slot): every card one place to the left.
constexpr std::array<CarouselStep, 4> k_turn_left = {{
    {-110.0f, -210.0f, k_move_aside, false, 0.0f},
    {63.0f, -110.0f, k_move_aside, false, 0.0f},
    {230.0f, 63.0f, k_move_to_centre, false, 0.0f},
    {330.0f, 230.0f, k_move_aside, false, 0.0f},
}};

// Turning right (previous slot): the far-right card comes round from behind the left edge.
constexpr std::array<CarouselStep, 4> k_turn_right = {{
    {330.0f, -110.0f, k_move_aside, true, -209.0f},
    {230.0f, 330.0f, k_move_aside, false, 0.0f},
    {63.0f, 230.0f, k_move_aside, false, 0.0f},
    {-110.0f, 63.0f, k_move_to_centre, false, 0.0f},
}};

// The game truncates positions toward minus infinity when it asks where a card stands.
int floor_x(const c_med& card) { return static_cast<int>(std::floor(card.x)); }
// Easing moves x a fifth of the remaining gap each update, so it never lands exactly on 63. Coming
// from the left it stays at 62.x and coming from the right at 63.x, hence both floors count.
bool in_centre(const c_med& card) {
    const int at = floor_x(card);
    return at == 62 || at == 63;
}

// ---- Steps of the behaviour ---------------------------------------------------------------------
void slide_card_in(c_med& card) {
    // i3 holds the slide command, and i7 counts the updates since it began.
    if (card.i3 != k_slide_in) return;
    card.i7 += 1;
    // Set on every waiting and moving update of the slide.
    slot_list_phase = k_phase_sliding;
    if (card.i7 <= k_slide_wait) return;
    card.y += k_slide_speed;
    if (card.y > k_card_rest_y) {
        card.y = k_card_rest_y;
        card.i3 = 0;
        card.i7 = 0;
        // Only a card coming to rest in the centre band opens; the others stay closed.
        if (in_centre(card)) card.state = k_card_open;
    }
}

void slide_card_out(c_med& card) {
    if (card.i3 != k_slide_out) return;
    card.i7 += 1;
    slot_list_phase = k_phase_sliding;
    // An open card starts folding during the wait, so it is already closing before it moves.
    if (card.state == k_card_open) card.state = k_card_closing;
    if (card.i7 <= k_slide_wait) return;
    // Forced closed once it moves, so place_closed pins the parts to the rising y instead of
    // easing them.
    card.state = k_card_closed;
    card.y -= k_slide_speed;
    if (card.y < k_card_hidden_y) {
        card.y = k_card_hidden_y;
        card.i3 = 0;
        card.i7 = 0;
        // Reported only when this card has passed fully below the hidden place.
        slot_list_phase = k_phase_slid_out;
    }
}

void count_card_age(c_med& card) {
    // On the first update the target becomes the card's own x, so it holds still until a turn
    // gives it a place. i14 then counts up to 10 and stays there, so this runs only once.
    if (card.i14 == 0) card.f20 = card.x;
    if (card.i14 < 10) card.i14 += 1;
}

void take_next_place(c_med& card, std::span<const CarouselStep> steps) {
    // A card already moving waits. Its move is cleared when the centre card opens (see
    // turn_carousel).
    if (card.i2 != k_move_none) return;
    for (const CarouselStep& step : steps) {
        // Only the step starting from the card's current target applies, and the loop stops there.
        if (card.f20 != step.from) continue;
        if (step.jumps) card.x = step.jump_x;
        // An open card leaving the centre folds up as it goes.
        if (step.from == k_place_centre && card.state == k_card_open) card.state = k_card_closing;
        card.f20 = step.to;
        card.i2 = step.move;
        return;
    }
}

void turn_carousel(c_med& card, int phase) {
    // The arriving card opens on the first update its floored x is in the centre band. Setting the
    // phase to centre opens then clears every card's pending move on their next read, so a later
    // turn can give them new places.
    if (card.i2 == k_move_to_centre && in_centre(card) &&
        (card.state == k_card_closed || card.state == k_card_closing)) {
        card.state = k_card_open;
        slot_list_phase = k_phase_centre_opens;
        card.i2 = k_move_none;
        return;
    }
    if (phase == k_phase_centre_opens) {
        card.i2 = k_move_none;
    } else if (phase == k_phase_turn_left) {
        take_next_place(card, k_turn_left);
    } else if (phase == k_phase_turn_right) {
        take_next_place(card, k_turn_right);
    }
}

void wrap_round(c_med& card) {
    // The floor matters here because the card approaches from above. At -209.5 the floor is -210,
    // while truncation would give -209 and never wrap. From -110 the gap of 100 shrinks to 100 ×
    // 0.8^21 ≈ 0.9 after 21 updates, which is when the floor first reads -210.
    if (floor_x(card) != k_wrap_x) return;
    card.state = k_card_closed;
    // Both x and the target are set, so the card stands at 330 without easing back.
    card.x = k_place_far_right;
    card.f20 = k_place_far_right;
}

void step_summary(c_med& card) {
    // At timer 21 the card copies whether a save exists; ease_open reads this copy in i1 to decide
    // whether to unfold the used-slot parts.
    if (slot_menu_timer == 21) {
        card.i1 = any_save_exists;
        return;
    }
    if (slot_menu_timer > 50 && anim_clock_4 == 0) {
        // From timer 51, whenever anim_clock_4 is 0, i18 counts up to 6 and i19 up to 4. The
        // drawing uses them as the frames of the two count rows.
        if (card.i18 < 6) card.i18 += 1;
        if (card.i19 < 4) card.i19 += 1;
    }
    // From timer 101, i20 cycles 0..6 as the marker frame.
    if (slot_menu_timer > 100 && anim_clock_4 == 0) card.i20 = (card.i20 + 1) % 7;
    // Timer 0 resets the counters, so each new run of the timer replays them.
    if (slot_menu_timer == 0) {
        card.i18 = 0;
        card.i19 = 0;
        card.i20 = 0;
    }
}

// The online names are centred in a 96-pixel box from the widths the slot texts measured.
int centring_offset(int width) { return width < 96 ? (96 - width) / 2 : 0; }

// For example, a width of 80 gives (96 - 80) / 2 = 8, and 81 gives 7. A width of 96 or more gives
// 0.
void centre_names(c_med& card) {
    card.i13 = centring_offset(card.i12);
    card.i17 = centring_offset(card.i16);
}

void ease_open(c_med& card) {
    // f8 rises from -13 by 2 per update and reaches 0 on the seventh (-13 + 7 × 2 = 1, clamped).
    // After that, an open card sets the phase to rest on every update.
    card.f8 += 2.0f;
    if (card.f8 > 0.0f) {
        card.f8 = 0.0f;
        slot_list_phase = k_phase_rest;
    }
    const float y = card.y;
    // The parts get their opening steps only once f8 is at 0, so the card lifts first and unfolds
    // second.
    if (card.f8 == 0.0f) {
        card.f3 = (y + 24.0f - card.f6) * 0.2f;
        card.f1 = (y + 12.0f - card.f19) * 0.1f;
        card.f9 = (y + 9.0f - card.f5) * 0.15f;
        card.f4 -= 2.0f;
        if (card.f4 < 0.0f) card.f4 = 0.0f;
        card.f10 = (y + 104.0f - card.f11) * 0.1f;
        card.f12 = (y + 83.0f - card.f16) * 0.1f;
        card.f14 = (y + 118.0f - card.f15) * 0.1f;
    }
    card.f2 = (0.0f - card.f7) * 0.1f;
    // The lower parts start only once f15 has passed y + 110 on its way to y + 118.
    if (y + 110.0f < card.f15) {
        card.f17 = (y + 101.0f - card.f18) * 0.2f;
        // Only a used slot unfolds these, and each waits on the last: f28 starts once f23 is under
        // 5, and f29 once f24 is under 5.
        if (card.i1 == 1) {
            card.f26 = (-2.0f - card.f22) * 0.06f;
            card.f27 = (0.0f - card.f23) * 0.1f;
            if (card.f23 < 5.0f) card.f28 = (0.0f - card.f24) * 0.08f;
            if (card.f24 < 5.0f) card.f29 = (15.0f - card.f25) * 0.15f;
        }
    }
}

// These targets equal the pose place_closed sets at once, so a closing card ends up where a closed
// one is pinned.
void ease_closing(c_med& card) {
    const float y = card.y;
    // f8 falls by 2 per update and stops at -13, the closed value.
    card.f8 -= 2.0f;
    if (card.f8 < -13.0f) card.f8 = -13.0f;
    card.f3 = (y + 6.0f - card.f6) * 0.2f;
    card.f1 = (y - 1.0f - card.f19) * 0.1f;
    card.f9 = (y - 12.0f - card.f5) * 0.15f;
    card.f4 += 2.0f;
    if (card.f4 > 10.0f) card.f4 = 10.0f;
    card.f2 = (10.0f - card.f7) * 0.1f;
    card.f10 = (y + 34.0f - card.f11) * 0.1f;
    card.f12 = (y + 43.0f - card.f16) * 0.1f;
    card.f14 = (y + 28.0f - card.f15) * 0.1f;
    card.f17 = (y + 54.0f - card.f18) * 0.2f;
    card.f26 = (31.0f - card.f22) * 0.2f;
    card.f27 = (26.0f - card.f23) * 0.2f;
    card.f28 = (49.0f - card.f24) * 0.2f;
    card.f29 = (0.0f - card.f25) * 0.3f;
}

// Runs on every update while closed, so the parts follow y, for example during a slide-out.
void place_closed(c_med& card) {
    const float y = card.y;
    card.f8 = -13.0f;
    card.f6 = y + 6.0f;
    card.f7 = 10.0f;
    card.f19 = y - 1.0f;
    card.f5 = y - 12.0f;
    card.f4 = 10.0f;
    card.f11 = y + 34.0f;
    card.f16 = y + 43.0f;
    card.f15 = y + 28.0f;
    card.f18 = y + 54.0f;
    card.f22 = 31.0f;
    card.f23 = 26.0f;
    card.f24 = 49.0f;
    card.f25 = 0.0f;
}

void animate_parts(c_med& card) {
    if (card.state == k_card_open) {
        ease_open(card);
    } else if (card.state == k_card_closing) {
        ease_closing(card);
    } else if (card.state == k_card_closed) {
        place_closed(card);
    }
}

// The ease_ functions only set steps; adding them here makes each part cover its set fraction of
// the gap per update, and x moves by the step toward its target.
void integrate_parts(c_med& card) {
    card.f6 += card.f3;
    card.f7 += card.f2;
    card.f19 += card.f1;
    card.f5 += card.f9;
    card.f11 += card.f10;
    card.f16 += card.f12;
    card.f15 += card.f14;
    card.f18 += card.f17;
    card.f22 += card.f26;
    card.f23 += card.f27;
    card.f24 += card.f28;
    card.f25 += card.f29;
    card.x += card.f21;
}

}  // namespace

void behave_save_slot_widget(c_med& card) {
    slide_card_in(card);
    slide_card_out(card);
    // Read once, after the slides. A phase change made later in this update reaches cards updated
    // after this one, and this card only on its next update.
    const int phase = slot_list_phase;
    // Runs before turn_carousel, so a new card's target is its own x before take_next_place
    // compares it.
    count_card_age(card);
    turn_carousel(card, phase);
    // Runs after the turn and before the step below, so a wrapped card gets a zero step and stays
    // at 330.
    wrap_round(card);
    // The step is a fifth of the gap. For a card at 230 aiming at 63, the first step is (63 - 230)
    // × 0.2 = -33.4.
    card.f21 = (card.f20 - card.x) * 0.2f;
    step_summary(card);
    centre_names(card);
    animate_parts(card);
    integrate_parts(card);
    // i22 cycles 0..5 as the frame of the two player sprites.
    if (anim_clock_6 == 0) card.i22 = (card.i22 + 1) % 6;
}

// ---- Drawing --------------------------------------------------------------------------------------
namespace {

using CardRow = MenuDrawRow<c_med>;

// ---- Readers: the card's own numbers as its rows combine them ----
float card_x(const c_med& c) { return c.x; }
float card_y(const c_med& c) { return c.y; }
float x_plus_f24(const c_med& c) { return c.x + c.f24; }
float x_minus_f24(const c_med& c) { return c.x - c.f24; }
// Closed, this gives (y - 1) - 13 + 0 - 10 = y - 24. When a used slot opens, f4 eases to 0 and f25
// toward 15, so the lower wing drops.
float lower_wing_y(const c_med& c) { return c.f19 + c.f8 + c.f25 - c.f4; }
float upper_wing_y(const c_med& c) { return c.f19 + c.f8 - c.f4; }
float f19_f8(const c_med& c) { return c.f19 + c.f8; }
float x_plus_f23(const c_med& c) { return c.x + c.f23; }
float x_minus_f23(const c_med& c) { return c.x - c.f23; }
float x_plus_2f23(const c_med& c) { return c.x + 2.0f * c.f23; }
float x_minus_2f23(const c_med& c) { return c.x - 2.0f * c.f23; }
float x_plus_3_5f23(const c_med& c) { return c.x + 3.5f * c.f23; }
float x_minus_3_5f23(const c_med& c) { return c.x - 3.5f * c.f23; }
float f15_f8(const c_med& c) { return c.f15 + c.f8; }
// The two hinges lean out as the lower part drops below y + 48.
float x_minus_hinge(const c_med& c) { return c.x - (c.f18 - (c.y + 48.0f)) / 6.0f; }
// Closed, f18 = y + 54 gives a lean of (54 - 48) / 6 = 1 pixel. Open, f18 eases toward y + 101,
// giving a lean of 53 / 6 ≈ 8.8.
float x_plus_hinge(const c_med& c) { return c.x + (c.f18 - (c.y + 48.0f)) / 6.0f; }
float f18_f8(const c_med& c) { return c.f18 + c.f8; }
float x_plus_f22(const c_med& c) { return c.x + c.f22; }
float x_minus_f22(const c_med& c) { return c.x - c.f22; }
float twice_f8_f19(const c_med& c) { return 2.0f * c.f8 + c.f19; }
float f16_f8(const c_med& c) { return c.f16 + c.f8; }
float y_f8(const c_med& c) { return c.y + c.f8; }
float x_minus_f7(const c_med& c) { return c.x - c.f7; }
float x_plus_f7(const c_med& c) { return c.x + c.f7; }
float x_plus_f4(const c_med& c) { return c.x + c.f4; }
float x_minus_f4(const c_med& c) { return c.x - c.f4; }
float f5_f8(const c_med& c) { return c.f5 + c.f8; }
float f11_f8(const c_med& c) { return c.f11 + c.f8; }
float f6_f8(const c_med& c) { return c.f6 + c.f8; }

// Frame readers for the rows whose frame follows one of the card's counters.
int i18(const c_med& c) { return c.i18; }
int i19(const c_med& c) { return c.i19; }
int i20(const c_med& c) { return c.i20; }
int i22(const c_med& c) { return c.i22; }

// The look icons: look 0 shows frame 3, look 1 frame 2, look 2 frame 4.
int look_icon(int variant) {
    static constexpr std::array<int, 3> k_look_icon = {3, 2, 4};
    // Any other look gives -1.
    return variant >= 0 && variant < 3 ? k_look_icon[static_cast<size_t>(variant)] : -1;
}
int p1_look_icon(const c_med&) { return look_icon(p1_sheet_variant); }
int p2_look_icon(const c_med&) { return look_icon(p2_sheet_variant); }
// Anything but easy or normal reads as 2. difficulty_shown draws this row only for easy, normal or
// hard, so there 2 stands for hard.
int difficulty_mark(const c_med&) {
    if (difficulty == u"easy") return 0;
    if (difficulty == u"normal") return 1;
    return 2;
}

// ---- Conditions ----
bool centre_band(const c_med& c) { return c.i6 == 1; }
bool online_slot(const c_med&) { return slot_is_netplay == 1; }
bool local_slot(const c_med&) { return slot_is_netplay != 1; }
// Whether a save exists is read from any_save_exists directly, not from the card's i1 copy.
bool used_and_open(const c_med& c) { return c.state == k_card_open && any_save_exists == 1; }
bool two_players(const c_med&) { return player_count == 2; }
// On an open used card the reveal follows the timer: counts from 51, players and looks from 81,
// markers from 101. An open card with no save shows its empty mark from 51.
bool markers_shown(const c_med& c) { return slot_menu_timer > 100 && used_and_open(c); }
bool p2_markers_shown(const c_med& c) { return markers_shown(c) && two_players(c); }
bool players_shown(const c_med& c) { return slot_menu_timer > 80 && used_and_open(c); }
bool p2_players_shown(const c_med& c) { return players_shown(c) && two_players(c); }
bool looks_shown(const c_med& c) { return players_shown(c) && local_slot(c); }
bool p2_looks_shown(const c_med& c) { return looks_shown(c) && two_players(c); }
bool empty_shown(const c_med& c) {
    return slot_menu_timer > 50 && c.state == k_card_open && any_save_exists != 1;
}
bool counts_shown(const c_med& c) { return slot_menu_timer > 50 && used_and_open(c); }
bool p2_count_shown(const c_med& c) { return counts_shown(c) && two_players(c); }
bool difficulty_shown(const c_med& c) {
    // The difficulty mark also waits until i18 has counted up to 2.
    return counts_shown(c) && c.i18 >= 2 && (difficulty == u"easy" || difficulty == u"normal" || difficulty == u"hard");
}

// The card from back to front.
const CardRow k_card_rows[] = {
    {.image = &img_slot_atlas_1, .x = {0}, .y = {-18, card_y}, .when = centre_band},
    {.image = &img_slot_atlas2_4, .x = {5}, .y = {-67, card_y}, .when = centre_band},
    {.image = &img_slot_atlas_24, .x = {-1, x_plus_f24}, .y = {71, lower_wing_y}},
    {.image = &img_slot_atlas_25, .x = {138, x_minus_f24}, .y = {71, lower_wing_y}},
    {.image = &img_slot_atlas_18, .x = {-1, x_plus_f24}, .y = {21, upper_wing_y}},
    {.image = &img_slot_atlas_19, .x = {138, x_minus_f24}, .y = {21, upper_wing_y}},
    {.image = &img_slot_atlas2_5, .frame = {0, i20}, .x = {4, card_x}, .y = {62, card_y}, .when = markers_shown},
    {.image = &img_slot_atlas2_6, .frame = {0, i20}, .x = {146, card_x}, .y = {62, card_y}, .when = p2_markers_shown},
    {.image = &img_slot_atlas_26, .x = {64, card_x}, .y = {28, f19_f8}},
    {.image = &img_slot_atlas_21, .x = {52, x_plus_f23}, .y = {11, f15_f8}},
    {.image = &img_slot_atlas_23, .x = {111, x_minus_f23}, .y = {11, f15_f8}},
    {.image = &img_slot_atlas_20, .x = {5, x_plus_2f23}, .y = {11, f15_f8}, .when = local_slot},
    {.image = &img_slot_atlas_27, .x = {13, x_plus_2f23}, .y = {11, f15_f8}, .when = online_slot},
    {.image = &img_slot_atlas_20, .x = {-34, x_plus_3_5f23}, .y = {11, f15_f8}, .when = online_slot},
    {.image = &img_slot_atlas_22, .x = {148, x_minus_2f23}, .y = {11, f15_f8}, .when = local_slot},
    {.image = &img_slot_atlas_28, .x = {147, x_minus_2f23}, .y = {11, f15_f8}, .when = online_slot},
    {.image = &img_slot_atlas_22, .x = {187, x_minus_3_5f23}, .y = {11, f15_f8}, .when = online_slot},
    {.image = &img_slot_atlas_16, .x = {63, x_minus_hinge}, .y = {0, f18_f8}},
    {.image = &img_slot_atlas_17, .x = {113, x_plus_hinge}, .y = {0, f18_f8}},
    {.image = &img_slot_atlas_15, .x = {59, card_x}, .y = {0, f15_f8}},
    {.image = &img_slot_atlas_11, .x = {24, x_plus_f22}, .y = {28, f15_f8}},
    {.image = &img_slot_atlas_12, .x = {130, x_minus_f22}, .y = {28, f15_f8}},
    {.image = &img_slot_atlas_13, .x = {44, card_x}, .y = {38, twice_f8_f19}},
    {.image = &img_slot_atlas_14, .x = {131, card_x}, .y = {38, twice_f8_f19}},
    {.image = &img_slot_atlas_9, .x = {64, card_x}, .y = {0, f16_f8}},
    {.image = &img_slot_atlas_8, .x = {47, card_x}, .y = {0, f19_f8}},
    {.image = &img_slot_atlas_3, .x = {57, card_x}, .y = {-1, y_f8}},
    {.image = &img_slot_atlas_4, .x = {58, x_minus_f7}, .y = {-1, card_y}},
    {.image = &img_slot_atlas_5, .x = {124, x_plus_f7}, .y = {-1, card_y}},
    {.image = &img_slot_atlas_6, .x = {32, x_plus_f4}, .y = {0, f5_f8}},
    {.image = &img_slot_atlas_7, .x = {93, x_minus_f4}, .y = {0, f5_f8}},
    {.image = &img_slot_atlas_10, .x = {81, card_x}, .y = {0, f11_f8}},
    {.image = &img_slot_atlas_2, .x = {37, card_x}, .y = {0, f6_f8}},
    {.image = &img_credits2, .frame = {0, p1_look_icon}, .x = {41, x_plus_2f23}, .y = {21, f15_f8}, .when = looks_shown},
    {.image = &img_credits2, .frame = {0, p2_look_icon}, .x = {160, x_minus_2f23}, .y = {21, f15_f8},
     .when = p2_looks_shown},
    {.image = &img_player_atlas_p1_3, .frame = {0, i22}, .x = {16, card_x}, .y = {81, card_y}, .when = players_shown},
    {.image = &img_player_atlas_p2_3, .frame = {0, i22}, .x = {155, card_x}, .y = {81, card_y},
     .when = p2_players_shown},
    {.image = &img_slot_atlas2_3, .frame = {0, i18}, .x = {73, card_x}, .y = {48, card_y}, .when = empty_shown},
    {.image = &img_slot_atlas2_1, .frame = {0, i18}, .x = {67, card_x}, .y = {42, card_y}, .when = counts_shown},
    {.image = &img_slot_atlas2_2, .frame = {0, i19}, .x = {100, card_x}, .y = {42, card_y}, .when = p2_count_shown},
    {.image = &img_slot_atlas2_7, .frame = {0, difficulty_mark}, .x = {96, card_x}, .y = {67, card_y},
     .when = difficulty_shown},
};

}  // namespace

// Draws the card held by current_actor, and nothing when there is none.
void draw_save_slot_widget() {
    if (current_actor == nullptr) return;
    draw_menu_rows<c_med>(k_card_rows, *current_actor);
}

}  // namespace zv

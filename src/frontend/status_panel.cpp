// The status panel between two stretches of play: for a new game the two yes/no option questions
// (effects blended additively, sprites drawn rotated), then each player's score, lives and weapon
// under the header bar with the coming area's name, sliding in, resting and sliding out.
#include "frontend/status_panel.h"

#include <array>
#include <initializer_list>
#include <memory>

#include "data/globals.h"
#include "frontend/easing.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "shell/game_flow.h"
#include "shell/input_layer.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_key_escape = 27;
constexpr int k_role_host = 1;
constexpr int k_role_client = 2;

// ---- Texts --------------------------------------------------------------------------------------

constexpr int k_highest_score = 999999999;
constexpr int k_digit_zero_frame = 10;

// The digit frame of a character: 1..9 for the digits 1 to 9, 10 for every 0.
int digit_frame(char16_t c) {
    const int digit = static_cast<int>(c) - static_cast<int>(u'0');
    return digit == 0 ? k_digit_zero_frame : digit;
}

// The zeros put before a score so that it always shows nine digits.
struct ScorePadding {
    int from;
    const char16_t* zeros;
};
constexpr std::array<ScorePadding, 9> k_score_padding = {{
    {100000000, u""},
    {10000000, u"0"},
    {1000000, u"00"},
    {100000, u"000"},
    {10000, u"0000"},
    {1000, u"00000"},
    {100, u"000000"},
    {10, u"0000000"},
    {-2147483647 - 1, u"00000000"},
}};

template <std::size_t N>
void fill_digits(const String& text, std::array<int, N>& digits) {
    for (std::size_t i = 0; i < N; ++i) digits[i] = i < text.size() ? digit_frame(text[i]) : k_digit_zero_frame;
}

}  // namespace

void build_score_text(int& score, String& text, std::array<int, 9>& digits) {
    if (score > k_highest_score) score = k_highest_score;
    for (const ScorePadding& padding : k_score_padding) {
        if (score < padding.from) continue;
        text = String(padding.zeros) + str_int(score);
        break;
    }
    fill_digits(text, digits);
}

namespace {

void build_lives_text(int lives, String& text, std::array<int, 2>& digits) {
    text = lives < 10 ? u"0" + str_int(lives) : str_int(lives);
    fill_digits(text, digits);
}

void build_texts(c_sov& panel) {
    build_score_text(p1_score, panel.p1_score_text, panel.p1_score_digits);
    build_score_text(p2_score, panel.p2_score_text, panel.p2_score_digits);
    build_lives_text(p1_lives, panel.p1_lives_text, panel.p1_lives_digits);
    build_lives_text(p2_lives, panel.p2_lives_text, panel.p2_lives_digits);
}

// ---- The option toggles ---------------------------------------------------------------------------

constexpr int k_toggle_slide = 14;
constexpr int k_toggle_out = -280;  // from the panel's left edge
constexpr int k_rows_slide_out_frames = 40;
constexpr int k_toggles_hidden_frames = 110;
constexpr int k_glow_top = 5;

// Toggle steps.
constexpr int k_step_row1_in = 0;
constexpr int k_step_row1_choose = 1;
constexpr int k_step_row2_in = 2;
constexpr int k_step_row2_choose = 3;
constexpr int k_step_row2_back = -1;
constexpr int k_step_answered = 4;
constexpr int k_step_rows_out = 5;

void play_landing_sound() { play_sfx(snd_menu2, sfx_channel_6, 0); }
void play_confirm_sound() { play_sfx(snd_menu, sfx_channel_11, 0); }

bool fresh(int hold_count) { return hold_count == 1; }
bool escape_pressed() { return key_hit(k_key_escape) > 0; }
bool two_players_here() { return player_count == 2 && netplay_active == 0; }

// The rows' slides and the steps they end in.
void slide_toggle_rows(c_sov& panel) {
    if (panel.toggle_step == k_step_row1_in) {
        panel.toggle1_x += k_toggle_slide;
        additive_effects = 1;
        alt_sprites = 1;
        if (panel.toggle1_x > 0) {
            panel.toggle_step = k_step_row1_choose;
            panel.toggle1_x = 0;
            play_landing_sound();
        }
    }
    if (panel.toggle_step == k_step_row2_in) {
        panel.toggle2_x += k_toggle_slide;
        if (panel.toggle2_x > 0) {
            panel.toggle2_x = 0;
            panel.toggle_step = k_step_row2_choose;
            play_landing_sound();
        }
    }
    if (panel.toggle_step == k_step_row2_back) {
        panel.toggle2_x -= k_toggle_slide;
        if (static_cast<float>(panel.toggle2_x) < panel.left_x + k_toggle_out) {
            panel.toggle2_x = static_cast<int>(panel.left_x + k_toggle_out);
            panel.toggle_step = k_step_row1_choose;
            play_landing_sound();
        }
    }
    if (panel.toggle_step >= k_step_answered) {
        ++panel.toggle_exit_frames;
        if (panel.toggle_exit_frames == k_rows_slide_out_frames) panel.toggle_step = k_step_rows_out;
        if (panel.toggle_exit_frames == k_toggles_hidden_frames) panel.visible = false;
    }
}

// The brackets of the chosen answer brighten a step, those of the other one dim.
void step_glows(int option, int& no_glow, int& yes_glow) {
    int& brighter = option == 0 ? no_glow : yes_glow;
    int& dimmer = option == 0 ? yes_glow : no_glow;
    if (brighter < k_glow_top) ++brighter;
    if (dimmer > 0) --dimmer;
}

// Player 1 answers the questions (offline, and on the online host for both machines).
void answer_toggles(c_sov& panel, int s) {
    const bool pad = p1_input_device > 1;
    const bool right = fresh(held_p1_key_right) || (fresh(held_p1_pad_right) && pad);
    const bool left = fresh(held_p1_key_left) || (fresh(held_p1_pad_left) && pad);
    if (right) {
        if (s == k_step_row1_choose && additive_effects == 1) additive_effects = 0;
        if (s == k_step_row2_choose && alt_sprites == 1) alt_sprites = 0;
    }
    if (left) {
        if (s == k_step_row1_choose && additive_effects == 0) additive_effects = 1;
        if (s == k_step_row2_choose && alt_sprites == 0) alt_sprites = 1;
    }
    if (fresh(held_p1_key_pause) || fresh(held_p1_pad_pause)) {
        if (s == k_step_row1_choose) {
            panel.toggle_step = k_step_row2_in;
            play_confirm_sound();
            panel_row1_confirmed = 1;
        }
        if (panel.toggle_step == k_step_row2_choose) {
            panel.toggle_step = k_step_answered;
            play_confirm_sound();
            panel_row2_confirmed = 1;
        }
    }
    const bool back = escape_pressed() || fresh(held_p1_pad_jump) || (fresh(held_p2_pad_jump) && two_players_here());
    if (back && panel.toggle_step == k_step_row2_choose) panel.toggle_step = k_step_row2_back;
}

// The online client follows the host's confirmations.
void follow_host_toggles(c_sov& panel) {
    if (netplay_in_packet.peek_u8(k_packet_panel_row1_confirmed) == 1 && panel.toggle_step == k_step_row1_choose) {
        panel.toggle_step = k_step_row2_in;
        play_confirm_sound();
        panel_row1_confirmed = 1;
    }
    if (netplay_in_packet.peek_u8(k_packet_panel_row2_confirmed) == 1 && panel.toggle_step == k_step_row2_choose) {
        panel.toggle_step = k_step_answered;
        play_confirm_sound();
        panel_row2_confirmed = 1;
    }
}

void run_toggles(c_sov& panel) {
    slide_toggle_rows(panel);
    const int s = panel.toggle_step;
    if (s == k_step_rows_out) {
        panel.toggle1_x -= k_toggle_slide;
        panel.toggle2_x -= k_toggle_slide;
    }
    if (anim_clock_4 == 0) panel.cursor_frame = (panel.cursor_frame + 1) % 4;
    if (panel.glow_tick == 0) {
        step_glows(additive_effects, panel.no1_glow, panel.yes1_glow);
        step_glows(alt_sprites, panel.no2_glow, panel.yes2_glow);
    }
    if (netplay_active == 1 && netplay_role == k_role_client)
        follow_host_toggles(panel);
    else
        answer_toggles(panel, s);
}

// ---- The timeline -------------------------------------------------------------------------------

constexpr float k_ease = 0.1f;

// Eases a position a tenth of the way to its target; the step float keeps the step added.
void ease(float& position, float* step, float target) {
    float unkept = 0.0f;
    ease_toward(position, step != nullptr ? *step : unkept, target, k_ease);
}

// The ten header-bar pieces: where each one's y and step float lie in `bar_y` (the sixth piece
// has no step float), and after which frame it drops in and, counted from the end frame, leaves.
struct BarPiece {
    int y_index;
    int step_index;
    int in_after;
    int out_after_end;
};
constexpr std::array<BarPiece, 10> k_bar_pieces = {{
    {0, 1, 10, 20},
    {2, 3, 15, 23},
    {4, 5, 20, 26},
    {6, 7, 25, 29},
    {8, 9, 35, 32},
    {10, -1, 30, 35},
    {11, 12, 25, 29},
    {13, 14, 20, 26},
    {15, 16, 15, 23},
    {17, 18, 10, 20},
}};
constexpr float k_bar_in = -12.0f;   // from top_y
constexpr float k_bar_out = -75.0f;

// The sliding columns: the position and its step float, after which frame it slides in to
// left_x + in_offset and, counted from the end frame, back out to left_x + out_offset.
struct ColumnSlide {
    float c_sov::*position;
    float c_sov::*step;
    int in_after;
    float in_offset;
    int out_after_end;
    float out_offset;
};
const std::array<ColumnSlide, 7> k_column_slides = {{
    {&c_sov::heading_x, &c_sov::heading_x_step, 100, 20.0f, 15, -130.0f},
    {&c_sov::score_label_x, &c_sov::score_label_x_step, 115, 1.0f, 10, -94.0f},
    {&c_sov::score_box_x, &c_sov::score_box_x_step, 115, 64.0f, 10, -94.0f},
    {&c_sov::lives_label_x, &c_sov::lives_label_x_step, 130, 1.0f, 5, -94.0f},
    {&c_sov::lives_box_x, &c_sov::lives_box_x_step, 130, 64.0f, 5, -94.0f},
    {&c_sov::weapon_label_x, &c_sov::weapon_label_x_step, 145, 1.0f, 0, -94.0f},
    {&c_sov::weapon_box_x, &c_sov::weapon_box_x_step, 145, 64.0f, 0, -94.0f},
}};

void move_panel_elements(c_sov& panel) {
    const int t = panel.state;
    const int end = panel.end_frame;
    for (const BarPiece& piece : k_bar_pieces) {
        float& y = panel.bar_y[static_cast<std::size_t>(piece.y_index)];
        float* step = piece.step_index < 0 ? nullptr : &panel.bar_y[static_cast<std::size_t>(piece.step_index)];
        if (t > piece.in_after && t < end) ease(y, step, panel.top_y + k_bar_in);
        if (t > end + piece.out_after_end) ease(y, step, panel.top_y + k_bar_out);
    }
    for (const ColumnSlide& column : k_column_slides) {
        float& x = panel.*column.position;
        if (t > column.in_after && t < end) ease(x, &(panel.*column.step), panel.left_x + column.in_offset);
        if (t > end + column.out_after_end) ease(x, &(panel.*column.step), panel.left_x + column.out_offset);
    }
}

// ---- Skipping -------------------------------------------------------------------------------------

constexpr int k_skip_after = 180;
constexpr int k_done_after_end = 70;

bool any_fresh(std::initializer_list<int> holds) {
    for (int hold : holds)
        if (fresh(hold)) return true;
    return false;
}

bool skip_pressed() {
    if (any_fresh({held_p1_key_pause, held_p1_key_fire, held_p1_key_jump, held_p1_key_charge, held_p1_pad_pause,
                   held_p1_pad_fire, held_p1_pad_jump, held_p1_pad_charge}) ||
        escape_pressed())
        return true;
    return two_players_here() && any_fresh({held_p2_key_pause, held_p2_key_fire, held_p2_key_jump, held_p2_key_charge,
                                            held_p2_pad_pause, held_p2_pad_fire, held_p2_pad_jump, held_p2_pad_charge});
}

// ---- Drawing the toggles --------------------------------------------------------------------------

using PanelNumber = int (*)(const c_sov&);
using PanelTest = bool (*)(const c_sov&);

bool always(const c_sov&) { return true; }

// One sprite of a question row: x = x_base + x_sign * the row's slide, y = top_y + dy.
struct ToggleSprite {
    const std::shared_ptr<c_Image>* image;
    PanelNumber frame;
    int x_base;
    int x_sign;
    int row;  // 1 or 2
    int dy;
    PanelTest when;
};

const std::array<ToggleSprite, 16> k_toggle_sprites = {{
    // The effects question.
    {&img_mess16, [](const c_sov&) { return 1; }, 0, 1, 1, 4, always},
    {&img_mess17, [](const c_sov&) { return 0; }, 137, -1, 1, 4, always},
    {&img_mess4, [](const c_sov& p) { return p.cursor_frame + 8; }, 153, -1, 1, 91,
     [](const c_sov&) { return additive_effects == 1; }},
    {&img_mess4, [](const c_sov& p) { return p.cursor_frame + 12; }, 209, -1, 1, 91,
     [](const c_sov&) { return additive_effects == 0; }},
    {&img_status5, [](const c_sov& p) { return p.yes1_glow; }, 140, -1, 1, 91, always},
    {&img_status5, [](const c_sov& p) { return p.yes1_glow + 6; }, 177, -1, 1, 91, always},
    {&img_status5, [](const c_sov& p) { return p.no1_glow; }, 199, -1, 1, 91, always},
    {&img_status5, [](const c_sov& p) { return p.no1_glow + 6; }, 236, -1, 1, 91, always},
    // The rotation question.
    {&img_mess16, [](const c_sov&) { return 0; }, 0, 1, 2, 118, always},
    {&img_mess17, [](const c_sov&) { return 0; }, 137, -1, 2, 118, always},
    {&img_mess4, [](const c_sov& p) { return p.cursor_frame + 8; }, 153, -1, 2, 205,
     [](const c_sov&) { return alt_sprites == 1; }},
    {&img_mess4, [](const c_sov& p) { return p.cursor_frame + 12; }, 209, -1, 2, 205,
     [](const c_sov&) { return alt_sprites == 0; }},
    {&img_status5, [](const c_sov& p) { return p.yes2_glow; }, 140, -1, 2, 205, always},
    {&img_status5, [](const c_sov& p) { return p.yes2_glow + 6; }, 177, -1, 2, 205, always},
    {&img_status5, [](const c_sov& p) { return p.no2_glow; }, 199, -1, 2, 205, always},
    {&img_status5, [](const c_sov& p) { return p.no2_glow + 6; }, 236, -1, 2, 205, always},
}};

// ---- Drawing the panel ----------------------------------------------------------------------------

// img_status frames.
constexpr int k_heading_p1 = 0;
constexpr int k_heading_p2 = 1;
constexpr int k_score_box = 5;
constexpr int k_small_box = 6;
constexpr float k_heading_dy = 80.0f;
constexpr float k_heading_p2_mirror = 202.0f;
// Player 2's boxes mirror player 1's: box x = mirror - label x, caption x = mirror - box x.
constexpr float k_row_mirror = 227.0f;

// The rapid-fire marks drawn after the weapon picture of a player who fires rapidly.
constexpr int k_rapid_mark_frame = 6;
constexpr int k_rapid_tail_frame = 5;

struct PlayerNumbers {
    const std::array<int, 9>* score_digits;
    const std::array<int, 2>* lives_digits;
    int lives;
    int weapon;
    int weapon_upgraded;
};

PlayerNumbers player_numbers(const c_sov& panel, int player) {
    if (player == 1) return {&panel.p1_score_digits, &panel.p1_lives_digits, p1_lives, p1_weapon, p1_weapon_upgraded};
    return {&panel.p2_score_digits, &panel.p2_lives_digits, p2_lives, p2_weapon, p2_weapon_upgraded};
}

// What a row's box holds between its icon and its caption.
using BoxContents = void (*)(const PlayerNumbers& player, float box_x, float row_y);

// Digits stand 7 pixels apart, 12 below the row's top.
template <std::size_t N>
void draw_digits(const std::array<int, N>& digits, float first_x, float row_y) {
    for (std::size_t i = 0; i < N; ++i) draw_image_frame(img_buttons9, first_x + 7.0f * static_cast<float>(i), row_y + 12.0f, digits[i]);
}

void draw_score_digits(const PlayerNumbers& player, float box_x, float row_y) { draw_digits(*player.score_digits, box_x + 20.0f, row_y); }
void draw_lives_digits(const PlayerNumbers& player, float box_x, float row_y) { draw_digits(*player.lives_digits, box_x + 30.0f, row_y); }

// The weapon carried into the next area; a player without lives carries none.
void draw_weapon(const PlayerNumbers& player, float box_x, float row_y) {
    if (player.lives <= 0) return;
    const float y = row_y + 6.0f;
    if (player.weapon_upgraded == 0) {
        draw_image_frame(img_status2, box_x + 26.0f, y, player.weapon - 1);
    } else if (player.weapon_upgraded == 1) {
        draw_image_frame(img_status2, box_x + 15.0f, y, player.weapon - 1);
        draw_image_frame(img_status2, box_x + 25.0f, y, k_rapid_mark_frame);
        draw_image_frame(img_status2, box_x + 35.0f, y, k_rapid_tail_frame);
    }
}

// A row of the panel: its top, its box and caption frames, the two sliding columns and the box's
// contents.
struct PanelRow {
    float dy;
    int box_frame;
    int caption_frame;
    float c_sov::*box_x;
    float c_sov::*label_x;
    BoxContents contents;
};
const std::array<PanelRow, 3> k_panel_rows = {{
    {103.0f, k_score_box, 2, &c_sov::score_box_x, &c_sov::score_label_x, draw_score_digits},
    {126.0f, k_small_box, 3, &c_sov::lives_box_x, &c_sov::lives_label_x, draw_lives_digits},
    {149.0f, k_small_box, 4, &c_sov::weapon_box_x, &c_sov::weapon_label_x, draw_weapon},
}};

void draw_row(const c_sov& panel, const PanelRow& row, int player) {
    const float y = panel.top_y + row.dy;
    const float box_x = player == 1 ? panel.*row.box_x : k_row_mirror - panel.*row.label_x;
    const float caption_x = player == 1 ? panel.*row.label_x : k_row_mirror - panel.*row.box_x;
    draw_image_frame(img_status, box_x, y, row.box_frame);
    draw_image_frame(img_inter_atlas_12, box_x + 1.0f, y + 5.0f, panel.blink_frame);
    row.contents(player_numbers(panel, player), box_x, y);
    draw_image_frame(img_status, caption_x, y, row.caption_frame);
}

// The header bar: the left cap, eight middle pieces 16 apart, the right cap.
struct BarSprite {
    int piece;  // index into k_bar_pieces
    float dx;   // from left_x
    int frame;
};
constexpr std::array<BarSprite, 10> k_bar_sprites = {{
    {0, 78.0f, 0},
    {1, 95.0f, 1},
    {2, 111.0f, 1},
    {3, 127.0f, 1},
    {4, 143.0f, 1},
    {5, 159.0f, 1},
    {6, 175.0f, 1},
    {7, 191.0f, 1},
    {8, 207.0f, 1},
    {9, 224.0f, 2},
}};

// The area name's backing colour, by the panel's frame: it warms up as the name arrives and cools
// down again as it leaves. A row holds over (in_from, in_to] and (end + out_from, end + out_to];
// the last row runs to the end frame itself.
struct NameColour {
    int r, g, b;
    int in_from, in_to;
    int out_from, out_to;  // counted from the end frame; both 0 for none
};
constexpr int k_to_end = -1;
constexpr std::array<NameColour, 5> k_name_colours = {{
    {64, 44, 0, 100, 105, 15, 20},
    {124, 8, 0, 105, 110, 10, 15},
    {216, 40, 0, 110, 115, 5, 10},
    {252, 152, 56, 115, 120, 0, 5},
    {240, 188, 60, 120, k_to_end, 0, 0},
}};
constexpr int k_name_from = 100;
constexpr int k_name_until_after_end = 20;
constexpr float k_name_dx = 88.0f;
constexpr float k_name_y = 28.0f;
constexpr float k_name_w = 143.0f;
constexpr float k_name_h = 23.0f;

const NameColour* name_colour(int t, int end) {
    for (const NameColour& c : k_name_colours) {
        const int in_to = c.in_to == k_to_end ? end : c.in_to;
        if (t > c.in_from && t <= in_to) return &c;
        if (c.out_to != c.out_from && t > end + c.out_from && t <= end + c.out_to) return &c;
    }
    return nullptr;
}

}  // namespace

void c_sov::update() {
    if (!current_status_panel) return;
    c_sov& panel = *current_status_panel;
    camera_x = 0.0f;
    camera_y = 0.0f;
    if (panel.state == 0) {
        fw_stop_channel(music_channel);
        build_texts(panel);
    }
    if (panel.visible) run_toggles(panel);
    if (!panel.visible) ++panel.state;
    move_panel_elements(panel);
    panel.glow_tick = (panel.glow_tick + 1) % 2;
    if (panel.glow_tick == 0) panel.blink_frame = (panel.blink_frame + 1) % 8;
    if (panel.state > k_skip_after && panel.state < panel.end_frame && skip_pressed()) panel.state = panel.end_frame;
    if (panel.state > panel.end_frame + k_done_after_end) panel.done = 1;
}

void c_sov::draw_toggles() {
    const c_sov& panel = *current_status_panel;
    if (!panel.visible) return;
    for (const ToggleSprite& s : k_toggle_sprites) {
        if (!s.when(panel)) continue;
        const int slide = s.row == 1 ? panel.toggle1_x : panel.toggle2_x;
        draw_image_frame(*s.image, static_cast<float>(s.x_base + s.x_sign * slide), panel.top_y + static_cast<float>(s.dy),
                         s.frame(panel));
    }
}

void c_sov::draw_panel() {
    const c_sov& panel = *current_status_panel;
    const float y0 = panel.top_y;
    const bool two = player_count == 2;
    const int players = two ? 2 : 1;

    draw_image_frame(img_status, panel.heading_x, y0 + k_heading_dy, k_heading_p1);
    if (two) draw_image_frame(img_status, k_heading_p2_mirror - panel.heading_x, y0 + k_heading_dy, k_heading_p2);
    for (const PanelRow& row : k_panel_rows)
        for (int player = 1; player <= players; ++player) draw_row(panel, row, player);

    for (const BarSprite& s : k_bar_sprites)
        draw_image_frame(img_inter_atlas_26, panel.left_x + s.dx,
                         panel.bar_y[static_cast<std::size_t>(k_bar_pieces[static_cast<std::size_t>(s.piece)].y_index)], s.frame);

    const int t = panel.state;
    const NameColour* colour = name_colour(t, panel.end_frame);
    if (colour && t > k_name_from && t <= panel.end_frame + k_name_until_after_end) {
        fw_set_color(static_cast<float>(colour->r), static_cast<float>(colour->g), static_cast<float>(colour->b));
        fw_draw_rect(panel.left_x + k_name_dx, k_name_y, k_name_w, k_name_h);
        fw_set_color(255.0f, 255.0f, 255.0f);
        draw_image_frame(img_status4, panel.left_x + k_name_dx, k_name_y, current_area - 1);
    }
}

void draw_status_panels() {
    if (!status_panel_list) return;
    for (const std::shared_ptr<c_sov>& panel : *status_panel_list) {
        current_status_panel = panel;
        c_sov::draw_toggles();
        c_sov::draw_panel();
    }
}

}  // namespace zv

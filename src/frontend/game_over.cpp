// The game-over screen (mode 0) and the game-end screen after the ending (mode 1). The banner
// slides in, stamps down with a shake, opens, lights its name plate and shows the scores; the
// players continue the area from its start or quit to the title. The game-end screen records the
// hardest difficulty finished, spells out what that unlocks in swirling letters, empties the
// finished game's slot and writes the settings.
#include "frontend/game_over.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "content/save_slots.h"
#include "content/settings.h"
#include "data/globals.h"
#include "frontend/easing.h"
#include "frontend/status_panel.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/sound_channels.h"
#include "shell/sprite_draw.h"
#include "shell/text.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_mode_game_over = 0;
constexpr int k_mode_game_end = 1;

// Phases.
constexpr int k_sliding_in = 0;
constexpr int k_shown = 1;
constexpr int k_closing = 2;
constexpr int k_sliding_out = 3;
constexpr int k_finished = 4;

constexpr float k_slide_step = 8.0f;     // the banner's slide, a pixel count an update
constexpr float k_in_place_x = 1.0f;
constexpr float k_out_of_view_x = -165.0f;

constexpr int k_shake_until = 10;        // shown updates with the shake; the music starts on this one
constexpr int k_open_after = 20;         // shown updates before the banner opens
constexpr int k_choice_after = 110;      // shown updates before the players may choose
constexpr int k_letters_at = 130;        // the shown update on which the letters are spawned
constexpr int k_plate_lit = 2;
constexpr int k_flash_last = 4;
constexpr int k_blink_frames = 8;
constexpr int k_glint_top = 4;
constexpr int k_glint_hold = 8;

// Glint states.
constexpr int k_glint_rising = 0;
constexpr int k_glint_high = 1;
constexpr int k_glint_falling = 2;
constexpr int k_glint_low = 3;


constexpr int k_letter_shot = 441;
constexpr int k_letter_settling = 2;
constexpr float k_letter_radius = 250.0f;
constexpr float k_letter_angle_step = 10.0f;

constexpr int k_handover_continued = 3;
constexpr int k_handover_quit = 4;

// A moving piece of the banner: its position, the float that keeps its last step, and the offsets
// from the banner's base (x from panel_x, y from panel_y) when the banner is closed and when open.
struct BannerPiece {
    float c_gamo::*position;
    float c_gamo::*step;
    float c_gamo::*base;
    float closed;
    float open;
};
constexpr BannerPiece k_banner_pieces[] = {
    {&c_gamo::upper_y, &c_gamo::upper_y_step, &c_gamo::panel_y, 11.0f, -15.0f},
    {&c_gamo::outer_y, &c_gamo::outer_y_step, &c_gamo::panel_y, 14.0f, 17.0f},
    {&c_gamo::outer_x, &c_gamo::outer_x_step, &c_gamo::panel_x, -4.0f, -7.0f},
    {&c_gamo::lower_y, &c_gamo::lower_y_step, &c_gamo::panel_y, 32.0f, 53.0f},
    {&c_gamo::bar1_y, &c_gamo::bar1_y_step, &c_gamo::panel_y, 22.0f, 29.0f},
    {&c_gamo::bar1_x, &c_gamo::bar1_x_step, &c_gamo::panel_x, 38.0f, 26.0f},
    {&c_gamo::bar2_y, &c_gamo::bar2_y_step, &c_gamo::panel_y, 11.0f, 45.0f},
    {&c_gamo::bar2_x, &c_gamo::bar2_x_step, &c_gamo::panel_x, 45.0f, 14.0f},
    {&c_gamo::plate_y, &c_gamo::plate_y_step, &c_gamo::panel_y, 3.0f, -16.0f},
    {&c_gamo::plate_x, &c_gamo::plate_x_step, &c_gamo::panel_x, 55.0f, 14.0f},
};
constexpr float k_opening_ease = 0.1f;
constexpr float k_closing_ease = 0.3f;
constexpr float k_plate_closed_dx = 55.0f;
constexpr float k_plate_open_dx = 14.0f;

// The pieces that slide with the banner keep their closed offsets from it.
void follow_banner(c_gamo& s) {
    for (const BannerPiece& piece : k_banner_pieces)
        if (piece.base == &c_gamo::panel_x) s.*piece.position = s.panel_x + piece.closed;
}

void ease_banner(c_gamo& s, bool open, float fraction) {
    for (const BannerPiece& piece : k_banner_pieces)
        ease_toward(s.*piece.position, s.*piece.step, s.*piece.base + (open ? piece.open : piece.closed), fraction);
}

// The options and the score row: where they rest when shown, and off to the sides.
struct SidePiece {
    float c_gamo::*position;
    float c_gamo::*step;
    float shown;
    float hidden;
};
constexpr float k_chosen_x = 106.0f;  // the chosen option stands further left
constexpr float k_other_x = 116.0f;
constexpr SidePiece k_score_row[] = {
    {&c_gamo::score_label_x, &c_gamo::score_label_x_step, 1.0f, -94.0f},
    {&c_gamo::score_box_x, &c_gamo::score_box_x_step, 64.0f, -100.0f},
};
// The options' shown places depend on the choice (ease_side_pieces_in); only their hidden ones here.
constexpr SidePiece k_options_hidden[] = {
    {&c_gamo::continue_x, &c_gamo::continue_x_step, 0.0f, -90.0f},
    {&c_gamo::quit_x, &c_gamo::quit_x_step, 0.0f, 330.0f},
};
constexpr float k_side_in_ease = 0.1f;
constexpr float k_side_out_ease = 0.3f;

void ease_side_pieces_in(c_gamo& s) {
    const bool on_continue = s.choice == u"continue";
    ease_toward(s.continue_x, s.continue_x_step, on_continue ? k_chosen_x : k_other_x, k_side_in_ease);
    ease_toward(s.quit_x, s.quit_x_step, on_continue ? k_other_x : k_chosen_x, k_side_in_ease);
    for (const SidePiece& piece : k_score_row) ease_toward(s.*piece.position, s.*piece.step, piece.shown, k_side_in_ease);
}

void ease_side_pieces_out(c_gamo& s) {
    for (const SidePiece& piece : k_options_hidden) ease_toward(s.*piece.position, s.*piece.step, piece.hidden, k_side_out_ease);
    for (const SidePiece& piece : k_score_row) ease_toward(s.*piece.position, s.*piece.step, piece.hidden, k_side_out_ease);
}


// ---- The difficulty record --------------------------------------------------------------------------

// The hardest difficulty finished, after finishing `difficulty` with the record at `best`, and the
// message that announces what it unlocks: 1 the third look and the sound tests, 2 those and the
// hard difficulty, 3 the hard difficulty, 4 the list of hidden sequences. A pair not listed leaves
// the record as it is and shows nothing.
struct RecordRow {
    const char16_t* best;
    const char16_t* finished;
    const char16_t* recorded;
    int message;
};
constexpr RecordRow k_record_rows[] = {
    {u"none", u"easy", u"easy", 1},
    {u"none", u"normal", u"normal", 2},
    {u"none", u"hard", u"hard", 4},
    {u"easy", u"normal", u"normal", 3},
    {u"easy", u"hard", u"hard", 4},
    {u"normal", u"hard", u"hard", 4},
    {u"hard", u"hard", u"hard", 4},
};

void record_difficulty(c_gamo& s) {
    for (const RecordRow& row : k_record_rows) {
        if (best_difficulty != row.best || difficulty != row.finished) continue;
        best_difficulty = row.recorded;
        s.unlock_message = row.message;
        return;
    }
}

void earn(int& achievement) {
    if (achievement == 0) achievement = 1;
}

void record_achievements() {
    if (difficulty == u"easy") earn(ach_beat_easy);
    if (difficulty == u"normal" && ach_beat_normal == 0) {
        earn(ach_beat_easy);
        ach_beat_normal = 1;
    }
    if (difficulty == u"hard") earn(ach_beat_hard);
    if (death_count == 0) earn(ach_beat_no_deaths);
    beat_count += 1;
    if (player_died == 0) ach_beat_alternate = 1;
    if (death_count == 0 && difficulty == u"hard") earn(ach_beat_hard_default);
    if (player_count == 2) {
        earn(ach_beat_coop);
        if (shot_fired == 0) earn(ach_beat_no_shoot);
    }
}

// ---- The letters ------------------------------------------------------------------------------------

// The heights of the letter rows by message.
struct RowHeights {
    int message;
    int y1;
    int y2;
    int y3;
};
constexpr RowHeights k_row_heights[] = {
    {1, 200, 220, 0},
    {2, 190, 224, 207},
    {3, 0, 0, 210},
};

// A row of letters: the messages that spell it, its height (a row field, or a fixed y), its
// letters with a space between words, and the x of every letter. "UNLOCKED" has a ninth place
// after its eight letters, marked '*', which shows frame 16 of the letters.
struct LetterRow {
    std::initializer_list<int> messages;
    int c_gamo::*y_field;
    int y;
    const char* words;
    std::initializer_list<int> x;
};
constexpr char k_ninth_place = '*';
constexpr int k_ninth_place_frame = 16;

const LetterRow k_letter_rows[] = {
    {{1, 2}, &c_gamo::letters_y1, 0, "NEW CHARACTER UNLOCKED*",
     {72, 80, 89, 107, 115, 123, 131, 139, 147, 155, 163, 170, 186, 195, 203, 211, 219, 227, 235, 242, 250}},
    {{1, 2}, &c_gamo::letters_y2, 0, "MUSIC AND SOUND TEST UNLOCKED*",
     {40,  50,  58,  65,  71,  89,  98,  106, 124, 132, 140, 149, 157,
      174, 182, 189, 197, 215, 224, 232, 240, 248, 256, 264, 271, 279}},
    {{2, 3}, &c_gamo::letters_y3, 0, "HARD DIFFICULTY UNLOCKED*",
     {69, 77, 85, 93, 109, 116, 122, 130, 137, 143, 151, 159, 167, 175, 191, 200, 208, 216, 224, 232, 240, 247, 255}},
    {{4}, nullptr, 190, "CHEAT CODES", {120, 128, 136, 143, 151, 167, 175, 183, 191, 198}},
};

int letter_frame(char letter) { return letter == k_ninth_place ? k_ninth_place_frame : letter - 'A'; }

void spawn_letter_row(const c_gamo& s, const LetterRow& row) {
    const int y = row.y_field ? s.*row.y_field : row.y;
    auto x = row.x.begin();
    int k = 0;
    for (const char* c = row.words; *c != '\0' && x != row.x.end(); ++c) {
        if (*c == ' ') continue;
        spawn_enemy_shot(k_letter_shot, *x, y, k_letter_settling, k_letter_radius, 0, 0,
                         k_letter_angle_step * static_cast<float>(k), 0, 0, letter_frame(*c));
        ++x;
        ++k;
    }
}

void spawn_letters(c_gamo& s) {
    for (const RowHeights& heights : k_row_heights) {
        if (heights.message != s.unlock_message) continue;
        if (heights.y1 != 0) s.letters_y1 = heights.y1;
        if (heights.y2 != 0) s.letters_y2 = heights.y2;
        if (heights.y3 != 0) s.letters_y3 = heights.y3;
    }
    for (const LetterRow& row : k_letter_rows)
        for (int message : row.messages)
            if (message == s.unlock_message) spawn_letter_row(s, row);
}

// ---- The game end's lift and the list of hidden sequences -------------------------------------------

// After `after` shown updates, for a message in `messages`, ease the list line (0..4) or, with
// line -1, the lift to `target`, by 0.1.
struct LiftRow {
    std::initializer_list<int> messages;
    int after;
    int line;
    float target;
};
const LiftRow k_lift_rows[] = {
    {{1, 2}, 210, -1, 20.0f},
    {{4}, 190, 0, 204.0f},
    {{4}, 200, 1, 218.0f},
    {{4}, 210, -1, 35.0f},
    {{4}, 220, 2, 232.0f},
    {{4}, 230, 3, 246.0f},
    {{4}, 240, 4, 260.0f},
};
constexpr float k_lift_ease = 0.1f;

void lift_unlock_lines(c_gamo& s) {
    for (const LiftRow& row : k_lift_rows) {
        if (s.phase_frames <= row.after) continue;
        for (int message : row.messages) {
            if (message != s.unlock_message) continue;
            if (row.line < 0) {
                ease_toward(s.lift, s.lift_step, row.target, k_lift_ease);
            } else {
                const size_t at = 2 * static_cast<size_t>(row.line);
                ease_toward(s.list_y[at], s.list_y[at + 1], row.target, k_lift_ease);
            }
        }
    }
}

// ---- The players' choice ----------------------------------------------------------------------------

struct ChoiceKeys {
    const int* key_up;
    const int* pad_up;
    const int* key_down;
    const int* pad_down;
    const int* key_pause;
    const int* pad_pause;
    const int* input_device;
};
const ChoiceKeys k_choice_keys[] = {
    {&held_p1_key_up, &held_p1_pad_up, &held_p1_key_down, &held_p1_pad_down, &held_p1_key_pause, &held_p1_pad_pause,
     &p1_input_device},
    {&held_p2_key_up, &held_p2_pad_up, &held_p2_key_down, &held_p2_pad_down, &held_p2_key_pause, &held_p2_pad_pause,
     &p2_input_device},
};

bool fresh(const int* hold_count) { return *hold_count == 1; }

void take_choice(c_gamo& s, const ChoiceKeys& keys) {
    if (s.phase != k_shown || s.phase_frames <= k_choice_after) return;
    const bool pad = *keys.input_device > 1;
    if (s.mode == k_mode_game_over) {
        if (fresh(keys.key_up) || (fresh(keys.pad_up) && pad)) s.choice = u"continue";
        if (fresh(keys.key_down) || (fresh(keys.pad_down) && pad)) s.choice = u"quit";
    }
    if (!fresh(keys.key_pause) && !fresh(keys.pad_pause)) return;
    // Online, a continue needs the partner: once it has quit, the game cannot go on.
    if (netplay_active == 1 && s.choice == u"continue" && partner_left == 1) {
        cannot_continue = 1;
    } else {
        s.phase = k_closing;
    }
    if (s.phase == k_closing) play_sfx(snd_menu, sfx_channel_11, 0);
    if (s.choice == u"quit") handover_status = k_handover_quit;
}

// ---- One update, step by step -----------------------------------------------------------------------

void step_ticks(c_gamo& s) {
    s.tick2 = (s.tick2 + 1) % 2;
    s.tick3 = (s.tick3 + 1) % 3;
    s.tick4 = (s.tick4 + 1) % 4;
    s.tick5 = (s.tick5 + 1) % 5;
    if (s.mode == k_mode_game_end) camera_y = s.lift;
}

void slide_in(c_gamo& s) {
    fw_stop_channel(music_channel);
    s.panel_x += k_slide_step;
    follow_banner(s);
    if (s.panel_x > k_in_place_x) {
        s.panel_x = k_in_place_x;
        s.phase = k_shown;
        play_sfx(snd_stomp, sfx_channel_1, 0);
    }
}

// The stamp shakes the view for nine updates; the game-over music follows.
void shake_and_music(const c_gamo& s) {
    if (s.phase_frames < k_shake_until) {
        if (s.tick4 > 1) {
            const float shake_x = math_rnd_range(2.0f, 4.0f);
            const float shake_y = math_rnd_range(2.0f, 4.0f);
            camera_x = shake_x;
            camera_y = shake_y;
        } else if (s.tick4 == 1) {
            camera_x = 0.0f;
            camera_y = 0.0f;
        }
    }
    if (s.phase_frames == k_shake_until) {
        camera_x = 0.0f;
        camera_y = 0.0f;
        music_fade = music_fade_full;
        play_sfx(music_gameover, music_channel, 0);
    }
}

void show(c_gamo& s) {
    s.phase_frames += 1;
    if (s.phase_frames == 1) {
        if (s.mode == k_mode_game_end) {
            record_difficulty(s);
            record_achievements();
        }
        build_score_text(p1_score, s.p1_score_text, s.p1_score_digits);
        build_score_text(p2_score, s.p2_score_text, s.p2_score_digits);
    }
    shake_and_music(s);
}

void slide_out(c_gamo& s) {
    s.panel_x -= k_slide_step;
    follow_banner(s);
    ease_side_pieces_out(s);
    if (s.panel_x < k_out_of_view_x) {
        s.panel_x = k_out_of_view_x;
        s.phase = k_finished;
    }
}

void step_flash_and_blink(c_gamo& s) {
    if (s.phase == k_shown && s.tick3 == 0 && s.flash_frame < k_flash_last) s.flash_frame += 1;
    if (s.tick2 == 0) s.blink_frame = (s.blink_frame + 1) % k_blink_frames;
}

void close_banner(c_gamo& s) {
    ease_banner(s, false, k_closing_ease);
    if (s.tick4 == 0 && s.plate_frame > 0) s.plate_frame -= 1;
    if (std::ceil(s.plate_x) == s.panel_x + k_plate_closed_dx) s.phase = k_sliding_out;
}

// The plate lights up once it has arrived in the open banner.
void light_plate(c_gamo& s) {
    const bool arrived = static_cast<float>(trunc_to_int(s.plate_x)) == s.panel_x + k_plate_open_dx;
    if (s.tick4 == 0 && arrived && s.plate_frame < k_plate_lit) s.plate_frame += 1;
}

// The glint over the lit plate rises through its frames, holds, falls back and holds again.
void step_glint(c_gamo& s) {
    if (s.tick5 == 0 && s.plate_frame == k_plate_lit && s.glint_state == k_glint_rising) s.glint_frame += 1;
    switch (s.glint_state) {
        case k_glint_rising:
            if (s.glint_frame >= k_glint_top) s.glint_state = k_glint_high;
            break;
        case k_glint_high:
        case k_glint_low:
            s.glint_hold += 1;
            if (s.glint_hold >= k_glint_hold) {
                s.glint_state = s.glint_state == k_glint_high ? k_glint_falling : k_glint_rising;
                s.glint_hold = 0;
            }
            break;
        case k_glint_falling:
            if (s.tick5 == 0) s.glint_frame -= 1;
            if (s.glint_frame <= 0) s.glint_state = k_glint_low;
            break;
        default:
            break;
    }
}

// ---- Drawing ----------------------------------------------------------------------------------------

// One picture of the banner: image (mode 0, mode 1), frame (plus the plate's frame where asked),
// x = x_offset + x_sign * x_field, y = y_offset + y_field.
struct BannerDraw {
    const std::shared_ptr<c_Image>* image;
    const std::shared_ptr<c_Image>* image_game_end;
    int frame;
    bool plus_plate_frame;
    float c_gamo::*x_field;
    float x_sign;
    float x_offset;
    float c_gamo::*y_field;
    float y_offset;
    bool glint;  // only over the lit plate of a banner not yet closing
};
const BannerDraw k_banner_draws[] = {
    {&img_gamov2, &img_gamov2, 0, false, &c_gamo::panel_x, 1.0f, 114.0f, &c_gamo::upper_y, 0.0f, false},
    {&img_gamov2, &img_gamov2, 2, false, &c_gamo::panel_x, 1.0f, 118.0f, &c_gamo::lower_y, 0.0f, false},
    {&img_gamov2, &img_gamov2, 3, false, &c_gamo::panel_x, -1.0f, 162.0f, &c_gamo::upper_y, 0.0f, false},
    {&img_gamov2, &img_gamov2, 5, false, &c_gamo::panel_x, -1.0f, 158.0f, &c_gamo::lower_y, 0.0f, false},
    {&img_inter_atlas_32, &img_inter_atlas_33, 0, false, &c_gamo::panel_x, 1.0f, 0.0f, &c_gamo::panel_y, 0.0f, false},
    {&img_gamov2, &img_gamov2, 1, false, &c_gamo::outer_x, 1.0f, 0.0f, &c_gamo::outer_y, 0.0f, false},
    {&img_gamov3, &img_gamov3, 0, false, &c_gamo::bar1_x, 1.0f, 0.0f, &c_gamo::bar1_y, 0.0f, false},
    {&img_gamov4, &img_gamov4, 0, true, &c_gamo::plate_x, 1.0f, 0.0f, &c_gamo::plate_y, 0.0f, false},
    {&img_gamov3, &img_gamov3, 1, false, &c_gamo::bar2_x, 1.0f, 0.0f, &c_gamo::bar2_y, 0.0f, false},
    {&img_gamov5, &img_ed_gamov5, 0, false, &c_gamo::panel_x, 1.0f, 1.0f, &c_gamo::panel_y, -12.0f, true},
    {&img_inter_atlas_32, &img_inter_atlas_33, 1, false, &c_gamo::panel_x, -1.0f, 156.0f, &c_gamo::panel_y, 0.0f, false},
    {&img_gamov2, &img_gamov2, 4, false, &c_gamo::outer_x, -1.0f, 276.0f, &c_gamo::outer_y, 0.0f, false},
    {&img_gamov3, &img_gamov3, 2, false, &c_gamo::bar1_x, -1.0f, 196.0f, &c_gamo::bar1_y, 0.0f, false},
    {&img_gamov4, &img_gamov4, 3, true, &c_gamo::plate_x, -1.0f, 218.0f, &c_gamo::plate_y, 0.0f, false},
    {&img_gamov3, &img_gamov3, 3, false, &c_gamo::bar2_x, -1.0f, 196.0f, &c_gamo::bar2_y, 0.0f, false},
    {&img_gamov6, &img_ed_gamov6, 0, false, &c_gamo::panel_x, -1.0f, 170.0f, &c_gamo::panel_y, -10.0f, true},
};

constexpr int k_status_score_box = 5;
constexpr int k_status_continue = 7;
constexpr int k_status_continue_lit = 8;
constexpr int k_status_quit = 9;
constexpr int k_status_quit_lit = 10;
constexpr int k_status_p1_caption = 11;
constexpr int k_status_p2_caption = 12;
constexpr float k_score_row_y = 126.0f;
constexpr float k_icon_y = 131.0f;
constexpr float k_digits_y = 138.0f;
constexpr float k_continue_y = 157.0f;
constexpr float k_quit_y = 184.0f;
constexpr float k_flash_x = 160.0f;
constexpr float k_flash_y = 64.0f;
constexpr float k_player2_mirror = 227.0f;  // player 2's score row mirrors player 1's about this
constexpr int k_hidden_list_message = 4;
constexpr std::array<int, 5> k_hidden_list_frames = {3, 0, 1, 4, 2};

void draw_banner(const c_gamo& s) {
    const bool glint_shown = s.plate_frame == k_plate_lit && s.phase < k_closing;
    for (const BannerDraw& d : k_banner_draws) {
        if (d.glint && !glint_shown) continue;
        const std::shared_ptr<c_Image>& image = s.mode == k_mode_game_end ? *d.image_game_end : *d.image;
        int frame = d.frame;
        if (d.plus_plate_frame) frame += s.plate_frame;
        if (d.glint) frame = s.glint_frame;
        draw_image_frame(image, d.x_offset + d.x_sign * (s.*d.x_field), d.y_offset + s.*d.y_field, frame);
    }
}

void draw_score_row(float box_x, float icon_x, float caption_x, int caption, const std::array<int, 9>& digits,
                    int blink_frame) {
    draw_image_frame(img_status, box_x, k_score_row_y, k_status_score_box);
    draw_image_frame(img_inter_atlas_12, icon_x, k_icon_y, blink_frame);
    for (size_t i = 0; i < digits.size(); ++i)
        draw_image_frame(img_buttons9, box_x + 20.0f + 7.0f * static_cast<float>(i), k_digits_y, digits[i]);
    draw_image_frame(img_status, caption_x, k_score_row_y, caption);
}

void draw_screen(const c_gamo& s) {
    draw_banner(s);
    if (s.phase == k_shown && s.flash_frame < k_flash_last) {
        set_effect_blend(1);
        draw_image_frame(img_inter_atlas_8, k_flash_x, k_flash_y, s.flash_frame);
        set_effect_blend(0);
    }
    draw_score_row(s.score_box_x, s.score_box_x + 1.0f, s.score_label_x, k_status_p1_caption, s.p1_score_digits,
                   s.blink_frame);
    if (player_count == 2) {
        draw_score_row(k_player2_mirror - s.score_label_x, k_player2_mirror + 1.0f - s.score_label_x,
                       k_player2_mirror - s.score_box_x, k_status_p2_caption, s.p2_score_digits, s.blink_frame);
    }
    draw_image_frame(img_status, s.continue_x, k_continue_y, k_status_continue);
    if (s.choice == u"continue") draw_image_frame(img_status, s.continue_x, k_continue_y, k_status_continue_lit);
    if (s.mode == k_mode_game_over) {
        draw_image_frame(img_status, s.quit_x, k_quit_y, k_status_quit);
        if (s.choice == u"quit") draw_image_frame(img_status, s.quit_x, k_quit_y, k_status_quit_lit);
    }
    if (s.mode == k_mode_game_end && s.unlock_message == k_hidden_list_message) {
        for (size_t line = 0; line < k_hidden_list_frames.size(); ++line)
            draw_image_frame(img_cheats, 0.0f, s.list_y[2 * line], k_hidden_list_frames[line]);
    }
}

}  // namespace

void c_gamo::update() {
    if (!current_gameover) return;
    c_gamo& s = *current_gameover;
    step_ticks(s);
    if (s.phase == k_sliding_in) slide_in(s);
    if (s.phase == k_shown) show(s);
    if (s.phase == k_sliding_out) slide_out(s);
    step_flash_and_blink(s);
    if (s.plate_frame == k_plate_lit) ease_side_pieces_in(s);
    if (s.phase_frames > k_open_after && s.phase < k_closing) ease_banner(s, true, k_opening_ease);
    if (s.phase == k_closing) close_banner(s);
    light_plate(s);
    step_glint(s);
    take_choice(s, k_choice_keys[0]);
    if (player_count == 2) take_choice(s, k_choice_keys[1]);
    if (s.mode == k_mode_game_end && s.phase == k_shown) {
        if (s.phase_frames == k_letters_at) spawn_letters(s);
        lift_unlock_lines(s);
    }
}

void reset_player_carry_over_for_continue() {
    p1_weapon = 1;
    p1_weapon_upgraded = 0;
    p1_lives = extra_lives + 4;
    p1_score = 0;
    p1_waiting_rejoin = 0;
    p2_weapon = 1;
    p2_weapon_upgraded = 0;
    if (player_count == 2) p2_lives = extra_lives + 4;
    if (player_count == 1) p2_lives = 0;
    p2_score = 0;
    p2_waiting_rejoin = 0;
    if (player_count == 2) players_in_play = 2;
}

void update_game_over_screens(c_base& app) {
    for (auto it = gameover_list->begin(); it != gameover_list->end(); ++it) {
        const std::shared_ptr<c_gamo> screen = *it;
        current_gameover = screen;
        level_frame = 0;
        c_gamo::update();

        // The game end's first shown update, after the record above: the finished game's slot is
        // emptied, the settings written, and the scores kept for the next new game.
        if (screen->phase == k_shown && screen->phase_frames == 1 && screen->mode == k_mode_game_end) {
            write_save_slot(app, save_slot_path(current_slot), u"short");
            save_settings(app);
            app.kept_p1_score = p1_score;
            app.kept_p2_score = p2_score;
            app.kept_p1_life_step = p1_next_life_step;
            app.kept_p2_life_step = p2_next_life_step;
        }

        if (screen->phase == k_finished) {
            const bool go_on = screen->choice == u"continue" && screen->mode == k_mode_game_over;
            flow_request = go_on ? u"status" : u"menu";
            gameover_list->unlink(it.node());
        }
    }

    if (flow_request == u"status") {
        reset_player_carry_over_for_continue();
        open_status_panel(0);
        flow_request = u"none";
        gameover_started = 0;
        handover_status = k_handover_continued;
    }
    if (flow_request == u"menu") {
        app.return_to_title(1, update_rate == 50 ? 510 : 612);
        flow_request = u"none";
        gameover_started = 0;
    }
}

void draw_game_over_screen(c_base& app) {
    for (const std::shared_ptr<c_gamo>& screen : *gameover_list) {
        current_gameover = screen;
        fw_clear_screen(0, 0, 0);
        draw_screen(*screen);
        if (screen->unlock_message == 1 || screen->unlock_message == 2) {
            draw_text(app, 20, trunc_to_int(260.0f - screen->lift), u"(Inside 'music vol' and 'sound vol' options)");
        }
    }
    // Every letter of the game, the ending's too, over the world and the screens.
    for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list) {
        if (shot->kind == k_letter_shot) draw_image_frame(img_ed_letters, shot->fh, shot->fi, shot->ib);
    }
}

}  // namespace zv

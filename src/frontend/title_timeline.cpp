// The title's own update: the intro animation on the title clock, the landing, the widgets made at
// their hour, the view scrolling toward the page shown, and the game state behind the title held
// at a fresh start.
#include <algorithm>

#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/character_screens.h"
#include "frontend/menu_widgets.h"
#include "frontend/music_tests.h"
#include "frontend/title.h"
#include "frontend/title_timeline.h"
#include "platform/audio.h"
#include "platform/host.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// The intro's hours at 50 and at 60 updates a second.
const TitleTimeline k_title_timelines[] = {
    {50,
     {{{11, 110, 125.0f, 1}, {111, 180, 215.0f, 1}, {181, 250, 100.0f, -1}, {291, 480, 40.0f, -1}}},
     2.0f, 290, 350, 20, 390, 430, 460, 460, 511},
    {60,
     {{{13, 132, 125.0f, 1}, {133, 216, 215.0f, 1}, {217, 300, 100.0f, -1}, {349, 576, 40.0f, -1}}},
     1.6f, 348, 420, 24, 468, 516, 460, 552, 613},
};

// Where the five title sparkles twinkle once the title character stands.
struct SparklePlace {
    int x;
    int y;
};
constexpr SparklePlace k_sparkle_places[5] = {{192, 178}, {244, 147}, {314, 180}, {271, 183}, {222, 214}};

constexpr float k_plate_rest = 91.0f;
constexpr int k_intro_jingle_ms = 15359;

int step_to(int value, int top) { return std::min(top, value + 1); }

bool any_slot_used() {
    return slot_used_1 || slot_used_2 || slot_used_3 || slot_used_4 || slot_used_5 || slot_used_6 || slot_used_7;
}

void advance_cycles(c_Intro& t) {
    t.cycle_2 = (t.cycle_2 + 1) % 2;
    t.cycle_3 = (t.cycle_3 + 1) % 3;
    t.cycle_4 = (t.cycle_4 + 1) % 4;
    t.cycle_5 = (t.cycle_5 + 1) % 5;
    t.cycle_6 = (t.cycle_6 + 1) % 6;
    t.cycle_7 = (t.cycle_7 + 1) % 7;
    t.cycle_9 = (t.cycle_9 + 1) % 9;
    t.cycle_50 = (t.cycle_50 + 1) % 50;
    t.cycle_150 = (t.cycle_150 + 1) % 150;
    t.cycle_185 = (t.cycle_185 + 1) % 185;
    t.cycle_200 = (t.cycle_200 + 1) % 200;
}

// The landing shakes the view by a few pixels on three updates of four.
void shake_view(const c_Intro& t) {
    if (t.flash_state != 1) return;
    camera_x = 0.0f;
    camera_y = 0.0f;
    if (t.cycle_4 > 1) {
        const float shake_x = math_rnd_range(2.0f, 4.0f);
        const float shake_y = math_rnd_range(2.0f, 4.0f);
        camera_x = shake_x;
        camera_y = shake_y;
    }
}

// Nothing of a game is left behind the title: fresh lives, scores and weapons every update. The
// slot pages keep the area, the slot timer and the used flag of the slot last read.
void reset_game_behind_title(const c_Intro& t) {
    p1_lives = 4;
    p2_lives = 4;
    p1_next_life_step = 1;
    p2_next_life_step = 1;
    p1_score = 0;
    p2_score = 0;
    p1_weapon = 1;
    p2_weapon = 1;
    p1_waiting_rejoin = 0;
    p2_waiting_rejoin = 0;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    players_exited = 0;
    area_progress = 0;
    boss_phase = 0;
    const bool slot_page = t.page == 22 || t.page == 23 || t.page == 24 || t.page >= 50;
    if (!slot_page) {
        current_area = start_area;
        slot_menu_timer = 0;
        any_save_exists = any_slot_used() ? 1 : 0;
    }
}

void copy_settings_to_working_copies() {
    edit_p1_key_right = p1_key_right;
    edit_p1_key_left = p1_key_left;
    edit_p1_key_down = p1_key_down;
    edit_p1_key_up = p1_key_up;
    edit_p1_key_jump = p1_key_jump;
    edit_p1_key_fire = p1_key_fire;
    edit_p1_key_charge = p1_key_charge;
    edit_p1_key_pause = p1_key_pause;
    edit_p1_key_lock = p1_key_lock;
    edit_p1_pad_fire = p1_pad_fire;
    edit_p1_pad_charge = p1_pad_charge;
    edit_p1_pad_jump = p1_pad_jump;
    edit_p1_pad_pause = p1_pad_pause;
    edit_p1_pad_lock = p1_pad_lock;
    edit_p1_input_device = p1_input_device;
    edit_p1_lock_mode = p1_lock_mode;
    edit_p1_invert_x = p1_invert_x;
    edit_p1_invert_y = p1_invert_y;
    edit_p2_key_right = p2_key_right;
    edit_p2_key_left = p2_key_left;
    edit_p2_key_down = p2_key_down;
    edit_p2_key_up = p2_key_up;
    edit_p2_key_jump = p2_key_jump;
    edit_p2_key_fire = p2_key_fire;
    edit_p2_key_charge = p2_key_charge;
    edit_p2_key_pause = p2_key_pause;
    edit_p2_key_lock = p2_key_lock;
    edit_p2_pad_fire = p2_pad_fire;
    edit_p2_pad_charge = p2_pad_charge;
    edit_p2_pad_jump = p2_pad_jump;
    edit_p2_pad_pause = p2_pad_pause;
    edit_p2_pad_lock = p2_pad_lock;
    edit_p2_input_device = p2_input_device;
    edit_p2_lock_mode = p2_lock_mode;
    edit_p2_invert_x = p2_invert_x;
    edit_p2_invert_y = p2_invert_y;
    edit_update_rate = update_rate;
    edit_graphics_mode = graphics_mode;
    edit_window_size_index = window_size_index;
}

// A title after boot starts from the top: plates and panels out of sight, the view at the top,
// silence, the working copies taken from the settings in force.
void first_update_defaults(c_Intro& t) {
    t.plate_x = 320.0f;
    t.panel_x = -170.0f;
    t.backdrop_y = 25.0f;
    t.mekanox_frame = 0;
    t.control_owner = 1;
    camera_y = 0.0f;
    fw_stop_channel(music_channel);
    copy_settings_to_working_copies();
    extra_lives = 0;
    stage_select_active = 0;
    start_area = 1;
}

// The jingle plays once, and the title loop takes over right as it ends.
void play_intro_music(c_Intro& t) {
    t.intro_music_frames += 1;
    if (t.intro_music_frames == 2) {
        music_fade = music_fade_full;
        play_sfx(music_title_intro, music_channel, 0);
        t.intro_music_end = fw_millisecs() + k_intro_jingle_ms;
    } else if (t.intro_music_frames > 2 && !t.title_loop_started) {
        if (t.intro_music_end - fw_millisecs() < 30) {
            play_sfx(music_title, music_channel, 1);
            t.title_loop_started = true;
        }
    }
}

// Back from a game the title stands finished at once, with a fresh set-up and the loop alone.
void finish_skipped_title(c_Intro& t) {
    const int before = t.skip_frames;
    t.skip_frames += 1;
    if (before == 0) {
        fw_stop_channel(music_channel);
        extra_lives = 0;
        stage_select_active = 0;
        start_area = 1;
        yes_no_choice = u"NO";
        proceed_choice = u"cancel";
        player_count = 1;
        setup_look_done = 0;
        setup_look_done_p2 = 0;
        setup_colours_done = 0;
        setup_colours_done_p2 = 0;
        p1_sheet_variant = 0;
        p2_sheet_variant = 0;
        difficulty = u"easy";
    }
    if (t.skip_frames == 2) {
        t.controls_closed = 1;
        music_fade = music_fade_full;
        play_sfx(music_title, music_channel, 1);
    }
    t.panel_x = 0.0f;
    t.flash_state = 2;
    t.logo_frame = 4;
    t.plate_x = k_plate_rest;
    t.logo2_frame = 12;
}

void move_title_picture(c_Intro& t, const TitleTimeline& line) {
    const int f = t.intro_frame;
    for (const PictureLeg& leg : line.picture) {
        if (f < leg.from || f >= leg.until) continue;
        if (leg.direction > 0 && t.backdrop_y < leg.limit) t.backdrop_y += line.picture_step;
        if (leg.direction < 0 && t.backdrop_y > leg.limit) t.backdrop_y -= line.picture_step;
    }
    if (t.plate_x == k_plate_rest && t.cycle_3 == 0) t.logo2_frame = step_to(t.logo2_frame, 12);
}

// The title lands in a burst of dots flying up from under it.
void spray_landing_dots(c_Intro& t) {
    if (t.flash_state != 1) return;
    if (t.cycle_3 == 0) t.flash_frame = step_to(t.flash_frame, 4);
    if (t.flash_frame >= 4) return;
    for (int dot = 0; dot < 16; ++dot) {
        const float life = math_rnd_range(0.0f, 35.0f);
        const float rise = math_rnd_range(1.0f, 4.0f);
        const float drift = math_rnd_range(-2.5f, 2.5f);
        const float depth = math_rnd_range(0.0f, 40.0f);
        const float spread = math_rnd_range(-4.0f, 4.0f);
        const int x = static_cast<int>(155.0f + spread);
        const int y = static_cast<int>(80.0f + depth);
        spawn_enemy_shot(84, x, y, 0, drift, 0, 0, rise, 0, 0, static_cast<int>(life));
    }
}

void land_title(c_Intro& t, const TitleTimeline& line) {
    if (t.intro_frame > line.panels_from && t.flash_state == 0) {
        t.panel_x += 5.0f;
        if (t.panel_x > 0.0f) {
            t.panel_x = 0.0f;
            t.flash_state = 1;
            play_sfx(snd_stomp, sfx_channel_11, 0);
        }
    }
    if (t.flash_state == 1) {
        t.shake_frames += 1;
        if (t.shake_frames == line.shake_length) {
            camera_x = 0.0f;
            camera_y = 0.0f;
            t.flash_state = 2;
        }
    }
    if (t.intro_frame > line.plates_from) {
        t.plate_x -= 4.0f;
        t.plate_x = std::max(k_plate_rest, t.plate_x);
    }
}

void animate_panels(c_Intro& t) {
    if (t.cycle_4 == 0) {
        t.panel_frame_1 = (t.panel_frame_1 + 1) % 4;
        t.panel_frame_2 = (t.panel_frame_2 + 1) % 6;
        t.panel_frame_4 = (t.panel_frame_4 + 1) % 9;
    }
    t.panel_frame_3 = (t.panel_frame_3 + 1) % 27;
    t.glint_frame = (t.glint_frame + 1) % 6;
    if (t.glint_frame == 5) t.glint_slot = (t.glint_slot + 1) % 10;
}

void animate_character_and_sparkles(c_Intro& t, const TitleTimeline& line) {
    if (t.intro_frame > line.character_from && t.cycle_9 == 0) t.mekanox_frame = step_to(t.mekanox_frame, 3);
    // Each sparkle waits its own random while before it twinkles again.
    const bool rearm[5] = {t.cycle_150 == 0, t.cycle_185 == 30, t.cycle_185 == 90, t.cycle_200 == 0,
                           t.cycle_200 == 100};
    for (int k = 0; k < 5; ++k) {
        if (!rearm[k]) continue;
        const float wait = math_rnd_range(30.0f, 150.0f);
        t.sparkle_timers[static_cast<size_t>(k)] = static_cast<int>(wait);
    }
    for (int k = 0; k < 5; ++k) {
        int& timer = t.sparkle_timers[static_cast<size_t>(k)];
        if (timer > 0) timer -= 1;
        if (t.mekanox_frame == 3 && timer == 1)
            spawn_enemy_shot(68, k_sparkle_places[k].x, k_sparkle_places[k].y, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
    if (t.intro_frame > line.logo_from && t.cycle_7 == 0) t.logo_frame = step_to(t.logo_frame, 4);
    if (t.cycle_7 == 0 && t.sparkle_rest == 0) t.sparkle_frame_1 = (t.sparkle_frame_1 + 1) % 6;
    if (t.sparkle_frame_1 == 0 && t.sparkle_rest == 0) t.sparkle_rest = 1;
    if (t.cycle_50 == 0) t.sparkle_rest = 0;
    if (t.cycle_4 == 0) t.sparkle_frame_2 = (t.sparkle_frame_2 + 1) % 14;
}

void make_widgets_on_time(const c_Intro& t, const TitleTimeline& line) {
    const bool skipped = t.skip_intro != 0;
    const int widgets_at = skipped ? line.skipped_at : line.widgets_at;
    const int items_at = skipped ? line.skipped_at : line.main_items_at;
    if (t.intro_frame == widgets_at) spawn_menu_widgets();
    if (t.intro_frame == items_at) {
        spawn_main_menu_items(!skipped);
        control_sound_channels(u"stop");
    }
}

// Scrolls the view toward `target` by `step`: down while above it when `down`, up otherwise; the
// view is put on the target whenever it overshoots.
void scroll_down_to(float target, float step) {
    if (camera_y < target) camera_y += step;
    if (camera_y > target) camera_y = target;
}
void scroll_up_to(float target, float step) {
    if (camera_y > target) camera_y -= step;
    if (camera_y < target) camera_y = target;
}

void scroll_to_page(const c_Intro& t) {
    const float s = static_cast<float>(any_save_exists * 20);
    const float options_bottom = static_cast<float>(video_option_rows * 20) + s + 50.0f;
    if (t.page == 1) scroll_down_to(options_bottom, 4.0f);
    if (t.page == 2) scroll_down_to(s + 151.0f, 6.0f);
    if (t.page == 0 && t.list_state == 1) scroll_up_to(0.0f, 4.0f);
    if (t.page == 3 && t.controls_closed == 1) scroll_up_to(options_bottom, 6.0f);
    if (t.page == 6 || t.page == 40) scroll_down_to(s + 173.0f, 4.0f);
    if (t.page == 5 && t.list_state == 1) scroll_up_to(0.0f, 4.0f);
}

void lower_setup_backdrop(c_Intro& t) {
    const bool setup_page = (t.page >= 10 && t.page <= 20) || (t.page >= 25 && t.page <= 29) || t.page == 50;
    if (setup_page) t.backdrop_offset = std::max(-30, t.backdrop_offset - 8);
    // The title music fades while a slot is chosen.
    if (t.page == 50) music_fade = std::max(0.0f, music_fade - music_fade_full / 100.0f);
    if (t.page >= 27 && t.page <= 40 && camera_y < 32.0f) camera_y += 2.0f;
    if (t.page >= 10 && t.page <= 17 && camera_y > 0.0f) camera_y -= 2.0f;
}

}  // namespace

const TitleTimeline& title_timeline(int rate) {
    for (const TitleTimeline& line : k_title_timelines)
        if (line.rate == rate) return line;
    // The update rate is 50 or 60; anything else plays the default rate's hours.
    return k_title_timelines[1];
}

void c_Intro::read_resolution_digits(const std::shared_ptr<c_Intro>& intro) {
    if (!intro) return;
    // A missing digit (a size text shorter than three characters) reads as 0, drawn as frame 10.
    auto fill = [](std::array<int, 4>& digits, const String& text) {
        for (size_t k = 0; k < 4; ++k) {
            if (k == 3 && text.size() <= 3) {
                if (digits[3] == 0) digits[3] = 10;
                continue;
            }
            int value = k < text.size() ? static_cast<int>(text[k]) - '0' : 0;
            if (value < 0 || value > 9) value = 0;  // the digit strip has pictures for digits only
            digits[k] = value == 0 ? 10 : value;
        }
    };
    fill(intro->width_digits, fullscreen_width_text);
    fill(intro->height_digits, fullscreen_height_text);
}

void c_Intro::update() {
    const std::shared_ptr<c_Intro> intro = current_intro;
    if (!intro) return;
    c_Intro& t = *intro;
    const TitleTimeline& line = title_timeline(update_rate);

    t.music_test_frames += 1;
    restart_music_loops(intro);
    mark_music_heard(intro);
    if (graphics_mode == 1 && ini_layout) read_resolution_digits(intro);
    advance_cycles(t);
    shake_view(t);
    reset_game_behind_title(t);

    const int clock_before = t.intro_frame;
    t.intro_frame += 1;
    if (clock_before == 0) first_update_defaults(t);

    if (t.skip_intro == 0) play_intro_music(t);
    else finish_skipped_title(t);

    move_title_picture(t, line);
    spray_landing_dots(t);
    land_title(t, line);
    animate_panels(t);
    animate_character_and_sparkles(t, line);
    make_widgets_on_time(t, line);
    scroll_to_page(t);
    lower_setup_backdrop(t);
    t.capture_frames = step_to(t.capture_frames, 10);
}

}  // namespace zv

// The pause menu: five items over the frozen picture (resume, sound volume, music volume, contrast,
// quit to the title), the settings stepped by left and right with a held repeat, and, once the
// hidden sequence has been entered here, the players' weapon. The same render pass draws the
// screen shutters and keeps an area's first frames black.
#include "frontend/pause_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "actors/actor.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/easing.h"
#include "frontend/menu_draw_rows.h"
#include "frontend/menu_input.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "players/player_passes.h"
#include "shell/base.h"
#include "shell/input_layer.h"
#include "shell/sound_channels.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_item_resume = 0;
constexpr int k_item_quit = 4;
constexpr int k_item_count = 5;

// Confirm answers from the menu's 4th update on, everything else from its 11th, so the press that
// opened the pause does not also act in it.
constexpr int k_confirm_after_frames = 3;
constexpr int k_input_after_frames = 10;
// A left or right held longer than this repeats every third update.
constexpr int k_repeat_after_frames = 50;
constexpr int k_repeat_period = 3;

constexpr float k_volume_step = 6.25f;  // sixteen steps from silent to full
constexpr float k_volume_max = 100.0f;
constexpr int k_contrast_max = 10;
constexpr int k_weapon_first = 1;
constexpr int k_weapon_last = 5;

constexpr int k_title_frames = 21;
constexpr int k_spark_frames = 7;
constexpr float k_label_ease = 0.2f;

// Quitting skips the title's intro: its clock starts where the menu takes over.
constexpr int k_title_clock_50hz = 510;
constexpr int k_title_clock_60hz = 612;

constexpr int k_screen_shutter_kind = 125;
constexpr int k_last_boot_step = 51;
// An area's first updates stay black: the world is still being laid out.
constexpr int k_black_level_frames = 9;

// ---- The labels ------------------------------------------------------------------------------------
// The selected label lights up and moves 13 pixels left. An item names only the labels it changes;
// the other keeps its pose.
struct LabelPose {
    bool set;
    int frame;
    float target_x;
};
struct ItemLabels {
    LabelPose upper;  // resume: frame 0 lit, 1 dim
    LabelPose lower;  // quit: frame 2 lit, 3 dim
};
constexpr LabelPose k_keep = {false, 0, 0.0f};
constexpr std::array<ItemLabels, k_item_count> k_item_labels = {{
    {{true, 0, -13.0f}, {true, 3, 0.0f}},
    {{true, 1, 0.0f}, k_keep},
    {k_keep, {true, 3, 0.0f}},
    {k_keep, {true, 3, 0.0f}},
    {{true, 1, 0.0f}, {true, 2, -13.0f}},
}};

void pose_label(const LabelPose& pose, int& frame, float& target_x) {
    if (!pose.set) return;
    frame = pose.frame;
    target_x = pose.target_x;
}


// ---- The settings rows -------------------------------------------------------------------------------
// One step of the item's setting up (+1) or down (-1). The volumes are clamped after the input;
// the contrast never leaves 0..10.
void step_sfx_volume(int direction) { sfx_volume += static_cast<float>(direction) * k_volume_step; }
void step_music_volume(int direction) { music_volume += static_cast<float>(direction) * k_volume_step; }
void step_contrast(int direction) {
    const int stepped = contrast + direction;
    if (stepped >= 0 && stepped <= k_contrast_max) contrast = stepped;
}

// By item; resume and quit have no setting.
constexpr std::array<void (*)(int), k_item_count> k_setting_steps = {nullptr, step_sfx_volume, step_music_volume,
                                                                    step_contrast, nullptr};

bool has_setting(int item) {
    return item >= 0 && item < k_item_count && k_setting_steps[static_cast<size_t>(item)] != nullptr;
}

void step_setting(int item, int direction) {
    if (has_setting(item)) k_setting_steps[static_cast<size_t>(item)](direction);
}

// ---- Input -------------------------------------------------------------------------------------------

bool two_players_here() { return player_count == 2 && netplay_active == 0; }

struct MenuPlayer {
    const int* key_up;
    const int* pad_up;
    const int* key_down;
    const int* pad_down;
    const int* key_left;
    const int* pad_left;
    const int* key_right;
    const int* pad_right;
    const int* input_device;
    bool chooses_weapon;  // only player 1 picks the weapon
};
const std::array<MenuPlayer, 2> k_menu_players = {{
    {&held_p1_key_up, &held_p1_pad_up, &held_p1_key_down, &held_p1_pad_down, &held_p1_key_left, &held_p1_pad_left,
     &held_p1_key_right, &held_p1_pad_right, &p1_input_device, true},
    {&held_p2_key_up, &held_p2_pad_up, &held_p2_key_down, &held_p2_pad_down, &held_p2_key_left, &held_p2_pad_left,
     &held_p2_key_right, &held_p2_pad_right, &p2_input_device, false},
}};

// The key always, the pad only while that player plays on a pad.
bool pressed(const MenuPlayer& p, const int* key_hold, const int* pad_hold) {
    return menu_first_press(*key_hold) || (menu_first_press(*pad_hold) && *p.input_device > 1);
}

void choose_weapon(c_base& app, int direction) {
    if (weapon_cheat_active != 1) return;
    const int chosen = app.pause_weapon + direction;
    if (chosen >= k_weapon_first && chosen <= k_weapon_last) app.pause_weapon = chosen;
}

void answer_player(c_base& app, const MenuPlayer& p) {
    if (pressed(p, p.key_up, p.pad_up)) pause_menu_item -= 1;
    if (pressed(p, p.key_down, p.pad_down)) pause_menu_item += 1;
    if (pressed(p, p.key_left, p.pad_left)) {
        step_setting(pause_menu_item, -1);
        if (p.chooses_weapon) choose_weapon(app, -1);
    }
    if (pressed(p, p.key_right, p.pad_right)) {
        step_setting(pause_menu_item, 1);
        if (p.chooses_weapon) choose_weapon(app, 1);
    }
}

// Player 1 holding left or right on a setting row: counted while held (twice an update with the
// pad's stick or buttons off centre), then one step every third update.
void adjust_pause_setting() {
    if (!has_setting(pause_menu_item)) return;
    const bool right_down = key_down(p1_key_right) != 0;
    const bool left_down = key_down(p1_key_left) != 0;
    const bool on_pad = p1_input_device > 1;
    if (right_down || left_down) menu_hold_frames += 1;
    if (!on_pad || p1_pad_dir_x == 0) {
        if (!right_down && !left_down) menu_hold_frames = 0;
    } else {
        menu_hold_frames += 1;
    }
    if (menu_hold_frames <= k_repeat_after_frames || pause_repeat_phase != 0) return;
    if (right_down) step_setting(pause_menu_item, 1);
    if (left_down) step_setting(pause_menu_item, -1);
    if (on_pad && p1_pad_dir_x > 0) step_setting(pause_menu_item, 1);
    if (on_pad && p1_pad_dir_x < 0) step_setting(pause_menu_item, -1);
}

bool confirm_pressed() {
    if (key_hit(p1_key_pause) != 0 || held_p1_pad_pause == 1) return true;
    return two_players_here() && (key_hit(p2_key_pause) != 0 || held_p2_pad_pause == 1);
}

void resume_play(c_base& app) {
    paused = 0;
    control_sound_channels(u"resume");
    fw_resume_channel(music_channel);
    apply_pause_menu_weapon(app);
}

void quit_to_title(c_base& app) {
    app.return_to_title(1, update_rate == 50 ? k_title_clock_50hz : k_title_clock_60hz);
    pause_menu_item = k_item_resume;
    paused = 0;
}

// ---- The picture ---------------------------------------------------------------------------------------
// The menu stands still on the screen: every row adds the camera.

using PauseRow = MenuDrawRow<c_base>;

float view_x(const c_base&) { return camera_x; }
float view_y(const c_base&) { return camera_y; }
float upper_label_x(const c_base&) { return camera_x + pause_upper_x; }
float lower_label_x(const c_base&) { return camera_x + pause_lower_x; }

int title_frame(const c_base&) { return pause_title_frame; }
int spark_frame(const c_base&) { return pause_spark_frame; }
int upper_label_frame(const c_base&) { return pause_upper_frame; }
int lower_label_frame(const c_base&) { return pause_lower_frame; }
int chosen_weapon(const c_base& app) { return app.pause_weapon; }

// A volume shows one segment more than its whole steps: one when silent, 17 at full.
int volume_segments(float volume) {
    if (volume < 0.0f) return 0;
    return static_cast<int>(std::floor(volume / k_volume_step)) + 1;
}
int sfx_segments(const c_base&) { return volume_segments(sfx_volume); }
int music_segments(const c_base&) { return volume_segments(music_volume); }
int contrast_segments(const c_base&) { return contrast; }

bool on_sfx_item(const c_base&) { return pause_menu_item == 1; }
bool on_music_item(const c_base&) { return pause_menu_item == 2; }
bool on_contrast_item(const c_base&) { return pause_menu_item == 3; }
bool contrast_above_zero(const c_base&) { return contrast > 0; }
bool weapon_choice_open(const c_base&) { return weapon_cheat_active == 1; }

const PauseRow k_pause_rows[] = {
    // The panel with the captions, the title's animation and the two sparks.
    {&img_inter_atlas_34, {0}, {105, view_x}, {60, view_y}},
    {&img_pause_1, {0, title_frame}, {111, view_x}, {74, view_y}},
    {&img_inter_atlas_35, {0, spark_frame}, {183, view_x}, {114, view_y}},
    {&img_inter_atlas_35, {0, spark_frame}, {183, view_x}, {183, view_y}},
    // Resume and quit.
    {&img_pause_3, {0, upper_label_frame}, {127, upper_label_x}, {109, view_y}},
    {&img_pause_3, {0, lower_label_frame}, {127, lower_label_x}, {179, view_y}},
    // The bars: the volumes' segments count up from frame 0, the contrast's from frame 7.
    {&img_inter_atlas_14, {0}, {155, view_x}, {135, view_y}, nullptr, sfx_segments, 3.0f, 0.0f, 1},
    {&img_inter_atlas_14, {0}, {155, view_x}, {150, view_y}, nullptr, music_segments, 3.0f, 0.0f, 1},
    {&img_inter_atlas_14, {7}, {176, view_x}, {165, view_y}, contrast_above_zero, contrast_segments, 3.0f, 0.0f, 1},
    // The highlight of the selected setting.
    {&img_buttons13, {11}, {114, view_x}, {132, view_y}, on_sfx_item},
    {&img_buttons13, {12}, {114, view_x}, {147, view_y}, on_music_item},
    {&img_buttons13, {13}, {113, view_x}, {162, view_y}, on_contrast_item},
    // The weapon choice, once unlocked.
    {&img_cheats2, {1}, {160, view_x}, {55, view_y}, weapon_choice_open},
    {&img_status2, {6, chosen_weapon}, {200, view_x}, {51, view_y}, weapon_choice_open},
};

void draw_screen_shutters() {
    if (!actor_list) return;
    for (const std::shared_ptr<c_med>& actor : *actor_list) {
        if (actor->kind == k_screen_shutter_kind && actor->i1 > 0)
            draw_image_frame(img_inter_atlas_11, actor->x, actor->y + actor->f4, 0);
    }
}

bool area_starting() {
    const bool ending_running = ending_list && !ending_list->empty();
    return boot_step > k_last_boot_step && current_area > 0 && level_frame < k_black_level_frames && !ending_running;
}

}  // namespace

void update_pause_menu(c_base& app) {
    pause_anim_tick = (pause_anim_tick + 1) % 2;
    if (pause_anim_tick == 0) {
        pause_title_frame = (pause_title_frame + 1) % k_title_frames;
        pause_spark_frame = (pause_spark_frame + 1) % k_spark_frames;
    }
    ease_toward(pause_upper_x, pause_upper_step, pause_upper_target_x, k_label_ease);
    ease_toward(pause_lower_x, pause_lower_step, pause_lower_target_x, k_label_ease);
    if (pause_menu_item >= 0 && pause_menu_item < k_item_count) {
        const ItemLabels& labels = k_item_labels[static_cast<size_t>(pause_menu_item)];
        pose_label(labels.upper, pause_upper_frame, pause_upper_target_x);
        pose_label(labels.lower, pause_lower_frame, pause_lower_target_x);
    }
    pause_repeat_phase = (pause_repeat_phase + 1) % k_repeat_period;
    pause_menu_frames += 1;

    if (pause_menu_frames > k_input_after_frames) {
        check_secret_sequences(1);
        answer_player(app, k_menu_players[0]);
        if (two_players_here()) answer_player(app, k_menu_players[1]);
    }
    adjust_pause_setting();

    pause_menu_item = std::clamp(pause_menu_item, k_item_resume, k_item_quit);
    sfx_volume = std::clamp(sfx_volume, 0.0f, k_volume_max);
    music_volume = std::clamp(music_volume, 0.0f, k_volume_max);

    if (pause_menu_frames > k_confirm_after_frames && confirm_pressed()) {
        if (pause_menu_item == k_item_resume) resume_play(app);
        if (pause_menu_item == k_item_quit) quit_to_title(app);
    }
}

void draw_pause_menu(c_base& app) {
    if (paused == 1) draw_menu_rows<c_base>(k_pause_rows, app);
    draw_screen_shutters();
    if (area_starting()) fw_clear_screen(0, 0, 0);
}

}  // namespace zv

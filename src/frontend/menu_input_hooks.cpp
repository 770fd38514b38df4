// The pages of the title menu past the main menu's own: the options list (volumes, frame rate,
// video mode, filter, contrast, window or screen size) with its held repeat, the controls list
// (the player shown, input devices, lock modes, stick inversions, the capture of keys and pad
// buttons), the doors to the sound and music tests, and the online panel. Every setting changes in
// place (the controls and video choices on their working copies); nothing here writes a file. Last,
// the recogniser of the hidden press sequences on the title and in the pause menu.
#include "frontend/menu_input.h"

#include <array>
#include <cstddef>

#include "content/graphics_settings.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/lobby_screens.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_widgets.h"
#include "frontend/music_tests.h"
#include "frontend/secret_sequences.h"
#include "frontend/title.h"
#include "platform/host.h"
#include "shell/base.h"
#include "shell/input_layer.h"
#include "shell/render_target.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_page_main = 0;
constexpr int k_page_options = 1;
constexpr int k_page_controls = 2;
constexpr int k_page_controls_closing = 3;
constexpr int k_page_capture = 4;
constexpr int k_page_online_shut = 5;  // the online panel closing; 6 while it is open
constexpr int k_page_online = 6;
constexpr int k_page_sound_test = 30;
constexpr int k_page_music_test = 35;
constexpr int k_first_test_page = 30;
constexpr int k_last_test_page = 39;
constexpr int k_page_online_view = 40;
constexpr int k_page_lobby = 41;
constexpr int k_page_lobby_resume = 42;

constexpr int k_keyboard = 1;
constexpr int k_first_pad = 2;
constexpr int k_second_pad = 3;

// A left or right held longer than this repeats, on the updates the three-step clock is at 0.
constexpr int k_repeat_after_frames = 50;

// Notices of the options page (dialog items).
constexpr int k_notice_settings = 3;
constexpr int k_notice_rate = 4;
constexpr int k_notice_video = 5;
constexpr int k_first_options_notice = 4;
constexpr int k_last_options_notice = 8;
constexpr float k_notice_low_y = 186.0f;
constexpr float k_notice_out_of_sight_y = 300.0f;
// The messages that a player still has a control without a key or button.
constexpr int k_unbound_p1_message = 1;
constexpr int k_unbound_p2_message = 2;

bool on_test_page(int page) { return page >= k_first_test_page && page <= k_last_test_page; }

// ---- The options rows -------------------------------------------------------------------------------
// Right and left step the row's setting; at an end the setting either stops there or comes round to
// the other end.
constexpr int k_keep_in = 0;
constexpr int k_wrap_round = 1;

bool always() { return true; }
bool in_full_screen() { return graphics_mode == 1; }
bool in_window() { return graphics_mode == 2; }

// The full-screen size steps over the display modes the system offers; -1 with none.
float last_display_mode() { return static_cast<float>(fw_get_display_modes().size()) - 1.0f; }

void apply_sfx_volume_now(c_base&) { apply_sfx_volume(); }
void apply_screen_filter_now(c_base& app) { apply_screen_filter(app); }

void toggle_options_list(c_base& app, c_Intro& intro);
void confirm_controls(c_base& app, c_Intro& intro);
void open_sound_test(c_base& app, c_Intro& intro);
void open_music_test(c_base& app, c_Intro& intro);
void apply_video_now(c_base& app, c_Intro&) { apply_video_mode(app); }

struct OptionsRowRule {
    int row;
    bool (*answers)();      // the row is this one in the present display mode
    float* real_setting;    // the volumes
    int* whole_setting;     // every other setting
    float step;
    float low;
    float high;
    float (*high_of)();     // the top end where it is a list's last index
    int ends;               // k_keep_in or k_wrap_round
    bool repeats;           // held left and right repeat on this row
    void (*after_step)(c_base& app);
    void (*confirm)(c_base& app, c_Intro& intro);
};

// Row 0 is the options item itself; row 8 is the full-screen size in full screen and the window
// size in a window.
const std::array<OptionsRowRule, 10> k_options_rows = {{
    {0, always, nullptr, nullptr, 0.0f, 0.0f, 0.0f, nullptr, k_keep_in, false, nullptr, toggle_options_list},
    {1, always, nullptr, nullptr, 0.0f, 0.0f, 0.0f, nullptr, k_keep_in, false, nullptr, confirm_controls},
    {2, always, &sfx_volume, nullptr, 6.25f, 0.0f, 100.0f, nullptr, k_keep_in, true, apply_sfx_volume_now,
     open_sound_test},
    {3, always, &music_volume, nullptr, 6.25f, 0.0f, 100.0f, nullptr, k_keep_in, true, nullptr, open_music_test},
    {4, always, nullptr, &edit_update_rate, 10.0f, 50.0f, 60.0f, nullptr, k_wrap_round, false, nullptr, nullptr},
    {5, always, nullptr, &edit_graphics_mode, 1.0f, 1.0f, 2.0f, nullptr, k_wrap_round, false, nullptr,
     apply_video_now},
    {6, always, nullptr, &screen_filter, 1.0f, 0.0f, 1.0f, nullptr, k_wrap_round, false, apply_screen_filter_now,
     nullptr},
    {7, always, nullptr, &contrast, 1.0f, 0.0f, 10.0f, nullptr, k_keep_in, true, nullptr, nullptr},
    {8, in_full_screen, nullptr, &display_mode_index, 1.0f, 0.0f, 0.0f, last_display_mode, k_keep_in, false, nullptr,
     apply_video_now},
    {8, in_window, nullptr, &edit_window_size_index, 1.0f, 0.0f, 4.0f, nullptr, k_wrap_round, false, nullptr,
     apply_video_now},
}};

const OptionsRowRule* options_row_rule(int row) {
    for (const OptionsRowRule& rule : k_options_rows)
        if (rule.row == row && rule.answers()) return &rule;
    return nullptr;
}

bool has_setting(const OptionsRowRule& rule) { return rule.real_setting != nullptr || rule.whole_setting != nullptr; }

float setting_value(const OptionsRowRule& rule) {
    return rule.real_setting != nullptr ? *rule.real_setting : static_cast<float>(*rule.whole_setting);
}

void set_setting(const OptionsRowRule& rule, float value) {
    if (rule.real_setting != nullptr) *rule.real_setting = value;
    else *rule.whole_setting = static_cast<int>(value);
}

float high_end(const OptionsRowRule& rule) { return rule.high_of != nullptr ? rule.high_of() : rule.high; }

// A kept-in setting stops at its ends (the top first: an empty list keeps 0); a wrapping one comes
// round to the other end.
float within_ends(const OptionsRowRule& rule, float value) {
    const float high = high_end(rule);
    if (rule.ends == k_wrap_round) {
        if (value > high) return rule.low;
        if (value < rule.low) return high;
        return value;
    }
    if (value > high) value = high;
    if (value < rule.low) value = rule.low;
    return value;
}

// One press of right (+1) or left (-1) on the row.
void step_options_row(c_base& app, const OptionsRowRule& rule, int direction) {
    if (!has_setting(rule)) return;
    set_setting(rule, within_ends(rule, setting_value(rule) + static_cast<float>(direction) * rule.step));
    if (rule.after_step != nullptr) rule.after_step(app);
}

// The last row of the options list: 8, or 7 when the list has no size row.
int last_options_row() { return video_option_rows + 5; }

// ---- The controls rows ------------------------------------------------------------------------------

// One player's working choices the controls list steps with right and left.
struct PlayerChoices {
    int* device;
    int* lock_mode;
    int* invert_x;
    int* invert_y;
};
const std::array<PlayerChoices, 2> k_player_choices = {{
    {&edit_p1_input_device, &edit_p1_lock_mode, &edit_p1_invert_x, &edit_p1_invert_y},
    {&edit_p2_input_device, &edit_p2_lock_mode, &edit_p2_invert_x, &edit_p2_invert_y},
}};

const PlayerChoices* choices_of(int player) {
    if (player == 1 || player == 2) return &k_player_choices[static_cast<size_t>(player - 1)];
    return nullptr;
}

bool on_a_pad(const PlayerChoices& player) { return *player.device >= k_first_pad; }

int* device_choice(const PlayerChoices& p) { return p.device; }
int* lock_choice(const PlayerChoices& p) { return p.lock_mode; }
int* invert_x_choice(const PlayerChoices& p) { return p.invert_x; }
int* invert_y_choice(const PlayerChoices& p) { return p.invert_y; }

bool pads_present(const PlayerChoices&) { return gamepad_count > 0; }
bool any_device(const PlayerChoices&) { return true; }

// Rows 0 (the player shown) and 1 to 11 of the controls list: what right and left step, when they
// may, and on which devices a confirm opens the capture page.
struct ControlsRowRule {
    int first_row;
    int last_row;
    int* (*choice)(const PlayerChoices& owner);  // null: right and left do nothing here
    bool (*may_step)(const PlayerChoices& owner);
    bool captures_key;
    bool captures_pad_button;
};
const std::array<ControlsRowRule, 7> k_controls_rows = {{
    {1, 1, device_choice, pads_present, false, false},
    {2, 6, nullptr, any_device, true, true},
    {7, 7, lock_choice, any_device, false, false},
    {8, 8, invert_x_choice, on_a_pad, true, false},
    {9, 9, invert_y_choice, on_a_pad, true, false},
    {10, 11, nullptr, any_device, true, false},
}};

const ControlsRowRule* controls_row_rule(int row) {
    for (const ControlsRowRule& rule : k_controls_rows)
        if (row >= rule.first_row && row <= rule.last_row) return &rule;
    return nullptr;
}

// The controls list ends at row 11 on the keyboard and at row 9 on a pad.
int last_controls_row(const PlayerChoices& owner) { return on_a_pad(owner) ? 9 : 11; }

bool opens_capture(const ControlsRowRule& rule, const PlayerChoices& owner) {
    return on_a_pad(owner) ? rule.captures_pad_button : rule.captures_key;
}

// The ends of the choices the controls list steps: past one end a choice comes round to the other.
// The input device runs from the keyboard to the last pad present.
struct ChoiceEnds {
    int* (*choice)(const PlayerChoices& player);
    int low;
    int high;
};
const std::array<ChoiceEnds, 3> k_choice_ends = {{
    {lock_choice, 1, 2},
    {invert_x_choice, 0, 1},
    {invert_y_choice, 0, 1},
}};

void press_controls_row(c_Intro& intro, int direction) {
    const PlayerChoices* owner = choices_of(intro.control_owner);
    if (owner == nullptr) return;
    if (direction == k_press_down && intro.control_row < last_controls_row(*owner)) intro.control_row += 1;
    if (direction == k_press_up && intro.control_row > 0) intro.control_row -= 1;
    if (direction != k_press_right && direction != k_press_left) return;
    const ControlsRowRule* rule = controls_row_rule(intro.control_row);
    if (rule == nullptr || rule->choice == nullptr || !rule->may_step(*owner)) return;
    int* choice = rule->choice(*owner);
    *choice += direction == k_press_right ? 1 : -1;
    // A device beyond the pads present (an options file written with more pads) goes on to the
    // keyboard like the last pad does.
    if (choice == owner->device && *choice > gamepad_count + 2) *choice = gamepad_count + 2;
}

// ---- The online panel ------------------------------------------------------------------------------

void press_online_panel(c_Intro& intro, int direction) {
    if (direction == k_press_down) intro.page = k_page_online_view;
}

// The leaderboard's view switch: around the player or the top ten. With two views a step either way
// comes round to the other one.
void press_leaderboard_view(c_Intro& intro, int direction) {
    if (direction == k_press_up) intro.page = k_page_online;
    if (direction == k_press_right || direction == k_press_left) leaderboard_view = leaderboard_view == 0 ? 1 : 0;
}

// ---- Confirms --------------------------------------------------------------------------------------

void toggle_options_list(c_base&, c_Intro& intro) {
    if (intro.page == k_page_main) {
        intro.page = k_page_options;
        intro.control_owner = 1;
        command_options_list_opening();
        intro.main_locked = 1;
        intro.list_state = 0;
    } else if (intro.page == k_page_options) {
        intro.page = k_page_main;
        command_options_list_closing();
    }
}

// The controls list opens from the fully open options list and closes again only while every
// control of both players has a key or button; a binding row opens the capture page.
void confirm_controls(c_base&, c_Intro& intro) {
    if (intro.list_state == 2 && intro.unbound_player == 0 && intro.options_row == 1) {
        if (intro.page == k_page_controls_closing) intro.page = k_page_options;
        if (intro.control_row == 0 && (intro.page == k_page_options || intro.page == k_page_controls)) {
            intro.page += 1;
            if (intro.page == k_page_controls) {
                intro.controls_closed = 0;
                command_controls_list_opening();
                close_menu_dialog(k_notice_settings);
            } else {
                command_controls_list_closing();
            }
            return;
        }
    }
    const PlayerChoices* owner = choices_of(intro.control_owner);
    const ControlsRowRule* rule = controls_row_rule(intro.control_row);
    if (intro.page == k_page_controls && owner != nullptr && rule != nullptr && opens_capture(*rule, *owner)) {
        intro.page = k_page_capture;
        intro.capture_frames = 0;
    }
}

// The tests open only once a difficulty has been finished.
bool tests_open() { return best_difficulty != u"none"; }

void open_sound_test(c_base&, c_Intro& intro) {
    if (!tests_open() || intro.page != k_page_options) return;
    intro.page = k_page_sound_test;
    command_sound_test_opening();
    close_menu_dialog(k_notice_settings);
}

void open_music_test(c_base&, c_Intro& intro) {
    if (!tests_open() || intro.page != k_page_options) return;
    intro.page = k_page_music_test;
    command_music_test_opening();
    close_menu_dialog(k_notice_settings);
}

// The notices of the options list go with any confirm on it, and the unbound-control messages
// follow the cursor: open on the row that would close the list, closed on a binding row.
void update_options_messages(c_Intro& intro) {
    for (int item = k_first_options_notice; item <= k_last_options_notice; ++item) close_menu_dialog(item);
    struct UnboundMessage {
        int player;
        int item;
    };
    constexpr std::array<UnboundMessage, 2> k_messages = {{{1, k_unbound_p1_message}, {2, k_unbound_p2_message}}};
    for (const UnboundMessage& message : k_messages) {
        if (intro.unbound_player != message.player) continue;
        if (intro.control_row == 0) open_menu_dialog(message.item);
        if (intro.control_row > 1) close_menu_dialog(message.item);
    }
}

// ---- Notices ----------------------------------------------------------------------------------------

// What a display change asks of the notices: the notice it opens (with its i6, -1 to leave it), and
// whether it sends the rate notice out of sight and opens its own at the low place.
struct DisplayNotice {
    int request;
    int item;
    int i6;
    bool low_place;
};
constexpr std::array<DisplayNotice, 4> k_display_notices = {{
    {1, k_notice_video, 0, false},
    {2, k_notice_video, 1, false},
    {3, 7, -1, true},
    {4, 8, -1, true},
}};

void place_notice(int item, float y) {
    if (const auto notice = find_menu_dialog(item)) notice->y = y;
}

void open_notices() {
    if (settings_changed == 2) {
        open_menu_dialog(k_notice_settings);
        settings_changed = 0;
    }
    if (rate_change_notice == 1) {
        open_menu_dialog(k_notice_rate);
        place_notice(k_notice_video, k_notice_low_y);
        rate_change_notice = 0;
    }
    for (const DisplayNotice& n : k_display_notices) {
        if (display_change_notice != n.request) continue;
        if (n.low_place) {
            place_notice(k_notice_rate, k_notice_out_of_sight_y);
            place_notice(n.item, k_notice_low_y);
        }
        open_menu_dialog(n.item);
        if (n.i6 >= 0)
            if (const auto notice = find_menu_dialog(n.item)) notice->i6 = n.i6;
        display_change_notice = 0;
    }
}

// Two players never share a device: the player the list shows keeps it, the other one moves (to
// the keyboard with one pad, to the other pad with two). The capture listens to the shown player's
// pad.
void keep_devices_apart(const c_Intro& intro) {
    const int shown = intro.control_owner;
    if (shown != 1 && shown != 2) return;
    int& own = *k_player_choices[static_cast<size_t>(shown - 1)].device;
    int& other = *k_player_choices[static_cast<size_t>(2 - shown)].device;
    if (gamepad_count == 1) {
        if (edit_p2_input_device == k_first_pad && shown == 2) {
            edit_p1_input_device = k_keyboard;
        } else if (edit_p1_input_device == k_first_pad && shown == 1) {
            edit_p2_input_device = k_keyboard;
        }
        capture_pad = 0;
    } else if (gamepad_count == 2) {
        if (own == k_first_pad && other == k_first_pad) other = k_second_pad;
        else if (own == k_second_pad && other == k_second_pad) other = k_first_pad;
        if (own == k_first_pad) capture_pad = 0;
        if (own == k_second_pad) capture_pad = 1;
    }
}

}  // namespace

void count_menu_key_hold() {
    const bool right_down = key_down(p1_key_right) != 0;
    const bool left_down = key_down(p1_key_left) != 0;
    const bool on_pad = p1_input_device >= k_first_pad;
    if (right_down || left_down) menu_hold_frames += 1;
    if (!on_pad) {
        if (!right_down && !left_down) menu_hold_frames = 0;
    } else if (p1_pad_dir_x != 0) {
        menu_hold_frames += 1;
    } else if (!right_down && !left_down) {
        menu_hold_frames = 0;
    }

    // Key and stick are read apart: both held step twice.
    if (menu_hold_frames > k_repeat_after_frames && anim_clock_3 == 0 && current_intro) {
        for (const OptionsRowRule& rule : k_options_rows) {
            if (!rule.repeats || rule.row != current_intro->options_row) continue;
            float value = setting_value(rule);
            if (right_down) value += rule.step;
            if (on_pad && p1_pad_dir_x > 0) value += rule.step;
            if (left_down) value -= rule.step;
            if (on_pad && p1_pad_dir_x < 0) value -= rule.step;
            set_setting(rule, value);
        }
    }
    for (const OptionsRowRule& rule : k_options_rows)
        if (rule.repeats) set_setting(rule, within_ends(rule, setting_value(rule)));
}

void handle_options_press(c_base& app, int direction) {
    if (!current_intro) return;
    c_Intro& intro = *current_intro;
    const int page = intro.page;
    const bool sideways = direction == k_press_right || direction == k_press_left;

    if (page == k_page_options) {
        if (direction == k_press_down && intro.options_row < last_options_row()) intro.options_row += 1;
        if (direction == k_press_up && intro.options_row > 0) intro.options_row -= 1;
    }
    // The options rows answer on whatever page the row is set: on the test pages right and left
    // change the volume shown beside the test.
    if (sideways) {
        if (const OptionsRowRule* rule = options_row_rule(intro.options_row))
            step_options_row(app, *rule, direction == k_press_right ? 1 : -1);
        if (page == k_page_options && graphics_mode == 1) select_display_mode();
        // The player shown, on the controls item and the controls list's first row.
        if (intro.options_row == 1 && intro.control_row == 0) intro.control_owner += direction == k_press_right ? 1 : -1;
    }

    if (page == k_page_controls) press_controls_row(intro, direction);
    else if (on_test_page(page)) handle_test_page_press(app, direction);
    else if (page == k_page_online) press_online_panel(intro, direction);
    else if (page == k_page_online_view) press_leaderboard_view(intro, direction);
    else if (page == k_page_lobby || page == k_page_lobby_resume) handle_lobby_keys(app, direction);
}

void apply_controls_ranges() {
    const int wrapped_left = gamepad_count < 2 ? k_first_pad : k_second_pad;
    for (const PlayerChoices& player : k_player_choices) {
        if (*player.device == gamepad_count + 2) *player.device = k_keyboard;
        if (*player.device == 0) *player.device = wrapped_left;
        for (const ChoiceEnds& ends : k_choice_ends) {
            int& value = *ends.choice(player);
            if (value > ends.high) value = ends.low;
            if (value < ends.low) value = ends.high;
        }
    }
}

void confirm_options_item(c_base& app) {
    if (!current_intro) return;
    c_Intro& intro = *current_intro;
    if (on_test_page(intro.page)) {
        confirm_test_page(app);
    } else if (const OptionsRowRule* rule = options_row_rule(intro.options_row); rule && rule->confirm) {
        rule->confirm(app, intro);
    }
    update_options_messages(intro);
}

void confirm_online_item(c_base&) {
    if (!current_intro) return;
    c_Intro& intro = *current_intro;
    if (intro.page == k_page_online_view) return;
    intro.online_toggle = intro.online_toggle == 0 ? 1 : 0;
    intro.page = k_page_online_shut + intro.online_toggle;
    if (intro.page == k_page_online) {
        leaderboard_download_request = 1;
        command_online_panel_opening();
        intro.list_state = 0;
    } else {
        command_online_panel_closing();
    }
}

void apply_device_rules_and_notices() {
    if (current_intro) keep_devices_apart(*current_intro);
    open_notices();
}

// ---- The hidden sequences ------------------------------------------------------------------------
// Each sequence's first press begins nowhere else in it, so a false start that ends on the first
// press is already step 1 of a new try, and any other wrong press starts over.

namespace {

struct SecretBinding {
    const int* key_hold;
    const int* pad_hold;
};

// Indexed by k_secret_up .. k_secret_charge.
const std::array<SecretBinding, k_secret_binding_count> secret_bindings = {{
    {&held_p1_key_up, &held_p1_pad_up},
    {&held_p1_key_down, &held_p1_pad_down},
    {&held_p1_key_left, &held_p1_pad_left},
    {&held_p1_key_right, &held_p1_pad_right},
    {&held_p1_key_jump, &held_p1_pad_jump},
    {&held_p1_key_fire, &held_p1_pad_fire},
    {&held_p1_key_charge, &held_p1_pad_charge},
}};

// 36 extra lives for the next game; on the title menu.
constexpr std::array<SecretPress, 12> extra_lives_presses = {{
    {k_secret_up, false},
    {k_secret_down, true},
    {k_secret_down, true},
    {k_secret_left, true},
    {k_secret_right, true},
    {k_secret_left, true},
    {k_secret_right, true},
    {k_secret_jump, true},
    {k_secret_fire, true},
    {k_secret_charge, true},
    {k_secret_fire, true},
    {k_secret_jump, true},
}};

// The start-area picker on the main menu; on the title menu.
constexpr std::array<SecretPress, 12> stage_select_presses = {{
    {k_secret_left, false},
    {k_secret_right, true},
    {k_secret_right, true},
    {k_secret_up, true},
    {k_secret_down, true},
    {k_secret_up, true},
    {k_secret_down, true},
    {k_secret_charge, true},
    {k_secret_charge, true},
    {k_secret_fire, true},
    {k_secret_jump, true},
    {k_secret_jump, true},
}};

// The weapon choice of the pause menu, for this pause; in the pause menu. Left and right do nothing
// on the pause menu's first item, where the cursor stands when it opens.
constexpr std::array<SecretPress, 9> weapon_choice_presses = {{
    {k_secret_charge, false},
    {k_secret_left, true},
    {k_secret_right, true},
    {k_secret_left, true},
    {k_secret_right, true},
    {k_secret_jump, true},
    {k_secret_jump, true},
    {k_secret_fire, true},
    {k_secret_fire, true},
}};

void give_extra_lives() {
    if (extra_lives != 0) return;
    extra_lives = 36;
    play_sfx(snd_1up, sfx_channel_6, 0);
}

void unlock_stage_select() {
    if (stage_select_active != 0) return;
    stage_select_active = 1;
    play_sfx(snd_explo2, sfx_channel_6, 0);
}

void open_weapon_choice() {
    if (weapon_cheat_active != 0) return;
    weapon_cheat_active = 1;
}

const std::array<SecretSequence, 3> secret_sequence_table = {{
    {"lives", k_secret_on_title, extra_lives_presses, &secret_lives_step, give_extra_lives},
    {"stage", k_secret_on_title, stage_select_presses, &secret_stage_step, unlock_stage_select},
    {"weapon", k_secret_in_pause, weapon_choice_presses, &secret_weapon_step, open_weapon_choice},
}};

bool secret_binding_pressed(int binding) {
    if (binding < 0 || binding >= k_secret_binding_count) return false;
    const SecretBinding& b = secret_bindings[static_cast<size_t>(binding)];
    return menu_first_press(*b.key_hold) || (menu_first_press(*b.pad_hold) && p1_input_device > 1);
}

// One press against the press the sequence awaits. A sequence already complete awaits nothing.
void answer_secret_press(const SecretSequence& sequence, int binding) {
    int& step = *sequence.step;
    if (step < 0 || step >= static_cast<int>(sequence.presses.size())) return;
    const SecretPress& awaited = sequence.presses[static_cast<size_t>(step)];
    if (binding == awaited.binding) {
        step += 1;
        secret_window = k_secret_window_frames;
    } else if (awaited.first_press_restarts && binding == sequence.presses.front().binding) {
        step = 1;
    } else {
        step = 0;
    }
}

}  // namespace

std::span<const SecretSequence> secret_sequences() { return secret_sequence_table; }

void check_secret_sequences(int mode) {
    // The window runs down before this update's presses: a press 29 updates after the last one
    // still counts, one 30 updates after finds every sequence started over.
    if (secret_window > 0) secret_window -= 1;
    if (secret_window == 0) {
        for (const SecretSequence& sequence : secret_sequence_table) *sequence.step = 0;
    }
    // Only the sequences of this menu listen; a count that is no step of its sequence starts over.
    for (const SecretSequence& sequence : secret_sequence_table) {
        const int step = *sequence.step;
        if (sequence.mode != mode || step < 0 || step > static_cast<int>(sequence.presses.size())) *sequence.step = 0;
    }
    for (int binding = 0; binding < k_secret_binding_count; ++binding) {
        if (!secret_binding_pressed(binding)) continue;
        for (const SecretSequence& sequence : secret_sequence_table) {
            if (sequence.mode == mode) answer_secret_press(sequence, binding);
        }
    }
    // A complete sequence starts over, so entering it again is entering it from its first press;
    // each unlock happens once.
    for (const SecretSequence& sequence : secret_sequence_table) {
        if (*sequence.step != static_cast<int>(sequence.presses.size())) continue;
        *sequence.step = 0;
        sequence.complete();
    }
}


}  // namespace zv

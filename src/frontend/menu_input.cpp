#include "frontend/menu_input.h"

#include <array>
#include <climits>

#include "content/save_slots.h"
#include "content/settings.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/character_screens.h"
#include "frontend/lobby_screens.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_widgets.h"
#include "frontend/music_tests.h"
#include "frontend/title.h"
#include "platform/audio.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/steam/steam_api.h"
#include "players/palettes.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/input_layer.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"

namespace zv {

bool menu_first_press(int hold_count) { return hold_count == 1; }

namespace {

constexpr int k_escape_key = 27;  // back, whatever the bindings say
constexpr int k_slot_cards_in = 1;
constexpr int k_slot_cards_out = 2;
// The slot summary is still being read for the first updates after the carousel comes to rest.
constexpr int k_slot_settle_frames = 60;
// The quit question answers only once it has stood open this long.
constexpr int k_quit_answer_frames = 11;

// A direction of player 1: the key always, the pad only while player 1 plays on a pad.
bool p1_direction_pressed(int key_hold, int pad_hold) {
    return menu_first_press(key_hold) || (menu_first_press(pad_hold) && p1_input_device > 1);
}

void play_menu_sound() { play_sfx(snd_menu, sfx_channel_11, 0); }

bool playing_online() { return netplay_active == 1; }
// The set-up choices of player 1 (player count, look, colours, difficulty) are made on this
// machine, or online by the host; the client makes its own choices as player 2.
bool chooses_for_player_1() { return !playing_online() || netplay_role == 1; }

// ---- Save slots ------------------------------------------------------------------------------

bool slot_used(int slot) {
    static const std::array<const bool*, k_save_slot_count> used = {
        &slot_used_1, &slot_used_2, &slot_used_3, &slot_used_4, &slot_used_5, &slot_used_6, &slot_used_7};
    if (slot < 1 || slot > k_save_slot_count) return false;
    return *used[static_cast<size_t>(slot - 1)];
}

// Slot numbers run 1..7 round.
int wrap_slot(int slot) { return ((slot - 1) % k_save_slot_count + k_save_slot_count) % k_save_slot_count + 1; }

// The first used slot from the current one upward; 1 when none is used up to the last.
int first_used_slot_from(int slot) {
    for (int s = slot < 1 ? 1 : slot; s <= k_save_slot_count; ++s) {
        if (slot_used(s)) return s;
    }
    return 1;
}

// The next used slot after the current one in the step's direction, round the seven; the current
// one itself when no other is used.
int next_used_slot(int slot, int step) {
    for (int n = 1; n <= k_save_slot_count; ++n) {
        const int candidate = wrap_slot(slot + step * n);
        if (slot_used(candidate)) return candidate;
    }
    return slot;
}

// ---- Dialog fields the back presses clear ------------------------------------------------------

void clear_dialog_marks(int item) {
    if (const auto dialog = find_menu_dialog(item)) {
        dialog->i21 = 0;
        dialog->i7 = 0;
    }
}

void shut_dialog(int item) {
    if (const auto dialog = find_menu_dialog(item)) {
        dialog->timer = 0;
        dialog->frame = 0;
    }
}

// ---- Direction handlers, one per page ---------------------------------------------------------------

void press_main_menu(c_Intro& intro, int direction) {
    if (direction == k_press_down) {
        if (intro.main_locked == 0 && intro.main_choice < 4) intro.main_choice += 1;
        if (intro.main_choice == 4) {
            // Going to quit takes the options page's notices away with it.
            close_menu_dialog(6);
            close_menu_dialog(7);
            close_menu_dialog(8);
            if (const auto notice = find_menu_dialog(5); notice && notice->y == 186.0f) close_menu_dialog(5);
        }
    } else if (direction == k_press_up) {
        const int top = any_save_exists == 1 ? 0 : 1;
        if (intro.main_locked == 0 && intro.main_choice > top) intro.main_choice -= 1;
    }
}

void press_stage_select(c_Intro&, int direction) {
    if (stage_select_active != 1) return;
    if (direction == k_press_right && start_area < 7) start_area += 1;
    if (direction == k_press_left && start_area > 1) start_area -= 1;
}

void press_quit_answer(c_Intro&, int direction) {
    if (direction == k_press_right) yes_no_choice = u"NO";
    if (direction == k_press_left) yes_no_choice = u"YES";
}

void press_proceed_answer(c_Intro&, int direction) {
    if (direction == k_press_right) proceed_choice = u"cancel";
    if (direction == k_press_left) proceed_choice = u"proceed";
}

void press_player_count(c_Intro&, int direction) {
    if (direction == k_press_right && player_count < 3) player_count += 1;
    if (direction == k_press_left && player_count > 1) player_count -= 1;
}

int look_count() { return best_difficulty == u"none" ? 2 : 3; }

void press_p1_look(c_Intro&, int direction) {
    if (!chooses_for_player_1()) return;
    if (direction == k_press_right) {
        p1_sheet_variant = (p1_sheet_variant + 1) % look_count();
        recolour_p1_sheets();
    } else if (direction == k_press_left) {
        p1_sheet_variant -= 1;
        if (p1_sheet_variant < 0) p1_sheet_variant = look_count() - 1;
        recolour_p1_sheets();
    }
}

void press_p1_colours(c_Intro&, int direction) {
    if (!chooses_for_player_1()) return;
    if (direction == k_press_down) edit_p1_colour_slot(u"down");
    if (direction == k_press_up) edit_p1_colour_slot(u"up");
    if (direction == k_press_right && p1_colour_cursor < 3) p1_colour_cursor += 1;
    if (direction == k_press_left && p1_colour_cursor > 0) p1_colour_cursor -= 1;
}

void press_difficulty(c_Intro&, int direction) {
    if (!chooses_for_player_1()) return;
    if (direction == k_press_right) {
        if (difficulty == u"easy") {
            difficulty = u"normal";
        } else if (difficulty == u"normal" && (best_difficulty == u"normal" || best_difficulty == u"hard")) {
            // Online, "hard" needs the partner to have unlocked it too.
            const bool partner_locked = playing_online() && netplay_role == 1 &&
                                        netplay_in_packet.peek_u8(k_packet_best_difficulty) < 2;
            if (partner_locked) {
                partner_hard_notice = 1;
            } else {
                difficulty = u"hard";
            }
        }
    } else if (direction == k_press_left) {
        if (difficulty == u"hard") {
            difficulty = u"normal";
        } else if (difficulty == u"normal") {
            difficulty = u"easy";
        }
    }
}

// The carousel turns only while it rests; loading skips the empty slots.
void press_slot_choice(c_Intro& intro, int direction) {
    if (slot_list_phase != 0) return;
    if (direction != k_press_right && direction != k_press_left) return;
    const int step = direction == k_press_right ? 1 : -1;
    const int phase = direction == k_press_right ? 1 : 3;
    if (intro.main_choice != 0) {
        current_slot = wrap_slot(current_slot + step);
        slot_list_phase = phase;
    } else {
        const int next = next_used_slot(current_slot, step);
        if (next != current_slot) {
            current_slot = next;
            slot_list_phase = phase;
        }
    }
}

struct PagePressRow {
    int first_page;
    int last_page;
    void (*press)(c_Intro& intro, int direction);
};

// Every row whose pages hold the current page answers the press, in this order.
constexpr std::array<PagePressRow, 9> k_page_press_rows = {{
    {0, 0, press_main_menu},
    {INT_MIN, 8, press_stage_select},
    {7, 7, press_quit_answer},
    {10, 10, press_player_count},
    {12, 12, press_p1_look},
    {16, 16, press_p1_colours},
    {23, 23, press_proceed_answer},
    {28, 28, press_difficulty},
    {50, INT_MAX, press_slot_choice},
}};

void answer_direction(c_base& app, c_Intro& intro, int direction) {
    for (const PagePressRow& row : k_page_press_rows) {
        if (intro.page >= row.first_page && intro.page <= row.last_page) row.press(intro, direction);
    }
    handle_options_press(app, direction);
}

// ---- Confirm, by the main item under the cursor ----------------------------------------------------
// Each branch runs on the page the branch before it left, so one press can cross several pages.

void enter_slot_pages(c_base& app, c_Intro& intro) {
    intro.page = 50;
    command_slot_cards(k_slot_cards_in);
    play_menu_sound();
    save_settings(app);
}

void reset_looks_and_colours() {
    p1_sheet_variant = 0;
    p2_sheet_variant = 0;
    reset_player_colours();
    recolour_p1_sheets();
    recolour_p2_sheets();
}

void confirm_load(c_base& app, c_Intro& intro) {
    if (intro.page == 0) {
        enter_slot_pages(app, intro);
        current_slot = first_used_slot_from(current_slot);
    }
    if (intro.page == 50 && slot_menu_timer > k_slot_settle_frames) {
        intro.page = 51;
        command_slot_cards(k_slot_cards_out);
        play_menu_sound();
    }
}

void confirm_new_game(c_base& app, c_Intro& intro) {
    if (intro.page == 50 && slot_menu_timer > k_slot_settle_frames) {
        if (any_save_exists == 0) {
            intro.page = 51;
            command_slot_cards(k_slot_cards_out);
            play_menu_sound();
        } else {
            intro.page = 21;
        }
    }
    if (intro.page >= 0 && intro.page <= 9) enter_slot_pages(app, intro);
    if (intro.page == 21) {
        open_menu_dialog(14);
        intro.page = 22;
    }
    if (intro.page == 23) {
        if (proceed_choice == u"proceed") {
            // The player agreed: the slot is emptied now, before the set-up begins.
            close_menu_dialog(14);
            command_slot_cards(k_slot_cards_out);
            intro.page = 51;
            write_save_slot(app, save_slot_path(current_slot), u"short");
            play_menu_sound();
        } else if (proceed_choice == u"cancel") {
            close_menu_dialog(14);
            intro.page = 24;
        }
    }
    if (intro.page == 10 && menu_dialog_open_count(10) > 0) {
        if (player_count == 1 || player_count == 2) {
            intro.page = 11;
            play_menu_sound();
            netplay_selected = 0;
        } else if (player_count == 3) {
            intro.page = 41;
            play_menu_sound();
            netplay_selected = 1;
        }
    }
    if (intro.page == 11) {
        open_menu_dialog(11);
        intro.page = 12;
        reset_looks_and_colours();
    }
    const bool p1_side = player_count == 1 || chooses_for_player_1();
    if (intro.page == 12 && menu_dialog_open_count(11) > 0 && p1_side) {
        intro.page = 13;
        play_menu_sound();
        setup_look_done = 1;
        raise_select_human(p1_sheet_variant);
    }
    if (intro.page == 16 && menu_dialog_open_count(12) > 0 && p1_side) {
        intro.page = 17;
        play_menu_sound();
        setup_colours_done = 1;
        raise_devil_colours(p1_colour_1, p1_colour_2, p1_colour_3, p1_colour_4);
    }
    if (intro.page == 28 && chooses_for_player_1() && menu_dialog_open_count(13) > 0) {
        intro.page = 29;
        play_menu_sound();
        difficulty_confirmed = 1;
    }
    if (intro.page == 41 && intro.net_state == 0) open_menu_dialog(16);
}

void confirm_options(c_base& app, c_Intro&) { confirm_options_item(app); }
void confirm_online(c_base& app, c_Intro&) { confirm_online_item(app); }

void confirm_quit(c_base& app, c_Intro& intro) {
    intro.page = 7;
    if (menu_dialog_open_flag(9) == 0) open_menu_dialog(9);
    if (menu_dialog_open_count(9) >= k_quit_answer_frames) {
        if (yes_no_choice == u"NO") {
            intro.page = 0;
            close_menu_dialog(9);
        } else if (yes_no_choice == u"YES") {
            intro.page = 8;
        }
    }
    if (intro.page == 8) quit_from_title(app);
}

// Indexed by the main item (c_Intro.main_choice).
constexpr std::array<void (*)(c_base&, c_Intro&), 5> k_main_item_confirms = {
    confirm_load, confirm_new_game, confirm_options, confirm_online, confirm_quit};

void answer_confirm(c_base& app, c_Intro& intro) {
    if (intro.main_choice < 0 || intro.main_choice >= static_cast<int>(k_main_item_confirms.size())) return;
    k_main_item_confirms[static_cast<size_t>(intro.main_choice)](app, intro);
    // The lobby dialog answers the confirm after the main item has had it.
    if (intro.page == 41 || intro.page == 42) handle_lobby_keys(app, k_press_confirm);
}

// ---- Back ------------------------------------------------------------------------------------------

// On this machine any back press acts; online each side acts on its own back or the partner's,
// and tells the partner of its own.
bool back_accepted() {
    const bool escape = key_hit(k_escape_key) != 0;
    if (!playing_online()) {
        return escape || menu_first_press(held_p1_pad_fire) ||
               (player_count == 2 && menu_first_press(held_p2_pad_fire));
    }
    const int own_pad_fire = netplay_role == 2 ? held_p2_pad_fire : held_p1_pad_fire;
    const bool own_back = escape || menu_first_press(own_pad_fire);
    if (own_back) menu_back_request = 1;
    return own_back || partner_back_frames == 1;
}

void answer_back(c_Intro& intro) {
    if (intro.page == 10 && intro.backdrop_offset == -30) {
        player_count = 0;
        shut_dialog(10);
        if (const auto dialog = find_menu_dialog(10)) dialog->i18 = 0;
        intro.page = 43;
    } else if (intro.page == 12 || intro.page == 13) {
        shut_dialog(11);
        intro.page = 44;
    } else if (intro.page == 16 || intro.page == 17) {
        clear_dialog_marks(11);
        clear_dialog_marks(13);
        shut_dialog(12);
        clear_dialog_marks(12);
        intro.page = 45;
    } else if (intro.page == 28) {
        clear_dialog_marks(12);
        if (menu_dialog_open_count(13) > 0) {
            shut_dialog(13);
            clear_dialog_marks(13);
            intro.page = 46;
        }
    } else if (intro.page == 50 && slot_menu_timer > k_slot_settle_frames) {
        intro.page = 52;
        command_slot_cards(k_slot_cards_out);
    }
}

// ---- Automatic steps -----------------------------------------------------------------------------

void step_pages_on(c_Intro& intro) {
    if (intro.page == 17 && (player_count == 1 || (setup_colours_done == 1 && setup_colours_done_p2 == 1))) {
        intro.page = 26;
    }
    if (intro.page == 13 && (player_count == 1 || (setup_look_done == 1 && setup_look_done_p2 == 1))) {
        intro.page = 14;
    }
    if (intro.page == 15) {
        open_menu_dialog(12);
        intro.page = 16;
    }
    if (intro.page == 27) {
        open_menu_dialog(13);
        intro.page = 28;
    }
    if (intro.page == 18) {
        for (int item = 10; item <= 13; ++item) close_menu_dialog(item);
        intro.page = 19;
    }
    step_test_pages(intro);
}

}  // namespace

void handle_menu_input(c_base& app) {
    if (!current_intro) return;
    c_Intro& intro = *current_intro;

    // The online partner has joined the lobby: straight on to the looks.
    if (intro.net_state == 11 && intro.page == 11) {
        open_menu_dialog(11);
        intro.page = 12;
        reset_looks_and_colours();
    }

    if (intro.page < 10) check_secret_sequences(0);

    const bool right = p1_direction_pressed(held_p1_key_right, held_p1_pad_right);
    const bool left = p1_direction_pressed(held_p1_key_left, held_p1_pad_left);
    if (p1_direction_pressed(held_p1_key_down, held_p1_pad_down)) answer_direction(app, intro, k_press_down);
    if (p1_direction_pressed(held_p1_key_up, held_p1_pad_up)) answer_direction(app, intro, k_press_up);
    if (right) answer_direction(app, intro, k_press_right);
    if (left) answer_direction(app, intro, k_press_left);

    // The controls list shows player 1 or player 2, round.
    if (right && intro.control_owner == 3) intro.control_owner = 1;
    if (left && intro.control_owner == 0) intro.control_owner = 2;
    apply_controls_ranges();

    handle_character_screen();

    if (back_accepted()) answer_back(intro);

    // The capture page takes the pause key as a binding, not as a confirm.
    const bool confirm = menu_first_press(held_p1_key_pause) || menu_first_press(held_p1_pad_pause);
    if (confirm && intro.page != 4) answer_confirm(app, intro);

    step_pages_on(intro);
    apply_device_rules_and_notices();
}

void quit_from_title(c_base& app) {
    save_settings(app);
    control_sound_channels(u"stop");
    fw_stop_channel(music_channel);
    if (app.fbo) app.fbo->Free();
    if (steam_running == 1) SteamAPI_Shutdown();
    fw_end_app();
}

}  // namespace zv

// The title menu's per-frame widget pass and the dialogs.
//
// A dialog (kind 503) slides in from the left while its open flag (`c_med.timer`) is 1 and back out
// while it is 0. Each frame it first runs its own item's step (cursor glows, the answers' slide,
// the page it moves on), then the steps every dialog shares: the slides, the work that follows a
// finished slide-out, the capture prompt following the capture page, and the time-outs of the
// notices.
#include <memory>

#include "content/save_slots.h"
#include "data/globals.h"
#include "frontend/character_screens.h"
#include "frontend/lobby_screens.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "shell/base.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"

namespace zv {

namespace {

// Dialog items with a step or a close of their own.
constexpr int k_dialog_capture = 0;
constexpr int k_dialog_quit = 9;
constexpr int k_dialog_players = 10;
constexpr int k_dialog_look = 11;
constexpr int k_dialog_colours = 12;
constexpr int k_dialog_difficulty = 13;
constexpr int k_dialog_overwrite = 14;
constexpr int k_dialog_lobby = 16;

// The slide: 14 pixels a frame between out of sight and fully in.
constexpr float k_dialog_closed_x = -170.0f;
constexpr float k_dialog_open_x = -1.0f;
constexpr float k_dialog_slide_step = 14.0f;
// The notices from item 4 on come back to this y whenever they are put away.
constexpr float k_notice_home_y = 213.0f;

// Notices close by themselves: the short ones after 140 frames, the options page's video notices
// (items 6 to 8) after 270.
constexpr int k_short_notice_frames = 140;
constexpr int k_long_notice_frames = 270;
constexpr int k_first_long_notice = 6;
constexpr int k_last_long_notice = 8;
constexpr int k_first_short_notice = 1;
// The player-count dialog waits this long before it slides in, so the slot cards can leave first.
constexpr int k_players_dialog_delay = 35;
// A set-up dialog's own sound plays on its second fully open frame.
constexpr int k_dialog_sound_frame = 2;
// A confirmed set-up dialog moves the page on after this many frames.
constexpr int k_confirmed_hold_frames = 40;

// Pages the dialogs read and move.
constexpr int k_page_main = 0;
constexpr int k_page_capture = 4;
constexpr int k_page_players = 10;
constexpr int k_page_look = 12;
constexpr int k_page_look_done = 14;
constexpr int k_page_open_colours = 15;
constexpr int k_page_colours = 16;
constexpr int k_page_close_setup = 18;
constexpr int k_page_overwrite_opening = 22;
constexpr int k_page_overwrite = 23;
constexpr int k_page_overwrite_cancelled = 24;
constexpr int k_page_colours_done = 26;
constexpr int k_page_open_difficulty = 27;
constexpr int k_page_difficulty_done = 29;
constexpr int k_page_lobby_list = 40;
constexpr int k_page_players_back = 43;
constexpr int k_page_look_back = 44;
constexpr int k_page_colours_back = 45;
constexpr int k_page_difficulty_back = 46;
constexpr int k_page_slots = 50;

constexpr int k_net_state_closing = 2;
constexpr int k_net_state_set_up = 11;

bool every_second_frame() { return anim_clock_2 == 0; }

void rise_to(int& value, int top) {
    if (value < top) ++value;
}

void fall_to(int& value, int bottom) {
    if (value > bottom) --value;
}

void cycle(int& value, int modulus) { value = (value + 1) % modulus; }

bool fully_in(const c_med& dialog) { return dialog.x == k_dialog_open_x; }

// The set-up dialogs count their fully open frames and greet the player on the second.
void count_open_frames_with_sound(c_med& dialog) {
    if (!fully_in(dialog)) return;
    ++dialog.i7;
    if (dialog.i7 == k_dialog_sound_frame) play_sfx(snd_menu2, sfx_channel_6, 0);
}

// A confirmed set-up dialog lets the confirmation show for a moment before the page moves on.
void hold_then_move_on(c_Intro& intro, c_med& dialog, int page, int next_page) {
    if (intro.page != page) return;
    ++dialog.i21;
    if (dialog.i21 == k_confirmed_hold_frames) intro.page = next_page;
}

// ---- Each item's own step ---------------------------------------------------------------------

// Quit: YES or NO. Once in, the question spells itself out (i7 counts, i14 and i18 are the
// letters' frames) and the cursor slides between the answers (f3: 0 under YES, 72 under NO).
void step_quit_dialog(c_base&, c_Intro&, c_med& dialog) {
    if (fully_in(dialog)) {
        dialog.f2 += 2.0f;
        if (dialog.f2 > 20.0f) dialog.f2 = 20.0f;
    }
    if (dialog.f2 == 20.0f) ++dialog.i7;
    if (dialog.i7 == 4 || dialog.i7 == 8) ++dialog.i14;
    if (dialog.i7 == 0) dialog.i18 = 8;
    if (dialog.i7 == 4) dialog.i18 = 9;
    if (dialog.i7 == 8) dialog.i18 = 10;
    if (anim_clock_4 == 0) cycle(dialog.i19, 4);
    if (!every_second_frame() || dialog.i7 <= 10) return;
    if (yes_no_choice == u"NO") {
        if (dialog.f3 == 72.0f) rise_to(dialog.i18, 15);
        fall_to(dialog.i14, 2);
        dialog.f3 += 3.0f;
        if (dialog.f3 > 72.0f) dialog.f3 = 72.0f;
    } else if (yes_no_choice == u"YES") {
        if (dialog.f3 == 0.0f) rise_to(dialog.i14, 7);
        fall_to(dialog.i18, 10);
        dialog.f3 -= 3.0f;
        if (dialog.f3 < 0.0f) dialog.f3 = 0.0f;
    }
}

// Player count: 1, 2 or online. The title music fades over 100 frames while it is open; the glow
// of the answer under the cursor rises and the others fade.
void step_players_dialog(c_base&, c_Intro& intro, c_med& dialog) {
    if (dialog.timer == 1 && music_fade > 0.0f) music_fade -= music_fade_full / 100.0f;
    if (dialog.i7 == 0) {
        dialog.i18 = 0;
        dialog.i20 = 0;
    }
    count_open_frames_with_sound(dialog);
    const bool online_set_up = player_count == 2 && intro.net_state == k_net_state_set_up;
    if (online_set_up) dialog.i20 = 5;
    if (dialog.i7 > 0 && every_second_frame() && !online_set_up) {
        if (player_count == 1) {
            rise_to(dialog.i14, 5);
            fall_to(dialog.i18, 0);
            fall_to(dialog.i20, 0);
        } else if (player_count == 2) {
            fall_to(dialog.i14, 0);
            rise_to(dialog.i18, 5);
            fall_to(dialog.i20, 0);
        } else if (player_count == 3) {
            fall_to(dialog.i14, 0);
            fall_to(dialog.i18, 0);
            rise_to(dialog.i20, 5);
        }
    }
    if (anim_clock_4 == 0) cycle(dialog.i19, 4);
}

void step_look_dialog(c_base&, c_Intro& intro, c_med& dialog) {
    hold_then_move_on(intro, dialog, k_page_look_done, k_page_open_colours);
    count_open_frames_with_sound(dialog);
    if (anim_clock_3 == 0) cycle(dialog.i22, 16);
    if (anim_clock_4 == 0) cycle(dialog.i23, 8);
    if (anim_clock_6 == 0) cycle(dialog.i24, 6);
}

// The four colour slots of each player glow: the slot under the player's cursor while choosing,
// all four once the player has confirmed.
void glow_colour_slots(int* const (&levels)[4], int cursor, int done) {
    for (int slot = 0; slot < 4; ++slot) {
        if (done == 1 || slot == cursor) {
            rise_to(*levels[slot], 6);
        } else {
            fall_to(*levels[slot], 0);
        }
    }
}

void step_colours_dialog(c_base&, c_Intro& intro, c_med& dialog) {
    hold_then_move_on(intro, dialog, k_page_colours_done, k_page_open_difficulty);
    if (every_second_frame()) {
        cycle(dialog.i25, 9);
        int* const p1_levels[4] = {&dialog.i12, &dialog.i13, &dialog.i16, &dialog.i17};
        int* const p2_levels[4] = {&dialog.i26, &dialog.i27, &dialog.i28, &dialog.i29};
        glow_colour_slots(p1_levels, p1_colour_cursor, setup_colours_done);
        glow_colour_slots(p2_levels, p2_colour_cursor, setup_colours_done_p2);
    }
    count_open_frames_with_sound(dialog);
}

void step_difficulty_dialog(c_base&, c_Intro& intro, c_med& dialog) {
    hold_then_move_on(intro, dialog, k_page_difficulty_done, k_page_close_setup);
    // The difficulty plate (f9) eases up into view while open and back down while closed; away
    // from the set-up pages it waits below at once.
    const float shown_y = camera_y + 217.0f;
    const float hidden_y = camera_y + 250.0f;
    if (dialog.timer == 0 && (intro.page < 17 || intro.page == k_page_lobby_list)) dialog.f9 = hidden_y;
    dialog.f10 = ((dialog.timer == 1 ? shown_y : hidden_y) - dialog.f9) * 0.1f;
    dialog.f9 += dialog.f10;
    if (dialog.i7 == 0) dialog.i18 = 6;
    count_open_frames_with_sound(dialog);
    if (every_second_frame()) {
        int* glow = nullptr;
        if (difficulty == u"easy") {
            glow = &dialog.i12;
        } else if (difficulty == u"normal") {
            glow = &dialog.i13;
        } else if (difficulty == u"hard") {
            glow = &dialog.i16;
        }
        if (glow != nullptr) {
            for (int* level : {&dialog.i12, &dialog.i13, &dialog.i16, &dialog.i17}) {
                if (level == glow) {
                    rise_to(*level, 5);
                } else {
                    fall_to(*level, 0);
                }
            }
        }
    }
    if (anim_clock_4 == 0) cycle(dialog.i19, 4);
}

// Overwrite a used slot: proceed or cancel (f3: 0 under proceed, 75 under cancel). The question
// takes answers once its frame (f2) has opened fully.
void step_overwrite_dialog(c_base&, c_Intro& intro, c_med& dialog) {
    if (dialog.i7 == 0) dialog.i18 = 6;
    if (dialog.f2 == 17.0f && intro.page == k_page_overwrite_opening) intro.page = k_page_overwrite;
    if (dialog.i7 > 0 && every_second_frame()) {
        if (proceed_choice == u"proceed") {
            if (dialog.f3 == 0.0f) rise_to(dialog.i14, 5);
            fall_to(dialog.i18, 6);
            dialog.f3 -= 3.0f;
            if (dialog.f3 < 0.0f) dialog.f3 = 0.0f;
        } else if (proceed_choice == u"cancel") {
            fall_to(dialog.i14, 0);
            if (dialog.f3 == 75.0f) rise_to(dialog.i18, 11);
            dialog.f3 += 3.0f;
            if (dialog.f3 > 75.0f) dialog.f3 = 75.0f;
        }
    }
    if (fully_in(dialog)) ++dialog.i7;
    if (dialog.i7 > 0) {
        dialog.f2 += 2.0f;
        if (dialog.f2 > 17.0f) dialog.f2 = 17.0f;
    }
    if (anim_clock_4 == 0) cycle(dialog.i19, 4);
}

void step_lobby_panel(c_base& app, c_Intro&, c_med& dialog) { update_lobby_panel(app, dialog); }

using DialogStep = void (*)(c_base& app, c_Intro& intro, c_med& dialog);

struct DialogStepRow {
    int item;
    DialogStep step;
};

constexpr DialogStepRow k_dialog_steps[] = {
    {k_dialog_quit, step_quit_dialog},
    {k_dialog_players, step_players_dialog},
    {k_dialog_look, step_look_dialog},
    {k_dialog_colours, step_colours_dialog},
    {k_dialog_difficulty, step_difficulty_dialog},
    {k_dialog_overwrite, step_overwrite_dialog},
    {k_dialog_lobby, step_lobby_panel},
};

// ---- What a dialog leaves behind once it has slid out ---------------------------------------------

// Backing out of the player count returns to the main menu as the title left it.
void close_players_dialog(c_base& app, c_Intro& intro, c_med&) {
    intro.page = k_page_main;
    player_count = 1;
    intro.start_frames = 0;
    current_slot = 1;
    intro.backdrop_offset = 243;
    read_slot_summaries(app);
    proceed_choice = u"cancel";
    layout_main_menu_items();
    music_fade = music_fade_full;
    play_sfx(music_title, music_channel, 1);
}

// Backing out of the look returns to the player count, and an online set-up leaves its lobby
// behind: the next online choice starts from the panel's first question.
void close_look_dialog(c_base& app, c_Intro& intro, c_med& dialog) {
    intro.page = k_page_players;
    dialog.i21 = 0;
    dialog.i7 = 0;
    setup_look_done = 0;
    setup_look_done_p2 = 0;
    if (netplay_active == 1) player_count = 3;
    intro.net_state = 0;
    intro.lobby_timers.fill(0);
    intro.lobby_count = 0;
    intro.lobby_counter = 0;
    intro.lobby_list_row = 0;
    intro.lobby_list_top = 0;
    intro.lobby_menu_row = 0;
    intro.host_ready = false;
    intro.client_ready = false;
    intro.joining = false;
    app.lobby_role = 0;
    packet_arrived = 0;
    netplay_role = 0;
    netplay_active = 0;
    chosen_lobby_index = 0;
}

void close_colours_dialog(c_base&, c_Intro& intro, c_med&) {
    intro.page = k_page_look;
    setup_look_done = 0;
    setup_look_done_p2 = 0;
    setup_colours_done = 0;
    setup_colours_done_p2 = 0;
}

void close_difficulty_dialog(c_base&, c_Intro& intro, c_med&) {
    intro.page = k_page_colours;
    setup_colours_done = 0;
    setup_colours_done_p2 = 0;
    difficulty = u"easy";
}

void close_overwrite_dialog(c_base&, c_Intro& intro, c_med&) { intro.page = k_page_slots; }

struct DialogCloseRow {
    int item;
    int page;
    DialogStep close;
};

constexpr DialogCloseRow k_dialog_closes[] = {
    {k_dialog_players, k_page_players_back, close_players_dialog},
    {k_dialog_look, k_page_look_back, close_look_dialog},
    {k_dialog_colours, k_page_colours_back, close_colours_dialog},
    {k_dialog_difficulty, k_page_difficulty_back, close_difficulty_dialog},
    {k_dialog_overwrite, k_page_overwrite_cancelled, close_overwrite_dialog},
};

// ---- The steps every dialog shares ----------------------------------------------------------------

void slide_out(c_base& app, c_Intro& intro, c_med& dialog) {
    dialog.x -= k_dialog_slide_step;
    if (dialog.x >= k_dialog_closed_x) return;
    dialog.x = k_dialog_closed_x;
    dialog.i14 = 0;
    dialog.i18 = 0;
    dialog.f3 = 0.0f;
    dialog.f2 = 0.0f;
    dialog.i7 = 0;
    for (const DialogCloseRow& row : k_dialog_closes)
        if (row.item == dialog.state && row.page == intro.page) row.close(app, intro, dialog);
    if (dialog.state >= 4) dialog.y = k_notice_home_y;
    if (dialog.state == k_dialog_lobby && intro.net_state == k_net_state_closing) finish_lobby_panel_close(dialog);
}

void slide_in(c_med& dialog) {
    // The lobby panel slides to its own place.
    if (dialog.state >= k_dialog_lobby) return;
    dialog.x += k_dialog_slide_step;
    if (dialog.x > k_dialog_open_x) dialog.x = k_dialog_open_x;
}

void time_out_notice(c_med& dialog) {
    if (dialog.state < k_first_short_notice || dialog.timer != 1) return;
    ++dialog.frame;
    const bool short_notice = dialog.state < k_first_long_notice && dialog.frame >= k_short_notice_frames;
    const bool long_notice = dialog.state >= k_first_long_notice && dialog.state <= k_last_long_notice &&
                             dialog.frame >= k_long_notice_frames;
    if (short_notice || long_notice) {
        dialog.timer = 0;
        dialog.frame = 0;
    }
    if (dialog.state == k_dialog_players && dialog.timer == 1 && dialog.frame < k_players_dialog_delay)
        dialog.x = k_dialog_closed_x;
}

// Calls `visit` on every dialog of the item in the actor list.
template <class Visit>
void for_each_dialog(int item, Visit&& visit) {
    if (actor_list == nullptr) return;
    for (const std::shared_ptr<c_med>& actor : *actor_list)
        if (actor->kind == k_widget_dialog && actor->state == item) visit(*actor);
}

// ---- The per-frame pass -----------------------------------------------------------------------

struct WidgetMotionRow {
    int kind;
    void (*move)(c_base& app, c_med& widget);
};

constexpr WidgetMotionRow k_widget_motions[] = {
    {k_widget_controls_row, [](c_base&, c_med& w) { move_controls_row(w); }},
    {k_widget_test_panel, [](c_base&, c_med& w) { move_test_panel(w); }},
    {k_widget_options_row, [](c_base& app, c_med& w) { move_options_row(app, w); }},
    {k_widget_online_row, [](c_base& app, c_med& w) { move_online_row(app, w); }},
    {k_widget_main_item, [](c_base&, c_med& w) { move_main_item(w); }},
    {k_widget_dialog, [](c_base& app, c_med& w) { move_menu_dialog(app, w); }},
};

}  // namespace

void move_menu_dialog(c_base& app, c_med& dialog) {
    if (current_intro == nullptr) return;
    c_Intro& intro = *current_intro;
    for (const DialogStepRow& row : k_dialog_steps)
        if (row.item == dialog.state) row.step(app, intro, dialog);

    if (dialog.timer == 0) slide_out(app, intro, dialog);
    if (dialog.timer == 1) slide_in(dialog);
    if (dialog.state == k_dialog_capture) dialog.timer = intro.page == k_page_capture ? 1 : 0;
    time_out_notice(dialog);
}

void update_menu_screens(c_base& app) {
    if (current_intro == nullptr || actor_list == nullptr) return;
    for (const std::shared_ptr<c_med>& actor : *actor_list) {
        current_actor = actor;
        for (const WidgetMotionRow& row : k_widget_motions)
            if (row.kind == actor->kind) row.move(app, *actor);
    }
}

std::shared_ptr<c_med> find_menu_dialog(int item) {
    if (actor_list == nullptr) return nullptr;
    for (const std::shared_ptr<c_med>& actor : *actor_list)
        if (actor->kind == k_widget_dialog && actor->state == item) return actor;
    return nullptr;
}

void open_menu_dialog(int item) {
    for_each_dialog(item, [](c_med& dialog) {
        dialog.timer = 1;
        dialog.frame = 0;
    });
}

void close_menu_dialog(int item) {
    for_each_dialog(item, [](c_med& dialog) {
        dialog.timer = 0;
        dialog.frame = 0;
    });
}

int menu_dialog_open_flag(int item) {
    const std::shared_ptr<c_med> dialog = find_menu_dialog(item);
    return dialog == nullptr ? 0 : dialog->timer;
}

int menu_dialog_open_count(int item) {
    const std::shared_ptr<c_med> dialog = find_menu_dialog(item);
    return dialog == nullptr ? 0 : dialog->i7;
}

}  // namespace zv

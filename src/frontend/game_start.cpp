// The start of a game from the set-up or slot pages: the slot list closing onto the player set-up
// or the main menu, the countdown on the start page, the slot read and the first status panel.
#include "frontend/menu_input.h"

#include <memory>

#include "content/save_slots.h"
#include "data/globals.h"
#include "data/world.h"
#include "frontend/lobby_screens.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "players/palettes.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_page_main = 0;
constexpr int k_page_players = 10;
constexpr int k_page_start_request = 19;
constexpr int k_page_start = 20;
constexpr int k_page_online_resume = 42;
constexpr int k_page_slots_confirmed = 51;
constexpr int k_page_slots_left = 52;

constexpr int k_choice_load = 0;

// The carousel reports it has slid away.
constexpr int k_slot_list_gone = 5;

constexpr int k_dialog_players = 10;
constexpr int k_dialog_lobby = 16;

// The countdown on the start page: the chosen slot is read at 10, the game starts at 50. A resumed
// online session is parked at 11 until the lobby panel hands it back at 20.
constexpr int k_read_slot_frame = 10;
constexpr int k_start_frame = 50;
constexpr int k_online_parked_frame = 11;

constexpr int k_starting_lives = 4;
constexpr int k_first_weapon = 1;

// Where the lobby panel resumes a stored online session: the side that had created the lobby
// creates it again, the side that had joined searches for it.
struct OnlineResume {
    int load_action;
    int net_state;
    const char16_t* message;
};
constexpr OnlineResume k_online_resumes[] = {
    {1, 19, u"Creating lobby..."},
    {2, 20, u"Searching..."},
};
constexpr float k_lobby_panel_parked_x = -490.0f;
constexpr int k_lobby_panel_resume_timer = 3;

// The run statistics a new game starts from zero.
int* const k_new_game_statistics[] = {
    &death_count,    &player_died,    &weapon_changed, &pickups_area1,     &pickups_area2,
    &pickups_area3,  &pickups_area4,  &pickups_area5,  &pickups_area6a,    &pickups_area6b,
    &pickups_area7a, &pickups_area7b, &shot_fired,     &area2_event_done,  &spitter_emerged,
};

// The slot list slid away after a slot was confirmed for a new game: the player count opens.
void begin_player_setup(c_base& app, c_Intro& intro) {
    open_menu_dialog(k_dialog_players);
    intro.page = k_page_players;
    slot_list_phase = 0;
    player_count = 1;
    for (int* value : {&p1_sheet_variant, &p2_sheet_variant, &area7_checkpoint, &area6_checkpoint, &slot_is_netplay})
        *value = 0;
    app.lobby_role = 0;
    app.netplay_load_action = 0;
    app.partner_name = String();
    for (int* statistic : k_new_game_statistics) *statistic = 0;
}

// The slot list was left backwards: the main menu as the title first showed it, its music again.
void return_to_main_menu(c_base& app, c_Intro& intro) {
    intro.start_frames = 0;
    intro.page = k_page_main;
    intro.backdrop_offset = 243;
    current_slot = 1;
    slot_list_phase = 0;
    player_count = 1;
    read_slot_summaries(app);
    proceed_choice = u"cancel";
    layout_main_menu_items();
    music_fade = music_fade_full;
    play_sfx(music_title, music_channel, 1);
}

void close_slot_list(c_base& app, c_Intro& intro) {
    if (slot_list_phase != k_slot_list_gone) return;
    if (intro.page == k_page_slots_confirmed && intro.main_choice != k_choice_load) begin_player_setup(app, intro);
    if (intro.page == k_page_slots_left) return_to_main_menu(app, intro);
    if (intro.page == k_page_slots_confirmed && intro.main_choice == k_choice_load) intro.page = k_page_start;
}

// The chosen slot, read in full; its extra lives become the running game's.
void read_chosen_slot(c_base& app) {
    extra_lives = 0;
    read_save_slot(app, save_slot_path(current_slot), u"full");
    extra_lives = saved_extra_lives;
}

// A slot saved in an online game resumes its session through the lobby panel.
void resume_online_session(c_base& app, c_Intro& intro) {
    for (const OnlineResume& resume : k_online_resumes) {
        if (app.netplay_load_action != resume.load_action) continue;
        intro.net_state = resume.net_state;
        intro.net_message = resume.message;
    }
    intro.page = k_page_online_resume;
    intro.start_frames = k_online_parked_frame;
    intro.joining = false;
    intro.host_ready = false;
    intro.client_ready = false;
    packet_arrived = 0;
    netplay_selected = 1;
    for (const std::shared_ptr<c_med>& dialog : *actor_list) {
        if (dialog->kind != k_widget_dialog || dialog->state != k_dialog_lobby) continue;
        dialog->x = k_lobby_panel_parked_x;
        dialog->timer = k_lobby_panel_resume_timer;
    }
}

void read_slot_for_start(c_base& app, c_Intro& intro) {
    if (intro.start_frames != k_read_slot_frame || intro.main_choice != k_choice_load || any_save_exists != 1) return;
    read_chosen_slot(app);
    if (slot_is_netplay == 1) resume_online_session(app, intro);
}

// The players as every game begins; a loaded slot then puts its own values over them.
void set_starting_players() {
    players_in_play = player_count;
    p1_lives = extra_lives + k_starting_lives;
    p1_weapon = k_first_weapon;
    p1_weapon_upgraded = 0;
    p1_next_life_step = 1;
    p2_next_life_step = 1;
    if (player_count == 1) {
        p2_lives = 0;
        p2_weapon_upgraded = 0;
    } else {
        p2_lives = extra_lives + k_starting_lives;
        p2_weapon = k_first_weapon;
        p2_weapon_upgraded = 0;
    }
}

// A game started without a save takes what the last finished game left it, once.
void take_kept_scores(c_base& app) {
    p1_score = app.kept_p1_score;
    p2_score = app.kept_p2_score;
    app.kept_p1_score = 0;
    app.kept_p2_score = 0;
    if (app.kept_p1_life_step > 0) {
        p1_next_life_step = app.kept_p1_life_step;
        app.kept_p1_life_step = 0;
    }
    if (app.kept_p2_life_step > 0) {
        p2_next_life_step = app.kept_p2_life_step;
        app.kept_p2_life_step = 0;
    }
}

// The kills a game reports to its online partner (bytes 1059 to 1062) are this game's own: the
// last game's minibosses and last boss must not earn their achievements from area 1 on.
void clear_reported_kills() {
    net_miniboss_3_killed = 0;
    net_miniboss_4_killed = 0;
    net_miniboss_5_killed = 0;
    last_boss_defeated = false;
}

void start_game(c_base& app, c_Intro& intro) {
    set_starting_players();
    clear_reported_kills();
    if (intro.main_choice != k_choice_load) {
        any_save_exists = 0;
    } else if (any_save_exists == 1) {
        read_chosen_slot(app);
    }
    recolour_p1_sheets();
    recolour_p2_sheets();
    recolour_p1_life_icons();
    recolour_p2_life_icons();
    // The option questions are asked only of a game that starts without a save.
    const std::shared_ptr<c_Intro> title = current_intro;
    if (any_save_exists == 0) {
        take_kept_scores(app);
        open_status_panel(1);
    } else {
        open_status_panel(0);
    }
    // The world reset of the panel has already taken the title off its list; this finds nothing
    // left to take.
    for (auto it = intro_list->begin(); it != intro_list->end(); ++it)
        if (*it == title) intro_list->unlink(it.node());
}

}  // namespace

void start_game_from_menu(c_base& app) {
    if (!current_intro) return;
    c_Intro& intro = *current_intro;
    close_slot_list(app, intro);
    if (intro.page == k_page_start_request) intro.page = k_page_start;
    if (intro.page == k_page_start) ++intro.start_frames;
    read_slot_for_start(app, intro);
    if (intro.start_frames == k_start_frame) start_game(app, intro);
}

}  // namespace zv

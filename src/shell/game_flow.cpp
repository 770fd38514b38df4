#include "shell/game_flow.h"

#include <array>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "actors/particle.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "actors/shots/shot_motion.h"
#include "actors/unit_grid.h"
#include "content/save_slots.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/ending.h"
#include "frontend/game_over.h"
#include "frontend/status_panel.h"
#include "frontend/title.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "platform/audio.h"
#include "players/player.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"

namespace zv {

int handover_status = 0;
uint8_t partner_left = 0;
uint8_t cannot_continue = 0;
uint8_t gameover_started = 0;

uint8_t difficulty_confirmed = 0;
uint8_t panel_row1_confirmed = 0;
uint8_t panel_row2_confirmed = 0;
uint8_t life_stealer_event = 0, extra_life_event = 0, quadropods_event = 0,
        lifting_event = 0, hit_the_roof_event = 0, kill_10_enemies_event = 0;
uint8_t max_charge_event_1 = 0, max_charge_event_2 = 0, max_charge_event_3 = 0, max_charge_event_4 = 0,
        max_charge_event_5 = 0;

namespace {

constexpr int k_role_host = 1;
constexpr int k_role_client = 2;

// The game states the flow moves between.
constexpr int k_state_title = 1;
constexpr int k_state_host_ready = 7;
constexpr int k_state_client_ready = 8;
constexpr int k_state_status_panel = 11;
constexpr int k_state_host_stage_clear = 13;
constexpr int k_state_client_stage_clear = 14;
constexpr int k_state_ending = 16;
constexpr int k_state_game_over = 17;

// The hand-over statuses this Part sets.
constexpr int k_handover_none = 0;
constexpr int k_handover_host_waits = 1;
constexpr int k_handover_client_waits = 2;
constexpr int k_handover_back_to_title = 5;

// The screen shutter: state 0 opens onto the area, state 1 closes over it.
constexpr int k_shutter_kind = 125;
constexpr int k_shutter_opens = 0;
constexpr int k_shutter_closes = 1;

// The stage-clear countdown: the closing shutter is re-armed in the window 171..177, drawn from
// 183 on, and at 201 the next area's status panel opens.
constexpr int k_rearm_first = 171;
constexpr int k_rearm_last = 177;
constexpr int k_shutter_after = 182;
constexpr int k_next_area_after = 200;

void spawn_shutter(int state) { spawn_actor(0, 0, k_shutter_kind, 0, state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f); }

int partner_state() { return netplay_in_packet.peek_s32(k_packet_game_state); }

// Takes every element off the list, leaving each in turn in the list's current-object variable.
template <class T>
void empty_list(List<T>& list, std::shared_ptr<T>& current) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        current = *it;
        list.unlink(it.node());
    }
}

// A grid unit leaves the area-6 grid and gives its path buffer back before it leaves its list.
void empty_unit_list() {
    for (auto it = unit_list->begin(); it != unit_list->end(); ++it) {
        current_unit = *it;
        clear_unit_from_grid();
        std::vector<uint8_t>().swap(current_unit->path->bytes);
        unit_list->unlink(it.node());
    }
}

// The power-up counter of the stretch being played starts again with the retry.
void reset_stretch_pickups() {
    switch (current_area) {
        case 1: pickups_area1 = 0; break;
        case 2: pickups_area2 = 0; break;
        case 3: pickups_area3 = 0; break;
        case 4: pickups_area4 = 0; break;
        case 5: pickups_area5 = 0; break;
        case 6: (area6_checkpoint == 0 ? pickups_area6a : pickups_area6b) = 0; break;
        case 7: (area7_checkpoint == 0 ? pickups_area7a : pickups_area7b) = 0; break;
        default: break;
    }
}

void clear_music_codes() {
    host_music_code = 0;
    for (uint8_t* flag : {&echo_music_started_1, &echo_music_started_2, &echo_music_started_3, &echo_music_started_4,
                          &echo_music_started_5, &echo_music_started_6, &echo_music_started_7})
        *flag = 0;
}

// A finished panel lets the area begin: the shutter opens and the panel leaves its list.
void release_panel(c_List9::Node* node) {
    spawn_shutter(k_shutter_opens);
    handover_status = k_handover_none;
    status_panel_list->unlink(node);
}

// The weapon, rapid fire and lives a player carries into the next area, unless the player is
// waiting to rejoin.
template <class Player>
void carry_over(const Player& player) {
    if (player.player_index == 0 && p1_waiting_rejoin == 0) {
        p1_weapon = player.weapon;
        p1_weapon_upgraded = player.rapid;
        p1_lives = player.lives;
    } else if (player.player_index == 1 && p2_waiting_rejoin == 0) {
        p2_weapon = player.weapon;
        p2_weapon_upgraded = player.rapid;
        p2_lives = player.lives;
    }
}

// The area-clear banner's letters: horizontal offset from the view's left edge and glyph frame.
struct BannerLetter {
    int dx;
    int glyph;
};
constexpr std::array<BannerLetter, 14> k_banner_letters = {{
    {2, 0}, {22, 1}, {42, 2}, {62, 1}, {81, 0},  // LEVEL
    {118, 3}, {138, 4}, {158, 5}, {179, 6}, {198, 0}, {218, 1}, {236, 7}, {257, 1}, {277, 8},  // COMPLETED
}};
constexpr int k_banner_glyph_type = 455;
constexpr int k_banner_approach_state = 4;
constexpr float k_banner_start_radius = 250.0f;
constexpr float k_banner_margin = 20.0f;  // the banner stands this far right of the offsets above
constexpr float k_banner_line_y = 120.0f;  // the banner's line below the view's top

}  // namespace

void clear_world() {
    empty_list(*player_list, current_player);
    empty_list(*area6_player_list, current_area6_player);
    empty_list(*colbox_list, current_colbox);
    empty_list(*player_shot_list, current_player_shot);
    empty_list(*enemy_shot_list, current_enemy_shot);
    empty_list(*prop_list, current_prop);
    empty_list(*actor_list, current_actor);
    empty_unit_list();
    empty_list(*particle_list, current_particle);
    empty_list(*powerup_list, current_powerup);
    empty_list(*status_panel_list, current_status_panel);
    empty_list(*gameover_list, current_gameover);
    empty_list(*intro_list, current_intro);
    empty_list(*ending_list, current_ending);
    area2_zone_flag = 0;
    bomb_active = 0;
    bomb_frames = 0;
}

void c_base::return_to_title(int intro_skipped, int start_frame) {
    game_state = k_state_title;

    // Online play is over: every flag of the session goes, and the partner learns it from the
    // hand-over status.
    cannot_continue = 0;
    netplay_selected = 0;
    netplay_active = 0;
    netplay_role = 0;
    difficulty_confirmed = 0;
    panel_row2_confirmed = 0;
    panel_row1_confirmed = 0;
    saved_extra_lives = 0;
    clear_music_codes();
    handover_status = k_handover_back_to_title;
    for (uint8_t* event : {&life_stealer_event, &extra_life_event, &quadropods_event, &lifting_event,
                           &max_charge_event_1, &max_charge_event_2, &max_charge_event_3, &max_charge_event_4,
                           &max_charge_event_5, &hit_the_roof_event, &kill_10_enemies_event})
        *event = 0;
    net_let_them_crawl = 0;

    current_slot = 1;
    read_slot_summaries(*this);
    any_save_exists = 0;
    slot_menu_timer = 0;
    for (bool used : {slot_used_1, slot_used_2, slot_used_3, slot_used_4, slot_used_5, slot_used_6, slot_used_7})
        if (used) any_save_exists = 1;

    slot_is_netplay = 0;
    lobby_role = 0;
    netplay_load_action = 0;
    partner_name = String();

    clear_world();
    control_sound_channels(u"stop");

    camera_x = 0.0f;
    camera_y = 0.0f;
    for (int* progress : {&area_progress, &death_count, &player_died, &weapon_changed, &pickups_area1, &pickups_area2,
                          &pickups_area3, &pickups_area4, &pickups_area5, &pickups_area6a, &pickups_area6b,
                          &pickups_area7a, &pickups_area7b, &shot_fired, &area2_event_done, &spitter_emerged, &net_let_them_crawl})
        *progress = 0;

    // The load entry is preselected when a save exists.
    auto intro = std::make_shared<c_Intro>();
    intro->main_choice = 1 - any_save_exists;
    intro->intro_frame = start_frame;
    intro->page = -1;
    intro->backdrop_offset = 243;
    intro->skip_intro = intro_skipped;
    current_intro = intro;
    intro_list->add_last(intro);
}

void open_status_panel(int show_toggles) {
    game_state = k_state_status_panel;
    handover_status = k_handover_none;
    leaderboard_upload_request = true;
    clear_world();
    fw_stop_channel(music_channel);  // the effects play on
    camera_x = 0.0f;
    camera_y = 0.0f;
    level_frame = 0;
    area_progress = 0;

    // Every piece starts out of view and slides in.
    auto panel = std::make_shared<c_sov>();
    panel->state = 0;
    panel->p1_score_text = u"0";
    panel->end_frame = update_rate == 50 ? 350 : 420;
    panel->top_y = 0.0f;
    panel->left_x = 0.0f;
    panel->heading_x = panel->left_x - 130.0f;
    panel->score_label_x = panel->left_x - 94.0f;
    panel->score_box_x = panel->left_x - 100.0f;
    panel->lives_label_x = panel->left_x - 94.0f;
    panel->lives_box_x = panel->left_x - 94.0f;
    panel->weapon_label_x = panel->left_x - 94.0f;
    panel->weapon_box_x = panel->left_x - 94.0f;
    // The ten header-bar pieces; each but the sixth is followed by its step float.
    for (int piece : {0, 2, 4, 6, 8, 10, 11, 13, 15, 17})
        panel->bar_y[static_cast<size_t>(piece)] = panel->top_y - 75.0f;
    panel->toggle1_x = static_cast<int>(panel->left_x - 280.0f);
    panel->toggle2_x = static_cast<int>(panel->left_x - 280.0f);
    panel->visible = show_toggles != 0;
    current_status_panel = panel;
    status_panel_list->add_last(panel);
}

void update_status_panels() {
    for (auto it = status_panel_list->begin(); it != status_panel_list->end(); ++it) {
        const std::shared_ptr<c_sov> panel = *it;
        current_status_panel = panel;
        level_frame = 0;  // the level waits while a panel is up
        c_sov::update();
        if (panel->done != 1) continue;

        if (netplay_active == 0) {
            release_panel(it.node());
            continue;
        }
        // Online both sides leave their panels together: the host once the client has finished
        // its own (8), the client once it has seen the host finish (7).
        if (netplay_role == k_role_host) {
            game_state = k_state_host_ready;
            handover_status = k_handover_host_waits;
            if (partner_state() == k_state_client_ready) release_panel(it.node());
        } else if (netplay_role == k_role_client) {
            if (partner_state() == k_state_host_ready) game_state = k_state_client_ready;
            handover_status = k_handover_client_waits;
            if (partner_state() == k_state_host_ready) release_panel(it.node());
        }
        // A partner who has quit ends the game here: game over, and the panel goes, whether or not
        // it was released above (a node taken off twice is left alone the second time).
        if (partner_left == 1) {
            handover_status = k_handover_none;
            start_game_over(0);
            status_panel_list->unlink(it.node());
        }
    }
}

void start_game_over(int mode) {
    if (mode == 0) {
        game_state = k_state_game_over;
        gameover_started = 1;
        handover_status = k_handover_none;
    }
    clear_music_codes();
    leaderboard_upload_request = true;
    clear_world();
    fw_stop_channel(music_channel);
    control_sound_channels(u"stop");
    if (mode == 0) {
        p1_next_life_step = 1;
        p2_next_life_step = 1;
    }
    camera_x = 0.0f;
    camera_y = 0.0f;
    area_progress = 0;
    reset_stretch_pickups();
    area2_event_done = 0;
    spitter_emerged = 0;

    // The closed positions: the banner and its pieces out of view to the left, the options and
    // the score row off either side, the unlock lines below the view.
    auto screen = std::make_shared<c_gamo>();
    screen->mode = mode;
    screen->choice = u"continue";
    screen->panel_x = -165.0f;
    screen->outer_x = screen->panel_x - 4.0f;
    screen->bar1_x = screen->panel_x + 38.0f;
    screen->bar2_x = screen->panel_x + 45.0f;
    screen->plate_x = screen->panel_x + 55.0f;
    screen->continue_x = -90.0f;
    screen->quit_x = 330.0f;
    screen->score_label_x = -94.0f;
    screen->score_box_x = -100.0f;
    screen->panel_y = 30.0f;
    screen->upper_y = screen->panel_y + 11.0f;
    screen->outer_y = screen->panel_y + 14.0f;
    screen->lower_y = screen->panel_y + 32.0f;
    screen->bar1_y = screen->panel_y + 22.0f;
    screen->bar2_y = screen->panel_y + 11.0f;
    screen->plate_y = screen->panel_y + 3.0f;
    // The five unlock lines; each is followed by its step float.
    const float unlock_y[5] = {250.0f, 250.0f, 295.0f, 295.0f, 295.0f};
    for (size_t line = 0; line < 5; ++line) screen->list_y[2 * line] = unlock_y[line];
    current_gameover = screen;
    gameover_list->add_last(screen);
}

void update_area_transition(c_base& app) {
    if (netplay_active == 1) {
        if (netplay_role == k_role_host) {
            if (area_transition_frames > 0) game_state = k_state_host_stage_clear;
        } else if (netplay_role == k_role_client) {
            // The client's countdown follows the host's: it starts when the host counts down or
            // has already opened the next panel, and runs here on its own.
            const int partner = partner_state();
            const bool host_counts = partner == k_state_host_stage_clear || partner == k_state_status_panel;
            const bool own_free = game_state != k_state_client_stage_clear && game_state != k_state_status_panel;
            if (host_counts && own_free && gameover_list->empty()) game_state = k_state_client_stage_clear;
            if (game_state == k_state_client_stage_clear) ++area_transition_frames;
            if (partner == k_state_ending && game_state != k_state_ending) {
                ending_request = 1;
                game_state = k_state_ending;
            }
        }
    }

    // One closing shutter per countdown.
    if (area_transition_frames >= k_rearm_first && area_transition_frames <= k_rearm_last)
        transition_shutter_spawned = 0;
    if (area_transition_frames > k_shutter_after && transition_shutter_spawned == 0) {
        spawn_shutter(k_shutter_closes);
        transition_shutter_spawned = 1;
    }

    if (area_transition_frames > k_next_area_after) {
        for (const std::shared_ptr<c_player>& player : *player_list) {
            current_player = player;
            carry_over(*player);
        }
        for (const std::shared_ptr<c_player2>& player : *area6_player_list) {
            current_area6_player = player;
            carry_over(*player);
        }
        // A player waiting to rejoin starts the next area with nothing.
        if (p1_waiting_rejoin == 1) p1_lives = 0;
        if (p2_waiting_rejoin == 1) p2_lives = 0;

        ++current_area;
        boss_defeat_step = 0;
        area_transition_frames = 0;
        players_exited = 0;
        level_frame = 0;
        // The slot now holds the start of the next area.
        write_save_slot(app, save_slot_path(current_slot), u"full");
        open_status_panel(0);
    }
}

void spawn_banner_glyphs() {
    for (size_t i = 0; i < k_banner_letters.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const BannerLetter& letter = k_banner_letters[i];
        const int x = static_cast<int>(camera_x + static_cast<float>(letter.dx) + k_banner_margin);
        const int y = static_cast<int>(camera_y + k_banner_line_y);
        // Each letter starts on the circle at its own angle, 30 degrees further round than the last.
        spawn_enemy_shot(k_banner_glyph_type, x, y, k_banner_approach_state, k_banner_start_radius, 0, 0,
                         30.0f * static_cast<float>(k - 1), k, 0, letter.glyph);
    }
}

void place_banner_glyph(c_pats& letter) {
    const int index = letter.ia;
    if (index >= 1 && index <= static_cast<int>(k_banner_letters.size())) {
        const BannerLetter& place = k_banner_letters[static_cast<size_t>(index - 1)];
        letter.x = camera_x + (static_cast<float>(place.dx) + k_banner_margin);
    }
    letter.y = camera_y + k_banner_line_y;
}

void move_banner_letters() {
    if (enemy_shot_list == nullptr) return;
    enemy_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shared) {
        c_pats& letter = *shared;
        if (letter.kind != k_banner_glyph_type) return;
        place_banner_glyph(letter);
        swirl_letter_sprite(letter);
    });
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

}  // namespace zv

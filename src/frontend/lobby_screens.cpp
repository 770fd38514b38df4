// The online lobby panel: the dialog widget of item 16 on pages 41 (a new online game) and 42 (an
// online save being resumed). The keys only move the panel's net state; every frame the panel then
// slides, drives the lobby requests, shows the members and the listed lobbies, carries the ready
// handshake in the frame packet and finally hands the game to the player set-up or the start
// countdown.
#include "frontend/lobby_screens.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "actors/actor.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/menu_input.h"
#include "frontend/title.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/steam/steam_api.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/lobby.h"
#include "steam/netplay.h"

namespace zv {

uint8_t packet_arrived = 0;
uint8_t chosen_lobby_index = 0;
int lobby_state = 0;
CSteamID lobby_partner_id;
CSteamID lobby_host_id;
uint8_t lobbies_listed = 0;
int lobby_wait_frames = 0;

namespace {

// ---- Places and limits ---------------------------------------------------------------------------

constexpr int k_page_set_up = 11;
constexpr int k_page_start = 20;
constexpr int k_page_players = 10;
constexpr int k_page_new_online = 41;
constexpr int k_page_resume_online = 42;

// The panel's x: out of sight, pushed aside while a request runs, in place.
constexpr float k_panel_hidden_x = -490.0f;
constexpr float k_panel_aside_x = -200.0f;
constexpr float k_panel_in_x = 53.0f;
// The status box's x: beyond the right edge, waiting, searching, list or members shown.
constexpr float k_box_hidden_x = 330.0f;
constexpr float k_box_waiting_x = 207.0f;
constexpr float k_box_searching_x = 155.0f;
constexpr float k_box_wide_x = 85.0f;
constexpr float k_slide = 14.0f;
// The unfinished-session box of page 42 drops in from above and leaves the same way.
constexpr float k_resume_box_hidden_y = -100.0f;
constexpr float k_resume_box_step = 5.0f;

// c_med.timer of the panel.
constexpr int k_timer_closing = 0;
constexpr int k_timer_opening = 1;
constexpr int k_timer_aside_for_create = 2;
constexpr int k_timer_held = 3;

// A request that has not succeeded after this many frames says so (and keeps being repeated).
constexpr int k_request_patience = 600;
// The creator's "Lobby created!" gives way to "Waiting for player 2..." at this count.
constexpr int k_waiting_notice_frame = 200;
// Both sides ready this many frames: the game starts.
constexpr int k_start_countdown = 200;
// The opening sound plays on this frame of the first choice.
constexpr int k_opening_sound_frame = 2;

constexpr int k_lobby_kind_new_game = 0;
constexpr int k_lobby_kind_continue = 1;

// Handshake values of the frame packet.
constexpr int k_handshake_plain = 0;
constexpr int k_handshake_host_ready = 1;
constexpr int k_handshake_client_ready = 2;
constexpr int k_handshake_in_game = 3;

constexpr int k_list_rows = 5;
constexpr int k_lobby_records = static_cast<int>(std::tuple_size_v<decltype(CLobby::lobbies)>);

// ---- Small helpers ---------------------------------------------------------------------------------

// Counters that run while a request waits stop at the top of their range instead of wrapping.
void count_up(int& counter) {
    if (counter < INT_MAX) ++counter;
}

bool steam_lobby_usable() { return steam_running == 1 && network_transport_made == 1 && steam_lobby != nullptr; }
// The panel's lobby requests run only while Steam runs, its objects exist and online play is chosen.
bool lobby_requests_run() { return steam_lobby_usable() && netplay_selected == 1; }

int lobby_kind(const c_Intro& intro) {
    return intro.page == k_page_resume_online ? k_lobby_kind_continue : k_lobby_kind_new_game;
}

// Lobbies of the last list answer that a record index may address: below the count and the records.
int listed_lobbies() { return steam_lobby ? std::clamp(steam_lobby->lobby_count, 0, k_lobby_records) : 0; }

// Persona names and lobby data arrive as UTF-8.
String persona_of(CSteamID user) {
    const char* name = SteamFriends()->GetFriendPersonaName(user);
    return utf8_to_string(name != nullptr ? name : "");
}

String lobby_name_of(int record) {
    if (!steam_lobby || record < 0 || record >= listed_lobbies()) return String();
    const char* name = SteamMatchmaking()->GetLobbyData(steam_lobby->lobbies[static_cast<size_t>(record)].id, "name");
    return utf8_to_string(name != nullptr ? name : "");
}

int received_handshake() { return netplay_in_packet.peek_s32(k_packet_handshake); }

void send_out_packet(EP2PSend how) {
    SteamNetworking()->SendP2PPacket(netplay_partner_id, netplay_out_packet.bytes.data(),
                                     static_cast<uint32_t>(k_packet_size), how, 0);
}

void play_menu_sound() { play_sfx(snd_menu, sfx_channel_11, 0); }

void clear_ready_flags(c_Intro& intro) {
    intro.host_ready = false;
    intro.client_ready = false;
    intro.joining = false;
}

// ---- The slides of the status box and the panel ---------------------------------------------------

// What a slide moves, and where it ends: the watched position passing the limit is put on it.
enum class Watch { box_below, box_above, panel_below, panel_above };

struct PanelSlide {
    int net_state;
    int page;          // 0 on any page
    float box_step;    // per frame, + to the right
    float panel_step;
    Watch watch;
    float limit;
    int next_state;
    void (*each_frame)(c_base& app, c_Intro& intro, c_med& panel);  // before the move, or null
    void (*arrive)(c_base& app, c_Intro& intro, c_med& panel);      // once the limit is passed, or null
};

void start_request(c_base&, c_Intro& intro, c_med&) { lobby_state = intro.joining ? 5 : 1; }

// Back to the first choice on page 41.
void back_to_first_choice(c_base&, c_Intro& intro, c_med&) {
    intro.lobby_timers[0] = 0;
    clear_ready_flags(intro);
}

// Page 42 given up: the menu goes home with the title music.
void back_to_main_page(c_base&, c_Intro& intro, c_med&) {
    music_fade = music_fade_full;
    intro.lobby_timers[0] = 0;
    intro.start_frames = 0;
    intro.page = 0;
    clear_ready_flags(intro);
    intro.backdrop_offset = 243;
    player_count = 1;
    play_sfx(music_title, music_channel, 1);
}

void search_left(c_base&, c_Intro& intro, c_med&) {
    intro.lobby_timers[1] = 0;
    intro.lobby_list_row = 0;
    intro.lobby_list_top = 0;
    intro.lobby_count = 0;
}

void reset_no_to_leave(c_base&, c_Intro& intro, c_med&) { intro.yes_no_row = 0; }

void drop_ready_flags(c_base&, c_Intro& intro, c_med&) {
    intro.host_ready = false;
    intro.client_ready = false;
}

void to_player_set_up(c_base&, c_Intro& intro, c_med&) {
    player_count = 2;
    intro.page = k_page_set_up;
    slot_is_netplay = 1;
}

void to_start_countdown(c_base&, c_Intro& intro, c_med&) {
    intro.page = k_page_start;
    intro.start_frames = 20;
}

void hold_aside(c_base&, c_Intro&, c_med& panel) { panel.timer = k_timer_held; }
void say_searching(c_base&, c_Intro& intro, c_med&) { intro.net_message = u"Searching..."; }
void start_list_request(c_base&, c_Intro&, c_med&) { lobby_state = 2; }
void say_joining(c_base&, c_Intro& intro, c_med&) { intro.net_message = u"Joining a lobby..."; }

void set_out_to_join(c_base&, c_Intro& intro, c_med&) {
    intro.client_ready = false;
    intro.joining = true;
}

void back_for_request(c_base&, c_Intro& intro, c_med&) {
    intro.lobby_timers[1] = 0;
    intro.lobby_choice = 0;
    intro.lobby_timers[2] = 0;
}

void back_for_search(c_base& app, c_Intro& intro, c_med& panel) {
    back_for_request(app, intro, panel);
    intro.joining = true;
}

constexpr float R = k_slide;
constexpr float L = -k_slide;

const PanelSlide k_panel_slides[] = {
    // net state, page, box, panel, watch, limit, next state, every frame, on arrival
    {4, 0, L, 0, Watch::box_below, k_box_waiting_x, 5, nullptr, start_request},
    {6, k_page_new_online, R, R, Watch::panel_above, k_panel_in_x, 1, nullptr, back_to_first_choice},
    {6, k_page_resume_online, R, L, Watch::panel_below, k_panel_hidden_x, 0, nullptr, back_to_main_page},
    {7, 0, L, 0, Watch::box_below, k_box_wide_x, 8, nullptr, nullptr},
    {9, 0, R, 0, Watch::box_above, k_box_waiting_x, 5, nullptr, reset_no_to_leave},
    {10, k_page_new_online, R, L, Watch::panel_below, k_panel_hidden_x, 11, drop_ready_flags, to_player_set_up},
    {10, k_page_resume_online, R, L, Watch::panel_below, k_panel_hidden_x, 0, drop_ready_flags, to_start_countdown},
    {12, 0, 0, L, Watch::panel_below, k_panel_aside_x, 13, hold_aside, say_searching},
    {13, 0, L, 0, Watch::box_below, k_box_searching_x, 14, nullptr, start_list_request},
    {15, k_page_new_online, R, R, Watch::panel_above, k_panel_in_x, 1, nullptr, search_left},
    {15, k_page_resume_online, R, L, Watch::panel_below, k_panel_hidden_x, 0, nullptr, back_to_main_page},
    {16, 0, L, 0, Watch::box_below, k_box_wide_x, 17, nullptr, nullptr},
    {18, 0, R, L, Watch::panel_below, k_panel_hidden_x, 19, say_joining, set_out_to_join},
    {19, 0, 0, R, Watch::panel_above, k_panel_aside_x, 4, nullptr, back_for_request},
    {20, 0, 0, R, Watch::panel_above, k_panel_aside_x, 13, nullptr, back_for_search},
};

void slide_panel(c_base& app, c_Intro& intro, c_med& panel) {
    for (const PanelSlide& s : k_panel_slides) {
        if (s.net_state != intro.net_state || (s.page != 0 && s.page != intro.page)) continue;
        if (s.each_frame) s.each_frame(app, intro, panel);
        panel.f5 += s.box_step;
        panel.x += s.panel_step;
        const bool box = s.watch == Watch::box_below || s.watch == Watch::box_above;
        float& watched = box ? panel.f5 : panel.x;
        const bool below = s.watch == Watch::box_below || s.watch == Watch::panel_below;
        if (below ? watched < s.limit : watched > s.limit) {
            watched = s.limit;
            intro.net_state = s.next_state;
            if (s.arrive) s.arrive(app, intro, panel);
        }
        return;
    }
}

// ---- The frame's steps -----------------------------------------------------------------------------

void animate(c_Intro& intro, c_med& panel) {
    if (anim_clock_4 == 0) panel.i14 = (panel.i14 + 1) % 4;
    if (intro.net_state == 1) {
        count_up(panel.i18);
        if (panel.i18 == k_opening_sound_frame) play_sfx(snd_menu2, sfx_channel_6, 0);
    }
}

void settle_by_state(const c_Intro& intro, c_med& panel) {
    if (intro.net_state == 0) panel.f5 = k_box_hidden_x;
    if (intro.net_state == 2) panel.timer = k_timer_closing;
    if (intro.net_state == 3) panel.timer = k_timer_aside_for_create;
}

void reset_first_choice(c_Intro& intro) {
    if (intro.net_state != 1) return;
    intro.lobby_timers = {0, 0, 0};
    intro.lobby_count = 0;
    intro.lobby_list_row = 0;
    intro.lobby_list_top = 0;
    clear_ready_flags(intro);
    chosen_lobby_index = 0;
    netplay_active = 0;
}

// While the panel idles (before any request runs, no countdown) it leaves any lobby every frame,
// so backing out needs no leave of its own.
void idle_clean_up(c_base& app, c_Intro& intro) {
    if (intro.net_state > 4 || intro.start_frames != 0) return;
    lobby_state = 0;
    netplay_role = 0;
    app.lobby_member1.clear();
    app.lobby_member2.clear();
    for (String& name : app.lobby_name) name.clear();
    intro.lobby_count = 0;
    app.lobby_role = 0;
    intro.lobby_counter = 0;
    packet_arrived = 0;
    if (steam_lobby_usable()) {
        steam_lobby->created = false;
        steam_lobby->LeaveLobby();
        steam_lobby->LeaveListedLobby(chosen_lobby_index);
        steam_lobby->list_ready = false;
        steam_lobby->entered = false;
    }
}

void create_and_join(c_base& app, c_Intro& intro) {
    if (intro.net_state != 5) return;
    if (!intro.joining && lobby_state == 1) {
        count_up(intro.lobby_timers[0]);
        if (intro.lobby_timers[0] == k_request_patience) intro.net_message = u"Failed to create a lobby!";
    }
    if (intro.joining && lobby_state == 5) {
        count_up(intro.lobby_timers[2]);
        if (intro.lobby_timers[2] == k_request_patience) intro.net_message = u"Failed to join a lobby!";
    }
    if (!lobby_requests_run()) return;

    if (lobby_state == 1) {
        lobby_wait_frames = 0;
        steam_lobby->CreateLobby(lobby_kind(intro));
        if (!steam_lobby->created) return;
        lobby_state = 3;
        intro.net_message = u"Lobby created!";
    }
    if (lobby_state == 3) {
        app.lobby_member1 = utf8_to_string(steam_persona_name);
        count_up(lobby_wait_frames);
        if (lobby_wait_frames == k_waiting_notice_frame) intro.net_message = u"Waiting for player 2...";
    }
    if (lobby_state == 5) {
        steam_lobby->JoinLobby(chosen_lobby_index);
        if (!steam_lobby->entered) return;
        lobby_state = 6;
        intro.net_message = u"You've joined the lobby!";
        intro.net_state = 7;
    }
    if (lobby_state == 3 && steam_lobby->GetNumLobbyMembers() > 1 && !intro.host_ready) {
        lobby_state = 7;
        intro.net_message = u"Player 2 has joined!";
        intro.net_state = 7;
    }
}

// The creator's side with both members shown: who is there, and whether the joiner is ready.
void watch_members_as_host(c_base& app, c_Intro& intro) {
    const bool partner_there = steam_lobby->GetNumLobbyMembers() > 1;
    if (partner_there) {
        lobby_partner_id = steam_lobby->GetSecondMember();
        app.lobby_member2 = persona_of(lobby_partner_id);
        intro.net_message = u"Player 2 has joined!";
    } else {
        app.lobby_member2.clear();
        intro.net_message = u"Player 2 has left!";
        intro.net_state = 9;
        intro.client_ready = false;
        intro.host_ready = false;
        lobby_state = 3;
        packet_arrived = 0;
    }
    netplay_partner_id = lobby_partner_id;
    app.lobby_role = 1;
    netplay_role = 1;
    if (intro.page == k_page_new_online) app.partner_name = app.lobby_member2;
    if (packet_arrived == 1 && received_handshake() == k_handshake_client_ready && partner_there)
        intro.client_ready = true;
    if (received_handshake() == k_handshake_plain) intro.client_ready = false;
}

// The joiner's side: the creator is member 0 of the joined lobby, the joiner member 1.
void watch_members_as_client(c_base& app, c_Intro& intro) {
    lobby_host_id = steam_lobby->GetListedLobbyMember(chosen_lobby_index, 0);
    app.lobby_member1 = persona_of(lobby_host_id);
    const bool host_there = steam_lobby->GetNumListedLobbyMembers(chosen_lobby_index) > 1;
    if (host_there) {
        lobby_partner_id = steam_lobby->GetListedLobbyMember(chosen_lobby_index, 1);
        app.lobby_member2 = persona_of(lobby_partner_id);
    } else {
        app.lobby_member2.clear();
        intro.net_message = u"Player 1 has left!";
        intro.net_state = 6;
        intro.client_ready = false;
        intro.host_ready = false;
        packet_arrived = 0;
    }
    netplay_partner_id = lobby_host_id;
    app.lobby_role = 2;
    netplay_role = 2;
    if (intro.page == k_page_new_online) app.partner_name = app.lobby_member1;
    if (packet_arrived == 1 && received_handshake() == k_handshake_host_ready && host_there)
        intro.host_ready = true;
    if (received_handshake() == k_handshake_plain) intro.host_ready = false;
}

void show_members(c_base& app, c_Intro& intro) {
    if (intro.net_state < 8 || intro.net_state > 10 || !lobby_requests_run()) return;
    if (!intro.joining && lobby_state == 7) watch_members_as_host(app, intro);
    if (intro.joining && lobby_state == 6) watch_members_as_client(app, intro);
    if (send_cycle == 1) {
        netplay_out_packet.poke_s32(k_packet_handshake, k_handshake_plain);
        send_out_packet(k_EP2PSendReliable);
    }
}

bool counts_as(int handshake, int ready) { return handshake == ready || handshake == k_handshake_in_game; }

// The client takes the host's update rate at the start, when it differs from its own.
void take_host_rate() {
    if (netplay_role != 2) return;
    const int host_rate = netplay_in_packet.peek_u8(k_packet_update_rate);
    if (host_rate != 50 && host_rate != 60) return;
    if (update_rate == host_rate) return;
    update_rate = host_rate;
    edit_update_rate = host_rate;
    fw_set_update_rate(update_rate);
}

void ready_handshake(c_base& app, c_Intro& intro) {
    if (intro.net_state != 5) return;
    if (intro.host_ready && steam_running == 1 && netplay_role == 1 && lobby_state == 7 && steam_lobby) {
        netplay_out_packet.poke_s32(k_packet_handshake, k_handshake_host_ready);
        if (send_cycle == 1) send_out_packet(k_EP2PSendUnreliable);
        if (steam_lobby->GetNumLobbyMembers() > 1) {
            lobby_partner_id = steam_lobby->GetSecondMember();
            netplay_partner_id = lobby_partner_id;
            app.lobby_member2 = persona_of(lobby_partner_id);
            intro.net_message = u"Player 2 has joined!";
            if (packet_arrived == 1 && counts_as(received_handshake(), k_handshake_client_ready))
                intro.client_ready = true;
        } else {
            app.lobby_member2.clear();
            intro.net_message = u"Player 2 has left!";
            intro.host_ready = false;
            intro.client_ready = false;
            lobby_state = 3;
            packet_arrived = 0;
        }
    }
    if (intro.client_ready && intro.joining && steam_running == 1 && netplay_role == 2 && steam_lobby) {
        netplay_out_packet.poke_s32(k_packet_handshake, k_handshake_client_ready);
        if (send_cycle == 1) send_out_packet(k_EP2PSendUnreliable);
        if (steam_lobby->GetNumListedLobbyMembers(chosen_lobby_index) > 1) {
            if (packet_arrived == 1 && counts_as(received_handshake(), k_handshake_host_ready))
                intro.host_ready = true;
        } else {
            app.lobby_member2.clear();
            intro.net_message = u"Player 1 has left!";
            intro.net_state = 6;
            intro.host_ready = false;
            intro.client_ready = false;
            packet_arrived = 0;
        }
    }
    netplay_active = 0;
    if (intro.host_ready && intro.client_ready) {
        intro.net_message = u"Start netplay session...";
        count_up(intro.lobby_counter);
        netplay_active = 1;
        if (intro.lobby_counter == k_start_countdown) {
            take_host_rate();
            intro.net_state = 10;
        }
    } else {
        intro.lobby_counter = 0;
    }
}

// The record a list row stands for, kept inside the last list.
void choose_listed_lobby(const c_Intro& intro) {
    const int last = listed_lobbies() - 1;
    const int index = std::clamp(intro.lobby_list_top + intro.lobby_list_row, 0, std::max(last, 0));
    chosen_lobby_index = static_cast<uint8_t>(index);
}

void lobby_list(c_base& app, c_Intro& intro) {
    if (intro.net_state != 14 && intro.net_state != 17) return;
    if (lobby_state == 2) {
        count_up(intro.lobby_timers[1]);
        if (intro.lobby_timers[1] == k_request_patience) intro.net_message = u"Failed to find a lobby!";
    }
    if (lobby_requests_run()) {
        choose_listed_lobby(intro);
        if (lobby_state == 2) {
            steam_lobby->FindLobbies(lobby_kind(intro));
            if (steam_lobby->list_ready) {
                const int count = listed_lobbies();
                lobbies_listed = static_cast<uint8_t>(count);
                lobby_state = 4;
                intro.net_message = u"Lobbies found: " + utf8_to_string(std::to_string(count));
                intro.lobby_count = count;
            }
        }
        if (lobby_state == 4) {
            for (int r = 0; r < k_list_rows && r < lobbies_listed; ++r)
                app.lobby_name[static_cast<size_t>(r)] = lobby_name_of(intro.lobby_list_top + r);
        }
    }
    if (intro.net_state == 14 && lobby_state == 4 && intro.lobby_count >= 1) intro.net_state = 16;
}

void resume_box(const c_Intro& intro, c_med& panel) {
    if (intro.page < k_page_resume_online) panel.f4 = k_resume_box_hidden_y;
    if (intro.page != k_page_resume_online) return;
    const int s = intro.net_state;
    if (s == 6 || s == 15 || s == 10) {
        panel.f4 -= k_resume_box_step;
    } else {
        panel.f4 = std::min(panel.f4 + k_resume_box_step, 0.0f);
    }
}

// The panel's own opening: in to its place, or pushed aside while a create request starts.
void open_or_push_aside(c_Intro& intro, c_med& panel) {
    if (panel.timer == k_timer_opening) {
        panel.x += k_slide;
        if (panel.x > k_panel_in_x) {
            panel.x = k_panel_in_x;
            intro.net_state = 1;
        }
    }
    if (panel.timer == k_timer_aside_for_create && intro.net_state == 3) {
        panel.x -= k_slide;
        if (panel.x < k_panel_aside_x) {
            panel.x = k_panel_aside_x;
            intro.net_state = 4;
            intro.net_message = u"Creating lobby...";
        }
    }
}

// ---- The keys ------------------------------------------------------------------------------------------

void step_within(int& value, int step, int low, int high) {
    const int moved = value + step;
    if (moved >= low && moved <= high) value = moved;
}

int vertical(int press) { return press == k_press_down ? 1 : press == k_press_up ? -1 : 0; }
int sideways(int press) { return press == k_press_right ? 1 : press == k_press_left ? -1 : 0; }

void go_to(c_Intro& intro, int net_state) {
    intro.net_state = net_state;
    play_menu_sound();
}

void new_search(c_base& app, c_Intro& intro) {
    play_menu_sound();
    if (!(steam_running == 1 && network_transport_made == 1 && steam_lobby && lobby_state == 4)) return;
    lobby_state = 2;
    steam_lobby->list_ready = false;
    intro.net_message = u"Searching...";
    intro.lobby_list_row = 0;
    intro.lobby_list_top = 0;
    for (String& name : app.lobby_name) name.clear();
    intro.lobby_count = 0;
}

void join_chosen(c_base& app, c_Intro& intro) {
    if (intro.lobby_count == 0) {
        intro.net_message = u"There's no lobby to join!";
        return;
    }
    // A resumed game rejoins only the lobby of the partner stored with the save.
    if (intro.page == k_page_resume_online && lobby_name_of(chosen_lobby_index) != app.partner_name) {
        intro.net_message = u"Lobby doesn't match!";
        return;
    }
    intro.net_state = 18;
    lobby_state = 5;
    play_menu_sound();
}

void keys_first_choice(c_base&, c_Intro& intro, int press) {
    step_within(intro.lobby_menu_row, vertical(press), 0, 2);
    if (press != k_press_confirm) return;
    constexpr std::array<int, 3> k_next = {3, 12, 2};  // create, look for lobbies, back
    const int row = intro.lobby_menu_row;
    if (row >= 0 && row <= 2) go_to(intro, k_next[static_cast<size_t>(row)]);
}

void keys_waiting(c_base&, c_Intro& intro, int press) {
    if (press == k_press_confirm && intro.yes_no_row == 0) go_to(intro, 6);
}

void keys_members(c_base&, c_Intro& intro, int press) {
    step_within(intro.yes_no_row, sideways(press), 0, 1);
    if (press != k_press_confirm) return;
    if (intro.yes_no_row == 0) go_to(intro, 6);
    if (intro.yes_no_row == 1) {
        // Each side confirms its own readiness: the creator as host, the joiner as client.
        if (intro.joining) {
            intro.client_ready = true;
        } else {
            intro.host_ready = true;
        }
        go_to(intro, 9);
    }
}

void keys_searching(c_base& app, c_Intro& intro, int press) {
    step_within(intro.lobby_choice, sideways(press), 0, 1);
    if (press != k_press_confirm) return;
    if (intro.lobby_choice == 0) go_to(intro, 15);
    if (intro.lobby_choice == 1) new_search(app, intro);
}

void keys_list(c_base& app, c_Intro& intro, int press) {
    // Down first scrolls the list once the cursor is on the last row, then moves the cursor; up
    // the same way back.
    int& row = intro.lobby_list_row;
    int& top = intro.lobby_list_top;
    if (press == k_press_down) {
        if (row > 3 && top < intro.lobby_count - k_list_rows) top += 1;
        if (row < k_list_rows - 1 && row < intro.lobby_count - 1) row += 1;
    }
    if (press == k_press_up) {
        if (row == 0 && top > 0) top -= 1;
        if (row > 0) row -= 1;
    }
    step_within(intro.lobby_choice, sideways(press), 0, 2);
    if (press != k_press_confirm) return;
    if (intro.lobby_choice == 0) go_to(intro, 15);
    if (intro.lobby_choice == 1) new_search(app, intro);
    if (intro.lobby_choice == 2) join_chosen(app, intro);
}

struct LobbyKeysRow {
    int net_state;
    void (*press)(c_base& app, c_Intro& intro, int press);
};

constexpr LobbyKeysRow k_lobby_keys[] = {
    {1, keys_first_choice}, {5, keys_waiting}, {8, keys_members}, {14, keys_searching}, {17, keys_list},
};

}  // namespace

void update_lobby_panel(c_base& app, c_med& panel) {
    if (current_intro == nullptr) return;
    c_Intro& intro = *current_intro;
    animate(intro, panel);
    settle_by_state(intro, panel);
    reset_first_choice(intro);
    slide_panel(app, intro, panel);
    idle_clean_up(app, intro);
    create_and_join(app, intro);
    show_members(app, intro);
    ready_handshake(app, intro);
    lobby_list(app, intro);
    resume_box(intro, panel);
    open_or_push_aside(intro, panel);
}

void finish_lobby_panel_close(c_med&) {
    if (current_intro == nullptr) return;
    c_Intro& intro = *current_intro;
    intro.net_state = 0;
    intro.lobby_menu_row = 0;
    intro.page = k_page_players;
}

void handle_lobby_keys(c_base& app, int press) {
    if (current_intro == nullptr) return;
    c_Intro& intro = *current_intro;
    for (const LobbyKeysRow& row : k_lobby_keys) {
        if (row.net_state == intro.net_state) {
            row.press(app, intro, press);
            return;
        }
    }
}

}  // namespace zv

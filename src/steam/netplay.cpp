#include "steam/netplay.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/character_screens.h"
#include "frontend/lobby_screens.h"
#include "platform/steam/online_wire.h"
#include "shell/game_flow.h"
#include "shell/input_layer.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/lobby.h"
#include "steam/network_transport.h"

namespace zv {

NetplayFramePacket netplay_out_packet;
NetplayFramePacket netplay_in_packet;

uint8_t netplay_selected = 0;
uint8_t netplay_active = 0;
int netplay_role = 0;
int netplay_silence_frames = 0;
int partner_lock_frames = 0;
int saved_p2_input_device = 0;
uint8_t netplay_sound_count = 0;
uint8_t window_focused = 0;
uint8_t kind124_marker_seen = 0;
uint8_t menu_back_request = 0;
uint8_t partner_back_frames = 0;

CSteamID netplay_partner_id;
int netplay_packets_received = 0;
int send_cycle = 0;
uint8_t chat_request = 0;
uint8_t pause_request = 0;
uint8_t jump_event = 0;
uint8_t lock_event = 0;
uint8_t partner_over_frames = 0;
uint8_t long_sound_frames = 0;
int16_t spin_angle_p1 = 0, spin_angle_p2 = 0, somersault_angle_p1 = 0, somersault_angle_p2 = 0;
int16_t marker_angle_a = 0, marker_angle_b = 0, marker_angle_c = 0, marker_angle_d = 0, marker_angle_e = 0;
int marker_frame_4 = 0;
int marker_frame_step7 = 0;
int marker_step_index = 0;
int netplay_blocks_sent = 0;
int netplay_blocks_refused_size = 0;
int netplay_blocks_refused_sender = 0;
int netplay_fields_refused = 0;
uint8_t host_fill_watch = 0;

// The online back end takes messages up to its largest: the frame packet must be one.
static_assert(k_packet_size <= static_cast<int>(k_wire_max_message));

namespace {

constexpr int k_host = 1;
constexpr int k_client = 2;
constexpr int k_key_escape = 27;
constexpr int k_key_m = 77;

int flag(bool b) { return b ? 1 : 0; }

// Difficulty and best difficulty as the packet codes them: "none" 0, "easy" 1, "normal" 2, "hard" 3.
int difficulty_code(const String& text) {
    if (text == u"easy") return 1;
    if (text == u"normal") return 2;
    if (text == u"hard") return 3;
    return 0;
}

using S = PacketSide;
using C = PacketCopy;
constexpr int k_any_lo = INT_MIN;
constexpr int k_any_hi = INT_MAX;

// The arena's values as the lift and the final fight can move them, with room to spare: the roof
// comes down 7 at a time until it is past 3210; the backdrop's layers follow its scroll (at most
// some 4,600 after the lift and the climb to the roof) at 1 / 1.6 and less, and the sinks and rises
// move them by tens; the arena's shift is the scenery's whole travel, from the lift's foot to the
// roof.
constexpr int k_roof_distance_hi = 3300;
constexpr int k_backdrop_lo = -1000, k_backdrop_hi = 4000;
constexpr int k_arena_shift_lo = -1000, k_arena_shift_hi = 8000;

// The layout. Rows with a source are filled by walking the table; the others are written by the
// steps of the exchange that decide them (handshakes, acknowledgements, fields by role) or by the
// passes that own them (the area-7 prop, the two rotation angles, the lists).
// clang-format off
const PacketField field_table[] = {
    {0,    4, true,  S::both,   C::both,   k_any_lo, k_any_hi, "netplay_packets_received", nullptr},
    {4,    4, true,  S::both,   C::both,   0, 3,   "handshake", nullptr},
    {8,    4, true,  S::both,   C::both,   k_any_lo, k_any_hi, "game_state", [] { return game_state; }},
    {12,   4, true,  S::both,   C::both,   0, 5,   "handover_status", [] { return handover_status; }},
    {16,   1, false, S::both,   C::both,   0, 1,   "window_focused", [] { return int{window_focused}; }},
    {17,   1, false, S::host,   C::client, 50, 60, "update_rate", [] { return update_rate; }},
    {18,   1, false, S::both,   C::both,   0, 1,   "held right", nullptr},
    {19,   1, false, S::both,   C::both,   0, 1,   "held left", nullptr},
    {20,   1, false, S::both,   C::both,   0, 1,   "held up", nullptr},
    {21,   1, false, S::both,   C::both,   0, 1,   "held down", nullptr},
    {22,   1, false, S::both,   C::both,   0, 1,   "held fire", nullptr},
    {23,   1, false, S::both,   C::both,   0, 1,   "held charge", nullptr},
    {24,   1, false, S::both,   C::both,   0, 1,   "held lock", nullptr},
    {25,   1, false, S::both,   C::both,   0, 1,   "held pause", nullptr},
    {26,   1, false, S::both,   C::both,   0, 1,   "jump_event", nullptr},
    {27,   1, false, S::both,   C::both,   0, 1,   "lock_event", nullptr},
    {28,   1, false, S::nobody, C::both,   0, 1,   "pause press (never set)", nullptr},
    {29,   1, false, S::both,   C::both,   0, 1,   "pause acknowledgement", nullptr},
    {30,   1, false, S::both,   C::both,   0, 1,   "pause_request", nullptr},
    {31,   1, false, S::both,   C::both,   1, 2,   "p1_lock_mode", nullptr},
    {32,   1, false, S::both,   C::both,   0, 1,   "menu_back_request", [] { return int{menu_back_request}; }},
    {33,   1, false, S::both,   C::both,   0, 1,   "back acknowledgement", nullptr},
    {34,   2, true,  S::host,   C::client, k_any_lo, k_any_hi, "camera_x", [] { return trunc_to_int(camera_x); }},
    {36,   2, true,  S::host,   C::client, k_any_lo, k_any_hi, "camera_y", [] { return trunc_to_int(camera_y); }},
    {38,   2, false, S::nobody, C::none,   k_any_lo, k_any_hi, "gap", nullptr},
    {40,   4, true,  S::host,   C::client, 0, k_any_hi, "p1_score", [] { return p1_score; }},
    {44,   4, true,  S::host,   C::client, 0, k_any_hi, "p2_score", [] { return p2_score; }},
    {48,   1, false, S::host,   C::client, k_any_lo, k_any_hi, "p1_lives", [] { return p1_lives; }},
    {49,   1, false, S::host,   C::client, k_any_lo, k_any_hi, "p2_lives", [] { return p2_lives; }},
    {50,   1, true,  S::host,   C::client, k_any_lo, k_any_hi, "p1_weapon_upgraded", [] { return p1_weapon_upgraded; }},
    {51,   1, true,  S::host,   C::client, k_any_lo, k_any_hi, "p2_weapon_upgraded", [] { return p2_weapon_upgraded; }},
    {52,   1, true,  S::host,   C::client, 1, 5,   "p1_weapon", [] { return p1_weapon; }},
    {53,   1, true,  S::host,   C::client, 1, 5,   "p2_weapon", [] { return p2_weapon; }},
    {54,   1, true,  S::both,   C::both,   1, 7,   "start_area", [] { return start_area; }},
    {55,   1, true,  S::host,   C::client, k_any_lo, k_any_hi, "area_progress", [] { return area_progress; }},
    {56,   2, true,  S::host,   C::client, k_arena_shift_lo, k_arena_shift_hi, "area-7 arena shift", nullptr},
    {58,   2, true,  S::host,   C::client, 0, k_roof_distance_hi, "arena_roof_distance", [] { return trunc_to_int(arena_roof_distance); }},
    {60,   2, true,  S::host,   C::client, k_backdrop_lo, k_backdrop_hi, "arena_backdrop_y1", [] { return trunc_to_int(arena_backdrop_y1); }},
    {62,   2, true,  S::host,   C::client, k_backdrop_lo, k_backdrop_hi, "arena_backdrop_y2", [] { return trunc_to_int(arena_backdrop_y2); }},
    {64,   2, true,  S::host,   C::client, k_backdrop_lo, k_backdrop_hi, "arena_backdrop_y3", [] { return trunc_to_int(arena_backdrop_y3); }},
    {66,   1, false, S::host,   C::client, k_any_lo, k_any_hi, "level_frame below 100", nullptr},
    {67,   1, false, S::host,   C::client, 0, 1,   "area7_layer_flag", [] { return int{area7_layer_flag}; }},
    {68,   1, false, S::host,   C::client, 0, 7,   "host_music_code", [] { return int{host_music_code}; }},
    {69,   1, true,  S::host,   C::both,   k_any_lo, k_any_hi, "area-4 miniboss angle", nullptr},
    {70,   2, true,  S::host,   C::both,   k_any_lo, k_any_hi, "slope crawler angle", nullptr},
    {72,   1, false, S::host,   C::both,   0, 9,   "host_event_sound_code", [] { return int{host_event_sound_code}; }},
    {73,   1, false, S::both,   C::both,   0, 1,   "paused", [] { return paused; }},
    {74,   1, false, S::host,   C::client, 0, 100, "music_fade", [] { return static_cast<int>(music_fade); }},
    {75,   1, false, S::host,   C::client, 0, 1,   "gameover_started", [] { return int{gameover_started}; }},
    {76,   1, false, S::both,   C::both,   0, 2,   "sheet variant", nullptr},
    {77,   1, false, S::both,   C::both,   0, 1,   "setup_look_done", nullptr},
    {78,   1, false, S::both,   C::both,   0, 1,   "setup_colours_done", nullptr},
    // Colour set 10 of slot 1 is the invincibility flash's own: a flashing player's slot holds it.
    {79,   1, false, S::both,   C::both,   0, 10,  "colour 1", nullptr},
    {80,   1, false, S::both,   C::both,   0, 9,   "colour 2", nullptr},
    {81,   1, false, S::both,   C::both,   0, 6,   "colour 3", nullptr},
    {82,   1, false, S::both,   C::both,   0, 6,   "colour 4", nullptr},
    {83,   1, false, S::host,   C::both,   0, 3,   "difficulty", nullptr},
    {84,   1, false, S::host,   C::both,   0, 1,   "difficulty_confirmed", [] { return int{difficulty_confirmed}; }},
    {85,   1, false, S::host,   C::both,   0, 1,   "alt_sprites", [] { return flag(alt_sprites == 1); }},
    {86,   1, false, S::host,   C::both,   0, 1,   "additive_effects", [] { return flag(additive_effects == 1); }},
    {87,   1, false, S::host,   C::both,   0, 1,   "panel_row1_confirmed", [] { return int{panel_row1_confirmed}; }},
    {88,   1, false, S::host,   C::both,   0, 1,   "panel_row2_confirmed", [] { return int{panel_row2_confirmed}; }},
    {89,   1, false, S::host,   C::client, 0, 2,   "flash_player_code", [] { return flash_player_code; }},
    {90,   1, false, S::both,   C::both,   0, 3,   "best_difficulty", [] { return difficulty_code(best_difficulty); }},
    {91,   1, false, S::host,   C::client, k_any_lo, k_any_hi, "draw count", nullptr},
    {852,  4, false, S::nobody, C::none,   k_any_lo, k_any_hi, "gap", nullptr},
    {1046, 1, false, S::nobody, C::none,   k_any_lo, k_any_hi, "gap", nullptr},
    {1047, 1, false, S::host,   C::client, k_any_lo, k_any_hi, "sound count", nullptr},
    {1048, 1, false, S::nobody, C::none,   k_any_lo, k_any_hi, "gap", nullptr},
    {1059, 1, false, S::host,   C::client, 0, 1,   "net_miniboss_3_killed", [] { return net_miniboss_3_killed; }},
    {1060, 1, false, S::host,   C::client, 0, 1,   "net_miniboss_4_killed", [] { return net_miniboss_4_killed; }},
    {1061, 1, false, S::host,   C::client, 0, 1,   "net_miniboss_5_killed", [] { return net_miniboss_5_killed; }},
    {1062, 1, false, S::host,   C::client, 0, 1,   "last_boss_defeated", [] { return flag(last_boss_defeated); }},
    {1063, 1, false, S::host,   C::client, k_any_lo, k_any_hi, "power-ups of the area", nullptr},
    {1064, 1, false, S::host,   C::client, k_any_lo, k_any_hi, "power-ups of the second part", nullptr},
    {1065, 1, false, S::host,   C::client, k_any_lo, k_any_hi, "death_count", [] { return death_count; }},
    {1066, 1, false, S::host,   C::client, 0, 1,   "player_died", [] { return flag(player_died > 0); }},
    {1067, 1, false, S::host,   C::client, 0, 1,   "shot_fired", [] { return flag(shot_fired > 0); }},
    {1068, 1, false, S::host,   C::client, 0, 1,   "life_stealer_event", [] { return int{life_stealer_event}; }},
    {1069, 1, false, S::host,   C::client, 0, 1,   "max_charge_event_1", [] { return int{max_charge_event_1}; }},
    {1070, 1, false, S::host,   C::client, 0, 1,   "max_charge_event_2", [] { return int{max_charge_event_2}; }},
    {1071, 1, false, S::host,   C::client, 0, 1,   "max_charge_event_4", [] { return int{max_charge_event_4}; }},
    {1072, 1, false, S::host,   C::client, 0, 1,   "max_charge_event_3", [] { return int{max_charge_event_3}; }},
    {1073, 1, false, S::host,   C::client, 0, 1,   "max_charge_event_5", [] { return int{max_charge_event_5}; }},
    {1074, 1, false, S::host,   C::client, 0, 1,   "extra_life_event", [] { return int{extra_life_event}; }},
    {1075, 1, false, S::host,   C::client, 0, 1,   "net_let_them_crawl", [] { return net_let_them_crawl; }},
    {1076, 1, false, S::host,   C::client, 0, 1,   "quadropods_event", [] { return int{quadropods_event}; }},
    {1077, 1, false, S::host,   C::client, 0, 1,   "lifting_event", [] { return int{lifting_event}; }},
    {1078, 1, false, S::host,   C::client, 0, 1,   "hit_the_roof_event", [] { return int{hit_the_roof_event}; }},
    {1079, 1, false, S::host,   C::client, 0, 1,   "kill_10_enemies_event", [] { return int{kill_10_enemies_event}; }},
};
// clang-format on
constexpr int k_field_count = static_cast<int>(sizeof(field_table) / sizeof(field_table[0]));

// Row index by offset (-1 where no field starts), built once.
struct FieldIndex {
    std::array<int16_t, k_packet_size> row{};
    FieldIndex() {
        row.fill(-1);
        for (int i = 0; i < k_field_count; ++i) row[static_cast<size_t>(field_table[i].offset)] = static_cast<int16_t>(i);
    }
};
const FieldIndex& field_index() {
    static const FieldIndex index;
    return index;
}

void write_field(NetplayFramePacket& packet, const PacketField& f, int value) {
    if (f.width == 1) packet.poke_u8(f.offset, value);
    if (f.width == 2) packet.poke_s16(f.offset, value);
    if (f.width == 4) packet.poke_s32(f.offset, value);
}

// Writes a field of this side's block by its row's width.
void put(int offset, int value) { write_field(netplay_out_packet, *packet_field_at(offset), value); }
// The partner's value of a field, by its row's width and sign.
int got(int offset) { return read_packet_field(netplay_in_packet.bytes.data(), *packet_field_at(offset)); }

bool value_in_range(const PacketField& f, int value) {
    if (value < f.low || value > f.high) return false;
    if (f.offset == k_packet_update_rate) return value == 50 || value == 60;
    return true;
}

// Fills every field of this side that comes straight from the game, of the given filler.
void fill_from_sources(PacketSide side) {
    for (const PacketField& f : field_table) {
        if (f.filled_by == side && f.source != nullptr) write_field(netplay_out_packet, f, f.source());
    }
}

// ---- Controls ---------------------------------------------------------------------------------------

int pad_index() { return p1_input_device - 2; }

// A pad binding held: a button below 50 down on the pad, or a trigger (50 left, 51 right) pressed.
bool pad_binding_down(int code) {
    if (code >= 0 && code < 50) return joy_down(code, pad_index()) != 0;
    if (code == 50) return joy_trigger(0, pad_index()) > 0.0f;
    if (code == 51) return joy_trigger(1, pad_index()) > 0.0f;
    return false;
}

// A pad binding pressed anew: a button's hit, or the first update a trigger is held.
bool pad_binding_hit(int code, int held_trigger_50, int held_trigger_51) {
    if (code >= 0 && code < 50) return joy_hit(code, pad_index()) != 0;
    if (code == 50) return held_trigger_50 == 1;
    if (code == 51) return held_trigger_51 == 1;
    return false;
}

bool on_pad() { return p1_input_device >= 2; }

bool p1_hit(int key, int pad_code) {
    if (on_pad()) return pad_binding_hit(pad_code, held_p1_trigger_50, held_p1_trigger_51);
    return key_hit(key) != 0;
}

// The host's rules, also for a watched game's fill.
bool as_host() { return netplay_role == k_host || (host_fill_watch == 1 && netplay_active == 0); }

// Player 1's controls held, read fresh every update (offsets 18 to 25), and on the host the pause
// press that goes to the partner.
void fill_held_controls() {
    if (!on_pad()) {
        put(k_packet_held_right, flag(key_down(p1_key_right) != 0));
        put(k_packet_held_left, flag(key_down(p1_key_left) != 0));
        put(k_packet_held_up, flag(key_down(p1_key_up) != 0));
        put(k_packet_held_down, flag(key_down(p1_key_down) != 0));
        put(k_packet_held_fire, flag(key_down(p1_key_fire) != 0));
        put(k_packet_held_charge, flag(key_down(p1_key_charge) != 0));
        put(k_packet_held_lock, flag(key_down(p1_key_lock) != 0));
        put(k_packet_held_pause, flag(key_down(p1_key_pause) != 0));
    } else {
        put(k_packet_held_right, flag(p1_pad_dir_x > 0));
        put(k_packet_held_left, flag(p1_pad_dir_x < 0));
        put(k_packet_held_down, flag(p1_pad_dir_y > 0));
        put(k_packet_held_up, flag(p1_pad_dir_y < 0));
        put(k_packet_held_fire, flag(pad_binding_down(p1_pad_fire)));
        put(k_packet_held_charge, flag(pad_binding_down(p1_pad_charge)));
        // The host's lock byte stays as it was while player 1 plays on a pad.
        if (!as_host()) put(k_packet_held_lock, flag(pad_binding_down(p1_pad_lock)));
        put(k_packet_held_pause, flag(pad_binding_down(p1_pad_pause)));
    }
    if (as_host()) {
        const bool pad_pause = on_pad() && pad_binding_hit(p1_pad_pause, held_p1_trigger_50, held_p1_trigger_51);
        if (key_hit(p1_key_pause) != 0 || key_hit(k_key_escape) != 0 || pad_pause || overlay_active_frames == 2) {
            pause_request = 1;
        }
    }
}

// ---- The power-up count of the current area ------------------------------------------------------------

// The variable the current area counts its power-ups in, and whether it is the second part's.
int* area_pickups(bool& second_part) {
    second_part = false;
    switch (current_area) {
        case 1: return &pickups_area1;
        case 2: return &pickups_area2;
        case 3: return &pickups_area3;
        case 4: return &pickups_area4;
        case 5: return &pickups_area5;
        case 6: second_part = area6_checkpoint > 0; return second_part ? &pickups_area6b : &pickups_area6a;
        case 7: second_part = area7_checkpoint > 0; return second_part ? &pickups_area7b : &pickups_area7a;
        default: return nullptr;
    }
}

// Takes the partner's field into a game value only when it lies in the field's range: a field
// that never arrived in range still holds its start-up 0, which no game value may take.
void take_ranged(int& target, int offset) {
    const PacketField& f = *packet_field_at(offset);
    const int value = got(offset);
    if (value_in_range(f, value)) target = value;
}

void set_if_unset(int& achievement, int offset) {
    if (got(offset) == 1 && achievement == 0) achievement = 1;
}

// ---- The steps ----------------------------------------------------------------------------------------

void leave_lobby_at_the_tally() {
    if (netplay_active != 1 || game_state != 11 || got(k_packet_game_state) != 11) return;
    if (intro_list && !intro_list->empty()) return;
    if (!steam_lobby) return;
    if (netplay_role == k_host) steam_lobby->LeaveLobby();
    if (netplay_role == k_client) steam_lobby->LeaveListedLobby(chosen_lobby_index);
}

void overlay_chat() {
    if (key_hit(k_key_m) != 0 && (level_frame > 10 || lobby_state == 6 || lobby_state == 7)) chat_request = 1;
    if (chat_request == 1) {
        SteamFriends()->ActivateGameOverlayToUser("chat", netplay_partner_id);
        if (network_transport && network_transport->overlay_active) chat_request = 0;
    }
}

void keep_player_2_on_the_keyboard() {
    if (netplay_active == 1 && p2_input_device > 1) {
        saved_p2_input_device = p2_input_device;
        p2_input_device = 1;
    }
    if (netplay_active == 0 && saved_p2_input_device > 1) {
        p2_input_device = saved_p2_input_device;
        edit_p2_input_device = saved_p2_input_device;
    }
}

void acknowledge_back_request() {
    if (got(k_packet_back_request) == 0) {
        partner_back_frames = 0;
        put(k_packet_back_ack, 0);
    }
    if (got(k_packet_back_request) == 1 && partner_back_frames < 99) ++partner_back_frames;
    if (partner_back_frames > 2) put(k_packet_back_ack, 1);
    if (got(k_packet_back_ack) == 1) menu_back_request = 0;
}

// The host's share of the block, from its own game: everything the host sends but its answers to
// the partner.
void fill_as_host() {
    // The event sound is sent for 110 updates after it was set.
    if (host_event_sound_code > 0) {
        ++long_sound_frames;
        if (long_sound_frames > 110) {
            long_sound_frames = 0;
            host_event_sound_code = 0;
        }
    }
    fill_from_sources(PacketSide::host);
    if (level_frame < 100) put(k_packet_level_frame, level_frame);
    if (level_frame > 10) {
        bool second = false;
        if (const int* count = area_pickups(second)) put(second ? k_packet_pickups_second : k_packet_pickups, *count);
    }

    put(k_packet_sheet_variant, p1_sheet_variant);
    put(k_packet_setup_look_done, flag(setup_look_done == 1));
    put(k_packet_setup_colours_done, flag(setup_colours_done == 1));
    put(k_packet_colours + 0, p1_colour_1);
    put(k_packet_colours + 1, p1_colour_2);
    put(k_packet_colours + 2, p1_colour_3);
    put(k_packet_colours + 3, p1_colour_4);
    if (const int code = difficulty_code(difficulty); code > 0) put(k_packet_difficulty, code);

    fill_held_controls();
    put(k_packet_pause_request, pause_request);
    put(k_packet_lock_mode, p1_lock_mode);
}

// The host's answers to what the partner's last block asked: the set-up pages' withdrawals, the
// echo of the client's jump, the pause and lock acknowledgements.
void acknowledge_as_host() {
    if (got(k_packet_setup_look_done) == 0 && setup_look_done_p2 == 1) setup_look_done_p2 = 0;
    if (got(k_packet_setup_colours_done) == 0 && setup_colours_done_p2 == 1) setup_colours_done_p2 = 0;

    if (got(k_packet_jump_press) <= 1) put(k_packet_jump_press, got(k_packet_jump_press));
    if (got(k_packet_pause_request) <= 1) put(k_packet_pause_ack, got(k_packet_pause_request));
    if (got(k_packet_pause_ack) == 1) pause_request = 0;

    if (got(k_packet_lock_press) == 0) {
        partner_lock_frames = 0;
        put(k_packet_lock_press, 0);
    }
    take_ranged(p2_lock_mode, k_packet_lock_mode);
    if (got(k_packet_lock_press) == 1 && partner_lock_frames < 99 && got(k_packet_lock_mode) == 2) {
        ++partner_lock_frames;
        put(k_packet_lock_press, 1);
    }
}

void run_host_steps() {
    fill_as_host();
    acknowledge_as_host();
}

void turn_marker_counters() {
    if (paused != 0) return;
    spin_angle_p1 = static_cast<int16_t>(spin_angle_p1 + 11);
    spin_angle_p2 = static_cast<int16_t>(spin_angle_p2 + 11);
    marker_angle_a = static_cast<int16_t>(marker_angle_a + 14);
    marker_angle_b = static_cast<int16_t>(marker_angle_b + 15);
    marker_angle_c = static_cast<int16_t>(marker_angle_c + 20);
    marker_angle_d = static_cast<int16_t>(marker_angle_d - 12);
    marker_angle_e = static_cast<int16_t>(marker_angle_e + 10);
    somersault_angle_p1 = static_cast<int16_t>(somersault_angle_p1 - 14);
    somersault_angle_p2 = static_cast<int16_t>(somersault_angle_p2 - 14);
    if (anim_clock_4 == 0) marker_frame_4 = (marker_frame_4 + 1) % 4;
    if (anim_clock_2 == 0) {
        marker_step_index = (marker_step_index + 1) % 5;
        marker_frame_step7 = 7 * marker_step_index;
    }
}

void take_host_achievements() {
    set_if_unset(ach_miniboss_3_killed, k_packet_boss_events + 0);
    set_if_unset(ach_miniboss_4_killed, k_packet_boss_events + 1);
    set_if_unset(ach_miniboss_5_killed, k_packet_boss_events + 2);
    set_if_unset(ach_boss_7_killed, k_packet_boss_events + 3);
    if (got(k_packet_level_frame) > 20) {
        bool second = false;
        if (int* count = area_pickups(second)) *count = got(second ? k_packet_pickups_second : k_packet_pickups);
    }
    death_count = got(k_packet_death_count);
    if (got(k_packet_player_died) == 1) player_died = 1;
    if (got(k_packet_shot_fired) == 1) shot_fired = 1;
    set_if_unset(ach_life_stealer, k_packet_life_stealer);
    set_if_unset(max_charge_weapon_1, k_packet_max_charge + 0);
    set_if_unset(max_charge_weapon_2, k_packet_max_charge + 1);
    set_if_unset(max_charge_weapon_3, k_packet_max_charge + 3);
    set_if_unset(max_charge_weapon_4, k_packet_max_charge + 2);
    set_if_unset(max_charge_weapon_5, k_packet_max_charge + 4);
    set_if_unset(ach_extra_life, k_packet_achievement_events + 0);
    set_if_unset(ach_let_them_crawl, k_packet_achievement_events + 1);
    set_if_unset(ach_quadropods, k_packet_achievement_events + 2);
    set_if_unset(ach_lifting, k_packet_achievement_events + 3);
    set_if_unset(ach_hit_the_roof, k_packet_achievement_events + 4);
    set_if_unset(ach_kill_10_enemies, k_packet_achievement_events + 5);
}

void run_client_steps() {
    put(k_packet_sheet_variant, p2_sheet_variant);
    put(k_packet_setup_look_done, flag(setup_look_done_p2 == 1));
    put(k_packet_setup_colours_done, flag(setup_colours_done_p2 == 1));
    put(k_packet_colours + 0, p2_colour_1);
    put(k_packet_colours + 1, p2_colour_2);
    put(k_packet_colours + 2, p2_colour_3);
    put(k_packet_colours + 3, p2_colour_4);
    if (got(k_packet_setup_look_done) == 0 && setup_look_done == 1) setup_look_done = 0;
    if (got(k_packet_setup_colours_done) == 0 && setup_colours_done == 1) setup_colours_done = 0;

    static const char16_t* const difficulty_names[] = {u"easy", u"normal", u"hard"};
    if (const int code = got(k_packet_difficulty); code >= 1 && code <= 3) difficulty = difficulty_names[code - 1];
    additive_effects = flag(got(k_packet_additive_effects) == 1);
    alt_sprites = flag(got(k_packet_alt_sprites) == 1);

    if (level_frame > 0 && game_state != 11) {
        take_ranged(p1_score, k_packet_p1_score);
        take_ranged(p2_score, k_packet_p2_score);
        p1_lives = got(k_packet_p1_lives);
        p2_lives = got(k_packet_p2_lives);
        p1_weapon_upgraded = got(k_packet_p1_weapon_upgraded);
        p2_weapon_upgraded = got(k_packet_p2_weapon_upgraded);
        take_ranged(p1_weapon, k_packet_p1_weapon);
        take_ranged(p2_weapon, k_packet_p2_weapon);
    }

    turn_marker_counters();

    if (p1_hit(p1_key_jump, p1_pad_jump)) jump_event = 1;
    if (p1_hit(p1_key_pause, p1_pad_pause) || key_hit(k_key_escape) != 0 || overlay_active_frames == 2) {
        pause_request = 1;
    }
    if (p1_hit(p1_key_lock, p1_pad_lock)) lock_event = 1;

    fill_held_controls();
    put(k_packet_jump_press, jump_event);
    put(k_packet_lock_press, lock_event);
    put(k_packet_pause_request, pause_request);
    put(k_packet_lock_mode, p1_lock_mode);

    if (got(k_packet_jump_press) == 1) jump_event = 0;
    if (got(k_packet_pause_request) <= 1) put(k_packet_pause_ack, got(k_packet_pause_request));
    if (got(k_packet_pause_ack) == 1) pause_request = 0;
    if (got(k_packet_lock_press) == 1) lock_event = 0;

    if (got(k_packet_gameover_started) == 0) partner_over_frames = 0;
    if (got(k_packet_gameover_started) == 1 && partner_over_frames < 99) ++partner_over_frames;
    if (partner_over_frames == 1 && handover_status != 4 && game_state != 17) flow_request = u"over";

    if (game_state == 1 && got(k_packet_game_state) == 1) take_ranged(start_area, k_packet_stage_select_area);

    take_host_achievements();
}

// The two fields of a block that say where this side stands as it goes out.
void fill_send_fields() {
    const bool between_levels = level_frame == 0 && game_state != 16 && game_state != 17;
    put(k_packet_handshake, between_levels ? 3 : 0);
    put(k_packet_packets_received, netplay_packets_received);
}

// A side that has heard nothing for this long stops sending, and lets go of the partner's controls.
constexpr int k_silence_stops_sending = 200;

// The partner has gone silent: whatever it held (keys, buttons and stick, and its jump and lock
// presses) is let go, so its player stands instead of running on with the last block's keys, and
// so is a pause it asked for, which would otherwise pause this side again every time its player
// resumed. The next block that arrives holds them again.
void release_silent_partner() {
    if (netplay_active != 1 || netplay_silence_frames < k_silence_stops_sending) return;
    for (int offset = k_packet_held_right; offset <= k_packet_lock_press; ++offset) netplay_in_packet.poke_u8(offset, 0);
    netplay_in_packet.poke_u8(k_packet_pause_request, 0);
    netplay_in_packet.poke_u8(k_packet_paused, 0);
    partner_lock_frames = 0;
}

void send_block() {
    send_cycle = (send_cycle + 1) % 100;
    if (netplay_active != 1) return;
    ++netplay_silence_frames;
    fill_send_fields();
    if (window_focused == 1 && got(k_packet_window_focused) == 1 && netplay_silence_frames < k_silence_stops_sending) {
        if (SteamNetworking()->SendP2PPacket(netplay_partner_id, netplay_out_packet.bytes.data(), k_packet_size,
                                             k_EP2PSendUnreliable, 0)) {
            ++netplay_blocks_sent;
        }
    }
}

// The one buffer every message is read into: nothing is allocated per message.
std::array<uint8_t, k_packet_size> receive_buffer;

void receive_blocks() {
    uint32_t size = 0;
    while (SteamNetworking()->IsP2PPacketAvailable(&size, 0)) {
        uint32_t read = 0;
        CSteamID sender;
        if (!SteamNetworking()->ReadP2PPacket(receive_buffer.data(), k_packet_size, &read, &sender, 0)) break;
        // A longer message is cut to the buffer; its reported size still refuses it.
        take_netplay_block(receive_buffer.data(), size, sender);
    }
}

}  // namespace

const PacketField* packet_fields() { return field_table; }
int packet_field_count() { return k_field_count; }

const PacketField* packet_field_at(int offset) {
    if (offset < 0 || offset >= k_packet_size) return nullptr;
    const int row = field_index().row[static_cast<size_t>(offset)];
    return row < 0 ? nullptr : &field_table[row];
}

int read_packet_field(const uint8_t* block, const PacketField& f) {
    const int o = f.offset;
    if (f.width == 1) return f.is_signed ? static_cast<int8_t>(block[o]) : block[o];
    if (f.width == 2) {
        const uint16_t bits = static_cast<uint16_t>(block[o] | (block[o + 1] << 8));
        return f.is_signed ? static_cast<int16_t>(bits) : bits;
    }
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | block[o + i];
    return static_cast<int32_t>(bits);
}

void take_netplay_block(const uint8_t* data, uint32_t size, CSteamID sender) {
    if (size != k_packet_size) {
        ++netplay_blocks_refused_size;
        return;
    }
    if (!netplay_partner_id.IsValid() || !(sender == netplay_partner_id)) {
        ++netplay_blocks_refused_sender;
        return;
    }
    ++netplay_packets_received;
    netplay_silence_frames = 0;
    packet_arrived = 1;

    const bool client = netplay_role == k_client;
    for (const PacketField& f : field_table) {
        if (f.copied_by == PacketCopy::none || (f.copied_by == PacketCopy::client && !client)) continue;
        if (!value_in_range(f, read_packet_field(data, f))) {
            ++netplay_fields_refused;
            continue;
        }
        std::memcpy(netplay_in_packet.bytes.data() + f.offset, data + f.offset, static_cast<size_t>(f.width));
    }
    if (!client) return;

    if (game_state != 16 && game_state != 1 && game_state != 17 && game_state != 11) {
        camera_x = static_cast<float>(got(k_packet_camera_x));
        camera_y = static_cast<float>(got(k_packet_camera_y));
    }
    // The client's own shaft layer is drawn from these (the host does not send its tiles).
    arena_roof_distance = static_cast<float>(got(k_packet_arena_roof_distance));
    arena_backdrop_y1 = static_cast<float>(got(k_packet_arena_backdrop_y1));
    arena_backdrop_y2 = static_cast<float>(got(k_packet_arena_backdrop_y2));
    arena_backdrop_y3 = static_cast<float>(got(k_packet_arena_backdrop_y3));
    area7_layer_flag = static_cast<uint8_t>(got(k_packet_area7_layer_flag));
    // The host's flashing player, which the client's player pass mirrors on its own sheets.
    host_flash_player_code = got(k_packet_flash_player_code);

    const int draws = std::min(got(k_packet_draw_count), k_packet_max_draws);
    std::memcpy(netplay_in_packet.bytes.data() + k_packet_draw_words, data + k_packet_draw_words,
                static_cast<size_t>(4 * draws));
    std::memcpy(netplay_in_packet.bytes.data() + k_packet_draw_frames, data + k_packet_draw_frames,
                static_cast<size_t>(draws));
    const int sounds = std::min(got(k_packet_sound_count), k_packet_max_sounds);
    std::memcpy(netplay_in_packet.bytes.data() + k_packet_sound_ids, data + k_packet_sound_ids,
                static_cast<size_t>(sounds));
}

void fill_host_block() {
    fill_from_sources(PacketSide::both);
    fill_as_host();
    fill_send_fields();
}

void sync_netplay_frame() {
    if (steam_running != 1) return;
    leave_lobby_at_the_tally();
    overlay_chat();
    partner_left = flag(got(k_packet_handover_status) == 4);
    keep_player_2_on_the_keyboard();
    fill_from_sources(PacketSide::both);
    acknowledge_back_request();
    // (best difficulty is a "both" field with a source: filled with the common fields above)
    if (netplay_role == k_host) run_host_steps();
    if (netplay_role == k_client) run_client_steps();
    send_block();
    release_silent_partner();
    receive_blocks();
}

}  // namespace zv

// Online play between two copies of the game: the 1,080-byte frame packet both sides exchange once
// per update (its layout by byte offset), the online flags the rest of the game reads, and the
// per-update exchange with its client-side echo and sprite mirror.
#pragma once

#include <array>
#include <cstdint>

#include "platform/steam/steam_api.h"

namespace zv {

// ---- The frame packet ----------------------------------------------------------------------------
// Little-endian, no header; integers are two's complement. A side fills only its own fields and
// leaves the rest as it last set them.

inline constexpr int k_packet_size = 1080;

// Byte offsets of the fields.
inline constexpr int k_packet_packets_received = 0;   // int32, the sender's received-packet count
inline constexpr int k_packet_handshake = 4;          // int32: 0 in play, 3 between levels, 1 / 2 lobby ready
inline constexpr int k_packet_game_state = 8;         // int32
inline constexpr int k_packet_handover_status = 12;   // int32
inline constexpr int k_packet_window_focused = 16;    // uint8
inline constexpr int k_packet_update_rate = 17;       // uint8, host
inline constexpr int k_packet_held_right = 18;        // uint8 each: the sender's player-1 controls held,
inline constexpr int k_packet_held_left = 19;         //   1 held, 0 not
inline constexpr int k_packet_held_up = 20;
inline constexpr int k_packet_held_down = 21;
inline constexpr int k_packet_held_fire = 22;
inline constexpr int k_packet_held_charge = 23;
inline constexpr int k_packet_held_lock = 24;
inline constexpr int k_packet_held_pause = 25;
inline constexpr int k_packet_jump_press = 26;        // uint8: client's jump press, host's echo of it
inline constexpr int k_packet_lock_press = 27;        // uint8: client's lock press, host's acknowledgement
inline constexpr int k_packet_pause_press = 28;       // uint8: never set, always 0
inline constexpr int k_packet_pause_ack = 29;         // uint8: echo of the partner's pause request
inline constexpr int k_packet_pause_request = 30;     // uint8
inline constexpr int k_packet_lock_mode = 31;         // uint8: the sender's player-1 lock mode
inline constexpr int k_packet_back_request = 32;      // uint8
inline constexpr int k_packet_back_ack = 33;          // uint8
inline constexpr int k_packet_camera_x = 34;          // int16, host camera truncated
inline constexpr int k_packet_camera_y = 36;          // int16
inline constexpr int k_packet_p1_score = 40;          // int32, host
inline constexpr int k_packet_p2_score = 44;          // int32, host
inline constexpr int k_packet_p1_lives = 48;          // uint8, host
inline constexpr int k_packet_p2_lives = 49;          // uint8, host
inline constexpr int k_packet_p1_weapon_upgraded = 50;  // int8, host
inline constexpr int k_packet_p2_weapon_upgraded = 51;  // int8, host
inline constexpr int k_packet_p1_weapon = 52;         // int8, host
inline constexpr int k_packet_p2_weapon = 53;         // int8, host
inline constexpr int k_packet_stage_select_area = 54; // int8
inline constexpr int k_packet_area_progress = 55;     // int8, host
inline constexpr int k_packet_area7_prop_y = 56;      // int16, host: the arena's shift (its kind-101 prop's y + 4305)
inline constexpr int k_packet_arena_roof_distance = 58;  // int16, host: arena_roof_distance, truncated
inline constexpr int k_packet_arena_backdrop_y1 = 60;    // int16, host: arena_backdrop_y1 .. y3, truncated
inline constexpr int k_packet_arena_backdrop_y2 = 62;
inline constexpr int k_packet_arena_backdrop_y3 = 64;
inline constexpr int k_packet_level_frame = 66;       // uint8, host: level frame while below 100
inline constexpr int k_packet_area7_layer_flag = 67;  // uint8, host
inline constexpr int k_packet_music_code = 68;        // uint8, host: coded music track 1..7
inline constexpr int k_packet_area4_miniboss_angle = 69;  // int8, host
inline constexpr int k_packet_crawler_angle = 70;     // int16, host
inline constexpr int k_packet_event_sound_code = 72;  // uint8, host: event sound 1..9
inline constexpr int k_packet_paused = 73;            // uint8
inline constexpr int k_packet_music_fade = 74;        // uint8, host
inline constexpr int k_packet_gameover_started = 75;  // uint8, host
inline constexpr int k_packet_sheet_variant = 76;     // uint8: host player 1's, client player 2's
inline constexpr int k_packet_setup_look_done = 77;   // uint8
inline constexpr int k_packet_setup_colours_done = 78;  // uint8
inline constexpr int k_packet_colours = 79;           // uint8 x 4: the sender's player colour slots
inline constexpr int k_packet_difficulty = 83;        // uint8, host: 1 easy, 2 normal, 3 hard
inline constexpr int k_packet_difficulty_confirmed = 84;  // uint8, host
inline constexpr int k_packet_alt_sprites = 85;       // uint8, host
inline constexpr int k_packet_additive_effects = 86;  // uint8, host
inline constexpr int k_packet_panel_row1_confirmed = 87;  // uint8, host
inline constexpr int k_packet_panel_row2_confirmed = 88;  // uint8, host
inline constexpr int k_packet_flash_player_code = 89;  // uint8, host: the player flashing, 0..2
inline constexpr int k_packet_best_difficulty = 90;   // uint8: 0 none, 1 easy, 2 normal, 3 hard
inline constexpr int k_packet_draw_count = 91;        // uint8, host: draw words 0..190
inline constexpr int k_packet_draw_words = 92;        // uint32 x 190: draw word i at 92 + 4i
inline constexpr int k_packet_draw_frames = 856;      // uint8 x 190: frame byte of draw i at 856 + i
inline constexpr int k_packet_sound_count = 1047;     // uint8, host: sound-event ids 0..10
inline constexpr int k_packet_sound_ids = 1049;       // uint8 x 10: sound-event ids 1..91
inline constexpr int k_packet_boss_events = 1059;     // uint8 x 4, host: miniboss 3, 4, 5 killed, last boss defeated
inline constexpr int k_packet_pickups = 1063;         // uint8, host: power-ups of the area or its first part
inline constexpr int k_packet_pickups_second = 1064;  // uint8, host: power-ups of the second part
inline constexpr int k_packet_death_count = 1065;     // uint8, host: low 8 bits
inline constexpr int k_packet_player_died = 1066;     // uint8, host
inline constexpr int k_packet_shot_fired = 1067;      // uint8, host
inline constexpr int k_packet_life_stealer = 1068;    // uint8, host
inline constexpr int k_packet_max_charge = 1069;      // uint8 x 5, host: weapons 1, 2, 4, 3, 5
inline constexpr int k_packet_achievement_events = 1074;  // uint8 x 6, host

inline constexpr int k_packet_max_draws = 190;
inline constexpr int k_packet_max_sounds = 10;

// One draw the host made, for the client to repeat: bits 0..9 x - camera x + 250, bits 10..19
// y - camera y + 250, bits 20..28 the image id 1..506, bits 29..31 the alpha level 0..7.
using NetplayDrawWord = uint32_t;

// Fields are read and written by offset: u8 an unsigned byte, s8 a signed byte, s16 and s32
// signed little-endian integers, u32 a draw word.
struct NetplayFramePacket {
    std::array<uint8_t, k_packet_size> bytes{};

    int peek_u8(int offset) const { return bytes[offset]; }
    int peek_s8(int offset) const { return static_cast<int8_t>(bytes[offset]); }
    int peek_s16(int offset) const {
        return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
    }
    int peek_s32(int offset) const {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + i];
        return static_cast<int32_t>(value);
    }
    uint32_t peek_u32(int offset) const { return static_cast<uint32_t>(peek_s32(offset)); }

    void poke_u8(int offset, int value) { bytes[offset] = static_cast<uint8_t>(value); }
    void poke_s16(int offset, int value) {
        bytes[offset] = static_cast<uint8_t>(value);
        bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
    }
    void poke_s32(int offset, int value) {
        const uint32_t bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    void poke_u32(int offset, uint32_t value) { poke_s32(offset, static_cast<int32_t>(value)); }
};

// ---- Online state -----------------------------------------------------------------------------------
// Not part of the module variables' start-up values: they are zero when the program starts.

extern NetplayFramePacket netplay_out_packet;  // the block this side sends
extern NetplayFramePacket netplay_in_packet;   // the fields of the last block received

extern uint8_t netplay_selected;     // online play chosen in the title menu; the exchange runs while 1
extern uint8_t netplay_active;       // an online game runs (set by the lobby screens)
extern int netplay_role;             // 1 host, 2 client
extern int netplay_silence_frames;   // updates since the last block arrived
// Host: updates the client's lock press has been held in toggle mode, up to 99 (0 once released);
// player 2's lock key counts as hit on the host exactly when it is 1.
extern int partner_lock_frames;
// Player 2's pad device, kept while online play forces player 2 onto the keyboard.
extern int saved_p2_input_device;
// Sound effects recorded for the partner since the update last reset the count (at most 10 kept).
extern uint8_t netplay_sound_count;
// 1 while the game window has focus: the exchange sends only then, and tells the partner.
extern uint8_t window_focused;
// Client: 1 while the host's last sprite list showed the area-4 hidden weapon at its resting place;
// the client's actor pass keeps its own hidden weapon alive while it is set.
extern uint8_t kind124_marker_seen;
// Title menu, online: 1 after a back press of the local player until the partner acknowledges it;
// the partner's request counted in updates, up to 99 (the menu acts on it when it reads 1).
extern uint8_t menu_back_request;
extern uint8_t partner_back_frames;

// The partner the blocks go to, and the only sender whose blocks are taken.
extern CSteamID netplay_partner_id;
extern int netplay_packets_received;  // blocks taken since the program started
extern int send_cycle;                // 0..99: the lobby screens send on its 1
// One-shot requests, each held at 1 until the partner acknowledges it.
extern uint8_t chat_request;   // open the overlay's chat with the partner, repeated until it is open
extern uint8_t pause_request;  // this side paused or resumed
extern uint8_t jump_event;     // client: player 1's jump press
extern uint8_t lock_event;     // client: player 1's lock press
extern uint8_t partner_over_frames;  // client: updates the host's game over has been seen, up to 99
extern uint8_t long_sound_frames;    // host: updates the event-sound code has been sent
// The client's own marker counters, turned while not paused, that its mirror of the host's sprites
// rotates and animates by.
extern int16_t spin_angle_p1, spin_angle_p2, somersault_angle_p1, somersault_angle_p2;
extern int16_t marker_angle_a, marker_angle_b, marker_angle_c, marker_angle_d, marker_angle_e;
extern int marker_frame_4;      // 0..3, one step each time anim_clock_4 wraps
extern int marker_frame_step7;  // 0, 7, 14, 21, 28, one step each time anim_clock_2 wraps
extern int marker_step_index;   // 0..4, the step marker_frame_step7 shows

// What the exchange turned away, counted for the headless runner and the tests: blocks of another
// size than the packet, blocks from anyone but the partner, blocks this side sent, and fields whose
// value lay outside their range (each kept at its last good value).
extern int netplay_blocks_sent;
extern int netplay_blocks_refused_size;
extern int netplay_blocks_refused_sender;
extern int netplay_fields_refused;

// ---- The field table --------------------------------------------------------------------------------
// Every field of the packet as data: where it lies, how wide and signed it is, which side fills it,
// which side takes it on receipt, and the range a received value must lie in to be taken.

enum class PacketSide : uint8_t { nobody, host, both };
enum class PacketCopy : uint8_t { none, client, both };

struct PacketField {
    int offset;
    int width;        // bytes: 1, 2 or 4
    bool is_signed;
    PacketSide filled_by;
    PacketCopy copied_by;
    int low, high;    // a received value outside is refused
    const char* global;  // what the field carries
    int (*source)();     // the sender's value, when the fill takes it straight from the game; else null
};

// The single-value fields, in offset order (the draw and sound lists are handled as lists).
const PacketField* packet_fields();
int packet_field_count();
// The row of the field at `offset`, or null.
const PacketField* packet_field_at(int offset);
// The field's value in a block, by its width and sign.
int read_packet_field(const uint8_t* block, const PacketField& field);

// Applies one received message as the receive step does: refused (and counted) unless it is
// exactly one packet long and comes from `netplay_partner_id`; otherwise counted as arrived and its
// fields copied, each range-checked.
void take_netplay_block(const uint8_t* data, uint32_t size, CSteamID sender);

// ---- The exchange -----------------------------------------------------------------------------------

// Watching the host's fill (the headless runner's dead-field check): while it is 1, a game that is
// not online has its passes write their fields of `netplay_out_packet` as the online host's do, and
// `fill_host_block` fills the rest of it as the host's exchange would for the next update, without
// sending, reading or answering anything. 0 at start-up.
extern uint8_t host_fill_watch;
void fill_host_block();

// The per-update online exchange: fills and sends `netplay_out_packet`, reads every block received
// into `netplay_in_packet` and applies it.
void sync_netplay_frame();

// On the online client, after the receive: plays the sounds and music the host reported.
void echo_host_sounds();

// The online client's render layer: the host's recorded draws of the last block (steam/host_draws.cpp).
void draw_host_sprite_list();

}  // namespace zv

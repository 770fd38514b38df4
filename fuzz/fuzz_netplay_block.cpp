// Online frame blocks from a hostile or broken partner: any size, any content, from the partner or
// a stranger. The first input byte chooses this side (bit 0: host or client) and the sender (bit 1:
// a stranger); the rest is the message. It is taken as the receive step takes a message, then one
// update of the exchange applies it. Nothing may crash, and no field this side took or applied may
// lie outside its range.
// fuzz-runs: 5000
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "fuzz_support.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"

namespace {

using namespace zv;

const CSteamID kPartner{0x2222};
const CSteamID kStranger{0x3333};

// The exchange's own state back to its start, and this side's role.
void start_side(int role) {
    init_globals();
    netplay_out_packet = {};
    netplay_in_packet = {};
    netplay_selected = 1;
    netplay_active = 1;
    netplay_role = role;
    netplay_partner_id = kPartner;
    netplay_silence_frames = partner_lock_frames = saved_p2_input_device = 0;
    menu_back_request = partner_back_frames = 0;
    netplay_packets_received = send_cycle = 0;
    chat_request = pause_request = jump_event = lock_event = partner_over_frames = long_sound_frames = 0;
    netplay_blocks_sent = netplay_blocks_refused_size = netplay_blocks_refused_sender = netplay_fields_refused = 0;
    window_focused = 1;
    steam_running = 1;
    game_state = 7;
    level_frame = 40;
    p1_weapon = p2_weapon = 1;  // as in play
}

// A block as `role` fills it in the middle of a game (in the last boss's arena with `arena`).
std::vector<uint8_t> filled_block(int role, bool arena = false) {
    start_side(role);
    p1_score = 123456;
    p2_score = 654321;
    p1_weapon = 3;
    p2_weapon = 5;
    death_count = 300;
    current_area = 6;
    flash_player_code = 2;
    host_music_code = 4;
    host_event_sound_code = 9;
    net_miniboss_3_killed = 1;
    extra_life_event = 1;
    difficulty = u"hard";
    pause_request = 1;
    jump_event = 1;
    netplay_out_packet.poke_u8(k_packet_draw_count, 190);
    for (int i = 0; i < k_packet_max_draws; ++i) netplay_out_packet.poke_u32(k_packet_draw_words + 4 * i, 0x12345678u + i);
    netplay_out_packet.poke_u8(k_packet_sound_count, 10);
    if (arena) {
        current_area = 7;
        arena_roof_distance = 2961.0f;
        arena_backdrop_y1 = 2861.12f;
        arena_backdrop_y2 = 1831.1f;
        arena_backdrop_y3 = 1144.4f;
        last_boss_defeated = true;
        netplay_out_packet.poke_s16(k_packet_area7_prop_y, 6113);
    }
    netplay_in_packet.poke_u8(k_packet_window_focused, 1);
    sync_netplay_frame();
    return {netplay_out_packet.bytes.begin(), netplay_out_packet.bytes.end()};
}

void write_seeds(fuzz::SeedFolder& seeds) {
    auto seed = [&](const std::string& name, uint8_t choice, const std::vector<uint8_t>& body) {
        std::vector<uint8_t> input{choice};
        input.insert(input.end(), body.begin(), body.end());
        seeds.put(name, input);
    };
    const std::vector<uint8_t> from_host = filled_block(1);
    const std::vector<uint8_t> from_client = filled_block(2);
    seed("host_block_to_client", 1, from_host);      // bit 0 set: this side is the client
    seed("host_arena_block_to_client", 1, filled_block(1, true));
    seed("client_block_to_host", 0, from_client);
    seed("host_block_from_a_stranger", 3, from_host);
    seed("host_block_one_short", 1, {from_host.begin(), from_host.end() - 1});
    std::vector<uint8_t> long_block = from_host;
    long_block.push_back(0);
    seed("host_block_one_long", 1, long_block);
}

// Every field taken lies in its range (or still holds its start-up 0, never taken); so do the
// values the client applied from them.
void check_ranges() {
    for (int i = 0; i < packet_field_count(); ++i) {
        const PacketField& f = packet_fields()[i];
        const int value = read_packet_field(netplay_in_packet.bytes.data(), f);
        if (value != 0 && (value < f.low || value > f.high)) fuzz::finding(std::string("field out of range: ") + f.global);
    }
    const int rate = netplay_in_packet.peek_u8(k_packet_update_rate);
    if (rate != 0 && rate != 50 && rate != 60) fuzz::finding("update rate taken");
    if (p1_weapon < 1 || p1_weapon > 5 || p2_weapon < 1 || p2_weapon > 5) fuzz::finding("weapon applied");
    if (p1_score < 0 || p2_score < 0) fuzz::finding("score applied");
    if (start_area < 1 || start_area > 7) fuzz::finding("start area applied");
    if (difficulty != u"easy" && difficulty != u"normal" && difficulty != u"hard") fuzz::finding("difficulty applied");
    if (p2_lock_mode < 1 || p2_lock_mode > 2) fuzz::finding("lock mode applied");
    // The client's shaft is drawn from the arena's values it took: whole numbers in their ranges.
    const struct {
        float value;
        int offset;
    } arena[] = {{arena_roof_distance, k_packet_arena_roof_distance},
                 {arena_backdrop_y1, k_packet_arena_backdrop_y1},
                 {arena_backdrop_y2, k_packet_arena_backdrop_y2},
                 {arena_backdrop_y3, k_packet_arena_backdrop_y3}};
    for (const auto& a : arena) {
        const PacketField& f = *packet_field_at(a.offset);
        if (a.value != 0.0f && (a.value != static_cast<float>(static_cast<int>(a.value)) ||
                                a.value < static_cast<float>(f.low) || a.value > static_cast<float>(f.high)))
            fuzz::finding(std::string("arena value applied: ") + f.global);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_target({.window = false, .fatal = fuzz::FatalIs::finding}, write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int role = (data[0] & 1) != 0 ? 2 : 1;
    const CSteamID sender = (data[0] & 2) != 0 ? kStranger : kPartner;
    start_side(role);
    take_netplay_block(data + 1, static_cast<uint32_t>(size - 1), sender);
    sync_netplay_frame();
    check_ranges();
    // A second block the same: the fields are states, so taking it again changes nothing more.
    take_netplay_block(data + 1, static_cast<uint32_t>(size - 1), sender);
    sync_netplay_frame();
    check_ranges();
    return 0;
}

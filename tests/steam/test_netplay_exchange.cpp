// The per-update online exchange on one side: the field table both sides copy by, what a received
// block may change (its size, its sender, the range of every field), the level-triggered
// handshakes over sequences of blocks, and the silence rule.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/lobby_screens.h"
#include "platform/steam/steam_api.h"
#include "platform/steam_test_support.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"

namespace zv {
namespace test_netplay_exchange {

// The partner that SetUp names, and a second ID that no test ever makes the partner; it shows that
// a full block from any other sender is refused.
const CSteamID k_partner{0x5eed0001};
const CSteamID k_stranger{0x5eed0002};

// The exchange's own state back to its start-up values.
void reset_exchange() {
    // Clears both packets, every counter and handshake flag the exchange keeps, and the client's
    // marker angles, so a loop that calls this between cases starts each case from nothing. It
    // also sets steam_running to 0, so a caller that then runs the exchange must set it back to 1.
    netplay_out_packet = {};
    netplay_in_packet = {};
    netplay_selected = netplay_active = 0;
    netplay_role = 0;
    netplay_silence_frames = partner_lock_frames = saved_p2_input_device = 0;
    netplay_sound_count = window_focused = kind124_marker_seen = menu_back_request = partner_back_frames = 0;
    netplay_partner_id = {};
    netplay_packets_received = send_cycle = 0;
    chat_request = pause_request = jump_event = lock_event = partner_over_frames = long_sound_frames = 0;
    spin_angle_p1 = spin_angle_p2 = somersault_angle_p1 = somersault_angle_p2 = 0;
    marker_angle_a = marker_angle_b = marker_angle_c = marker_angle_d = marker_angle_e = 0;
    marker_frame_4 = marker_frame_step7 = marker_step_index = 0;
    netplay_blocks_sent = netplay_blocks_refused_size = netplay_blocks_refused_sender = netplay_fields_refused = 0;
    steam_running = 0;
    game_state = 0;
}

// A block as the partner would send it: every ranged field at a value it may take.
struct Block {
    // The whole block's bytes; arrive hands over all k_packet_size of them, so any byte not set
    // stays zero.
    NetplayFramePacket packet;
    Block() {
        // Each value here is one the range checks accept. Several of these fields are refused at
        // zero (weapon 0, lock mode 0 and stage area 0 in the range test), so a default block is
        // taken whole and a test changes only what it sets. window_focused is 1 so that the
        // receiving side keeps sending.
        packet.poke_u8(k_packet_update_rate, 60);
        packet.poke_u8(k_packet_lock_mode, 2);
        packet.poke_u8(k_packet_p1_weapon, 1);
        packet.poke_u8(k_packet_p2_weapon, 1);
        packet.poke_u8(k_packet_stage_select_area, 1);
        packet.poke_u8(k_packet_window_focused, 1);
    }
    // Writes at the width the field table gives for the offset, so two- and four-byte values such
    // as -500 or -32768 keep their sign. An offset with no row, such as a byte inside the draw or
    // sound lists, is written as one byte. Returns the block so that calls chain.
    Block& set(int offset, int value) {
        const PacketField* f = packet_field_at(offset);
        if (f && f->width == 2) {
            packet.poke_s16(offset, value);
        } else if (f && f->width == 4) {
            packet.poke_s32(offset, value);
        } else {
            packet.poke_u8(offset, value);
        }
        return *this;
    }
    // Delivers the block as a full-size message, by default from the partner. This is the same
    // entry a real message takes into the exchange.
    void arrive(CSteamID from = k_partner) const { take_netplay_block(packet.bytes.data(), k_packet_size, from); }
};

class NetplayExchange : public ::testing::Test {
protected:
    // steam_running must be 1 or sync_netplay_frame does nothing (see
    // NothingRunsWhileSteamIsNotRunning). Game state 11 is one where the client applies neither
    // the camera nor the scores and weapons, so a test that wants them sets another state.
    void SetUp() override {
        init_globals();
        reset_exchange();
        steam_running = 1;
        netplay_selected = 1;
        netplay_partner_id = k_partner;
        window_focused = 1;
        game_state = 11;
    }
    // Both resets run again so that globals a test changed do not reach the next test.
    void TearDown() override {
        reset_exchange();
        init_globals();
    }
    // Reads a field through its table row, so width and sign apply: a stored -3 in a signed byte
    // reads as -3. packet_field_at is dereferenced, so pass only offsets that have a row.
    static int in(int offset) { return read_packet_field(netplay_in_packet.bytes.data(), *packet_field_at(offset)); }
    static int out(int offset) { return read_packet_field(netplay_out_packet.bytes.data(), *packet_field_at(offset)); }
};

// ---- The field table ------------------------------------------------------------------------------

TEST(NetplayFieldTable, RowsLieInOrderWithoutOverlapInsideTheBlock) {
    // next_free is the first byte after the previous row. A row that starts before it overlaps
    // that row, so this check also proves the table is sorted by offset.
    int next_free = 0;
    std::set<int> offsets;
    for (int i = 0; i < packet_field_count(); ++i) {
        const PacketField& f = packet_fields()[i];
        SCOPED_TRACE(f.global);
        EXPECT_GE(f.offset, next_free) << "overlaps the row before";
        EXPECT_TRUE(f.width == 1 || f.width == 2 || f.width == 4);
        EXPECT_LE(f.offset + f.width, k_packet_size);
        // A row copied by neither side only marks a gap, so no side may fill it.
        if (f.copied_by == PacketCopy::none) {
            EXPECT_EQ(f.filled_by, PacketSide::nobody) << "a gap nobody takes is filled by nobody";
        }
        next_free = f.offset + f.width;
        // The lookup must return this very row, compared by address, for the row's own offset.
        EXPECT_EQ(packet_field_at(f.offset), &f);
        offsets.insert(f.offset);
    }
    // The lists lie between the rows: the draw words and frames, the sound ids.
    for (int o = k_packet_draw_words; o < k_packet_draw_words + 4 * k_packet_max_draws; ++o) {
        if (offsets.count(o)) {
            ADD_FAILURE() << "a row inside the draw words at " << o;
        }
    }
    // Offsets inside the lists, one before the block and at its end all map to no row, so set()
    // writes them as single bytes and in()/out() must never be given them.
    EXPECT_EQ(packet_field_at(k_packet_draw_frames), nullptr);
    EXPECT_EQ(packet_field_at(k_packet_sound_ids), nullptr);
    EXPECT_EQ(packet_field_at(-1), nullptr);
    EXPECT_EQ(packet_field_at(k_packet_size), nullptr);
}

TEST(NetplayFieldTable, OffsetsWidthsSignsAndSidesAreThePartnersLayout) {
    using S = PacketSide;
    using C = PacketCopy;
    struct Row {
        int offset, width;
        bool is_signed;
        S filled;
        C copied;
    };
    // A sample of rows, each checked for width, sign, which side fills it and which side copies it
    // on arrival. The rows at 38 and 852 are gaps that nobody fills or copies.
    const Row rows[] = {
        {k_packet_packets_received, 4, true, S::both, C::both},
        {k_packet_handshake, 4, true, S::both, C::both},
        {k_packet_handover_status, 4, true, S::both, C::both},
        {k_packet_update_rate, 1, false, S::host, C::client},
        {k_packet_pause_press, 1, false, S::nobody, C::both},
        {k_packet_camera_x, 2, true, S::host, C::client},
        {k_packet_camera_y, 2, true, S::host, C::client},
        {38, 2, false, S::nobody, C::none},
        {k_packet_p2_score, 4, true, S::host, C::client},
        {k_packet_p2_lives, 1, false, S::host, C::client},
        {k_packet_p1_weapon_upgraded, 1, true, S::host, C::client},
        {k_packet_stage_select_area, 1, true, S::both, C::both},
        {k_packet_area_progress, 1, true, S::host, C::client},
        {k_packet_arena_roof_distance, 2, true, S::host, C::client},
        {k_packet_area4_miniboss_angle, 1, true, S::host, C::both},
        {k_packet_crawler_angle, 2, true, S::host, C::both},
        {k_packet_event_sound_code, 1, false, S::host, C::both},
        {k_packet_difficulty, 1, false, S::host, C::both},
        {k_packet_flash_player_code, 1, false, S::host, C::client},
        {k_packet_best_difficulty, 1, false, S::both, C::both},
        {852, 4, false, S::nobody, C::none},
        {k_packet_death_count, 1, false, S::host, C::client},
        {k_packet_achievement_events + 5, 1, false, S::host, C::client},
    };
    for (const Row& r : rows) {
        const PacketField* f = packet_field_at(r.offset);
        ASSERT_NE(f, nullptr) << r.offset;
        SCOPED_TRACE(f->global);
        EXPECT_EQ(f->width, r.width);
        EXPECT_EQ(f->is_signed, r.is_signed);
        EXPECT_EQ(f->filled_by, r.filled);
        EXPECT_EQ(f->copied_by, r.copied);
    }
}

// ---- What a received block changes --------------------------------------------------------------------

// Each side takes the fields copied by both; only the client takes the host's own.
TEST_F(NetplayExchange, TheHostTakesOnlyFieldsCopiedByBothTheClientAlsoTheHosts) {
    // Role 1 is the host and role 2 the client throughout these tests.
    for (const int role : {1, 2}) {
        SCOPED_TRACE(role);
        reset_exchange();
        netplay_partner_id = k_partner;
        netplay_role = role;
        Block b;
        b.set(k_packet_game_state, 7).set(k_packet_p1_score, 1234).set(k_packet_area_progress, -3);
        b.set(k_packet_camera_x, -40).set(k_packet_flash_player_code, 2).set(k_packet_crawler_angle, -500);
        // game_state and crawler_angle are copied by both sides, so both roles take them.
        // p1_score, area_progress and flash_player_code are copied by the client only, so on the
        // host they stay 0.
        b.arrive();
        EXPECT_EQ(in(k_packet_game_state), 7);
        EXPECT_EQ(in(k_packet_crawler_angle), -500);
        EXPECT_EQ(in(k_packet_p1_score), role == 2 ? 1234 : 0);
        EXPECT_EQ(in(k_packet_area_progress), role == 2 ? -3 : 0);
        // A second read straight off the byte checks that the stored -3 is read as a signed byte,
        // not as 253.
        EXPECT_EQ(netplay_in_packet.peek_s8(k_packet_area_progress), role == 2 ? -3 : 0) << "read signed";
        EXPECT_EQ(in(k_packet_flash_player_code), role == 2 ? 2 : 0);
        EXPECT_EQ(netplay_fields_refused, 0);
        // Each accepted block counts once, on either side, whatever fields it took.
        EXPECT_EQ(netplay_packets_received, 1);
    }
}

TEST_F(NetplayExchange, EveryFieldOutsideItsRangeKeepsItsLastGoodValueAndIsCounted) {
    struct Case {
        const char* what;
        int offset;
        int good;
        int bad;
    };
    // The pairs sit at the edges of each range. The update rate takes 50 but not 55 or 61. The
    // four colours have their own tops of 10, 9, 6 and 6. The arena shift takes -300 and 6113 but
    // not -1001 or 8001.
    const Case cases[] = {
        {"a flag", k_packet_window_focused, 1, 2},
        {"a held control", k_packet_held_fire, 1, 7},
        {"pause request", k_packet_pause_request, 1, 2},
        {"rate between the two", k_packet_update_rate, 50, 55},
        {"rate above", k_packet_update_rate, 50, 61},
        {"lock mode 0", k_packet_lock_mode, 1, 0},
        {"lock mode 3", k_packet_lock_mode, 2, 3},
        {"negative score", k_packet_p1_score, 700, -1},
        {"weapon 0", k_packet_p1_weapon, 5, 0},
        {"weapon 6", k_packet_p2_weapon, 2, 6},
        {"negative weapon", k_packet_p2_weapon, 2, -1},
        {"stage area 0", k_packet_stage_select_area, 7, 0},
        {"stage area 8", k_packet_stage_select_area, 3, 8},
        {"music code 8", k_packet_music_code, 7, 8},
        {"event code 10", k_packet_event_sound_code, 9, 10},
        {"fade 101", k_packet_music_fade, 100, 101},
        {"look 3", k_packet_sheet_variant, 2, 3},
        {"colour 1 is 11", k_packet_colours + 0, 10, 11},
        {"colour 2 is 10", k_packet_colours + 1, 9, 10},
        {"colour 3 is 7", k_packet_colours + 2, 6, 7},
        {"colour 4 is 7", k_packet_colours + 3, 6, 7},
        {"difficulty 4", k_packet_difficulty, 3, 4},
        {"flash code 3", k_packet_flash_player_code, 2, 3},
        {"best difficulty 4", k_packet_best_difficulty, 3, 4},
        {"handshake 4", k_packet_handshake, 3, 4},
        {"hand-over 6", k_packet_handover_status, 5, 6},
        {"an achievement event 2", k_packet_boss_events + 3, 1, 2},
        {"arena shift below", k_packet_area7_prop_y, 6113, -1001},
        {"arena shift above", k_packet_area7_prop_y, -300, 8001},
        {"negative roof", k_packet_arena_roof_distance, 3213, -7},
        {"roof past the lift's end", k_packet_arena_roof_distance, 0, 3301},
        {"backdrop 1 below", k_packet_arena_backdrop_y1, 2861, -1001},
        {"backdrop 2 above", k_packet_arena_backdrop_y2, 1831, 4001},
        {"backdrop 3 far off", k_packet_arena_backdrop_y3, 1144, -32768},
    };
    // The client takes fields of both copy kinds, so every case's field is one this side takes at
    // all.
    netplay_role = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so the count holds only the bad block's refusal.
        netplay_fields_refused = 0;
        Block good;
        good.set(c.offset, c.good).arrive();
        EXPECT_EQ(in(c.offset), c.good);
        Block bad;
        // A fresh Block starts from the in-range defaults, so the bad field is the block's only
        // one out of range and the refusal count must be exactly 1. Game state 99 shows that the
        // block's other fields are still taken.
        bad.set(c.offset, c.bad).set(k_packet_game_state, 99).arrive();
        EXPECT_EQ(in(c.offset), c.good) << "the last good value stays";
        EXPECT_EQ(in(k_packet_game_state), 99) << "the block's other fields are taken";
        EXPECT_EQ(netplay_fields_refused, 1);
    }
}

TEST_F(NetplayExchange, MessagesOfAnotherSizeOrFromAnyoneButThePartnerChangeNoCounter) {
    netplay_role = 2;
    // Silence starts at 40 so that any block wrongly taken would show by setting it back to 0.
    netplay_silence_frames = 40;
    Block b;
    b.set(k_packet_game_state, 7).set(k_packet_p1_score, 99);
    struct Case {
        const char* what;
        uint32_t size;
        CSteamID from;
    };
    const Case cases[] = {
        {"empty", 0, k_partner},
        {"one byte short", k_packet_size - 1, k_partner},
        {"one byte long", k_packet_size + 1, k_partner},
        {"a stranger's full block", k_packet_size, k_stranger},
        {"nobody's", k_packet_size, CSteamID{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sizes 0, one short and one long are refused by size; the stranger and the default ID are
        // refused by sender. None of them counts as received, resets silence, sets packet_arrived
        // or writes a byte.
        take_netplay_block(b.packet.bytes.data(), c.size, c.from);
        EXPECT_EQ(netplay_packets_received, 0);
        EXPECT_EQ(netplay_silence_frames, 40);
        EXPECT_EQ(packet_arrived, 0);
        EXPECT_EQ(in(k_packet_game_state), 0);
        EXPECT_EQ(in(k_packet_p1_score), 0);
    }
    // One refusal per case: three by size, two by sender.
    EXPECT_EQ(netplay_blocks_refused_size, 3);
    EXPECT_EQ(netplay_blocks_refused_sender, 2);

    // The same bytes at full size from the partner are taken, and silence drops from 40 to 0.
    b.arrive();
    EXPECT_EQ(netplay_packets_received, 1);
    EXPECT_EQ(netplay_silence_frames, 0);
    EXPECT_EQ(packet_arrived, 1);
    EXPECT_EQ(in(k_packet_p1_score), 99);

    // Before the lobby names a partner no block is anyone's.
    netplay_partner_id = {};
    // With the partner cleared, a block from a default ID is still refused, and the received count
    // stays at 1.
    b.arrive(CSteamID{});
    EXPECT_EQ(netplay_packets_received, 1);
}

TEST_F(NetplayExchange, ADeathCountOf300ArrivesAs44) {
    netplay_role = 1;
    death_count = 300;
    // The death count goes out in one unsigned byte, so 300 is sent as its low eight bits: 300 -
    // 256 = 44.
    sync_netplay_frame();
    EXPECT_EQ(netplay_out_packet.peek_u8(k_packet_death_count), 44);

    Block host;
    // The client receives the host's own outgoing bytes. The count reaches death_count on the
    // client's next sync_netplay_frame, not on arrival.
    host.packet = netplay_out_packet;
    netplay_role = 2;
    death_count = 0;
    host.arrive();
    sync_netplay_frame();
    EXPECT_EQ(death_count, 44);
}

// The client applies the host's camera and carry-over only where the game is played.
TEST_F(NetplayExchange, TheClientTakesCameraScoresAndWeaponsOnlyInPlay) {
    struct Case {
        int game_state;
        int level_frame;
        bool camera;
        bool scores;
    };
    // Game state 11 takes nothing. State 7 takes the camera, and with level_frame above 0 also
    // scores and weapons; at level_frame 0 it takes the camera only. States 1 and 17 take scores
    // and weapons but not the camera.
    const Case cases[] = {{11, 5, false, true}, {7, 5, true, true}, {7, 0, true, false}, {1, 5, false, true}, {17, 5, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game_state * 1000 + c.level_frame);
        reset_exchange();
        steam_running = 1;
        netplay_partner_id = k_partner;
        netplay_role = 2;
        game_state = c.game_state;
        level_frame = c.level_frame;
        // Preset values differ from the block's, so a field that is applied shows up as a change.
        camera_x = 5.0f;
        p1_score = 1;
        p2_weapon = 1;
        Block b;
        b.set(k_packet_camera_x, 640).set(k_packet_camera_y, -24).set(k_packet_p1_score, 5000).set(k_packet_p2_weapon, 4);
        b.arrive();
        // The camera is set during arrival itself, before any sync_netplay_frame; scores and
        // weapons wait for the sync below.
        EXPECT_EQ(camera_x, c.camera ? 640.0f : 5.0f);
        if (c.camera) {
            EXPECT_EQ(camera_y, -24.0f);
        }
        sync_netplay_frame();
        EXPECT_EQ(p1_score, c.scores && c.game_state != 11 ? 5000 : 1);
        EXPECT_EQ(p2_weapon, c.scores && c.game_state != 11 ? 4 : 1);
    }
}

TEST_F(NetplayExchange, TheHostSendsItsFlashingPlayerInByte89AndTheClientKeepsIt) {
    for (const int code : {2, 1, 0}) {
        SCOPED_TRACE(code);
        netplay_role = 1;
        flash_player_code = code;
        palette_cycle = 2;  // the client steps its own cycle: the host's is not sent
        sync_netplay_frame();
        EXPECT_EQ(netplay_out_packet.peek_u8(k_packet_flash_player_code), code);

        Block host;
        host.packet = netplay_out_packet;
        netplay_role = 2;
        // Preset to 7, a code no case sends, so even a sent 0 shows as taken. The code is stored
        // on arrival, without a sync.
        host_flash_player_code = 7;
        host.arrive();
        EXPECT_EQ(host_flash_player_code, code);
    }
}

// The arena's roof distance and its backdrop's three offsets go out as the lift and the fight leave
// them (whole pixels), and the client keeps them where its own shaft layer reads them; the last
// boss lying dead goes out in its event byte, and earns "Boss_7_killed" on the client.
TEST_F(NetplayExchange, TheHostSendsTheArenaAndTheLastBossesDefeatAndTheClientKeepsThem) {
    // Each case gives the host's floats and the whole pixels they must go out as. Fractions are
    // dropped toward zero: 681.2 goes out as 681, -3.5 as -3, -0.4 as 0 and 12.99 as 12.
    struct Case {
        float roof, y1, y2, y3;
        bool defeated;
        int sent_roof, sent_y1, sent_y2, sent_y3;
    } const cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, false, 0, 0, 0, 0},
        {14.0f, 681.2f, 435.968f, 272.48f, false, 14, 681, 435, 272},
        {3213.0f, 2861.1199f, 1831.1168f, 1144.448f, true, 3213, 2861, 1831, 1144},
        {7.0f, -3.5f, -0.4f, 12.99f, true, 7, -3, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y1);
        netplay_role = 1;
        arena_roof_distance = c.roof;
        arena_backdrop_y1 = c.y1;
        arena_backdrop_y2 = c.y2;
        arena_backdrop_y3 = c.y3;
        last_boss_defeated = c.defeated;
        sync_netplay_frame();
        EXPECT_EQ(out(k_packet_arena_roof_distance), c.sent_roof);
        EXPECT_EQ(out(k_packet_arena_backdrop_y1), c.sent_y1);
        EXPECT_EQ(out(k_packet_arena_backdrop_y2), c.sent_y2);
        EXPECT_EQ(out(k_packet_arena_backdrop_y3), c.sent_y3);
        EXPECT_EQ(out(k_packet_boss_events + 3), c.defeated ? 1 : 0);

        Block host;
        host.packet = netplay_out_packet;
        netplay_role = 2;
        // The client's values are first set to -99, so any value the exchange does not write fails
        // the check.
        arena_roof_distance = arena_backdrop_y1 = arena_backdrop_y2 = arena_backdrop_y3 = -99.0f;
        last_boss_defeated = false;
        ach_boss_7_killed = 0;
        // After arrival and one sync, the client holds the sent whole numbers as floats. A 1 in
        // the fourth boss-event byte sets ach_boss_7_killed.
        host.arrive();
        sync_netplay_frame();
        EXPECT_EQ(arena_roof_distance, static_cast<float>(c.sent_roof));
        EXPECT_EQ(arena_backdrop_y1, static_cast<float>(c.sent_y1));
        EXPECT_EQ(arena_backdrop_y2, static_cast<float>(c.sent_y2));
        EXPECT_EQ(arena_backdrop_y3, static_cast<float>(c.sent_y3));
        EXPECT_EQ(ach_boss_7_killed, c.defeated ? 1 : 0);
        EXPECT_FALSE(last_boss_defeated) << "the client's own boss is the host's to kill";
    }
}

// A block with the arena's values out of their ranges leaves the client's shaft where the last good
// block put it.
TEST_F(NetplayExchange, ArenaValuesOutOfRangeLeaveTheClientsShaftWhereItWas) {
    netplay_role = 2;
    // The first block's roof 70 and backdrop 681 are in range. The second block's -70 and 30000
    // are each refused, for a count of 2, so the shaft keeps the first block's values.
    Block().set(k_packet_arena_roof_distance, 70).set(k_packet_arena_backdrop_y1, 681).arrive();
    Block().set(k_packet_arena_roof_distance, -70).set(k_packet_arena_backdrop_y1, 30000).arrive();
    EXPECT_EQ(arena_roof_distance, 70.0f);
    EXPECT_EQ(arena_backdrop_y1, 681.0f);
    EXPECT_EQ(netplay_fields_refused, 2);
}

TEST_F(NetplayExchange, TheDrawAndSoundListsAreCutToTheirSlots) {
    netplay_role = 2;
    Block b;
    // Both counts are set far above the lists' slots. The checks below show that the list entries
    // and the fields beside the lists still arrive as sent.
    b.set(k_packet_draw_count, 255).set(k_packet_sound_count, 200);
    // Each draw word carries its own index in its low bits, so a shifted or dropped entry would
    // show.
    for (int i = 0; i < k_packet_max_draws; ++i) b.packet.poke_u32(k_packet_draw_words + 4 * i, 0xA0000000u + i);
    // A byte in the gap row after the draw words, which neither side copies. The first boss-event
    // byte follows the sound ids, so it shows that the sound list's copy does not run into it.
    b.packet.poke_u8(852, 0x77);
    b.packet.poke_u8(k_packet_sound_ids + 9, 91);
    b.packet.poke_u8(k_packet_boss_events, 1);
    b.arrive();
    EXPECT_EQ(netplay_in_packet.peek_u32(k_packet_draw_words + 4 * 189), 0xA0000000u + 189);
    EXPECT_EQ(netplay_in_packet.peek_u8(852), 0) << "the gap after the words is not copied";
    EXPECT_EQ(netplay_in_packet.peek_u8(k_packet_sound_ids + 9), 91);
    EXPECT_EQ(netplay_in_packet.peek_u8(k_packet_boss_events), 1) << "the field after the sound ids";
}

TEST_F(NetplayExchange, TheHostSendsThePowerUpsOfTheAreaOrItsPartAndTheClientTakesThem) {
    netplay_role = 1;
    // In area 6 the host sends the first part's count in the pickups byte. The second part's byte
    // is written only once area6_checkpoint is set, so until then it keeps whatever was there,
    // here 77.
    level_frame = 30;
    current_area = 6;
    pickups_area6a = 4;
    pickups_area6b = 9;
    netplay_out_packet.poke_u8(k_packet_pickups_second, 77);
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_pickups), 4);
    EXPECT_EQ(out(k_packet_pickups_second), 77) << "the second part's byte keeps its last value";
    area6_checkpoint = 1;
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_pickups), 4);
    EXPECT_EQ(out(k_packet_pickups_second), 9);

    // The client takes the count once the host's level frame is past 20, by its own checkpoint.
    Block host;
    host.packet = netplay_out_packet;
    // The host's block is reused with its level frame forced to 21. The client, with its own
    // checkpoint at 0, stores the count in pickups_area6a and leaves area6b alone.
    host.set(k_packet_level_frame, 21);
    netplay_role = 2;
    pickups_area6a = pickups_area6b = 0;
    area6_checkpoint = 0;
    host.arrive();
    sync_netplay_frame();
    EXPECT_EQ(pickups_area6a, 4);
    EXPECT_EQ(pickups_area6b, 0);
    // At level frame 20 the new count of 8 is ignored, so the host's frame must be strictly past
    // 20.
    host.set(k_packet_level_frame, 20).set(k_packet_pickups, 8).arrive();
    sync_netplay_frame();
    EXPECT_EQ(pickups_area6a, 4) << "not at 20";
}

TEST_F(NetplayExchange, TheHostsEventSoundIsSentFor110Updates) {
    netplay_role = 1;
    host_event_sound_code = 5;
    int sent = 0;
    // Over 200 updates code 5 goes out in exactly 110 of them. After that, both the host's code
    // and long_sound_frames are back to 0.
    for (int update = 0; update < 200; ++update) {
        sync_netplay_frame();
        if (out(k_packet_event_sound_code) == 5) ++sent;
    }
    EXPECT_EQ(sent, 110);
    EXPECT_EQ(host_event_sound_code, 0);
    EXPECT_EQ(long_sound_frames, 0);
}

TEST_F(NetplayExchange, PlayerTwosPadIsPutAsideOnlineAndBackAfterwards) {
    p2_input_device = 3;
    // While online, player two's device is forced to 1 and the previous device, 3, is saved. Once
    // inactive, both the device and its edit copy get the saved value back.
    netplay_active = 1;
    sync_netplay_frame();
    EXPECT_EQ(p2_input_device, 1);
    EXPECT_EQ(saved_p2_input_device, 3);
    netplay_active = 0;
    edit_p2_input_device = 1;
    sync_netplay_frame();
    EXPECT_EQ(p2_input_device, 3);
    EXPECT_EQ(edit_p2_input_device, 3);
}

TEST_F(NetplayExchange, NothingRunsWhileSteamIsNotRunning) {
    steam_running = 0;
    netplay_role = 1;
    pause_request = 1;
    // With Steam not running the update does nothing: send_cycle does not advance, and the pending
    // pause request is not written into the block.
    sync_netplay_frame();
    EXPECT_EQ(send_cycle, 0);
    EXPECT_EQ(out(k_packet_pause_request), 0);
}

// ---- Handshakes over sequences of blocks ------------------------------------------------------------

TEST_F(NetplayExchange, AClientsPauseIsHeldUntilTheHostAcknowledgesIt) {
    netplay_role = 2;
    netplay_active = 1;
    pause_request = 1;
    Block host;
    // Five updates without the host's acknowledgement each keep the request byte at 1.
    for (int update = 0; update < 5; ++update) {
        sync_netplay_frame();
        EXPECT_EQ(out(k_packet_pause_request), 1) << "no acknowledgement yet, update " << update;
    }
    // The acknowledgement clears pause_request on the next update. The outgoing byte is checked
    // one update later, by which time it has dropped to 0.
    host.set(k_packet_pause_ack, 1).arrive();
    sync_netplay_frame();
    EXPECT_EQ(pause_request, 0);
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_pause_request), 0);

    // The host's own request is echoed back in byte 29 while it lasts.
    host.set(k_packet_pause_ack, 0).set(k_packet_pause_request, 1).arrive();
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_pause_ack), 1);
    host.set(k_packet_pause_request, 0).arrive();
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_pause_ack), 0);
}

TEST_F(NetplayExchange, TheHostEchoesThePauseAndTheJumpAndClearsItsOwnPauseOnTheirAck) {
    netplay_role = 1;
    Block client;
    // The host copies the client's pause request into its pause_ack byte and the client's jump
    // press into its own jump byte, for as long as the client holds them. It drops both on the
    // update after the client lets go.
    client.set(k_packet_pause_request, 1).set(k_packet_jump_press, 1).arrive();
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_pause_ack), 1);
    EXPECT_EQ(out(k_packet_jump_press), 1);
    client.set(k_packet_pause_request, 0).set(k_packet_jump_press, 0).arrive();
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_pause_ack), 0);
    EXPECT_EQ(out(k_packet_jump_press), 0);

    // The host's own pause goes out until the client's pause_ack arrives, which clears
    // pause_request on the next update.
    pause_request = 1;
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_pause_request), 1);
    client.set(k_packet_pause_ack, 1).arrive();
    sync_netplay_frame();
    EXPECT_EQ(pause_request, 0);
}

TEST_F(NetplayExchange, AClientsJumpIsHeldUntilTheHostEchoesIt) {
    netplay_role = 2;
    jump_event = 1;
    // Two updates without the host's echo keep the jump byte at 1. The echo clears jump_event on
    // the next update, and the byte drops one update later.
    sync_netplay_frame();
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_jump_press), 1);
    Block host;
    host.set(k_packet_jump_press, 1).arrive();
    sync_netplay_frame();
    EXPECT_EQ(jump_event, 0);
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_jump_press), 0);
}

// The host acknowledges a lock press only in toggle mode; in hold mode the client keeps asking.
TEST_F(NetplayExchange, ALockPressIsAcknowledgedInToggleModeOnly) {
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // The host's side.
        reset_exchange();
        steam_running = 1;
        netplay_partner_id = k_partner;
        netplay_role = 1;
        Block client;
        // The client's lock mode is copied into p2_lock_mode in either mode. Only in mode 2 does
        // the host count partner_lock_frames (1, 2, 3) and send lock_press back as its
        // acknowledgement; in mode 1 both stay 0.
        client.set(k_packet_lock_press, 1).set(k_packet_lock_mode, mode).arrive();
        std::vector<int> frames;
        for (int update = 0; update < 3; ++update) {
            sync_netplay_frame();
            frames.push_back(partner_lock_frames);
        }
        EXPECT_EQ(p2_lock_mode, mode);
        EXPECT_EQ(frames, (mode == 2 ? std::vector<int>{1, 2, 3} : std::vector<int>{0, 0, 0}));
        EXPECT_EQ(out(k_packet_lock_press), mode == 2 ? 1 : 0);
        // Once the client lets go, the count and the host's byte both return to 0 in one update.
        client.set(k_packet_lock_press, 0).arrive();
        sync_netplay_frame();
        EXPECT_EQ(partner_lock_frames, 0);
        EXPECT_EQ(out(k_packet_lock_press), 0);

        // The client's side: it holds its press until the host's byte 27 is 1.
        reset_exchange();
        steam_running = 1;
        netplay_partner_id = k_partner;
        netplay_role = 2;
        // On the client, lock_event is cleared only when the host's lock_press is 1, which this
        // block sends in mode 2 only. The client's own mode goes out in the lock_mode byte.
        p1_lock_mode = mode;
        lock_event = 1;
        Block host;
        host.set(k_packet_lock_press, mode == 2 ? 1 : 0).arrive();
        sync_netplay_frame();
        sync_netplay_frame();
        EXPECT_EQ(lock_event, mode == 2 ? 0 : 1);
        EXPECT_EQ(out(k_packet_lock_mode), mode);
    }
}

TEST_F(NetplayExchange, APartnersBackRequestIsAcknowledgedAfterMoreThanTwoUpdates) {
    netplay_role = 1;
    Block partner;
    partner.set(k_packet_back_request, 1).arrive();
    std::vector<int> acks, frames;
    // partner_back_frames counts each update the request stays up. The acknowledgement byte
    // becomes 1 only from the third update, once the count passes 2.
    for (int update = 0; update < 4; ++update) {
        sync_netplay_frame();
        acks.push_back(out(k_packet_back_ack));
        frames.push_back(partner_back_frames);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(acks, (std::vector<int>{0, 0, 1, 1}));
    // Dropping the request resets both the count and the acknowledgement within one update.
    partner.set(k_packet_back_request, 0).arrive();
    sync_netplay_frame();
    EXPECT_EQ(partner_back_frames, 0);
    EXPECT_EQ(out(k_packet_back_ack), 0);

    // The own request is sent until the partner acknowledges it.
    menu_back_request = 1;
    sync_netplay_frame();
    EXPECT_EQ(out(k_packet_back_request), 1);
    // The partner's acknowledgement clears this side's menu_back_request on the next update.
    partner.set(k_packet_back_ack, 1).arrive();
    sync_netplay_frame();
    EXPECT_EQ(menu_back_request, 0);
}

TEST_F(NetplayExchange, TheClientFollowsTheHostsGameOverOnce) {
    netplay_role = 2;
    game_state = 7;
    Block host;
    // The client asks the flow for "over" on the first update that sees the host's
    // gameover_started. partner_over_frames keeps counting (2 after two updates), but the request
    // is not made again.
    host.set(k_packet_gameover_started, 1).arrive();
    sync_netplay_frame();
    EXPECT_EQ(flow_request, u"over");
    flow_request = u"none";
    sync_netplay_frame();
    EXPECT_EQ(flow_request, u"none") << "only on the update the game over is first seen";
    EXPECT_EQ(partner_over_frames, 2);
}

TEST_F(NetplayExchange, TheClientsMarkersTurnOnlyWhileNotPaused) {
    netplay_role = 2;
    anim_clock_4 = 0;
    anim_clock_2 = 0;
    // One unpaused update from zeroed clocks moves each marker by its step: spin 11, somersault
    // -14, marker d -12, and the frame counters 1 and 7.
    sync_netplay_frame();
    EXPECT_EQ(spin_angle_p1, 11);
    EXPECT_EQ(somersault_angle_p2, -14);
    EXPECT_EQ(marker_angle_d, -12);
    EXPECT_EQ(marker_frame_4, 1);
    EXPECT_EQ(marker_frame_step7, 7);
    // While paused, the angles stay where they are.
    paused = 1;
    sync_netplay_frame();
    EXPECT_EQ(spin_angle_p1, 11);
    paused = 0;
    for (int i = 0; i < 4; ++i) sync_netplay_frame();
    EXPECT_EQ(marker_frame_step7, 0) << "five steps of seven wrap";
}

// ---- Silence, over two back ends --------------------------------------------------------------------

// A host with its lobby and a client in it; this process plays the client's side of the exchange.
class NetplaySilence : public NetplayExchange {
protected:
    void SetUp() override {
        NetplayExchange::SetUp();
        // Two back ends run in one process over loopback. The host opens a lobby, the client finds
        // and joins it, and setup waits until the host counts both members.
        host = std::make_unique<OnlineBackend>(test::loopback_settings("Hostess"));
        const CSteamID lobby = test::open_lobby(*host, "Hostess", "new game");
        ASSERT_TRUE(lobby.IsValid());
        client = std::make_unique<OnlineBackend>(test::asking("Joiner", *host));
        ASSERT_EQ(test::list_lobbies(*client, {host.get()}, "new game"), 1);
        ASSERT_EQ(test::join_listed(*client, {host.get()}, 0), k_EChatRoomEnterResponseSuccess);
        ASSERT_TRUE(test::pump_until({host.get(), client.get()},
                                     [&] { return host->matchmaking()->GetNumLobbyMembers(lobby) == 2; }));
        // Each side speaks first, so both have a session with the other; the greetings are read away.
        const uint8_t hello = 1;
        ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), &hello, 1, k_EP2PSendUnreliable));
        ASSERT_TRUE(host->networking()->SendP2PPacket(client->self(), &hello, 1, k_EP2PSendUnreliable));
        test::pump_for({host.get(), client.get()}, 50);
        // Reads out the one-byte greetings, so later counts on either side see only blocks.
        for (OnlineBackend* side : {host.get(), client.get()}) {
            uint32_t size = 0;
            uint8_t byte = 0;
            uint32_t got = 0;
            CSteamID from;
            while (side->networking()->IsP2PPacketAvailable(&size)) side->networking()->ReadP2PPacket(&byte, 1, &got, &from);
        }
        // One full block from the host before the exchange starts, so the client hears its partner
        // once and silence begins at 0.
        host_block.set(k_packet_game_state, 7);
        ASSERT_TRUE(host->networking()->SendP2PPacket(client->self(), host_block.packet.bytes.data(), k_packet_size,
                                                      k_EP2PSendReliable));
        // use is made from the client back end, so the exchange in this process sends and reads as
        // the client, with the host as its partner.
        use.emplace(*client);
        netplay_partner_id = host->self();
        netplay_role = 2;
        netplay_active = 1;
        game_state = 7;
        level_frame = 50;
        // Runs the client's exchange until the host's block is taken. drain_host then throws away
        // what the client sent in the meantime, so each test counts from zero.
        ASSERT_TRUE(test::pump_until({host.get(), client.get()}, [&] {
            sync_netplay_frame();
            return netplay_packets_received == 1;
        }));
        (void)drain_host();
    }
    void TearDown() override {
        // use was made from *client, so it is dropped first; then both back ends go before the
        // exchange's globals are reset.
        use.reset();
        client.reset();
        host.reset();
        NetplayExchange::TearDown();
    }
    // The blocks the host has received.
    int drain_host(int wait_ms = 30) {
        // Pumps the host for wait_ms, then reads every waiting message. Only messages of exactly
        // k_packet_size count as blocks.
        test::pump_for({host.get()}, wait_ms);
        int n = 0;
        uint32_t size = 0;
        std::array<uint8_t, k_packet_size> buffer{};
        while (host->networking()->IsP2PPacketAvailable(&size)) {
            uint32_t got = 0;
            CSteamID from;
            host->networking()->ReadP2PPacket(buffer.data(), k_packet_size, &got, &from);
            // size is the waiting message's size, as reported before this read.
            if (size == k_packet_size) ++n;
        }
        return n;
    }
    void host_sends(const NetplayFramePacket& p, uint32_t size = k_packet_size) {
        // size may be smaller than a full block, to send a message the client must refuse by size.
        ASSERT_TRUE(host->networking()->SendP2PPacket(client->self(), p.bytes.data(), size, k_EP2PSendReliable));
        test::pump_for({host.get(), client.get()}, 30);
    }
    // Runs the client's exchange for n updates, the host reading as it goes (its queue is bounded,
    // as a real host's is); the blocks it received from them.
    int run_updates(int n) {
        // The host reads every tenth update and after the last one, with a short pump, so its
        // queue never holds many blocks.
        int received = 0;
        for (int i = 0; i < n; ++i) {
            sync_netplay_frame();
            if (i % 10 == 9 || i == n - 1) received += drain_host(5);
        }
        return received;
    }

    std::unique_ptr<OnlineBackend> host;
    std::unique_ptr<OnlineBackend> client;
    std::optional<ScopedOnlineBackend> use;
    Block host_block;
};

TEST_F(NetplaySilence, SendingStopsAt200SilentUpdatesAndABlockResumesIt) {
    EXPECT_EQ(netplay_silence_frames, 0);
    // Each update without a block adds 1 to silence, and a block is sent only while silence is
    // below 200, so 250 updates send just 199.
    EXPECT_EQ(run_updates(250), 199) << "sent while the silence was below 200";
    EXPECT_EQ(netplay_blocks_sent, 199);
    // 250 + 251 = 501 silent updates, with nothing more sent.
    EXPECT_EQ(run_updates(251), 0);
    EXPECT_EQ(netplay_silence_frames, 501) << "the no-response banner shows from here";

    host_sends(host_block.packet);
    // The host's block is read after this update has already skipped its send, yet it resets
    // silence to 0. Each of the next three updates then sends a block.
    EXPECT_EQ(run_updates(1), 0) << "the block is read after this update's send";
    EXPECT_EQ(netplay_silence_frames, 0);
    EXPECT_EQ(run_updates(3), 3);
    // Nothing was refused along the way, by size, by sender or by field.
    EXPECT_EQ(netplay_blocks_refused_size + netplay_blocks_refused_sender + netplay_fields_refused, 0);
}

TEST_F(NetplaySilence, BlocksOfAnotherSizeDoNotResumeASilentSide) {
    EXPECT_EQ(run_updates(200), 199);
    // A message one byte short and a 4-byte message are both refused by size, so silence keeps
    // counting (200 + 5 = 205) and nothing is sent.
    host_sends(host_block.packet, k_packet_size - 1);
    host_sends(host_block.packet, 4);
    EXPECT_EQ(run_updates(5), 0);
    EXPECT_EQ(netplay_blocks_refused_size, 2);
    EXPECT_EQ(netplay_silence_frames, 205);
}

TEST_F(NetplaySilence, BothSidesSilentNeverResume) {
    // The host has stopped too: nothing arrives, and nothing is sent again however long it lasts.
    EXPECT_EQ(run_updates(200), 199);
    // 200 + 600 = 800 silent updates. Without an arriving block, sending never resumes.
    EXPECT_EQ(run_updates(600), 0);
    EXPECT_EQ(netplay_silence_frames, 800);
}

// A partner that falls silent while holding its controls lets go of them on this side once the
// silence reaches the 200 updates after which this side stops sending; its next block holds them
// again. A pause it asked for (paused, and its request not yet acknowledged) is let go with them.
TEST_F(NetplaySilence, ASilentPartnersControlsAreLetGoAt200SilentUpdates) {
    // This side plays the host here, so the partner's control bytes are the ones held on the
    // partner's behalf.
    netplay_role = 1;
    host_sends(Block()
                   .set(k_packet_held_right, 1)
                   .set(k_packet_held_fire, 1)
                   .set(k_packet_held_down, 1)
                   .set(k_packet_jump_press, 1)
                   .set(k_packet_lock_press, 1)
                   .set(k_packet_pause_request, 1)
                   .set(k_packet_paused, 1)
                   .set(k_packet_game_state, 7)
                   .packet);
    // One update reads the block and sets silence to 0.
    run_updates(1);
    ASSERT_EQ(netplay_silence_frames, 0);
    const int held[] = {k_packet_held_right, k_packet_held_fire,    k_packet_held_down, k_packet_jump_press,
                        k_packet_lock_press, k_packet_pause_request, k_packet_paused};
    // Through 199 silent updates every listed control byte is still held.
    run_updates(199);
    EXPECT_EQ(netplay_silence_frames, 199);
    for (int offset : held) EXPECT_EQ(in(offset), 1) << offset << ": held through 199 silent updates";
    // The 200th silent update clears every listed byte, including jump, lock, the pause request
    // and its paused flag, and resets partner_lock_frames. game_state keeps its 7.
    run_updates(1);
    EXPECT_EQ(netplay_silence_frames, 200);
    for (int offset : held) EXPECT_EQ(in(offset), 0) << offset << ": let go at 200";
    EXPECT_EQ(in(k_packet_game_state), 7) << "only the controls";
    EXPECT_EQ(partner_lock_frames, 0);

    // The next block sets held keys and a pause again, and is taken whole.
    host_sends(Block().set(k_packet_held_left, 1).set(k_packet_held_fire, 1).set(k_packet_pause_request, 1).set(k_packet_paused, 1).packet);
    run_updates(1);
    EXPECT_EQ(in(k_packet_held_left), 1);
    EXPECT_EQ(in(k_packet_held_fire), 1);
    EXPECT_EQ(in(k_packet_pause_request), 1) << "a returning partner's pause is taken again";
    EXPECT_EQ(in(k_packet_paused), 1);
    run_updates(5);
    EXPECT_EQ(in(k_packet_held_left), 1) << "a talking partner's keys stay held";
}

TEST_F(NetplaySilence, APartnerWithoutFocusIsNotSentTo) {
    // A block saying the partner's window has no focus.
    host_sends(Block().set(k_packet_window_focused, 0).set(k_packet_game_state, 7).packet);
    // The update that read this block had already sent. From then on nothing goes to a partner
    // without focus.
    EXPECT_EQ(run_updates(2), 1) << "only the update that read the block sent";
    EXPECT_EQ(in(k_packet_window_focused), 0);
    EXPECT_EQ(run_updates(10), 0);
}

}  // namespace test_netplay_exchange
}  // namespace zv

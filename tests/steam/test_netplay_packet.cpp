// The online frame packet: its little-endian field access and the layout both sides copy by
// offset. A field written at the wrong width or offset would reach the partner as another field.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "steam/netplay.h"

namespace zv {
namespace test_netplay_packet {

// Each field kind written at an offset: the value read back, and the bytes on the wire.
struct WriteCase {
    const char* what;
    int offset;
    int width;  // 1, 2 or 4 bytes
    int value;
    std::array<uint8_t, 4> wire;  // the first `width` bytes count
    int read_back;
};

void write(NetplayFramePacket& packet, const WriteCase& c) {
    if (c.width == 1) packet.poke_u8(c.offset, c.value);
    if (c.width == 2) packet.poke_s16(c.offset, c.value);
    if (c.width == 4) packet.poke_s32(c.offset, c.value);
}

int read(const NetplayFramePacket& packet, const WriteCase& c) {
    if (c.width == 1) return packet.peek_u8(c.offset);
    if (c.width == 2) return packet.peek_s16(c.offset);
    return packet.peek_s32(c.offset);
}

TEST(NetplayFramePacket, FieldsAreLittleEndianAtTheirWidth) {
    const WriteCase cases[] = {
        {"handshake", k_packet_handshake, 4, 3, {3, 0, 0, 0}, 3},
        {"game state", k_packet_game_state, 4, 0x01020304, {4, 3, 2, 1}, 0x01020304},
        {"negative score", k_packet_p1_score, 4, -2, {0xFE, 0xFF, 0xFF, 0xFF}, -2},
        {"camera x", k_packet_camera_x, 2, 1234, {0xD2, 0x04}, 1234},
        {"camera y above the level", k_packet_camera_y, 2, -40, {0xD8, 0xFF}, -40},
        {"camera past 16 bits keeps the low 16", k_packet_camera_x, 2, 70000, {0x70, 0x11}, 4464},
        {"draw count", k_packet_draw_count, 1, 190, {190}, 190},
        {"byte past 255 keeps the low 8", k_packet_death_count, 1, 300, {44}, 44},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        NetplayFramePacket packet;
        write(packet, c);
        for (int i = 0; i < c.width; ++i) EXPECT_EQ(packet.bytes[c.offset + i], c.wire[i]) << "byte " << i;
        EXPECT_EQ(packet.bytes[c.offset + c.width], 0) << "the byte after the field is untouched";
        if (c.offset > 0) {
            EXPECT_EQ(packet.bytes[c.offset - 1], 0) << "the byte before the field is untouched";
        }
        EXPECT_EQ(read(packet, c), c.read_back);
    }
}

TEST(NetplayFramePacket, SignedAndUnsignedBytesReadTheSameBitsDifferently) {
    NetplayFramePacket packet;
    packet.poke_u8(k_packet_p1_weapon_upgraded, -1);
    EXPECT_EQ(packet.peek_s8(k_packet_p1_weapon_upgraded), -1);
    EXPECT_EQ(packet.peek_u8(k_packet_p1_weapon_upgraded), 255);
}

TEST(NetplayFramePacket, DrawWordsKeepAllThirtyTwoBits) {
    // Bits 29 to 31 carry the alpha level: the top bit must survive the round trip.
    NetplayFramePacket packet;
    const NetplayDrawWord word = (7u << 29) | (506u << 20) | (300u << 10) | 250u;
    const int last_slot = k_packet_draw_words + 4 * (k_packet_max_draws - 1);
    packet.poke_u32(last_slot, word);
    EXPECT_EQ(packet.peek_u32(last_slot), word);
    EXPECT_EQ(packet.bytes[last_slot + 3], 0xE0 | (506u >> 4));
}

// The fixed layout: the lists fill their slots exactly, and the gaps that nobody writes sit where
// the partner expects them.
TEST(NetplayFramePacket, ListsAndGapsLieWhereThePartnerReadsThem) {
    struct Span {
        const char* what;
        int begin, end;  // end is one past the last byte
    };
    const Span spans[] = {
        {"draw words", k_packet_draw_words, k_packet_draw_words + 4 * k_packet_max_draws},
        {"unwritten gap", 852, 856},
        {"draw frames", k_packet_draw_frames, k_packet_draw_frames + k_packet_max_draws},
        {"unwritten byte", 1046, 1047},
        {"sound count", k_packet_sound_count, k_packet_sound_count + 1},
        {"unwritten byte", 1048, 1049},
        {"sound ids", k_packet_sound_ids, k_packet_sound_ids + k_packet_max_sounds},
        {"boss events", k_packet_boss_events, k_packet_boss_events + 4},
        {"pick-ups", k_packet_pickups, k_packet_pickups_second + 1},
        {"statistics", k_packet_death_count, k_packet_life_stealer + 1},
        {"maximum-charge events", k_packet_max_charge, k_packet_max_charge + 5},
        {"achievement events", k_packet_achievement_events, k_packet_achievement_events + 6},
    };
    int expected_begin = k_packet_draw_count + 1;
    for (const Span& s : spans) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.begin, expected_begin) << "a span must start where the one before ends";
        expected_begin = s.end;
    }
    EXPECT_EQ(expected_begin, k_packet_size) << "the last field ends the 1,080-byte block";
    EXPECT_EQ(k_packet_draw_frames, 856);
    EXPECT_EQ(k_packet_sound_count, 1047);
}

}  // namespace test_netplay_packet
}  // namespace zv

// The datagram parser every received datagram goes through: each kind comes back as it was sent,
// and every malformed datagram is turned down with the reason the back end counts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/steam/online_wire.h"

namespace zv {
namespace test_steam_wire {

// A sender with a nonzero address and a nonzero port. If either were zero, the parser would answer
// BadSender.
const WireEndpoint kFrom{0x7F000001u, 47310};

// One valid message per kind. LobbyQuery, LobbyInfo and JoinRequest carry token 0; the other kinds
// keep 0xCAFE. Several fields sit at their limits: a 64-byte name, two members, six lobby data,
// and a body of k_wire_max_message bytes.
WireMessage sample(WireKind kind) {
    WireMessage m;
    m.kind = kind;
    m.sender = 0x1122334455667788ull;
    m.token = 0xCAFE;
    switch (kind) {
        case WireKind::LobbyQuery:
            m.token = 0;
            m.nonce = 77;
            break;
        case WireKind::LobbyInfo:
            m.token = 0;
            m.nonce = 77;
            m.lobby = 99;
            m.member_count = 1;
            m.max_members = 2;
            m.data = {{"name", "Алиса"}, {"type", "new game"}, {"empty", ""}};
            break;
        case WireKind::JoinRequest:
            m.token = 0;
            m.nonce = 5;
            m.lobby = 99;
            m.offered_token = 1234;
            m.name = std::string(64, 'x');
            break;
        case WireKind::JoinReply:
            m.nonce = 5;
            m.lobby = 99;
            m.answer = 1;
            m.offered_token = 4321;
            m.members = {{0x1122334455667788ull, "Alice"}, {42, "Bob"}};
            m.data = {{"name", "Alice"}};
            break;
        case WireKind::LobbyState:
            m.lobby = 99;
            m.members = {{0x1122334455667788ull, "Alice"}};
            m.data = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}};
            break;
        case WireKind::MemberAlive:
        case WireKind::Leave:
            m.lobby = 99;
            break;
        case WireKind::P2PData:
            m.reliable = true;
            m.sequence = 3;
            m.body.assign(k_wire_max_message, 0xAB);  // the largest message: the frame packet
            break;
        case WireKind::P2PAck:
            m.ack_next = 10;
            m.ack_mask = 0x8000000000000001ull;
            break;
        case WireKind::P2PRefused:
            break;
    }
    return m;
}

const WireKind kAllKinds[] = {WireKind::LobbyQuery, WireKind::LobbyInfo,   WireKind::JoinRequest,
                              WireKind::JoinReply,  WireKind::LobbyState,  WireKind::MemberAlive,
                              WireKind::Leave,      WireKind::P2PData,     WireKind::P2PAck,
                              WireKind::P2PRefused};

// Each sample encodes to no more than k_wire_max_datagram bytes and parses back to an equal
// message, so encoder and parser agree on every field of every kind.
TEST(OnlineWire, EveryKindComesBackAsSentAndStaysWithinTheLargestDatagram) {
    for (WireKind kind : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const WireMessage m = sample(kind);
        const std::vector<uint8_t> bytes = encode_datagram(m);
        ASSERT_FALSE(bytes.empty());
        EXPECT_LE(bytes.size(), k_wire_max_datagram);
        const WireParse parsed = parse_datagram(bytes.data(), bytes.size(), kFrom);
        ASSERT_TRUE(parsed.ok) << wire_drop_name(parsed.reason);
        EXPECT_EQ(parsed.message, m);
    }
}

TEST(OnlineWire, RequestsFromStrangersAreAtLeastAsBigAsAnyAnswerTheyDraw) {
    // An answer is never bigger than the question, so a forged sender address gains nothing.
    WireMessage biggest_reply = sample(WireKind::JoinReply);
    // The largest possible answer: two members with 64-byte names, and k_wire_max_lobby_data
    // entries whose 64-byte keys differ only in their last character, each with a 64-byte value.
    biggest_reply.members = {{1, std::string(64, 'a')}, {2, std::string(64, 'b')}};
    biggest_reply.data.clear();
    for (int i = 0; i < k_wire_max_lobby_data; ++i)
        biggest_reply.data.push_back({std::string(63, 'k') + char('0' + i), std::string(64, 'v')});
    WireMessage biggest_info = sample(WireKind::LobbyInfo);
    biggest_info.data = biggest_reply.data;
    // Both stranger requests encode to exactly k_wire_request_size, padding included. The 'query
    // not padded' case enforces that size on receipt.
    const size_t request = encode_datagram(sample(WireKind::LobbyQuery)).size();
    EXPECT_EQ(request, k_wire_request_size);
    EXPECT_EQ(encode_datagram(sample(WireKind::JoinRequest)).size(), k_wire_request_size);
    EXPECT_LE(encode_datagram(biggest_reply).size(), request);
    EXPECT_LE(encode_datagram(biggest_info).size(), request);
}

// A valid datagram with one change made to it, and what the parser must say.
struct Damage {
    const char* what;
    WireKind kind;
    std::function<void(std::vector<uint8_t>&)> change;
    WireDrop reason;
};

// Writes v low byte first at offset at, matching how the header's payload-length field at offset 6
// is read.
void set_u16(std::vector<uint8_t>& b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

TEST(OnlineWire, MalformedDatagramsAreTurnedDownWithTheirReason) {
    // Header offsets used here: magic from 0, version at 4, kind at 5, payload length at 6 and 7,
    // sender at 8 to 15, token at 16 to 19. Payload fields start at H.
    const size_t H = k_wire_header_size;
    // Payload offsets: P2PAck has the ack at H, then the 8-byte mask, 12 bytes in all, so lengths
    // 13 and 11 are each one off. JoinRequest has the offered token at H+12, the name length at
    // H+16, and the name from H+17. LobbyState has its member count at H+8. LobbyInfo has member
    // count, room and data count at H+12, H+13 and H+14. P2PData has channel at H, reliable flag
    // at H+1, sequence at H+2 to H+5.
    const std::vector<Damage> cases = {
        {"bad magic", WireKind::P2PAck, [](auto& b) { b[0] = 'X'; }, WireDrop::BadMagic},
        {"other version", WireKind::P2PAck, [](auto& b) { b[4] = 2; }, WireDrop::BadVersion},
        {"kind 0", WireKind::P2PAck, [](auto& b) { b[5] = 0; }, WireDrop::BadKind},
        {"kind past the last", WireKind::P2PAck, [](auto& b) { b[5] = 11; }, WireDrop::BadKind},
        {"payload length too big", WireKind::P2PAck, [](auto& b) { set_u16(b, 6, 13); }, WireDrop::BadLength},
        {"payload length too small", WireKind::P2PAck, [](auto& b) { set_u16(b, 6, 11); }, WireDrop::BadLength},
        {"byte left over", WireKind::P2PAck,
         [](auto& b) {
             // With one byte appended and the length raised to 13, the length agrees, so the fault
             // moves to the field parse, which finds a byte left unused.
             b.push_back(0);
             set_u16(b, 6, 13);
         },
         WireDrop::BadField},
        {"sender 0", WireKind::P2PAck, [](auto& b) { std::memset(b.data() + 8, 0, 8); }, WireDrop::BadSender},
        {"peer kind without a token", WireKind::P2PAck, [](auto& b) { std::memset(b.data() + 16, 0, 4); },
         WireDrop::BadField},
        {"query with a token", WireKind::LobbyQuery, [](auto& b) { b[16] = 1; }, WireDrop::BadField},
        {"query not padded", WireKind::LobbyQuery,
         [](auto& b) {
             // A query cut to 100 bytes, with a length field to match, is still refused for its
             // length, because queries must keep their full padded size.
             b.resize(100);
             set_u16(b, 6, 80);
         },
         WireDrop::BadLength},
        {"name too long", WireKind::JoinRequest, [H](auto& b) { b[H + 16] = 65; }, WireDrop::BadText},
        {"name runs past the end", WireKind::JoinRequest, [H](auto& b) { b[H + 16] = 255; b.resize(H + 17 + 10); set_u16(b, 6, 27); },
         WireDrop::BadLength},
        {"name with a control character", WireKind::JoinRequest, [H](auto& b) { b[H + 17] = '\n'; }, WireDrop::BadText},
        {"name with a C1 control", WireKind::JoinRequest,
         [H](auto& b) {
             // 0xC2 0x85 is well-formed UTF-8 for a C1 control, so the name must fail as text
             // rather than as encoding.
             b[H + 17] = 0xC2;
             b[H + 18] = 0x85;
         },
         WireDrop::BadText},
        {"name not UTF-8", WireKind::JoinRequest, [H](auto& b) { b[H + 17] = 0xFF; }, WireDrop::BadText},
        {"name an overlong form", WireKind::JoinRequest,
         [H](auto& b) {
             // 0xC0 0xAF is an overlong two-byte form, refused even though each byte has a valid
             // lead or continuation pattern.
             b[H + 17] = 0xC0;
             b[H + 18] = 0xAF;
         },
         WireDrop::BadText},
        {"empty name", WireKind::JoinRequest, [H](auto& b) { b[H + 16] = 0; }, WireDrop::BadText},
        {"offered token 0", WireKind::JoinRequest, [H](auto& b) { std::memset(b.data() + H + 12, 0, 4); },
         WireDrop::BadField},
        {"three members", WireKind::LobbyState, [H](auto& b) { b[H + 8] = 3; }, WireDrop::TooMany},
        {"no member", WireKind::LobbyState, [H](auto& b) { b[H + 8] = 0; }, WireDrop::BadField},
        {"seven lobby data", WireKind::LobbyInfo, [H](auto& b) { b[H + 14] = 7; }, WireDrop::TooMany},
        {"more members than room", WireKind::LobbyInfo, [H](auto& b) { b[H + 12] = 3; }, WireDrop::BadField},
        {"room for three", WireKind::LobbyInfo, [H](auto& b) { b[H + 13] = 3; }, WireDrop::BadField},
        {"lobby 0", WireKind::Leave, [H](auto& b) { std::memset(b.data() + H, 0, 8); }, WireDrop::BadField},
        {"answer 9", WireKind::JoinReply, [H](auto& b) { b[H + 12] = 9; }, WireDrop::BadField},
        {"channel 1", WireKind::P2PData, [H](auto& b) { b[H] = 1; }, WireDrop::BadField},
        {"reliable with sequence 0", WireKind::P2PData, [H](auto& b) { std::memset(b.data() + H + 2, 0, 4); },
         WireDrop::BadField},
        {"unreliable with a sequence", WireKind::P2PData, [H](auto& b) { b[H + 1] = 0; }, WireDrop::BadField},
        {"empty message", WireKind::P2PData,
         [H](auto& b) {
             // Cutting to the six bytes before the body and setting the length to 6 leaves a
             // well-framed P2PData with nothing to carry. That is a field fault, not a length
             // fault.
             b.resize(H + 6);
             set_u16(b, 6, 6);
         },
         WireDrop::BadField},
        {"ack of 0", WireKind::P2PAck, [H](auto& b) { std::memset(b.data() + H, 0, 4); }, WireDrop::BadField},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh encoding of its sample, so one change separates it from a
        // datagram that parses.
        std::vector<uint8_t> bytes = encode_datagram(sample(c.kind));
        ASSERT_FALSE(bytes.empty());
        c.change(bytes);
        const WireParse parsed = parse_datagram(bytes.data(), bytes.size(), kFrom);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.reason, c.reason) << wire_drop_name(parsed.reason);
    }
}

// Null data, a length under the header, a length over k_wire_max_datagram, and a zero sender
// address or port are each refused with their own reason. The all-zero oversize buffer reports
// Oversize rather than BadMagic, so size is checked first.
TEST(OnlineWire, SizeAndSourceAreCheckedBeforeAnyByteIsRead) {
    std::vector<uint8_t> bytes = encode_datagram(sample(WireKind::P2PAck));
    EXPECT_EQ(parse_datagram(nullptr, 100, kFrom).reason, WireDrop::Short);
    EXPECT_EQ(parse_datagram(bytes.data(), k_wire_header_size - 1, kFrom).reason, WireDrop::Short);
    std::vector<uint8_t> huge(k_wire_max_datagram + 1, 0);
    EXPECT_EQ(parse_datagram(huge.data(), huge.size(), kFrom).reason, WireDrop::Oversize);
    EXPECT_EQ(parse_datagram(bytes.data(), bytes.size(), WireEndpoint{0, 1}).reason, WireDrop::BadSender);
    EXPECT_EQ(parse_datagram(bytes.data(), bytes.size(), WireEndpoint{1, 0}).reason, WireDrop::BadSender);
}

TEST(OnlineWire, EveryCutAndEveryByteFlipOfEveryKindIsHandled) {
    // No cut datagram passes; flips either fail or parse to something that encodes back the same.
    std::mt19937 random(7);
    for (WireKind kind : kAllKinds) {
        const std::vector<uint8_t> good = encode_datagram(sample(kind));
        for (size_t cut = 0; cut < good.size(); ++cut) {
            EXPECT_FALSE(parse_datagram(good.data(), cut, kFrom).ok) << "kind " << int(kind) << " cut " << cut;
        }
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = good;
            // XOR with a value from 1 to 255 always changes the chosen byte.
            bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            const WireParse parsed = parse_datagram(bytes.data(), bytes.size(), kFrom);
            // A flip may still leave a valid datagram, for example inside the body. Such a result
            // must encode and parse back unchanged.
            if (!parsed.ok) continue;
            const std::vector<uint8_t> again = encode_datagram(parsed.message);
            ASSERT_FALSE(again.empty());
            const WireParse reparsed = parse_datagram(again.data(), again.size(), kFrom);
            ASSERT_TRUE(reparsed.ok);
            EXPECT_EQ(reparsed.message, parsed.message);
        }
    }
}

// encode_datagram returns an empty vector for messages the parser would refuse: a name over 64
// bytes, too many members or data, a body that is empty or over k_wire_max_message bytes, and
// control characters in lobby data.
TEST(OnlineWire, MessagesThatCouldNotParseBackAreNotEncoded) {
    struct Case {
        const char* what;
        std::function<void(WireMessage&)> change;
        WireKind kind;
    };
    const std::vector<Case> cases = {
        {"name of 65 bytes", [](WireMessage& m) { m.name = std::string(65, 'n'); }, WireKind::JoinRequest},
        {"three members", [](WireMessage& m) { m.members.push_back({7, "Eve"}); }, WireKind::JoinReply},
        {"seven data", [](WireMessage& m) { m.data.push_back({"g", "7"}); }, WireKind::LobbyState},
        {"a message of 1,081 bytes", [](WireMessage& m) { m.body.assign(k_wire_max_message + 1, 0); }, WireKind::P2PData},
        {"an empty message", [](WireMessage& m) { m.body.clear(); }, WireKind::P2PData},
        {"a control character in lobby data", [](WireMessage& m) { m.data[0].value = "a\tb"; }, WireKind::LobbyInfo},
    };
    for (const Case& c : cases) {
        WireMessage m = sample(c.kind);
        c.change(m);
        EXPECT_TRUE(encode_datagram(m).empty()) << c.what;
    }
}

}  // namespace test_steam_wire
}  // namespace zv

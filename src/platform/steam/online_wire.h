// The online back end's datagrams: their layout, and the one parser every received datagram goes
// through before anything else reads it.
//
// Every datagram starts with a 20-byte header, little-endian:
//   0  "ZVNT"            magic
//   4  u8   version      k_wire_version
//   5  u8   kind         WireKind
//   6  u16  payload      bytes after the header, exactly
//   8  u64  sender       the sender's user id (never 0)
//   16 u32  token        the token the receiver gave the sender when they met (0 before)
// Texts are a u8 length and that many bytes of UTF-8, at most 64, without control characters.
// Lobby data is a u8 count (at most 6) of key/value text pairs; member lists a u8 count (at most
// 2) of u64 id and text name.
//
// Payloads by kind:
//   LobbyQuery   u32 nonce, zero padding          (the datagram is exactly 1,200 bytes)
//   LobbyInfo    u32 nonce, u64 lobby, u8 members, u8 max members, lobby data
//   JoinRequest  u32 nonce, u64 lobby, u32 offered token, text name, padding (1,200 bytes)
//   JoinReply    u32 nonce, u64 lobby, u8 answer (EChatRoomEnterResponse), u32 offered token,
//                member list, lobby data
//   LobbyState   u64 lobby, member list (the owner first), lobby data
//   MemberAlive  u64 lobby
//   Leave        u64 lobby
//   P2PData      u8 channel (0), u8 reliable (0 or 1), u32 sequence (reliable: from 1; else 0),
//                1 to 1,080 bytes of message
//   P2PAck       u32 next expected sequence, u64 mask of the 64 after it that have arrived
//   P2PRefused   nothing
// The two requests a stranger may send are padded to the size of the largest answer, so an answer
// is never bigger than the question that drew it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

inline constexpr uint8_t k_wire_version = 1;
inline constexpr size_t k_wire_header_size = 20;
inline constexpr size_t k_wire_max_datagram = 1240;
inline constexpr size_t k_wire_request_size = 1200;
inline constexpr size_t k_wire_max_text = 64;
inline constexpr int k_wire_max_lobby_data = 6;
inline constexpr int k_wire_max_members = 2;
// The largest peer-to-peer message: the game's frame packet, the only message it sends. The back end
// keeps every message in a buffer of this size.
inline constexpr size_t k_wire_max_message = 1080;

enum class WireKind : uint8_t {
    LobbyQuery = 1,
    LobbyInfo,
    JoinRequest,
    JoinReply,
    LobbyState,
    MemberAlive,
    Leave,
    P2PData,
    P2PAck,
    P2PRefused,
};

// Why a datagram was dropped; the back end counts each.
enum class WireDrop : uint8_t {
    Short,          // shorter than a header
    Oversize,       // longer than any datagram we send
    BadMagic,
    BadVersion,
    BadKind,
    BadLength,      // the header's payload length is not the datagram's, or a field runs past it
    BadField,       // a value out of range, or bytes left over
    BadText,        // a name or lobby datum too long, malformed UTF-8 or with control characters
    TooMany,        // more members, lobby data or listed lobbies than allowed
    BadSender,      // sender id 0, or a source address of 0
    OwnEcho,        // our own datagram coming back (a broadcast, a query to our own port)
    UnknownSender,  // a kind only a peer we met may send, from someone we never met
    WrongAddress,   // a peer's id from another address than the one we met
    WrongToken,     // a peer's id with a token other than the one we gave it
    Unexpected,     // a sound datagram that answers nothing we asked, or for another lobby
    Refused,        // a message of a peer whose session we refused
    QueueFull,      // no room left where it would go
    RateLimited,    // more than a peer or the world may send us
    TestWindow,     // the test setting that drops all traffic between two times
    Count,
};
const char* wire_drop_name(WireDrop reason);

// An IPv4 address and port, host byte order.
struct WireEndpoint {
    uint32_t ip = 0;
    uint16_t port = 0;
    friend bool operator==(const WireEndpoint&, const WireEndpoint&) = default;
};

struct WireDatum {
    std::string key;
    std::string value;
    friend bool operator==(const WireDatum&, const WireDatum&) = default;
};

struct WireMember {
    uint64_t id = 0;
    std::string name;
    friend bool operator==(const WireMember&, const WireMember&) = default;
};

// One datagram, parsed; the fields its kind does not carry stay at their defaults.
struct WireMessage {
    WireKind kind = WireKind::LobbyQuery;
    uint64_t sender = 0;
    uint32_t token = 0;

    uint32_t nonce = 0;
    uint64_t lobby = 0;
    uint8_t member_count = 0;  // LobbyInfo
    uint8_t max_members = 0;   // LobbyInfo
    uint8_t answer = 0;        // JoinReply
    uint32_t offered_token = 0;
    std::string name;          // JoinRequest
    std::vector<WireMember> members;
    std::vector<WireDatum> data;
    uint8_t channel = 0;
    bool reliable = false;
    uint32_t sequence = 0;
    uint32_t ack_next = 0;
    uint64_t ack_mask = 0;
    std::vector<uint8_t> body;  // P2PData

    friend bool operator==(const WireMessage&, const WireMessage&) = default;
};

struct WireParse {
    bool ok = false;
    WireDrop reason = WireDrop::Short;
    WireMessage message;
};

// Checks one datagram of any size and content from `from`: header, kind, lengths, every field and
// text. Reads nothing past `size`; allocates at most the datagram's own size.
WireParse parse_datagram(const uint8_t* data, size_t size, const WireEndpoint& from);
// The same into `out`, whose texts and lists keep the room they have: a message's bytes read into a
// body that has room for them allocate nothing (the back end reads every datagram so).
void parse_datagram(const uint8_t* data, size_t size, const WireEndpoint& from, WireParse& out);

// The datagram for a message (requests padded to their fixed size). A message that would not
// parse back (a text too long, too many members) gives an empty vector.
std::vector<uint8_t> encode_datagram(const WireMessage& message);
// The same into `out` (false, and `out` empty, for such a message), reusing its room.
bool encode_datagram(const WireMessage& message, std::vector<uint8_t>& out);

}  // namespace zv

// Datagrams from anyone, of any size and content. The parser must turn each down or accept it
// without reading past it, and whatever it accepts must encode back to a datagram that parses the
// same. The same bytes then go through a back end that has met one peer (sender 0x1111, token
// 0x2222, from 127.0.0.1:40000) and owns a lobby with it, so sessions, reliable ordering,
// acknowledgements and lobby upkeep are driven too. That back end opens no socket: its answers go
// nowhere, and nothing it does may crash, hang or grow without bound.
// fuzz-runs: 100000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/steam/online_backend.h"
#include "platform/steam/online_wire.h"

namespace {

using namespace zv;

constexpr uint64_t kPeer = 0x1111;
constexpr uint32_t kPeerToken = 0x2222;
const WireEndpoint kFrom{0x7F000001u, 40000};

OnlineBackend& backend() {
    static OnlineBackend* b = [] {
        OnlineSettings settings;
        settings.persona = "Fuzz";
        settings.lobby_addresses.clear();
        settings.store_path = u"pellox://data/fuzz_online_store.dat";
        auto* made = new OnlineBackend(settings);
        made->meet_for_tests(CSteamID{kPeer}, kFrom, kPeerToken, 0x3333, true);
        return made;
    }();
    return *b;
}

// One datagram of each kind as the peer (or a stranger, for the kinds strangers send) would send
// it, written by the back end's own encoder.
void write_seeds(fuzz::SeedFolder& seeds) {
    const uint64_t own_lobby = backend().current_lobby().id;
    auto seed = [&](const std::string& name, WireMessage m) {
        m.sender = kPeer;
        const bool from_stranger =
            m.kind == WireKind::LobbyQuery || m.kind == WireKind::LobbyInfo || m.kind == WireKind::JoinRequest;
        m.token = from_stranger ? 0 : kPeerToken;
        const std::vector<uint8_t> bytes = encode_datagram(m);
        if (bytes.empty()) std::abort();
        seeds.put(name, bytes);
    };
    WireMessage m;
    m.kind = WireKind::LobbyQuery;
    m.nonce = 1;
    seed("lobby_query", m);
    m = {};
    m.kind = WireKind::JoinRequest;
    m.nonce = 2;
    m.lobby = own_lobby;
    m.offered_token = 0x3333;
    m.name = "Peer";
    seed("join_request", m);
    m = {};
    m.kind = WireKind::LobbyInfo;
    m.nonce = 3;
    m.lobby = 77;
    m.member_count = 1;
    m.max_members = 2;
    m.data = {{"name", "Peer"}, {"type", "new game"}};
    seed("lobby_info", m);
    m = {};
    m.kind = WireKind::JoinReply;
    m.nonce = 4;
    m.lobby = 77;
    m.answer = 1;
    m.offered_token = 9;
    m.members = {{kPeer, "Peer"}, {5, "Other"}};
    seed("join_reply", m);
    m = {};
    m.kind = WireKind::LobbyState;
    m.lobby = own_lobby;
    m.members = {{kPeer, "Peer"}};
    m.data = {{"type", "continue"}};
    seed("lobby_state", m);
    for (WireKind kind : {WireKind::MemberAlive, WireKind::Leave}) {
        m = {};
        m.kind = kind;
        m.lobby = own_lobby;
        seed(kind == WireKind::Leave ? "leave" : "member_alive", m);
    }
    for (uint32_t sequence : {0u, 1u, 2u, 5u}) {
        m = {};
        m.kind = WireKind::P2PData;
        m.reliable = sequence != 0;
        m.sequence = sequence;
        m.body.assign(sequence == 2 ? 1080 : 16, static_cast<uint8_t>(sequence));
        seed("p2p_data_" + std::to_string(sequence), m);
    }
    m = {};
    m.kind = WireKind::P2PAck;
    m.ack_next = 3;
    m.ack_mask = 5;
    seed("p2p_ack", m);
    m = {};
    m.kind = WireKind::P2PRefused;
    seed("p2p_refused", m);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_target({.window = false, .fatal = fuzz::FatalIs::finding}, write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const WireParse parsed = parse_datagram(data, size, kFrom);
    if (parsed.ok) {
        const std::vector<uint8_t> again = encode_datagram(parsed.message);
        if (again.empty()) std::abort();
        const WireParse reparsed = parse_datagram(again.data(), again.size(), kFrom);
        if (!reparsed.ok || !(reparsed.message == parsed.message)) std::abort();
    }
    OnlineBackend& b = backend();
    b.handle_datagram(data, size, kFrom);
    // Whatever reached the game is read out, so the queues' bounds are exercised, not just filled.
    uint32_t waiting = 0;
    if (b.networking()->IsP2PPacketAvailable(&waiting)) {
        uint8_t buffer[k_wire_max_message];
        uint32_t got = 0;
        CSteamID sender;
        if (!b.networking()->ReadP2PPacket(buffer, sizeof buffer, &got, &sender) || got > sizeof buffer) std::abort();
    }
    b.networking()->AcceptP2PSessionWithUser(CSteamID{kPeer});
    b.run_callbacks();
    return 0;
}

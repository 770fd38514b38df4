// Two (or three) online back ends in one process, talking over 127.0.0.1: lobbies found, joined,
// refused and left; messages sent both ways; members that fall silent; sessions from strangers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/steam/online_backend.h"
#include "platform/steam/online_wire.h"
#include "steam_test_support.h"

namespace zv {
namespace test_steam_online {

using test::Answer;
using test::asking;
using test::Heard;
using test::join_listed;
using test::list_lobbies;
using test::loopback_settings;
using test::open_lobby;
using test::pump_for;
using test::pump_until;

// A host with its lobby and a client that has listed and joined it.
class OnlinePair : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<OnlineBackend>(loopback_settings("Alice"));
        lobby = open_lobby(*host, "Alice", "new game");
        ASSERT_TRUE(lobby.IsValid());
        client = std::make_unique<OnlineBackend>(asking("Bob", *host));
        ASSERT_EQ(list_lobbies(*client, {host.get()}, "new game"), 1);
        ASSERT_EQ(join_listed(*client, {host.get()}, 0), k_EChatRoomEnterResponseSuccess);
        ASSERT_TRUE(pump_until({host.get(), client.get()},
                               [&] { return host->matchmaking()->GetNumLobbyMembers(lobby) == 2; }));
    }

    // Everything `to` has received, in order.
    static std::vector<std::vector<uint8_t>> drain(OnlineBackend& to, CSteamID* from = nullptr) {
        std::vector<std::vector<uint8_t>> messages;
        uint32_t size = 0;
        while (to.networking()->IsP2PPacketAvailable(&size)) {
            std::vector<uint8_t> buffer(size);
            uint32_t got = 0;
            CSteamID sender;
            EXPECT_TRUE(to.networking()->ReadP2PPacket(buffer.data(), size, &got, &sender));
            if (from) *from = sender;
            buffer.resize(got);
            messages.push_back(std::move(buffer));
        }
        return messages;
    }

    std::unique_ptr<OnlineBackend> host;
    std::unique_ptr<OnlineBackend> client;
    CSteamID lobby;
};

TEST(OnlineLobbies, AListFindsTheLobbyOfTheAskedTypeWithItsName) {
    OnlineBackend host(loopback_settings("Alice"));
    const CSteamID lobby = open_lobby(host, "Alice", "new game");
    OnlineBackend lister(asking("Bob", host));

    EXPECT_EQ(list_lobbies(lister, {&host}, "continue"), 0) << "the filter on \"type\" keeps other games out";
    ASSERT_EQ(list_lobbies(lister, {&host}, "new game"), 1);
    EXPECT_EQ(lister.matchmaking()->GetLobbyByIndex(0), lobby);
    EXPECT_EQ(lister.matchmaking()->GetLobbyByIndex(1), CSteamID{});
    EXPECT_STREQ(lister.matchmaking()->GetLobbyData(lobby, "name"), "Alice");
    EXPECT_STREQ(lister.matchmaking()->GetLobbyData(lobby, "type"), "new game");
    EXPECT_STREQ(lister.matchmaking()->GetLobbyData(lobby, "missing"), "");
    EXPECT_EQ(lister.matchmaking()->GetNumLobbyMembers(lobby), 0) << "not a member: no member count";
}

TEST_F(OnlinePair, BothSidesSeeTheSameTwoMembersAndTheirNames) {
    for (OnlineBackend* side : {host.get(), client.get()}) {
        ISteamMatchmaking* mm = side->matchmaking();
        EXPECT_EQ(mm->GetNumLobbyMembers(lobby), 2);
        EXPECT_EQ(mm->GetLobbyMemberByIndex(lobby, 0), host->self()) << "the creator comes first";
        EXPECT_EQ(mm->GetLobbyMemberByIndex(lobby, 1), client->self());
        EXPECT_EQ(mm->GetLobbyMemberByIndex(lobby, 2), CSteamID{});
        EXPECT_STREQ(side->friends()->GetFriendPersonaName(host->self()), "Alice");
        EXPECT_STREQ(side->friends()->GetFriendPersonaName(client->self()), "Bob");
        EXPECT_STREQ(mm->GetLobbyData(lobby, "type"), "new game");
    }
}

TEST_F(OnlinePair, AFullLobbyAndAVanishedOneRefuseTheJoin) {
    // Erin lists the lobby while it has room; then Bob takes the place and her listing is stale.
    client->matchmaking()->LeaveLobby(lobby);
    ASSERT_TRUE(pump_until({host.get(), client.get()}, [&] { return host->matchmaking()->GetNumLobbyMembers(lobby) == 1; }));
    OnlineBackend stale(asking("Erin", *host));
    ASSERT_EQ(list_lobbies(stale, {host.get()}, "new game"), 1);
    ASSERT_EQ(join_listed(*client, {host.get()}, 0), k_EChatRoomEnterResponseSuccess);

    OnlineBackend fresh(asking("Carol", *host));
    EXPECT_EQ(list_lobbies(fresh, {host.get(), client.get()}, "new game"), 0) << "a full lobby is not listed";
    EXPECT_EQ(join_listed(stale, {host.get(), client.get()}, 0), k_EChatRoomEnterResponseFull);
    EXPECT_EQ(host->matchmaking()->GetNumLobbyMembers(lobby), 2);
    EXPECT_EQ(stale.matchmaking()->GetNumLobbyMembers(lobby), 0);

    // The owner leaves: the lobby is gone for anyone who listed it.
    host->matchmaking()->LeaveLobby(lobby);
    EXPECT_EQ(join_listed(stale, {host.get(), client.get()}, 0), k_EChatRoomEnterResponseDoesntExist);
    // The owner's program is gone altogether: nobody answers, and the join gives up the same way.
    host.reset();
    EXPECT_EQ(join_listed(stale, {client.get()}, 0), k_EChatRoomEnterResponseDoesntExist);
    EXPECT_EQ(stale.matchmaking()->GetNumLobbyMembers(lobby), 0);
}

TEST_F(OnlinePair, ALeavingMemberAndASilentOneAreBothDroppedAndTheOtherSideTold) {
    struct Case {
        const char* what;
        bool silent;  // else: leaves
        uint32_t change;
    };
    for (const Case c : {Case{"leaves", false, k_EChatMemberStateChangeLeft},
                         Case{"falls silent", true, k_EChatMemberStateChangeDisconnected}}) {
        SCOPED_TRACE(c.what);
        if (host->matchmaking()->GetNumLobbyMembers(lobby) < 2) {
            ASSERT_EQ(list_lobbies(*client, {host.get()}, "new game"), 1);
            ASSERT_EQ(join_listed(*client, {host.get()}, 0), k_EChatRoomEnterResponseSuccess);
        }
        Heard<LobbyChatUpdate_t> host_heard(*host);
        if (c.silent) {
            // The client stops running at all: only the host is pumped.
            // The member goes when its silence is noticed; the callback telling so comes with the
            // next run of the callbacks, so both are waited for.
            EXPECT_TRUE(pump_until({host.get()}, [&] {
                return host->matchmaking()->GetNumLobbyMembers(lobby) == 1 && !host_heard.got.empty();
            }));
        } else {
            client->matchmaking()->LeaveLobby(lobby);
            EXPECT_TRUE(pump_until({host.get()}, [&] {
                return host->matchmaking()->GetNumLobbyMembers(lobby) == 1 && !host_heard.got.empty();
            }, 500)) << "a leave is heard at once, long before any silence rule";
        }
        ASSERT_EQ(host_heard.got.size(), 1u);
        EXPECT_EQ(host_heard.got[0].m_ulSteamIDUserChanged, client->self().id);
        EXPECT_EQ(host_heard.got[0].m_rgfChatMemberStateChange, c.change);
        EXPECT_EQ(host->matchmaking()->GetLobbyMemberByIndex(lobby, 1), CSteamID{});
        if (c.silent) {
            // Back from its silence, the client is told it is no longer in the lobby.
            EXPECT_TRUE(pump_until({host.get(), client.get()},
                                   [&] { return client->matchmaking()->GetNumLobbyMembers(lobby) == 1; }));
        }
    }
}

TEST_F(OnlinePair, AClientWhoseOwnerFallsSilentIsLeftAloneInTheLobby) {
    Heard<LobbyChatUpdate_t> client_heard(*client);
    // The owner goes when its silence is noticed; the callback telling so comes with the next run
    // of the callbacks, so both are waited for.
    EXPECT_TRUE(pump_until({client.get()}, [&] {
        return client->matchmaking()->GetNumLobbyMembers(lobby) == 1 && !client_heard.got.empty();
    }));
    ASSERT_EQ(client_heard.got.size(), 1u);
    EXPECT_EQ(client_heard.got[0].m_ulSteamIDUserChanged, host->self().id);
    EXPECT_EQ(client->matchmaking()->GetLobbyMemberByIndex(lobby, 0), client->self());
}

TEST_F(OnlinePair, ReliableMessagesArriveInOrderAndOnceUnderLossAndReordering) {
    host->set_induced_faults(30, 30);
    client->set_induced_faults(30, 30);
    // The client speaks first, so each side has accepted the other by sending.
    const uint8_t hello = 1;
    ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), &hello, 1, k_EP2PSendReliable));

    constexpr int kCount = 300;
    std::vector<uint32_t> got;
    int sent = 0;
    int unreliable_got = 0;
    std::vector<std::vector<uint8_t>> on_host;
    ASSERT_TRUE(pump_until({host.get(), client.get()}, [&] {
        // A burst at a time, as fast as the window lets it out.
        while (sent < kCount) {
            uint8_t frame[1080] = {};
            std::memcpy(frame, &sent, sizeof sent);
            if (!host->networking()->SendP2PPacket(client->self(), frame, sizeof frame, k_EP2PSendReliable)) break;
            const uint8_t noise[3] = {0xEE, 0xEE, 0xEE};
            host->networking()->SendP2PPacket(client->self(), noise, sizeof noise, k_EP2PSendUnreliable);
            ++sent;
        }
        for (auto& m : drain(*client)) {
            if (m.size() == 3) {
                ++unreliable_got;
                continue;
            }
            EXPECT_EQ(m.size(), 1080u);
            uint32_t n = 0;
            std::memcpy(&n, m.data(), sizeof n);
            got.push_back(n);
        }
        for (auto& m : drain(*host)) on_host.push_back(m);
        return got.size() >= static_cast<size_t>(kCount) && !on_host.empty();
    }, 15000));
    pump_for({host.get(), client.get()}, 200);  // copies still in flight must not come out twice
    for (auto& m : drain(*client)) {
        if (m.size() != 3) got.push_back(~0u);
    }
    ASSERT_EQ(got.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], static_cast<uint32_t>(i)) << "at " << i;
    EXPECT_GT(host->induced_losses(), 0u) << "the test really lost datagrams";
    EXPECT_LT(unreliable_got, kCount) << "unreliable messages are not sent again";
    ASSERT_EQ(on_host.size(), 1u);
    EXPECT_EQ(on_host[0], std::vector<uint8_t>{1});
}

TEST_F(OnlinePair, AFirstMessageAsksForASessionAndWaitsUntilAccepted) {
    std::vector<CSteamID> asked;
    Heard<P2PSessionRequest_t> requests(*host);
    for (uint8_t n = 1; n <= 3; ++n)
        ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), &n, 1, k_EP2PSendReliable));
    ASSERT_TRUE(pump_until({host.get(), client.get()}, [&] { return !requests.got.empty(); }));
    pump_for({host.get(), client.get()}, 100);
    ASSERT_EQ(requests.got.size(), 1u) << "one request per new peer, not one per message";
    EXPECT_EQ(requests.got[0].m_steamIDRemote, client->self());
    uint32_t size = 0;
    EXPECT_FALSE(host->networking()->IsP2PPacketAvailable(&size)) << "held until accepted";

    EXPECT_TRUE(host->networking()->AcceptP2PSessionWithUser(client->self())) << "a member of the host's lobby";
    CSteamID from;
    const auto messages = drain(*host, &from);
    ASSERT_EQ(messages.size(), 3u);
    for (uint8_t n = 1; n <= 3; ++n) EXPECT_EQ(messages[n - 1], std::vector<uint8_t>{n});
    EXPECT_EQ(from, client->self());
}

TEST_F(OnlinePair, ASessionFromSomeoneOutsideTheLobbyIsRefused) {
    client->matchmaking()->LeaveLobby(lobby);
    ASSERT_TRUE(pump_until({host.get(), client.get()}, [&] { return host->matchmaking()->GetNumLobbyMembers(lobby) == 1; }));

    bool accepted = true;
    Heard<P2PSessionRequest_t> requests(*host, [&](const P2PSessionRequest_t& r) {
        accepted = host->networking()->AcceptP2PSessionWithUser(r.m_steamIDRemote);  // as the game's handler does
    });
    Heard<P2PSessionConnectFail_t> failures(*client);
    const uint8_t frame[4] = {1, 2, 3, 4};
    ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), frame, 4, k_EP2PSendUnreliable));
    ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), frame, 4, k_EP2PSendReliable));
    ASSERT_TRUE(pump_until({host.get(), client.get()}, [&] { return !failures.got.empty(); }));
    ASSERT_EQ(requests.got.size(), 1u);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(failures.got[0].m_steamIDRemote, host->self());
    EXPECT_EQ(failures.got[0].m_eP2PSessionError, k_EP2PSessionErrorRefused);

    // Whatever it sends later is dropped too, and counted.
    ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), frame, 4, k_EP2PSendUnreliable));
    pump_for({host.get(), client.get()}, 100);
    uint32_t size = 0;
    EXPECT_FALSE(host->networking()->IsP2PPacketAvailable(&size));
    EXPECT_GE(host->drops(WireDrop::Refused), 2u);
}

TEST_F(OnlinePair, TrafficInsideTheDropWindowIsLostAndFlowsAgainAfterIt) {
    const uint8_t hello = 7;
    ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), &hello, 1, k_EP2PSendUnreliable));
    ASSERT_TRUE(host->networking()->SendP2PPacket(client->self(), &hello, 1, k_EP2PSendUnreliable));
    ASSERT_TRUE(pump_until({host.get(), client.get()}, [&] { return !drain(*client).empty(); }));
    drain(*host);

    const int64_t from = host->elapsed_ms();
    host->set_drop_window_ms(from, from + 400);
    const uint8_t during = 8;
    ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), &during, 1, k_EP2PSendUnreliable));
    ASSERT_TRUE(host->networking()->SendP2PPacket(client->self(), &during, 1, k_EP2PSendUnreliable));
    pump_for({host.get(), client.get()}, 150);
    EXPECT_TRUE(drain(*host).empty()) << "nothing comes in";
    EXPECT_TRUE(drain(*client).empty()) << "nothing goes out";
    EXPECT_GT(host->drops(WireDrop::TestWindow), 0u);

    ASSERT_TRUE(pump_until({host.get(), client.get()}, [&] { return host->elapsed_ms() >= from + 400; }, 1000));
    const uint8_t after = 9;
    ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), &after, 1, k_EP2PSendUnreliable));
    std::vector<std::vector<uint8_t>> got;
    ASSERT_TRUE(pump_until({host.get(), client.get()}, [&] {
        for (auto& m : drain(*host)) got.push_back(m);
        return !got.empty();
    }));
    EXPECT_EQ(got.back(), std::vector<uint8_t>{9});
    EXPECT_EQ(host->matchmaking()->GetNumLobbyMembers(lobby), 2) << "shorter than the silence rule";
}

// A socket of our own that sends whatever the case says to the host.
class RawSender {
public:
    RawSender() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    ~RawSender() { ::close(fd_); }
    void send(uint16_t port, const std::vector<uint8_t>& bytes) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }

private:
    int fd_ = -1;
};

TEST_F(OnlinePair, ForgedMalformedAndOversizeDatagramsAreDroppedAndCounted) {
    // A message as the client would send it, for the forgeries to start from.
    WireMessage data;
    data.kind = WireKind::P2PData;
    data.sender = client->self().id;
    data.token = 12345;  // not the token the host gave the client
    data.body = {1, 2, 3};
    WireMessage stranger = data;
    stranger.sender = 0x5555;
    std::vector<uint8_t> wrong_version = encode_datagram(data);
    wrong_version[4] = 9;
    std::vector<uint8_t> bad_name;
    {
        WireMessage join;
        join.kind = WireKind::JoinRequest;
        join.sender = 0x7777;
        join.lobby = lobby.id;
        join.offered_token = 1;
        join.name = "ok";
        bad_name = encode_datagram(join);
        bad_name[k_wire_header_size + 16 + 1] = 0x07;  // a control character inside the name
    }

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        WireDrop reason;
    };
    const std::vector<Case> cases = {
        {"oversize", std::vector<uint8_t>(1500, 0x41), WireDrop::Oversize},
        {"short", {'Z', 'V', 'N'}, WireDrop::Short},
        {"bad magic", std::vector<uint8_t>(40, 0x00), WireDrop::BadMagic},
        {"other version", wrong_version, WireDrop::BadVersion},
        {"control character in a name", bad_name, WireDrop::BadText},
        {"a stranger's message", encode_datagram(stranger), WireDrop::UnknownSender},
        // The forger sends from its own socket: the address gives it away before the token does.
        {"a member's id from elsewhere", encode_datagram(data), WireDrop::WrongAddress},
    };
    RawSender raw;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = host->drops(c.reason);
        const uint64_t total_before = host->drops_total();
        raw.send(host->port(), c.bytes);
        EXPECT_TRUE(pump_until({host.get()}, [&] { return host->drops(c.reason) == before + 1; }, 1000));
        EXPECT_EQ(host->drops_total(), total_before + 1);
    }
    uint32_t size = 0;
    EXPECT_FALSE(host->networking()->IsP2PPacketAvailable(&size));
    // The real client is still heard.
    const uint8_t frame = 5;
    ASSERT_TRUE(client->networking()->SendP2PPacket(host->self(), &frame, 1, k_EP2PSendUnreliable));
    ASSERT_TRUE(host->networking()->SendP2PPacket(client->self(), &frame, 1, k_EP2PSendUnreliable));
    EXPECT_TRUE(pump_until({host.get(), client.get()}, [&] { return !drain(*host).empty(); }));
}

TEST_F(OnlinePair, AWrongTokenFromTheRightAddressIsDropped) {
    // The token check stands on its own: handed in as if from the client's own address.
    host->meet_for_tests(CSteamID{0x4242}, WireEndpoint{0x7F000001u, 40000}, 111, 222, false);
    WireMessage data;
    data.kind = WireKind::P2PData;
    data.sender = 0x4242;
    data.body = {9};
    struct Case {
        uint32_t token;
        WireDrop reason;
    };
    for (const Case c : {Case{112, WireDrop::WrongToken}, Case{222, WireDrop::WrongToken}}) {
        data.token = c.token;
        const auto bytes = encode_datagram(data);
        const uint64_t before = host->drops(c.reason);
        host->handle_datagram(bytes.data(), bytes.size(), WireEndpoint{0x7F000001u, 40000});
        EXPECT_EQ(host->drops(c.reason), before + 1) << "token " << c.token;
    }
    data.token = 111;
    const auto bytes = encode_datagram(data);
    const uint64_t total = host->drops_total();
    host->handle_datagram(bytes.data(), bytes.size(), WireEndpoint{0x7F000001u, 40000});
    EXPECT_EQ(host->drops_total(), total) << "the right token passes";
}

TEST(OnlineLobbies, AnOfflineBackEndOpensNoSocketWhateverTheGameAsks) {
    OnlineBackend offline(loopback_settings("Solo"));
    ISteamMatchmaking* mm = offline.matchmaking();
    ISteamNetworking* net = offline.networking();
    for (int frame = 0; frame < 100; ++frame) {
        // The lobby screens' idle clean-up leaves every frame, with ids that mean nothing.
        mm->LeaveLobby(CSteamID{});
        mm->LeaveLobby(CSteamID{0x1234 + static_cast<uint64_t>(frame)});
        EXPECT_EQ(mm->GetNumLobbyMembers(CSteamID{0x1234}), 0);
        uint32_t size = 0;
        EXPECT_FALSE(net->IsP2PPacketAvailable(&size));
        const uint8_t byte = 0;
        EXPECT_FALSE(net->SendP2PPacket(CSteamID{0x1234}, &byte, 1, k_EP2PSendReliable)) << "never met: nowhere to send";
        offline.run_callbacks();
    }
    EXPECT_FALSE(offline.socket_open());
    EXPECT_STREQ(offline.friends()->GetPersonaName(), "Solo");
}

// The back end says what becomes of its network, on stderr and in its log: a port that was taken
// and the one it listens on instead, and a lobby search that nobody answered with the addresses it
// asked (once, however often the search is made again).
TEST(OnlineLobbies, ATakenPortAndAnUnansweredSearchAreToldOnStderrAndInTheLog) {
    const auto port = static_cast<uint16_t>(30000 + (::getpid() % 2000) * 8);
    OnlineSettings first = loopback_settings("First");
    first.port = port;
    OnlineBackend taker(first);
    ASSERT_TRUE(open_lobby(taker, "First", "new game").IsValid());
    ASSERT_EQ(taker.port(), port);

    const std::string log = "online_notices_" + std::to_string(::getpid()) + ".log";
    std::ofstream(log) << "0.002 s online: UDP port 47310 is taken; listening on port 47311 instead\n";  // a run before
    OnlineSettings second = loopback_settings("Second");
    second.port = port;
    second.lobby_addresses = {{0x7F000001u, static_cast<uint16_t>(port + 6)}};  // nobody answers there
    second.log_path = log;
    OnlineBackend searcher(second);
    testing::internal::CaptureStderr();
    EXPECT_EQ(list_lobbies(searcher, {}, "new game"), 0);
    EXPECT_EQ(list_lobbies(searcher, {}, "new game"), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(searcher.port(), port + 1);

    const std::string taken = "online: UDP port " + std::to_string(port) + " is taken; listening on port " +
                              std::to_string(port + 1) + " instead\n";
    const std::string unanswered = "online: no lobby address answered (asked 127.0.0.1:" + std::to_string(port + 6) + ")\n";
    EXPECT_EQ(said, taken + unanswered);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    const auto tail = [](const std::string& line) { return line.substr(line.find(" s ") + 3) + "\n"; };
    EXPECT_EQ(tail(lines[0]), taken);
    EXPECT_EQ(tail(lines[1]), unanswered);
    std::remove(log.c_str());
}

// Each run starts the log afresh as its back end is made: a run that has nothing to say leaves it
// empty, not holding what a run before said.
TEST(OnlineLobbies, TheLogIsStartedAfreshByABackEndWithNothingToSay) {
    const std::string log = "online_quiet_" + std::to_string(::getpid()) + ".log";
    std::ofstream(log) << "0.002 s online: UDP port 47310 is taken; listening on port 47311 instead\n";
    OnlineSettings settings = loopback_settings("Quiet");
    settings.log_path = log;
    {
        OnlineBackend quiet(settings);
        quiet.run_callbacks();
        std::ifstream in(log);
        ASSERT_TRUE(in) << "the log exists from the back end's start";
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");
    }
    std::remove(log.c_str());
}

}  // namespace test_steam_online
}  // namespace zv

// CLobby and CNetworkTransport against real back ends: two or three sides in one process, each
// with its own objects made while its back end is current, as the game makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/steam/online_backend.h"
#include "platform/steam_test_support.h"
#include "steam/lobby.h"
#include "steam/network_transport.h"

namespace zv {
namespace test_lobby {

using test::asking;
using test::Heard;
using test::loopback_settings;

// One copy of the game's online side: its back end and the two objects, each call made with that
// back end current (the objects reach Steam through the accessors, as in the game).
struct Side {
    // backend is declared first, so it is built before the objects and destroyed after them. It is
    // current while the transport and the lobby are made, so both bind to this side.
    explicit Side(const OnlineSettings& settings) : backend(settings) {
        ScopedOnlineBackend use(backend);
        transport = std::make_unique<CNetworkTransport>();
        lobby = std::make_unique<CLobby>();
    }
    template <class F>
    auto with(F&& f) {
        ScopedOnlineBackend use(backend);
        return f();
    }

    OnlineBackend backend;
    std::unique_ptr<CNetworkTransport> transport;
    std::unique_ptr<CLobby> lobby;
};

// Runs every side's callbacks, each with its own back end current, until `done` or the time is up.
bool pump_until(std::initializer_list<Side*> sides, const std::function<bool()>& done, int timeout_ms = 4000) {
    // On every poll, each side's callbacks run with its own back end current, in the order given.
    // The result is false if the time runs out first.
    return test::pump_until({}, [&] {
        for (Side* s : sides) {
            ScopedOnlineBackend use(s->backend);
            s->backend.run_callbacks();
        }
        return done();
    }, timeout_ms);
}

void pump_for(std::initializer_list<Side*> sides, int ms) {
    // The condition is never true, so this just runs every side's callbacks for the whole time. It
    // is used to show that nothing more arrives.
    pump_until(sides, [] { return false; }, ms);
}

OnlineSettings asking_all(const std::string& persona, std::initializer_list<const Side*> owners) {
    OnlineSettings s = loopback_settings(persona);
    // The lobby addresses that loopback_settings gives are replaced by one entry per owner, each
    // with that owner's back-end port, so this side lists lobbies from several back ends.
    s.lobby_addresses.clear();
    for (const Side* o : owners) s.lobby_addresses.push_back({0x7F000001u, o->backend.port()});
    return s;
}

// The host side's lobby, made through CLobby with the persona name the update publishes.
void create(Side& host, int kind) {
    // EXPECT rather than ASSERT: if the lobby is never created, the failure is reported but the
    // calling test carries on.
    host.lobby->persona_name = host.backend.settings().persona;
    host.with([&] { host.lobby->CreateLobby(kind); });
    EXPECT_TRUE(pump_until({&host}, [&] { return host.lobby->created; }));
}

TEST(Lobby, ACreateWhilePendingTakesOnlyTheTypeAndTheLobbyIsPublishedWithIt) {
    Side host(loopback_settings("Alice"));
    host.lobby->persona_name = "Alice";
    // Kind 0 gives the type "new game". The lobby is asked for at once: the back end already has a
    // current lobby before any answer is handed over.
    host.with([&] { host.lobby->CreateLobby(0); });
    EXPECT_EQ(host.lobby->lobby_type, "new game");
    EXPECT_TRUE(host.lobby->create_result.IsActive()) << "pending until the answer is handed over";
    const CSteamID first = host.backend.current_lobby();
    ASSERT_TRUE(first.IsValid());

    // While the first create is pending, a second one only changes lobby_type. The published type
    // is whichever was taken last, here "continue".
    host.with([&] { host.lobby->CreateLobby(1); });
    EXPECT_EQ(host.lobby->lobby_type, "continue");
    EXPECT_EQ(host.backend.current_lobby(), first) << "no second lobby was asked for";
    EXPECT_FALSE(host.lobby->created);

    ASSERT_TRUE(pump_until({&host}, [&] { return host.lobby->created; }));
    EXPECT_FALSE(host.lobby->create_result.IsActive());
    EXPECT_EQ(host.lobby->lobby_id, first);
    host.with([&] {
        EXPECT_STREQ(SteamMatchmaking()->GetLobbyData(first, "type"), "continue");
        EXPECT_STREQ(SteamMatchmaking()->GetLobbyData(first, "name"), "Alice");
        EXPECT_EQ(host.lobby->GetNumLobbyMembers(), 1);
        EXPECT_EQ(host.lobby->GetSecondMember(), CSteamID{}) << "nobody has joined";
    });

    // Once created, a create only retypes the object; the published lobby stays as it is.
    struct Case {
        int kind;
        const char* type_after;
    };
    // In these cases, kinds 0 and 7 give "new game", and kinds 1 and -1 give "continue".
    for (const Case c : {Case{0, "new game"}, Case{7, "new game"}, Case{1, "continue"}, Case{-1, "continue"}}) {
        SCOPED_TRACE(c.kind);
        host.with([&] { host.lobby->CreateLobby(c.kind); });
        EXPECT_EQ(host.lobby->lobby_type, c.type_after);
        EXPECT_FALSE(host.lobby->create_result.IsActive());
        EXPECT_EQ(host.backend.current_lobby(), first);
    }
}

TEST(Lobby, ACreateThatFailsOrGoesNowhereLeavesTheObjectAsItWas) {
    Side host(loopback_settings("Alice"));
    // An answer other than OK changes nothing.
    LobbyCreated_t refused;
    // The refused answer carries a lobby ID, yet neither created nor lobby_id changes.
    refused.m_eResult = k_EResultFail;
    refused.m_ulSteamIDLobby = 0x1234;
    host.with([&] { host.lobby->OnLobbyCreated(&refused, false); });
    EXPECT_FALSE(host.lobby->created);
    EXPECT_EQ(host.lobby->lobby_id, CSteamID{});

    // A stopped back end answers no call: nothing is pending and the next update asks again.
    host.backend.shutdown();
    // With the back end stopped, neither the create nor the list leaves a pending call result.
    host.with([&] { host.lobby->CreateLobby(0); });
    EXPECT_FALSE(host.lobby->create_result.IsActive());
    host.with([&] { host.lobby->FindLobbies(0); });
    EXPECT_FALSE(host.lobby->list_result.IsActive());
    host.backend.restart();
    // After the restart, the same create goes out and completes.
    host.with([&] { host.lobby->CreateLobby(0); });
    EXPECT_TRUE(host.lobby->create_result.IsActive());
    EXPECT_TRUE(pump_until({&host}, [&] { return host.lobby->created; }));
}

TEST(Lobby, AListKeepsItsAnswerUntilClearedAndFiltersOnTheKind) {
    Side fresh(loopback_settings("Alice"));
    Side resumed(loopback_settings("Carol"));
    create(fresh, 0);
    create(resumed, 1);
    // The lister asks both owners, so a list can return one lobby of each kind.
    Side lister(asking_all("Bob", {&fresh, &resumed}));

    // A second list while one is pending sends nothing: the first (kind 0) answers.
    lister.with([&] {
        // The second FindLobbies comes while the first is pending and sends nothing. The answer
        // therefore matches kind 0: only Alice.
        lister.lobby->FindLobbies(0);
        lister.lobby->FindLobbies(1);
    });
    EXPECT_TRUE(lister.lobby->list_result.IsActive());
    ASSERT_TRUE(pump_until({&fresh, &resumed, &lister}, [&] { return lister.lobby->list_ready; }));
    ASSERT_EQ(lister.lobby->lobby_count, 1);
    EXPECT_EQ(lister.lobby->lobbies[0].id, fresh.lobby->lobby_id);
    EXPECT_EQ(lister.lobby->lobbies[0].name, "Alice");

    // With the answer kept, another list does nothing, whatever the kind.
    lister.with([&] { lister.lobby->FindLobbies(1); });
    // list_ready is still set, so FindLobbies sends nothing, whatever the kind.
    EXPECT_FALSE(lister.lobby->list_result.IsActive());
    pump_for({&fresh, &resumed, &lister}, 300);
    EXPECT_EQ(lister.lobby->lobby_count, 1);
    EXPECT_EQ(lister.lobby->lobbies[0].id, fresh.lobby->lobby_id);

    struct Case {
        int kind;
        std::vector<std::string> names;  // in any order
    };
    // Kinds 2 and -5 match both lobbies, kind 1 matches only Carol's, and kind 0 only Alice's.
    for (const Case& c : {Case{2, {"Alice", "Carol"}}, Case{1, {"Carol"}}, Case{0, {"Alice"}}, Case{-5, {"Alice", "Carol"}}}) {
        SCOPED_TRACE(c.kind);
        // list_ready must be cleared, or FindLobbies sends nothing.
        lister.lobby->list_ready = false;  // as the lobby screens clear it
        lister.with([&] { lister.lobby->FindLobbies(c.kind); });
        ASSERT_TRUE(pump_until({&fresh, &resumed, &lister}, [&] { return lister.lobby->list_ready; }));
        ASSERT_EQ(lister.lobby->lobby_count, static_cast<int>(c.names.size()));
        std::vector<std::string> got;
        for (int i = 0; i < lister.lobby->lobby_count; ++i) got.push_back(lister.lobby->lobbies[static_cast<size_t>(i)].name);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.names);
        // Records past the count must be cleared, even when a shorter list follows a longer one,
        // as kind 1 does after kind 2.
        for (size_t i = static_cast<size_t>(lister.lobby->lobby_count); i < lister.lobby->lobbies.size(); ++i) {
            if (lister.lobby->lobbies[i].id.IsValid() || !lister.lobby->lobbies[i].name.empty()) {
                ADD_FAILURE() << "record " << i << " past the count still names a lobby";
            }
        }
    }
}

TEST(Lobby, AJoinedLobbyShowsBothMembersFromEachSideAndAJoinRunsOnce) {
    Side host(loopback_settings("Alice"));
    create(host, 0);
    Side client(asking("Bob", host.backend));
    client.with([&] { client.lobby->FindLobbies(0); });
    ASSERT_TRUE(pump_until({&host, &client}, [&] { return client.lobby->list_ready; }));
    ASSERT_EQ(client.lobby->lobby_count, 1);

    client.with([&] { client.lobby->JoinLobby(0); });
    EXPECT_TRUE(client.lobby->enter_result.IsActive());
    // The wait covers both views: the client has entered, and the host already counts two members.
    ASSERT_TRUE(pump_until({&host, &client}, [&] {
        return client.lobby->entered && host.with([&] { return host.lobby->GetNumLobbyMembers(); }) == 2;
    }));
    host.with([&] { EXPECT_EQ(host.lobby->GetSecondMember(), client.backend.self()); });
    client.with([&] {
        EXPECT_EQ(client.lobby->GetNumListedLobbyMembers(0), 2);
        // The listed record gives the lobby's members in order, host first. An index past the two
        // members gives an empty ID.
        EXPECT_EQ(client.lobby->GetListedLobbyMember(0, 0), host.backend.self()) << "the host, first";
        EXPECT_EQ(client.lobby->GetListedLobbyMember(0, 1), client.backend.self());
        EXPECT_EQ(client.lobby->GetListedLobbyMember(0, 2), CSteamID{});
    });

    // Entered: another join asks nothing until the screens clear the flag.
    client.with([&] { client.lobby->JoinLobby(0); });
    // entered is still set, so this JoinLobby sends nothing.
    EXPECT_FALSE(client.lobby->enter_result.IsActive());

    // Leaving, each side its own way.
    client.with([&] { client.lobby->LeaveListedLobby(0); });
    // The client leaves by record index and waits until the host sees one member. The host then
    // leaves directly, and its count is 0 without a pump.
    ASSERT_TRUE(pump_until({&host, &client}, [&] { return host.with([&] { return host.lobby->GetNumLobbyMembers(); }) == 1; }));
    host.with([&] {
        EXPECT_EQ(host.lobby->GetSecondMember(), CSteamID{});
        host.lobby->LeaveLobby();
        EXPECT_EQ(host.lobby->GetNumLobbyMembers(), 0);
    });
    EXPECT_EQ(host.backend.current_lobby(), CSteamID{});
}

TEST(Lobby, ARefusedJoinStillSetsEntered) {
    Side host(loopback_settings("Alice"));
    create(host, 0);
    Side client(asking("Bob", host.backend));
    client.with([&] { client.lobby->FindLobbies(0); });
    ASSERT_TRUE(pump_until({&host, &client}, [&] { return client.lobby->list_ready; }));
    ASSERT_EQ(client.lobby->lobby_count, 1);

    // The host gives up its lobby after the client has listed it.
    host.with([&] { host.lobby->LeaveLobby(); });
    // The host leaves the lobby the client has already listed, so the join the client sends is
    // refused.
    client.with([&] { client.lobby->JoinLobby(0); });
    // The refused join is given a longer wait than the other pumps.
    ASSERT_TRUE(pump_until({&host, &client}, [&] { return client.lobby->entered; }, 6000));
    EXPECT_FALSE(client.lobby->enter_result.IsActive());
    client.with([&] {
        EXPECT_EQ(client.lobby->GetNumListedLobbyMembers(0), 0) << "not a member";
        EXPECT_EQ(client.lobby->GetListedLobbyMember(0, 0), CSteamID{});
    });
    EXPECT_EQ(client.backend.current_lobby(), CSteamID{});

    // An answer with the I/O-failure flag counts the same.
    client.lobby->entered = false;
    // A default-built answer handed over with the I/O-failure flag still sets entered.
    LobbyEnter_t failed;
    client.with([&] { client.lobby->OnLobbyEnter(&failed, true); });
    EXPECT_TRUE(client.lobby->entered);
}

TEST(Lobby, EveryRecordIndexOutsideTheListAsksNothingAndAnswersNobody) {
    Side host(loopback_settings("Alice"));
    create(host, 0);
    Side client(asking("Bob", host.backend));

    // No list yet: even index 0 names nothing.
    client.with([&] {
        // There is no list yet, so even index 0 is past the count of zero and sends no join.
        client.lobby->JoinLobby(0);
        EXPECT_FALSE(client.lobby->enter_result.IsActive());
        EXPECT_EQ(client.lobby->GetNumListedLobbyMembers(0), 0);
        EXPECT_EQ(client.lobby->GetListedLobbyMember(0, 0), CSteamID{});
    });

    client.with([&] { client.lobby->FindLobbies(0); });
    ASSERT_TRUE(pump_until({&host, &client}, [&] { return client.lobby->list_ready; }));
    ASSERT_EQ(client.lobby->lobby_count, 1);
    // The indices cover negative values, values just past the one record, values at and around 50,
    // and the int extremes.
    for (const int index : {-1, 1, 2, 49, 50, 51, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        client.with([&] {
            client.lobby->JoinLobby(index);
            EXPECT_FALSE(client.lobby->enter_result.IsActive());
            client.lobby->LeaveListedLobby(index);
            EXPECT_EQ(client.lobby->GetNumListedLobbyMembers(index), 0);
            EXPECT_EQ(client.lobby->GetListedLobbyMember(index, 0), CSteamID{});
        });
    }
    // A short pump shows that no join answer comes back from any of those calls.
    pump_for({&host, &client}, 200);
    EXPECT_FALSE(client.lobby->entered) << "no join went out";

    // The one listed record still works.
    client.with([&] { client.lobby->JoinLobby(0); });
    ASSERT_TRUE(pump_until({&host, &client}, [&] { return client.lobby->entered; }));
    client.with([&] { EXPECT_EQ(client.lobby->GetListedLobbyMember(0, 0), host.backend.self()); });
}

TEST(Lobby, AListAnswerKeepsAtMostFiftyRecordsAndClearsTheRest) {
    Side host(loopback_settings("Alice"));
    create(host, 0);
    Side client(asking("Bob", host.backend));
    client.with([&] { client.lobby->FindLobbies(0); });
    ASSERT_TRUE(pump_until({&host, &client}, [&] { return client.lobby->list_ready; }));
    ASSERT_EQ(client.lobby->lobby_count, 1);

    // Answers claiming more lobbies than Steam hands out records for.
    // The I/O-failure flag is not looked at.
    struct Case {
        uint32_t matching;
        bool io_failure;
        int count;
    };
    // OnLobbyMatchList is called directly, and the claimed number is capped at 50. For example, 51
    // and UINT32_MAX both give 50. The final 1 follows a 50, so the records it no longer uses must
    // be cleared.
    for (const Case c : {Case{0, false, 0}, Case{1, true, 1}, Case{50, false, 50}, Case{51, true, 50},
                         Case{UINT32_MAX, false, 50}, Case{1, false, 1}}) {
        SCOPED_TRACE(c.matching);
        LobbyMatchList_t answer;
        answer.m_nLobbiesMatching = c.matching;
        client.lobby->list_ready = false;
        client.with([&] { client.lobby->OnLobbyMatchList(&answer, c.io_failure); });
        EXPECT_TRUE(client.lobby->list_ready);
        ASSERT_EQ(client.lobby->lobby_count, c.count);
        if (c.count > 0) {
            // The back end lists only the host's lobby, so record 0 names it whenever the count is
            // above zero.
            EXPECT_EQ(client.lobby->lobbies[0].id, host.lobby->lobby_id);
            EXPECT_EQ(client.lobby->lobbies[0].name, "Alice");
        }
        for (size_t i = 1; i < client.lobby->lobbies.size(); ++i) {
            if (client.lobby->lobbies[i].id.IsValid()) {
                ADD_FAILURE() << "record " << i << " names a lobby the back end never listed";
            }
        }
    }
}

TEST(Lobby, LobbyNamesCrossAsUtf8) {
    const std::string name = "Zo\xC3\xAB \xE6\x9D\xB1 \xF0\x9F\x98\x80";  // "Zoë 東 😀"
    Side host(loopback_settings(name));
    create(host, 0);
    Side client(asking("Bob", host.backend));
    client.with([&] { client.lobby->FindLobbies(0); });
    ASSERT_TRUE(pump_until({&host, &client}, [&] { return client.lobby->list_ready; }));
    ASSERT_EQ(client.lobby->lobby_count, 1);
    // The name is kept as the same UTF-8 bytes the host's settings gave.
    EXPECT_EQ(client.lobby->lobbies[0].name, name) << "byte for byte";
    // Converted, it must equal the char16_t literal, in which the last character is a surrogate
    // pair.
    EXPECT_EQ(utf8_to_string(client.lobby->lobbies[0].name), u"Zo\u00EB \u6771 \U0001F600");
}

TEST(NetworkTransport, EverySessionRequestIsAcceptedAndTheBackEndRefusesStrangers) {
    Side host(loopback_settings("Alice"));
    create(host, 0);
    // Erin joins and leaves again: she has met the host but is no member.
    Side erin(asking("Erin", host.backend));
    // Erin enters and leaves, so she has met the host but is not a member when she sends.
    erin.with([&] { erin.lobby->FindLobbies(0); });
    ASSERT_TRUE(pump_until({&host, &erin}, [&] { return erin.lobby->list_ready; }));
    ASSERT_EQ(erin.lobby->lobby_count, 1);
    erin.with([&] { erin.lobby->JoinLobby(0); });
    ASSERT_TRUE(pump_until({&host, &erin}, [&] { return erin.lobby->entered; }));
    erin.with([&] { erin.lobby->LeaveListedLobby(0); });
    ASSERT_TRUE(pump_until({&host, &erin}, [&] { return host.with([&] { return host.lobby->GetNumLobbyMembers(); }) == 1; }));

    Side bob(asking("Bob", host.backend));
    bob.with([&] { bob.lobby->FindLobbies(0); });
    ASSERT_TRUE(pump_until({&host, &bob}, [&] { return bob.lobby->list_ready; }));
    ASSERT_EQ(bob.lobby->lobby_count, 1);
    bob.with([&] { bob.lobby->JoinLobby(0); });
    ASSERT_TRUE(pump_until({&host, &bob}, [&] { return bob.lobby->entered; }));

    // Records every session request the host's back end raises.
    Heard<P2PSessionRequest_t> requests(host.backend);
    const uint8_t from_erin = 0xE1;
    const uint8_t from_bob = 0xB0;
    // Each side sends one reliable byte to the host, and each send raises a session request there.
    erin.with([&] { SteamNetworking()->SendP2PPacket(host.backend.self(), &from_erin, 1, k_EP2PSendReliable); });
    bob.with([&] { SteamNetworking()->SendP2PPacket(host.backend.self(), &from_bob, 1, k_EP2PSendReliable); });

    std::vector<uint8_t> got;
    CSteamID sender;
    ASSERT_TRUE(pump_until({&host, &erin, &bob}, [&] {
        // Each poll drains the host's waiting packets. The wait ends once a byte has arrived and
        // Erin's transport has seen its connection fail.
        host.with([&] {
            uint32_t size = 0;
            while (SteamNetworking()->IsP2PPacketAvailable(&size)) {
                uint8_t byte = 0;
                uint32_t read = 0;
                if (SteamNetworking()->ReadP2PPacket(&byte, 1, &read, &sender) && read == 1) got.push_back(byte);
            }
        });
        return !got.empty() && erin.transport->connect_failed;
    }));
    EXPECT_EQ(requests.got.size(), 2u) << "both asked";
    EXPECT_EQ(got, std::vector<uint8_t>{from_bob}) << "the member's message, once accepted";
    EXPECT_EQ(sender, bob.backend.self());
    EXPECT_TRUE(erin.transport->connect_failed) << "the host's handler accepted her too, and the back end refused";
    EXPECT_FALSE(bob.transport->connect_failed);
    EXPECT_FALSE(host.transport->connect_failed);
}

TEST(NetworkTransport, TheOverlayFlagFollowsTheLastReport) {
    Side side(loopback_settings("Alice"));
    EXPECT_FALSE(side.transport->overlay_active);
    EXPECT_FALSE(side.transport->connect_failed);
    struct Case {
        uint8_t active;
        bool flag;
    };
    // Any nonzero m_bActive, 255 included, sets the flag, and 0 clears it. A repeated 1 leaves it
    // set.
    for (const Case c : {Case{1, true}, Case{1, true}, Case{0, false}, Case{255, true}, Case{0, false}}) {
        GameOverlayActivated_t report;
        report.m_bActive = c.active;
        side.transport->OnGameOverlayActivated(&report);
        EXPECT_EQ(side.transport->overlay_active, c.flag) << int(c.active);
    }
}

}  // namespace test_lobby
}  // namespace zv

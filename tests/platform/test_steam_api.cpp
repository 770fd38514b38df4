// The Steamworks-shaped surface: answers only inside the callback pass, call results that can be
// cancelled, the game's own back end switched on and off by its settings, and the host switch
// that keeps an unfocused test window running.
#include <gtest/gtest.h>

#include <memory>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/steam/online_backend.h"
#include "platform/steam/online_host.h"
#include "platform/steam/steam_api.h"
#include "steam_test_support.h"

namespace zv {
namespace test_steam_api {

using test::Answer;
using test::Heard;
using test::loopback_settings;

// A call returns its handle at once, and the result stays active until a callback pass delivers
// it.
TEST(SteamShapedCalls, AnswersArriveOnlyInsideTheCallbackPassAndOnlyOnce) {
    OnlineBackend b(loopback_settings("Alice"));
    Answer<LobbyCreated_t> created;
    const SteamAPICall_t call = b.matchmaking()->CreateLobby(k_ELobbyTypePublic, 2);
    ASSERT_NE(call, k_uAPICallInvalid);
    created.expect(call);
    EXPECT_TRUE(created.result.IsActive());
    b.pump();
    EXPECT_EQ(created.count, 0) << "reading the network hands nothing over";
    b.run_callbacks();
    ASSERT_EQ(created.count, 1);
    // Delivery also deactivates the result, so the same Answer is free to wait on another call.
    EXPECT_FALSE(created.result.IsActive());
    EXPECT_EQ(created.value->m_eResult, k_EResultOK);
    EXPECT_NE(created.value->m_ulSteamIDLobby, 0u);
    // A second pass delivers nothing new: each answer is handed over exactly once.
    b.run_callbacks();
    EXPECT_EQ(created.count, 1);
    // The lobby is the creator's: one member, the creator, and its data is the creator's to set.
    const CSteamID lobby{created.value->m_ulSteamIDLobby};
    EXPECT_EQ(b.matchmaking()->GetNumLobbyMembers(lobby), 1);
    EXPECT_EQ(b.matchmaking()->GetLobbyMemberByIndex(lobby, 0), b.self());
    EXPECT_EQ(b.matchmaking()->GetLobbyOwner(lobby), b.self());
    EXPECT_TRUE(b.matchmaking()->SetLobbyData(lobby, "name", "Alice"));
    EXPECT_FALSE(b.matchmaking()->SetLobbyData(CSteamID{lobby.id + 1}, "name", "x")) << "not our lobby";
    // Values with a newline and empty keys are refused, and a refused call adds no key.
    EXPECT_FALSE(b.matchmaking()->SetLobbyData(lobby, "name", "a\nb"));
    EXPECT_FALSE(b.matchmaking()->SetLobbyData(lobby, "", "x"));
    for (const char* key : {"k1", "k2", "k3", "k4", "k5"}) EXPECT_TRUE(b.matchmaking()->SetLobbyData(lobby, key, "v"));
    // "name" plus k1..k5 already make six keys, so k6 would be a seventh and is refused.
    EXPECT_FALSE(b.matchmaking()->SetLobbyData(lobby, "k6", "v")) << "six keys at most";
}

// A cancelled Answer hears nothing. A destroyed one must be unregistered before the pass runs.
// Calling expect again moves an Answer from the first handle to the second, so it is answered
// once, not twice.
TEST(SteamShapedCalls, ACancelledOrDestroyedCallResultHearsNothing) {
    OnlineBackend b(loopback_settings("Alice"));
    Answer<LeaderboardFindResult_t> cancelled;
    cancelled.expect(b.user_stats()->FindLeaderboard("Highscores"));
    cancelled.result.Cancel();
    {
        auto gone = std::make_unique<Answer<LeaderboardFindResult_t>>();
        gone->expect(b.user_stats()->FindLeaderboard("Highscores"));
    }  // destroyed before its answer came
    Answer<LeaderboardFindResult_t> replaced;
    const SteamAPICall_t first = b.user_stats()->FindLeaderboard("Highscores");
    replaced.expect(first);
    replaced.expect(b.user_stats()->FindLeaderboard("Other"));  // waits for the second call only
    b.run_callbacks();
    EXPECT_EQ(cancelled.count, 0);
    EXPECT_EQ(replaced.count, 1);
    EXPECT_EQ(replaced.value->m_hSteamLeaderboard, 2u) << "the answer to the second call";
    // Removes the file at the settings' store path so it does not outlive the test.
    fw_delete_file(b.settings().store_path);
}

TEST(SteamShapedCalls, CallbacksHearTheBackEndTheyRegisteredWith) {
    OnlineBackend a(loopback_settings("Alice"));
    OnlineBackend b(loopback_settings("Bob"));
    Heard<UserStatsReceived_t> heard_a(a);
    Heard<UserStatsReceived_t> heard_b(b);
    ASSERT_TRUE(a.user_stats()->RequestCurrentStats());
    // Running b's pass delivers nothing of a's request: a listener hears only the back end it
    // registered with.
    b.run_callbacks();
    EXPECT_TRUE(heard_b.got.empty());
    a.run_callbacks();
    ASSERT_EQ(heard_a.got.size(), 1u);
    EXPECT_EQ(heard_a.got[0].m_steamIDUser, a.self());
    EXPECT_TRUE(heard_b.got.empty());
    // A callback that outlives its back end is simply no longer registered.
    auto short_lived = std::make_unique<OnlineBackend>(loopback_settings("Carol"));
    auto orphan = std::make_unique<Heard<UserStatsReceived_t>>(*short_lived);
    // The back end is destroyed first, so the listener's own destruction runs with no back end
    // left to unregister from.
    short_lived.reset();
    orphan.reset();
}

// Services built on a null back end answer as absent: invalid handles, zero counts, false, and
// empty strings rather than null, so STREQ can compare them. LeaveLobby simply returns.
TEST(SteamShapedCalls, EveryServiceAnswersNotThereWithoutABackEnd) {
    ISteamMatchmaking absent_mm(nullptr);
    ISteamNetworking absent_net(nullptr);
    ISteamUserStats absent_stats(nullptr);
    ISteamFriends absent_friends(nullptr);
    ISteamUser absent_user(nullptr);
    EXPECT_EQ(absent_mm.CreateLobby(k_ELobbyTypePublic, 2), k_uAPICallInvalid);
    EXPECT_EQ(absent_mm.RequestLobbyList(), k_uAPICallInvalid);
    absent_mm.LeaveLobby(CSteamID{1});
    EXPECT_EQ(absent_mm.GetNumLobbyMembers(CSteamID{1}), 0);
    EXPECT_STREQ(absent_mm.GetLobbyData(CSteamID{1}, "name"), "");
    uint32_t size = 0;
    EXPECT_FALSE(absent_net.IsP2PPacketAvailable(&size));
    EXPECT_FALSE(absent_stats.RequestCurrentStats());
    EXPECT_EQ(absent_stats.FindLeaderboard("Highscores"), k_uAPICallInvalid);
    EXPECT_STREQ(absent_friends.GetPersonaName(), "");
    EXPECT_FALSE(absent_user.BLoggedOn());
}

TEST(SteamShapedCalls, TheGamesBackEndStartsUnlessItsSettingsSwitchItOff) {
    OnlineSettings off = loopback_settings("Alice");
    off.enabled = false;
    // The process-wide settings must be set before SteamAPI_Init, which reads them.
    online_use_process_settings(off);
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(SteamAPI_Init()) << attempt;
    SteamAPI_RunCallbacks();
    // With the back end off, the global accessors still return objects, and these give empty or
    // false answers.
    EXPECT_STREQ(SteamFriends()->GetPersonaName(), "");
    EXPECT_FALSE(SteamUser()->BLoggedOn());

    online_use_process_settings(loopback_settings("Alice"));
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_TRUE(SteamAPI_Init()) << "called again every 30 updates";
    OnlineBackend* game = online_current_backend();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->socket_open()) << "an offline game opens no socket";
    EXPECT_STREQ(SteamFriends()->GetPersonaName(), "Alice");
    EXPECT_TRUE(SteamUser()->BLoggedOn());
    EXPECT_EQ(SteamUser()->GetSteamID(), game->self());

    // The socket is opened lazily, by the first call that needs the network.
    ASSERT_NE(SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 2), k_uAPICallInvalid);
    EXPECT_TRUE(game->socket_open()) << "opened on first use";
    // Shutdown closes the socket and logs off. The final Shutdown below leaves the process-wide
    // back end stopped.
    SteamAPI_Shutdown();
    EXPECT_FALSE(game->socket_open());
    EXPECT_FALSE(SteamUser()->BLoggedOn());
    EXPECT_TRUE(SteamAPI_Init()) << "a later start-up brings it back";
    EXPECT_TRUE(SteamUser()->BLoggedOn());
    SteamAPI_Shutdown();
}

TEST(SteamShapedCalls, TheTestSettingKeepsAnUnfocusedWindowRunning) {
    struct Case {
        bool keep_running;
        bool suspended;
    };
    // Each case first gains focus and then loses it, so the loss is a real change of state. With
    // keep_running false the game is suspended; with true it is not. Regaining focus resumes it in
    // both cases.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        OnlineSettings s = loopback_settings("Alice");
        s.keep_running_unfocused = c.keep_running;
        online_use_process_settings(s);
        EXPECT_EQ(fw_online_keep_running_unfocused(), c.keep_running);
        fw_host_focus_changed(true);
        fw_host_focus_changed(false);
        EXPECT_EQ(fw_game->suspended, c.suspended) << "keep running " << c.keep_running;
        fw_host_focus_changed(true);
        EXPECT_FALSE(fw_game->suspended);
    }
}

}  // namespace test_steam_api
}  // namespace zv

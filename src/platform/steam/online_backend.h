// The online back end behind the Steamworks-shaped calls: lobbies and peer-to-peer messages over
// UDP, achievements and leaderboards in a local file.
//
// Lobbies. The side that creates a lobby owns it and answers for it: a lister sends a query to
// every configured address (and, with discovery on, to the local broadcast address), gathers the
// answers for a short while and keeps those that pass its filters, 50 at most. A joiner asks the
// owner, who answers with the members and the lobby data, or with "full" or "no such lobby". Two
// people who meet this way trade tokens: from then on every datagram between them carries the
// token its receiver gave, and comes from the address they met at, or it is dropped. The owner
// tells its members the lobby's state every second and each member says it is alive; a member
// (or an owner) silent for member_timeout_ms is dropped just as one who left.
//
// Peer-to-peer. Messages go on channel 0 to someone met through a lobby. Unreliable ones go once;
// reliable ones are numbered, sent again until acknowledged and handed over in order, once each.
// The first message from a peer this side has never sent to opens a session request; its messages
// wait (a bounded number) until the game accepts or refuses. Only a member of this side's lobby
// can be accepted.
//
// Everything happens on the game's thread inside the calls: the network is read by pump(), which
// the calls themselves, run_callbacks() and the idle host run. Every queue and table is bounded.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/steam/online_settings.h"
#include "platform/steam/online_wire.h"
#include "platform/steam/steam_api.h"

namespace zv {

inline constexpr AppId_t k_online_app_id = 5150;
inline constexpr int k_online_max_listed_lobbies = 50;
inline constexpr uint64_t k_online_test_lobby = 0x10B0;

class OnlineBackend {
public:
    explicit OnlineBackend(OnlineSettings settings);
    ~OnlineBackend();
    OnlineBackend(const OnlineBackend&) = delete;
    OnlineBackend& operator=(const OnlineBackend&) = delete;

    // The services bound to this back end.
    ISteamMatchmaking* matchmaking() { return &matchmaking_; }
    ISteamNetworking* networking() { return &networking_; }
    ISteamFriends* friends() { return &friends_; }
    ISteamUser* user() { return &user_; }
    ISteamUtils* utils() { return &utils_; }
    ISteamUserStats* user_stats() { return &user_stats_; }

    // Reads the network, then hands every answer queued before this call to its listener.
    void run_callbacks();
    // Reads what has arrived and keeps lobbies and reliable messages going; opens nothing.
    void pump();
    // Leaves any lobby, closes the socket and forgets every peer; restart() undoes the stop.
    void shutdown();
    void restart();
    bool running() const;

    const OnlineSettings& settings() const;
    CSteamID self() const;
    bool socket_open() const;
    uint16_t port() const;                  // the bound port; 0 while no socket is open
    CSteamID current_lobby() const;         // the lobby this side is in; 0 when none
    int64_t elapsed_ms() const;             // since the back end was made
    uint64_t drops(WireDrop reason) const;  // datagrams dropped for that reason
    uint64_t drops_total() const;
    uint64_t induced_losses() const;        // outgoing datagrams the loss test setting threw away

    // Test settings that can also change while running.
    void set_induced_faults(int loss_percent, int reorder_percent);
    void set_drop_window_ms(int64_t from_ms, int64_t until_ms);

    // Handles one datagram as if it had just arrived from `from` (the network path, tests and the
    // fuzz target all come through here).
    void handle_datagram(const uint8_t* data, size_t size, const WireEndpoint& from);

    // Tests and the fuzz target: meet a peer without the network (as a join would), optionally
    // as a member of a lobby this side owns (made with id k_online_test_lobby when there is none).
    void meet_for_tests(CSteamID peer, const WireEndpoint& at, uint32_t my_token, uint32_t their_token,
                        bool as_member);

    // ---- What the Steam-shaped services call -------------------------------------------------
    SteamAPICall_t create_lobby(ELobbyType type, int max_members);
    void add_string_filter(const char* key, const char* value, ELobbyComparison comparison);
    SteamAPICall_t request_lobby_list();
    CSteamID lobby_by_index(int index);
    SteamAPICall_t join_lobby(CSteamID lobby);
    void leave_lobby(CSteamID lobby);
    int lobby_member_count(CSteamID lobby);
    CSteamID lobby_member(CSteamID lobby, int index);
    CSteamID lobby_owner(CSteamID lobby);
    const char* lobby_data(CSteamID lobby, const char* key);
    bool set_lobby_data(CSteamID lobby, const char* key, const char* value);

    bool send_p2p(CSteamID remote, const void* data, uint32_t size, EP2PSend type, int channel);
    bool p2p_available(uint32_t* size, int channel);
    bool read_p2p(void* dest, uint32_t capacity, uint32_t* size, CSteamID* remote, int channel);
    bool accept_session(CSteamID remote);

    const char* persona_name();
    const char* friend_persona_name(CSteamID user);

    bool request_current_stats();
    bool get_achievement(const char* name, bool* achieved);
    bool set_achievement(const char* name, bool achieved);
    bool store_stats();
    const char* achievement_attribute(const char* name, const char* key);
    SteamAPICall_t find_leaderboard(const char* name);
    SteamAPICall_t upload_score(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method, int32_t score);
    SteamAPICall_t download_entries(SteamLeaderboard_t board, ELeaderboardDataRequest request, int start, int end);
    bool downloaded_entry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry);

    // Callbacks registered by kind with this back end.
    void register_callback(CCallbackBase* callback, int kind);
    void unregister_callback(CCallbackBase* callback);

private:
    struct State;
    std::unique_ptr<State> state_;
    ISteamMatchmaking matchmaking_{this};
    ISteamNetworking networking_{this};
    ISteamFriends friends_{this};
    ISteamUser user_{this};
    ISteamUtils utils_{this};
    ISteamUserStats user_stats_{this};
};

// The back end the Steam-shaped accessors and SteamAPI_RunCallbacks use: the game's own once
// SteamAPI_Init has made it, or the one a test has made current. Null before either.
OnlineBackend* online_current_backend();
void online_make_current(OnlineBackend* backend);

// Makes another back end current for as long as it lives (tests run two in one process).
class ScopedOnlineBackend {
public:
    explicit ScopedOnlineBackend(OnlineBackend& backend);
    ~ScopedOnlineBackend();
    ScopedOnlineBackend(const ScopedOnlineBackend&) = delete;
    ScopedOnlineBackend& operator=(const ScopedOnlineBackend&) = delete;

private:
    OnlineBackend* previous_;
};

// The settings the game's own back end uses: online.ini, read once. A test may hand in others
// before SteamAPI_Init has made the back end (later they take effect only for the host switch).
const OnlineSettings& online_process_settings();
void online_use_process_settings(const OnlineSettings& settings);

}  // namespace zv

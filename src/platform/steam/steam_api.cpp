/*
 * Binds the Steam-shaped entry points to the game's OnlineBackend. Settings are read from
 * online.ini on first use unless a caller supplies them first. SteamAPI_Init uses them to create
 * the game's back end once, to restart it after a shutdown and to make it current when no other
 * back end is. The accessors and SteamAPI_RunCallbacks then go to whichever back end is current,
 * while shutdown and idling touch only the game's own. Each service object forwards to the back
 * end it was built with, or answers as absent when built with none.
 */
#include "platform/steam/steam_api.h"

#include <optional>

#include "platform/steam/online_backend.h"
#include "platform/steam/online_host.h"

namespace zv {

namespace {

// The game's own back end: made by the first SteamAPI_Init that finds it switched on, and kept for
// the rest of the program (the game's Steam objects are never destroyed either).
OnlineBackend* game_backend = nullptr;

// A function-local static, so the slot exists on first use whatever the order of static
// initialisation elsewhere.
std::optional<OnlineSettings>& settings_slot() {
    static std::optional<OnlineSettings> slot;
    return slot;
}

// Services bound to no back end: every call answers as a Steam that is not there.
ISteamMatchmaking absent_matchmaking{nullptr};
ISteamNetworking absent_networking{nullptr};
ISteamFriends absent_friends{nullptr};
ISteamUser absent_user{nullptr};
ISteamUtils absent_utils{nullptr};
ISteamUserStats absent_user_stats{nullptr};

}  // namespace

// Reads online.ini on the first call only; every later call, SteamAPI_Init's included, gets the
// same object.
const OnlineSettings& online_process_settings() {
    auto& slot = settings_slot();
    if (!slot) slot = load_online_settings("online.ini");
    return *slot;
}

// Replaces whatever was loaded or set before, so a later online_process_settings returns this
// without reading the file.
void online_use_process_settings(const OnlineSettings& settings) { settings_slot() = settings; }

bool SteamAPI_Init() {
    const OnlineSettings& settings = online_process_settings();
    // Switched off: returns false and leaves any back end already made as it is.
    if (!settings.enabled) return false;
    // Made once; after SteamAPI_Shutdown the same object is restarted, so repeated calls cost only
    // these checks.
    if (!game_backend) game_backend = new OnlineBackend(settings);
    if (!game_backend->running()) game_backend->restart();
    // Claims the current slot only when it is empty, so a back end a test made current stays
    // current.
    if (!online_current_backend()) online_make_current(game_backend);
    return true;
}

// Runs the current back end, which may be a test's rather than the game's; with none current,
// nothing happens.
void SteamAPI_RunCallbacks() {
    if (OnlineBackend* backend = online_current_backend()) backend->run_callbacks();
}

// Only the game's own back end is shut down; a different current back end is not touched here.
void SteamAPI_Shutdown() {
    if (game_backend) game_backend->shutdown();
}

bool fw_online_keep_running_unfocused() { return online_process_settings().keep_running_unfocused; }

// Pumps only the game's back end and only while it runs, so idling before Init or after Shutdown
// does nothing.
void fw_online_idle() {
    if (game_backend && game_backend->running()) game_backend->pump();
}

// With no current back end, the absent service comes back, and its calls all answer as not there.
ISteamMatchmaking* SteamMatchmaking() {
    OnlineBackend* b = online_current_backend();
    return b ? b->matchmaking() : &absent_matchmaking;
}
ISteamNetworking* SteamNetworking() {
    OnlineBackend* b = online_current_backend();
    return b ? b->networking() : &absent_networking;
}
ISteamFriends* SteamFriends() {
    OnlineBackend* b = online_current_backend();
    return b ? b->friends() : &absent_friends;
}
ISteamUser* SteamUser() {
    OnlineBackend* b = online_current_backend();
    return b ? b->user() : &absent_user;
}
ISteamUtils* SteamUtils() {
    OnlineBackend* b = online_current_backend();
    return b ? b->utils() : &absent_utils;
}
ISteamUserStats* SteamUserStats() {
    OnlineBackend* b = online_current_backend();
    return b ? b->user_stats() : &absent_user_stats;
}

// ---- The services: each call goes to its back end, or answers "not there" without one ---------------

SteamAPICall_t ISteamMatchmaking::CreateLobby(ELobbyType type, int max_members) {
    // Every forwarding method below follows one pattern. With no back end it gives
    // k_uAPICallInvalid for asynchronous calls, and otherwise false, 0, an invalid id or an empty
    // string.
    return backend_ ? backend_->create_lobby(type, max_members) : k_uAPICallInvalid;
}
void ISteamMatchmaking::AddRequestLobbyListStringFilter(const char* key, const char* value, ELobbyComparison comparison) {
    if (backend_) backend_->add_string_filter(key, value, comparison);
}
SteamAPICall_t ISteamMatchmaking::RequestLobbyList() {
    return backend_ ? backend_->request_lobby_list() : k_uAPICallInvalid;
}
CSteamID ISteamMatchmaking::GetLobbyByIndex(int index) { return backend_ ? backend_->lobby_by_index(index) : CSteamID{}; }
SteamAPICall_t ISteamMatchmaking::JoinLobby(CSteamID lobby) {
    return backend_ ? backend_->join_lobby(lobby) : k_uAPICallInvalid;
}
void ISteamMatchmaking::LeaveLobby(CSteamID lobby) {
    if (backend_) backend_->leave_lobby(lobby);
}
int ISteamMatchmaking::GetNumLobbyMembers(CSteamID lobby) { return backend_ ? backend_->lobby_member_count(lobby) : 0; }
CSteamID ISteamMatchmaking::GetLobbyMemberByIndex(CSteamID lobby, int member) {
    return backend_ ? backend_->lobby_member(lobby, member) : CSteamID{};
}
const char* ISteamMatchmaking::GetLobbyData(CSteamID lobby, const char* key) {
    return backend_ ? backend_->lobby_data(lobby, key) : "";
}
bool ISteamMatchmaking::SetLobbyData(CSteamID lobby, const char* key, const char* value) {
    return backend_ && backend_->set_lobby_data(lobby, key, value);
}
CSteamID ISteamMatchmaking::GetLobbyOwner(CSteamID lobby) { return backend_ ? backend_->lobby_owner(lobby) : CSteamID{}; }

bool ISteamNetworking::SendP2PPacket(CSteamID remote, const void* data, uint32_t size, EP2PSend send_type, int channel) {
    return backend_ && backend_->send_p2p(remote, data, size, send_type, channel);
}
bool ISteamNetworking::IsP2PPacketAvailable(uint32_t* size, int channel) {
    return backend_ && backend_->p2p_available(size, channel);
}
bool ISteamNetworking::ReadP2PPacket(void* dest, uint32_t capacity, uint32_t* size, CSteamID* remote, int channel) {
    return backend_ && backend_->read_p2p(dest, capacity, size, remote, channel);
}
bool ISteamNetworking::AcceptP2PSessionWithUser(CSteamID remote) { return backend_ && backend_->accept_session(remote); }

const char* ISteamFriends::GetPersonaName() { return backend_ ? backend_->persona_name() : ""; }
const char* ISteamFriends::GetFriendPersonaName(CSteamID user) {
    return backend_ ? backend_->friend_persona_name(user) : "";
}
void ISteamFriends::ActivateGameOverlayToUser(const char*, CSteamID) {}

// Logged on means running, not merely bound; a stopped back end also reports the invalid id.
bool ISteamUser::BLoggedOn() { return backend_ && backend_->running(); }
CSteamID ISteamUser::GetSteamID() { return backend_ && backend_->running() ? backend_->self() : CSteamID{}; }

// Comes from k_online_app_id rather than the back end, so any bound service gives the same id,
// even while stopped.
AppId_t ISteamUtils::GetAppID() { return backend_ ? k_online_app_id : 0; }

bool ISteamUserStats::RequestCurrentStats() { return backend_ && backend_->request_current_stats(); }
bool ISteamUserStats::GetAchievement(const char* name, bool* achieved) {
    return backend_ && backend_->get_achievement(name, achieved);
}
// Set and Clear share one back-end call and differ only in the flag.
bool ISteamUserStats::SetAchievement(const char* name) { return backend_ && backend_->set_achievement(name, true); }
bool ISteamUserStats::ClearAchievement(const char* name) { return backend_ && backend_->set_achievement(name, false); }
bool ISteamUserStats::StoreStats() { return backend_ && backend_->store_stats(); }
const char* ISteamUserStats::GetAchievementDisplayAttribute(const char* name, const char* key) {
    return backend_ ? backend_->achievement_attribute(name, key) : "";
}
SteamAPICall_t ISteamUserStats::FindLeaderboard(const char* name) {
    return backend_ ? backend_->find_leaderboard(name) : k_uAPICallInvalid;
}
SteamAPICall_t ISteamUserStats::UploadLeaderboardScore(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method,
                                                       int32_t score, const int32_t*, int) {
    // The detail scores are not passed on; only board, method and score reach the back end.
    return backend_ ? backend_->upload_score(board, method, score) : k_uAPICallInvalid;
}
SteamAPICall_t ISteamUserStats::DownloadLeaderboardEntries(SteamLeaderboard_t board, ELeaderboardDataRequest request,
                                                           int range_start, int range_end) {
    return backend_ ? backend_->download_entries(board, request, range_start, range_end) : k_uAPICallInvalid;
}
bool ISteamUserStats::GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index,
                                                    LeaderboardEntry_t* entry, int32_t*, int) {
    // The details output is left untouched; the back end fills only the entry.
    return backend_ && backend_->downloaded_entry(entries, index, entry);
}

}  // namespace zv

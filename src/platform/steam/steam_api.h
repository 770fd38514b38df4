// Our own small stand-in for the Steam client library, shaped like the calls the game makes.
//
// Behind these calls runs a back end of our own (online_backend.h) that talks plain UDP: two
// Zentrovar processes on one machine or one network find each other's lobbies, join them and
// trade peer-to-peer messages; achievements and the leaderboard are kept in a local file.
//
// Rules the game relies on:
// - SteamAPI_Init succeeds unless the online settings (online.ini) switch the back end off; it is
//   cheap to call again, as the shell does every 30 updates. No socket opens until the game first
//   creates, lists or joins a lobby, so a game played off line opens none.
// - Answers (callbacks and call results) are delivered only inside SteamAPI_RunCallbacks.
// - Every accessor (SteamMatchmaking() ...) returns an object even before Init or after Shutdown;
//   its calls then answer as a Steam that is not there would: no call handle, false, empty text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zv {

class OnlineBackend;

// A Steam user, lobby or leaderboard owner id; 0 is the invalid id.
struct CSteamID {
    uint64_t id = 0;

    uint64_t ConvertToUint64() const { return id; }
    bool IsValid() const { return id != 0; }
    friend bool operator==(const CSteamID&, const CSteamID&) = default;
};

using SteamAPICall_t = uint64_t;               // handle of an asynchronous call; 0 is none
inline constexpr SteamAPICall_t k_uAPICallInvalid = 0;
using SteamLeaderboard_t = uint64_t;           // handle of a leaderboard; 0 until found
using SteamLeaderboardEntries_t = uint64_t;    // handle of one downloaded set of rows
using AppId_t = uint32_t;

enum EResult : int {
    k_EResultOK = 1,
    k_EResultFail = 2,
    k_EResultNoConnection = 3,
    k_EResultInvalidParam = 8,
    k_EResultTimeout = 16,
    k_EResultLimitExceeded = 25,
};

enum ELobbyType : int {
    k_ELobbyTypePrivate = 0,
    k_ELobbyTypeFriendsOnly = 1,
    k_ELobbyTypePublic = 2,
    k_ELobbyTypeInvisible = 3,
};

enum ELobbyComparison : int {
    k_ELobbyComparisonEqualToOrLessThan = -2,
    k_ELobbyComparisonLessThan = -1,
    k_ELobbyComparisonEqual = 0,
    k_ELobbyComparisonGreaterThan = 1,
    k_ELobbyComparisonEqualToOrGreaterThan = 2,
    k_ELobbyComparisonNotEqual = 3,
};

// The answer to a join, in LobbyEnter_t::m_EChatRoomEnterResponse.
enum EChatRoomEnterResponse : uint32_t {
    k_EChatRoomEnterResponseSuccess = 1,
    k_EChatRoomEnterResponseDoesntExist = 2,  // no such lobby, or its owner did not answer
    k_EChatRoomEnterResponseNotAllowed = 3,
    k_EChatRoomEnterResponseFull = 4,
    k_EChatRoomEnterResponseError = 5,
};

// What happened to a member, in LobbyChatUpdate_t::m_rgfChatMemberStateChange.
enum EChatMemberStateChange : uint32_t {
    k_EChatMemberStateChangeEntered = 1,
    k_EChatMemberStateChangeLeft = 2,
    k_EChatMemberStateChangeDisconnected = 4,  // fell silent and was dropped
};

enum EP2PSend : int {
    k_EP2PSendUnreliable = 0,
    k_EP2PSendUnreliableNoDelay = 1,
    k_EP2PSendReliable = 2,
    k_EP2PSendReliableWithBuffering = 3,
};

enum EP2PSessionError : uint8_t {
    k_EP2PSessionErrorNone = 0,
    k_EP2PSessionErrorRefused = 1,   // the other side turned the session down
    k_EP2PSessionErrorTimeout = 2,   // reliable messages went unanswered
};

enum ELeaderboardUploadScoreMethod : int {
    k_ELeaderboardUploadScoreMethodNone = 0,
    k_ELeaderboardUploadScoreMethodKeepBest = 1,
    k_ELeaderboardUploadScoreMethodForceUpdate = 2,
};

enum ELeaderboardDataRequest : int {
    k_ELeaderboardDataRequestGlobal = 0,
    k_ELeaderboardDataRequestGlobalAroundUser = 1,
    k_ELeaderboardDataRequestFriends = 2,
};

// ---- Callback and call-result structures ----------------------------------------------------------
// Each carries its own kind number; only the fields the game reads, plus a few that tests read.

struct P2PSessionRequest_t {
    static constexpr int k_iCallback = 1201;
    CSteamID m_steamIDRemote;
};

struct P2PSessionConnectFail_t {
    static constexpr int k_iCallback = 1202;
    CSteamID m_steamIDRemote;
    uint8_t m_eP2PSessionError = k_EP2PSessionErrorNone;
};

struct GameOverlayActivated_t {
    static constexpr int k_iCallback = 331;
    uint8_t m_bActive = 0;
};

struct PersonaStateChange_t {
    static constexpr int k_iCallback = 304;
    uint64_t m_ulSteamID = 0;
    int m_nChangeFlags = 0;
};

struct LobbyCreated_t {
    static constexpr int k_iCallback = 513;
    EResult m_eResult = k_EResultFail;
    uint64_t m_ulSteamIDLobby = 0;
};

struct LobbyMatchList_t {
    static constexpr int k_iCallback = 510;
    uint32_t m_nLobbiesMatching = 0;
};

struct LobbyEnter_t {
    static constexpr int k_iCallback = 504;
    uint64_t m_ulSteamIDLobby = 0;
    uint32_t m_rgfChatPermissions = 0;
    bool m_bLocked = false;
    uint32_t m_EChatRoomEnterResponse = k_EChatRoomEnterResponseError;
};

struct LobbyDataUpdate_t {
    static constexpr int k_iCallback = 505;
    uint64_t m_ulSteamIDLobby = 0;
    uint64_t m_ulSteamIDMember = 0;
    uint8_t m_bSuccess = 0;
};

struct LobbyChatUpdate_t {
    static constexpr int k_iCallback = 506;
    uint64_t m_ulSteamIDLobby = 0;
    uint64_t m_ulSteamIDUserChanged = 0;
    uint64_t m_ulSteamIDMakingChange = 0;
    uint32_t m_rgfChatMemberStateChange = 0;
};

struct UserStatsReceived_t {
    static constexpr int k_iCallback = 1101;
    uint64_t m_nGameID = 0;
    EResult m_eResult = k_EResultFail;
    CSteamID m_steamIDUser;
};

struct UserStatsStored_t {
    static constexpr int k_iCallback = 1102;
    uint64_t m_nGameID = 0;
    EResult m_eResult = k_EResultFail;
};

struct UserAchievementStored_t {
    static constexpr int k_iCallback = 1103;
    uint64_t m_nGameID = 0;
    bool m_bGroupAchievement = false;
    char m_rgchAchievementName[128] = {};
    uint32_t m_nCurProgress = 0;
    uint32_t m_nMaxProgress = 0;
};

struct LeaderboardFindResult_t {
    static constexpr int k_iCallback = 1104;
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    uint8_t m_bLeaderboardFound = 0;
};

struct LeaderboardScoresDownloaded_t {
    static constexpr int k_iCallback = 1105;
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    SteamLeaderboardEntries_t m_hSteamLeaderboardEntries = 0;
    int m_cEntryCount = 0;
};

struct LeaderboardScoreUploaded_t {
    static constexpr int k_iCallback = 1106;
    uint8_t m_bSuccess = 0;
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    int32_t m_nScore = 0;
    uint8_t m_bScoreChanged = 0;
    int m_nGlobalRankNew = 0;
    int m_nGlobalRankPrevious = 0;
};

// One downloaded leaderboard row, with the fields the game reads.
struct LeaderboardEntry_t {
    CSteamID m_steamIDUser;
    int32_t m_nGlobalRank = 0;
    int32_t m_nScore = 0;
    int m_cDetails = 0;
};

// ---- Callback registration ------------------------------------------------------------------------

// Something that can be handed an answer: a callback (registered by kind) or a call result
// (registered for one call handle). Answers are handed over only inside SteamAPI_RunCallbacks.
class CCallbackBase {
public:
    CCallbackBase() = default;
    CCallbackBase(const CCallbackBase&) = delete;
    CCallbackBase& operator=(const CCallbackBase&) = delete;
    virtual ~CCallbackBase() = default;

    virtual void Run(void* param) = 0;
    virtual void Run(void* param, bool io_failure, SteamAPICall_t call) = 0;
    int GetICallback() const { return m_iCallback; }

protected:
    int m_iCallback = 0;

private:
    friend class OnlineBackend;
    friend void SteamAPI_RegisterCallback(CCallbackBase*, int);
    friend void SteamAPI_UnregisterCallback(CCallbackBase*);
    OnlineBackend* registered_with_ = nullptr;  // the back end whose answers this callback hears
};

// Callbacks hear the back end that is current when they register (the game's one, or the one a
// test has made current); unregistering is harmless for one that is not registered.
void SteamAPI_RegisterCallback(CCallbackBase* callback, int kind);
void SteamAPI_UnregisterCallback(CCallbackBase* callback);
void SteamAPI_RegisterCallResult(CCallbackBase* result, SteamAPICall_t call);
void SteamAPI_UnregisterCallResult(CCallbackBase* result, SteamAPICall_t call);

// A member function of an object called with every answer of one kind, for as long as it lives.
template <class T, class P>
class CCallback : public CCallbackBase {
public:
    using Func = void (T::*)(P*);
    CCallback(T* object, Func func) : object_(object), func_(func) {
        m_iCallback = P::k_iCallback;
        SteamAPI_RegisterCallback(this, P::k_iCallback);
    }
    ~CCallback() override { SteamAPI_UnregisterCallback(this); }

    void Run(void* param) override { (object_->*func_)(static_cast<P*>(param)); }
    void Run(void* param, bool, SteamAPICall_t) override { Run(param); }

private:
    T* object_;
    Func func_;
};

// A member function of an object called once with the answer to one call.
template <class T, class P>
class CCallResult : public CCallbackBase {
public:
    using Func = void (T::*)(P*, bool);
    CCallResult() { m_iCallback = P::k_iCallback; }
    ~CCallResult() override { Cancel(); }

    // Waits for the answer to `call` (forgetting any earlier one). A call of 0 waits for nothing.
    void Set(SteamAPICall_t call, T* object, Func func) {
        Cancel();
        object_ = object;
        func_ = func;
        call_ = call;
        if (call_ != k_uAPICallInvalid) SteamAPI_RegisterCallResult(this, call_);
    }
    bool IsActive() const { return call_ != k_uAPICallInvalid; }
    void Cancel() {
        if (call_ != k_uAPICallInvalid) SteamAPI_UnregisterCallResult(this, call_);
        call_ = k_uAPICallInvalid;
    }

    void Run(void* param) override { Run(param, false, call_); }
    void Run(void* param, bool io_failure, SteamAPICall_t call) override {
        if (call != call_ || call_ == k_uAPICallInvalid) return;
        call_ = k_uAPICallInvalid;  // answered: a new Set may follow from inside the handler
        if (object_ && func_) (object_->*func_)(static_cast<P*>(param), io_failure);
    }

private:
    SteamAPICall_t call_ = k_uAPICallInvalid;
    T* object_ = nullptr;
    Func func_ = nullptr;
};

// ---- Start-up and the pump --------------------------------------------------------------------------

// True while the back end is on (online.ini may switch it off); cheap to call again.
bool SteamAPI_Init();

// Hands every answer that has arrived to its callbacks and call results, after reading the network.
void SteamAPI_RunCallbacks();

// Leaves any lobby and closes the socket; a later SteamAPI_Init brings the back end back.
void SteamAPI_Shutdown();

// ---- The services ------------------------------------------------------------------------------------
// Each is bound to one back end (null: every call answers "not there").

class ISteamMatchmaking {
public:
    explicit ISteamMatchmaking(OnlineBackend* backend) : backend_(backend) {}
    SteamAPICall_t CreateLobby(ELobbyType type, int max_members);
    void AddRequestLobbyListStringFilter(const char* key, const char* value, ELobbyComparison comparison);
    SteamAPICall_t RequestLobbyList();
    CSteamID GetLobbyByIndex(int index);
    SteamAPICall_t JoinLobby(CSteamID lobby);
    void LeaveLobby(CSteamID lobby);
    int GetNumLobbyMembers(CSteamID lobby);
    CSteamID GetLobbyMemberByIndex(CSteamID lobby, int member);
    const char* GetLobbyData(CSteamID lobby, const char* key);
    bool SetLobbyData(CSteamID lobby, const char* key, const char* value);
    CSteamID GetLobbyOwner(CSteamID lobby);

private:
    OnlineBackend* backend_;
};

class ISteamNetworking {
public:
    explicit ISteamNetworking(OnlineBackend* backend) : backend_(backend) {}
    bool SendP2PPacket(CSteamID remote, const void* data, uint32_t size, EP2PSend send_type, int channel = 0);
    bool IsP2PPacketAvailable(uint32_t* size, int channel = 0);
    // Copies the oldest message (cut to `capacity` bytes) and removes it; false when there is none.
    bool ReadP2PPacket(void* dest, uint32_t capacity, uint32_t* size, CSteamID* remote, int channel = 0);
    bool AcceptP2PSessionWithUser(CSteamID remote);

private:
    OnlineBackend* backend_;
};

class ISteamFriends {
public:
    explicit ISteamFriends(OnlineBackend* backend) : backend_(backend) {}
    // The own persona name as UTF-8 text; empty while the back end is off.
    const char* GetPersonaName();
    // The name of a lobby member, peer or leaderboard row; empty for anyone not met.
    const char* GetFriendPersonaName(CSteamID user);
    // There is no overlay here: nothing opens, and no overlay callback ever comes.
    void ActivateGameOverlayToUser(const char* dialog, CSteamID user);

private:
    OnlineBackend* backend_;
};

class ISteamUser {
public:
    explicit ISteamUser(OnlineBackend* backend) : backend_(backend) {}
    bool BLoggedOn();
    CSteamID GetSteamID();

private:
    OnlineBackend* backend_;
};

class ISteamUtils {
public:
    explicit ISteamUtils(OnlineBackend* backend) : backend_(backend) {}
    AppId_t GetAppID();

private:
    OnlineBackend* backend_;
};

class ISteamUserStats {
public:
    explicit ISteamUserStats(OnlineBackend* backend) : backend_(backend) {}
    bool RequestCurrentStats();
    bool GetAchievement(const char* name, bool* achieved);
    bool SetAchievement(const char* name);
    bool ClearAchievement(const char* name);
    bool StoreStats();
    // "name" gives the API name (there are no display texts here), "desc" "", "hidden" "0".
    const char* GetAchievementDisplayAttribute(const char* name, const char* key);
    SteamAPICall_t FindLeaderboard(const char* name);
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method,
                                          int32_t score, const int32_t* details, int detail_count);
    SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, ELeaderboardDataRequest request,
                                              int range_start, int range_end);
    bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                       int32_t* details, int details_max);

private:
    OnlineBackend* backend_;
};

ISteamMatchmaking* SteamMatchmaking();
ISteamNetworking* SteamNetworking();
ISteamFriends* SteamFriends();
ISteamUser* SteamUser();
ISteamUtils* SteamUtils();
ISteamUserStats* SteamUserStats();

}  // namespace zv

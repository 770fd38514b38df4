// Our own small stand-in for the Steam client library, shaped like the calls the game makes.
// No Steam client exists on the machines this game is built and tested on, so the layer answers
// "Steam is not running": SteamAPI_Init fails, and with it every Steam service of the game stays
// off (the shell retries the start-up every 30 updates and plays on without it).
#pragma once

#include <cstdint>

namespace zv {

// A Steam user, lobby or leaderboard owner id; 0 is the invalid id.
struct CSteamID {
    uint64_t id = 0;
};

// Handle of a Steam leaderboard; 0 until the board has been found.
using SteamLeaderboard_t = uint64_t;

// One downloaded leaderboard row, with the fields the game reads.
struct LeaderboardEntry_t {
    CSteamID m_steamIDUser;
    int32_t m_nGlobalRank = 0;
    int32_t m_nScore = 0;
};

// Starts the connection to the Steam client; true when Steam is available. Here: always false.
bool SteamAPI_Init();

// Runs every registered callback and call result whose answer has arrived. Here: nothing arrives.
void SteamAPI_RunCallbacks();

// Ends the connection to the Steam client. Here: there is none to end.
void SteamAPI_Shutdown();

// The friends service: the player's own persona name.
class ISteamFriends {
public:
    // The own persona name as 8-bit text; empty here, as no one is logged on.
    const char* GetPersonaName();
};

ISteamFriends* SteamFriends();

}  // namespace zv

#include "platform/steam/steam_api.h"

namespace zv {

bool SteamAPI_Init() {
    return false;
}

void SteamAPI_RunCallbacks() {}

void SteamAPI_Shutdown() {}

const char* ISteamFriends::GetPersonaName() {
    return "";
}

ISteamFriends* SteamFriends() {
    static ISteamFriends friends;
    return &friends;
}

}  // namespace zv

#include "steam/lobby.h"

namespace zv {

CLobby::CLobby() {
    // Filled by the lobby requests.
}

void CLobby::CreateLobby(int) {
    // Filled by the lobby requests.
}

void CLobby::FindLobbies(int) {
    // Filled by the lobby requests.
}

void CLobby::JoinLobby(int) {
    // Filled by the lobby requests.
}

void CLobby::LeaveLobby() {
    // Filled by the lobby requests.
}

void CLobby::LeaveListedLobby(int) {
    // Filled by the lobby requests.
}

int CLobby::GetNumLobbyMembers() {
    // Filled by the lobby requests.
    return 0;
}

int CLobby::GetNumListedLobbyMembers(int) {
    // Filled by the lobby requests.
    return 0;
}

CSteamID CLobby::GetSecondMember() {
    // Filled by the lobby requests.
    return CSteamID();
}

CSteamID CLobby::GetListedLobbyMember(int, int) {
    // Filled by the lobby requests.
    return CSteamID();
}

void CLobby::OnLobbyCreated(LobbyCreated_t*, bool) {
    // Filled by the lobby requests.
}

void CLobby::OnLobbyMatchList(LobbyMatchList_t*, bool) {
    // Filled by the lobby requests.
}

void CLobby::OnLobbyEnter(LobbyEnter_t*, bool) {
    // Filled by the lobby requests.
}

void CLobby::OnPersonaStateChange(PersonaStateChange_t*) {
    // Filled by the lobby requests.
}

void CLobby::OnLobbyDataUpdate(LobbyDataUpdate_t*) {
    // Filled by the lobby requests.
}

void CLobby::OnLobbyChatUpdate(LobbyChatUpdate_t*) {
    // Filled by the lobby requests.
}

}  // namespace zv

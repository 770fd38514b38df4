#include "steam/lobby.h"

namespace zv {

namespace {

// Lobby "type" texts, for the lobby data and for the list filter.
constexpr const char* k_type_new_game = "new game";
constexpr const char* k_type_continue = "continue";

}  // namespace

CLobby::CLobby()
    : persona_state_change_(this, &CLobby::OnPersonaStateChange),
      lobby_data_update_(this, &CLobby::OnLobbyDataUpdate),
      lobby_chat_update_(this, &CLobby::OnLobbyChatUpdate) {}

bool CLobby::listed(int index) const {
    return index >= 0 && index < lobby_count && index < static_cast<int>(lobbies.size());
}

void CLobby::CreateLobby(int kind) {
    // The type is taken even when no request goes out: a lobby still being created is published
    // with the type asked for last.
    if (kind == 0) lobby_type = k_type_new_game;
    if (kind == 1) lobby_type = k_type_continue;
    if (created || create_result.IsActive()) return;
    const SteamAPICall_t call = SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 2);
    create_result.Set(call, this, &CLobby::OnLobbyCreated);
}

void CLobby::OnLobbyCreated(LobbyCreated_t* answer, bool) {
    // A failed create changes nothing; the lobby screens give up on their own.
    if (answer == nullptr || answer->m_eResult != k_EResultOK) return;
    lobby_id = CSteamID{answer->m_ulSteamIDLobby};
    SteamMatchmaking()->SetLobbyData(lobby_id, "name", persona_name.c_str());
    SteamMatchmaking()->SetLobbyData(lobby_id, "type", lobby_type.c_str());
    created = true;
}

void CLobby::FindLobbies(int kind) {
    if (list_ready || list_result.IsActive()) return;
    ISteamMatchmaking* matchmaking = SteamMatchmaking();
    if (kind == 0) matchmaking->AddRequestLobbyListStringFilter("type", k_type_new_game, k_ELobbyComparisonEqual);
    if (kind == 1) matchmaking->AddRequestLobbyListStringFilter("type", k_type_continue, k_ELobbyComparisonEqual);
    const SteamAPICall_t call = matchmaking->RequestLobbyList();
    list_result.Set(call, this, &CLobby::OnLobbyMatchList);
}

void CLobby::OnLobbyMatchList(LobbyMatchList_t* answer, bool) {
    const uint32_t matching = answer != nullptr ? answer->m_nLobbiesMatching : 0;
    ISteamMatchmaking* matchmaking = SteamMatchmaking();
    lobby_count = 0;
    for (uint32_t i = 0; i < matching && i < lobbies.size(); ++i) {
        CLobbyListing& record = lobbies[i];
        record.id = matchmaking->GetLobbyByIndex(static_cast<int>(i));
        const char* name = matchmaking->GetLobbyData(record.id, "name");
        record.name = name != nullptr ? name : "";
        ++lobby_count;
    }
    // Records past the count belong to no lobby of this answer.
    for (size_t i = static_cast<size_t>(lobby_count); i < lobbies.size(); ++i) {
        lobbies[i].id = CSteamID{};
        lobbies[i].name.clear();
    }
    list_ready = true;
}

void CLobby::JoinLobby(int index) {
    if (entered || enter_result.IsActive() || !listed(index)) return;
    const SteamAPICall_t call = SteamMatchmaking()->JoinLobby(lobbies[static_cast<size_t>(index)].id);
    enter_result.Set(call, this, &CLobby::OnLobbyEnter);
}

void CLobby::OnLobbyEnter(LobbyEnter_t*, bool) {
    // A refused join counts as an answer too: the lobby screens then wait for the partner.
    entered = true;
}

void CLobby::LeaveLobby() { SteamMatchmaking()->LeaveLobby(lobby_id); }

void CLobby::LeaveListedLobby(int index) {
    if (!listed(index)) return;
    SteamMatchmaking()->LeaveLobby(lobbies[static_cast<size_t>(index)].id);
}

int CLobby::GetNumLobbyMembers() { return SteamMatchmaking()->GetNumLobbyMembers(lobby_id); }

int CLobby::GetNumListedLobbyMembers(int index) {
    if (!listed(index)) return 0;
    return SteamMatchmaking()->GetNumLobbyMembers(lobbies[static_cast<size_t>(index)].id);
}

CSteamID CLobby::GetSecondMember() { return SteamMatchmaking()->GetLobbyMemberByIndex(lobby_id, 1); }

CSteamID CLobby::GetListedLobbyMember(int index, int member) {
    if (!listed(index)) return CSteamID{};
    return SteamMatchmaking()->GetLobbyMemberByIndex(lobbies[static_cast<size_t>(index)].id, member);
}

void CLobby::OnPersonaStateChange(PersonaStateChange_t*) {}

void CLobby::OnLobbyDataUpdate(LobbyDataUpdate_t*) {}

void CLobby::OnLobbyChatUpdate(LobbyChatUpdate_t*) {}

}  // namespace zv

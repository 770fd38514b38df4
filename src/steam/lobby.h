// `CLobby`: creates, lists, joins and leaves the two-member Steam lobbies through which two
// players find each other. Made once, the first time the update finds Steam running, and kept until
// the program ends.
#pragma once

#include <array>
#include <string>

#include "platform/steam/steam_api.h"

namespace zv {

// One lobby of the last list answer: its id and its "name" lobby data.
struct CLobbyListing {
    CSteamID id;
    std::string name;
};

struct CLobby {
    CLobby();
    CLobby(const CLobby&) = delete;
    CLobby& operator=(const CLobby&) = delete;

    // Kind 0 publishes "new game", kind 1 "continue" as the lobby's "type" (any other kind leaves
    // the type); then creates a public two-member lobby unless one is created or being created.
    void CreateLobby(int kind);
    // Asks for the lobbies of kind 0 ("new game"), 1 ("continue") or any other (every lobby) unless
    // a list has arrived or is being asked for.
    void FindLobbies(int kind);
    // Joins the listed lobby `index` unless a join answer has arrived or is awaited.
    void JoinLobby(int index);
    // Leaves the own lobby.
    void LeaveLobby();
    // Leaves the listed lobby `index`.
    void LeaveListedLobby(int index);
    // Members of the own lobby.
    int GetNumLobbyMembers();
    // Members of the listed lobby `index`.
    int GetNumListedLobbyMembers(int index);
    // The member after the creator in the own lobby: the partner, on the host.
    CSteamID GetSecondMember();
    // Member `member` of the listed lobby `index`.
    CSteamID GetListedLobbyMember(int index, int member);

    // The answers to the three requests.
    void OnLobbyCreated(LobbyCreated_t* answer, bool io_failure);
    void OnLobbyMatchList(LobbyMatchList_t* answer, bool io_failure);
    void OnLobbyEnter(LobbyEnter_t* answer, bool io_failure);
    // Heard and ignored.
    void OnPersonaStateChange(PersonaStateChange_t* change);
    void OnLobbyDataUpdate(LobbyDataUpdate_t* update);
    void OnLobbyChatUpdate(LobbyChatUpdate_t* update);

    CSteamID lobby_id;                         // the lobby this side created (the host's)
    std::array<CLobbyListing, 50> lobbies{};   // the last list answer, in Steam's order
    int lobby_count = 0;                       // valid entries of `lobbies`
    std::string persona_name;                  // own persona name, published as the lobby "name"
    std::string lobby_type;                    // "new game" or "continue", published as "type"
    bool created = false;                      // own lobby created
    bool list_ready = false;                   // a lobby list has arrived
    bool entered = false;                      // a join answer has arrived

    // A request is pending while its call result waits for an answer.
    CCallResult<CLobby, LobbyCreated_t> create_result;
    CCallResult<CLobby, LobbyMatchList_t> list_result;
    CCallResult<CLobby, LobbyEnter_t> enter_result;
};

}  // namespace zv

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

    CSteamID lobby_id;                         // the lobby this side created (the host's)
    std::array<CLobbyListing, 50> lobbies{};   // the last list answer, in Steam's order
    int lobby_count = 0;                       // valid entries of `lobbies`
    std::string persona_name;                  // own persona name, published as the lobby "name"
    std::string lobby_type;                    // "new game" or "continue", published as "type"
    bool created = false;                      // own lobby created
    bool list_ready = false;                   // a lobby list has arrived
    bool entered = false;                      // a join answer has arrived
};

}  // namespace zv

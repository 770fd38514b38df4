#include "steam/lobby.h"

namespace zv {

CLobby::CLobby() {
    // Filled by the lobbies and peer-to-peer sessions pass (the Steam callback registrations).
}

}  // namespace zv

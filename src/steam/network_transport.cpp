#include "steam/network_transport.h"

namespace zv {

CNetworkTransport::CNetworkTransport() {
    // Filled by the lobbies and peer-to-peer sessions pass (the Steam callback registrations).
}

}  // namespace zv

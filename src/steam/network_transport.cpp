/*
 * Steam callbacks bound at construction route session requests, connection failures and overlay
 * changes to handlers that accept the peer at once or set a flag.
 */
#include "steam/network_transport.h"

namespace zv {

CNetworkTransport::CNetworkTransport()
    : session_request_(this, &CNetworkTransport::OnP2PSessionRequest),
      connect_fail_(this, &CNetworkTransport::OnP2PSessionConnectFail),
      overlay_activated_(this, &CNetworkTransport::OnGameOverlayActivated) {}

void CNetworkTransport::OnP2PSessionRequest(P2PSessionRequest_t* request) {
    if (request == nullptr) return;
    SteamNetworking()->AcceptP2PSessionWithUser(request->m_steamIDRemote);
}

void CNetworkTransport::OnP2PSessionConnectFail(P2PSessionConnectFail_t*) { connect_failed = true; }

void CNetworkTransport::OnGameOverlayActivated(GameOverlayActivated_t* overlay) {
    if (overlay == nullptr) return;
    // Steam reports m_bActive as a byte, and any nonzero value counts as open.
    overlay_active = overlay->m_bActive != 0;
}

}  // namespace zv

// `CNetworkTransport`: accepts the Steam peer-to-peer sessions of online play and follows the
// Steam overlay. Made once, the first time the update finds Steam running, and kept until the
// program ends.
#pragma once

#include "platform/steam/steam_api.h"

namespace zv {

struct CNetworkTransport {
    CNetworkTransport();
    CNetworkTransport(const CNetworkTransport&) = delete;
    CNetworkTransport& operator=(const CNetworkTransport&) = delete;

    // Accepts every session request, whoever asks (the back end itself refuses anyone outside the
    // lobby).
    void OnP2PSessionRequest(P2PSessionRequest_t* request);
    void OnP2PSessionConnectFail(P2PSessionConnectFail_t* failure);
    void OnGameOverlayActivated(GameOverlayActivated_t* overlay);

    bool connect_failed = false;  // a peer-to-peer connection failed; nothing reads it
    bool overlay_active = false;  // the Steam overlay is open, as Steam last reported

private:
    CCallback<CNetworkTransport, P2PSessionRequest_t> session_request_;
    CCallback<CNetworkTransport, P2PSessionConnectFail_t> connect_fail_;
    CCallback<CNetworkTransport, GameOverlayActivated_t> overlay_activated_;
};

}  // namespace zv

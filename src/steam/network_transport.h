// `CNetworkTransport`: accepts the Steam peer-to-peer sessions of online play and follows the
// Steam overlay. Made once, the first time the update finds Steam running, and kept until the
// program ends.
#pragma once

namespace zv {

struct CNetworkTransport {
    CNetworkTransport();

    bool connect_failed = false;  // a peer-to-peer connection failed; nothing reads it
    bool overlay_active = false;  // the Steam overlay is open, as Steam last reported
};

}  // namespace zv

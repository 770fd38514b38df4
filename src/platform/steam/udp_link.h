// One non-blocking IPv4 UDP socket: the online back end's only way to the network.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/steam/online_wire.h"

namespace zv {

class UdpLink {
public:
    UdpLink() = default;
    UdpLink(const UdpLink&) = delete;
    UdpLink& operator=(const UdpLink&) = delete;
    ~UdpLink();

    // Binds `bind_ip` on the first free port of port .. port + span - 1 (port 0: any free port).
    // Broadcast sends are allowed only when `broadcast` is set.
    bool open(uint32_t bind_ip, uint16_t port, int span, bool broadcast);
    void close();
    bool is_open() const { return fd_ >= 0; }
    uint16_t port() const { return port_; }

    // The next waiting datagram: its full length (which may exceed `capacity`; only `capacity`
    // bytes are kept), or -1 when nothing waits.
    long receive(uint8_t* buffer, size_t capacity, WireEndpoint& from);
    bool send(const WireEndpoint& to, const uint8_t* data, size_t size);

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

}  // namespace zv

/*
 * Wraps one non-blocking IPv4 UDP socket. open binds it, trying a range of ports, and records the
 * descriptor and the port actually bound. receive and send both fail while the descriptor is -1.
 * close resets both fields and is called by open and the destructor, so reopening first releases
 * the earlier socket. Addresses and ports are passed in host byte order and converted at each
 * system call.
 */
#include "platform/steam/udp_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace zv {

UdpLink::~UdpLink() { close(); }

bool UdpLink::open(uint32_t bind_ip, uint16_t port, int span, bool broadcast) {
    // Drops any socket from an earlier open, so reopening never leaves the old descriptor behind.
    close();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (broadcast) {
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    }
    // Port 0 lets the system choose, so one attempt is enough; a span below 1 still tries the
    // given port once. Port 5000 with span 3 tries 5000, 5001 and 5002.
    const int tries = port == 0 ? 1 : (span < 1 ? 1 : span);
    for (int i = 0; i < tries; ++i) {
        const int candidate = port == 0 ? 0 : port + i;
        // Stops past the 16-bit port range: port 65534 with span 4 tries only 65534 and 65535.
        if (candidate > 65535) break;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(bind_ip);
        addr.sin_port = htons(static_cast<uint16_t>(candidate));
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
            sockaddr_in bound{};
            socklen_t length = sizeof bound;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
            fd_ = fd;
            // Read back from the socket because with port 0 the system picked the number.
            port_ = ntohs(bound.sin_port);
            return true;
        }
    }
    ::close(fd);
    return false;
}

void UdpLink::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    port_ = 0;
}

long UdpLink::receive(uint8_t* buffer, size_t capacity, WireEndpoint& from) {
    if (fd_ < 0) return -1;
    for (;;) {
        sockaddr_in addr{};
        socklen_t length = sizeof addr;
        // MSG_TRUNC makes the result the datagram's full length even when only `capacity` bytes
        // fit.
        const ssize_t got = ::recvfrom(fd_, buffer, capacity, MSG_TRUNC, reinterpret_cast<sockaddr*>(&addr), &length);
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;  // nothing waiting (or an error report of an earlier send: nothing to read)
        }
        // A sender without an IPv4 address is reported as ip 0, port 0.
        from.ip = addr.sin_family == AF_INET ? ntohl(addr.sin_addr.s_addr) : 0;
        from.port = addr.sin_family == AF_INET ? ntohs(addr.sin_port) : 0;
        return static_cast<long>(got);
    }
}

bool UdpLink::send(const WireEndpoint& to, const uint8_t* data, size_t size) {
    // Ip 0 or port 0 is refused, the same pair receive reports for a non-IPv4 sender.
    if (fd_ < 0 || to.ip == 0 || to.port == 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(to.ip);
    addr.sin_port = htons(to.port);
    const ssize_t sent = ::sendto(fd_, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    // A partial send counts as a failure.
    return sent == static_cast<ssize_t>(size);
}

}  // namespace zv

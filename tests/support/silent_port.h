#pragma once

#include <cstdint>

namespace testsupport {

// A UDP socket on the loopback that takes every datagram and answers none:
// an agent that has stopped answering. Being bound, its port draws no ICMP
// error that could end a request's wait early.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    std::uint16_t port() const { return m_port; }
    // The datagrams that arrived since the last call (the requests and
    // their re-sends), taken off the socket.
    int takeDatagrams();

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

} // namespace testsupport

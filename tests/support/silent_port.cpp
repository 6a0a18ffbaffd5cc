#include "support/silent_port.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

SilentPort::SilentPort()
    : m_socket(::socket(AF_INET, SOCK_DGRAM, 0))
{
    EXPECT_GE(m_socket, 0) << "no UDP socket for the silent agent";
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "the silent agent's socket cannot be bound on the loopback";
        return;
    }
    m_port = ntohs(address.sin_port);
}

SilentPort::~SilentPort()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

int SilentPort::takeDatagrams()
{
    int count = 0;
    char buffer[2048];
    while (m_socket >= 0 && ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT) >= 0)
        ++count;
    return count;
}

} // namespace testsupport

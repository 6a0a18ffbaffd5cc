#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "snmp/ip_address.h"

namespace snmp {

class GenAddress;

// The UDP address of an agent: an IPv4 address and a port.
//
// Text form: the host, optionally followed by "/" and the port
// ("192.168.1.10/161"); "host:port" is read as well. The host is an IPv4
// address in dotted form or a host name, which is resolved (IPv4) when the
// address is made. A name that does not resolve gives an invalid address; so
// does, without asking any resolver, a name in the reserved "invalid"
// domain and text that is no host name at all (blanks, empty labels,
// characters other than letters, digits, "-" and "_"). A port that is
// not a decimal number of at most 65535 makes the address invalid too. The
// port is 0 when the text has none.
//
// get_printable() gives the resolved address and the port as "a.b.c.d/port",
// the empty text for an invalid address.
class UdpAddress {
public:
    UdpAddress() = default;
    explicit UdpAddress(std::string_view text);
    UdpAddress(const IpAddress& ip, std::uint16_t port);
    explicit UdpAddress(const GenAddress& address);

    bool valid() const { return m_valid; }
    const IpAddress& get_ip() const { return m_ip; }
    std::uint16_t get_port() const { return m_port; }
    void set_port(std::uint16_t port) { m_port = port; }
    // The host as it was given (name or dotted address).
    const std::string& get_host() const { return m_host; }
    std::string get_printable() const;

    friend bool operator==(const UdpAddress& a, const UdpAddress& b)
    {
        return a.m_valid == b.m_valid && a.m_ip == b.m_ip && a.m_port == b.m_port;
    }

private:
    std::string m_host;
    IpAddress m_ip;
    std::uint16_t m_port = 0;
    bool m_valid = false;
};

// An address given as text whose kind the caller does not need to know. Only
// UDP addresses over IPv4 exist here, so it holds one, read as UdpAddress
// reads text.
class GenAddress {
public:
    GenAddress() = default;
    explicit GenAddress(std::string_view text)
        : m_address(text)
    {
    }
    explicit GenAddress(const UdpAddress& address)
        : m_address(address)
    {
    }

    bool valid() const { return m_address.valid(); }
    const UdpAddress& udp() const { return m_address; }
    std::string get_printable() const { return m_address.get_printable(); }

private:
    UdpAddress m_address;
};

// True when text has the form of a host name: labels of 1 to 63 letters,
// digits, "-" or "_" (not beginning or ending with "-"), separated by single
// dots, at most 253 characters, optionally ending with a dot.
bool isHostNameSyntax(std::string_view text);

} // namespace snmp

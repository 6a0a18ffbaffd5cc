#pragma once

#include <memory>

#include "snmp/address.h"
#include "snmp/octet_str.h"

namespace snmp {

// SNMP versions, numbered as the session settings keep them.
enum snmp_version { version1 = 0, version2c = 1, version3 = 3 };

// Security models of an SNMPv3 target.
inline constexpr int SNMP_SECURITY_MODEL_V1 = 1;
inline constexpr int SNMP_SECURITY_MODEL_V2 = 2;
inline constexpr int SNMP_SECURITY_MODEL_USM = 3;

// Where a request goes and how long it may take: the agent's address, the
// SNMP version, the number of retransmissions after the first send and the
// time to wait for each, in hundredths of a second.
class SnmpTarget {
public:
    virtual ~SnmpTarget() = default;

    virtual std::unique_ptr<SnmpTarget> clone() const = 0;

    // A target is valid when its address is.
    bool valid() const { return m_address.valid(); }

    const UdpAddress& get_address() const { return m_address; }
    void set_address(const UdpAddress& address) { m_address = address; }

    snmp_version get_version() const { return m_version; }
    void set_version(snmp_version version) { m_version = version; }

    // Negative counts are taken as 0.
    int get_retry() const { return m_retries; }
    void set_retry(int retries) { m_retries = retries < 0 ? 0 : retries; }

    unsigned long get_timeout() const { return m_timeout; }
    void set_timeout(unsigned long hundredths) { m_timeout = hundredths; }

protected:
    SnmpTarget(const UdpAddress& address, snmp_version version)
        : m_address(address)
        , m_version(version)
    {
    }
    SnmpTarget(const SnmpTarget&) = default;
    SnmpTarget& operator=(const SnmpTarget&) = default;

private:
    UdpAddress m_address;
    snmp_version m_version;
    int m_retries = 1;
    unsigned long m_timeout = 100;
};

// A community target (SNMPv1, SNMPv2c): gets go with the read community,
// sets with the write community.
class CTarget : public SnmpTarget {
public:
    CTarget()
        : CTarget(UdpAddress())
    {
    }
    explicit CTarget(const UdpAddress& address)
        : SnmpTarget(address, version1)
    {
    }
    CTarget(const UdpAddress& address, const OctetStr& readCommunity, const OctetStr& writeCommunity)
        : SnmpTarget(address, version1)
        , m_readCommunity(readCommunity)
        , m_writeCommunity(writeCommunity)
    {
    }

    std::unique_ptr<SnmpTarget> clone() const override { return std::make_unique<CTarget>(*this); }

    const OctetStr& get_readcommunity() const { return m_readCommunity; }
    void set_readcommunity(const OctetStr& community) { m_readCommunity = community; }
    const OctetStr& get_writecommunity() const { return m_writeCommunity; }
    void set_writecommunity(const OctetStr& community) { m_writeCommunity = community; }

private:
    OctetStr m_readCommunity { "public" };
    OctetStr m_writeCommunity { "public" };
};

// A user target (SNMPv3): the security model and the security name of a
// user registered with usmAddUserName. The security level is the PDU's.
class UTarget : public SnmpTarget {
public:
    UTarget()
        : UTarget(UdpAddress())
    {
    }
    explicit UTarget(const UdpAddress& address)
        : SnmpTarget(address, version3)
    {
    }
    UTarget(
        const UdpAddress& address, const OctetStr& securityName, int securityModel = SNMP_SECURITY_MODEL_USM)
        : SnmpTarget(address, version3)
        , m_securityName(securityName)
        , m_securityModel(securityModel)
    {
    }

    std::unique_ptr<SnmpTarget> clone() const override { return std::make_unique<UTarget>(*this); }

    const OctetStr& get_security_name() const { return m_securityName; }
    void set_security_name(const OctetStr& name) { m_securityName = name; }
    int get_security_model() const { return m_securityModel; }
    void set_security_model(int model) { m_securityModel = model; }

private:
    OctetStr m_securityName;
    int m_securityModel = SNMP_SECURITY_MODEL_USM;
};

} // namespace snmp

#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "snmp/octet_str.h"
#include "snmp/vb.h"

namespace snmp {

// PDU types: the ASN.1 tags of the SNMP operations.
inline constexpr int sNMP_PDU_GET = 0xA0;
inline constexpr int sNMP_PDU_GETNEXT = 0xA1;
inline constexpr int sNMP_PDU_RESPONSE = 0xA2;
inline constexpr int sNMP_PDU_SET = 0xA3;
inline constexpr int sNMP_PDU_GETBULK = 0xA5;
inline constexpr int sNMP_PDU_REPORT = 0xA8;

// SNMPv3 security levels, carried by the PDU.
inline constexpr int SNMP_SECURITY_LEVEL_NOAUTH_NOPRIV = 1;
inline constexpr int SNMP_SECURITY_LEVEL_AUTH_NOPRIV = 2;
inline constexpr int SNMP_SECURITY_LEVEL_AUTH_PRIV = 3;

// One SNMP message body: its varbinds and the fields around them.
//
// A request is built by adding varbinds; the session call sets the type and
// the request ID. When the exchange ends the session fills the same Pdu with
// the outcome: for an answer, the answer's varbinds, error status and error
// index (the status 1..18 of the agent, 0 for none); for a failure of the
// exchange itself (time-out, SNMPv3 report, ...) the varbinds stay as they
// were sent and the error status carries the failure's result number, so a
// reader of the error status never takes a failed exchange for a success.
class Pdu {
public:
    Pdu() = default;
    explicit Pdu(std::vector<Vb> vbs)
        : m_vbs(std::move(vbs))
    {
    }

    Pdu& operator+=(const Vb& vb)
    {
        m_vbs.push_back(vb);
        return *this;
    }

    int get_vb_count() const { return static_cast<int>(m_vbs.size()); }
    // SNMP_CLASS_SUCCESS and the varbind, or SNMP_CLASS_INVALID for an index
    // outside 0..count-1 (the argument is then left alone).
    int get_vb(Vb& vb, int index) const;
    int set_vb(const Vb& vb, int index);
    // No bounds check: callers keep to 0..count-1.
    const Vb& operator[](int index) const { return m_vbs[static_cast<std::size_t>(index)]; }
    Vb& operator[](int index) { return m_vbs[static_cast<std::size_t>(index)]; }
    const std::vector<Vb>& vbs() const { return m_vbs; }
    void set_vblist(std::vector<Vb> vbs) { m_vbs = std::move(vbs); }
    void clear_vbs() { m_vbs.clear(); }

    int get_type() const { return m_type; }
    void set_type(int type) { m_type = type; }

    std::int32_t get_request_id() const { return m_requestId; }
    void set_request_id(std::int32_t id) { m_requestId = id; }

    int get_error_status() const { return m_errorStatus; }
    void set_error_status(int status) { m_errorStatus = status; }
    int get_error_index() const { return m_errorIndex; }
    void set_error_index(int index) { m_errorIndex = index; }

    // The GET-BULK fields: how many leading varbinds get one successor each,
    // and how many successors each of the others gets. Sent only by get_bulk.
    int get_non_repeaters() const { return m_nonRepeaters; }
    void set_non_repeaters(int count) { m_nonRepeaters = count; }
    int get_max_repetitions() const { return m_maxRepetitions; }
    void set_max_repetitions(int count) { m_maxRepetitions = count; }

    int get_security_level() const { return m_securityLevel; }
    void set_security_level(int level) { m_securityLevel = level; }

    const OctetStr& get_context_name() const { return m_contextName; }
    void set_context_name(const OctetStr& name) { m_contextName = name; }
    // Empty: the agent's own engine, as discovered.
    const OctetStr& get_context_engine_id() const { return m_contextEngineId; }
    void set_context_engine_id(const OctetStr& id) { m_contextEngineId = id; }

    friend bool operator==(const Pdu&, const Pdu&) = default;

private:
    std::vector<Vb> m_vbs;
    int m_type = sNMP_PDU_GET;
    std::int32_t m_requestId = 0;
    int m_errorStatus = 0;
    int m_errorIndex = 0;
    int m_nonRepeaters = 0;
    int m_maxRepetitions = 0;
    int m_securityLevel = SNMP_SECURITY_LEVEL_NOAUTH_NOPRIV;
    OctetStr m_contextName;
    OctetStr m_contextEngineId;
};

} // namespace snmp

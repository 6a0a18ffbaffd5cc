#include "snmp/netsnmp_convert.h"

#include "snmp/pdu.h"
#include "snmp/results.h"
#include "snmp/vb.h"

#include <array>
#include <vector>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace snmp {
namespace {

std::vector<oid> toNetSnmpOid(const Oid& value)
{
    return std::vector<oid>(value.subids().begin(), value.subids().end());
}

Oid fromNetSnmpOid(const oid* subids, std::size_t count)
{
    std::vector<std::uint32_t> result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        result.push_back(static_cast<std::uint32_t>(subids[i]));
    return Oid(std::move(result));
}

bool addValue(snmp_pdu& request, const std::vector<oid>& name, const Vb& vb)
{
    const auto add = [&](u_char type, const void* value, std::size_t length) {
        return snmp_pdu_add_variable(&request, name.data(), name.size(), type, value, length) != nullptr;
    };
    // A valid address for values of no octets.
    static const u_char noOctets = 0;

    switch (vb.get_syntax()) {
    case sNMP_SYNTAX_NULL:
        return add(ASN_NULL, nullptr, 0);
    case sNMP_SYNTAX_INT: {
        std::int32_t value = 0;
        if (vb.get_value(value) != SNMP_CLASS_SUCCESS)
            return false;
        const long wide = value;
        return add(ASN_INTEGER, &wide, sizeof wide);
    }
    case sNMP_SYNTAX_CNTR32:
    case sNMP_SYNTAX_GAUGE32:
    case sNMP_SYNTAX_TIMETICKS: {
        std::uint32_t value = 0;
        if (vb.get_value(value) != SNMP_CLASS_SUCCESS)
            return false;
        const u_long wide = value;
        const u_char type = vb.get_syntax() == sNMP_SYNTAX_CNTR32 ? ASN_COUNTER
            : vb.get_syntax() == sNMP_SYNTAX_GAUGE32              ? ASN_GAUGE
                                                                  : ASN_TIMETICKS;
        return add(type, &wide, sizeof wide);
    }
    case sNMP_SYNTAX_CNTR64: {
        Counter64 value;
        if (vb.get_value(value) != SNMP_CLASS_SUCCESS)
            return false;
        counter64 wire {};
        wire.high = value.high();
        wire.low = value.low();
        return add(ASN_COUNTER64, &wire, sizeof wire);
    }
    case sNMP_SYNTAX_OCTETS:
    case sNMP_SYNTAX_BITS:
    case sNMP_SYNTAX_OPAQUE:
    case sNMP_SYNTAX_NSAP: {
        OctetStr value;
        if (vb.get_value(value) != SNMP_CLASS_SUCCESS || !value.valid())
            return false;
        const u_char type = vb.get_syntax() == sNMP_SYNTAX_OPAQUE ? ASN_OPAQUE
            : vb.get_syntax() == sNMP_SYNTAX_NSAP                 ? ASN_NSAP
                                                                  : ASN_OCTET_STR;
        return add(type, value.len() ? value.data() : &noOctets, value.len());
    }
    case sNMP_SYNTAX_OID: {
        Oid value;
        if (vb.get_value(value) != SNMP_CLASS_SUCCESS || !value.valid() || value.len() > MAX_OID_LEN)
            return false;
        const std::vector<oid> wire = toNetSnmpOid(value);
        return add(ASN_OBJECT_ID, wire.data(), wire.size() * sizeof(oid));
    }
    case sNMP_SYNTAX_IPADDR: {
        IpAddress value;
        if (vb.get_value(value) != SNMP_CLASS_SUCCESS || !value.valid())
            return false;
        return add(ASN_IPADDRESS, value.octets().data(), value.octets().size());
    }
    default:
        // The exception values are answers, never values to write.
        return false;
    }
}

Vb opaqueOf(const Oid& name, const variable_list& variable)
{
    Vb vb(name);
    vb.set_syntax(sNMP_SYNTAX_OPAQUE);
    if (variable.val.string && variable.val_len)
        vb.set_value(OctetStr(variable.val.string, variable.val_len));
    return vb;
}

} // namespace

int addVarbinds(snmp_pdu& request, const Pdu& pdu, bool withValues)
{
    for (const Vb& vb : pdu.vbs()) {
        const Oid& name = vb.get_oid();
        if (!name.valid() || name.len() == 0 || name.len() > MAX_OID_LEN)
            return SNMP_CLASS_INVALID_OID;
        const std::vector<oid> wire = toNetSnmpOid(name);
        if (!withValues) {
            if (!snmp_add_null_var(&request, wire.data(), wire.size()))
                return SNMP_CLASS_INVALID_PDU;
            continue;
        }
        if (!addValue(request, wire, vb))
            return SNMP_CLASS_INVALID_PDU;
    }
    return SNMP_CLASS_SUCCESS;
}

Vb vbFromNetSnmp(const variable_list& variable)
{
    const Oid name = fromNetSnmpOid(variable.name, variable.name_length);
    Vb vb(name);
    switch (variable.type) {
    case ASN_NULL:
        break;
    case ASN_INTEGER:
        if (variable.val.integer)
            vb.set_value(static_cast<std::int32_t>(*variable.val.integer));
        break;
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS:
    case ASN_UINTEGER: {
        if (!variable.val.integer)
            break;
        const auto value = static_cast<std::uint32_t>(*variable.val.integer);
        vb.set_syntax(variable.type == ASN_COUNTER ? sNMP_SYNTAX_CNTR32
                : variable.type == ASN_TIMETICKS   ? sNMP_SYNTAX_TIMETICKS
                                                   : sNMP_SYNTAX_GAUGE32);
        vb.set_value(value);
        break;
    }
    case ASN_COUNTER64:
        if (variable.val.counter64)
            vb.set_value(Counter64(static_cast<std::uint32_t>(variable.val.counter64->high),
                static_cast<std::uint32_t>(variable.val.counter64->low)));
        break;
    case ASN_OCTET_STR:
    case ASN_BIT_STR:
    case ASN_OPAQUE:
    case ASN_NSAP:
        vb.set_syntax(variable.type == ASN_BIT_STR ? sNMP_SYNTAX_BITS
                : variable.type == ASN_OPAQUE      ? sNMP_SYNTAX_OPAQUE
                : variable.type == ASN_NSAP        ? sNMP_SYNTAX_NSAP
                                                   : sNMP_SYNTAX_OCTETS);
        vb.set_value(variable.val_len && variable.val.string ? OctetStr(variable.val.string, variable.val_len)
                                                             : OctetStr());
        break;
    case ASN_OBJECT_ID:
        if (variable.val.objid)
            vb.set_value(fromNetSnmpOid(variable.val.objid, variable.val_len / sizeof(oid)));
        break;
    case ASN_IPADDRESS:
        if (variable.val_len != 4 || !variable.val.string)
            return opaqueOf(name, variable);
        vb.set_value(IpAddress(
            variable.val.string[0], variable.val.string[1], variable.val.string[2], variable.val.string[3]));
        break;
    case SNMP_NOSUCHOBJECT:
        vb.set_syntax(sNMP_SYNTAX_NOSUCHOBJECT);
        break;
    case SNMP_NOSUCHINSTANCE:
        vb.set_syntax(sNMP_SYNTAX_NOSUCHINSTANCE);
        break;
    case SNMP_ENDOFMIBVIEW:
        vb.set_syntax(sNMP_SYNTAX_ENDOFMIBVIEW);
        break;
    default:
        return opaqueOf(name, variable);
    }
    return vb;
}

void fillFromAnswer(Pdu& pdu, const snmp_pdu& answer)
{
    std::vector<Vb> vbs;
    for (const variable_list* variable = answer.variables; variable; variable = variable->next_variable)
        vbs.push_back(vbFromNetSnmp(*variable));
    pdu.set_vblist(std::move(vbs));
    pdu.set_type(answer.command);
    pdu.set_request_id(static_cast<std::int32_t>(answer.reqid));
    pdu.set_error_status(static_cast<int>(answer.errstat));
    pdu.set_error_index(static_cast<int>(answer.errindex));
    if (answer.version == SNMP_VERSION_3) {
        pdu.set_security_level(answer.securityLevel);
        pdu.set_context_name(answer.contextName
                ? OctetStr(reinterpret_cast<const std::uint8_t*>(answer.contextName), answer.contextNameLen)
                : OctetStr());
        pdu.set_context_engine_id(answer.contextEngineID
                ? OctetStr(answer.contextEngineID, answer.contextEngineIDLen)
                : OctetStr());
    }
}

int resultFromNetSnmpError(int error)
{
    switch (error) {
    case SNMPERR_SUCCESS:
        return SNMP_CLASS_SUCCESS;
    case SNMPERR_TIMEOUT:
        return SNMP_CLASS_TIMEOUT;
    case SNMPERR_BAD_ADDRESS:
        return SNMP_CLASS_INVALID_ADDRESS;
    case SNMPERR_BAD_LOCPORT:
    case SNMPERR_NO_SOCKET:
    case SNMPERR_BAD_SENDTO:
    case SNMPERR_BAD_RECVFROM:
        return SNMP_CLASS_TL_FAILED;
    case SNMPERR_MALLOC:
        return SNMP_CLASS_RESOURCE_UNAVAIL;
    case SNMPERR_V2_IN_V1:
    case SNMPERR_V1_IN_V2:
        return SNMP_CLASS_INVALID_OPERATION;
    case SNMPERR_BAD_VERSION:
    case SNMPERR_BAD_COMMUNITY:
        return SNMP_CLASS_INVALID_TARGET;
    case SNMPERR_NULL_PDU:
    case SNMPERR_NO_VARS:
    case SNMPERR_UNKNOWN_PDU:
    case SNMPERR_VAR_TYPE:
    case SNMPERR_TOO_LONG:
    case SNMPERR_BAD_ASN1_BUILD:
        return SNMP_CLASS_INVALID_PDU;

    case SNMPERR_UNKNOWN_USER_NAME:
    case SNMPERR_USM_UNKNOWNSECURITYNAME:
    case SNMPERR_BAD_SEC_NAME:
        return SNMPv3_USM_UNKNOWN_SECURITY_NAME;
    case SNMPERR_AUTHENTICATION_FAILURE:
    case SNMPERR_USM_AUTHENTICATIONFAILURE:
        return SNMPv3_USM_AUTHENTICATION_FAILURE;
    case SNMPERR_DECRYPTION_ERR:
    case SNMPERR_USM_DECRYPTIONERROR:
        return SNMPv3_USM_DECRYPTION_ERROR;
    case SNMPERR_UNKNOWN_ENG_ID:
    case SNMPERR_USM_UNKNOWNENGINEID:
        return SNMPv3_USM_UNKNOWN_ENGINEID;
    case SNMPERR_NOT_IN_TIME_WINDOW:
    case SNMPERR_USM_NOTINTIMEWINDOW:
        return SNMPv3_USM_NOT_IN_TIME_WINDOW;
    case SNMPERR_UNSUPPORTED_SEC_LEVEL:
    case SNMPERR_USM_UNSUPPORTEDSECURITYLEVEL:
    case SNMPERR_BAD_SEC_LEVEL:
        return SNMPv3_USM_UNSUPPORTED_SECURITY_LEVEL;
    case SNMPERR_USM_ENCRYPTIONERROR:
        return SNMPv3_USM_ENCRYPTION_ERROR;
    case SNMPERR_USM_PARSEERROR:
        return SNMPv3_USM_PARSE_ERROR;
    case SNMPERR_USM_GENERICERROR:
    case SNMPERR_SC_GENERAL_FAILURE:
    case SNMPERR_SC_NOT_CONFIGURED:
    case SNMPERR_KT_NOT_AVAILABLE:
        return SNMPv3_USM_ERROR;

    case SNMPERR_UNKNOWN_SEC_MODEL:
        return SNMPv3_MP_UNSUPPORTED_SECURITY_MODEL;
    case SNMPERR_INVALID_MSG:
        return SNMPv3_MP_INVALID_MESSAGE;
    case SNMPERR_BAD_ENG_ID:
        return SNMPv3_MP_INVALID_ENGINEID;
    case SNMPERR_BAD_CONTEXT:
        return SNMPv3_MP_UNKNOWN_CONTEXT;
    case SNMPERR_ASN_PARSE_ERR:
    case SNMPERR_BAD_PARSE:
        return SNMPv3_MP_PARSE_ERROR;
    default:
        return SNMP_CLASS_ERROR;
    }
}

int resultFromReport(const snmp_pdu& report)
{
    const variable_list* first = report.variables;
    if (!first)
        return SNMP_CLASS_ERROR;
    const Oid name = fromNetSnmpOid(first->name, first->name_length);

    struct Counter {
        Oid prefix;
        int result;
    };
    static const std::array<Counter, 11> counters { {
        // usmStats
        { Oid { 1, 3, 6, 1, 6, 3, 15, 1, 1, 1 }, SNMPv3_USM_UNSUPPORTED_SECURITY_LEVEL },
        { Oid { 1, 3, 6, 1, 6, 3, 15, 1, 1, 2 }, SNMPv3_USM_NOT_IN_TIME_WINDOW },
        { Oid { 1, 3, 6, 1, 6, 3, 15, 1, 1, 3 }, SNMPv3_USM_UNKNOWN_SECURITY_NAME },
        { Oid { 1, 3, 6, 1, 6, 3, 15, 1, 1, 4 }, SNMPv3_USM_UNKNOWN_ENGINEID },
        { Oid { 1, 3, 6, 1, 6, 3, 15, 1, 1, 5 }, SNMPv3_USM_AUTHENTICATION_FAILURE },
        { Oid { 1, 3, 6, 1, 6, 3, 15, 1, 1, 6 }, SNMPv3_USM_DECRYPTION_ERROR },
        // snmpMPDStats
        { Oid { 1, 3, 6, 1, 6, 3, 11, 2, 1, 1 }, SNMPv3_MP_UNSUPPORTED_SECURITY_MODEL },
        { Oid { 1, 3, 6, 1, 6, 3, 11, 2, 1, 2 }, SNMPv3_MP_INVALID_MESSAGE },
        { Oid { 1, 3, 6, 1, 6, 3, 11, 2, 1, 3 }, SNMPv3_MP_UNKNOWN_PDU_HANDLERS },
        // snmpUnavailableContexts, snmpUnknownContexts
        { Oid { 1, 3, 6, 1, 6, 3, 12, 1, 4 }, SNMPv3_MP_UNAVAILABLE_CONTEXT },
        { Oid { 1, 3, 6, 1, 6, 3, 12, 1, 5 }, SNMPv3_MP_UNKNOWN_CONTEXT },
    } };
    for (const Counter& counter : counters) {
        if (counter.prefix.isPrefixOf(name))
            return counter.result;
    }
    return SNMP_CLASS_ERROR;
}

} // namespace snmp

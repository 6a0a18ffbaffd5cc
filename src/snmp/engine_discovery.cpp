#include "snmp/engine_discovery.h"

#include <cstdlib>
#include <cstring>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/library/snmpusm.h>

namespace snmp {
namespace {

u_char* copyOf(const u_char* octets, std::size_t length)
{
    auto* copy = static_cast<u_char*>(std::malloc(length));
    if (copy)
        std::memcpy(copy, octets, length);
    return copy;
}

// The probe goes out as the empty user, which USM must know (without keys)
// to build the message and to read the report.
bool ensureEmptyUser()
{
    if (usm_get_user(nullptr, 0, ""))
        return true;
    usmUser* user = usm_create_user();
    if (!user)
        return false;
    user->name = strdup("");
    user->secName = strdup("");
    user->authProtocolLen = sizeof usmNoAuthProtocol / sizeof(oid);
    user->authProtocol = snmp_duplicate_objid(usmNoAuthProtocol, user->authProtocolLen);
    user->privProtocolLen = sizeof usmNoPrivProtocol / sizeof(oid);
    user->privProtocol = snmp_duplicate_objid(usmNoPrivProtocol, user->privProtocolLen);
    if (!user->name || !user->secName || !user->authProtocol || !user->privProtocol) {
        usm_free_user(user);
        return false;
    }
    usm_add_user(user);
    return true;
}

} // namespace

snmp_pdu* buildEngineIdProbe()
{
    if (!ensureEmptyUser())
        return nullptr;
    netsnmp_pdu* probe = snmp_pdu_create(SNMP_MSG_GET);
    if (!probe)
        return nullptr;
    probe->version = SNMP_VERSION_3;
    probe->securityName = strdup("");
    probe->securityNameLen = 0;
    probe->securityLevel = SNMP_SEC_LEVEL_NOAUTH;
    probe->securityModel = SNMP_SEC_MODEL_USM;
    if (!probe->securityName) {
        snmp_free_pdu(probe);
        return nullptr;
    }
    return probe;
}

bool adoptDiscoveredEngineId(snmp_session& session, const snmp_pdu& report)
{
    if (report.securityEngineIDLen == 0 || !report.securityEngineID)
        return false;
    u_char* engine = copyOf(report.securityEngineID, report.securityEngineIDLen);
    if (!engine)
        return false;
    std::free(session.securityEngineID);
    session.securityEngineID = engine;
    session.securityEngineIDLen = report.securityEngineIDLen;
    if (session.contextEngineIDLen == 0) {
        u_char* context = copyOf(report.securityEngineID, report.securityEngineIDLen);
        if (!context)
            return false;
        std::free(session.contextEngineID);
        session.contextEngineID = context;
        session.contextEngineIDLen = report.securityEngineIDLen;
    }
    return usm_create_user_from_session(&session) == SNMPERR_SUCCESS;
}

} // namespace snmp

/*
 * Keeps a process-wide table of SNMPv3 users by security name and copies a user's settings into
 * net-snmp sessions. usmAddUserName checks the protocols, derives master keys from the passwords
 * through makeEntry, and stores the entry with a new generation number. It then drops net-snmp's
 * own per-engine copies of that user so that later sessions rebuild them from the new keys.
 * usmUserState reports the status and generation of an entry, and usmFillSession writes its
 * protocols, keys and security level into a session before it is opened.
 */
#include "snmp/usm.h"

#include "snmp/netsnmp_init.h"
#include "snmp/results.h"

#include <algorithm>
#include <map>
#include <vector>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/library/keytools.h>
#include <net-snmp/library/scapi.h>
#include <net-snmp/library/snmpusm.h>
#include <net-snmp/library/transform_oids.h>

namespace snmp {
namespace {

struct ProtocolOid {
    const oid* data = nullptr;
    std::size_t length = 0;
};

// One registration: the values it was made from, kept so that an identical registration can be
// spotted, and its result in status.
struct UserEntry {
    int status = SNMPv3_USM_OK;
    std::uint64_t generation = 0;
    int authProtocol = SNMP_AUTHPROTOCOL_NONE;
    int privProtocol = SNMP_PRIVPROTOCOL_NONE;
    std::string authPassword;
    std::string privPassword;
    // Master keys (Ku), made once per registration; the localised keys are
    // derived from them per agent engine by net-snmp.
    std::vector<u_char> authKey;
    std::vector<u_char> privKey;
};

// A function-local static, so the table exists the first time any function here needs it.
std::map<std::string, UserEntry>& users()
{
    static std::map<std::string, UserEntry> table;
    return table;
}

// Starts counting at 1, so a registered user never has generation 0.
std::uint64_t nextGeneration()
{
    static std::uint64_t generation = 0;
    return ++generation;
}

std::optional<ProtocolOid> authOid(int protocol)
{
    // No authentication has its own fixed OID, and its length is counted in oid elements.
    if (protocol == SNMP_AUTHPROTOCOL_NONE)
        return ProtocolOid { usmNoAuthProtocol, sizeof usmNoAuthProtocol / sizeof(oid) };
    int type = -1;
    switch (protocol) {
    case SNMP_AUTHPROTOCOL_HMACMD5:
        type = NETSNMP_USMAUTH_HMACMD5;
        break;
    case SNMP_AUTHPROTOCOL_HMACSHA:
        type = NETSNMP_USMAUTH_HMACSHA1;
        break;
    case SNMP_AUTHPROTOCOL_HMAC128SHA224:
        type = NETSNMP_USMAUTH_HMAC128SHA224;
        break;
    case SNMP_AUTHPROTOCOL_HMAC192SHA256:
        type = NETSNMP_USMAUTH_HMAC192SHA256;
        break;
    case SNMP_AUTHPROTOCOL_HMAC256SHA384:
        type = NETSNMP_USMAUTH_HMAC256SHA384;
        break;
    case SNMP_AUTHPROTOCOL_HMAC384SHA512:
        type = NETSNMP_USMAUTH_HMAC384SHA512;
        break;
    default:
        return std::nullopt;
    }
    ProtocolOid result;
    result.data = sc_get_auth_oid(type, &result.length);
    // A null OID from the library is reported as an unsupported protocol, just like an unknown
    // code.
    if (!result.data)
        return std::nullopt;
    return result;
}

// The privacy OIDs are those net-snmp's own tools and agent use for the
// same protocol names, so that AES-192 and AES-256 extend their keys the
// way the agent expects.
std::optional<ProtocolOid> privOid(int protocol)
{
    if (protocol == SNMP_PRIVPROTOCOL_NONE)
        return ProtocolOid { usmNoPrivProtocol, sizeof usmNoPrivProtocol / sizeof(oid) };
    int type = -1;
    switch (protocol) {
    case SNMP_PRIVPROTOCOL_DES:
        type = USM_CREATE_USER_PRIV_DES;
        break;
    case SNMP_PRIVPROTOCOL_AES128:
    // 19 is treated the same as SNMP_PRIVPROTOCOL_AES128.
    case 19:
        type = USM_CREATE_USER_PRIV_AES;
        break;
    case SNMP_PRIVPROTOCOL_AES192:
        type = USM_CREATE_USER_PRIV_AES192;
        break;
    case SNMP_PRIVPROTOCOL_AES256:
        type = USM_CREATE_USER_PRIV_AES256;
        break;
    default:
        return std::nullopt;
    }
    ProtocolOid result;
    result.data = sc_get_priv_oid(type, &result.length);
    if (!result.data)
        return std::nullopt;
    return result;
}

// The master key of a password for the authentication protocol's hash;
// empty when the password is too short for one.
std::vector<u_char> masterKey(const ProtocolOid& hash, const std::string& password)
{
    // Passwords shorter than the library minimum give no key, and the callers report that as a
    // failure.
    if (password.size() < USM_LENGTH_P_MIN)
        return {};
    std::vector<u_char> key(USM_AUTH_KU_LEN);
    std::size_t length = key.size();
    // length goes in as the size of the buffer and comes back as the number of bytes written, and
    // the key is cut to that.
    if (generate_Ku(hash.data, static_cast<u_int>(hash.length),
            reinterpret_cast<const u_char*>(password.data()), password.size(), key.data(), &length)
        != SNMPERR_SUCCESS)
        return {};
    key.resize(length);
    return key;
}

// net-snmp keeps one process-wide entry per user and agent engine, made
// from a session's keys the first time the session meets the engine and
// never updated afterwards. A changed user must lose all of them, or the old
// keys would go on being used.
void forgetNetSnmpUser(const std::string& name)
{
    usmUser* user = usm_get_userList();
    while (user) {
        // next is read first because usm_free_user frees the node being left.
        usmUser* next = user->next;
        if (user->name && name == user->name) {
            usm_remove_user(user);
            usm_free_user(user);
        }
        user = next;
    }
}

UserEntry makeEntry(
    int authProtocol, int privProtocol, const std::string& authPassword, const std::string& privPassword)
{
    UserEntry entry;
    entry.authProtocol = authProtocol;
    entry.privProtocol = privProtocol;
    entry.authPassword = authPassword;
    entry.privPassword = privPassword;

    const auto auth = authOid(authProtocol);
    if (!auth) {
        entry.status = SNMPv3_USM_UNSUPPORTED_AUTHPROTOCOL;
        return entry;
    }
    // An unsupported privacy protocol is reported even when authentication is none; in that case
    // no passwords are used.
    if (!privOid(privProtocol)) {
        entry.status = SNMPv3_USM_UNSUPPORTED_PRIVPROTOCOL;
        return entry;
    }
    if (authProtocol == SNMP_AUTHPROTOCOL_NONE)
        return entry;
    entry.authKey = masterKey(*auth, authPassword);
    if (entry.authKey.empty()) {
        entry.status = SNMPv3_USM_AUTHENTICATION_ERROR;
        return entry;
    }
    if (privProtocol != SNMP_PRIVPROTOCOL_NONE) {
        // The privacy key is made with the authentication protocol's hash.
        entry.privKey = masterKey(*auth, privPassword);
        if (entry.privKey.empty())
            entry.status = SNMPv3_USM_ENCRYPTION_ERROR;
    }
    return entry;
}

} // namespace

int usmAddUserName(const OctetStr& securityName, int authProtocol, int privProtocol,
    const OctetStr& authPassword, const OctetStr& privPassword)
{
    if (securityName.len() == 0)
        return SNMPv3_USM_UNKNOWN_SECURITY_NAME;
    if (!ensureNetSnmpInitialised())
        return SNMPv3_USM_ERROR;

    const std::string name = securityName.get_printable();
    const std::string authText = authPassword.get_printable();
    const std::string privText = privPassword.get_printable();

    auto& table = users();
    const auto found = table.find(name);
    // An identical registration returns the stored status and keeps the generation and net-snmp's
    // localised keys, so sessions already made stay in use.
    if (found != table.end()) {
        const UserEntry& old = found->second;
        if (old.authProtocol == authProtocol && old.privProtocol == privProtocol
            && old.authPassword == authText && old.privPassword == privText)
            return old.status;
    }

    UserEntry entry = makeEntry(authProtocol, privProtocol, authText, privText);
    // A changed entry always gets a new generation, also when it failed, so sessions made for the
    // old one are no longer used.
    entry.generation = nextGeneration();
    const int status = entry.status;
    // The entry is stored before net-snmp's copies are removed, so any session made afterwards
    // reads the new keys.
    table[name] = std::move(entry);
    forgetNetSnmpUser(name);
    return status;
}

std::optional<UsmUserState> usmUserState(const std::string& securityName)
{
    const auto found = users().find(securityName);
    if (found == users().end())
        return std::nullopt;
    return UsmUserState { found->second.status, found->second.generation };
}

void usmFillSession(const std::string& securityName, snmp_session& session)
{
    const auto found = users().find(securityName);
    if (found == users().end())
        return;
    const std::string& name = found->first;
    const UserEntry& entry = found->second;

    session.securityModel = SNMP_SEC_MODEL_USM;
    // net-snmp copies what it keeps when the session is opened.
    session.securityName = const_cast<char*>(name.c_str());
    session.securityNameLen = name.size();

    const bool authenticated = entry.authProtocol != SNMP_AUTHPROTOCOL_NONE;
    const bool private_ = authenticated && entry.privProtocol != SNMP_PRIVPROTOCOL_NONE;

    // These lookups are dereferenced unchecked; they succeed for entries whose status is OK,
    // because makeEntry gave every other entry a failure status.
    const ProtocolOid auth = *authOid(authenticated ? entry.authProtocol : SNMP_AUTHPROTOCOL_NONE);
    session.securityAuthProto = const_cast<oid*>(auth.data);
    session.securityAuthProtoLen = auth.length;
    const ProtocolOid priv = *privOid(private_ ? entry.privProtocol : SNMP_PRIVPROTOCOL_NONE);
    session.securityPrivProto = const_cast<oid*>(priv.data);
    session.securityPrivProtoLen = priv.length;

    session.securityAuthKeyLen = 0;
    session.securityPrivKeyLen = 0;
    if (authenticated) {
        std::copy(entry.authKey.begin(), entry.authKey.end(), session.securityAuthKey);
        session.securityAuthKeyLen = entry.authKey.size();
    }
    if (private_) {
        std::copy(entry.privKey.begin(), entry.privKey.end(), session.securityPrivKey);
        session.securityPrivKeyLen = entry.privKey.size();
    }
    // Privacy counts only with authentication, so a user with no authentication gets noAuthNoPriv
    // whatever privacy protocol it was given.
    session.securityLevel = private_ ? SNMP_SEC_LEVEL_AUTHPRIV
        : authenticated              ? SNMP_SEC_LEVEL_AUTHNOPRIV
                                     : SNMP_SEC_LEVEL_NOAUTH;
}

} // namespace snmp

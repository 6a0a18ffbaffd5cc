#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "snmp/octet_str.h"

struct snmp_session;

namespace snmp {

// Authentication protocols of an SNMPv3 user.
inline constexpr int SNMP_AUTHPROTOCOL_NONE = 1;
inline constexpr int SNMP_AUTHPROTOCOL_HMACMD5 = 2;
inline constexpr int SNMP_AUTHPROTOCOL_HMACSHA = 3;
inline constexpr int SNMP_AUTHPROTOCOL_HMAC128SHA224 = 4;
inline constexpr int SNMP_AUTHPROTOCOL_HMAC192SHA256 = 5;
inline constexpr int SNMP_AUTHPROTOCOL_HMAC256SHA384 = 6;
inline constexpr int SNMP_AUTHPROTOCOL_HMAC384SHA512 = 7;

// Privacy protocols of an SNMPv3 user. 3DES and IDEA are named so that
// they can be refused by name; they are not supported. AES-128 is also
// accepted as 19.
inline constexpr int SNMP_PRIVPROTOCOL_NONE = 1;
inline constexpr int SNMP_PRIVPROTOCOL_DES = 2;
inline constexpr int SNMP_PRIVPROTOCOL_3DESEDE = 3;
inline constexpr int SNMP_PRIVPROTOCOL_AES128 = 4;
inline constexpr int SNMP_PRIVPROTOCOL_IDEA = 9;
inline constexpr int SNMP_PRIVPROTOCOL_AES192 = 20;
inline constexpr int SNMP_PRIVPROTOCOL_AES256 = 21;

// Registers an SNMPv3 user of this process, or replaces its entry. Requests
// to a user target with this security name use the protocols and passwords
// registered last: registering a name again with other protocols or
// passwords takes effect for every request sent afterwards, also towards
// agents the user has already talked to (keys localised for them before are
// dropped). Registering the same values again changes nothing and costs
// little, so callers may register before every request.
//
// Returns SNMPv3_USM_OK, or the failure, which is also remembered for the
// name so that its requests fail with it until a good registration:
// SNMPv3_USM_UNSUPPORTED_AUTHPROTOCOL for an authentication protocol
// outside 1..7, SNMPv3_USM_UNSUPPORTED_PRIVPROTOCOL for a privacy protocol
// other than none, DES, AES-128, AES-192 and AES-256,
// SNMPv3_USM_AUTHENTICATION_ERROR for an authentication password from which
// no key can be made (fewer than 8 characters), SNMPv3_USM_ENCRYPTION_ERROR
// for such a privacy password, SNMPv3_USM_UNKNOWN_SECURITY_NAME for an empty
// name. Without authentication the privacy protocol and both passwords are
// not used (a user without authentication has no privacy either).
int usmAddUserName(const OctetStr& securityName, int authProtocol, int privProtocol,
    const OctetStr& authPassword, const OctetStr& privPassword);

// What the session needs to know of a registered user.
struct UsmUserState {
    // SNMPv3_USM_OK, or the failure of the last registration.
    int status = 0;
    // Changes whenever the user's entry changes; sessions made for an older
    // generation are not used any more.
    std::uint64_t generation = 0;
};

// The state of a registered name; nothing for a name never registered.
std::optional<UsmUserState> usmUserState(const std::string& securityName);

// Fills the SNMPv3 user fields of a session about to be opened for a
// registered user in good standing: security model and name, protocols,
// master keys, and as default security level the highest the user has.
void usmFillSession(const std::string& securityName, snmp_session& session);

} // namespace snmp

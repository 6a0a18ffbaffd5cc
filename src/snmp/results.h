#pragma once

// Result numbers of the SNMP layer, in the SNMP++ numbering that the library
// maps to its own error codes and texts. Values the layer never produces are
// kept too, so the mapping covers every number a result can carry.

namespace snmp {

// Class results of the session and its requests.
inline constexpr int SNMP_CLASS_SUCCESS = 0;
inline constexpr int SNMP_CLASS_ERROR = -1;
inline constexpr int SNMP_CLASS_RESOURCE_UNAVAIL = -2;
inline constexpr int SNMP_CLASS_INTERNAL_ERROR = -3;
inline constexpr int SNMP_CLASS_UNSUPPORTED = -4;
inline constexpr int SNMP_CLASS_TIMEOUT = -5;
inline constexpr int SNMP_CLASS_ASYNC_RESPONSE = -6;
inline constexpr int SNMP_CLASS_NOTIFICATION = -7;
inline constexpr int SNMP_CLASS_SESSION_DESTROYED = -8;
// -9 is not used by any class result.
inline constexpr int SNMP_CLASS_INVALID = -10;
inline constexpr int SNMP_CLASS_INVALID_PDU = -11;
inline constexpr int SNMP_CLASS_INVALID_TARGET = -12;
inline constexpr int SNMP_CLASS_INVALID_CALLBACK = -13;
inline constexpr int SNMP_CLASS_INVALID_REQID = -14;
inline constexpr int SNMP_CLASS_INVALID_NOTIFYID = -15;
inline constexpr int SNMP_CLASS_INVALID_OPERATION = -16;
inline constexpr int SNMP_CLASS_INVALID_OID = -17;
inline constexpr int SNMP_CLASS_INVALID_ADDRESS = -18;
inline constexpr int SNMP_CLASS_ERR_STATUS_SET = -19;
inline constexpr int SNMP_CLASS_TL_UNSUPPORTED = -20;
inline constexpr int SNMP_CLASS_TL_IN_USE = -21;
inline constexpr int SNMP_CLASS_TL_FAILED = -22;
inline constexpr int SNMP_CLASS_SHUTDOWN = -23;

// User-based security model.
inline constexpr int SNMPv3_USM_OK = 1400;
inline constexpr int SNMPv3_USM_ERROR = 1401;
inline constexpr int SNMPv3_USM_CONFIGFILE_WRITE_ERROR = 1402;
inline constexpr int SNMPv3_USM_UNSUPPORTED_SECURITY_LEVEL = 1403;
inline constexpr int SNMPv3_USM_UNKNOWN_SECURITY_NAME = 1404;
inline constexpr int SNMPv3_USM_ENCRYPTION_ERROR = 1405;
inline constexpr int SNMPv3_USM_DECRYPTION_ERROR = 1406;
inline constexpr int SNMPv3_USM_AUTHENTICATION_ERROR = 1407;
inline constexpr int SNMPv3_USM_AUTHENTICATION_FAILURE = 1408;
inline constexpr int SNMPv3_USM_PARSE_ERROR = 1409;
inline constexpr int SNMPv3_USM_UNKNOWN_ENGINEID = 1410;
inline constexpr int SNMPv3_USM_NOT_IN_TIME_WINDOW = 1411;
inline constexpr int SNMPv3_USM_UNSUPPORTED_AUTHPROTOCOL = 1412;
inline constexpr int SNMPv3_USM_UNSUPPORTED_PRIVPROTOCOL = 1413;
inline constexpr int SNMPv3_USM_ADDRESS_ERROR = 1414;

// SNMPv3 message processing.
inline constexpr int SNMPv3_MP_OK = -1401;
inline constexpr int SNMPv3_MP_UNSUPPORTED_SECURITY_MODEL = -1402;
inline constexpr int SNMPv3_MP_NOT_IN_TIME_WINDOW = -1403;
inline constexpr int SNMPv3_MP_DOUBLED_MESSAGE = -1404;
inline constexpr int SNMPv3_MP_INVALID_MESSAGE = -1405;
inline constexpr int SNMPv3_MP_INVALID_ENGINEID = -1406;
inline constexpr int SNMPv3_MP_NOT_INITIALIZED = -1407;
inline constexpr int SNMPv3_MP_PARSE_ERROR = -1408;
inline constexpr int SNMPv3_MP_UNKNOWN_MSGID = -1409;
inline constexpr int SNMPv3_MP_MATCH_ERROR = -1410;
inline constexpr int SNMPv3_MP_COMMUNITY_ERROR = -1411;
inline constexpr int SNMPv3_MP_WRONG_USER_NAME = -1412;
inline constexpr int SNMPv3_MP_BUILD_ERROR = -1413;
inline constexpr int SNMPv3_MP_USM_ERROR = -1414;
inline constexpr int SNMPv3_MP_UNKNOWN_PDU_HANDLERS = -1415;
inline constexpr int SNMPv3_MP_UNAVAILABLE_CONTEXT = -1416;
inline constexpr int SNMPv3_MP_UNKNOWN_CONTEXT = -1417;
inline constexpr int SNMPv3_MP_REPORT_SENT = -1418;

} // namespace snmp

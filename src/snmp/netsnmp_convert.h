#pragma once

// Conversions between the layer's values and net-snmp's structures. Only
// the session's implementation uses them; the net-snmp types are merely
// named here so that this header includes nothing of net-snmp.

struct variable_list;
struct snmp_pdu;

namespace snmp {

class Pdu;
class Vb;

// Adds the varbinds of pdu to a net-snmp request, in order. Without values
// every varbind goes with a NULL value (get and get-next ask for the value).
// With values, BITS go as an OCTET STRING, as SNMPv2 encodes them. Returns
// SNMP_CLASS_SUCCESS; SNMP_CLASS_INVALID_OID for an OID that is invalid,
// empty or longer than 128 sub-identifiers; SNMP_CLASS_INVALID_PDU for a
// value that is invalid or cannot be sent (an exception value).
int addVarbinds(snmp_pdu& request, const Pdu& pdu, bool withValues);

// One received varbind. A value type the layer does not know becomes an
// Opaque value holding the received octets.
Vb vbFromNetSnmp(const variable_list& variable);

// Copies an answer into pdu: its type, request ID, error status and index,
// varbinds, security level and context.
void fillFromAnswer(Pdu& pdu, const snmp_pdu& answer);

// The result number for net-snmp's error code (SNMPERR_*): time-out, the
// SNMPv3 security and message-processing failures, transport and address
// failures; SNMP_CLASS_ERROR for anything without a closer number.
int resultFromNetSnmpError(int error);

// The result number for a report PDU, from the statistics object its first
// varbind names (usmStats, snmpMPDStats, the context counters);
// SNMP_CLASS_ERROR for a report of anything else.
int resultFromReport(const snmp_pdu& report);

} // namespace snmp

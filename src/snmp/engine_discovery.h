#pragma once

// How a session learns an SNMPv3 agent's engine ID without waiting for it.
// net-snmp only knows a discovery that blocks until the agent answers or the
// time-out; the session instead sends the same probe as any other request
// and adopts the engine ID when the agent's report comes in through the
// usual event processing. The net-snmp types are merely named here.

struct snmp_pdu;
struct snmp_session;

namespace snmp {

// The probe every SNMPv3 agent answers with an unknownEngineID report that
// carries its engine ID: a get without varbinds from the empty user at
// noAuthNoPriv. nullptr when it cannot be made. The caller owns it until it
// is handed to net-snmp.
snmp_pdu* buildEngineIdProbe();

// Takes the engine ID from the report that answered the probe into the
// session (also as its context engine ID when it has none) and localises the
// session user's keys for that engine, as net-snmp does after its own
// discovery. False when the report carries no engine ID or the user's entry
// cannot be made.
bool adoptDiscoveredEngineId(snmp_session& session, const snmp_pdu& report);

} // namespace snmp

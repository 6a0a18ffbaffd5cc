/*
 * Starts a request from a snapshot of the global QvSNMPSettings and provides three helpers over
 * its variable list. These are the implied-length test for the last key, the joining of the key
 * encodings into a row instance, and the test a get-next walk uses to see that it has left the
 * column it reads.
 */
#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvSNMPRequestPrivate.h"

#include "snmplib/QvSession.h"

#include "snmp/oid.h"
#include "snmp/target.h"

QvSNMPRequest::QvSNMPRequest()
    : Timeout(QvSNMPSettings.Timeout)
    , Retries(QvSNMPSettings.Retries)
    , Address(QvSNMPSettings.AgentAddress)
    , Port(QvSNMPSettings.AgentPort)
    , ContextEngineId(QvSNMPSettings.ContextEngineID)
    , ContextName(QvSNMPSettings.ContextName)
    , Version(QvSNMPSettings.Version)
    , ReadCommunity(QvSNMPSettings.ReadCommunity)
    , WriteCommunity(QvSNMPSettings.WriteCommunity)
    , SecurityModel(QvSNMPSettings.SecurityModel)
    , SecurityLevel(QvSNMPSettings.SecurityLevel)
    , SecurityName(QvSNMPSettings.SecurityName)
    , AuthPassword(QvSNMPSettings.AuthPassword)
    , PrivPassword(QvSNMPSettings.PrivPassword)
    , AuthProtocol(QvSNMPSettings.AuthProtocol)
    , PrivProtocol(QvSNMPSettings.PrivProtocol)
    , MaxRepetitions(QvSNMPSettings.MaxRepetitions)
    , m_self(std::make_shared<QvSNMPRequest*>(this))
{
}

bool QvSNMPRequest::IsLastImpliedKey(int k) const
{
    // A single key is never treated as implied-last: with KeyCount 2, key 1 carrying the implied
    // bit gives true, while with KeyCount 1 the result is false.
    return k == VarList.KeyCount - 1 && VarList.KeyCount != 1 && VarList.IsImplied(k);
}

std::string QvSNMPRequest::EncodeInstance() const
{
    std::string instance;
    // Bounding the loop by Count() as well keeps a KeyCount larger than the list from indexing
    // past its end.
    for (int k = 0; k < VarList.KeyCount && k < VarList.Count(); ++k) {
        const std::string part = EncodeIndex(k);
        if (part.empty())
            continue;
        if (!instance.empty())
            instance += '.';
        instance += part;
    }
    return instance;
}

bool QvSNMPRequest::IsEndOfColumn(
    const std::string& columnOid, const std::string& lastOid, const std::string& receivedOid) const
{
    if (!VarList.IsTable())
        return false;
    const snmp::Oid column(columnOid);
    const snmp::Oid received(receivedOid);
    // Compared as OIDs, not as texts: column 1.2 does not run into 1.20.
    if (!column.isPrefixOf(received) || received.len() <= column.len())
        return true;
    // For the first answer of a column, lying inside the column is enough.
    if (lastOid.empty())
        return false;
    // Received must be strictly greater than the last OID, so an agent returning the same OID
    // again also ends the walk.
    return !(received > snmp::Oid(lastOid));
}

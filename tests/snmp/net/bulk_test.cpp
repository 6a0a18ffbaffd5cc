// GET-BULK against the simulator, synchronous and asynchronous.

#include "net_fixture.h"

#include "snmp/syntax.h"

using namespace snmp;
using namespace nettest;

namespace {

// The disk table's columns 2 and 3, from their starts: the answer holds the
// repetitions one after the other, each with one varbind a column.
std::vector<std::string> ExpectedOids(int repetitions)
{
    // For 2 repetitions the list is .3.1.2.1, .3.1.3.1, .3.1.2.2, .3.1.3.2 below kBase.
    std::vector<std::string> oids;
    for (int row = 1; row <= repetitions; ++row)
        for (int column : { 2, 3 })
            oids.push_back(kBase + ".3.1." + std::to_string(column) + "." + std::to_string(row));
    return oids;
}

// Printable OIDs of the varbinds in order, so that whole answers compare as lists.
std::vector<std::string> OidsOf(const Pdu& pdu)
{
    std::vector<std::string> oids;
    for (const Vb& vb : pdu.vbs())
        oids.push_back(vb.get_oid().get_printable());
    return oids;
}

TEST(BulkExchange, RepetitionsComeColumnByColumnInBothWays)
{
    REQUIRE_AGENT();
    Session session;
    Pdu pdu = pduFor({ kBase + ".3.1.2", kBase + ".3.1.3" });
    // After the target come non-repeaters 0 and max repetitions 3: both varbinds repeat three
    // times, giving six varbinds.
    ASSERT_EQ(session.snmp.get_bulk(pdu, communityTarget(version2c), 0, 3), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(pdu.get_error_status(), 0);
    EXPECT_EQ(OidsOf(pdu), ExpectedOids(3));

    Outcome outcome;
    Pdu async = pduFor({ kBase + ".3.1.2", kBase + ".3.1.3" });
    ASSERT_EQ(
        session.snmp.get_bulk(async, communityTarget(version2c), 0, 2, record, &outcome), SNMP_CLASS_SUCCESS);
    ASSERT_TRUE(processUntilCalled(session.snmp, outcome));
    EXPECT_EQ(outcome.reason, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(OidsOf(outcome.pdu), ExpectedOids(2));

    // A non-repeater gets its one successor ahead of the repetitions.
    Pdu mixed = pduFor({ kBase + ".1", kBase + ".3.1.2", kBase + ".3.1.3" });
    // With one non-repeater, kBase.1 gets its single successor kAgentVersionOid, and the other two
    // varbinds repeat once.
    ASSERT_EQ(session.snmp.get_bulk(mixed, communityTarget(version2c), 1, 1), SNMP_CLASS_SUCCESS);
    std::vector<std::string> expected = { kAgentVersionOid };
    for (const std::string& oid : ExpectedOids(1))
        expected.push_back(oid);
    EXPECT_EQ(OidsOf(mixed), expected);
}

TEST(BulkExchange, SnmpV1AndNegativeCountsAreRefusedBeforeSending)
{
    REQUIRE_AGENT();
    Session session;
    Pdu v1 = pduFor({ kBase + ".3.1.2" });
    // SNMPv1 has no GET-BULK; the refusal is also written into the PDU's error status.
    EXPECT_EQ(session.snmp.get_bulk(v1, communityTarget(version1), 0, 5), SNMP_CLASS_INVALID_OPERATION);
    EXPECT_EQ(v1.get_error_status(), SNMP_CLASS_INVALID_OPERATION);
    Outcome outcome;
    EXPECT_EQ(session.snmp.get_bulk(v1, communityTarget(version1), 0, 5, record, &outcome),
        SNMP_CLASS_INVALID_OPERATION);
    Pdu negative = pduFor({ kBase + ".3.1.2" });
    // A negative max repetitions makes the PDU invalid, so it is refused before sending.
    EXPECT_EQ(session.snmp.get_bulk(negative, communityTarget(version2c), 0, -1), SNMP_CLASS_INVALID_PDU);
    // The refused asynchronous call never ran its callback.
    EXPECT_EQ(outcome.calls, 0);
}

} // namespace

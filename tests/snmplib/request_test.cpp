/*
 * Checks three things about QvSNMPRequest: that construction copies the global QvSNMPSettings and
 * sets its own starting values, how ContextEngineIdOctets decides between hex digits and plain
 * text, and how IsEndOfColumn decides that a walk has left a table column. UseVars builds the
 * variable list, and its item type decides whether IsEndOfColumn applies at all.
 */
#include "request_fixture.h"

#include "snmplib/QvSession.h"

#include <gtest/gtest.h>

namespace {

using namespace conversions;

TEST(QvSNMPRequest, ConstructionCopiesTheSessionSettings)
{
    // The global is saved and restored so later tests see it unchanged. Changing AgentAddress
    // after construction shows the request keeps its own copy.
    const QvSessionSettings saved = QvSNMPSettings;
    QvSNMPSettings = QvSessionSettings {};
    QvSNMPSettings.AgentAddress = "192.0.2.7";
    QvSNMPSettings.AgentPort = 1161;
    QvSNMPSettings.ContextEngineID = "engine";
    QvSNMPSettings.ContextName = "context";
    QvSNMPSettings.Version = 3;
    QvSNMPSettings.ReadCommunity = "r";
    QvSNMPSettings.WriteCommunity = "w";
    QvSNMPSettings.SecurityModel = 3;
    QvSNMPSettings.SecurityLevel = 2;
    QvSNMPSettings.SecurityName = "user";
    QvSNMPSettings.AuthPassword = "auth";
    QvSNMPSettings.PrivPassword = "priv";
    QvSNMPSettings.AuthProtocol = 3;
    QvSNMPSettings.PrivProtocol = 2;
    QvSNMPSettings.Timeout = 250;

    QvSNMPRequest request;
    QvSNMPSettings.AgentAddress = "changed later";
    QvSNMPSettings = saved;

    EXPECT_EQ(request.Address, "192.0.2.7");
    EXPECT_EQ(request.Port, 1161);
    EXPECT_EQ(request.ContextEngineId, "engine");
    EXPECT_EQ(request.ContextName, "context");
    EXPECT_EQ(request.Version, 3);
    EXPECT_EQ(request.ReadCommunity, "r");
    EXPECT_EQ(request.WriteCommunity, "w");
    EXPECT_EQ(request.SecurityModel, 3);
    EXPECT_EQ(request.SecurityLevel, 2);
    EXPECT_EQ(request.SecurityName, "user");
    EXPECT_EQ(request.AuthPassword, "auth");
    EXPECT_EQ(request.PrivPassword, "priv");
    EXPECT_EQ(request.AuthProtocol, 3);
    EXPECT_EQ(request.PrivProtocol, 2);
    EXPECT_EQ(request.Timeout, 250u);
    // These fields do not come from the settings; they are the request's own starting values.
    EXPECT_EQ(request.Retries, 1);
    EXPECT_EQ(request.UseGetNext, 0);
    EXPECT_EQ(request.Active, 1);
    EXPECT_EQ(request.Pending, 0);
    EXPECT_EQ(request.ErrorCount, 0u);
    EXPECT_EQ(request.ErrorCallback, nullptr);
    EXPECT_EQ(request.VarList.Count(), 0);
    EXPECT_EQ(request.RowCondition, "");
}

TEST(QvSNMPRequest, ContextEngineIdOfHexDigitsIsThoseOctets)
{
    // Text is converted only when it is an even number of hex digits, in either letter case,
    // giving 5 to 32 octets. Spaces, a 0x prefix, an odd count or a length outside that range mean
    // the text is sent as it is.
    const struct {
        const char* text;
        std::string sent;
    } cases[] = {
        { "", "" },
        { "8000000001", std::string("\x80\0\0\0\x01", 5) }, // 5 octets, the fewest
        { "800000000102030405060708090a0b0c0D0e0F101112131415161718191a1b1c",
          std::string("\x80\0\0\0\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11"
                      "\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c", 32) }, // 32 octets, the most
        { "80000000", "80000000" }, // 4 octets: too few
        { "800000000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d", "800000000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d" },
        { "800000000", "800000000" }, // an odd number of digits
        { "80 00 00 00 01", "80 00 00 00 01" },
        { "0x8000000001", "0x8000000001" },
        { "engine-one", "engine-one" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QvSNMPRequest::ContextEngineIdOctets(c.text), c.sent) << c.text;
}

TEST(IsEndOfColumn, TableColumnEndsWhenTheAnswerLeavesItOrGoesBack)
{
    QvSNMPRequest request;
    UseVars(request, { { SYNTAX_INTEGER, ACCESS_NOTACCESS } }, MVT_FMV, 1);
    const std::string column = "1.3.6.1.2";
    struct Case {
        const char* last;
        const char* received;
        bool ended;
    };
    // A reply ends the column unless it lies strictly under the column, compared by whole
    // sub-identifiers. With a previous OID, the reply must also come after it numerically: 10
    // follows 9, and a longer OID with the same prefix counts as later.
    const Case cases[] = {
        { "", "1.3.6.1.2.5", false },
        { "", "1.3.6.1.2.5.1", false },
        { "", "1.3.6.1.20.1", true }, // shares the text, not the column
        { "", "1.3.6.1.2", true },
        { "", "1.3.6.1.3.1", true },
        { "", "1.3.6.1", true },
        { "", "", true },
        { "1.3.6.1.2.9", "1.3.6.1.2.10", false }, // compared as numbers, not texts
        { "1.3.6.1.2.5", "1.3.6.1.2.5", true }, // the same answer again
        { "1.3.6.1.2.5", "1.3.6.1.2.4", true }, // out of order
        { "1.3.6.1.2.5", "1.3.6.1.2.5.0", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(request.IsEndOfColumn(column, c.last, c.received), c.ended)
            << "last " << c.last << " received " << c.received;

    // MVT_UMV is also a table item type, so leaving the column ends it here too.
    UseVars(request, { { SYNTAX_INTEGER, ACCESS_NOTACCESS } }, MVT_UMV, 1);
    EXPECT_TRUE(request.IsEndOfColumn(column, "", "1.3.6.1.3"));
}

TEST(IsEndOfColumn, ScalarAndRowListsNeverEnd)
{
    QvSNMPRequest request;
    // Non-table item types walk no column, so neither a reply outside it nor a repeated one ends
    // them.
    for (const std::uint8_t itemType : { SVT_SV, MVT_SV }) {
        UseVars(request, { { SYNTAX_INTEGER } }, itemType, 0);
        EXPECT_FALSE(request.IsEndOfColumn("1.3.6.1.2", "1.3.6.1.2.5", "1.3.6.1.3"));
        EXPECT_FALSE(request.IsEndOfColumn("1.3.6.1.2", "1.3.6.1.2.5", "1.3.6.1.2.5"));
    }
}

} // namespace

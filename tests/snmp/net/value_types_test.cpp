/*
 * Starts a simulated agent of its own from a data file holding one writable object per value type.
 * It checks that a get returns each syntax and printable value unchanged, and that seven of the
 * objects, once set, read back as they were sent. SetUpTestSuite creates the agent and its
 * temporary directory once; TearDownTestSuite deletes them, so both tests share them.
 */
#include "net_fixture.h"

#include "support/temp_dir.h"

using namespace snmp;
using namespace nettest;

namespace {

// Object n of the eight sits at kTypes.n.0.
const std::string kTypes = "1.3.6.1.4.1.64999.1";

// An agent of its own with one object of every value type, all writable.
class ValueTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new testsupport::TempDir;
        // One line per object with OID, type and value; most values sit at an edge of their type,
        // such as INTEGER at -2147483648 and COUNTER64 at 18446744073709551615.
        const auto data = s_dir->write("types.txt",
            "@writable " + kTypes + "\n" + kTypes + ".1.0 INTEGER -2147483648\n" + kTypes
                + ".2.0 OCTET 00 01 ff\n" + kTypes + ".3.0 OID 1.3.6.1.4.1.64999.7\n" + kTypes
                + ".4.0 IPADDRESS 192.168.1.10\n" + kTypes + ".5.0 COUNTER 4294967295\n" + kTypes
                + ".6.0 GAUGE 123456\n" + kTypes + ".7.0 TIMETICKS 9378405\n" + kTypes
                + ".8.0 COUNTER64 18446744073709551615\n");
        // A failed start is not fatal here; each test asserts running() first so that startError
        // appears in the failure.
        s_agent = new testsupport::SimAgent(data.string());
    }
    static void TearDownTestSuite()
    {
        // The agent goes before the directory that holds its data file.
        delete s_agent;
        delete s_dir;
    }

    static CTarget target()
    {
        CTarget result(
            UdpAddress(IpAddress(127, 0, 0, 1), s_agent->port()), OctetStr("kivrel"), OctetStr("mordane"));
        result.set_version(version2c);
        return result;
    }

    static Pdu all()
    {
        Pdu pdu;
        // Objects are requested in order, so pdu[i] holds object i + 1.
        for (int i = 1; i <= 8; ++i)
            pdu += Vb(Oid(kTypes + "." + std::to_string(i) + ".0"));
        return pdu;
    }

    static testsupport::TempDir* s_dir;
    static testsupport::SimAgent* s_agent;
};

testsupport::TempDir* ValueTypes::s_dir = nullptr;
testsupport::SimAgent* ValueTypes::s_agent = nullptr;

TEST_F(ValueTypes, AnswersKeepTheirSyntaxAndValue)
{
    ASSERT_TRUE(s_agent->running()) << s_agent->startError();
    Session session;
    Pdu pdu = all();
    ASSERT_EQ(session.snmp.get(pdu, target()), SNMP_CLASS_SUCCESS);
    ASSERT_EQ(pdu.get_vb_count(), 8);

    struct Expected {
        SyntaxCode syntax;
        const char* printable;
    };
    // Timeticks print as days and clock time: 9378405 hundredths is 86400 s plus 7384.05 s, which
    // is 2 h, 3 min and 4.05 s, giving "1 days 2:03:04.05".
    const Expected expected[] = {
        { sNMP_SYNTAX_INT, "-2147483648" },
        { sNMP_SYNTAX_OCTETS, "\x00\x01\xff" },
        { sNMP_SYNTAX_OID, "1.3.6.1.4.1.64999.7" },
        { sNMP_SYNTAX_IPADDR, "192.168.1.10" },
        { sNMP_SYNTAX_CNTR32, "4294967295" },
        { sNMP_SYNTAX_GAUGE32, "123456" },
        { sNMP_SYNTAX_TIMETICKS, "1 days 2:03:04.05" },
        { sNMP_SYNTAX_CNTR64, "18446744073709551615" },
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pdu[i].get_syntax(), expected[i].syntax);
        // The octet value holds a zero byte and the const char* constructor would stop there, so
        // the three bytes are given with their length.
        const std::string printable
            = i == 1 ? std::string("\x00\x01\xff", 3) : std::string(expected[i].printable);
        EXPECT_EQ(text(pdu[i]), printable);
    }
}

TEST_F(ValueTypes, SetsSendEachSyntaxAsItIs)
{
    ASSERT_TRUE(s_agent->running()) << s_agent->startError();
    Session session;
    std::vector<Vb> values;
    // The syntax is set explicitly on each Vb, so the two std::uint32_t values go out as Counter32
    // and Gauge32 respectively.
    const auto add = [&](int object, auto value, SyntaxCode syntax) {
        Vb vb(Oid(kTypes + "." + std::to_string(object) + ".0"));
        vb.set_syntax(syntax);
        vb.set_value(value);
        values.push_back(vb);
    };
    add(1, std::int32_t { 2147483647 }, sNMP_SYNTAX_INT);
    add(2, OctetStr::from_hex_string("FE 00 7F"), sNMP_SYNTAX_OCTETS);
    add(3, Oid("1.3.6.1.2.1.1.1.0"), sNMP_SYNTAX_OID);
    add(4, IpAddress(10, 0, 0, 254), sNMP_SYNTAX_IPADDR);
    add(5, std::uint32_t { 17 }, sNMP_SYNTAX_CNTR32);
    add(6, std::uint32_t { 4294967295u }, sNMP_SYNTAX_GAUGE32);
    add(7, TimeTicks(1), sNMP_SYNTAX_TIMETICKS);
    // Object 8, the Counter64, is not set, so the read-back below checks only the first seven.
    Pdu set(values);
    ASSERT_EQ(session.snmp.set(set, target()), SNMP_CLASS_SUCCESS);
    // A zero error status means the agent took every varbind; otherwise the error index names the
    // one it refused.
    ASSERT_EQ(set.get_error_status(), 0) << "index " << set.get_error_index();

    Pdu back = all();
    ASSERT_EQ(session.snmp.get(back, target()), SNMP_CLASS_SUCCESS);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(back[i].get_syntax(), values[static_cast<std::size_t>(i)].get_syntax());
        // Compared with what was sent, not with fixed strings, so each printable value must
        // survive the round trip.
        EXPECT_EQ(text(back[i]), text(values[static_cast<std::size_t>(i)]));
    }
}

} // namespace

/*
 * Tests the message tables that give SNMP results and library codes their texts. Seven tables
 * start with compiled-in texts; QvLoadMessageFile replaces one table's texts with the non-blank
 * lines of a file, and indexes past the loaded lines fall back to the built-in texts.
 * QvMapSnmpResult turns an SNMP result into a library code and text, and QvRaise throws a
 * platform::Exception carrying the text and code. The fixture resets every table before and after
 * each test, because loaded texts stay in these shared tables across tests.
 */
#include "snmplib/QvMessages.h"

#include "platform/exception.h"
#include "snmp/results.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::TempDir;

namespace {

// Each table a test may load into; resetAll must cover all of them, or texts loaded by one test
// would leak into the next.
QvMessageTable* const AllTables[] = {
    &QvSnmpErrorMessages, &QvSnmpV3Messages, &QvSnmpUsmMessages, &QvSnmpClassMessages,
    &QvLibraryMessages,   &QvLogFormats,     &QvConstraintMessages,
};

// Every test starts from, and leaves behind, the compiled-in texts.
class Messages : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll()
    {
        for (QvMessageTable* table : AllTables)
            table->Reset();
    }

    // Scratch directory for the message files each test writes.
    TempDir m_dir;
};

TEST_F(Messages, BuiltInTablesHaveTheirSizesAndFormats)
{
    // Built-in counts per table; a text added to or removed from any table changes these.
    EXPECT_EQ(QvSnmpErrorMessages.BuiltInCount(), 18);
    EXPECT_EQ(QvSnmpV3Messages.BuiltInCount(), 17);
    EXPECT_EQ(QvSnmpUsmMessages.BuiltInCount(), 14);
    EXPECT_EQ(QvSnmpClassMessages.BuiltInCount(), 23);
    EXPECT_EQ(QvLibraryMessages.BuiltInCount(), 29);
    EXPECT_EQ(QvLogFormats.BuiltInCount(), 2);
    EXPECT_EQ(QvConstraintMessages.BuiltInCount(), 26);

    EXPECT_EQ(QvLogFormats.Text(0), "Get: [ERROR] Request:[VARLIST]. Receive at [TIME].");
    EXPECT_EQ(QvLogFormats.Text(1), "Set: [ERROR] Request:[VARLIST]. Receive at [TIME].");
    EXPECT_EQ(QvSnmpClassMessages.Text(19), "(SNMP Class) Transport is not supported!");

    // Every constraint text starts with one space followed by text, and only texts 9 to 11 span
    // two lines.
    for (int i = 0; i < QvConstraintMessages.BuiltInCount(); ++i) {
        const std::string text = QvConstraintText(i);
        ASSERT_GE(text.size(), 2u) << i;
        EXPECT_EQ(text[0], ' ') << i;
        EXPECT_NE(text[1], ' ') << i;
        EXPECT_EQ(text.find('\n') != std::string::npos, i >= 9 && i <= 11) << i;
    }
    EXPECT_EQ(QvConstraintText(11),
              " Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
              "Here,each number is between [MIN] and [MAX]!");
    // Index 26 equals the count, so it and -1 both lie outside the table and give an empty text.
    EXPECT_EQ(QvConstraintText(26), "");
    EXPECT_EQ(QvConstraintText(-1), "");
}

TEST_F(Messages, SnmpResultsMapToLibraryCodesAndTexts)
{
    struct Case {
        int result;
        int code;
        const char* text;
    };
    // SNMP error statuses 1 to 18 map to -101 to -118; status 19 has no entry and gives -528. A
    // class result of -9 maps to -409 with that range's own unknown text, while -24, -500, -1400,
    // -1419 and 1415 fall outside every range and give the library's -528.
    const Case cases[] = {
        {snmp::SNMP_CLASS_SUCCESS, 0, "Ok!"},
        {snmp::SNMPv3_USM_OK, 0, "Ok!"},
        {snmp::SNMPv3_MP_OK, 0, "Ok!"},
        {1, -101, "(SNMP) Response PDU Too Big!"},
        {18, -118, "(SNMP) Cannot create variable, Inconsistent Name!"},
        {19, -528, "Unknown error code!"},
        {snmp::SNMPv3_MP_UNSUPPORTED_SECURITY_MODEL, -201, "(SNMPv3) Unsupported Security Model!"},
        {snmp::SNMPv3_MP_INVALID_ENGINEID, -205, "(SNMPv3) Invalid EngineID!"},
        {snmp::SNMPv3_MP_REPORT_SENT, -217, "(SNMPv3) Report sent!"},
        {-1400, -528, "Unknown error code!"},
        {-1419, -528, "Unknown error code!"},
        {snmp::SNMPv3_USM_ERROR, -301, "(SNMPv3USM) error!"},
        {snmp::SNMPv3_USM_UNKNOWN_ENGINEID, -310, "(SNMPv3USM) Unknown EngineID!"},
        {snmp::SNMPv3_USM_ADDRESS_ERROR, -314, "(SNMPv3USM) Address error!"},
        {1415, -528, "Unknown error code!"},
        {snmp::SNMP_CLASS_ERROR, -401, "(SNMPClass) Operation failed!"},
        {snmp::SNMP_CLASS_TIMEOUT, -405, "(SNMPClass) SNMP request timed out!"},
        {-9, -409, "(SNMPClass)Unknown error code!"},
        {snmp::SNMP_CLASS_TL_UNSUPPORTED, -420, "(SNMP Class) Transport is not supported!"},
        {snmp::SNMP_CLASS_SHUTDOWN, -423, "(SNMPClass) Blocked Mode Shutdown!"},
        {-24, -528, "Unknown error code!"},
        {-500, -528, "Unknown error code!"},
    };
    // The message names the result whose mapping differs.
    for (const Case& c : cases) {
        const QvMappedResult mapped = QvMapSnmpResult(c.result);
        EXPECT_EQ(mapped.Code, c.code) << "result " << c.result;
        EXPECT_EQ(mapped.Text, c.text) << "result " << c.result;
    }
}

TEST_F(Messages, LibraryCodesGiveTheirTextsAndRaise)
{
    // Library texts are indexed by the negated code, so 0 is "Ok!" and -501 is the second text.
    EXPECT_EQ(QvLibraryText(0), "Ok!");
    EXPECT_EQ(QvLibraryText(-501), "Fail to read SNMP variables from file([FILENAME])!");
    EXPECT_EQ(QvLibraryText(-509), "Invalid IP Address or DNS name!");
    EXPECT_EQ(QvLibraryText(-512), "Null value in the expression!");
    EXPECT_EQ(QvLibraryText(-528), "Unknown error code!");
    // Codes outside the library's range read as unknown, not past the table.
    EXPECT_EQ(QvLibraryText(-529), "Unknown error code!");
    // -101 is an SNMP code, not a library one, so the library table reads it as unknown.
    EXPECT_EQ(QvLibraryText(-101), "Unknown error code!");
    EXPECT_EQ(QvLibraryText(5), "Unknown error code!");

    // The file's second line stands at index 1, the text of code -501.
    m_dir.write("qvsnmp.err", "Fine!\nLoaded one\n");
    QvLoadMessageFile(QvLibraryMessages, m_dir.file("qvsnmp.err").string());
    // QvRaise must throw; its message is the loaded text and its help context is the code.
    try {
        QvRaise(-501);
        FAIL() << "QvRaise returned";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Loaded one");
        EXPECT_EQ(e.helpContext(), -501);
    }
    // -506 lies past the two loaded lines, so the built-in text is raised.
    try {
        QvRaise(-506);
        FAIL() << "QvRaise returned";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot create the global ZeVOVA++ session!");
        EXPECT_EQ(e.helpContext(), -506);
    }
}

TEST_F(Messages, FileLinesReplaceTheTableSkippingBlankLines)
{
    // The file mixes an empty line, a line of only whitespace and a control byte, a line with
    // outer spaces, a lone \r inside a line, a \r\n ending and a last line without a newline.
    const auto path = m_dir.write("snmp.err", "First\n\n \t\x01\nThird\n Text \nx\ry\r\nLast without end");
    QvLoadMessageFile(QvSnmpErrorMessages, path.string());
    // Both blank-looking lines are skipped, so "Third" moves up to index 1.
    EXPECT_EQ(QvSnmpErrorMessages.Text(0), "First");
    EXPECT_EQ(QvSnmpErrorMessages.Text(1), "Third");
    // Spaces around text are kept; only lines with nothing else are dropped.
    EXPECT_EQ(QvSnmpErrorMessages.Text(2), " Text ");
    // A \r inside a line stays; only the one before the newline is removed.
    EXPECT_EQ(QvSnmpErrorMessages.Text(3), "x\ry");
    EXPECT_EQ(QvSnmpErrorMessages.Text(4), "Last without end");
    // Past the end of the short file the built-in texts remain.
    EXPECT_EQ(QvSnmpErrorMessages.Text(5), "(SNMP) Cannot access variable, No Access!");
    // Result 1 maps to index 0, which the file replaced; result 18 maps past the five loaded lines
    // to a built-in text.
    EXPECT_EQ(QvMapSnmpResult(1).Text, "First");
    EXPECT_EQ(QvMapSnmpResult(18).Text, "(SNMP) Cannot create variable, Inconsistent Name!");
}

TEST_F(Messages, CrLfLinesLoseTheirLineEnd)
{
    // The empty \r\n line between the two is skipped like a blank line.
    const auto path = m_dir.write("snmp.msg", "Get [ERROR]\r\n\r\nSet [ERROR]\r\n");
    QvLoadMessageFile(QvLogFormats, path.string());
    EXPECT_EQ(QvLogFormats.Text(0), "Get [ERROR]");
    EXPECT_EQ(QvLogFormats.Text(1), "Set [ERROR]");
}

TEST_F(Messages, LongLinesComeInPiecesOf1023Characters)
{
    // 3000 characters cut at 1023: the 'b' at 1023 and the 'c' at 2046 each start a new piece.
    std::string text(3000, 'a');
    text[1023] = 'b';
    text[2046] = 'c';
    text += "\n" + std::string(1023, 'd') + "\nNext\n";
    const auto path = m_dir.write("common.err", text);
    QvLoadMessageFile(QvConstraintMessages, path.string());
    EXPECT_EQ(QvConstraintText(0), std::string(1023, 'a'));
    EXPECT_EQ(QvConstraintText(1), "b" + std::string(1022, 'a'));
    // The third piece holds the remaining 3000 - 2046 = 954 characters, the 'c' and 953 more.
    EXPECT_EQ(QvConstraintText(2), "c" + std::string(953, 'a'));
    // A line of exactly 1023 characters stays one piece with no empty piece after it.
    EXPECT_EQ(QvConstraintText(3), std::string(1023, 'd'));
    EXPECT_EQ(QvConstraintText(4), "Next");
    // Only five lines were loaded, so index 5 keeps its built-in text.
    EXPECT_EQ(QvConstraintText(5), " Please enter a string whose length is [LEN]!");
}

TEST_F(Messages, MissingOrEmptyFilesKeepTheTexts)
{
    // A file that cannot be opened changes nothing.
    QvLoadMessageFile(QvSnmpUsmMessages, m_dir.file("missing.err").string());
    EXPECT_EQ(QvSnmpUsmMessages.Text(0), "(SNMPv3USM) error!");

    // A file with no non-blank line also leaves the built-in texts.
    QvLoadMessageFile(QvSnmpUsmMessages, m_dir.write("empty.err", "").string());
    QvLoadMessageFile(QvSnmpUsmMessages, m_dir.write("blank.err", "\n  \r\n\t\n").string());
    EXPECT_EQ(QvSnmpUsmMessages.Text(0), "(SNMPv3USM) error!");

    // A loaded table is replaced by the next file as a whole, and a file
    // that brings nothing leaves the loaded texts.
    QvLoadMessageFile(QvSnmpUsmMessages, m_dir.write("one.err", "One\nTwo\n").string());
    // "Other" replaces "One" and "Two" as a whole, so index 1 goes back to its built-in text.
    QvLoadMessageFile(QvSnmpUsmMessages, m_dir.write("two.err", "Other\n").string());
    QvLoadMessageFile(QvSnmpUsmMessages, m_dir.file("missing.err").string());
    EXPECT_EQ(QvSnmpUsmMessages.Text(0), "Other");
    EXPECT_EQ(QvSnmpUsmMessages.Text(1), "(SNMPv3USM) Configfile write error!");
}

TEST_F(Messages, WindowsFileNamesAreFoundRelativeToTheWorkingDirectory)
{
    m_dir.write("errmsg/snmpclass.err", "Translated\n");
    // The working directory is changed only while inDir lives, so the relative path resolves
    // inside the scratch directory.
    testsupport::ScopedWorkingDir inDir(m_dir.path());
    // The backslash separator must still find errmsg/snmpclass.err.
    QvLoadMessageFile(QvSnmpClassMessages, "errmsg\\snmpclass.err");
    EXPECT_EQ(QvMapSnmpResult(snmp::SNMP_CLASS_ERROR).Text, "Translated");
}

TEST(ReplaceAll, ReplacesEveryOccurrenceWithoutSearchingTheInsertedValue)
{
    struct Case {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* expected;
    };
    // Each occurrence is replaced once, left to right, and the search resumes after the inserted
    // value, so "[A]" replaced by "[A][A]" does not loop. "aaa" with "aa" matches once at the
    // front, giving "ba". An empty placeholder leaves the text unchanged.
    const Case cases[] = {
        { " Please enter a number between [MIN] and [MAX]!", "[MIN]", "1",
            " Please enter a number between 1 and [MAX]!" },
        { "[X]-[X][X]", "[X]", "ab", "ab-abab" },
        { "[A]", "[A]", "[A][A]", "[A][A]" },
        { "aaa", "aa", "b", "ba" },
        { "no placeholder", "[X]", "1", "no placeholder" },
        { "text", "", "1", "text" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.placeholder, c.value), c.expected) << c.text;
}

} // namespace

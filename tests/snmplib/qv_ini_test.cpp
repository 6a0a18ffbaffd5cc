/*
 * Checks QvIni.ReadString against real files in a temporary working directory. The backslash path
 * passed to the constructor finds the file and is returned unchanged by FileName. Values are
 * trimmed of blanks and control characters. An empty value, one of just two quote marks, a missing
 * key and a missing file all give the default.
 */
#include "snmplib/QvIni.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using testsupport::ScopedWorkingDir;
using testsupport::TempDir;

namespace {

TEST(QvIni, TrimsValuesAndFallsBackToTheDefault)
{
    TempDir temp;
    temp.write("Conf/MBF/10.1.1.5.cfg",
        "[Program Information]\n"
        "AgentPort=161\n"
        "SecurityName=\" \t admin\x01 \"\n"
        "Blank=\" \"\n"
        "Empty=\n"
        "Quoted=''\n");
    ScopedWorkingDir cwd(temp.path());
    const QvIni ini("Conf\\MBF\\10.1.1.5.cfg");
    EXPECT_EQ(ini.FileName(), "Conf\\MBF\\10.1.1.5.cfg");

    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        { "AgentPort", "161" },
        { "SecurityName", "admin" }, // blanks and control characters inside the quotes go too
        { "Blank", "" }, // a value that is there but only blank is no default
        { "Empty", "dflt" },
        { "Quoted", "dflt" },
        { "Missing", "dflt" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString("Program Information", c.key, "dflt"), c.expected) << c.key;

    EXPECT_EQ(QvIni("Conf\\MBF\\absent.cfg").ReadString("Program Information", "AgentPort", ""), "");
}

TEST(QvIni, ReadsAtMost4095Characters)
{
    TempDir temp;
    // 5000 characters are written and only the first 4095 come back.
    const auto file = temp.write("long.cfg", "[S]\nK=" + std::string(5000, 'x') + "\n");
    EXPECT_EQ(QvIni(file.string()).ReadString("S", "K", ""), std::string(4095, 'x'));
}

} // namespace

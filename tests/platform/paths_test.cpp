/*
 * Checks that a Windows-style path maps to a file-system path by turning each backslash into a
 * slash and leaving everything else, the empty string included, unchanged. It also checks that
 * fileExists takes either form of path but is true only for a regular file.
 */
#include "platform/paths.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using platform::fileExists;
using platform::toFileSystemPath;
using testsupport::ScopedWorkingDir;
using testsupport::TempDir;

namespace {

TEST(Paths, BackslashesBecomeSlashes)
{
    struct Case {
        const char* windows;
        const char* mapped;
    };
    const Case cases[] = {
        { "errmsg\\snmp.err", "errmsg/snmp.err" },
        { "..\\Conf\\MBF\\", "../Conf/MBF/" },
        { "\\Get.bmp", "/Get.bmp" },
        { "/srv/tessera/conf/10.1.1.5.cfg", "/srv/tessera/conf/10.1.1.5.cfg" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(toFileSystemPath(c.windows).string(), c.mapped) << c.windows;
}

TEST(Paths, FileExistsOnlyForRegularFiles)
{
    TempDir temp;
    temp.write("errmsg/snmp.err", "text");
    // Moving into the temporary folder makes the relative backslash path resolve to the file
    // written just before; a folder name or a missing file must still give false.
    ScopedWorkingDir cwd(temp.path());
    EXPECT_TRUE(fileExists("errmsg\\snmp.err"));
    EXPECT_TRUE(fileExists((temp.path() / "errmsg" / "snmp.err").string()));
    EXPECT_FALSE(fileExists("errmsg"));
    EXPECT_FALSE(fileExists("errmsg\\snmp.msg"));
    EXPECT_FALSE(fileExists(""));
}

} // namespace

/*
 * Tests getBootCounter and saveBootCounter against counter files in a temporary folder. Each file
 * line holds an engine ID in hex, a space and the decimal boot count. Reading reports a missing
 * file, a damaged line or a missing engine, and it sets the out value to 0 whenever the result is
 * not OK. Saving rewrites the whole file: it replaces only the caller's line and keeps the other
 * lines. It accepts backslash-separated names, and when it fails it leaves the old file untouched
 * with no stray files beside it.
 */
#include "snmp/boot_counter.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace snmp;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

// kEngineHex is the text that saveBootCounter writes for kEngine, so every expected file line is
// built from it rather than from the raw ID.
const std::string kEngine = "QvSNMP_PP_Application";
const std::string kEngineHex = "5176534E4D505F50505F4170706C69636174696F6E";

TEST(BootCounter, MissingFileGivesNoCounterAndSaveCreatesIt)
{
    TempDir dir;
    const std::string name = dir.file("counter").string();
    unsigned int boots = 77;
    // A missing file is an open error, and the out value drops from 77 to 0 so that a caller never
    // keeps a stale count.
    EXPECT_EQ(getBootCounter(name, kEngine, boots), BOOT_COUNTER_FILE_OPEN_ERROR);
    EXPECT_EQ(boots, 0u);

    ASSERT_EQ(saveBootCounter(name, kEngine, 1), BOOT_COUNTER_OK);
    // The new file has exactly one line: hex ID, a space, the count and an LF ending.
    EXPECT_EQ(readFile(name), kEngineHex + " 1\n");
    EXPECT_EQ(getBootCounter(name, kEngine, boots), BOOT_COUNTER_OK);
    EXPECT_EQ(boots, 1u);
}

TEST(BootCounter, SaveReplacesOwnLineAndKeepsOtherEngines)
{
    TempDir dir;
    // The file mixes a CR LF line for another engine, this engine's line, an empty line and a line
    // that is not a counter line.
    const auto path = dir.write("counter", "0102030405 17\r\n" + kEngineHex + " 4\n\nnot a counter line\n");
    const std::string name = path.string();

    unsigned int boots = 0;
    // A line this reader does not understand makes the file damaged for
    // reading, but saving keeps it as it is.
    EXPECT_EQ(getBootCounter(name, std::string("\x01\x02\x03\x04\x05", 5), boots), BOOT_COUNTER_FILE_CORRUPT);
    ASSERT_EQ(saveBootCounter(name, kEngine, 5), BOOT_COUNTER_OK);
    // Only this engine's count changed, from 4 to 5; every line now ends in LF, the empty line is
    // gone and the unknown line is kept.
    EXPECT_EQ(readFile(path), "0102030405 17\n" + kEngineHex + " 5\nnot a counter line\n");

    // Lower-case hex and CR LF line ends are read as well.
    dir.write("counter", "0a0b0c0d0e 9\r\n");
    // The file now holds only the lower-case line, so saving appends a new line for kEngine
    // instead of replacing one.
    ASSERT_EQ(saveBootCounter(name, kEngine, 1), BOOT_COUNTER_OK);
    EXPECT_EQ(getBootCounter(name, std::string("\x0a\x0b\x0c\x0d\x0e", 5), boots), BOOT_COUNTER_OK);
    EXPECT_EQ(boots, 9u);
    EXPECT_EQ(getBootCounter(name, kEngine, boots), BOOT_COUNTER_OK);
    EXPECT_EQ(boots, 1u);
    // An engine without a line gives NO_ENTRY and resets the count from 1 to 0.
    EXPECT_EQ(getBootCounter(name, "other engine", boots), BOOT_COUNTER_NO_ENTRY);
    EXPECT_EQ(boots, 0u);
}

TEST(BootCounter, WindowsFileNameIsMappedToTheFileSystem)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    // Backslashes separate the folders here; the save must land in sub/counter on this file
    // system.
    const std::string windowsName = dir.path().string() + "\\sub\\counter";
    ASSERT_EQ(saveBootCounter(windowsName, kEngine, 3), BOOT_COUNTER_OK);
    EXPECT_EQ(readFile(dir.file("sub/counter")), kEngineHex + " 3\n");
}

TEST(BootCounter, MalformedFileIsReportedAsDamaged)
{
    struct Case {
        const char* text;
    };
    // Each text must be reported as damaged and must reset boots from 5 to 0: non-hex ID, odd
    // digit count, non-numeric count, missing count, extra field, negative count and an
    // overflowing count.
    const Case cases[] = {
        {"XYZ 1\n"},
        {"515 1\n"},  // odd number of hex digits
        {"5176 abc\n"},
        {"5176\n"},
        {"5176 1 2\n"},
        {"5176 -1\n"},
        {"5176 99999999999\n"},  // beyond the counter's range
    };
    TempDir dir;
    for (const Case& c : cases) {
        const auto path = dir.write("counter", c.text);
        unsigned int boots = 5;
        EXPECT_EQ(getBootCounter(path.string(), kEngine, boots), BOOT_COUNTER_FILE_CORRUPT) << c.text;
        EXPECT_EQ(boots, 0u) << c.text;
    }
}

TEST(BootCounter, FolderInTheWayCannotBeReadNorReplaced)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("counter"));
    unsigned int boots = 5;
    EXPECT_EQ(getBootCounter(dir.file("counter").string(), kEngine, boots), BOOT_COUNTER_FILE_OPEN_ERROR);
    EXPECT_EQ(boots, 0u);
    // A folder at the name can be neither opened for reading nor replaced; the test asks only for
    // a result below BOOT_COUNTER_FILE_OPEN_ERROR, not for a particular code.
    EXPECT_LT(saveBootCounter(dir.file("counter").string(), kEngine, 1), BOOT_COUNTER_FILE_OPEN_ERROR);
}

TEST(BootCounter, FailedSaveLeavesTheOldFileAndNoLeftovers)
{
    TempDir dir;
    // A path below a regular file can never be created, whoever runs the test.
    dir.write("plain", "x");
    EXPECT_LT(saveBootCounter(dir.file("plain/counter").string(), kEngine, 1), BOOT_COUNTER_FILE_OPEN_ERROR);

    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the super-user";
    std::filesystem::create_directory(dir.file("locked"));
    const auto path = dir.write("locked/counter", kEngineHex + " 4\n");
    ::chmod(dir.file("locked").c_str(), 0555);
    EXPECT_LT(saveBootCounter(path.string(), kEngine, 5), BOOT_COUNTER_FILE_OPEN_ERROR);
    ::chmod(dir.file("locked").c_str(), 0755);
    EXPECT_EQ(readFile(path), kEngineHex + " 4\n");
    // Exactly one entry means the failed save left no temporary or partial file beside the
    // counter.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("locked")),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace

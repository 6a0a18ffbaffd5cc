/*
 * Checks RegistryStore, which reads and writes string values under HKEY_LOCAL_MACHINE in a text
 * registry export that starts with REGEDIT4 or the version 5.00 header line. The fixture writes a
 * sample export for each test. The tests cover reads (key and name matched without regard to case,
 * a later section of the same key overriding an earlier one, other hives ignored, non-string
 * values throwing), key existence for sections and their parents, and writes that change only
 * their own lines. They also cover refusal of text the format cannot hold, creation of the file,
 * the header rule, line-end handling when appending, and the environment variable that picks the
 * default file.
 */
#include "platform/registry_store.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

using platform::RegistryError;
using platform::RegistryStore;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

// The sample mixes case in one section header, puts blanks around "=", escapes quotes inside a
// value and uses "@" for the default value. It also has dword, multi-line hex, hex(2), a "-"
// deletion, a line that is no value and an unterminated string. The ExePath section appears twice,
// a section of another hive reuses a key path, and the last section is empty.
const char* const hostRegistry = "REGEDIT4\r\n"
                                 "\r\n"
                                 "; written by the host's set-up\r\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\ExePath]\r\n"
                                 "\"Path\"=\"C:\\\\Quillon\\\\Tessera\\\\\"\r\n"
                                 "\r\n"
                                 "[hkey_local_machine\\software\\quillon\\tessera5.1\\mibfile]\r\n"
                                 "\"PATH\" = \"/srv/tessera/conf/\"\r\n"
                                 "\"Quoted\"=\"say \\\"hi\\\"\"\r\n"
                                 "@=\"default text\"\r\n"
                                 "\"Count\"=dword:0000000a\r\n"
                                 "\"Blob\"=hex:01,02,\\\r\n"
                                 "  03,04\r\n"
                                 "\"Expand\"=hex(2):25,00\r\n"
                                 "\"Gone\"=-\r\n"
                                 "this line is no value\r\n"
                                 "\"Unterminated\"=\"x\r\n"
                                 "\r\n"
                                 "[HKEY_CURRENT_USER\\SOFTWARE\\Quillon\\Modules\\HelpPath]\r\n"
                                 "\"1.3.6.1.4.1.64999.50.1.1.1\"=\"not the machine's\"\r\n"
                                 "\r\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\ExePath]\r\n"
                                 "\"Path\"=\"D:\\\\Later\\\\\"\r\n"
                                 "\r\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Modules\\HelpPath\\Deeper]\r\n";

// Members are built in declaration order, so the temporary folder exists before file writes into
// it, and file holds its path before store is built from it; reordering them would hand the store
// an empty path.
class RegistryStoreTest : public ::testing::Test {
protected:
    TempDir temp;
    std::filesystem::path file = temp.write("registry.reg", hostRegistry);
    RegistryStore store { file };
};

TEST_F(RegistryStoreTest, ReadsStringValues)
{
    struct Case {
        const char* key;
        const char* name;
        std::optional<std::string> expected;
    };
    // Key paths are accepted with or without a leading backslash. A "-" value, a string with no
    // closing quote and a missing name or key all read as nullopt rather than throwing.
    const Case cases[] = {
        // A value given again in a later section of the key counts, as on import.
        { "\\SOFTWARE\\Quillon\\Tessera5.1\\ExePath", "Path", "D:\\Later\\" },
        { "SOFTWARE\\Quillon\\Tessera5.1\\ExePath", "path", "D:\\Later\\" },
        { "\\software\\QUILLON\\Tessera5.1\\MibFile", "Path", "/srv/tessera/conf/" },
        { "\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile", "Quoted", "say \"hi\"" },
        { "\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile", "", "default text" },
        { "\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile", "Missing", std::nullopt },
        { "\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile", "Gone", std::nullopt },
        { "\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile", "Unterminated", std::nullopt },
        { "\\SOFTWARE\\Quillon\\Tessera5.1\\Absent", "Path", std::nullopt },
        // Values of another hive do not belong to HKEY_LOCAL_MACHINE.
        { "\\SOFTWARE\\Quillon\\Modules\\HelpPath", "1.3.6.1.4.1.64999.50.1.1.1", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.readString(c.key, c.name), c.expected) << c.key << " / " << c.name;
}

// Each non-string kind (dword, hex and hex(2)) must throw RegistryError, and the message must
// contain the value's name; a read that returns instead counts as a failure.
TEST_F(RegistryStoreTest, ValueThatIsNotTextThrows)
{
    for (const char* name : { "Count", "Blob", "Expand" }) {
        try {
            store.readString("\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile", name);
            ADD_FAILURE() << name << " was read as text";
        } catch (const RegistryError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

// A key exists if a section names it or lies below it, but only at whole path parts:
// "\SOFTWARE\Quill" is no parent of "\SOFTWARE\Quillon". A trailing backslash is ignored, an empty
// section still counts, and a missing file has no keys.
TEST_F(RegistryStoreTest, KeyExistsForOwnSectionAndForParentsOfSections)
{
    EXPECT_TRUE(store.keyExists("\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile"));
    EXPECT_TRUE(store.keyExists("\\SOFTWARE\\QUILLON\\Modules\\HelpPath"));
    EXPECT_TRUE(store.keyExists("\\SOFTWARE\\Quillon"));
    EXPECT_TRUE(store.keyExists("\\SOFTWARE\\Quillon\\Modules\\HelpPath\\Deeper\\"));
    EXPECT_FALSE(store.keyExists("\\SOFTWARE\\Quillon\\Modules\\HelpPath\\Other"));
    EXPECT_FALSE(store.keyExists("\\SOFTWARE\\Quill"));
    EXPECT_FALSE(RegistryStore(temp.file("none.reg")).keyExists("\\SOFTWARE"));
}

// Writing an existing name replaces that value's line, spelling the name as written and dropping
// the blanks around "=". Replacing Blob removes its continuation line with it. A new name goes
// after the section's last value line, before the blank line, with quotes and backslashes escaped.
// A new key becomes a section at the end of the file, after a blank line, with "@" for the empty
// name and the file's CR LF line ends.
TEST_F(RegistryStoreTest, WriteChangesOnlyItsOwnLines)
{
    const std::string key = "\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile";
    ASSERT_TRUE(store.writeString(key, "path", "/new/conf/"));
    ASSERT_TRUE(store.writeString(key, "Blob", "now text"));
    ASSERT_TRUE(store.writeString(key, "New \"one\"", "C:\\x"));
    ASSERT_TRUE(store.writeString("\\SOFTWARE\\Quillon\\Added", "", "d"));

    std::string expected = hostRegistry;
    // An ASSERT inside the lambda leaves only the lambda, so text that is not found records a
    // failure while the file comparison still runs.
    auto replace = [&expected](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("\"PATH\" = \"/srv/tessera/conf/\"", "\"path\"=\"/new/conf/\"");
    replace("\"Blob\"=hex:01,02,\\\r\n  03,04", "\"Blob\"=\"now text\"");
    replace("\"Unterminated\"=\"x\r\n", "\"Unterminated\"=\"x\r\n\"New \\\"one\\\"\"=\"C:\\\\x\"\r\n");
    expected += "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Added]\r\n@=\"d\"\r\n";
    EXPECT_EQ(readFile(file), expected);

    // Reading back through the same store checks that names still match without regard to case,
    // that the escaped name round-trips, and that the untouched dword is still not text.
    EXPECT_EQ(store.readString(key, "PATH"), "/new/conf/");
    EXPECT_EQ(store.readString(key, "new \"ONE\""), "C:\\x");
    EXPECT_EQ(store.readString("\\SOFTWARE\\Quillon\\Added", ""), "d");
    EXPECT_THROW(store.readString(key, "Count"), RegistryError);
}

// A line break in a value, a carriage return in a name and "]" in a key cannot be written to a
// single-line entry or header, so each write returns false and leaves the file byte for byte as
// before.
TEST_F(RegistryStoreTest, WriteRefusesTextTheFormatCannotCarry)
{
    const std::string before = readFile(file);
    EXPECT_FALSE(store.writeString("\\SOFTWARE\\X", "Name", "two\nlines"));
    EXPECT_FALSE(store.writeString("\\SOFTWARE\\X", "Na\rme", "v"));
    EXPECT_FALSE(store.writeString("\\SOFTWARE\\X]", "Name", "v"));
    EXPECT_EQ(readFile(file), before);
}

// A missing file in an existing folder is created with the REGEDIT4 header, a blank line and the
// new section, all ending in LF. An empty lastProblem means the call succeeded.
TEST(RegistryStoreCreate, OpenOrCreateKeyCreatesTheFile)
{
    TempDir temp;
    const auto file = temp.path() / "registry.reg";
    RegistryStore store(file);
    ASSERT_TRUE(store.openOrCreateKey("\\SOFTWARE\\Quillon\\Modules\\HelpPath"));
    EXPECT_EQ(readFile(file), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Modules\\HelpPath]\n");
    EXPECT_TRUE(store.keyExists("\\software\\quillon\\modules\\helppath"));
    EXPECT_EQ(store.readString("\\SOFTWARE\\Quillon\\Modules\\HelpPath", "1.3.6.1.4.1.64999.50.1.1.1"),
        std::nullopt);
    EXPECT_EQ(store.lastProblem(), "");

    // An existing key is opened without touching the file.
    const auto written = std::filesystem::last_write_time(file);
    // Opening the same key again, spelled in another case and without the leading backslash, must
    // leave the modification time unchanged, and the folder must hold only the registry file.
    ASSERT_TRUE(store.openOrCreateKey("SOFTWARE\\QUILLON\\MODULES\\HELPPATH"));
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                  std::filesystem::directory_iterator()),
        1)
        << "no temporary file is left behind";
}

// When the file's folder is missing, every call fails and nothing is created. lastProblem names
// the missing folder followed by "does not exist".
TEST(RegistryStoreCreate, MissingFolderMeansNoKeysAndIsNeverCreated)
{
    TempDir temp;
    RegistryStore store(temp.path() / "etc" / "quillon" / "registry.reg");
    EXPECT_FALSE(store.openOrCreateKey("\\SOFTWARE\\Quillon\\Modules\\HelpPath"));
    EXPECT_FALSE(store.writeString("\\SOFTWARE\\Quillon", "V", "1"));
    EXPECT_FALSE(store.keyExists("\\SOFTWARE"));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "etc"));
    EXPECT_NE(store.lastProblem().find((temp.path() / "etc" / "quillon").string() + " does not exist"),
        std::string::npos)
        << store.lastProblem();
}

// The host's import refuses a file without the format's first line; the
// store must neither read keys from it nor append a section to it.
TEST(RegistryStoreCreate, FileThatIsNoRegistryIsNeverWritten)
{
    // The header must be the file's very first line in exact case: a leading blank line,
    // "REGEDIT5", lower case or a file holding only a line end all fail. Each case gets a fresh
    // folder so no file carries over, and lastProblem gives the same full message each time.
    const char* const contents[] = {
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon]\n\"V\"=\"1\"\n",
        "\nREGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon]\n\"V\"=\"1\"\n",
        "REGEDIT5\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon]\n\"V\"=\"1\"\n",
        "regedit4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon]\n\"V\"=\"1\"\n",
        "\n",
        "\x7F" "ELF\x02\x01\x01",
    };
    for (const char* content : contents) {
        TempDir temp;
        const auto file = temp.write("registry.reg", content);
        RegistryStore store(file);
        EXPECT_FALSE(store.openOrCreateKey("\\SOFTWARE\\Quillon\\Modules\\HelpPath")) << content;
        EXPECT_FALSE(store.writeString("\\SOFTWARE\\Quillon", "V", "2")) << content;
        EXPECT_FALSE(store.keyExists("\\SOFTWARE\\Quillon")) << content;
        EXPECT_EQ(store.readString("\\SOFTWARE\\Quillon", "V"), std::nullopt) << content;
        EXPECT_EQ(readFile(file), content);
        EXPECT_EQ(store.lastProblem(),
            "The registry file " + file.string()
                + " could not be read: it does not start with REGEDIT4 or Windows Registry Editor Version 5.00");
    }
}

// An empty file counts as a registry, and so does a header followed by blanks or preceded by three
// extra bytes. A write appends after the original bytes, so the file must still start with exactly
// those bytes.
TEST(RegistryStoreCreate, EmptyFileAndBlanksAfterTheFirstLineAreARegistry)
{
    for (const char* content : { "", "REGEDIT4 \t\r\n", "\xEF\xBB\xBFREGEDIT4\n" }) {
        TempDir temp;
        const auto file = temp.write("registry.reg", content);
        RegistryStore store(file);
        ASSERT_TRUE(store.writeString("\\A", "V", "1")) << content;
        EXPECT_EQ(store.readString("\\A", "V"), "1") << content;
        EXPECT_EQ(readFile(file).substr(0, std::string(content).size()), content);
    }
}

// The last line has no line end, so one is added before the new value. The new line ends in LF
// because the file's lines do.
TEST(RegistryStoreCreate, KeepsAFileWithoutFinalLineEnd)
{
    TempDir temp;
    const auto file
        = temp.write("r.reg", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]");
    RegistryStore store(file);
    ASSERT_TRUE(store.writeString("\\A", "V", "1"));
    EXPECT_EQ(readFile(file),
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=\"1\"\n");
}

// A blank last line that is the CR of a CR LF cut short: what is appended
// after it must start a line of its own, or the new section is unreadable.
TEST(RegistryStoreCreate, LastLineEndingInALoneCarriageReturn)
{
    // Here a single LF completes the lone CR, which then forms the blank line that separates the
    // new section, so no second blank line is added.
    TempDir temp;
    const auto file = temp.write("r.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\B]\r\n\r");
    RegistryStore store(file);
    ASSERT_TRUE(store.writeString("\\A", "V", "1"));
    EXPECT_TRUE(store.keyExists("\\A"));
    EXPECT_EQ(store.readString("\\A", "V"), "1");
    EXPECT_EQ(readFile(file),
        "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\B]\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"V\"=\"1\"\r\n");
}

// Lines that carry on a hex value belong to it, blank or not: a new value
// put among them, or after one still open at the end, would be read as
// part of the hex value and be lost.
TEST(RegistryStoreCreate, NewValueNeverLandsInsideAHexValue)
{
    // The first file ends with a blank continuation line after a trailing backslash, and the
    // second ends inside a continuation with no final line end. Blob still throwing after the
    // write shows it stayed a hex value.
    const char* const contents[] = {
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"Blob\"=hex:01,02,\\\n  \n",
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"Blob\"=hex:01,02,\\\n  03,\\",
    };
    for (const char* content : contents) {
        TempDir temp;
        RegistryStore store(temp.write("r.reg", content));
        ASSERT_TRUE(store.writeString("\\A", "V", "1")) << content;
        EXPECT_EQ(store.readString("\\A", "V"), "1") << content;
        EXPECT_THROW(store.readString("\\A", "Blob"), RegistryError) << content;
    }
}

// A regular file stands where the registry's folder should be, so the path cannot be created.
// Writes and openOrCreateKey return false, keyExists is false and reads give nullopt.
TEST(RegistryStoreCreate, UnwritableLocationGivesFalse)
{
    TempDir temp;
    const auto blocker = temp.write("plain-file", "x");
    RegistryStore store(blocker / "quillon" / "registry.reg");
    EXPECT_FALSE(store.openOrCreateKey("\\SOFTWARE\\Quillon\\Modules\\HelpPath"));
    EXPECT_FALSE(store.writeString("\\SOFTWARE\\Quillon", "V", "1"));
    EXPECT_FALSE(store.keyExists("\\SOFTWARE\\Quillon"));
    EXPECT_EQ(store.readString("\\SOFTWARE\\Quillon", "V"), std::nullopt);

    // A folder where the file should be cannot be read, and is not replaced.
    std::filesystem::create_directories(temp.path() / "dir.reg");
    // A folder at the file's own path makes openOrCreateKey fail, and the folder must still be
    // there afterwards.
    EXPECT_FALSE(RegistryStore(temp.path() / "dir.reg").openOrCreateKey("\\SOFTWARE"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "dir.reg"));
}

// A non-empty QUILLON_REGISTRY is taken as the file path as it stands. When the variable is unset
// or empty, the fixed default path is used.
TEST(RegistryStoreCreate, DefaultFileFollowsTheEnvironment)
{
    {
        ScopedEnv env("QUILLON_REGISTRY", "/tmp/elsewhere.reg");
        EXPECT_EQ(RegistryStore::defaultFile(), "/tmp/elsewhere.reg");
    }
    for (const char* unset : { static_cast<const char*>(nullptr), "" }) {
        ScopedEnv env("QUILLON_REGISTRY", unset);
        EXPECT_EQ(RegistryStore::defaultFile(), "/etc/quillon/registry.reg");
    }
}

} // namespace

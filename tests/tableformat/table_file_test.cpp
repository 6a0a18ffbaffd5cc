// Tables written to files: what the file holds, and paths that cannot be
// written.

#include "platform/exception.h"
#include "support/permission_checks.h"
#include "support/temp_dir.h"
#include "tableformat/table_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using testsupport::readFile;
using testsupport::TempDir;

const TTableContent Disks { { "Name", "Size" }, { { "Disk 1", "1,8 TB" }, { "say \"hi\"", "\x1b" } } };

TEST(TableFile, HoldsThePrintedTableInPlaceOfWhatTheFileHeld)
{
    struct Case {
        const char* what;
        TTableContent table;
        TTableFormat format;
        std::string expected;
    };
    const Case cases[] = {
        { "CSV: quoted fields, a control character in hex", Disks, TTableFormat::Csv,
            "Name,Size\r\nDisk 1,\"1,8 TB\"\r\n\"say \"\"hi\"\"\",1B\r\n" },
        { "CSV without rows: the header line", { Disks.Captions, {} }, TTableFormat::Csv, "Name,Size\r\n" },
        { "JSON: an array of objects", Disks, TTableFormat::Json,
            "[\n {\"Name\": \"Disk 1\", \"Size\": \"1,8 TB\"},\n {\"Name\": \"say \\\"hi\\\"\", \"Size\": "
            "\"\\u001b\"}\n]\n" },
        { "JSON without rows", { Disks.Captions, {} }, TTableFormat::Json, "[]\n" },
        { "JSON of a scalar group: one object", { { "Version" }, { { "V2.3" } }, true }, TTableFormat::Json,
            "{\"Version\": \"V2.3\"}\n" },
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir.write("table", std::string(500, 'x'));
        WriteTableFile(path.string(), c.table, c.format);
        EXPECT_EQ(readFile(path), c.expected);
    }
}

// Every file below the folder with its content.
std::map<std::filesystem::path, std::string> FolderContents(const std::filesystem::path& folder)
{
    std::map<std::filesystem::path, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        contents[entry.path()] = entry.is_regular_file() ? readFile(entry.path()) : "(folder)";
    return contents;
}

TEST(TableFile, APathThatCannotBeWrittenIsReportedAndLeftAsItWas)
{
    TempDir dir;
    dir.write("plain", "x");
    dir.write("locked/table.csv", "the old table\n");
    std::filesystem::create_directory(dir.file("folder"));
    ::chmod(dir.file("locked").c_str(), 0555);
    const auto before = FolderContents(dir.path());

    const std::filesystem::path paths[] = {
        dir.file("missing/table.csv"),
        dir.file("plain/table.csv"),
        dir.file("locked/table.csv"),
        dir.file("folder"),
    };
    testsupport::ScopedPermissionChecks permissions;
    ASSERT_TRUE(permissions.Binding());
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        try {
            WriteTableFile(path.string(), Disks, TTableFormat::Csv);
            ADD_FAILURE() << "written";
        } catch (const platform::Exception& error) {
            const std::string expected = "The file " + path.string() + " could not be written: ";
            const std::string text = error.what();
            EXPECT_EQ(text.substr(0, expected.size()), expected);
            EXPECT_GT(text.size(), expected.size()) << "no reason given";
        }
    }
    EXPECT_EQ(FolderContents(dir.path()), before);
    ::chmod(dir.file("locked").c_str(), 0755);
}

} // namespace

/*
 * Checks whole-file writes in a scratch folder: replacing a file, failing without harm to the old
 * one, and creating only where none exists. Counting the folder's entries after the writes shows
 * whether a temporary side file was left behind.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/InputFile.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace zr;
namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNoSideFile)
{
    test::ScratchFolder folder;
    fs::path file = folder.Write("report.json", "old");
    ASSERT_TRUE(AtomicFile::Write(file, "new text"));
    EXPECT_EQ(InputFile::Read(file, 100).Value(), "new text");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AFailureSaysWhyAndKeepsTheOldFile)
{
    test::ScratchFolder folder;
    fs::path file = folder.Write("report.json", "old");
    // A folder standing at the target path lets the new text be written beside it but makes the
    // final move fail. The missing parent folder fails earlier, at the write.
    fs::create_directory(folder.Path() / "taken");
    struct Case
    {
        fs::path path;
        std::string error;
    };
    for (const Case& c : {Case{folder.Path() / "missing" / "report.json", "cannot write "},
                          Case{folder.Path() / "taken", "cannot move "}})
    {
        Status written = AtomicFile::Write(c.path, "new");
        ASSERT_FALSE(written) << c.path;
        // rfind from position 0 matches only at the start, so the message must begin with this
        // text.
        EXPECT_EQ(written.Error().rfind(c.error, 0), 0u) << written.Error();
    }
    EXPECT_EQ(InputFile::Read(file, 100).Value(), "old");
    // The two entries are report.json and the folder "taken", so the failed move also cleaned up
    // after itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

// Create makes a file only where none is: the first writer's text stays.
TEST(AtomicFile, CreateNeverReplacesAFileAndLeavesNoSideFile)
{
    test::ScratchFolder folder;
    fs::path file = folder.Path() / "advertising_id";
    Result<bool> first = AtomicFile::Create(file, "first");
    ASSERT_TRUE(first) << first.Error();
    EXPECT_TRUE(first.Value());
    // Finding a file already there is a successful result holding false, not an error.
    Result<bool> second = AtomicFile::Create(file, "second");
    ASSERT_TRUE(second) << second.Error();
    EXPECT_FALSE(second.Value());
    EXPECT_EQ(InputFile::Read(file, 100).Value(), "first");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

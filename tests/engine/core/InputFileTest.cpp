/*
 * Checks which paths InputFile::Read accepts and the exact reason it gives for each refusal, using
 * files made in a scratch folder.
 */
#include "engine/core/InputFile.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zr;
namespace fs = std::filesystem;

using test::ScratchFolder;

TEST(InputFile, ReadsARegularFileUpToItsLimit)
{
    ScratchFolder folder;
    std::string text(300 * 1024, 'x'); // several read chunks
    // The limit is inclusive: a file of exactly that many bytes is read, and so is an empty file
    // with a limit of 0.
    Result<std::string> read = InputFile::Read(folder.Write("big", text), text.size());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value(), text);
    Result<std::string> empty = InputFile::Read(folder.Write("empty", ""), 0);
    ASSERT_TRUE(empty) << empty.Error();
    EXPECT_EQ(empty.Value(), "");
}

// Each refusal says why, and none of them blocks or reads past the limit.
TEST(InputFile, RefusesWhatIsNotAReadableRegularFileWithinTheLimit)
{
    ScratchFolder folder;
    fs::path fifo = folder.Path() / "fifo";
    // A plain blocking open of a FIFO for reading waits for a writer, and none exists here, so a
    // reader that did not guard against that would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder.Path() / "folder");
    struct Case
    {
        fs::path path;
        size_t limit;
        std::string reason;
    };
    // "/dev/zero" never ends, so it has to be refused by its type and not by reading up to the
    // limit. The last two files exceed their limits, and the message names the limit, not the
    // file's size: 1024 is given as 1 KiB.
    for (const Case& c : {Case{folder.Path() / "missing", 100, "does not exist"},
                          Case{folder.Path() / "missing" / "below", 100, "does not exist"},
                          Case{folder.Path() / "folder", 100, "is not a regular file"},
                          Case{fifo, 100, "is not a regular file"}, Case{"/dev/zero", 100, "is not a regular file"},
                          Case{folder.Write("long", std::string(101, 'x')), 100, "is larger than 100 bytes"},
                          Case{folder.Write("huge", std::string(2048, 'x')), 1024, "is larger than 1 KiB"}})
    {
        Result<std::string> read = InputFile::Read(c.path, c.limit);
        ASSERT_FALSE(read) << c.path;
        EXPECT_EQ(read.Error(), c.reason) << c.path;
    }
}

TEST(InputFile, SaysWhenPermissionIsDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file whatever its permissions";
    ScratchFolder folder;
    fs::path locked = folder.Write("locked", "secret");
    // With every permission bit removed, even the owner cannot open the file.
    fs::permissions(locked, fs::perms::none);
    Result<std::string> read = InputFile::Read(locked, 100);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error(), "permission denied");
}

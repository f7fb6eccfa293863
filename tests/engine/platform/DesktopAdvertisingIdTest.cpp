/*
 * Checks how a desktop install gets its advertising id and keeps it, against real files in scratch
 * folders. Resolve takes a data folder and two override strings; with both overrides empty it has
 * to give the id stored in the folder, while LoadOrCreate is called directly where the state of
 * the file itself matters. Tests prepare that state first (absent, damaged, a FIFO), make the
 * call, then compare the returned id with what is on disk. The last test forks real processes,
 * since the agreement it checks is between processes sharing one folder.
 */
#include "engine/platform/DesktopAdvertisingId.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zr;
namespace fs = std::filesystem;
using test::ScratchFolder;

namespace
{
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::string text;
    // Only the first line is returned, without its newline, and a file that can't be opened gives
    // an empty string.
    std::getline(in, text);
    return text;
}

// The copies of the id file set aside in folder, by name (names sort by time).
std::vector<fs::path> SetAsideCopies(const fs::path& folder)
{
    std::vector<fs::path> copies;
    // The suffix keeps the live id file, whose name is the bare kFileName, out of the result.
    const std::string prefix = std::string(DesktopAdvertisingId::kFileName) + ".damaged-";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            copies.push_back(entry.path());
    // Directory iteration has no defined order, so the callers' aside[0] is the oldest copy only
    // after this sort.
    std::sort(copies.begin(), copies.end());
    return copies;
}
} // namespace

TEST(DesktopAdvertisingId, OverridesWinInOrderAndAreNeverStored)
{
    ScratchFolder folder;
    struct Case
    {
        std::string commandLine, environment, expected;
    };
    // The first case sets both overrides, so the command line must win; in the second an empty
    // command line counts as not given and the environment's value is used.
    for (const Case& c : {Case{"cli-0a1", "env-0b2", "cli-0a1"}, Case{"", "env-0b2", "env-0b2"}})
    {
        DesktopAdvertisingId::Result result =
            DesktopAdvertisingId::Resolve({folder.Path(), c.commandLine, c.environment});
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.id, c.expected);
    }
    EXPECT_FALSE(fs::exists(folder.Path() / DesktopAdvertisingId::kFileName));
}

TEST(DesktopAdvertisingId, MadeOncePerInstallAndKeptInTheDataFolder)
{
    ScratchFolder folder;
    // Neither of the two lower folders exists yet, so the first Resolve has to create the whole
    // path.
    fs::path dataFolder = folder.Path() / "nested" / "ziprun";
    DesktopAdvertisingId::Result first = DesktopAdvertisingId::Resolve({dataFolder, "", ""});
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(DesktopAdvertisingId::IsWellFormed(first.id));
    EXPECT_EQ(ReadText(dataFolder / DesktopAdvertisingId::kFileName), first.id);

    DesktopAdvertisingId::Result second = DesktopAdvertisingId::Resolve({dataFolder, "", ""});
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.id, first.id);
}

TEST(DesktopAdvertisingId, DamagedFileIsSetAsideAndReplaced)
{
    ScratchFolder folder;
    fs::path file = folder.Path() / DesktopAdvertisingId::kFileName;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadOrCreate looks.
    std::ofstream(file) << "not an id";
    DesktopAdvertisingId::Result result = DesktopAdvertisingId::LoadOrCreate(folder.Path());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(DesktopAdvertisingId::IsWellFormed(result.id));
    const std::vector<fs::path> aside = SetAsideCopies(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), "not an id");
    EXPECT_EQ(ReadText(file), result.id);
}

TEST(DesktopAdvertisingId, TwoDamagedFilesInARowAreBothKept)
{
    ScratchFolder folder;
    fs::path file = folder.Path() / DesktopAdvertisingId::kFileName;
    for (const char* damage : {"first damage", "second damage"})
    {
        // Opening truncates: the second pass overwrites the good id that the first pass's
        // LoadOrCreate had just written.
        std::ofstream(file) << damage;
        ASSERT_TRUE(DesktopAdvertisingId::LoadOrCreate(folder.Path()).ok);
    }
    const std::vector<fs::path> aside = SetAsideCopies(folder.Path());
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(ReadText(aside[0]), "first damage");
    EXPECT_EQ(ReadText(aside[1]), "second damage");
}

// A FIFO would block a plain read for ever: it is set aside like a damaged file.
TEST(DesktopAdvertisingId, AFifoInPlaceOfTheFileIsSetAsideWithoutBlocking)
{
    ScratchFolder folder;
    fs::path file = folder.Path() / DesktopAdvertisingId::kFileName;
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    DesktopAdvertisingId::Result result = DesktopAdvertisingId::LoadOrCreate(folder.Path());
    ASSERT_TRUE(result.ok) << result.error;
    // This read would itself block if the FIFO were still in place, as nothing opens it for
    // writing.
    EXPECT_EQ(ReadText(file), result.id);
    const std::vector<fs::path> aside = SetAsideCopies(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(aside[0]));
}

TEST(DesktopAdvertisingId, WithoutDataFolderOrOverrideThereIsNoId)
{
    DesktopAdvertisingId::Result result = DesktopAdvertisingId::Resolve({});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST(DesktopAdvertisingId, GeneratedIdsAreUuidLikeAndDiffer)
{
    std::string a = DesktopAdvertisingId::Generate();
    std::string b = DesktopAdvertisingId::Generate();
    EXPECT_TRUE(DesktopAdvertisingId::IsWellFormed(a)) << a;
    // Index 14 follows 8 digits, a hyphen, 4 digits and a hyphen: it is the UUID's version digit,
    // 4 for random ones.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, b);
    // The last two have the right length of 36: one ends in a non-hex g, the other has a 0 where
    // the first hyphen belongs.
    for (const char* bad : {"", "0000", "3f2a9c1e-0000-4000-8000-00000000abcg", "3f2a9c1e00000-4000-8000-00000000abc0"})
        EXPECT_FALSE(DesktopAdvertisingId::IsWellFormed(bad)) << bad;
}

// Two processes starting on one fresh data folder at once (the window and a sim, say)
// agree on the install's id, and leave no side file behind.
TEST(DesktopAdvertisingId, TwoProcessesStartingOnAFreshFolderShareOneId)
{
    constexpr int kRounds = 40;
    ScratchFolder folder;
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        const fs::path data = folder.Path() / std::to_string(round);
        // The starting gate: no byte is ever written, and the children's reads return at end of
        // file once every write end is closed. Each child must therefore close its own copy of
        // start[1], or it would wait for ever.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<std::pair<pid_t, int>> children;
        for (int child = 0; child < 2; ++child)
        {
            int answer[2];
            ASSERT_EQ(::pipe(answer), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0)
            {
                ::close(start[1]);
                char ignored = 0;
                (void)!::read(start[0], &ignored, 1); // both wait here until the start closes
                DesktopAdvertisingId::Result result = DesktopAdvertisingId::LoadOrCreate(data);
                // A failure travels through the pipe as text, so the parent's well-formed check
                // rejects it and prints the reason.
                const std::string text = result.ok ? result.id : "failed: " + result.error;
                (void)!::write(answer[1], text.data(), text.size());
                ::_exit(0);
            }
            ::close(answer[1]);
            children.emplace_back(pid, answer[0]);
        }
        ::close(start[0]);
        ::close(start[1]); // go
        std::vector<std::string> ids;
        for (const std::pair<pid_t, int>& child : children)
        {
            std::string text;
            char buffer[128];
            // Reads until end of file, which comes when the child exits, because the parent has
            // already closed its own write end.
            for (ssize_t got; (got = ::read(child.second, buffer, sizeof buffer)) > 0;)
                text.append(buffer, size_t(got));
            ::close(child.second);
            ::waitpid(child.first, nullptr, 0);
            ids.push_back(text);
        }
        // Checked before equality, since two identical failure messages would also compare equal.
        EXPECT_TRUE(DesktopAdvertisingId::IsWellFormed(ids[0])) << ids[0];
        EXPECT_EQ(ids[1], ids[0]);
        EXPECT_EQ(ReadText(data / DesktopAdvertisingId::kFileName), ids[0]);
        // One entry means the id file alone: no temporary, lock or set-aside file remains.
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
    }
}

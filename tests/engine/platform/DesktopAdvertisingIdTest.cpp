/*
 * Checks where the desktop advertising id comes from: a command line value first, then an
 * environment value, then a file in the data folder that is created when absent. Overrides leave
 * the folder untouched, while a generated id is written there and read back on the next call.
 * Whatever unusable thing sits in the file's place is renamed with a ".damaged" suffix and a new
 * id takes over.
 */
#include "engine/platform/DesktopAdvertisingId.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

using namespace zr;
namespace fs = std::filesystem;
using test::ScratchFolder;

namespace
{
// Reads the first line only; a file that cannot be opened gives an empty string, which then fails
// the comparison with an id.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}
} // namespace

TEST(DesktopAdvertisingId, OverridesWinInOrderAndAreNeverStored)
{
    ScratchFolder folder;
    struct Case
    {
        std::string commandLine, environment, expected;
    };
    // The second case shows that an empty override counts as not given, so the next source is
    // used.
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
    // The test does not create these two levels, so Resolve has to make them before it can write
    // the file.
    fs::path dataFolder = folder.Path() / "nested" / "ziprun";
    DesktopAdvertisingId::Result first = DesktopAdvertisingId::Resolve({dataFolder, "", ""});
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(DesktopAdvertisingId::IsWellFormed(first.id));
    EXPECT_EQ(ReadText(dataFolder / DesktopAdvertisingId::kFileName), first.id);

    DesktopAdvertisingId::Result second = DesktopAdvertisingId::Resolve({dataFolder, "", ""});
    ASSERT_TRUE(second.ok);
    // Generated ids differ from call to call, so equality shows that the second call read the
    // stored one.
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
    fs::path aside = file;
    // Appends to the file name itself; the / operator would name an entry below it instead.
    aside += ".damaged";
    EXPECT_EQ(ReadText(aside), "not an id");
    EXPECT_EQ(ReadText(file), result.id);
}

// A FIFO would block a plain read for ever: it is set aside like a damaged file.
TEST(DesktopAdvertisingId, AFifoInPlaceOfTheFileIsSetAsideWithoutBlocking)
{
    ScratchFolder folder;
    fs::path file = folder.Path() / DesktopAdvertisingId::kFileName;
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    DesktopAdvertisingId::Result result = DesktopAdvertisingId::LoadOrCreate(folder.Path());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadText(file), result.id);
    fs::path aside = file;
    aside += ".damaged";
    // Only the type is checked, because opening the FIFO to read it would block the test.
    EXPECT_TRUE(fs::is_fifo(aside));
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
    // Index 14 follows 8 digits, a hyphen, 4 digits and a hyphen: the version digit of a UUID, 4
    // for random ones.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, b);
    // The last two have the right length of 36: one ends in a letter that is not hexadecimal, the
    // other has a digit where the first hyphen belongs.
    for (const char* bad : {"", "0000", "3f2a9c1e-0000-4000-8000-00000000abcg", "3f2a9c1e00000-4000-8000-00000000abc0"})
        EXPECT_FALSE(DesktopAdvertisingId::IsWellFormed(bad)) << bad;
}

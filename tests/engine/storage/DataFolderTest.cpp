/*
 * Checks how the folder for saved data is chosen and created. Resolve picks a path from an
 * explicit folder, XDG_DATA_HOME and HOME, in that order; Create also makes the folder on disk,
 * and FromEnvironment collects the inputs from the process. A failure is reported as an empty
 * folder with an error text.
 */
#include "engine/storage/DataFolder.h"

#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace zr;
using zr::test::TempFolder;
using zr::test::WriteBytes;

namespace
{
struct ResolveCase
{
    const char* name;
    DataFolder::Inputs inputs;
    const char* folder; // empty: an error

    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const ResolveCase& c, std::ostream* out) { *out << c.name; }
};

class DataFolderResolve : public ::testing::TestWithParam<ResolveCase>
{
};
} // namespace

TEST_P(DataFolderResolve, PicksTheFirstGivenPlace)
{
    const DataFolder::Result result = DataFolder::Resolve(GetParam().inputs);
    // In the error rows the expected text is empty, so this also checks that a failed result
    // leaves the folder empty.
    EXPECT_EQ(result.folder, std::filesystem::path(GetParam().folder));
    EXPECT_EQ(result.Ok(), std::string(GetParam().folder) != "") << result.error;
}

// Inputs are listed as explicit folder, XDG_DATA_HOME, HOME. An explicit folder is used as given,
// even a relative one, with nothing appended. The other two get "ziprun" added, so "/xdg/" gives
// "/xdg/ziprun". A relative XDG_DATA_HOME counts as absent: "xdg" falls through to HOME, or to an
// error when HOME is empty too.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DataFolderResolve,
    ::testing::Values(ResolveCase{"ExplicitFolderWins", {"/games/saves", "/xdg", "/home/p"}, "/games/saves"},
                      ResolveCase{"ExplicitRelativeFolderAsGiven", {"saves", "", "/home/p"}, "saves"},
                      ResolveCase{"XdgDataHome", {"", "/xdg", "/home/p"}, "/xdg/ziprun"},
                      ResolveCase{"XdgDataHomeWithoutHome", {"", "/xdg/", ""}, "/xdg/ziprun"},
                      ResolveCase{"OnlyHome", {"", "", "/home/p"}, "/home/p/.local/share/ziprun"},
                      ResolveCase{
                          "RelativeXdgDataHomeIsIgnored", {"", "xdg", "/home/p"}, "/home/p/.local/share/ziprun"},
                      ResolveCase{"NothingGiven", {"", "", ""}, ""},
                      ResolveCase{"OnlyRelativeXdgDataHome", {"", "xdg", ""}, ""}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return info.param.name; });

TEST(DataFolder, NothingGivenSaysWhatToSet)
{
    const DataFolder::Result result = DataFolder::Resolve({});
    EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("XDG_DATA_HOME"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("HOME"), std::string::npos) << result.error;
}

TEST(DataFolder, CreateMakesTheFolderAndMissingParentsForTheOwnerOnly)
{
    TempFolder temp;
    const DataFolder::Result result = DataFolder::Create({"", temp.Path().string() + "/share", ""});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.folder, temp.Path() / "share" / "ziprun");
    EXPECT_TRUE(std::filesystem::is_directory(result.folder));
    // Checks the created parent as well as the folder itself. The mask drops special bits such as
    // set-group-ID, leaving only the read, write and execute bits to compare.
    for (const std::filesystem::path& made : {temp.Path() / "share", result.folder})
        EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    EXPECT_TRUE(DataFolder::Create({"", temp.Path().string() + "/share", ""}).Ok()); // exists already: fine
}

TEST(DataFolder, CreateFailsClearlyWhenAFileIsInTheWay)
{
    TempFolder temp;
    WriteBytes(temp / "ziprun", "not a folder");
    WriteBytes(temp / "blocker", "not a folder");
    // Two obstacles: the wanted folder is itself a file, and its parent is a file.
    for (const std::filesystem::path& wanted : {temp / "ziprun", temp.Path() / "blocker" / "ziprun"})
    {
        const DataFolder::Result result = DataFolder::Create({wanted, "", ""});
        EXPECT_FALSE(result.Ok());
        EXPECT_TRUE(result.folder.empty());
        EXPECT_NE(result.error.find(wanted.string()), std::string::npos) << result.error;
    }
}

// Sets two variables of this test process for the call and puts them back afterwards.
TEST(DataFolder, FromEnvironmentReadsTheProcessVariables)
{
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[2];
    // Copies each value, because the pointer from getenv may not survive the setenv calls below.
    // An empty optional records that the variable was not set.
    for (int i = 0; i < 2; ++i)
        if (const char* value = std::getenv(names[i]))
            saved[i] = value;
    ::setenv("XDG_DATA_HOME", "/from/xdg", 1);
    ::setenv("HOME", "/from/home", 1);
    const DataFolder::Inputs inputs = DataFolder::FromEnvironment("/explicit");
    // A variable that was unset before is removed again rather than left as an empty string.
    for (int i = 0; i < 2; ++i)
        saved[i] ? ::setenv(names[i], saved[i]->c_str(), 1) : ::unsetenv(names[i]);

    EXPECT_EQ(inputs.explicitFolder, "/explicit");
    EXPECT_EQ(inputs.xdgDataHome, "/from/xdg");
    EXPECT_EQ(inputs.home, "/from/home");
}

/*
 * Checks how a damaged file is moved out of the way on a real temporary folder. AsideName picks a
 * free name from the file's path and a time, and SetAside moves the file and its side files there
 * and returns the new path or an error. The time is passed in as a fixed value, so the expected
 * names can be written out in full.
 */
#include "engine/storage/DamagedFile.h"

#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

using namespace zr;
using zr::test::ReadBytes;
using zr::test::TempFolder;
using zr::test::WriteBytes;

namespace
{
// 2026-12-23 13:05:01 UTC.
const std::chrono::system_clock::time_point kWhen = std::chrono::system_clock::from_time_t(1798031101);
} // namespace

TEST(DamagedFile, AsideNameCarriesTheUtcTimeNextToTheFile)
{
    TempFolder folder;
    EXPECT_EQ(DamagedFile::AsideName(folder / "progress.db", kWhen), folder / "progress.db.damaged-20261223-130501");
}

TEST(DamagedFile, TakenNamesAreNeverOverwritten)
{
    TempFolder folder;
    WriteBytes(folder / "progress.db.damaged-20261223-130501", "first");
    // Only a side file of the second name exists, yet that name counts as taken: a main file moved
    // there would be paired with a foreign log. So the answer is -3.
    WriteBytes(folder / "progress.db.damaged-20261223-130501-2-wal", "side file of the second");
    EXPECT_EQ(DamagedFile::AsideName(folder / "progress.db", kWhen), folder / "progress.db.damaged-20261223-130501-3");
}

TEST(DamagedFile, SideFilesMoveWithTheFileUnderItsNewName)
{
    TempFolder folder;
    WriteBytes(folder / "progress.db", "main");
    WriteBytes(folder / "progress.db-wal", "log");
    WriteBytes(folder / "progress.db-journal", "journal");
    const zr::Result<std::filesystem::path> setAside = DamagedFile::SetAside(folder / "progress.db", kWhen);

    ASSERT_TRUE(setAside) << setAside.Error();
    const std::filesystem::path& aside = setAside.Value();
    ASSERT_EQ(aside, folder / "progress.db.damaged-20261223-130501");
    EXPECT_EQ(ReadBytes(aside), "main");
    // The suffix follows the complete new name, because SQLite finds a side file by adding -wal or
    // -journal to the database's own name.
    EXPECT_EQ(ReadBytes(folder / "progress.db.damaged-20261223-130501-wal"), "log");
    EXPECT_EQ(ReadBytes(folder / "progress.db.damaged-20261223-130501-journal"), "journal");
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.db-journal"));
}

TEST(DamagedFile, MissingFileIsAnError)
{
    TempFolder folder;
    const zr::Result<std::filesystem::path> setAside = DamagedFile::SetAside(folder / "progress.db", kWhen);
    ASSERT_FALSE(setAside);
    // The error has to name the file, so that a log line made from it is of use.
    EXPECT_NE(setAside.Error().find("progress.db"), std::string::npos) << setAside.Error();
}

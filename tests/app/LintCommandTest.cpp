// `ziprun lint` on a copy of the shipped assets: it passes as shipped, a level whose
// deadly bounds were taken out is reported as open on both sides, by file, with exit 1,
// and a broken animation controller of the copy is reported with its own position.
#include "ZiprunProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
using apptest::Quoted;
using apptest::Scratch;

// Copies the shipped assets into the scratch folder, with `level`'s "Bounds" group removed.
std::filesystem::path AssetsWithoutBounds(const Scratch& scratch, const std::string& level)
{
    std::filesystem::path root = scratch / "assets";
    std::filesystem::copy(ZIPRUN_ASSET_DIR, root, std::filesystem::copy_options::recursive);
    std::filesystem::path file = root / "scenes" / (level + ".json");
    nlohmann::json scene = nlohmann::json::parse(apptest::ReadFile(file));
    nlohmann::json& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if ((*it)["name"] == "Bounds")
        {
            objects.erase(it);
            break;
        }
    std::ofstream(file) << scene.dump(1);
    return root;
}

TEST(LintCommandTest, NamesALevelWhoseCourseIsOpen)
{
    Scratch scratch;
    apptest::ProcessResult shipped = apptest::RunZiprun(scratch, "lint " + Quoted(ZIPRUN_ASSET_DIR));
    EXPECT_EQ(shipped.exitCode, 0) << shipped.out;

    std::filesystem::path open = AssetsWithoutBounds(scratch, "Level3");
    apptest::ProcessResult result = apptest::RunZiprun(scratch, "lint " + Quoted(open.string()));
    EXPECT_EQ(result.exitCode, 1);
    for (const char* side : {"left", "right"})
        EXPECT_NE(result.out.find(std::string("scenes/Level3.json: the course is not closed on the ") + side),
                  std::string::npos)
            << result.out;
    EXPECT_NE(result.out.find("lint: 2 problems"), std::string::npos) << result.out;
}
TEST(LintCommandTest, ReportsTheCheckedFoldersBrokenControllerWhereItIsWrong)
{
    Scratch scratch;
    std::filesystem::path root = scratch / "assets";
    std::filesystem::copy(ZIPRUN_ASSET_DIR, root, std::filesystem::copy_options::recursive);
    std::ofstream(root / "animations" / "Enemy.json") << "{\n  \"states\": [\n";
    apptest::ProcessResult result = apptest::RunZiprun(scratch, "lint " + Quoted(root.string()));
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_NE(result.out.find("animations/Enemy.json:3:1: invalid JSON"), std::string::npos)
        << "the cause, named as in the folder, with its line and column:\n"
        << result.out;
    EXPECT_NE(result.out.find("templates/Enemy.json: Enemy: Animator.controller: expected an animation controller"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find(ZIPRUN_ASSET_DIR), std::string::npos) << "nothing read from the shipped folder";
    EXPECT_EQ(result.err.find("invalid JSON"), std::string::npos) << "said once, in the list:\n" << result.err;
}
} // namespace

// A scene that is no file to read (a FIFO, a link to a device) is named, never skipped,
// and lint neither blocks nor reads without end.
TEST(LintCommandTest, NamesASceneItCannotRead)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        std::filesystem::create_directories(scratch / "assets" / "scenes");
        c.make(scratch / "assets" / "scenes" / "Stuck.json");
        apptest::ProcessResult result = apptest::RunZiprun(scratch, "lint " + Quoted((scratch / "assets").string()));
        EXPECT_EQ(result.exitCode, 1) << result.out;
        EXPECT_NE(result.out.find("scenes/Stuck.json: cannot be read: is not a regular file"), std::string::npos)
            << result.out;
        EXPECT_EQ(result.out.find("no problems"), std::string::npos) << result.out;
    }
}

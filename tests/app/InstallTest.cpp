// The installed game: `cmake --install` puts the binary, its assets, a desktop entry and
// an icon under a prefix, and the prefix plays from its own assets wherever it is moved.
// `--assets DIR` runs lint, sim and the window on a level maker's copy of the assets.
#include "ZiprunProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;
using apptest::ProcessResult;
using apptest::Quoted;
using apptest::RunProgram;
using apptest::RunZiprun;
using apptest::Scratch;

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Installs the build under scratch/prefix, then moves the prefix to scratch/moved.
fs::path InstallAndMove(const Scratch& scratch)
{
    const fs::path prefix = scratch / "prefix";
    const std::string command = Quoted(ZIPRUN_CMAKE) + " --install " + Quoted(ZIPRUN_BUILD_DIR) + " --prefix " +
                                Quoted(prefix.string()) + " >" + Quoted((scratch / "install.txt").string()) + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << apptest::ReadFile(scratch / "install.txt");
    const fs::path moved = scratch / "moved";
    fs::rename(prefix, moved);
    return moved;
}

// A level maker's copy of the shipped assets, with one level of its own.
fs::path CopyAssets(const Scratch& scratch)
{
    const fs::path mine = scratch / "my-assets";
    fs::copy(ZIPRUN_ASSET_DIR, mine, fs::copy_options::recursive);
    fs::copy_file(mine / "scenes" / "Level1.json", mine / "scenes" / "MyLevel.json");
    return mine;
}
} // namespace

TEST(InstallTest, TheMovedPrefixHoldsTheGameAndPlaysFromItsOwnAssets)
{
    Scratch scratch;
    const fs::path prefix = InstallAndMove(scratch);
    for (const char* file : {"bin/ziprun", "share/ziprun/assets/scenes/Boot.json", "share/applications/ziprun.desktop",
                             "share/icons/hicolor/scalable/apps/ziprun.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const std::string game = (prefix / "bin" / "ziprun").string();

    ProcessResult lint = RunProgram(scratch, game, "lint");
    EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;
    ProcessResult sim =
        RunProgram(scratch, game, "sim --level 1 --frames 30 --data-dir " + Quoted((scratch / "data").string()));
    EXPECT_EQ(sim.exitCode, 0) << sim.out << sim.err;

    // Its own copy, not the tree it was built from: a scene broken there is what lint sees.
    WriteText(prefix / "share/ziprun/assets/scenes/Broken.json", "{");
    lint = RunProgram(scratch, game, "lint");
    EXPECT_EQ(lint.exitCode, 1);
    EXPECT_NE(lint.out.find("Broken.json"), std::string::npos) << lint.out;
}

TEST(AssetsOption, LintSimAndTheWindowRunOnTheGivenCopy)
{
    Scratch scratch;
    const fs::path mine = CopyAssets(scratch);
    const std::string assets = " --assets " + Quoted(mine.string());
    const std::string data = " --data-dir " + Quoted((scratch / "data").string());

    ProcessResult lint = RunZiprun(scratch, "lint" + assets);
    EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;
    ProcessResult sim = RunZiprun(scratch, "sim --scene MyLevel --frames 30" + assets + data);
    EXPECT_EQ(sim.exitCode, 0) << sim.out << sim.err;
    EXPECT_NE(RunZiprun(scratch, "sim --scene MyLevel --frames 30" + data).exitCode, 0) << "only the copy has it";
    const fs::path shot = scratch / "shot.png";
    ProcessResult window =
        RunZiprun(scratch, "--window --scene MyLevel --screenshot " + Quoted(shot.string()) + assets + data,
                  "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(window.exitCode, 0) << window.err;
    EXPECT_TRUE(fs::is_regular_file(shot));

    WriteText(mine / "scenes" / "Broken.json", "{");
    lint = RunZiprun(scratch, "lint" + assets);
    EXPECT_EQ(lint.exitCode, 1);
    EXPECT_NE(lint.out.find("Broken.json"), std::string::npos) << lint.out;
}

TEST(AssetsOption, AFolderWithoutScenesIsAUsageError)
{
    Scratch scratch;
    fs::create_directories(scratch / "empty");
    const std::string empty = Quoted((scratch / "empty").string());
    for (const std::string& command :
         {"lint --assets " + empty, "sim --scene Boot --assets " + empty, "--window --assets " + empty})
    {
        SCOPED_TRACE(command);
        ProcessResult run = RunZiprun(scratch, command);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("holds no scenes folder"), std::string::npos) << run.err;
    }
}

// A scene that passes its checks but reaches for an object it lacks (an enemy with no rig
// in the scene) stops the run with a line naming what was missing, never an abort.
TEST(AssetsOption, ASceneThatReachesForAMissingObjectStopsWithALine)
{
    Scratch scratch;
    const fs::path mine = CopyAssets(scratch);
    WriteText(mine / "scenes" / "NoRig.json",
              R"({"objects": [{"template": "@Enemy", "name": "Enemy1", "position": [0, 0, 10]}]})");
    ProcessResult sim = RunZiprun(scratch, "sim --scene NoRig --frames 5 --assets " + Quoted(mine.string()) +
                                               " --data-dir " + Quoted((scratch / "data").string()));
    EXPECT_EQ(sim.exitCode, 1) << sim.err;
    EXPECT_NE(sim.err.find("ziprun: the scene stopped: dereferenced an empty reference (never set) to game::Player"),
              std::string::npos)
        << sim.err;
}

// `ziprun` where there is no display: one line saying so, the bot plays the boot scene's
// levels, one line each and a total, with nothing read from or written to the player's
// data folder; the exit code says whether every level was won.
#include "ZiprunProcess.h"

#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "game/autoplay/ShippedLevels.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using apptest::Quoted;
using apptest::Scratch;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> SceneNames()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    zr::Result<std::vector<std::string>> names = game::ShippedLevels::SceneNames(ZIPRUN_ASSET_DIR);
    EXPECT_TRUE(names) << names.Error();
    return names ? names.Value() : std::vector<std::string>{};
}

// No display, and a home and data folder that the run must leave alone.
apptest::ProcessResult PlayHeadless(const Scratch& scratch)
{
    std::string environment = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ZIPRUN_ADVERTISING_ID HOME=" +
                              Quoted((scratch / "home").string()) +
                              " XDG_DATA_HOME=" + Quoted((scratch / "xdg").string());
    return apptest::RunZiprun(scratch, "", environment);
}

TEST(HeadlessPlayTest, SaysSoThenPrintsOneLinePerShippedLevelAndATotalTouchingNoFiles)
{
    Scratch scratch;
    std::vector<std::string> names = SceneNames();
    apptest::ProcessResult result = PlayHeadless(scratch);
    std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), names.size() + 2) << result.out;
    EXPECT_NE(lines.front().find("no display"), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("headless"), std::string::npos) << lines.front();
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(lines[i + 1].starts_with("level " + std::to_string(i + 1) + " (" + names[i] + "): "))
            << lines[i + 1];
    EXPECT_TRUE(lines.back().starts_with("total: ")) << lines.back();
    EXPECT_FALSE(std::filesystem::exists(scratch / "xdg")) << "no data folder made";
    EXPECT_FALSE(std::filesystem::exists(scratch / "home")) << "none in the home folder either";
}

TEST(HeadlessPlayTest, EveryShippedLevelIsWonAndTheExitCodeSaysSo)
{
    Scratch scratch;
    std::vector<std::string> names = SceneNames();
    apptest::ProcessResult result = PlayHeadless(scratch);
    for (const std::string& line : Lines(result.out))
    {
        if (line.starts_with("level "))
        {
            EXPECT_NE(line.find("): won, "), std::string::npos) << line;
        }
    }
    EXPECT_NE(result.out.find("total: " + std::to_string(names.size()) + " of " + std::to_string(names.size()) +
                              " levels won"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.exitCode, 0) << result.err;
}
} // namespace

// Reading the boot scene's level list from its file: the list the game itself plays.
#include "ShippedRun.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace game
{
namespace
{
// Level numbers start at 1, so level 1 must open the first name in the list.
TEST(ShippedLevelsTest, TheListIsTheOneTheBootSceneStartsFrom)
{
    std::vector<std::string> names = autoplaytest::ShippedSceneNames();
    ASSERT_FALSE(names.empty());
    autoplaytest::ShippedRun run;
    run.StartLevel(1, AutoplayGoal{});
    EXPECT_EQ(run.World().ActiveSceneName(), names.front());
}

TEST(ShippedLevelsTest, AMissingOrListlessBootSceneIsExplained)
{
    autoplaytest::RegisterAll();
    std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "autoplay-levels";
    std::filesystem::create_directories(root / "scenes");
    // Only the scenes folder exists at this point, so the first read fails on the missing file and
    // the error must name it.
    zr::Result<std::vector<std::string>> missing = ShippedLevels::SceneNames(root);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("scenes/Boot.json"), std::string::npos) << missing.Error();

    // Well-formed JSON without the list, so the failure concerns the field and not the parsing.
    // The temporary stream closes at the end of this statement, before the file is read.
    std::ofstream(root / "scenes" / "Boot.json") << R"({"objects": [{"name": "Empty"}]})";
    zr::Result<std::vector<std::string>> listless = ShippedLevels::SceneNames(root);
    ASSERT_FALSE(listless);
    EXPECT_NE(listless.Error().find("_sceneNames"), std::string::npos) << listless.Error();
    // Removes the file as well, so that a later run finds it missing again.
    std::filesystem::remove_all(root);
}
} // namespace
} // namespace game

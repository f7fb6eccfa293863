// Reading the boot scene's level list from its file: the list the game itself plays.
#include "ShippedRun.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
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
    std::string error;
    EXPECT_TRUE(ShippedLevels::SceneNames(root, error).empty());
    EXPECT_NE(error.find("scenes/Boot.json"), std::string::npos) << error;

    std::ofstream(root / "scenes" / "Boot.json") << R"({"objects": [{"name": "Empty"}]})";
    error.clear();
    EXPECT_TRUE(ShippedLevels::SceneNames(root, error).empty());
    EXPECT_NE(error.find("_sceneNames"), std::string::npos) << error;
    std::filesystem::remove_all(root);
}
} // namespace

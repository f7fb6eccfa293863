// A checked scene is parsed once per session and built from the kept nodes on every later
// load, as long as its file holds the same text; an edited, broken or removed file is seen
// on the next load. Every build gives objects of their own, template instances included.
#include "TestComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/SceneCache.h"
#include "engine/scene/TemplateLibrary.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace zr::test
{
namespace
{
constexpr const char* kGuard = R"({"name": "Guard", "components": [{"type": "TestHealth", "_health": 40}],
  "children": [{"name": "Eye", "components": [{"type": "TestMover", "target": "#Guard"}]}]})";

// Two instances of one template and a plain object whose health tells the file's version.
std::string SceneText(int health)
{
    return R"({"objects": [
  {"name": "Marker", "components": [{"type": "TestHealth", "_health": )" +
           std::to_string(health) + R"(}]},
  {"template": "@Guard", "name": "Left"},
  {"template": "@Guard", "name": "Right", "override": {"TestHealth": {"_health": 90}}}
]})";
}

class SceneCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestComponents();
        std::filesystem::create_directories(folder_.Path() / "scenes");
        std::filesystem::create_directories(folder_.Path() / "templates");
        folder_.Write("templates/Guard.json", kGuard);
        WriteScene(SceneText(100));
    }
    void WriteScene(const std::string& text) { folder_.Write("scenes/Arena.json", text); }

    ScratchFolder folder_;
};

float Health(World& world, std::string_view path) { return world.Find(path)->GetComponent<TestHealth>()->_health; }

TEST_F(SceneCacheTest, ASecondLoadBuildsFromTheKeptScene)
{
    SceneCache cache(TemplateLibrary::Create(folder_.Path()));
    ProblemList problems;
    std::shared_ptr<const SceneFile> first = cache.Load("Arena", problems);
    ASSERT_NE(first, nullptr) << problems.Text();
    EXPECT_EQ(cache.Load("Arena", problems), first);
    EXPECT_EQ(cache.Parses(), 1u);
    EXPECT_TRUE(problems.Empty());
}

TEST_F(SceneCacheTest, ReloadsInOneSessionParseOnceAndBuildFreshObjects)
{
    AssetSceneProvider provider(folder_.Path());
    World world;
    world.SetSceneProvider(&provider);
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    Ref<GameObject> firstMarker = world.Find("Marker");
    world.Find("Marker")->GetComponent<TestHealth>()->_health = 1.0f; // play changes it

    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    EXPECT_FALSE(firstMarker);
    EXPECT_EQ(Health(world, "Marker"), 100.0f); // the file's value, not the last play's
    EXPECT_EQ(provider.Scenes().Parses(), 1u);
}

TEST_F(SceneCacheTest, ATemplateUsedTwiceGivesTwoIndependentObjects)
{
    AssetSceneProvider provider(folder_.Path());
    World world;
    world.SetSceneProvider(&provider);
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    ASSERT_TRUE(world.LoadSceneNow("Arena")); // the second build, from the kept nodes

    EXPECT_EQ(Health(world, "Left"), 40.0f);
    EXPECT_EQ(Health(world, "Right"), 90.0f);
    world.Find("Left")->GetComponent<TestHealth>()->_health = 5.0f;
    EXPECT_EQ(Health(world, "Right"), 90.0f);
    for (const char* guard : {"Left", "Right"})
    {
        GameObject* root = world.Find(guard);
        auto* eye = world.Find(std::string(guard) + "/Eye")->GetComponent<TestMover>();
        EXPECT_EQ(eye->target.get(), root) << guard; // wired inside its own instance
    }
}

struct FileChange
{
    const char* name;
    std::optional<std::string> text; // none: the file is removed
    size_t parses;                   // after the second load
    const char* problem;             // in the second load's problems; empty: none
    float markerHealth;              // after the second load, when it succeeds
};

void PrintTo(const FileChange& change, std::ostream* out) { *out << change.name; }

class SceneCacheChange : public SceneCacheTest, public ::testing::WithParamInterface<FileChange>
{
};

TEST_P(SceneCacheChange, TheNextLoadSeesTheFileAsItIsNow)
{
    const FileChange& change = GetParam();
    SceneCache cache(TemplateLibrary::Create(folder_.Path()));
    ProblemList problems;
    ASSERT_NE(cache.Load("Arena", problems), nullptr) << problems.Text();
    if (change.text)
        WriteScene(*change.text);
    else
        std::filesystem::remove(folder_.Path() / "scenes/Arena.json");

    std::shared_ptr<const SceneFile> second = cache.Load("Arena", problems);
    EXPECT_EQ(cache.Parses(), change.parses);
    if (std::string(change.problem).empty())
    {
        ASSERT_NE(second, nullptr) << problems.Text();
        World world;
        second->Build(world);
        EXPECT_EQ(Health(world, "Marker"), change.markerHealth);
        return;
    }
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(problems.Text().find(change.problem), std::string::npos) << problems.Text();
    ProblemList again; // a refused file is not kept: the same problems every time
    EXPECT_EQ(cache.Load("Arena", again), nullptr);
    EXPECT_EQ(again.Text(), problems.Text());
}

INSTANTIATE_TEST_SUITE_P(Edits, SceneCacheChange,
                         ::testing::Values(FileChange{"Unchanged", SceneText(100), 1, "", 100.0f},
                                           // same length, written at once: only the text tells them apart
                                           FileChange{"SameSizeNewValue", SceneText(200), 2, "", 200.0f},
                                           FileChange{"Longer", SceneText(12345), 2, "", 12345.0f},
                                           FileChange{"NowBroken", "{\"objects\": [\n  {\"name\": }\n]}", 2,
                                                      "scenes/Arena.json:2:", 0.0f},
                                           FileChange{"NowUnknownTemplate", R"({"objects": [{"template": "@Nobody"}]})",
                                                      2, "unknown template \"@Nobody\"", 0.0f},
                                           FileChange{"Removed", std::nullopt, 1, "no such scene", 0.0f}),
                         [](const ::testing::TestParamInfo<FileChange>& info) { return std::string(info.param.name); });
} // namespace
} // namespace zr::test

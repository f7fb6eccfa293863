// Scene loads by name happen at the end of the frame (or a later one while the scene is
// still on its way), replace the scene but keep DontDestroyOnLoad objects, refuse a broken
// scene without touching the current one, and run the after-first-scene hooks once.
#include "TestComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <utility>

namespace zr::test
{
namespace
{
// Each test gets its own world, wired to a provider that reads the scenes-basic fixture. Tests
// that need a slow or failing source swap the provider after loading First, so a playing scene is
// already there to be kept or replaced.
class SceneLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before any load, because scene files name components by type and an unknown
        // type makes the whole scene refused.
        RegisterTestComponents();
        world_.SetSceneProvider(&provider_);
    }

    World world_;
    AssetSceneProvider provider_{Fixture("scenes-basic")};
};

// Asks for the next scene from inside a frame, like game code does.
class TestSceneSwitch final : public Component
{
    ZR_COMPONENT(TestSceneSwitch)
public:
    std::string next;
    bool sawOldSceneAfterRequest = false;
    void Update() override
    {
        if (next.empty())
            return;
        // The exchange empties next as it hands the name over. This component sits on an object
        // that outlives the load, so a name left in place would ask for the scene again on every
        // later Update.
        SceneManager::LoadScene(std::exchange(next, {}));
        // Looked up in the same Update, right after the request, so true means that asking alone
        // has not torn the old scene down.
        sawOldSceneAfterRequest = GetWorld().Find("FirstRoot") != nullptr;
    }
};

TEST_F(SceneLoad, LoadAtEndOfFrameReplacesSceneAndKeepsPersistentObjects)
{
    ASSERT_TRUE(world_.LoadSceneNow("First"));
    GameObject& keeper = world_.CreateObject("Keeper");
    world_.CreateObject("KeeperChild", &keeper.GetTransform());
    // Only the parent is marked; the lookup of Keeper/KeeperChild at the end shows that its child
    // is kept with it.
    world_.DontDestroyOnLoad(keeper);
    // The Ref follows this very object and turns false once it is destroyed, which a lookup by
    // name could not tell from a new object of the same name.
    Ref<GameObject> firstRoot = world_.Find("FirstRoot");
    auto& trigger = keeper.AddComponent<TestSceneSwitch>();
    trigger.next = "Second";

    world_.Step(); // Update asks for the load
    EXPECT_TRUE(trigger.sawOldSceneAfterRequest);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_FALSE(firstRoot);
    EXPECT_EQ(world_.Find("FirstRoot"), nullptr);
    EXPECT_NE(world_.Find("SecondRoot"), nullptr);
    EXPECT_NE(world_.Find("Keeper/KeeperChild"), nullptr);
}

TEST_F(SceneLoad, RequestWaitsForTheEndOfTheFrame)
{
    ASSERT_TRUE(world_.LoadSceneNow("First"));
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_NE(world_.Find("FirstRoot"), nullptr);
    world_.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

// A scene that is still downloading: the provider says so a given number of times.
class ArrivingProvider final : public SceneProvider
{
public:
    explicit ArrivingProvider(SceneProvider& inner) : inner_(inner) {}
    bool CanLoad(const std::string& name) override { return inner_.CanLoad(name); }
    bool LoadScene(World& world, const std::string& name) override { return inner_.LoadScene(world, name); }
    // Counts down on each call: with 2 it answers false, false, then true, and stays true as the
    // count goes below zero. The count matches frames only while the world asks once per frame.
    bool Ready(const std::string&) override { return framesToWait-- <= 0; }
    int framesToWait = 0;

private:
    SceneProvider& inner_;
};

TEST_F(SceneLoad, RequestForASceneOnItsWayWaitsWhileTheCurrentScenePlaysOn)
{
    ASSERT_TRUE(world_.LoadSceneNow("First"));
    ArrivingProvider arriving(provider_);
    arriving.framesToWait = 2;
    world_.SetSceneProvider(&arriving);
    SceneManager::LoadScene("Second");
    for (int frame = 0; frame < 2; ++frame)
    {
        world_.Step();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
        EXPECT_NE(world_.Find("FirstRoot"), nullptr);
    }
    // Third frame: the count has reached 0, so Ready answers true and the load goes through.
    world_.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_NE(world_.Find("SecondRoot"), nullptr);
}

TEST_F(SceneLoad, BrokenOrMissingSceneIsRefusedAndTheCurrentOneStays)
{
    ASSERT_TRUE(world_.LoadSceneNow("First"));
    AssetSceneProvider broken{Fixture("scenes-broken")};
    world_.SetSceneProvider(&broken);
    MemoryLogSink log;
    SceneManager::LoadScene("Broken");
    world_.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_NE(world_.Find("FirstRoot"), nullptr);
    EXPECT_TRUE(log.Contains(R"(scenes/Broken.json: Player: components[0]: unknown component type "Jetpack")"));
    // The immediate load reports refusal through its return value, while the queued one above
    // shows only in the log and in the scene that stayed.
    EXPECT_FALSE(world_.LoadSceneNow("Missing"));
    EXPECT_TRUE(log.Contains("scenes/Missing.json: no such scene"));
    EXPECT_NE(world_.Find("FirstRoot"), nullptr);
}

TEST_F(SceneLoad, AfterFirstSceneHookRunsOnceWithTheSceneBuilt)
{
    int runs = 0;
    bool sawScene = false;
    // Added before any load, and captures locals by reference, so it must not run after this test
    // returns.
    world_.AddAfterFirstSceneLoad([&] {
        ++runs;
        sawScene = world_.Find("FirstRoot/FirstChild") != nullptr;
    });
    ASSERT_TRUE(world_.LoadSceneNow("First"));
    ASSERT_TRUE(world_.LoadSceneNow("Second"));
    SceneManager::LoadScene("First");
    world_.Step();
    // Three loads have happened by now, two immediate and one queued.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sawScene);
}
} // namespace
} // namespace zr::test

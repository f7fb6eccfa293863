// The progress store: first-run defaults, stored values, the scene order and the one
// class-wide Instance. Boot.json lists the scenes "Track", "Second" and "Third".
#include "tests/game/flow/LevelTestRun.h"
#include "tests/game/flow/RecordingStore.h"

#include <map>
#include <utility>

namespace game
{
namespace
{
using leveltest::LevelRun;
using leveltest::RecordingStore;

// `stored` is what the store holds before the boot scene loads; the other values are what must
// follow from it. `writes` has one entry per whole write and is empty when nothing may be written.
struct StoredCase
{
    const char* name;
    std::map<std::string, int32_t> stored;
    int32_t level;
    int32_t money;
    std::vector<std::string> writes;
    const char* scene;
};

TEST(GlobalGameManagerTest, FirstRunAndStoredValues)
{
    // Only an empty store counts as a first run and gets the four defaults, in one write. A partly
    // filled store is left as it is: missing money reads as 0, and a level below 1 is raised to 1
    // in memory only. Level 7 plays scene (7 - 1) % 3 = 0, "Track".
    const std::vector<StoredCase> cases = {
        {"first run", {}, 1, 0, {"Money=0 Level=1 Vibrate=1 Sound=1"}, "Track"},
        {"level 7 of three scenes", {{"Level", 7}, {"Money", 120}}, 7, 120, {}, "Track"},
        {"vibrate stored off", {{"Level", 2}, {"Money", 5}, {"Vibrate", 0}}, 2, 5, {}, "Second"},
        {"money absent", {{"Level", 3}}, 3, 0, {}, "Third"},
        {"level 0 plays level 1", {{"Level", 0}, {"Money", 9}}, 1, 9, {}, "Track"},
        {"negative level plays level 1", {{"Level", -5}}, 1, 0, {}, "Track"},
    };
    for (const StoredCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LevelRun run;
        auto store = std::make_unique<RecordingStore>(c.stored);
        RecordingStore& saved = *store;
        run.World().SetStore(std::move(store));
        run.Load("Boot");
        // Instance and its values are there straight after the load, before any frame has run;
        // only the change of scene waits for a step.
        GlobalGameManager& manager = *GlobalGameManager::Instance;
        EXPECT_EQ(manager.Level, c.level);
        EXPECT_EQ(manager.Money, c.money);
        EXPECT_TRUE(manager.Vibrate);
        EXPECT_EQ(saved.writes, c.writes);
        // The key exists afterwards if the first run wrote it or it was stored already; reading
        // missing money as 0 does not create it.
        EXPECT_EQ(saved.Has("Money"), c.stored.empty() || c.stored.count("Money") > 0);
        EXPECT_TRUE(services::OutsideServices::Current().GetAnalytics().IsInitialized());

        run.Step(); // the boot scene starts and asks for the level's scene
        EXPECT_EQ(run.World().ActiveSceneName(), c.scene);
        EXPECT_EQ(GlobalGameManager::Instance.get(), &manager) << "the store survives the load";
        EXPECT_EQ(saved.writes, c.writes) << "nothing more is written until a win";
    }
}

TEST(GlobalGameManagerTest, SceneIndexWrapsTheSceneList)
{
    struct Case
    {
        int32_t level;
        size_t scenes;
        size_t index;
    };
    // The index is (level - 1) modulo the scene count, brought into the range from 0 up: level 0
    // gives -1, which becomes 2 of three. INT32_MIN needs the subtraction done in more than 32
    // bits: -2147483649 divides evenly by 3 and gives 0, while a wrapped 2147483647 would give 1.
    for (const Case& c : std::vector<Case>{{1, 3, 0},
                                           {3, 3, 2},
                                           {4, 3, 0},
                                           {7, 3, 0},
                                           {8, 3, 1},
                                           {100, 1, 0},
                                           {0, 3, 2},
                                           {-1, 3, 1},
                                           {INT32_MIN, 3, 0}})
        EXPECT_EQ(GlobalGameManager::SceneIndex(c.level, c.scenes), c.index) << "level " << c.level;
}

TEST(GlobalGameManagerTest, ASecondStoreLeavesInstance)
{
    LevelRun run;
    // Stored so that the last check can show the second component reads the progress too, although
    // it does not become Instance.
    run.Store().Set("Level", 4);
    auto& first = run.World().CreateObject("First").AddComponent<GlobalGameManager>();
    auto& second = run.World().CreateObject("Second").AddComponent<GlobalGameManager>();
    EXPECT_EQ(GlobalGameManager::Instance.get(), &first);
    EXPECT_TRUE(second.IsAlive()) << "the second store is not destroyed";
    EXPECT_EQ(second.Level, 4);
}

TEST(GlobalGameManagerTest, AnEmptySceneListIsReportedAndLoadsNothing)
{
    LevelRun run;
    run.Load("BootWithoutScenes");
    run.Step();
    // The boot scene stays active, as there is no name to load; the empty list is reported in the
    // log instead.
    EXPECT_EQ(run.World().ActiveSceneName(), "BootWithoutScenes");
    EXPECT_TRUE(run.log.Contains("_sceneNames is empty"));
}
} // namespace
} // namespace game

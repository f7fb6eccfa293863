// A death that reads: the flash at the moment of death, the lose panel's cause, share and
// best, and the best's own key in the store (the progress keys untouched).
#include "tests/game/player/ContactTestRun.h"

#include "engine/core/MemoryKeyValueStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/LoseReport.h"

namespace game
{
namespace
{
using contacttest::ContactRun;

// A stored best counts only when it is a percentage: 900 and -5 are dropped as if nothing were
// stored, so the new share wins even at 10 or 0. Otherwise the higher of the two is kept, and the
// value returned is also the one stored.
TEST(LoseReportTest, TheBestIsKeptUnderItsOwnKeyAndOnlyRises)
{
    struct Case
    {
        const char* name;
        std::optional<int32_t> stored;
        int32_t reached;
        int32_t best;
    };
    const Case cases[] = {
        {"first try", std::nullopt, 30, 30},
        {"first try at the start", std::nullopt, 0, 0},
        {"worse", 50, 30, 50},
        {"better", 50, 70, 70},
        {"a foreign value", 900, 10, 10},
        {"a negative value", -5, 0, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        zr::MemoryKeyValueStore store;
        // With no value given the key stays absent, which is not the same as a stored 0.
        if (k.stored)
            store.Set("Best_Level4", *k.stored);
        EXPECT_EQ(LoseReport::RecordBest(store, "Level4", k.reached), k.best);
        EXPECT_EQ(store.Get("Best_Level4"), k.best);
        EXPECT_FALSE(store.Has("Level"));
        EXPECT_FALSE(store.Has("Money"));
    }
    // The fraction is cut, not rounded: 62.9 gives 62. Shares outside the course are held to 0 and
    // 100.
    EXPECT_EQ(LoseReport::Percent(0.629f), 62);
    EXPECT_EQ(LoseReport::Percent(1.5f), 100);
    EXPECT_EQ(LoseReport::Percent(-1.0f), 0);
}

const std::string& Line(ContactRun& c, const std::string& name)
{
    return c.Get<zr::Text>("GameCanvas/LosePanel/Card/" + name).GetText();
}

TEST(LoseReportTest, ADeathFlashesRedAndTheLosePanelSaysWhatHowFarAndTheBest)
{
    ContactRun c;
    // Built from the active scene's name, so that the value stored here is the one the lose panel
    // reads for this level.
    const std::string key = LoseReport::BestKey(zr::SceneManager::ActiveSceneName());
    // Set above the 25 percent reached below, so that the panel must show the stored best rather
    // than this run's share.
    c.run.Store().Set(key, 40);
    zr::Image& flash = c.Get<zr::Image>("GameCanvas/DeathFlash");
    EXPECT_EQ(flash.Color().w, 0.0f) << "clear while alive";
    c.Play();
    c.run.Step(192); // 15 of the 60 units: 25 %
    c.Touch("Enemy1");
    c.run.Step();
    EXPECT_GT(flash.Color().w, 0.3f) << "a red flash at the moment of death";
    EXPECT_FALSE(flash.RaycastTarget()) << "the flash never takes a touch";
    // Steps past the two seconds that the lose panel waits after a death, by which time the flash
    // must be gone.
    c.StepToAfterTouch(2.5);
    EXPECT_EQ(flash.Color().w, 0.0f) << "faded by the time the panel shows";
    EXPECT_TRUE(c.run.Shown("GameCanvas/LosePanel"));
    EXPECT_EQ(Line(c, "Cause"), "Ran into an enemy");
    EXPECT_EQ(Line(c, "Reached"), "25 % of the course");
    EXPECT_EQ(Line(c, "Best"), "Best 40 %") << "the stored best was higher";
    // The lower share of this run must not have overwritten the 40.
    EXPECT_EQ(c.run.Store().Get(key), 40);
}
} // namespace
} // namespace game

// Every level of the boot list starts with its own hint on the start panel, written there
// from the level's LevelHint; only the first level shows the hand that holds and drags.
// The boot list's finale marks follow the scene order round, as the levels do.
#include "ShippedRun.h"

#include "engine/core/GameObject.h"
#include "engine/input/ManualPointer.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/LevelHint.h"

#include <gtest/gtest.h>

#include <set>

namespace game
{
namespace
{
constexpr const char* kHelp = "GameCanvas/StartPanel/Help";
constexpr const char* kHand = "GameCanvas/StartPanel/Hand";

TEST(ShippedHintsTest, EachLevelShowsAHintOfItsOwnAndTheFirstShowsTheHand)
{
    const std::vector<std::string> names = autoplaytest::ShippedSceneNames();
    std::set<std::string> hints;
    for (size_t i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        zr::ManualPointer nobody;
        autoplaytest::ShippedRun run;
        run.StartLevel(int(i) + 1, nobody);
        run.Step(); // the level starts
        ASSERT_TRUE(LevelHint::Instance);
        const std::string shown = run.World().Find(kHelp)->GetComponent<zr::Text>()->GetText();
        EXPECT_EQ(shown, LevelHint::Instance->HintText());
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(hints.insert(shown).second) << "the same hint as an earlier level: " << shown;
        EXPECT_EQ(run.World().Find(kHand)->ActiveInHierarchy(), i == 0);
    }
}

TEST(ShippedHintsTest, AFinaleMarkFollowsTheSceneOrderRound)
{
    const size_t count = autoplaytest::ShippedSceneNames().size();
    zr::ManualPointer nobody;
    autoplaytest::ShippedRun run;
    run.StartLevel(1, nobody);
    const GlobalGameManager& progress = *GlobalGameManager::Instance;
    for (int32_t level = 1; level <= int32_t(count); ++level)
        EXPECT_EQ(progress.IsFinale(level), progress.IsFinale(level + int32_t(count))) << "level " << level;
}
} // namespace
} // namespace game

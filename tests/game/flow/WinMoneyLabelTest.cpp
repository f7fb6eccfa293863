// The win panel's money line: this level's takings beside the total, written when the
// panel shows, while the screen's money label keeps the total from the level's start.
#include "tests/game/flow/LevelTestRun.h"

#include "engine/ui/Text.h"

namespace game
{
namespace
{
using leveltest::LevelRun;

std::string TextOf(LevelRun& run, const std::string& path)
{
    return run.Object(path).GetComponent<zr::Text>()->GetText();
}
} // namespace

TEST(WinMoneyLabelTest, TheWinPanelShowsThisLevelsMoneyBesideTheTotal)
{
    LevelRun run(0.25f);
    run.Store().Set("Level", 1);
    run.Store().Set("Money", 120);
    run.Load("Boot");
    run.Step(2);
    ASSERT_EQ(run.World().ActiveSceneName(), "Track");
    EXPECT_EQ(TextOf(run, "Canvas/WinPanel/MoneyLine"), "");
    run.PressStart();
    GlobalGameManager::Instance->Money += 7; // seven coins picked up
    run.Controller().FinishGame();
    run.Step(4);
    ASSERT_TRUE(run.Shown("Canvas/WinPanel"));
    run.Step();
    EXPECT_EQ(TextOf(run, "Canvas/WinPanel/MoneyLine"), "+7   TOTAL 127");
    EXPECT_EQ(TextOf(run, "Canvas/MoneyPanel/MoneyText"), "120") << "the level's money label is not refreshed";
}

TEST(WinMoneyLabelTest, WithoutAProgressStoreTheLineStaysEmpty)
{
    LevelRun run(0.25f);
    run.Load("Track");
    run.Step();
    run.PressStart();
    run.Controller().FinishGame();
    run.Step(6);
    ASSERT_TRUE(run.Shown("Canvas/WinPanel"));
    EXPECT_EQ(TextOf(run, "Canvas/WinPanel/MoneyLine"), "");
}
} // namespace game

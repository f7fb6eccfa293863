// The win panel's money lines: this level's takings counting up into the total, written
// when the panel shows, while the screen's money label keeps the total from the level's
// start; coins spent in the shop before play are no loss; and what the total now buys.
#include "tests/game/flow/LevelTestRun.h"

#include "engine/ui/Text.h"
#include "game/flow/WinMoneyLabel.h"

namespace game
{
namespace
{
using leveltest::LevelRun;

std::string TextOf(LevelRun& run, const std::string& path)
{
    return run.Object(path).GetComponent<zr::Text>()->GetText();
}

UpgradeTiers Tiers(int32_t fireRate, int32_t damage, int32_t speed) { return UpgradeTiers{{fireRate, damage, speed}}; }

// Plays the fixture level to its win panel with `picked` coins picked up, after `buy`
// purchases in the shop on the start screen.
void WinWith(LevelRun& run, int32_t money, int32_t picked, std::vector<Upgrade> buy = {})
{
    run.Store().Set("Level", 1);
    run.Store().Set("Money", money);
    run.Load("Boot");
    run.Step(2);
    ASSERT_EQ(run.World().ActiveSceneName(), "Track");
    for (Upgrade kind : buy)
        ASSERT_TRUE(GlobalGameManager::Instance->BuyUpgrade(kind));
    run.Step();
    run.PressStart();
    GlobalGameManager::Instance->Money += picked;
    run.Controller().FinishGame();
    run.Step(4);
    ASSERT_TRUE(run.Shown("Canvas/WinPanel"));
}
} // namespace

TEST(WinMoneyLabelTest, TheLevelsCoinsCountUpIntoTheTotal)
{
    LevelRun run(0.25f); // the count takes four frames
    WinWith(run, 120, 7);
    const std::vector<std::string> counted = {"+7   TOTAL 120", "+7   TOTAL 121", "+7   TOTAL 123", "+7   TOTAL 125",
                                              "+7   TOTAL 127"};
    std::vector<std::string> seen;
    for (size_t frame = 0; frame < counted.size(); ++frame)
    {
        run.Step();
        seen.push_back(TextOf(run, "Canvas/WinPanel/MoneyLine"));
    }
    EXPECT_EQ(seen, counted);
    EXPECT_EQ(TextOf(run, "Canvas/WinPanel/BuysLine"), "NOW BUYS BULLET SPEED TIER 1 (8 COINS)");
    EXPECT_EQ(TextOf(run, "Canvas/MoneyPanel/MoneyText"), "120") << "the level's money label is not refreshed";
}

TEST(WinMoneyLabelTest, CoinsSpentInTheShopBeforePlayAreNoLoss)
{
    LevelRun run(0.25f);
    WinWith(run, 30, 3, {Upgrade::FireRate}); // 9 coins spent: 21 left
    run.Step(6);
    EXPECT_EQ(TextOf(run, "Canvas/WinPanel/MoneyLine"), "+3   TOTAL 24");
    EXPECT_EQ(TextOf(run, "Canvas/WinPanel/BuysLine"), "NOW BUYS BULLET SPEED TIER 1 (8 COINS)");
}

TEST(WinMoneyLabelTest, WhatTheTotalNowBuys)
{
    struct Case
    {
        UpgradeTiers tiers;
        int32_t money;
        const char* line;
    };
    const Case cases[] = {
        {Tiers(0, 0, 0), 5, "BULLET SPEED TIER 1 IN 3 MORE COINS"},
        {Tiers(0, 0, 0), 8, "NOW BUYS BULLET SPEED TIER 1 (8 COINS)"},
        {Tiers(0, 0, 5), 40, "NOW BUYS FIRE RATE TIER 1 (9 COINS)"},
        {Tiers(4, 5, 5), 2, "FIRE RATE TIER 5 IN 15 MORE COINS"},
        {Tiers(5, 5, 5), 900, "EVERY UPGRADE BOUGHT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinMoneyLabel::BuysLine(c.tiers, c.money), c.line);
}

TEST(WinMoneyLabelTest, WithoutAProgressStoreTheLinesStayEmpty)
{
    LevelRun run(0.25f);
    run.Load("Track");
    run.Step();
    run.PressStart();
    run.Controller().FinishGame();
    run.Step(6);
    ASSERT_TRUE(run.Shown("Canvas/WinPanel"));
    EXPECT_EQ(TextOf(run, "Canvas/WinPanel/MoneyLine"), "");
    EXPECT_EQ(TextOf(run, "Canvas/WinPanel/BuysLine"), "");
}
} // namespace game

// The shop on the shipped start screen: its rows (tier, effect, price, greyed when the
// money does not pay), and the bot buying the cheapest upgrade it can afford before a
// level through the same taps a player makes, the money label then showing the new
// total; with nothing affordable the bot starts the level in its first frame, as always.
#include "ShippedRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/ShopPanel.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{
using autoplaytest::ShippedRun;

constexpr const char* kShop = "GameCanvas/ShopPanel/Card/";

// A path that leads to no object is recorded as a failure and yields an empty text, so the
// remaining checks still run.
std::string TextAt(zr::World& world, const std::string& path)
{
    zr::GameObject* object = world.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? object->GetComponent<zr::Text>()->GetText() : "";
}

// The argument order is the order of the tiers in UpgradeTiers, so Tiers(5, 0, 2) means fire rate
// 5, damage 0, bullet speed 2.
UpgradeTiers Tiers(int32_t fireRate, int32_t damage, int32_t speed) { return UpgradeTiers{{fireRate, damage, speed}}; }

struct BotCase
{
    const char* what;
    int32_t money;
    UpgradeTiers owned;
    bool buys; // the goal
    UpgradeTiers after;
    int32_t moneyAfter;
};

TEST(ShopBuyingTest, TheBotBuysTheCheapestAffordableUpgradeBeforeTheLevel)
{
    // The money columns fix the prices: the first bullet speed tier costs 25 - 17 = 8, so 7 coins
    // buy nothing, and the third costs 40 - 28 = 12. The 17 coins left over would still pay the 9
    // for fire rate, which shows that the bot stops after one purchase.
    const BotCase cases[] = {
        {"nothing affordable", 7, Tiers(0, 0, 0), true, Tiers(0, 0, 0), 7},
        {"the cheapest first tier", 25, Tiers(0, 0, 0), true, Tiers(0, 0, 1), 17},
        {"one upgrade a level, the cheapest next tier", 40, Tiers(5, 0, 2), true, Tiers(5, 0, 3), 28},
        {"a goal that does not shop", 100, Tiers(0, 0, 0), false, Tiers(0, 0, 0), 100},
        {"everything bought", 500, Tiers(5, 3, 5), true, Tiers(5, 3, 5), 500},
    };
    for (const BotCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShippedRun run;
        // The store is filled before StartLevel because the boot scene is loaded there and the
        // saved money and tiers have to be in place by then.
        run.World().Store().SetAll({{"Money", c.money},
                                    {"UpgradeFireRate", c.owned[Upgrade::FireRate]},
                                    {"UpgradeDamage", c.owned[Upgrade::Damage]},
                                    {"UpgradeBulletSpeed", c.owned[Upgrade::BulletSpeed]}});
        AutoplayGoal goal;
        goal.buyUpgrades = c.buys;
        run.StartLevel(2, goal);
        const bool bought = c.after != c.owned;
        // In this first frame of the level the bot either starts play or, when it has something to
        // buy, is still busy with the shop, so the count stays 0.
        run.Step();
        EXPECT_EQ(run.Bot().LevelsStarted(), bought ? 0 : 1) << "without a purchase the start is not delayed";
        // Twelve more frames, 0.2 s of game time, must be enough for the taps of a purchase and
        // the start of the level.
        run.Step(12);
        EXPECT_EQ(run.Bot().LevelsStarted(), 1);
        const GlobalGameManager& progress = *GlobalGameManager::Instance;
        EXPECT_EQ(progress.Upgrades, c.after);
        EXPECT_EQ(progress.Money, c.moneyAfter);
        // The store is checked as well as the manager, so a purchase that changed only the running
        // game would fail here.
        EXPECT_EQ(run.World().Store().Get("Money"), bought ? c.moneyAfter : c.money);
        EXPECT_EQ(TextAt(run.World(), "GameCanvas/MoneyPanel/MoneyText"), std::to_string(c.moneyAfter));
        EXPECT_FALSE(run.World().Find("GameCanvas/ShopPanel")->ActiveSelf()) << "the shop is closed again";
        // The watch must take its first snapshot before the bot shops; otherwise the bought tier
        // would already appear in it.
        EXPECT_EQ(run.Watch().ProgressBefore()->upgrades, c.owned) << "the report's tiers before";
        EXPECT_EQ(run.Watch().ProgressAfter()->upgrades, c.after);
    }
}

TEST(ShopBuyingTest, RowsShowTierEffectAndPriceAndGreyWhatTheMoneyDoesNotPay)
{
    ShippedRun run;
    // Ten coins pay for fire rate at 9 but not for the second damage tier at 24, and bullet speed
    // is at its last tier, so each row shows a different state. Fire rate is left out of the store
    // and reads as tier 0.
    run.World().Store().SetAll({{"Money", 10}, {"UpgradeDamage", 1}, {"UpgradeBulletSpeed", 5}});
    AutoplayGoal idle;
    idle.buyUpgrades = false;
    run.StartLevel(1, idle);
    ShopPanel& shop = *run.World().Find("GameCanvas")->GetComponent<ShopPanel>();
    // From here the test calls the panel directly and runs no further frame, so each call must
    // update the labels and colours before it returns.
    shop.OpenShop();
    const std::string card = kShop;
    EXPECT_EQ(TextAt(run.World(), card + "Coins"), "COINS 10");
    EXPECT_EQ(TextAt(run.World(), card + "FireRate/Title"), "FIRE RATE");
    EXPECT_EQ(TextAt(run.World(), card + "FireRate/Effect"), "tier 0 / 5\nnext: time between volleys -8%");
    EXPECT_EQ(TextAt(run.World(), card + "FireRate/Price"), "9 COINS");
    EXPECT_EQ(TextAt(run.World(), card + "Damage/Effect"), "tier 1 / 3\nbullet damage +1, next +2");
    EXPECT_EQ(TextAt(run.World(), card + "Damage/Price"), "24 COINS");
    EXPECT_EQ(TextAt(run.World(), card + "BulletSpeed/Price"), "MAX");
    auto colour = [&](const char* row) { return run.World().Find(card + row)->GetComponent<zr::Image>()->Color(); };
    // Kept as a copy taken while fire rate can be paid, so it still serves as the reference after
    // the purchase below changes that row.
    const glm::vec4 buyable = colour("FireRate");
    EXPECT_NE(colour("Damage"), buyable) << "24 coins are not paid by 10: greyed";
    EXPECT_NE(colour("BulletSpeed"), buyable) << "the last tier: greyed";

    shop.BuyDamage(); // not affordable: nothing changes
    EXPECT_EQ(GlobalGameManager::Instance->Upgrades, Tiers(0, 1, 5));
    // The purchase takes 9 of the 10 coins, and the next tier costs 11, so the same row turns from
    // payable to greyed.
    shop.BuyFireRate();
    EXPECT_EQ(GlobalGameManager::Instance->Upgrades, Tiers(1, 1, 5));
    EXPECT_EQ(TextAt(run.World(), card + "Coins"), "COINS 1");
    EXPECT_EQ(TextAt(run.World(), card + "FireRate/Effect"), "tier 1 / 5\ntime between volleys -8%, next -16%");
    EXPECT_EQ(TextAt(run.World(), "GameCanvas/MoneyPanel/MoneyText"), "1");
    EXPECT_NE(colour("FireRate"), buyable) << "11 coins are not paid by 1";
}
} // namespace
} // namespace game

// The shop's rules: prices and tiers, affordability, the words of each effect, the gun's
// factors, reading stored tiers, and the purchase as one write that a failed store or a
// kill in the middle never splits into money spent without its tier.
#include "game/flow/UpgradeShop.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/flow/LevelTestRun.h"
#include "tests/game/flow/RecordingStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace game
{
namespace
{
using leveltest::RecordingStore;

// The arguments fill `owned` in the order fire rate, damage, bullet speed, the order the kill test
// relies on when it adds up the three entries.
UpgradeTiers Tiers(int32_t fireRate, int32_t damage, int32_t speed) { return UpgradeTiers{{fireRate, damage, speed}}; }

// Refuses every write, as a full disk does.
class RefusingStore final : public zr::KeyValueStore
{
public:
    bool Has(std::string_view) const override { return false; }
    int32_t Get(std::string_view) const override { return 0; }
    // Returning false is the whole refusal: Buy has to notice it and leave the caller's money and
    // tiers as they were.
    bool SetAll(std::initializer_list<zr::KeyValue>) override { return false; }
};

TEST(UpgradeShopTest, PricesRiseTierByTierAndEndAtTheLastTier)
{
    for (Upgrade kind : kUpgrades)
    {
        SCOPED_TRACE(std::string(UpgradeShop::Name(kind)));
        // Empty before the first tier, so value_or(0) also demands that the first price is above
        // zero.
        std::optional<int32_t> previous;
        for (int32_t owned = 0; owned < UpgradeShop::MaxTier(kind); ++owned)
        {
            // `owned` is the count already held, so this is the price of tier owned + 1: damage
            // with 0, 1 and 2 owned costs 16, 24 and 32.
            std::optional<int32_t> price = UpgradeShop::Price(kind, owned);
            ASSERT_TRUE(price);
            EXPECT_GT(*price, previous.value_or(0));
            previous = price;
        }
        // An empty price means nothing is for sale, both at the last tier and for a count below
        // zero.
        EXPECT_FALSE(UpgradeShop::Price(kind, UpgradeShop::MaxTier(kind)));
        EXPECT_FALSE(UpgradeShop::Price(kind, -1));
    }
}

struct ShopCase
{
    const char* what;
    UpgradeTiers tiers;
    int32_t money;
    std::array<bool, kUpgradeCount> affordable; // in kUpgrades order
    // Money plays no part here; it is empty only when each upgrade stands at its last tier.
    std::optional<Upgrade> cheapest;
    std::optional<Upgrade> cheapestAffordable;
};

TEST(UpgradeShopTest, AffordabilityAndTheCheapestNextTier)
{
    // Fire rate 9, 11, 13 …; damage 16, 24, 32 (three tiers); bullet speed 8, 10, 12 ….
    const ShopCase cases[] = {
        {"no money", Tiers(0, 0, 0), 0, {false, false, false}, Upgrade::BulletSpeed, std::nullopt},
        {"one short of the cheapest", Tiers(0, 0, 0), 7, {false, false, false}, Upgrade::BulletSpeed, std::nullopt},
        {"exactly the cheapest", Tiers(0, 0, 0), 8, {false, false, true}, Upgrade::BulletSpeed, Upgrade::BulletSpeed},
        {"all first tiers", Tiers(0, 0, 0), 16, {true, true, true}, Upgrade::BulletSpeed, Upgrade::BulletSpeed},
        {"a tie goes to the first", Tiers(5, 0, 4), 16, {false, true, true}, Upgrade::Damage, Upgrade::Damage},
        {"speed bought up", Tiers(5, 0, 5), 20, {false, true, false}, Upgrade::Damage, Upgrade::Damage},
        {"damage at its third and last tier",
         Tiers(5, 3, 4),
         100,
         {false, false, true},
         Upgrade::BulletSpeed,
         Upgrade::BulletSpeed},
        {"all at the last tier", Tiers(5, 3, 5), 1000, {false, false, false}, std::nullopt, std::nullopt},
    };
    for (const ShopCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cast to an index holds only while the enum's values run from 0 in kUpgrades order.
        // In the tie case fire rate is sold out at 5, damage costs 16 and bullet speed 8 + 4 * 2 =
        // 16, so both can be bought and the earlier one, damage, is the cheapest.
        for (Upgrade kind : kUpgrades)
            EXPECT_EQ(UpgradeShop::CanBuy(c.tiers, c.money, kind), c.affordable[size_t(kind)])
                << UpgradeShop::Name(kind);
        EXPECT_EQ(UpgradeShop::Cheapest(c.tiers), c.cheapest);
        EXPECT_EQ(UpgradeShop::CheapestAffordable(c.tiers, c.money), c.cheapestAffordable);
    }
}

TEST(UpgradeShopTest, EffectsInWordsAndOnTheGun)
{
    EXPECT_EQ(UpgradeShop::Effect(Upgrade::FireRate, 0), "time between volleys as it is");
    // Fire rate takes 8 percent off per tier: two tiers give 16, three give 24.
    EXPECT_EQ(UpgradeShop::Effect(Upgrade::FireRate, 2), "time between volleys -16%");
    EXPECT_EQ(UpgradeShop::Effect(Upgrade::Damage, 1), "bullet damage +1");
    EXPECT_EQ(UpgradeShop::Effect(Upgrade::BulletSpeed, 5), "bullet speed +75%");
    EXPECT_EQ(UpgradeShop::Change(Upgrade::Damage, 3), "+3");
    EXPECT_EQ(UpgradeShop::Change(Upgrade::FireRate, 3), "-24%");
    // Spent adds the price of each tier between the two states: 9 + 11 for fire rate, 16 for
    // damage and 8 for bullet speed, 44 in all.
    EXPECT_EQ(UpgradeShop::Spent(Tiers(0, 0, 0), Tiers(2, 1, 1)), 9 + 11 + 16 + 8);
    EXPECT_EQ(UpgradeShop::Spent(Tiers(2, 0, 1), Tiers(2, 0, 1)), 0);

    GunUpgrade none = UpgradeShop::GunValues(Tiers(0, 0, 0));
    // Compared exactly, since a gun without upgrades must not drift by a rounding error; the
    // factors further down, such as 1 - 2 * 0.08 = 0.84, get a float tolerance.
    EXPECT_EQ(none.fireRate, 1.0f) << "exactly the level's gun";
    EXPECT_EQ(none.damage, 0.0f);
    EXPECT_EQ(none.bulletSpeed, 1.0f);
    GunUpgrade some = UpgradeShop::GunValues(Tiers(2, 2, 5));
    EXPECT_FLOAT_EQ(some.fireRate, 0.84f);
    EXPECT_EQ(some.damage, 2.0f) << "whole points";
    EXPECT_FLOAT_EQ(some.bulletSpeed, 1.75f);
}

TEST(UpgradeShopTest, StoredTiersOutsideTheRangeReadAsTheNearestTier)
{
    // Made before the reads, because the last check looks in it for the message about the tier 99.
    zr::MemoryLogSink log;
    RecordingStore store({{"UpgradeFireRate", 3}, {"UpgradeDamage", -2}, {"UpgradeBulletSpeed", 99}});
    EXPECT_EQ(UpgradeShop::Read(store), Tiers(3, 0, 5));
    EXPECT_EQ(UpgradeShop::Read(RecordingStore({{"UpgradeDamage", 4}})), Tiers(0, 3, 0)) << "damage has three";
    EXPECT_EQ(UpgradeShop::Read(RecordingStore()), Tiers(0, 0, 0)) << "absent keys are tier 0";
    EXPECT_TRUE(log.Contains("\"UpgradeBulletSpeed\" 99 is no tier"));
}

struct BuyCase
{
    const char* what;
    UpgradeTiers tiers;
    int32_t money;
    Upgrade kind;
    bool bought;
    // One string per SetAll, so money and tier written separately would show as two entries; a
    // purchase turned down expects none.
    std::vector<std::string> writes;
    UpgradeTiers tiersAfter;
    int32_t moneyAfter;
};

TEST(UpgradeShopTest, APurchaseWritesTheMoneyAndTheTierInOneWrite)
{
    const BuyCase cases[] = {
        {"first tier", Tiers(0, 0, 0), 30, Upgrade::Damage, true, {"Money=14 UpgradeDamage=1"}, Tiers(0, 1, 0), 14},
        {"third tier, all the money",
         Tiers(2, 0, 0),
         13,
         Upgrade::FireRate,
         true,
         {"Money=0 UpgradeFireRate=3"},
         Tiers(3, 0, 0),
         0},
        {"one short", Tiers(0, 0, 0), 7, Upgrade::BulletSpeed, false, {}, Tiers(0, 0, 0), 7},
        {"at the last tier", Tiers(0, 3, 0), 500, Upgrade::Damage, false, {}, Tiers(0, 3, 0), 500},
    };
    for (const BuyCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The store starts empty: Buy works from the money and tiers passed in and updates both by
        // reference. With 13 coins and two fire rate tiers, the third costs 9 + 2 * 2 = 13 and
        // leaves 0.
        RecordingStore store;
        UpgradeTiers tiers = c.tiers;
        int32_t money = c.money;
        EXPECT_EQ(UpgradeShop::Buy(store, money, tiers, c.kind), c.bought);
        EXPECT_EQ(store.writes, c.writes);
        EXPECT_EQ(tiers, c.tiersAfter);
        EXPECT_EQ(money, c.moneyAfter);
    }
}

TEST(UpgradeShopTest, APurchaseTheStoreRefusesChangesNothing)
{
    RefusingStore store;
    UpgradeTiers tiers;
    // Enough for the first fire rate tier at 9, so the store's refusal is the only thing that can
    // stop the purchase.
    int32_t money = 50;
    EXPECT_FALSE(UpgradeShop::Buy(store, money, tiers, Upgrade::FireRate));
    EXPECT_EQ(money, 50) << "a later win must not store money spent on an unsaved tier";
    EXPECT_EQ(tiers, Tiers(0, 0, 0));
}

// The child buys the cheapest tier again and again, each from the stored values, and
// reports each purchase the store acknowledged; it is killed at a random moment.
constexpr int32_t kStartMoney = 1000;
constexpr int kCycles = 15;

[[noreturn]] void BuyUntilKilled(const std::filesystem::path& file, int report)
{
    // Opened here, after the fork, because an SQLite connection must not be carried from parent to
    // child.
    std::unique_ptr<zr::KeyValueStore> store = zr::SqliteKeyValueStore::Open(file);
    for (;;)
    {
        UpgradeTiers tiers = UpgradeShop::Read(*store);
        int32_t money = store->Get("Money");
        std::optional<Upgrade> next = UpgradeShop::CheapestAffordable(tiers, money);
        // All 13 tiers cost 197 together, so the start money never runs short and the loop ends
        // when the shop is sold out. _exit skips the exit handlers and buffered output copied from
        // the test process.
        if (!next || !UpgradeShop::Buy(*store, money, tiers, *next))
            _exit(0);
        int32_t bought = 1;
        // Sent only after Buy has returned true; reported earlier, the parent could count a
        // purchase that was never stored.
        if (write(report, &bought, sizeof bought) != sizeof bought)
            _exit(3);
    }
}

TEST(UpgradeShopTest, APurchaseKilledMidwayLeavesMoneyAndTiersWhole)
{
    zr::test::TempFolder folder;
    // The fixed seed repeats the same wanted counts on each run, though where the kill lands still
    // depends on timing.
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> purchases(0, 5);
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const std::filesystem::path file = folder / ("progress-" + std::to_string(cycle) + ".db");
        // The temporary store closes at the end of this statement, so no open connection crosses
        // the fork.
        zr::SqliteKeyValueStore::Open(file)->SetAll({{"Level", 1}, {"Money", kStartMoney}});
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(pipeEnds[0]);
            BuyUntilKilled(file, pipeEnds[1]);
        }
        // With the parent's copy of the write end closed, read returns 0 once the child is gone
        // instead of blocking for good.
        close(pipeEnds[1]);
        int acknowledged = 0;
        int32_t bought = 0;
        // Waits for 0 to 5 reports; at 0 the kill may come before the child has even opened the
        // file.
        for (int wanted = purchases(random); acknowledged < wanted; ++acknowledged)
            if (read(pipeEnds[0], &bought, sizeof bought) != sizeof bought)
                break;
        kill(child, SIGKILL);
        // The child must be gone, and its file locks with it, before the file is opened again.
        waitpid(child, nullptr, 0);
        close(pipeEnds[0]);

        std::unique_ptr<zr::KeyValueStore> store = zr::SqliteKeyValueStore::Open(file);
        UpgradeTiers tiers = UpgradeShop::Read(*store);
        int32_t owned = tiers.owned[0] + tiers.owned[1] + tiers.owned[2];
        // At least, not equal: the child may have finished more purchases than the parent read.
        EXPECT_GE(owned, acknowledged) << "every acknowledged purchase is kept";
        // One bullet speed tier leaves 992 + 8 = 1000; money stored without its tier would give
        // 992 + 0.
        EXPECT_EQ(store->Get("Money") + UpgradeShop::Spent({}, tiers), kStartMoney)
            << "never money spent without its tier";
        EXPECT_EQ(store->Get("Level"), 1);
    }
}

TEST(UpgradeShopTest, ThePurchaseReachesTheProgressStoreAndTheNextLevelsGun)
{
    leveltest::LevelRun run;
    // Stored before the load, since the manager reads its values when it is created.
    run.Store().SetAll({{"Level", 1}, {"Money", 40}, {"UpgradeFireRate", 1}, {"UpgradeDamage", 2}});
    run.Load("Boot");
    GlobalGameManager& progress = *GlobalGameManager::Instance;
    EXPECT_EQ(progress.Upgrades, Tiers(1, 2, 0)) << "read at creation";
    EXPECT_TRUE(progress.BuyUpgrade(Upgrade::FireRate));
    // The second fire rate tier costs 11, and 40 - 11 = 29.
    EXPECT_EQ(progress.Money, 29);
    EXPECT_EQ(run.Store().Get("Money"), 29);
    EXPECT_EQ(run.Store().Get("UpgradeFireRate"), 2);
    EXPECT_EQ(run.Store().Get("Level"), 1) << "a purchase leaves the level alone";
    run.Step(2);                        // the level scene starts
    const float pistolFireRate = 0.25f; // the fixture's pistol: 1.5 damage a bullet
    const float pistolDamage = 1.5f;
    EXPECT_FLOAT_EQ(PlayerTestPeer::FireTimer(run.Rig()), pistolFireRate * 0.84f);
    run.PressStart();
    run.Step(20);
    // Stops the test here if no shot was fired, as front() on an empty list is undefined.
    ASSERT_FALSE(run.Bullets().empty());
    EXPECT_EQ(run.Bullets().front()->GetComponent<Bullet>()->Damage, pistolDamage + 2.0f);
}
} // namespace
} // namespace game

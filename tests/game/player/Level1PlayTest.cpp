// The first shipped level played through from the boot scene, headless, with a scripted
// finger: tapping the start panel and holding without a drag walks straight and fires,
// which clears every enemy (all on the centre line), picks up the coins on it and wins,
// while the coins to the sides are left for a player who drags; a tap that lets go walks
// into the first enemy and loses.
#include "tests/game/flow/LevelTestRun.h"

#include "engine/scene/AssetSceneProvider.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game
{
namespace
{
using leveltest::LevelRun;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLevelLimit = 60.0; // seconds; the level takes well under half of it

struct Level1
{
    Level1() : run(kFrame)
    {
        run.World().SetSceneProvider(&assets);
        run.Load("Boot");
        run.Step(); // the boot scene loads the level of "Level" 1
        EXPECT_EQ(run.World().ActiveSceneName(), "Level1");
        run.Step(); // the level starts
        enemies = run.World().FindAllWithTag("Enemy");
        coins = run.World().FindAllWithTag("Money");
    }

    // Steps until `done` or the limit; false if the limit came first.
    bool PlayUntil(const std::function<bool()>& done)
    {
        while (run.World().Clock().time < kLevelLimit)
        {
            run.Step();
            if (done())
                return true;
        }
        return false;
    }

    zr::GameObject& NearestEnemy()
    {
        zr::GameObject* nearest = enemies.front();
        for (zr::GameObject* enemy : enemies)
            if (enemy->GetTransform().Position().z < nearest->GetTransform().Position().z)
                nearest = enemy;
        return *nearest;
    }

    zr::AssetSceneProvider assets{ZIPRUN_ASSET_DIR};
    LevelRun run;
    std::vector<zr::GameObject*> enemies;
    std::vector<zr::GameObject*> coins;
};

TEST(Level1PlayTest, TapAndHoldAimingStraightWinsTheLevel)
{
    Level1 level;
    auto onTheLine = [](const std::vector<zr::GameObject*>& objects) {
        return int32_t(std::count_if(objects.begin(), objects.end(), [](const zr::GameObject* object) {
            return std::abs(object->GetTransform().Position().x) < 1.0f;
        }));
    };
    const int32_t lineEnemies = onTheLine(level.enemies);
    const int32_t lineCoins = onTheLine(level.coins);
    ASSERT_GE(lineEnemies, 3);
    ASSERT_GE(lineCoins, 3);
    ASSERT_EQ(lineEnemies, int32_t(level.enemies.size())) << "the first level's enemies stand on the line";
    ASSERT_LT(lineCoins, int32_t(level.coins.size())) << "coins to the sides";
    const int32_t moneyBefore = GlobalGameManager::Instance->Money;
    level.run.PressStart({540, 1000}); // and hold, without a drag
    ASSERT_TRUE(level.PlayUntil([&] { return level.run.Shown("GameCanvas/WinPanel"); }));
    EXPECT_TRUE(PlayerTestPeer::Alive(level.run.Rig()));
    EXPECT_EQ(level.run.Rig().State, States::Idle);
    EXPECT_EQ(level.run.Controller().EnemyCount, lineEnemies) << "every enemy on the line fell";
    EXPECT_EQ(GlobalGameManager::Instance->Money, moneyBefore + lineCoins) << "every coin on the line";
    EXPECT_FALSE(level.run.Shown("GameCanvas/LosePanel"));
    EXPECT_EQ(level.run.Reports(), (std::vector<std::string>{"start Level_1", "complete Level_1"}));
}

TEST(Level1PlayTest, ATapWithoutHoldingLosesOnTheFirstEnemy)
{
    Level1 level;
    zr::GameObject& first = level.NearestEnemy(); // it kills the rig and leaves the scene
    level.run.PressStart({540, 1000});
    level.run.pointer.Release();
    ASSERT_TRUE(level.PlayUntil([&] { return level.run.Shown("GameCanvas/LosePanel"); }));
    EXPECT_FALSE(PlayerTestPeer::Alive(level.run.Rig()));
    for (zr::GameObject* enemy : level.enemies)
        EXPECT_EQ(enemy->ActiveSelf(), enemy != &first) << enemy->Path();
    EXPECT_EQ(level.run.Controller().EnemyCount, 0);
    EXPECT_TRUE(level.run.Bullets().empty()) << "never fired";
    EXPECT_FALSE(level.run.Shown("GameCanvas/WinPanel"));
    EXPECT_EQ(level.run.Reports(), (std::vector<std::string>{"start Level_1", "fail Level_1"}));
}
} // namespace
} // namespace game

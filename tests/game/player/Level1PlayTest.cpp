// The first shipped level played through from the boot scene, headless, with a scripted
// finger: tapping the start panel and holding without a drag walks straight and fires,
// which clears every enemy on the track, picks up the coins on the way and wins; a tap
// that lets go walks into the first enemy and loses.
#include "tests/game/flow/LevelTestRun.h"

#include "engine/scene/AssetSceneProvider.h"

#include <functional>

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
    ASSERT_GE(level.enemies.size(), 3u);
    ASSERT_GE(level.coins.size(), 3u);
    const int32_t moneyBefore = GlobalGameManager::Instance->Money;
    level.run.PressStart({540, 1000}); // and hold, without a drag
    ASSERT_TRUE(level.PlayUntil([&] { return level.run.Shown("GameCanvas/WinPanel"); }));
    EXPECT_TRUE(PlayerTestPeer::Alive(level.run.Rig()));
    EXPECT_EQ(level.run.Rig().State, States::Idle);
    EXPECT_EQ(level.run.Controller().EnemyCount, int32_t(level.enemies.size())) << "every enemy fell";
    EXPECT_EQ(GlobalGameManager::Instance->Money, moneyBefore + int32_t(level.coins.size())) << "every coin";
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

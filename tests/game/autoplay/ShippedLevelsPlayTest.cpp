// The bot against the shipped levels, one case per name in the boot scene's list, so
// that new levels are covered as they are added: the bot wins each, and a player who
// taps start and never holds loses each level that has a threat on the straight path.
#include "ShippedRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/autoplay/ThreatScan.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using autoplaytest::ShippedRun;

// Half the width of the lane a rig walking straight sweeps: its radius and an enemy's.
constexpr float kLaneHalfWidth = 1.0f;

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

class ShippedLevelTest : public ::testing::TestWithParam<std::string>
{
protected:
    int LevelNumber() const
    {
        std::vector<std::string> names = autoplaytest::ShippedSceneNames();
        auto found = std::find(names.begin(), names.end(), GetParam());
        return int(found - names.begin()) + 1;
    }
};

TEST_P(ShippedLevelTest, TheBotWinsIt)
{
    ShippedRun run;
    const LevelWatch& watch = run.PlayLevel(LevelNumber(), AutoplayGoal{});
    EXPECT_EQ(watch.SceneName(), GetParam());
    EXPECT_EQ(watch.Outcome(), LevelOutcome::Won) << autoplaytest::Describe(watch);
    ASSERT_TRUE(watch.EndTime());
    ASSERT_TRUE(watch.PanelTime());
    EXPECT_NEAR(*watch.PanelTime() - *watch.EndTime(), 1.0, 1.0 / 60.0) << "the win panel follows the finish";
}

// True when a live threat stands ahead of the rig within the lane it walks straight along.
bool ThreatOnTheStraightPath(zr::World& world)
{
    const Player* rig = Player::Instance.get();
    if (rig == nullptr)
        return false;
    glm::vec3 start = rig->GetTransform().Position();
    for (const char* tag : {"Enemy", "Destroy"})
        for (const zr::GameObject* object : world.FindAllWithTag(tag))
        {
            glm::vec3 at = object->GetTransform().Position();
            if (ThreatScan::IsLive(*object) && at.z > start.z && std::abs(at.x - start.x) <= kLaneHalfWidth)
                return true;
        }
    return false;
}

TEST_P(ShippedLevelTest, APlayerWhoNeverHoldsLosesItWhenAThreatBlocksThePath)
{
    ShippedRun run;
    run.StartLevel(LevelNumber(), AutoplayGoal{false, false, false});
    if (!ThreatOnTheStraightPath(run.World()))
        GTEST_SKIP() << GetParam() << " has no enemy or block on the straight path";
    run.RunToEnd();
    const LevelWatch& watch = run.Watch();
    EXPECT_EQ(watch.Outcome(), LevelOutcome::Lost) << autoplaytest::Describe(watch);
    EXPECT_EQ(run.Bot().LevelsStarted(), 1);
    EXPECT_FALSE(run.Bot().Held()) << "tapped once, never held";
    ASSERT_TRUE(watch.EndTime());
    ASSERT_TRUE(watch.PanelTime());
    EXPECT_NEAR(*watch.PanelTime() - *watch.EndTime(), 2.0, 1.0 / 60.0) << "the lose panel follows the death";
}

INSTANTIATE_TEST_SUITE_P(BootList, ShippedLevelTest, ::testing::ValuesIn(autoplaytest::ShippedSceneNames()),
                         CaseName);
} // namespace

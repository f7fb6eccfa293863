// A full-screen ad over live play, with the ad stand-in's headless presenter: from its open
// to its close the game's time stands, the rig neither walks, turns nor fires, the held
// finger is let go, and neither a drag nor the back key reaches the level; the close gives
// the level back as it was, and it plays on.
#include "tests/game/flow/LevelTestRun.h"
#include "tests/services/StandInFixture.h"

#include "game/flow/PauseMenu.h"

#include <functional>

namespace game
{
namespace
{
using leveltest::LevelRun;

struct Snapshot
{
    double time;
    glm::vec3 rigAt;
    float yaw;
    float fill;
    size_t bullets;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(LevelRun& run)
{
    return {run.World().Clock().time, run.RigTransform().Position(), PlayerTestPeer::TargetYaw(run.Rig()), run.Fill(),
            run.Bullets().size()};
}

// Ads ready before the level starts; the finger holds from the start tap on.
void StartPlayingWithAds(LevelRun& run)
{
    services::AdMediationStandIn& ads = run.Services().AdService();
    ads.Init("app-key", services::AdUnits{false, true, true, false}, nullptr);
    ads.LoadInterstitial();
    run.Load("Track");
    run.Step(100); // 2 s: both ads have loaded; the level waits for its start tap
    run.PressStart({540, 900});
    run.Step(5);
}
} // namespace

TEST(AdOverPlayTest, WhileAFullScreenAdIsUpTheLevelStandsAndHearsNothingAndTheCloseGivesItBack)
{
    struct Case
    {
        const char* name;
        std::function<void(services::AdMediationStandIn&)> show;
    };
    const Case cases[] = {
        {"interstitial", [](services::AdMediationStandIn& ads) { ads.ShowInterstitial("test"); }},
        {"rewarded video", [](services::AdMediationStandIn& ads) { ads.ShowRewardedVideo("test"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LevelRun run(0.02f, 1, services::testing::QuickAds()); // the presenter closes after 2 s
        StartPlayingWithAds(run);
        ASSERT_TRUE(PlayerTestPeer::Shooting(run.Rig())) << "the held finger fires";
        c.show(run.Services().AdService());
        run.Step(); // the ad opens in this frame
        ASSERT_TRUE(run.World().Covered());
        const Snapshot before = Take(run);
        EXPECT_FALSE(PlayerTestPeer::Shooting(run.Rig())) << "the finger under the ad is let go";

        run.pointer.SetPosition({540 + 300, 900}); // a drag on the ad
        run.Step(20);
        run.pointer.PressBack();
        run.Step(20);
        run.pointer.Release();
        EXPECT_EQ(Take(run), before) << "nothing moved behind the ad";
        EXPECT_FALSE(PauseMenu::Instance->Paused()) << "the back key went to the ad";
        EXPECT_FALSE(run.Shown("Canvas/PausePanel"));
        EXPECT_FALSE(run.World().QuitRequested());

        for (int frame = 0; frame < 200 && run.World().Covered(); ++frame)
            run.Step();
        ASSERT_FALSE(run.World().Covered()) << "the presenter closed the ad";
        EXPECT_FALSE(run.World().Paused());
        EXPECT_EQ(run.World().Clock().timeScale, 1.0f);
        EXPECT_EQ(Take(run), before) << "the level comes back as it was";
        run.Step(10);
        EXPECT_GT(run.RigTransform().Position().z, before.rigAt.z) << "and plays on";
        EXPECT_EQ(PlayerTestPeer::TargetYaw(run.Rig()), before.yaw) << "the drag on the ad turned nothing";
    }
}
} // namespace game

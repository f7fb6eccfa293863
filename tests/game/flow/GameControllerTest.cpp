// The level session: level reports on scene load, the gate on the move and finish
// controls, and the steps that run without a progress store.
#include "tests/game/flow/LevelTestRun.h"

#include <functional>

namespace game
{
namespace
{
using leveltest::LevelRun;

// Boot with a stored level whose scene is "Track" (index 0 of three scenes).
void BootIntoTrack(LevelRun& run, int32_t level)
{
    run.Store().Set("Level", level);
    run.Load("Boot");
    run.Step(); // the boot scene starts; "Track" is loaded at the end of the frame
    ASSERT_EQ(run.World().ActiveSceneName(), "Track");
}

void Tap(LevelRun& run, glm::vec2 at)
{
    run.pointer.Press(at);
    run.Step();
    run.pointer.Release();
    run.Step();
}

TEST(GameControllerTest, LevelStartIsReportedOnSceneLoadAndAgainWhenALostLevelReloads)
{
    LevelRun run(0.25f);
    BootIntoTrack(run, 4);
    run.Step(); // the level scene starts
    EXPECT_EQ(run.Reports(), (std::vector<std::string>{"start Level_4"}));

    Tap(run, {540, 900}); // the start panel
    EXPECT_TRUE(run.Controller().IsGame);
    EXPECT_EQ(run.Reports().size(), 1u) << "the tap reports nothing";

    run.Controller().GameOver();
    EXPECT_TRUE(run.Controller().IsGame) << "a lost level stays in play";
    run.Step(8); // the lose panel shows 2 s later
    ASSERT_TRUE(run.Shown("Canvas/LosePanel"));
    Tap(run, {540, 960}); // the retry button
    run.Step();           // the reloaded scene starts
    EXPECT_EQ(run.World().ActiveSceneName(), "Track");
    EXPECT_EQ(run.Reports(), (std::vector<std::string>{"start Level_4", "fail Level_4", "start Level_4"}));
    EXPECT_EQ(GlobalGameManager::Instance->Level, 4);
    EXPECT_EQ(run.Store().Get("Level"), 4);
}

TEST(GameControllerTest, MoveAndFinishControlsReachTheRigOnlyWhilePlaying)
{
    struct Case
    {
        const char* name;
        std::function<void(GameController&)> before;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"before StartGame", [](GameController&) {}, false},
        {"after FinishGame",
         [](GameController& c) {
             c.StartGame();
             c.FinishGame();
         },
         false},
        {"after GameOver",
         [](GameController& c) {
             c.StartGame();
             c.GameOver();
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LevelRun run;
        run.Load("Track");
        run.Step();
        GameController& controller = run.Controller();
        c.before(controller);
        EXPECT_EQ(controller.IsGame, c.playing);

        controller.StartControl(); // reaches the rig in every case
        EXPECT_TRUE(PlayerTestPeer::Shooting(run.Rig()));
        controller.MoveControl(12.0f, 3.0f);
        EXPECT_EQ(PlayerTestPeer::TargetYaw(run.Rig()), c.playing ? 12.0f : 0.0f);
        controller.FinishControl();
        EXPECT_EQ(PlayerTestPeer::Shooting(run.Rig()), !c.playing);
    }
}

TEST(GameControllerTest, WithoutAProgressStoreEverythingButTheReportsRuns)
{
    LevelRun run(0.25f);
    run.StartAnalytics(); // so that a report, if one were made, would be kept
    run.Load("Track");
    run.Step();
    GameController& controller = run.Controller();
    EXPECT_EQ(controller.LevelTime, 0.25f) << "the game time at scene start";

    controller.StartGame();
    EXPECT_TRUE(controller.IsGame);
    EXPECT_TRUE(run.Object("Rig/CameraMount").GetComponent<zr::Animator>()->IsEnabled()) << "the rig started";
    run.Step(4);
    controller.GameOver();
    run.Step(8);
    EXPECT_TRUE(run.Shown("Canvas/LosePanel"));
    controller.FinishGame();
    EXPECT_FALSE(controller.IsGame);
    EXPECT_EQ(controller.LevelTime, 3.0f) << "3.25 s now, less 0.25 s at the start";
    run.Step(4);
    EXPECT_TRUE(run.Shown("Canvas/WinPanel"));

    EXPECT_TRUE(run.Reports().empty());
    EXPECT_FALSE(run.log.Contains("Track Progress:"));
}
} // namespace
} // namespace game

// The pause of a level: the back key, the pause button and the app going to the
// background pause; paused, the clock stands, the rig neither walks nor turns and taps do
// not reach the level; the back key on the panel quits; resuming carries on.
#include "tests/game/flow/LevelTestRun.h"

#include "game/flow/PauseMenu.h"

namespace game
{
namespace
{
using game::PauseMenu;
using leveltest::LevelRun;

int DragLines(const LevelRun& run)
{
    int count = 0;
    for (const zr::MemoryLogSink::Line& l : run.log.lines)
        count += l.text.starts_with("Try to rotate") ? 1 : 0;
    return count;
}

void StartPlaying(LevelRun& run)
{
    run.Load("Track");
    run.Step();
    run.PressStart({540, 900});
    run.Step(5);
}
} // namespace

TEST(PauseMenuTest, PausedTheClockStandsTheRigHoldsAndTapsDoNotReachTheLevel)
{
    LevelRun run;
    StartPlaying(run);
    run.pointer.PressBack();
    run.Step();
    ASSERT_TRUE(PauseMenu::Instance->Paused());
    EXPECT_TRUE(run.World().Paused());
    EXPECT_TRUE(run.Shown("Canvas/PausePanel"));
    EXPECT_FALSE(run.World().QuitRequested()) << "the first back press pauses, it does not quit";

    const double time = run.World().Clock().time;
    const glm::vec3 rigAt = run.RigTransform().Position();
    const float yaw = PlayerTestPeer::TargetYaw(run.Rig());
    const int dragLines = DragLines(run);
    run.pointer.SetPosition({540 + 216, 900}); // the finger still down from the start drags on
    run.Step(10);
    run.pointer.Release();
    run.Step();
    run.pointer.Press({540, 300}); // a tap where the touch area lies under the panel
    run.Step(10);
    EXPECT_EQ(run.World().Clock().time, time);
    EXPECT_EQ(run.RigTransform().Position(), rigAt);
    EXPECT_EQ(PlayerTestPeer::TargetYaw(run.Rig()), yaw);
    EXPECT_EQ(DragLines(run), dragLines);

    PauseMenu::Instance->Resume();
    run.Step(5);
    EXPECT_FALSE(run.World().Paused());
    EXPECT_FALSE(run.Shown("Canvas/PausePanel"));
    EXPECT_GT(run.World().Clock().time, time);
    EXPECT_GT(run.RigTransform().Position().z, rigAt.z) << "the rig walks on";
    EXPECT_EQ(DragLines(run), dragLines) << "the tap made while paused began no hold";
}

TEST(PauseMenuTest, TheBackKeyOnThePanelQuits)
{
    LevelRun run;
    StartPlaying(run);
    PauseMenu::Instance->Pause();
    run.pointer.PressBack();
    run.Step();
    EXPECT_TRUE(run.World().QuitRequested());
    EXPECT_TRUE(run.World().Pointer().backTaken);
}

TEST(PauseMenuTest, LosingFocusPausesOnlyInPlayAndThePauseButtonShowsOnlyThen)
{
    LevelRun run;
    run.Load("Track");
    run.Step();
    run.pointer.LoseFocus();
    run.Step();
    EXPECT_FALSE(run.World().Paused()) << "before the start tap nothing runs";
    EXPECT_FALSE(run.Shown("Canvas/PauseButton"));

    run.PressStart({540, 900});
    run.Step();
    EXPECT_TRUE(run.Shown("Canvas/PauseButton"));
    run.pointer.LoseFocus();
    run.Step();
    EXPECT_TRUE(run.World().Paused());
    EXPECT_FALSE(run.Shown("Canvas/PauseButton"));
}

TEST(PauseMenuTest, LeavingTheSceneWhilePausedLeavesTheWorldRunning)
{
    LevelRun run;
    StartPlaying(run);
    PauseMenu::Instance->Pause();
    run.Load("Second");
    EXPECT_FALSE(run.World().Paused());
    EXPECT_EQ(run.World().Clock().timeScale, 1.0f);
}
} // namespace game

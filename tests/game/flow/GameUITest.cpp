// The game screen: labels and slide-in, the drag in percent of the screen, the hold
// begun on the start panel, the panel delays and the two buttons.
#include "tests/game/flow/LevelTestRun.h"
#include "tests/game/flow/RecordingStore.h"

#include "engine/ui/Text.h"

namespace game
{
namespace
{
using leveltest::LevelRun;

// Compares whole lines, so "Try to rotate 10" does not count a line such as "Try to rotate 100".
// Counts from the last Clear of the log.
int CountLines(const LevelRun& run, const std::string& line)
{
    int count = 0;
    for (const zr::MemoryLogSink::Line& l : run.log.lines)
        count += l.text == line ? 1 : 0;
    return count;
}

// The path must name an object that carries a Text; an unknown path throws.
std::string TextOf(LevelRun& run, const std::string& path)
{
    return run.Object(path).GetComponent<zr::Text>()->GetText();
}

// Both values go into the store before the boot scene starts. On return "Track" is loaded but not
// started, so callers step once more before they look at its screen. The assertion only leaves
// this helper, not the calling test.
void BootIntoTrack(LevelRun& run, int32_t level, int32_t money)
{
    run.Store().Set("Level", level);
    run.Store().Set("Money", money);
    run.Load("Boot");
    run.Step();
    ASSERT_EQ(run.World().ActiveSceneName(), "Track");
}

TEST(GameUITest, LabelsAndPanelsWithAndWithoutAProgressStore)
{
    {
        SCOPED_TRACE("with the store");
        LevelRun run(0.25f);
        BootIntoTrack(run, 4, 120);
        run.Step();
        EXPECT_EQ(TextOf(run, "Canvas/ProgressPanel/LevelText"), "Level 4");
        EXPECT_EQ(TextOf(run, "Canvas/ProgressPanel/LevelText/Face"), "Level 4");
        EXPECT_EQ(TextOf(run, "Canvas/MoneyPanel/MoneyText"), "120");
        EXPECT_EQ(run.Fill(), 0.0f);
        // The first frame of the level finds both panels outside the screen, at the start of their
        // slide; four frames of 0.25 s then bring them to rest.
        EXPECT_GT(run.Object("Canvas/MoneyPanel").GetTransform().LocalPosition().x, 300.0f) << "off to the right";
        EXPECT_GT(run.Object("Canvas/ProgressPanel").GetTransform().LocalPosition().y, 600.0f) << "off the top";
        run.Step(4); // one second later both are back where the scene put them
        EXPECT_EQ(run.Object("Canvas/MoneyPanel").GetTransform().LocalPosition(), glm::vec3(-20, -20, 0));
        EXPECT_EQ(run.Object("Canvas/ProgressPanel").GetTransform().LocalPosition(), glm::vec3(0, -40, 0));
    }
    {
        SCOPED_TRACE("a level opened on its own");
        LevelRun run(0.25f);
        // Loaded without the boot scene, the labels keep the text written in the scene, and the
        // money panel is at its resting place in the first frame, with no slide.
        run.Load("Track");
        run.Step();
        EXPECT_EQ(TextOf(run, "Canvas/ProgressPanel/LevelText"), "level");
        EXPECT_EQ(TextOf(run, "Canvas/MoneyPanel/MoneyText"), "money");
        EXPECT_EQ(run.Fill(), 0.0f);
        EXPECT_EQ(run.Object("Canvas/MoneyPanel").GetTransform().LocalPosition(), glm::vec3(-20, -20, 0));
    }
}

// A name counts only as "Level", in that case, followed by nothing but a number from 1 to the
// largest 32-bit value. Everything else gives 0, which stands for no level number.
TEST(GameUITest, ALevelSceneNameGivesTheNumberShownWithoutAStore)
{
    struct Case
    {
        const char* scene;
        int32_t level;
    };
    for (const Case& c : std::vector<Case>{{"Level7", 7},
                                           {"Level40", 40},
                                           {"Level2147483647", 2147483647},
                                           {"Level2147483648", 0}, // past the largest level
                                           {"Level0", 0},
                                           {"Level-3", 0},
                                           {"Level", 0},
                                           {"Level7b", 0},
                                           {"level7", 0},
                                           {"Track", 0},
                                           {"Boot", 0}})
        EXPECT_EQ(GameUI::LevelOfScene(c.scene), c.level) << c.scene;
}

TEST(GameUITest, DragIsPercentOfTheScreenFromWhereTheHoldBeganEveryFrame)
{
    struct Case
    {
        glm::ivec2 screen;
        float dragPixels;
        const char* line;
    };
    // The drag is measured against the screen's width: 108 of 1080 pixels and 54 of 540 both give
    // 10, and -216 of 1080 gives -20.
    for (const Case& c : std::vector<Case>{{{1080, 1920}, 108, "Try to rotate 10"},
                                           {{1080, 1920}, -216, "Try to rotate -20"},
                                           {{540, 960}, 54, "Try to rotate 10"}})
    {
        SCOPED_TRACE(c.line);
        LevelRun run;
        run.pointer.SetScreen(c.screen);
        run.Load("Track");
        run.Step();
        // Starts at the centre, so that drags to either side stay on the screen.
        glm::vec2 start{float(c.screen.x) / 2, float(c.screen.y) / 2};
        run.PressStart(start);
        run.pointer.SetPosition(start + glm::vec2(c.dragPixels, 0));
        // The pointer rests after its one move, yet each of the three frames logs the drag.
        run.Step(3);
        EXPECT_EQ(CountLines(run, c.line), 3);
        // The target yaw is set from the whole drag, not added to frame by frame: three frames at
        // 10 percent leave it at 10, not 30.
        EXPECT_EQ(PlayerTestPeer::TargetYaw(run.Rig()), c.dragPixels > 0 ? 10.0f : -20.0f);
    }
}

TEST(GameUITest, TheReleaseEndsTheHoldBegunOnTheStartPanel)
{
    LevelRun run;
    run.Load("Track");
    run.Step();
    run.PressStart();
    EXPECT_FALSE(run.Shown("Canvas/StartPanel"));
    EXPECT_TRUE(run.Shown("Canvas/AimPointer"));
    EXPECT_TRUE(run.Controller().IsGame);
    EXPECT_TRUE(PlayerTestPeer::Shooting(run.Rig()));

    run.pointer.Release(); // the touch area never saw this press
    run.Step();
    EXPECT_FALSE(PlayerTestPeer::Shooting(run.Rig()));
    // Drops the lines of the hold that just ended, so that a match below can only come from the
    // move that follows. A hold still running from x 540 would log that move of 160 pixels.
    run.log.Clear();
    run.pointer.SetPosition({700, 900});
    run.Step(2);
    EXPECT_FALSE(run.log.Contains("Try to rotate")) << "no hold, no drag";

    run.pointer.Press(); // later holds belong to the touch area
    run.Step();
    EXPECT_TRUE(PlayerTestPeer::Shooting(run.Rig()));
    run.pointer.Release();
    run.Step();
    EXPECT_FALSE(PlayerTestPeer::Shooting(run.Rig()));
}

TEST(GameUITest, ASecondPressWhileHoldingFromStartBeginsANewHoldThatTheReleaseEnds)
{
    LevelRun run;
    run.Load("Track");
    run.Step();
    run.PressStart({540, 900});
    run.pointer.SetPosition({600, 900});
    run.Step();
    run.Screen().StartHolding(); // the touch area pressed by the same finger at its new place
    // 108 pixels from the new point at x 600 make 10 percent; from the first press at x 540 it
    // would be 168 pixels, over 15 percent.
    run.pointer.SetPosition({708, 900});
    run.log.Clear();
    run.Step();
    EXPECT_EQ(CountLines(run, "Try to rotate 10"), 1) << "measured from the new point";

    // StartHolding was called directly, so the touch area has no press of its own to end; the
    // release has to be noticed by the screen's step.
    run.pointer.Release();
    run.Step();
    EXPECT_FALSE(PlayerTestPeer::Shooting(run.Rig())) << "ended by the frame step";
    run.log.Clear();
    run.Step();
    EXPECT_FALSE(run.log.Contains("Try to rotate"));
}

TEST(GameUITest, PanelsFollowTheirDelays)
{
    struct Case
    {
        const char* panel;
        // A member pointer, so that one loop can end the level either way.
        void (GameController::*end)();
        int frames; // of 0.25 s
    };
    for (const Case& c : std::vector<Case>{{"Canvas/WinPanel", &GameController::FinishGame, 4},
                                           {"Canvas/LosePanel", &GameController::GameOver, 8}})
    {
        SCOPED_TRACE(c.panel);
        LevelRun run(0.25f);
        run.Load("Track");
        run.Step();
        // The start tap brings up the aim pointer, so that its hiding below can be seen.
        run.PressStart();
        (run.Controller().*c.end)();
        EXPECT_FALSE(run.Shown("Canvas/AimPointer")) << "hidden at once";
        // Stops one frame short of the delay: 0.75 s for the win panel, 1.75 s for the lose panel.
        // The next frame completes 1 s or 2 s and must show it.
        run.Step(c.frames - 1);
        EXPECT_FALSE(run.Shown(c.panel));
        run.Step();
        EXPECT_TRUE(run.Shown(c.panel));
    }
}

TEST(GameUITest, WinStoresTheNextLevelAndTheMoneyAndLoadsItsScene)
{
    struct Case
    {
        int32_t playing;
        int32_t next;
        const char* scene;
    };
    // Three scenes: level 1 plays "Track" and level 2 "Second"; level 3 "Third", so
    // level 4 is the first scene again.
    for (const Case& c : std::vector<Case>{{1, 2, "Second"}, {3, 4, "Track"}})
    {
        SCOPED_TRACE(c.playing);
        LevelRun run(0.25f);
        // Boots at level 1 in both cases, because the helper insists on "Track"; the level being
        // played is then set on the manager.
        BootIntoTrack(run, 1, 10);
        run.Step();
        GlobalGameManager::Instance->Level = c.playing;
        GlobalGameManager::Instance->Money = 125; // picked up during the level
        run.Controller().FinishGame();
        // Four frames make the one second after which the win panel, and with it the button, is
        // shown.
        run.Step(4);
        run.pointer.Press({540, 960}); // the next button
        run.Step();
        run.pointer.Release();
        run.Step();
        // Level 4 wraps round the three scenes: (4 - 1) % 3 is 0, which is "Track", while the
        // stored number itself goes on to 4.
        EXPECT_EQ(run.Store().Get("Level"), c.next);
        // The 125 comes from the manager and replaces the 10 stored before the boot.
        EXPECT_EQ(run.Store().Get("Money"), 125);
        EXPECT_EQ(GlobalGameManager::Instance->Level, c.next);
        EXPECT_EQ(run.World().ActiveSceneName(), c.scene);
    }
}

// A win is one whole write, "Level" then "Money"; at the largest 32-bit level the count
// holds instead of wrapping negative.
TEST(GameUITest, WinStoresLevelAndMoneyAsOneWriteAndHoldsAtTheLimit)
{
    struct Case
    {
        int32_t playing;
        int32_t money;
        const char* write;
    };
    // 2147483646 still rises by one to the limit, and the limit itself stays. Money is written as
    // it stands, even at its own largest value.
    for (const Case& c : std::vector<Case>{{1, 125, "Level=2 Money=125"},
                                           {INT32_MAX - 1, INT32_MAX, "Level=2147483647 Money=2147483647"},
                                           {INT32_MAX, 7, "Level=2147483647 Money=7"}})
    {
        SCOPED_TRACE(c.playing);
        LevelRun run(0.25f);
        auto store = std::make_unique<leveltest::RecordingStore>(std::map<std::string, int32_t>{{"Level", 1}});
        // Taken before the store is moved into the world, which owns it from then on. Read the
        // writes through this reference: run.Store() still refers to the store the run was made
        // with.
        leveltest::RecordingStore& saved = *store;
        run.World().SetStore(std::move(store));
        run.Load("Boot");
        // The first frame runs the boot scene and loads "Track" at its end; the second starts
        // "Track", whose screen is used below.
        run.Step(2);
        GlobalGameManager::Instance->Level = c.playing;
        GlobalGameManager::Instance->Money = c.money;
        run.Screen().WinButtonClick();
        // Comparing the whole list also proves that the boot wrote nothing and that the two keys
        // did not go out as separate writes.
        EXPECT_EQ(saved.writes, std::vector<std::string>{c.write});
        EXPECT_GE(GlobalGameManager::Instance->Level, 1);
    }
}

TEST(GameUITest, WinWithoutAProgressStoreReplaysTheLevel)
{
    LevelRun run(0.25f);
    // The world does hold a store here; skipping the boot scene is what leaves the level without
    // progress.
    run.Load("Track");
    run.Step();
    // The reloaded scene has the same name, so only the death of the old screen object shows that
    // a load took place.
    zr::Ref<GameUI> before = GameUI::Instance;
    run.Controller().FinishGame();
    run.Step(4);
    run.Screen().WinButtonClick();
    // The click only asks for the scene; the load is done within this frame.
    run.Step();
    EXPECT_EQ(run.World().ActiveSceneName(), "Track");
    EXPECT_FALSE(before.alive()) << "the scene was loaded again";
    EXPECT_FALSE(run.Store().Has("Level"));
    EXPECT_TRUE(run.log.Contains("no progress store"));
}
} // namespace
} // namespace game

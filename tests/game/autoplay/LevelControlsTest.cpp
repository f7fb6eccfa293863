// Finding a level's controls by the methods they call, and tapping them where a press
// really reaches them: checked by pressing there and seeing the control's handler run.
#include "game/autoplay/LevelControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ManualPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace game
{
namespace
{
using Control = LevelControls::Control;

// Builds a small canvas scene in code for each test. World is declared before the canvas reference
// because that member's initializer creates the object in it.
class LevelControlsTest : public ::testing::Test
{
protected:
    LevelControlsTest()
    {
        world.SetPointerSource(&pointer);
        canvas.AddComponent<zr::Canvas>();
    }

    // The Image makes an element catch presses, so even one without a handler can cover what lies
    // below it. With the Stretch anchor, a size of zero means filling the parent.
    zr::GameObject& Element(const std::string& name, zr::Anchor anchor, glm::vec2 size, zr::Transform& parent)
    {
        zr::GameObject& object = world.CreateObject(name, &parent);
        auto& rect = object.AddComponent<zr::RectTransform>();
        rect.anchor = anchor;
        rect.size = size;
        object.AddComponent<zr::Image>();
        return object;
    }
    zr::GameObject& StartPanel()
    {
        zr::GameObject& panel = Element("StartPanel", zr::Anchor::Stretch, {0, 0}, canvas.GetTransform());
        auto& area = panel.AddComponent<zr::PointerArea>();
        // The method name is what the scan looks for; the listener separately counts the presses
        // that really arrive, so no component with such a method is needed.
        area.onPress.method = "StartPanelClick";
        area.AddPressListener([this] { ++startPresses; });
        return panel;
    }
    zr::GameObject& WinButton(bool shown)
    {
        zr::GameObject& panel = world.CreateObject("WinPanel", &canvas.GetTransform());
        zr::GameObject& button = Element("Next", zr::Anchor::Center, {400, 120}, panel.GetTransform());
        button.AddComponent<zr::Button>().onClick.method = "WinButtonClick";
        // Only the panel is hidden, not the button itself, so finding out whether the button is
        // shown has to take its parents into account.
        panel.SetActive(shown);
        return button;
    }
    // Presses at `point` for one frame, then lets go.
    void Tap(glm::vec2 point)
    {
        // Press and release each get their own step, so the UI sees both as separate frames.
        pointer.Press(point);
        world.Step();
        pointer.Release();
        world.Step();
    }

    zr::World world;
    zr::ManualPointer pointer;
    zr::GameObject& canvas = world.CreateObject("Canvas");
    LevelControls controls;
    int startPresses = 0;
};

TEST_F(LevelControlsTest, FindsTheControlsByTheMethodsTheyCallAndTapsThem)
{
    StartPanel();
    WinButton(false);
    ASSERT_TRUE(controls.Scan(world));
    EXPECT_TRUE(controls.Shown(Control::Start));
    EXPECT_FALSE(controls.Shown(Control::Win)) << "the win panel is hidden";
    EXPECT_FALSE(controls.Shown(Control::Lose)) << "this scene has no lose button";
    EXPECT_FALSE(controls.TapPoint(world, Control::Win));

    std::optional<glm::vec2> tap = controls.TapPoint(world, Control::Start);
    ASSERT_TRUE(tap);
    EXPECT_EQ(*tap, glm::vec2(540, 960)) << "the centre of a full-screen panel";
    Tap(*tap);
    EXPECT_EQ(startPresses, 1);
}

// The scan runs while the panel is hidden and is not repeated after it is shown, so hidden
// controls must be found too and their visibility read afresh at each question.
TEST_F(LevelControlsTest, AHiddenPanelShownLaterIsTappableAtOnce)
{
    StartPanel();
    zr::GameObject& next = WinButton(false);
    int clicks = 0;
    next.GetComponent<zr::Button>()->AddListener([&clicks] { ++clicks; });
    ASSERT_TRUE(controls.Scan(world));
    next.GetTransform().Parent()->GetGameObject().SetActive(true);
    EXPECT_TRUE(controls.Shown(Control::Win));
    std::optional<glm::vec2> tap = controls.TapPoint(world, Control::Win);
    ASSERT_TRUE(tap);
    Tap(*tap);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(startPresses, 0) << "the button lies above the start panel";
}

TEST_F(LevelControlsTest, ACoveredCentreIsAvoidedAndAFullyCoveredControlIsNotTapped)
{
    StartPanel();
    // Centred on (540, 960), the cover spans x from 240 to 840 and y from 660 to 1260. That hides
    // the start panel's centre but leaves its outer parts free for a tap.
    zr::GameObject& cover = Element("Cover", zr::Anchor::Center, {600, 600}, canvas.GetTransform());
    ASSERT_TRUE(controls.Scan(world));
    std::optional<glm::vec2> tap = controls.TapPoint(world, Control::Start);
    ASSERT_TRUE(tap);
    EXPECT_NE(*tap, glm::vec2(540, 960));
    Tap(*tap);
    EXPECT_EQ(startPresses, 1);

    // The cover now fills the screen without a new scan, so TapPoint has to work from the current
    // layout and return nothing when no point reaches the control.
    cover.GetComponent<zr::RectTransform>()->anchor = zr::Anchor::Stretch;
    cover.GetComponent<zr::RectTransform>()->size = {0, 0};
    EXPECT_FALSE(controls.TapPoint(world, Control::Start));
}

// The image sits over the centre, just as the cover does in the test above, but it is a child of
// the panel: a press on it passes up to the parent's handler, so the centre remains a valid tap
// point.
TEST_F(LevelControlsTest, AControlsChildWithoutHandlersStillRoutesToIt)
{
    zr::GameObject& panel = StartPanel();
    Element("Finger", zr::Anchor::Center, {110, 110}, panel.GetTransform());
    ASSERT_TRUE(controls.Scan(world));
    EXPECT_EQ(controls.TapPoint(world, Control::Start), glm::vec2(540, 960));
}

TEST_F(LevelControlsTest, ASceneWithoutAStartControlIsNoLevelAndAReplacedSceneIsNoticed)
{
    // A visible win button alone is not enough: the scan succeeds only if the scene has a start
    // control.
    WinButton(true);
    EXPECT_FALSE(controls.Scan(world));
    EXPECT_FALSE(controls.Found());

    zr::GameObject& panel = StartPanel();
    ASSERT_TRUE(controls.Scan(world));
    world.Destroy(panel);
    // The step lets the destruction take effect; after it the earlier scan result must no longer
    // count as found.
    world.Step();
    EXPECT_FALSE(controls.Found());
    EXPECT_FALSE(controls.Shown(Control::Start));
}
} // namespace
} // namespace game

// Pointer routing on a headless canvas: which element a press reaches, where its release
// goes, and that hidden or non-receiving elements stay out of the way.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zr
{
namespace
{
// Shared by the whole file because the recorded methods take no arguments. Board's constructor
// clears it, so each board starts with an empty record.
std::vector<std::string> calls;

// Methods the scene's buttons and areas call, by name, through the registry.
class Recorder final : public Component
{
    ZR_COMPONENT(Recorder)
public:
    // The strings are the names that handlers use to find a method, so they must match those the
    // Board passes to Area and the button's onClick.
    static void Describe(ComponentType<Recorder>& type)
    {
        type.Method<&Recorder::BackPress>("BackPress");
        type.Method<&Recorder::BackRelease>("BackRelease");
        type.Method<&Recorder::FrontPress>("FrontPress");
        type.Method<&Recorder::FrontRelease>("FrontRelease");
        type.Method<&Recorder::Clicked>("Clicked");
    }
    // The part before the dot is the name of the pressed object. The routing test cuts it out and
    // compares it with GameObject names, so the two must stay the same.
    void BackPress() { calls.push_back("Back.press"); }
    void BackRelease() { calls.push_back("Back.release"); }
    void FrontPress() { calls.push_back("Front.press"); }
    void FrontRelease() { calls.push_back("Front.release"); }
    void Clicked() { calls.push_back("Button.click"); }
};

// Presses and releases at given frames' starts, as a finger would.
class TouchScript final : public PointerSource
{
public:
    void Press(glm::vec2 at) { pending_.push_back({true, at}); }
    void Release(glm::vec2 at) { pending_.push_back({false, at}); }
    // Applies the queued events in order. A press and a release queued together set both flags,
    // while held and position keep the last event's values: the finger ends up, at the release
    // point.
    void Poll(const FrameClock&, PointerState& state) override
    {
        for (const auto& [down, at] : pending_)
        {
            (down ? state.pressed : state.released) = true;
            state.held = down;
            state.position = at;
        }
        // Without this, the next Step would deliver the same touches again.
        pending_.clear();
    }

private:
    std::vector<std::pair<bool, glm::vec2>> pending_;
};

// 1080 × 1920 screen, so canvas units are pixels. Back covers x 100..600, y 100..600;
// Front (a later sibling, so on top) covers x 400..900, y 400..900; Side is elsewhere.
struct Board
{
    // The order matters: Recorder is registered before it is added, and the recorder pointer is
    // set before Area builds handlers from it.
    Board()
    {
        calls.clear();
        ComponentRegistry::Instance().Register<Recorder>();
        world.SetPointerSource(&touch);
        GameObject& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        recorder = &canvasObject.AddComponent<Recorder>();
        back = &Area("Back", {100, 100}, "BackPress", "BackRelease");
        front = &Area("Front", {400, 400}, "FrontPress", "FrontRelease");
        side = &Area("Side", {100, 1200}, "", "");
    }

    // With the anchor at the bottom left and the pivot at zero, corner is the element's lower left
    // corner: {100, 100} and a size of 500 give 100..600 on both axes. The Image is what a press
    // can hit; the PointerArea holds the handlers.
    GameObject& Area(const std::string& name, glm::vec2 corner, const std::string& press, const std::string& release)
    {
        GameObject& object = world.CreateObject(name, &Root());
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchor = Anchor::BottomLeft;
        rect.pivot = {0, 0};
        rect.size = {500, 500};
        object.GetTransform().SetLocalPosition({corner, 0});
        object.AddComponent<Image>();
        auto& area = object.AddComponent<PointerArea>();
        area.onPress = {Ref<Component>(recorder), press};
        area.onRelease = {Ref<Component>(recorder), release};
        return object;
    }

    // Finds the canvas by name, so it works only once the constructor has created "Canvas".
    Transform& Root() { return world.Find("Canvas")->GetTransform(); }

    // Each Step polls the touch script once, so the press and the release arrive in separate
    // frames.
    void Tap(glm::vec2 pressAt, glm::vec2 releaseAt)
    {
        touch.Press(pressAt);
        world.Step();
        touch.Release(releaseAt);
        world.Step();
    }

    World world;
    TouchScript touch;
    Recorder* recorder = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    GameObject* side = nullptr;
};

// arrange changes a fresh board before the tap; expected is the full record in order, so an extra
// call fails the case as surely as a missing one.
struct RoutingCase
{
    const char* name;
    std::function<void(GameObject& back, GameObject& front)> arrange;
    glm::vec2 pressAt;
    glm::vec2 releaseAt;
    std::vector<std::string> expected;
};

// Each case asks PressTargetAt first and then makes a real tap at the same point, which checks
// both the calls and that the question and the routing agree.
TEST(UiRoutingTest, PressReachesTopmostReceiverAndReleaseFollowsThePress)
{
    // overlap lies in the 400..600 square that Back and Front share; backOnly is left of and below
    // Front; sideArea is within Side's x 100..600, y 1200..1700; nothing is right of all three.
    const glm::vec2 overlap{500, 500}, backOnly{200, 200}, sideArea{300, 1400}, nothing{1000, 100};
    auto noChange = [](GameObject&, GameObject&) {};
    const std::vector<RoutingCase> cases = {
        {"topmost receiver wins", noChange, overlap, overlap, {"Front.press", "Front.release"}},
        {"uncovered part of the back", noChange, backOnly, backOnly, {"Back.press", "Back.release"}},
        {"release elsewhere still goes to the pressed element",
         noChange,
         overlap,
         sideArea,
         {"Front.press", "Front.release"}},
        {"non-receiving image lets the press through",
         [](GameObject&, GameObject& f) { f.GetComponent<Image>()->SetRaycastTarget(false); },
         overlap,
         overlap,
         {"Back.press", "Back.release"}},
        {"inactive element is ignored",
         [](GameObject&, GameObject& f) { f.SetActive(false); },
         overlap,
         overlap,
         {"Back.press", "Back.release"}},
        {"inactive parent hides its children too",
         [](GameObject& b, GameObject& f) {
             // Front becomes a child of Back, so switching off Back alone must take both out of
             // the overlap, and nothing else lies there.
             f.GetTransform().SetParent(&b.GetTransform(), true);
             b.SetActive(false);
         },
         overlap,
         overlap,
         {}},
        {"disabled graphic receives nothing",
         [](GameObject&, GameObject& f) { f.GetComponent<Image>()->SetEnabled(false); },
         overlap,
         overlap,
         {"Back.press", "Back.release"}},
        {"press on empty screen reaches nothing", noChange, nothing, overlap, {}},
    };
    for (const RoutingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Board board;
        c.arrange(*board.back, *board.front);
        UiSystem& ui = board.world.GetSystem<UiSystem>();
        // No Step has run yet, so the rectangles must be laid out by hand before the question,
        // with the case's changes already in them.
        ui.Layout(board.world);
        const GameObject* asked = ui.PressTargetAt(c.pressAt);
        board.Tap(c.pressAt, c.releaseAt);
        EXPECT_EQ(calls, c.expected);
        // The read-only question names the object the press then reached.
        std::string reached = calls.empty() ? "" : calls.front().substr(0, calls.front().find('.'));
        // "Front.press" is cut to "Front"; a press that reached nothing must match a null answer.
        EXPECT_EQ(asked != nullptr ? asked->Name() : "", reached);
    }
}

// The cover has an Image but no PointerArea. It is the last sibling and so on top, and the press
// must end there and not fall through to Front or Back below.
TEST(UiRoutingTest, ReceivingImageWithoutHandlerSwallowsThePress)
{
    Board board;
    GameObject& cover = board.world.CreateObject("Cover", &board.Root());
    // Stretched with a size of zero, the cover fills its parent exactly.
    cover.AddComponent<RectTransform>().anchor = Anchor::Stretch;
    cover.GetComponent<RectTransform>()->size = {0, 0};
    cover.AddComponent<Image>();
    UiSystem& ui = board.world.GetSystem<UiSystem>();
    ui.Layout(board.world);
    EXPECT_EQ(ui.PressTargetAt({500, 500}), nullptr);
    board.Tap({500, 500}, {500, 500});
    EXPECT_TRUE(calls.empty());
}

// The press reaches Front in the first frame. When Front is hidden before the second, the release
// must go nowhere: not to Front, and not to Back, which is now the topmost element at that point.
TEST(UiRoutingTest, ReleaseIsDroppedWhenThePressedElementWasHidden)
{
    Board board;
    board.touch.Press({500, 500});
    board.world.Step();
    board.front->SetActive(false);
    board.touch.Release({500, 500});
    board.world.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"Front.press"});
}

// The button is clear of the other areas at the tap point, since Front ends at y 900 and the taps
// press at y 960. The caption is a child drawn over the button, so it is the first thing the press
// meets.
TEST(UiRoutingTest, ButtonClicksOnlyWhenReleasedOnItselfAndItsCaptionDoesNotBlock)
{
    Board board;
    GameObject& object = board.world.CreateObject("Button", &board.Root());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchor = Anchor::Center;
    rect.size = {400, 200}; // x 340..740, y 860..1060
    object.AddComponent<Image>();
    object.AddComponent<Button>().onClick = {Ref<Component>(board.recorder), "Clicked"};
    GameObject& caption = board.world.CreateObject("Caption", &object.GetTransform());
    caption.AddComponent<Text>().SetText("Next");
    caption.GetComponent<Text>()->SetRaycastTarget(true); // even a receiving caption passes to its button

    // Pressed on the button and released far outside it, which must not click.
    board.Tap({540, 960}, {1000, 1800});
    EXPECT_TRUE(calls.empty()) << "released off the button";
    // The release is 20 pixels from the press on both axes but still inside the button, so it
    // counts. The record was empty before, so exactly one click is expected.
    board.Tap({540, 960}, {560, 980});
    EXPECT_EQ(calls, std::vector<std::string>{"Button.click"});
}

// Both events are queued before a single Step, so that frame sees pressed and released together
// with held already false. Routing that relied on held would miss the tap.
TEST(UiRoutingTest, PressAndReleaseInOneFrameStillTap)
{
    Board board;
    board.touch.Press({200, 200});
    board.touch.Release({200, 200});
    board.world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"Back.press", "Back.release"}));
}

// The overlay is a canvas of its own, with its image on the canvas object itself. It has a press
// listener and none for the release, so one entry is expected, and Front and Back below must stay
// silent.
TEST(UiRoutingTest, HigherSortOrderCanvasIsOnTop)
{
    Board board;
    GameObject& overlay = board.world.CreateObject("Overlay");
    overlay.AddComponent<Canvas>().sortOrder = 10;
    overlay.AddComponent<Image>(); // covers the whole screen
    auto& area = overlay.AddComponent<PointerArea>();
    // Uses a callback in place of a named method, so this also covers the other way to attach a
    // handler.
    area.AddPressListener([] { calls.push_back("Overlay.press"); });
    board.Tap({500, 500}, {500, 500});
    EXPECT_EQ(calls, std::vector<std::string>{"Overlay.press"});
}
} // namespace
} // namespace zr

// The window ad presenter on a headless World (1080 × 1920 screen, so canvas units are
// pixels): the overlay takes the touches meant for the game's UI, the close button ends
// it (and so does the back key once the button shows), a rewarded video only lets the
// player go after it played through, and the banner strip sits on the asked edge and
// reports taps.
#include "services/WindowAdPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ManualPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace services;

namespace
{
// Each scene is one game canvas with a button covering the whole screen.
class GameScenes final : public zr::SceneProvider
{
public:
    explicit GameScenes(std::vector<std::string>& calls) : calls_(calls) {}
    bool CanLoad(const std::string&) override { return true; }
    bool LoadScene(zr::World& world, const std::string& name) override
    {
        // Prefixing the canvas and the recorded call with the scene name lets a test tell which
        // scene's button took a tap: "Level1 button" or "Level2 button".
        zr::GameObject& canvas = world.CreateObject(name + "Canvas");
        canvas.AddComponent<zr::Canvas>();
        zr::GameObject& button = world.CreateObject("StartButton", &canvas.GetTransform());
        button.AddComponent<zr::RectTransform>().anchor = zr::Anchor::Stretch;
        button.GetComponent<zr::RectTransform>()->size = {0, 0};
        button.AddComponent<zr::Image>();
        button.AddComponent<zr::Button>().AddListener([this, name] { calls_.push_back(name + " button"); });
        return true;
    }

private:
    std::vector<std::string>& calls_;
};

class WindowAdPresenterTest : public ::testing::Test
{
protected:
    static constexpr double kSeconds = 2.0;

    WindowAdPresenterTest()
    {
        world.SetPointerSource(&pointer);
        world.SetSceneProvider(&scenes);
        EXPECT_TRUE(world.LoadSceneNow("Level1"));
    }

    AdPresenter::Callbacks Recording()
    {
        // The initialisers are positional: clicked, completed, closed. Swapping two would still
        // compile, as all three are recorders of the same shape, but the expected lists would then
        // name the wrong event.
        return {[this] { calls.push_back("clicked"); }, [this] { calls.push_back("completed"); },
                [this] { calls.push_back("closed"); }};
    }

    void Tap(glm::vec2 at)
    {
        // Press and release each get a step of their own, so the UI sees the pointer down in one
        // step and up in the next. What a tap triggers has therefore had both steps to happen
        // before the caller checks.
        pointer.Press(at);
        world.Step();
        pointer.Release();
        world.Step();
    }

    zr::UiRect RectOf(const char* path)
    {
        zr::GameObject* object = world.Find(path);
        EXPECT_NE(object, nullptr) << path;
        auto& ui = world.GetSystem<zr::UiSystem>();
        // Lays the UI out right before reading, so the rectangle matches the objects as they are
        // now and not as they were at the last step.
        ui.Layout(world);
        auto rect = ui.RectOf(*object);
        EXPECT_TRUE(rect.has_value()) << path << " is not laid out";
        // A missing rectangle is already recorded as a failure above; the empty one only lets the
        // test run on.
        return rect.value_or(zr::UiRect{});
    }

    void StepSeconds(double seconds)
    {
        // Runs until the summed step time reaches `seconds`, so it rounds up to a whole step and
        // may overshoot by part of one. Expectations need to leave more room than that around a
        // deadline.
        for (double t = 0; t < seconds; t += world.Settings().fixedDeltaTime)
            world.Step();
    }

    // The order of these members matters. `scenes` binds a reference to `calls`, and the button
    // listeners inside `world` capture `scenes`, so both are declared before `world` and outlive
    // it.
    std::vector<std::string> calls;
    GameScenes scenes{calls};
    zr::World world;
    zr::ManualPointer pointer;
    WindowAdPresenter presenter{kSeconds};
};
} // namespace

TEST_F(WindowAdPresenterTest, OverlayTakesTheGamesTouchesAndSurvivesASceneLoad)
{
    // Half of 1080 × 1920: a point on the game's full-screen button, so whichever of ad and game
    // is on top gets the tap.
    const glm::vec2 middle{540, 960};
    Tap(middle);
    ASSERT_EQ(calls, (std::vector<std::string>{"Level1 button"})) << "the game's button works before the ad";

    calls.clear();
    presenter.PresentFullScreen(FullScreenAd::Interstitial, "debug", Recording());
    Tap(middle);
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked"}));

    calls.clear();
    // The step after the request gives the new scene time to come up. A tap that got past the
    // overlay would then record "Level2 button".
    world.LoadScene("Level2");
    world.Step();
    Tap(middle);
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked"})) << "the overlay stays above the next scene's canvas";
    EXPECT_TRUE(presenter.IsPresenting());
}

TEST_F(WindowAdPresenterTest, CloseButtonRemovesTheOverlayThenCallsClosed)
{
    presenter.PresentFullScreen(FullScreenAd::Interstitial, "debug", Recording());
    world.Step();
    zr::UiRect close = RectOf(WindowAdPresenter::kClosePath);
    // The button's top right corner is 40 pixels in from both screen edges: 1080 - 40 and 1920 -
    // 40, with y growing upwards.
    EXPECT_EQ(close.max, glm::vec2(1040, 1880)) << "an interstitial's close button is there from the start";

    // Starts as true so that the check below also fails if `closed` is never called.
    bool presentingWhenClosed = true;
    calls.clear();
    Tap(close.Centre());
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(presenter.IsPresenting());
    EXPECT_EQ(world.Find(WindowAdPresenter::kFullScreenPath), nullptr);

    // The next ad may be presented from inside `closed`.
    AdPresenter::Callbacks next = Recording();
    next.closed = [&] {
        // Read before the next ad is presented, since that call makes IsPresenting() true again.
        // The value shows that the first ad was already gone when its `closed` ran.
        presentingWhenClosed = presenter.IsPresenting();
        presenter.PresentFullScreen(FullScreenAd::RewardedVideo, "next", Recording());
    };
    presenter.PresentFullScreen(FullScreenAd::Interstitial, "first", std::move(next));
    world.Step();
    Tap(RectOf(WindowAdPresenter::kClosePath).Centre());
    EXPECT_FALSE(presentingWhenClosed);
    // The ad started inside `closed` must survive the rest of the first ad's closing.
    EXPECT_TRUE(presenter.IsPresenting());

    calls.clear();
    Tap({540, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked"})) << "the follow-up ad is up and takes the touches";
}

TEST_F(WindowAdPresenterTest, RewardedVideoCanBeClosedOnlyAfterPlayingThroughInUnscaledTime)
{
    zr::Time::SetTimeScale(0.0f); // a paused game still plays the video
    presenter.PresentFullScreen(FullScreenAd::RewardedVideo, "debug", Recording());
    world.Step();
    // The button object exists from the start but is inactive, so Find() returns it and only its
    // active flag changes at the end.
    EXPECT_FALSE(world.Find(WindowAdPresenter::kClosePath)->ActiveSelf());

    // Where the close button will be, a tap before the end only reaches the ad's body.
    const glm::vec2 closeSpot{970, 1810};
    Tap(closeSpot);
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked"}));

    calls.clear();
    // The ad has now run for about 1.5 s plus the three steps before this, still short of 2.0. The
    // next 0.6 s carries it past the end.
    StepSeconds(kSeconds - 0.5);
    EXPECT_TRUE(calls.empty()) << "not completed before the countdown ends";
    EXPECT_FALSE(world.Find(WindowAdPresenter::kClosePath)->ActiveSelf());

    StepSeconds(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"completed"}));
    EXPECT_TRUE(world.Find(WindowAdPresenter::kClosePath)->ActiveSelf());

    // Another second after the end would show a `completed` that repeats. `calls` is not cleared
    // here, so the last check sees the whole sequence.
    StepSeconds(1.0);
    Tap(closeSpot);
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "closed"})) << "completed once, then closed";
    EXPECT_FALSE(presenter.IsPresenting());
}

TEST_F(WindowAdPresenterTest, TheBackKeyClosesTheAdOnlyOnceItsCloseButtonShows)
{
    presenter.PresentFullScreen(FullScreenAd::RewardedVideo, "debug", Recording());
    world.Step();
    presenter.Back();
    EXPECT_TRUE(presenter.IsPresenting()) << "the video has not played through";
    StepSeconds(kSeconds + 0.1);
    presenter.Back();
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "closed"}));
    EXPECT_FALSE(presenter.IsPresenting());

    calls.clear();
    presenter.PresentFullScreen(FullScreenAd::Interstitial, "debug", Recording());
    world.Step();
    presenter.Back();
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"})) << "an interstitial's close button is there at once";
}

TEST_F(WindowAdPresenterTest, BannerStripSitsOnItsEdgeAndReportsTaps)
{
    struct Case
    {
        AdBannerPosition position;
        float edgeY;   // the strip's outer edge
        float insideY; // a point on the strip
    };
    for (const Case& c : {Case{AdBannerPosition::TOP, 1920, 1850}, Case{AdBannerPosition::BOTTOM, 0, 70}})
    {
        SCOPED_TRACE(std::string(AdBannerPositionName(c.position)));
        calls.clear();
        presenter.ShowBanner(AdBannerSize::Standard(), c.position, [this] { calls.push_back("banner clicked"); });
        world.Step();
        zr::UiRect strip = RectOf(WindowAdPresenter::kBannerPath);
        EXPECT_EQ(strip.Size(), glm::vec2(960, 150)) << "320 × 50 dp";
        EXPECT_FLOAT_EQ(c.position == AdBannerPosition::TOP ? strip.max.y : strip.min.y, c.edgeY);
        EXPECT_FLOAT_EQ(strip.Centre().x, 540);

        Tap({540, c.insideY});
        Tap({540, 960});
        EXPECT_EQ(calls, (std::vector<std::string>{"banner clicked", "Level1 button"}))
            << "the strip takes only its own touches";

        presenter.HideBanner();
        world.Step();
        EXPECT_FALSE(presenter.IsShowingBanner());
        const zr::GameObject* hidden = world.Find(WindowAdPresenter::kBannerPath);
        ASSERT_NE(hidden, nullptr) << "kept for the next show";
        EXPECT_FALSE(hidden->ActiveInHierarchy());
        calls.clear();
        Tap({540, c.insideY});
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "banner clicked"), 0) << "a hidden strip takes no touches";
    }
}

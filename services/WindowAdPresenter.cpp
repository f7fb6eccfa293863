/*
 * Builds the ad screens as ordinary UI objects under one root that holds a banner layer and a
 * full-screen layer. The entry points build the root when it is absent, so the order of Prepare,
 * ShowBanner and PresentFullScreen does not matter. Button presses and the countdown come back
 * through private methods, which pass them on to the callbacks stored for the current ad or
 * banner. A full-screen ad is made anew for each call and torn down by Close, while the banner
 * strip is kept and reused. Objects are held by Ref and looked at again before use, because the
 * World may have removed them.
 */
#include "services/WindowAdPresenter.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/detail/AdCountdown.h"

namespace services
{
namespace
{
const glm::vec4 kOverlayColor{0.08f, 0.09f, 0.12f, 0.96f};
const glm::vec4 kCloseColor{0.85f, 0.85f, 0.88f, 1.0f};
const glm::vec4 kBannerColor{0.95f, 0.78f, 0.20f, 1.0f};
const glm::vec4 kInkDark{0.1f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kInkLight{1.0f};

zr::GameObject& Element(const char* name, zr::Transform& parent, zr::Anchor anchor, glm::vec2 size)
{
    zr::GameObject& object = parent.GetGameObject().GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<zr::RectTransform>();
    rect.anchor = anchor;
    rect.size = size;
    return object;
}

void Paint(zr::GameObject& object, const glm::vec4& color) { object.AddComponent<zr::Image>().SetColor(color); }

zr::Text& Label(const char* name, zr::Transform& parent, std::string text, float fontSize, float y,
                const glm::vec4& color)
{
    // The row is one and a half times as tall as its font size, so a 60 unit text gets 90 units.
    zr::GameObject& object = Element(name, parent, zr::Anchor::StretchHorizontal, {0.0f, fontSize * 1.5f});
    object.GetTransform().SetLocalPosition({0.0f, y, 0.0f});
    auto& label = object.AddComponent<zr::Text>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.SetColor(color);
    return label;
}

constexpr std::string_view kBannerTextBefore = "Ad banner (";
// The text before the description takes 11 bytes and the closing bracket one, so a description of
// up to 52 bytes fits. A longer one still works, but the string has to grow.
constexpr size_t kBannerTextRoom = 64;

const char* KindName(FullScreenAd kind)
{
    return kind == FullScreenAd::RewardedVideo ? "Rewarded video" : "Interstitial";
}
} // namespace

WindowAdPresenter::WindowAdPresenter(double rewardedSeconds) : rewardedSeconds_(rewardedSeconds)
{
    ZR_ASSERT(rewardedSeconds_ > 0.0, "a rewarded video plays for some time");
    bannerText_.reserve(kBannerTextRoom);
}

void WindowAdPresenter::Prepare()
{
    // Without a World there is nowhere to create objects, so nothing happens here and the first ad
    // or banner builds the root instead.
    if (!root_ && zr::World::HasCurrent())
        BuildRoot();
}

WindowAdPresenter::~WindowAdPresenter()
{
    // The Ref is empty if the root went with its World. Otherwise destroying the root takes both
    // layers, the banner and an open ad with it.
    if (zr::GameObject* root = root_.get())
        root->GetWorld().Destroy(*root);
}

void WindowAdPresenter::BuildRoot()
{
    zr::World& world = zr::World::Current();
    zr::GameObject& root = world.CreateObject("AdPresenter");
    root.AddComponent<zr::Canvas>().sortOrder = kSortOrder;
    world.DontDestroyOnLoad(root);
    world.CreateObject("BannerLayer", &root.GetTransform()); // created first, so drawn below
    world.CreateObject("FullScreenLayer", &root.GetTransform());
    // Must be set before BuildBanner: that asks Layer for its parent, and Layer would find no root
    // and call BuildRoot again, without end.
    root_ = root;
    BuildBanner();
}

// Hidden, with the room its caption needs: ShowBanner only sets it up and shows it.
void WindowAdPresenter::BuildBanner()
{
    zr::GameObject& strip = Element("Banner", Layer("BannerLayer"), zr::Anchor::Bottom, {0.0f, 0.0f});
    strip.SetActive(false);
    Paint(strip, kBannerColor);
    strip.AddComponent<zr::Button>().AddListener(Guarded(&WindowAdPresenter::BannerClicked));
    // Made with room for a caption this long (text and glyphs), then emptied: its storage stays.
    zr::Text& caption =
        Label("Caption", strip.GetTransform(), std::string(kBannerTextRoom, ' '), 45.0f, 0.0f, kInkDark);
    caption.Prepare();
    caption.SetText("");
    banner_ = strip;
    bannerCaption_ = caption;
}

zr::Transform& WindowAdPresenter::Layer(const char* name)
{
    // May create the whole canvas, hidden banner included, so callers need not check for a root
    // first.
    if (!root_)
        BuildRoot();
    zr::GameObject* layer = root_->GetWorld().Find(std::string("AdPresenter/") + name);
    ZR_ASSERT(layer != nullptr, "the presenter's canvas keeps both layers");
    return layer->GetTransform();
}

std::function<void()> WindowAdPresenter::Guarded(void (WindowAdPresenter::*method)())
{
    // The listener belongs to a UI object that can outlive this presenter, so it holds a weak
    // reference to life_. Once the presenter is gone that reference has expired, and `this` is not
    // touched.
    return [this, method, life = std::weak_ptr<int>(life_)] {
        if (!life.expired())
            (this->*method)();
    };
}

void WindowAdPresenter::PresentFullScreen(FullScreenAd kind, std::string_view placement, Callbacks callbacks)
{
    // Checked before callbacks_ is overwritten, since the ad already open still needs its own
    // callbacks to report that it was closed.
    ZR_ASSERT(!fullScreen_, "one full-screen ad at a time");
    callbacks_ = std::move(callbacks);
    zr::GameObject& overlay = Element("FullScreenAd", Layer("FullScreenLayer"), zr::Anchor::Stretch, {0.0f, 0.0f});
    fullScreen_ = overlay;
    BuildBody(overlay, kind, placement);
    zr::GameObject& close = BuildCloseButton(overlay);
    close_ = close;
    // Only the countdown leads to Completed, so an interstitial never calls `completed`, even if
    // the caller supplied it.
    if (kind == FullScreenAd::RewardedVideo)
        StartCountdown(overlay, close);
}

void WindowAdPresenter::BuildBody(zr::GameObject& overlay, FullScreenAd kind, std::string_view placement)
{
    Paint(overlay, kOverlayColor); // receives touches: nothing under it can be pressed
    overlay.AddComponent<zr::Button>().AddListener(Guarded(&WindowAdPresenter::Clicked));
    zr::Transform& body = overlay.GetTransform();
    Label("Kind", body, KindName(kind), 110.0f, 160.0f, kInkLight);
    Label("Placement", body, "Placement: " + std::string(placement), 60.0f, 0.0f, kInkLight);
    Label("Hint", body, "Tap the ad to visit the advertiser", 45.0f, -120.0f, kInkLight);
}

zr::GameObject& WindowAdPresenter::BuildCloseButton(zr::GameObject& overlay)
{
    zr::GameObject& close = Element("Close", overlay.GetTransform(), zr::Anchor::TopRight, {140.0f, 140.0f});
    // The pivot is the button's own upper right corner, so the position below insets that corner
    // 40 units from the right and top edges.
    close.GetComponent<zr::RectTransform>()->pivot = {1.0f, 1.0f};
    close.GetTransform().SetLocalPosition({-40.0f, -40.0f, 0.0f});
    Paint(close, kCloseColor);
    // Half of the 140 unit side, which makes the square a circle.
    close.GetComponent<zr::Image>()->cornerRadius = 70.0f;
    close.AddComponent<zr::Button>().AddListener(Guarded(&WindowAdPresenter::Close));
    Label("X", close.GetTransform(), "X", 80.0f, 0.0f, kInkDark);
    return close;
}

void WindowAdPresenter::StartCountdown(zr::GameObject& overlay, zr::GameObject& close)
{
    close.SetActive(false); // the video cannot be left before it has played through
    zr::Text& label = Label("Countdown", overlay.GetTransform(), "", 60.0f, -320.0f, kInkLight);
    // The countdown sits on the overlay, so it goes away together with the ad. Its callback keeps
    // the close button as a Ref and shows it before calling Completed, so a `completed` handler
    // that calls Back can already close the ad.
    overlay.AddComponent<AdCountdown>().Begin(rewardedSeconds_, label,
                                              [this, life = std::weak_ptr<int>(life_), close = zr::Ref(close)] {
                                                  if (life.expired())
                                                      return;
                                                  if (zr::GameObject* button = close.get())
                                                      button->SetActive(true);
                                                  Completed();
                                              });
}

void WindowAdPresenter::Clicked()
{
    if (callbacks_.clicked)
        callbacks_.clicked();
}

void WindowAdPresenter::Completed()
{
    // Taken out of the member before it is called, so that a call leading back here finds nothing
    // to run twice. The member is then cleared explicitly because a moved-from std::function has
    // no guaranteed state.
    std::function<void()> completed = std::move(callbacks_.completed);
    callbacks_.completed = nullptr; // a video completes once
    if (completed)
        completed();
}

void WindowAdPresenter::Close()
{
    // A second press after the ad has been removed ends here, so `closed` is called once per ad.
    if (!fullScreen_)
        return;
    // Held in a local because `closed` may present another ad, which stores new callbacks in the
    // member while this one is still running.
    Callbacks callbacks = std::move(callbacks_);
    callbacks_ = {};
    RemoveFullScreen(); // first, so `closed` may present the next ad at once
    if (callbacks.closed)
        callbacks.closed();
}

void WindowAdPresenter::Back()
{
    // During a rewarded countdown the button exists but is inactive, so the back key does nothing.
    // With no ad open the Ref is empty.
    if (zr::GameObject* close = close_.get(); close != nullptr && close->ActiveSelf())
        Close();
}

void WindowAdPresenter::RemoveFullScreen()
{
    // Needs a live overlay; Close has checked that.
    zr::GameObject& overlay = *fullScreen_;
    overlay.SetActive(false); // out of this frame's routing already; destroyed at its end
    overlay.GetWorld().Destroy(overlay);
    // Cleared now rather than left to the destruction, so the one-ad check in PresentFullScreen
    // already passes inside `closed`.
    fullScreen_ = nullptr;
    close_ = nullptr;
}

void WindowAdPresenter::ShowBanner(const AdBannerSize& size, AdBannerPosition position, std::function<void()> clicked)
{
    ZR_ASSERT(position == AdBannerPosition::TOP || position == AdBannerPosition::BOTTOM, "a banner sits at an edge");
    // Has to come before the new callback is stored, because HideBanner clears bannerClicked_.
    HideBanner();
    bannerClicked_ = std::move(clicked);
    if (!root_)
        BuildRoot(); // first show, or a new World: the old canvas went with the old one
    // BuildRoot makes the banner too, so this covers the case where the root is still there but
    // the strip is not.
    if (!banner_)
        BuildBanner();
    const bool top = position == AdBannerPosition::TOP;
    auto& rect = *banner_->GetComponent<zr::RectTransform>();
    rect.anchor = top ? zr::Anchor::Top : zr::Anchor::Bottom;
    // At 3 units per dp, a 320 by 50 banner becomes 960 by 150 canvas units.
    rect.size = glm::vec2(size.width, size.height) * kUnitsPerDp;
    // The pivot lies on the strip's outer edge, the upper one at the top and the lower one at the
    // bottom, so the strip extends inwards from the screen edge.
    rect.pivot = {0.5f, top ? 1.0f : 0.0f};
    bannerText_.assign(kBannerTextBefore).append(size.description).append(")");
    bannerCaption_->SetText(bannerText_);
    banner_->SetActive(true);
}

bool WindowAdPresenter::IsShowingBanner() const
{
    const zr::GameObject* strip = banner_.get();
    return strip != nullptr && strip->ActiveSelf();
}

void WindowAdPresenter::HideBanner()
{
    bannerClicked_ = nullptr;
    if (zr::GameObject* strip = banner_.get())
        strip->SetActive(false);
}

void WindowAdPresenter::BannerClicked()
{
    if (bannerClicked_)
        bannerClicked_();
}
} // namespace services

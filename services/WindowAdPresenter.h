// WindowAdPresenter: shows the ad service's ads in the game window, built at run time from
// UI components on one canvas drawn above every game canvas (sort order kSortOrder) that
// survives scene loads; if it is gone anyway (a new World) it is built again on the next
// call. The canvas holds two layers, banners below full-screen ads.
//
// A full-screen ad is a screen-covering panel that takes every touch, so nothing of the
// game under it can be pressed. It names the kind and the placement; a tap on it calls
// `clicked`. An interstitial has its close button from the start. A rewarded video counts
// `rewardedSeconds` down in unscaled time and only then calls `completed` and shows its
// close button, so it cannot be closed early and is always completed before it is closed.
// The close button takes the overlay away at once and then calls `closed`; the back key
// does the same once the close button shows.
//
// The banner is a strip of the banner size (dp, `kUnitsPerDp` canvas units each) at the
// top or bottom edge; a tap calls its `clicked`. It is built once (at Prepare or its first
// show) and only shown and hidden after that, so a banner shown in play takes nothing
// from the heap. Every callback comes from the frame's UI routing or update step, never
// from inside a call to this presenter.
#pragma once

#include "engine/core/Ref.h"
#include "services/AdPresenter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace zr
{
class GameObject;
class Text;
class Transform;
} // namespace zr

namespace services
{
class WindowAdPresenter final : public AdPresenter
{
public:
    static constexpr int32_t kSortOrder = 30000;
    static constexpr double kRewardedSeconds = 5.0;
    static constexpr float kUnitsPerDp = 3.0f; // 1080 canvas units across a 360 dp phone
    // Object paths, for tools and tests.
    static constexpr const char* kFullScreenPath = "AdPresenter/FullScreenLayer/FullScreenAd";
    static constexpr const char* kClosePath = "AdPresenter/FullScreenLayer/FullScreenAd/Close";
    static constexpr const char* kBannerPath = "AdPresenter/BannerLayer/Banner";

    explicit WindowAdPresenter(double rewardedSeconds = kRewardedSeconds);
    ~WindowAdPresenter() override;

    void Prepare() override;
    void PresentFullScreen(FullScreenAd kind, std::string_view placement, Callbacks callbacks) override;
    void ShowBanner(const AdBannerSize& size, AdBannerPosition position, std::function<void()> clicked) override;
    void HideBanner() override;
    void Back() override;

    bool IsPresenting() const { return fullScreen_.alive(); }
    bool IsShowingBanner() const;

private:
    zr::Transform& Layer(const char* name);
    void BuildRoot();
    void BuildBanner();
    void BuildBody(zr::GameObject& overlay, FullScreenAd kind, std::string_view placement);
    zr::GameObject& BuildCloseButton(zr::GameObject& overlay);
    void StartCountdown(zr::GameObject& overlay, zr::GameObject& close);
    void RemoveFullScreen();
    void Clicked();
    void Completed();
    void Close();
    void BannerClicked();
    std::function<void()> Guarded(void (WindowAdPresenter::*method)());

    double rewardedSeconds_;
    zr::Ref<zr::GameObject> root_;
    zr::Ref<zr::GameObject> fullScreen_;
    zr::Ref<zr::GameObject> close_;
    zr::Ref<zr::GameObject> banner_; // built once, hidden when not shown
    zr::Ref<zr::Text> bannerCaption_;
    std::string bannerText_;
    Callbacks callbacks_;
    std::function<void()> bannerClicked_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // guards the UI's listeners
};
} // namespace services

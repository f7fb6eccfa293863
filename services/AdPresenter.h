// AdPresenter: puts the ad-mediation service's ads in front of the player. A full-screen
// ad (interstitial or rewarded video) is presented until the player closes it; the
// presenter reports, on the main thread, a click, that a rewarded video has played
// through (`completed`, before `closed`), and the close. The banner is a strip at the top
// or bottom. The headless presenter closes after a set time; a window presenter draws the
// overlay with its close button and the strip. While a full-screen ad is up the service
// covers the World: the game's clock stands and its back key goes to the presenter.
#pragma once

#include "services/AdTypes.h"

#include <functional>
#include <string_view>

namespace services
{
enum class FullScreenAd
{
    Interstitial,
    RewardedVideo
};

class AdPresenter
{
public:
    struct Callbacks
    {
        std::function<void()> clicked;
        std::function<void()> completed;
        std::function<void()> closed;
    };

    virtual ~AdPresenter() = default;

    // Builds ahead what showing an ad needs, so that showing it later in play takes
    // nothing from the heap (the service calls it at its Init). Nothing it does can be seen.
    virtual void Prepare() {}

    // One full-screen ad at a time: the service presents the next only after `closed`.
    virtual void PresentFullScreen(FullScreenAd kind, std::string_view placement, Callbacks callbacks) = 0;
    virtual void ShowBanner(const AdBannerSize& size, AdBannerPosition position, std::function<void()> clicked) = 0;
    virtual void HideBanner() = 0;
    // The back key while a full-screen ad is up: it closes the ad where a close button is
    // offered, as on a phone; elsewhere it does nothing.
    virtual void Back() {}
};
} // namespace services

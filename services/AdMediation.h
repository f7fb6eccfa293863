// AdMediation: what the SDK layer asks of the ad-mediation service. The marketing service
// initializes it with the app key and the ad units; every request is answered later by
// events (AdEvents) on the main thread, never inside the call. Requests made before Init
// are dropped.
#pragma once

#include "services/AdEvents.h"
#include "services/AdTypes.h"

#include <functional>
#include <string_view>

namespace services
{
class AdMediation
{
public:
    virtual ~AdMediation() = default;

    // `initialized` runs on the main thread once the service is up.
    virtual void Init(std::string_view appKey, const AdUnits& units, std::function<void()> initialized) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    virtual void LoadBanner(const AdBannerSize& size, AdBannerPosition position) = 0;
    virtual void DisplayBanner() = 0;

    virtual AdEvents& Events() = 0;
};
} // namespace services

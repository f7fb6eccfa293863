#include "DebugAdKeys.h"

#include "engine/core/Log.h"
#include "game/sdk/VornikSDKBehavior.h"
#include "game/sdk/VornikSDKMonetization.h"
#include "services/OutsideServices.h"

#include <cstdio>
#include <string>

namespace ziprun
{
namespace
{
std::string ErrorText(const services::AdError& error)
{
    return error.message + " (code " + std::to_string(error.code) + ")";
}

// Why the SDK layer would drop an interstitial request now, or empty when it would not.
std::string InterstitialRefusal()
{
    const game::Vornik::VornikSDKBehavior* sdk = game::Vornik::VornikSDKBehavior::Instance();
    if (sdk == nullptr || !sdk->activeTestGroupSettings)
        return "the SDK layer has no active test group (it did not start)";
    if (!sdk->activeTestGroupSettings->isInterstitialEnabled)
        return "interstitials are off for this test group";
    return {};
}
} // namespace

void DebugAdKeys::Start() { ListenToAds(); }

// Each handler checks that this component still lives; only a request of key I is acted on.
void DebugAdKeys::ListenToAds()
{
    services::AdEvents& events = services::OutsideServices::Current().GetAdMediation().Events();
    // The handlers capture this, which dangles once the component is destroyed. life_ dies with
    // the component, so an expired alive tells them to stop before they touch a member.
    std::weak_ptr<int> alive = life_;
    events.interstitialReady.Subscribe([this, alive] {
        // Without the pending_ test, an ad that became ready with no key press waiting would open
        // by itself.
        if (!alive.expired() && pending_)
            game::VornikSDK::Monetization::ShowInterstitial(kPlacement, true);
    });
    events.interstitialLoadFailed.Subscribe([this, alive](const services::AdError& error) {
        if (alive.expired() || !pending_)
            return;
        pending_ = false;
        SayCannotShow("the load got no ad: " + ErrorText(error));
    });
    events.interstitialShowFailed.Subscribe([this, alive](const services::AdError& error) {
        if (!alive.expired() && pending_)
            ShowFailed(error);
    });
    events.interstitialOpened.Subscribe([this, alive] {
        if (!alive.expired())
            pending_ = false;
    });
}

// Nothing loaded yet: load one and show it when it arrives. Anything else is said.
void DebugAdKeys::ShowFailed(const services::AdError& error)
{
    if (error.code == services::AdError::kNotLoadedCode)
    {
        std::fprintf(stderr, "debug-ads: no interstitial is ready; loading one, it shows when it arrives\n");
        // pending_ stays true here, because the interstitialReady handler needs it to show the ad
        // once this load succeeds.
        services::OutsideServices::Current().GetAdMediation().LoadInterstitial();
        return;
    }
    pending_ = false;
    SayCannotShow("the show failed: " + ErrorText(error));
}

void DebugAdKeys::Update()
{
    if (keyPressed_('i'))
        RequestInterstitial();
    if (keyPressed_('r'))
        ShowRewardedVideo();
}

void DebugAdKeys::RequestInterstitial()
{
    zr::Log::Info(std::string("debug-ads: interstitial requested at placement \"") + kPlacement + "\"");
    // Asked before pending_ is set, so a refused request does not leave a new flag for a later
    // ready event to act on.
    if (std::string refusal = InterstitialRefusal(); !refusal.empty())
        return SayCannotShow(refusal);
    // Set before the call, so that a failure or opening reported during it already finds the
    // request pending.
    pending_ = true;
    game::VornikSDK::Monetization::ShowInterstitial(kPlacement, true);
}

void DebugAdKeys::ShowRewardedVideo()
{
    const bool available = game::VornikSDK::Monetization::IsRewardedVideoAvailable();
    zr::Log::Info(std::string("debug-ads: rewarded video requested (") + (available ? "available" : "not available") +
                  ")");
    // Set before every request: the SDK layer clears its callbacks when it starts over.
    game::VornikSDK::Monetization::SetOnRewardedVideoSuccess(
        [](const std::string& type) { zr::Log::Info("debug-ads: reward granted: " + type); });
    game::VornikSDK::Monetization::ShowRewardedVideo(kRewardedType, kPlacement);
}

void DebugAdKeys::SayCannotShow(const std::string& why)
{
    std::fprintf(stderr, "debug-ads: the interstitial cannot be shown: %s\n", why.c_str());
}
} // namespace ziprun

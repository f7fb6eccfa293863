#include "DebugAdKeys.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "game/sdk/VornikSDKMonetization.h"

#include <string>

namespace ziprun
{
void DebugAdKeys::Update()
{
    if (window_.LetterPressed('i'))
        ShowInterstitial();
    if (window_.LetterPressed('r'))
        ShowRewardedVideo();
}

void DebugAdKeys::ShowInterstitial()
{
    zr::Log::Info(std::string("debug-ads: interstitial requested at placement \"") + kPlacement + "\"");
    VornikSDK::Monetization::ShowInterstitial(kPlacement, true);
}

void DebugAdKeys::ShowRewardedVideo()
{
    const bool available = VornikSDK::Monetization::IsRewardedVideoAvailable();
    zr::Log::Info(std::string("debug-ads: rewarded video requested (") + (available ? "available" : "not available") +
                  ")");
    // Set before every request: the SDK layer clears its callbacks when it starts over.
    VornikSDK::Monetization::SetOnRewardedVideoSuccess(
        [](const std::string& type) { zr::Log::Info("debug-ads: reward granted: " + type); });
    VornikSDK::Monetization::ShowRewardedVideo(kRewardedType, kPlacement);
}
} // namespace ziprun

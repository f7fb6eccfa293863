// VornikSDK::Monetization: interstitials under a cooldown and rewarded videos for game
// code, through the ad service that the marketing service started. Without a live SDK
// component or an active group record (the bootstrap stopped early) nothing is shown and
// no rewarded video is available. The callbacks are the class-wide fields of
// VornikSDKBehavior; an unset callback is skipped.
#pragma once

#include "game/sdk/VornikSDK.h"

#include <functional>
#include <string>
#include <string_view>

namespace game
{
class VornikSDK::Monetization
{
public:
    using RewardCallback = std::function<void(const std::string& rewardedType)>;
    using AvailabilityCallback = std::function<void(bool available)>;
    using SoundCallback = std::function<void()>;

    Monetization() = delete;

    static const RewardCallback& OnRewardedVideoSuccess();
    static void SetOnRewardedVideoSuccess(RewardCallback callback);
    static const AvailabilityCallback& OnRewardedVideoAvailabilityChanged();
    static void SetOnRewardedVideoAvailabilityChanged(AvailabilityCallback callback);
    static const SoundCallback& OnAdSoundIn();
    static void SetOnAdSoundIn(SoundCallback callback);
    static const SoundCallback& OnAdSoundOut();
    static void SetOnAdSoundOut(SoundCallback callback);

    static bool IsRewardedVideoAvailable();
    // Stores the placement first; shows only when strictly more than the group's cooldown
    // (unscaled seconds) has passed since the last stamp, unless ignoreInterval.
    static void ShowInterstitial(std::string_view placementName, bool ignoreInterval = false);
    // With rewarded videos off for the group, grants the reward at once without an ad.
    static void ShowRewardedVideo(std::string_view rewardedType, std::string_view placementName);
};
} // namespace game

/*
 * Gates interstitials and rewarded videos by the active test group's switches and passes permitted
 * requests to the ad service. It owns no state: callbacks, placements, the reward type and the
 * cooldown stamp live in static fields of VornikSDKBehavior, whose event handlers use them once
 * the ad service answers. Without a live component or a group record nothing is shown.
 */
#include "game/sdk/VornikSDKMonetization.h"

#include "engine/core/FrameClock.h"
#include "game/sdk/VornikSDKBehavior.h"
#include "game/sdk/VornikSDKTracking.h"
#include "services/OutsideServices.h"

namespace game
{
using Vornik::VornikSDKBehavior;

namespace
{
services::AdMediation& Ads() { return services::OutsideServices::Current().GetAdMediation(); }

// The active group's record, or nullptr when there is no live SDK component or no record.
const Vornik::VornikJusttrackIronsourceSettings* ActiveGroup()
{
    const VornikSDKBehavior* sdk = VornikSDKBehavior::Instance();
    return sdk != nullptr ? sdk->activeTestGroupSettings.get() : nullptr;
}
} // namespace

const VornikSDK::Monetization::RewardCallback& VornikSDK::Monetization::OnRewardedVideoSuccess()
{
    return VornikSDKBehavior::OnRewardedVideoSuccess;
}

// Each callback has one slot, so setting a new one replaces the old; the slots are static and can
// be filled before the component exists.
void VornikSDK::Monetization::SetOnRewardedVideoSuccess(RewardCallback callback)
{
    VornikSDKBehavior::OnRewardedVideoSuccess = std::move(callback);
}

const VornikSDK::Monetization::AvailabilityCallback& VornikSDK::Monetization::OnRewardedVideoAvailabilityChanged()
{
    return VornikSDKBehavior::OnRewardedVideoAvailabilityChanged;
}

void VornikSDK::Monetization::SetOnRewardedVideoAvailabilityChanged(AvailabilityCallback callback)
{
    VornikSDKBehavior::OnRewardedVideoAvailabilityChanged = std::move(callback);
}

const VornikSDK::Monetization::SoundCallback& VornikSDK::Monetization::OnAdSoundIn()
{
    return VornikSDKBehavior::OnAdSoundIn;
}

void VornikSDK::Monetization::SetOnAdSoundIn(SoundCallback callback)
{
    VornikSDKBehavior::OnAdSoundIn = std::move(callback);
}

const VornikSDK::Monetization::SoundCallback& VornikSDK::Monetization::OnAdSoundOut()
{
    return VornikSDKBehavior::OnAdSoundOut;
}

void VornikSDK::Monetization::SetOnAdSoundOut(SoundCallback callback)
{
    VornikSDKBehavior::OnAdSoundOut = std::move(callback);
}

// Also false when the group has rewarded videos switched off, although ShowRewardedVideo then
// grants the reward without an ad.
bool VornikSDK::Monetization::IsRewardedVideoAvailable()
{
    const Vornik::VornikJusttrackIronsourceSettings* group = ActiveGroup();
    if (group == nullptr || !group->isRewardedVideoEnabled)
        return false;
    return Ads().IsRewardedVideoAvailable();
}

void VornikSDK::Monetization::ShowInterstitial(std::string_view placementName, bool ignoreInterval)
{
    const Vornik::VornikJusttrackIronsourceSettings* group = ActiveGroup();
    if (group == nullptr || !group->isInterstitialEnabled)
        return;
    VornikSDKBehavior::interstitialPlacement = std::string(placementName);
    const float now = zr::Time::UnscaledTime();
    // With the last stamp at 100 and a cooldown of 30, a call at 130 is refused and one at 130.5
    // goes through. The stamp starts at 0, so the first interstitial waits out the cooldown as
    // well.
    if (!ignoreInterval && now <= VornikSDKBehavior::lastInterstitialShowTime + group->interstitialCooldown)
        return;
    Ads().ShowInterstitial(VornikSDKBehavior::interstitialPlacement);
}

void VornikSDK::Monetization::ShowRewardedVideo(std::string_view rewardedType, std::string_view placementName)
{
    const Vornik::VornikJusttrackIronsourceSettings* group = ActiveGroup();
    if (group == nullptr)
        return;
    // With rewarded videos switched off the player gets the reward at once: no ad is requested and
    // nothing is tracked.
    if (!group->isRewardedVideoEnabled)
    {
        if (VornikSDKBehavior::OnRewardedVideoSuccess)
            VornikSDKBehavior::OnRewardedVideoSuccess(std::string(rewardedType));
        return;
    }
    // Both fields are stored before the show call, since the event handlers read them once the
    // video runs.
    VornikSDKBehavior::rewardedPlacement = std::string(placementName);
    VornikSDKBehavior::lastRewardedType = std::string(rewardedType);
    Ads().ShowRewardedVideo(placementName);
    Tracking::TrackRewarded(Tracking::AdEvent::Show, VornikSDKBehavior::kAdSdkName, VornikSDKBehavior::kAdSdkName,
                            VornikSDKBehavior::rewardedPlacement);
}
} // namespace game

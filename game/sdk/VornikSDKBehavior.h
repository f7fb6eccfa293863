// VornikSDKBehavior: the SDK layer's one persistent component, on the object "VornikSDK".
// Its creation makes it the class-wide Instance (a second one warns and destroys its own
// object), keeps its object across scene loads and runs the bootstrap: advertising id,
// test group, analytics, attribution, marketing and through it the ad service. A failing
// step ends the bootstrap with one log line; earlier steps stay done. No key or token is
// ever written to the log. When enabled it subscribes its ad-event handlers once, in a
// fixed order; the handlers report through Tracking, stamp the interstitial cooldown in
// unscaled time and pass rewards, availability and sound cues on to the callbacks.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "game/sdk/VornikJusttrackIronsourceSettings.h"
#include "game/sdk/VornikSDKMonetization.h"
#include "services/AdTypes.h"
#include "services/MarketingComponent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game
{
namespace Vornik
{
class VornikSDKBehavior final : public zr::Component
{
    ZR_COMPONENT(VornikSDKBehavior)
public:
    static constexpr const char* kAdSdkName = "IronSrc";
    static constexpr int32_t kTestGroupCount = 3;
    static constexpr size_t kGroupDigits = 3; // read from the end of the advertising id

    static void Describe(zr::ComponentType<VornikSDKBehavior>&) {}

    // The live component, or nullptr.
    static VornikSDKBehavior* Instance() { return _instance.get(); }

    // Class-wide state shared with VornikSDK::Monetization.
    static inline VornikSDK::Monetization::RewardCallback OnRewardedVideoSuccess;
    static inline VornikSDK::Monetization::AvailabilityCallback OnRewardedVideoAvailabilityChanged;
    static inline VornikSDK::Monetization::SoundCallback OnAdSoundIn;
    static inline VornikSDK::Monetization::SoundCallback OnAdSoundOut;
    static inline std::string interstitialPlacement;
    static inline std::string rewardedPlacement;
    static inline float lastInterstitialShowTime = 0.0f; // unscaled seconds
    static inline std::string lastRewardedType;

    // The active group's record inside the settings asset (shared); empty until chosen.
    std::shared_ptr<VornikJusttrackIronsourceSettings> activeTestGroupSettings;

    int32_t ActiveTestGroupIndex() const { return activeTestGroupIndex; }
    services::MarketingComponent* JustTrackSDKBehaviourInstance() const { return justTrackSDKBehaviourInstance.get(); }

    // The advertising id through the Android bridge; fails with the reason when the
    // bridge cannot answer. A null id reads as the empty text.
    static zr::Result<std::string> GetAdvertiserId();
    // 1 for the empty id; else the last `kGroupDigits` characters as hexadecimal (white
    // space around the digits allowed), mod `kTestGroupCount`, + 1. nullopt for shorter
    // or non-hexadecimal ids.
    static std::optional<int32_t> GetTestGroup(std::string_view pAdvertiserId);

    // Forgets the class-wide state, as at app start: the start of a new run in the same
    // process (tests). Callbacks are cleared too.
    static void ResetClassWideState();

    void Awake() override;
    void OnEnable() override;

private:
    void Initialize();
    bool StartAnalytics(const std::string& advertiserId);
    void StartAttribution();
    bool ChooseTestGroup(const std::string& advertiserId);
    bool HandAdSettingsToMarketing();
    void StartMarketing();
    void OnAdServiceReady();
    void SubscribeAdEvents();
    template <auto Method>
    auto Guarded();

    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const services::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const services::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent(const services::AdPlacementInfo& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const services::AdPlacementInfo& placement);
    void RewardedVideoAdShowFailedEvent(const services::AdError& error);
    void BannerAdClickedEvent();
    void BannerAdLoadedEvent();

    static inline zr::Ref<VornikSDKBehavior> _instance;

    int32_t activeTestGroupIndex = 1;
    zr::Ref<services::MarketingComponent> justTrackSDKBehaviourInstance;
    bool subscribed_ = false;
};
} // namespace Vornik
} // namespace game

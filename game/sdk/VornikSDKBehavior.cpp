/*
 * Runs the SDK start-up and turns ad service events into tracking calls, cooldown stamps and
 * callbacks. Awake claims the class-wide instance and runs Initialize, where the advertising id
 * decides the test group, the group's record fills the marketing settings, and only then is the
 * marketing component created. OnEnable subscribes the event handlers separately, so this does not
 * depend on how far the bootstrap got. The handlers and VornikSDK::Monetization meet in static
 * fields: a show call stores the placement and reward type, and later events read them back.
 */
#include "game/sdk/VornikSDKBehavior.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AndroidBridge.h"
#include "game/sdk/AppsFlyerManualInitializer.h"
#include "game/sdk/Settings.h"
#include "game/sdk/VornikSDKTracking.h"
#include "services/AnalyticsFrameRateReporter.h"
#include "services/AnalyticsSession.h"
#include "services/OutsideServices.h"

#include <cctype>

namespace game
{
namespace Vornik
{
namespace
{
constexpr std::string_view kAdvertisingIdClient = "com.google.android.gms.ads.identifier.AdvertisingIdClient";
constexpr const char* kMarketingSettingsName = "JustTrackSettings";

services::OutsideServices& Services() { return services::OutsideServices::Current(); }

// Only logs: the bootstrap ends because the calling step returns right after, so a new failure
// path needs its own return.
void StopBootstrap(const std::string& why) { zr::Log::Warning("VornikSDK: " + why + "; the bootstrap stops."); }

void LogUnreadableTestGroup() { StopBootstrap("the advertising id does not end in three hexadecimal digits"); }

// The cast matters: std::isspace is undefined for negative values, which a plain char may hold for
// bytes above 127.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view TrimmedBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

// Reads the current activity, passes it to getAdvertisingIdInfo and asks the result for getId.
// Each step runs only if the one before it succeeded; otherwise the failed result is handed down
// unchanged, so the error returned is that of the first step that failed.
zr::Result<std::string> VornikSDKBehavior::GetAdvertiserId()
{
    zr::AndroidBridge& bridge = zr::AndroidBridge::Current();
    zr::AndroidResult activity = bridge.GetStaticField(zr::AndroidBridge::kPlayerClass, "currentActivity");
    zr::AndroidResult info =
        activity.ok ? bridge.CallStatic(kAdvertisingIdClient, "getAdvertisingIdInfo", {activity.value}) : activity;
    zr::AndroidResult id = info.ok ? bridge.Call(info.value, "getId", {}) : info;
    // Without this an object would go on to the text read below, and an empty text there would
    // count as group 1.
    if (id.ok && id.value.kind == zr::AndroidValue::Kind::Object)
        id = zr::AndroidResult::Failure("getId did not return a text");
    if (!id.ok)
        return zr::Result<std::string>::Failure(id.error);
    return id.value.text; // a null id is the empty text
}

// An id ending in "1f3" gives 1 * 256 + 15 * 16 + 3 = 499, and 499 % 3 + 1 = 2. Three digits reach
// at most 4095, so the number cannot overflow.
std::optional<int32_t> VornikSDKBehavior::GetTestGroup(std::string_view pAdvertiserId)
{
    if (pAdvertiserId.empty())
        return 1;
    if (pAdvertiserId.size() < kGroupDigits)
        return std::nullopt;
    // Trimming happens after the cut, so blanks use up places: "ab7 " is cut to "b7 " and read as
    // b7 = 183, which gives group 1. A blank between digits is refused by HexDigit.
    std::string_view digits = TrimmedBlanks(pAdvertiserId.substr(pAdvertiserId.size() - kGroupDigits));
    if (digits.empty())
        return std::nullopt;
    int32_t number = 0;
    for (char c : digits)
    {
        int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number * 16 + digit;
    }
    return number % kTestGroupCount + 1;
}

// Clearing _instance lets the next component pass the check in Awake. The test group and the
// subscription flag belong to the component, so a new run needs a new component as well.
void VornikSDKBehavior::ResetClassWideState()
{
    _instance = nullptr;
    OnRewardedVideoSuccess = nullptr;
    OnRewardedVideoAvailabilityChanged = nullptr;
    OnAdSoundIn = nullptr;
    OnAdSoundOut = nullptr;
    interstitialPlacement.clear();
    rewardedPlacement.clear();
    lastInterstitialShowTime = 0.0f;
    lastRewardedType.clear();
}

void VornikSDKBehavior::Awake()
{
    if (_instance)
    {
        zr::Log::Warning("VornikSDK: Multiple instances detected, destroying self.");
        GetWorld().Destroy(GetGameObject());
        return;
    }
    // Claimed before Initialize, so code that the bootstrap reaches can already find this
    // component through Instance.
    _instance = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    Initialize();
}

void VornikSDKBehavior::OnEnable() { SubscribeAdEvents(); }
} // namespace Vornik

// The bootstrap, in the order of its steps.
namespace Vornik
{
// Order matters: StartAnalytics works out the group for itself, ChooseTestGroup must fill the
// group's record before HandAdSettingsToMarketing copies from it, and StartMarketing relies on
// both having succeeded.
void VornikSDKBehavior::Initialize()
{
    zr::Result<std::string> advertiserId = GetAdvertiserId();
    if (!advertiserId)
    {
        StopBootstrap("the advertising id could not be read (" + advertiserId.Error() + ")");
        return;
    }
    if (!StartAnalytics(advertiserId.Value()))
        return;
    StartAttribution();
    if (!ChooseTestGroup(advertiserId.Value()) || !HandAdSettingsToMarketing())
        return;
    if (Settings::Instance().justTrackAndroidToken.empty())
    {
        zr::Log::Info("VornikSDK: no marketing token; the marketing and ad services are not started.");
        return;
    }
    StartMarketing();
}

// Returns false only for an unreadable id, which ends the bootstrap. Missing keys count as
// success: analytics is left out, the id is not examined here, and the later ChooseTestGroup is
// the step that may refuse it.
bool VornikSDKBehavior::StartAnalytics(const std::string& advertiserId)
{
    const Settings& settings = Settings::Instance();
    if (settings.gameAnalyticsAndroidGameKey.empty() || settings.gameAnalyticsAndroidSecretKey.empty())
        return true;
    zr::GameObject& analyticsObject = GetWorld().CreateObject("GameAnalytics", &GetTransform());
    analyticsObject.AddComponent<services::AnalyticsFrameRateReporter>();
    analyticsObject.AddComponent<services::AnalyticsSession>();
    services::Analytics& analytics = Services().GetAnalytics();
    analytics.Initialize();
    std::optional<int32_t> group = GetTestGroup(advertiserId);
    if (!group)
    {
        LogUnreadableTestGroup();
        return false;
    }
    analytics.SetCustomDimension(1, std::to_string(*group));
    return true;
}

void VornikSDKBehavior::StartAttribution()
{
    zr::GameObject& attributionObject = GetWorld().CreateObject("AppsFlyer", &GetTransform());
    attributionObject.AddComponent<Internal::AppsFlyerManualInitializer>();
}

bool VornikSDKBehavior::ChooseTestGroup(const std::string& advertiserId)
{
    std::optional<int32_t> group = GetTestGroup(advertiserId);
    if (!group)
    {
        LogUnreadableTestGroup();
        return false;
    }
    const Settings& settings = Settings::Instance();
    activeTestGroupIndex = *group;
    // GetTestGroup yields 1, 2 or 3, so the last branch stands for group 1 alone. A group without
    // a record still counts as chosen here: the pointer is then empty, and
    // HandAdSettingsToMarketing is what stops the bootstrap.
    activeTestGroupSettings = *group == 3   ? settings.testGroup3Settings
                              : *group == 2 ? settings.testGroup2Settings
                                            : settings.testGroup1Settings;
    return true;
}

// Changes the loaded record in place through a pointer, before StartMarketing adds the marketing
// component. Success also guarantees that activeTestGroupSettings is not empty.
bool VornikSDKBehavior::HandAdSettingsToMarketing()
{
    services::MarketingSettings* record = Services().GetMarketing().LoadSettings(kMarketingSettingsName);
    if (record == nullptr)
    {
        StopBootstrap(std::string("the marketing settings record \"") + kMarketingSettingsName +
                      "\" could not be loaded");
        return false;
    }
    if (!activeTestGroupSettings)
    {
        StopBootstrap("test group " + std::to_string(activeTestGroupIndex) + " has no settings record");
        return false;
    }
    const VornikJusttrackIronsourceSettings& group = *activeTestGroupSettings;
    services::MarketingAdMediationSettings& ad = record->androidAdMediationSettings;
    // A group with the ad service switched off gets an empty app key, which replaces any key the
    // record already held.
    ad.appKey = group.ironsourceShouldInitialize ? Settings::Instance().ironSourceAndroidAppKey : std::string();
    ad.enableBanner = group.isBannerEnabled;
    ad.enableInterstitial = group.isInterstitialEnabled;
    ad.enableRewardedVideo = group.isRewardedVideoEnabled;
    ad.enableOfferwall = group.isOfferwallEnabled;
    return true;
}

// Reads activeTestGroupSettings without a null check, because HandAdSettingsToMarketing has just
// returned true; a call from elsewhere needs the same guarantee.
void VornikSDKBehavior::StartMarketing()
{
    zr::GameObject& marketingObject = GetWorld().CreateObject("JustTrack", &GetTransform());
    justTrackSDKBehaviourInstance = &marketingObject.AddComponent<services::MarketingComponent>();
    if (!activeTestGroupSettings->ironsourceShouldInitialize)
        return;
    Services().GetMarketing().OnAdServiceInitialized([self = zr::Ref<VornikSDKBehavior>(this)] {
        if (VornikSDKBehavior* sdk = self.get())
            sdk->OnAdServiceReady();
    });
}

// The first interstitial and the banner are requested here; later interstitials are requested by
// InterstitialAdClosedEvent. Load is reported at the request, with interstitialPlacement still
// empty if ShowInterstitial has not stored a name yet.
void VornikSDKBehavior::OnAdServiceReady()
{
    if (!activeTestGroupSettings)
        return;
    const VornikJusttrackIronsourceSettings& group = *activeTestGroupSettings;
    services::AdMediation& ads = Services().GetAdMediation();
    if (group.isInterstitialEnabled)
    {
        ads.LoadInterstitial();
        VornikSDK::Tracking::TrackInterstitial(VornikSDK::Tracking::AdEvent::Load, kAdSdkName, kAdSdkName,
                                               interstitialPlacement);
    }
    if (group.isBannerEnabled)
    {
        const Settings& settings = Settings::Instance();
        ads.LoadBanner(settings.bannerSize, settings.bannerPosition);
        ads.DisplayBanner();
    }
}
} // namespace Vornik

// The ad-event handlers.
namespace Vornik
{
namespace
{
using AdEvent = VornikSDK::Tracking::AdEvent;

// A copy is called, so a callback may replace itself.
template <class Callback, class... Args>
void CallIfSet(const Callback& callback, Args&&... args)
{
    if (!callback)
        return;
    Callback copy = callback;
    copy(std::forward<Args>(args)...);
}
} // namespace

// Handlers hold the component weakly: after it is destroyed they do nothing.
template <auto Method>
auto VornikSDKBehavior::Guarded()
{
    // The return type is deduced from this body, so it must stay above SubscribeAdEvents, which
    // uses it. The method is a template argument, which lets one lambda serve handlers with and
    // without event arguments.
    return [self = zr::Ref<VornikSDKBehavior>(this)](auto&&... args) {
        if (VornikSDKBehavior* sdk = self.get())
            (sdk->*Method)(std::forward<decltype(args)>(args)...);
    };
}

void VornikSDKBehavior::SubscribeAdEvents()
{
    // Keeps a second OnEnable from adding the handlers again, which would report each event twice.
    // Nothing unsubscribes, so a disabled component keeps handling events until it is destroyed.
    if (subscribed_)
        return;
    subscribed_ = true;
    services::AdEvents& events = Services().GetAdMediation().Events();
    events.interstitialReady.Subscribe(Guarded<&VornikSDKBehavior::InterstitialAdReadyEvent>());
    events.interstitialLoadFailed.Subscribe(Guarded<&VornikSDKBehavior::InterstitialAdLoadFailedEvent>());
    events.interstitialShowSucceeded.Subscribe(Guarded<&VornikSDKBehavior::InterstitialAdShowSucceededEvent>());
    events.interstitialShowFailed.Subscribe(Guarded<&VornikSDKBehavior::InterstitialAdShowFailedEvent>());
    events.interstitialClicked.Subscribe(Guarded<&VornikSDKBehavior::InterstitialAdClickedEvent>());
    events.interstitialOpened.Subscribe(Guarded<&VornikSDKBehavior::InterstitialAdOpenedEvent>());
    events.interstitialClosed.Subscribe(Guarded<&VornikSDKBehavior::InterstitialAdClosedEvent>());
    events.rewardedVideoOpened.Subscribe(Guarded<&VornikSDKBehavior::RewardedVideoAdOpenedEvent>());
    events.rewardedVideoClicked.Subscribe(Guarded<&VornikSDKBehavior::RewardedVideoAdClickedEvent>());
    events.rewardedVideoClosed.Subscribe(Guarded<&VornikSDKBehavior::RewardedVideoAdClosedEvent>());
    events.rewardedVideoAvailabilityChanged.Subscribe(
        Guarded<&VornikSDKBehavior::RewardedVideoAvailabilityChangedEvent>());
    events.rewardedVideoStarted.Subscribe(Guarded<&VornikSDKBehavior::RewardedVideoAdStartedEvent>());
    events.rewardedVideoEnded.Subscribe(Guarded<&VornikSDKBehavior::RewardedVideoAdEndedEvent>());
    events.rewardedVideoRewarded.Subscribe(Guarded<&VornikSDKBehavior::RewardedVideoAdRewardedEvent>());
    events.rewardedVideoShowFailed.Subscribe(Guarded<&VornikSDKBehavior::RewardedVideoAdShowFailedEvent>());
    events.bannerClicked.Subscribe(Guarded<&VornikSDKBehavior::BannerAdClickedEvent>());
    events.bannerLoaded.Subscribe(Guarded<&VornikSDKBehavior::BannerAdLoadedEvent>());
}

void VornikSDKBehavior::InterstitialAdReadyEvent() {}

void VornikSDKBehavior::InterstitialAdLoadFailedEvent(const services::AdError&) {}

void VornikSDKBehavior::InterstitialAdShowSucceededEvent()
{
    VornikSDK::Tracking::TrackInterstitial(AdEvent::Show, kAdSdkName, kAdSdkName, interstitialPlacement);
}

void VornikSDKBehavior::InterstitialAdShowFailedEvent(const services::AdError&) {}

void VornikSDKBehavior::InterstitialAdClickedEvent()
{
    VornikSDK::Tracking::TrackInterstitial(AdEvent::Click, kAdSdkName, kAdSdkName, interstitialPlacement);
}

void VornikSDKBehavior::InterstitialAdOpenedEvent()
{
    CallIfSet(OnAdSoundIn);
    lastInterstitialShowTime = zr::Time::UnscaledTime();
    VornikSDK::Tracking::TrackInterstitial(AdEvent::Open, kAdSdkName, kAdSdkName, interstitialPlacement);
}

void VornikSDKBehavior::InterstitialAdClosedEvent()
{
    CallIfSet(OnAdSoundOut);
    // Stamped on opening and again on closing, so the wait counts from the close. Opened at 100 s
    // and closed at 125 s with a cooldown of 30 s, the next unforced interstitial has to wait
    // until after 155 s.
    lastInterstitialShowTime = zr::Time::UnscaledTime();
    Services().GetAdMediation().LoadInterstitial();
    VornikSDK::Tracking::TrackInterstitial(AdEvent::Close, kAdSdkName, kAdSdkName, interstitialPlacement);
}

void VornikSDKBehavior::RewardedVideoAdOpenedEvent()
{
    CallIfSet(OnAdSoundIn);
    VornikSDK::Tracking::TrackRewarded(AdEvent::Open, kAdSdkName, kAdSdkName, rewardedPlacement);
}

void VornikSDKBehavior::RewardedVideoAdClickedEvent(const services::AdPlacementInfo&)
{
    VornikSDK::Tracking::TrackRewarded(AdEvent::Click, kAdSdkName, kAdSdkName, rewardedPlacement);
}

void VornikSDKBehavior::RewardedVideoAdClosedEvent()
{
    CallIfSet(OnAdSoundOut);
    // A rewarded video restarts the interstitial cooldown too, so an interstitial does not follow
    // right behind it unless the caller ignores the interval.
    lastInterstitialShowTime = zr::Time::UnscaledTime();
    VornikSDK::Tracking::TrackRewarded(AdEvent::Close, kAdSdkName, kAdSdkName, rewardedPlacement);
}

void VornikSDKBehavior::RewardedVideoAvailabilityChangedEvent(bool available)
{
    CallIfSet(OnRewardedVideoAvailabilityChanged, available);
}

void VornikSDKBehavior::RewardedVideoAdStartedEvent()
{
    VornikSDK::Tracking::TrackRewarded(AdEvent::Open, kAdSdkName, kAdSdkName, rewardedPlacement);
}

void VornikSDKBehavior::RewardedVideoAdEndedEvent()
{
    VornikSDK::Tracking::TrackRewarded(AdEvent::Close, kAdSdkName, kAdSdkName, rewardedPlacement);
}

void VornikSDKBehavior::RewardedVideoAdRewardedEvent(const services::AdPlacementInfo&)
{
    // The reward is the type remembered by the last ShowRewardedVideo call; the placement the
    // service sends is not used.
    CallIfSet(OnRewardedVideoSuccess, lastRewardedType);
}

void VornikSDKBehavior::RewardedVideoAdShowFailedEvent(const services::AdError&) {}

void VornikSDKBehavior::BannerAdClickedEvent()
{
    // Banners have no placement name from a caller, so the name of the configured position is
    // reported in its place.
    std::string_view placement = services::AdBannerPositionName(Settings::Instance().bannerPosition);
    VornikSDK::Tracking::TrackBanner(AdEvent::Click, kAdSdkName, kAdSdkName, placement);
}

void VornikSDKBehavior::BannerAdLoadedEvent()
{
    std::string_view placement = services::AdBannerPositionName(Settings::Instance().bannerPosition);
    VornikSDK::Tracking::TrackBanner(AdEvent::Load, kAdSdkName, kAdSdkName, placement);
}
} // namespace Vornik
} // namespace game

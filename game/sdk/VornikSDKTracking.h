// VornikSDK::Tracking: the one door through which the game and the SDK layer report. Each
// call formats its values and hands them at once to the analytics service, then to the
// marketing service, and returns; it holds no state, checks nothing and may be called
// before the SDK layer has started (a service that was not started drops the call).
// An absent text (nullopt) differs from the empty text where the operation says so.
#pragma once

#include "game/sdk/VornikSDK.h"

#include <optional>
#include <string>
#include <string_view>

namespace services
{
enum class ProgressionStatus;
enum class AnalyticsAdType;
enum class MarketingAdFormat;
} // namespace services

namespace game
{
class VornikSDK::Tracking
{
public:
    using Text = std::optional<std::string_view>;

    enum class ProgressEvent
    {
        Start = 0,
        Fail = 1,
        Complete = 2
    };

    enum class AdEvent
    {
        Load = 0,
        Open = 1,
        Close = 2,
        Click = 3,
        Show = 4
    };

    Tracking() = delete;

    static void TrackLevelStart(int32_t level, std::string_view param1 = "", std::string_view param2 = "");
    static void TrackLevelComplete(int32_t level, std::string_view param1 = "", std::string_view param2 = "");
    static void TrackLevelFail(int32_t level, std::string_view param1 = "", std::string_view param2 = "");
    // Logs "Track Progress:" + label; the short analytics form when eventName is absent
    // or empty, else the long form.
    static void TrackProgress(ProgressEvent progressEvent, int32_t level, Text eventName = std::nullopt,
                              std::string_view details = "");

    static void TrackEvent(std::string_view eventName);
    static void TrackEvent(Text eventName, Text category, Text element, Text action);
    static void TrackEventCount(Text eventName, Text category, Text element, Text action, float value);
    static void TrackEventDuration(Text eventName, Text category, Text element, Text action, double value);

    // "{0}:{1}:{2}:{3}" with absent parts as empty texts.
    static std::string EventId(Text eventName, Text category, Text element, Text action);

private:
    friend class Vornik::VornikSDKBehavior;
    friend class VornikSDK::Monetization;
    friend class TrackingAdReportsPeer; // tests of the internal ad reports

    // Ad reports, inside the SDK layer only. `newtwork` is the analytics ad SDK name.
    static void TrackInterstitial(AdEvent adEvent, std::string_view sdkName, std::string_view newtwork,
                                  std::string_view placement);
    static void TrackRewarded(AdEvent adEvent, std::string_view sdkName, std::string_view newtwork,
                              std::string_view placement);
    static void TrackBanner(AdEvent adEvent, std::string_view sdkName, std::string_view newtwork,
                            std::string_view placement);

    static void TrackAd(services::AnalyticsAdType type, services::MarketingAdFormat format, AdEvent adEvent,
                        std::string_view sdkName, std::string_view newtwork, std::string_view placement);
    static services::ProgressionStatus ToProgressionStatus(ProgressEvent progressEvent);
};
} // namespace game

/*
 * Turns level progress, general events and ad events into calls on the analytics service and then
 * the marketing service. The level calls meet in TrackProgress and the ad calls in TrackAd, where
 * a small row translates the game's event into the services' own enumerators. General events reach
 * analytics as one colon-joined id, or as the bare name in the one-argument form, and marketing as
 * a name or separate parts. Nothing is kept between calls.
 */
#include "game/sdk/VornikSDKTracking.h"

#include "engine/core/Log.h"
#include "services/OutsideServices.h"

#include <optional>

namespace game
{
namespace
{
using services::AnalyticsAdAction;
using services::MarketingAdAction;
using services::MarketingEvent;
using services::MarketingLevelEvent;
using AdEvent = VornikSDK::Tracking::AdEvent;
using ProgressEvent = VornikSDK::Tracking::ProgressEvent;
using Text = VornikSDK::Tracking::Text;

// Both services are asked for again at each report instead of being cached here, so a report goes
// to whichever set Current() gives at that moment.
services::Analytics& AnalyticsService() { return services::OutsideServices::Current().GetAnalytics(); }
services::Marketing& MarketingService() { return services::OutsideServices::Current().GetMarketing(); }

// Keeps absent and empty apart: an absent text stays nullopt, an empty one becomes an empty
// string. The characters are copied, so the result does not depend on the caller's buffer.
std::optional<std::string> Owned(Text text) { return text ? std::optional<std::string>(*text) : std::nullopt; }

// The name is the one part that cannot stay absent; it falls back to empty text, while the other
// three keep their absence.
MarketingEvent Described(Text name, Text category, Text element, Text action)
{
    return {std::string(name.value_or("")), Owned(category), Owned(element), Owned(action)};
}

struct ProgressRow
{
    std::string_view logLine; // "Track Progress:" and the event's label
    MarketingLevelEvent marketing;
};

// Complete is called "finish" in both the log and the marketing event. nullopt for a value outside
// the enumeration tells TrackProgress to leave marketing out.
std::optional<ProgressRow> ProgressRowOf(ProgressEvent progressEvent)
{
    switch (progressEvent)
    {
    case ProgressEvent::Start: return ProgressRow{"Track Progress:start", MarketingLevelEvent::LevelStart};
    case ProgressEvent::Fail: return ProgressRow{"Track Progress:fail", MarketingLevelEvent::LevelFail};
    case ProgressEvent::Complete: return ProgressRow{"Track Progress:finish", MarketingLevelEvent::LevelFinish};
    }
    return std::nullopt;
}

struct AdRow
{
    std::optional<AnalyticsAdAction> analytics; // none: the analytics service is not told
    MarketingAdAction marketing;
};

// Open and Close carry no analytics action, so they reach marketing alone; the other three reach
// both services.
std::optional<AdRow> AdRowOf(AdEvent adEvent)
{
    switch (adEvent)
    {
    case AdEvent::Load: return AdRow{AnalyticsAdAction::Loaded, MarketingAdAction::Load};
    case AdEvent::Open: return AdRow{std::nullopt, MarketingAdAction::Open};
    case AdEvent::Close: return AdRow{std::nullopt, MarketingAdAction::Close};
    case AdEvent::Click: return AdRow{AnalyticsAdAction::Clicked, MarketingAdAction::Click};
    case AdEvent::Show: return AdRow{AnalyticsAdAction::Shown, MarketingAdAction::Show};
    }
    return std::nullopt;
}
} // namespace

// param1 travels on as the event name and param2 as its details. A name passed this way counts as
// present even when it is empty.
void VornikSDK::Tracking::TrackLevelStart(int32_t level, std::string_view param1, std::string_view param2)
{
    TrackProgress(ProgressEvent::Start, level, param1, param2);
}

void VornikSDK::Tracking::TrackLevelComplete(int32_t level, std::string_view param1, std::string_view param2)
{
    TrackProgress(ProgressEvent::Complete, level, param1, param2);
}

void VornikSDK::Tracking::TrackLevelFail(int32_t level, std::string_view param1, std::string_view param2)
{
    TrackProgress(ProgressEvent::Fail, level, param1, param2);
}

// For level 3 the level name is "Level_3". Marketing gets that name in place of an absent event
// name only; an empty one is passed on as it is.
void VornikSDK::Tracking::TrackProgress(ProgressEvent progressEvent, int32_t level, Text eventName,
                                        std::string_view details)
{
    const std::string levelName = "Level_" + std::to_string(level);
    std::optional<ProgressRow> row = ProgressRowOf(progressEvent);
    zr::Log::Info(row ? row->logLine : std::string_view("Track Progress:"));
    services::ProgressionStatus status = ToProgressionStatus(progressEvent);
    // Absent and empty names count alike here, and without a name the details are dropped as well,
    // since the short call carries only the status and the level.
    if (!eventName || eventName->empty())
        AnalyticsService().AddProgressionEvent(status, levelName);
    else
        AnalyticsService().AddProgressionEvent(status, levelName, *eventName, details);
    // A value outside the enumeration has no marketing level event.
    if (row)
        MarketingService().PublishLevelEvent(row->marketing, eventName ? *eventName : std::string_view(levelName),
                                             levelName);
}

// Kept apart from ProgressRowOf because analytics is told even of an unknown value, as Undefined.
// A new progress event needs a case in both switches.
services::ProgressionStatus VornikSDK::Tracking::ToProgressionStatus(ProgressEvent progressEvent)
{
    switch (progressEvent)
    {
    case ProgressEvent::Start: return services::ProgressionStatus::Start;
    case ProgressEvent::Fail: return services::ProgressionStatus::Fail;
    case ProgressEvent::Complete: return services::ProgressionStatus::Complete;
    }
    return services::ProgressionStatus::Undefined;
}

// Absent parts become empty but keep their colons, so each part holds its place: "shop" and "buy"
// with no element or action give "shop:buy::".
std::string VornikSDK::Tracking::EventId(Text eventName, Text category, Text element, Text action)
{
    auto part = [](Text text) { return std::string(text.value_or("")); };
    return part(eventName) + ":" + part(category) + ":" + part(element) + ":" + part(action);
}

// The name goes out unchanged; the four-part form given only a name would send analytics the name
// followed by three colons.
void VornikSDK::Tracking::TrackEvent(std::string_view eventName)
{
    AnalyticsService().AddDesignEvent(eventName);
    MarketingService().PublishNamedEvent(eventName);
}

void VornikSDK::Tracking::TrackEvent(Text eventName, Text category, Text element, Text action)
{
    AnalyticsService().AddDesignEvent(EventId(eventName, category, element, action));
    MarketingService().PublishEvent(Described(eventName, category, element, action));
}

void VornikSDK::Tracking::TrackEventCount(Text eventName, Text category, Text element, Text action, float value)
{
    AnalyticsService().AddDesignEvent(EventId(eventName, category, element, action), value);
    MarketingService().PublishCustomEvent(Described(eventName, category, element, action), double(value),
                                          services::MarketingUnit::Count);
}

// Analytics takes a float, so long or very fine durations are rounded there: 16777217 seconds
// arrives as 16777216. Marketing gets the full double.
void VornikSDK::Tracking::TrackEventDuration(Text eventName, Text category, Text element, Text action, double value)
{
    AnalyticsService().AddDesignEvent(EventId(eventName, category, element, action), float(value));
    MarketingService().PublishCustomEvent(Described(eventName, category, element, action), value,
                                          services::MarketingUnit::Seconds);
}

// This and the two calls below differ only in the type and format they pass; the pair must name
// the same kind of ad, or the two services would disagree.
void VornikSDK::Tracking::TrackInterstitial(AdEvent adEvent, std::string_view sdkName, std::string_view newtwork,
                                            std::string_view placement)
{
    TrackAd(services::AnalyticsAdType::Interstitial, services::MarketingAdFormat::Interstitial, adEvent, sdkName,
            newtwork, placement);
}

void VornikSDK::Tracking::TrackRewarded(AdEvent adEvent, std::string_view sdkName, std::string_view newtwork,
                                        std::string_view placement)
{
    TrackAd(services::AnalyticsAdType::RewardedVideo, services::MarketingAdFormat::Rewarded, adEvent, sdkName, newtwork,
            placement);
}

void VornikSDK::Tracking::TrackBanner(AdEvent adEvent, std::string_view sdkName, std::string_view newtwork,
                                      std::string_view placement)
{
    TrackAd(services::AnalyticsAdType::Banner, services::MarketingAdFormat::Banner, adEvent, sdkName, newtwork,
            placement);
}

void VornikSDK::Tracking::TrackAd(services::AnalyticsAdType type, services::MarketingAdFormat format, AdEvent adEvent,
                                  std::string_view sdkName, std::string_view newtwork, std::string_view placement)
{
    std::optional<AdRow> row = AdRowOf(adEvent);
    // An event without a row is dropped for both services, unlike in TrackProgress, where
    // analytics still hears of it.
    if (!row)
        return;
    if (row->analytics)
        AnalyticsService().AddAdEvent(*row->analytics, type, newtwork, placement);
    // Only marketing receives sdkName; the analytics call above goes without it.
    MarketingService().PublishAdEvent(format, row->marketing, sdkName, newtwork, placement);
}
} // namespace game

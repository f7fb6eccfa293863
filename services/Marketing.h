// Marketing: what the SDK layer hands to the marketing-measurement service. The service
// starts when its component is created and then starts the ad service with the app key
// and switches of its settings record. Publish calls are fire-and-forget and are dropped
// until the service has started. A routine registered for "ad service ready" runs once on
// the main thread, at once if the ad service is already up.
#pragma once

#include "services/MarketingSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services
{
enum class MarketingLevelEvent
{
    LevelStart,
    LevelFail,
    LevelFinish
};

enum class MarketingAdFormat
{
    Interstitial,
    Rewarded,
    Banner
};

enum class MarketingAdAction
{
    Load,
    Open,
    Close,
    Click,
    Show
};

enum class MarketingUnit
{
    Count,
    Seconds
};

std::string_view MarketingLevelEventName(MarketingLevelEvent kind);
std::string_view MarketingAdFormatName(MarketingAdFormat format);
std::string_view MarketingAdActionName(MarketingAdAction action);
std::string_view MarketingUnitName(MarketingUnit unit);

// A named event with up to three more parts; an absent part differs from an empty one.
struct MarketingEvent
{
    std::string name;
    std::optional<std::string> category;
    std::optional<std::string> element;
    std::optional<std::string> action;
};

class Marketing
{
public:
    virtual ~Marketing() = default;

    // The settings record by resource name, loaded once; nullptr when it cannot be read.
    virtual MarketingSettings* LoadSettings(std::string_view resourceName) = 0;
    // Called by the service's component when it is created.
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;

    virtual void PublishNamedEvent(std::string_view name) = 0;
    virtual void PublishEvent(const MarketingEvent& event) = 0;
    virtual void PublishCustomEvent(const MarketingEvent& event, double value, MarketingUnit unit) = 0;
    virtual void PublishLevelEvent(MarketingLevelEvent kind, std::string_view elementName,
                                   std::string_view elementId) = 0;
    virtual void PublishAdEvent(MarketingAdFormat format, MarketingAdAction action, std::string_view sdkName,
                                std::string_view network, std::string_view placement) = 0;

    virtual void OnAdServiceInitialized(std::function<void()> routine) = 0;
};
} // namespace services

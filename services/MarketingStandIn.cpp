/*
 * Turns marketing calls into event log entries and brings up the ad service from a settings
 * record. Start loads the settings, logs them and, given an app key, hands the ad service a
 * callback; that callback sets the ready flag and releases the queued routines. The publish
 * methods build a JSON object and pass through one gate that depends on the started flag. The
 * settings are cached after the first successful load, so code that wants to change them does so
 * through the LoadSettings pointer before Start.
 */
#include "services/MarketingStandIn.h"

#include "engine/core/Log.h"
#include "services/detail/MainThreadQueue.h"

namespace services
{
namespace
{
// An absent part becomes JSON null, so an event entry has the same keys whatever was filled in,
// and an absent part stays distinct from an empty string.
nlohmann::json Part(const std::optional<std::string>& part)
{
    return part ? nlohmann::json(*part) : nlohmann::json(nullptr);
}

nlohmann::json EventValues(const MarketingEvent& event)
{
    return {{"name", event.name},
            {"category", Part(event.category)},
            {"element", Part(event.element)},
            {"action", Part(event.action)}};
}
} // namespace

// The switch has no default, so a compiler can warn about an enumerator added without a name. The
// empty result is reached only by a value outside the enumerators.
std::string_view MarketingLevelEventName(MarketingLevelEvent kind)
{
    switch (kind)
    {
    case MarketingLevelEvent::LevelStart: return "levelStart";
    case MarketingLevelEvent::LevelFail: return "levelFail";
    case MarketingLevelEvent::LevelFinish: return "levelFinish";
    }
    return "";
}

std::string_view MarketingAdFormatName(MarketingAdFormat format)
{
    switch (format)
    {
    case MarketingAdFormat::Interstitial: return "interstitial";
    case MarketingAdFormat::Rewarded: return "rewarded";
    case MarketingAdFormat::Banner: return "banner";
    }
    return "";
}

std::string_view MarketingAdActionName(MarketingAdAction action)
{
    switch (action)
    {
    case MarketingAdAction::Load: return "load";
    case MarketingAdAction::Open: return "open";
    case MarketingAdAction::Close: return "close";
    case MarketingAdAction::Click: return "click";
    case MarketingAdAction::Show: return "show";
    }
    return "";
}

// Any unit other than Count is reported as seconds, so a new enumerator needs its own case here.
std::string_view MarketingUnitName(MarketingUnit unit) { return unit == MarketingUnit::Count ? "count" : "seconds"; }

MarketingStandIn::MarketingStandIn(ServiceLog log, AdMediation& ads, ResourceLoader loader)
    : log_(std::move(log)), ads_(ads), loader_(std::move(loader))
{
}

// Returns a pointer into settings_, so edits made through it are what Start reads later. Once a
// record is cached, resourceName is ignored and the same pointer comes back. A missing or refused
// resource gives nullptr and leaves the cache empty, so the next call reads again.
MarketingSettings* MarketingStandIn::LoadSettings(std::string_view resourceName)
{
    if (settings_)
        return &*settings_;
    std::optional<nlohmann::json> json = loader_(resourceName);
    if (!json)
    {
        zr::Log::Error("marketing: settings resource \"" + std::string(resourceName) + "\" is missing");
        return nullptr;
    }
    zr::ProblemList problems;
    settings_ = MarketingSettings::FromJson(*json, "resource " + std::string(resourceName), problems);
    problems.LogErrors();
    return settings_ ? &*settings_ : nullptr;
}

// Runs once. The flag is set before the settings are read, so a failed load is not retried by a
// second Start; the service then counts as started with default settings and no ad service.
void MarketingStandIn::Start()
{
    if (started_)
        return;
    started_ = true;
    const MarketingSettings* settings = LoadSettings(MarketingSettings::kResourceName);
    MarketingAdMediationSettings ad = settings ? settings->androidAdMediationSettings : MarketingAdMediationSettings{};
    // Recorded before the ad service is started, so "start" precedes "adServiceReady" in the log
    // even if the ready callback comes back immediately.
    log_.Record("start", {{"adAppKey", ServiceLog::Marker(ad.appKey)},
                          {"banner", ad.enableBanner},
                          {"interstitial", ad.enableInterstitial},
                          {"rewardedVideo", ad.enableRewardedVideo},
                          {"offerwall", ad.enableOfferwall}});
    if (!ad.appKey.empty())
        StartAdService();
}

// Requires a loaded settings_. Start guarantees it: a non-empty app key can only have come from a
// loaded record, since the defaults leave it empty.
void MarketingStandIn::StartAdService()
{
    const MarketingAdMediationSettings& ad = settings_->androidAdMediationSettings;
    // The four flags are matched by position and are all bool, so a changed order would still
    // compile and switch on the wrong units.
    AdUnits units{ad.enableBanner, ad.enableInterstitial, ad.enableRewardedVideo, ad.enableOfferwall};
    // The weak pointer expires with this object, so a callback that arrives after its destruction
    // does nothing instead of using a dangling this.
    ads_.Init(ad.appKey, units, [this, life = std::weak_ptr<int>(life_)] {
        if (!life.expired())
            AdServiceReady();
    });
}

void MarketingStandIn::AdServiceReady()
{
    // Set before the routines run, so a routine that registers another one has it called at once
    // instead of queued.
    adServiceReady_ = true;
    log_.Record("adServiceReady");
    // The list is swapped out first: the loop walks its own copy, and a second ready callback
    // finds no routine to run again.
    for (auto& routine : std::exchange(waiting_, {}))
        routine();
}

// Before the ad service is ready the routine is stored and runs in registration order; afterwards
// it runs inside this call, so callers must be prepared for both.
void MarketingStandIn::OnAdServiceInitialized(std::function<void()> routine)
{
    if (adServiceReady_)
        routine();
    else
        waiting_.push_back(std::move(routine));
}

void MarketingStandIn::PublishNamedEvent(std::string_view name) { Publish("namedEvent", {{"name", name}}); }

void MarketingStandIn::PublishEvent(const MarketingEvent& event) { Publish("event", EventValues(event)); }

// Extends the four plain event values with two more keys, for example value 12.5 and unit
// "seconds".
void MarketingStandIn::PublishCustomEvent(const MarketingEvent& event, double value, MarketingUnit unit)
{
    nlohmann::json values = EventValues(event);
    values["value"] = value;
    values["unit"] = MarketingUnitName(unit);
    Publish("customEvent", values);
}

void MarketingStandIn::PublishLevelEvent(MarketingLevelEvent kind, std::string_view elementName,
                                         std::string_view elementId)
{
    Publish("levelEvent",
            {{"kind", MarketingLevelEventName(kind)}, {"elementName", elementName}, {"elementId", elementId}});
}

void MarketingStandIn::PublishAdEvent(MarketingAdFormat format, MarketingAdAction action, std::string_view sdkName,
                                      std::string_view network, std::string_view placement)
{
    Publish("adEvent", {{"format", MarketingAdFormatName(format)},
                        {"action", MarketingAdActionName(action)},
                        {"sdkName", sdkName},
                        {"network", network},
                        {"placement", placement}});
}

// The single gate for publishing: a new publish method must come through here to respect the
// started flag.
void MarketingStandIn::Publish(std::string_view call, const nlohmann::json& values)
{
    if (started_)
        log_.Record(call, values);
}
} // namespace services

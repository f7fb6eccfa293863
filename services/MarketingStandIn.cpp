/*
 * Plays the marketing service locally and brings up ad mediation on its behalf. Start loads the
 * settings, records them and, given an app key, calls Init on the ad service, whose callback leads
 * to AdServiceReady and the waiting routines. The publish methods only turn their arguments into
 * event values; they all pass through Publish, which holds the one check that the service has
 * started.
 */
#include "services/MarketingStandIn.h"

#include "engine/core/Log.h"
#include "services/detail/MainThreadQueue.h"

namespace services
{
namespace
{
zr::EventValues EventValues(const MarketingEvent& event)
{
    return zr::EventValues()
        .Add("name", event.name)
        .Add("category", event.category)
        .Add("element", event.element)
        .Add("action", event.action);
}
} // namespace

std::string_view MarketingLevelEventName(MarketingLevelEvent kind)
{
    switch (kind)
    {
    case MarketingLevelEvent::LevelStart: return "levelStart";
    case MarketingLevelEvent::LevelFail: return "levelFail";
    case MarketingLevelEvent::LevelFinish: return "levelFinish";
    }
    // The switch has no default, so a compiler can warn when a new enumerator lacks a name. This
    // line is reached only by a value outside the enumeration.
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

// Everything but Count is named "seconds", so a new unit needs its own case here.
std::string_view MarketingUnitName(MarketingUnit unit) { return unit == MarketingUnit::Count ? "count" : "seconds"; }

MarketingStandIn::MarketingStandIn(ServiceLog log, AdMediation& ads, ResourceLoader loader)
    : log_(std::move(log)), ads_(ads), loader_(std::move(loader))
{
}

MarketingSettings* MarketingStandIn::LoadSettings(std::string_view resourceName)
{
    // After one successful load the resource name no longer matters: the same record is returned.
    // The pointer leads into settings_, so a caller's changes are what Start later reads. A failed
    // load leaves settings_ empty, and the next call tries again.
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

void MarketingStandIn::Start()
{
    if (started_)
        return;
    // Set before loading, so the service counts as started, and accepts publish calls, even when
    // its settings cannot be read.
    started_ = true;
    const MarketingSettings* settings = LoadSettings(MarketingSettings::kResourceName);
    // Without settings the defaults apply: an empty key and every ad unit off. The start is still
    // recorded, but the ad service is not initialized.
    MarketingAdMediationSettings ad = settings ? settings->androidAdMediationSettings : MarketingAdMediationSettings{};
    log_.Record("start", zr::EventValues()
                             .Add("adAppKey", ServiceLog::Marker(ad.appKey))
                             .Add("banner", ad.enableBanner)
                             .Add("interstitial", ad.enableInterstitial)
                             .Add("rewardedVideo", ad.enableRewardedVideo)
                             .Add("offerwall", ad.enableOfferwall));
    // A key that is not empty can only come from a loaded record, which is why StartAdService may
    // dereference settings_ unchecked.
    if (!ad.appKey.empty())
        StartAdService();
}

void MarketingStandIn::StartAdService()
{
    const MarketingAdMediationSettings& ad = settings_->androidAdMediationSettings;
    AdUnits units{ad.enableBanner, ad.enableInterstitial, ad.enableRewardedVideo, ad.enableOfferwall};
    // The ad service may call back after this object is gone; the expired weak pointer then keeps
    // the callback from using `this`.
    ads_.Init(ad.appKey, units, [this, life = std::weak_ptr<int>(life_)] {
        if (!life.expired())
            AdServiceReady();
    });
}

void MarketingStandIn::AdServiceReady()
{
    // Must be set before the routines run: one that registers another routine then has it run at
    // once, instead of adding it to a list that has already been taken.
    adServiceReady_ = true;
    log_.Record("adServiceReady");
    // The list is moved out and left empty first, so a routine cannot change the sequence being
    // walked, and a repeated ready callback would not run the same routines twice.
    for (auto& routine : std::exchange(waiting_, {}))
        routine();
}

void MarketingStandIn::OnAdServiceInitialized(std::function<void()> routine)
{
    // The routine runs inside this call when the ad service is up, so a caller must have its own
    // state ready before registering.
    if (adServiceReady_)
        routine();
    else
        waiting_.push_back(std::move(routine));
}

void MarketingStandIn::PublishNamedEvent(std::string_view name)
{
    Publish("namedEvent", zr::EventValues().Add("name", name));
}

void MarketingStandIn::PublishEvent(const MarketingEvent& event) { Publish("event", EventValues(event)); }

void MarketingStandIn::PublishCustomEvent(const MarketingEvent& event, double value, MarketingUnit unit)
{
    Publish("customEvent", EventValues(event).Add("value", value).Add("unit", MarketingUnitName(unit)));
}

void MarketingStandIn::PublishLevelEvent(MarketingLevelEvent kind, std::string_view elementName,
                                         std::string_view elementId)
{
    Publish("levelEvent", zr::EventValues()
                              .Add("kind", MarketingLevelEventName(kind))
                              .Add("elementName", elementName)
                              .Add("elementId", elementId));
}

void MarketingStandIn::PublishAdEvent(MarketingAdFormat format, MarketingAdAction action, std::string_view sdkName,
                                      std::string_view network, std::string_view placement)
{
    Publish("adEvent", zr::EventValues()
                           .Add("format", MarketingAdFormatName(format))
                           .Add("action", MarketingAdActionName(action))
                           .Add("sdkName", sdkName)
                           .Add("network", network)
                           .Add("placement", placement));
}

void MarketingStandIn::Publish(std::string_view call, const zr::EventValues& values)
{
    // Calls made before Start are neither queued nor replayed later.
    if (started_)
        log_.Record(call, values);
}
} // namespace services

/*
 * Starts the attribution service with values from Settings and logs what the service reports back.
 * The object keeps no state: each method fetches the service anew through
 * OutsideServices::Current(), and the callbacks pass their text on unparsed.
 */
#include "game/sdk/AppsFlyerManualInitializer.h"

#include "game/sdk/Settings.h"
#include "services/OutsideServices.h"

namespace game
{
namespace Vornik::Internal
{
namespace
{
services::Attribution& AttributionService() { return services::OutsideServices::Current().GetAttribution(); }
} // namespace

void AppsFlyerManualInitializer::Start()
{
    const Settings& settings = Settings::Instance();
    services::Attribution& attribution = AttributionService();
    // Initialize comes before Start, so the key, the app id and the receiver are already handed
    // over when the service begins.
    attribution.Initialize(settings.appsFlyerDevKey, settings.iOSAppId, zr::Ref<services::AttributionReceiver>(this));
    attribution.Start();
}

void AppsFlyerManualInitializer::onConversionDataSuccess(std::string_view conversionData)
{
    AttributionService().DebugLog("onConversionDataSuccess", conversionData);
}

void AppsFlyerManualInitializer::onConversionDataFail(std::string_view error)
{
    AttributionService().DebugLog("onConversionDataFail", error);
}

void AppsFlyerManualInitializer::onAppOpenAttribution(std::string_view attributionData)
{
    AttributionService().DebugLog("onAppOpenAttribution", attributionData);
}

void AppsFlyerManualInitializer::onAppOpenAttributionFailure(std::string_view error)
{
    AttributionService().DebugLog("onAppOpenAttributionFailure", error);
}
} // namespace Vornik::Internal
} // namespace game

// AppsFlyerManualInitializer: on the object "AppsFlyer", the attribution service's
// receiver. Before its first frame it initializes the attribution service with the dev key
// and app id of the settings asset and itself as receiver, then starts it. Each callback
// only writes one entry to the attribution service's debug log: its own name and the text
// it received.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "services/AttributionReceiver.h"

namespace game
{
namespace Vornik::Internal
{
class AppsFlyerManualInitializer final : public services::AttributionReceiver
{
    ZR_COMPONENT(AppsFlyerManualInitializer)
public:
    static void Describe(zr::ComponentType<AppsFlyerManualInitializer>&) {}

    void Start() override;

    void onConversionDataSuccess(std::string_view conversionData) override;
    void onConversionDataFail(std::string_view error) override;
    void onAppOpenAttribution(std::string_view attributionData) override;
    void onAppOpenAttributionFailure(std::string_view error) override;
};
} // namespace Vornik::Internal
} // namespace game

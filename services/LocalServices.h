// LocalServices: the four local stand-ins, sharing one event log: analytics, attribution,
// marketing (which starts the ad service) and ad mediation. Options come from the
// stand-ins' settings resources ("Services/Analytics", "Services/Attribution",
// "Services/AdMediation"; a missing or refused file leaves that service's defaults) or
// from a test. A LocalServices that is the current set uninstalls itself when destroyed.
#pragma once

#include "services/AdMediationStandIn.h"
#include "services/AnalyticsStandIn.h"
#include "services/AttributionStandIn.h"
#include "services/MarketingStandIn.h"
#include "services/OutsideServices.h"
#include "services/ResourceLoader.h"

#include <array>
#include <memory>

namespace services
{
class LocalServices final : public OutsideServices
{
public:
    // The service names under which each stand-in keeps its events.
    static constexpr std::array<const char*, 4> kServiceNames = {"analytics", "attribution", "ads", "marketing"};

    struct Options
    {
        AnalyticsStandIn::Settings analytics;
        AttributionStandIn::Settings attribution;
        AdMediationSettings adMediation;
        ResourceLoader marketingResources;      // reads "JustTrackSettings"; the secret loader when empty
        std::unique_ptr<AdPresenter> presenter; // headless when left empty
    };

    // The marketing record holds the ad app key: it is read with the secret loader.
    static Options OptionsFromResources(const ResourceLoader& loader = EngineResourceLoader(),
                                        ResourceLoader secretLoader = SecretResourceLoader());

    LocalServices(zr::EventLog& log, Options options);
    ~LocalServices() override;

    Analytics& GetAnalytics() override { return analytics_; }
    Attribution& GetAttribution() override { return attribution_; }
    Marketing& GetMarketing() override { return marketing_; }
    AdMediation& GetAdMediation() override { return ads_; }

    AnalyticsStandIn& AnalyticsService() { return analytics_; }
    AttributionStandIn& AttributionService() { return attribution_; }
    MarketingStandIn& MarketingService() { return marketing_; }
    AdMediationStandIn& AdService() { return ads_; }

private:
    AnalyticsStandIn analytics_;
    AttributionStandIn attribution_;
    AdMediationStandIn ads_;
    MarketingStandIn marketing_;
};
} // namespace services

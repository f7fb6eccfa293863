// MarketingStandIn: the local marketing-measurement service. Its settings record is read
// once from the resource "JustTrackSettings" and kept in memory; Start (from its component)
// keeps the ad settings in the event log (service "marketing"; the app key only as "set"
// or "empty") and, with an app key, initializes the ad service with the key and the
// switched-on ad units. From Start on every publish call is kept; before, it is dropped.
// Routines waiting for the ad service run once, on the main thread, when it is up, or at
// once if it already is.
#pragma once

#include "services/AdMediation.h"
#include "services/Marketing.h"
#include "services/ResourceLoader.h"
#include "services/ServiceLog.h"

#include <memory>
#include <optional>
#include <vector>

namespace services
{
class MarketingStandIn final : public Marketing
{
public:
    MarketingStandIn(ServiceLog log, AdMediation& ads, ResourceLoader loader);

    MarketingSettings* LoadSettings(std::string_view resourceName) override;
    void Start() override;
    bool IsStarted() const override { return started_; }

    void PublishNamedEvent(std::string_view name) override;
    void PublishEvent(const MarketingEvent& event) override;
    void PublishCustomEvent(const MarketingEvent& event, double value, MarketingUnit unit) override;
    void PublishLevelEvent(MarketingLevelEvent kind, std::string_view elementName, std::string_view elementId) override;
    void PublishAdEvent(MarketingAdFormat format, MarketingAdAction action, std::string_view sdkName,
                        std::string_view network, std::string_view placement) override;

    void OnAdServiceInitialized(std::function<void()> routine) override;
    bool IsAdServiceReady() const { return adServiceReady_; }

private:
    void StartAdService();
    void AdServiceReady();
    void Publish(std::string_view call, const zr::EventValues& values);

    ServiceLog log_;
    AdMediation& ads_;
    ResourceLoader loader_;
    std::optional<MarketingSettings> settings_;
    bool started_ = false;
    bool adServiceReady_ = false;
    std::vector<std::function<void()>> waiting_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // guards posted callbacks
};
} // namespace services

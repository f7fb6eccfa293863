// AnalyticsStandIn: the local analytics service. From Initialize on it keeps every call in
// the event log (service "analytics"), each event with the custom dimensions set so far;
// before that it drops every call. Frame times from the reporting component are averaged
// and kept as one frame-rate entry every `frameRateReportSeconds` of real time.
#pragma once

#include "engine/core/ProblemList.h"
#include "services/Analytics.h"
#include "services/ServiceLog.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>

namespace services
{
class AnalyticsStandIn final : public Analytics
{
public:
    struct Settings
    {
        static constexpr const char* kResourcePath = "Services/Analytics";
        double frameRateReportSeconds = 30.0;

        static std::optional<Settings> FromJson(const nlohmann::json& json, std::string_view source,
                                                zr::ProblemList& problems);
    };

    AnalyticsStandIn(ServiceLog log, Settings settings);

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetCustomDimension(int slot, std::string_view value) override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression1) override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression1, std::string_view progression2,
                             std::string_view progression3) override;
    void AddDesignEvent(std::string_view eventId) override;
    void AddDesignEvent(std::string_view eventId, float value) override;
    void AddAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view adSdkName,
                    std::string_view placement) override;
    void AddFrameTime(float unscaledSeconds) override;
    void StartSession() override;
    void EndSession() override;

private:
    void RecordEvent(std::string_view call, zr::EventValues values);

    ServiceLog log_;
    Settings settings_;
    bool initialized_ = false;
    std::array<std::optional<std::string>, kCustomDimensionCount> dimensions_;
    double frameSeconds_ = 0.0;
    int frames_ = 0;
};
} // namespace services

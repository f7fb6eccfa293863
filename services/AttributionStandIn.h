// AttributionStandIn: the local attribution service. Initialize and Start are kept in the
// event log (service "attribution"; the dev key only as "set" or "empty"). A moment after
// Start the receiver gets its conversion data on the main thread: success with a small
// JSON text, or failure when no dev key was given. Debug-log entries are kept and
// written to the engine's debug log. Start before Initialize is dropped. The conversion
// data and the debug line are built in texts made with the service, not on the heap.
#pragma once

#include "engine/core/ProblemList.h"
#include "services/Attribution.h"
#include "services/ServiceLog.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

namespace services
{
class AttributionStandIn final : public Attribution
{
public:
    struct Settings
    {
        static constexpr const char* kResourcePath = "Services/Attribution";
        double conversionDataDelaySeconds = 1.0;

        static std::optional<Settings> FromJson(const nlohmann::json& json, std::string_view source,
                                                zr::ProblemList& problems);
    };

    AttributionStandIn(ServiceLog log, Settings settings);

    void Initialize(std::string_view devKey, std::string_view appId, zr::Ref<AttributionReceiver> receiver) override;
    void Start() override;
    bool IsStarted() const override { return started_; }
    void DebugLog(std::string_view method, std::string_view message) override;

private:
    void DeliverConversionData();

    ServiceLog log_;
    Settings settings_;
    bool initialized_ = false;
    bool started_ = false;
    bool hasDevKey_ = false;
    zr::Ref<AttributionReceiver> receiver_;
    std::string conversionData_; // the text the receiver gets
    std::string debugLine_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // guards posted callbacks
};
} // namespace services

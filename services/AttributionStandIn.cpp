/*
 * Plays through an attribution service's callback flow: Initialize stores the receiver and whether
 * a dev key was given, Start posts one delayed task, and DeliverConversionData then reports
 * success or failure. The stored values are read at delivery, so another Initialize during the
 * delay changes who is called and with what outcome.
 */
#include "services/AttributionStandIn.h"

#include "engine/core/Log.h"
#include "services/JsonFieldReader.h"
#include "services/detail/MainThreadQueue.h"

namespace services
{
std::optional<AttributionStandIn::Settings>
AttributionStandIn::Settings::FromJson(const nlohmann::json& json, std::string_view source, zr::ProblemList& problems)
{
    Settings settings;
    JsonFieldReader reader(json, std::string(source), problems);
    reader.Number("conversionDataDelaySeconds", settings.conversionDataDelaySeconds, 0.0, 600.0);
    if (!reader.Ok())
        return std::nullopt;
    return settings;
}

AttributionStandIn::AttributionStandIn(ServiceLog log, Settings settings) : log_(std::move(log)), settings_(settings) {}

void AttributionStandIn::Initialize(std::string_view devKey, std::string_view appId,
                                    zr::Ref<AttributionReceiver> receiver)
{
    initialized_ = true;
    hasDevKey_ = !devKey.empty();
    receiver_ = receiver;
    log_.Record("initialize", {{"devKey", ServiceLog::Marker(devKey)}, {"appId", appId}, {"receiver", bool(receiver)}});
}

void AttributionStandIn::Start()
{
    // A second Start is dropped as well, so the conversion data is posted only once.
    if (!initialized_ || started_)
        return;
    started_ = true;
    log_.Record("start");
    // The task may outlive this object. It holds only a weak_ptr, which expires when life_ is
    // destroyed, so the captured this is not used after that.
    MainThreadQueue::PostToCurrent(settings_.conversionDataDelaySeconds, [this, life = std::weak_ptr<int>(life_)] {
        if (!life.expired())
            DeliverConversionData();
    });
}

void AttributionStandIn::DebugLog(std::string_view method, std::string_view message)
{
    log_.Record("debugLog", {{"method", method}, {"message", message}});
    zr::Log::Debug("attribution: " + std::string(method) + ": " + std::string(message));
}

void AttributionStandIn::DeliverConversionData()
{
    // The receiver may be gone by the end of the delay; then nothing is recorded either.
    AttributionReceiver* receiver = receiver_.get();
    if (receiver == nullptr)
        return;
    if (!hasDevKey_)
    {
        log_.Record("conversionDataFail");
        receiver->onConversionDataFail("no dev key was given");
        return;
    }
    nlohmann::json data = {{"status", "organic"}, {"source", "local stand-in"}};
    // Recorded before the callback, so this entry precedes anything the receiver itself logs.
    log_.Record("conversionDataSuccess", data);
    receiver->onConversionDataSuccess(data.dump());
}
} // namespace services

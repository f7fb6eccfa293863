/*
 * Plays the attribution service locally: calls go to the event log, and Start is answered with a
 * single delayed callback to the receiver. Initialize has to come first, because it stores the
 * receiver and whether a key was given. Start then posts DeliverConversionData to the main-thread
 * queue, and that method reads both only when the delay is over.
 */
#include "services/AttributionStandIn.h"

#include "engine/core/Log.h"
#include "services/JsonFieldReader.h"
#include "services/detail/MainThreadQueue.h"

namespace services
{
namespace
{
constexpr size_t kTextRoom = 256; // the conversion data and most debug lines fit
constexpr std::string_view kDebugPrefix = "attribution: ";
} // namespace

std::optional<AttributionStandIn::Settings>
AttributionStandIn::Settings::FromJson(const nlohmann::json& json, std::string_view source, zr::ProblemList& problems)
{
    Settings settings;
    JsonFieldReader reader(json, std::string(source), problems);
    // Both ends are allowed: 0 and 600 pass, while 601 adds a problem and turns Ok false, so the
    // caller gets nullopt.
    reader.Number("conversionDataDelaySeconds", settings.conversionDataDelaySeconds, 0.0, 600.0);
    if (!reader.Ok())
        return std::nullopt;
    return settings;
}

AttributionStandIn::AttributionStandIn(ServiceLog log, Settings settings) : log_(std::move(log)), settings_(settings)
{
    conversionData_.reserve(kTextRoom);
    debugLine_.reserve(kTextRoom);
}

void AttributionStandIn::Initialize(std::string_view devKey, std::string_view appId,
                                    zr::Ref<AttributionReceiver> receiver)
{
    initialized_ = true;
    hasDevKey_ = !devKey.empty();
    receiver_ = receiver;
    log_.Record("initialize", zr::EventValues()
                                  .Add("devKey", ServiceLog::Marker(devKey))
                                  .Add("appId", appId)
                                  .Add("receiver", bool(receiver)));
}

void AttributionStandIn::Start()
{
    if (!initialized_ || started_)
        return;
    started_ = true;
    log_.Record("start");
    // The posted callback can outlive this object. life_ goes away with it, so an expired weak
    // pointer means `this` must not be touched.
    MainThreadQueue::PostToCurrent(settings_.conversionDataDelaySeconds, [this, life = std::weak_ptr<int>(life_)] {
        if (!life.expired())
            DeliverConversionData();
    });
}

void AttributionStandIn::DebugLog(std::string_view method, std::string_view message)
{
    // Recorded before the level check, so the event log has the entry even when debug output is
    // off.
    log_.Record("debugLog", zr::EventValues().Add("method", method).Add("message", message));
    if (!zr::Log::Wants(zr::LogLevel::Debug))
        return;
    debugLine_.assign(kDebugPrefix);
    debugLine_.append(method).append(": ").append(message);
    zr::Log::Debug(debugLine_);
}

void AttributionStandIn::DeliverConversionData()
{
    // Resolved only now, as the receiver may have been destroyed during the delay; in that case
    // nothing is recorded either.
    AttributionReceiver* receiver = receiver_.get();
    if (receiver == nullptr)
        return;
    if (!hasDevKey_)
    {
        log_.Record("conversionDataFail");
        receiver->onConversionDataFail("no dev key was given");
        return;
    }
    const zr::EventValues data = zr::EventValues().Add("status", "organic").Add("source", "local stand-in");
    log_.Record("conversionDataSuccess", data);
    // AppendTo adds to the end, so old text has to go first.
    conversionData_.clear();
    data.AppendTo(conversionData_);
    receiver->onConversionDataSuccess(conversionData_);
}
} // namespace services

/*
 * Turns analytics calls into event-log entries. Nothing is kept until initialization; after that
 * the event calls go through one recorder, which adds the custom dimensions set so far, while
 * setting a dimension is logged directly. Frame times are summed instead and become one averaged
 * entry per report interval. The name functions supply the text for enum values in those entries.
 */
#include "services/AnalyticsStandIn.h"

#include "engine/core/Assert.h"
#include "services/JsonFieldReader.h"

namespace services
{
std::string_view ProgressionStatusName(ProgressionStatus status)
{
    // Without a default case a compiler can warn about an enumerator left out; the return after
    // the switch serves values cast from outside the enum.
    switch (status)
    {
    case ProgressionStatus::Undefined: return "undefined";
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Fail: return "fail";
    case ProgressionStatus::Complete: return "complete";
    }
    return "undefined";
}

std::string_view AnalyticsAdActionName(AnalyticsAdAction action)
{
    switch (action)
    {
    case AnalyticsAdAction::Loaded: return "loaded";
    case AnalyticsAdAction::Clicked: return "clicked";
    case AnalyticsAdAction::Shown: return "shown";
    }
    return "";
}

std::string_view AnalyticsAdTypeName(AnalyticsAdType type)
{
    switch (type)
    {
    case AnalyticsAdType::Interstitial: return "interstitial";
    case AnalyticsAdType::RewardedVideo: return "rewardedVideo";
    case AnalyticsAdType::Banner: return "banner";
    }
    return "";
}

std::optional<AnalyticsStandIn::Settings>
AnalyticsStandIn::Settings::FromJson(const nlohmann::json& json, std::string_view source, zr::ProblemList& problems)
{
    Settings settings;
    JsonFieldReader reader(json, std::string(source), problems);
    reader.Number("frameRateReportSeconds", settings.frameRateReportSeconds, 1.0, 3600.0);
    if (!reader.Ok())
        return std::nullopt;
    return settings;
}

AnalyticsStandIn::AnalyticsStandIn(ServiceLog log, Settings settings) : log_(std::move(log)), settings_(settings) {}

void AnalyticsStandIn::Initialize()
{
    if (initialized_)
        return;
    initialized_ = true;
    log_.Record("initialize");
}

void AnalyticsStandIn::SetCustomDimension(int slot, std::string_view value)
{
    // Checked before the initialization gate, so a wrong slot is caught even when the call would
    // be dropped. Slots count from 1: slot 3 is stored at index 2.
    ZR_ASSERT(slot >= 1 && slot <= kCustomDimensionCount, "custom dimension slots are 1 to 3");
    if (!initialized_)
        return;
    dimensions_[size_t(slot - 1)] = std::string(value);
    log_.Record("customDimension", zr::EventValues().Add("slot", slot).Add("value", value));
}

// Logged under the same name as the longer overload; the second and third levels are left out
// rather than written as empty text.
void AnalyticsStandIn::AddProgressionEvent(ProgressionStatus status, std::string_view progression1)
{
    RecordEvent("progression",
                zr::EventValues().Add("status", ProgressionStatusName(status)).Add("progression1", progression1));
}

void AnalyticsStandIn::AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                           std::string_view progression2, std::string_view progression3)
{
    RecordEvent("progression", zr::EventValues()
                                   .Add("status", ProgressionStatusName(status))
                                   .Add("progression1", progression1)
                                   .Add("progression2", progression2)
                                   .Add("progression3", progression3));
}

void AnalyticsStandIn::AddDesignEvent(std::string_view eventId)
{
    RecordEvent("design", zr::EventValues().Add("eventId", eventId));
}

void AnalyticsStandIn::AddDesignEvent(std::string_view eventId, float value)
{
    RecordEvent("design", zr::EventValues().Add("eventId", eventId).Add("value", double(value)));
}

void AnalyticsStandIn::AddAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view adSdkName,
                                  std::string_view placement)
{
    RecordEvent("ad", zr::EventValues()
                          .Add("action", AnalyticsAdActionName(action))
                          .Add("adType", AnalyticsAdTypeName(type))
                          .Add("adSdkName", adSdkName)
                          .Add("placement", placement));
}

void AnalyticsStandIn::AddFrameTime(float unscaledSeconds)
{
    // Dropping zero and negative lengths keeps the sum above zero, so the division below has a
    // valid divisor.
    if (!initialized_ || unscaledSeconds <= 0.0f)
        return;
    frameSeconds_ += unscaledSeconds;
    ++frames_;
    // The average is frames over total time, not a mean of single-frame rates: at the default 30
    // seconds, 1920 frames of 0.015625 s give 64 fps. Any overshoot counts in this entry, and the
    // next interval starts from zero.
    if (frameSeconds_ < settings_.frameRateReportSeconds)
        return;
    RecordEvent("frameRate",
                zr::EventValues().Add("averageFps", double(frames_) / frameSeconds_).Add("frames", frames_));
    frameSeconds_ = 0.0;
    frames_ = 0;
}

void AnalyticsStandIn::StartSession() { RecordEvent("sessionStart", zr::EventValues()); }

void AnalyticsStandIn::EndSession() { RecordEvent("sessionEnd", zr::EventValues()); }

void AnalyticsStandIn::RecordEvent(std::string_view call, zr::EventValues values)
{
    // Keys pair with dimensions_ by index. Raising kCustomDimensionCount needs a new key here, or
    // the added slot would get an empty one.
    static constexpr std::array<std::string_view, kCustomDimensionCount> kDimensionKeys = {
        "customDimension1", "customDimension2", "customDimension3"};
    if (!initialized_)
        return;
    // A slot that was not set adds no key, while one set to empty text still does. With only slot
    // 2 set, the entry gains just customDimension2.
    for (size_t i = 0; i < dimensions_.size(); ++i)
        if (dimensions_[i])
            values.Add(kDimensionKeys[i], *dimensions_[i]);
    log_.Record(call, values);
}
} // namespace services

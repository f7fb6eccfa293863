// Analytics: what the game and its SDK layer hand to the analytics service. Every call is
// fire-and-forget and accepted at any time; before Initialize an implementation drops it.
#pragma once

#include <string_view>

namespace services
{
enum class ProgressionStatus
{
    Undefined,
    Start,
    Fail,
    Complete
};

enum class AnalyticsAdAction
{
    Loaded,
    Clicked,
    Shown
};

enum class AnalyticsAdType
{
    Interstitial,
    RewardedVideo,
    Banner
};

std::string_view ProgressionStatusName(ProgressionStatus status);
std::string_view AnalyticsAdActionName(AnalyticsAdAction action);
std::string_view AnalyticsAdTypeName(AnalyticsAdType type);

class Analytics
{
public:
    static constexpr int kCustomDimensionCount = 3;

    virtual ~Analytics() = default;

    // A second call is harmless.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // slot 1 to kCustomDimensionCount; later events carry the value.
    virtual void SetCustomDimension(int slot, std::string_view value) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression1) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, std::string_view progression3) = 0;
    virtual void AddDesignEvent(std::string_view eventId) = 0;
    virtual void AddDesignEvent(std::string_view eventId, float value) = 0;
    virtual void AddAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view adSdkName,
                            std::string_view placement) = 0;
    // From the frame-rate reporting component, once per frame; averaged by the service.
    virtual void AddFrameTime(float unscaledSeconds) = 0;
    // From the main component, when its object starts and when it goes away.
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
};
} // namespace services

// Values of the ad-mediation service that its callers hold: the banner position (its
// name is the placement of banner reports), the banner size, the ad units switched on at
// start, and the error and placement records that some events carry.
#pragma once

#include <string>
#include <string_view>

namespace services
{
enum class AdBannerPosition
{
    TOP = 1,
    BOTTOM = 2
};

// "TOP" or "BOTTOM"; the empty text for a value outside the two.
std::string_view AdBannerPositionName(AdBannerPosition position);

struct AdBannerSize
{
    std::string description = "BANNER";
    int width = 320;
    int height = 50;

    static AdBannerSize Standard() { return {}; }
    // "BANNER", "LARGE" or "RECTANGLE"; false for any other name.
    static bool FromName(std::string_view name, AdBannerSize& out);
    bool operator==(const AdBannerSize&) const = default;
};

struct AdUnits
{
    bool banner = false;
    bool interstitial = false;
    bool rewardedVideo = false;
    bool offerwall = false;
};

struct AdError
{
    int code = 0;
    std::string message;

    // The mediation's error codes the game tells apart.
    static constexpr int kNotLoadedCode = 520; // a show asked for with no ad loaded
};

struct AdPlacementInfo
{
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};
} // namespace services

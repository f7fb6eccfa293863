// MarketingSettings: the marketing service's own settings record, the resource
// "JustTrackSettings". It holds the Android ad-mediation settings with which the service
// starts the ad service. The record is read once; changes made in memory before the
// service's component is created are what it starts with, and nothing is saved back.
// A file with wrong types is refused here with every problem named, never half-read.
#pragma once

#include "engine/core/ProblemList.h"
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace services
{
struct MarketingAdMediationSettings
{
    std::string appKey;
    bool enableBanner = false;
    bool enableInterstitial = false;
    bool enableRewardedVideo = false;
    bool enableOfferwall = false;
};

struct MarketingSettings
{
    static constexpr const char* kResourceName = "JustTrackSettings";

    MarketingAdMediationSettings androidAdMediationSettings;

    // nullopt (with each problem added to `problems`) when a field has the wrong type.
    static std::optional<MarketingSettings> FromJson(const nlohmann::json& json, std::string_view source,
                                                     zr::ProblemList& problems);
};
} // namespace services

// AdMediationSettings: how the local ad-mediation service behaves, from the resource
// "Services/AdMediation": how long start-up and each load take (real seconds), how often a
// load is filled (0 to 1), how long a full-screen ad stays up when nobody closes it
// (headless), and the reward a rewarded video names. Every value is range-checked at the
// boundary; a file with a bad value is refused as a whole.
#pragma once

#include "engine/core/ProblemList.h"
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services
{
struct AdMediationSettings
{
    static constexpr const char* kResourcePath = "Services/AdMediation";

    double initSeconds = 0.5;
    double interstitialLoadSeconds = 1.5;
    double interstitialFillRate = 0.9;
    double rewardedLoadSeconds = 2.0;
    double rewardedFillRate = 0.9;
    double rewardedRetrySeconds = 10.0;
    double bannerLoadSeconds = 1.0;
    double bannerFillRate = 1.0;
    double headlessCloseSeconds = 5.0;
    std::string rewardName = "reward";
    int rewardAmount = 1;
    uint32_t seed = 1; // fill decisions are reproducible from it

    static std::optional<AdMediationSettings> FromJson(const nlohmann::json& json, std::string_view source,
                                                       zr::ProblemList& problems);
};
} // namespace services

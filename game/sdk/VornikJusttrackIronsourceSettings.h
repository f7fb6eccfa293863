// VornikJusttrackIronsourceSettings: the ad switches and the interstitial cooldown of one
// test group, stored once per group inside the SDK settings asset. The bootstrap picks
// one record as the active group's and shares it (never copies it); the monetization
// facade reads it. A record read from a file with a wrong type is refused as a whole.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Vornik
{
class VornikJusttrackIronsourceSettings
{
public:
    bool ironsourceShouldInitialize = true;
    bool isBannerEnabled = true;
    bool isInterstitialEnabled = true;
    float interstitialCooldown = 30.0f; // seconds of unscaled time
    bool isRewardedVideoEnabled = true;
    bool isOfferwallEnabled = true;

    // Fields left out keep their defaults; nullopt (after logging why) on a wrong type.
    static std::optional<VornikJusttrackIronsourceSettings> FromJson(const nlohmann::json& json, std::string where);
};
} // namespace Vornik

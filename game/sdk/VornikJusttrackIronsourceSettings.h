// VornikJusttrackIronsourceSettings: the ad switches and the interstitial cooldown of one
// test group, stored once per group inside the SDK settings asset. The bootstrap picks
// one record as the active group's and shares it (never copies it); the monetization
// facade reads it. A field of a wrong type (or a non-finite cooldown) is refused by name
// and keeps its default; the record's other fields still count.
#pragma once

#include "engine/core/ProblemList.h"
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game
{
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

    // Fields left out or refused keep their defaults; nullopt (after adding why to `problems`) only when
    // `json` is not an object.
    static std::optional<VornikJusttrackIronsourceSettings> FromJson(const nlohmann::json& json, std::string where,
                                                                     zr::ProblemList& problems);
};
} // namespace Vornik
} // namespace game

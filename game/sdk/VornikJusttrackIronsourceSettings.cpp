#include "game/sdk/VornikJusttrackIronsourceSettings.h"

#include "services/JsonFieldReader.h"

namespace Vornik
{
std::optional<VornikJusttrackIronsourceSettings> VornikJusttrackIronsourceSettings::FromJson(const nlohmann::json& json,
                                                                                             std::string where)
{
    VornikJusttrackIronsourceSettings record;
    services::JsonFieldReader reader(json, std::move(where));
    reader.Flag("ironsourceShouldInitialize", record.ironsourceShouldInitialize);
    reader.Flag("isBannerEnabled", record.isBannerEnabled);
    reader.Flag("isInterstitialEnabled", record.isInterstitialEnabled);
    double cooldown = record.interstitialCooldown;
    reader.Number("interstitialCooldown", cooldown, 0.0, 1.0e9);
    record.interstitialCooldown = float(cooldown);
    reader.Flag("isRewardedVideoEnabled", record.isRewardedVideoEnabled);
    reader.Flag("isOfferwallEnabled", record.isOfferwallEnabled);
    if (!reader.Ok())
        return std::nullopt;
    return record;
}
} // namespace Vornik

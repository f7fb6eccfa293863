/*
 * Turns one test group's JSON object into a record: it starts from the member defaults, lets a
 * JsonFieldReader overwrite each switch it can read, and narrows the cooldown from double to float
 * by hand.
 */
#include "game/sdk/VornikJusttrackIronsourceSettings.h"

#include "services/JsonFieldReader.h"

#include <algorithm>
#include <limits>

namespace game
{
namespace Vornik
{
std::optional<VornikJusttrackIronsourceSettings>
VornikJusttrackIronsourceSettings::FromJson(const nlohmann::json& json, std::string where, zr::ProblemList& problems)
{
    VornikJusttrackIronsourceSettings record;
    services::JsonFieldReader reader(json, std::move(where), problems,
                                     services::JsonFieldReader::OnProblem::KeepDefault);
    reader.Flag("ironsourceShouldInitialize", record.ironsourceShouldInitialize);
    reader.Flag("isBannerEnabled", record.isBannerEnabled);
    reader.Flag("isInterstitialEnabled", record.isInterstitialEnabled);
    // Any finite number: a negative cooldown is none, one past the float range is "never".
    double cooldown = record.interstitialCooldown;
    reader.Number("interstitialCooldown", cooldown);
    // The clamp comes before the cast because converting a double outside the float range is
    // undefined; 1e39 becomes about 3.4e38 instead.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    record.interstitialCooldown = float(std::clamp(cooldown, -kFloatMax, kFloatMax));
    reader.Flag("isRewardedVideoEnabled", record.isRewardedVideoEnabled);
    reader.Flag("isOfferwallEnabled", record.isOfferwallEnabled);
    if (!reader.Ok())
        return std::nullopt;
    return record;
}
} // namespace Vornik
} // namespace game

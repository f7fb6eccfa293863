/*
 * Turns a parsed JSON document into a settings record in two steps, the top level and then the
 * nested ad section, with both readers adding to the caller's problem list. A section that is not
 * found leaves the defaults in place, while a reader that is not Ok discards the whole record.
 */
#include "services/MarketingSettings.h"

#include "services/JsonFieldReader.h"

namespace services
{
std::optional<MarketingSettings> MarketingSettings::FromJson(const nlohmann::json& json, std::string_view source,
                                                             zr::ProblemList& problems)
{
    JsonFieldReader top(json, std::string(source), problems);
    if (!top.Ok())
        return std::nullopt;
    MarketingSettings settings;
    // Finding no section is not a failure: the caller gets a record with an empty app key and all
    // four ad units off, not nullopt.
    const nlohmann::json* ad = top.Find("androidAdMediationSettings");
    if (ad == nullptr)
        return settings;
    JsonFieldReader reader(*ad, top.Where() + ": androidAdMediationSettings", problems);
    MarketingAdMediationSettings& out = settings.androidAdMediationSettings;
    reader.Text("appKey", out.appKey);
    reader.Flag("enableBanner", out.enableBanner);
    reader.Flag("enableInterstitial", out.enableInterstitial);
    reader.Flag("enableRewardedVideo", out.enableRewardedVideo);
    reader.Flag("enableOfferwall", out.enableOfferwall);
    // Checked after the five reads rather than after each, so one bad field does not keep the
    // later ones from being read.
    if (!reader.Ok())
        return std::nullopt;
    return settings;
}
} // namespace services

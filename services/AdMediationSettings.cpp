/*
 * Starts from the struct's defaults and passes each field with its allowed range to one reader,
 * which gathers problems in the caller's list. The outcome is decided once, after the last field,
 * and a failed check yields no settings at all.
 */
#include "services/AdMediationSettings.h"

#include "services/JsonFieldReader.h"

namespace services
{
namespace
{
constexpr double kMaxSeconds = 600.0;
}

std::optional<AdMediationSettings> AdMediationSettings::FromJson(const nlohmann::json& json, std::string_view source,
                                                                 zr::ProblemList& problems)
{
    AdMediationSettings s;
    JsonFieldReader reader(json, std::string(source), problems);
    reader.Number("initSeconds", s.initSeconds, 0.0, kMaxSeconds);
    reader.Number("interstitialLoadSeconds", s.interstitialLoadSeconds, 0.0, kMaxSeconds);
    reader.Number("interstitialFillRate", s.interstitialFillRate, 0.0, 1.0);
    reader.Number("rewardedLoadSeconds", s.rewardedLoadSeconds, 0.0, kMaxSeconds);
    reader.Number("rewardedFillRate", s.rewardedFillRate, 0.0, 1.0);
    // Zero is excluded here because a no-fill schedules the next load after this delay: with a
    // fill rate of 0 the retries would follow each other without a pause.
    reader.Number("rewardedRetrySeconds", s.rewardedRetrySeconds, 0.1, kMaxSeconds);
    reader.Number("bannerLoadSeconds", s.bannerLoadSeconds, 0.0, kMaxSeconds);
    reader.Number("bannerFillRate", s.bannerFillRate, 0.0, 1.0);
    reader.Number("headlessCloseSeconds", s.headlessCloseSeconds, 0.0, kMaxSeconds);
    reader.Text("rewardName", s.rewardName);
    reader.Integer("rewardAmount", s.rewardAmount, 0, 1000000);
    // The reader fills an int, so the seed passes through one; the lower bound of 0 keeps the cast
    // back exact.
    int seed = int(s.seed);
    reader.Integer("seed", seed, 0, 2147483647);
    s.seed = uint32_t(seed);
    if (!reader.Ok())
        return std::nullopt;
    return s;
}
} // namespace services

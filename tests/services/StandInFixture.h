// A headless World with a fixed frame of 0.25 s (exact in binary, so counted times are
// exact), an in-memory event log and the local stand-ins installed as the current set.
// The free helpers above the fixture serve every test that runs the stand-ins, also
// through the whole SDK layer (tests/game/sdk/SdkTestRun.h).
#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryEventLog.h"
#include "services/LocalServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace services::testing
{
// The times are multiples of the 0.25 s frame, so each one ends exactly on a frame: 0.5 s is two
// frames, 1 s is four. A fill rate of 1 takes chance out of loading.
inline AdMediationSettings QuickAds()
{
    AdMediationSettings ads;
    ads.initSeconds = 0.5;
    ads.interstitialLoadSeconds = 1.0;
    ads.interstitialFillRate = 1.0;
    ads.rewardedLoadSeconds = 1.0;
    ads.rewardedFillRate = 1.0;
    ads.bannerLoadSeconds = 0.5;
    ads.bannerFillRate = 1.0;
    ads.headlessCloseSeconds = 2.0;
    return ads;
}

inline nlohmann::json MarketingRecord(const std::string& appKey)
{
    return {{"androidAdMediationSettings",
             {{"appKey", appKey},
              {"enableBanner", true},
              {"enableInterstitial", true},
              {"enableRewardedVideo", true},
              {"enableOfferwall", false}}}};
}

// The stand-ins' options: these ad settings, and `marketing` as the marketing SDK's
// settings record (no record when empty).
inline LocalServices::Options StandInOptions(const AdMediationSettings& ads, std::optional<nlohmann::json> marketing)
{
    LocalServices::Options options;
    options.adMediation = ads;
    options.marketingResources = [marketing = std::move(marketing)](std::string_view name) {
        return name == MarketingSettings::kResourceName ? marketing : std::nullopt;
    };
    return options;
}

// The records that `service` received (only those of `call`, when given), oldest first.
inline std::vector<zr::EventRecord> CallsIn(const zr::MemoryEventLog& log, const std::string& service,
                                            const std::string& call = {})
{
    std::vector<zr::EventRecord> found;
    for (zr::EventRecord& record : log.Read(service))
        if (call.empty() || record.call == call)
            found.push_back(std::move(record));
    return found;
}

// Steps `world` in frames of `frame` seconds for `seconds`, rounded to whole frames.
inline void RunFor(zr::World& world, float frame, float seconds)
{
    for (int frames = int(seconds / frame + 0.5f); frames > 0; --frames)
        world.Step(frame);
}

class StandInFixture : public ::testing::Test
{
protected:
    static constexpr float kFrame = 0.25f;

    explicit StandInFixture(AdMediationSettings ads = QuickAds(),
                            nlohmann::json marketing = MarketingRecord("app-key-x1"))
        : services_(log_, StandInOptions(ads, std::move(marketing)))
    {
        OutsideServices::Install(&services_);
    }

    void Run(float seconds) { RunFor(world_, kFrame, seconds); }

    std::vector<zr::EventRecord> Calls(const std::string& service, const std::string& call = {}) const
    {
        return CallsIn(log_, service, call);
    }

    // Names keep the order of the log, so tests can compare whole call sequences.
    std::vector<std::string> CallNames(const std::string& service) const
    {
        std::vector<std::string> names;
        for (const zr::EventRecord& record : log_.Read(service))
            names.push_back(record.call);
        return names;
    }

    // The order of the members counts: the services write to the log and so are built after it,
    // and on destruction the world goes first, while both still exist.
    zr::MemoryEventLog log_;
    LocalServices services_;
    zr::World world_{zr::WorldSettings{kFrame, 1, true}};
};
} // namespace services::testing

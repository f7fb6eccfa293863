// A headless World with a fixed frame of 0.25 s (exact in binary, so counted times are
// exact), an in-memory event log and the local stand-ins installed as the current set.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryEventLog.h"
#include "services/LocalServices.h"

#include <gtest/gtest.h>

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

// Derived fixtures may initialize references from services_ and world_, because these are complete
// before the derived members are built.
class StandInFixture : public ::testing::Test
{
protected:
    static constexpr float kFrame = 0.25f;

    explicit StandInFixture(AdMediationSettings ads = QuickAds(),
                            nlohmann::json marketing = MarketingRecord("app-key-x1"))
        : services_(log_, Options(ads, std::move(marketing)))
    {
        OutsideServices::Install(&services_);
    }

    static LocalServices::Options Options(const AdMediationSettings& ads, nlohmann::json marketing)
    {
        LocalServices::Options options;
        options.adMediation = ads;
        // The record is captured by value, since the loader is called after this function has
        // returned.
        options.marketingResources = [marketing](std::string_view name) -> std::optional<nlohmann::json> {
            if (name == MarketingSettings::kResourceName)
                return marketing;
            return std::nullopt;
        };
        return options;
    }

    void Run(float seconds)
    {
        // Adding 0.5 rounds to the nearest whole frame: 0.75 s gives 3.5, cut to 3. Less than half
        // a frame steps nothing.
        for (int frames = int(seconds / kFrame + 0.5f); frames > 0; --frames)
            world_.Step(kFrame);
    }

    std::vector<zr::EventRecord> Calls(const std::string& service, const std::string& call = {}) const
    {
        std::vector<zr::EventRecord> found;
        // Without a call name, all records of the service match.
        for (zr::EventRecord& record : log_.Read(service))
            if (call.empty() || record.call == call)
                found.push_back(std::move(record));
        return found;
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

#include "SdkTestRun.h"

#include "services/detail/HeadlessAdPresenter.h"

namespace game
{
using namespace sdktest;
using Monetization = VornikSDK::Monetization;

class MonetizationTest : public SdkTestRun
{
protected:
    // Reads the ad service's recorded calls, so a request that the cooldown held back does not
    // appear here, whereas Placement() still names it.
    std::vector<std::string> ShownPlacements() const
    {
        std::vector<std::string> placements;
        for (const zr::EventRecord& record : Calls("ads", "showInterstitial"))
            placements.push_back(record.values["placement"]);
        return placements;
    }
    const std::string& Placement() const { return Vornik::VornikSDKBehavior::interstitialPlacement; }
};

// Boot is never called, so there is no world and no SDK component, and each call must cope with
// that.
TEST_F(MonetizationTest, WithoutTheSdkNothingIsShownOrAvailable)
{
    bool rewarded = false;
    Monetization::SetOnRewardedVideoSuccess([&](const std::string&) { rewarded = true; });
    Monetization::ShowInterstitial("menu", true);
    Monetization::ShowRewardedVideo("coins", "shop");
    EXPECT_FALSE(Monetization::IsRewardedVideoAvailable());
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(Placement().empty());
    EXPECT_TRUE(log_.ReadAll().empty());
    // Drops the callback, whose lambda refers to a local variable of this test.
    Monetization::SetOnRewardedVideoSuccess(nullptr);
}

// The settings give a cooldown of 30 s, counted from launch until an ad has been shown. At 20 s
// and at exactly 30 s the request is held back and only its placement is stored; at 31 s it goes
// through.
TEST_F(MonetizationTest, CooldownSinceLaunchIsStrictInUnscaledTime)
{
    Boot();
    world_->Clock().timeScale = 0.0f; // the cooldown runs in real time
    RunUntil(20.0f);
    Monetization::ShowInterstitial("at20");
    EXPECT_EQ(Placement(), "at20");
    RunUntil(30.0f);
    // Exact equality holds because 120 frames of 0.25 s add up without rounding. Otherwise the
    // limit itself would not be tested.
    ASSERT_EQ(Now(), 30.0f);
    Monetization::ShowInterstitial("at30");
    EXPECT_EQ(Placement(), "at30");
    EXPECT_TRUE(ShownPlacements().empty());
    RunUntil(31.0f);
    Monetization::ShowInterstitial("at31");
    EXPECT_EQ(ShownPlacements(), (std::vector<std::string>{"at31"}));
}

TEST_F(MonetizationTest, IgnoreIntervalShowsAtOnce)
{
    Boot();
    Run(2.0f);
    // At 2 s the 30 s cooldown would refuse this, so the show comes from the second argument.
    Monetization::ShowInterstitial("now", true);
    EXPECT_EQ(ShownPlacements(), (std::vector<std::string>{"now"}));
}

// The show time is stamped at opening (2.25 s) and again at closing (4.25 s), and the later stamp
// counts. The next ad is therefore refused at 34.25 s, exactly 30 s later, and allowed at 34.5 s.
TEST_F(MonetizationTest, InterstitialEventsStampReportAndLoadTheNext)
{
    int soundIn = 0, soundOut = 0;
    Monetization::SetOnAdSoundIn([&] { ++soundIn; });
    Monetization::SetOnAdSoundOut([&] { ++soundOut; });
    Boot();
    RunUntil(2.0f); // the first interstitial has loaded
    Monetization::ShowInterstitial("level_end", true);
    Run(0.25f);
    EXPECT_EQ(soundIn, 1);
    EXPECT_EQ(Vornik::VornikSDKBehavior::lastInterstitialShowTime, 2.25f);
    EXPECT_EQ(AdReports("interstitial", "open").at(0).values["placement"], "level_end");
    EXPECT_EQ(AdReports("interstitial", "show").size(), 1u);
    EXPECT_EQ(Calls("analytics", "ad").back().values["action"], "shown");
    Run(2.0f); // closed by the headless presenter
    EXPECT_EQ(soundOut, 1);
    EXPECT_EQ(Vornik::VornikSDKBehavior::lastInterstitialShowTime, 4.25f);
    EXPECT_EQ(AdReports("interstitial", "close").size(), 1u);
    // One load belongs to the start and the other follows the close.
    EXPECT_EQ(Calls("ads", "loadInterstitial").size(), 2u);
    Monetization::ShowInterstitial("too_soon");
    RunUntil(34.25f);
    Monetization::ShowInterstitial("still_too_soon");
    RunUntil(34.5f);
    Monetization::ShowInterstitial("after");
    EXPECT_EQ(ShownPlacements(), (std::vector<std::string>{"level_end", "after"}));
}

// The close at 4.25 s restarts the interstitial cooldown. At 31 s more than 30 s have passed since
// launch but only 26.75 s since the close, so the request is refused; at 34.5 s it is 30.25 s and
// passes.
TEST_F(MonetizationTest, AClosingRewardedVideoBlocksInterstitials)
{
    std::vector<std::string> rewards;
    Monetization::SetOnRewardedVideoSuccess([&](const std::string& type) { rewards.push_back(type); });
    Boot();
    RunUntil(2.0f);
    ASSERT_TRUE(Monetization::IsRewardedVideoAvailable());
    Monetization::ShowRewardedVideo("coins", "shop");
    EXPECT_EQ(AdReports("rewarded", "show").at(0).values["placement"], "shop");
    RunUntil(4.25f); // opened at 2.25, closed 2 s later
    EXPECT_EQ(Vornik::VornikSDKBehavior::lastInterstitialShowTime, 4.25f);
    EXPECT_EQ(rewards, (std::vector<std::string>{"coins"})); // the request's type, not the service's reward
    RunUntil(31.0f);
    Monetization::ShowInterstitial("blocked");
    RunUntil(34.5f);
    Monetization::ShowInterstitial("free");
    EXPECT_EQ(ShownPlacements(), (std::vector<std::string>{"free"}));
}

// Opened and started are separate service events that both report "open", and closed and ended
// both report "close", so one video gives two of each.
TEST_F(MonetizationTest, OpenedAndStartedReportOpenTwiceClosedAndEndedCloseTwice)
{
    Boot();
    RunUntil(2.0f);
    Monetization::ShowRewardedVideo("gems", "daily");
    RunUntil(5.0f);
    std::vector<zr::EventRecord> opens = AdReports("rewarded", "open");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].values["placement"], "daily");
    EXPECT_EQ(AdReports("rewarded", "close").size(), 2u);
    EXPECT_EQ(Vornik::VornikSDKBehavior::lastRewardedType, "gems");
    EXPECT_EQ(Vornik::VornikSDKBehavior::rewardedPlacement, "daily");
}

TEST_F(MonetizationTest, RewardedVideoAvailabilityReachesItsCallback)
{
    std::vector<bool> changes;
    // Set before Boot so that the first change to available, when the start's video has loaded, is
    // not missed.
    Monetization::SetOnRewardedVideoAvailabilityChanged([&](bool available) { changes.push_back(available); });
    Boot();
    RunUntil(2.0f);
    Monetization::ShowRewardedVideo("coins", "shop");
    RunUntil(6.0f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(MonetizationTest, TheBannerIsReportedWithItsPositionAsPlacement)
{
    Boot();
    Run(2.0f);
    std::vector<zr::EventRecord> loads = AdReports("banner", "load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].values["placement"], "BOTTOM");
    // The cast is unchecked at run time, so it relies on the local services presenting ads through
    // the headless presenter.
    auto& presenter = static_cast<services::HeadlessAdPresenter&>(services_->AdService().Presenter());
    EXPECT_EQ(presenter.BannerPosition(), services::AdBannerPosition::BOTTOM);
    // Raised by hand to stand for a player's tap on the banner.
    services_->AdService().Events().bannerClicked.Raise();
    EXPECT_EQ(AdReports("banner", "click").at(0).values["placement"], "BOTTOM");
}

class MonetizationOffTest : public MonetizationTest
{
protected:
    // Runs after the base fixture has filled in its settings and before the test body calls Boot,
    // so the SDK reads both switches as off.
    MonetizationOffTest()
    {
        (*settings)["testGroup1Settings"]["isInterstitialEnabled"] = false;
        (*settings)["testGroup1Settings"]["isRewardedVideoEnabled"] = false;
    }
};

// At 40 s the cooldown is over and the interval is ignored as well, so only the switch can stop
// the ad. Unlike a request held back by the cooldown, this one does not even store its placement.
TEST_F(MonetizationOffTest, InterstitialsOffLeaveEvenThePlacement)
{
    Boot();
    RunUntil(40.0f);
    Monetization::ShowInterstitial("menu", true);
    EXPECT_TRUE(Placement().empty());
    EXPECT_TRUE(ShownPlacements().empty());
}

// The reward arrives inside the ShowRewardedVideo call, since no frame runs before the check.
// Availability still reads false, so it does not tell whether a request would be rewarded.
TEST_F(MonetizationOffTest, RewardedOffGrantsAtOnceAndReportsNothing)
{
    std::vector<std::string> rewards;
    Monetization::SetOnRewardedVideoSuccess([&](const std::string& type) { rewards.push_back(type); });
    Boot();
    Run(3.0f);
    // The start has already written records, so the test compares counts instead of expecting an
    // empty log.
    size_t recordsBefore = log_.ReadAll().size();
    Monetization::ShowRewardedVideo("coins", "shop");
    EXPECT_EQ(rewards, (std::vector<std::string>{"coins"}));
    EXPECT_EQ(log_.ReadAll().size(), recordsBefore);
    EXPECT_TRUE(Vornik::VornikSDKBehavior::rewardedPlacement.empty());
    EXPECT_TRUE(Vornik::VornikSDKBehavior::lastRewardedType.empty());
    EXPECT_FALSE(Monetization::IsRewardedVideoAvailable());
}
} // namespace game

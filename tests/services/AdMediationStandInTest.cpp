#include "StandInFixture.h"
#include "services/detail/HeadlessAdPresenter.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace services;
using services::testing::QuickAds;
using services::testing::StandInFixture;

namespace
{
// The third flag turns on rewarded videos, which then load without being asked for and add notes
// of their own.
AdUnits AllUnits() { return {true, true, true, false}; }
} // namespace

class AdMediationStandInTest : public StandInFixture
{
protected:
    // The settings are a parameter so that a derived fixture can change them before the services
    // are built; the base constructor has finished by the time the subscriptions below are made.
    explicit AdMediationStandInTest(AdMediationSettings settings = QuickAds()) : StandInFixture(settings)
    {
        AdEvents& e = ads.Events();
        Record(e.interstitialReady, "interstitialReady");
        Record(e.interstitialOpened, "interstitialOpened");
        Record(e.interstitialShowSucceeded, "interstitialShowSucceeded");
        Record(e.interstitialClosed, "interstitialClosed");
        e.interstitialLoadFailed.Subscribe(
            [this](const AdError& error) { Note("interstitialLoadFailed " + error.message); });
        e.interstitialShowFailed.Subscribe(
            [this](const AdError& error) { Note("interstitialShowFailed " + error.message); });
        e.rewardedVideoAvailabilityChanged.Subscribe([this](bool on) { Note(on ? "available" : "unavailable"); });
        Record(e.rewardedVideoOpened, "rewardedVideoOpened");
        Record(e.rewardedVideoStarted, "rewardedVideoStarted");
        Record(e.rewardedVideoEnded, "rewardedVideoEnded");
        e.rewardedVideoRewarded.Subscribe([this](const AdPlacementInfo& p) { Note("rewarded " + p.placementName); });
        Record(e.rewardedVideoClosed, "rewardedVideoClosed");
        e.rewardedVideoShowFailed.Subscribe(
            [this](const AdError& error) { Note("rewardedVideoShowFailed " + error.message); });
        Record(e.bannerLoaded, "bannerLoaded");
        e.bannerLoadFailed.Subscribe([this](const AdError& error) { Note("bannerLoadFailed " + error.message); });
    }

    // The name is captured by value because the handler runs long after this call has returned.
    void Record(EventSignal<>& signal, std::string name)
    {
        signal.Subscribe([this, name] { Note(name); });
    }
    void Note(std::string what) { seen.push_back(std::move(what)); }
    // Returns with the service up: Run(0.5f) steps two frames, which is the initSeconds of
    // QuickAds, so "initialized" is already among the notes. Tests that don't care about it call
    // TakeSeen next.
    void InitAds(AdUnits units = AllUnits())
    {
        ads.Init("secret-app-key-31", units, [this] { Note("initialized"); });
        Run(0.5f);
    }
    // Hands over the notes and leaves an empty list behind, so a later EXPECT_TRUE(seen.empty())
    // means nothing new has happened.
    std::vector<std::string> TakeSeen() { return std::exchange(seen, {}); }
    // The cast is unchecked and holds only as long as the service's presenter really is a
    // HeadlessAdPresenter.
    HeadlessAdPresenter& Presenter() { return static_cast<HeadlessAdPresenter&>(ads.Presenter()); }

    AdMediationStandIn& ads = services_.AdService();
    std::vector<std::string> seen;
};

TEST_F(AdMediationStandInTest, RequestsBeforeInitAreDropped)
{
    ads.LoadInterstitial();
    ads.ShowRewardedVideo("menu");
    ads.DisplayBanner();
    // Longer than each delay in QuickAds, so a request that was merely postponed would show up
    // here.
    Run(5.0f);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Calls("ads").empty());
}

TEST_F(AdMediationStandInTest, InterstitialLoadsShowsAndClosesInOrder)
{
    InitAds({true, true, false, false}); // no rewarded videos loading on their own
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"initialized"}));
    ads.LoadInterstitial();
    // Three frames, one short of the 1 s load time; the fourth frame below completes the load.
    Run(0.75f);
    EXPECT_TRUE(seen.empty());
    Run(0.25f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"interstitialReady"}));

    ads.ShowInterstitial("level_end");
    EXPECT_TRUE(seen.empty()); // never inside the call
    Run(0.25f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"interstitialOpened", "interstitialShowSucceeded"}));
    EXPECT_TRUE(Presenter().IsPresenting());
    // Seven frames after opening nothing may have happened yet; the eighth makes up the 2 s of
    // headlessCloseSeconds.
    Run(1.75f);
    EXPECT_TRUE(seen.empty());
    Run(0.25f); // headless: closed 2 s after it opened
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"interstitialClosed"}));
    EXPECT_FALSE(Presenter().IsPresenting());

    // One load pays for one showing. The refusal comes as an event in the next frame, like the
    // other results, and not from the call itself.
    ads.ShowInterstitial("again"); // not loaded any more
    Run(0.25f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"interstitialShowFailed no ad is loaded"}));
}

TEST_F(AdMediationStandInTest, RewardedVideoBecomesAvailablePlaysThroughAndReloads)
{
    InitAds();
    // Loading starts by itself once the service is up and takes rewardedLoadSeconds, four frames.
    Run(1.0f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"initialized", "available"}));
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("shop");
    // Availability drops inside the call, so a second request in the same frame can't count on the
    // same video. The matching "unavailable" event follows only in the next frame, between opened
    // and started.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    Run(0.25f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"rewardedVideoOpened", "unavailable", "rewardedVideoStarted"}));
    // After the 2 s of headlessCloseSeconds the end, the reward and the closing arrive in this
    // order. The reward carries the placement given to ShowRewardedVideo.
    Run(2.0f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"rewardedVideoEnded", "rewarded shop", "rewardedVideoClosed"}));
    // The next video loads unasked, again in 1 s.
    Run(1.0f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"available"}));
}

TEST_F(AdMediationStandInTest, OneFullScreenAdAtATime)
{
    InitAds();
    ads.LoadInterstitial();
    Run(1.0f);
    TakeSeen();
    // Both requests are made before a frame runs, and the earlier one wins although no ad has
    // opened yet.
    ads.ShowRewardedVideo("shop");
    ads.ShowInterstitial("menu");
    Run(0.25f);
    std::vector<std::string> now = TakeSeen();
    // The notes of the rewarded video are mixed in, so the test searches for the refusal instead
    // of comparing the whole list.
    EXPECT_NE(std::find(now.begin(), now.end(), "interstitialShowFailed another full-screen ad is showing"), now.end());
    EXPECT_EQ(std::count(now.begin(), now.end(), "interstitialOpened"), 0);
}

TEST_F(AdMediationStandInTest, BannerLoadsAndIsDisplayedAtItsPosition)
{
    InitAds();
    TakeSeen();
    ads.LoadBanner(AdBannerSize::Standard(), AdBannerPosition::TOP);
    // Displaying a banner that is still loading is remembered: the position stays unset until the
    // load completes after 0.5 s, and no second call is needed.
    ads.DisplayBanner();
    EXPECT_FALSE(Presenter().BannerPosition());
    Run(0.5f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"bannerLoaded"}));
    ASSERT_TRUE(Presenter().BannerPosition());
    EXPECT_EQ(*Presenter().BannerPosition(), AdBannerPosition::TOP);
    // Copied, because Calls returns a temporary vector. The copy is also not const, so operator[]
    // gives null for an absent key and the check fails in an orderly way.
    zr::EventRecord load = Calls("ads", "loadBanner").at(0);
    EXPECT_EQ(load.values["position"], "TOP");
    EXPECT_EQ(load.values["width"], 320);
}

// Unlike requests made before Init, which vanish silently, requests for a unit left out of Init
// are answered with a failure event, here in the order of the calls.
TEST_F(AdMediationStandInTest, UnitsNotInitializedFailTheirRequests)
{
    InitAds({false, false, false, false});
    TakeSeen();
    ads.LoadInterstitial();
    ads.ShowRewardedVideo("shop");
    ads.LoadBanner(AdBannerSize::Standard(), AdBannerPosition::BOTTOM);
    Run(2.0f);
    EXPECT_EQ(TakeSeen(), (std::vector<std::string>{"interstitialLoadFailed the ad unit was not initialized",
                                                    "rewardedVideoShowFailed the ad unit was not initialized",
                                                    "bannerLoadFailed the ad unit was not initialized"}));
}

TEST_F(AdMediationStandInTest, TheAppKeyReachesTheLogOnlyAsAMarker)
{
    InitAds();
    EXPECT_EQ(Calls("ads", "init").at(0).values["appKey"], "set");
    // Searches the values of each record from all services, so the key may not turn up under
    // another field either.
    for (const zr::EventRecord& r : log_.ReadAll())
        EXPECT_EQ(r.values.dump().find("secret-app-key-31"), std::string::npos);
}

// A session torn down mid-ad: the stand-in goes, the World it covered plays on.
TEST_F(AdMediationStandInTest, GoingAwayWithAnAdUpEndsTheCover)
{
    struct Case
    {
        const char* ad;
        std::function<void(AdMediationStandIn&)> load; // before the ad is ready
        std::function<void(AdMediationStandIn&)> show;
    };
    const Case cases[] = {
        {"interstitial", [](AdMediationStandIn& own) { own.LoadInterstitial(); },
         [](AdMediationStandIn& own) { own.ShowInterstitial("level_end"); }},
        {"rewarded video", [](AdMediationStandIn&) {}, // loads by itself
         [](AdMediationStandIn& own) { own.ShowRewardedVideo("shop"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ad);
        auto own = std::make_unique<AdMediationStandIn>(ServiceLog(log_, "ads"), QuickAds(),
                                                        std::make_unique<HeadlessAdPresenter>(2.0));
        own->Init("key", AllUnits(), nullptr);
        Run(0.5f);
        c.load(*own);
        Run(1.0f);
        world_.Clock().timeScale = 0.5f;
        c.show(*own);
        Run(0.25f);
        ASSERT_TRUE(world_.Covered());
        own.reset();
        EXPECT_FALSE(world_.Covered());
        EXPECT_FALSE(world_.Paused());
        EXPECT_EQ(world_.Clock().timeScale, 0.5f) << "the time scale comes back as after a close";
        Run(3.0f); // the ad's posted close finds nobody
        EXPECT_FALSE(world_.Covered());
        world_.Clock().timeScale = 1.0f;
    }
}

namespace
{
// Keeps the short times of QuickAds and takes away only the fill, so each load still ends at a
// known moment.
AdMediationSettings NeverFilled()
{
    AdMediationSettings settings = QuickAds();
    settings.interstitialFillRate = 0.0;
    settings.rewardedFillRate = 0.0;
    settings.bannerFillRate = 0.0;
    return settings;
}
} // namespace

class AdMediationNoFillTest : public AdMediationStandInTest
{
protected:
    AdMediationNoFillTest() : AdMediationStandInTest(NeverFilled()) {}
};

TEST_F(AdMediationNoFillTest, UnfilledLoadsFailAndRewardedVideosStayUnavailable)
{
    InitAds();
    ads.LoadInterstitial();
    ads.LoadBanner(AdBannerSize::Standard(), AdBannerPosition::BOTTOM);
    Run(30.0f);
    // The banner was requested last but fails first, since its load takes 0.5 s against 1 s for
    // the interstitial. No "unavailable" is noted because availability never changed.
    EXPECT_EQ(TakeSeen(),
              (std::vector<std::string>{"initialized", "bannerLoadFailed no fill", "interstitialLoadFailed no fill"}));
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_GE(Calls("ads", "rewardedVideoNoFill").size(), 2u); // it keeps retrying
}

TEST(AdMediationSettings, RefusesValuesOutOfRangeOrOfTheWrongType)
{
    // One list collects the problems of all the calls: the valid settings add nothing, and each of
    // the three refusals adds one text, in call order.
    zr::ProblemList problems;
    EXPECT_TRUE(AdMediationSettings::FromJson({{"interstitialFillRate", 0.5}, {"seed", 9}}, "test", problems));
    EXPECT_TRUE(problems.Empty()) << problems.Text();
    EXPECT_FALSE(AdMediationSettings::FromJson({{"interstitialFillRate", 1.5}}, "test", problems));
    // A number written as a string is refused even though 5 lies within the range.
    EXPECT_FALSE(AdMediationSettings::FromJson({{"headlessCloseSeconds", "5"}}, "test", problems));
    EXPECT_FALSE(AdMediationSettings::FromJson(nlohmann::json::array(), "test", problems));
    EXPECT_EQ(problems.Texts(), (std::vector<std::string>{
                                    "test: field \"interstitialFillRate\" must be a number from 0.000000 to 1.000000",
                                    "test: field \"headlessCloseSeconds\" must be a number from 0.000000 to 600.000000",
                                    "test: must be an object"}));
}

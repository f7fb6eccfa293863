#include "SdkTestRun.h"

#include "game/sdk/AppsFlyerManualInitializer.h"
#include "services/AnalyticsFrameRateReporter.h"
#include "services/AnalyticsSession.h"
#include "services/MarketingComponent.h"

namespace game
{
using namespace sdktest;

namespace
{
// Returns the component count when the type is absent, which lets one strict comparison cover both
// order and presence.
template <class T>
size_t IndexOf(const zr::GameObject& object)
{
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (dynamic_cast<const T*>(components[i].get()) != nullptr)
            return i;
    return components.size();
}
} // namespace

class BootstrapTest : public SdkTestRun
{
};

TEST_F(BootstrapTest, StartsEveryServiceAndThenTheFirstInterstitialAndTheBanner)
{
    Boot();
    ASSERT_NE(Sdk(), nullptr);
    EXPECT_EQ(&Sdk()->GetGameObject(), SdkObject());
    EXPECT_TRUE(SdkObject()->IsPersistent());
    EXPECT_EQ(VornikSDK::ActiveTestGroupIndex(), 1);
    EXPECT_EQ(VornikSDK::ActiveTestGroupSettings(), Vornik::Settings::Instance().testGroup1Settings); // shared

    zr::GameObject* analyticsObject = SdkChild("GameAnalytics");
    ASSERT_NE(analyticsObject, nullptr);
    // A missing reporter would give the component count, which is less than no index, so this
    // fails for it. A missing session would let this line pass, and the second comparison catches
    // that case.
    EXPECT_LT(IndexOf<services::AnalyticsFrameRateReporter>(*analyticsObject),
              IndexOf<services::AnalyticsSession>(*analyticsObject));
    EXPECT_LT(IndexOf<services::AnalyticsSession>(*analyticsObject), analyticsObject->Components().size());
    ASSERT_NE(SdkChild("AppsFlyer"), nullptr);
    EXPECT_NE(SdkChild("AppsFlyer")->GetComponent<Vornik::Internal::AppsFlyerManualInitializer>(), nullptr);
    ASSERT_NE(SdkChild("JustTrack"), nullptr);
    EXPECT_EQ(Sdk()->JustTrackSDKBehaviourInstance(),
              SdkChild("JustTrack")->GetComponent<services::MarketingComponent>());

    // The dimension is the test group index as text, so "1" matches ActiveTestGroupIndex above.
    EXPECT_EQ(Calls("analytics", "customDimension").at(0).values["value"], "1");
    zr::EventRecord start = Calls("marketing", "start").at(0);
    // The event log holds "set" or "empty" in place of the key, so the test can tell whether a key
    // was passed without the key being recorded.
    EXPECT_EQ(start.values["adAppKey"], "set");
    EXPECT_EQ(start.values["offerwall"], true);
    EXPECT_TRUE(Calls("attribution").empty()); // starts before the component's first frame

    Run(1.5f); // ads up at 0.5 s, banner loaded at 1 s, conversion data at 1.25 s
    zr::EventRecord init = Calls("attribution", "initialize").at(0);
    EXPECT_EQ(init.values["devKey"], "set");
    EXPECT_EQ(init.values["appId"], "id1234567");
    ASSERT_EQ(AdReports("interstitial", "load").size(), 1u);
    EXPECT_EQ(AdReports("interstitial", "load")[0].values["placement"], "");
    EXPECT_EQ(Calls("ads", "loadInterstitial").size(), 1u);
    EXPECT_EQ(Calls("ads", "loadBanner").at(0).values["position"], "BOTTOM");
    EXPECT_EQ(Calls("ads", "displayBanner").size(), 1u);
    EXPECT_EQ(Calls("attribution", "debugLog").at(0).values["method"], "onConversionDataSuccess");
    // A bootstrap that completes writes no line with the SDK's prefix, which is why the failure
    // tests can count exactly one.
    EXPECT_TRUE(SdkLogLines().empty());
}

TEST_F(BootstrapTest, TheSdkObjectAndItsChildrenSurviveSceneLoads)
{
    Boot();
    world_->LoadScene("Level");
    Run(0.25f);
    EXPECT_EQ(world_->ActiveSceneName(), "Level");
    // The boot scene's root being gone proves that the scene was really replaced, so the SDK
    // objects found below did outlive a scene.
    EXPECT_EQ(world_->Find("Boot"), nullptr);
    EXPECT_NE(Sdk(), nullptr);
    for (const char* child : {"GameAnalytics", "AppsFlyer", "JustTrack"})
        EXPECT_NE(SdkChild(child), nullptr) << child;
}

// Covers two moments: before any world exists, and while the boot scene's objects wake. The probe
// starts with -1 and true, so reading 0 and false shows that its Awake ran.
TEST_F(BootstrapTest, ActiveTestGroupIsZeroWhileTheFirstSceneIsCreated)
{
    EXPECT_EQ(VornikSDK::ActiveTestGroupIndex(), 0);
    EXPECT_EQ(VornikSDK::ActiveTestGroupSettings(), nullptr);
    Boot();
    ASSERT_NE(scenes_.probe, nullptr);
    EXPECT_EQ(scenes_.probe->index, 0);
    EXPECT_FALSE(scenes_.probe->hadSettings);
    EXPECT_EQ(VornikSDK::ActiveTestGroupIndex(), 1);
}

// An empty token ends the start after attribution: analytics and attribution have run, but neither
// the marketing child nor any ad call exists. Three seconds is well past the 0.5 s at which ads
// come up in a full run.
TEST_F(BootstrapTest, AnalyticsKeysButNoMarketingTokenRunsNoMarketingAndNoAds)
{
    (*settings)["justTrackAndroidToken"] = "";
    advertisingId = "38400000-8cf0-11bd-b23e-10b96e400d0d"; // group 3
    Boot();
    Run(3.0f);
    EXPECT_NE(SdkChild("GameAnalytics"), nullptr);
    EXPECT_EQ(Calls("analytics", "customDimension").at(0).values["value"], "3");
    EXPECT_EQ(Calls("attribution", "start").size(), 1u);
    EXPECT_EQ(VornikSDK::ActiveTestGroupIndex(), 3);
    EXPECT_EQ(SdkChild("JustTrack"), nullptr);
    EXPECT_EQ(Sdk()->JustTrackSDKBehaviourInstance(), nullptr);
    EXPECT_TRUE(Calls("marketing").empty());
    EXPECT_TRUE(Calls("ads").empty());
}

// The switch arrives at the ad service as a false flag in its init call, and the banner goes on
// loading and displaying independently of it.
TEST_F(BootstrapTest, InterstitialsOffBannerOnLoadsOnlyTheBanner)
{
    (*settings)["testGroup1Settings"]["isInterstitialEnabled"] = false;
    Boot();
    Run(2.0f);
    EXPECT_EQ(Calls("ads", "init").at(0).values["interstitial"], false);
    EXPECT_TRUE(Calls("ads", "loadInterstitial").empty());
    EXPECT_TRUE(AdReports("interstitial", "load").empty());
    EXPECT_EQ(Calls("ads", "loadBanner").size(), 1u);
    EXPECT_EQ(Calls("ads", "displayBanner").size(), 1u);
}

// Marketing itself still starts, but receives an empty ad key, and the ad service records no call
// at all, not even init.
TEST_F(BootstrapTest, WithoutAdInitializationTheAdServiceGetsNoKeyAndNothingIsLoaded)
{
    (*settings)["testGroup1Settings"]["ironsourceShouldInitialize"] = false;
    Boot();
    Run(3.0f);
    EXPECT_EQ(Calls("marketing", "start").at(0).values["adAppKey"], "empty");
    EXPECT_TRUE(Calls("ads").empty());
    EXPECT_TRUE(AdReports("interstitial", "load").empty());
}

TEST_F(BootstrapTest, ASecondComponentWarnsAndDestroysItsOwnObject)
{
    Boot();
    Vornik::VornikSDKBehavior* first = Sdk();
    zr::GameObject& other = world_->CreateObject("Another");
    other.AddComponent<Vornik::VornikSDKBehavior>();
    EXPECT_TRUE(sink_.Contains("VornikSDK: Multiple instances detected, destroying self."));
    // The object is marked dead as soon as the component is added, but the world still has to run
    // a frame before the test expects it to be gone from Find. The single analytics initialization
    // shows that the second component started nothing.
    EXPECT_FALSE(other.IsAlive());
    EXPECT_EQ(Sdk(), first);
    Run(0.25f);
    EXPECT_EQ(world_->Find("Another"), nullptr);
    EXPECT_EQ(Calls("analytics", "initialize").size(), 1u);
}

namespace
{
// One broken input and the point at which the bootstrap must stop because of it.
struct FailureCase
{
    const char* name;
    std::optional<std::string> advertisingId; // nullopt: the bridge cannot answer
    bool keepMarketingRecord;
    bool keepGroupRecord;
    const char* logFragment;
    // True when the run gets past choosing the test group, so that the AppsFlyer child exists
    // although a later step fails.
    bool attributionCreated;
};

// "a" and "ab" consist of hexadecimal digits but are shorter than the three needed, while "xyz"
// has the length but not the digits. "f000" ends in 000, which selects group 1, so the last two
// cases pass the id step and fail on a missing record.
const FailureCase kFailures[] = {
    {"bridge cannot answer", std::nullopt, true, true, "the advertising id could not be read", false},
    {"one character", std::string("a"), true, true, "does not end in three hexadecimal digits", false},
    {"two characters", std::string("ab"), true, true, "does not end in three hexadecimal digits", false},
    {"not hexadecimal", std::string("38400000-8cf0-11bd-b23e-10b96e40xyz"), true, true,
     "does not end in three hexadecimal digits", false},
    {"no marketing record", std::string("f000"), false, true, "\"JustTrackSettings\" could not be loaded", true},
    {"no group record", std::string("f000"), true, false, "test group 1 has no settings record", true},
};
} // namespace

TEST_F(BootstrapTest, AFailingStepEndsTheBootstrapWithOneLogLine)
{
    for (const FailureCase& c : kFailures)
    {
        // All cases share one fixture object, so logs and inputs are set back by hand. Settings
        // must be rebuilt too, since a case may have erased its group record.
        SCOPED_TRACE(c.name);
        sink_.Clear();
        log_.Clear();
        settings = TestSettings();
        advertisingId = c.advertisingId;
        marketingRecord = c.keepMarketingRecord ? std::optional(EmptyMarketingRecord()) : std::nullopt;
        if (!c.keepGroupRecord)
            settings->erase("testGroup1Settings");
        Boot();
        Run(3.0f);
        std::vector<std::string> lines = SdkLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logFragment), std::string::npos) << lines[0];
        EXPECT_EQ(SdkChild("AppsFlyer") != nullptr, c.attributionCreated);
        EXPECT_EQ(SdkChild("JustTrack"), nullptr);
        // Only the case without a marketing record expects active settings: it gets past the id
        // step and its group record is present.
        EXPECT_EQ(VornikSDK::ActiveTestGroupSettings() != nullptr, c.attributionCreated && c.keepGroupRecord);
        EXPECT_TRUE(Calls("marketing").empty());
        EXPECT_TRUE(Calls("ads").empty());
        EXPECT_FALSE(VornikSDK::Monetization::IsRewardedVideoAvailable());
        if (!c.attributionCreated)
        {
            EXPECT_EQ(VornikSDK::ActiveTestGroupIndex(), 1);
        }
        // Boot replaces the bridge and the services before it replaces the world, so the old world
        // has to go first, while what it uses still exists.
        world_.reset();
    }
}

// With no resource there are no analytics keys, which merely skips analytics. Attribution still
// starts, and the missing group record is what ends the run.
TEST_F(BootstrapTest, WithoutTheSettingsResourceTheDefaultsStopAtTheMissingGroupRecord)
{
    settings.reset();
    Boot();
    Run(2.0f);
    EXPECT_EQ(SdkChild("GameAnalytics"), nullptr); // no analytics keys
    // The default key may or may not be empty, so the expected word is worked out from it.
    EXPECT_EQ(Calls("attribution", "initialize").at(0).values["devKey"],
              std::string(Vornik::Settings::DefaultDevKey()).empty() ? "empty" : "set");
    ASSERT_EQ(SdkLogLines().size(), 1u);
    EXPECT_NE(SdkLogLines()[0].find("has no settings record"), std::string::npos);
}
} // namespace game

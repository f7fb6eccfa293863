#include "StandInFixture.h"
#include "services/AnalyticsFrameRateReporter.h"
#include "services/AnalyticsSession.h"

#include "engine/core/GameObject.h"

using namespace services;
using services::testing::StandInFixture;

class AnalyticsStandInTest : public StandInFixture
{
protected:
    // Refers into services_ of the base fixture, which is built before this member and outlives
    // it.
    AnalyticsStandIn& analytics = services_.AnalyticsService();
};

TEST_F(AnalyticsStandInTest, DropsEveryCallUntilInitialized)
{
    analytics.SetCustomDimension(1, "2");
    analytics.AddProgressionEvent(ProgressionStatus::Start, "Level_1");
    analytics.AddDesignEvent("a:b:c:d");
    EXPECT_TRUE(Calls("analytics").empty());

    analytics.Initialize();
    analytics.Initialize(); // harmless
    analytics.AddProgressionEvent(ProgressionStatus::Start, "Level_1");
    EXPECT_EQ(CallNames("analytics"), (std::vector<std::string>{"initialize", "progression"}));
}

TEST_F(AnalyticsStandInTest, LaterEventsCarryTheCustomDimension)
{
    analytics.Initialize();
    analytics.AddDesignEvent("before");
    analytics.SetCustomDimension(1, "3");
    analytics.AddAdEvent(AnalyticsAdAction::Loaded, AnalyticsAdType::Interstitial, "IronSrc", "menu");
    std::vector<zr::EventRecord> design = Calls("analytics", "design");
    ASSERT_EQ(design.size(), 1u);
    // The dimension is attached when an event is added; records already written are not changed by
    // it.
    EXPECT_FALSE(design[0].values.contains("customDimension1"));
    std::vector<zr::EventRecord> ad = Calls("analytics", "ad");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0].values["customDimension1"], "3");
    EXPECT_EQ(ad[0].values["action"], "loaded");
    EXPECT_EQ(ad[0].values["adSdkName"], "IronSrc");
}

TEST_F(AnalyticsStandInTest, ComponentsReportASessionAndAnAverageFrameRate)
{
    // Must come before the components are added, as a session start reported earlier would be
    // dropped.
    analytics.Initialize();
    zr::GameObject& object = world_.CreateObject("GameAnalytics");
    object.AddComponent<AnalyticsFrameRateReporter>();
    object.AddComponent<AnalyticsSession>();
    Run(31.0f); // 124 frames of 0.25 s; a report every 30 s
    EXPECT_EQ(Calls("analytics", "sessionStart").size(), 1u);
    std::vector<zr::EventRecord> rates = Calls("analytics", "frameRate");
    ASSERT_EQ(rates.size(), 1u);
    // Frames of 0.25 s make 1 / 0.25 = 4 per second.
    EXPECT_DOUBLE_EQ(rates[0].values["averageFps"].get<double>(), 4.0);
    world_.Destroy(object);
    // The session end is counted after one more frame, not directly after Destroy.
    world_.Step(kFrame);
    EXPECT_EQ(Calls("analytics", "sessionEnd").size(), 1u);
}

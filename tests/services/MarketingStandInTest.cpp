#include "StandInFixture.h"
#include "services/MarketingComponent.h"

#include "engine/core/GameObject.h"

using namespace services;
using services::testing::MarketingRecord;
using services::testing::QuickAds;
using services::testing::StandInFixture;

class MarketingStandInTest : public StandInFixture
{
protected:
    MarketingStandIn& marketing = services_.MarketingService();

    // Adding the component is enough to start the service; IsStarted is already true before a
    // frame has run.
    void AddComponent() { world_.CreateObject("JustTrack").AddComponent<MarketingComponent>(); }
};

TEST_F(MarketingStandInTest, StartsWithTheInMemoryRecordAndThenTheAdService)
{
    MarketingSettings* record = marketing.LoadSettings("JustTrackSettings");
    ASSERT_NE(record, nullptr);
    // The same pointer comes back each time, so the changes made through it below are what the
    // start uses. Reading the resource again would lose them.
    EXPECT_EQ(marketing.LoadSettings("JustTrackSettings"), record); // read once
    record->androidAdMediationSettings.appKey = "changed-in-memory-9";
    record->androidAdMediationSettings.enableBanner = false;
    AddComponent();
    ASSERT_TRUE(marketing.IsStarted());
    std::vector<zr::EventRecord> start = Calls("marketing", "start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].values["adAppKey"], "set");
    EXPECT_EQ(start[0].values["banner"], false);
    std::vector<zr::EventRecord> init = Calls("ads", "init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].values["banner"], false);
    // Just the start and the ad init: loading the settings writes no record.
    EXPECT_EQ(log_.ReadAll().size(), 2u);
    for (const zr::EventRecord& r : log_.ReadAll())
        EXPECT_EQ(r.values.dump().find("changed-in-memory-9"), std::string::npos);
}

TEST_F(MarketingStandInTest, PublishCallsAreDroppedUntilStarted)
{
    marketing.PublishNamedEvent("early");
    AddComponent();
    marketing.PublishNamedEvent("late");
    // An absent category and an empty element must stay distinct in the log, as null and "".
    marketing.PublishEvent({"name", std::nullopt, "", std::nullopt});
    std::vector<zr::EventRecord> named = Calls("marketing", "namedEvent");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].values["name"], "late");
    zr::EventRecord described = Calls("marketing", "event").at(0);
    EXPECT_TRUE(described.values["category"].is_null());
    EXPECT_EQ(described.values["element"], "");
}

TEST_F(MarketingStandInTest, ReadyRoutineRunsOnceWhenTheAdServiceIsUpOrAtOnceAfter)
{
    int early = 0;
    int late = 0;
    // Registered before the service has even started, so the routine has to be kept until the ads
    // are up.
    marketing.OnAdServiceInitialized([&] { ++early; });
    AddComponent();
    Run(0.25f);
    EXPECT_EQ(early, 0);
    Run(0.25f); // the ad service takes 0.5 s to start
    EXPECT_EQ(early, 1);
    // With the ads already up the routine runs inside this call, with no frame in between.
    marketing.OnAdServiceInitialized([&] { ++late; });
    EXPECT_EQ(late, 1);
    Run(1.0f);
    // The further second shows that the first routine isn't run again.
    EXPECT_EQ(early, 1);
}

class MarketingWithoutAppKeyTest : public StandInFixture
{
protected:
    MarketingWithoutAppKeyTest() : StandInFixture(QuickAds(), MarketingRecord("")) {}
};

TEST_F(MarketingWithoutAppKeyTest, AnEmptyAppKeyStartsNoAdService)
{
    bool ran = false;
    world_.CreateObject("JustTrack").AddComponent<MarketingComponent>();
    // The marketing service itself does start and logs it; a routine waiting for the ads simply
    // never runs.
    services_.MarketingService().OnAdServiceInitialized([&] { ran = true; });
    Run(5.0f);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Calls("ads").empty());
    EXPECT_EQ(Calls("marketing", "start").at(0).values["adAppKey"], "empty");
}

class MarketingWithBadRecordTest : public StandInFixture
{
protected:
    MarketingWithBadRecordTest()
        : StandInFixture(QuickAds(), {{"androidAdMediationSettings", {{"appKey", 7}, {"enableBanner", "yes"}}}})
    {
    }
};

TEST_F(MarketingWithBadRecordTest, ARecordWithWrongTypesIsRefusedWithTheFieldNamed)
{
    // Must exist before the load in order to catch its messages. Both fields have to be named, so
    // reading may not stop at the first problem.
    zr::MemoryLogSink sink;
    EXPECT_EQ(services_.MarketingService().LoadSettings("JustTrackSettings"), nullptr);
    EXPECT_TRUE(sink.Contains("\"appKey\""));
    EXPECT_TRUE(sink.Contains("\"enableBanner\""));
}

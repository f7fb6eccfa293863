/*
 * Checks what the Tracking calls send to the analytics and marketing services, with what values
 * and in which order. Local versions of both services write what they accept to one memory log, so
 * a call that reaches both leaves an analytics record followed by a marketing record, and the
 * tests pick them out by index. The services keep records once they are started, which the fixture
 * does before each test; the last test skips that step and expects an empty log. Ad reports are
 * not open to ordinary callers and go through a peer class.
 */
#include "game/sdk/VornikSDK.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryEventLog.h"
#include "services/LocalServices.h"

#include <gtest/gtest.h>

namespace game
{
using Tracking = VornikSDK::Tracking;

// Reaches the ad reports, which only the SDK layer may call.
class TrackingAdReportsPeer
{
public:
    // Static and of the same signature as its two siblings, so that the ad table below can hold
    // any of the three as a plain function pointer.
    static void Interstitial(Tracking::AdEvent e, std::string_view sdk, std::string_view network, std::string_view p)
    {
        Tracking::TrackInterstitial(e, sdk, network, p);
    }
    static void Rewarded(Tracking::AdEvent e, std::string_view sdk, std::string_view network, std::string_view p)
    {
        Tracking::TrackRewarded(e, sdk, network, p);
    }
    static void Banner(Tracking::AdEvent e, std::string_view sdk, std::string_view network, std::string_view p)
    {
        Tracking::TrackBanner(e, sdk, network, p);
    }
};

// Analytics and marketing stand-ins started, so that both keep what they receive, in one
// ordered log.
class TrackingTest : public ::testing::Test
{
protected:
    // Options runs before services_ exists and is static for that reason. services_ works on log_,
    // so log_ must stay declared ahead of it: built first, destroyed last.
    TrackingTest() : services_(log_, Options())
    {
        // Tracking's functions are static and take no service argument; they reach whichever
        // services are installed here.
        services::OutsideServices::Install(&services_);
        services_.AnalyticsService().Initialize();
        services_.MarketingService().Start();
        // Drops whatever starting the services wrote, so that index 0 is the first record a test
        // causes.
        log_.Clear();
    }

    static services::LocalServices::Options Options()
    {
        services::LocalServices::Options options;
        // Answers any resource name with an empty object, so marketing starts without an asset
        // file.
        options.marketingResources = [](std::string_view) { return std::optional(nlohmann::json::object()); };
        return options;
    }

    // "service call" of every record, in order.
    std::vector<std::string> Sequence() const
    {
        std::vector<std::string> calls;
        for (const zr::EventRecord& r : log_.ReadAll())
            calls.push_back(r.service + " " + r.call);
        return calls;
    }
    // The index counts the records of both services together: with two records per call, the
    // second call's are 2 and 3.
    nlohmann::json Values(size_t index) const { return log_.ReadAll().at(index).values; }

    zr::MemoryLogSink sink_;
    zr::MemoryEventLog log_;
    services::LocalServices services_;
};

TEST_F(TrackingTest, LevelStartOfLevelSeven)
{
    // An empty event name is not the same as an absent one. Marketing gets the empty text as
    // elementName, where an absent name would give "Level_7"; analytics leaves out progression2
    // and progression3 in both cases.
    Tracking::TrackLevelStart(7, "", "");
    EXPECT_TRUE(sink_.Contains("Track Progress:start"));
    EXPECT_EQ(sink_.lines.back().level, zr::LogLevel::Info);
    ASSERT_EQ(Sequence(), (std::vector<std::string>{"analytics progression", "marketing levelEvent"}));
    EXPECT_EQ(Values(0), (nlohmann::json{{"status", "start"}, {"progression1", "Level_7"}}));
    EXPECT_EQ(Values(1), (nlohmann::json{{"kind", "levelStart"}, {"elementName", ""}, {"elementId", "Level_7"}}));
}

TEST_F(TrackingTest, ProgressForms)
{
    struct Case
    {
        Tracking::ProgressEvent event;
        // When this is nullopt, marketing uses the level label as the element name.
        Tracking::Text eventName;
        std::string_view details;
        const char* logLine;
        nlohmann::json analytics;
        nlohmann::json marketing;
    };
    // A completed level goes by three words: "finish" in the log line, "complete" for analytics
    // and "levelFinish" for marketing. Once an event name is given, progression3 is sent too, even
    // when the details are empty, as the "boss" completion shows.
    const Case cases[] = {
        {Tracking::ProgressEvent::Fail,
         std::nullopt,
         "",
         "Track Progress:fail",
         {{"status", "fail"}, {"progression1", "Level_12"}},
         {{"kind", "levelFail"}, {"elementName", "Level_12"}, {"elementId", "Level_12"}}},
        {Tracking::ProgressEvent::Complete,
         "boss",
         "",
         "Track Progress:finish",
         {{"status", "complete"}, {"progression1", "Level_12"}, {"progression2", "boss"}, {"progression3", ""}},
         {{"kind", "levelFinish"}, {"elementName", "boss"}, {"elementId", "Level_12"}}},
        {Tracking::ProgressEvent::Start,
         "boss",
         "wave 2",
         "Track Progress:start",
         {{"status", "start"}, {"progression1", "Level_12"}, {"progression2", "boss"}, {"progression3", "wave 2"}},
         {{"kind", "levelStart"}, {"elementName", "boss"}, {"elementId", "Level_12"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.logLine);
        // Both stores are emptied per case, since the checks rely on indexes 0 and 1 and on a
        // single log line.
        log_.Clear();
        sink_.Clear();
        Tracking::TrackProgress(c.event, 12, c.eventName, c.details);
        ASSERT_EQ(sink_.lines.size(), 1u);
        EXPECT_EQ(sink_.lines[0].text, c.logLine);
        ASSERT_EQ(Sequence(), (std::vector<std::string>{"analytics progression", "marketing levelEvent"}));
        EXPECT_EQ(Values(0), c.analytics);
        EXPECT_EQ(Values(1), c.marketing);
    }
}

TEST_F(TrackingTest, LevelCompleteAndFailUseTheirOwnLabels)
{
    Tracking::TrackLevelComplete(3);
    Tracking::TrackLevelFail(4);
    EXPECT_TRUE(sink_.Contains("Track Progress:finish"));
    EXPECT_TRUE(sink_.Contains("Track Progress:fail"));
    EXPECT_EQ(Values(0)["status"], "complete");
    // Records 0 and 1 belong to the completion, so the failure's analytics record is 2 and its
    // marketing record 3.
    EXPECT_EQ(Values(2)["status"], "fail");
    EXPECT_EQ(Values(3)["elementId"], "Level_4");
}

TEST_F(TrackingTest, AProgressEventOutsideTheEnumerationIsUndefinedAndHasNoMarketingEvent)
{
    Tracking::TrackProgress(static_cast<Tracking::ProgressEvent>(9), 1);
    // With no marketing event to match, one record is left instead of two. Analytics still hears
    // of it, under a status of its own.
    ASSERT_EQ(Sequence(), (std::vector<std::string>{"analytics progression"}));
    EXPECT_EQ(Values(0)["status"], "undefined");
}

TEST_F(TrackingTest, EventIdsWriteAbsentPartsAsEmptyTexts)
{
    Tracking::TrackEvent("tutorial", std::nullopt, std::nullopt, std::nullopt);
    // The four-part form writes its three colons whatever is absent. Marketing gets the parts
    // separately and keeps an absent one as null.
    EXPECT_EQ(Values(0)["eventId"], "tutorial:::");
    EXPECT_EQ(Values(1),
              (nlohmann::json{{"name", "tutorial"}, {"category", nullptr}, {"element", nullptr}, {"action", nullptr}}));
    // In the joined id, empty and absent read alike: "a", two blanks and "d" give "a:::d".
    EXPECT_EQ(Tracking::EventId("a", "", std::nullopt, "d"), "a:::d");

    Tracking::TrackEvent("plain");
    // The one-argument form adds no colons. Index 2 is this call's analytics record, after the two
    // of the call above.
    EXPECT_EQ(Values(2)["eventId"], "plain");
    EXPECT_EQ(Sequence().back(), "marketing namedEvent");
}

TEST_F(TrackingTest, CountsAndDurationsKeepTheirWidths)
{
    Tracking::TrackEventCount("shop", "buy", "sword", "tap", 0.1f);
    Tracking::TrackEventDuration("run", "level", "7", "time", 0.1);
    // 0.1f widened to double is about 0.1000000015, not 0.1, so the expected value must take the
    // same path through float.
    EXPECT_EQ(Values(0)["value"].get<double>(), double(0.1f));
    EXPECT_EQ(Values(1)["value"].get<double>(), double(0.1f)); // widened
    EXPECT_EQ(Values(1)["unit"], "count");
    EXPECT_EQ(Values(2)["eventId"], "run:level:7:time");
    EXPECT_EQ(Values(2)["value"].get<double>(), double(0.1f)); // narrowed for analytics
    EXPECT_EQ(Values(3)["value"].get<double>(), 0.1);          // the full 64 bits for marketing
    EXPECT_EQ(Values(3)["unit"], "seconds");

    // 1.5 is exact in 32 and in 64 bits, so narrowing loses nothing and both services hold the
    // same number.
    Tracking::TrackEventDuration("run", "level", "7", "time", 1.5);
    EXPECT_EQ(Values(4)["value"].get<double>(), 1.5);
    EXPECT_EQ(Values(5)["value"].get<double>(), 1.5);
}

TEST_F(TrackingTest, AdReportsFollowTheActionTable)
{
    using E = Tracking::AdEvent;
    struct Case
    {
        E event;
        void (*report)(E, std::string_view, std::string_view, std::string_view);
        const char* analyticsAction; // nullptr: the analytics service is not told
        const char* marketingAction;
    };
    // Opening and closing an ad goes to marketing alone. The two services also spell their actions
    // differently, as with "loaded" and "load".
    const Case cases[] = {
        {E::Load, TrackingAdReportsPeer::Interstitial, "loaded", "load"},
        {E::Open, TrackingAdReportsPeer::Interstitial, nullptr, "open"},
        {E::Close, TrackingAdReportsPeer::Rewarded, nullptr, "close"},
        {E::Click, TrackingAdReportsPeer::Rewarded, "clicked", "click"},
        {E::Show, TrackingAdReportsPeer::Rewarded, "shown", "show"},
        {E::Open, TrackingAdReportsPeer::Banner, nullptr, "open"},
        {E::Close, TrackingAdReportsPeer::Banner, nullptr, "close"},
        {E::Click, TrackingAdReportsPeer::Banner, "clicked", "click"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.marketingAction);
        log_.Clear();
        c.report(c.event, "sdk-name", "network-name", "menu");
        std::vector<std::string> expected;
        if (c.analyticsAction)
            expected.push_back("analytics ad");
        expected.push_back("marketing adEvent");
        ASSERT_EQ(Sequence(), expected);
        if (c.analyticsAction)
        {
            EXPECT_EQ(Values(0)["action"], c.analyticsAction);
            EXPECT_EQ(Values(0)["adSdkName"], "network-name"); // the network, not the SDK name
            EXPECT_EQ(Values(0)["placement"], "menu");
        }
        // The marketing record is taken from the back because its index varies: 1 when analytics
        // was told, 0 when it was not.
        nlohmann::json marketing = log_.ReadAll().back().values;
        EXPECT_EQ(marketing["action"], c.marketingAction);
        EXPECT_EQ(marketing["sdkName"], "sdk-name");
        EXPECT_EQ(marketing["network"], "network-name");
    }
}

TEST_F(TrackingTest, AnAdEventOutsideTheEnumerationDoesNothing)
{
    TrackingAdReportsPeer::Interstitial(static_cast<Tracking::AdEvent>(5), "IronSrc", "IronSrc", "menu");
    TrackingAdReportsPeer::Banner(static_cast<Tracking::AdEvent>(-1), "IronSrc", "IronSrc", "TOP");
    // Stricter than for progress events: an unknown ad event reaches neither service, while an
    // unknown progress event is still sent to analytics as "undefined".
    EXPECT_TRUE(log_.ReadAll().empty());
}

TEST(TrackingBeforeStart, ServicesThatWereNotStartedAcceptAndDrop)
{
    // Does without the fixture, whose constructor would start the services.
    zr::MemoryEventLog log;
    services::LocalServices::Options options;
    options.marketingResources = [](std::string_view) { return std::optional(nlohmann::json::object()); };
    services::LocalServices local(log, std::move(options));
    // Installed, but neither Initialize nor Start follows. The calls below must still return
    // normally and leave no record.
    services::OutsideServices::Install(&local);
    Tracking::TrackLevelStart(1);
    Tracking::TrackEvent("a", "b", "c", "d");
    Tracking::TrackEventDuration("a", "b", "c", "d", 2.0);
    EXPECT_TRUE(log.ReadAll().empty());
}
} // namespace game

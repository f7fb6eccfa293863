#include "SdkTestRun.h"

namespace game
{
using namespace sdktest;

// A whole run (bootstrap, level reports, an interstitial and a rewarded video) never puts
// a key or token of the settings into a log line or into the event log.
class LogScanTest : public SdkTestRun
{
};

TEST_F(LogScanTest, NoKeyOrTokenAppearsInAnyLogLine)
{
    Boot();
    RunUntil(2.0f);
    VornikSDK::Tracking::TrackLevelStart(1);
    VornikSDK::Monetization::ShowInterstitial("level_end", true);
    RunUntil(5.0f);
    VornikSDK::Monetization::ShowRewardedVideo("coins", "shop");
    RunUntil(9.0f);
    VornikSDK::Tracking::TrackLevelComplete(1);

    ASSERT_GT(sink_.lines.size(), 2u);
    ASSERT_GT(log_.ReadAll().size(), 20u);
    ASSERT_FALSE(AdReports("rewarded", "close").empty());
    for (const std::string& secret : SecretsOf(*settings))
    {
        for (const zr::MemoryLogSink::Line& line : sink_.lines)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        for (const zr::EventRecord& record : log_.ReadAll())
            EXPECT_EQ(record.values.dump().find(secret), std::string::npos) << record.service << " " << record.call;
    }
}
} // namespace game

#include "game/sdk/Settings.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "services/MarketingSettings.h"

#include <gtest/gtest.h>

using Vornik::Settings;
using Vornik::VornikJusttrackIronsourceSettings;

class SettingsTest : public ::testing::Test
{
protected:
    ~SettingsTest() override { Settings::ResetForNewRun(); }

    // The next Instance reads `json` (nullopt: no resource) and counts its reads.
    void Serve(std::optional<nlohmann::json> json)
    {
        Settings::ResetForNewRun([this, json](std::string_view path) -> std::optional<nlohmann::json> {
            ++loads;
            EXPECT_EQ(path, "VornikSDK/Settings");
            return json;
        });
    }

    int loads = 0;
    zr::MemoryLogSink sink;
};

TEST_F(SettingsTest, WithoutTheResourceTheConstructorDefaults)
{
    Serve(std::nullopt);
    const Settings& s = Settings::Instance();
    EXPECT_EQ(s.appsFlyerDevKey, ZIPRUN_APPSFLYER_DEV_KEY);
    EXPECT_EQ(s.iOSAppId, "");
    EXPECT_EQ(s.bannerSize, services::AdBannerSize::Standard());
    EXPECT_EQ(s.bannerSize.description, "BANNER");
    EXPECT_EQ(s.bannerPosition, services::AdBannerPosition::BOTTOM);
    EXPECT_FALSE(s.testGroup1Settings || s.testGroup2Settings || s.testGroup3Settings);
    EXPECT_TRUE(s.gameAnalyticsAndroidGameKey.empty() && s.justTrackAndroidToken.empty() &&
                s.ironSourceAndroidAppKey.empty());
    EXPECT_TRUE(sink.lines.empty()); // a missing resource is not reported
}

TEST_F(SettingsTest, TheDefaultDevKeyIsABuildSettingOfLettersAndDigits)
{
    std::string key = Settings::DefaultDevKey();
    EXPECT_EQ(key, ZIPRUN_APPSFLYER_DEV_KEY);
    EXPECT_TRUE(
        std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
}

TEST_F(SettingsTest, InstanceLoadsOnceAndKeepsTheRecord)
{
    Serve(nlohmann::json{{"iOSAppId", "id77"}});
    Settings* first = &Settings::Instance();
    Settings* second = &Settings::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(first->iOSAppId, "id77");

    loads = 0;
    Serve(std::nullopt);
    Settings::Instance();
    Settings::Instance();
    EXPECT_EQ(loads, 1); // a missing resource too is looked for once
}

TEST_F(SettingsTest, TheAssetValuesWin)
{
    Serve(nlohmann::json{{"appsFlyerDevKey", "AssetKey"},
                         {"testGroup2Settings", {{"isBannerEnabled", false}, {"interstitialCooldown", 12.5}}},
                         {"bannerSize", {{"width", 728}, {"height", 90}}},
                         {"bannerPosition", 1}});
    const Settings& s = Settings::Instance();
    EXPECT_EQ(s.appsFlyerDevKey, "AssetKey");
    ASSERT_TRUE(s.testGroup2Settings);
    EXPECT_FALSE(s.testGroup2Settings->isBannerEnabled);
    EXPECT_EQ(s.testGroup2Settings->interstitialCooldown, 12.5f);
    EXPECT_TRUE(s.testGroup2Settings->isOfferwallEnabled);
    EXPECT_FALSE(s.testGroup1Settings);
    EXPECT_EQ(s.bannerSize.width, 728);
    EXPECT_EQ(s.bannerPosition, services::AdBannerPosition::TOP);
}

TEST_F(SettingsTest, AFileWithWrongTypesIsRefusedAndBehavesAsMissing)
{
    const nlohmann::json bad[] = {
        {{"gameAnalyticsAndroidGameKey", 5}},
        {{"testGroup1Settings", {{"interstitialCooldown", "30"}}}},
        {{"testGroup3Settings", {{"isBannerEnabled", 1}}}},
        {{"bannerPosition", 3}},
        {{"bannerSize", "HUGE"}},
        nlohmann::json::array(),
    };
    for (const nlohmann::json& json : bad)
    {
        SCOPED_TRACE(json.dump());
        sink.Clear();
        Serve(json);
        const Settings& s = Settings::Instance();
        EXPECT_FALSE(s.testGroup1Settings);
        EXPECT_EQ(s.appsFlyerDevKey, ZIPRUN_APPSFLYER_DEV_KEY);
        EXPECT_TRUE(sink.Contains("VornikSDK: settings resource VornikSDK/Settings refused"));
    }
    EXPECT_TRUE(Settings::FromJson({{"gameAnalyticsAndroidGameKey", 5}}, "test") == std::nullopt);
    EXPECT_TRUE(sink.Contains("must be"));
}

TEST_F(SettingsTest, ABannerPositionNamesItsPlacement)
{
    EXPECT_EQ(services::AdBannerPositionName(services::AdBannerPosition(1)), "TOP");
    EXPECT_EQ(services::AdBannerPositionName(services::AdBannerPosition(2)), "BOTTOM");
    Serve(nlohmann::json{{"bannerPosition", "TOP"}});
    EXPECT_EQ(Settings::Instance().bannerPosition, services::AdBannerPosition::TOP);
}

TEST(VornikJusttrackIronsourceSettings, AFreshRecordHasEverySwitchOnAndA30SecondCooldown)
{
    VornikJusttrackIronsourceSettings record;
    EXPECT_TRUE(record.ironsourceShouldInitialize && record.isBannerEnabled && record.isInterstitialEnabled &&
                record.isRewardedVideoEnabled && record.isOfferwallEnabled);
    EXPECT_EQ(record.interstitialCooldown, 30.0f);
}

TEST(ShippedSettings, TheAssetsParseAndHoldThreeGroups)
{
    zr::Resources::SetAssetRoot(ZIPRUN_ASSET_DIR);
    Settings::ResetForNewRun();
    zr::MemoryLogSink sink;
    const Settings& s = Settings::Instance();
    EXPECT_TRUE(s.testGroup1Settings && s.testGroup2Settings && s.testGroup3Settings);
    EXPECT_EQ(s.appsFlyerDevKey, ZIPRUN_APPSFLYER_DEV_KEY); // the asset leaves it to the build
    std::optional<nlohmann::json> marketing = zr::Resources::LoadJson("JustTrackSettings");
    ASSERT_TRUE(marketing);
    EXPECT_TRUE(services::MarketingSettings::FromJson(*marketing, "JustTrackSettings"));
    EXPECT_TRUE(sink.lines.empty());
    Settings::ResetForNewRun();
}

/*
 * Checks how the SDK settings are read from JSON: the defaults, the values an asset may give, and
 * the fallback when one is bad. Most cases use one route: Serve() resets the settings with a
 * loader that returns chosen JSON, the next Settings::Instance() runs that loader, and the test
 * compares the record and the log lines kept in the sink. Two tests read real files instead, by
 * pointing the asset root at a folder and resetting without a loader. The cached instance and the
 * asset root are shared by the whole process, so a reset must come before the Instance() call that
 * should see new input.
 */
#include "game/sdk/Settings.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "services/MarketingSettings.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

namespace game
{
using Vornik::Settings;
using Vornik::VornikJusttrackIronsourceSettings;

class SettingsTest : public ::testing::Test
{
protected:
    // The loader given by Serve() captures this fixture, so it has to be replaced before the
    // fixture is gone; a later Instance() would otherwise call into a dead object.
    ~SettingsTest() override { Settings::ResetForNewRun(); }

    // The next Instance reads `json` (nullopt: no resource) and counts its reads.
    void Serve(std::optional<nlohmann::json> json)
    {
        // The JSON is captured by value because the loader runs only at the next Instance(), after
        // Serve() and its parameter have ended.
        Settings::ResetForNewRun([this, json](std::string_view path) -> std::optional<nlohmann::json> {
            ++loads;
            EXPECT_EQ(path, "VornikSDK/Settings");
            return json;
        });
    }

    // Loader runs since the test began or last zeroed it; Serve() does not reset it.
    int loads = 0;
    // Collects log lines just by existing: no test hands it to the settings code. It must
    // therefore be alive before the Instance() call whose messages are checked.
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
    // One check for all three: it fails as soon as any group has a record, so "no resource" means
    // no groups rather than groups filled with defaults.
    EXPECT_FALSE(s.testGroup1Settings || s.testGroup2Settings || s.testGroup3Settings);
    EXPECT_TRUE(s.gameAnalyticsAndroidGameKey.empty() && s.justTrackAndroidToken.empty() &&
                s.ironSourceAndroidAppKey.empty());
    EXPECT_TRUE(sink.lines.empty()); // a missing resource is not reported
}

TEST_F(SettingsTest, TheDefaultDevKeyIsABuildSettingOfLettersAndDigits)
{
    std::string key = Settings::DefaultDevKey();
    EXPECT_EQ(key, ZIPRUN_APPSFLYER_DEV_KEY);
    // An empty key passes too, as all_of is true for an empty range; a build without a key does
    // not fail here.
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

    // Zeroed by hand so that the second half counts on its own: one load for two Instance() calls,
    // although the result was nullopt.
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
    // 12.5 is exact in binary, so the float can be compared without a tolerance.
    EXPECT_EQ(s.testGroup2Settings->interstitialCooldown, 12.5f);
    // The record above leaves this switch out, so it keeps its default of true: a partial group
    // record is filled up, not refused.
    EXPECT_TRUE(s.testGroup2Settings->isOfferwallEnabled);
    EXPECT_FALSE(s.testGroup1Settings);
    EXPECT_EQ(s.bannerSize.width, 728);
    EXPECT_EQ(s.bannerPosition, services::AdBannerPosition::TOP);
}

// A bad field is refused by name and keeps its default; the rest of the asset counts, so
// one typo never switches every service off.
TEST_F(SettingsTest, ABadFieldKeepsItsDefaultAndTheRestOfTheFileCounts)
{
    // The bad JSON is merged over a good asset, and the field is the name the log line has to
    // quote.
    struct Case
    {
        nlohmann::json bad;
        const char* field;
    };
    // The last two sizes each have one ordinary side, 50 high or 320 wide, yet the whole size
    // falls back to the standard one; no half of a bad size is kept. Position 3 lies past TOP (1)
    // and BOTTOM (2).
    const Case cases[] = {
        {{{"gameAnalyticsAndroidGameKey", 5}}, "gameAnalyticsAndroidGameKey"},
        {{{"testGroup1Settings", 7}}, "testGroup1Settings"},
        {{{"bannerPosition", 3}}, "bannerPosition"},
        {{{"bannerSize", "HUGE"}}, "bannerSize"},
        {{{"bannerSize", {{"width", 0}, {"height", 50}}}}, "bannerSize"},
        {{{"bannerSize", {{"width", 320}, {"height", 5000}}}}, "bannerSize"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bad.dump());
        sink.Clear();
        nlohmann::json json = {{"iOSAppId", "id77"}, {"testGroup2Settings", {{"isBannerEnabled", false}}}};
        // update() replaces or adds top-level keys only. No case uses iOSAppId or
        // testGroup2Settings, so those two remain as the proof that the rest of the asset was
        // read.
        json.update(c.bad);
        Serve(json);
        const Settings& s = Settings::Instance();
        EXPECT_EQ(s.iOSAppId, "id77");
        ASSERT_TRUE(s.testGroup2Settings);
        EXPECT_FALSE(s.testGroup2Settings->isBannerEnabled);
        EXPECT_FALSE(s.testGroup1Settings);
        EXPECT_TRUE(s.gameAnalyticsAndroidGameKey.empty());
        EXPECT_EQ(s.bannerSize, services::AdBannerSize::Standard());
        EXPECT_EQ(s.bannerPosition, services::AdBannerPosition::BOTTOM);
        EXPECT_TRUE(sink.Contains(std::string("field \"") + c.field + "\" must be")) << "named";
        EXPECT_FALSE(sink.Contains("refused; the defaults are used"));
    }
}

TEST_F(SettingsTest, ABadFieldOfAGroupRecordKeepsItsDefaultAndTheRecordCounts)
{
    struct Case
    {
        const char* field;
        nlohmann::json value;
    };
    // Nothing is converted: 1 is not taken for true, nor "30" for 30, nor true for 1. NaN and
    // infinity are numbers to the JSON type but still refused, as a cooldown has to be finite.
    const Case cases[] = {{"isBannerEnabled", 1},
                          {"isBannerEnabled", "true"},
                          {"interstitialCooldown", "30"},
                          {"interstitialCooldown", nullptr},
                          {"interstitialCooldown", true},
                          {"interstitialCooldown", std::numeric_limits<double>::quiet_NaN()},
                          {"interstitialCooldown", std::numeric_limits<double>::infinity()}};
    for (const Case& c : cases)
    {
        // dump() writes NaN and infinity as null, so the traces of the last two cases look like
        // that of the nullptr case.
        SCOPED_TRACE(std::string(c.field) + " " + c.value.dump());
        sink.Clear();
        Serve(nlohmann::json{{"testGroup3Settings", {{c.field, c.value}, {"isOfferwallEnabled", false}}}});
        const Settings& s = Settings::Instance();
        ASSERT_TRUE(s.testGroup3Settings) << "the record still counts";
        EXPECT_TRUE(s.testGroup3Settings->isBannerEnabled);
        EXPECT_EQ(s.testGroup3Settings->interstitialCooldown, 30.0f);
        EXPECT_FALSE(s.testGroup3Settings->isOfferwallEnabled);
        EXPECT_TRUE(sink.Contains(std::string("testGroup3Settings: field \"") + c.field + "\" must be"));
    }
}

// Every finite cooldown counts: a negative one means none; beyond the float range, never.
TEST_F(SettingsTest, EveryFiniteInterstitialCooldownIsAccepted)
{
    struct Case
    {
        double written;
        float read;
    };
    // The last two exceed the largest float, about 3.4e38, and are clamped to it with their sign
    // kept. They are valid doubles, so they neither fall back to 30 nor log anything.
    const Case cases[] = {{-5.0, -5.0f},
                          {0.0, 0.0f},
                          {2.0e9, 2.0e9f},
                          {1.0e300, std::numeric_limits<float>::max()},
                          {-1.0e300, -std::numeric_limits<float>::max()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        sink.Clear();
        Serve(nlohmann::json{{"iOSAppId", "id77"}, {"testGroup1Settings", {{"interstitialCooldown", c.written}}}});
        const Settings& s = Settings::Instance();
        ASSERT_TRUE(s.testGroup1Settings);
        EXPECT_EQ(s.testGroup1Settings->interstitialCooldown, c.read);
        EXPECT_EQ(s.iOSAppId, "id77");
        EXPECT_TRUE(sink.lines.empty());
    }
}

// A number beyond double range in the settings file is a bad value of its one field: that
// field falls back, its name in the log line, and the rest of the file counts.
TEST_F(SettingsTest, ANumberBeyondDoubleRangeInTheFileFallsBackAlone)
{
    const std::filesystem::path previousRoot = zr::Resources::AssetRoot();
    zr::test::ScratchFolder assets;
    zr::Resources::SetAssetRoot(assets.Path());
    std::filesystem::create_directories(assets.Path() / "resources" / "VornikSDK");
    for (const char* written : {"1e400", "-1e400", "1E99999", "-123456789e999"})
    {
        SCOPED_TRACE(written);
        sink.Clear();
        // Written as raw text because a double cannot hold 1e400; only the file parser can meet
        // such a number.
        assets.Write("resources/VornikSDK/Settings.json",
                     std::string(R"({"iOSAppId": "id77", "testGroup1Settings": {"interstitialCooldown": )") + written +
                         R"(, "isOfferwallEnabled": false}})");
        // With no loader given, the next Instance() reads resources/VornikSDK/Settings.json under
        // the asset root set above.
        Settings::ResetForNewRun();
        const Settings& s = Settings::Instance();
        EXPECT_EQ(s.iOSAppId, "id77");
        ASSERT_TRUE(s.testGroup1Settings) << "the record still counts";
        EXPECT_EQ(s.testGroup1Settings->interstitialCooldown, 30.0f);
        EXPECT_FALSE(s.testGroup1Settings->isOfferwallEnabled);
        EXPECT_TRUE(sink.Contains("testGroup1Settings: field \"interstitialCooldown\" must be a number within the "
                                  "range of a double; it keeps its default"));
        EXPECT_FALSE(sink.Contains("refused"));
    }
    zr::Resources::SetAssetRoot(previousRoot);
}

TEST_F(SettingsTest, AFileThatIsNotAnObjectBehavesAsMissing)
{
    Serve(nlohmann::json::array());
    const Settings& s = Settings::Instance();
    EXPECT_FALSE(s.testGroup1Settings);
    EXPECT_EQ(s.appsFlyerDevKey, ZIPRUN_APPSFLYER_DEV_KEY);
    EXPECT_TRUE(sink.Contains("VornikSDK: settings resource VornikSDK/Settings refused"));
    zr::ProblemList problems;
    // Both calls add to the same list, so the texts below come in call order. An array yields no
    // settings at all, while an object with one bad field still yields a value.
    EXPECT_TRUE(Settings::FromJson(nlohmann::json::array(), "test", problems) == std::nullopt);
    EXPECT_TRUE(Settings::FromJson({{"gameAnalyticsAndroidGameKey", 5}}, "test", problems).has_value());
    EXPECT_EQ(
        problems.Texts(),
        (std::vector<std::string>{"test: must be an object",
                                  "test: field \"gameAnalyticsAndroidGameKey\" must be a text; it keeps its default"}));
}

TEST_F(SettingsTest, ABannerPositionNamesItsPlacement)
{
    EXPECT_EQ(services::AdBannerPositionName(services::AdBannerPosition(1)), "TOP");
    EXPECT_EQ(services::AdBannerPositionName(services::AdBannerPosition(2)), "BOTTOM");
    // The position may be given by name as well as by number; the number 1 reads as the same TOP.
    Serve(nlohmann::json{{"bannerPosition", "TOP"}});
    EXPECT_EQ(Settings::Instance().bannerPosition, services::AdBannerPosition::TOP);
}

// These are the values a group record falls back to when a field is absent or bad, which is why
// other tests here expect true and 30.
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
    // Drops any instance cached by an earlier test, so the shipped asset is really read. The sink
    // is made before Instance() to catch whatever that load reports.
    Settings::ResetForNewRun();
    zr::MemoryLogSink sink;
    const Settings& s = Settings::Instance();
    EXPECT_TRUE(s.testGroup1Settings && s.testGroup2Settings && s.testGroup3Settings);
    EXPECT_EQ(s.appsFlyerDevKey, ZIPRUN_APPSFLYER_DEV_KEY); // the asset leaves it to the build
    std::optional<nlohmann::json> marketing = zr::Resources::LoadJson("JustTrackSettings");
    ASSERT_TRUE(marketing);
    zr::ProblemList problems;
    EXPECT_TRUE(services::MarketingSettings::FromJson(*marketing, "JustTrackSettings", problems));
    EXPECT_TRUE(problems.Empty()) << problems.Text();
    EXPECT_TRUE(sink.lines.empty());
    // Forgets the shipped record, so that later tests in this process do not get it from the
    // cache.
    Settings::ResetForNewRun();
}
} // namespace game

/*
 * Checks how JSON resources are found, parsed and turned into the options of the local services.
 * The first test works on a scratch folder with files of its own, the second on the assets shipped
 * with the game, and the third on a loader made up in the test. Log lines are part of what is
 * checked: silence where all is well, and exact texts where a resource is refused.
 */
#include "services/ResourceLoader.h"
#include "services/LocalServices.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace
{
// Points the resources at a scratch assets folder for the test's length.
class ScratchAssets
{
public:
    // Remembers the current root first, so the destructor can put it back for the tests that
    // follow.
    ScratchAssets() : previous_(zr::Resources::AssetRoot())
    {
        std::random_device device;
        // The random part keeps test processes running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("ziprun-res-" + std::to_string(device()) + std::to_string(device()));
        fs::create_directories(root_ / "resources");
        zr::Resources::SetAssetRoot(root_);
    }
    ~ScratchAssets()
    {
        zr::Resources::SetAssetRoot(previous_);
        // This overload reports a failure through the error_code instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file can be
    // read as soon as this returns.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "resources" / name) << text; }

private:
    fs::path previous_;
    fs::path root_;
};
} // namespace

TEST(SecretResourceLoader, ReadsJsonAndNeverQuotesABrokenFile)
{
    ScratchAssets assets;
    assets.Write("Good.json", R"({"appKey": "k"})");
    // The string is never closed, so parsing fails within the token, and the JSON library's own
    // message would quote the text it last read.
    assets.Write("Broken.json", R"({"justTrackAndroidToken": "jt-secret-token)");
    services::ResourceLoader load = services::SecretResourceLoader();
    zr::MemoryLogSink sink;
    EXPECT_EQ(load("Good"), (nlohmann::json{{"appKey", "k"}}));
    EXPECT_FALSE(load("Missing"));
    // A missing file is no error: it gives an empty result and no log line.
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_FALSE(load("Broken"));
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0].text.rfind("resource resources/Broken.json:1:", 0), 0u) << sink.lines[0].text;
    EXPECT_NE(sink.lines[0].text.find("invalid JSON"), std::string::npos) << sink.lines[0].text;
    EXPECT_EQ(sink.lines[0].text.find("jt-secret"), std::string::npos) << sink.lines[0].text;
}

TEST(LocalServicesOptions, TheShippedStandInSettingsParse)
{
    zr::Resources::SetAssetRoot(ZIPRUN_ASSET_DIR);
    zr::MemoryLogSink sink;
    services::LocalServices::Options options = services::LocalServices::OptionsFromResources();
    EXPECT_TRUE(sink.lines.empty());
    // These numbers pin the resulting options; whoever changes them in the assets has to change
    // them here too.
    EXPECT_EQ(options.adMediation.headlessCloseSeconds, 5.0);
    EXPECT_EQ(options.analytics.frameRateReportSeconds, 30.0);
    ASSERT_TRUE(options.marketingResources);
    // The options hold a loader and not the record, so the marketing settings have to be fetched
    // and parsed separately.
    std::optional<nlohmann::json> record = options.marketingResources("JustTrackSettings");
    ASSERT_TRUE(record);
    zr::ProblemList problems;
    EXPECT_TRUE(services::MarketingSettings::FromJson(*record, "JustTrackSettings", problems));
    EXPECT_TRUE(problems.Empty()) << problems.Text();
}

// A refused settings resource is logged problem by problem, then the defaults it falls back to.
TEST(LocalServicesOptions, ARefusedResourceLogsEachProblemAndUsesItsDefaults)
{
    // Returns one object with a field of the wrong type and one document that isn't an object at
    // all; other paths count as missing.
    services::ResourceLoader loader = [](std::string_view path) -> std::optional<nlohmann::json> {
        if (path == services::AnalyticsStandIn::Settings::kResourcePath)
            return nlohmann::json{{"frameRateReportSeconds", "often"}};
        if (path == services::AdMediationSettings::kResourcePath)
            return nlohmann::json::array();
        return std::nullopt;
    };
    zr::MemoryLogSink sink;
    services::LocalServices::Options options = services::LocalServices::OptionsFromResources(loader);
    // Compared with default-constructed settings, so the defaults can change without touching this
    // test.
    EXPECT_EQ(options.analytics.frameRateReportSeconds, services::AnalyticsStandIn::Settings{}.frameRateReportSeconds);
    EXPECT_EQ(options.adMediation.headlessCloseSeconds, services::AdMediationSettings{}.headlessCloseSeconds);
    struct Expected
    {
        zr::LogLevel level;
        std::string text;
    };
    // The order matters: analytics is read before ad mediation, and for each the problem comes
    // before the warning about the defaults.
    const std::vector<Expected> expected = {
        {zr::LogLevel::Error,
         "resource Services/Analytics: field \"frameRateReportSeconds\" must be a number from 1.000000 to 3600.000000"},
        {zr::LogLevel::Warning, "services: resource Services/Analytics refused; its defaults are used"},
        {zr::LogLevel::Error, "resource Services/AdMediation: must be an object"},
        {zr::LogLevel::Warning, "services: resource Services/AdMediation refused; its defaults are used"},
    };
    // ASSERT ends the test on a mismatch, which keeps the loop below from indexing past the
    // shorter list.
    ASSERT_EQ(sink.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(sink.lines[i].level, expected[i].level) << i;
        EXPECT_EQ(sink.lines[i].text, expected[i].text) << i;
    }
}

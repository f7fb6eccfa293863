// Key I of --debug-ads on a whole SDK run: with no interstitial ready it asks for a load
// and shows the ad when it arrives; when none can be shown, one line says why.
#include "DebugAdKeys.h"

#include "tests/game/sdk/SdkTestRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class DebugAdKeysTest : public game::sdktest::SdkTestRun
{
protected:
    void AddKeys()
    {
        zr::GameObject& object = world_->CreateObject("DebugAdKeys");
        object.AddComponent<ziprun::DebugAdKeys>([this](char letter) { return letter == pressed_; });
        world_->DontDestroyOnLoad(object);
    }
    // Presses the key for one frame, runs on to `until` and returns what was said on stderr.
    std::string PressAndRun(char letter, float until)
    {
        ::testing::internal::CaptureStderr();
        pressed_ = letter;
        Run(kFrame);
        pressed_ = 0;
        RunUntil(until);
        return ::testing::internal::GetCapturedStderr();
    }
    size_t Opened() { return AdReports("interstitial", "open").size(); }

private:
    char pressed_ = 0;
};

TEST_F(DebugAdKeysTest, WithNoInterstitialReadyKeyILoadsOneAndShowsItWhenItArrives)
{
    ads.interstitialLoadSeconds = 3.0; // the start-up load is still on its way at the key
    Boot();
    AddKeys();
    RunUntil(1.0f);
    std::string said = PressAndRun('i', 6.0f);
    EXPECT_NE(said.find("loading one, it shows when it arrives"), std::string::npos) << said;
    ASSERT_EQ(Opened(), 1u);
    EXPECT_EQ(AdReports("interstitial", "open").at(0).values["placement"], "debug");
}

TEST_F(DebugAdKeysTest, AReadyInterstitialShowsAtOnce)
{
    Boot();
    AddKeys();
    RunUntil(3.0f); // the start-up load has arrived
    std::string said = PressAndRun('i', 3.5f);
    EXPECT_EQ(Opened(), 1u);
    EXPECT_TRUE(said.empty()) << said;
}

TEST_F(DebugAdKeysTest, WhenNoInterstitialCanBeShownOneLineSaysWhy)
{
    struct Case
    {
        const char* name;
        std::function<void(services::AdMediationSettings&, std::optional<nlohmann::json>&)> arrange;
        const char* says;
    };
    const Case cases[] = {
        {"no fill", [](auto& ads, auto&) { ads.interstitialFillRate = 0.0; }, "the load got no ad: no fill"},
        {"off for the group",
         [](auto&, auto& settings) { (*settings)["testGroup1Settings"]["isInterstitialEnabled"] = false; },
         "interstitials are off for this test group"},
        {"no SDK group", [](auto&, auto& settings) { settings = std::nullopt; },
         "the SDK layer has no active test group"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        world_.reset();
        game::Vornik::VornikSDKBehavior::ResetClassWideState();
        settings = game::sdktest::TestSettings();
        ads = game::sdktest::QuickAds();
        c.arrange(ads, settings);
        Boot();
        AddKeys();
        RunUntil(3.0f);
        std::string said = PressAndRun('i', 6.0f);
        EXPECT_NE(said.find(std::string("the interstitial cannot be shown: ") + c.says), std::string::npos) << said;
        EXPECT_EQ(Opened(), 0u);
    }
}
} // namespace

// A whole SDK run, headless: a World with a fixed frame of 0.25 s (exact in binary, so
// counted times such as a 30 s cooldown come out exact), the local stand-ins over an
// in-memory event log, an Android bridge serving a chosen advertising id, the settings
// asset given as JSON, and a boot scene with a probe that reads the active test group
// while the scene's objects are created. A test changes the inputs, then calls Boot().
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/storage/MemoryEventLog.h"
#include "game/sdk/Settings.h"
#include "game/sdk/VornikSDK.h"
#include "game/sdk/VornikSDKBehavior.h"
#include "game/sdk/VornikSDKInitializer.h"
#include "services/LocalServices.h"
#include "tests/services/StandInFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game
{
namespace sdktest
{
// Builds a new object on each call, so a test can change group 1's record and leave groups 2 and 3
// as they are.
inline nlohmann::json GroupRecord()
{
    return {{"ironsourceShouldInitialize", true}, {"isBannerEnabled", true},        {"isInterstitialEnabled", true},
            {"interstitialCooldown", 30},         {"isRewardedVideoEnabled", true}, {"isOfferwallEnabled", true}};
}

// Every key and token below must never reach a log line or the event log in the clear.
inline nlohmann::json TestSettings()
{
    return {{"appsFlyerDevKey", "AssetDevKey7Q2w9E4r6T"},
            {"iOSAppId", "id1234567"},
            {"gameAnalyticsAndroidGameKey", "ga-game-key-c0ffee11"},
            {"gameAnalyticsAndroidSecretKey", "ga-secret-key-deadbeef22"},
            {"gameAnalyticsIOSGameKey", "ga-ios-game-key-0a0a"},
            {"gameAnalyticsIOSSecretKey", "ga-ios-secret-key-0b0b"},
            {"justTrackAndroidToken", "jt-token-5ca1ab1e33"},
            {"justTrackIOSToken", "jt-ios-token-0c0c"},
            {"ironSourceAndroidAppKey", "is-app-key-f00dbabe44"},
            {"ironSourceIOSAppKey", "is-ios-app-key-0d0d"},
            {"testGroup1Settings", GroupRecord()},
            {"testGroup2Settings", GroupRecord()},
            {"testGroup3Settings", GroupRecord()},
            {"bannerPosition", "BOTTOM"}};
}

// The field list is kept by hand next to TestSettings: a key added there is searched for in the
// logs only once it is named here. Fields that a test has erased are skipped.
inline std::vector<std::string> SecretsOf(const nlohmann::json& settings)
{
    std::vector<std::string> secrets;
    for (const char* field : {"appsFlyerDevKey", "gameAnalyticsAndroidGameKey", "gameAnalyticsAndroidSecretKey",
                              "gameAnalyticsIOSGameKey", "gameAnalyticsIOSSecretKey", "justTrackAndroidToken",
                              "justTrackIOSToken", "ironSourceAndroidAppKey", "ironSourceIOSAppKey"})
        if (settings.contains(field))
            secrets.push_back(settings[field].get<std::string>());
    return secrets;
}

// A record that exists but holds no key and has every format off. An ad key reported as "set"
// therefore cannot have come from it. It differs from nullopt, which makes the resource missing
// and ends the bootstrap.
inline nlohmann::json EmptyMarketingRecord()
{
    return {{"androidAdMediationSettings",
             {{"appKey", ""},
              {"enableBanner", false},
              {"enableInterstitial", false},
              {"enableRewardedVideo", false},
              {"enableOfferwall", false}}}};
}

using services::testing::QuickAds;

// Reads the active test group while the boot scene's objects are being created.
class GroupProbe final : public zr::Component
{
    ZR_COMPONENT(GroupProbe)
public:
    void Awake() override
    {
        index = VornikSDK::ActiveTestGroupIndex();
        hadSettings = VornikSDK::ActiveTestGroupSettings() != nullptr;
    }

    // Both starting values differ from what the probe should read before a group is chosen (0 and
    // false), so a probe that never woke cannot pass.
    int32_t index = -1;
    bool hadSettings = true;
};

// Accepts any scene name and builds one root object named after it, so a test can find the current
// scene's root by the scene name. Only "Boot" gets the probe.
class TestScenes final : public zr::SceneProvider
{
public:
    bool CanLoad(const std::string&) override { return true; }
    bool LoadScene(zr::World& world, const std::string& name) override
    {
        world.BeginBuild();
        zr::GameObject& root = world.CreateObject(name);
        if (name == "Boot")
            probe = &root.AddComponent<GroupProbe>();
        world.EndBuild();
        return true;
    }

    // Not owned: it points into the world's objects and may be read only while the boot scene is
    // loaded.
    GroupProbe* probe = nullptr;
};

class SdkTestRun : public ::testing::Test
{
protected:
    static constexpr float kFrame = 0.25f;

    // The SDK component keeps static state that outlives a test, so it is cleared before the run
    // as well as after it.
    SdkTestRun() { Vornik::VornikSDKBehavior::ResetClassWideState(); }
    ~SdkTestRun() override
    {
        // The world goes first, so that its components are destroyed while the services and the
        // bridge still exist and cannot write to the static state after it has been reset.
        world_.reset();
        Vornik::VornikSDKBehavior::ResetClassWideState();
        Vornik::Settings::ResetForNewRun();
        // Withdraws the global pointer before bridge_ itself is destroyed with the members.
        zr::AndroidBridge::Install(nullptr);
    }

    void Boot()
    {
        Vornik::Settings::ResetForNewRun([this](std::string_view path) -> std::optional<nlohmann::json> {
            ++settingsLoads;
            return path == Vornik::Settings::RESOURCE_PATH ? settings : std::nullopt;
        });
        bridge_ = std::make_unique<zr::DesktopAndroidBridge>(
            advertisingId ? zr::DesktopAndroidBridge(*advertisingId)
                          : zr::DesktopAndroidBridge::Unavailable("no advertising id on this test device"));
        zr::AndroidBridge::Install(bridge_.get());
        services_ =
            std::make_unique<services::LocalServices>(log_, services::testing::StandInOptions(ads, marketingRecord));
        services::OutsideServices::Install(services_.get());
        world_ = std::make_unique<zr::World>(zr::WorldSettings{kFrame, 1, true});
        world_->SetSceneProvider(&scenes_);
        Vornik::VornikSDKInitializer::Install(*world_);
        ASSERT_TRUE(world_->LoadSceneNow("Boot"));
    }

    void Run(float seconds) { services::testing::RunFor(*world_, kFrame, seconds); }
    // Runs until the unscaled clock reads `seconds` since launch.
    void RunUntil(float seconds) { Run(seconds - float(world_->Clock().unscaledTime)); }
    float Now() const { return float(world_->Clock().unscaledTime); }

    std::vector<zr::EventRecord> Calls(const std::string& service, const std::string& call = {}) const
    {
        return services::testing::CallsIn(log_, service, call);
    }

    // Marketing ad events of one format and action.
    std::vector<zr::EventRecord> AdReports(const std::string& format, const std::string& action) const
    {
        std::vector<zr::EventRecord> found;
        for (zr::EventRecord& record : Calls("marketing", "adEvent"))
            if (record.values["format"] == format && record.values["action"] == action)
                found.push_back(std::move(record));
        return found;
    }

    // The SDK's object and its children are looked up by path in the world, so these two need Boot
    // first.
    zr::GameObject* SdkObject() const { return world_->Find("VornikSDK"); }
    zr::GameObject* SdkChild(const std::string& name) const { return world_->Find("VornikSDK/" + name); }
    Vornik::VornikSDKBehavior* Sdk() const { return Vornik::VornikSDKBehavior::Instance(); }

    std::vector<std::string> SdkLogLines() const
    {
        std::vector<std::string> lines;
        // Comparing rfind from position 0 with 0 accepts only lines that begin with the prefix,
        // not those that mention it further on.
        for (const zr::MemoryLogSink::Line& line : sink_.lines)
            if (line.text.rfind("VornikSDK:", 0) == 0)
                lines.push_back(line.text);
        return lines;
    }

    // Inputs, changed by a test before Boot().
    std::optional<nlohmann::json> settings = TestSettings(); // nullopt: no resource
    std::optional<std::string> advertisingId = std::string("38400000-8cf0-11bd-b23e-10b96e40f000"); // group 1
    // With nullopt the marketing resource is reported as not found.
    std::optional<nlohmann::json> marketingRecord = EmptyMarketingRecord();
    services::AdMediationSettings ads = QuickAds();
    // Counts each request to the settings loader, including those for other paths.
    int settingsLoads = 0;

    zr::MemoryLogSink sink_;
    // Declared before the services, the bridge and the world, so it is destroyed after them and
    // they can record until the end.
    zr::MemoryEventLog log_;
    TestScenes scenes_;

    std::unique_ptr<services::LocalServices> services_;
    std::unique_ptr<zr::DesktopAndroidBridge> bridge_;
    std::unique_ptr<zr::World> world_;
};
} // namespace sdktest
} // namespace game

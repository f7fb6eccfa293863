// Settings: the SDK layer's settings asset, the resource "VornikSDK/Settings": the keys
// and ids of the outside services, one ad record per test group and the banner's size and
// position. Instance loads it on first use and keeps it for the run, so it is read once;
// without the resource, or when the file is not an object, it is a record with the
// constructor defaults. A field of the wrong type (or out of its range) is logged with its
// name and keeps its default; the rest of the file still counts. The default
// attribution dev key is a build setting (ZIPRUN_APPSFLYER_DEV_KEY), never a constant of
// the code; the asset's value wins when it has one. Absent keys read as empty texts, and
// no key or token is ever written to the log.
#pragma once

#include "game/sdk/VornikJusttrackIronsourceSettings.h"
#include "services/AdTypes.h"
#include "services/ResourceLoader.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game
{
namespace Vornik
{
class Settings
{
public:
    // Where the asset lives in the project, and its resource path.
    static constexpr const char* VORNIK_SETTINGS_PATH = "assets/resources/VornikSDK/Settings.json";
    static constexpr const char* RESOURCE_PATH = "VornikSDK/Settings";

    // Tracking
    std::string appsFlyerDevKey = DefaultDevKey();
    std::string iOSAppId;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;
    std::string gameAnalyticsIOSGameKey;
    std::string gameAnalyticsIOSSecretKey;
    std::string justTrackAndroidToken;
    std::string justTrackIOSToken;
    // Ads
    std::string ironSourceAndroidAppKey;
    std::string ironSourceIOSAppKey;
    std::shared_ptr<VornikJusttrackIronsourceSettings> testGroup1Settings; // empty: absent
    std::shared_ptr<VornikJusttrackIronsourceSettings> testGroup2Settings;
    std::shared_ptr<VornikJusttrackIronsourceSettings> testGroup3Settings;
    services::AdBannerSize bannerSize = services::AdBannerSize::Standard();
    services::AdBannerPosition bannerPosition = services::AdBannerPosition::BOTTOM;
    std::string adMobAndroidID;
    std::string adMobIosID;

    static Settings& Instance();

    // Every field left out or refused keeps its default (each problem added to `problems`); nullopt
    // only when `json` is not an object.
    static std::optional<Settings> FromJson(const nlohmann::json& json, std::string_view source,
                                            zr::ProblemList& problems);

    // Forgets the loaded record, so that the next Instance loads again through `loader`:
    // the start of a new run in the same process (tests).
    static void ResetForNewRun(services::ResourceLoader loader = services::SecretResourceLoader());

    static const char* DefaultDevKey();

private:
    // Project paths of the outside services' own settings assets; nothing reads them at
    // run time.
    static constexpr const char* GAMEANALYTICS_SETTINGS_PATH = "assets/resources/Services/Analytics.json";
    static constexpr const char* JUSTTRACK_SETTINGS_PATH = "assets/resources/JustTrackSettings.json";
    static constexpr const char* IRON_SOURCE_MEDIATION_SETTINGS_PATH = "assets/resources/Services/AdMediation.json";
    static constexpr const char* IRON_SOURCE_NETWORK_SETTINGS_PATH = "assets/resources/Services/AdMediation.json";

    static std::shared_ptr<Settings> _instance;
};
} // namespace Vornik
} // namespace game

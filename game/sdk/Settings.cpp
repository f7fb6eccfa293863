/*
 * Loads the SDK settings from a JSON resource on first use and shares one instance from then on.
 * Instance() asks the loader for the JSON, FromJson() turns it into a record through the small
 * readers below, and default values stand in when there is no resource or it is refused.
 * ResetForNewRun() drops the instance and sets the loader for the next load.
 */
#include "game/sdk/Settings.h"

#include "engine/core/Log.h"
#include "services/JsonFieldReader.h"

#ifndef ZIPRUN_APPSFLYER_DEV_KEY
#error "ZIPRUN_APPSFLYER_DEV_KEY is a build setting (CMake cache variable of the same name)"
#endif

namespace game
{
namespace Vornik
{
namespace
{
// The loader is a function-local static, built on the first call; returning a reference lets
// ResetForNewRun replace it in place.
services::ResourceLoader& Loader()
{
    static services::ResourceLoader loader = services::SecretResourceLoader();
    return loader;
}

// A missing or null group leaves `out` as it was, and so does a refused record, which is also
// reported.
void ReadGroup(services::JsonFieldReader& reader, const char* field,
               std::shared_ptr<VornikJusttrackIronsourceSettings>& out, zr::ProblemList& problems)
{
    const nlohmann::json* value = reader.Find(field);
    if (value == nullptr || value->is_null())
        return;
    auto record = VornikJusttrackIronsourceSettings::FromJson(*value, reader.Where() + ": " + field, problems);
    if (!record)
        reader.Problem(field, "a test group record");
    else
        out = std::make_shared<VornikJusttrackIronsourceSettings>(*record);
}

void ReadBannerSize(services::JsonFieldReader& reader, services::AdBannerSize& out, zr::ProblemList& problems)
{
    const nlohmann::json* value = reader.Find("bannerSize");
    if (value == nullptr)
        return;
    // A name that FromName does not accept falls through to the problem report at the end.
    if (value->is_string() && services::AdBannerSize::FromName(value->get<std::string>(), out))
        return;
    if (value->is_object())
    {
        services::AdBannerSize size{"CUSTOM", 0, 0};
        services::JsonFieldReader inner(*value, reader.Where() + ": bannerSize", problems);
        inner.Text("description", size.description);
        inner.Integer("width", size.width, 1, 4096);
        inner.Integer("height", size.height, 1, 4096);
        // A custom size needs both sides given, each from 1 to 4096: width 320 without a height is
        // reported and `out` keeps its value.
        if (inner.Ok() && inner.Find("width") && inner.Find("height"))
        {
            out = size;
            return;
        }
    }
    reader.Problem("bannerSize", "\"BANNER\", \"LARGE\", \"RECTANGLE\" or an object with width and height");
}

void ReadBannerPosition(services::JsonFieldReader& reader, services::AdBannerPosition& out)
{
    const nlohmann::json* value = reader.Find("bannerPosition");
    if (value == nullptr)
        return;
    // Accepts the name or its number, so "BOTTOM" and 2 give the same result; null matches neither
    // and is reported.
    if (*value == "TOP" || *value == 1)
        out = services::AdBannerPosition::TOP;
    else if (*value == "BOTTOM" || *value == 2)
        out = services::AdBannerPosition::BOTTOM;
    else
        reader.Problem("bannerPosition", "\"TOP\" (1) or \"BOTTOM\" (2)");
}
} // namespace

std::shared_ptr<Settings> Settings::_instance;

const char* Settings::DefaultDevKey() { return ZIPRUN_APPSFLYER_DEV_KEY; }

Settings& Settings::Instance()
{
    if (!_instance)
    {
        if (std::optional<nlohmann::json> json = Loader()(RESOURCE_PATH))
        {
            zr::ProblemList problems;
            std::optional<Settings> loaded = FromJson(*json, std::string("resource ") + RESOURCE_PATH, problems);
            // Logged before the result is checked, so problems noted in an accepted record show up
            // too.
            problems.LogErrors();
            if (loaded)
                _instance = std::make_shared<Settings>(std::move(*loaded));
            else
                zr::Log::Warning(std::string("VornikSDK: settings resource ") + RESOURCE_PATH +
                                 " refused; the defaults are used");
        }
    }
    // The defaults are stored like a loaded record, so a missing or refused resource is not tried
    // again until ResetForNewRun.
    if (!_instance)
        _instance = std::make_shared<Settings>();
    return *_instance;
}

// Destroys the shared record, so a reference taken from Instance() must not be used across this
// call. An empty `loader` brings back the standard one.
void Settings::ResetForNewRun(services::ResourceLoader loader)
{
    _instance.reset();
    Loader() = loader ? std::move(loader) : services::SecretResourceLoader();
}

std::optional<Settings> Settings::FromJson(const nlohmann::json& json, std::string_view source,
                                           zr::ProblemList& problems)
{
    Settings s;
    services::JsonFieldReader reader(json, std::string(source), problems,
                                     services::JsonFieldReader::OnProblem::KeepDefault);
    reader.Text("appsFlyerDevKey", s.appsFlyerDevKey);
    reader.Text("iOSAppId", s.iOSAppId);
    reader.Text("gameAnalyticsAndroidGameKey", s.gameAnalyticsAndroidGameKey);
    reader.Text("gameAnalyticsAndroidSecretKey", s.gameAnalyticsAndroidSecretKey);
    reader.Text("gameAnalyticsIOSGameKey", s.gameAnalyticsIOSGameKey);
    reader.Text("gameAnalyticsIOSSecretKey", s.gameAnalyticsIOSSecretKey);
    reader.Text("justTrackAndroidToken", s.justTrackAndroidToken);
    reader.Text("justTrackIOSToken", s.justTrackIOSToken);
    reader.Text("ironSourceAndroidAppKey", s.ironSourceAndroidAppKey);
    reader.Text("ironSourceIOSAppKey", s.ironSourceIOSAppKey);
    ReadGroup(reader, "testGroup1Settings", s.testGroup1Settings, problems);
    ReadGroup(reader, "testGroup2Settings", s.testGroup2Settings, problems);
    ReadGroup(reader, "testGroup3Settings", s.testGroup3Settings, problems);
    ReadBannerSize(reader, s.bannerSize, problems);
    ReadBannerPosition(reader, s.bannerPosition);
    reader.Text("adMobAndroidID", s.adMobAndroidID);
    reader.Text("adMobIosID", s.adMobIosID);
    // A reader that is not Ok discards the whole record, including fields already read.
    if (!reader.Ok())
        return std::nullopt;
    return s;
}
} // namespace Vornik
} // namespace game

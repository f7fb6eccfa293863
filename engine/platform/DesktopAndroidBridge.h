// DesktopAndroidBridge: answers, off Android, the three calls by which the advertising id
// is read: the static field "currentActivity" of the player class, the static method
// "getAdvertisingIdInfo" of the advertising-id client class (with that activity as its
// only argument), and "getId" on the returned info object. Anything else, or an id that
// could not be obtained, is a failed call with a clear reason.
#pragma once

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAdvertisingId.h"

#include <optional>
#include <string>

namespace zr
{
class DesktopAndroidBridge final : public AndroidBridge
{
public:
    static constexpr std::string_view kAdvertisingIdClient =
        "com.google.android.gms.ads.identifier.AdvertisingIdClient";
    static constexpr std::string_view kAdvertisingIdInfo =
        "com.google.android.gms.ads.identifier.AdvertisingIdClient$Info";
    static constexpr std::string_view kActivityClass = "android.app.Activity";

    // Serves `advertisingId`.
    explicit DesktopAndroidBridge(std::string advertisingId);
    // Cannot obtain the id: "getId" fails with `reason`.
    static DesktopAndroidBridge Unavailable(std::string reason);
    // The bridge of this install: the id DesktopAdvertisingId resolves (override, else
    // the stored one), or, when there is none, a bridge whose "getId" fails with why.
    static DesktopAndroidBridge ForInstall(const DesktopAdvertisingId::Options& options);

    AndroidResult GetStaticField(std::string_view className, std::string_view field) override;
    AndroidResult CallStatic(std::string_view className, std::string_view method,
                             const std::vector<AndroidValue>& args) override;
    AndroidResult Call(const AndroidValue& target, std::string_view method,
                       const std::vector<AndroidValue>& args) override;

private:
    DesktopAndroidBridge() = default;

    static constexpr uint64_t kActivityHandle = 1;
    static constexpr uint64_t kInfoHandle = 2;

    std::optional<std::string> id_;
    std::string unavailableReason_;
};
} // namespace zr

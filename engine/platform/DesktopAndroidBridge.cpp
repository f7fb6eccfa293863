/*
 * Answers on the desktop the three calls that lead to the advertising id, and fails any other
 * request with a text that names what was asked. A caller reads the current activity from the
 * player class, passes it to getAdvertisingIdInfo and calls getId on the object it gets back. The
 * objects are only fixed handles, which the later calls compare to check that the steps are
 * chained properly. The id is settled when the bridge is made, not during these calls.
 */
#include "engine/platform/DesktopAndroidBridge.h"

namespace zr
{
namespace
{
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
} // namespace

DesktopAndroidBridge::DesktopAndroidBridge(std::string advertisingId) : id_(std::move(advertisingId)) {}

DesktopAndroidBridge DesktopAndroidBridge::Unavailable(std::string reason)
{
    // Leaves `id_` without a value, which is what makes getId fail with this reason.
    DesktopAndroidBridge bridge;
    bridge.unavailableReason_ = std::move(reason);
    return bridge;
}

DesktopAndroidBridge DesktopAndroidBridge::ForInstall(const DesktopAdvertisingId::Options& options)
{
    DesktopAdvertisingId::Result id = DesktopAdvertisingId::Resolve(options);
    // A failed lookup still yields a working bridge; its error text waits there until getId is
    // called.
    return id.ok ? DesktopAndroidBridge(std::move(id.id)) : Unavailable(std::move(id.error));
}

AndroidResult DesktopAndroidBridge::GetStaticField(std::string_view className, std::string_view field)
{
    if (className == kPlayerClass && field == "currentActivity")
        return AndroidResult::Success(AndroidValue::Object(std::string(kActivityClass), kActivityHandle));
    return AndroidResult::Failure("no static field " + Quoted(field) + " in class " + Quoted(className));
}

AndroidResult DesktopAndroidBridge::CallStatic(std::string_view className, std::string_view method,
                                               const std::vector<AndroidValue>& args)
{
    if (className != kAdvertisingIdClient || method != "getAdvertisingIdInfo")
        return AndroidResult::Failure("no static method " + Quoted(method) + " in class " + Quoted(className));
    // The size is tested first, so `args[0]` is not read from an empty list.
    bool activityGiven =
        args.size() == 1 && args[0].kind == AndroidValue::Kind::Object && args[0].handle == kActivityHandle;
    if (!activityGiven)
        return AndroidResult::Failure("getAdvertisingIdInfo takes the running activity as its only argument");
    return AndroidResult::Success(AndroidValue::Object(std::string(kAdvertisingIdInfo), kInfoHandle));
}

AndroidResult DesktopAndroidBridge::Call(const AndroidValue& target, std::string_view method,
                                         const std::vector<AndroidValue>& args)
{
    // The object is recognised by its kind and handle alone; its class name is not compared.
    if (target.kind != AndroidValue::Kind::Object || target.handle != kInfoHandle || method != "getId" || !args.empty())
        return AndroidResult::Failure("no method " + Quoted(method) + " taking " + std::to_string(args.size()) +
                                      " arguments on this object");
    // Checked only at this last step, so without an id the two earlier calls still succeed and the
    // caller learns the reason here.
    if (!id_)
        return AndroidResult::Failure("the advertising id is unavailable: " + unavailableReason_);
    return AndroidResult::Success(AndroidValue::Text(*id_));
}
} // namespace zr

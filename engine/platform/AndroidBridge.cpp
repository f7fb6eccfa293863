#include "engine/platform/AndroidBridge.h"

namespace zr
{
namespace
{
// Stands in when no bridge is installed: every call fails with the same clear reason.
class MissingAndroidBridge final : public AndroidBridge
{
public:
    AndroidResult GetStaticField(std::string_view, std::string_view) override { return Missing(); }
    AndroidResult CallStatic(std::string_view, std::string_view, const std::vector<AndroidValue>&) override
    {
        return Missing();
    }
    AndroidResult Call(const AndroidValue&, std::string_view, const std::vector<AndroidValue>&) override
    {
        return Missing();
    }

private:
    static AndroidResult Missing() { return AndroidResult::Failure("no Android bridge is installed"); }
};

AndroidBridge* installed = nullptr;
} // namespace

AndroidValue AndroidValue::Object(std::string className, uint64_t handle)
{
    AndroidValue value;
    value.kind = Kind::Object;
    value.className = std::move(className);
    value.handle = handle;
    return value;
}

AndroidValue AndroidValue::Text(std::string text)
{
    AndroidValue value;
    value.kind = Kind::Text;
    value.text = std::move(text);
    return value;
}

AndroidResult AndroidResult::Success(AndroidValue value)
{
    AndroidResult result;
    result.ok = true;
    result.value = std::move(value);
    return result;
}

AndroidResult AndroidResult::Failure(std::string error)
{
    AndroidResult result;
    // `ok` keeps its default of false and `value` stays Null, so the error text is all that a
    // failed answer carries.
    result.error = std::move(error);
    return result;
}

AndroidBridge& AndroidBridge::Current()
{
    // Built on the first call and kept until the process exits, so a reference to it stays valid.
    // A reference to an installed bridge lasts only as long as its owner keeps that bridge alive.
    static MissingAndroidBridge missing;
    return installed != nullptr ? *installed : missing;
}

void AndroidBridge::Install(AndroidBridge* bridge) { installed = bridge; }
} // namespace zr

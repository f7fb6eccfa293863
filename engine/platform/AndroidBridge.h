// AndroidBridge: the engine's door to the Android system classes, by name, the way native
// code reaches them: read a static field of a class, call a static method of a class, call
// a method of an object. Every call answers synchronously with a value or an error text;
// nothing throws, so a caller turns a failed call into its own clear failure.
// One bridge is current per process; without an installed one every call fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
// A value crossing the bridge: nothing, an object of a named class, or a text.
struct AndroidValue
{
    enum class Kind
    {
        Null,
        Object,
        Text
    };

    Kind kind = Kind::Null;
    std::string className; // Object: the class of the object
    uint64_t handle = 0;   // Object: the bridge's own id of the object
    std::string text;      // Text

    static AndroidValue Object(std::string className, uint64_t handle);
    static AndroidValue Text(std::string text);
};

// The answer of one call: `ok` with `value`, or not ok with `error` saying why.
struct AndroidResult
{
    bool ok = false;
    AndroidValue value;
    std::string error;

    static AndroidResult Success(AndroidValue value);
    static AndroidResult Failure(std::string error);
};

class AndroidBridge
{
public:
    // The engine's Android player class; its static field "currentActivity" is the
    // running activity.
    static constexpr std::string_view kPlayerClass = "org.ziprun.engine.ZiprunPlayer";

    virtual ~AndroidBridge() = default;

    virtual AndroidResult GetStaticField(std::string_view className, std::string_view field) = 0;
    virtual AndroidResult CallStatic(std::string_view className, std::string_view method,
                                     const std::vector<AndroidValue>& args) = 0;
    virtual AndroidResult Call(const AndroidValue& target, std::string_view method,
                               const std::vector<AndroidValue>& args) = 0;

    // The installed bridge, or one that fails every call. Not owned; nullptr uninstalls.
    static AndroidBridge& Current();
    static void Install(AndroidBridge* bridge);
};
} // namespace zr

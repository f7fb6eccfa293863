/*
 * Walks the chain of calls that leads to an advertising id: a static field gives the activity, a
 * static call with that activity gives an info object, and getId on that object gives the text.
 * Each step needs the value of the one before, and failures come back as a result with ok false
 * and an error text. The desktop bridge is used directly in most tests, while one goes through the
 * process-wide installed bridge.
 */
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBridge.h"

#include <gtest/gtest.h>

using namespace zr;

namespace
{
AndroidResult Activity(AndroidBridge& bridge)
{
    return bridge.GetStaticField(AndroidBridge::kPlayerClass, "currentActivity");
}

AndroidResult Info(AndroidBridge& bridge, const AndroidValue& activity)
{
    return bridge.CallStatic(DesktopAndroidBridge::kAdvertisingIdClient, "getAdvertisingIdInfo", {activity});
}
} // namespace

TEST(DesktopAndroidBridge, AnswersTheThreeCallsWithTheId)
{
    DesktopAndroidBridge bridge("3f2a9c1e-0000-4000-8000-00000000abc");
    AndroidResult activity = Activity(bridge);
    ASSERT_TRUE(activity.ok) << activity.error;
    AndroidResult info = Info(bridge, activity.value);
    ASSERT_TRUE(info.ok) << info.error;
    AndroidResult id = bridge.Call(info.value, "getId", {});
    ASSERT_TRUE(id.ok) << id.error;
    EXPECT_EQ(id.value.kind, AndroidValue::Kind::Text);
    EXPECT_EQ(id.value.text, "3f2a9c1e-0000-4000-8000-00000000abc");
}

TEST(DesktopAndroidBridge, RefusesOtherNamesAndArguments)
{
    DesktopAndroidBridge bridge("id-abc");
    // Each call here departs from the working chain in one respect: field name, class name,
    // missing argument, wrong argument, method name, object called, and finally a surplus
    // argument.
    EXPECT_FALSE(bridge.GetStaticField(AndroidBridge::kPlayerClass, "currentApplication").ok);
    EXPECT_FALSE(bridge.GetStaticField("android.app.Activity", "currentActivity").ok);
    EXPECT_FALSE(bridge.CallStatic(DesktopAndroidBridge::kAdvertisingIdClient, "getAdvertisingIdInfo", {}).ok);
    EXPECT_FALSE(Info(bridge, AndroidValue::Text("not an activity")).ok);
    AndroidResult info = Info(bridge, Activity(bridge).value);
    EXPECT_FALSE(bridge.Call(info.value, "getIdentifier", {}).ok);
    EXPECT_FALSE(bridge.Call(Activity(bridge).value, "getId", {}).ok);
    AndroidResult refused = bridge.Call(info.value, "getId", {AndroidValue::Text("x")});
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
}

TEST(DesktopAndroidBridge, UnavailableIdFailsGetIdWithTheReason)
{
    DesktopAndroidBridge bridge = DesktopAndroidBridge::Unavailable("the data folder is read-only");
    AndroidResult info = Info(bridge, Activity(bridge).value);
    // The first two steps still succeed; only getId fails, so the reason reaches the caller at the
    // point where the id is asked for.
    ASSERT_TRUE(info.ok);
    AndroidResult id = bridge.Call(info.value, "getId", {});
    EXPECT_FALSE(id.ok);
    EXPECT_NE(id.error.find("the data folder is read-only"), std::string::npos);
}

TEST(AndroidBridge, WithoutAnInstalledBridgeEveryCallFails)
{
    // The installed bridge is shared by the whole process, so it is cleared first rather than
    // trusting what ran before. Current still returns a bridge that can be called, one whose calls
    // fail with an error.
    AndroidBridge::Install(nullptr);
    AndroidResult activity = Activity(AndroidBridge::Current());
    EXPECT_FALSE(activity.ok);
    EXPECT_NE(activity.error.find("no Android bridge"), std::string::npos);

    DesktopAndroidBridge bridge("id-abc");
    AndroidBridge::Install(&bridge);
    EXPECT_TRUE(Activity(AndroidBridge::Current()).ok);
    // Uninstalled before the local bridge is destroyed, so that no later caller reaches it through
    // Current.
    AndroidBridge::Install(nullptr);
}

TEST(DesktopAndroidBridge, ForInstallServesTheResolvedIdOrFailsWithTheReason)
{
    // An override is enough by itself, even with an empty data folder path.
    DesktopAndroidBridge given = DesktopAndroidBridge::ForInstall({{}, "cli-id-00a", ""});
    AndroidResult info = Info(given, Activity(given).value);
    EXPECT_EQ(given.Call(info.value, "getId", {}).value.text, "cli-id-00a");

    // With neither folder nor override the bridge is still built, and the failure shows only at
    // getId.
    DesktopAndroidBridge none = DesktopAndroidBridge::ForInstall({});
    AndroidResult failed = none.Call(Info(none, Activity(none).value).value, "getId", {});
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("data folder"), std::string::npos);
}

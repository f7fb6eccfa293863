#include "StandInFixture.h"

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

using namespace services;
using services::testing::StandInFixture;

namespace
{
class RecordingReceiver final : public AttributionReceiver
{
    ZR_COMPONENT(RecordingReceiver)
public:
    // The text is copied, since a string_view doesn't keep its characters alive after the
    // callback.
    void onConversionDataSuccess(std::string_view data) override { received.push_back("success " + std::string(data)); }
    void onConversionDataFail(std::string_view error) override { received.push_back("fail " + std::string(error)); }
    void onAppOpenAttribution(std::string_view) override {}
    void onAppOpenAttributionFailure(std::string_view) override {}

    std::vector<std::string> received;
};
} // namespace

class AttributionStandInTest : public StandInFixture
{
protected:
    AttributionStandIn& attribution = services_.AttributionService();
    // The world owns the component; this reference is good only until its object is destroyed.
    RecordingReceiver& receiver = world_.CreateObject("AppsFlyer").AddComponent<RecordingReceiver>();
};

TEST_F(AttributionStandInTest, DeliversConversionDataOnTheMainThreadAMomentAfterStart)
{
    attribution.Initialize("DevKey123", "id42", &receiver);
    attribution.Start();
    EXPECT_TRUE(receiver.received.empty());
    Run(0.75f);
    EXPECT_TRUE(receiver.received.empty());
    Run(0.25f); // the default delay is 1 s
    ASSERT_EQ(receiver.received.size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the data is left open.
    EXPECT_EQ(receiver.received[0].rfind("success {", 0), 0u);

    std::vector<zr::EventRecord> init = Calls("attribution", "initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].values["devKey"], "set");
    EXPECT_EQ(init[0].values["appId"], "id42");
    EXPECT_EQ(init[0].values.dump().find("DevKey123"), std::string::npos);
}

TEST_F(AttributionStandInTest, WithoutDevKeyTheConversionDataFails)
{
    attribution.Initialize("", "", &receiver);
    attribution.Start();
    // The failure takes the same 1 s as a success.
    Run(1.0f);
    EXPECT_EQ(receiver.received, (std::vector<std::string>{"fail no dev key was given"}));
    EXPECT_EQ(Calls("attribution", "initialize")[0].values["devKey"], "empty");
}

TEST_F(AttributionStandInTest, StartBeforeInitializeIsDroppedAndADestroyedReceiverIsNotCalled)
{
    // Leaves no trace in the log: the one "start" expected below comes from the second call.
    attribution.Start();
    EXPECT_FALSE(attribution.IsStarted());
    attribution.Initialize("k", "", &receiver);
    attribution.Start();
    // Destroyed while the delivery is pending. From here on the test must not read receiver, so it
    // judges by the call log alone.
    world_.Destroy(receiver.GetGameObject());
    Run(2.0f);
    EXPECT_EQ(CallNames("attribution"), (std::vector<std::string>{"initialize", "start"}));
}

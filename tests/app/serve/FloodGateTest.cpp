// How many batches a client may send: a burst, then the refill rate; other clients are
// not held back; the number of clients tracked stays bounded. The clock is stepped.
#include "app/serve/FloodGate.h"

#include <gtest/gtest.h>

namespace servetest
{
namespace
{
using ziprun::FloodGate;
using namespace std::chrono_literals;

TEST(FloodGate, LetsABurstThroughThenTheRefillRate)
{
    FloodGate gate;
    const FloodGate::Clock::time_point start{};
    for (int i = 0; i < static_cast<int>(FloodGate::kBurst); ++i)
        ASSERT_TRUE(gate.Admit("10.0.0.2", start).admitted) << i;
    FloodGate::Verdict refused = gate.Admit("10.0.0.2", start);
    EXPECT_FALSE(refused.admitted);
    EXPECT_GE(refused.retryAfterSeconds, 1);
    EXPECT_TRUE(gate.Admit("10.0.0.3", start).admitted) << "another client is not held back";
    // Half a second refills one batch at two a second, and no more.
    EXPECT_TRUE(gate.Admit("10.0.0.2", start + 500ms).admitted);
    EXPECT_FALSE(gate.Admit("10.0.0.2", start + 500ms).admitted);
    // A page that sends every few seconds is never refused.
    FloodGate calm;
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(calm.Admit("10.0.0.4", start + i * 3s).admitted) << i;
}

TEST(FloodGate, KeepsABoundedNumberOfClientsAndIdleOnesMakeRoom)
{
    FloodGate gate;
    const FloodGate::Clock::time_point start{};
    for (size_t i = 0; i < FloodGate::kMaxClients; ++i)
        ASSERT_TRUE(gate.Admit("client" + std::to_string(i), start).admitted);
    EXPECT_FALSE(gate.Admit("newcomer", start).admitted) << "every tracked client is busy";
    // Once their buckets are full again, the old clients are forgotten.
    EXPECT_TRUE(gate.Admit("newcomer", start + 10s).admitted);
}
} // namespace
} // namespace servetest

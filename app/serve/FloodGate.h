// FloodGate: how many event batches each client (its address) may send, as a bucket of
// kBurst batches that fills again at kRefillPerSecond: a page sending every few seconds,
// plus a beacon when hidden, never meets it; a loop that sends as fast as it can is
// refused after the burst until it slows down. The clock is passed in, so tests step
// it. At most kMaxClients are tracked; idle ones (a full bucket) make room first, and
// when none is idle a new client waits.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ziprun
{
class FloodGate
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double kBurst = 20.0;
    static constexpr double kRefillPerSecond = 2.0;
    static constexpr size_t kMaxClients = 256;

    struct Verdict
    {
        bool admitted = false;
        int retryAfterSeconds = 0; // when refused: until one batch may come again
    };

    Verdict Admit(std::string_view client, Clock::time_point now);

private:
    struct Bucket
    {
        double tokens = kBurst;
        Clock::time_point filled;
    };

    static void Refill(Bucket& bucket, Clock::time_point now);
    bool MakeRoom(Clock::time_point now);

    std::unordered_map<std::string, Bucket> buckets_;
};
} // namespace ziprun

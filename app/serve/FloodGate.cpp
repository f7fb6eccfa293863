/*
 * Rations batches per client with token buckets that refill by elapsed time when they are looked
 * at, so no timer is needed. Admit finds or creates the bucket, refills it, then takes one token
 * or works out the wait.
 */
#include "FloodGate.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace ziprun
{
void FloodGate::Refill(Bucket& bucket, Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    if (seconds > 0.0)
    {
        bucket.tokens = std::min(kBurst, bucket.tokens + seconds * kRefillPerSecond);
        bucket.filled = now;
    }
}

bool FloodGate::MakeRoom(Clock::time_point now)
{
    // A bucket refilled to the brim equals a new client's, so forgetting it changes no later
    // verdict.
    for (auto it = buckets_.begin(); it != buckets_.end();)
    {
        Refill(it->second, now);
        it = it->second.tokens >= kBurst ? buckets_.erase(it) : std::next(it);
    }
    return buckets_.size() < kMaxClients;
}

FloodGate::Verdict FloodGate::Admit(std::string_view client, Clock::time_point now)
{
    auto it = buckets_.find(std::string(client));
    if (it == buckets_.end())
    {
        if (buckets_.size() >= kMaxClients && !MakeRoom(now))
            return {false, static_cast<int>(std::ceil(1.0 / kRefillPerSecond))};
        it = buckets_.emplace(std::string(client), Bucket{kBurst, now}).first;
    }
    Bucket& bucket = it->second;
    Refill(bucket, now);
    ZR_ASSERT(bucket.tokens >= 0.0 && bucket.tokens <= kBurst, "a bucket holds 0 to kBurst batches");
    if (bucket.tokens >= 1.0)
    {
        bucket.tokens -= 1.0;
        return {true, 0};
    }
    // With 0.5 tokens left, (1 - 0.5) / 2 is 0.25 seconds, which rounds up to 1.
    return {false, std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / kRefillPerSecond)))};
}
} // namespace ziprun

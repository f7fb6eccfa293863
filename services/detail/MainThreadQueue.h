// MainThreadQueue: how the stand-ins deliver their callbacks "on the main thread, a moment
// later": work posted with a delay in unscaled seconds runs at the start of the first
// frame (the input step) in which that much real time has passed, earliest first, then in
// posting order. Work posted while the queue runs waits for the next frame, so a callback
// never runs inside the call that caused it. The queue belongs to one World. Posting and
// running take nothing from the heap while the lists have room (kRoom works waiting) and
// the work fits in a PostedWork.
#pragma once

#include "engine/core/WorldSystem.h"
#include "services/detail/PostedWork.h"

#include <cstdint>
#include <vector>

namespace zr
{
class World;
}

namespace services
{
class MainThreadQueue final : public zr::WorldSystem
{
public:
    static constexpr size_t kRoom = 64; // works waiting at once before the lists grow

    explicit MainThreadQueue(zr::World& world);

    void Post(double delaySeconds, PostedWork work);
    size_t PendingCount() const { return pending_.size(); }

    // Posts to the current World's queue; without a World the work is dropped.
    static void PostToCurrent(double delaySeconds, PostedWork work);

    int Order() const override { return -100; }
    void Input(zr::World& world) override;

private:
    struct Item
    {
        double dueTime;
        uint64_t sequence;
        PostedWork work;
    };

    zr::World& world_;
    std::vector<Item> pending_;
    std::vector<Item> due_;
    std::vector<Item> running_;
    uint64_t nextSequence_ = 0;
};
} // namespace services

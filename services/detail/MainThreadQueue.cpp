/*
 * Keeps posted work with an absolute due time and, once a frame, moves what is due from pending to
 * due, sorts it, swaps it into running and calls it.
 */
#include "services/detail/MainThreadQueue.h"

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace services
{
MainThreadQueue::MainThreadQueue(zr::World& world) : world_(world)
{
    pending_.reserve(kRoom);
    due_.reserve(kRoom);
    running_.reserve(kRoom);
}

void MainThreadQueue::Post(double delaySeconds, PostedWork work)
{
    // A negative delay counts as zero, so it cannot jump ahead of work that was already due.
    double due = world_.Clock().unscaledTime + std::max(0.0, delaySeconds);
    pending_.push_back({due, nextSequence_++, std::move(work)});
}

void MainThreadQueue::PostToCurrent(double delaySeconds, PostedWork work)
{
    if (!zr::World::HasCurrent())
    {
        zr::Log::Warning("services: a callback was dropped because no World runs");
        return;
    }
    zr::World::Current().GetSystem<MainThreadQueue>().Post(delaySeconds, std::move(work));
}

void MainThreadQueue::Input(zr::World& world)
{
    double now = world.Clock().unscaledTime;
    due_.clear();
    std::erase_if(pending_, [&](Item& item) {
        // The tolerance lets work whose time is a rounding error away run now instead of a frame
        // late.
        if (now + zr::kFrameTimeTolerance < item.dueTime)
            return false;
        due_.push_back(std::move(item));
        return true;
    });
    // std::sort does not keep equal elements in order, so the sequence number decides between
    // equal due times.
    std::sort(due_.begin(), due_.end(), [](const Item& a, const Item& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
    });
    // The list is moved out first: a callback may post more work. Both lists keep their
    // storage from frame to frame.
    std::swap(running_, due_);
    for (Item& item : running_)
        item.work();
    running_.clear();
}
} // namespace services

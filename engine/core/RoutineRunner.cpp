/*
 * Keeps started coroutines in reusable slots and resumes them once per frame through order_, a
 * list of slot indices. Start fills a slot and runs the first step at once; Step resumes those
 * that are due, then frees the marked slots in a second pass. Stopping only sets the mark, so a
 * routine may stop itself or another while it runs. Releasing a slot raises its generation, which
 * tells an old handle from the slot's next user.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"

namespace zr
{
RoutineRunner::~RoutineRunner()
{
    for (Slot& slot : slots_)
        if (slot.live && slot.coroutine)
            slot.coroutine.destroy();
}

uint32_t RoutineRunner::AllocateSlot()
{
    if (!freeSlots_.empty())
    {
        uint32_t index = freeSlots_.back();
        freeSlots_.pop_back();
        return index;
    }
    slots_.emplace_back();
    return uint32_t(slots_.size() - 1);
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine, const FrameClock& clock)
{
    if (routine.IsEmpty())
        return {};
    uint32_t index = AllocateSlot();
    Slot& slot = slots_[index];
    slot.coroutine = routine.Release();
    slot.ownerLife = owner.Life();
    slot.objectLife = owner.GetGameObject().Life();
    slot.deactivations = owner.GetGameObject().Deactivations();
    slot.live = true;
    slot.stopRequested = false;
    // Copied before the first step, since that step may grow slots_ and leave `slot` dangling.
    RoutineHandle handle{index, slot.generation};
    bool running = false;
    try
    {
        running = Resume(index, clock);
    }
    catch (...)
    {
        Release(index);
        throw;
    }
    // A routine that ends in its first step never enters order_, so Step would not find it; the
    // handle returned is already out of date.
    if (!running)
    {
        Release(index);
        return handle;
    }
    order_.push_back(index);
    return handle;
}

bool RoutineRunner::Resume(uint32_t index, const FrameClock& clock)
{
    Routine::Handle coroutine = slots_[index].coroutine;
    auto& promise = coroutine.promise();
    promise.wait = RoutineWait::None;
    slots_[index].running = true;
    coroutine.resume(); // may start routines, which can grow slots_
    // Looked up again because slots_ may have moved; the promise lives in the coroutine's own
    // frame and stays put.
    Slot& slot = slots_[index];
    slot.running = false;
    if (promise.error)
    {
        // A throwing routine has ended: it is released before the error travels on, so a
        // later frame never resumes a finished coroutine.
        slot.stopRequested = true;
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    // A stop asked for during the step wins over the wait the routine has just begun.
    if (slot.coroutine.done() || slot.stopRequested)
        return false;
    ZR_ASSERT(promise.wait != RoutineWait::None, "a routine may only await NextFrame or WaitSeconds");
    slot.suspendFrame = clock.frameCount;
    slot.waitsSeconds = promise.wait == RoutineWait::Seconds;
    // Half a second awaited at time 2.0 is due at 2.5; after NextFrame this value goes unused.
    slot.resumeAt = clock.time + double(promise.seconds);
    return true;
}

void RoutineRunner::Release(uint32_t index)
{
    Slot& slot = slots_[index];
    if (slot.coroutine)
        slot.coroutine.destroy();
    // Saved across the reset, which would put it back to 0: handle {3, 0} no longer matches slot 3
    // at generation 1.
    uint32_t generation = slot.generation + 1;
    slot = Slot{};
    slot.generation = generation;
    freeSlots_.push_back(index);
}

bool RoutineRunner::OwnerGone(const Slot& slot) const
{
    const Object* object = slot.objectLife->object;
    if (slot.ownerLife->object == nullptr || object == nullptr)
        return true;
    const auto* gameObject = static_cast<const GameObject*>(object);
    return !gameObject->ActiveInHierarchy() || gameObject->Deactivations() != slot.deactivations;
}

bool RoutineRunner::IsDue(const Slot& slot, const FrameClock& clock) const
{
    // Even a wait of 0 seconds or less cannot resume in the frame it began.
    if (clock.frameCount <= slot.suspendFrame)
        return false;
    return !slot.waitsSeconds || clock.time + kFrameTimeTolerance >= slot.resumeAt;
}

void RoutineRunner::Step(const FrameClock& clock)
{
    // Routines started during this step join order_ behind the end mark and wait for
    // the next frame by construction (their suspend frame is this one).
    size_t end = order_.size();
    for (size_t i = 0; i < end; ++i)
    {
        uint32_t index = order_[i];
        // Not to be used after Resume, which may move slots_; the mark is therefore set through
        // the index.
        const Slot& slot = slots_[index];
        if (!slot.live || slot.stopRequested || OwnerGone(slot))
            slots_[index].stopRequested = true;
        else if (IsDue(slot, clock) && !Resume(index, clock))
            slots_[index].stopRequested = true;
    }
    // Closes the gaps without changing the order: 4, 1, 7 with 1 stopped becomes 4, 7.
    size_t kept = 0;
    for (uint32_t index : order_)
    {
        if (slots_[index].stopRequested)
            Release(index);
        else
            order_[kept++] = index;
    }
    order_.resize(kept);
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    if (!IsRunning(handle))
        return;
    // Released in the next compaction of Step, so that a stop from inside a routine step
    // never destroys a running frame or shifts the order being walked.
    slots_[handle.slot].stopRequested = true;
}

void RoutineRunner::StopAllOf(const Component& owner)
{
    // Walks slots_ rather than order_, so a routine still inside its first step is stopped too.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && !slots_[i].stopRequested && slots_[i].ownerLife == owner.Life())
            Stop({uint32_t(i), slots_[i].generation});
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const
{
    if (!handle.IsSet() || handle.slot >= slots_.size())
        return false;
    const Slot& slot = slots_[handle.slot];
    return slot.live && !slot.stopRequested && slot.generation == handle.generation;
}
} // namespace zr

// RoutineRunner: steps the started routines of a World once per frame, in start order.
// Rules it keeps:
// - Start runs the first step at once and returns a handle.
// - A routine waiting for the next frame resumes in the next frame's routine step; one
//   waiting n seconds resumes in the first later frame in which n seconds of game time
//   have passed since the wait began.
// - Stop between steps: no further step, nothing undone; stopping a finished routine
//   does nothing.
// - A routine ends for good when its owner component is destroyed or the owner's object
//   is deactivated or destroyed (seen through the object's deactivation count, so a
//   deactivate and reactivate within one frame still stops it); disabling the component
//   alone does not.
// Slots and the order list are reused, so stepping allocates nothing once warm.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zr
{
class Component;
struct FrameClock;
struct ObjectLife;

class RoutineRunner
{
public:
    // Room for this many routines at once is made with the runner; more grow the lists.
    static constexpr size_t kSlotsMade = 256;

    RoutineRunner()
    {
        slots_.reserve(kSlotsMade);
        freeSlots_.reserve(kSlotsMade);
        order_.reserve(kSlotsMade);
    }
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component& owner, Routine routine, const FrameClock& clock);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t SlotCount() const { return order_.size(); } // includes stopped, not yet compacted

    // The frame's routine step.
    void Step(const FrameClock& clock);

private:
    struct Slot
    {
        Routine::Handle coroutine;
        std::shared_ptr<ObjectLife> ownerLife;  // the component
        std::shared_ptr<ObjectLife> objectLife; // its game object
        uint32_t deactivations = 0;             // object's count at start
        uint32_t generation = 0;
        uint64_t suspendFrame = 0;
        double resumeAt = 0.0;
        bool waitsSeconds = false;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };

    uint32_t AllocateSlot();
    // Runs one step; returns false when the routine has ended.
    bool Resume(uint32_t index, const FrameClock& clock);
    bool OwnerGone(const Slot& slot) const;
    bool IsDue(const Slot& slot, const FrameClock& clock) const;
    void Release(uint32_t index);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> order_; // live slots in start order
};
} // namespace zr

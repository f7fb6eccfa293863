// DelayedCalls: named methods of components scheduled to run after a delay of game time
// ("ShowWinPanel" in 1 s). Due calls run in the frame's delayed-call step, earliest due
// first, then in scheduling order. A call whose component was destroyed is dropped; a
// call scheduled during the step with no delay waits for the next frame's step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zr
{
class Component;
struct FrameClock;
struct ObjectLife;
struct MethodInfo;

class DelayedCalls
{
public:
    // Room for this many calls at once is made with the World, so that scheduling in play
    // takes nothing from the heap; more grow the lists.
    static constexpr size_t kCallsMade = 64;

    DelayedCalls()
    {
        calls_.reserve(kCallsMade);
        due_.reserve(kCallsMade);
    }

    void Schedule(Component& target, const MethodInfo& method, float delay, const FrameClock& clock);
    void Cancel(const Component& target, std::string_view method);
    size_t PendingCount() const { return calls_.size(); }

    void Step(const FrameClock& clock);

private:
    struct Call
    {
        std::shared_ptr<ObjectLife> target;
        const MethodInfo* method;
        double dueTime;
        uint64_t sequence;
    };

    std::vector<Call> calls_;
    std::vector<Call> due_;
    uint64_t nextSequence_ = 0;
};
} // namespace zr

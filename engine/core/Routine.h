// Routine: a timed routine as a C++20 coroutine. A plain function builds it; starting it
// on an owner component runs its first step inside the start call. Each step ends with
// `co_return` (finished), `co_await NextFrame{}` (resume next frame, after Update) or
// `co_await WaitSeconds{n}` (resume in the first frame in which n seconds of game time
// have passed; n <= 0 still waits for the next frame).
//
// A routine function must take its arguments by value: the frame outlives the call.
// Routine is move-only; starting it hands it to the runner, so starting the same object
// again (now empty) runs nothing.
#pragma once

#include "engine/core/detail/Coroutine.h"
#include "engine/core/detail/RoutineFramePool.h"

#include <cstddef>
#include <exception>
#include <utility>

namespace zr
{
struct NextFrame
{
};

struct WaitSeconds
{
    float seconds;
};

enum class RoutineWait
{
    None,
    NextFrame,
    Seconds
};

class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait = RoutineWait::None;
        float seconds = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) noexcept
        {
            wait = RoutineWait::NextFrame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) noexcept
        {
            wait = RoutineWait::Seconds;
            seconds = w.seconds;
            return {};
        }

        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { RoutineFramePool::Release(block, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !handle_; }
    // Hands the coroutine to the runner, which then owns the frame.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset()
    {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};
} // namespace zr

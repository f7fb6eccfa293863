// RoutineFramePool: the allocator behind routine coroutine frames. Frames are carved from
// size classes, made a slab at a time (every class at the first routine of the run), and
// kept on free lists after use, so a level in steady play, which starts and ends routines
// every frame, allocates nothing. Main thread only.
#pragma once

#include <cstddef>

namespace zr
{
class RoutineFramePool
{
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};
} // namespace zr

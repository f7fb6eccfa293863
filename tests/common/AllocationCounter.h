// Counts every operator new of the test process between Start and Stop. The replaced
// operators live in their own file so that no allocation is inlined against them.
#pragma once

#include <cstddef>

namespace zr::test
{
class AllocationCounter
{
public:
    static void Start();
    // The allocations since Start.
    static size_t Stop();
    // The same, counting on.
    static size_t Count();
};
} // namespace zr::test

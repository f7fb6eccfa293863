#include "tests/common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting{false};
std::atomic<size_t> allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace zr::test
{
void AllocationCounter::Start()
{
    allocations = 0;
    counting = true;
}

size_t AllocationCounter::Count() { return allocations.load(); }

size_t AllocationCounter::Stop()
{
    counting = false;
    return allocations.load();
}
} // namespace zr::test

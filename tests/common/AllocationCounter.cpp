// Every form of the global operator new without an alignment is replaced, and every
// matching delete: each takes its memory from malloc and gives it back to free, so no
// block crosses between these operators and a sanitizer's own (a block from the runtime's
// nothrow new given to this free would be a mismatch). The aligned forms stay the
// runtime's, new and delete both.
#include "tests/common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting{false};
std::atomic<size_t> allocations{0};

void* CountedMalloc(std::size_t size) noexcept
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* CountedMallocOrThrow(std::size_t size)
{
    if (void* memory = CountedMalloc(size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return CountedMallocOrThrow(size); }
void* operator new[](std::size_t size) { return CountedMallocOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedMalloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedMalloc(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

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

#include "engine/core/detail/RoutineFramePool.h"

#include <algorithm>
#include <array>
#include <new>

namespace zr
{
namespace
{
// Class k holds blocks of 64 << k bytes; larger frames go to the global heap.
constexpr std::size_t kClassCount = 7;
constexpr std::size_t kSmallest = 64;
// A class is filled a slab at a time, every class once at the first routine (a load), so
// that the routines a level starts in play find their blocks made.
constexpr std::size_t kSlabBytes = 16 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

std::array<FreeBlock*, kClassCount>& FreeLists()
{
    static std::array<FreeBlock*, kClassCount> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size)
{
    std::size_t k = 0;
    for (std::size_t capacity = kSmallest; capacity < size; capacity <<= 1)
        ++k;
    return k;
}

// A slab's blocks onto class k's list; slabs are never given back.
void Refill(std::size_t k)
{
    const std::size_t block = kSmallest << k;
    const std::size_t count = std::max<std::size_t>(kSlabBytes / block, 1);
    char* slab = static_cast<char*>(::operator new(count* block));
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* free = reinterpret_cast<FreeBlock*>(slab + i * block);
        free->next = FreeLists()[k];
        FreeLists()[k] = free;
    }
}

bool FillEveryClass()
{
    for (std::size_t k = 0; k < kClassCount; ++k)
        Refill(k);
    return true;
}
} // namespace

void* RoutineFramePool::Allocate(std::size_t size)
{
    static const bool filled = FillEveryClass();
    (void)filled;
    std::size_t k = ClassOf(size);
    if (k >= kClassCount)
        return ::operator new(size);
    FreeBlock*& head = FreeLists()[k];
    if (head == nullptr)
        Refill(k);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void RoutineFramePool::Release(void* block, std::size_t size) noexcept
{
    std::size_t k = ClassOf(size);
    if (k >= kClassCount)
    {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = FreeLists()[k];
    FreeLists()[k] = free;
}
} // namespace zr

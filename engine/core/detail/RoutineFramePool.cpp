/*
 * Keeps freed blocks in one linked list per size class and hands them out again last in, first
 * out. Allocate and Release derive the class from the size alone, so both must be given the same
 * size.
 */
#include "engine/core/detail/RoutineFramePool.h"

#include <array>
#include <new>

namespace zr
{
namespace
{
// Class k holds blocks of 64 << k bytes; larger frames go to the global heap.
constexpr std::size_t kClassCount = 7;
constexpr std::size_t kSmallest = 64;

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
    // Sizes 0 to 64 give class 0, 100 doubles the capacity once to 128 for class 1, and 4097 gives
    // 7, past the last class.
    std::size_t k = 0;
    for (std::size_t capacity = kSmallest; capacity < size; capacity <<= 1)
        ++k;
    return k;
}
} // namespace

void* RoutineFramePool::Allocate(std::size_t size)
{
    std::size_t k = ClassOf(size);
    if (k >= kClassCount)
        return ::operator new(size);
    FreeBlock*& head = FreeLists()[k];
    if (head == nullptr)
        return ::operator new(kSmallest << k);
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

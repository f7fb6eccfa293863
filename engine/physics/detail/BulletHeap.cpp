// Each block carries a header of kHeaderBytes before what Bullet sees: its size class, or
// kLargeClass for a block from the heap. Classes are 16 << k bytes, so every block and
// every slab keeps malloc's 16-byte alignment.
#include "engine/physics/detail/BulletHeap.h"

#include "engine/core/Assert.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

namespace zr
{
namespace
{
constexpr size_t kHeaderBytes = 16;
constexpr size_t kSmallestClass = 16; // bytes
constexpr uint32_t kClassCount = 9;   // 16 B ... 4 KiB
constexpr uint32_t kLargeClass = kClassCount;
constexpr size_t kTopUpSlabs = 2; // free at the end of a load, per class: a level's deaths make joints
static_assert((kSmallestClass << (kClassCount - 1)) == BulletHeap::kLargestPooled);

struct FreeBlock
{
    FreeBlock* next;
};

std::array<FreeBlock*, kClassCount> freeLists{};
std::array<size_t, kClassCount> freeCounts{};
uint64_t calls = 0;
uint64_t heapBlocks = 0;

uint32_t ClassOf(size_t size)
{
    uint32_t k = 0;
    while ((kSmallestClass << k) < size)
        ++k;
    return k;
}

void* FromHeap(size_t bytes)
{
    ++heapBlocks;
    void* memory = std::malloc(bytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

size_t SlabBlocks(uint32_t k)
{
    return std::max<size_t>(1, BulletHeap::kSlabBytes / (kHeaderBytes + (kSmallestClass << k)));
}

void Refill(uint32_t k)
{
    size_t stride = kHeaderBytes + (kSmallestClass << k);
    size_t count = SlabBlocks(k);
    freeCounts[k] += count;
    auto* slab = static_cast<unsigned char*>(FromHeap(stride * count));
    for (size_t i = count; i-- > 0;)
    {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * stride);
        block->next = freeLists[k];
        freeLists[k] = block;
    }
}

void* Hooked(size_t size) { return BulletHeap::Allocate(size); }
void Unhooked(void* memory) { BulletHeap::Free(memory); }

// At program start, before anything can allocate through Bullet: a block must go back
// to the allocator it came from.
const bool kInstalledAtStart = (BulletHeap::Install(), true);
} // namespace

void BulletHeap::Install()
{
    static const bool installed = [] {
        btAlignedAllocSetCustom(&Hooked, &Unhooked);
        for (uint32_t k = 0; k < kClassCount; ++k)
            Refill(k); // a slab of each class before the first level: its peak needs no more
        return true;
    }();
    (void)installed;
}

void BulletHeap::TopUp()
{
    for (uint32_t k = 0; k < kClassCount; ++k)
        while (freeCounts[k] < kTopUpSlabs * SlabBlocks(k))
            Refill(k);
}

uint64_t BulletHeap::Calls() { return calls; }
uint64_t BulletHeap::HeapBlocks() { return heapBlocks; }

void* BulletHeap::Allocate(size_t size)
{
    ++calls;
    uint32_t k = size <= kLargestPooled ? ClassOf(size) : kLargeClass;
    unsigned char* block = nullptr;
    if (k == kLargeClass)
        block = static_cast<unsigned char*>(FromHeap(kHeaderBytes + size));
    else
    {
        if (freeLists[k] == nullptr)
            Refill(k);
        FreeBlock* head = freeLists[k];
        freeLists[k] = head->next;
        --freeCounts[k];
        block = reinterpret_cast<unsigned char*>(head);
    }
    *reinterpret_cast<uint32_t*>(block) = k;
    return block + kHeaderBytes;
}

void BulletHeap::Free(void* memory)
{
    if (memory == nullptr)
        return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeaderBytes;
    uint32_t k = *reinterpret_cast<uint32_t*>(block);
    ZR_ASSERT(k <= kLargeClass, "a block Bullet frees that this heap did not give");
    if (k == kLargeClass)
    {
        std::free(block);
        return;
    }
    auto* free = reinterpret_cast<FreeBlock*>(block);
    free->next = freeLists[k];
    freeLists[k] = free;
    ++freeCounts[k];
}
} // namespace zr

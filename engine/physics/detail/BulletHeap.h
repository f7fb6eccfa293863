// BulletHeap: where Bullet's memory comes from, through the allocation hooks it installs
// before the first physics world is made. A block of up to kLargestPooled bytes comes
// from a free list of its size class, refilled a slab at a time and never given back, so
// that once the lists have grown to a scene's peak (a burst of pairs, bullets coming into
// the broadphase and leaving it) a physics step takes nothing from the heap: what Bullet
// frees goes back on its list. Larger blocks go to the heap each time. Every call through
// the hooks and every request to the heap are counted. Bullet runs on the World's thread
// only; so does this. Internal to engine/physics.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zr
{
class BulletHeap
{
public:
    static constexpr size_t kLargestPooled = 4096; // bytes
    static constexpr size_t kSlabBytes = 32 * 1024;

    // Idempotent; done at program start (and by each world, so that the hooks are linked).
    static void Install();
    // Gives every class a slab's worth of free blocks at least, at the end of a load, so
    // that play can pass the load's peak by that much before it reaches the heap.
    static void TopUp();
    static uint64_t Calls();      // blocks Bullet asked for
    static uint64_t HeapBlocks(); // requests to the heap: slabs and large blocks

    static void* Allocate(size_t size);
    static void Free(void* memory);
};
} // namespace zr

// FNV-style mixing: a changed count, version or parent changes the result; an unchanged
// pose gives the same value. A world move is counted only on a fresh transform, and a
// fresh one has only fresh parents, so every write above it after a reading is counted.
#include "engine/physics/detail/PoseStamp.h"

#include "engine/core/Transform.h"

namespace zr
{
namespace
{
constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;
constexpr uint64_t kBelowRoot = 0x9e3779b97f4a7c15ull; // keeps the two kinds of count apart

// One link of the chain: folds the transform's count and identity into `hash`.
uint64_t Mix(uint64_t hash, uint64_t count, const Transform& transform)
{
    uint64_t identity = uint64_t(reinterpret_cast<uintptr_t>(&transform));
    return (hash ^ (count + (identity << 24) + (identity >> 40))) * kPrime;
}
} // namespace

uint64_t PoseStamp(const Transform& transform)
{
    if (transform.Parent() == nullptr)
        return Mix(kOffset, transform.Version(), transform);
    return Mix(kOffset, transform.WorldMoves() ^ kBelowRoot, transform);
}

uint64_t PoseStamp(const Transform& transform, const Transform* stopAt)
{
    uint64_t hash = kOffset;
    for (const Transform* t = &transform; t != nullptr && t != stopAt; t = t->Parent())
        hash = Mix(hash, t->Version(), *t);
    return hash;
}

uint64_t ParentChain(const Transform& transform)
{
    uint64_t hash = kOffset;
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent())
        hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(t))) * kPrime;
    return hash;
}
} // namespace zr

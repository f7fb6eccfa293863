// FNV-style mixing: a changed version or parent anywhere up the chain changes the
// result; an unchanged chain gives the same value without touching any matrix.
#include "engine/physics/detail/PoseStamp.h"

#include "engine/core/Transform.h"

namespace zr
{
uint64_t PoseStamp(const Transform& transform, const Transform* stopAt)
{
    uint64_t hash = 1469598103934665603ull;
    for (const Transform* t = &transform; t != nullptr && t != stopAt; t = t->Parent())
    {
        uint64_t identity = uint64_t(reinterpret_cast<uintptr_t>(t));
        hash = (hash ^ (t->Version() + (identity << 24) + (identity >> 40))) * 1099511628211ull;
    }
    return hash;
}

uint64_t ParentChain(const Transform& transform)
{
    uint64_t hash = 1469598103934665603ull;
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent())
        hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    return hash;
}
} // namespace zr

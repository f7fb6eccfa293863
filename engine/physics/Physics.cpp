// The facade checks its input and finds the current World's physics; without either,
// a query finds nothing.
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/detail/BulletHeap.h"
#include "engine/physics/detail/PhysicsSystem.h"

#include <cmath>

namespace zr
{
uint64_t Physics::LibraryAllocations() { return BulletHeap::Calls(); }
uint64_t Physics::LibraryHeapBlocks() { return BulletHeap::HeapBlocks(); }

// Builds a new vector per call; a caller that queries often can keep one and pass it to the other
// overload.
std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius)
{
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found);
    return found;
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out)
{
    // Cleared before any check, so a refused query or a missing World leaves no results from an
    // earlier call.
    out.clear();
    bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z);
    // A NaN radius would pass the `< 0` test, hence the separate finite check; a radius of 0 is
    // accepted.
    if (!finite || !std::isfinite(radius) || radius < 0.0f)
    {
        Log::Error("Physics::OverlapSphere: centre and radius must be finite and the radius >= 0; nothing found");
        return;
    }
    if (!World::HasCurrent())
        return;
    if (auto* system = World::Current().FindSystem<PhysicsSystem>())
        system->OverlapSphere(center, radius, out);
}
} // namespace zr

// Physics: queries on the current World's physics, for code without a system at hand.
// Queries read every collider's present pose, also one moved since the last step.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace zr
{
class Collider;

class Physics
{
public:
    // Every enabled collider (triggers included) that overlaps the sphere, in creation
    // order. A negative or non-finite radius or centre is logged and finds nothing.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius);
    // The same, into `out` (cleared first), so that a caller can keep one buffer.
    static void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out);
    // Blocks the physics library has asked for since the program started (through its
    // allocation hooks: operator new does not see them), and the requests of those to the
    // heap; the rest came from blocks it had given back.
    static uint64_t LibraryAllocations();
    static uint64_t LibraryHeapBlocks();
};
} // namespace zr

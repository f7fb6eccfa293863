#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    (void)registry;
}
} // namespace zr

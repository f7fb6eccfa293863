#pragma once

namespace zr
{
class ComponentRegistry;
// Registers the physics module's component classes for scene files.
void RegisterPhysicsComponents(ComponentRegistry& registry);
} // namespace zr

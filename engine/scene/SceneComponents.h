#pragma once

namespace zr
{
class ComponentRegistry;
// Registers the scene module's component classes for scene files.
void RegisterSceneComponents(ComponentRegistry& registry);
} // namespace zr

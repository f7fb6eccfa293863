#pragma once

namespace zr
{
class ComponentRegistry;
// Registers the animation module's component classes for scene files.
void RegisterAnimationComponents(ComponentRegistry& registry);
} // namespace zr

#pragma once

namespace zr
{
class ComponentRegistry;
// Registers the render module's component classes for scene files.
void RegisterRenderComponents(ComponentRegistry& registry);
} // namespace zr

#pragma once

namespace zr
{
class ComponentRegistry;
// Registers the input module's component classes for scene files.
void RegisterInputComponents(ComponentRegistry& registry);
} // namespace zr

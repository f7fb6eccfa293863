#pragma once

namespace zr
{
class ComponentRegistry;
// Registers the ui module's component classes for scene files.
void RegisterUiComponents(ComponentRegistry& registry);
} // namespace zr

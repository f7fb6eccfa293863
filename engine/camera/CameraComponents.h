#pragma once

namespace zr
{
class ComponentRegistry;
// Registers the virtual-camera module's component classes for scene files.
void RegisterCameraComponents(ComponentRegistry& registry);
} // namespace zr

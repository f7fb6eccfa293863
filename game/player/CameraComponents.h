#pragma once

namespace zr
{
class ComponentRegistry;
}

// Registers the camera director for scene files.
void RegisterCameraDirectorComponents(zr::ComponentRegistry& registry);

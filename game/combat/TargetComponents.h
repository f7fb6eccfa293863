// The targets that bullets break: enemies and their health bars, destroyable objects,
// explosives. Registers their component classes for scene files.
#pragma once

namespace zr
{
class ComponentRegistry;
}

void RegisterTargetComponents(zr::ComponentRegistry& registry);

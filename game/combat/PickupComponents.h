#pragma once

namespace zr
{
class ComponentRegistry;
}

// Registers the money bag, the obstacle and the weapon box for scene files.
void RegisterPickupComponents(zr::ComponentRegistry& registry);

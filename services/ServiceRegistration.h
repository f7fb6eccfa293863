// The stand-ins' component classes (analytics, marketing) for scene files and named
// calls, registered in one list at the top of the library.
#pragma once

namespace zr
{
class ComponentRegistry;
}

namespace services
{
// Registers every service component class; registering twice changes nothing.
void RegisterServiceComponents(zr::ComponentRegistry& registry);
} // namespace services

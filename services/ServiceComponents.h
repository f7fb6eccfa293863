// Registers the stand-ins' component classes (analytics, marketing) for scene files and
// named calls.
#pragma once

namespace zr
{
class ComponentRegistry;
}

namespace services
{
void RegisterServiceComponents(zr::ComponentRegistry& registry);
}

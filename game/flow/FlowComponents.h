#pragma once

namespace zr
{
class ComponentRegistry;
}

// Registers the game's flow component classes for scene files.
void RegisterFlowComponents(zr::ComponentRegistry& registry);

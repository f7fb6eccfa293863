#pragma once

namespace zr
{
class ComponentRegistry;
}

// Registers the game's combat component classes for scene files.
void RegisterCombatComponents(zr::ComponentRegistry& registry);

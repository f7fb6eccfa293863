#pragma once

namespace zr
{
class ComponentRegistry;
}

// Registers the game's player component classes for scene files.
void RegisterPlayerComponents(zr::ComponentRegistry& registry);

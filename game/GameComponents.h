#pragma once

namespace zr
{
class ComponentRegistry;
}

// Registers every component class of the game for scene files.
void RegisterGameComponents(zr::ComponentRegistry& registry);

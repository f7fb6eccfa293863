// The game's component classes that scene files may name, the publisher SDK layer's
// included, registered in one list at the top of the library.
#pragma once

namespace zr
{
class ComponentRegistry;
}

namespace game
{
// Registers every game component class; registering twice changes nothing.
void RegisterGameComponents(zr::ComponentRegistry& registry);
} // namespace game

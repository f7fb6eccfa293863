// The engine's component classes that scene files may name, registered in one list at
// the top of the library: no module below knows the others' classes.
#pragma once

namespace zr
{
class ComponentRegistry;

// Registers every engine component class; registering twice changes nothing.
void RegisterEngineComponents(ComponentRegistry& registry);
} // namespace zr

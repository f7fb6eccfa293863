#include "engine/input/InputComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace zr
{
// Pointer sources (ScriptedPointer, ManualPointer) are set on the World, not placed in
// scenes, so the input module has no component classes to register yet.
void RegisterInputComponents(ComponentRegistry& registry) { (void)registry; }
} // namespace zr

// The one list of the engine's component classes that scene files may name. Each module
// contributes through its own registration function.
#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterEngineComponents(ComponentRegistry& registry)
{
    (void)registry;
}
} // namespace zr

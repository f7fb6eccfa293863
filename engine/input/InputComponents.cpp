#include "engine/input/InputComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterInputComponents(ComponentRegistry& registry)
{
    (void)registry;
}
} // namespace zr
